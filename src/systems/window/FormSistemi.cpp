/*
 * Builds a top-level window where the user picks days and an hour window on a calendar, per-family
 * event counts and championships. It then asks an engine to generate up to 100 systems, lists them
 * in a grid, and shows the chosen system with a match manager for adding candidate events. Signal
 * handlers run through protetto, which turns a std::exception into a message box. Long work runs
 * through occupa, which installs an application-wide filter that swallows user input aimed at this
 * window until the work ends. The engine, its predictor and a per-iteration hook sit in a
 * process-wide Stato, so they outlive any one window until formsistemi_hook::reset; loading a
 * system onto the board goes through FormSistemiHost.
 */
#include "systems/window/FormSistemi.h"

#include "controls/Area.h"
#include "controls/Bandiere.h"
#include "controls/CalenQuilo.h"
#include "controls/CaselleOre.h"
#include "controls/Selettori.h"
#include "controls/clsCalendar.h"
#include "core/BoardStore.h"
#include "core/Clock.h"
#include "core/Connections.h"
#include "core/Globals.h"
#include "core/Helpers.h"
#include "core/Locale.h"
#include "core/Lookups.h"
#include "core/PredictionSession.h"
#include "core/Texts.h"
#include "platform/widgets/FilledPanel.h"
#include "platform/widgets/FlexGrid.h"
#include "platform/widgets/MsgBox.h"
#include "platform/widgets/Twips.h"
#include "platform/widgets/WinColor.h"
#include "platform/widgets/WindowActivation.h"
#include "prediction/cls_PronosticiEngine.h"
#include "systems/window/FormSistemiHost.h"
#include "systems/window/ImmaginiSistemi.h"
#include "systems/window/SchedaProno.h"
#include "systems/window/VisualizzaSistema.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QTreeWidget>

#include <exception>

namespace {

// Written into PredictionSession::Origine_Palinsesto on activation and before each run, so the
// session knows this window is the schedule source.
const QString kFormSistemi = QStringLiteral("FORMSISTEMI");

// Shared by every FormSistemi instance. The engine is created on the first run. The predictor is
// stored so that an engine created later still receives it. The callback runs once per generation
// step.
struct Stato {
  std::unique_ptr<cls_SitemiEngine> engine;
  cls_SitemiEngine::Pronosticatore pronosticatore;
  std::function<void()> duranteGenerazione;
};
Stato& stato() {
  // Allocated on first use and never deleted, so later calls reach the same state even during
  // static destruction.
  static auto* s = new Stato();
  return *s;
}

// Fonts take fractional point sizes such as 8.25, so captions keep the sizes of the design layout.
QFont carattere(const QString& famiglia, double punti, bool grassetto) {
  QFont f(famiglia);
  f.setPointSizeF(punti);
  f.setBold(grassetto);
  return f;
}

QLabel* etichetta(QWidget* parent, const char* nome, const QString& testo, const QRect& r) {
  auto* l = new QLabel(testo, parent);
  l->setObjectName(QString::fromLatin1(nome));
  // Plain-text format, so captions from the string table are never read as rich text.
  l->setTextFormat(Qt::PlainText);
  l->setGeometry(r);
  return l;
}

QWidget* cornice(QWidget* parent, const char* nome, const QRect& r, const QColor& bordo,
                 int spessore = 1) {
  auto* f = new QFrame(parent);
  f->setObjectName(QString::fromLatin1(nome));
  f->setGeometry(r);
  // The selector names this frame's object name, so the border rule applies to this frame and not
  // to its children; the background stays transparent, so only the outline shows.
  f->setStyleSheet(QStringLiteral("QFrame#%1 { border: %2px solid %3; background: transparent; }")
                       .arg(QString::fromLatin1(nome))
                       .arg(spessore)
                       .arg(bordo.name()));
  // Clicks pass through the outline to the widgets beneath it.
  f->setAttribute(Qt::WA_TransparentForMouseEvents);
  return f;
}

void caption(QWidget* w, int id) {
  const QString t = Get_Testo(id);
  // An empty string-table entry leaves the design caption in place. A widget that is none of the
  // four button or label types gets the text as its window title, which is how Form_Load titles
  // the form itself.
  if (t.isEmpty() || !w) return;
  if (auto* l = qobject_cast<QLabel*>(w))
    l->setText(t);
  else if (auto* c = qobject_cast<QCheckBox*>(w))
    c->setText(t);
  else if (auto* b = qobject_cast<QPushButton*>(w))
    b->setText(t);
  else if (auto* o = qobject_cast<QRadioButton*>(w))
    o->setText(t);
  else
    w->setWindowTitle(t);
}

void info(const QString& testo, QWidget* parent) {
  MsgBox(testo, MsgButtons::Ok, MsgIcon::Information, QString(), parent);
}

// While occupa is active, eventFilter swallows exactly these input types for this window's
// widgets. Paint, resize and timer events still pass, so the window keeps repainting during a run.
bool inputUtente(QEvent::Type t) {
  switch (t) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::Shortcut:
    case QEvent::ShortcutOverride: return true;
    default: return false;
  }
}

}  // namespace

// Grid row painted as the selected system, shared across instances. A value of -1 means none, and
// it makes Selez_Riga_Sx return at once.
int FormSistemi::RigaSelSistema = -1;

// Null until the first run of Visualizza_Gruppo_Sistemi creates the engine, or after reset.
cls_SitemiEngine* FormSistemi::Cls_Sis() { return stato().engine.get(); }

void formsistemi_hook::setPronosticatore(cls_SitemiEngine::Pronosticatore p) {
  // The stored copy is what Visualizza_Gruppo_Sistemi hands to an engine it creates later; p is
  // copied here before it is moved into a current engine.
  stato().pronosticatore = p;
  if (stato().engine) stato().engine->setPronosticatore(std::move(p));
}
void formsistemi_hook::setDuranteGenerazione(std::function<void()> fn) {
  // Called once before every Genera_Sistema_Velmo step, after pending events are processed.
  stato().duranteGenerazione = std::move(fn);
}
void formsistemi_hook::reset() {
  // The next run builds a fresh engine. The predictor and the per-step callback stay in Stato.
  stato().engine.reset();
  FormSistemi::RigaSelSistema = -1;
}

// --- set-up -----------------------------------------------------------------------------------

FormSistemi::FormSistemi(FormSistemiHost& host, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      host_(host) {
  // Controls must exist before the activation watcher and Form_Load, which captions and fills
  // them.
  setObjectName(QStringLiteral("FormSistemi"));
  buildControls();
  // Each time the window becomes active, Form_Activate runs through protetto, so an exception
  // there shows a message instead of escaping into the event loop.
  attivazione_ =
      new WindowActivation(this, [this] { protetto("Form_Activate", [&] { Form_Activate(); }); });
  Form_Load();
}

FormSistemi::~FormSistemi() {
  // Covers destruction while occupa still has the application-wide filter installed.
  qApp->removeEventFilter(this);
  // The calendar goes with the window: the engine sees a freshly loaded calendar from now on.
  PredictionSession::shared().ListaDate_Qry.reset();
}

void FormSistemi::buildControls() {
  // All geometry is given in design units that twips::toPx and twips::rect convert to pixels;
  // every position below uses those units.
  resize(twips::toPx(15360), twips::toPx(9975));
  fillBackground(this, Qt::white);
  setFont(carattere(QStringLiteral("Arial"), 8.25, false));
  setWindowTitle(QStringLiteral("Automatic Bet"));

  // Step badges.
  const auto badge = [this](const char* nome, const char* cifra, int x, int y) {
    // A green square showing a step number in bold white.
    auto* b = etichetta(this, nome, QString::fromLatin1(cifra), twips::rect(x, y, 330, 330));
    b->setAlignment(Qt::AlignCenter);
    b->setFont(carattere(QStringLiteral("Arial"), 12, true));
    b->setStyleSheet(QStringLiteral("background: rgb(0,128,0); color: white;"));
    return b;
  };

  // Step 1: date, hours.
  Pic_Data = new FilledPanel(this);
  // A green panel that frames the calendar, which sits 30 units inside it on every side.
  Pic_Data->setObjectName(QStringLiteral("Pic_Data"));
  fillBackground(Pic_Data, QColor(0, 128, 0));
  Pic_Data->setGeometry(twips::rect(345, 60, 2790, 2940));
  CalenQuilo1 = new CalenQuilo(Pic_Data);
  CalenQuilo1->setObjectName(QStringLiteral("CalenQuilo1"));
  CalenQuilo1->setGeometry(twips::rect(30, 30, 2730, 2880));
  Label_TotInco =
      etichetta(this, "Label_TotInco", QStringLiteral("-"), twips::rect(165, 2805, 3180, 225));
  Label_TotInco->hide();  // nothing writes it; the date panel covers its place
  // Stays hidden, but Form_Load and CalenQuilo1_DateClicked still write the chosen day into it.
  Label_Data = etichetta(this, "Label_Data", QStringLiteral("Select date"),
                         twips::rect(570, 255, 2300, 240));
  Label_Data->hide();
  Label24 = etichetta(this, "Label24", QStringLiteral("Time:"), twips::rect(360, 3060, 1150, 240));
  Label24->setFont(carattere(QStringLiteral("Verdana"), 8.25, false));
  // The two boxes bound the hour window. Riempi_Ore fills them in Form_Load, and a change in
  // either goes to ComboOra_Click with that box's index.
  ComboOra1 = Casella_Ora(this, "ComboOra1", twips::rect(1560, 3015, 795, 315));
  ComboOra2 = Casella_Ora(this, "ComboOra2", twips::rect(2355, 3015, 795, 315));

  // The hidden prediction-type box.
  auto* picture6 = new QWidget(this);
  picture6->setObjectName(QStringLiteral("Picture6"));
  picture6->setGeometry(twips::rect(120, 690, 2880, 1005));
  // Clicking the first option sets TipoElab to 1 and the second to 2. The box is hidden, so the
  // defaults set below stand.
  for (int i = 0; i < 2; ++i) {
    Opt_Tipo[size_t(i)] =
        new QRadioButton(i == 0 ? QStringLiteral("Multipla") : QStringLiteral("Sistema"), picture6);
    Opt_Tipo[size_t(i)]->setObjectName(QStringLiteral("Opt_Tipo%1").arg(i + 1));
    Opt_Tipo[size_t(i)]->setGeometry(twips::rect(120, 300 + 300 * i, 2000, 255));
    connect(Opt_Tipo[size_t(i)], &QRadioButton::clicked, this,
            [this, i] { TipoElab = i == 0 ? 1 : 2; });
  }
  Opt_Tipo[0]->setChecked(true);
  Opt_Tipo[1]->setEnabled(false);
  picture6->hide();

  // Step 2: counts.
  auto* picture1 = new QWidget(this);
  picture1->setObjectName(QStringLiteral("Picture1"));
  picture1->setGeometry(twips::rect(3165, 60, 12180, 3255));
  cornice(picture1, "Shape1", twips::rect(0, 0, 6345, 3255), QColor(0, 128, 0), 2);
  struct Riga {
    // Object name, design caption and string-table id used for the localized caption.
    const char* etichetta;
    const char* testo;
    int id;
  };
  // The order here fixes each selector's index. Indexes 0 and 1 sit in the main box. Index 2 and
  // indexes 4 and 5 sit in the Under/Over box, and index 3 with 6 and 7 in the Gol/NoGol box.
  // Salva_Unde_Over, Salva_Gol_Nogol and Visualizza_Gruppo_Sistemi rely on these indexes.
  const Riga righe[8] = {{"Label3", "1 X 2", 238},       {"Label13", "Dbl.Chance", 239},
                         {"Label14", "Under Over", 237}, {"Label15", "Gol NoGol", 236},
                         {"Label2", "Under", 146},       {"Label4", "Over", 145},
                         {"Label5", "Gol", 144},         {"Label7", "NoGol", 143}};
  QWidget* boxUO = new FilledPanel(picture1);
  boxUO->setObjectName(QStringLiteral("Picture_UO"));
  fillBackground(boxUO, QColor(192, 255, 192));
  boxUO->setGeometry(twips::rect(90, 1080, 6165, 1020));
  QWidget* boxGN = new FilledPanel(picture1);
  boxGN->setObjectName(QStringLiteral("Picture_GN"));
  fillBackground(boxGN, QColor(192, 255, 192));
  boxGN->setGeometry(twips::rect(90, 2160, 6165, 1020));
  // Where each selector sits: its box and its row in it.
  const std::pair<QWidget*, int> posti[8] = {{picture1, 390}, {picture1, 720}, {boxUO, 60},
                                             {boxGN, 60},     {boxUO, 375},    {boxUO, 690},
                                             {boxGN, 375},    {boxGN, 690}};
  for (int i = 0; i < 8; ++i) {
    auto [box, y] = posti[i];
    // The inner boxes already sit 90 units in, so their rows start at 0 while rows in picture1 add
    // the same 90.
    const int x0 = box == picture1 ? 90 : 0;
    auto* l = etichetta(box, righe[i].etichetta, QString::fromLatin1(righe[i].testo),
                        twips::rect(x0 + 60, y, 1350, 285));
    // The four family rows are bold; the single-outcome rows below them are not.
    l->setFont(carattere(QStringLiteral("Verdana"), 8.25, i < 4));
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    caption(l, righe[i].id);
    Selettori[size_t(i)] = new Selettore(box);
    Selettori[size_t(i)]->setObjectName(QStringLiteral("Selettore%1").arg(i + 1));
    Selettori[size_t(i)]->move(twips::toPx(x0 + 1470), twips::toPx(y));
  }

  // Zone and championships.
  auto* picNaz = new QWidget(this);
  picNaz->setObjectName(QStringLiteral("Picture_Naz"));
  picNaz->setGeometry(twips::rect(9525, 150, 5760, 3105));
  auto* label21 =
      etichetta(picNaz, "Label21", QStringLiteral("Select zone"), twips::rect(0, 0, 2670, 240));
  label21->setAlignment(Qt::AlignCenter);
  label21->setStyleSheet(QStringLiteral("background: rgb(224,224,224);"));
  caption(label21, 107);
  Area1 = new Area(picNaz);
  Area1->setObjectName(QStringLiteral("Area1"));
  // The zone list is made tall enough to show "SOUTH AMERICA" without clipping.
  Area1->setGeometry(twips::rect(0, 270, 2670, 2820));  // room for "SOUTH AMERICA"
  Check1 = new QCheckBox(QStringLiteral("Premier/A"), picNaz);
  Check1->setObjectName(QStringLiteral("Check1"));
  Check1->setGeometry(twips::rect(2790, 0, 2820, 240));
  Check1->setFont(carattere(QStringLiteral("Verdana"), 8.25, false));
  // Each item is checkable and stores its championship id in Qt::UserRole; spunta and
  // Visualizza_Gruppo_Sistemi read the id back from there.
  ListNazLive = new QListWidget(picNaz);
  ListNazLive->setObjectName(QStringLiteral("ListNazLive"));
  ListNazLive->setGeometry(twips::rect(2790, 270, 2940, 2190));
  ListNazLive->setFont(carattere(QStringLiteral("Verdana"), 8.25, false));

  Command2 = new QPushButton(QStringLiteral("Create bets"), this);
  Command2->setObjectName(QStringLiteral("Command2"));
  Command2->setGeometry(twips::rect(12255, 2670, 2970, 525));
  Command2->setFont(carattere(QStringLiteral("Verdana"), 9, true));

  // The hidden advanced panel.
  Picture_Avanz = new QWidget(this);
  Picture_Avanz->setObjectName(QStringLiteral("Picture_Avanz"));
  Picture_Avanz->setGeometry(twips::rect(8550, 10485, 6690, 1965));
  // The button that toggles the advanced panel is itself hidden, so the panel stays hidden unless
  // something shows it.
  Command6 = new QPushButton(QStringLiteral("advanced..."), Picture_Avanz);
  Command6->setObjectName(QStringLiteral("Command6"));
  Command6->setGeometry(twips::rect(60, 60, 1500, 300));
  Command6->hide();
  CheckPredef = new QCheckBox(QStringLiteral("Default settings"), Picture_Avanz);
  CheckPredef->setObjectName(QStringLiteral("CheckPredef"));
  CheckPredef->setGeometry(twips::rect(1700, 60, 3000, 255));
  Picture5 = new QWidget(Picture_Avanz);
  Picture5->setObjectName(QStringLiteral("Picture5"));
  Picture5->setGeometry(twips::rect(60, 420, 6570, 1485));
  Picture5->setAutoFillBackground(true);
  // Ten threshold boxes in one row, 640 units apart; Controlli_OnOff enables them or greys them
  // together.
  for (int i = 0; i < 10; ++i) {
    ComboSoglie[size_t(i)] = new QComboBox(Picture5);
    ComboSoglie[size_t(i)]->setGeometry(twips::rect(60 + 640 * i, 600, 600, 315));
    ComboSoglie[size_t(i)]->setAutoFillBackground(true);
  }
  Picture_Avanz->hide();

  // Step 3: the bets.
  Label9 = etichetta(this, "Label9", QString(), twips::rect(90, 3600, 15195, 285));
  Label9->setFont(carattere(QStringLiteral("Arial"), 12, true));
  Label9->setStyleSheet(QStringLiteral("background: rgb(0,128,0); color: white;"));
  badge("Label11", "1", 30, 60);
  badge("Label17", "2", 3195, 60);
  badge("Label18", "3", 30, 3570);

  // The list of generated systems. Column 2 has zero width and holds each system's id, which
  // GridSis_MouseDown and Selez_Riga_Sx read.
  GridSis = new FlexGrid(this);
  GridSis->setObjectName(QStringLiteral("GridSis"));
  GridSis->setGeometry(twips::rect(120, 4035, 2580, 3765));
  // A dark overlay on top of the grid. It shows the working text during a run and the no-result
  // text when a run leaves fewer than two rows.
  PictureMess = new FilledPanel(this);
  PictureMess->setObjectName(QStringLiteral("PictureMess"));
  fillBackground(PictureMess, QColor(64, 64, 64));
  PictureMess->setGeometry(twips::rect(90, 3960, 2640, 1635));
  Label1 = etichetta(PictureMess, "Label1", QStringLiteral("No processing for the set conditions."),
                     twips::rect(120, 600, 2400, 900));
  Label1->setWordWrap(true);
  Label1->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  Label1->setStyleSheet(QStringLiteral("color: white;"));
  Label1->setFont(carattere(QStringLiteral("Arial"), 9, true));
  PictureMess->hide();

  // Outline around the viewer and the card below it; resizeEvent stretches it to cover both.
  Shape9 = cornice(this, "Shape9", twips::rect(2775, 3900, 6795, 6060), QColor(192, 192, 192));
  // The viewer gets the form itself, so it can call back into it.
  VisualizzaSistema1 = new VisualizzaSistema(*this, this);
  VisualizzaSistema1->setGeometry(twips::rect(2805, 3915, 6750, 4020));
  SchedaProno1 = new SchedaProno(this);
  SchedaProno1->setGeometry(twips::rect(2835, 7860, 6705, 1965));
  SchedaProno1->hide();

  // Match manager.
  Label22 = etichetta(this, "Label22", QStringLiteral("Match manager"),
                      twips::rect(9705, 3945, 5595, 315));
  Label22->setAlignment(Qt::AlignCenter);
  Label22->setFont(carattere(QStringLiteral("Arial"), 12, true));
  Label22->setStyleSheet(QStringLiteral("background: rgb(224,224,224); border: 1px solid black;"));
  Label22->hide();
  Shape13 = cornice(this, "Shape13", twips::rect(9705, 4245, 5595, 5925), QColor(192, 192, 192));
  cornice(this, "Shape15", twips::rect(9705, 4275, 5595, 1410), QColor(128, 128, 128));
  Picture10 = new FilledPanel(this);
  Picture10->setObjectName(QStringLiteral("Picture10"));
  fillBackground(Picture10, Qt::white);
  Picture10->setGeometry(twips::rect(9855, 4290, 5430, 1290));
  Label20 =
      etichetta(Picture10, "Label20", QStringLiteral("SELECTION"), twips::rect(795, 75, 2000, 225));
  Label19 =
      etichetta(Picture10, "Label19", QStringLiteral("ODD"), twips::rect(4170, 75, 1000, 225));
  for (QLabel* l : {Label20, Label19}) {
    l->setFont(carattere(QStringLiteral("Arial"), 9, true));
    l->setStyleSheet(QStringLiteral("color: rgb(64,64,64);"));
  }
  // Design positions of the eleven filter images. Slot 0 is unused, so the Picv indexes match
  // Picv_Click: 1 and 2 are the odds buttons and 3 to 11 are the signs.
  const QPoint postiPicv[12] = {{},         {4110, 375}, {4110, 840}, {75, 300},
                                {675, 300}, {1275, 300}, {1875, 300}, {2475, 300},
                                {15, 795},  {810, 795},  {1560, 795}, {2400, 795}};
  for (int i = 1; i <= 11; ++i) {
    Picv[size_t(i)] = new QLabel(Picture10);
    Picv[size_t(i)]->setObjectName(QStringLiteral("Picv%1").arg(i));
    Picv[size_t(i)]->move(twips::toPx(postiPicv[i].x()), twips::toPx(postiPicv[i].y()));
    // The form filters these labels' events, and eventFilter turns a mouse press on one of them
    // into Picv_Click with its index.
    Picv[size_t(i)]->installEventFilter(this);
  }
  Picture10->hide();
  Shape14 = new QFrame(this);
  Shape14->setObjectName(QStringLiteral("Shape14"));
  Shape14->setGeometry(twips::rect(10665, 5880, 3810, 465));
  Shape14->setStyleSheet(QStringLiteral(
      "QFrame#Shape14 { background: rgb(224,224,224); border: 1px solid rgb(128,128,128);"
      " border-radius: 8px; }"));
  Label23 = etichetta(this, "Label23", QStringLiteral("No Match found"),
                      twips::rect(10710, 5985, 3780, 270));
  Label23->setAlignment(Qt::AlignCenter);
  Label23->setFont(carattere(QStringLiteral("Arial"), 9, true));
  // Candidate events grouped under their championships. It overlaps Label23, which shows through
  // only while the tree is hidden.
  TreeView1 = new QTreeWidget(this);
  TreeView1->setObjectName(QStringLiteral("TreeView1"));
  TreeView1->setGeometry(twips::rect(9750, 5745, 5460, 3195));
  TreeView1->setHeaderHidden(true);
  TreeView1->setIconSize(QSize(16, 16));
  // A long match keeps its sign and odds whole: the column is as wide as its widest line and the
  // tree scrolls sideways.
  TreeView1->header()->setStretchLastSection(false);
  TreeView1->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
  TreeView1->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);

  Command1 = new QPushButton(QStringLiteral("Close"), this);
  Command1->setObjectName(QStringLiteral("Command1"));
  Command1->setGeometry(twips::rect(12855, 9030, 2325, 525));

  // Events.
  connect(CalenQuilo1, &CalenQuilo::DateClicked, this, [this](int b, const QDate& d, int pos) {
    // Every handler runs through protetto, so an exception becomes a message box instead of
    // leaving the event loop.
    protetto("CalenQuilo1_DateClicked", [&] { CalenQuilo1_DateClicked(b, d, pos); });
  });
  const auto mese = [this] {
    // Month or year navigation refreshes the calendar and republishes the date condition without
    // reloading the championship list.
    protetto("CalenQuilo1_MeseClic", [&] {
      CalenQuilo1->m_oCalendar->RefreshCalendar();
      aggiornaCondizioneDate();
    });
  };
  connect(CalenQuilo1, &CalenQuilo::MeseClic, this, mese);
  connect(CalenQuilo1, &CalenQuilo::AnnoClic, this, mese);
  connect(Area1, &Area::ClicZona, this, [this](int, const QString&, int id) {
    // Only the zone id is used; the row and the name are ignored.
    protetto("Area1_ClicZona", [&] { Seleziona_Zona(id); });
  });
  connect(Check1, &QCheckBox::clicked, this, [this] {
    // Both branches tick the championships of the selected zone, with Check1's new state passed to
    // idsCampionatiZona.
    protetto("Check1_Click", [&] {
      if (Check1->isChecked())
        Selez_Premier();
      else
        Seleziona_Zona(Area1->IDArea_selezionata);
    });
  });
  // The index tells ComboOra_Click which of the two boxes changed.
  connect(ComboOra1, &QComboBox::currentIndexChanged, this,
          [this] { protetto("ComboOra1_Click", [&] { ComboOra_Click(0); }); });
  connect(ComboOra2, &QComboBox::currentIndexChanged, this,
          [this] { protetto("ComboOra2_Click", [&] { ComboOra_Click(1); }); });
  // The coupled families of the counts.
  const auto S = [this](int i) { return Selettori[size_t(i - 1)]; };
  // A click on the Under/Over family selector clears Under and Over, and a click on Gol/NoGol
  // clears Gol and NoGol.
  connect(S(3), &Selettore::ClicIndice, this,
          [S] { S(5)->setNumEventi(0), S(6)->setNumEventi(0); });
  connect(S(4), &Selettore::ClicIndice, this,
          [S] { S(7)->setNumEventi(0), S(8)->setNumEventi(0); });
  const auto famiglia = [this, S](int premuto, int altro) {
    // Keeps each pair's total at 14 or less. For example, with Over at 8, picking Under 9 gives
    // 17, so Over drops to 14 - 9 = 5.
    connect(S(premuto), &Selettore::ClicIndice, this, [S, premuto, altro] {
      if (S(premuto)->NumEventi() + S(altro)->NumEventi() > 14)
        S(altro)->setNumEventi(14 - S(premuto)->NumEventi());
    });
  };
  famiglia(5, 6), famiglia(6, 5), famiglia(7, 8), famiglia(8, 7);
  // When the mouse is released on a single-outcome selector, its family selector mirrors the
  // pair's sum.
  for (int i : {5, 6}) connect(S(i), &Selettore::MouseUp, this, [this] { Salva_Unde_Over(); });
  for (int i : {7, 8}) connect(S(i), &Selettore::MouseUp, this, [this] { Salva_Gol_Nogol(); });
  connect(CheckPredef, &QCheckBox::clicked, this,
          [this] { Controlli_OnOff(!CheckPredef->isChecked()); });
  connect(Command6, &QPushButton::clicked, this, [this] {
    if (Picture_Avanz->isVisible()) {
      Picture_Avanz->hide();
      caption(Command6, 224);
    } else {
      // The panel's design position lies below the window's design height, so it is moved up
      // before being shown.
      Picture_Avanz->move(twips::toPx(3135), twips::toPx(1740));
      Picture_Avanz->show();
      caption(Command6, 578);
    }
  });
  connect(Command2, &QPushButton::clicked, this,
          [this] { protetto("Command2_Click", [&] { Command2_Click(); }); });
  connect(GridSis, &FlexGrid::mouseDown, this,
          [this] { protetto("GridSis_MouseDown", [&] { GridSis_MouseDown(); }); });
  connect(TreeView1, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) {
    protetto("TreeView1_NodeClick", [&] { TreeView1_NodeClick(item); });
  });
  // close() goes through closeEvent, which refuses to close while a run or a load is active.
  connect(Command1, &QPushButton::clicked, this, [this] { close(); });
}

// Only std::exception is caught; anything else propagates. When calls are nested, as in
// Command2_Click wrapping Visualizza_Gruppo_Sistemi, the innermost call reports and the outer one
// continues.
void FormSistemi::protetto(const char* modulo, const std::function<void()>& fn) {
  try {
    fn();
  } catch (const std::exception& e) {
    MsgBox(Get_Testo(3664).arg(QString::fromLatin1(modulo)) + QLatin1Char('\n') +
               QString::fromLocal8Bit(e.what()),
           MsgButtons::Ok, MsgIcon::Critical, QString(), this);
  }
}

void FormSistemi::Form_Load() {
  caption(this, 218);
  for (auto [w, id] : std::initializer_list<std::pair<QWidget*, int>>{{Check1, 105},
                                                                      {CheckPredef, 225},
                                                                      {Command1, 61},
                                                                      {Command2, 223},
                                                                      {Command6, 2071},
                                                                      {Label_Data, 242},
                                                                      {Label1, 222},
                                                                      {Label19, 219},
                                                                      {Label20, 220},
                                                                      {Label22, 241},
                                                                      {Label23, 240},
                                                                      {Label24, 106},
                                                                      {Label9, 243},
                                                                      {Opt_Tipo[0], 233},
                                                                      {Opt_Tipo[1], 234}})
    caption(w, id);
  // Centres the window horizontally at the top of the available area.
  if (QScreen* s = screen()) {
    const QRect a = s->availableGeometry();
    move(a.left() + (a.width() - width()) / 2, a.top());
    // The window takes the screen's height less the task bar's, never less than its layout needs.
    resize(width(), std::max(twips::toPx(7800), a.height() - twips::toPx(645)));
  }
  NumEventi = 5;
  Riempi_Ore(ComboOra1, ComboOra2);
  // Greys the thresholds while loading; the last line of Form_Load then applies the
  // default-settings box.
  Controlli_OnOff(false);
  CalenQuilo1->setAbilita(true);
  CalenQuilo1->m_oCalendar->RefreshCalendar();
  GridSis->clear();
  VisualizzaSistema1->hide();
  // The Tag property holds the chosen day as a formatted date. ComboOra_Click, Command2_Click and
  // caricaSistema read it back, and an empty Tag means no day is chosen.
  CalenQuilo1->setProperty("Tag", LocaleService::formatDate(Oggi()));
  Label_Data->setText(LocaleService::formatDate(Oggi()));
  // Publishes the calendar's initial selection to the shared session.
  aggiornaCondizioneDate();
  Area1->Inizializza_Zone(CalenQuilo1->ListaDate_Qry(), 20);
  CaricaListNazioni(Get_Testo(112));
  Area1->Selez_Riga(0);
  Controlli_OnOff(!CheckPredef->isChecked());
}

void FormSistemi::Form_Activate() {
  PredictionSession::shared().Origine_Palinsesto = kFormSistemi;
  // Lets the activation repaint before the memory copy is refreshed.
  QCoreApplication::processEvents();
  // A run or a load keeps reading the copy it started on; an unchanged file is not copied again.
  if (!occupato_) refreshDbMainMemory();
}

void FormSistemi::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  // Returns early if a resize arrives before the controls exist.
  if (!GridSis) return;
  // Height in design units; below 7800 the design sizes are kept. For example, a height of 9000
  // gives the grid 9000 - 4645 = 4355, the viewer 9000 - 1965 - 4645 = 2390 and puts Close at
  // 7800. The lambda h clamps negative results to zero.
  const int H = height() * twips::PerPixel;
  if (H < 7800) return;
  const auto h = [](int tw) { return twips::toPx(std::max(0, tw)); };
  GridSis->resize(GridSis->width(), h(H - 4645));
  VisualizzaSistema1->resize(VisualizzaSistema1->width(), h(H - 1965 - 4645));
  // The card sits right under the viewer, and the outline spans both plus a 120-unit margin.
  SchedaProno1->move(SchedaProno1->x(), VisualizzaSistema1->y() + VisualizzaSistema1->height());
  Shape9->resize(Shape9->width(),
                 SchedaProno1->height() + VisualizzaSistema1->height() + twips::toPx(120));
  Command1->move(Command1->x(), h(H - 1200));
  TreeView1->resize(TreeView1->width(), h(H - 5745 - 1400));
  Shape13->resize(Shape13->width(), h(H - 4245 - 1350));
}

void FormSistemi::closeEvent(QCloseEvent* e) {
  if (occupato_) {
    e->ignore();  // a run or a load finishes first
    return;
  }
  // Resets the counter that Visualizza_Gruppo_Sistemi also zeroes, and drops the published date
  // condition.
  NumDelCTRL = 0;
  PredictionSession::shared().ListaDate_Qry.reset();
  QWidget::closeEvent(e);
}

bool FormSistemi::eventFilter(QObject* watched, QEvent* event) {
  // During occupa this filter is installed on the whole application. It swallows input only for
  // widgets in this window, so other windows still respond. This check also swallows clicks on the
  // filter images while a run is active.
  if (occupato_ && inputUtente(event->type())) {
    if (auto* w = qobject_cast<QWidget*>(watched); w && w->window() == this) return true;
  }
  if (event->type() == QEvent::MouseButtonPress) {
    // Outside a run, a press on one of the eleven filter labels is consumed here and handled as
    // Picv_Click.
    for (int i = 1; i <= 11; ++i)
      if (watched == Picv[size_t(i)]) {
        protetto("Picv_Click", [&] { Picv_Click(i); });
        return true;
      }
  }
  return QWidget::eventFilter(watched, event);
}

void FormSistemi::occupa(const std::function<void()>& fn) {
  // A call made during a run returns at once without running fn, so a second click starts nothing.
  if (occupato_) return;
  occupato_ = true;
  qApp->installEventFilter(this);
  // The guard removes the filter and clears the flag when fn returns or throws.
  struct Libera {
    FormSistemi& f;
    ~Libera() {
      qApp->removeEventFilter(&f);
      f.occupato_ = false;
    }
  } libera{*this};
  fn();
}

// --- choice of schedules ------------------------------------------------------------------------

QStringList FormSistemi::dateScelte() const {
  // Gets the calendar's selected days from 1 to ListaDate_MAX in normalized form; the result is
  // empty when nothing is selected.
  QStringList date;
  for (int i = 1; i <= CalenQuilo1->ListaDate_MAX(); ++i)
    date << Normalizza_Data(CalenQuilo1->ListaDate(i), true);
  return date;
}

void FormSistemi::aggiornaCondizioneDate() {
  // Copies the calendar's current condition into the shared session.
  PredictionSession::shared().ListaDate_Qry = CalenQuilo1->ListaDate_Qry();
}

void FormSistemi::CaricaListNazioni(const QString& Area) {
  // Each championship found for the chosen days, area and hour window becomes a ticked item
  // reading "nation - series (count)", with its id stored in UserRole.
  const QList<CampionatoSistemi> elenco = campionatiSistemi(
      dateScelte(), Area, finestraOre(ComboOra1->currentText(), ComboOra2->currentText()));
  ListNazLive->clear();
  for (const CampionatoSistemi& c : elenco) {
    const QString nazione = Nome_Nazione_Interfaccia(c.nazione);
    auto* item =
        new QListWidgetItem(nazione + QStringLiteral(" - ") + c.serie + QStringLiteral(" (") +
                            QString::number(c.conteggio) + QLatin1Char(')'));
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(Qt::Checked);
    item->setData(Qt::UserRole, c.idcampionato);
    ListNazLive->addItem(item);
  }
  // The first row becomes current only if the list has rows.
  if (ListNazLive->count() > 0) ListNazLive->setCurrentRow(0);
}

void FormSistemi::spunta(const QSet<qlonglong>& ids) {
  // Ticks exactly the items whose id is in ids and unticks the rest. Repainting is suspended so a
  // long list repaints once.
  ListNazLive->setUpdatesEnabled(false);
  int primo = -1;
  for (int i = 0; i < ListNazLive->count(); ++i) {
    QListWidgetItem* item = ListNazLive->item(i);
    const bool si = ids.contains(item->data(Qt::UserRole).toLongLong());
    item->setCheckState(si ? Qt::Checked : Qt::Unchecked);
    if (si && primo < 0) primo = i;
  }
  ListNazLive->setUpdatesEnabled(true);
  ListNazLive->update();
  // The current row becomes the first ticked item, or -1 for no current row when none is ticked.
  ListNazLive->setCurrentRow(primo);
}

void FormSistemi::Seleziona_Zona(int ZonaID) {
  spunta(idsCampionatiZona(ZonaID, Check1->isChecked()));
}

void FormSistemi::Selez_Premier() {
  spunta(idsCampionatiZona(Area1->IDArea_selezionata, Check1->isChecked()));
}

void FormSistemi::CalenQuilo1_DateClicked(int /*Button*/, const QDate& dtDateClicked,
                                          int /*iPos*/) {
  // Button and position are ignored. The new condition is published first, so later reads of the
  // session see the clicked day.
  aggiornaCondizioneDate();
  GridSis->clear();
  // Only a day after today changes the engine's processing date, set to midnight of that day, and
  // turns off Usa_VFCalcio.
  if (dtDateClicked > Oggi()) {
    PredictionSession::shared().Usa_VFCalcio = false;
    cls_PronosticiEngine::shared().setDataElaborazione(QDateTime(dtDateClicked, QTime(0, 0)));
  }
  nascondiSistema();
  CalenQuilo1->setProperty("Tag", LocaleService::formatDate(dtDateClicked));
  Label_Data->setText(LocaleService::formatDate(dtDateClicked));
  QCoreApplication::processEvents();
  // The championship list is reloaded with an empty area, and the zones are then rebuilt for the
  // current hour window.
  CaricaListNazioni(QString());
  Area1->Inizializza_Zone(CalenQuilo1->ListaDate_Qry(), 20, ComboOra1->currentText(),
                          ComboOra2->currentText());
  Area1->Selez_Riga(0);
  // spunta overwrites every item's state, so the ticks that remain are those from
  // Seleziona_Zona(0), filtered by Check1.
  Selez_Premier();
  Seleziona_Zona(0);
  Controlli_OnOff(!CheckPredef->isChecked());
}

void FormSistemi::ComboOra_Click(int index) {
  const QString tag = CalenQuilo1->property("Tag").toString();
  // Segui_Ora receives the index of the changed box and whether a day is chosen. Its callback
  // replays the date click for the Tag day, which reloads the lists with the new hours; an
  // unparseable Tag does nothing.
  Segui_Ora(ComboOra1, ComboOra2, index, !tag.isEmpty(), [&] {
    if (const auto data = LocaleService::parseDate(tag)) CalenQuilo1_DateClicked(1, *data, 0);
  });
}

// --- counts
// ---------------------------------------------------------------------------------------

void FormSistemi::Salva_Unde_Over() {
  // Under and Over feed the Under/Over family selector. For example, 3 and 2 give SelezMixed(5),
  // and 0 and 0 clear it.
  const int s = Selettori[4]->NumEventi() + Selettori[5]->NumEventi();
  if (s > 0)
    Selettori[2]->SelezMixed(s);
  else
    Selettori[2]->setNumEventi(0);
}

void FormSistemi::Salva_Gol_Nogol() {
  // Same rule for Gol and NoGol feeding the Gol/NoGol family selector.
  const int s = Selettori[6]->NumEventi() + Selettori[7]->NumEventi();
  if (s > 0)
    Selettori[3]->SelezMixed(s);
  else
    Selettori[3]->setNumEventi(0);
}

void FormSistemi::Abilita_ControlliBase(bool Abilita) {
  for (QRadioButton* o : Opt_Tipo) o->setEnabled(Abilita);
  CalenQuilo1->setAbilita(Abilita);
  // Only the four family selectors are toggled; the single-outcome selectors stay as they are.
  for (int i = 0; i < 4; ++i) Selettori[size_t(i)]->Abilita(Abilita);
  ListNazLive->setEnabled(Abilita);
}

void FormSistemi::Controlli_OnOff(bool Abilita) {
  // Enabled thresholds get a white background; disabled ones, and their panel, get light grey.
  const QColor sfondo = Abilita ? QColor(Qt::white) : QColor(240, 240, 240);
  for (QComboBox* c : ComboSoglie) {
    c->setEnabled(Abilita);
    QPalette p = c->palette();
    p.setColor(QPalette::Base, sfondo);
    p.setColor(QPalette::Button, sfondo);
    c->setPalette(p);
  }
  fillBackground(Picture5, sfondo);
}

// --- run
// ------------------------------------------------------------------------------------------

void FormSistemi::Command2_Click() {
  // The button stays disabled for the whole click and is re-enabled on every return path, so
  // repeated clicks cannot queue runs.
  Command2->setEnabled(false);
  PredictionSession::shared().Origine_Palinsesto = kFormSistemi;
  // An empty day condition (a month change, or the last day un-picked) is no choice either.
  if (CalenQuilo1->property("Tag").toString().isEmpty() || dateScelte().isEmpty()) {
    info(Get_Testo(573), this);
    Command2->setEnabled(true);
    return;
  }
  // At least one selector, family or single outcome, must have a count.
  bool qualcuno = false;
  for (Selettore* s : Selettori) qualcuno = qualcuno || s->NumEventi() > 0;
  if (!qualcuno) {
    info(Get_Testo(574) + QStringLiteral("\r\n") + Get_Testo(575), this);
    Command2->setEnabled(true);
    return;
  }
  // Inside occupa, input and closing are blocked. The viewer and manager are hidden and the
  // working message covers the grid while systems are generated.
  occupa([&] {
    nascondiSistema();
    TreeView1->hide();
    Shape14->hide();
    Label23->hide();
    Abilita_ControlliBase(false);
    Controlli_OnOff(false);
    Label1->setText(Get_Testo(576));
    PictureMess->show();
    PictureMess->raise();
    GridSis->hide();
    QCoreApplication::processEvents();
    // The grid is about to be rebuilt, so no old row stays selected.
    RigaSelSistema = -1;
    protetto("Visualizza_Gruppo_Sistemi", [&] { Visualizza_Gruppo_Sistemi(); });
    PictureMess->hide();
    // The overlay's text switches to the no-result text after the run; it shows again only when
    // the grid holds no more than its header row.
    Label1->setText(Get_Testo(577));
    GridSis->show();
    QCoreApplication::processEvents();
    if (GridSis->rows() < 2) PictureMess->show();
    Abilita_ControlliBase(true);
    // The thresholds come back only when default settings are not chosen.
    if (!CheckPredef->isChecked()) Controlli_OnOff(true);
  });
  Command2->setEnabled(true);
}

void FormSistemi::Visualizza_Gruppo_Sistemi() {
  int q[8];
  for (int i = 0; i < 8; ++i) q[i] = Selettori[size_t(i)]->NumEventi();
  // Each entry is the selector's 1-based number when its count is positive, else 0. For example,
  // counts {2,0,0,0,3,0,0,0} give t = {1,0,0,0,5,0,0,0}.
  const int t[8] = {q[0] > 0 ? 1 : 0, q[1] > 0 ? 2 : 0, q[2] > 0 ? 3 : 0, q[3] > 0 ? 4 : 0,
                    q[4] > 0 ? 5 : 0, q[5] > 0 ? 6 : 0, q[6] > 0 ? 7 : 0, q[7] > 0 ? 8 : 0};
  // A family count is passed as zero when either of its single outcomes is set, so the same events
  // are not requested twice. For example, Under 3 and Over 0 give qtaUO = 0, even though the
  // family selector shows mixed 3.
  const int qtaUO = (q[4] > 0 || q[5] > 0) ? 0 : q[2];
  const int qtaGN = (q[6] > 0 || q[7] > 0) ? 0 : q[3];
  NumDelCTRL = 0;

  QSet<qlonglong> campionati;
  for (int i = 0; i < ListNazLive->count(); ++i)
    if (ListNazLive->item(i)->checkState() == Qt::Checked)
      campionati.insert(ListNazLive->item(i)->data(Qt::UserRole).toLongLong());
  // With no championship ticked, the grid's cells are blanked with its rows kept, and the engine
  // is not called.
  if (campionati.isEmpty()) {
    for (int r = 0; r < GridSis->rows(); ++r)
      for (int c = 0; c < GridSis->cols(); ++c) GridSis->setTextMatrix(r, c, QString());
    info(Get_Testo(3641, QStringLiteral("Selezionare almeno un campionato")), this);
    return;
  }
  const FinestraOre ore = finestraOre(ComboOra1->currentText(), ComboOra2->currentText());
  ScheduleChoice scelta;
  scelta.date = dateScelte();
  scelta.campionati = campionati;
  scelta.oraDa = ore.da;
  scelta.oraA = ore.a;

  // The engine is created lazily and receives the stored predictor, if one is set.
  if (!stato().engine) {
    stato().engine = std::make_unique<cls_SitemiEngine>();
    if (stato().pronosticatore) stato().engine->setPronosticatore(stato().pronosticatore);
  }
  cls_SitemiEngine& e = *stato().engine;
  e.Inizializza_Sistemi_Velmo(scelta);
  // Up to 100 generation steps, stopping at the first one that returns false. Events are processed
  // before each step so the window repaints, and then the hook runs.
  for (int k = 0; k < 100; ++k) {
    QCoreApplication::processEvents();
    if (stato().duranteGenerazione) stato().duranteGenerazione();
    if (!e.Genera_Sistema_Velmo(t[0], t[1], t[2], t[3], t[4], t[5], t[6], t[7], int16_t(q[0]),
                                int16_t(q[1]), int16_t(qtaUO), int16_t(qtaGN), int16_t(q[4]),
                                int16_t(q[5]), int16_t(q[6]), int16_t(q[7])))
      break;
  }
  // The systems are chosen in the memory database first, and then the list is rebuilt from it.
  Scegli_Sistemi_Velmo();
  Visualizza_Sistemi_Velmo();
}

// --- the systems list
// -----------------------------------------------------------------------------

void FormSistemi::Scegli_Sistemi_Velmo() {
  if (!Cls_Sis()) return;
  // Does nothing without an engine. The last argument is true when the first selector has a count.
  Scegli_Sistemi(Db_Memory(), Cls_Sis()->NumeroEventi().toInt(), Selettori[0]->NumEventi() > 0);
}

void FormSistemi::Visualizza_Sistemi_Velmo() {
  FlexGrid& g = *GridSis;
  // Drawing is suspended while the grid is rebuilt and resumed at the end.
  g.setRedraw(false);
  g.setListLook();
  g.setBackColorSel(winColor(Colore_Testo_Sel));
  g.setForeColorSel(Qt::black);
  g.setRows(2);
  g.setCols(3);
  g.setFixedCols(0);
  g.setFixedRows(1);
  g.setColWidth(0, 1350);
  g.setColWidth(1, 900);
  // Column 2 has zero width: it carries the system id that mouse handling and Selez_Riga_Sx read.
  g.setColWidth(2, 0);
  g.setColAlignment(0, Qt::AlignCenter);
  g.setColAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
  for (int c = 0; c < 3; ++c) {
    g.setCellBackColor(0, c, QColor(102, 102, 102));
    g.setCellForeColor(0, c, Qt::white);
  }
  g.setTextMatrix(0, 0, Get_Testo(426));
  g.setTextMatrix(0, 1, Get_Testo(219));
  g.setTextMatrix(0, 2, QString());
  const QList<SistemaElencato> elenco = sistemiVisibili(Db_Memory());
  // One row per visible system plus the header. An empty list leaves the header alone, which makes
  // Command2_Click show the no-result overlay.
  g.setRows(int(elenco.size()) + 1);
  for (int k = 1; k <= elenco.size(); ++k) {
    const SistemaElencato& s = elenco[k - 1];
    // Rows show a label with the 1-based position, the formatted total odds, and the id.
    g.setTextMatrix(k, 0, Get_Testo(569) + QString::number(k));
    g.setTextMatrix(k, 1, formatoQuotaTot(s.quotatot));
    g.setTextMatrix(k, 2, QString::number(s.sisid));
    for (int c = 0; c < 3; ++c) {
      g.setCellBackColor(k, c, winColor(Colore_Testo_Sel));
      g.setCellForeColor(k, c, Qt::black);
    }
  }
  g.setRangeFontName(0, 0, g.rows() - 1, 2, QStringLiteral("Arial"));
  g.setRangeFontSize(0, 0, g.rows() - 1, 2, 10);
  g.setRangeFontBold(0, 0, g.rows() - 1, 2, false);
  // Every row height is set in design units.
  g.setAllRowHeights(330);
  adattaColonneLista();
  g.setRedraw(true);
}

void FormSistemi::adattaColonneLista() {
  // The design widths hold neither "Giocata n. 10" / "Prediction n.10" nor larger totals in the
  // list's font: each column takes at least its widest text, the positions the rest of the grid
  // (its scroll bar's room kept). The totals, figures, are served first.
  FlexGrid& g = *GridSis;
  QFont f(QStringLiteral("Arial"));
  f.setPointSizeF(10);
  const QFontMetrics fm(f);
  int larghezza[2] = {0, 0};
  for (int r = 0; r < g.rows(); ++r)
    for (int c = 0; c < 2; ++c)
      larghezza[c] = std::max(larghezza[c], fm.horizontalAdvance(g.textMatrix(r, c)) + 8);
  // For example, with 170 px usable and 900 units converting to 60 px, a widest total of 50 px
  // gives the totals 60 px and the positions 110 px, unless the widest position text needs more.
  const int spazio = g.width() - 2 * g.frameWidth() - g.verticalScrollBar()->sizeHint().width();
  const int quota = std::max(larghezza[1], twips::toPx(900));
  const int posizione = std::max(larghezza[0], spazio - quota);
  g.setColWidth(0, twips::fromPx(posizione));
  g.setColWidth(1, twips::fromPx(quota));
}

void FormSistemi::dipingiRiga(int r, bool corrente) {
  // The header row and out-of-range rows are ignored.
  if (r < 1 || r >= GridSis->rows()) return;
  GridSis->setRangeBackColor(r, 0, r, GridSis->cols() - 1,
                             corrente ? winColor(Colore_Vinta) : winColor(Colore_Testo_Sel));
  GridSis->setRangeForeColor(r, 0, r, GridSis->cols() - 1,
                             corrente ? QColor(Qt::white) : QColor(Qt::black));
}

void FormSistemi::Selez_Riga_Sx(int xSisIs) {
  // Runs only when a row is already selected. The old row is unpainted, then the row whose hidden
  // id matches is painted and scrolled into view. With no match, RigaSelSistema keeps its old, now
  // unpainted, index.
  if (RigaSelSistema == -1) return;
  dipingiRiga(RigaSelSistema, false);
  for (int r = 1; r < GridSis->rows(); ++r) {
    bool ok = false;
    // ok must be true, so a blank id cell, which toInt reads as 0, never matches id 0.
    if (GridSis->textMatrix(r, 2).toInt(&ok) == xSisIs && ok) {
      dipingiRiga(r, true);
      if (!GridSis->rowIsVisible(r)) GridSis->setTopRow(r);
      RigaSelSistema = r;
      return;
    }
  }
}

QString FormSistemi::Aggiorna_QuotaTot_Lista_Sx(int Xsisid) {
  // Recomputes one system's total in the memory database and formats it as the list does.
  return formatoQuotaTot(Aggiorna_QuotaTot(Db_Memory(), Xsisid));
}

std::optional<int> FormSistemi::sistemaCorrente() const {
  bool ok = false;
  // The id comes from the grid's Tag; it is nullopt when the Tag is empty or not a number, as
  // after a header click.
  const int id = GridSis->property("Tag").toString().toInt(&ok);
  if (!ok) return std::nullopt;
  return id;
}

void FormSistemi::GridSis_MouseDown() {
  SchedaProno1->hide();
  VisualizzaSistema1->RigaSelg = 0;
  FlexGrid& g = *GridSis;
  if (g.rows() == 0) return;
  const int mr = g.mouseRow(), mc = g.mouseCol();
  // A click on a header cell past column 0 selects from the header row down to the last row.
  if (mr == 0 && mc > 0) {
    g.setRow(0);
    g.setRowSel(g.rows() - 1);
  }
  // The previous row is unpainted before the new one is painted.
  if (RigaSelSistema > 0 && RigaSelSistema < g.rows()) dipingiRiga(RigaSelSistema, false);
  if (mr > 0) {
    // A click below the last row returns after the unpainting, leaving no row painted.
    if (mr >= g.rows()) return;
    g.setRow(mr);
    dipingiRiga(mr, true);
    RigaSelSistema = mr;
  }
  NumRigaSelLista = g.row();
  // The hidden id of the clicked row becomes the grid's Tag. Header rows and clicks outside the
  // cells give an empty Tag, and the method stops at the next check.
  const QString tag = mr >= 0 && mr < g.rows() ? g.textMatrix(mr, 2) : QString();
  g.setProperty("Tag", tag);
  const std::optional<int> sisid = sistemaCorrente();
  if (!sisid) return;
  // Shows the system with its first card and its first prediction row, and then the match manager.
  VisualizzaSistema1->Visualizza_Sistema_Db(*sisid);
  VisualizzaSistema1->show();
  VisualizzaSistema1->Richiama_SchedaProno(QStringLiteral("prima"));
  VisualizzaSistema1->Selez_Riga_Prono(1);
  mostraGestione();
  Label22->show();
  Picture10->show();
}

void FormSistemi::nascondiSistema() {
  // The card and the manager belong to the system shown: they go with the viewer.
  VisualizzaSistema1->hide();
  SchedaProno1->hide();
  Label22->hide();
  Picture10->hide();
}

void FormSistemi::mostraGestione() {
  // The tree is raised over the "no match" label, so the label shows only when
  // Inizializza_TreeSisCambia has hidden an empty tree.
  Shape14->show();
  Label23->show();
  TreeView1->show();
  TreeView1->raise();
}

// --- match manager
// --------------------------------------------------------------------------------

void FormSistemi::dipingiFiltro() {
  // Each image's name gets _1 when lit and _0 when not. Of the first two images exactly one is
  // lit, following quotaAlta. Image i from 3 to 11 is lit when the filter sign equals
  // segniGestione()[i - 3].
  static const char* const nomi[12] = {nullptr,      "BSIS_PLUS2", "BSIS_MIN2",  "BSIS_1",
                                       "BSIS_X",     "BSIS_2",     "BSIS_1X",    "BSIS_X2",
                                       "BSIS_UNDER", "BSIS_OVER",  "BSIS_SIGOL", "BSIS_NOGOL"};
  for (int i = 1; i <= 11; ++i) {
    bool acceso = false;
    if (i == 1)
      acceso = filtro_.quotaAlta;
    else if (i == 2)
      acceso = !filtro_.quotaAlta;
    else
      acceso = filtro_.segno == segniGestione()[i - 3];
    const QPixmap p = Bitmap_Sistemi(QString::fromLatin1(nomi[i]) +
                                     (acceso ? QStringLiteral("_1") : QStringLiteral("_0")));
    Picv[size_t(i)]->setPixmap(p);
    // Each label takes its image's size; the lit state is kept in the label's "acceso" property.
    Picv[size_t(i)]->resize(p.size());
    Picv[size_t(i)]->setProperty("acceso", acceso);
  }
}

void FormSistemi::Selez_FiltroSIS(const QString& F_Quota, const QString& F_Segno) {
  // A total of 2 or more selects high odds. Unparseable text counts as 0, and so as low odds.
  filtro_.quotaAlta = LocaleService::parseNumber(F_Quota).value_or(0) >= 2;
  // A sign not among the manager's signs becomes empty, and then no sign image is lit.
  filtro_.segno = segniGestione().contains(F_Segno) ? F_Segno : QString();
  dipingiFiltro();
  Inizializza_TreeSisCambia();
}

void FormSistemi::Picv_Click(int Index) {
  // Index 1 selects high odds, 2 low odds, and 3 to 11 a sign; any other index changes nothing.
  if (Index == 1 || Index == 2)
    filtro_.quotaAlta = Index == 1;
  else if (Index >= 3 && Index <= 11)
    filtro_.segno = segniGestione()[Index - 3];
  else
    return;
  // No candidate of that sign below 2: those of 2 or more are offered instead.
  if (!esistonoCandidati(Db_Memory(), filtro_)) filtro_.quotaAlta = true;
  dipingiFiltro();
  Inizializza_TreeSisCambia();
}

void FormSistemi::Inizializza_TreeSisCambia() {
  // Candidates come from the memory database for the filter and the current system; the current
  // system is nullopt when none is chosen.
  const QList<CampionatoGestione> elenco =
      candidatiGestione(Db_Memory(), filtro_, sistemaCorrente());
  TreeView1->clear();
  // An empty result hides the tree, which uncovers the "no match" label.
  TreeView1->setVisible(!elenco.isEmpty());
  if (!elenco.isEmpty()) TreeView1->raise();
  const QPixmap piu = Bitmap_Sistemi(QStringLiteral("sisplus"));
  int k = 0;
  for (const CampionatoGestione& c : elenco) {
    ++k;
    const QString chiave =
        QString::number(c.idcampionato) + QLatin1Char('-') + QString::number(c.idcasaChiave);
    const QString nazione = Get_Nazione(chiave);
    const QString serie = Get_Serie(chiave);
    // Championships without candidates get no node, but k has already counted them.
    if (c.candidati.isEmpty()) continue;
    // Named in the interface language, as the championship list names it; the flag is looked up
    // by the stored name.
    const QString nome = Nome_Nazione_Interfaccia(nazione);
    auto* radice =
        new QTreeWidgetItem(TreeView1, {nome + QStringLiteral(" (") + serie + QLatin1Char(')')});
    radice->setIcon(0, flagPicture(Get_Sigla_Bandiera(nazione, QString()), 16));
    // Root keys start with CAMP, so TreeView1_NodeClick ignores clicks on them.
    radice->setData(0, Qt::UserRole, QStringLiteral("CAMP|%1|%2").arg(c.idcampionato).arg(k));
    for (const CandidatoGestione& x : c.candidati) {
      auto* nodo =
          new QTreeWidgetItem(radice, {x.casa + QStringLiteral(" - ") + x.ospite +
                                       QStringLiteral("   ") + x.segno + QStringLiteral("   (") +
                                       LocaleService::formatNumber(x.quota) + QLatin1Char(')')});
      nodo->setIcon(0, piu);
      // Child keys are championship, home, away and number joined by dashes; the home team's name
      // is kept in UserRole + 1.
      nodo->setData(0, Qt::UserRole,
                    QStringLiteral("%1-%2-%3-%4")
                        .arg(x.idcampionato)
                        .arg(x.idcasa)
                        .arg(x.idospite)
                        .arg(x.numero));
      nodo->setData(0, Qt::UserRole + 1, x.casa);
    }
  }
}

void FormSistemi::TreeView1_NodeClick(QTreeWidgetItem* nodo) {
  if (!nodo) return;
  const QString chiave = nodo->data(0, Qt::UserRole).toString();
  // Clicks on championship nodes do nothing.
  if (chiave.startsWith(QLatin1String("CAMP"))) return;
  const QStringList parti = chiave.split(QLatin1Char('-'));
  bool ok1 = false, ok2 = false;
  const qlonglong camp = parti.value(0).toLongLong(&ok1);
  const qlonglong casa = parti.value(1).toLongLong(&ok2);
  const std::optional<int> sisid = sistemaCorrente();
  // Nothing happens unless both ids parse and a system is current.
  if (!ok1 || !ok2 || !sisid) return;
  const QString nomeCasa = nodo->data(0, Qt::UserRole + 1).toString();
  // A failed add leaves the tree, the viewer and the list as they were.
  if (!aggiungiCandidato(Db_Memory(), *sisid, camp, casa, filtro_)) return;
  Inizializza_TreeSisCambia();
  VisualizzaSistema1->Visualizza_Sistema_Db(*sisid);
  // The rebuilt list comes back with every row unpainted, so Selez_Riga_Sx marks the system's row
  // again, provided a row was selected before.
  Visualizza_Sistemi_Velmo();
  Selez_Riga_Sx(*sisid);
  VisualizzaSistema1->Selez_Riga_Prono_Squadra(nomeCasa);
  // The card and the filter follow the added event, the one row marked.
  VisualizzaSistema1->Richiama_SchedaProno_Selezionata();
}

// --- loading onto the board
// -----------------------------------------------------------------------

void FormSistemi::Carica_Giocata() { caricaSistema(false); }
// Appends the viewer's system after the board's rows; Carica_Giocata replaces the board instead.
void FormSistemi::Accoda_Giocata() { caricaSistema(true); }

// One routine for both: the load replaces the board, the slip and the filter's copy; the append
// adds rows after those on the board, reads the schedule file itself, leaves the strength source,
// the current row and the filter panel as they are, and keeps the slip's bets (emptying it would
// drop the bets of rows that stay on the board, painted as played).
void FormSistemi::caricaSistema(bool accoda) {
  // Runs inside occupa, so input is blocked and closing is refused; a call made during a run does
  // nothing.
  occupa([&] {
    // The system comes from the viewer, not from the grid's Tag.
    const std::optional<int> sisid = VisualizzaSistema1->sisid();
    if (!sisid) return;
    const QList<EventoSistema> eventi = eventiSistema(Db_Memory(), *sisid);
    const QStringList date = dateScelte();
    // Both conditions are checked before the board is touched: nothing to load leaves it as it is.
    if (eventi.isEmpty()) {
      info(Get_Testo(3412), this);
      return;
    }
    if (date.isEmpty()) {
      info(Get_Testo(573), this);
      return;
    }
    // An append reads the rows through Db_Main and a load through connessionePalinsesti; the count
    // of events not found is reported at the end.
    const Caricamento c = righeSistema(accoda ? Db_Main() : connessionePalinsesti(), eventi, date);
    if (c.righe.isEmpty()) {
      info(Get_Testo(3410), this);
      return;
    }

    // Only a load clears the board and turns off Usa_VFCalcio.
    if (!accoda) PredictionSession::shared().Usa_VFCalcio = false;
    host_.PortaDavanti();
    QCoreApplication::processEvents();
    if (!accoda) host_.Inizializza_GrigliaGiocate(1, false);
    host_.Abilita_Board(false);
    host_.Redraw(true, false);
    host_.Mostra_Occupato(Get_Testo(634));
    QCoreApplication::processEvents();
    if (!accoda) host_.SvuotaGriglia();
    host_.Redraw(false, false);

    const QString oggi = LocaleService::formatDate(Oggi());
    // The string table holds these two in Italian only; English takes its own wording.
    const QString didascalia =
        Get_Testo(2048).isEmpty() ? Get_Testo(3413) + QLatin1Char(' ') : Get_Testo(2048);
    const QString nota = Get_Testo(2049).isEmpty() ? Get_Testo(3413) : Get_Testo(2049);
    host_.Set_Label_FileAperto(didascalia + QLatin1Char(' ') + oggi);
    // The append dates its note by the calendar's last clicked day.
    QString giornoNota = oggi;
    if (accoda) {
      const auto cliccato = LocaleService::parseDate(CalenQuilo1->property("Tag").toString());
      // A Tag that does not parse leaves the note without a date.
      giornoNota = cliccato ? cliccato->toString(QStringLiteral("dd/MM/yyyy")) : QString();
    }
    Note_Prono = nota + QLatin1Char(' ') + giornoNota;
    const int n = int(c.righe.size());
    // For example, 12 rows on the board and 5 appended give numbers 13 to 17, a selection matrix
    // of 17, and base 12 below.
    const int prima = accoda ? host_.board().size() : 0;  // match rows that stay
    if (!accoda) host_.Inizializza_Griglia(n + 1);
    host_.Ricrea_Matrice_Sel_Quote(prima + n);
    host_.Set_NuovoProno(false);
    host_.Redraw(false, false);

    std::vector<RigaBoard> partite(static_cast<size_t>(n));
    for (int k = 1; k <= n; ++k) {
      // Progress runs from the first new row to the last.
      host_.Avanzamento(prima + n, prima + k);
      if (accoda) QCoreApplication::processEvents();
      const RigaPalinsesto& r = c.righe[k - 1].riga;
      RigaBoard& x = partite[size_t(k - 1)];
      x.numero = QString::number(prima + k);
      x.casa = r.sq1c.trimmed();
      x.ospite = r.sq2c.trimmed();
      x.ora = r.cellaOra();
      for (int q = 0; q < kNumQuote; ++q) x.setQuota(q, r.quota(q));
      x.pali = r.pali();
      // After the loop, Data_Prono holds the last row's date.
      Data_Prono = r.datac;
      x.idCampionato = Valore_Stringa(r.idcampionato);
      x.idCasa = Valore_Stringa(r.idcasa);
      x.idOspite = Valore_Stringa(r.idospite);
      const QString nazione = Get_Nazione(x.idCampionato + QLatin1Char('-') + x.idCasa);
      x.siglaCasa = Get_Sigla_Bandiera(nazione, r.sq1c);
      if (!accoda) {
        // A loaded row looks the away flag up in the home team's nation.
        x.siglaOspite = Get_Sigla_Bandiera(nazione, r.sq2c);
        continue;
      }
      // Appended rows look the away team up in its own nation; a national side's name stands
      // for its nation.
      QString nazioneOspite = Get_Nazione(x.idCampionato + QLatin1Char('-') + x.idOspite);
      if (nazioneOspite.contains(QLatin1String("WORLD")) ||
          nazioneOspite == QLatin1String("NAZIONI"))
        nazioneOspite = r.sq2c;
      x.siglaOspite = Get_Sigla_Bandiera(nazioneOspite, r.sq2c);
    }
    BoardStore& board = host_.board();
    if (accoda) {
      for (RigaBoard& x : partite) board.append(std::move(x));
    } else {
      board.replaceAll(std::move(partite));
    }
    // Each row gets the sign of its own event, found by its ids. The rows just written are the
    // board's last n (window events ran meanwhile only for painting: the board was disabled).
    const int base = board.size() - n;
    // Only a column inside the odds range is selected; other rows get no sign.
    for (int k = 1; k <= n; ++k)
      if (const int col = c.righe[k - 1].colonna; col >= Prima_Col_Quote && col <= Ultima_Col_Quote)
        host_.Seleziona_Quota(base + k, col);

    // An append re-enables the board before Elabora. A load runs Elabora first, then selects the
    // row, saves the filter data and empties the current filter, and only then re-enables the
    // board.
    if (accoda) {
      host_.Abilita_Board(true);
      host_.Elabora();
    } else {
      host_.Elabora();
      host_.Redraw(false, false);
      QCoreApplication::processEvents();
      host_.Seleziona_Riga();
      QCoreApplication::processEvents();
      host_.Mostra_Occupato(QStringLiteral("Inizializza filtro..."));
      QCoreApplication::processEvents();
      host_.FF_Salva_Dati_Memory();
      host_.FF_Svuota_Filtro_Corrente();
      host_.Abilita_Board(true);
    }
    // The steps from here on run for both loads and appends: the selection grid, the odds, the
    // slip and the colouring are refreshed before the busy notice goes.
    host_.Redraw(false, false);
    host_.RigeneraGridSel();
    host_.RicalcolaQuote();
    host_.Apri_Schedina();
    host_.Ricolora_Sel_Quote();
    host_.Nascondi_Occupato();
    host_.Redraw(true, true);
    // Events with no schedule row are counted and reported once, after the board is ready.
    if (c.nonTrovati > 0) info(Get_Testo(3411).arg(c.nonTrovati), this);
  });
}
