/*
 * Builds the standings panel: a framed title, a list of phases and groups, a print button, two
 * alternative heading strips and a 19-column grid. The grid is filled in one of three ways: a
 * championship's standings by group, a match's standings filtered by the chosen phase and group,
 * or a single table. All three clear and set up the grid through preparaRiempimento and run each
 * step through a Passi object, so a stopped step ends the loops. The Sel_ fields keep what was
 * last shown, and the print button composes an A4 page from the grid's texts for Sel_Naz and
 * Sel_Ser.
 */
#include "statistics/widgets/Tabellone.h"

#include "core/Globals.h"
#include "core/Helpers.h"
#include "core/Locale.h"
#include "core/Lookups.h"
#include "core/PredictionSession.h"
#include "core/Texts.h"
#include "mainwindow/printing/FormStampa.h"
#include "platform/widgets/FilledPanel.h"
#include "platform/widgets/FlexGrid.h"
#include "platform/widgets/MsgBox.h"
#include "platform/widgets/PageDocument.h"
#include "platform/widgets/Twips.h"
#include "platform/widgets/WinColor.h"
#include "statistics/Campionati.h"
#include "statistics/widgets/Errori.h"

#include <QComboBox>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

using statistiche::Passi;
using statistiche::testoCella;

namespace {

// A nation as the interface names it: the data's name, or its English name in English.
QString nazioneInLingua(const QString& nazione) {
  // A language id of 9 asks Get_Nome_Nazione for the English name; any other id returns the name
  // unchanged.
  return Lingua_LCID == 9 ? Get_Nome_Nazione(nazione, QStringLiteral("ENG")) : nazione;
}

// An outline drawn on a white panel (the title's rounded frame, the grey frame of the headings).
class Riquadro : public FilledPanel {
 public:
  // The outline rectangle is in pixels of the panel itself, and is kept only for painting.
  Riquadro(QWidget* parent, const QRect& bordo, const QColor& colore, bool arrotondato)
      : FilledPanel(parent), bordo_(bordo), colore_(colore), arrotondato_(arrotondato) {}

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setPen(colore_);
    p.setRenderHint(QPainter::Antialiasing, arrotondato_);
    // Insetting by half a pixel puts a one-pixel pen on whole pixels rather than across two;
    // antialiasing is turned on only for the rounded frame, so square frames stay sharp.
    const QRectF r = QRectF(bordo_).adjusted(0.5, 0.5, -0.5, -0.5);
    if (arrotondato_) p.drawRoundedRect(r, 6, 6);
    else p.drawRect(r);
  }

 private:
  QRect bordo_;
  QColor colore_;
  bool arrotondato_;
};

QFont carattere(const char* faccia, double punti, bool grassetto = false) {
  QFont f(QString::fromLatin1(faccia));
  f.setPointSizeF(punti);
  f.setBold(grassetto);
  return f;
}

// A coloured caption strip 225 twips high, 30 twips below its panel's top, with white bold centred
// text. Callers give it the width of five grid columns: 1860 is about 5 × 375 for Picture2, and
// 2610 is about 5 × 525 for Picture3.
QLabel* blocco(QWidget* parent, int left, int width, const QColor& sfondo, const QString& testo) {
  auto* l = new QLabel(testo, parent);
  l->setTextFormat(Qt::PlainText);
  l->setGeometry(twips::rect(left, 30, width, 225));
  l->setAlignment(Qt::AlignCenter);
  l->setFont(carattere("Verdana", 8.25, true));
  l->setAutoFillBackground(true);
  QPalette pal = l->palette();
  pal.setColor(QPalette::Window, sfondo);
  pal.setColor(QPalette::WindowText, Qt::white);
  l->setPalette(pal);
  return l;
}

// An empty lookup leaves the caption the label already has, so the Italian text set at creation is
// the fallback.
void testo(QLabel* l, int id) {
  const QString t = Get_Testo(id);
  if (!t.isEmpty()) l->setText(t);
}

// Column c of a record row shows field kCampi[c], for columns 0 to 17: the team, then five fields
// for each of the three blocks under the home, away and total captions, then the last two. Column
// 18 is filled apart from these.
const char* const kCampi[18] = {"squadra", "vintec", "paric",  "persec", "fattic", "subitic",
                                "vintef",  "parif",  "persef", "fattif", "subitif", "vintet",
                                "parit",   "perset", "fattit", "subitit", "disputate", "punti"};

// Empties texts and cell formats, keeping the number of rows.
void svuota(FlexGrid* g) {
  const int righe = g->rows();
  // Fixed rows are zeroed before the rows, so the fixed count never exceeds the row count. The old
  // count is put back for the caller's next setRows.
  g->setFixedRows(0);
  g->setRows(0);
  g->setRows(righe);
}

}  // namespace

Tabellone::Tabellone(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("Tabellone"));
  fillBackground(this, Qt::white);
  // All geometry here is in twips, converted by the twips helpers. 13665 × 7695 is only the
  // starting size, and resizeEvent lays out the grid from the real size.
  resize(twips::size(13665, 7695));

  Picture1 = new Riquadro(this, twips::rect(30, 0, 4665, 375), QColor(64, 64, 64), true);
  Picture1->setObjectName(QStringLiteral("Picture1"));
  Picture1->setGeometry(twips::rect(0, 75, 4740, 375));
  Label1 = new QLabel(QStringLiteral("-"), Picture1);
  Label1->setObjectName(QStringLiteral("Label1"));
  Label1->setTextFormat(Qt::PlainText);
  Label1->setGeometry(twips::rect(105, 75, 4530, 345));
  Label1->setFont(carattere("Microsoft Sans Serif", 9.75, true));
  Label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);

  ComboFaGir = new QComboBox(this);
  ComboFaGir->setObjectName(QStringLiteral("ComboFaGir"));
  ComboFaGir->setGeometry(twips::rect(4785, 105, 4170, 315));
  ComboFaGir->setFont(carattere("Verdana", 8.25));
  connect(ComboFaGir, &QComboBox::activated, this, [this](int) { ComboFaGir_Click(); });

  Command1 = new QPushButton(QStringLiteral("Stampa"), this);
  Command1->setObjectName(QStringLiteral("Command1"));
  Command1->setGeometry(twips::rect(9045, 60, 1590, 390));
  Command1->setFont(carattere("Verdana", 8.25));
  connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });

  // The two heading strips share one place. Picture2 fits the 375-twip columns of championship
  // standings and Picture3 the 525-twip columns of a match's standings; each fill shows one and
  // hides the other.
  Picture2 = new Riquadro(this, twips::rect(0, 0, 5640, 540), QColor(128, 128, 128), false);
  Picture2->setObjectName(QStringLiteral("Picture2"));
  Picture2->setGeometry(twips::rect(2400, 480, 5970, 705));
  Label2 = blocco(Picture2, 30, 1860, QColor(0, 175, 0), QStringLiteral("CASA"));
  Label3 = blocco(Picture2, 1905, 1860, QColor(255, 128, 0), QStringLiteral("FUORI"));
  Label4 = blocco(Picture2, 3780, 1830, QColor(64, 64, 64), QStringLiteral("TOTALI"));
  Picture3 = new Riquadro(this, twips::rect(0, 0, 7890, 540), QColor(128, 128, 128), false);
  Picture3->setObjectName(QStringLiteral("Picture3"));
  Picture3->setGeometry(twips::rect(2400, 480, 11295, 705));
  Label5 = blocco(Picture3, 30, 2610, QColor(0, 175, 0), QStringLiteral("CASA"));
  Label6 = blocco(Picture3, 2640, 2625, QColor(255, 128, 0), QStringLiteral("FUORI"));
  Label7 = blocco(Picture3, 5265, 2595, QColor(64, 64, 64), QStringLiteral("TOTALI"));
  Picture3->hide();
  for (auto [l, nome] : {std::pair{Label2, "Label2"}, {Label3, "Label3"}, {Label4, "Label4"}, {Label5, "Label5"},
                         {Label6, "Label6"}, {Label7, "Label7"}})
    l->setObjectName(QString::fromLatin1(nome));

  MSFlexGrid1 = new FlexGrid(this);
  MSFlexGrid1->setObjectName(QStringLiteral("MSFlexGrid1"));
  MSFlexGrid1->setGeometry(twips::rect(-15, 735, 13575, 3120));
  MSFlexGrid1->setFont(carattere("Verdana", 10));
  MSFlexGrid1->setBackColorBkg(Qt::white);
  // Until the first fill: the heading row alone.
  impostaGriglia();
  // The same widths Carica_Tabellone uses, so the empty grid already lines up with Picture2, which
  // is the strip shown first.
  MSFlexGrid1->setRows(1);
  intestazioni(375, 750, 600, 675);

  // Text 185 replaces the button's caption only when it is found.
  const QString stampaTesto = Get_Testo(185, QStringLiteral("Stampa"));
  if (!stampaTesto.isEmpty()) Command1->setText(stampaTesto);
  testo(Label2, 4);
  testo(Label5, 4);
  testo(Label3, 5);
  testo(Label6, 5);
  testo(Label4, 186);
  testo(Label7, 186);
}

Tabellone::~Tabellone() = default;

void Tabellone::resizeEvent(QResizeEvent*) {
  // The grid fills the window below its top at 735 twips. At the starting height of 7695 with
  // Picture1 375 high, it gets 7695 − 675 − 375 − 190 = 6455 twips. qMax keeps a small window from
  // giving a negative size.
  const int alto = twips::fromPx(height()) - 675 - twips::fromPx(Picture1->height()) - 190;
  const int largo = twips::fromPx(width()) - 75;
  MSFlexGrid1->setGeometry(0, twips::toPx(735), twips::toPx(qMax(0, largo)), twips::toPx(qMax(0, alto)));
}

QString Tabellone::chiaveFaGir(int i) const {
  // A negative index or one past chiavi_ gives an empty key, the same key as the "all matches"
  // entry.
  return i >= 0 && size_t(i) < chiavi_.size() ? chiavi_[size_t(i)] : QString();
}

// Sets the grid's look and shape: columns 0 to 18, none fixed. The RestrictRows merge lets the
// equal cells of a rigaTitolo row join into one band. It runs after every clear, because svuota
// drops the cell formats.
void Tabellone::impostaGriglia() {
  FlexGrid* g = MSFlexGrid1;
  g->setScrollBars(FlexGrid::ScrollBars::Vertical);
  g->setScrollTrack(true);
  g->setSelectionMode(FlexGrid::SelectionMode::Free);
  g->setHighLight(FlexGrid::HighLight::Never);
  g->setFocusRect(FlexGrid::FocusRect::None);
  g->setBackColorSel(winColor(Colore_Vinta));
  g->setForeColorSel(winColor(Colore_Testo_Sel));
  g->setBorder(true);
  g->setGridLines(true);
  g->setGridLinesFixed(true);
  g->setMergeCells(FlexGrid::MergeMode::RestrictRows);
  g->setFont(carattere("Verdana", 10));
  g->setCols(19);
  g->setFixedCols(0);
}

// Widths are set even when the grid has no rows; row 0 is coloured and captioned only if it
// exists. For example, (375, 750, 600, 675) makes columns 1 to 15 375 twips wide, column 16 750,
// 17 600 and 18 675, with column 0 at 2400.
void Tabellone::intestazioni(int larghezza1_15, int larghezza16, int larghezza17, int larghezza18) {
  FlexGrid* g = MSFlexGrid1;
  g->setColWidth(0, 2400);
  g->setColAlignment(0, Qt::AlignLeft | Qt::AlignVCenter);
  for (int c = 1; c <= 18; ++c) {
    g->setColWidth(c, c <= 15 ? larghezza1_15 : c == 16 ? larghezza16 : c == 17 ? larghezza17 : larghezza18);
    g->setColAlignment(c, Qt::AlignCenter);
  }
  if (g->rows() < 1) return;
  g->setRangeBackColor(0, 0, 0, 18, QColor(102, 102, 102));
  g->setRangeForeColor(0, 0, 0, 18, Qt::white);
  g->setRangeFontName(0, 0, 0, 18, QStringLiteral("Arial"));
  g->setRangeFontSize(0, 0, 0, 18, 8);
  g->setRangeFontBold(0, 0, 0, 18, false);
  const int blocco[5] = {131, 127, 130, 2040, 2041};
  g->setTextMatrix(0, 0, Get_Testo(491, QStringLiteral("SQUADRA")));
  // The captions repeat every five columns: (c − 1) % 5 runs 0 to 4 over columns 1–5, 6–10 and
  // 11–15. For example, c = 7 gives index 1, text 127.
  for (int c = 1; c <= 15; ++c) g->setTextMatrix(0, c, Get_Testo(blocco[(c - 1) % 5]));
  g->setTextMatrix(0, 16, Get_Testo(2042, QStringLiteral("PARTITE")));
  g->setTextMatrix(0, 17, Get_Testo(2043, QStringLiteral("PUNTI")));
  g->setTextMatrix(0, 18, QStringLiteral("VF"));
}

// Writing the same text into all 19 cells lets the merge join them. It is also how stileSquadre
// and the printed page recognise a title row: column 0 equals column 1.
void Tabellone::rigaTitolo(int r, const QString& testo) {
  FlexGrid* g = MSFlexGrid1;
  for (int c = 0; c < 19; ++c) g->setTextMatrix(r, c, testo);
  g->setMergeRow(r, true);
  g->setRangeBackColor(r, 0, r, 18, winColor(Colore_Testo_Sel));
  g->setRangeFontName(r, 0, r, 18, QStringLiteral("Verdana"));
  g->setRangeFontSize(r, 0, r, 18, 10);
  g->setRangeFontBold(r, 0, r, 18, true);
  g->setRangeForeColor(r, 0, r, 18, QColor(0, 0, 1));
  g->setRowHeight(r, 360);
}

// Styles every body row except titles. Column 0 is light grey, blocks 1–5, 6–10 and 11–15 get
// their three backgrounds, and columns 17 and 18 are bold Arial 11 with 18 in red. With match set,
// rows are also 285 twips high.
void Tabellone::stileSquadre(bool match) {
  FlexGrid* g = MSFlexGrid1;
  for (int r = 1; r < g->rows(); ++r) {
    if (g->textMatrix(r, 0) == g->textMatrix(r, 1)) continue;  // group titles and empty rows
    g->setRangeBackColor(r, 0, r, 18, Qt::white);
    g->setRangeForeColor(r, 0, r, 18, Qt::black);
    if (match) g->setRowHeight(r, 285);
    g->setCellBackColor(r, 0, QColor(240, 240, 240));
    g->setCellFontName(r, 0, QStringLiteral("Arial"));
    g->setCellFontSize(r, 0, 9);
    g->setRangeBackColor(r, 1, r, 5, QColor(223, 255, 223));
    g->setRangeBackColor(r, 6, r, 10, winColor(Colore_Sfondo_Griglia));
    g->setRangeBackColor(r, 11, r, 15, QColor(226, 226, 226));
    for (int c : {17, 18}) {
      g->setCellFontName(r, c, QStringLiteral("Arial"));
      g->setCellFontSize(r, c, 11);
      g->setCellFontBold(r, c, true);
    }
    g->setCellForeColor(r, 18, QColor(255, 0, 0));
  }
}

void Tabellone::Carica_Tabellone(const QString& Naz, const QString& Serie) {
  // Every step goes through passo, which carries message 2044. The loops below check passo.fermo()
  // and stop once it is true.
  Passi passo(Get_Testo(2044, QStringLiteral("E' stato riscontrato un errore nel modulo TABL1.")));
  FlexGrid* g = MSFlexGrid1;
  passo([&] {
    Picture2->show();
    Picture3->hide();
  });
  passo([&] {
    Label1->setText(nazioneInLingua(Naz) + QStringLiteral(" (") + Serie + QLatin1Char(')'));
  });
  // Mode 1 marks championship standings; Command1_Click prints for these nation and series values.
  Sel_Naz = Naz;
  Sel_Ser = Serie;
  Sel_Modo12 = 1;
  Recordset rs;
  // aperto becomes true only if the query step runs to its end. Otherwise the grid keeps just the
  // heading row.
  const bool aperto = preparaRiempimento(passo, rs, [&] { return Righe_Tabellone(Naz, Serie); });
  passo([&] { intestazioni(375, 750, 600, 675); });
  int gironi = 0;
  passo([&] { gironi = Conta_Gironi(Naz, Serie, true); });
  passo([&] {
    // One row per team, one per group title, plus the heading. For example, 20 teams in two groups
    // give 20 + 2 + 1 = 23 rows. A grid holding only the heading gets no fixed row.
    const int righe = (aperto ? rs.RecordCount() : 0) + gironi + 1;
    g->setRows(righe);
    g->setFixedRows(righe >= 2 ? 1 : 0);
    intestazioni(375, 750, 600, 675);
  });
  int r = 0;
  QString precedente;
  while (aperto && !passo.fermo() && !rs.EOF_()) {
    const QString girone = Valore_Stringa(rs.Field(QStringLiteral("girone")));
    // A title row is added at each change of group other than "NORMALE", so a championship with
    // only that group shows no titles.
    if (girone != precedente && girone != QLatin1String("NORMALE")) {
      ++r;
      passo([&] { rigaTitolo(r, QStringLiteral("    ") + girone.toUpper()); });
    }
    // r is advanced again, so the team's row comes right after its group title.
    scriviSquadra(passo, rs, ++r);
    precedente = girone;
    rs.MoveNext();
  }
  passo([&] { stileSquadre(false); });
  // Redraw comes back outside passo, so the grid repaints even after the steps stopped.
  g->setRedraw(true);
}

bool Tabellone::preparaRiempimento(Passi& passo, Recordset& rs,
                                   const std::function<Recordset()>& righe) {
  // The query runs before the grid is cleared. If it does not finish, aperto stays false, but the
  // grid is still cleared and redraw turned off, and callers turn redraw back on at their end.
  bool aperto = false;
  passo([&] {
    rs = righe();
    aperto = true;
  });
  passo([&] {
    svuota(MSFlexGrid1);
    MSFlexGrid1->setRedraw(false);
    impostaGriglia();
  });
  return aperto;
}

void Tabellone::scriviSquadra(Passi& passo, const Recordset& rs, int r) {
  FlexGrid* g = MSFlexGrid1;
  // The column loop also stops partway through a row once passo reports fermo.
  for (int c = 0; c < 18 && !passo.fermo(); ++c)
    passo([&] { g->setTextMatrix(r, c, testoCella(rs.Field(QString::fromLatin1(kCampi[c])))); });
  passo([&] {
    // The key joins the two ids with a dash: ids 12 and 7 give "12-7". It is looked up with the
    // shared session, and the result is formatted for the locale.
    const QString chiave = Valore_Stringa(rs.Field(QStringLiteral("idcampionato"))) +
                           QLatin1Char('-') + Valore_Stringa(rs.Field(QStringLiteral("idsquadra")));
    g->setTextMatrix(r, 18,
                     LocaleService::formatNumber(
                         Get_VF_Squadra(PredictionSession::shared(), chiave, 2, false, 0)));
  });
}

void Tabellone::evidenziaSquadre(const QString& casa, const QString& ospite) {
  FlexGrid* g = MSFlexGrid1;
  int rigaCasa = -1, rigaOspite = -1;
  // Row 0, the heading, is never searched. The first matching row wins, so with a repeated name
  // the higher row is highlighted.
  for (int i = 1; i < g->rows(); ++i) {
    if (rigaCasa < 0 && g->textMatrix(i, 0) == casa) rigaCasa = i;
    if (rigaOspite < 0 && g->textMatrix(i, 0) == ospite) rigaOspite = i;
  }
  for (auto [riga, colore] :
       {std::pair{rigaCasa, Colore_Quota_Sel}, std::pair{rigaOspite, Colore_Persa}}) {
    // A team not found stays at −1 and is skipped. The home row takes Colore_Quota_Sel and the
    // away row Colore_Persa, both with white text.
    if (riga < 1) continue;
    g->setRangeBackColor(riga, 0, riga, 18, winColor(colore));
    g->setRangeForeColor(riga, 0, riga, 18, Qt::white);
  }
}

void Tabellone::Inizializza_ComboFaGir(const QString& idSpecial, int) {
  // "-" leaves the list and its keys as they were.
  if (idSpecial == QLatin1String("-")) return;
  ComboFaGir->clear();
  chiavi_.clear();
  Recordset rs = Fasi_Gironi_Squadra(idSpecial);
  // Entry 0 means all matches and has an empty key; each later entry i has key chiavi_[i]. The
  // list and chiavi_ are filled in step, so their indexes match.
  ComboFaGir->addItem(Get_Testo(669, QStringLiteral("Visualizza tutti gli incontri")));
  chiavi_.push_back(QString());
  for (; !rs.EOF_(); rs.MoveNext()) {
    // Fields 0 and 1 lead the entry's text; fields 2 and 3, the phase and group, also form its key
    // "fase#girone".
    const QString fase = Valore_Stringa(rs.Field(2)), girone = Valore_Stringa(rs.Field(3));
    chiavi_.push_back(fase + QLatin1Char('#') + girone);
    ComboFaGir->addItem(Valore_Stringa(rs.Field(0)) + QStringLiteral(" (") + Valore_Stringa(rs.Field(1)) +
                        QStringLiteral(") - ") + fase + QStringLiteral(" - ") + girone);
  }
  ComboFaGir->setCurrentIndex(0);
  // Choosing an entry is a click of the list; a match fill that refills the list draws the same
  // standings itself right after, so the click's own fill is left out then.
  if (!riempieLista_) ComboFaGir_Click();
}

// Redraws the last match's standings for the newly chosen entry, without refilling the list, so
// the choice stays.
void Tabellone::ComboFaGir_Click() { Inizializza_Tabellone(chiaveMatch_, sq2Match_, false); }

void Tabellone::Inizializza_Tabellone(const QString& idSpecial, const QString& Sq2, bool Inizializza) {
  Passi passo(Get_Testo(2047, QStringLiteral("E' stato riscontrato un errore nel modulo TABLINIT.")));
  FlexGrid* g = MSFlexGrid1;
  // Stored before any step can stop, so a later list click redraws this same match.
  chiaveMatch_ = idSpecial;
  sq2Match_ = Sq2;
  passo([&] {
    Picture2->hide();
    Picture3->show();
  });
  if (Inizializza) {
    // While the list is refilled, riempieLista_ keeps Inizializza_ComboFaGir from calling
    // ComboFaGir_Click, which would run this method again inside itself.
    riempieLista_ = true;
    passo([&] { Inizializza_ComboFaGir(idSpecial, 2); });
    riempieLista_ = false;
  }
  QString nazione, serie, casa;
  passo([&] {
    // The text is split on '|'. With fewer than two parts, nation and series stay empty and the
    // grid is only cleared below.
    const QStringList parti = Get_Nazione_Serie(idSpecial).split(QLatin1Char('|'));
    if (parti.size() >= 2) {
      nazione = parti[0];
      serie = parti[1];
    }
  });
  passo([&] { casa = Get_Squadra(idSpecial); });
  passo([&] {
    Label1->setText(nazioneInLingua(nazione) + QStringLiteral(" (") + serie + QLatin1Char(')'));
  });
  Sel_Naz = nazione;
  Sel_Ser = serie;
  Sel_Sq1 = casa;
  Sel_Sq2 = Sq2;
  Sel_Modo12 = 2;
  // Returning here happens before preparaRiempimento, so redraw has not been turned off.
  if (passo.fermo()) return;
  if (nazione.isEmpty() || serie.isEmpty()) {
    svuota(g);
    g->setRedraw(true);
    return;
  }
  QString fase, girone;
  passo([&] {
    const int i = ComboFaGir->currentIndex();
    // An index outside the keys raises error 381 inside this step.
    if (i < 0 || size_t(i) >= chiavi_.size()) throw HelperError(381, QStringLiteral("Invalid property array index"));
    // The chosen key "fase#girone" is split on '#': field 0 is the phase and field 1 the group.
    fase = Get_Campo(0, chiavi_[size_t(i)], QStringLiteral("#"));
    girone = Get_Campo(1, chiavi_[size_t(i)], QStringLiteral("#"));
  });
  Recordset rs;
  const bool aperto =
      preparaRiempimento(passo, rs, [&] { return Righe_Tabellone(nazione, serie, fase, girone); });
  passo([&] {
    const int gironi = Conta_Gironi(nazione, serie, false, fase, girone);
    int righe = (aperto ? rs.RecordCount() : 0) + gironi + 1;
    // With no records and no groups the grid still gets two rows, so the fixed heading row always
    // has a body row below it.
    if (righe == 1) righe = 2;
    g->setRows(righe);
    g->setFixedRows(1);
  });
  passo([&] { intestazioni(525, 750, 750, 750); });
  const QString t2045 = Get_Testo(2045, QStringLiteral(" Serie ")), t2046 = Get_Testo(2046, QStringLiteral(" - Fase "));
  int r = 0;
  QString precedente;
  while (aperto && !passo.fermo() && !rs.EOF_()) {
    const QString gir = Valore_Stringa(rs.Field(QStringLiteral("girone")));
    // Unlike Carica_Tabellone, every change of group gets a title, the first one included.
    // Didascalia_Girone builds it from the record's fields and texts 2045 and 2046, which are read
    // once before the loop.
    if (gir != precedente) {
      ++r;
      passo([&] {
        rigaTitolo(r, QStringLiteral("    ") +
                          Didascalia_Girone(Valore_Stringa(rs.Field(QStringLiteral("nazione"))),
                                            Valore_Stringa(rs.Field(QStringLiteral("serie"))),
                                            Valore_Stringa(rs.Field(QStringLiteral("fase"))), gir,
                                            Valore_Stringa(rs.Field(QStringLiteral("annocampionato"))), t2045, t2046));
      });
    }
    scriviSquadra(passo, rs, ++r);
    precedente = gir;
    rs.MoveNext();
  }
  passo([&] { stileSquadre(true); });
  // Highlighting comes after styling, because stileSquadre paints each body row white.
  passo([&] { evidenziaSquadre(casa, Sq2); });
  g->setRedraw(true);
}

// One table for the championship of Squadra, with no group titles, no border and no fixed row.
// Column 18 shows the field "forza" in place of VF, and the nation is shown as the data names it.
// Sel_Naz and Sel_Ser are not changed, so printing keeps the last ones set.
void Tabellone::Init_GridTab1(const QString& Squadra, const QString& Sq2) {
  Passi passo(Get_Testo(2047, QStringLiteral("E' stato riscontrato un errore nel modulo TABLINIT.")));
  FlexGrid* g = MSFlexGrid1;
  QString nazione, serie;
  passo([&] {
    const QStringList parti = Get_Nazione_Serie(Squadra).split(QLatin1Char('|'));
    if (parti.size() >= 2) {
      nazione = parti[0];
      serie = parti[1];
    }
  });
  passo([&] { Label1->setText(nazione + QStringLiteral(" (") + serie + QLatin1Char(')')); });
  Sel_Sq1 = Squadra;
  Sel_Sq2 = Sq2;
  Sel_Modo12 = 2;
  Recordset rs;
  const bool aperto =
      preparaRiempimento(passo, rs, [&] { return Righe_Tabellone_Unica(nazione, serie); });
  passo([&] {
    g->setBorder(false);
    g->setRows((aperto ? rs.RecordCount() : 0) + 1);
    g->setFixedRows(0);
    intestazioni(525, 750, 750, 750);
  });
  for (int r = 1; aperto && !passo.fermo() && !rs.EOF_(); ++r, rs.MoveNext()) {
    for (int c = 0; c < 18 && !passo.fermo(); ++c)
      passo([&] { g->setTextMatrix(r, c, testoCella(rs.Field(QString::fromLatin1(kCampi[c])))); });
    passo([&] { g->setTextMatrix(r, 18, testoCella(rs.Field(QStringLiteral("forza")))); });
    // Row formatting runs outside passo, after the row's text steps.
    g->setRangeFontName(r, 0, r, 18, QStringLiteral("Arial"));
    g->setRangeFontSize(r, 0, r, 18, 9);
    g->setRangeForeColor(r, 0, r, 18, Qt::black);
    g->setRowHeight(r, 225);
    g->setRangeBackColor(r, 1, r, 18, Qt::white);
    g->setCellBackColor(r, 0, QColor(240, 240, 240));
    g->setCellFontBold(r, 0, true);
    g->setRangeBackColor(r, 1, r, 5, QColor(223, 255, 223));
    g->setRangeBackColor(r, 6, r, 10, winColor(Colore_Sfondo_Griglia));
    g->setRangeBackColor(r, 11, r, 15, QColor(226, 226, 226));
    g->setCellFontBold(r, 17, true);
  }
  QString casa;
  passo([&] { casa = Get_Squadra(Squadra); });
  // The highlight runs outside passo, so it happens even after a stopped step.
  evidenziaSquadre(casa, Sq2);
  g->setRedraw(true);
}

// --- the standings page ---------------------------------------------------------------------

namespace {

// Page geometry, in millimetres: the table from x = 25 below a heading row at y = 30, rows 5 high.
constexpr double kXTabella = 25.0, kYTestata = 30.0, kAltezzaRiga = 5.0, kMargine = 0.7;

// Widths in millimetres: team 32, fifteen figure columns of 5.7, and the last three 13.6. With
// four 0.2 gaps, the table spans 32 + 85.5 + 40.8 + 0.8 = 159.1 mm, from 25 to 184.1 on the 210 mm
// page.
double larghezzaColonna(int c) { return c == 0 ? 32.0 : c <= 15 ? 5.7 : 13.6; }
// The small gap that sets the home, away, total and last blocks apart.
double spazioPrima(int c) { return c == 1 || c == 6 || c == 11 || c == 16 ? 0.2 : 0.0; }
// Where a cell's text stands across the cell: the team left-aligned, every other cell centred.
double dxTesto(int c) { return c <= 15 ? 2.5 : 6.5; }
int allineamentoCella(int c) { return c == 0 ? allineamento::Sinistra : allineamento::Centro; }

}  // namespace

void Tabellone::AnteprimaStampa() {
  // Each call replaces the previous document with a new A4 page format of 210 × 297 mm. The fonts,
  // pens and brush are registered by name for UseObject in CreaPaginaStampa.
  documento_ = std::make_unique<PageDocument>();
  PageDocument& d = *documento_;
  d.SetPageFormat(1.0, 210.0, 297.0);
  d.AddFont(QStringLiteral("TitleFont"), QStringLiteral("Times New Roman"), 30, true, false, 0,
            false);
  d.AddFont(QStringLiteral("F_Arial_12b"), QStringLiteral("Arial"), 12, true, false, 0, false);
  d.AddFont(QStringLiteral("F_Verdana_8"), QStringLiteral("Verdana"), 8, false, false, 0, false);
  d.AddFont(QStringLiteral("F_Verdana_8b"), QStringLiteral("Verdana"), 8, true, false, 0, false);
  d.AddFont(QStringLiteral("F_Arial_7"), QStringLiteral("Arial"), 7, false, false, 0, false);
  d.AddBrush(QStringLiteral("HollowBrush"), true);
  d.AddPen(QStringLiteral("BlackPen_01"), 0.1, Qt::black);
  d.AddPen(QStringLiteral("BlackPen_04"), 0.4, Qt::black);
}

void Tabellone::CreaPaginaStampa(const QString& Nazione, const QString& Serie) {
  AnteprimaStampa();
  DocumentPage& p = documento_->AddPage(0);
  p.PreparePage(0);
  p.UseObject(QStringLiteral("F_Verdana_8"), false);
  p.UseObject(QStringLiteral("BlackPen_01"), true);
  p.UseObject(QStringLiteral("HollowBrush"), true);

  const FlexGrid* g = MSFlexGrid1;
  const QColor grigio(224, 224, 224);
  double x = kXTabella;
  // Heading row: a grey filled box per column with the row-0 caption centred in it.
  for (int c = 0; c < g->cols(); ++c) {
    x += spazioPrima(c);
    const double w = larghezzaColonna(c);
    p.FillBox(grigio, grigio, x, kYTestata, w, kAltezzaRiga, 0, 0, true);
    p.PutTextBox(x, kYTestata, w, kAltezzaRiga, g->textMatrix(0, c), true, allineamento::Centro,
                 kMargine);
    x += w;
  }

  double y = kYTestata;
  // Each grid row lies 5 mm below the last: row 1 at 35, row 2 at 40, plus what title rows add.
  for (int r = 1; r < g->rows(); ++r) {
    y += kAltezzaRiga;
    x = kXTabella;
    // A group title row holds the group's name in every cell.
    const QString nome = g->textMatrix(r, 0).trimmed();
    const bool titolo = nome == g->textMatrix(r, 1).trimmed();
    for (int c = 0; c < g->cols(); ++c) {
      x += spazioPrima(c);
      const double w = larghezzaColonna(c);
      if (!titolo) {
        // A body cell gets an empty framed box first, then its text 1.2 mm below the top, dxTesto
        // from the cell's left.
        p.PutTextBox(x, y, w, kAltezzaRiga, QString(), true, allineamentoCella(c), kMargine);
        // A team name longer than its cell is shortened within it, clear of the numbers.
        const QString t = g->textMatrix(r, c).trimmed();
        p.PutText(x + dxTesto(c), y + 1.2, c == 0 ? p.Accorcia(t, w - dxTesto(c) - kMargine) : t,
                  allineamentoCella(c));
      } else if (c <= 15) {
        // The name in bold, a little lower and to the left of the team column; each of these
        // columns leaves the row 0.1 mm lower, so the rows after a group title stand 1.6 mm lower.
        y += 1.25;
        // For column 0 the name lands at 25 − 4 + 2.5 = 23.5 mm, not the usual 27.5. The other
        // columns up to 15 print empty text but still shift y.
        x -= 4.0;
        p.UseObject(QStringLiteral("F_Verdana_8b"), true);
        p.PutText(x + dxTesto(c), y + 1.2, c == 0 ? nome : QString(), allineamentoCella(c));
        y -= 1.15;
        x += 4.0;
        p.UseObject(QStringLiteral("F_Verdana_8"), true);
      } else {
        // Columns 16 to 18 of a title row print nothing and move neither x nor y.
        p.PutText(x + dxTesto(c), y + 1.2, QString(), allineamentoCella(c));
      }
      x += w;
    }
  }

  // The title names the nation as the window's title does, in the interface's language.
  p.UseObject(QStringLiteral("F_Arial_12b"), true);
  // The title goes at 20 mm across and 15 mm down.
  p.PutText(20.0, 15.0,
            Get_Testo(2035) + nazioneInLingua(Nazione) + QStringLiteral(" (") + Serie +
                QLatin1Char(')'),
            allineamento::Sinistra);
  p.UseObject(QStringLiteral("F_Arial_7"), false);
  // The three block captions at 70, 96 and 122 mm, 3 mm above the heading row.
  p.PutText(70.0, 27.0, Get_Testo(4), allineamento::Sinistra);
  p.PutText(96.0, 27.0, Get_Testo(5), allineamento::Sinistra);
  p.PutText(122.0, 27.0, Get_Testo(186), allineamento::Sinistra);
  p.PutText(20.0, 280.0, Get_Testo(2036), allineamento::Sinistra);
  p.UseObject(QStringLiteral("F_Arial_12b"), true);
  p.PutText(115.0, 15.0, Get_Testo(2037), allineamento::Sinistra);
}

// Prints nothing until a page has been composed at least once.
void Tabellone::Stampa_Tabellone() {
  // One job named as the prediction pages are in Italian, in every language; the paper size
  // chosen in the dialog is not taken: the page is composed on A4.
  if (documento_) Stampa_Documento(*documento_, QStringLiteral("Pronostico"), this, false);
}

// The page is composed for the last Sel_Naz and Sel_Ser. Any std::exception while composing is
// shown with message 583 and its own text.
void Tabellone::Command1_Click() {
  try {
    CreaPaginaStampa(Sel_Naz, Sel_Ser);
  } catch (const std::exception& e) {
    // The page could not be composed: said, and no printer dialog.
    MsgBox(Get_Testo(583) + QStringLiteral("\n\n") + QString::fromUtf8(e.what()), MsgButtons::Ok,
           MsgIcon::Critical);
    return;
  }
  // Reached only when composing succeeded, so the document printed is the one just built.
  Stampa_Tabellone();
}
