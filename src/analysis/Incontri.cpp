/*
 * Shows one team's played matches as a list with a statistics panel: signs, under and over, goal
 * counts and exact scores, filtered by home, away or all and by championship phase and group.
 * Inizializza_ComboFaGir fills the phase-and-group combo and loads the list through
 * ComboFaGir_Click. caricaLista builds a bound statement from the chosen side and combo item,
 * fills the FlexGrid, then asks Stats1 for the counts that Visualizza_Stats writes into labels
 * found by name. Inizializza_Griglia_Altri_Incontri does the same from the team's written name.
 * Each step runs through passoInco, which shows a Yes/No box on an exception and stops the load on
 * No.
 */
#include "analysis/Incontri.h"

#include "analysis/AnalisiComune.h"
#include "analysis/ScontriNew.h"
#include "core/Connections.h"
#include "core/Globals.h"
#include "core/Helpers.h"
#include "core/Locale.h"
#include "core/Lookups.h"
#include "core/MemoForze.h"
#include "core/Texts.h"
#include "platform/Database.h"
#include "platform/widgets/FlexGrid.h"
#include "platform/widgets/MsgBox.h"
#include "platform/widgets/Twips.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QPainter>
#include <QRadioButton>

#include <span>

namespace {

const QColor kVerdeSfondo(0, 128, 0);
const QColor kVerdeTesta(0, 128, 0);
const QColor kGrigioValore(240, 240, 240);
const QColor kTab(224, 224, 224);

// The list's columns: header (a text id, or a fixed caption when the id is 0), width, alignment.
// The series column is 90 twips wider than designed, so that its heading shows whole in English
// ("League"); the two team columns give 45 twips each, and the list keeps its total width.
struct Colonna {
  int testo;
  const char* fisso;
  int larghezza;
  Qt::Alignment allineamento;
};
// Nine columns: running number, date, series, home, away, first-half score with its sign picture,
// first-half sign, final score with its picture, and final sign.
const Colonna kColonne[9] = {
    {0, "N", 270, Qt::AlignHCenter},       {2108, "Data", 900, Qt::AlignHCenter},
    {418, "Serie", 615, Qt::AlignHCenter}, {56, "Casa", 1800, Qt::AlignLeft},
    {419, "Ospite", 1800, Qt::AlignLeft},  {420, "1°T", 645, Qt::AlignLeft},
    {0, "", 270, Qt::AlignHCenter},        {421, "Finale", 600, Qt::AlignLeft},
    {0, "", 270, Qt::AlignHCenter},
};
// The by-name list: no running number, the date shortened, the side columns narrower.
const Colonna kColonneAltri[8] = {
    {417, "Data", 750, Qt::AlignHCenter}, {418, "Serie", 750, Qt::AlignHCenter},
    {56, "Casa", 2025, Qt::AlignLeft},    {419, "Ospite", 2025, Qt::AlignLeft},
    {420, "1°T", 675, Qt::AlignLeft},     {0, "", 300, Qt::AlignHCenter},
    {421, "Finale", 675, Qt::AlignLeft},  {0, "", 300, Qt::AlignHCenter},
};

const QString kArial = QStringLiteral("Liberation Sans");  // the designed Arial

// A list's columns and heading row from its table: widths, alignments, the heading in Arial 8
// regular, a caption by its text id in the current language.
void scriviTestata(FlexGrid* g, std::span<const Colonna> colonne) {
  // Column c of the table becomes grid column c. A text id of 0 keeps the fixed caption; any other
  // id asks Get_Testo, with the fixed caption as its fallback.
  for (int c = 0; c < int(colonne.size()); ++c) {
    const Colonna& k = colonne[size_t(c)];
    g->setColWidth(c, k.larghezza);
    g->setColAlignment(c, k.allineamento | Qt::AlignVCenter);
    g->setCellFontName(0, c, kArial);
    g->setCellFontSize(0, c, 8);
    g->setCellFontBold(0, c, false);
    const QString fisso = QString::fromUtf8(k.fisso);
    g->setTextMatrix(0, c, k.testo ? Get_Testo(k.testo, fisso) : fisso);
  }
}

// The strength line above a list: "VF: " overall, then at home and away, in the number format.
QString testoForze(const std::array<double, 3>& f) {
  // Three values in the locale's number format: overall, home and away, in the order
  // MemoForze::forze returns them.
  return QStringLiteral("VF: ") + LocaleService::formatNumber(f[0]) +
         Get_Testo(670, QStringLiteral(" (casa: ")) + LocaleService::formatNumber(f[1]) +
         Get_Testo(416, QStringLiteral(" - fuori: ")) + LocaleService::formatNumber(f[2]) +
         QLatin1Char(')');
}

// The INCO3 box: Yes goes on with the next step, No leaves the load. The list's own box ends with
// the fixed Italian question, its two variants with text 404.
bool boxInco(bool testo404, const std::exception& e) {
  const QString domanda = testo404
                              ? Get_Testo(404, QStringLiteral("Ignorare l'errore e continuare?"))
                              : QStringLiteral("Ignorare l'errore e continuare?");
  const QString testo = Get_Testo(671) + QStringLiteral("\n\n") +
                        Get_Testo(403, QStringLiteral("Errore n°")) +
                        QString::number(analisi::numeroErrore(e)) + QLatin1Char('\n') +
                        analisi::descrizioneErrore(e) + QStringLiteral("\n\n") + domanda;
  // Only Yes gives true, and the caller goes on with its next step.
  return MsgBox(testo, MsgButtons::YesNo, MsgIcon::Exclamation, Titolo_Programma) == MsgResult::Yes;
}

template <class F>
bool passoInco(bool testo404, F&& f) {
  // Any std::exception from the step opens the box; exceptions of other types are not caught here.
  try {
    f();
    return true;
  } catch (const std::exception& e) {
    return boxInco(testo404, e);
  }
}

// A text field of a result row; a Null (a score whose goals are missing) is an empty text.
QString campo(const Recordset& rs, int i) { return Valore_Stringa(rs.Field(i)); }

// Every row of a list's statement, its first N columns as texts.
template <size_t N>
std::vector<std::array<QString, N>> leggiRighe(const QString& sql, const QVariantList& valori) {
  std::vector<std::array<QString, N>> righe;
  // The whole result is read into memory before any cell is written, so a failing read leaves the
  // grid as it was.
  Recordset rs = Db_Pub().OpenRecordset(sql, valori);
  for (; !rs.EOF_(); rs.MoveNext()) {
    std::array<QString, N> x;
    for (size_t i = 0; i < N; ++i) x[i] = campo(rs, int(i));
    righe.push_back(std::move(x));
  }
  return righe;
}

// The result picture of a sign for the team on its side: win, draw or defeat.
QPixmap immagineEsito(const QString& segno, bool inCasa) {
  // Only the first character counts. For the home side 1 is a win and 2 a defeat, and the reverse
  // away; any other sign gives an empty picture.
  const QChar c = segno.isEmpty() ? QChar() : segno.at(0);
  if (c == QLatin1Char('1')) return inCasa ? Incontri::Pic_VI() : Incontri::Pic_PE();
  if (c == QLatin1Char('2')) return inCasa ? Incontri::Pic_PE() : Incontri::Pic_VI();
  if (c == QLatin1Char('X')) return Incontri::Pic_PA();
  return QPixmap();
}

// A team name as the list shows it: shortened to 11, then its strength in brackets unless 0.
QString nomeConForza(const QString& nome, double vf) {
  const QString corto = Abbrevia_Testo(nome, 11);
  // A strength of exactly 0 shows the bare shortened name.
  return vf == 0
             ? corto
             : corto + QStringLiteral(" (") + LocaleService::formatNumber(vf) + QLatin1Char(')');
}

QString dataBreve(const QString& datac) {
  const QDate d = QDate::fromString(datac, QStringLiteral("yyyy/MM/dd"));
  // A text that is not a yyyy/MM/dd date is shown as stored.
  if (!d.isValid()) return datac;
  return LocaleService::formatDatePattern(d, QStringLiteral("dd/mm/yy"));
}

QLabel* etichettaPiena(QWidget* parent, int l, int t, int w, int h, const QString& testo,
                       const QFont& f, const QColor& colore, const QColor& sfondo = QColor()) {
  QLabel* x = analisi::etichetta(parent, l, t, w, h, testo);
  x->setFont(f);
  x->setAlignment(Qt::AlignCenter);
  analisi::coloraEtichetta(x, colore, sfondo);
  return x;
}

// The two-figures picture before the team's name (16 x 16).
QPixmap figure() {
  QPixmap pm(16, 16);
  pm.fill(Qt::white);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(51, 51, 51));
  p.drawEllipse(QRectF(8, 1, 5, 5));
  p.drawRoundedRect(QRectF(7, 7, 7, 8), 2, 2);
  p.setBrush(QColor(24, 179, 1));
  p.drawEllipse(QRectF(3, 3, 5, 5));
  p.drawRoundedRect(QRectF(2, 9, 7, 7), 2, 2);
  return pm;
}

}  // namespace

// --- pictures
// ---------------------------------------------------------------------------------------

// The win, draw and loss marks are the program's one set, as the comparison panel draws them.
QPixmap Incontri::Pic_VI() { return ScontriNew::Pic_VI(); }
QPixmap Incontri::Pic_PA() { return ScontriNew::Pic_PA(); }
QPixmap Incontri::Pic_PE() { return ScontriNew::Pic_PE(); }

// --- construction
// ------------------------------------------------------------------------------------

Incontri::Incontri(QWidget* parent) : FilledPanel(parent, kVerdeSfondo) {
  resize(twips::size(7515, 4050));
  // Controls first, then their captions in the current language, since Applica_Testi finds several
  // of them by name.
  buildControls();
  Applica_Testi();
}

void Incontri::buildControls() {
  const QFont ms11 = analisi::carattere(QStringLiteral("Microsoft Sans Serif"), 11.25, true);
  Picture3 = new FilledPanel(this, Qt::white);
  Picture3->setGeometry(twips::rect(30, 30, 7455, 300));
  Picture6 = new QLabel(Picture3);
  Picture6->setGeometry(twips::rect(75, 30, 240, 240));
  Picture6->setPixmap(figure());
  Label_Sq = analisi::etichetta(Picture3, 390, 30, 5625, 285, QStringLiteral("-"));
  Label_Sq->setFont(ms11);
  analisi::coloraEtichetta(Label_Sq, QColor(0, 64, 0));
  LabelForza = analisi::etichetta(Picture3, 2505, 15, 4785, 300);
  LabelForza->setFont(ms11);
  LabelForza->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  analisi::coloraEtichetta(LabelForza, QColor(192, 0, 0));

  Picture5 = new FilledPanel(this, Qt::white);
  Picture5->setGeometry(twips::rect(30, 345, 7455, 315));
  const QFont arial8b = analisi::carattere(QStringLiteral("Arial"), 8.25, true);
  Label19[0] = etichettaPiena(Picture5, 45, 45, 2070, 330, QStringLiteral("Risultato Finale"),
                              arial8b, Qt::black, Qt::white);
  Label19[1] = etichettaPiena(Picture5, 2160, 45, 1275, 330, QStringLiteral(" GOL"), arial8b,
                              Qt::black, kTab);
  for (int i = 0; i < 2; ++i) {
    Label19[i]->setFrameShape(QFrame::Box);
    Label19[i]->setCursor(Qt::PointingHandCursor);
    // A press on either tab reaches Label19_Click through eventFilter.
    Label19[i]->installEventFilter(this);
  }
  const char* opzioni[3] = {"CASA", "FUORI", "TUTTE"};
  const int sinistre[3] = {3840, 4680, 5580};
  for (int i = 0; i < 3; ++i) {
    Option1[i] = new QRadioButton(QString::fromLatin1(opzioni[i]), Picture5);
    Option1[i]->setGeometry(twips::rect(sinistre[i], 75, 840, 210));
    Option1[i]->setFont(analisi::carattere(QStringLiteral("Arial"), 8.25));
    // Index i is the side the list and the counts use: 0 home, 1 away, 2 all.
    connect(Option1[i], &QRadioButton::clicked, this, [this, i] { Option1_Click(i); });
  }
  // All is checked at the start, and Applica_Testi sets Option012 to 2 to match.
  Option1[2]->setChecked(true);
  Check1 = new QCheckBox(QStringLiteral("%"), Picture5);
  Check1->setGeometry(twips::rect(6795, 60, 540, 225));
  Check1->setFont(analisi::carattere(QStringLiteral("Arial"), 9));
  Check1->setChecked(true);
  connect(Check1, &QCheckBox::clicked, this, &Incontri::Check1_Click);

  // The goals page is created before the results page, so the results page lies on top until
  // Label19_Click raises the other.
  Picture1[1] = new QWidget(this);
  Picture1[1]->setAutoFillBackground(true);
  Picture1[1]->setGeometry(twips::rect(30, 690, 7455, 1590));
  Picture1[0] = new FilledPanel(this, Qt::white);
  Picture1[0]->setGeometry(twips::rect(15, 690, 7470, 1590));
  PicLine = new FilledPanel(this, Qt::white);
  PicLine->setGeometry(twips::rect(90, 660, 2040, 30));
  buildRisultati();
  buildGol();

  MSFlexGrid1 = new FlexGrid(this);
  MSFlexGrid1->setGeometry(twips::rect(30, 2310, 7455, 1635));
  impostaGriglia(2, 9);
  // impostaGriglia sets no widths, so the columns take kColonne's widths here before the first
  // fill.
  for (int c = 0; c < 9; ++c) MSFlexGrid1->setColWidth(c, kColonne[c].larghezza);
}

void Incontri::buildRisultati() {
  QWidget* p = Picture1[0];
  ComboFaGir = new QComboBox(p);
  ComboFaGir->setGeometry(twips::rect(30, 1260, 4170, 330));
  ComboFaGir->setFont(analisi::carattere(QStringLiteral("Arial"), 8.25));
  ComboFaGir->setEditable(false);
  // activated fires on a user's choice only, not on setCurrentIndex, so the code calls
  // ComboFaGir_Click itself after setting the index.
  connect(ComboFaGir, &QComboBox::activated, this, [this] { ComboFaGir_Click(); });
  Label20 = analisi::etichetta(p, 4560, 1320, 2880, 240,
                               QStringLiteral("Statistiche in base al campionato scelto"));
  Label20->setFont(analisi::carattere(QStringLiteral("Arial"), 8.25));
  analisi::coloraEtichetta(Label20, QColor(0, 64, 0));
  Label20->setWordWrap(false);
  Label1 = analisi::etichetta(p, 165, 75, 480, 225, QStringLiteral("TOT"));
  Label1->setFont(analisi::carattere(QStringLiteral("Arial"), 8.25, true));
  Label_Tot = etichettaPiena(p, 135, 300, 480, 285, QStringLiteral("-"),
                             analisi::carattere(QStringLiteral("Microsoft Sans Serif"), 12, true),
                             Qt::black, palette().color(QPalette::Window));

  Picture2 = new FilledPanel(p, Qt::white);
  Picture2->setGeometry(twips::rect(675, 15, 6735, 1215));
  const QFont testa = analisi::carattere(QStringLiteral("Arial"), 8.25, true);
  const QFont cifra = analisi::carattere(QStringLiteral("Microsoft Sans Serif"), 9);
  struct Cella {
    const char* valore;
    int left, top;
    const char* didascalia;
    const char* testo;
    int lato;  // 0 centred, 1 under (caption to the left of a threshold), 2 over (to the right)
  };
  // The value and caption names are the keys that valore() and didascalia() look up;
  // Visualizza_Stats and Applica_Testi use the same names, so a renamed entry silently stops
  // updating.
  const Cella celle[] = {
      {"Label_VI", 45, 270, "Label2", "VI", 0},
      {"Label_PA", 555, 270, "Label6", "PA", 0},
      {"Label_PE", 1050, 270, "Label3", "PE", 0},
      {"Label_GF", 1830, 270, "Label4", "Fatti", 0},
      {"Label_GS", 2355, 270, "Label5", "Subiti", 0},
      {"Label_1", 3135, 270, "Label16", "1", 0},
      {"Label_X", 3645, 270, "Label15", "X", 0},
      {"Label_2", 4140, 270, "Label18", "2", 0},
      {"Label_1t", 4920, 270, "Label14", "1", 0},
      {"Label_Xt", 5430, 270, "Label17", "X", 0},
      {"Label_2t", 5925, 270, "Label13", "2", 0},
      {"Label_UN15", 45, 960, "Label24", "UN", 1},
      {"Label_OV15", 585, 960, "Label23", "OV", 2},
      {"Label_UN", 1260, 960, "Label22", "UN", 1},
      {"Label_OV", 1800, 960, "Label21", "OV", 2},
      {"Label_UN35", 2460, 960, "Label7", "UN", 1},
      {"Label_OV35", 3000, 960, "Label8", "OV", 2},
      {"Label_GOL", 4290, 960, "Label9", "GOL", 0},
      {"Label_NGOL", 4815, 960, "Label10", "NGOL", 0},
      {"Label_Pari", 5415, 945, "Label12", "PARI", 0},
      {"Label_Disp", 5940, 945, "Label11", "DISP", 0},
  };
  for (const Cella& c : celle) {
    // Each caption sits 240 twips above its value, with the same left edge and width.
    QLabel* h = etichettaPiena(Picture2, c.left, c.top - 240, 495, 240,
                               QString::fromLatin1(c.testo), testa, Qt::white, kVerdeTesta);
    if (c.lato == 1) {
      h->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
      h->setIndent(3);
    } else if (c.lato == 2) {
      h->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
      h->setIndent(3);
    }
    didascalie_.emplace_back(QString::fromLatin1(c.didascalia), h);
    // Cells with a caption side, the under and over ones, get no fill colour; all the others get
    // the grey background.
    const bool trasparente = c.lato != 0;
    QLabel* v = etichettaPiena(Picture2, c.left, c.top, 495, 255, QStringLiteral("-"), cifra,
                               Qt::black, trasparente ? QColor() : kGrigioValore);
    valori_.emplace_back(QString::fromLatin1(c.valore), v);
  }
  // The thresholds, yellow on a green disc between their UN and OV captions.
  const struct {
    const char* nome;
    const char* testo;
    int left;
  } soglie[] = {{"Label29", "1,5", 390}, {"Label30", "2,5", 1605}, {"Label31", "3,5", 2805}};
  for (const auto& s : soglie) {
    QLabel* l = analisi::etichetta(Picture2, s.left, 720, 390, 240, QString::fromLatin1(s.testo));
    l->setFont(analisi::carattere(QStringLiteral("Arial"), 9, true));
    l->setAlignment(Qt::AlignCenter);
    l->setStyleSheet(
        QStringLiteral("color: rgb(255,255,0); background: rgb(0,90,0); border-radius: 7px;"));
    // The threshold discs are kept with the captions, but no entry in Applica_Testi names them, so
    // their texts stay as written here.
    didascalie_.emplace_back(QString::fromLatin1(s.nome), l);
  }
  LabelHT = analisi::etichetta(Picture2, 6465, 45, 240, 210, QStringLiteral("HT"));
  LabelHT->setFont(analisi::carattere(QStringLiteral("Arial"), 7, true));
  LabelHT->setAlignment(Qt::AlignCenter);
  analisi::coloraEtichetta(LabelHT, Qt::black, Qt::white);
  // Hidden here; caricaLista shows it only in the normal variant and only for language id 9.
  LabelHT->hide();
}

void Incontri::buildGol() {
  Picture4 = new QWidget(Picture1[1]);
  Picture4->setGeometry(twips::rect(75, 30, 5925, 1545));
  const QFont arial9b = analisi::carattere(QStringLiteral("Arial"), 9, true);
  const QFont arial8 = analisi::carattere(QStringLiteral("Arial"), 8.25);
  struct Gruppo {
    const char* cifra;
    int left, top;  // the share's label
    int topRisultati;
    std::vector<std::pair<const char*, int>> risultati;  // "hk", left
  };
  // One group per total of goals: its digit, the position of its share, and the exact scores it
  // holds, written as home digit then away digit.
  const Gruppo gruppi[] = {
      {"0", 360, 135, 270, {{"00", 915}}},
      {"1", 3555, 120, 255, {{"10", 4110}, {"01", 4560}}},
      {"2", 360, 645, 780, {{"11", 915}, {"20", 1365}, {"02", 1830}}},
      {"3", 3555, 645, 765, {{"21", 4110}, {"12", 4560}, {"30", 5010}, {"03", 5475}}},
      {"4+",
       375,
       1170,
       1290,
       {{"31", 915},
        {"13", 1365},
        {"40", 1830},
        {"04", 2280},
        {"22", 2745},
        {"32", 3195},
        {"23", 3645},
        {"41", 4110},
        {"14", 4560},
        {"50", 5010},
        {"05", 5475}}},
  };
  int g = 0;
  for (const Gruppo& x : gruppi) {
    etichettaPiena(Picture4, x.left - 315, x.top, 300, 270, QString::fromLatin1(x.cifra), arial9b,
                   Qt::white, QColor(51, 51, 51));
    QLabel* quota = etichettaPiena(Picture4, x.left, x.top, 555, 270, QStringLiteral("-"), arial9b,
                                   Qt::black, Qt::white);
    // The shares are named Label_G0(0) to Label_G4(0) in the order of gruppi, which are the names
    // Visualizza_Stats writes.
    valori_.emplace_back(QStringLiteral("Label_G%1(0)").arg(g++), quota);
    for (const auto& [hk, left] : x.risultati) {
      // Example: "21" gives the caption "2-1" and the value label Label_21(0).
      const QString punteggio = QString(QLatin1Char(hk[0])) + QLatin1Char('-') + QLatin1Char(hk[1]);
      etichettaPiena(Picture4, left, x.topRisultati - 225, 435, 225, punteggio, arial8, Qt::white,
                     kVerdeTesta);
      const QString nome = QStringLiteral("Label_") + QLatin1String(hk) + QStringLiteral("(0)");
      QLabel* v = etichettaPiena(Picture4, left, x.topRisultati, 435, 225, QStringLiteral("-"),
                                 nome == QLatin1String("Label_03(0)")
                                     ? analisi::carattere(QStringLiteral("Arial"), 9.75)
                                     : arial8,
                                 Qt::black, kGrigioValore);
      valori_.emplace_back(nome, v);
    }
  }
}

// A linear search by name; an unknown name gives nullptr, which Visualizza_Stats skips.
QLabel* Incontri::valore(const QString& nome) const {
  for (const auto& [n, l] : valori_)
    if (n == nome) return l;
  return nullptr;
}

QLabel* Incontri::didascalia(const QString& nome) const {
  // A name not registered gives nullptr, which imposta in Applica_Testi ignores.
  for (const auto& [n, l] : didascalie_)
    if (n == nome) return l;
  return nullptr;
}

void Incontri::Applica_Testi() {
  // An empty text keeps the built-in caption.
  auto imposta = [](QLabel* l, int id) {
    const QString t = Get_Testo(id);
    if (l && !t.isEmpty()) l->setText(t);
  };
  imposta(Label1, 133);
  const struct {
    const char* nome;
    int testo;
  } voci[] = {
      {"Label10", 125},  {"Label11", 124}, {"Label12", 123}, {"Label2", 131}, {"Label21", 2072},
      {"Label22", 2073}, {"Label23", 120}, {"Label24", 119}, {"Label3", 130}, {"Label4", 129},
      {"Label5", 128},   {"Label6", 127},  {"Label7", 119},  {"Label8", 120}, {"Label9", 126},
  };
  for (const auto& v : voci) imposta(didascalia(QString::fromLatin1(v.nome)), v.testo);
  imposta(Label19[0], 114);
  imposta(Label19[1], 113);
  imposta(Label20, 132);
  const int opzioni[3] = {4, 5, 112};
  for (int i = 0; i < 3; ++i) {
    const QString t = Get_Testo(opzioni[i]);
    if (!t.isEmpty()) Option1[i]->setText(t);
  }
  Option012 = 2;
}

// --- the phase-and-group list
// ---------------------------------------------------------------------

QString Incontri::Elenco_Fase_Girone(int k) const {
  // Out of range, including −1 for no selection, gives an empty text, which caricaLista reads as
  // no filter.
  return k >= 0 && size_t(k) < faseGirone_.size() ? faseGirone_[size_t(k)] : QString();
}
QString Incontri::Elenco_IdCampionato(int k) const {
  return k >= 0 && size_t(k) < idCampionato_.size() ? idCampionato_[size_t(k)] : QString();
}

void Incontri::Inizializza_ComboFaGir(const QString& idSpecial, int /*Tipo*/, int CasaOspite_) {
  // tag_ keeps CasaOspite_ for the later reloads through ComboFaGir_Click.
  tag_ = QString::number(CasaOspite_);
  const QString sql = QStringLiteral(
      "SELECT nazionec,seriec,fase,girone,idcampionato FROM calendario WHERE (idsq1=? OR idsq2=?)"
      " AND segnoc<>'' GROUP BY fase,girone ORDER BY nazionec,seriec,fase,girone");
  const QVariant id = idNumerico(Get_Campo(1, idSpecial, QStringLiteral("-")), sql);
  ComboFaGir->clear();
  Recordset rs = Db_Pub().OpenRecordset(sql, {id, id});
  ComboFaGir->addItem(Get_Testo(669, QStringLiteral("Visualizza tutti gli incontri")));
  // Item 0 filters nothing. The list has no fixed bound: a team of many phases and groups gets
  // them all, where a list of 20 would stop part way with nothing selected.
  std::vector<QString> fasi{QString()}, campionati{QString()};
  QStringList voci;
  for (; !rs.EOF_(); rs.MoveNext()) {
    const QString fase = campo(rs, 2), girone = campo(rs, 3);
    // Each item is stored as phase#group, which faseGirone splits at "#". Index k of fasi and
    // campionati matches combo item k because item 0 already has empty entries.
    fasi.push_back(fase + QLatin1Char('#') + girone);
    campionati.push_back(campo(rs, 4));
    voci << campo(rs, 0) + QStringLiteral(" (") + campo(rs, 1) + QStringLiteral(") - ") + fase +
                QStringLiteral(" - ") + girone;
  }
  ComboFaGir->addItems(voci);
  faseGirone_ = std::move(fasi);
  idCampionato_ = std::move(campionati);
  // Selecting item 0 and calling the handler loads the list with no championship, phase or group
  // filter.
  ComboFaGir->setCurrentIndex(0);
  ComboFaGir_Click();
}

QString Incontri::faseGirone(int k) const {
  // k 0 gives the phase and k 1 the group of the current item; item 0 gives two empty texts.
  return Get_Campo(k, Elenco_Fase_Girone(ComboFaGir->currentIndex()), "#");
}

// --- the list
// --------------------------------------------------------------------------------------

void Incontri::impostaGriglia(int righe, int colonne) {
  FlexGrid* g = MSFlexGrid1;
  g->setScrollTrack(true);
  g->setScrollBars(FlexGrid::ScrollBars::Vertical);
  g->setSelectionMode(FlexGrid::SelectionMode::Free);
  g->setFocusRect(FlexGrid::FocusRect::None);
  g->setBorder(false);
  g->setBackColorSel(Qt::white);  // `Colore_Testo_Sel`
  g->setForeColorSel(Qt::black);
  g->setWordWrap(false);
  g->setBackColorFixed(QColor(102, 102, 102));
  g->setForeColorFixed(Qt::white);
  g->setCols(colonne);
  g->setRows(righe);
  g->setFixedRows(1);
  g->setFixedCols(0);
}

void Incontri::svuotaGriglia() {
  // Texts, pictures and formats go; the numbers of rows and columns stay.
  FlexGrid* g = MSFlexGrid1;
  const int righe = g->rows(), fisse = g->fixedRows();
  g->setRedraw(false);
  g->setRows(0);
  g->setRows(righe);
  if (righe > fisse) g->setFixedRows(fisse);
  g->setRedraw(true);
}

void Incontri::Inizializza_Griglia_Incontri(const QString& idSpecial, int Tipo, int CasaOspite_) {
  caricaLista(idSpecial, Tipo, CasaOspite_, Variante::Normale);
}

void Incontri::Inizializza_Griglia_Incontri_NEW(const QString& idSpecial, int Tipo,
                                                int CasaOspite_) {
  caricaLista(idSpecial, Tipo, CasaOspite_, Variante::New);
}

void Incontri::caricaLista(const QString& idSpecial, int Tipo, int CasaOspite_, Variante variante) {
  // The New variant ends its error boxes with text 404 and retitles the date column with text 417.
  const bool t404 = variante == Variante::New;
  auto passo = [&](auto&& f) { return passoInco(t404, f); };
  if (variante == Variante::Normale) {
    // The normal variant shows LabelHT only for language id 9; the New variant leaves it as it
    // was.
    LabelHT->hide();
    if (Lingua_LCID == 9) LabelHT->show();
  }
  // The side comes from Option012, the option clicked last, whatever Tipo the caller passed.
  Tipo = Option012;
  if (!passo([&] { Xserie = Get_Serie(idSpecial); })) return;
  QString nome;
  if (!passo([&] { nome = Get_Squadra(idSpecial); })) return;
  // When the key gives no name, the grid is emptied and the title, strengths and counts keep their
  // last values.
  if (nome.isEmpty()) {
    svuotaGriglia();
    return;
  }
  Label_Sq->setText(nome);
  // chiave_ keeps the key for ComboFaGir_Click, Option1_Click and RicaricaStatistiche.
  chiave_ = idSpecial;
  const QString t = Get_Campo(1, idSpecial, QStringLiteral("-"));
  // Each team's strength is looked up once per fill: the team itself is on every row.
  MemoForze forze;
  if (!passo([&] { LabelForza->setText(testoForze(forze.forze(idSpecial, CasaOspite_))); })) return;

  // When no item is selected but items exist, the first is chosen and its handler reloads. That
  // nested load runs to its end before this one goes on.
  if (ComboFaGir->currentIndex() < 0 && ComboFaGir->count() > 0) {
    ComboFaGir->setCurrentIndex(0);
    ComboFaGir_Click();
  }
  // Every value is bound: a phase, group or championship id with an apostrophe is found as stored.
  QString sql = QStringLiteral(
      "SELECT "
      "datac,nazionec,seriec,sq1c,sq2c,gol1pt||'-'||gol2pt,segno1t,gol1c||'-'||gol2c,segnoc,idsq1,"
      "idsq2,"
      "idcampionato FROM calendario WHERE ");
  QVariantList valori;
  bool ok = passo([&] {
    // Throwing here sends the missing selection to the error box, where No stops the load.
    if (ComboFaGir->currentIndex() < 0)
      throw DbError(1, QStringLiteral("no championship, phase and group chosen"));
    // Tipo 0 means home, 1 away, and any other value either side, which binds the id twice.
    const QString condizione = Tipo == 0   ? QStringLiteral("idsq1=?")
                               : Tipo == 1 ? QStringLiteral("idsq2=?")
                                           : QStringLiteral("(idsq1=? OR idsq2=?)");
    const QVariant n = idNumerico(t, sql + condizione);
    valori << n;
    if (Tipo != 0 && Tipo != 1) valori << n;
    sql += condizione;
    const int k = ComboFaGir->currentIndex();
    const QString campionato = Elenco_IdCampionato(k);
    // Item 0's empty championship leaves that filter off; phase and group filter only when both
    // are non-empty.
    if (!campionato.isEmpty()) {
      sql += QStringLiteral(" AND idcampionato=?");
      valori << campionato;
    }
    const QString fase = faseGirone(0), girone = faseGirone(1);
    if (!fase.isEmpty() && !girone.isEmpty()) {
      sql += QStringLiteral(" AND fase=? AND girone=?");
      valori << fase << girone;
    }
    sql += QStringLiteral(" AND segnoc<>'' ORDER BY datac DESC");
  });
  if (!ok) return;
  std::vector<std::array<QString, 12>> righe;
  if (!passo([&] { righe = leggiRighe<12>(sql, valori); }))
    return;
  ++riempimenti_;

  FlexGrid* g = MSFlexGrid1;
  const int m = int(righe.size());
  // An empty result still gets one blank row under the heading: r 1 and a grid of 2 rows.
  const int r = m == 0 ? 1 : m;
  g->setRedraw(false);
  passo([&] {
    impostaGriglia(r + 1, 9);
    scriviTestata(g, kColonne);
    if (variante == Variante::New) g->setTextMatrix(0, 1, Get_Testo(417, QStringLiteral("Data")));
  });
  // Row i holds righe[i − 1], newest first. The number column counts down, so with 5 rows the
  // first shows 5 and the last 1.
  for (int i = 1; i <= r; ++i) {
    const std::array<QString, 12>* x = m > 0 ? &righe[size_t(i - 1)] : nullptr;
    for (int c = 0; c < 9; ++c) {
      if (!passo([&] {
            g->setCellFontName(i, c, kArial);
            g->setCellFontSize(i, c, 8);
            g->setCellFontBold(i, c, false);
            if (!x) return;
            const auto& v = *x;
            // The team is at home when the row's idsq1 text equals the key's team id, and the
            // result pictures are judged from that side.
            const bool inCasa = v[9] == t;
            switch (c) {
              case 0: g->setTextMatrix(i, c, QString::number(r + 1 - i)); break;
              case 1: g->setTextMatrix(i, c, v[0]); break;
              case 2: g->setTextMatrix(i, c, v[2]); break;
              case 3:
              case 4: {
                const QString& id = v[c == 3 ? 9 : 10];
                // The strength key joins the row's championship and that side's id with "-".
                g->setTextMatrix(
                    i, c, nomeConForza(v[c], forze.forza(v[11] + QLatin1Char('-') + id, 2, 0)));
                // Only the shown team's name is bold.
                g->setCellFontBold(i, c, id == t);
                break;
              }
              case 5:
              case 7:
                g->setTextMatrix(i, c, v[size_t(c)]);
                g->setCellFontSize(i, c, 9);
                if (c == 7) g->setCellBackColor(i, c, QColor(235, 235, 235));
                // Column 5 takes its picture from the first-half sign, and column 7 from the final
                // sign.
                g->setCellPicture(i, c, immagineEsito(c == 5 ? v[6] : v[8], inCasa));
                g->setCellPictureAlignment(i, c, Qt::AlignRight | Qt::AlignVCenter);
                break;
              case 6: g->setTextMatrix(i, c, v[6]); break;
              case 8:
                g->setTextMatrix(i, c, v[8]);
                g->setCellFontBold(i, c, true);
                g->setCellFontSize(i, c, 9);
                break;
            }
          })) {
        // On No, redraw is turned back on before leaving, so the partly filled grid still paints.
        g->setRedraw(true);
        return;
      }
    }
    g->setRowHeight(i, 330);
  }
  g->setRedraw(true);

  const QString fase = faseGirone(0), girone = faseGirone(1);
  if (!passo([&] {
        // The counts follow the list's side and the combo's phase and group; Check1 chooses
        // percentages or plain counts.
        Stats1.Statistiche(idSpecial, Tipo, Check1->isChecked(), QString(), Xserie, fase, girone);
      }))
    return;
  Visualizza_Stats();
}

void Incontri::Inizializza_Griglia_Altri_Incontri(QString Sq1, int Tipo) {
  auto passo = [&](auto&& f) { return passoInco(true, f); };
  Tipo = Option012;
  Label_Sq->setText(Sq1);
  // Known by its name only: its strengths come from the first championship that names it, each
  // name's once per fill.
  MemoForze forze([](const QString& nome, int colonna, int lato) {
    const QString chiave = Get_IdCampionato(nome) + QLatin1Char('-') + Get_IdSquadra(nome);
    return Get_VF_Squadra(PredictionSession::shared(), chiave, colonna, false, lato);
  });
  // The strength is looked up for the trimmed name on side 0, before the name used by the
  // statement is itself trimmed.
  if (!passo([&] { LabelForza->setText(testoForze(forze.forze(Sq1.trimmed(), 0))); })) return;
  Sq1 = Sq1.trimmed();
  const QString condizione = Tipo == 0   ? QStringLiteral("sq1c=?")
                             : Tipo == 1 ? QStringLiteral("sq2c=?")
                                         : QStringLiteral("(sq1c=? OR sq2c=?)");
  QVariantList valori{Sq1};
  if (Tipo != 0 && Tipo != 1) valori << Sq1;
  std::vector<std::array<QString, 8>> righe;
  if (!passo([&] {
        righe = leggiRighe<8>(
            QStringLiteral(
                "SELECT datac,seriec,sq1c,sq2c,gol1pt||'-'||gol2pt,segno1t,gol1c||'-'||gol2c,segnoc"
                " FROM calendario WHERE ") +
                condizione + QStringLiteral(" AND segnoc<>'' ORDER BY datac DESC"),
            valori);
      }))
    return;
  ++riempimenti_;
  FlexGrid* g = MSFlexGrid1;
  const int m = int(righe.size());
  const int r = m == 0 ? 1 : m;
  g->setRedraw(false);
  impostaGriglia(r + 1, 8);
  scriviTestata(g, kColonneAltri);
  for (int i = 1; i <= r; ++i) {
    const std::array<QString, 8>* x = m > 0 ? &righe[size_t(i - 1)] : nullptr;
    for (int c = 0; c < 8; ++c) {
      if (!passo([&] {
            g->setCellFontName(i, c, kArial);
            g->setCellFontSize(i, c, 8);
            if (!x) return;
            const auto& v = *x;
            // The team is at home when the row's home name equals the trimmed name.
            const bool inCasa = v[2] == Sq1;
            // Column 0 shortens the date. Columns 2 and 3 add the other team's strength in
            // brackets, 0 included.
            QString testo = c == 0 ? dataBreve(v[0]) : v[size_t(c)];
            if ((c == 2 || c == 3) && testo != Sq1)
              testo += QStringLiteral(" (") +
                       LocaleService::formatNumber(forze.forza(testo, 2, 0)) + QLatin1Char(')');
            g->setTextMatrix(i, c, testo);
            // Bold for the team's own name, and always for the final-sign column.
            g->setCellFontBold(i, c, v[size_t(c)] == Sq1 || c == 7);
            if (c == 6 || c == 7) g->setCellFontSize(i, c, 9);
            if (c == 6) g->setCellBackColor(i, c, QColor(235, 235, 235));
            if (c == 4 || c == 6) {
              g->setCellPicture(i, c, immagineEsito(c == 4 ? v[5] : v[7], inCasa));
              g->setCellPictureAlignment(i, c, Qt::AlignRight | Qt::AlignVCenter);
            }
          })) {
        g->setRedraw(true);
        return;
      }
    }
    g->setRowHeight(i, 300);
  }
  g->setRedraw(true);
  // The by-name count: the team known by the name the fixtures write.
  if (!passo([&] { Stats1.Statistiche_STOR(Sq1, Tipo, Check1->isChecked(), QString(), Xserie); }))
    return;
  Visualizza_Stats();
}

// --- the statistics panel
// ----------------------------------------------------------------------------

QString Incontri::prc(const QString& Dato) {
  // Only the exact texts "0", "0%" and "-%" become "-"; any other value is shown as it is.
  if (Dato == QLatin1String("0") || Dato == QLatin1String("0%") || Dato == QLatin1String("-%"))
    return QStringLiteral("-");
  return Dato;
}

void Incontri::Visualizza_Stats() {
  const Stats& s = Stats1;
  Label_Tot->setText(QString::number(s.S_Disputate));
  const struct {
    const char* nome;
    // A pointer to each Stats member, so a single loop writes every label.
    int32_t Stats::*v;
  } voci[] = {
      {"Label_VI", &Stats::S_Vi},        {"Label_PA", &Stats::S_Pa},
      {"Label_PE", &Stats::S_Pe},        {"Label_GF", &Stats::S_Fa},
      {"Label_GS", &Stats::S_Su},        {"Label_1", &Stats::S_1},
      {"Label_X", &Stats::S_X},          {"Label_2", &Stats::S_2},
      {"Label_1t", &Stats::S_1T},        {"Label_Xt", &Stats::S_XT},
      {"Label_2t", &Stats::S_2T},        {"Label_UN15", &Stats::S_Under15},
      {"Label_OV15", &Stats::S_Over15},  {"Label_UN", &Stats::S_Under},
      {"Label_OV", &Stats::S_Over},      {"Label_UN35", &Stats::S_Under35},
      {"Label_OV35", &Stats::S_Over35},  {"Label_GOL", &Stats::S_Gol},
      {"Label_NGOL", &Stats::S_NoGol},   {"Label_Pari", &Stats::S_Pari},
      {"Label_Disp", &Stats::S_Imp},     {"Label_G0(0)", &Stats::S_ZeroGol},
      {"Label_G1(0)", &Stats::S_UnGol},  {"Label_G2(0)", &Stats::S_DueGol},
      {"Label_G3(0)", &Stats::S_TreGol}, {"Label_G4(0)", &Stats::S_QuattroPiuGol},
      {"Label_00(0)", &Stats::S_R0a0},   {"Label_10(0)", &Stats::S_R1a0},
      {"Label_01(0)", &Stats::S_R0a1},   {"Label_11(0)", &Stats::S_R1a1},
      {"Label_20(0)", &Stats::S_R2a0},   {"Label_02(0)", &Stats::S_R0a2},
      {"Label_21(0)", &Stats::S_R2a1},   {"Label_12(0)", &Stats::S_R1a2},
      {"Label_30(0)", &Stats::S_R3a0},   {"Label_03(0)", &Stats::S_R0a3},
      {"Label_31(0)", &Stats::S_R3a1},   {"Label_13(0)", &Stats::S_R1a3},
      {"Label_40(0)", &Stats::S_R4a0},   {"Label_04(0)", &Stats::S_R0a4},
      {"Label_22(0)", &Stats::S_R2a2},   {"Label_32(0)", &Stats::S_R3a2},
      {"Label_23(0)", &Stats::S_R2a3},   {"Label_41(0)", &Stats::S_R4a1},
      {"Label_14(0)", &Stats::S_R1a4},   {"Label_50(0)", &Stats::S_R5a0},
      {"Label_05(0)", &Stats::S_R0a5},
  };
  const bool percentuale = Check1->isChecked();
  for (const auto& v : voci) {
    QLabel* l = valore(QString::fromLatin1(v.nome));
    if (!l) continue;
    // Example: S_Vi 45 with Check1 checked shows "45%", while 0 shows "-" either way.
    const QString n = QString::number(s.*(v.v));
    l->setText(prc(percentuale ? n + QLatin1Char('%') : n));
  }
}

void Incontri::RicaricaStatistiche() {
  int tipo = 0;
  // The first checked option gives the side; with none checked it stays 0.
  for (int i = 0; i < 3; ++i)
    if (Option1[i]->isChecked()) {
      tipo = i;
      break;
    }
  if (ComboFaGir->currentIndex() < 0 && ComboFaGir->count() > 0) {
    ComboFaGir->setCurrentIndex(0);
    ComboFaGir_Click();
  }
  // No team shown yet: there is nothing to count.
  if (chiave_.isEmpty()) return;
  const QString fase = faseGirone(0), girone = faseGirone(1);
  // Unlike caricaLista, this call passes an empty series instead of Xserie.
  Stats1.Statistiche(chiave_, tipo, Check1->isChecked(), QString(), QString(), fase, girone);
  Visualizza_Stats();
}

void Incontri::ComboFaGir_Click() {
  int tipo = 0;
  for (int i = 0; i < 3; ++i)
    if (Option1[i]->isChecked()) {
      tipo = i;
      break;
    }
  // Reloads with the stored key and the CasaOspite_ kept in tag_; caricaLista then takes the side
  // from Option012.
  Inizializza_Griglia_Incontri(chiave_, tipo, tag_.toInt());
}

void Incontri::Option1_Click(int Index) {
  // Option012 is set first because caricaLista reads the side from it.
  Option012 = Index;
  Inizializza_Griglia_Incontri(chiave_, Index, CasaOspite);
}

void Incontri::Check1_Click() {
  // Counts again; the list stays as it is. A failure shows the module's box.
  analisi::gestore(Get_Testo(671), [&] { RicaricaStatistiche(); });
}

void Incontri::Label19_Click(int Index) {
  // Index 0 shows the results page and 1 the goals page; any other index does nothing.
  if (Index < 0 || Index > 1) return;
  Picture1[Index]->raise();
  PicLine->raise();
  Label19[0]->setAutoFillBackground(true);
  analisi::coloraEtichetta(Label19[0], Qt::black, kTab);
  analisi::coloraEtichetta(Label19[1], Qt::black, kTab);
  const QRect l = Label19[Index]->geometry();
  // The underline sits under the chosen tab, 45 twips in from its left and 30 twips narrower.
  // Example: a tab 2160 twips from the left and 1275 wide gets a line at about 2205, 1245 wide.
  const int left = twips::fromPx(l.x()) + 45, width = twips::fromPx(l.width()) - 30;
  PicLine->setGeometry(twips::toPx(left), PicLine->y(), twips::toPx(width), PicLine->height());
  analisi::coloraEtichetta(Label19[Index], Qt::black, Qt::white);
}

bool Incontri::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonPress) {
    if (watched == Label19[0])
      Label19_Click(0);
    else if (watched == Label19[1])
      Label19_Click(1);
  }
  // Every event goes on to the base filter, so the tabs still receive their presses.
  return FilledPanel::eventFilter(watched, event);
}
