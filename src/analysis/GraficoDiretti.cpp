/*
 * Builds a white panel with a team's name, a two-bar chart and two captions, and draws one team's
 * home and away VF values as bars. GeneraGraficoBar runs each step through analisi::passo under
 * the same error heading, so a failing step can stop the rest. Only Tipo 1 to 3 set the title.
 */
#include "analysis/GraficoDiretti.h"

#include "analysis/AnalisiComune.h"
#include "analysis/CairoChart.h"
#include "core/Lookups.h"
#include "core/Texts.h"
#include "platform/widgets/Twips.h"

#include <QResizeEvent>

using analisi::carattere;
using analisi::etichetta;

GraficoDiretti::GraficoDiretti(QWidget* parent) : QWidget(parent) {
  resize(twips::toPx(4800), twips::toPx(3600));
  setAutoFillBackground(true);
  QPalette p = palette();
  p.setColor(QPalette::Window, Qt::white);
  setPalette(p);
  // Takes no mouse or keyboard input, without the greyed look of a disabled widget.
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setFocusPolicy(Qt::NoFocus);

  Label1 = etichetta(this, 0, 165, 1560, 270, QStringLiteral("-"));
  Label1->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  Label1->setFont(carattere(QStringLiteral("Verdana"), 8.25));
  analisi::coloraEtichetta(Label1, Qt::black, Qt::white);

  CairoChart1 = new CairoChart(this);
  CairoChart1->setGeometry(twips::rect(0, 390, 2235, 1935));

  Picture1 = new QWidget(this);
  Picture1->setGeometry(twips::rect(90, 2325, 2265, 360));
  Picture1->setAutoFillBackground(true);
  Picture1->setPalette(p);
  Label2 = etichetta(Picture1, 150, 0, 825, 225, QStringLiteral("VF CASA"));
  Label3 = etichetta(Picture1, 1125, 0, 825, 225, QStringLiteral("VF FUORI"));
  for (QLabel* l : {Label2, Label3}) {
    l->setFont(carattere(QStringLiteral("Arial"), 8.25));
    analisi::coloraEtichetta(l, Qt::black);
  }
  // Text ids 9 and 10 replace the built-in captions only when they give a non-empty text.
  if (const QString t = Get_Testo(9, QStringLiteral("VF CASA")); !t.isEmpty()) Label2->setText(t);
  if (const QString t = Get_Testo(10, QStringLiteral("VF FUORI")); !t.isEmpty()) Label3->setText(t);
}

void GraficoDiretti::GeneraGraficoBar(const QString& idSpecial, int Tipo) {
  const QString primaRiga = Get_Testo(668, QStringLiteral("E' stato riscontrato un errore in GRAF1"));
  if (Tipo >= 1 && Tipo <= 3) {
    if (!analisi::passo(primaRiga, [&] { Label1->setText(Get_Squadra(idSpecial)); })) return;
  }
  double casa = 0, fuori = 0;
  if (!analisi::passo(primaRiga, [&] {
        // Column 0 gives the home value and column 1 the away value, both from the shared
        // prediction session.
        casa = Get_VF_Squadra(PredictionSession::shared(), idSpecial, 0, false, 0);
      }))
    return;
  if (!analisi::passo(primaRiga, [&] {
        fuori = Get_VF_Squadra(PredictionSession::shared(), idSpecial, 1, false, 0);
      }))
    return;
  // Two series, each with one non-zero bar, so home and away stand as separate bars of their own
  // series.
  const MatriceGrafico valori = {{casa, 0}, {0, fuori}};
  analisi::passo(primaRiga, [&] { CairoChart1->Inizializza_Grafico(valori, QStringLiteral("BARRE"), 150); });
}

void GraficoDiretti::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  // Only the title follows the panel's width; the chart and the captions keep their size.
  Label1->resize(std::max(0, width() - twips::toPx(30)), Label1->height());
}
