/*
 * Builds the FORMA analysis tab. Two date lists bound a period; each team gets overall, home and
 * away form strengths; a home/draw/away percentage split comes from their ratio; a grid lists the
 * period's played matches. Inizializza_Scheda_Forma stores both team keys, fills the two lists
 * from the championship's calendar dates and selects their placeholders through seleziona, which
 * runs Combo_Click. Elabora_NewPicc_Forma then runs a local prediction engine once per team, shows
 * the values and the split, and fills the grid through Inizializza_GridForma1. Handlers go through
 * analisi::gestore, so a failure shows the error box and ends only that handler.
 */
#include "analysis/AnalisiForma.h"

#include "analysis/AnalisiComune.h"
#include "core/Connections.h"
#include "core/Globals.h"
#include "core/Helpers.h"
#include "core/Locale.h"
#include "core/Lookups.h"
#include "core/Texts.h"
#include "platform/Database.h"
#include "platform/widgets/FlexGrid.h"
#include "platform/widgets/Twips.h"
#include "prediction/cls_PronosticiEngine.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QRegularExpression>

#include <cmath>

namespace {

// The first line of this tab's error boxes, in the interface language.
QString rigaModulo() { return Get_Testo(3664).arg(QStringLiteral("FORMA")); }

// Eight grid columns: date, series, home, away, half-time score and sign, final score and sign;
// kLarghezze and kAllineamenti are indexed by column.
constexpr int kColonne = 8;
constexpr int kAltezzaRiga = 330;  // twips, every data row
const int kLarghezze[kColonne] = {750, 675, 1890, 1890, 675, 300, 675, 300};
const Qt::Alignment kAllineamenti[kColonne] = {Qt::AlignHCenter, Qt::AlignHCenter, Qt::AlignLeft, Qt::AlignLeft,
                                               Qt::AlignLeft,    Qt::AlignHCenter, Qt::AlignLeft, Qt::AlignHCenter};

// Used by name for the grid cells, bypassing carattere, so it has to stay equal to what carattere
// gives for "Arial".
const QString kArial = QStringLiteral("Liberation Sans");  // the designed Arial

// A team or championship id where the query was designed with a bare number: only a whole
// number is bound; anything else could never have made a valid statement, so it fails.
QVariant numeroNudo(const QString& testo) {
  // Static so the pattern is compiled once; only digits match, so "12" binds as 12 while "", "-3"
  // or "12a" throw DbError 1 before any query runs.
  static const QRegularExpression intero(QStringLiteral("^[0-9]+$"));
  if (!intero.match(testo).hasMatch())
    throw DbError(1, QStringLiteral("syntax error: \"%1\" is not a number").arg(testo));
  return testo.toLongLong();
}

// Numbers are never cut: the face shrinks until the whole text fits its label.
void numero(QLabel* l, const QFont& base, const QString& testo) {
  QFont f = base;
  // Steps down half a point while the text is wider than the label less 2 pixels; from 12 it tries
  // 11.5, 11, … and stops at the first size that fits, or at 5, where the text may still overflow.
  while (f.pointSizeF() > 5 && QFontMetrics(f).horizontalAdvance(testo) > l->width() - 2)
    f.setPointSizeF(f.pointSizeF() - 0.5);
  l->setFont(f);
  l->setText(testo);
}

QFrame* riquadro(QWidget* parent, const QString& nome, int left, int top, int width, int height, const QColor& bordo,
                 const QColor& riempimento) {
  auto* f = new QFrame(parent);
  // The object name lets the QFrame#name selector style this frame alone and not frames placed
  // inside it.
  f->setObjectName(nome);
  f->setGeometry(twips::rect(left, top, width, height));
  // An invalid fill colour gives a transparent background, as Shape8 has.
  f->setStyleSheet(QStringLiteral("QFrame#%1 { border: 1px solid %2; background: %3; }")
                       .arg(nome, bordo.name(), riempimento.isValid() ? riempimento.name() : QStringLiteral("transparent")));
  return f;
}

// A heading over a strength: white bold text on its colour.
QLabel* intestazione(QWidget* parent, int left, int top, int width, int height, const QColor& sfondo, double punti) {
  QLabel* l = analisi::etichetta(parent, left, top, width, height);
  l->setFont(analisi::carattere(QStringLiteral("Arial"), punti, true));
  l->setAlignment(Qt::AlignCenter);
  analisi::coloraEtichetta(l, Qt::white, sfondo);
  return l;
}

QLabel* valore(QWidget* parent, int left, int top, int width, int height) {
  QLabel* l = analisi::etichetta(parent, left, top, width, height, QStringLiteral("-"));
  l->setFont(analisi::carattere(QStringLiteral("Arial"), 12, true));
  l->setAlignment(Qt::AlignCenter);
  // Translucent, so the fill of the frame drawn beneath shows through the value.
  l->setAttribute(Qt::WA_TranslucentBackground);
  return l;
}

// A caption that does not fit its label is elided, with the whole text in the tooltip.
void didascalia(QLabel* l, const QString& testo) {
  // Same 2-pixel margin as numero; the tooltip is cleared when the whole text fits, so no earlier
  // tooltip lingers.
  const QString e = QFontMetrics(l->font()).elidedText(testo, Qt::ElideRight, l->width() - 2);
  l->setText(e);
  l->setToolTip(e == testo ? QString() : testo);
}

void imposta(QLabel* l, int id) {
  const QString t = Get_Testo(id);
  // An empty text for the id keeps the caption the label already has.
  if (!t.isEmpty()) didascalia(l, t);
}

// Column 0: day, month and two-digit year with the date separator; where the short date does not
// begin with two digits and "/", the program's own order, without the century when year first.
QString dataBreve(const QDate& d) {
  // Date_Con_Slash forces the fixed pattern; otherwise the pattern from Get_FormatoData is used,
  // or the locale's default date when that pattern is empty.
  if (Date_Con_Slash) return LocaleService::formatDatePattern(d, QStringLiteral("dd/mm/yy"));
  const QString formato = Get_FormatoData(d);
  QString t = formato.isEmpty() ? LocaleService::formatDate(d) : LocaleService::formatDatePattern(d, formato);
  static const QRegularExpression anno(QStringLiteral("^[0-9]{4}"));
  // A result that begins with four digits loses its first two: "2024/05/03" becomes "24/05/03".
  if (anno.match(t).hasMatch()) t = t.mid(2);
  return t;
}

}  // namespace

AnalisiForma::AnalisiForma(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("SSActiveTabPanel1"));
  resize(twips::toPx(15540), twips::toPx(5025));

  // The caption ends where the first list begins (its designed width runs under the list).
  Label17 = analisi::etichetta(this, 90, 120, 1845, 300);
  Label17->setFont(analisi::carattere(QStringLiteral("Arial"), 8.25));
  Combo1 = new QComboBox(this);
  Combo1->setGeometry(twips::rect(1965, 90, 2070, 330));
  Combo2 = new QComboBox(this);
  Combo2->setGeometry(twips::rect(4095, 90, 2070, 330));
  // Not editable, so currentText is always one of the items that Elabora_NewPicc_Forma compares
  // with the placeholders and cuts to ten characters.
  for (QComboBox* c : {Combo1, Combo2}) {
    c->setFont(analisi::carattere(QStringLiteral("Verdana"), 9));
    c->setEditable(false);
    c->setMaxVisibleItems(20);
    // A choice of the user runs the list's click; the program's own choices run it in `seleziona`.
    connect(c, &QComboBox::activated, this,
            [this] { analisi::gestore(rigaModulo(), [this] { Combo_Click(); }); });
  }
  Label14 = analisi::etichetta(this, 6330, 150, 1935, 300, QStringLiteral("incontri analizzati:"));
  Label14->setFont(analisi::carattere(QStringLiteral("Verdana"), 9));
  Label_TotInco = analisi::etichetta(this, 8205, 150, 1680, 360, QStringLiteral("-"));
  Label_TotInco->setFont(analisi::carattere(QStringLiteral("Verdana"), 9));
  Label_TotInco->setAlignment(Qt::AlignLeft | Qt::AlignTop);

  // The blue frames with grey fill hold each team's three strengths; the red, unfilled one in the
  // middle holds the percentage split.
  const QColor blu(0, 102, 255), rosso(255, 0, 0), grigio(224, 224, 224);
  Shape9 = riquadro(this, QStringLiteral("Shape9"), 1140, 600, 3600, 705, blu, grigio);
  Shape8 = riquadro(this, QStringLiteral("Shape8"), 6225, 600, 3585, 705, rosso, QColor());
  Shape10 = riquadro(this, QStringLiteral("Shape10"), 10590, 600, 3600, 705, blu, grigio);

  Label16 = intestazione(this, 1170, 630, 1170, 255, blu, 9.75);
  Label18 = intestazione(this, 2355, 630, 1170, 255, blu, 9.75);
  Label19 = intestazione(this, 3540, 630, 1170, 255, blu, 9.75);
  Label_VF1 = valore(this, 1185, 945, 1170, 345);
  Label_VFC1 = valore(this, 2355, 945, 1170, 345);
  Label_VFF1 = valore(this, 3555, 945, 1170, 345);

  Label15 = intestazione(this, 6255, 630, 3525, 255, rosso, 11.25);
  LabelPiccForma = valore(this, 6255, 930, 3525, 375);

  Label22 = intestazione(this, 10620, 630, 1170, 255, blu, 9.75);
  Label21 = intestazione(this, 11805, 630, 1170, 255, blu, 9.75);
  Label20 = intestazione(this, 12990, 630, 1170, 255, blu, 9.75);
  Label_VF2 = valore(this, 10605, 945, 1170, 345);
  Label_VFC2 = valore(this, 11790, 945, 1170, 345);
  Label_VFF2 = valore(this, 12990, 945, 1170, 345);
  // Built-in headings; Applica_Testi, run later, replaces them with interface texts where those
  // are not empty.
  for (QLabel* l : {Label16, Label22}) l->setText(QStringLiteral("VF"));
  for (QLabel* l : {Label18, Label21}) l->setText(QStringLiteral("VF CASA"));
  for (QLabel* l : {Label19, Label20}) l->setText(QStringLiteral("VF FUORI"));
  Label15->setText(QStringLiteral("NUOVO PICCHETTO"));
  Label17->setText(QStringLiteral("Periodo da analizzare"));

  GridF1 = new FlexGrid(this);
  GridF1->setObjectName(QStringLiteral("GridF1"));
  GridF1->setGeometry(twips::rect(75, 1440, 7365, 2790));

  // Called after the built-in captions, so interface texts win; impostaGriglia(2) leaves a header
  // and one empty row until data arrive.
  Applica_Testi();
  impostaGriglia(2);
}

void AnalisiForma::Applica_Testi() {
  // Each heading pair (16/22, 18/21, 19/20) takes the same text id for the two teams.
  imposta(Label14, 12);
  imposta(Label15, 11);
  imposta(Label16, 8);
  imposta(Label22, 8);
  imposta(Label17, 13);
  imposta(Label18, 9);
  imposta(Label21, 9);
  imposta(Label19, 10);
  imposta(Label20, 10);
}

void AnalisiForma::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setPen(QColor(128, 128, 128));
  // A grey rule across the panel at 480 twips, between the top controls and the strength boxes.
  p.drawLine(twips::toPx(15405), twips::toPx(480), twips::toPx(135), twips::toPx(480));
}

PicchettoForma AnalisiForma::picchetto(double F1, double F2) {
  // Zero strengths count as 1 so the ratio never divides by zero; the ratio is capped at 2, and
  // ospite takes the rest, so the three always sum to 100. F1=3, F2=2: r=1.5,
  // casa=floor(62−13)=49, pareggio=floor(4+28)=32, ospite=19; at r≥2 the split is 62/28/10.
  if (F1 == 0) F1 = 1;
  if (F2 == 0) F2 = 1;
  double r = F1 / F2;
  if (r > 2) r = 2;
  PicchettoForma p;
  p.casa = int(std::floor(62 - (2 - r) * 26));
  p.pareggio = int(std::floor((2 - r) * 8 + 28));
  p.ospite = 100 - (p.casa + p.pareggio);
  return p;
}

void AnalisiForma::seleziona(QComboBox* combo, int index) {
  // A programmatic index change does not emit activated, so the click is run here explicitly,
  // under the same error box.
  combo->setCurrentIndex(index);
  analisi::gestore(rigaModulo(), [this] { Combo_Click(); });
}

void AnalisiForma::Combo_Click() { Elabora_NewPicc_Forma(); }

void AnalisiForma::Inizializza_Scheda_Forma(const QString& Idspecial1, const QString& Idspecial2) {
  chiave1_ = Idspecial1;
  chiave2_ = Idspecial2;
  // The championship id is field 0 of the key with "-" as separator, bound as a whole number;
  // GROUP BY datac gives one entry per date, oldest first.
  Recordset rs = Db_Pub().OpenRecordset(
      QStringLiteral("SELECT * FROM calendario WHERE idcampionato=? GROUP BY datac ORDER BY datac ASC"),
      {numeroNudo(Get_Campo(0, Idspecial1, QStringLiteral("-")))});
  Combo1->clear();
  Combo2->clear();
  // Index 0 of each list is a placeholder, which Elabora_NewPicc_Forma recognises by its text.
  Combo1->addItem(Get_Testo(414, QStringLiteral("Inizio")));
  Combo2->addItem(Get_Testo(406, QStringLiteral("Fine")));
  for (; !rs.EOF_(); rs.MoveNext()) {
    const QString voce = Valore_Stringa(rs.Field(QStringLiteral("datac"))) + QStringLiteral(" (") +
                         Valore_Stringa(rs.Field(QStringLiteral("turnoc"))) + QLatin1Char(')');
    Combo1->addItem(voce);
    Combo2->addItem(voce);
  }
  // Both calls select the placeholders, so each click clears the values and leaves the grid
  // untouched until the user picks two dates.
  seleziona(Combo1, 0);
  seleziona(Combo2, 0);
}

void AnalisiForma::Elabora_NewPicc_Forma() {
  // Either list still on its placeholder blanks all seven value labels and their tooltips and
  // leaves the grid as it was.
  if (Combo1->currentText() == Get_Testo(414, QStringLiteral("Inizio")) ||
      Combo2->currentText() == Get_Testo(406, QStringLiteral("Fine"))) {
    for (QLabel* l : {LabelPiccForma, Label_VF1, Label_VFC1, Label_VFF1, Label_VF2, Label_VFC2, Label_VFF2}) {
      l->clear();
      l->setToolTip(QString());
    }
    return;
  }

  QString chiave1 = chiave1_, chiave2 = chiave2_;
  // With a host, the keys come from its clicked match row and override the ones stored by
  // Inizializza_Scheda_Forma.
  if (host_) {
    const RigaPartita riga = host_->Riga_Cliccata();
    chiave1 = riga.campionato.trimmed() + QLatin1Char('-') + riga.idsq1.trimmed();
    chiave2 = riga.campionato.trimmed() + QLatin1Char('-') + riga.idsq2.trimmed();
  }

  cls_PronosticiEngine engine;  // this run's own; the board's engine keeps its results
  // The first ten characters: the date before the " (round)" that each entry carries.
  const QString inizio = Combo1->currentText().left(10);
  const QString fine = Combo2->currentText().left(10);
  const QString casa = Get_Testo(415, QStringLiteral("  (casa: "));
  const QString fuori = Get_Testo(416, QStringLiteral(" - fuori: "));
  const QFont carattere = analisi::carattere(QStringLiteral("Arial"), 12, true);

  // Each team's overall, home and away form strength goes under its own three headings; the
  // whole line stands in the tooltip of the overall value.
  const auto mostra = [&](QLabel* vf, QLabel* vfc, QLabel* vff) {
    numero(vf, carattere, engine.VF_TOT());
    numero(vfc, carattere, engine.VF_CASA());
    numero(vff, carattere, engine.VF_FUORI());
    vf->setToolTip(QStringLiteral("VF: ") + engine.VF_TOT() + casa + engine.VF_CASA() + fuori + engine.VF_FUORI() +
                   QLatin1Char(')'));
  };

  // One engine serves both teams: mostra and F1 read its results straight after the first run,
  // before the second overwrites them; Label_TotInco shows the count from the second run only.
  engine.ElaboraForzaData(chiave1, inizio, fine);
  mostra(Label_VF1, Label_VFC1, Label_VFF1);
  const double F1 = Valore_Double(engine.VF_TOT());

  engine.ElaboraForzaData(chiave2, inizio, fine);
  mostra(Label_VF2, Label_VFC2, Label_VFF2);
  const double F2 = Valore_Double(engine.VF_TOT());
  Label_TotInco->setText(engine.VF_TotInco());

  const PicchettoForma p = picchetto(F1, F2);
  numero(LabelPiccForma, carattere,
         QString::number(p.casa) + QStringLiteral("% - ") + QString::number(p.pareggio) + QStringLiteral("% - ") +
             QString::number(p.ospite) + QLatin1Char('%'));

  // The full list texts are passed; Inizializza_GridForma1 cuts them to ten characters itself.
  Inizializza_GridForma1(Combo1->currentText(), Combo2->currentText(), chiave1, chiave2);
}

void AnalisiForma::impostaGriglia(int righe) {
  FlexGrid* g = GridF1;
  // Rebuilds layout and header on every call; setRows with the given count drops any rows from an
  // earlier fill.
  g->setFixedCols(0);
  g->setCols(kColonne);
  g->setRows(righe);
  g->setFixedRows(1);
  g->setWordWrap(false);
  g->setScrollTrack(true);
  g->setScrollBars(FlexGrid::ScrollBars::Vertical);
  g->setSelectionMode(FlexGrid::SelectionMode::Free);
  g->setFocusRect(FlexGrid::FocusRect::None);
  g->setBorder(false);
  g->setBackColorSel(FlexGrid::fromWinColor(Colore_Testo_Sel));
  g->setForeColorSel(Qt::black);
  for (int c = 0; c < kColonne; ++c) {
    g->setColWidth(c, kLarghezze[c]);
    g->setColAlignment(c, kAllineamenti[c] | Qt::AlignVCenter);
  }

  // Row 0 is fixed: white text on dark grey, 8-pt regular.
  g->setRangeBackColor(0, 0, 0, kColonne - 1, QColor(102, 102, 102));
  g->setRangeForeColor(0, 0, 0, kColonne - 1, Qt::white);
  const QString intestazioni[kColonne] = {Get_Testo(417, QStringLiteral("Data")), Get_Testo(418, QStringLiteral("Serie")),
                                          Get_Testo(56, QStringLiteral("Casa")),  Get_Testo(419, QStringLiteral("Ospite")),
                                          Get_Testo(420, QStringLiteral("1°T")),  QString(),
                                          Get_Testo(421, QStringLiteral("Finale")), QString()};
  for (int c = 0; c < kColonne; ++c) g->setTextMatrix(0, c, intestazioni[c]);
  g->setRangeFontName(0, 0, 0, kColonne - 1, kArial);
  g->setRangeFontSize(0, 0, 0, kColonne - 1, 8);
  g->setRangeFontBold(0, 0, 0, kColonne - 1, false);
}

void AnalisiForma::Inizializza_GridForma1(const QString& d1, const QString& d2, const QString& IDS1,
                                          const QString& IDS2) {
  // sqlDate converts the displayed date into the form compared against datac.
  const QString inizio = sqlDate(d1.left(10));
  const QString fine = sqlDate(d2.left(10));
  const QString dash = QStringLiteral("-");
  // Rows where the first key's team is home or the second key's team is away, in the first key's
  // championship, inside the period, with a final sign; newest first. Team ids are bound as whole
  // numbers, the championship id as text.
  Recordset rs = Db_Pub().OpenRecordset(
      QStringLiteral("SELECT datac,nazionec,seriec,sq1c,sq2c,gol1pt||'-'||gol2pt,segno1t,gol1c||'-'||gol2c,segnoc,"
                     "idsq1,idsq2,idcampionato FROM calendario WHERE (idsq1=? OR idsq2=?) AND idcampionato=?"
                     " AND datac>=? AND datac<=? AND segnoc<>'' ORDER BY datac DESC"),
      {numeroNudo(Get_Campo(1, IDS1, dash)), numeroNudo(Get_Campo(1, IDS2, dash)), Get_Campo(0, IDS1, dash), inizio,
       fine});
  // The count sizes the grid before any row is filled.
  const int trovate = rs.RecordCount();

  FlexGrid* g = GridF1;
  // Drawing comes back on however the fill ends.
  struct Ridisegno {
    FlexGrid* g;
    ~Ridisegno() { g->setRedraw(true); }
  } ridisegno{g};
  g->setRedraw(false);
  // No matches gives a header plus one empty row; otherwise one row per match.
  impostaGriglia(trovate > 0 ? trovate + 1 : 2);

  // Grid rows and recordset advance together: one MoveNext per row, only when there are results.
  for (int r = 1; r < g->rows(); ++r) {
    for (int c = 0; c < kColonne; ++c) {
      g->setCellFontName(r, c, kArial);
      g->setCellFontSize(r, c, 8);
      g->setCellFontBold(r, c, false);
      QString testo;
      if (trovate > 0) {
        switch (c) {
          case 0: {
            const std::optional<QDate> d = LocaleService::parseDate(Valore_Stringa(rs.Field(0)));
            // An unreadable date throws out of the fill; the guard restores drawing and the
            // caller's gestore shows the box.
            if (!d) throw HelperError(13, QStringLiteral("Type mismatch"));
            testo = dataBreve(*d);
            break;
          }
          case 1:
            testo = Valore_Stringa(rs.Field(2));
            break;
          case 2:
          case 3: {
            const QString squadra = Valore_Stringa(rs.Field(c == 2 ? 3 : 4));
            const QString id = Valore_Stringa(rs.Field(c == 2 ? 9 : 10));
            // The team's strength from the shared prediction session, keyed championship id "-"
            // team id; a strength of 0 adds nothing after the name, which is cut to 13 characters.
            const double vf = Get_VF_Squadra(PredictionSession::shared(),
                                             Valore_Stringa(rs.Field(11)) + dash + id, 2, false, 0);
            testo = Abbrevia_Testo(squadra, 13);
            if (vf != 0) testo += QStringLiteral(" (") + LocaleService::formatNumber(vf) + QLatin1Char(')');
            break;
          }
          case 4:
            testo = Valore_Stringa(rs.Field(5));  // no half-time score stored: an empty cell
            break;
          case 5:
            testo = Valore_Stringa(rs.Field(6));
            break;
          case 6:
            testo = Valore_Stringa(rs.Field(7));
            break;
          case 7:
            testo = Valore_Stringa(rs.Field(8));
            break;
        }
      }
      g->setTextMatrix(r, c, testo);
      // After the 8-pt defaults: scores in 9 pt, the final score on light grey, the final sign
      // bold in 9 pt.
      if (c == 4 || c == 6) g->setCellFontSize(r, c, 9);
      if (c == 6) g->setCellBackColor(r, c, QColor(235, 235, 235));
      if (c == 7) {
        g->setCellFontBold(r, c, true);
        g->setCellFontSize(r, c, 9);
      }
    }
    // Every data row gets the fixed 330-twip height, the empty placeholder row too.
    g->setRowHeight(r, kAltezzaRiga);
    if (trovate > 0) rs.MoveNext();
  }
}
