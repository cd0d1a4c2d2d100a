/*
 * Implements the helpers that the analysis panels share. One maps a designed face to a free font.
 * Others build plain-text labels placed in twips and colour them. The rest turn a failure into the
 * shared Yes/No error box. numeroErrore and descrizioneErrore choose the number and text from the
 * exception's dynamic type, and boxErrore joins them. passo and gestore both run a callable and
 * send any std::exception to that box; passo returns the user's answer and gestore drops it.
 */
#include "analysis/AnalisiComune.h"

#include "core/Helpers.h"
#include "core/Texts.h"
#include "platform/Database.h"
#include "platform/widgets/FlexGrid.h"
#include "platform/widgets/MsgBox.h"
#include "platform/widgets/Twips.h"

#include <QPalette>

namespace analisi {

QFont carattere(const QString& faccia, double punti, bool grassetto) {
  QString famiglia = faccia;
  // The comparison ignores case, so "arial" or "VERDANA" map as well; any other face name is used
  // exactly as given.
  if (faccia.compare(QLatin1String("Arial"), Qt::CaseInsensitive) == 0) famiglia = QStringLiteral("Liberation Sans");
  else if (faccia.compare(QLatin1String("Verdana"), Qt::CaseInsensitive) == 0) famiglia = QStringLiteral("DejaVu Sans");
  QFont f(famiglia);
  f.setPointSizeF(punti);
  f.setBold(grassetto);
  return f;
}

QLabel* etichetta(QWidget* parent, int left, int top, int width, int height, const QString& testo) {
  auto* l = new QLabel(parent);
  l->setTextFormat(Qt::PlainText);
  l->setGeometry(twips::rect(left, top, width, height));
  l->setText(testo);
  return l;
}

void coloraEtichetta(QLabel* l, const QColor& testo, const QColor& sfondo) {
  QPalette p = l->palette();
  p.setColor(QPalette::WindowText, testo);
  // An invalid colour (the default) leaves the background neither set nor auto-filled, so the
  // label stays transparent over its parent.
  if (sfondo.isValid()) {
    p.setColor(QPalette::Window, sfondo);
    l->setAutoFillBackground(true);
  }
  l->setPalette(p);
}

int numeroErrore(const std::exception& e) {
  // Tried in order DbError, HelperError, FlexGridError; an exception of none of these types gives
  // 0.
  if (const auto* db = dynamic_cast<const DbError*>(&e)) return db->number();
  if (const auto* h = dynamic_cast<const HelperError*>(&e)) return h->number();
  if (const auto* g = dynamic_cast<const FlexGridError*>(&e)) return g->number();
  return 0;
}

QString descrizioneErrore(const std::exception& e) {
  if (const auto* db = dynamic_cast<const DbError*>(&e)) return db->description();
  if (const auto* h = dynamic_cast<const HelperError*>(&e)) return h->description();
  // A FlexGridError is not matched here, so its text comes from what(), decoded as local 8-bit.
  return QString::fromLocal8Bit(e.what());
}

bool boxErrore(const QString& primaRiga, const std::exception& e) {
  const QString testo = primaRiga + QStringLiteral("\n\n") + Get_Testo(403, QStringLiteral("Errore n°")) +
                        QString::number(numeroErrore(e)) + QLatin1Char('\n') + descrizioneErrore(e) +
                        QStringLiteral("\n\n") + Get_Testo(404, QStringLiteral("Ignorare l'errore e continuare?"));
  return MsgBox(testo, MsgButtons::YesNo, MsgIcon::Exclamation) == MsgResult::Yes;
}

bool passo(const QString& primaRiga, const std::function<void()>& fn) {
  try {
    fn();
    return true;
  } catch (const std::exception& e) {
    // Only std::exception is caught; anything else thrown leaves passo unhandled.
    return boxErrore(primaRiga, e);
  }
}

void gestore(const QString& primaRiga, const std::function<void()>& fn) {
  try {
    fn();
  } catch (const std::exception& e) {
    // The answer is discarded: the handler ends whether the user picks Yes or No.
    boxErrore(primaRiga, e);
  }
}

}  // namespace analisi
