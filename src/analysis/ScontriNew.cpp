/*
 * Builds and fills the indirect-comparison panel: the left half shows the two teams' names, their
 * VF values, three 1/X/2 percentages and a grid of common opponents, and the right half shows
 * adjusted percentages, three bar charts, a two-line comment and a hidden grid of common matches.
 * ElaboraScontri fills the left half from confronto::ElaboraScontri and stores the team ids in the
 * "Tag" property of Label4 and Label5. A press on a grid row highlights it, with the row kept as
 * text in MSFlexGrid1Tag. It then draws the charts and runs ElaboraScontriDettaglio, which reads
 * the row and the left half's figures back. Last, it fills the second grid.
 */
#include "analysis/ScontriNew.h"

#include "analysis/AnalisiComune.h"
#include "analysis/GraficoDiretti.h"
#include "core/Helpers.h"
#include "core/Locale.h"
#include "core/Lookups.h"
#include "core/Texts.h"
#include "platform/widgets/FlexGrid.h"
#include "platform/widgets/Twips.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>

using analisi::carattere;
using analisi::etichetta;

namespace {

const QColor kRossoScuro(192, 0, 0);
// Background of the heading row in both grids.
const QColor kGrigioTesta(102, 102, 102);
// The first line of this tab's error boxes, in the interface language.
QString rigaModulo() { return Get_Testo(3664).arg(QStringLiteral("SCONTRI")); }

// The panels' background pictures: a thin red frame, faint horizontal lines, and a small box
// with the headings 1%, X% and 2% in white on red above three empty cells. For the left half
// the two rounded frames of the teams' names stand on it too.
class SfondoConfronto : public QWidget {
 public:
  // centri are the x centres, in pixels, of up to three heading boxes; cornici adds the two
  // rounded frames of the teams' names.
  SfondoConfronto(QWidget* parent, std::vector<int> centri, bool cornici)
      : QWidget(parent), centri_(std::move(centri)), cornici_(cornici) {}

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    p.setPen(QColor(235, 235, 235));
    // Faint lines every 20 px from y = 72, stopping 4 px short of the bottom edge.
    for (int y = 72; y < height() - 4; y += 20) p.drawLine(4, y, width() - 5, y);
    p.setPen(kRossoScuro);
    p.drawRect(rect().adjusted(1, 1, -2, -2));
    p.setRenderHint(QPainter::Antialiasing);
    if (cornici_) {
      p.setPen(QColor(128, 128, 128));
      p.setBrush(Qt::white);
      // Each frame surrounds a team's name and its VF figure: the left one runs from 210 to 2850
      // twips, covering Label4 (from 255) and LabelSq1VF (ending at 2790).
      p.drawRoundedRect(QRectF(twips::rect(210, 525, 2640, 345)), 5, 5);
      p.drawRoundedRect(QRectF(twips::rect(4950, 510, 2640, 345)), 5, 5);
    }
    p.setRenderHint(QPainter::Antialiasing, false);
    const int larghezza = 40;
    const QStringList titoli = {QStringLiteral("1%"), QStringLiteral("X%"), QStringLiteral("2%")};
    p.setFont(analisi::carattere(QStringLiteral("Arial"), 8, true));
    // Only the first three centres are drawn. Each box is 40 px wide around its centre: a red
    // heading from y 24 to 40 over an empty cell from 40 to 64.
    for (size_t i = 0; i < centri_.size() && i < 3; ++i) {
      const QRect testa(centri_[i] - larghezza / 2, 24, larghezza, 16);
      const QRect cella(testa.left(), 40, larghezza, 24);
      p.fillRect(testa, kRossoScuro);
      p.setPen(Qt::white);
      p.drawText(testa, Qt::AlignCenter, titoli[int(i)]);
      p.setPen(QColor(128, 128, 128));
      p.setBrush(Qt::NoBrush);
      p.drawRect(cella.adjusted(0, 0, -1, -1));
    }
  }

 private:
  std::vector<int> centri_;
  bool cornici_;
};

// Any text that is not a whole number gives 0: "-" gives 0, " 12 " gives 12.
int intero(const QString& testo) {
  bool ok = false;
  const int n = testo.trimmed().toInt(&ok);
  return ok ? n : 0;
}

// Restores a grid's drawing however the filling ends.
struct RidisegnoAlTermine {
  // Not owned. The destructor turns drawing back on at scope end, on an early return as on an
  // exception.
  FlexGrid* g;
  ~RidisegnoAlTermine() { g->setRedraw(true); }
};

}  // namespace

// --- marks ---------------------------------------------------------------------------------------

QPixmap ScontriNew::Pic_VI() {
  QPixmap pm(20, 13);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0, 160, 0));
  p.drawPolygon(QPolygonF({QPointF(10, 1), QPointF(17, 12), QPointF(3, 12)}));
  return pm;
}

QPixmap ScontriNew::Pic_PA() {
  QPixmap pm(20, 13);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.fillRect(QRect(4, 3, 12, 7), QColor(255, 153, 0));
  return pm;
}

QPixmap ScontriNew::Pic_PE() {
  QPixmap pm(20, 13);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(220, 0, 0));
  p.drawEllipse(QPointF(10, 6.5), 5.5, 5.5);
  return pm;
}

// Nessuno, and any other value, gives an empty pixmap; ElaboraScontri skips Nessuno before asking.
QPixmap ScontriNew::marca(confronto::Segno segno) {
  switch (segno) {
    case confronto::Segno::Vinta: return Pic_VI();
    case confronto::Segno::Pari: return Pic_PA();
    case confronto::Segno::Persa: return Pic_PE();
    default: return QPixmap();
  }
}

// --- construction ----------------------------------------------------------------------------------

ScontriNew::ScontriNew(QWidget* parent) : FilledPanel(parent) {
  resize(twips::toPx(17655), twips::toPx(5115));

  // Left half. The headings box stands over the three percentages.
  Picture1 = new SfondoConfronto(this, {twips::toPx(3045 + 225), twips::toPx(3645 + 225), twips::toPx(4215 + 225)},
                                 true);
  // The centres passed above are each percentage label's left edge plus half of its 450-twip
  // width, e.g. 3045 + 225 = 3270 for Label1, so each heading box stands over its figure.
  Picture1->setGeometry(twips::rect(0, -30, 8070, 4365));
  Label3 = etichetta(Picture1, 120, 75, 7575, 225, QStringLiteral("PICCHETTO CONFRONTO INDIRETTO"));
  Label3->setAlignment(Qt::AlignCenter);
  Label3->setFont(carattere(QStringLiteral("Arial"), 9, true));
  analisi::coloraEtichetta(Label3, Qt::white, kRossoScuro);

  const QFont nome = carattere(QStringLiteral("Arial"), 9.75, true);
  Label4 = etichetta(Picture1, 255, 570, 2025, 300, QStringLiteral("-"));
  Label5 = etichetta(Picture1, 5010, 555, 2025, 300, QStringLiteral("-"));
  Label8 = etichetta(Picture1, 2325, 330, 465, 225, QStringLiteral("VF"));
  Label9 = etichetta(Picture1, 7080, 315, 465, 225, QStringLiteral("VF"));
  LabelSq1VF = etichetta(Picture1, 2265, 570, 525, 375, QStringLiteral("-"));
  LabelSq2VF = etichetta(Picture1, 7005, 555, 525, 375, QStringLiteral("-"));
  for (QLabel* l : {Label4, Label5}) l->setFont(nome);
  for (QLabel* l : {Label8, Label9}) l->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  for (QLabel* l : {LabelSq1VF, LabelSq2VF}) {
    l->setFont(nome);
    l->setAlignment(Qt::AlignRight | Qt::AlignTop);
    analisi::coloraEtichetta(l, kRossoScuro);
  }
  const QFont percentuale = carattere(QStringLiteral("Arial"), 11.25, true);
  Label1 = etichetta(Picture1, 3045, 615, 450, 330, QStringLiteral("-"));
  Labelx = etichetta(Picture1, 3645, 615, 450, 330, QStringLiteral("-"));
  Label2 = etichetta(Picture1, 4215, 615, 450, 330, QStringLiteral("-"));
  for (QLabel* l : {Label1, Labelx, Label2}) {
    l->setFont(percentuale);
    l->setAlignment(Qt::AlignCenter);
  }
  Label7 = etichetta(Picture1, 195, 945, 7410, 255, QStringLiteral("Seleziona una riga per dettagli"));
  Label7->setAlignment(Qt::AlignCenter);
  Label7->setFont(carattere(QStringLiteral("Arial"), 9, true));
  analisi::coloraEtichetta(Label7, kRossoScuro, QColor(255, 255, 0));

  MSFlexGrid1 = new FlexGrid(Picture1);
  MSFlexGrid1->setGeometry(twips::rect(180, 1215, 7425, 2775));

  // Right half.
  Picture5 = new SfondoConfronto(this, {twips::toPx(2835 + 225), twips::toPx(3435 + 225), twips::toPx(4005 + 225)},
                                 false);
  // Its centres follow the same rule, taken from Label1d, LabelXd and Label2d.
  Picture5->setGeometry(twips::rect(7740, -60, 7770, 4365));
  Label6 = etichetta(Picture5, 120, 105, 7530, 225, QStringLiteral("VF(valore della Forma) A CONFRONTO"));
  Label6->setAlignment(Qt::AlignCenter);
  Label6->setFont(carattere(QStringLiteral("Arial"), 9, true));
  analisi::coloraEtichetta(Label6, Qt::white, kRossoScuro);
  Label1d = etichetta(Picture5, 2835, 630, 450, 330, QStringLiteral("-"));
  LabelXd = etichetta(Picture5, 3435, 630, 450, 330, QStringLiteral("-"));
  Label2d = etichetta(Picture5, 4005, 630, 450, 330, QStringLiteral("-"));
  for (QLabel* l : {Label1d, LabelXd, Label2d}) {
    l->setFont(percentuale);
    l->setAlignment(Qt::AlignCenter);
  }
  GraficoDiretti1 = new GraficoDiretti(Picture5);
  GraficoDiretti1->setGeometry(twips::rect(120, 960, 2355, 2550));
  GraficoDiretti2 = new GraficoDiretti(Picture5);
  GraficoDiretti2->setGeometry(twips::rect(2490, 975, 2355, 2550));
  GraficoDiretti3 = new GraficoDiretti(Picture5);
  GraficoDiretti3->setGeometry(twips::rect(4875, 975, 2355, 2550));
  // Until a row is chosen the detail has nothing to show: the charts appear with the first one.
  for (GraficoDiretti* d : {GraficoDiretti1, GraficoDiretti2, GraficoDiretti3}) d->hide();
  LabelCommScontri = etichetta(Picture5, 135, 3555, 7065, 660);
  LabelCommScontri->setFont(carattere(QStringLiteral("Arial"), 9.75, true));
  LabelCommScontri->setWordWrap(true);
  LabelCommScontri->setAlignment(Qt::AlignLeft | Qt::AlignTop);

  // Placed on the panel itself, below both pictures. It stays hidden until a row of the first grid
  // is pressed.
  MSFlexGrid2 = new FlexGrid(this);
  MSFlexGrid2->setGeometry(twips::rect(7845, 4620, 7020, 1410));
  MSFlexGrid2->hide();

  // Captions, each replaced only by a text that is not empty.
  if (const QString t = Get_Testo(261, QStringLiteral("PICCHETTO CONFRONTO INDIRETTO")); !t.isEmpty()) Label3->setText(t);
  if (const QString t = Get_Testo(259, QStringLiteral("VF(valore della Forma) A CONFRONTO")); !t.isEmpty())
    Label6->setText(t);
  if (const QString t = Get_Testo(260, QStringLiteral("Seleziona una riga per dettagli")); !t.isEmpty())
    Label7->setText(t);

  // Both grid notices run through analisi::gestore, with this tab's error-box first line.
  connect(MSFlexGrid1, &FlexGrid::selChange, this,
          [this] { analisi::gestore(rigaModulo(), [this] { MSFlexGrid1_SelChange(); }); });
  connect(MSFlexGrid1, &FlexGrid::mouseDown, this,
          [this] { analisi::gestore(rigaModulo(), [this] { MSFlexGrid1_MouseDown(); }); });
}

// --- left half ---------------------------------------------------------------------------------------

void ScontriNew::Inizializza_Griglia_Scontri() {
  // Column layout: two result columns on each side of the opponent's name (column 2), and column
  // 5, width 0, holding the opponent's id unseen. The headings reuse texts 718 and 719 for both
  // sides.
  FlexGrid* g = MSFlexGrid1;
  // Drawing stays off while the grid is set up; fine turns it back on when the method returns.
  g->setRedraw(false);
  RidisegnoAlTermine fine{g};
  g->setScrollTrack(true);
  g->setListLook();
  g->setBackColorSel(Qt::white);
  g->setForeColorSel(Qt::black);
  g->setRows(25);
  g->setCols(6);
  g->setFixedRows(1);
  g->setFixedCols(0);
  const int larghezze[6] = {1125, 1125, 2625, 1125, 1125, 0};
  for (int c = 0; c < 6; ++c) g->setColWidth(c, larghezze[c]);
  for (int c = 0; c <= 4; ++c) g->setColAlignment(c, Qt::AlignCenter);
  g->setRangeBackColor(0, 0, 0, 5, kGrigioTesta);
  g->setRangeForeColor(0, 0, 0, 5, Qt::white);
  const int testi[5] = {718, 719, 720, 718, 719};
  for (int c = 0; c < 5; ++c) g->setTextMatrix(0, c, Get_Testo(testi[c]));
  // Font settings cover every row, the heading included.
  g->setRangeFontName(0, 0, g->rows() - 1, 5, carattere(QStringLiteral("Verdana"), 8).family());
  g->setRangeFontSize(0, 0, g->rows() - 1, 5, 8);
  g->setRangeFontBold(0, 0, g->rows() - 1, 5, false);
  g->setAllRowHeights(300);
}

// Call this first for a match: the row press and the detail read the team ids, VF values and
// percentages it leaves in the labels.
void ScontriNew::ElaboraScontri(const QString& idsp1, const QString& idsp2) {
  // The right half's figures belong to the previous row's detail, so they are cleared.
  LabelCommScontri->clear();
  Label1d->clear();
  LabelXd->clear();
  Label2d->clear();

  // Both VF values are formatted for the locale. ElaboraScontriDettaglio parses the away one back
  // with LocaleService::parseNumber, so the two must stay in step.
  LabelSq1VF->setText(
      LocaleService::formatNumber(Get_VF_Squadra(PredictionSession::shared(), idsp1, 2, false, 0)));
  LabelSq2VF->setText(
      LocaleService::formatNumber(Get_VF_Squadra(PredictionSession::shared(), idsp2, 2, false, 0)));

  FlexGrid* g = MSFlexGrid1;
  g->setRows(0);  // texts, pictures and cell formats go
  g->setCols(0);
  // After the clear, this rebuilds the headings and the 25-row layout.
  Inizializza_Griglia_Scontri();

  Label4->setText(Get_Squadra(idsp1));
  // The team ids ride on the name labels; MSFlexGrid1_MouseDown and ElaboraScontriDettaglio read
  // them back from there.
  Label4->setProperty("Tag", idsp1);
  Label5->setText(Get_Squadra(idsp2));
  Label5->setProperty("Tag", idsp2);

  // Inizializza_Griglia_Scontri turned drawing back on as it returned, so it is turned off again
  // for the filling.
  g->setRedraw(false);
  RidisegnoAlTermine fine{g};
  const confronto::Risultato r = confronto::ElaboraScontri(idsp1, idsp2);

  // The grid holds every candidate (24 rows at least); each candidate that is not common takes
  // one row off, and the common ones fill the first rows in candidate order.
  const int candidati = int(r.candidati.size());
  const int comuni = int(r.comuni.size());
  // Example: 30 candidates with 10 common gives 1 + 30 - 20 = 11 rows, the heading and ten filled
  // ones. 5 candidates with 2 common gives 1 + 24 - 3 = 22 rows, leaving 19 blank rows after the
  // two filled ones.
  g->setRows(1 + std::max(24, candidati) - (candidati - comuni));
  g->setRangeFontName(1, 0, g->rows() - 1, 5, carattere(QStringLiteral("Verdana"), 8).family());
  g->setRangeFontSize(1, 0, g->rows() - 1, 5, 8);
  g->setAllRowHeights(300);
  // The four results of each opponent go to columns 0, 1, 3 and 4, skipping the name column 2.
  const int colonne[4] = {0, 1, 3, 4};
  for (int i = 0; i < comuni; ++i) {
    const confronto::Avversario& a = r.comuni[size_t(i)];
    const int riga = i + 1;
    g->setTextMatrix(riga, 2, a.squadra);
    g->setTextMatrix(riga, 5, a.idSquadra);
    for (int c = 0; c < 4; ++c) {
      const confronto::Esito& e = a.esiti[size_t(c)];
      g->setTextMatrix(riga, colonne[c], e.testo);
      // A result without a sign keeps its text only. The others get their mark right-aligned
      // beside the centred text.
      if (e.segno == confronto::Segno::Nessuno) continue;
      g->setCellPicture(riga, colonne[c], marca(e.segno));
      g->setCellPictureAlignment(riga, colonne[c], Qt::AlignRight | Qt::AlignVCenter);
    }
  }

  // The "no common teams" message is set first and replaced by the prompt only when there is at
  // least one common opponent.
  Label7->setText(Get_Testo(717, QStringLiteral("Non ci sono incontri con squadre in comune.")));
  if (comuni > 0) Label7->setText(Get_Testo(260, QStringLiteral("Seleziona una riga per dettagli")));

  Label1->setText(QStringLiteral("-"));
  Labelx->setText(QStringLiteral("-"));
  Label2->setText(QStringLiteral("-"));
  // Without an estimate the three figures stay "-", which ElaboraScontriDettaglio later reads as 0
  // through intero.
  if (r.stima) {
    Label1->setText(QString::number(r.stima->p1));
    Labelx->setText(QString::number(r.stima->px));
    Label2->setText(QString::number(r.stima->p2));
  }
  // The common-matches grid shows a pressed row's detail, so it is hidden until the next press.
  MSFlexGrid2->hide();
}

// The current row is sent back to row 1 and the focus rectangle removed. With white-on-black
// selection colours, the only visible highlight is the one MSFlexGrid1_MouseDown paints.
void ScontriNew::MSFlexGrid1_SelChange() {
  // The current row goes back to row 1, when there is a data row.
  if (MSFlexGrid1->rows() > 1) MSFlexGrid1->setRow(1);
  MSFlexGrid1->setFocusRect(FlexGrid::FocusRect::None);
}

// --- detail ------------------------------------------------------------------------------------------

void ScontriNew::dipingiRiga(int riga, const QColor& sfondo, const QColor& testo) {
  // Paints every column of the row, the hidden id column included.
  const int ultima = MSFlexGrid1->cols() - 1;
  MSFlexGrid1->setRangeBackColor(riga, 0, riga, ultima, sfondo);
  MSFlexGrid1->setRangeForeColor(riga, 0, riga, ultima, testo);
}

void ScontriNew::MSFlexGrid1_MouseDown() {
  FlexGrid* g = MSFlexGrid1;
  const int r = g->mouseRow();
  // Presses outside the rows, before the grid has its six columns, or on rows with an empty name
  // column (the blank padding rows) are ignored. A press on the heading passes when its caption is
  // not empty.
  if (r < 0 || g->cols() < 6 || g->textMatrix(r, 2).isEmpty()) return;

  g->setRedraw(false);
  {
    RidisegnoAlTermine fine{g};
    // The previous highlighted row is kept as text. It is 0 when empty, so nothing is restored on
    // the first press. The bound check matters because the grid may have been rebuilt with fewer
    // rows since.
    const int o = intero(MSFlexGrid1Tag);
    if (o > 0 && o < g->rows()) {
      dipingiRiga(o, Qt::white, Qt::black);
      g->setCellBackColor(o, 0, QColor(240, 240, 240));
      g->setCellForeColor(o, 0, Qt::black);
      g->setCellFontName(o, 0, carattere(QStringLiteral("Arial"), 9).family());
      g->setCellFontSize(o, 0, 9);
    }
    if (r > 0) {
      dipingiRiga(r, QColor(153, 0, 0), Qt::white);
      MSFlexGrid1Tag = QString::number(r);
    }
    // Every data row other than the one the tag now names is set to white on black. When a new row
    // was pressed, this also overwrites the grey first cell just given to the old row.
    const int evidenziata = intero(MSFlexGrid1Tag);
    for (int i = 1; i < g->rows(); ++i)
      if (i != evidenziata) dipingiRiga(i, Qt::white, Qt::black);
  }
  // Checked after the scope above, so drawing is back on. A press on the heading only unpaints the
  // previous row and stops here.
  if (r <= 0) return;

  const QString casa = Label4->property("Tag").toString();
  const QString ospite = Label5->property("Tag").toString();
  // The middle chart's key joins this value, a "-", and the opponent's id taken from hidden column
  // 5.
  const QString campionato = Get_Campo(0, casa, QStringLiteral("-"));
  GraficoDiretti1->GeneraGraficoBar(casa, 1);
  GraficoDiretti2->GeneraGraficoBar(campionato + QLatin1Char('-') + g->textMatrix(r, 5), 2);
  GraficoDiretti3->GeneraGraficoBar(ospite, 3);
  for (GraficoDiretti* d : {GraficoDiretti1, GraficoDiretti2, GraficoDiretti3}) d->show();
  MSFlexGrid2->show();
  // The detail runs before the common-matches grid is filled; both use the same pressed row.
  ElaboraScontriDettaglio(r);
  Inizializza_Griglia_Incontri_Comuni(casa, ospite, g->textMatrix(r, 5), 2);
}

// Reads the row's four results back in column order 0, 1, 3, 4, and the left half's percentages
// through intero ("-" becomes 0). The away VF is parsed back from its label, with 0 when parsing
// fails. The result fills the adjusted figures and a comment built from the two text ids it
// returns.
void ScontriNew::ElaboraScontriDettaglio(int RigaX) {
  FlexGrid* g = MSFlexGrid1;
  const std::array<QString, 4> risultati = {g->textMatrix(RigaX, 0), g->textMatrix(RigaX, 1), g->textMatrix(RigaX, 3),
                                            g->textMatrix(RigaX, 4)};
  const QString campionato = Get_Campo(0, Label4->property("Tag").toString(), QStringLiteral("-"));
  const double V2 = LocaleService::parseNumber(LabelSq2VF->text()).value_or(0);
  const confronto::Dettaglio d =
      confronto::ElaboraScontriDettaglio(risultati, campionato, g->textMatrix(RigaX, 5), intero(Label1->text()),
                                         intero(Labelx->text()), intero(Label2->text()), V2);
  Label1d->setText(QString::number(d.nuovo1));
  LabelXd->setText(QString::number(d.nuovoX));
  Label2d->setText(QString::number(d.nuovo2));
  LabelCommScontri->setText(Get_Testo(d.testo1) + QLatin1Char('\n') + Get_Testo(d.testo2));
}

// The last parameter is unused. Each step runs inside analisi::passo with this module's error
// line, and a failing step ends the filling where it stands.
void ScontriNew::Inizializza_Griglia_Incontri_Comuni(const QString& idsp1, const QString& idsp2,
                                                     const QString& IdSqCom, int /*Tipo*/) {
  const QString primaRiga = Get_Testo(716, QStringLiteral("E' stato riscontrato un errore nel modulo INGCOM1."));
  std::vector<confronto::IncontroComune> righe;
  if (!analisi::passo(primaRiga, [&] { righe = confronto::IncontriComuni(idsp1, idsp2, IdSqCom); })) return;
  // At least one data row: with no matches the grid shows a single blank row.
  const int n = std::max(1, int(righe.size()));

  FlexGrid* g = MSFlexGrid2;
  g->setRedraw(false);
  // Declared after the query, so a failed query returns before drawing is ever turned off.
  RidisegnoAlTermine fine{g};
  const bool avanti = analisi::passo(primaRiga, [&] {
    g->setScrollBars(FlexGrid::ScrollBars::Vertical);
    g->setScrollTrack(true);
    g->setSelectionMode(FlexGrid::SelectionMode::Free);
    g->setBackColorSel(Qt::white);
    g->setForeColorSel(Qt::black);
    g->setFocusRect(FlexGrid::FocusRect::None);
    g->setBorder(false);
    // Clearing to zero first drops the previous texts, pictures and formats before the new size is
    // set.
    g->setRows(0);
    g->setCols(0);
    g->setRows(n + 1);
    g->setCols(7);
    g->setFixedRows(1);
    g->setFixedCols(0);
    // Columns 4 and 6 are narrow. Their heading id is 0, which the captions below turn into an
    // empty heading.
    const int larghezze[7] = {975, 1800, 1800, 900, 300, 975, 300};
    for (int c = 0; c < 7; ++c) {
      g->setColWidth(c, larghezze[c]);
      g->setColAlignment(c, (c == 1 || c == 2) ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter);
    }
    g->setRangeBackColor(0, 0, 0, 6, kGrigioTesta);
    g->setRangeForeColor(0, 0, 0, 6, Qt::white);
    g->setRangeFontName(0, 0, 0, 6, carattere(QStringLiteral("Verdana"), 8).family());
    g->setRangeFontSize(0, 0, 0, 6, 8);
    g->setRangeFontBold(0, 0, 0, 6, false);
    const int testi[7] = {487, 4, 285, 715, 0, 427, 0};
    for (int c = 0; c < 7; ++c) g->setTextMatrix(0, c, testi[c] ? Get_Testo(testi[c]) : QString());
  });
  if (!avanti) return;

  const QString verdana = carattere(QStringLiteral("Verdana"), 8).family();
  for (int i = 1; i <= n; ++i) {
    const bool ok = analisi::passo(primaRiga, [&] {
      // m is null only in the single blank row of an empty result; that row gets empty texts and
      // its pictures cleared.
      const confronto::IncontroComune* m = righe.empty() ? nullptr : &righe[size_t(i - 1)];
      const QString campi[7] = {m ? m->datac : QString(),      m ? m->sq1c : QString(),   m ? m->sq2c : QString(),
                                m ? m->primoTempo : QString(), m ? m->segno1t : QString(), m ? m->finale : QString(),
                                m ? m->segnoc : QString()};
      g->setRangeFontName(i, 0, i, 6, verdana);
      g->setRangeFontSize(i, 0, i, 6, 8);
      g->setRangeFontBold(i, 0, i, 6, false);
      for (int c = 0; c < 7; ++c) {
        g->setTextMatrix(i, c, campi[c]);
        if (!m) g->setCellPicture(i, c, QPixmap());
      }
      // For a real match, the final result (column 5) is larger on light grey, and its sign
      // (column 6) is bold.
      if (m) {
        g->setCellFontSize(i, 5, 9);
        g->setCellBackColor(i, 5, QColor(235, 235, 235));
        g->setCellFontSize(i, 6, 9);
        g->setCellFontBold(i, 6, true);
      }
      // Each row is set to 300, the same height the first grid uses.
      g->setRowHeight(i, 300);
    });
    if (!ok) return;
  }
}
