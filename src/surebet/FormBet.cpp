/*
 * Implements the sure-bet calculator window, laid out at fixed pixel positions converted from
 * twips, with a three-way section (outcomes 1, X, 2) and a two-way section (A, B). Each section is
 * a heading picture that paints its grid and holds the odds boxes, "Auto" buttons and result
 * fields as children, with a stake-sum box and calculate button below it. The calculate buttons
 * check that every odd is above 1 and the sum is valid, then pass the figures to the `sure` engine
 * and write the rows it returns into the result fields and the section's note. The "Auto" buttons
 * search, through the engine, an odd for one outcome while keeping the others, and the + and −
 * buttons shift the two-way stakes. Every button handler runs inside `protetto`, which turns a
 * thrown error into a message box.
 */
#include "surebet/FormBet.h"

#include "core/Helpers.h"
#include "core/Texts.h"
#include "platform/widgets/FilledPanel.h"
#include "platform/widgets/KeyAscii.h"
#include "platform/widgets/MsgBox.h"
#include "platform/widgets/Twips.h"
#include "platform/widgets/WindowHelpers.h"
#include "surebet/engine/CalcoloSureBet.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>

#include <array>
#include <vector>

namespace {

// The window is laid out in pixels inside its designed size of 8160 × 8010 twips.
constexpr int kLarghezza = twips::toPx(8160);
constexpr int kAltezza = twips::toPx(8010);

// Green marks the three-way section, orange the two-way one, and grey is the outline of the two
// note frames.
const QColor kVerde(0, 128, 0);
const QColor kArancio(255, 128, 0);
const QColor kGrigio(192, 192, 192);

// Builds a font from a Latin-1 family name with a fractional point size, so sizes such as 8.25 or
// 15.75 are kept exactly.
QFont carattere(const char* famiglia, double punti, bool grassetto = false, bool corsivo = false) {
  QFont f(QString::fromLatin1(famiglia));
  f.setPointSizeF(punti);
  f.setBold(grassetto);
  f.setItalic(corsivo);
  return f;
}

// A caption replaced by its numbered text only when that text is not empty.
template <class W>
void testo(W* w, int id) {
  // With no fallback argument, an empty text leaves the caption given at construction, so the
  // built-in Italian captions stay when no numbered text exists.
  const QString t = Get_Testo(id);
  if (!t.isEmpty()) w->setText(t);
}

// The columns of a section's grid: x and width inside the heading picture.
struct Colonna {
  int x, w;
  int testo;  // the numbered text drawn in the heading bar; 0: none
};
// The columns sit left to right with a 2-pixel gap: badge 0–24, odds 26–98, auto 100–146, and so
// on up to the last column, which ends at 456 + 72 = 528.
constexpr Colonna kBadge{0, 24, 0};
constexpr Colonna kQuote{26, 72, 231};  // "Quote"
constexpr Colonna kAuto{100, 46, 0};
constexpr Colonna kPicchetto{148, 70, 3660};  // "Picchetto"
constexpr Colonna kPuntata{220, 78, 212};     // "Puntata"
constexpr Colonna kRicavo{300, 78, 3661};     // "Ricavo"
constexpr Colonna kUtile{380, 74, 3662};      // "Utile"
constexpr Colonna kUtilePc{456, 72, 3663};    // "Utile%"
constexpr std::array<Colonna, 8> kColonne{kBadge, kQuote, kAuto, kPicchetto, kPuntata, kRicavo, kUtile, kUtilePc};
// Equals the right edge of the last column (456 + 72), so the heading picture is exactly as wide
// as its columns.
constexpr int kLarghezzaGriglia = 528;
constexpr int kAltezzaTestata = 22;
constexpr int kAltezzaRiga = 30;

// Row r starts below the 22-pixel bar and a 2-pixel gap, 30 pixels per row: row 0 at 24, row 2 at
// 84, and a three-row picture is cimaRiga(3) = 114 pixels tall.
int cimaRiga(int riga) { return kAltezzaTestata + 2 + riga * kAltezzaRiga; }

// The heading picture of a section: a bar in the section's colour with white words, and one row
// of white cells per outcome with its badge. The boxes and fields of the section are its children.
class Intestazione : public QWidget {
 public:
  Intestazione(QWidget* parent, QColor colore, QStringList badge)
      : QWidget(parent), colore_(colore), badge_(std::move(badge)) {
    // The height is the top of the row after the last one, so three badges give 114 pixels and two
    // badges give 84.
    resize(kLarghezzaGriglia, cimaRiga(static_cast<int>(badge_.size())));
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(QRect(0, 0, width(), kAltezzaTestata), colore_);
    p.setPen(Qt::white);
    p.setFont(carattere("Arial", 8.25, true));
    // Only columns with a non-zero text number get a heading, which leaves the badge and auto
    // columns blank in the bar.
    for (const Colonna& c : kColonne)
      if (c.testo)
        p.drawText(QRect(c.x, 0, c.w, kAltezzaTestata), Qt::AlignCenter, Get_Testo(c.testo));
    // The cell borders use the section colour at alpha 110 of 255, a lighter tint of the bar
    // colour.
    QColor bordo = colore_;
    bordo.setAlpha(110);
    for (int r = 0; r < badge_.size(); ++r) {
      const int y = cimaRiga(r);
      for (const Colonna& c : kColonne) {
        // The badge column gets no white cell; it is painted below as a rounded badge instead.
        if (c.x == kBadge.x) continue;
        p.setPen(bordo);
        p.setBrush(Qt::white);
        // The half-pixel offset places the 1-pixel antialiased pen on whole pixels; a height of
        // kAltezzaRiga − 3 leaves a 3-pixel gap between rows.
        p.drawRect(QRectF(c.x + 0.5, y + 0.5, c.w - 1, kAltezzaRiga - 3));
      }
      p.setPen(Qt::NoPen);
      p.setBrush(colore_);
      p.drawRoundedRect(QRectF(kBadge.x + 1, y + 2, kBadge.w - 2, kAltezzaRiga - 6), 5, 5);
      p.setPen(Qt::white);
      p.setFont(carattere("Arial", 10, true));
      p.drawText(QRect(kBadge.x, y, kBadge.w, kAltezzaRiga - 2), Qt::AlignCenter, badge_[r]);
    }
  }

 private:
  QColor colore_;
  QStringList badge_;
};

// Insets a column's cell by `margine` on every side. Example: kQuote, row 1, margin 1 gives x 27,
// y 22+2+30+1 = 55, width 70, height 30−3−2 = 25.
QRect cella(const Colonna& c, int riga, int margine = 2) {
  return QRect(c.x + margine, cimaRiga(riga) + margine, c.w - 2 * margine, kAltezzaRiga - 3 - 2 * margine);
}

// The background comes through a style sheet built from the colour's name, so each section tints
// its odds boxes in its own light colour.
QLineEdit* casellaQuota(QWidget* parent, const char* nome, int riga, QColor sfondo) {
  auto* t = new QLineEdit(parent);
  t->setObjectName(QString::fromLatin1(nome));
  t->setGeometry(cella(kQuote, riga, 1));
  t->setFont(carattere("Arial", 11.25, true));
  t->setAlignment(Qt::AlignCenter);
  t->setStyleSheet(QStringLiteral("QLineEdit { background: %1; border: 1px solid #a0a0a0; }").arg(sfondo.name()));
  return t;
}

QPushButton* pulsanteAuto(QWidget* parent, const QString& nome, int riga) {
  auto* b = new QPushButton(QStringLiteral("Auto"), parent);
  b->setObjectName(nome);
  b->setGeometry(cella(kAuto, riga, 2));
  b->setFont(carattere("Arial", 8.25));
  return b;
}

CampoSure* campo(QWidget* parent, const char* nome, const Colonna& c, int riga) {
  auto* l = new CampoSure(parent);
  l->setObjectName(QString::fromLatin1(nome));
  l->setGeometry(cella(c, riga, 1));
  return l;
}

QLabel* etichetta(QWidget* parent, const QString& testo, const QRect& dove, const QFont& font,
                  Qt::Alignment allineamento) {
  auto* l = new QLabel(testo, parent);
  l->setTextFormat(Qt::PlainText);
  l->setGeometry(dove);
  l->setFont(font);
  l->setAlignment(allineamento);
  return l;
}

QLineEdit* casellaSomma(QWidget* parent, const char* nome, const QRect& dove) {
  // Each stake sum starts at 100.
  auto* t = new QLineEdit(QStringLiteral("100"), parent);
  t->setObjectName(QString::fromLatin1(nome));
  t->setGeometry(dove);
  t->setFont(carattere("Arial", 12, true));
  t->setAlignment(Qt::AlignCenter);
  return t;
}

QLabel* nota(QWidget* parent, const char* nome, const QRect& dove) {
  // Stays empty until a calculation writes the engine's note into it.
  auto* l = etichetta(parent, QString(), dove, carattere("Verdana", 9.75, true), Qt::AlignLeft | Qt::AlignVCenter);
  l->setObjectName(QString::fromLatin1(nome));
  return l;
}

// The rounded frames of the notes (Shape2 three-way, Shape1 two-way), the sections' y ranges.
const QRect kShape2(8, 272, 528, 46);
const QRect kShape1(8, 478, 528, 42);
constexpr int kCimaTreVie = 118, kFondoTreVie = 322;
constexpr int kCimaDueVie = 330, kFondoDueVie = 524;

// A null `gest` skips the first column. The stake shift passes null so the first column keeps what
// the last full calculation wrote there.
void mostraCampi(const sure::Campi& c, CampoSure* gest, CampoSure* punt, CampoSure* ricavo, CampoSure* utile,
                 CampoSure* utilePc) {
  if (gest) gest->setText(c.picchetto);
  punt->setText(c.puntata);
  ricavo->setText(c.ricavo);
  utile->setText(c.utile);
  utilePc->setText(c.utilePc);
}

// The Italian text is the fallback given to Get_Testo; the number picks the text actually shown.
void avviso(int id, const char* italiano, MsgIcon icona, QWidget* finestra) {
  MsgBox(Get_Testo(id, QString::fromUtf8(italiano)), MsgButtons::Ok, icona, QString(), finestra);
}

}  // namespace

// --- result fields ----------------------------------------------------------------------------

CampoSure::CampoSure(QWidget* parent) : QLabel(parent) {
  // The translucent background lets the white cell painted by the heading picture show behind the
  // figure.
  setTextFormat(Qt::PlainText);
  setAlignment(Qt::AlignCenter);
  setAttribute(Qt::WA_TranslucentBackground);
  base_ = carattere("Arial", 12, true);
  setFont(base_);
}

// Each new text re-fits the font to the field's width.
void CampoSure::setText(const QString& testo) {
  QLabel::setText(testo);
  adatta();
}

void CampoSure::resizeEvent(QResizeEvent* e) {
  QLabel::resizeEvent(e);
  adatta();
}

// Always starts again from the 12-point bold base, so a shorter text grows back. It shrinks by
// half a point while the text is wider than the field minus 2, stopping at 5 points: a text too
// wide at 12 tries 11.5, 11, and so on.
void CampoSure::adatta() {
  QFont f = base_;
  while (f.pointSizeF() > 5 && QFontMetrics(f).horizontalAdvance(text()) > width() - 2)
    f.setPointSizeF(f.pointSizeF() - 0.5);
  setFont(f);
}

// --- the window -------------------------------------------------------------------------------

FormBet::FormBet(QWidget* parent) : QWidget(parent, Qt::Window) {
  setObjectName(QStringLiteral("FormBet"));
  // Together with setFixedSize, these flags keep the window at its designed size, with only
  // minimize and close buttons.
  setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                 Qt::WindowMinimizeButtonHint | Qt::CustomizeWindowHint);
  // Closing unloads the window: the next opening starts afresh.
  setAttribute(Qt::WA_DeleteOnClose);
  fillBackground(this, Qt::white);
  setFixedSize(kLarghezza, kAltezza);
  setWindowTitle(QStringLiteral("Sure Bet"));
  // The widgets must exist before Form_Load, because Form_Load replaces their captions and centres
  // the window at its fixed size.
  costruisci();
  Form_Load();
}

void FormBet::costruisci() {
  Label3 = etichetta(this, QStringLiteral(" Sure Bet  (scommessa sicura)"), QRect(0, 4, kLarghezza, 30),
                     carattere("Verdana", 15.75, true, true), Qt::AlignCenter);
  Label3->setObjectName(QStringLiteral("Label3"));
  Label2 = etichetta(this,
                     QStringLiteral("La Sure bet è una scommessa matematicamente sicura che diventa possibile quando tra "
                                    "le quote di diversi gestori scommesse c'è una sufficiente differenza che permette "
                                    "di realizzare un guadagno qualunque sia l'esito dell'incontro."),
                     QRect(12, 36, kLarghezza - 24, 56), carattere("Arial", 9.75), Qt::AlignLeft | Qt::AlignTop);
  Label2->setObjectName(QStringLiteral("Label2"));
  Label2->setWordWrap(true);
  Label4 = etichetta(this,
                     QStringLiteral("Il pulsante \"Auto\" calcola la quota alla quale corrisponde l'utile minimo"),
                     QRect(12, 92, kLarghezza - 24, 18), carattere("Arial", 9.75), Qt::AlignRight | Qt::AlignVCenter);
  Label4->setObjectName(QStringLiteral("Label4"));

  // Three-way section.
  auto* griglia1 = new Intestazione(this, kVerde, {QStringLiteral("1"), QStringLiteral("X"), QStringLiteral("2")});
  griglia1->move(8, kCimaTreVie);
  const QColor verdino(192, 255, 192);
  TextQ1 = casellaQuota(griglia1, "TextQ1", 0, verdino);
  TextQX = casellaQuota(griglia1, "TextQX", 1, verdino);
  TextQ2 = casellaQuota(griglia1, "TextQ2", 2, verdino);
  // Command3 is indexed from 1 to 3 so that the index captured for the click matches
  // Command3_Click's 1-based Index; button i sits on row i − 1.
  for (int i = 1; i <= 3; ++i) Command3[i] = pulsanteAuto(griglia1, QStringLiteral("Command3_%1").arg(i), i - 1);
  LabelGest1 = campo(griglia1, "LabelGest1", kPicchetto, 0);
  LabelGestX = campo(griglia1, "LabelGestX", kPicchetto, 1);
  LabelGest2 = campo(griglia1, "LabelGest2", kPicchetto, 2);
  LabelPunt1 = campo(griglia1, "LabelPunt1", kPuntata, 0);
  LabelPuntX = campo(griglia1, "LabelPuntX", kPuntata, 1);
  LabelPunt2 = campo(griglia1, "LabelPunt2", kPuntata, 2);
  LabelRicavo1 = campo(griglia1, "LabelRicavo1", kRicavo, 0);
  LabelRicavoX = campo(griglia1, "LabelRicavoX", kRicavo, 1);
  LabelRicavo2 = campo(griglia1, "LabelRicavo2", kRicavo, 2);
  LabelUtile1 = campo(griglia1, "LabelUtile1", kUtile, 0);
  LabelUtileX = campo(griglia1, "LabelUtileX", kUtile, 1);
  LabelUtile2 = campo(griglia1, "LabelUtile2", kUtile, 2);
  LabelUtilpc1 = campo(griglia1, "LabelUtilpc1", kUtilePc, 0);
  LabelUtilpcX = campo(griglia1, "LabelUtilpcX", kUtilePc, 1);
  LabelUtilpc2 = campo(griglia1, "LabelUtilpc2", kUtilePc, 2);

  // The sum row sits 8 pixels below the three-way picture: 118 + 114 + 8 = 240.
  const int rigaSomma1 = kCimaTreVie + griglia1->height() + 8;
  Label10 = etichetta(this, QStringLiteral("Somma in gioco"), QRect(8, rigaSomma1, 122, 26),
                      carattere("Arial", 9, true), Qt::AlignRight | Qt::AlignVCenter);
  Label10->setObjectName(QStringLiteral("Label10"));
  TextEuroTotali = casellaSomma(this, "TextEuroTotali", QRect(134, rigaSomma1, 76, 26));
  Label5 = etichetta(this, QStringLiteral("€"), QRect(212, rigaSomma1, 16, 26), carattere("Arial", 12, true),
                     Qt::AlignCenter);
  Label5->setObjectName(QStringLiteral("Label5"));
  Command1 = new QPushButton(QStringLiteral("Calcola"), this);
  Command1->setObjectName(QStringLiteral("Command1"));
  Command1->setGeometry(234, rigaSomma1, 96, 26);
  Command1->setFont(carattere("Verdana", 8.25));
  LabelNota = nota(this, "LabelNota", kShape2.adjusted(8, 2, -8, -2));

  // Two-way section.
  auto* griglia2 = new Intestazione(this, kArancio, {QStringLiteral("A"), QStringLiteral("B")});
  // The two-way picture starts 4 pixels below the section top, at 334, and is 84 pixels tall, so
  // rigaSomma2 below is 334 + 84 + 24 = 442.
  griglia2->move(8, kCimaDueVie + 4);
  const QColor arancino(255, 192, 128);
  Text_Ev1 = casellaQuota(griglia2, "Text_Ev1", 0, arancino);
  Text_Ev2 = casellaQuota(griglia2, "Text_Ev2", 1, arancino);
  for (int i = 1; i <= 2; ++i) Command4[i] = pulsanteAuto(griglia2, QStringLiteral("Command4_%1").arg(i), i - 1);
  LabelE_Gest1 = campo(griglia2, "LabelE_Gest1", kPicchetto, 0);
  LabelE_Gest2 = campo(griglia2, "LabelE_Gest2", kPicchetto, 1);
  LabelE_Punt1 = campo(griglia2, "LabelE_Punt1", kPuntata, 0);
  LabelE_punt2 = campo(griglia2, "LabelE_punt2", kPuntata, 1);
  LabelE_Ricavo1 = campo(griglia2, "LabelE_Ricavo1", kRicavo, 0);
  LabelE_Ricavo2 = campo(griglia2, "LabelE_Ricavo2", kRicavo, 1);
  LabelE_Utile1 = campo(griglia2, "LabelE_Utile1", kUtile, 0);
  LabelE_Utile2 = campo(griglia2, "LabelE_Utile2", kUtile, 1);
  LabelE_Utilepc1 = campo(griglia2, "LabelE_Utilepc1", kUtilePc, 0);
  LabelE_Utilepc2 = campo(griglia2, "LabelE_Utilepc2", kUtilePc, 1);

  const int rigaSomma2 = griglia2->y() + griglia2->height() + 24;
  Label1 = etichetta(this, QStringLiteral("Somma"), QRect(8, rigaSomma2, 122, 26), carattere("Arial", 9, true),
                     Qt::AlignRight | Qt::AlignVCenter);
  Label1->setObjectName(QStringLiteral("Label1"));
  TextEurototali2 = casellaSomma(this, "TextEurototali2", QRect(134, rigaSomma2, 76, 26));
  Label6 = etichetta(this, QStringLiteral("€"), QRect(212, rigaSomma2, 16, 26), carattere("Arial", 12, true),
                     Qt::AlignCenter);
  Label6->setObjectName(QStringLiteral("Label6"));
  Command2 = new QPushButton(QStringLiteral("Calcola"), this);
  Command2->setObjectName(QStringLiteral("Command2"));
  Command2->setGeometry(234, rigaSomma2, 96, 26);
  Command2->setFont(carattere("Verdana", 8.25));
  // The "Puntata" caption sits 19 pixels above the sum row, over the + and − buttons.
  Label7 = etichetta(this, QStringLiteral("Puntata"), QRect(348, rigaSomma2 - 19, 88, 16), carattere("Arial", 9, true),
                     Qt::AlignCenter);
  Label7->setObjectName(QStringLiteral("Label7"));
  ComPuntPiu = new QPushButton(QStringLiteral("+"), this);
  ComPuntPiu->setObjectName(QStringLiteral("ComPuntPiu"));
  ComPuntPiu->setGeometry(350, rigaSomma2 - 2, 40, 30);
  ComPuntMeno = new QPushButton(QStringLiteral(" - "), this);
  ComPuntMeno->setObjectName(QStringLiteral("ComPuntMeno"));
  ComPuntMeno->setGeometry(394, rigaSomma2 - 2, 40, 30);
  for (QPushButton* b : {ComPuntPiu, ComPuntMeno}) b->setFont(carattere("MS Sans Serif", 13.5));
  LabelE_Nota = nota(this, "LabelE_Nota", kShape1.adjusted(8, 2, -8, -2));

  // Enter moves on through the odds to the calculate button.
  for (QLineEdit* t : {TextQ1, TextQX, TextQ2, Text_Ev1, Text_Ev2}) t->installEventFilter(this);
  setTabOrder(TextQ1, TextQX);
  setTabOrder(TextQX, TextQ2);
  setTabOrder(TextQ2, TextEuroTotali);
  setTabOrder(TextEuroTotali, Command1);
  setTabOrder(Command1, Text_Ev1);
  setTabOrder(Text_Ev1, Text_Ev2);
  setTabOrder(Text_Ev2, TextEurototali2);
  setTabOrder(TextEurototali2, Command2);

  // Every handler is wrapped in protetto, so an error thrown by the engine or a parse reaches the
  // user as a message and does not leave the Qt slot.
  connect(Command1, &QPushButton::clicked, this, [this] { protetto([this] { Command1_Click(); }); });
  connect(Command2, &QPushButton::clicked, this, [this] { protetto([this] { Command2_Click(); }); });
  for (int i = 1; i <= 3; ++i)
    connect(Command3[i], &QPushButton::clicked, this, [this, i] { protetto([this, i] { Command3_Click(i); }); });
  for (int i = 1; i <= 2; ++i)
    connect(Command4[i], &QPushButton::clicked, this, [this, i] { protetto([this, i] { Command4_Click(i); }); });
  connect(ComPuntPiu, &QPushButton::clicked, this, [this] { protetto([this] { ComPuntPiu_Click(); }); });
  connect(ComPuntMeno, &QPushButton::clicked, this, [this] { protetto([this] { ComPuntMeno_Click(); }); });
}

// The title comes from text 206, with "Sure Bet" as its fallback; an empty result keeps the title
// set in the constructor.
void FormBet::Form_Load() {
  const QString titolo = Get_Testo(206, QStringLiteral("Sure Bet"));
  if (!titolo.isEmpty()) setWindowTitle(titolo);
  testo(Command1, 211);
  testo(Command2, 211);
  for (int i = 1; i <= 3; ++i) testo(Command3[i], 209);
  for (int i = 1; i <= 2; ++i) testo(Command4[i], 209);
  testo(Label7, 212);
  testo(Label4, 213);
  testo(Label2, 214);
  testo(Label3, 215);
  testo(Label1, 216);
  testo(Label10, 217);
  Centra_Form(*this);
}

// `linea` draws a 2-pixel rule across the full width and `strisce` draws 4-pixel stripes on both
// window edges. Green frames the three-way section from 112 down to 322, orange frames the two-way
// section from 326 down to 524.
void FormBet::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const auto linea = [&](int y, QColor c) { p.fillRect(QRect(0, y, width(), 2), c); };
  const auto strisce = [&](int cima, int fondo, QColor c) {
    p.fillRect(QRect(0, cima, 4, fondo - cima), c);
    p.fillRect(QRect(width() - 4, cima, 4, fondo - cima), c);
  };
  linea(112, kVerde);
  strisce(kCimaTreVie - 4, kFondoTreVie, kVerde);
  linea(kFondoTreVie, kVerde);
  linea(kFondoTreVie + 4, kArancio);
  strisce(kCimaDueVie, kFondoDueVie, kArancio);
  linea(kFondoDueVie, kArancio);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(kGrigio, 1));
  p.setBrush(Qt::NoBrush);
  for (const QRect& r : {kShape2, kShape1}) p.drawRoundedRect(QRectF(r).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
}

// Events other than key presses go to the base filter untouched.
bool FormBet::eventFilter(QObject* obj, QEvent* e) {
  if (e->type() != QEvent::KeyPress) return QWidget::eventFilter(obj, e);
  auto* box = qobject_cast<QLineEdit*>(obj);
  QWidget* seguente = nullptr;
  // Each filtered box has a successor for Enter: the next odds box, or the section's calculate
  // button after the last one.
  if (obj == TextQ1) seguente = TextQX;
  else if (obj == TextQX) seguente = TextQ2;
  else if (obj == TextQ2) seguente = Command1;
  else if (obj == Text_Ev1) seguente = Text_Ev2;
  else if (obj == Text_Ev2) seguente = Command2;
  // An object with no successor is not one of the five odds boxes and gets the default handling.
  if (!box || !seguente) return QWidget::eventFilter(obj, e);

  // In every odds box a point becomes a comma and Enter moves on. Only the box of sign 1 takes
  // nothing but digits and the comma; the others let any key in, and the calculate, search and
  // stake buttons refuse a text that is no odd above 1 with their message. Keys that type
  // nothing (arrows, Tab, shortcuts) pass everywhere.
  const int tasto = keyAscii(static_cast<QKeyEvent*>(e));
  // 13 is the carriage return; returning true swallows the key after focus moves on.
  if (tasto == 13) {
    seguente->setFocus(Qt::TabFocusReason);
    return true;
  }
  // The comma is inserted at the cursor in place of the point, and the point itself is swallowed.
  if (tasto == '.') {
    box->insert(QStringLiteral(","));
    return true;
  }
  // In every box but TextQ1, other keys go through as typed.
  if (obj != TextQ1) return false;
  // Backspace (8), Tab (9) and Escape (27) pass along with digits and the comma; returning true
  // for anything else drops that key.
  if (tasto == -1 || tasto == 8 || tasto == 9 || tasto == 27 || tasto == ',' || (tasto >= '0' && tasto <= '9'))
    return false;
  return true;
}

// --- calculations -----------------------------------------------------------------------------

double FormBet::GetUtile1X2() {
  // A sum that cannot be read throws error 13, which protetto reports. The three odds go to the
  // engine in the order 1, X, 2.
  const std::optional<double> somma = sure::Leggi_Somma(TextEuroTotali->text());
  if (!somma) throw HelperError(13, QStringLiteral("Type mismatch"));
  const sure::Risultato r = sure::Calcola(*somma, {sure::Leggi_Quota(TextQ1->text()), sure::Leggi_Quota(TextQX->text()),
                                                   sure::Leggi_Quota(TextQ2->text())});
  // Campi_TreVie returns one row of fields per outcome in the order 1, X, 2, matching the rows of
  // the heading picture.
  const std::vector<sure::Campi> c = sure::Campi_TreVie(r);
  mostraCampi(c[0], LabelGest1, LabelPunt1, LabelRicavo1, LabelUtile1, LabelUtilpc1);
  mostraCampi(c[1], LabelGestX, LabelPuntX, LabelRicavoX, LabelUtileX, LabelUtilpcX);
  mostraCampi(c[2], LabelGest2, LabelPunt2, LabelRicavo2, LabelUtile2, LabelUtilpc2);
  LabelNota->setText(sure::Nota(r.P));
  // Returns the engine's P, the same figure the note is built from.
  return r.P;
}

// This is the two-way counterpart of GetUtile1X2, reading the second sum box and the A and B odds.
double FormBet::Calcola2Eventi() {
  const std::optional<double> somma = sure::Leggi_Somma(TextEurototali2->text());
  if (!somma) throw HelperError(13, QStringLiteral("Type mismatch"));
  const sure::Risultato r =
      sure::Calcola(*somma, {sure::Leggi_Quota(Text_Ev1->text()), sure::Leggi_Quota(Text_Ev2->text())});
  const std::vector<sure::Campi> c = sure::Campi_DueVie(r);
  mostraCampi(c[0], LabelE_Gest1, LabelE_Punt1, LabelE_Ricavo1, LabelE_Utile1, LabelE_Utilepc1);
  mostraCampi(c[1], LabelE_Gest2, LabelE_punt2, LabelE_Ricavo2, LabelE_Utile2, LabelE_Utilepc2);
  LabelE_Nota->setText(sure::Nota(r.P));
  return r.P;
}

// On an invalid sum it shows message 2800, moves focus to the box and returns false; otherwise it
// stores the sum in `somma`.
bool FormBet::sommaValida(QLineEdit* box, double& somma) {
  const std::optional<double> s = sure::Leggi_Somma(box->text());
  if (!s) {
    avviso(2800, "La somma in gioco deve essere un numero maggiore di 0.", MsgIcon::Information, this);
    box->setFocus();
    return false;
  }
  somma = *s;
  return true;
}

void FormBet::Command1_Click() {
  for (QLineEdit* t : {TextQ1, TextQX, TextQ2}) {
    // Written as !(q > 1), so a value that compares false, NaN included, is refused as well as
    // values of 1 or below.
    if (!(sure::Leggi_Quota(t->text()) > 1)) {
      avviso(527, "Le quote 1 X 2 devono contenere un valore maggiore di 1", MsgIcon::Information, this);
      return;
    }
  }
  double somma = 0;
  if (!sommaValida(TextEuroTotali, somma)) return;
  // GetUtile1X2 reads the sum box again itself; the check just above only decides whether to show
  // the message first.
  GetUtile1X2();
}

void FormBet::Command2_Click() {
  for (QLineEdit* t : {Text_Ev1, Text_Ev2}) {
    if (!(sure::Leggi_Quota(t->text()) > 1)) {
      avviso(528, "Le quote A B devono contenere un valore maggiore di 1", MsgIcon::Information, this);
      return;
    }
  }
  double somma = 0;
  if (!sommaValida(TextEurototali2, somma)) return;
  Calcola2Eventi();
}

void FormBet::Command3_Click(int Index) {
  // Only buttons 1 to 3 exist; any other index does nothing.
  if (Index < 1 || Index > 3) return;
  const std::array<QLineEdit*, 3> caselle{TextQ1, TextQX, TextQ2};
  std::vector<double> quote;
  for (QLineEdit* t : caselle) quote.push_back(sure::Leggi_Quota(t->text()));
  for (double q : quote) {
    if (!(q > 1)) {
      avviso(532, "Le quote devono contenere un valore maggiore di 1", MsgIcon::Information, this);
      return;
    }
  }
  double somma = 0;
  if (!sommaValida(TextEuroTotali, somma)) return;

  // The candidates are tried on the figures alone; the window shows the end state only, as no
  // event runs while the search goes on.
  const std::optional<double> trovata =
      sure::Quota_Minima(sure::kPrimaTreVie, sure::kUltimaTreVie, [&](double candidata) {
        std::vector<double> prova = quote;
        prova[Index - 1] = candidata;
        return sure::Calcola(somma, prova).P;
      });
  if (trovata) {
    // The found odd is written with Testo_Semplice and then the whole section is recalculated from
    // the boxes.
    caselle[Index - 1]->setText(sure::Testo_Semplice(*trovata));
    GetUtile1X2();
    return;
  }
  // When no odd is found, every box is rewritten from its parsed value and the section is still
  // recalculated, so the fields match the odds shown before message 533 appears.
  for (size_t i = 0; i < caselle.size(); ++i) caselle[i]->setText(sure::Testo_Semplice(quote[i]));
  GetUtile1X2();
  avviso(533, "Una o più quote sono troppo basse, non è possibile calcolare un minimo utile", MsgIcon::None, this);
}

void FormBet::Command4_Click(int Index) {
  if (Index < 1 || Index > 2) return;
  const std::array<QLineEdit*, 2> caselle{Text_Ev1, Text_Ev2};
  std::vector<double> quote;
  for (QLineEdit* t : caselle) quote.push_back(sure::Leggi_Quota(t->text()));
  for (double q : quote) {
    if (!(q > 1)) {
      avviso(528, "Le quote A B devono contenere un valore maggiore di 1", MsgIcon::Information, this);
      return;
    }
  }
  double somma = 0;
  if (!sommaValida(TextEurototali2, somma)) return;

  // Unlike the three-way search, the upper bound depends on the clicked box: its current odd plus
  // kMargineDueVie. An odd of 2.0, for example, is searched from kPrimaDueVie up to 2.0 +
  // kMargineDueVie.
  const std::optional<double> trovata = sure::Quota_Minima(
      sure::kPrimaDueVie, quote[Index - 1] + sure::kMargineDueVie, [&](double candidata) {
        std::vector<double> prova = quote;
        prova[Index - 1] = candidata;
        return sure::Calcola(somma, prova).P;
      });
  if (trovata) {
    caselle[Index - 1]->setText(sure::Testo_Semplice(*trovata));
    Calcola2Eventi();
    return;
  }
  for (size_t i = 0; i < caselle.size(); ++i) caselle[i]->setText(sure::Testo_Semplice(quote[i]));
  Calcola2Eventi();
  avviso(535, "Una delle è troppo bassa, non è possibile calcolare un minimo utile", MsgIcon::None, this);
}

void FormBet::ComPuntPiu_Click() { spostaPuntata(true); }

void FormBet::ComPuntMeno_Click() { spostaPuntata(false); }

void FormBet::spostaPuntata(bool piu) {
  // Pending events run before the boxes are read, so a paint or edit already queued is handled
  // first.
  QCoreApplication::processEvents();
  const double quotaA = sure::Leggi_Quota(Text_Ev1->text());
  const double quotaB = sure::Leggi_Quota(Text_Ev2->text());
  if (!(quotaA > 1) || !(quotaB > 1)) {
    avviso(528, "Le quote A B devono contenere un valore maggiore di 1", MsgIcon::Information, this);
    return;
  }
  // With no stake shown yet, a full calculation runs first. If the B stake is still empty
  // afterwards, the calculation showed its own message, so this returns without another.
  if (LabelE_punt2->text().isEmpty()) {
    Command2_Click();
    if (LabelE_punt2->text().isEmpty()) return;  // the calculation was refused
  }
  double somma = 0;
  if (!sommaValida(TextEurototali2, somma)) return;
  // The A stake is read back from its result field's text; a text that cannot be read throws error
  // 13.
  const std::optional<double> puntataA = sure::Leggi_Importo(LabelE_Punt1->text());
  if (!puntataA) throw HelperError(13, QStringLiteral("Type mismatch"));

  const std::optional<sure::Spostamento> s = sure::Sposta_Puntata(somma, quotaA, quotaB, *puntataA, piu);
  // When the engine offers no shift, the fields stay as they were.
  if (!s) return;
  const sure::CampiSpostamento c = sure::Campi_Spostamento(somma, *s);
  mostraCampi(c.a, nullptr, LabelE_Punt1, LabelE_Ricavo1, LabelE_Utile1, LabelE_Utilepc1);
  mostraCampi(c.b, nullptr, LabelE_punt2, LabelE_Ricavo2, LabelE_Utile2, LabelE_Utilepc2);
  LabelE_Nota->setText(c.nota);
}

// Runs `fn`; a HelperError gives its number and description, any other std::exception gives number
// 0 and its what() text. The message shows the module heading, the error number, the description
// and a Yes/No question; exceptions of other types are not caught here.
void FormBet::protetto(const std::function<void()>& fn) {
  int numero = 0;
  QString descrizione;
  try {
    fn();
    return;
  } catch (const HelperError& e) {
    numero = e.number();
    descrizione = e.description();
  } catch (const std::exception& e) {
    descrizione = QString::fromLocal8Bit(e.what());
  }
  MsgBox(Get_Testo(2801, QStringLiteral("E' stato riscontrato un errore nel modulo SUREBET.")) + QLatin1Char('\n') +
             Get_Testo(403, QStringLiteral("Errore n°")) + QString::number(numero) + QLatin1Char('\n') + descrizione +
             QStringLiteral("\n\n") + Get_Testo(404, QStringLiteral("Ignorare l'errore e continuare?")),
         MsgButtons::YesNo, MsgIcon::Critical, QString(), this);
}
