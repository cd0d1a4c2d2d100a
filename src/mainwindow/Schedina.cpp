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

constexpr int kColonne = 32;
constexpr int kCasa = 1, kOspite = 2, kPali = 25, kIdCasa = 27, kIdOspite = 28;
constexpr int kGiocata = 29, kEsito = 30, kSegno = 31;
const char* const kIntestazioniQuote[] = {"1", "X", "2", "UND", "OVE", "GOL", "NoG", "1-X", "X-2", "1-2"};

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

// Italian text of a numbered entry, whatever the interface language.
QString testoItaliano(int id) {
  const int lingua = Lingua_LCID;
  Lingua_LCID = 1040;
  const QString t = Get_Testo(id);
  Lingua_LCID = lingua;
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

Schedina::Schedina(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("Schedina"));
  buildControls();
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

FlexGrid* Schedina::board() const { return host.MSFlexGrid1 ? host.MSFlexGrid1() : nullptr; }

QString Schedina::cercaRiga(FlexGrid* g, QString nome) const {
  if (host.Cerca_sq_Riga) return host.Cerca_sq_Riga(g, nome);
  nome = nome.trimmed();
  if (nome.isEmpty() || !g) return QStringLiteral("-1");
  const QString cercato = nome.toUpper();
  for (int r = 1; r < g->rows(); ++r)
    if (g->textMatrix(r, kCasa).trimmed() == cercato || g->textMatrix(r, kOspite).trimmed() == cercato)
      return QString::number(r);
  return QStringLiteral("-1");
}

bool Schedina::cellaGiocata(int r, int c) const {
  const QColor b = GridGiocate->cellBackColor(r, c);
  return b == wc(Colore_Quota_Sel) || b == wc(Colore_Vinta) || b == wc(Colore_Persa);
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
  g->setRows(Num_Righe);
  g->setCols(kColonne);
  g->setFixedCols(0);
  g->setFixedRows(Num_Righe > 1 ? 1 : 0);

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
  for (int i = 0; i < 10; ++i) g->setTextMatrix(0, 14 + i, QString::fromLatin1(kIntestazioniQuote[i]));
  g->setTextMatrix(0, kGiocata, Get_Testo(426, QStringLiteral("GIOCATA")));
  g->setTextMatrix(0, kEsito, Get_Testo(427, QStringLiteral("ESITO")));
  g->setTextMatrix(0, kSegno, Get_Testo(428, QStringLiteral("SEGNO")));

  for (int r = 1; r < g->rows(); ++r) {
    for (int c = 14; c <= 23; ++c)
      if (!cellaGiocata(r, c)) {
        g->setCellBackColor(r, c, wc(Colore_Sfondo_Griglia));
        g->setCellForeColor(r, c, kNero);
      }
    g->setRowHeight(r, 360);
  }
  Font_GrigliaGiocate();
}

void Schedina::Font_GrigliaGiocate() {
  FlexGrid* g = GridGiocate;
  const int ultima = g->rows() - 1;
  if (ultima < 1) return;
  g->setRangeFontName(1, 1, ultima, 31, QStringLiteral("Verdana"));
  g->setRangeFontSize(1, 1, ultima, 31, 8);
  g->setRangeFontBold(1, 1, ultima, 31, false);
  g->setRangeFontName(1, kCasa, ultima, kOspite, QStringLiteral("Arial"));
  g->setRangeFontSize(1, kCasa, ultima, kOspite, 9);
  g->setRangeFontSize(1, kGiocata, ultima, kGiocata, 10);
  g->setRangeFontBold(1, kGiocata, ultima, kGiocata, true);
  g->setRangeBackColor(1, kGiocata, ultima, kGiocata, wc(Colore_Quota_Sel));
  g->setRangeForeColor(1, kGiocata, ultima, kGiocata, wc(Colore_Testo_Sel));
  g->setRangeFontSize(1, kEsito, ultima, kSegno, 11);
  g->setRangeFontBold(1, kEsito, ultima, kSegno, true);
}

// --- adding, moving, removing ---------------------------------------------------------------------

void Schedina::bandiere(int s, int r) {
  FlexGrid* b = board();
  const QString idCamp = b->textMatrix(r, 26);
  const struct { int colonna, id; } squadre[] = {{kCasa, kIdCasa}, {kOspite, kIdOspite}};
  for (const auto& sq : squadre) {
    const QString chiave = idCamp + QLatin1Char('-') + b->textMatrix(r, sq.id);
    const QString sigla = Get_Sigla_Bandiera(Get_Nazione(chiave), b->textMatrix(r, sq.colonna).trimmed());
    const QPixmap pm = host.Bandiera16 ? host.Bandiera16(sigla) : QPixmap();
    GridGiocate->setCellPicture(s, sq.colonna, pm);
    GridGiocate->setCellPictureAlignment(s, sq.colonna, Qt::AlignLeft | Qt::AlignVCenter);
  }
}

// Columns 1, 2 and 14 to 28 of board row r into slip row s, with the bet on column k.
// `seleziona` is Seleziona_Quota's way: the hidden columns get the selected text colour.
void Schedina::scriviRiga(int s, int r, int k, bool seleziona) {
  FlexGrid* b = board();
  FlexGrid* g = GridGiocate;
  for (int i = 0; i <= 28; ++i) {
    if (i == 0 || (i >= 3 && i <= 13)) continue;
    if (i == k && i >= 14) g->setTextMatrix(s, kGiocata, g->textMatrix(0, i));
    if (i == k) {
      g->setCellBackColor(s, i, wc(Colore_Quota_Sel));
      g->setCellForeColor(s, i, wc(Colore_Testo_Sel));
    } else if (i >= 14 && i <= 23) {
      g->setCellBackColor(s, i, wc(Colore_Sfondo_Griglia));
      g->setCellForeColor(s, i, kNero);
    } else {
      g->setCellBackColor(s, i, kBianco);
      g->setCellForeColor(s, i, kNero);
    }
    if (i <= 23) {
      g->setTextMatrix(s, i, b->textMatrix(r, i));
    } else if (i >= 25) {
      if (seleziona) g->setCellForeColor(s, i, wc(Colore_Testo_Sel));
      for (int c = 25; c <= 28; ++c) g->setTextMatrix(s, c, b->textMatrix(r, c));
    }
    if (i == kCasa || i == kOspite) bandiere(s, r);
  }
}

void Schedina::Quote_AddCanc(int modo01AddCanc, int RigaToAdd, bool RedrawX) {
  FlexGrid* b = board();
  FlexGrid* g = GridGiocate;
  const int r = RigaToAdd;
  const int k = host.Col_Down ? host.Col_Down() : 0;
  b->setRedraw(false);
  g->setRedraw(false);
  for (QLabel* l : {Label_Ricavo, Label_Utile, Label_Spesa, Label8, Label6, LabelQuoSel}) l->clear();
  LabelNote->hide();
  b->setRow(r);
  b->setCol(k);

  if (modo01AddCanc == 1) {
    const int sCasa = cercaRiga(g, b->textMatrix(r, kCasa)).toInt();
    const int sOspite = cercaRiga(g, b->textMatrix(r, kOspite)).toInt();
    if (sCasa != -1 && sOspite != -1) {
      if (g->rows() == 2) {
        Inizializza_GrigliaGiocate(1, false);
      } else {
        // The rows below move up, whole.
        for (int i = sCasa; i < g->rows() - 1; ++i)
          for (int c = 0; c < kColonne; ++c) {
            g->setTextMatrix(i, c, g->textMatrix(i + 1, c));
            g->setCellBackColor(i, c, g->cellBackColor(i + 1, c));
            g->setCellForeColor(i, c, g->cellForeColor(i + 1, c));
            g->setCellPicture(i, c, g->cellPicture(i + 1, c));
            g->setCellPictureAlignment(i, c, g->cellPictureAlignment(i + 1, c));
            g->setCellFontSize(i, c, g->cellFontSize(i + 1, c));
          }
        g->setRows(g->rows() - 1);
      }
      b->setRedraw(true);
      g->setRedraw(true);
      return;
    }
  }

  if (b->cellBackColor(r, k) == wc(Colore_Quota_Sel)) {
    int s = cercaRiga(g, b->textMatrix(r, kCasa)).toInt();
    if (s == -1) {
      Inizializza_GrigliaGiocate(g->rows() + 1, false);
      s = g->rows() - 1;
    }
    scriviRiga(s, r, k, false);
  }
  if (RedrawX) {
    b->setRedraw(true);
    g->setRedraw(true);
  }
}

void Schedina::Seleziona_Quota(int riga, int colonna) {
  FlexGrid* b = board();
  FlexGrid* g = GridGiocate;
  if (!Quota_Giocabile(b->textMatrix(riga, colonna))) return;  // no bet on an odd not above 1
  b->setRow(riga);
  b->setCol(colonna);
  if (BoardStore* t = host.Tabellone ? host.Tabellone() : nullptr; t && t->riga(riga)) {
    t->modifica(riga - 1, [&](RigaBoard& x) { x.giocata = colonna - 14; });
  } else {
    b->setCellBackColor(riga, colonna, wc(Colore_Quota_Sel));
    b->setCellForeColor(riga, colonna, wc(Colore_Testo_Sel));
  }
  int s = cercaRiga(g, b->textMatrix(riga, kCasa)).toInt();
  if (s == -1) {
    Inizializza_GrigliaGiocate(g->rows() + 1, false);
    s = g->rows() - 1;
  }
  scriviRiga(s, riga, colonna, true);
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
  const FlexGrid* g = GridGiocate;
  for (int r = 1; r < g->rows(); ++r)
    for (int c = 14; c <= 23; ++c) {
      if (!cellaGiocata(r, c)) continue;
      ++t.conta;
      const double q = numero(g->textMatrix(r, c)).value_or(0);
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
  FlexGrid* b = board();
  FlexGrid* g = GridGiocate;
  b->setRedraw(false);
  g->setRedraw(false);
  const int rigaSel = host.Riga_Sel ? host.Riga_Sel() : 0;
  BoardStore* t = host.Tabellone ? host.Tabellone() : nullptr;
  for (int i = 1; i < g->rows(); ++i) {
    const int r = cercaRiga(b, g->textMatrix(i, kCasa)).toInt();
    if (r == -1) continue;
    if (t && t->riga(r)) {
      // The match's bet on the board is the slip's; the board paints it.
      int giocata = -1;
      for (int j = 14; j <= 23 && giocata < 0; ++j)
        if (cellaGiocata(i, j)) giocata = j - 14;
      if (t->at(r - 1).giocata != giocata)
        t->modifica(r - 1, [&](RigaBoard& x) { x.giocata = giocata; });
      continue;
    }
    for (int j = 14; j <= 23; ++j) {
      if (r == rigaSel) {
        b->setCellBackColor(r, j, wc(Colore_Riga_Sel));
        b->setCellForeColor(r, j, wc(Colore_Testo_Sel));
      } else {
        b->setCellBackColor(r, j, wc(Colore_Sfondo_Griglia));
        b->setCellForeColor(r, j, kNero);
      }
      if (cellaGiocata(i, j)) {
        b->setCellBackColor(r, j, wc(Colore_Quota_Sel));
        b->setCellForeColor(r, j, wc(Colore_Testo_Sel));
      }
    }
  }
  b->setRedraw(true);
  g->setRedraw(true);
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
  LabelVerEs->setText(QStringLiteral("Verifica esiti, attendere..."));
  Verifica_Giocate();
  LabelVerEs->clear();
  Command2->setEnabled(true);
  if (GridGiocate->rows() <= 1)
    MsgBox(QStringLiteral("Non ci sono incontri da verificare"), MsgButtons::Ok, MsgIcon::Information,
           Titolo_Programma, this);
}

void Schedina::scriviEsito(int riga, const EsitoTrovato& e) {
  GridGiocate->setTextMatrix(riga, kEsito, e.punteggio);
  GridGiocate->setTextMatrix(riga, kSegno, e.segno);
  if (e.segno.contains(QLatin1Char('('))) GridGiocate->setCellFontSize(riga, kSegno, 7.5);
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
    // The check's server-error box is in Italian whatever the interface language.
    MsgBox(testoItaliano(454) + QLatin1Char('\n') + testoItaliano(455), MsgButtons::Ok,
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
    MsgBox(QStringLiteral("I risultati in tempo reale ricevuti non sono validi: non è stato modificato nulla."),
           MsgButtons::Ok, MsgIcon::Exclamation, Titolo_Programma, this);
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

  for (int r = 1; r < g->rows(); ++r) {
    ++righe;
    for (int c = 14; c <= 23; ++c) {
      g->setRow(r);
      g->setCol(c);
      if (r > 7) g->setTopRow(r - 7);
      QCoreApplication::processEvents();
      if (r >= g->rows()) return;  // the slip changed meanwhile
      if (!cellaGiocata(r, c)) continue;

      // The match date in force.
      const QString pali = g->textMatrix(r, kPali);
      if (pali.contains(QLatin1Char('|'))) {
        const QString campo = Get_Campo(1, pali, QStringLiteral("|"));
        data = campo.isEmpty() ? QString() : Normalizza_Data(campo, true);
      }
      if (data.isEmpty() && host.Label_FileAperto) {
        const QString cap = host.Label_FileAperto();
        const qsizetype at = cap.indexOf(QLatin1String(" del "));
        if (at >= 0) data = cap.mid(at + 5).section(QStringLiteral(" del "), 0, 0).trimmed();
      }

      QString esito = GetEsitoIncontro(g->textMatrix(r, kCasa).trimmed(), g->textMatrix(r, kOspite).trimmed(),
                                       data, c, r);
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
        const QString idCasa = g->textMatrix(r, kIdCasa).trimmed();
        const QString idOspite = g->textMatrix(r, kIdOspite).trimmed();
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

      // Marking the bet.
      if (!esito.isEmpty()) decisa = true;
      g->setRedraw(true);
      g->setCellBackColor(r, c, wc(Colore_Quota_Sel));
      g->setCellForeColor(r, c, wc(Colore_Testo_Sel));
      g->setTextMatrix(r, kGiocata, g->textMatrix(0, c));
      if (esito.isEmpty()) {
        g->setTextMatrix(r, kEsito, QStringLiteral("N.D."));
        g->setCellBackColor(r, c, wc(Colore_Persa));
      } else if (esito == QLatin1String("OK")) {
        g->setCellBackColor(r, c, wc(Colore_Vinta));
        ++vinte;
        vinto += numero(g->textMatrix(r, c)).value_or(0) * importo;
      } else if (esito == QLatin1String("KO")) {
        g->setCellBackColor(r, c, wc(Colore_Persa));
        ++perse;
        Label6->setText(QString::number(perse));
      }
      if (esito == QLatin1String("OK") || esito == QLatin1String("KO")) {
        g->setCellBackColor(r, kEsito, wc(esito == QLatin1String("OK") ? Colore_Vinta : Colore_Persa));
        g->setCellForeColor(r, kEsito, wc(Colore_Testo_Sel));
        break;  // a decided bet ends its row
      }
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
    MsgBox(QStringLiteral("Nessun esito è stato trovato!\n"), MsgButtons::Ok, MsgIcon::Information,
           Titolo_Programma, this);
    Command2->setEnabled(true);
  }
  if (righe > 0 && senzaIdCasa == righe)
    MsgBox(QStringLiteral("La verifica degli esiti in tempo reale è attiva solo per i palinsesti scaricati "
                          "ed elaborati con la nuova versione di Velmorandix Tesk."),
           MsgButtons::Ok, MsgIcon::Information, Titolo_Programma, this);
}
