#include "mainwindow/Schedina.h"

#include "controls/Pulsantex.h"
#include "core/Clock.h"
#include "core/Connections.h"
#include "core/Globals.h"
#include "core/Helpers.h"
#include "core/Locale.h"
#include "core/Lookups.h"
#include "core/Settings.h"
#include "core/Texts.h"
#include "mainwindow/data/RisultatiLive.h"
#include "platform/widgets/FilledPanel.h"
#include "platform/widgets/FlexGrid.h"
#include "platform/widgets/MsgBox.h"
#include "platform/widgets/Twips.h"
#include "prediction/board/MatchBoard.h"
#include "update/data/DravoHttp.h"
#include "update/data/Protocollo.h"
#include "update/ServerBoxes.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QLabel>
#include <QPushButton>
#include <QTime>
#include <QTimer>

#include <cmath>

namespace {

constexpr int kColonne = board_col::ColonneSchedina;
constexpr int kCasa = board_col::Casa, kOspite = board_col::Ospite;
constexpr int kGiocata = board_col::Giocata, kEsito = board_col::Esito, kSegno = board_col::Segno;

QColor wc(quint32 c) { return FlexGrid::fromWinColor(c); }
const QColor kNero(Qt::black);
const QColor kBianco(Qt::white);

// The progress bar of the live download, as the download control drives it.
class BarraLive : public IAvanzamento {
 public:
  explicit BarraLive(PBar* bar) : bar_(bar) {}
  void Avanzamento(long& Max, long& Valore) override {
    int m = static_cast<int>(Max), v = static_cast<int>(Valore);
    if (bar_) bar_->Avanzamento(m, v);
    Max = m;
  }
 private:
  PBar* bar_;
};

// A number shown in a label or cell: "," (or ".") as decimal point; nothing when it is none.
std::optional<double> numero(const QString& testo) { return LocaleService::parseNumber(testo); }

// Rounded to 2 decimals, a half going to the even digit.
double arrotonda2(double v) { return std::nearbyint(v * 100.0) / 100.0; }

// Plain form: the shortest decimal text with at most 15 significant digits, without trailing
// zeros, and never in exponent notation (an amount is always written out in digits).
QString formaSemplice(double v) {
  const QString t = LocaleService::formatNumber(v);
  const qsizetype e = t.indexOf(QLatin1Char('E'));
  if (e < 0) return t;
  const QString sep = LocaleService::formats().decimal;
  QString mantissa = t.left(e);
  const int esponente = t.mid(e + 1).toInt();
  const bool negativo = mantissa.startsWith(QLatin1Char('-'));
  if (negativo) mantissa.remove(0, 1);
  QString cifre = mantissa;
  cifre.remove(sep);
  const qsizetype intere = mantissa.indexOf(sep) < 0 ? mantissa.size() : mantissa.indexOf(sep);
  const qsizetype punto = intere + esponente;  // digits before the separator
  QString out;
  if (punto <= 0) {
    out = QStringLiteral("0") + sep + QString(-punto, QLatin1Char('0')) + cifre;
  } else if (punto >= cifre.size()) {
    out = cifre + QString(punto - cifre.size(), QLatin1Char('0'));
  } else {
    out = cifre.left(punto) + sep + cifre.mid(punto);
  }
  if (out.contains(sep)) {
    while (out.endsWith(QLatin1Char('0'))) out.chop(1);
    if (out.endsWith(sep)) out.chop(sep.size());
  }
  return negativo ? QStringLiteral("-") + out : out;
}

// "0.00": two decimals with the program's decimal separator, never "-0,00".
QString dueDecimali(double v) {
  if (std::abs(v) < 0.005) v = 0;
  QString t = QString::number(v, 'f', 2);
  t.replace(QLatin1Char('.'), LocaleService::formats().decimal);
  return t;
}

template <class L = QLabel>
L* etichetta(QWidget* parent, const char* nome, int x, int y, int w, int h, const QString& testo,
             Qt::Alignment allinea = Qt::AlignLeft | Qt::AlignVCenter) {
  auto* l = new L(parent);
  l->setObjectName(QString::fromLatin1(nome));
  l->setTextFormat(Qt::PlainText);
  l->setGeometry(twips::rect(x, y, w, h));
  l->setAlignment(allinea);
  l->setText(testo);
  return l;
}

// Width in pixels of `campione` in the widget's type, a few pixels of air included.
int larghezza(const QWidget* w, const QString& campione) {
  return w->fontMetrics().horizontalAdvance(campione) + 4;
}

}  // namespace

// --- labels that never cut their text -----------------------------------------------------------

bool EtichettaIntera::testoIntero() const {
  return fontMetrics().horizontalAdvance(text()) <= contentsRect().width();
}

void EtichettaIntera::paintEvent(QPaintEvent*) {
  const QRect r = contentsRect();
  QString t = text();
  QFont f = font();
  QFontMetrics fm(f);
  while (fm.horizontalAdvance(t) > r.width() && f.pointSizeF() - 0.5 >= kCorpoMinimo) {
    f.setPointSizeF(f.pointSizeF() - 0.5);
    fm = QFontMetrics(f);
  }
  if (fm.horizontalAdvance(t) > r.width()) t = fm.elidedText(t, Qt::ElideRight, r.width());
  const QString suggerimento = testoIntero() ? QString() : text();
  if (toolTip() != suggerimento) setToolTip(suggerimento);
  QPainter p(this);
  p.setFont(f);
  p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, foregroundRole()));
  p.drawText(r, static_cast<int>(alignment()), t);
}

// --- the stake box ---------------------------------------------------------------------------

void CasellaImporto::keyPressEvent(QKeyEvent* e) {
  int k = 0;
  switch (e->key()) {
    case Qt::Key_Backspace: k = 8; break;
    case Qt::Key_Return:
    case Qt::Key_Enter: k = 13; break;
    default:
      if (!e->text().isEmpty()) k = e->text().at(0).unicode();
  }
  if (k == 0) {  // caret keys and the like move the caret only
    QLineEdit::keyPressEvent(e);
    return;
  }
  e->accept();
  emit KeyPress(k);
}

void CasellaImporto::focusInEvent(QFocusEvent* e) {
  QLineEdit::focusInEvent(e);
  // GotFocus selects the whole text (after the click that gave the focus has placed the caret).
  QTimer::singleShot(0, this, [this] { selectAll(); });
  selectAll();
}

// --- layout ------------------------------------------------------------------------------------

Schedina::Schedina(SchedinaHost& host, QWidget* parent) : QWidget(parent), host_(host) {
  setObjectName(QStringLiteral("Schedina"));
  connect(&store_, &SchedinaStore::cambiato, this, [this](int riga) { ridisegna(riga); });
  buildControls();
  // A bet's row is formatted and painted from the store when the grid first needs it.
  GridGiocate->setRowFiller([this](int s) {
    if (s < 1 || s > store_.size() || GridGiocate->rows() != store_.size() + 1) return false;
    formattaCelle(s, s);
    dipingiRiga(s);
    return true;
  });
  resize(twips::size(15450, 5025));  // the panel's designed size; the main window keeps it
  collocaEtichette();
  Inizializza_GrigliaGiocate(1, false);
}

Schedina::~Schedina() = default;

void Schedina::showEvent(QShowEvent* e) {
  QWidget::showEvent(e);
  collocaEtichette();
}

void Schedina::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  collocaEtichette();
}

void Schedina::collocaEtichette() {
  // The bar: title, "Verifica esiti" and its status line from the left; the stake box, the sum of
  // the singles and the multiple odds from the right, each caption as wide as its text and each
  // figure wide enough for ten characters of digits (nine for the sum, the stake box for the
  // largest stake it admits). The status line takes what is left between them.
  QWidget* barra = Text_Importo->parentWidget();
  const int margine = 4;
  auto colloca = [](QWidget* w, int x, int larg) { w->setGeometry(x, w->y(), std::max(0, larg), w->height()); };
  int sinistra = twips::toPx(120);
  colloca(Label_ListaIncoQuo, sinistra, larghezza(Label_ListaIncoQuo, Label_ListaIncoQuo->text()));
  sinistra = Label_ListaIncoQuo->geometry().right() + 2 * margine;
  colloca(Command2, sinistra, std::max(Command2->sizeHint().width(), twips::toPx(1200)));
  sinistra = Command2->geometry().right() + 2 * margine;

  int destra = std::min(barra->width(), width()) - margine;
  auto daDestra = [&](QWidget* w, int larg, int aria) {
    destra -= larg;
    colloca(w, destra, larg);
    destra -= aria;
  };
  daDestra(Text_Importo, larghezza(Text_Importo, QStringLiteral("000000,00")) + 12, margine);
  daDestra(Label23, larghezza(Label23, Label23->text()), 3 * margine);
  daDestra(Label_SommaSingole, larghezza(Label_SommaSingole, QStringLiteral("00000,000")), margine);
  daDestra(Label24, larghezza(Label24, Label24->text()), 3 * margine);
  daDestra(LabelQuoTot, larghezza(LabelQuoTot, QStringLiteral("0000000,00")), margine);
  daDestra(Label11, larghezza(Label11, Label11->text()), 2 * margine);
  colloca(LabelVerEs, sinistra, destra - sinistra);

  // The box: the two counts follow their captions on the same line.
  for (auto [didascalia, numero] : {std::pair{Label5, LabelQuoSel}, std::pair{Label7, Label6}}) {
    colloca(didascalia, didascalia->x(), larghezza(didascalia, didascalia->text()));
    const int x = didascalia->geometry().right() + 2 * margine;
    colloca(numero, x, Label25->geometry().right() - x);
  }
}

void Schedina::buildControls() {
  fillBackground(this, Qt::white);

  // The bar above the grid.
  auto* barra = new QWidget(this);
  barra->setObjectName(QStringLiteral("PicBarraQuote"));
  barra->setGeometry(0, 0, twips::toPx(15540), twips::toPx(420));
  barra->setAutoFillBackground(true);
  QPalette pb = barra->palette();
  pb.setColor(QPalette::Window, QColor(0, 51, 153));
  pb.setColor(QPalette::WindowText, Qt::white);
  barra->setPalette(pb);
  Label_ListaIncoQuo = etichetta(barra, "Label_ListaIncoQuo", 120, 60, 4800, 300,
                                 QStringLiteral("Verifica esiti - lista degli incontri selezionati"));
  QFont grassetto = Label_ListaIncoQuo->font();
  grassetto.setBold(true);
  Label_ListaIncoQuo->setFont(grassetto);
  Command2 = new QPushButton(QStringLiteral("Verifica esiti"), barra);
  Command2->setObjectName(QStringLiteral("Command2"));
  Command2->setGeometry(twips::rect(5000, 45, 1500, 330));
  LabelVerEs = etichetta<EtichettaIntera>(barra, "LabelVerEs", 6560, 60, 2400, 300, QStringLiteral("-"));
  Label11 = etichetta(barra, "Label11", 8960, 60, 1500, 300, QStringLiteral("Quota multipla:"),
                      Qt::AlignRight | Qt::AlignVCenter);
  LabelQuoTot = etichetta<EtichettaIntera>(barra, "LabelQuoTot", 10520, 60, 580, 300, QStringLiteral("0"));
  Label24 = etichetta(barra, "Label24", 11100, 60, 2150, 300, QStringLiteral("Somma quote singole:"),
                      Qt::AlignRight | Qt::AlignVCenter);
  Label_SommaSingole =
      etichetta<EtichettaIntera>(barra, "Label_SommaSingole", 13300, 60, 520, 300, QStringLiteral("0"));
  Label23 = etichetta(barra, "Label23", 13820, 60, 830, 300, QStringLiteral("Importo:"),
                      Qt::AlignRight | Qt::AlignVCenter);
  Text_Importo = new CasellaImporto(barra);
  Text_Importo->setObjectName(QStringLiteral("Text_Importo"));
  Text_Importo->setGeometry(twips::rect(14680, 45, 720, 330));
  Text_Importo->setText(QStringLiteral("1"));
  for (QLabel* l : barra->findChildren<QLabel*>()) l->setPalette(pb);

  GridGiocate = new FlexGrid(this);
  GridGiocate->setObjectName(QStringLiteral("GridGiocate"));
  GridGiocate->setGeometry(twips::rect(0, 450, 12500, 4500));

  // The box at the right of the grid. Each amount has a line of its own under its caption, the
  // whole width of the box, with the euro sign after it: the largest amount shows whole.
  const int x = 12600, w = 2850, v = x + 1800, euro = 250;
  Label5 = etichetta(this, "Label5", x, 480, 1750, 285, QStringLiteral("Tot. Incontri:"));
  LabelQuoSel = etichetta<EtichettaIntera>(this, "LabelQuoSel", v, 480, 1000, 285, QStringLiteral("0"));
  Label7 = etichetta(this, "Label7", x, 780, 1750, 285, QStringLiteral("Errori:"));
  Label6 = etichetta<EtichettaIntera>(this, "Label6", v, 780, 1000, 285, QStringLiteral("-"));
  Label25 = etichetta(this, "Label25", x, 1110, w, 285, QStringLiteral("Esito MULTIPLA"));
  Label25->setFont(grassetto);
  const Qt::Alignment aDestra = Qt::AlignRight | Qt::AlignVCenter;
  Label9 = etichetta(this, "Label9", x, 1410, w, 285, QStringLiteral("Vincita potenziale:"));
  Label8 = etichetta<EtichettaIntera>(this, "Label8", x, 1695, w - euro, 285, QStringLiteral("0"), aDestra);
  euro_[0] = etichetta(this, "LabelEuro8", x + w - euro, 1695, euro, 285, QStringLiteral("€"), aDestra);
  LabelNote = etichetta(this, "LabelNote", x, 2010, w, 420, QStringLiteral("COMPLIMENTI !"), Qt::AlignCenter);
  LabelNote->setAutoFillBackground(true);
  LabelNote->setFont(grassetto);
  LabelNote->hide();
  Label28 = etichetta(this, "Label28", x, 2490, w, 285, QStringLiteral("Esiti SINGOLE"));
  Label28->setFont(grassetto);
  const struct {
    QLabel*& didascalia;
    const char* nomeDidascalia;
    const char* testo;
    QLabel*& importo;
    const char* nomeImporto;
    const char* nomeEuro;
    int y;
  } singole[] = {
      {Label26, "Label26", "Ricavo:", Label_Ricavo, "Label_Ricavo", "LabelEuroR", 2790},
      {Label27, "Label27", "Spesa:", Label_Spesa, "Label_Spesa", "LabelEuroS", 3375},
      {Label32, "Label32", "Utile:", Label_Utile, "Label_Utile", "LabelEuroU", 3960},
  };
  int i = 1;
  for (const auto& r : singole) {
    r.didascalia = etichetta(this, r.nomeDidascalia, x, r.y, w, 285, QString::fromUtf8(r.testo));
    r.importo = etichetta<EtichettaIntera>(this, r.nomeImporto, x, r.y + 285, w - euro, 285, QString(), aDestra);
    euro_[i++] = etichetta(this, r.nomeEuro, x + w - euro, r.y + 285, euro, 285, QStringLiteral("€"), aDestra);
  }

  PBar1 = new PBar(this);
  PBar1->setObjectName(QStringLiteral("PBar1"));
  PBar1->hide();
  DravoHttp1 = new DravoHttp(downloadBox(), this);
  connect(DravoHttp1, &DravoHttp::DatiRicevuti, this, &Schedina::DravoHttp1_DatiRicevuti);

  connect(Command2, &QPushButton::clicked, this, &Schedina::Command2_Click);
  connect(Text_Importo, &CasellaImporto::KeyPress, this, &Schedina::Text_Importo_KeyPress);
}

void Schedina::Inizializza_GrigliaGiocate(int Num_Righe, bool RedrawG) {
  FlexGrid* g = GridGiocate;
  if (!RedrawG) g->setRedraw(false);
  g->setScrollBars(FlexGrid::ScrollBars::Vertical);
  g->setBorder(false);
  g->setFocusRect(FlexGrid::FocusRect::None);
  g->setHighLight(FlexGrid::HighLight::Never);
  g->setWordWrap(false);
  g->setBackColorBkg(kBianco);
  g->setBackColorFixed(kBianco);
  g->setGridColorFixed(kBianco);
  g->setCols(kColonne);
  if (g->rows() < 1) g->setRows(1);
  g->setFixedCols(0);

  for (int c = 0; c < kColonne; ++c) {
    int w = 0;
    if (c == kCasa || c == kOspite) w = 1935;
    else if (c >= 14 && c <= 23) w = 510;
    else if (c >= kGiocata) w = 1050;
    g->setColWidth(c, w);
    g->setColAlignment(c, c <= kOspite ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter);
  }
  g->setRangeBackColor(0, 0, 0, 13, QColor(102, 102, 102));
  g->setRangeForeColor(0, 0, 0, 13, kBianco);
  g->setRangeBackColor(0, 14, 0, 30, wc(Colore_Quota_Sel));
  g->setRangeForeColor(0, 14, 0, 30, kBianco);
  g->setTextMatrix(0, 0, QStringLiteral("N."));
  g->setTextMatrix(0, kCasa, Get_Testo(4, QStringLiteral("CASA")));
  g->setTextMatrix(0, kOspite, Get_Testo(285, QStringLiteral("OSPITE")));
  for (int c = 3; c <= 13; ++c) g->setTextMatrix(0, c, QString());
  for (int i = 0; i < kNumQuote; ++i) g->setTextMatrix(0, 14 + i, Etichetta_Quota(i));
  g->setTextMatrix(0, kGiocata, Get_Testo(426, QStringLiteral("GIOCATA")));
  g->setTextMatrix(0, kEsito, Get_Testo(427, QStringLiteral("ESITO")));
  g->setTextMatrix(0, kSegno, Get_Testo(428, QStringLiteral("SEGNO")));

  // The bets beyond the rows asked for leave the slip; the view follows the store.
  const int tenute = std::max(0, Num_Righe - 1);
  if (tenute == 0) {
    store_.clear();
  } else if (tenute < store_.size()) {
    std::vector<RigaSchedina> righe(store_.righe().begin(), store_.righe().begin() + tenute);
    store_.replaceAll(std::move(righe));
  } else {
    ridisegna(-2);  // the same bets, laid out again
  }
}

void Schedina::Font_GrigliaGiocate() { formattaRighe(1, GridGiocate->rows() - 1); }

// Fonts, heights and the bet label's colours of slip rows da..a.
void Schedina::formattaRighe(int da, int a) {
  if (da < 1 || a < da) return;
  formattaCelle(da, a);
  for (int r = da; r <= a; ++r) GridGiocate->setRowHeight(r, 360);
}

// Fonts and the bet label's colours of slip rows da..a.
void Schedina::formattaCelle(int da, int a) {
  FlexGrid* g = GridGiocate;
  g->setRangeFontName(da, 1, a, 31, QStringLiteral("Verdana"));
  g->setRangeFontSize(da, 1, a, 31, 8);
  g->setRangeFontBold(da, 1, a, 31, false);
  g->setRangeFontName(da, kCasa, a, kOspite, QStringLiteral("Arial"));
  g->setRangeFontSize(da, kCasa, a, kOspite, 9);
  g->setRangeFontSize(da, kGiocata, a, kGiocata, 10);
  g->setRangeFontBold(da, kGiocata, a, kGiocata, true);
  g->setRangeBackColor(da, kGiocata, a, kGiocata, wc(Colore_Quota_Sel));
  g->setRangeForeColor(da, kGiocata, a, kGiocata, wc(Colore_Testo_Sel));
  g->setRangeFontSize(da, kEsito, a, kSegno, 11);
  g->setRangeFontBold(da, kEsito, a, kSegno, true);
}

// --- the view ----------------------------------------------------------------------------------

void Schedina::dipingiRiga(int s) {
  FlexGrid* g = GridGiocate;
  const RigaSchedina& x = store_.at(s - 1);
  for (int c = 0; c < kColonne; ++c) g->setTextMatrix(s, c, x.cella(c));
  // Teams and hidden keys on white; the odds plain but for the bet, painted with its state.
  for (int c : {kCasa, kOspite}) {
    g->setCellBackColor(s, c, kBianco);
    g->setCellForeColor(s, c, kNero);
  }
  for (int c = board_col::Vuota; c <= board_col::IdOspite; ++c) {
    g->setCellBackColor(s, c, kBianco);
    g->setCellForeColor(s, c, c == board_col::Vuota ? kNero : wc(Colore_Testo_Sel));
  }
  QColor statoColore = wc(Colore_Quota_Sel);
  if (x.stato == StatoGiocata::Vinta) statoColore = wc(Colore_Vinta);
  if (x.stato == StatoGiocata::Persa) statoColore = wc(Colore_Persa);
  for (int c = board_col::PrimaQuota; c <= board_col::UltimaQuota; ++c) {
    const bool giocata = c - board_col::PrimaQuota == x.partita.giocata;
    g->setCellBackColor(s, c, giocata ? statoColore : wc(Colore_Sfondo_Griglia));
    g->setCellForeColor(s, c, giocata ? wc(Colore_Testo_Sel) : kNero);
  }
  // A decided bet shows its outcome in its colour; one without a result ("N.D.") does not.
  const bool decisa = x.stato != StatoGiocata::Selezionata && x.esito != QLatin1String("N.D.");
  g->setCellBackColor(s, kEsito, decisa ? statoColore : QColor());
  g->setCellForeColor(s, kEsito, decisa ? wc(Colore_Testo_Sel) : QColor());
  // A sign with its minute in brackets takes a smaller type.
  g->setCellFontSize(s, kSegno, x.segno.contains(QLatin1Char('(')) ? 7.5 : 11);

  const struct {
    int colonna;
    const QString& sigla;
  } squadre[] = {{kCasa, x.partita.siglaCasa}, {kOspite, x.partita.siglaOspite}};
  for (const auto& sq : squadre) {
    g->setCellPicture(s, sq.colonna, host_.Bandiera16(sq.sigla));
    g->setCellPictureAlignment(s, sq.colonna, Qt::AlignLeft | Qt::AlignVCenter);
  }
}

// -1: rows were added, removed or changed all; -2: the same rows laid out again.
void Schedina::ridisegna(int riga) {
  FlexGrid* g = GridGiocate;
  if (!g) return;
  const int n = store_.size();
  if (riga >= 0) {
    if (riga + 1 < g->rows()) g->refreshRow(riga + 1);
    return;
  }
  const bool redraw = g->redraw();
  g->setRedraw(false);
  const UltimaModifica& m = store_.ultimaModifica();
  int da = 1;
  const bool aggiunte = riga == -1 && m.tipo == UltimaModifica::Aggiunte && m.riga + 1 == g->rows();
  if (aggiunte) {
    da = m.riga + 1;  // only the appended rows are new
    g->setRows(n + 1);
  } else if (riga == -1 && m.tipo == UltimaModifica::Rimossa && g->rows() == n + 2) {
    g->removeRow(m.riga + 1);  // the rows below move up whole
    da = n + 1;
  } else {
    g->setRows(n + 1);
    g->invalidateRows();  // each row formatted and painted from the store when next needed
  }
  g->setFixedRows(n >= 1 ? 1 : 0);
  for (int s = da; s <= n; ++s) g->setRowHeight(s, 360);
  // Appended rows are few: painted at once. After any other change every row is stale.
  if (aggiunte)
    for (int s = da; s <= n; ++s) g->refreshRow(s);
  g->setRedraw(redraw);
}

// --- adding, moving, removing
// ---------------------------------------------------------------------

void Schedina::mettiPartita(const RigaBoard& partita, int i) {
  // The slip's flags: each team's nation from its championship key, else the team itself.
  RigaBoard x = partita;
  x.siglaCasa =
      Get_Sigla_Bandiera(Get_Nazione(x.idCampionato + QLatin1Char('-') + x.idCasa), x.casa);
  x.siglaOspite =
      Get_Sigla_Bandiera(Get_Nazione(x.idCampionato + QLatin1Char('-') + x.idOspite), x.ospite);
  // A match already in the slip gets its new bet where it stands; what a check wrote stays.
  const int prima = store_.trovaSquadra(x.casa);
  const QString esito = prima >= 0 ? store_.at(prima).esito : QString();
  const QString segno = prima >= 0 ? store_.at(prima).segno : QString();
  const int s = store_.metti(x, i);
  if (!esito.isEmpty() || !segno.isEmpty())
    store_.setStato(s, StatoGiocata::Selezionata, esito, segno);
}

void Schedina::azzeraCifre() {
  for (QLabel* l : {Label_Ricavo, Label_Utile, Label_Spesa, Label8, Label6, LabelQuoSel}) l->clear();
  LabelNote->hide();
}

void Schedina::Quote_AddCanc(int modo01AddCanc, int RigaToAdd, bool RedrawX) {
  FlexGrid* g = GridGiocate;
  const BoardStore& b = host_.Tabellone();
  const int k = host_.Col_Down();
  g->setRedraw(false);
  azzeraCifre();
  const RigaBoard* x = b.riga(RigaToAdd);
  if (!x) {
    g->setRedraw(true);
    return;
  }
  // Taken out: the match leaves the slip when both its teams are there.
  if (modo01AddCanc == 1 && store_.togli(*x)) {
    g->setRedraw(true);
    return;
  }
  if (k >= board_col::PrimaQuota && k <= board_col::UltimaQuota &&
      x->giocata == k - board_col::PrimaQuota)
    mettiPartita(*x, k - board_col::PrimaQuota);
  if (RedrawX) g->setRedraw(true);
}

void Schedina::Seleziona_Quota(int riga, int colonna) {
  BoardStore& b = host_.Tabellone();
  const RigaBoard* x = b.riga(riga);
  if (!x || colonna < board_col::PrimaQuota || colonna > board_col::UltimaQuota) return;
  const int i = colonna - board_col::PrimaQuota;
  if (!Quota_Giocabile(x->testoQuota(i))) return;  // no bet on an odd not above 1
  GridGiocate->setRedraw(false);                   // the caller switches it back on
  b.modifica(riga - 1, [&](RigaBoard& m) { m.giocata = i; });
  mettiPartita(b.at(riga - 1), i);
}

void Schedina::Svuota_Schedina() {
  azzeraCifre();
  store_.clear();
  GridGiocate->setRedraw(true);
}

// --- totals --------------------------------------------------------------------------------------

void Schedina::RicalcolaQuote() {
  const QString testo = Text_Importo->text();
  if (testo.isEmpty()) return;  // an emptied stake box leaves the totals as they are
  const auto importo = numero(testo);
  if (!importo) throw std::invalid_argument("the stake is not a number");
  FlexGrid* g = GridGiocate;
  g->setRedraw(false);
  const Totali t = totali();
  ContaQuo = t.conta;
  const double P = t.prodotto, S = t.somma;
  g->setRedraw(true);
  LabelQuoTot->setText(formaSemplice(arrotonda2(P)));
  LabelQuoSel->setText(QString::number(ContaQuo));
  Label_SommaSingole->setText(formaSemplice(arrotonda2(S)));
  Label_Ricavo->setText(formaSemplice(S * *importo));
  Label_Spesa->setText(formaSemplice(*importo * ContaQuo));
  Label_Utile->setText(formaSemplice(numero(Label_Ricavo->text()).value_or(0) -
                                     numero(Label_Spesa->text()).value_or(0)));
  Label8->setText(dueDecimali(*importo * numero(LabelQuoTot->text()).value_or(0)));
}

Schedina::Totali Schedina::totali() const {
  Totali t;
  for (const RigaSchedina& x : store_.righe()) {
    const int i = x.partita.giocata;
    if (i < 0 || i >= kNumQuote) continue;
    ++t.conta;
    const double q = x.partita.quota(i);
    t.somma += q;
    t.prodotto = t.prodotto == 0 ? q : t.prodotto * q;
  }
  return t;
}

// A stake the slip can work out to the cent: not above the largest stake, and no amount it gives
// (the potential win of the multiple, the return and the cost of the singles) reaching the
// value from which a cent is lost.
bool Schedina::importoCalcolabile(double importo) const {
  if (importo > kImportoMassimo) return false;
  const Totali t = totali();
  const double multipla = arrotonda2(t.prodotto);
  return importo * multipla < kImportoEsatto && importo * t.somma < kImportoEsatto &&
         importo * t.conta < kImportoEsatto;
}

void Schedina::Ricolora_Sel_Quote() {
  // Each match of the slip carries its bet onto its board row, which paints it.
  BoardStore& b = host_.Tabellone();
  // Done after every click on the board: when neither the board nor the slip changed since the
  // last pass, that pass left nothing to carry.
  if (&b == ricolorato_.board && b.versione() == ricolorato_.versioneBoard &&
      store_.versione() == ricolorato_.versioneSchedina)
    return;
  for (const RigaSchedina& x : store_.righe()) {
    const int r = b.trovaSquadra(x.partita.casa);
    if (r == -1 || b.at(r).giocata == x.partita.giocata) continue;
    b.modifica(r, [&](RigaBoard& m) { m.giocata = x.partita.giocata; });
  }
  ricolorato_ = {&b, b.versione(), store_.versione()};
}

void Schedina::Text_Importo_KeyPress(int KeyAscii) {
  QString t = Text_Importo->text();
  bool tutto = !t.isEmpty() && Text_Importo->selectedText() == t;
  int k = KeyAscii;
  if (k == '0' && (t.isEmpty() || tutto)) {
    if (tutto) {
      t.clear();
      tutto = false;
    }
    k = '1';
  }
  if (k == '.') k = ',';
  bool accettato = (k >= '0' && k <= '9') || k == ',' || k == 8 || k == 13;
  if (k != 13 && tutto) t.clear();
  if (k == ',' && t.contains(QLatin1Char(','))) accettato = false;
  if (accettato) {
    if (k == 8)
      t.chop(1);
    else if (k != 13)
      t.append(QChar(k));
  }
  if (t == QLatin1String(",")) t.clear();
  if ((t.size() == 5 && t.at(1) == QLatin1Char(',')) || (t.size() == 6 && t.at(2) == QLatin1Char(',')))
    t.chop(1);
  // A stake the slip cannot work out to the cent is refused: the key is ignored and the box
  // keeps what it held.
  if (!t.isEmpty() && !importoCalcolabile(numero(t).value_or(0))) return;
  Text_Importo->setText(t);
  Text_Importo->setCursorPosition(t.size());
  if (!t.isEmpty()) RicalcolaQuote();
}

// --- the outcome check ------------------------------------------------------------------------------

void Schedina::Command2_Click() {
  Command2->setEnabled(false);
  LabelVerEs->setText(Get_Testo(3651, QStringLiteral("Verifica esiti, attendere...")));
  Verifica_Giocate();
  LabelVerEs->clear();
  Command2->setEnabled(true);
  if (store_.empty())
    MsgBox(Get_Testo(3652, QStringLiteral("Non ci sono incontri da verificare")), MsgButtons::Ok,
           MsgIcon::Information, Titolo_Programma, this);
}

void Schedina::scriviEsito(int riga, const EsitoTrovato& e) {
  if (riga < 1 || riga > store_.size()) return;
  store_.setStato(riga - 1, store_.at(riga - 1).stato, e.punteggio, e.segno);
}

QString Schedina::GetEsitoIncontro(const QString& casa, const QString& ospite, const QString& data,
                                   int colonna, int riga) {
  const EsitoTrovato e = Cerca_Esito_Calendario(Db_Pub(), casa, ospite, data, colonna);
  if (!e.trovato) return QString();
  scriviEsito(riga, e);
  return e.esito;
}

QString Schedina::GetEsitoIncontroDaLiveres(const QString& idCasa, const QString& idOspite,
                                            const QString& data, int colonna, int riga) {
  const EsitoTrovato e = Cerca_Esito_Live(Db_Live(), idCasa, idOspite, data, colonna);
  if (!e.trovato) return QStringLiteral("||");
  scriviEsito(riga, e);
  return e.esito + QLatin1Char('|') + e.minuto;
}

void Schedina::Live_SalvaInDb(const QString& payload) {
  Salva_Payload_Live(Db_Live(), payload, Data_Live);
}

void Schedina::DravoHttp1_DatiRicevuti(const QByteArray& dati) {
  QCoreApplication::processEvents();
  const QString risposta = Converti_Byte_Testo(dati);
  if (E_Pagina_Errore(risposta)) {
    MsgBox(Get_Testo(454) + QLatin1Char('\n') + Get_Testo(455), MsgButtons::Ok,
           MsgIcon::Exclamation, Titolo_Programma, this);
    return;
  }
  const QStringList parti = risposta.split(QStringLiteral("[["));
  if (parti.value(1) == QLatin1String("NO")) {
    MsgBox(parti.value(2), MsgButtons::Ok, MsgIcon::Information, Titolo_Programma, this);
    return;
  }
  // A reply without its payload part stores nothing and deletes nothing.
  if (parti.size() < 5) return;
  try {
    Live_SalvaInDb(parti.at(4));
  } catch (const std::exception&) {
    MsgBox(Get_Testo(3653), MsgButtons::Ok, MsgIcon::Exclamation, Titolo_Programma, this);
  }
}

void Schedina::Verifica_Giocate() {
  FlexGrid* g = GridGiocate;
  Label8->clear();
  Label6->clear();
  int vinte = 0, perse = 0, righe = 0, senzaIdCasa = 0;
  double vinto = 0;
  bool nonConclusa = false, liveFatto = false, decisa = false;
  QString data;
  const double importo = numero(Text_Importo->text()).value_or(0);

  for (int r = 1; r <= store_.size(); ++r) {
    ++righe;
    for (int c = 14; c <= 23; ++c) {
      g->setRow(r);
      g->setCol(c);
      if (r > 7) g->setTopRow(r - 7);
      QCoreApplication::processEvents();
      if (r > store_.size()) return;  // the slip changed meanwhile
      // A copy: the download below lets window events run, which may change the slip.
      const RigaSchedina x = store_.at(r - 1);
      if (x.partita.giocata != c - 14) continue;

      // The match date in force.
      const QString pali = x.partita.pali;
      if (pali.contains(QLatin1Char('|'))) {
        const QString campo = Get_Campo(1, pali, QStringLiteral("|"));
        data = campo.isEmpty() ? QString() : Normalizza_Data(campo, true);
      }
      if (data.isEmpty()) {
        const QString cap = host_.Label_FileAperto();
        const qsizetype at = cap.indexOf(QLatin1String(" del "));
        if (at >= 0) data = cap.mid(at + 5).section(QStringLiteral(" del "), 0, 0).trimmed();
      }

      QString esito = GetEsitoIncontro(x.partita.casa, x.partita.ospite, data, c, r);
      if (esito.isEmpty()) {
        if (!liveFatto) {
          QCoreApplication::processEvents();
          Data_Live = data;
          DravoHttp1->setAttivaGzip(false);
          const Richiesta req = Richiesta_Live_Schedina(Server_Base(), Id_Client(),
                                                        LocaleService::formatTime(Adesso().time()),
                                                        Data_Live, Lingua_LCID);
          BarraLive barra(PBar1);
          DravoHttp1->ScaricaDati(req.indirizzo, &barra, req.corpo);
          liveFatto = true;  // made, whatever came of it: no second one in this run
        }
        const QString idCasa = x.partita.idCasa.trimmed();
        const QString idOspite = x.partita.idOspite.trimmed();
        if (idCasa.isEmpty()) ++senzaIdCasa;
        if (!idCasa.isEmpty() || !idOspite.isEmpty()) {
          const QString live = GetEsitoIncontroDaLiveres(idCasa, idOspite, data, c, r);
          esito = Get_Campo(0, live, QStringLiteral("|")).trimmed();
          const QString stato = Get_Campo(1, live, QStringLiteral("|")).trimmed();
          if (!stato.startsWith(QLatin1String("FINE"))) {
            esito.clear();
            nonConclusa = true;
          }
        }
      }

      // Marking the bet: its state is the colour the slip paints it with.
      if (!esito.isEmpty()) decisa = true;
      g->setRedraw(true);
      if (r > store_.size()) return;  // the slip changed meanwhile
      const RigaSchedina& ora = store_.at(r - 1);
      if (esito.isEmpty()) {
        store_.setStato(r - 1, StatoGiocata::Persa, QStringLiteral("N.D."), ora.segno);
      } else if (esito == QLatin1String("OK")) {
        store_.setStato(r - 1, StatoGiocata::Vinta, ora.esito, ora.segno);
        ++vinte;
        vinto += x.partita.quota(c - 14) * importo;
      } else if (esito == QLatin1String("KO")) {
        store_.setStato(r - 1, StatoGiocata::Persa, ora.esito, ora.segno);
        ++perse;
        Label6->setText(QString::number(perse));
      } else {
        store_.setStato(r - 1, StatoGiocata::Selezionata, ora.esito, ora.segno);
      }
      if (esito == QLatin1String("OK") || esito == QLatin1String("KO"))
        break;  // a decided bet ends its row
    }
  }

  g->setRedraw(true);
  Label8->setText(dueDecimali(numero(LabelQuoTot->text()).value_or(0) * importo));
  if (nonConclusa)
    MsgBox(Get_Testo(441) + QLatin1Char('\n') + Get_Testo(442), MsgButtons::Ok, MsgIcon::Information,
           Titolo_Programma, this);
  Label_Ricavo->setText(dueDecimali(vinto));
  Label_Spesa->setText(dueDecimali(importo * righe));
  Label_Utile->setText(dueDecimali(vinto - numero(Label_Spesa->text()).value_or(0)));
  LabelNote->hide();
  auto nota = [this](int testo, const QColor& sfondo, const QColor& inchiostro) {
    LabelNote->setText(Get_Testo(testo));
    QPalette p = LabelNote->palette();
    p.setColor(QPalette::Window, sfondo);
    p.setColor(QPalette::WindowText, inchiostro);
    LabelNote->setPalette(p);
    LabelNote->show();
  };
  if (perse > 0) nota(443, QColor(255, 0, 0), Qt::white);
  if (righe > 0 && vinte == righe) {
    Label6->setText(QStringLiteral("0"));
    nota(18, QColor(0, 255, 0), Qt::black);
  }
  if (nonConclusa) LabelNote->hide();
  if (!decisa) {
    MsgBox(Get_Testo(3654, QStringLiteral("Nessun esito è stato trovato!")) + QLatin1Char('\n'),
           MsgButtons::Ok, MsgIcon::Information, Titolo_Programma, this);
    Command2->setEnabled(true);
  }
  if (righe > 0 && senzaIdCasa == righe)
    MsgBox(Get_Testo(3655), MsgButtons::Ok, MsgIcon::Information, Titolo_Programma, this);
}
