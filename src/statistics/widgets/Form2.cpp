/*
 * A championship statistics window: a top grid holds one row per championship with its sign and
 * goal figures. Tabbed pages below hold the chosen championship's standings, its months and
 * fixtures, and a per-team figures grid. costruisci lays the widgets out in twips and routes their
 * signals through gestore, so a thrown error shows the error box. Form_Load sets texts and nation
 * lists, and the first activation fills both grids. Clicking a championship row sets Naz_Sce and
 * Ser_Sce, which the calendar, standings, team list and team grid all read; ITALIA and A are used
 * when they are empty. The championship fill processes events between rows, so it checks a
 * QPointer and a generation counter to decide whether to go on.
 */
#include "statistics/widgets/Form2.h"

#include "controls/Bandiere.h"
#include "controls/Pulsantex.h"
#include "core/Globals.h"
#include "core/Helpers.h"
#include "core/Locale.h"
#include "core/Lookups.h"
#include "core/Texts.h"
#include "platform/Database.h"
#include "platform/widgets/FilledPanel.h"
#include "platform/widgets/FlexGrid.h"
#include "platform/widgets/Twips.h"
#include "platform/widgets/WinColor.h"
#include "platform/widgets/WindowActivation.h"
#include "platform/widgets/WindowHelpers.h"
#include "statistics/Campionati.h"
#include "statistics/widgets/Errori.h"
#include "statistics/widgets/Tabellone.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTextDocument>

using statistiche::Passi;
using statistiche::testoCella;

namespace {

constexpr int kLarghezza = 10875;  // twips, the inside of the window
constexpr int kCornice = 450;      // twips of title bar and borders in the window's outer height
// The outer height in twips, title bar and borders included; the client area is resized to this
// less kCornice.
constexpr int kAltezzaDisegno = 10920;

QFont carattere(const char* faccia, double punti, bool grassetto = false) {
  QFont f(QString::fromLatin1(faccia));
  f.setPointSizeF(punti);
  f.setBold(grassetto);
  return f;
}

// Keeps the text set at construction when no translated text is found.
template <class W>
void testo(W* w, int id) {
  const QString t = Get_Testo(id);
  if (!t.isEmpty()) w->setText(t);
}

// A plain rectangle outline over its whole widget.
class Riquadro : public QWidget {
 public:
  // Lets clicks through to widgets underneath, such as GridNaz under Shape1.
  Riquadro(QWidget* parent, const QColor& colore) : QWidget(parent), colore_(colore) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setPen(colore_);
    // Drawn one pixel in from the right and bottom, so those edges fall inside the widget.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
  }

 private:
  QColor colore_;
};

// The sort pictures of a header cell: a small triangle pointing up (ascending) or down.
QPixmap figuraOrdine(const QString& nome) {
  // Each picture is built once, on first request, and reused. Any name other than ord_ASC
  // (compared in any case) gives the descending picture.
  static QPixmap asc, desc;
  QPixmap& pm = nome.compare(QLatin1String("ord_ASC"), Qt::CaseInsensitive) == 0 ? asc : desc;
  if (pm.isNull()) {
    pm = QPixmap(9, 9);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 220, 0));
    // The direction follows from which of the two statics is being drawn.
    const bool su = &pm == &asc;
    const QPointF punte[3] = {su ? QPointF(4.5, 1) : QPointF(4.5, 8), su ? QPointF(0.5, 8) : QPointF(0.5, 1),
                              su ? QPointF(8.5, 8) : QPointF(8.5, 1)};
    p.drawPolygon(punte, 3);
  }
  return pm;
}

// Widget signal handlers run here. An error shows the box with no first line, and the answer is
// ignored because there is no later step.
void gestore(const std::function<void()>& fn) {
  try {
    fn();
  } catch (const std::exception& e) {
    statistiche::boxErrore(QString(), e);
  }
}

// The settings the three grids share; columns and headings are set per grid.
void impostaGriglia(FlexGrid* g) {
  g->setBackColorBkg(Qt::white);
  g->setScrollTrack(true);
  g->setScrollBars(FlexGrid::ScrollBars::Vertical);
  g->setSelectionMode(FlexGrid::SelectionMode::Free);
  g->setFocusRect(FlexGrid::FocusRect::None);
  g->setBorder(false);
  g->setBackColorSel(winColor(Colore_Testo_Sel));
  g->setForeColorSel(Qt::black);
}

const QColor kAzzurro(190, 224, 255), kGrigio(239, 239, 239);

}  // namespace

// The order matters: the widgets exist before Form_Load sets their texts. The activation callback
// is made last, so Form_Activate never meets a half-built window.
Form2::Form2(QWidget* parent) : QWidget(parent, Qt::Window) {
  setObjectName(QStringLiteral("Form2"));
  setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint |
                 Qt::CustomizeWindowHint);
  setAttribute(Qt::WA_DeleteOnClose);
  fillBackground(this, Qt::white);
  setFont(carattere("Verdana", 9));
  setWindowTitle(QStringLiteral("Statistiche Campionato"));
  // Set before resize, since Height() compares against it.
  altezza_ = kAltezzaDisegno;
  resize(twips::toPx(kLarghezza), twips::toPx(kAltezzaDisegno - kCornice));
  costruisci();
  Form_Load();
  attivazione_ = new WindowActivation(this, [this] { gestore([this] { Form_Activate(); }); });
}

Form2::~Form2() = default;

// While the window keeps the height setHeight gave it, the stored twips come back unchanged. After
// a user resize they are derived from the pixels.
int Form2::Height() const {
  // Twips kept as set: pixels would round them (2170 twips are not a whole number of pixels).
  return twips::toPx(altezza_ - kCornice) == height() ? altezza_ : twips::fromPx(height()) + kCornice;
}

void Form2::setHeight(int h) {
  altezza_ = h;
  // Kept to at least one pixel, because Check3_Click may pass a grid height of 0.
  resize(width(), qMax(1, twips::toPx(h - kCornice)));
}

void Form2::costruisci() {
  auto* base = new FilledPanel(this);  // Picture1(1)
  base->setObjectName(QStringLiteral("Picture1_1"));
  // 12000 twips high, taller than the window, so the panel still covers the client area when
  // details make the window grow.
  base->setGeometry(0, 0, twips::toPx(kLarghezza), twips::toPx(12000));

  Check1 = new QCheckBox(QStringLiteral("%PERCENTUALI"), base);
  Check1->setObjectName(QStringLiteral("Check1"));
  Check1->setGeometry(twips::rect(240, 120, 1845, 285));
  Check1->setFont(carattere("Verdana", 8.25));
  // Checked at start, so figures begin as percentages.
  Check1->setChecked(true);
  Check2 = new QCheckBox(QStringLiteral("Confronta"), base);
  Check2->setObjectName(QStringLiteral("Check2"));
  Check2->setGeometry(twips::rect(2505, 120, 1035, 270));
  Check2->setFont(carattere("Arial", 8.25));
  const int sinistre[3] = {3585, 5430, 7290};
  for (int i = 0; i < 3; ++i) {
    Combo1[i] = new QComboBox(base);
    Combo1[i]->setObjectName(QStringLiteral("Combo1_%1").arg(i));
    Combo1[i]->setGeometry(twips::rect(sinistre[i], 60, 1830, 330));
    Combo1[i]->setFont(carattere("Arial", 8.25));
    // activated fires only on a user's choice, so setCurrentIndex in Form_Load does not refill the
    // grid.
    connect(Combo1[i], &QComboBox::activated, this, [this, i](int) { gestore([this, i] { Combo1_Click(i); }); });
  }
  Command1 = new QPushButton(QStringLiteral("CHIUDI"), base);
  Command1->setObjectName(QStringLiteral("Command1"));
  Command1->setGeometry(twips::rect(9150, 30, 1590, 375));
  Command1->setFont(carattere("Arial", 8.25));

  Shape1 = new Riquadro(base, Qt::black);
  Shape1->setObjectName(QStringLiteral("Shape1"));
  GridNaz = new FlexGrid(base);
  GridNaz->setObjectName(QStringLiteral("GridNaz"));
  // Stays hidden until a fill has finished all its rows.
  GridNaz->hide();
  Shape1->setGeometry(twips::rect(180, 420, 10560, 2230));
  GridNaz->setGeometry(twips::rect(195, 450, 10530, 2170));

  Picture2 = new FilledPanel(base);
  Picture2->setObjectName(QStringLiteral("Picture2"));
  // The progress panel, raised over the grid while it fills.
  Picture2->setGeometry(twips::rect(3668, 570, 3255, 1005));
  auto* shape3 = new Riquadro(Picture2, Qt::black);
  shape3->setGeometry(twips::rect(15, 0, 3165, 600));
  PBar1 = new PBar(Picture2);
  PBar1->setObjectName(QStringLiteral("PBar1"));
  PBar1->setGeometry(twips::rect(45, 30, 3105, 285));
  Label4 = new QLabel(QStringLiteral("Elaborazione statistiche..."), Picture2);
  Label4->setObjectName(QStringLiteral("Label4"));
  Label4->setTextFormat(Qt::PlainText);
  Label4->setGeometry(twips::rect(45, 330, 3105, 240));
  Label4->setAlignment(Qt::AlignCenter);
  Label4->setFont(carattere("Verdana", 8.25));
  Label4->setAutoFillBackground(true);
  {
    QPalette p = Label4->palette();
    p.setColor(QPalette::Window, QColor(0, 192, 0));
    p.setColor(QPalette::WindowText, Qt::white);
    Label4->setPalette(p);
  }

  Check4 = new QCheckBox(QStringLiteral("In primo piano"), base);
  Check4->setObjectName(QStringLiteral("Check4"));
  Check4->setFont(carattere("Verdana", 8.25));
  Check3 = new QCheckBox(QStringLiteral("Visualizza dettagli"), base);
  Check3->setObjectName(QStringLiteral("Check3"));
  Check3->setFont(carattere("Verdana", 8.25));
  Check3->setChecked(true);

  SSActiveTabs1 = new QTabWidget(base);
  SSActiveTabs1->setObjectName(QStringLiteral("SSActiveTabs1"));
  SSActiveTabs1->setGeometry(twips::rect(135, 2670, 10560, 7680));
  QWidget* pagine[3];
  // The pages are made without a parent; addTab gives them one.
  for (QWidget*& p : pagine) {
    p = new FilledPanel;
    p->setFont(carattere("Verdana", 9));
  }
  SSActiveTabs1->addTab(pagine[0], QStringLiteral("Tabellone"));
  SSActiveTabs1->addTab(pagine[1], QStringLiteral("Calendario"));
  SSActiveTabs1->addTab(pagine[2], QStringLiteral("Statistiche Squadre"));
  // tabBarClicked gives a 0-based index, passed on as 1 to 3. It also fires for the tab already
  // shown.
  connect(SSActiveTabs1->tabBar(), &QTabBar::tabBarClicked, this,
          [this](int i) { gestore([this, i] { SSActiveTabs1_TabClick(i + 1); }); });

  // Tab 1: the standings, as large as the page.
  Tabellone1 = new Tabellone(pagine[0]);
  Tabellone1->setObjectName(QStringLiteral("Tabellone1"));
  Tabellone1->setGeometry(twips::rect(45, 0, 10410, 7170));

  // Tab 2: months, teams and fixtures.
  List1 = new QListWidget(pagine[1]);
  List1->setObjectName(QStringLiteral("List1"));
  List1->setGeometry(twips::rect(45, 120, 1305, 3390));
  Line1 = new Riquadro(pagine[1], QColor(128, 128, 128));
  Line1->setGeometry(twips::toPx(1395), twips::toPx(45), 1, twips::toPx(6990));
  List2 = new QListWidget(pagine[1]);
  List2->setObjectName(QStringLiteral("List2"));
  List2->setGeometry(twips::rect(1470, 120, 8970, 1200));
  List2->setFont(carattere("Verdana", 8.25));
  // Four columns: the entries run down a column and on into the next.
  List2->setFlow(QListView::TopToBottom);
  List2->setWrapping(true);
  List2->setResizeMode(QListView::Adjust);
  List2->setGridSize(QSize(List2->width() / 4 - 2, 16));
  MSFlexGrid1 = new FlexGrid(pagine[1]);
  MSFlexGrid1->setObjectName(QStringLiteral("MSFlexGrid1"));
  MSFlexGrid1->setGeometry(twips::rect(1455, 1365, 9015, 5535));
  // Shown only once a month or a team is clicked.
  MSFlexGrid1->hide();
  connect(List1, &QListWidget::itemClicked, this, [this] { gestore([this] { List1_Click(); }); });
  connect(List2, &QListWidget::itemClicked, this, [this] { gestore([this] { List2_Click(); }); });

  // Tab 3: the team grid.
  const char* opzioni[3] = {"Casa", "Fuori", "Tutte"};
  for (int i = 0; i < 3; ++i) {
    Option1[i] = new QRadioButton(QString::fromLatin1(opzioni[i]), pagine[2]);
    Option1[i]->setObjectName(QStringLiteral("Option1_%1").arg(i));
    Option1[i]->setGeometry(twips::rect(180 + 1020 * i, 150, 945, 270));
    connect(Option1[i], &QRadioButton::clicked, this, [this, i] { gestore([this, i] { Option1_Click(i); }); });
  }
  // Matches the type 2 (all matches) fill made on first activation.
  Option1[2]->setChecked(true);
  Label1 = new QLabel(QStringLiteral("cliccare sull'intestazione per ordinare le colonne"), pagine[2]);
  Label1->setObjectName(QStringLiteral("Label1"));
  Label1->setTextFormat(Qt::PlainText);
  Label1->setGeometry(twips::rect(5010, 210, 5355, 225));
  Label1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  GridStatSq = new FlexGrid(pagine[2]);
  GridStatSq->setObjectName(QStringLiteral("GridStatSq"));
  GridStatSq->setGeometry(twips::rect(105, 450, 10380, 6645));

  connect(Check1, &QCheckBox::clicked, this, [this] { gestore([this] { Check1_Click(); }); });
  connect(Check2, &QCheckBox::clicked, this, [this] { gestore([this] { Check2_Click(); }); });
  connect(Check3, &QCheckBox::clicked, this, [this] { gestore([this] { Check3_Click(); }); });
  connect(Check4, &QCheckBox::clicked, this, [this] { gestore([this] { Check4_Click(); }); });
  connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
  connect(GridNaz, &FlexGrid::mouseDown, this,
          [this] { gestore([this] { GridNaz_MouseDown(GridNaz->mouseRow(), GridNaz->mouseCol()); }); });
  connect(GridNaz, &FlexGrid::mouseUp, this, [this] { gestore([this] { GridNaz_MouseUp(GridNaz->mouseRow()); }); });
  connect(GridNaz, &FlexGrid::selChange, this, [this] { GridNaz_SelChange(); });
  connect(GridStatSq, &FlexGrid::mouseDown, this,
          [this] { gestore([this] { GridStatSq_MouseDown(GridStatSq->mouseRow(), GridStatSq->mouseCol()); }); });
}

// Fills every caption from the translated texts, centres the window, and adds each nation to the
// three comparison lists after a blank entry. When the Italian first series has standings, they
// are shown at start.
void Form2::Form_Load() {
  const QString titolo = Get_Testo(46, QStringLiteral("Statistiche Campionato"));
  if (!titolo.isEmpty()) setWindowTitle(titolo);
  testo(Check1, 53);
  testo(Check2, 52);
  testo(Check3, 49);
  testo(Check4, 47);
  const QString suggerimento = Get_Testo(48);
  if (!suggerimento.isEmpty()) Check4->setToolTip(Qt::convertFromPlainText(suggerimento, Qt::WhiteSpaceNormal));
  testo(Command1, 51);
  testo(Label1, 57);
  testo(Label4, 50);
  testo(Option1[0], 56);
  testo(Option1[1], 55);
  testo(Option1[2], 54);
  const int schede[3] = {2066, 2065, 2067};
  for (int i = 0; i < 3; ++i) {
    const QString t = Get_Testo(schede[i]);
    if (!t.isEmpty()) SSActiveTabs1->setTabText(i, t);
  }
  Centra_Form(*this);
  PBar1->Min();
  // Places the check boxes and the grid for the starting height.
  Form_Resize();

  const QStringList nazioni = Nazioni_Elenco();
  for (QComboBox* c : Combo1) {
    c->clear();
    c->addItem(QStringLiteral(" "));
  }
  for (const QString& nazione : nazioni) {
    // Names are English when the interface language id is 9, and all are in capitals.
    const QString voce = (Lingua_LCID == 9 ? Get_Nome_Nazione(nazione, QStringLiteral("ENG")) : nazione).toUpper();
    for (QComboBox* c : Combo1) c->addItem(voce);
  }
  for (QComboBox* c : Combo1) c->setCurrentIndex(-1);  // nothing shows until an entry is chosen
  if (Conta_Tabellone(QStringLiteral("ITALIA"), QStringLiteral("A")) > 0) {
    Inizializza_Calendario(QStringLiteral("ITALIA"), QStringLiteral("A"));
    Tabellone1->Carica_Tabellone(QStringLiteral("ITALIA"), QStringLiteral("A"));
  }
}

// Does its work once, since Tag stays empty until both grids are filled. The championship fill
// processes events, so an activation during it re-enters here and starts a newer fill, which makes
// the first one stop.
void Form2::Form_Activate() {
  if (!Tag.isEmpty()) return;
  repaint();
  // The window deletes itself on close, and the fill below may let that happen.
  QPointer<Form2> self(this);
  Inizializza_GridNaz(QString(), QString(), QString());
  if (!self) return;
  Inizializza_GridStatSq(2);
  Tag = QStringLiteral("ZZ");
}

void Form2::resizeEvent(QResizeEvent*) { Form_Resize(); }

// Heights are in twips. With details shown, the grid takes the height less 8750 and the tabs start
// 500 below that: a window of 11550 gives a 2800 grid with tabs at 3300. Below 8600 nothing moves.
// Without details the grid takes the height less 1450.
void Form2::Form_Resize() {
  // Skips resizes that arrive before the check box exists.
  if (!Check3) return;
  const int h = Height();
  int alto = altezzaGriglia_;
  if (Check3->isChecked()) {
    if (h < 8600) return;
    alto = h - 8750;
    SSActiveTabs1->move(SSActiveTabs1->x(), twips::toPx(alto + 500));
  } else {
    alto = h - 1450;
  }
  // A window lower than the margins leaves the grid without height, never negative.
  altezzaGriglia_ = qMax(0, alto);
  GridNaz->resize(GridNaz->width(), twips::toPx(altezzaGriglia_));
  // The check boxes sit 110 twips below the grid's bottom, since the grid starts at 450.
  Check4->setGeometry(twips::rect(6750, alto + 560, 1680, 225));
  Check3->setGeometry(twips::rect(8655, alto + 560, 2025, 225));
  // The frame is 60 twips taller than the grid, as at their starting 2230 and 2170.
  Shape1->resize(Shape1->width(), twips::toPx(qMax(0, alto + 60)));
}

// Refills with no comparison names, so no comparison list is passed whatever Check2 says.
void Form2::Check1_Click() { Inizializza_GridNaz(QString(), QString(), QString()); }

void Form2::Check2_Click() {
  bool scelta = false;
  // Refills only when some combo has an entry chosen; when Check2 is unchecked, the fill ignores
  // the names.
  for (QComboBox* c : Combo1) scelta = scelta || c->currentIndex() >= 0;
  QPointer<Form2> self(this);
  if (scelta) Inizializza_GridNaz(Combo1[0]->currentText(), Combo1[1]->currentText(), Combo1[2]->currentText());
  // Forgets the highlighted row in every case, even when no refill was made.
  if (self) Riga_Evid_Naz = 0;
}

void Form2::Combo1_Click(int) {
  if (Check2->isChecked())
    Inizializza_GridNaz(Combo1[0]->currentText(), Combo1[1]->currentText(), Combo1[2]->currentText());
}

void Form2::Check3_Click() {
  if (Check3->isChecked()) {
    // 11550 twips gives Form_Resize's 2800 grid.
    setHeight(11550);
    SSActiveTabs1->show();
  } else {
    SSActiveTabs1->hide();
    // The window shrinks to the grid's height. From a 2800 grid it becomes 2800 twips high, and
    // Form_Resize then leaves the grid at 2800 − 1450 = 1350.
    setHeight(altezzaGriglia_);
  }
  Form_Resize();
}

void Form2::Check4_Click() { Imposta_PrimoPiano(*this, Check4->isChecked()); }

void Form2::Command1_Click() { close(); }

// Fills GridNaz with one row per championship and 12 figure columns. Every step runs under Passi,
// so a failing step asks Yes/No and a No skips the rest. generazione_ numbers each fill and
// riempimenti_ counts those running. Because events are processed between rows, a newer fill or
// the window's deletion ends this one.
void Form2::Inizializza_GridNaz(QString Naz1, QString Naz2, QString Naz3) {
  Passi passo(Get_Testo(497, QStringLiteral("E' stato riscontrato un errore nel modulo CALE3.")));
  const int mia = ++generazione_;
  ++riempimenti_;
  QPointer<Form2> self(this);
  // Touches the member only while the window still exists.
  const auto fine = [&] {
    if (self) --riempimenti_;
  };
  FlexGrid* g = GridNaz;
  const bool pc = Check1->isChecked();
  passo([&] {
    Picture2->show();
    Picture2->raise();
  });
  // Names shown in English are turned back to their Italian form.
  if (Lingua_LCID == 9)
    for (QString* n : {&Naz1, &Naz2, &Naz3}) passo([&] { *n = Get_Nome_Nazione(*n, QStringLiteral("ITA")); });
  QStringList confronto;
  // A comparison needs Check2 and at least one non-blank name; otherwise the list is asked for
  // with no names.
  if (Check2->isChecked() && (!Naz1.trimmed().isEmpty() || !Naz2.trimmed().isEmpty() || !Naz3.trimmed().isEmpty()))
    confronto = {Naz1, Naz2, Naz3};
  std::vector<Campionato> elenco;
  passo([&] { elenco = Elenco_Campionati(confronto); });
  // No championship: one data row with an empty nation and series, counted as such.
  if (elenco.empty()) elenco.push_back(Campionato{QString(), QString(), QString()});
  const int N = int(elenco.size());
  passo([&] {
    g->setRedraw(false);
    impostaGriglia(g);
    g->setRows(N + 1);
    g->setCols(15);
    g->setFixedCols(0);
    g->setFixedRows(1);
    // The nation column takes a name such as "AFRICA CH.LEAGUE" whole and the series column the
    // longest series code ("NPL/QUEEN"); the figure columns are as wide as "100%" and their
    // headings ask ("NGOL", "PARI"/"EVEN" a little more), so that all fifteen stay within the
    // grid beside its scroll bar. Longer nation names are shortened, whole in their tooltip.
    const int larghezze[15] = {375, 2265, 1050, 540, 540, 540, 540, 540,
                               540, 540,  540,  540, 585, 555, 540};
    for (int c = 0; c < 15; ++c) {
      g->setColWidth(c, larghezze[c]);
      g->setColAlignment(c, c == 1 || c == 2 ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter);
    }
    g->setRangeBackColor(0, 0, 0, 14, QColor(102, 102, 102));
    g->setRangeForeColor(0, 0, 0, 14, Qt::white);
    g->setRangeFontName(0, 0, 0, 14, QStringLiteral("Arial"));
    g->setRangeFontSize(0, 0, 0, 14, 9);
    g->setRangeFontBold(0, 0, 0, 14, true);
    const QString intestazioni[15] = {QString(), Get_Testo(495, QStringLiteral("NAZIONE")),
                                      Get_Testo(496, QStringLiteral("SERIE")), QStringLiteral("1"), QStringLiteral("X"),
                                      QStringLiteral("2"), QStringLiteral("1T"), QStringLiteral("XT"),
                                      QStringLiteral("2T"), QStringLiteral("UN"), QStringLiteral("OV"),
                                      QStringLiteral("GOL"), QStringLiteral("NGOL"), Get_Testo(123, QStringLiteral("PARI")),
                                      Get_Testo(124, QStringLiteral("DISP"))};
    for (int c = 0; c < 15; ++c) g->setTextMatrix(0, c, intestazioni[c]);
  });
  passo([&] {
    PBar1->Min();
    PBar1->show();
    g->hide();
  });
  // Every championship's figures from one pass over the fixtures, before any event may run.
  std::vector<EsitoCampionato> esiti;
  // The resize keeps one result per row even when this step failed and its error was ignored.
  passo([&] { esiti = Statistiche_Campionati(elenco, pc); });
  esiti.resize(elenco.size());
  const QString segno = pc ? QStringLiteral("%") : QString();
  for (int i = 1; i <= N && !passo.fermo(); ++i) {
    const Campionato& c = elenco[size_t(i - 1)];
    passo([&] {
      g->setRangeFontName(i, 0, i, 14, QStringLiteral("Verdana"));
      g->setRangeFontSize(i, 0, i, 14, 8);
      g->setRangeFontBold(i, 0, i, 14, false);
      // Column 0 holds only the flag picture, with no text.
      g->setCellPicture(i, 0, flagPicture(c.sigla, 16));
      g->setCellPictureAlignment(i, 0, Qt::AlignCenter);
    });
    passo([&] {
      g->setTextMatrix(i, 1, Lingua_LCID == 9 ? Get_Nome_Nazione(c.nazione, QStringLiteral("ENG")) : c.nazione);
      g->setTextMatrix(i, 2, c.serie);
    });
    const EsitoCampionato& e = esiti[size_t(i - 1)];
    // A championship whose figures failed asks on its own. A No ends the rows here, yet the grid
    // below is still shown with the rows filled so far.
    if (e.errore && !statistiche::boxErrore(Get_Testo(497, QStringLiteral("E' stato riscontrato un errore nel modulo CALE3.")),
                                            e.numero, e.descrizione))
      break;
    passo([&] {
      const Stats& s = e.stats;
      const int32_t valori[12] = {s.S_1, s.S_X, s.S_2, s.S_1T, s.S_XT, s.S_2T, s.S_Under, s.S_Over, s.S_Gol, s.S_NoGol,
                                  s.S_Pari, s.S_Imp};
      for (int k = 0; k < 12; ++k) g->setTextMatrix(i, 3 + k, QString::number(valori[k]) + segno);
    });
    // Keeps the window responsive; any handler, including a close or a new fill, may run here.
    QCoreApplication::processEvents();
    // Unloaded meanwhile, or replaced by a newer fill started from the events: this one ends.
    if (!self) return;
    if (generazione_ != mia) return fine();
    int massimo = N, valore = i;
    PBar1->Avanzamento(massimo, valore);
    // A hidden window stops the fill and leaves the grid hidden.
    if (!isVisible()) {
      PBar1->Min();
      return fine();
    }
  }
  // After a No the progress panel stays up and the grid stays hidden.
  if (passo.fermo()) return fine();
  g->setRedraw(true);
  Picture2->hide();
  g->show();
  fine();
}

// Unless code has set selezionando_, any selection change returns the current row to 1 with no
// focus rectangle. The flag also keeps a change raised by setRow from re-entering.
void Form2::GridNaz_SelChange() {
  if (selezionando_ || GridNaz->rows() < 2) return;
  selezionando_ = true;
  GridNaz->setRow(1);
  GridNaz->setFocusRect(FlexGrid::FocusRect::None);
  selezionando_ = false;
}

// A header click (column above 0) selects the whole column under selezionando_, so SelChange
// leaves it alone, then sorts it. The direction alternates through Ord_Desc, which GridStatSq
// shares. A data-row click paints the old highlighted row back to white and the new one green. It
// remembers the row's nation and series text so that Sort_Colonna can find it after a sort.
void Form2::GridNaz_MouseDown(int riga, int colonna) {
  MSFlexGrid1->hide();
  List1->clear();
  FlexGrid* g = GridNaz;
  if (riga == 0 && colonna > 0) {
    selezionando_ = true;
    g->setRow(0);
    g->setRowSel(g->rows() - 1);
    g->setFocusRect(FlexGrid::FocusRect::Light);
    selezionando_ = false;
    Sort_Colonna(g, colonna, Ord_Desc ? QStringLiteral("DESC") : QStringLiteral("ASC"));
    Ord_Desc = !Ord_Desc;
  }
  // A remembered row beyond the grid's end (a shorter refill) is no highlight.
  if (Riga_Evid_Naz > 0 && Riga_Evid_Naz < g->rows()) {
    g->setRangeBackColor(Riga_Evid_Naz, 0, Riga_Evid_Naz, g->cols() - 1, Qt::white);
    g->setRangeForeColor(Riga_Evid_Naz, 0, Riga_Evid_Naz, g->cols() - 1, Qt::black);
  }
  if (riga >= 1 && riga < g->rows()) {
    g->setRangeBackColor(riga, 0, riga, g->cols() - 1, QColor(0, 153, 0));
    g->setRangeForeColor(riga, 0, riga, g->cols() - 1, Qt::white);
    Riga_Evid_Naz = riga;
    evidNaz1_ = g->textMatrix(riga, 1);
    evidNaz2_ = g->textMatrix(riga, 2);
  }
}

// Opens the championship the mouse was released on: its months, standings, teams and team grid.
// The team grid always shows all matches, whatever option is checked.
void Form2::GridNaz_MouseUp(int riga) {
  if (riga < 1 || riga >= GridNaz->rows()) return;
  Naz_Sce = GridNaz->textMatrix(riga, 1);
  Ser_Sce = GridNaz->textMatrix(riga, 2);
  // Names shown in English are turned back to their Italian form.
  if (Lingua_LCID == 9) Naz_Sce = Get_Nome_Nazione(Naz_Sce, QStringLiteral("ITA"));
  Inizializza_Calendario(Naz_Sce, Ser_Sce);
  Tabellone1->Carica_Tabellone(Naz_Sce, Ser_Sce);
  Inizializza_Squadre_Cal(Ser_Sce, Naz_Sce);
  Inizializza_GridStatSq(2);
  // Later fills show their progress panel further left.
  Picture2->move(twips::toPx(2400), Picture2->y());
}

// Tabs are numbered from 1. The standings tab needs nothing. For the others, when no championship
// has been chosen, ITALIA series A is taken and its teams are listed.
void Form2::SSActiveTabs1_TabClick(int tab) {
  if (tab == 1) return;
  if (!Naz_Sce.isEmpty() && !Ser_Sce.isEmpty()) return;
  Naz_Sce = QStringLiteral("ITALIA");
  Ser_Sce = QStringLiteral("A");
  Inizializza_Squadre_Cal(QStringLiteral("A"), QStringLiteral("ITALIA"));
}

// Sorts one column of GridNaz or GridStatSq and marks its header with the direction's triangle. It
// then looks up the remembered highlighted row by its column 1 and 2 text, taking the first row
// that matches. Each part is a step under Passi, but drawing is turned back on in every case.
void Form2::Sort_Colonna(FlexGrid* QualeGrid, int XCol, const QString& AscDesc) {
  Passi passo(Get_Testo(492, QStringLiteral("E' stato riscontrato un errore nel modulo CALS.")));
  FlexGrid* g = QualeGrid;
  const bool asc = AscDesc == QLatin1String("ASC");
  passo([&] { g->setRedraw(false); });
  passo([&] {
    for (int c = 0; c < g->cols(); ++c) g->setCellPicture(0, c, QPixmap());
  });
  passo([&] {
    g->setCol(XCol);
    // Only the nation and series columns of GridNaz sort as text; all other columns sort
    // numerically.
    const bool comeTesto = g == GridNaz && (XCol == 1 || XCol == 2);
    using O = FlexGrid::SortOrder;
    g->sort(XCol, comeTesto ? (asc ? O::StringAscending : O::StringDescending)
                            : (asc ? O::NumericAscending : O::NumericDescending));
  });
  passo([&] {
    g->setCellPicture(0, XCol, figuraOrdine(QStringLiteral("ord_") + AscDesc));
    g->setCellPictureAlignment(0, XCol, Qt::AlignLeft | Qt::AlignVCenter);
  });
  passo([&] {
    int& evid = g == GridNaz ? Riga_Evid_Naz : Riga_Evid_Sq;
    const QString& t1 = g == GridNaz ? evidNaz1_ : evidSq1_;
    const QString& t2 = g == GridNaz ? evidNaz2_ : evidSq2_;
    for (int r = 1; r < g->rows(); ++r)
      if (g->textMatrix(r, 1) == t1 && g->textMatrix(r, 2) == t2) {
        evid = r;
        break;
      }
  });
  g->setRedraw(true);
}

// A team row's plain look, also used to undo a highlight; azure and grey columns alternate in
// groups.
void Form2::aspettoDatiSq(int r) {
  FlexGrid* g = GridStatSq;
  g->setRangeFontName(r, 0, r, 12, QStringLiteral("Verdana"));
  g->setRangeFontSize(r, 0, r, 12, 9);
  g->setRangeFontBold(r, 0, r, 12, false);
  g->setRangeBackColor(r, 0, r, 12, Qt::white);
  g->setRangeForeColor(r, 0, r, 12, Qt::black);
  for (int c : {1, 2, 3, 7, 8, 11, 12}) g->setCellBackColor(r, c, kAzzurro);
  for (int c : {4, 5, 6, 9, 10}) g->setCellBackColor(r, c, kGrigio);
}

// Fills GridStatSq with one row per team of the chosen championship, ITALIA A when none is chosen.
// Each row comes from a Stats call by id, always in percent, with Tipo012 0 for home, 1 for away
// and 2 for all matches. Errors are not stepped here; they reach gestore.
void Form2::Inizializza_GridStatSq(int Tipo012) {
  if (Naz_Sce.isEmpty()) Naz_Sce = QStringLiteral("ITALIA");
  if (Ser_Sce.isEmpty()) Ser_Sce = QStringLiteral("A");
  Recordset rs = Squadre_Statistiche(Naz_Sce, Ser_Sce);
  FlexGrid* g = GridStatSq;
  g->setRedraw(false);
  impostaGriglia(g);
  const int n = rs.RecordCount();
  // An empty result still gets one blank data row.
  g->setRows(n == 0 ? 2 : n + 1);
  g->setCols(13);
  g->setFixedCols(0);
  g->setFixedRows(1);
  for (int c = 0; c < 13; ++c) {
    g->setColWidth(c, c == 0 ? 2700 : 615);
    g->setColAlignment(c, c == 0 ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter);
    g->setCellPicture(0, c, QPixmap());
  }
  g->setRangeBackColor(0, 0, 0, 12, QColor(102, 102, 102));
  g->setRangeForeColor(0, 0, 0, 12, Qt::white);
  g->setRangeFontName(0, 0, 0, 12, QStringLiteral("Arial"));
  g->setRangeFontSize(0, 0, 0, 12, 9);
  g->setRangeFontBold(0, 0, 0, 12, true);
  const QString intestazioni[13] = {Get_Testo(491, QStringLiteral("SQUADRA")), QStringLiteral("1"), QStringLiteral("X"),
                                    QStringLiteral("2"), QStringLiteral("1T"), QStringLiteral("XT"), QStringLiteral("2T"),
                                    QStringLiteral("UN"), QStringLiteral("OV"), QStringLiteral("GOL"),
                                    QStringLiteral("NGOL"), Get_Testo(123, QStringLiteral("PARI")),
                                    Get_Testo(124, QStringLiteral("DISP"))};
  for (int c = 0; c < 13; ++c) g->setTextMatrix(0, c, intestazioni[c]);
  if (n == 0)
    for (int c = 0; c < 13; ++c) g->setTextMatrix(1, c, QString());
  // One instance serves every team: each call to Statistiche zeroes the team figures and rewrites
  // the rest.
  Stats stats;
  for (int r = 1; !rs.EOF_(); ++r) {
    // Built as "idcampionato-idsquadra", so the team id is the second field that Statistiche
    // reads.
    const QString chiave = Valore_Stringa(rs.Field(QStringLiteral("idcampionato"))) + QLatin1Char('-') +
                           Valore_Stringa(rs.Field(QStringLiteral("idsquadra")));
    stats.Statistiche(chiave, Tipo012, true);
    aspettoDatiSq(r);
    g->setTextMatrix(r, 0, Valore_Stringa(rs.Field(QStringLiteral("squadra"))));
    const int32_t valori[12] = {stats.S_1,     stats.S_X,    stats.S_2,   stats.S_1T,    stats.S_XT,   stats.S_2T,
                                stats.S_Under, stats.S_Over, stats.S_Gol, stats.S_NoGol, stats.S_Pari, stats.S_Imp};
    for (int k = 0; k < 12; ++k) g->setTextMatrix(r, 1 + k, QString::number(valori[k]) + QLatin1Char('%'));
    rs.MoveNext();
    g->setRowHeight(r, 300);
  }
  g->setRedraw(true);
}

void Form2::Option1_Click(int Index) { Inizializza_GridStatSq(Index); }

// Works like GridNaz_MouseDown, but the highlight uses the win colour and an old highlight is
// undone by aspettoDatiSq. Redraw is off while the rows change.
void Form2::GridStatSq_MouseDown(int riga, int colonna) {
  FlexGrid* g = GridStatSq;
  if (riga == 0 && colonna > 0) {
    g->setRow(0);
    g->setRowSel(g->rows() - 1);
    g->setFocusRect(FlexGrid::FocusRect::Light);
    Sort_Colonna(g, colonna, Ord_Desc ? QStringLiteral("DESC") : QStringLiteral("ASC"));
    Ord_Desc = !Ord_Desc;
  }
  g->setRedraw(false);
  // A remembered row beyond the grid's end (a shorter refill) is no highlight.
  if (Riga_Evid_Sq > 0 && Riga_Evid_Sq < g->rows()) {
    aspettoDatiSq(Riga_Evid_Sq);
    g->setCol(0);
  }
  if (riga > 0 && riga < g->rows()) {
    g->setRow(riga);
    g->setColSel(g->cols() - 1);
    g->setRangeBackColor(riga, 0, riga, 12, winColor(Colore_Vinta));
    g->setRangeForeColor(riga, 0, riga, 12, Qt::white);
    Riga_Evid_Sq = riga;
    evidSq1_ = g->textMatrix(riga, 1);
    evidSq2_ = g->textMatrix(riga, 2);
  }
  g->setRedraw(true);
}

// Lists the championship's months. Each item keeps the Codice_Mese of its month and year, which
// Apri_Calendario turns back with Mese_Da_Codice. The list is cleared even when the query step
// fails, and aperto then keeps the loop off.
void Form2::Inizializza_Calendario(const QString& Nazione, const QString& Serie) {
  Passi passo(Get_Testo(493, QStringLiteral("E' stato riscontrato un errore nel modulo CALE2.")));
  Recordset rs;
  bool aperto = false;
  passo([&] {
    rs = Mesi_Calendario(Nazione, Serie);
    aperto = true;
  });
  List1->clear();
  for (; aperto && !passo.fermo() && !rs.EOF_(); rs.MoveNext())
    passo([&] {
      const QString m = Valore_Stringa(rs.Field(0)), a = Valore_Stringa(rs.Field(1));
      auto* voce = new QListWidgetItem(Testo_Mese(m.toInt(), a.toInt()));
      voce->setData(Qt::UserRole, Codice_Mese(m, a));
      List1->addItem(voce);
    });
}

void Form2::Inizializza_Squadre_Cal(const QString& Serie, const QString& Nazione) {
  // Serie comes before Nazione here and in Squadre_Calendario.
  const QStringList squadre = Squadre_Calendario(Serie, Nazione);
  List2->clear();
  List2->addItems(squadre);
}

void Form2::List1_Click() {
  MSFlexGrid1->show();
  Apri_Calendario();
}

void Form2::List2_Click() {
  MSFlexGrid1->show();
  if (QListWidgetItem* v = List2->currentItem()) ApriCaleSquadra(v->text());
}

// Needs a selected month. With no championship chosen it uses ITALIA A and lists its teams,
// without changing Naz_Sce. A failed query answered No leaves the grid as it was.
void Form2::Apri_Calendario() {
  QListWidgetItem* voce = List1->currentItem();
  if (!voce || !voce->isSelected()) return;
  const QString primaRiga = Get_Testo(494, QStringLiteral("E' stato riscontrato un errore nel modulo CALE1."));
  Passi passo(primaRiga);
  QString mese, anno;
  Mese_Da_Codice(voce->data(Qt::UserRole).toInt(), mese, anno);
  QString nazione = Naz_Sce, serie = Ser_Sce;
  if (nazione.isEmpty() || serie.isEmpty()) {
    nazione = QStringLiteral("ITALIA");
    serie = QStringLiteral("A");
    passo([&] { Inizializza_Squadre_Cal(serie, nazione); });
  }
  Recordset rs;
  if (!passo([&] { rs = Incontri_Mese(nazione, serie, mese, anno); })) return;
  riempiGrigliaIncontri(rs, false, QString(), primaRiga);
}

void Form2::ApriCaleSquadra(const QString& Sq) {
  const QString primaRiga = Get_Testo(490, QStringLiteral("E' stato riscontrato un errore nel modulo CALE2SQ."));
  Recordset rs;
  // When a failed query is answered No, nothing is filled; a Yes goes on with the recordset as it
  // stands.
  if (!Passi(primaRiga)([&] { rs = Incontri_Squadra(Sq); })) return;
  riempiGrigliaIncontri(rs, true, Sq, primaRiga);
}

// Fills seven columns cell by cell under Passi: a Yes skips one cell, a No skips the rest. The
// fields must come in column order, since cell c shows field c. A Null field raises error 94, and
// column 0 must parse as a date, else error 13; it is shown as dd/mm/yy. In the team view the
// team's own name is bold.
void Form2::riempiGrigliaIncontri(Recordset& rs, bool vistaSquadra, const QString& Sq, const QString& primaRiga) {
  Passi passo(primaRiga);
  FlexGrid* g = MSFlexGrid1;
  const int n = rs.RecordCount();
  // Rows are set before redraw is turned off; an empty result gets one blank row.
  g->setRows(n == 0 ? 2 : n + 1);
  g->setRedraw(false);
  impostaGriglia(g);
  g->setCols(7);
  g->setFixedCols(0);
  g->setFixedRows(1);
  const int larghezze[7] = {975, 1800, 1800, 1050, 750, 1125, 1230};
  for (int c = 0; c < 7; ++c) {
    g->setColWidth(c, larghezze[c]);
    g->setColAlignment(c, c == 1 || c == 2 ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter);
  }
  g->setRangeBackColor(0, 0, 0, 6, winColor(Colore_Riga_Sel));
  g->setRangeForeColor(0, 0, 0, 6, Qt::white);
  const QString intestazioni[7] = {Get_Testo(487, QStringLiteral("DATA")), Get_Testo(4, QStringLiteral("CASA")),
                                   Get_Testo(285, QStringLiteral("OSPITE")), Get_Testo(488, QStringLiteral("1Tempo")),
                                   Get_Testo(421, QStringLiteral("Finale")), QString(),
                                   Get_Testo(489, QStringLiteral("Girone"))};
  for (int c = 0; c < 7; ++c) g->setTextMatrix(0, c, intestazioni[c]);
  for (int k = 1; k < g->rows() && !passo.fermo(); ++k) {
    for (int c = 0; c < 7 && !passo.fermo(); ++c) {
      passo([&] {
        g->setCellFontName(k, c, QStringLiteral("Verdana"));
        g->setCellFontSize(k, c, 8);
        g->setCellFontBold(k, c, false);
        if (n == 0) {
          g->setTextMatrix(k, c, QString());
          return;
        }
        QString t = testoCella(rs.Field(c));
        if (c == 0) {
          const auto d = LocaleService::parseDate(t);
          if (!d) throw HelperError(13, QStringLiteral("Type mismatch"));
          t = LocaleService::formatDatePattern(*d, QStringLiteral("dd/mm/yy"));
        }
        g->setTextMatrix(k, c, t);
        if (vistaSquadra) {
          g->setCellForeColor(k, c, Qt::black);
          if ((c == 1 || c == 2) && t.trimmed() == Sq.trimmed()) g->setCellFontBold(k, c, true);
        }
        if (c == 6) g->setCellFontSize(k, c, 7);
        if (c == 5) {
          g->setCellFontBold(k, c, true);
          // A one-character mark shows large, at 11 points.
          g->setCellFontSize(k, c, t.size() == 1 ? 11 : 8);
          g->setCellFontName(k, c, QStringLiteral("Arial"));
        }
        if (c == 4) {
          g->setCellFontBold(k, c, true);
          g->setCellFontSize(k, c, 9);
        }
      });
    }
    g->setRowHeight(k, 345);
    // With no rows there is nothing to move past.
    if (n > 0) rs.MoveNext();
  }
  if (passo.fermo()) return;
  g->setRedraw(true);
}
