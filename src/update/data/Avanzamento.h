// What the downloads and imports need of a progress bar: the one call they make on it.
// The controls' progress bar implements it; tests pass a recorder.
#pragma once

class IAvanzamento {
 public:
  virtual ~IAvanzamento() = default;
  // Shows Valore of Max; the bar may change Max (a bar turns a Max of 0 or less into 1).
  virtual void Avanzamento(long& Max, long& Valore) = 0;
};
