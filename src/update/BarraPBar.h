// The controls' progress bar as the downloads and imports see it; it also remembers the last
// share it showed, which the windows' status texts and the tests read back.
#pragma once

#include "controls/Pulsantex.h"
#include "update/data/Avanzamento.h"

class BarraPBar : public IAvanzamento {
 public:
  explicit BarraPBar(PBar* bar = nullptr) : bar_(bar) {}
  void setBar(PBar* bar) { bar_ = bar; }
  PBar* bar() const { return bar_; }

  void Avanzamento(long& Max, long& Valore) override {
    int m = static_cast<int>(Max);
    int v = static_cast<int>(Valore);
    if (bar_) bar_->Avanzamento(m, v);
    if (m < 1) m = 1;
    Max = m;
    ultimoMax_ = m;
    ultimoValore_ = v;
  }
  // The window's own calls: Avanzamento with plain numbers, Min to empty the bar.
  void mostra(long max, long valore) { Avanzamento(max, valore); }
  void Min() {
    if (bar_) bar_->Min();
    ultimoMax_ = 0;
    ultimoValore_ = 0;
  }
  long ultimoMax() const { return ultimoMax_; }
  long ultimoValore() const { return ultimoValore_; }

 private:
  PBar* bar_;
  long ultimoMax_ = 0;
  long ultimoValore_ = 0;
};
