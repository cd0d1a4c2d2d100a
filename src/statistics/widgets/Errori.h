// The Yes/No error box of the statistics windows and the standings control, and the way their
// procedures run step by step under it: a failing step shows the box (the procedure's own first
// line, "Errore n°" with the number, the description, "Ignorare l'errore e continuare?"); Yes
// goes on with the next step, No ends the procedure.
#pragma once

#include <QString>
#include <QVariant>

#include <exception>
#include <functional>

namespace statistiche {

// True for Yes.
bool boxErrore(const QString& primaRiga, int numero, const QString& descrizione);
bool boxErrore(const QString& primaRiga, const std::exception& e);

// The steps of one procedure. After a No every later step is skipped.
class Passi {
 public:
  explicit Passi(QString primaRiga) : primaRiga_(std::move(primaRiga)) {}
  // Runs the step unless the procedure has ended; false once it has.
  bool operator()(const std::function<void()>& passo);
  bool fermo() const { return fermo_; }

 private:
  QString primaRiga_;
  bool fermo_ = false;
};

// A database value written into a cell: Null cannot be turned into text (error 94).
QString testoCella(const QVariant& valore);

}  // namespace statistiche
