/*
 * Shows the statistics windows' Yes/No error box and runs a procedure's steps under it. The
 * exception overload of boxErrore takes the number and description from the known error types.
 * Passi calls each step and shows the box on any std::exception; a No sets fermo_, and every later
 * step is then skipped.
 */
#include "statistics/widgets/Errori.h"

#include "core/Helpers.h"
#include "core/Texts.h"
#include "platform/Database.h"
#include "platform/widgets/FlexGrid.h"
#include "platform/widgets/MsgBox.h"

namespace statistiche {

bool boxErrore(const QString& primaRiga, int numero, const QString& descrizione) {
  const QString testo = primaRiga + QStringLiteral("\n\n") + Get_Testo(403, QStringLiteral("Errore n°")) +
                        QString::number(numero) + QLatin1Char('\n') + descrizione + QStringLiteral("\n\n") +
                        Get_Testo(404, QStringLiteral("Ignorare l'errore e continuare?"));
  return MsgBox(testo, MsgButtons::YesNo, MsgIcon::Exclamation) == MsgResult::Yes;
}

bool boxErrore(const QString& primaRiga, const std::exception& e) {
  // Any other std::exception shows number 0 and its what() text.
  if (const auto* db = dynamic_cast<const DbError*>(&e)) return boxErrore(primaRiga, db->number(), db->description());
  if (const auto* h = dynamic_cast<const HelperError*>(&e)) return boxErrore(primaRiga, h->number(), h->description());
  if (const auto* g = dynamic_cast<const FlexGridError*>(&e))
    return boxErrore(primaRiga, g->number(), QString::fromLocal8Bit(g->what()));
  return boxErrore(primaRiga, 0, QString::fromLocal8Bit(e.what()));
}

bool Passi::operator()(const std::function<void()>& passo) {
  if (fermo_) return false;
  try {
    passo();
  } catch (const std::exception& e) {
    if (!boxErrore(primaRiga_, e)) fermo_ = true;
  }
  return !fermo_;
}

QString testoCella(const QVariant& valore) {
  // Null as a cell value raises error 94, which the caller's step catches.
  if (valore.isNull()) throw HelperError(94, QStringLiteral("Invalid use of Null"));
  return Valore_Stringa(valore);
}

}  // namespace statistiche
