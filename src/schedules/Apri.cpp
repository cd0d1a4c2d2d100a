/*
 * Lets the user open matches onto the host's prediction board from three tabs: schedules of chosen
 * dates filtered by zone and hour window, saved predictions (filled by the host), and
 * fixture-calendar rounds. On the schedule tab a calendar click fills the championship list with
 * per-line counts. Zone and Premier choices tick lines through spuntaCampionati, and
 * `Righe_PaliNazSel` keeps each ticked line's row, index-aligned with `Righe_PaliNaz` and
 * `conteggiPaliNaz_`. The open button turns those rows into board rows, then has the host predict
 * and save its filter memory. The picker grid adds single matches to a free board row, and every
 * connected handler runs inside `protetto`, which turns a `std::exception` into an error box
 * naming the handler.
 */
#include "schedules/Apri.h"

#include "controls/Area.h"
#include "controls/Bandiere.h"
#include "controls/CalenQuilo.h"
#include "controls/CaselleOre.h"
#include "controls/Pulsantex.h"
#include "core/Clock.h"
#include "core/Connections.h"
#include "core/FileErrors.h"
#include "core/Globals.h"
#include "core/Helpers.h"
#include "core/Locale.h"
#include "core/Lookups.h"
#include "core/Texts.h"
#include "platform/widgets/FilledPanel.h"
#include "platform/widgets/FlexGrid.h"
#include "platform/widgets/MsgBox.h"
#include "platform/widgets/Twips.h"
#include "prediction/cls_PronosticiEngine.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QHash>
#include <QKeyEvent>
#include <QLabel>
#include <QTabWidget>

#include <algorithm>
#include <exception>

namespace {

// Marker put in `ListClic` while the championship list is refilled, so the row changes the refill
// causes do not pop up the single-match picker; `ListClic` is cleared once the list is full.
const QString kNoClick = QStringLiteral("NOCLICK");

// Number of columns of the single-match picker, and the hidden columns it carries.
constexpr int kColonnePalinco = 17;

// Sets the caption only on a QLabel, QCheckBox or QLineEdit; any other widget type, or an empty
// text for `id`, leaves the widget unchanged.
void caption(QWidget* w, int id) {
  const QString t = Get_Testo(id);
  if (t.isEmpty()) return;
  if (auto* label = qobject_cast<QLabel*>(w))
    label->setText(t);
  else if (auto* check = qobject_cast<QCheckBox*>(w))
    check->setText(t);
  else if (auto* edit = qobject_cast<QLineEdit*>(w))
    edit->setText(t);
}

// Plain-text format makes names containing markup-like characters show literally instead of being
// rendered.
QLabel* etichetta(QWidget* parent, const QString& nome, const QString& testo, const QRect& r) {
  auto* l = new QLabel(testo, parent);
  l->setObjectName(nome);
  l->setTextFormat(Qt::PlainText);
  l->setGeometry(r);
  return l;
}

QFont carattere(const QString& famiglia, double punti, bool grassetto) {
  QFont f(famiglia);
  f.setPointSizeF(punti);
  f.setBold(grassetto);
  return f;
}

// The text an error carries, for the module error box.
QString descrizione(const std::exception& e, int& numero) {
  // Database and helper errors supply their own number; the database text comes from
  // `Descrizione_Errore`.
  if (const auto* db = dynamic_cast<const DbError*>(&e)) {
    numero = db->number();
    return Descrizione_Errore(*db);
  }
  if (const auto* h = dynamic_cast<const HelperError*>(&e)) {
    numero = h->number();
    return h->description();
  }
  // Any other exception reports number 0 and its `what()` text, decoded with the local 8-bit
  // encoding.
  numero = 0;
  return QString::fromLocal8Bit(e.what());
}

// An invalid date counts as not before today, and today itself is not before today.
bool ePrimaDiOggi(const QDate& d) { return d.isValid() && d < Oggi(); }

// While a load puts matches on the board, predicts them and copies them for the filter, the
// three files stay inside one read transaction each: tens of thousands of lookups take each
// file's lock and check its pages once, not at every statement.
struct LetturaFile {
  // Members are built in declaration order (pub, main, res) and released in reverse when the
  // object goes out of scope.
  DbReadTransaction pub{Db_Pub()}, main{Db_Main()}, res{Db_Res()};
};

}  // namespace

// --- the two small controls -------------------------------------------------------------------

void CercaIncoEdit::keyPressEvent(QKeyEvent* e) {
  // `text()` is empty for keys that produce no character.
  const QString t = e->text();
  // Keys that bring no character (arrows, Delete, ...) keep their ordinary editing; every key
  // that does is handled by the host, which builds the text itself.
  if (t.isEmpty()) {
    QLineEdit::keyPressEvent(e);
    return;
  }
  // Accepting the event keeps QLineEdit from inserting the character; only the first UTF-16 unit
  // of the text is passed to the host.
  e->accept();
  emit KeyPress(t.at(0).unicode());
}

void CercaIncoEdit::mousePressEvent(QMouseEvent* e) {
  // Emitted before the base handling, so the host can clear the placeholder before the click
  // places the cursor.
  emit MouseDown();
  QLineEdit::mousePressEvent(e);
}

void CercaIncoEdit::focusOutEvent(QFocusEvent* e) {
  // The base handler runs first; the host sees `LostFocus` after the edit has really lost focus.
  QLineEdit::focusOutEvent(e);
  emit LostFocus();
}

// --- set-up ------------------------------------------------------------------------------------

Apri::Apri(ApriHost& host, QWidget* parent, cls_PronosticiEngine& engine)
    : QWidget(parent), engine_(engine), session_(engine.session()), host_(host) {
  setObjectName(QStringLiteral("Apri1"));
  // Must run before the captions below, which dereference the controls it creates.
  buildControls();

  // Captions: a text missing in the interface language keeps the designed caption.
  caption(Check1, 105);
  caption(Label1, 108);
  caption(Label2, 102);
  caption(Label3, 103);
  caption(Label4, 109);
  caption(Label6, 107);
  caption(Label8, 106);
  caption(Label9, 2111);
  // Tab i gets text `tabTexts[i]`; a missing text keeps the title set in `buildControls`.
  const int tabTexts[3] = {2063, 2064, 2065};
  for (int i = 0; i < 3; ++i) {
    const QString t = Get_Testo(tabTexts[i]);
    if (!t.isEmpty()) SSActiveTabs1->setTabText(i, t);
  }
  caption(TextCercaInco, 85);

  // From here on a step that fails is passed over and the next one runs.
  const auto passo = [](const std::function<void()>& fn) {
    try {
      fn();
    } catch (const std::exception&) {
    }
  };
  passo([&] {
    // Pages 1 and 3 take the archive page's geometry, so the three pages line up whatever size the
    // archive side gave page 2.
    const QRect r = PicTab[1]->geometry();
    PicTab[0]->setGeometry(r);
    PicTab[2]->setGeometry(r);
  });
  passo([&] {
    Riempi_Ore(ComboOra1, ComboOra2);
  });
  passo([&] {
    const std::pair<Pulsantex*, int> pulsanti[] = {
        {P_Apri_Pali, 2069}, {P_Apri_Pref, 2068}, {P_ApriFile, 2070}, {P_Apri_Turno, 465}};
    for (const auto& [p, id] : pulsanti) {
      p->Pic_Nome = QStringLiteral("Apri");
      p->Set_Picture(QStringLiteral("b_apri_0"), 0, 2);
      const QString t = Get_Testo(id);
      if (!t.isEmpty()) p->setCaption(t);
    }
  });
  // The in-memory copy of the schedules the panel's lists read.
  passo([] { refreshDbMainMemory(); });
}

void Apri::buildControls() {
  // The panel is laid out in twips, converted to pixels by `twips::toPx`.
  resize(twips::toPx(15195), twips::toPx(4425));
  setAutoFillBackground(true);
  setFont(carattere(QStringLiteral("Microsoft Sans Serif"), 9, true));

  SSActiveTabs1 = new QTabWidget(this);
  SSActiveTabs1->setObjectName(QStringLiteral("SSActiveTabs1"));
  SSActiveTabs1->setGeometry(twips::rect(45, 45, 14985, 4215));
  const char* const titoli[3] = {"Palinsesti", "Archivio", "Calendario"};
  for (int i = 0; i < 3; ++i) {
    auto* pagina = new QWidget;
    // Each tab page holds one white `PicTab` child; `PicTab` is indexed 0..2 while `Carica_Tab`
    // numbers the tabs 1..3.
    PicTab[size_t(i)] = new QWidget(pagina);
    PicTab[size_t(i)]->setObjectName(QStringLiteral("PicTab%1").arg(i + 1));
    fillBackground(PicTab[size_t(i)], Qt::white);
    PicTab[size_t(i)]->setGeometry(twips::rect(45, 45, 14850, 3645));
    SSActiveTabs1->addTab(pagina, QString::fromLatin1(titoli[i]));
  }
  connect(SSActiveTabs1, &QTabWidget::currentChanged, this, [this](int index) {
    // `currentChanged` gives a 0-based index and `Carica_Tab` expects 1..3, hence `index + 1`.
    protetto("Carica_Tab", [&] { Carica_Tab(index + 1, false); });
  });

  // Page 1: schedules.
  QWidget* p1 = PicTab[0];
  const QFont arial9 = carattere(QStringLiteral("Arial"), 9, false);
  QPalette grigio;
  grigio.setColor(QPalette::Window, QColor(224, 224, 224));
  CalenQuilo2 = new CalenQuilo(p1);
  CalenQuilo2->setObjectName(QStringLiteral("CalenQuilo2"));
  CalenQuilo2->setGeometry(twips::rect(210, 360, 2715, 2910));
  Label1 = etichetta(p1, QStringLiteral("Label1"), QStringLiteral("Seleziona data"), twips::rect(240, 120, 2655, 210));
  // The zones reach to the championship list, so that their longest names ("SOUTH AMERICA",
  // "COMPETITIONS") show whole.
  Label6 = etichetta(p1, QStringLiteral("Label6"), QStringLiteral("Seleziona zona"), twips::rect(3060, 120, 2610, 210));
  for (QLabel* l : {Label1, Label6}) {
    l->setAlignment(Qt::AlignCenter);
    l->setFont(arial9);
    l->setAutoFillBackground(true);
    l->setPalette(grigio);
  }
  Area1 = new Area(p1);
  Area1->setObjectName(QStringLiteral("Area1"));
  Area1->setGeometry(twips::rect(3030, 360, 2670, 3255));

  const QFont verdana825b = carattere(QStringLiteral("Verdana"), 8.25, true);
  QPalette grigioScuro;
  grigioScuro.setColor(QPalette::WindowText, QColor(64, 64, 64));
  // The two counts have the room of four figures in either language ("1234 in total",
  // "/ 1234 selezionati") up to the open button.
  Label7 = etichetta(p1, QStringLiteral("Label7"), QStringLiteral("365 totali"), twips::rect(5775, 345, 1215, 225));
  Label7->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  LabelPaliSel = etichetta(p1, QStringLiteral("LabelPaliSel"), QString(), twips::rect(7110, 345, 1830, 225));
  for (QLabel* l : {Label7, LabelPaliSel}) {
    l->setFont(verdana825b);
    l->setPalette(grigioScuro);
  }
  Check1 = new QCheckBox(QStringLiteral("Premier/A"), p1);
  Check1->setObjectName(QStringLiteral("Check1"));
  Check1->setGeometry(twips::rect(5775, 630, 1830, 210));
  Check1->setFont(carattere(QStringLiteral("Verdana"), 9, false));

  List_PaliNaz = new ListaSpunte(p1);
  List_PaliNaz->setObjectName(QStringLiteral("List_PaliNaz"));
  List_PaliNaz->setGeometry(twips::rect(5730, 885, 4335, 2700));
  List_PaliNaz->setFont(carattere(QStringLiteral("Verdana"), 9, false));

  P_Apri_Pali = new Pulsantex(p1);
  P_Apri_Pali->setObjectName(QStringLiteral("P_Apri_Pali"));
  P_Apri_Pali->move(twips::toPx(8985), twips::toPx(345));

  TextCercaInco = new CercaIncoEdit(QStringLiteral("Cerca squadra..."), p1);
  TextCercaInco->setObjectName(QStringLiteral("TextCercaInco"));
  TextCercaInco->setGeometry(twips::rect(10170, 345, 4530, 345));
  TextCercaInco->setFont(carattere(QStringLiteral("Verdana"), 9, true));
  QPalette verde;
  verde.setColor(QPalette::Text, QColor(0, 64, 0));
  TextCercaInco->setPalette(verde);

  Label4 = etichetta(p1, QStringLiteral("Label4"), QStringLiteral("Seleziona singoli incontri da aggiugnere al pronostico"),
                     twips::rect(10185, 720, 5040, 240));  // as wide as the page leaves it
  // Label and picker stay hidden until a championship line becomes current (see the
  // `currentRowChanged` connection below).
  Label4->hide();
  GridPalinco = new FlexGrid(p1);
  GridPalinco->setObjectName(QStringLiteral("GridPalinco"));
  GridPalinco->setGeometry(twips::rect(10200, 990, 4500, 2550));
  GridPalinco->hide();

  Label8 = etichetta(p1, QStringLiteral("Label8"), QStringLiteral("Orario:"), twips::rect(420, 3270, 825, 195));
  Label8->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  Label8->setFont(carattere(QStringLiteral("Verdana"), 9, false));
  // `Casella_Ora` builds the two hour combos that bound the time window used by every schedule
  // query in this file.
  ComboOra1 = Casella_Ora(p1, "ComboOra1", twips::rect(1320, 3225, 795, 315));
  ComboOra2 = Casella_Ora(p1, "ComboOra2", twips::rect(2100, 3225, 795, 315));

  // Page 2: saved predictions (their tree and grid belong to the archive side).
  QWidget* p2 = PicTab[1];
  P_Apri_Pref = new Pulsantex(p2);
  P_Apri_Pref->setObjectName(QStringLiteral("P_Apri_Pref"));
  P_Apri_Pref->move(twips::toPx(2520), twips::toPx(135));
  P_ApriFile = new Pulsantex(p2);
  P_ApriFile->setObjectName(QStringLiteral("P_ApriFile"));
  P_ApriFile->move(twips::toPx(3720), twips::toPx(135));
  Label9 = etichetta(p2, QStringLiteral("Label9"), QStringLiteral("CTRL+CLIC per selezionare più pronostici"),
                     twips::rect(5145, 480, 5000, 240));

  // Page 3: fixture calendar.
  QWidget* p3 = PicTab[2];
  Label2 = etichetta(p3, QStringLiteral("Label2"), QStringLiteral("Scegli campionato"), twips::rect(105, 120, 2310, 210));
  Label3 = etichetta(p3, QStringLiteral("Label3"), QStringLiteral("Scegli turno"), twips::rect(2610, 120, 2640, 210));
  List1 = new QListWidget(p3);
  List1->setObjectName(QStringLiteral("List1"));
  List1->setGeometry(twips::rect(105, 345, 2310, 2985));
  List2 = new QListWidget(p3);
  List2->setObjectName(QStringLiteral("List2"));
  List2->setGeometry(twips::rect(2610, 345, 2640, 2985));
  P_Apri_Turno = new Pulsantex(p3);
  P_Apri_Turno->setObjectName(QStringLiteral("P_Apri_Turno"));
  P_Apri_Turno->move(twips::toPx(5280), twips::toPx(345));

  // Events.
  connect(CalenQuilo2, &CalenQuilo::DateClicked, this, [this](int b, const QDate& d, int pos) {
    protetto("CalenQuilo2_DateClicked", [&] { CalenQuilo2_DateClicked(b, d, pos); });
  });
  // Month and year clicks only redraw the calendar; the championship list is not reloaded.
  const auto ridisegna = [this] { protetto("Carica_Palinsesti", [&] { Carica_Palinsesti(); }); };
  connect(CalenQuilo2, &CalenQuilo::MeseClic, this, ridisegna);
  connect(CalenQuilo2, &CalenQuilo::AnnoClic, this, ridisegna);
  connect(Area1, &Area::ClicZona, this, [this](int riga, const QString& area, int id) {
    protetto("Area1_ClicZona", [&] { Area1_ClicZona(riga, area, id); });
  });
  // `toggled` also fires when the box is changed from code, not only on user clicks.
  connect(Check1, &QCheckBox::toggled, this, [this] { protetto("Check1_Click", [&] { Check1_Click(); }); });
  connect(ComboOra1, &QComboBox::currentIndexChanged, this,
          [this] { protetto("ComboOra1_Click", [&] { ComboOra_Click(0); }); });
  connect(ComboOra2, &QComboBox::currentIndexChanged, this,
          [this] { protetto("ComboOra2_Click", [&] { ComboOra_Click(1); }); });
  connect(List_PaliNaz, &ListaSpunte::spuntaCambiata, this, [this](int riga) {
    protetto("List_PaliNaz_ItemCheck", [&] { List_PaliNaz_ItemCheck(riga); });
  });
  connect(List_PaliNaz, &ListaSpunte::currentRowChanged, this, [this](int row) {
    // Shows the picker on a row change only outside a refill and only when a row is current.
    if (ListClic != kNoClick && row >= 0) mostraPalinco(true);
  });
  // Pressing or releasing a key in the list refills the picker for whatever line is then current.
  const auto refill = [this] { protetto("Inizializza_GridPalinco", [&] { Inizializza_GridPalinco(); }); };
  connect(List_PaliNaz, &ListaSpunte::MouseDown, this, refill);
  connect(List_PaliNaz, &ListaSpunte::KeyUp, this, refill);
  connect(P_Apri_Pali, &Pulsantex::Click, this, [this] { protetto("P_Apri_Pali_Click", [&] { P_Apri_Pali_Click(); }); });
  connect(GridPalinco, &FlexGrid::mouseDown, this,
          [this] { protetto("GridPalinco_MouseDown", [&] { GridPalinco_MouseDown(); }); });
  // Not wrapped by `protetto`; the search catches the failures of its own query.
  connect(TextCercaInco, &CercaIncoEdit::KeyPress, this, [this](int k) { TextCercaInco_KeyPress(k); });
  connect(TextCercaInco, &CercaIncoEdit::MouseDown, this, [this] {
    // The placeholder (text 85) is cleared only while it is still the edit's whole text.
    if (TextCercaInco->text() == Get_Testo(85)) TextCercaInco->clear();
  });
  connect(TextCercaInco, &CercaIncoEdit::LostFocus, this, [this] {
    // A blank edit gets the placeholder back when focus leaves it.
    if (TextCercaInco->text().trimmed().isEmpty()) TextCercaInco->setText(Get_Testo(85));
  });
  connect(List1, &QListWidget::itemClicked, this, [this] { protetto("List1_Click", [&] { List1_Click(); }); });
  connect(P_Apri_Turno, &Pulsantex::Click, this,
          [this] { protetto("P_Apri_Turno_Click", [&] { P_Apri_Turno_Click(); }); });
}

// Error box layout: text 3664 with the handler name in `%1`, then text 403 and the error number,
// then the description; only `std::exception` is caught here.
void Apri::protetto(const char* modulo, const std::function<void()>& fn) {
  try {
    fn();
  } catch (const std::exception& e) {
    int numero = 0;
    const QString testo = descrizione(e, numero);
    MsgBox(Get_Testo(3664).arg(QString::fromLatin1(modulo)) + QLatin1Char('\n') + Get_Testo(403) +
               QLatin1Char(' ') + QString::number(numero) + QLatin1Char('\n') + testo,
           MsgButtons::Ok, MsgIcon::Critical, QString(), this);
  }
}

// --- public variables -------------------------------------------------------------------------

QString Apri::DateSelezionate() const { return session_.DateSelezionate; }
// Written by `Apri_Palinsesto` as the chosen dates each followed by "|".
void Apri::setDateSelezionate(const QString& testo) { session_.DateSelezionate = testo; }

// The calendar's "Tag" property holds the last chosen date's text; empty means no date yet, and
// both openers refuse to load in that case.
QString Apri::calendarioTag() const { return CalenQuilo2->property("Tag").toString(); }
void Apri::setCalendarioTag(const QString& tag) { CalenQuilo2->setProperty("Tag", tag); }

// --- tabs -------------------------------------------------------------------------------------

void Apri::Carica_Tab(int id, bool /*SaltaCaleRefresh*/) {
  // Calendar tab: the lists and their parallel key lists are emptied before the championships are
  // read again.
  if (id == 3) {
    List1->clear();
    List2->clear();
    campiList1_.clear();
    turniList2_.clear();
    Carica_Apri_Calendario();
  } else if (id == 1) {
    Righe_PaliNaz.clear();
    Righe_PaliNazSel.clear();
    conteggiPaliNaz_.clear();
    List_PaliNaz->clear();
    // Schedule tab: `Usa_VFCalcio` is turned on and the engine's reference date becomes today at
    // midnight before the list is rebuilt for all zones.
    session_.Usa_VFCalcio = true;
    engine_.setDataElaborazione(QDateTime(Oggi(), QTime(0, 0)));
    Apri_Data_Pali(CalenQuilo2->ListaDate_Qry(), QStringLiteral("TUTTE"));
    Inizializza_GridPalinco();
    Area1->Inizializza_Zone(CalenQuilo2->ListaDate_Qry());
    Area1->Selez_Riga(0);
    if (List_PaliNaz->count() > 0) List_PaliNaz->setCurrentRow(0);
  } else if (id == 2) {
    CaricaAlberoArchivio();
  }
  // Any id outside 1..3 makes no page visible.
  if (id >= 1 && id <= 3) PicTab[size_t(id - 1)]->setVisible(true);
}

void Apri::Carica_Palinsesti() { CalenQuilo2->m_oCalendar->RefreshCalendar(); }

void Apri::CaricaAlberoArchivio() {
  host_.CaricaAlberoArchivio();
}

// --- championship list ------------------------------------------------------------------------

QString Apri::Get_Query_Date() const {
  // Builds an OR-chain over the chosen dates; `mid(3)` drops the leading " OR". With dates A and B
  // the result is " datac='A' OR datac='B'", and with no dates it is empty, which `Apri_Data_Pali`
  // reads as "no date chosen".
  QString testo;
  for (int i = 1; i <= CalenQuilo2->ListaDate_MAX(); ++i)
    testo += QStringLiteral(" OR datac='") + Normalizza_Data(CalenQuilo2->ListaDate(i), true) + QLatin1Char('\'');
  return testo.mid(3);
}

void Apri::Apri_Data_Pali(const QString& Dtsel, const QString& Area) {
  // With no date chosen yet, today's normalised date becomes the calendar tag.
  if (calendarioTag().isEmpty())
    setCalendarioTag(Normalizza_Data(LocaleService::formatDate(Oggi()), true));

  Righe_PaliNaz.clear();
  Righe_PaliNazSel.clear();
  conteggiPaliNaz_.clear();

  if (Get_Query_Date().isEmpty()) {
    // No date chosen: the list would describe dates no longer chosen, so it goes too.
    ListClic = kNoClick;
    List_PaliNaz->clear();
    ListClic.clear();
    // Text 631 follows the count, as in the full-list case below.
    Label7->setText(QStringLiteral("0") + Get_Testo(631));
    ContaSelezionati();
    mostraPalinco(false);
    return;
  }

  // Championships of the condition's dates in `Area`, limited to the hour window of the two
  // combos.
  const QList<CampionatoPali> elenco =
      elencoCampionati(datesOfCondition(Dtsel), Area, finestraOre(ComboOra1->currentText(), ComboOra2->currentText()));

  ListClic = kNoClick;
  qlonglong totale = 0;
  VociCampionati voci;
  // LCID 9 selects the English wording of the lines.
  voci.inglese = Lingua_LCID == 9;
  QStringList testi;
  std::vector<qlonglong> ids;
  testi.reserve(elenco.size());
  ids.reserve(size_t(elenco.size()));
  for (const CampionatoPali& c : elenco) {
    testi << voci.testo(c);
    // A line without a championship id gets `ModelloSpunte::kNessunId` as its id.
    ids.push_back(c.idcampionato.isNull() ? ModelloSpunte::kNessunId : c.idcampionato.toLongLong());
    // The row, its empty selection and its count are appended together, keeping the three lists
    // index-aligned with the list entries; an empty selection means the line is not ticked.
    Righe_PaliNaz << rigaPaliNaz(c);
    Righe_PaliNazSel << QString();
    conteggiPaliNaz_ << c.conteggio;
    totale += c.conteggio;
  }
  List_PaliNaz->riempi(std::move(testi), std::move(ids));
  ListClic.clear();

  Inizializza_GridPalinco();
  Label7->setText(QString::number(totale) + Get_Testo(631));
  mostraPalinco(false);
  // The first row is made current before `Selez_Premier`, which ticks the current zone's lines and
  // moves the current row to the first ticked one.
  if (List_PaliNaz->count() > 0) List_PaliNaz->setCurrentRow(0);
  Selez_Premier();
}

void Apri::ContaSelezionati() {
  // The catch sits outside the loop: the first unreadable field ends the count, and the sum
  // reached so far is still shown.
  qlonglong somma = 0;
  try {
    for (int i = 0; i < List_PaliNaz->count(); ++i) {
      if (List_PaliNaz->checkState(i) != Qt::Checked || i >= Righe_PaliNazSel.size()) continue;
      // Only ticked lines with a recorded selection add to the sum; field 3 of the row is read as
      // a number and truncated, so "12.7" adds 12.
      const QString campo = Get_Campo(3, Righe_PaliNazSel[i], QStringLiteral("|"));
      if (!campo.isEmpty()) somma += qlonglong(Valore_Double(campo));
    }
  } catch (const std::exception&) {
    // the count skips what it cannot read
  }
  mostraSelezionati(somma);
}

void Apri::mostraSelezionati(qlonglong somma) {
  // Shown as "/ " + sum + text 630, next to the total in `Label7`.
  LabelPaliSel->setText(QStringLiteral("/ ") + QString::number(somma) + Get_Testo(630));
}

void Apri::spuntaCampionati(const QSet<qlonglong>& ids) {
  // Each tick is recorded here, as a tick of the user's would be, and the selection counted
  // as the ticks are set: counting after every tick made a long list quadratic.
  List_PaliNaz->setUpdatesEnabled(false);
  // Every selection is cleared first, so lines that no longer match end up unticked and uncounted.
  for (QString& sel : Righe_PaliNazSel) sel.clear();
  qlonglong somma = 0;
  // `spuntaSe` ticks the lines whose id is in `ids`, calls the second function with each ticked
  // index, and returns the row then made current.
  const int primo = List_PaliNaz->spuntaSe([&](qlonglong id) { return ids.contains(id); },
                                           [&](int i) {
                                             if (i < Righe_PaliNazSel.size() && i < Righe_PaliNaz.size())
                                               Righe_PaliNazSel[i] = Righe_PaliNaz[i];
                                             // A ticked line's selected row is its own row, so its
                                             // matches are its count.
                                             if (i < conteggiPaliNaz_.size()) somma += conteggiPaliNaz_[i];
                                           });
  mostraSelezionati(somma);
  // Painting is off while ticks are set and the viewport is repainted once at the end.
  List_PaliNaz->setUpdatesEnabled(true);
  List_PaliNaz->viewport()->update();
  List_PaliNaz->setCurrentRow(primo);
}

// Both selectors pass a zone and Premier box's state to `idsCampionatiZona`; `Selez_Premier` takes
// the zone from `Area1`.
void Apri::Seleziona_Zona(int ZonaID) { spuntaCampionati(idsCampionatiZona(ZonaID, Check1->isChecked())); }

void Apri::Selez_Premier() { spuntaCampionati(idsCampionatiZona(Area1->IDArea_selezionata, Check1->isChecked())); }

void Apri::List_PaliNaz_ItemCheck(int Item) {
  // Every change of a tick is recorded, whatever item is current: the loader and the count
  // read the ticks from this table.
  if (Item < 0 || Item >= Righe_PaliNazSel.size() || Item >= Righe_PaliNaz.size()) return;
  const bool spuntato = List_PaliNaz->checkState(Item) == Qt::Checked;
  Righe_PaliNazSel[Item] = spuntato ? Righe_PaliNaz[Item] : QString();
  ContaSelezionati();
}

// --- calendar, zones, hours -------------------------------------------------------------------

void Apri::CalenQuilo2_DateClicked(int /*Button*/, const QDate& dtDateClicked, int /*iPos*/) {
  // Lets pending events run before the list is reloaded.
  QCoreApplication::processEvents();
  // Today or a later date leaves the engine's reference date as it was; a date before today turns
  // `Usa_VFCalcio` off and becomes the reference date at midnight.
  session_.Usa_VFCalcio = true;
  setCalendarioTag(LocaleService::formatDate(dtDateClicked));
  if (ePrimaDiOggi(dtDateClicked)) {
    session_.Usa_VFCalcio = false;
    engine_.setDataElaborazione(QDateTime(dtDateClicked, QTime(0, 0)));
  }
  // The list is rebuilt for all zones, the zones for the hour window, and the first zone row is
  // selected with zone 0's championships ticked.
  Apri_Data_Pali(CalenQuilo2->ListaDate_Qry(), QStringLiteral("TUTTE"));
  Area1->Inizializza_Zone(CalenQuilo2->ListaDate_Qry(), 0, ComboOra1->currentText(), ComboOra2->currentText());
  Area1->Selez_Riga(0);
  Seleziona_Zona(0);
  if (List_PaliNaz->count() > 0) List_PaliNaz->setCurrentRow(0);
}

void Apri::Area1_ClicZona(int /*Riga*/, const QString& /*Area*/, int AreaiD) {
  // Ticks the clicked zone's championships, refreshes the picker for the current line and gives
  // the list the focus.
  Seleziona_Zona(AreaiD);
  Inizializza_GridPalinco();
  List_PaliNaz->setFocus();
}

void Apri::Check1_Click() {
  if (Check1->isChecked())
    Selez_Premier();
  else
    Seleziona_Zona(Area1->IDArea_selezionata);
  Inizializza_GridPalinco();
}

void Apri::ComboOra_Click(int index) {
  // `Segui_Ora` gets which combo changed, whether a date is chosen, and a callback that repeats
  // the date click on the tag's date; a tag that does not parse as a date makes the callback do
  // nothing.
  Segui_Ora(ComboOra1, ComboOra2, index, !calendarioTag().isEmpty(), [this] {
    if (const std::optional<QDate> data = LocaleService::parseDate(calendarioTag()))
      CalenQuilo2_DateClicked(1, *data, 0);
  });
}

// --- open button and loader -------------------------------------------------------------------

QList<SceltaCampionato> Apri::sceltePalinsesto() const {
  QList<SceltaCampionato> scelte;
  // Only indices present in both the list and the selection table are read; `sceltaDaRiga` yields
  // nothing for a row it cannot turn into a choice.
  for (int i = 0; i < List_PaliNaz->count() && i < Righe_PaliNazSel.size(); ++i)
    if (const auto s = sceltaDaRiga(Righe_PaliNazSel[i])) scelte << *s;
  return scelte;
}

void Apri::chiudiPannello() {
  host_.ChiudiPannello();
}

void Apri::P_Apri_Pali_Click() {
  bool spuntato = false;
  for (int i = 0; i < List_PaliNaz->count(); ++i)
    if (List_PaliNaz->checkState(i) == Qt::Checked) spuntato = true;
  // No date, no tick, or no readable ticked row: all three give the same message, text 652 or the
  // built-in wording.
  if (calendarioTag().isEmpty() || !spuntato || sceltePalinsesto().isEmpty()) {
    QString t = Get_Testo(652);
    if (t.isEmpty()) t = QStringLiteral("Selezionare una data e i campionati da aprire");
    MsgBox(t, MsgButtons::Ok, MsgIcon::Information, QString(), this);
    return;
  }
  // `Riabilita`'s destructor re-enables the filter button when the method returns or throws.
  emit P_Filtro_Abilita(false);
  // The filter button comes back whatever happens in the loader.
  struct Riabilita {
    Apri& a;
    ~Riabilita() { emit a.P_Filtro_Abilita(true); }
  } riabilita{*this};

  // A schedule opened here always works with `Usa_VFCalcio` off and origin "APRI1".
  session_.Usa_VFCalcio = false;
  session_.Origine_Palinsesto = QStringLiteral("APRI1");
  // Order matters: counters and selection are reset, the panel closed, the played grid reset, the
  // host's tab switched and its matches removed before loading; the current filter is emptied only
  // after the new rows are in.
  emit CifreSchedina(QStringLiteral("0"));
  host_.Set_Riga_Sel(0);
  host_.Set_Riga01234_Sel(0);
  chiudiPannello();
  host_.Inizializza_GrigliaGiocate(1, false);
  host_.SSActiveTabs1_Tab(1);
  host_.Rimuovi_Incontri();
  Apri_Palinsesto();
  host_.FF_Svuota_Filtro_Corrente();
}

void Apri::Apri_Palinsesto() {
  // A host without a board grid gets the same message as an empty choice.
  FlexGrid* g = host_.MSFlexGrid1();
  const QString tag = calendarioTag();
  const QList<SceltaCampionato> scelte = sceltePalinsesto();
  if (!g || tag.isEmpty() || scelte.isEmpty()) {
    // Nothing to open: the board stays as it is (an empty choice is no query).
    QString t = Get_Testo(652);
    if (t.isEmpty()) t = QStringLiteral("Selezionare una data e i campionati da aprire");
    MsgBox(t, MsgButtons::Ok, MsgIcon::Information, QString(), this);
    return;
  }

  // The prediction type is set to STANDARD in the host and in the session before `Elabora`
  // predicts the new rows.
  host_.TipoProno_Standard();
  session_.Tipo_Prono = QStringLiteral("STANDARD");
  // Held until the method ends, so `Elabora` and `FF_Salva_Dati_Memory` read inside the same three
  // transactions. `Ripristina` is declared later and is therefore destroyed first, so the board is
  // re-enabled while the transactions are still open.
  const LetturaFile lettura;

  // Whatever happens below, the board comes back enabled and drawn, without the busy panel.
  struct Ripristina {
    Apri& a;
    FlexGrid* g;
    ~Ripristina() {
      g->setRedraw(true);
      g->setEnabled(true);
      emit a.NascondiOccupato();
    }
  } ripristina{*this, g};

  g->setEnabled(false);
  emit PBarElab_Min();
  emit MostraOccupato(Get_Testo(634));
  QCoreApplication::processEvents();
  host_.SvuotaGriglia();

  QString date, elencoDate;
  // With `Date_Con_Slash` each chosen day is written in locale format, otherwise normalised. For
  // two days the session gets "d1|d2|" and the caption " - d1 - d2" in local format.
  for (int i = 1; i <= CalenQuilo2->ListaDate_MAX(); ++i) {
    const QString d = Date_Con_Slash
                          ? LocaleService::formatDate(CalenQuilo2->m_oCalendar->SelectedDays().Item(i).DateTime)
                          : Normalizza_Data(CalenQuilo2->ListaDate(i), true);
    date += d + QLatin1Char('|');
    elencoDate += QStringLiteral(" - ") + Formatta_Data_Locale(d, false);
  }
  setDateSelezionate(date);
  emit Label_FileAperto(Get_Testo(3640, QStringLiteral("Palinsesto del ")) + elencoDate);

  const QList<RigaPalinsesto> righe =
      righePalinsesto(scelte, finestraOre(ComboOra1->currentText(), ComboOra2->currentText()));
  const int n = int(righe.size());

  // The board gets n + 1 rows and the odds-selection matrix n, before any match is written.
  host_.Inizializza_Griglia(n + 1);
  host_.Ricrea_Matrice_Sel_Quote(n);
  host_.Set_NuovoProno(false);
  g->setRedraw(false);

  // Rows are built apart and handed to the board in one `replaceAll`.
  std::vector<RigaBoard> partite(static_cast<size_t>(n));
  // The teams' nations and flags repeat over a schedule: each is looked up once per load. The
  // bar moves in about a hundred steps, not at every row.
  NazioniCache nazioni;
  FlagCache bandiere;
  QHash<QString, QString> giorni;
  // For n = 250 the step is 2, so the bar moves at rows 2, 4, ..., 250; below 200 rows every row
  // moves it. The last row always reports.
  const int passoBarra = std::max(1, n / 100);
  for (int i = 1; i <= n; ++i) {
    const RigaPalinsesto& r = righe[i - 1];
    if (i % passoBarra == 0 || i == n) emit PBarElab_Avanzamento(n, i);
    RigaBoard& x = partite[size_t(i - 1)];
    x.numero = QString::number(i);
    x.casa = r.sq1c.trimmed();
    x.ospite = r.sq2c.trimmed();
    // `giorni` caches the day text per date across the load.
    x.ora = r.cellaOra(giorni);
    for (int q = 0; q < kNumQuote; ++q) {
      const QVariant& v = r.quote[size_t(q)];
      // Odds read as doubles are stored as numbers; any other value is stored as the text
      // `r.quota(q)` gives.
      if (v.typeId() == QMetaType::Double)
        x.setQuotaNumero(q, v.toDouble());
      else
        x.setQuota(q, r.quota(q));
    }
    x.pali = r.pali();
    x.idCampionato = Valore_Stringa(r.idcampionato);
    x.idCasa = Valore_Stringa(r.idcasa);
    x.idOspite = Valore_Stringa(r.idospite);
    // Rewritten at every row, so after the loop it holds the last row's date.
    Data_Prono = r.datac;

    const QString camp = Valore_Stringa(r.idcampionato);
    // The nation key is "championship-team", e.g. "12-345". A nation containing "WORLD" or equal
    // to "NAZIONI" is replaced by the team's name, so the flag is looked up by team.
    const auto nazioneDi = [&](const QVariant& id, const QString& squadra) {
      const QString naz = Get_Nazione(camp + QLatin1Char('-') + Valore_Stringa(id), nazioni);
      return naz.contains(QLatin1String("WORLD")) || naz == QLatin1String("NAZIONI") ? squadra : naz;
    };
    x.siglaCasa = Get_Sigla_Bandiera(nazioneDi(r.idcasa, r.sq1c), r.sq1c, bandiere);
    x.siglaOspite = Get_Sigla_Bandiera(nazioneDi(r.idospite, r.sq2c), r.sq2c, bandiere);
  }
  host_.board().replaceAll(std::move(partite));

  // Resize, select, then predict every row; the prediction runs inside the transactions opened
  // above.
  host_.Resiza1();
  host_.Seleziona_Riga();
  host_.Elabora();

  // Second busy phase: the board is disabled again while the filter data are copied.
  g->setEnabled(false);
  emit PBarElab_Min();
  emit MostraOccupato(QStringLiteral("Inizializza filtro..."));
  QCoreApplication::processEvents();
  host_.FF_Salva_Dati_Memory();
}

// --- single-match picker and team search ------------------------------------------------------

void Apri::mostraPalinco(bool visibile) {
  // The picker and its caption are always shown or hidden together.
  GridPalinco->setVisible(visibile);
  Label4->setVisible(visibile);
}

// Seventeen columns with every width 0, then only home, away and time (0-2) visible; the hidden
// columns carry the data `scriviRigaPalinco` writes.
void Apri::impostaGridPalinco(int righe) {
  FlexGrid* g = GridPalinco;
  g->setFixedRows(0);
  g->setFixedCols(0);
  g->setCols(kColonnePalinco);
  g->setRows(righe);
  g->setListLook();
  for (int c = 0; c < kColonnePalinco; ++c) g->setColWidth(c, 0);
  g->setColWidth(0, 1725);
  g->setColWidth(1, 1725);
  g->setColWidth(2, 750);
  g->setColAlignment(0, Qt::AlignLeft | Qt::AlignVCenter);
  g->setColAlignment(1, Qt::AlignLeft | Qt::AlignVCenter);
  g->setColAlignment(2, Qt::AlignCenter);
}

void Apri::scriviRigaPalinco(int n, const RigaPalinsesto& r) {
  FlexGrid* g = GridPalinco;
  // Column layout: 0 home, 1 away, 2 time, 3-12 the ten odds, 13 the schedule field built with the
  // normalised date, 14 championship id, 15 home id, 16 away id.
  g->setTextMatrix(n, 0, r.sq1c);
  g->setTextMatrix(n, 1, r.sq2c);
  g->setTextMatrix(n, 2, r.orac);
  for (int q = 0; q < 10; ++q) g->setTextMatrix(n, 3 + q, r.quota(q));
  g->setTextMatrix(n, 13, r.pali(Normalizza_Data(r.datac, true)));
  g->setTextMatrix(n, 14, Valore_Stringa(r.idcampionato));
  g->setTextMatrix(n, 15, Valore_Stringa(r.idcasa));
  g->setTextMatrix(n, 16, Valore_Stringa(r.idospite));
  // As in the full load, this ends up holding the date of the last row written.
  Data_Prono = r.datac;
}

int Apri::apriGridPalinco(int righe) {
  // Returns the current line's index, or -1 with the picker hidden. On success redraw is left off,
  // so every caller must turn it back on.
  const int cur = List_PaliNaz->currentRow();
  if (cur < 0 || cur >= Righe_PaliNaz.size()) {
    GridPalinco->hide();
    return -1;
  }
  GridPalinco->show();
  GridPalinco->setRedraw(false);
  impostaGridPalinco(righe);
  return cur;
}

void Apri::Inizializza_GridPalinco() {
  // The grid starts with zero rows and is sized to the query's result.
  const int cur = apriGridPalinco(0);
  if (cur < 0) return;
  FlexGrid* g = GridPalinco;

  const QString riga = Righe_PaliNaz[cur];
  // A line's row carries nation, series and date as "|"-fields 0, 1 and 2.
  const QString naz = Get_Campo(0, riga, QStringLiteral("|")).trimmed();
  const QString ser = Get_Campo(1, riga, QStringLiteral("|")).trimmed();
  const QString data = Normalizza_Data(Get_Campo(2, riga, QStringLiteral("|")).trimmed(), true);
  const QList<RigaPalinsesto> righe =
      incontriCampionato(data, naz, ser, finestraOre(ComboOra1->currentText(), ComboOra2->currentText()));

  g->setRows(int(righe.size()));
  for (int n = 0; n < righe.size(); ++n) {
    scriviRigaPalinco(n, righe[n]);
    g->setRangeForeColor(n, 0, n, kColonnePalinco - 1, Qt::black);
    QString casa = righe[n].sq1c, ospite = righe[n].sq2c;
    // A match whose two teams `Cerca_sq` both finds on the board (not "-1") is greyed; clicking
    // such a row adds nothing.
    if (host_.Cerca_sq(casa, false, QString()) != QLatin1String("-1") &&
        host_.Cerca_sq(ospite, false, QString()) != QLatin1String("-1"))
      g->setRangeForeColor(n, 0, n, kColonnePalinco - 1, QColor(150, 150, 150));
  }
  // Fonts are set only when there are rows, since the ranges end at `rows() - 1`.
  if (g->rows() > 0) {
    g->setRangeFontName(0, 0, g->rows() - 1, kColonnePalinco - 1, QStringLiteral("Arial"));
    g->setRangeFontSize(0, 0, g->rows() - 1, kColonnePalinco - 1, 8);
    g->setRangeFontBold(0, 0, g->rows() - 1, kColonnePalinco - 1, false);
  }
  g->setAllRowHeights(270);
  g->setRedraw(true);
}

void Apri::Cerca_Squadra_Pali(const QString& NomeSq) {
  // The grid starts with five rows; a failing query leaves them as they are.
  const int cur = apriGridPalinco(5);
  if (cur < 0) return;
  FlexGrid* g = GridPalinco;
  // The selection colour comes from the program's `Colore_Testo_Sel`, converted by `fromWinColor`.
  g->setBackColorSel(FlexGrid::fromWinColor(Colore_Testo_Sel));
  g->setForeColorSel(Qt::black);

  // The search passes over a failing statement in silence; the grid keeps its set-up.
  try {
    // The search runs within the date of the current championship line.
    const QString data = Normalizza_Data(Get_Campo(2, Righe_PaliNaz[cur], QStringLiteral("|")).trimmed(), true);
    const QList<RigaPalinsesto> righe = cercaSquadraPalinsesti(data, NomeSq);
    g->setRows(int(righe.size()));
    for (int n = 0; n < righe.size(); ++n) {
      scriviRigaPalinco(n, righe[n]);
      g->setCellForeColor(n, 0, Qt::black);
    }
  } catch (const std::exception&) {
  }
  if (g->rows() > 0) {
    g->setRangeFontName(0, 0, g->rows() - 1, kColonnePalinco - 1, QStringLiteral("Arial"));
    g->setRangeFontSize(0, 0, g->rows() - 1, kColonnePalinco - 1, 8);
    g->setRangeFontBold(0, 0, g->rows() - 1, kColonnePalinco - 1, false);
  }
  g->setAllRowHeights(270);
  g->setRedraw(true);
}

void Apri::TextCercaInco_KeyPress(int KeyAscii) {
  // Enter (13) and Escape (27) change nothing.
  if (KeyAscii == 13 || KeyAscii == 27) return;
  const bool lettera = (KeyAscii >= '0' && KeyAscii <= '9') || (KeyAscii >= 'A' && KeyAscii <= 'Z') ||
                       (KeyAscii >= 'a' && KeyAscii <= 'z');
  QString testo = TextCercaInco->text();
  // Backspace (8) drops the last character. Any other key first replaces a fully selected text,
  // then appends itself only if it is an ASCII letter or digit: "Ju" plus 'v' searches "Juv",
  // while a space just clears a full selection.
  if (KeyAscii == 8) {
    if (!testo.isEmpty()) testo.chop(1);
  } else {
    if (TextCercaInco->selectedText().size() == testo.size()) testo.clear();
    if (lettera) testo += QChar(KeyAscii);
  }
  TextCercaInco->setText(testo);
  TextCercaInco->setCursorPosition(int(testo.size()));
  Cerca_Squadra_Pali(testo);
}

void Apri::GridPalinco_MouseDown() {
  // Origin and prediction type are set before the checks below, so even a press that adds nothing
  // leaves them changed.
  session_.Origine_Palinsesto = QStringLiteral("APRI1");
  host_.TipoProno_Standard();
  session_.Tipo_Prono = QStringLiteral("STANDARD");

  FlexGrid* p = GridPalinco;
  FlexGrid* g = host_.MSFlexGrid1();
  if (p->rows() == 0 || !g) return;
  const int r = p->mouseRow();
  // An empty picker, a host without a board grid, or a press outside the rows adds nothing.
  if (r < 0 || r >= p->rows()) return;  // a press below the last match adds nothing

  QString casa = p->textMatrix(r, 0), ospite = p->textMatrix(r, 1);
  if (host_.Cerca_sq(casa, false, QString()) != QLatin1String("-1") &&
      host_.Cerca_sq(ospite, false, QString()) != QLatin1String("-1"))
    return;

  // The whole picked row is selected, up to the last column.
  p->setRow(r);
  p->setCol(0);
  p->setColSel(p->cols() - 1);
  g->setRedraw(false);

  // `Riga_Libera` gives a 1-based board row; a value outside 1..size writes nothing, but the steps
  // after it still run.
  const int riga = host_.Riga_Libera();
  // The date is "|"-field 1 of column 13. For 7 March it becomes "07/03", prefixed to the time
  // ("07/03 15:00"); an unreadable date leaves just a space before the time.
  const QString data = Get_Campo(1, p->textMatrix(r, 13), QStringLiteral("|"));
  const std::optional<QDate> d = LocaleService::parseDate(data);
  const QString giornoMese = d ? QStringLiteral("%1/%2")
                                     .arg(d->day(), 2, 10, QLatin1Char('0'))
                                     .arg(d->month(), 2, 10, QLatin1Char('0'))
                               : QString();

  const QString camp = p->textMatrix(r, 14);
  if (riga >= 1 && riga <= host_.board().size()) {
    host_.board().modifica(riga - 1, [&](RigaBoard& x) {
      x.numero = QString::number(riga);
      x.casa = p->textMatrix(r, 0).trimmed();
      x.ospite = p->textMatrix(r, 1).trimmed();
      x.ora = giornoMese + QLatin1Char(' ') + p->textMatrix(r, 2);
      for (int q = 0; q < kNumQuote; ++q) x.setQuota(q, p->textMatrix(r, 3 + q));
      x.pali = p->textMatrix(r, 13);
      x.idCampionato = camp;
      x.idCasa = p->textMatrix(r, 15);
      x.idOspite = p->textMatrix(r, 16);
      x.siglaCasa = Get_Sigla_Bandiera(Get_Nazione(camp + QLatin1Char('-') + x.idCasa), x.casa);
      x.siglaOspite =
          Get_Sigla_Bandiera(Get_Nazione(camp + QLatin1Char('-') + x.idOspite), x.ospite);
    });
  }
  g->setRedraw(false);

  // When the new row is the grid's last and the grid has more than 14 rows, it is scrolled to the
  // top.
  if (riga == g->rows() - 1 && g->rows() > 14) g->setTopRow(riga);

  host_.Font_Griglia();
  g->setRedraw(true);
  {
    // This transaction covers only the prediction; it ends before the filter is emptied.
    const LetturaFile lettura;
    host_.Elabora();
  }
  host_.FF_Svuota_Filtro_Corrente();  // writes: no read transaction across it
  // A fresh transaction for the copy of the filter data.
  const LetturaFile lettura;
  host_.FF_Salva_Dati_Memory();
}

// --- round opener -----------------------------------------------------------------------------

void Apri::Carica_Apri_Calendario() {
  // `List1` entries and `campiList1_` stay index-aligned: entry i opens nation and series
  // `campiList1_[i]`.
  List1->clear();
  campiList1_.clear();
  for (const CampionatoCalendario& c : campionatiCalendario()) {
    List1->addItem(c.testo());
    campiList1_ << CampCal{c.nazionec, c.seriec};
  }
}

void Apri::List1_Click() {
  // Fills the rounds of the clicked championship (text 649 passed to each round's wording); no
  // round is current afterwards, so opening needs an explicit round choice.
  const int i = List1->currentRow();
  if (i < 0 || i >= campiList1_.size()) return;
  List2->clear();
  turniList2_.clear();
  const QString del = Get_Testo(649);
  for (const TurnoCalendario& t : turniCalendario(campiList1_[i].nazionec, campiList1_[i].seriec)) {
    List2->addItem(t.testo(del));
    turniList2_ << t.turnoc;
  }
  List2->setCurrentRow(-1);
}

void Apri::P_Apri_Turno_Click() {
  const int i1 = List1->currentRow(), i2 = List2->currentRow();
  // Both a championship and a round must be chosen, and their keys must exist; otherwise message
  // 654 is shown.
  if (i1 < 0 || i2 < 0 || i1 >= campiList1_.size() || i2 >= turniList2_.size()) {
    MsgBox(Get_Testo(654), MsgButtons::Ok, MsgIcon::Information, QString(), this);
    return;
  }
  host_.Inizializza_GrigliaGiocate(1, false);
  host_.Set_Riga_Sel(0);
  Apri_Da_Calendario(campiList1_[i1].nazionec, campiList1_[i1].seriec, turniList2_[i2]);
  // The caption keeps the first 18 characters of the championship line, then the round text.
  emit Label_FileAperto(List1->currentItem()->text().left(18) + QLatin1Char(' ') + List2->currentItem()->text());
  emit CifreSchedina(QStringLiteral("-"));
  chiudiPannello();
  // Here the filter is emptied before `Elabora` and no read transaction is opened.
  host_.FF_Svuota_Filtro_Corrente();
  host_.Elabora();
  host_.Seleziona_Riga();
  host_.FF_Salva_Dati_Memory();
}

void Apri::Apri_Da_Calendario(const QString& Naz, const QString& Ser, const QVariant& Turno) {
  FlexGrid* g = host_.MSFlexGrid1();
  if (!g) return;
  // Rows carry teams and ids only; the championship id is looked up from the home team's name and
  // each team id from its name.
  const QList<IncontroCalendario> incontri = incontriTurno(Naz, Ser, Turno);
  host_.Inizializza_Griglia(int(incontri.size()) + 1);
  host_.Set_NuovoProno(false);
  g->setRedraw(false);

  // One flag for the round: the championship's nation.
  const QString sigla = Get_Sigla_Bandiera(Naz, QString());
  std::vector<RigaBoard> partite(size_t(incontri.size()));
  for (int k = 1; k <= incontri.size(); ++k) {
    const IncontroCalendario& f = incontri[k - 1];
    RigaBoard& x = partite[size_t(k - 1)];
    x.numero = QString::number(k);
    x.casa = f.sq1c.trimmed();
    x.ospite = f.sq2c.trimmed();
    x.idCampionato = Get_IdCampionato(f.sq1c);
    x.idCasa = Get_IdSquadra(f.sq1c);
    x.idOspite = Get_IdSquadra(f.sq2c);
    x.siglaCasa = x.siglaOspite = sigla;
  }
  host_.board().replaceAll(std::move(partite));
  g->setRedraw(true);
}
