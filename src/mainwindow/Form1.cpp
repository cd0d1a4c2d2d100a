/*
 * Builds and runs the program's main window: a toolbar, the board, a lower button bar and five
 * panels that slide up from below the window's edge. Building takes two steps. The Preparazione
 * constructor makes the widgets that need no database; Carica then registers the window and runs
 * Form_Load, which reads the files, wires the board's and open panel's signals, lays out and opens
 * any file named on the command line. The nested Ospite classes give the board, open panel,
 * analysis tabs and slip access to this window. Panels and toggle buttons keep their state as
 * strings in a "Tag" property.
 */
#include "mainwindow/Form1.h"

#include "analysis/SchedeAnalisi.h"
#include "archive/widgets/ArchivioPronostici.h"
#include "archive/widgets/FormSalva.h"
#include "controls/Bandiere.h"
#include "controls/CBalloonToolTip.h"
#include "controls/Nazioni.h"
#include "controls/Pannelli.h"
#include "controls/Pulsantex.h"
#include "controls/vbkEL.h"
#include "core/Clock.h"
#include "core/Connections.h"
#include "core/Globals.h"
#include "core/Locale.h"
#include "core/Settings.h"
#include "core/Startup.h"
#include "core/Texts.h"
#include "platform/widgets/WindowHelpers.h"
#include "filters/panel/FiltroDati.h"
#include "mainwindow/Finestre.h"
#include "mainwindow/OspiteFiltro.h"
#include "mainwindow/OspiteArchivio.h"
#include "mainwindow/data/RisultatiLive.h"
#include "mainwindow/Schedina.h"
#include "platform/widgets/Desktop.h"
#include "platform/widgets/FilledPanel.h"
#include "platform/widgets/FlexGrid.h"
#include "platform/widgets/MsgBox.h"
#include "platform/widgets/Twips.h"
#include "platform/widgets/WindowActivation.h"
#include "prediction/board/MatchBoard.h"
#include "schedules/Apri.h"
#include "update/FormUpdate.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

#include <utility>

namespace {

constexpr int kFormWidth = 15525;
constexpr int kBarraAlta = 570;  // PicBaseMenu's height
constexpr int kFrameTop = 990;   // the board frame's top in the window
// The board sits at 570 twips and its frame 420 below that, which gives kFrameTop: 570 + 420 =
// 990.
constexpr int kBoardTop = 570;   // the board widget: its frame sits 420 below its top

// The reader of prediction files that Apri_File_Riga_Comando uses; null until
// Imposta_Lettore_Pronostici or the load installs one.
LettorePronostici*& lettore() {
  static LettorePronostici* l = nullptr;
  return l;
}
// When set through form1_hook, it stands in for the process arguments as the command line.
std::function<QString()>& rigaComando() {
  static std::function<QString()> f;
  return f;
}

// A child panel placed in twips and filled with a plain colour.
QWidget* riquadro(QWidget* parent, const char* nome, int x, int y, int w, int h, const QColor& sfondo) {
  auto* p = new QWidget(parent);
  p->setObjectName(QString::fromLatin1(nome));
  p->setGeometry(twips::rect(x, y, w, h));
  fillBackground(p, sfondo);
  return p;
}

// A small round icon with a sign on it: the toolbar's settings, help and social pictures.
QPixmap icona(const QString& segno, const QColor& colore) {
  QPixmap pm(24, 24);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  p.setBrush(colore);
  p.setPen(QPen(Qt::white, 1.5));
  p.drawEllipse(QRectF(1.5, 1.5, 21, 21));
  QFont f(QStringLiteral("DejaVu Sans"));
  f.setBold(true);
  f.setPixelSize(14);
  p.setFont(f);
  p.drawText(QRect(0, 0, 24, 24), Qt::AlignCenter, segno);
  return pm;
}

QLabel* iconaCliccabile(QWidget* parent, const char* nome, const QPixmap& pm) {
  auto* l = new QLabel(parent);
  l->setObjectName(QString::fromLatin1(nome));
  l->setPixmap(pm);
  l->setCursor(Qt::PointingHandCursor);
  l->resize(pm.size());
  return l;
}

// Panels hold SOTTOCHIUSO or SOTTOAPERTO, toggle buttons "0" or "1"; layoutDimensioni and the
// click handlers decide by these strings.
void setTag(QWidget* w, const char* tag) { w->setProperty("Tag", QString::fromLatin1(tag)); }
QString tagDi(const QWidget* w) { return w->property("Tag").toString(); }

// A caption is replaced only when the current language has a text for it.
template <class F>
void didascalia(int id, F&& imposta) {
  const QString t = Get_Testo(id);
  if (!t.isEmpty()) imposta(t);
}

}  // namespace

void Imposta_Lettore_Pronostici(LettorePronostici* l) { lettore() = l; }

QString Percorso_Da_Riga_Comando(const QString& riga) {
  QString p = riga;
  // Every double quote goes, wherever it stands: a path wrapped in quotes comes back bare, and a
  // quote inside the text is dropped too.
  p.remove(QLatin1Char('"'));
  return p;
}

namespace form1_hook {
void setRigaComando(std::function<QString()> riga) { rigaComando() = std::move(riga); }
}  // namespace form1_hook

// The open panel works on this window's board, slip and filter.
class Form1::OspiteApri : public ApriHost {
 public:
  explicit OspiteApri(Form1& f) : f_(f) {}

  BoardStore& board() override { return f_.Board->store(); }
  FlexGrid* MSFlexGrid1() override { return f_.MSFlexGrid1; }
  int Pub_ColSq1() const override { return f_.Board->Pub_ColSq1; }
  int Pub_ColSq2() const override { return f_.Board->Pub_ColSq2; }
  void Inizializza_Griglia(int n) override { f_.Inizializza_Griglia(n); }
  void SvuotaGriglia() override { f_.SvuotaGriglia(); }
  void Elabora() override { f_.Elabora(); }
  void Seleziona_Riga() override { f_.Seleziona_Riga(); }
  void Resiza1() override { f_.Resiza1(); }
  void Font_Griglia() override { f_.Board->Font_Griglia(); }
  int Riga_Libera() override { return f_.Board->Riga_Libera(); }
  QString Cerca_sq(QString& nome, bool sovrascrivi, const QString& r) override {
    return f_.Board->Cerca_sq(nome, sovrascrivi, r);
  }
  void Set_Riga_Sel(int r) override { f_.Board->Riga_Sel = r; }
  void Set_Riga01234_Sel(int r) override { f_.Board->Riga01234_Sel = r; }
  void Set_NuovoProno(bool v) override { f_.Board->NuovoProno = v; }
  void Ricrea_Matrice_Sel_Quote(int righe) override {
    // Num_Col_Matrice columns for righe plus 5 rows, plus one cell: with righe 16 that is
    // Num_Col_Matrice × 21 + 1, the size the load gives it.
    Matrice_Sel_Quote.assign(static_cast<size_t>(Num_Col_Matrice) * (righe + 5) + 1, 0.0);
  }
  void TipoProno_Standard() override { f_.Board->setTipoProno(QStringLiteral("B-TIPO-PRONO0"), QStringLiteral("0")); }
  void Rimuovi_Incontri() override { ::Rimuovi_Incontri(); }
  void SSActiveTabs1_Tab(int tab) override {
    // Tabs count from 1, as the strip numbers them: tab 1 is the prediction note.
    f_.SSActiveTabs1->setCurrentIndex(std::clamp(tab - 1, 0, f_.SSActiveTabs1->count() - 1));
  }
  void ChiudiPannello() override { Apri_Chiudi_Pannello(f_.Apri1, QStringLiteral("SOTTO")); }
  void Inizializza_GrigliaGiocate(int n, bool redraw) override { f_.Inizializza_GrigliaGiocate(n, redraw); }
  void FF_Salva_Dati_Memory() override { f_.FiltroDati1->FF_Salva_Dati_Memory(); }
  void FF_Svuota_Filtro_Corrente() override { f_.FiltroDati1->FF_Svuota_Filtro_Corrente(); }
  void CaricaAlberoArchivio() override {
    // With no archive page, nothing is reloaded.
    if (f_.Archivio) f_.Archivio->CaricaAlberoArchivio();
  }

 private:
  Form1& f_;
};

// The analysis tabs read this window's board.
class Form1::OspiteSchede : public SchedeAnalisiHost {
 public:
  explicit OspiteSchede(Form1& f) : f_(f) {}

  const BoardStore& board() const override { return f_.Board->store(); }
  // A reference, so the tabs can move the board's selected row themselves.
  int& Riga_Sel() override { return f_.Board->Riga_Sel; }
  int X_Row() const override { return f_.Board->X_Row; }
  int Riga_Cliccata() const override { return f_.Board->Riga_Cliccata; }

 private:
  Form1& f_;
};

// The board works on this window's slip, filter and open panel.
class Form1::OspiteTabellone : public BoardHost {
 public:
  explicit OspiteTabellone(Form1& f) : f_(f) {}

  void Quote_AddCanc(int modo, int riga, bool redraw) override {
    f_.Quote_AddCanc(modo, riga, redraw);
  }
  void RicalcolaQuote() override { f_.RicalcolaQuote(); }
  void Svuota_Schedina() override { f_.PictureQuote->Svuota_Schedina(); }
  void Ricolora_Sel_Quote() override { f_.Ricolora_Sel_Quote(); }
  void FF_Salva_Dati_Memory() override { f_.FiltroDati1->FF_Salva_Dati_Memory(); }
  QString Filtro_Campo(int slot) const override { return f_.FiltroDati1->Filtro_Campo(slot); }
  void Inizializza_GridPalinco() override { f_.Apri1->Inizializza_GridPalinco(); }

 private:
  Form1& f_;
};

// The slip works on this window's board.
class Form1::OspiteSchedina : public SchedinaHost {
 public:
  explicit OspiteSchedina(Form1& f) : f_(f) {}

  BoardStore& Tabellone() override { return f_.Board->store(); }
  int Col_Down() const override { return f_.Board->Col_Down; }
  // The slip reads the open file's name from the label's current text, not from a stored copy.
  QString Label_FileAperto() const override { return f_.Label_FileAperto->text(); }
  QPixmap Bandiera16(const QString& sigla) const override { return flagPicture(sigla, 16); }

 private:
  Form1& f_;
};

// --- construction and load ---------------------------------------------------------------------

Form1::Form1(QWidget* parent) : Form1(parent, Preparazione{}) { Carica(); }

// The parts that read no database file and call nothing outside the window: the program can
// build them while it is still opening the files.
Form1::Form1(QWidget* parent, Preparazione)
    : QWidget(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint) {
  setObjectName(QStringLiteral("Form1"));
  // Calls Form_Activate on the window's activation, not only on the first one.
  new WindowActivation(this, [this] { Form_Activate(); });
  fillBackground(this, Qt::white);
  setFont(QFont(QStringLiteral("Microsoft Sans Serif"), 9));
  // Fixed width: only the height can change, and layoutDimensioni follows it.
  setFixedWidth(twips::toPx(kFormWidth));
  // A provisional height; Form_Load sets it from the screen.
  resize(twips::size(kFormWidth, 15000));
  buildToolbar();
  buildPanels();
  // Captions and picture buttons need only the language, which the load checks is still the
  // one they were made in.
  Carica_Didascalie();
  // Needs both bars built: it places the board's option and paging buttons after P_quote.
  Imposta_Pulsanti();
}

std::unique_ptr<Form1> Form1::Prepara() {
  // Built without loading: Carica must follow before use, since until then the window is not
  // registered as Form1 and has read no file.
  return std::unique_ptr<Form1>(new Form1(nullptr, Preparazione{}));
}

void Form1::Carica() {
  // Registered before it loads: what its load calls (the file reader, the panels) reaches the
  // window being loaded, never a second one.
  Finestre::Registra(QStringLiteral("Form1"), this);
  Form_Load();
}

Form1::~Form1() {
  // Clears the global reader only when it is this window's archive host, so a reader installed
  // elsewhere outlives the window.
  if (lettore() == ospiteArchivio_.get()) lettore() = nullptr;
}

void Form1::buildToolbar() {
  PicBaseMenu = riquadro(this, "PicBaseMenu", 0, -30, 15510, kBarraAlta, QColor(0, 51, 153));
  auto pulsante = [this](const char* nome) {
    auto* p = new Pulsantex(PicBaseMenu);
    p->setObjectName(QString::fromLatin1(nome));
    return p;
  };
  P_Apri = pulsante("P_Apri");
  P_Salva = pulsante("P_Salva");
  P_Stampa = pulsante("P_Stampa");
  P_Aggiorna = pulsante("P_Aggiorna");
  P_TabCal = pulsante("P_TabCal");
  P_Giocate_Auto = pulsante("P_Giocate_Auto");
  P_Risultati = pulsante("P_Risultati");
  P_SureBet = pulsante("P_SureBet");
  Picture14 = iconaCliccabile(PicBaseMenu, "Picture14", icona(QStringLiteral("⚙"), QColor(90, 90, 90)));
  Picture14->setToolTip(QStringLiteral("Impostazioni"));
  Picture17 = iconaCliccabile(PicBaseMenu, "Picture17", icona(QStringLiteral("f"), QColor(59, 89, 152)));
  Picture17->move(twips::point(13380, 105));
  Picture15[0] = iconaCliccabile(PicBaseMenu, "Picture15_0", icona(QStringLiteral("?"), QColor(0, 153, 0)));
  Picture15[0]->move(twips::point(14010, 105));
  vbkEL2 = new vbkEL(PicBaseMenu);
  vbkEL2->setObjectName(QStringLiteral("vbkEL2"));
  vbkEL2->setGeometry(twips::rect(14415, 150, 1050, 285));
  vbkEL2->setTransparent(true);  // the bar is dark: no white box behind the link

  connect(P_Apri, &Pulsantex::Click, this, &Form1::P_Apri_Click);
  connect(P_Salva, &Pulsantex::Click, this, &Form1::P_Salva_Click);
  connect(P_Stampa, &Pulsantex::Click, this, &Form1::P_Stampa_Click);
  connect(P_Aggiorna, &Pulsantex::Click, this, &Form1::P_Aggiorna_Click);
  connect(P_TabCal, &Pulsantex::Click, this, &Form1::P_TabCal_Click);
  connect(P_Giocate_Auto, &Pulsantex::Click, this, &Form1::P_Giocate_Auto_Click);
  connect(P_Risultati, &Pulsantex::Click, this, &Form1::P_Risultati_Click);
  connect(P_SureBet, &Pulsantex::Click, this, &Form1::P_SureBet_Click);
  connect(vbkEL2, &vbkEL::ClicLink, this, &Form1::vbkEL2_ClicLink);
  // The picture labels have no click signal: eventFilter turns their mouse release into the click.
  Picture14->installEventFilter(this);
}

void Form1::buildPanels() {
  // The strip naming what the board holds, with the calculation mode at its left.
  Picture6 = riquadro(this, "Picture6", 60, 495, 9795, 495, Qt::white);
  Label34 = new QLabel(QStringLiteral("Elaborazione:"), Picture6);
  Label34->setObjectName(QStringLiteral("Label34"));
  Label34->setGeometry(twips::rect(390, 90, 1250, 300));
  Label_FileAperto = new QLabel(Picture6);
  Label_FileAperto->setObjectName(QStringLiteral("Label_FileAperto"));
  Label_FileAperto->setGeometry(twips::rect(4950, 90, 4800, 300));
  Label_FileAperto->setTextFormat(Qt::PlainText);
  QFont grassetto = Label_FileAperto->font();
  grassetto.setBold(true);
  Label_FileAperto->setFont(grassetto);

  // The board, the open panel and the team picker work on the program's shared engine and its
  // prediction session.
  ospiteTabellone_ = std::make_unique<OspiteTabellone>(*this);
  ospiteSchedina_ = std::make_unique<OspiteSchedina>(*this);
  // The host forwards to PictureQuote, FiltroDati1 and Apri1, which are built further down, so the
  // board's calls into it are only good once buildPanels ends.
  Board = new MatchBoard(*ospiteTabellone_, this, cls_PronosticiEngine::shared());
  Board->setObjectName(QStringLiteral("MatchBoard"));
  Board->move(twips::point(30, kBoardTop));
  Board->Pic_TipoProno->move(twips::toPx(1650), 0);
  PicDietroGrid = Board->PicDietroGrid;
  // Renamed so that a name search among the window's children finds frameProxy_ below, not the
  // board's own frame.
  PicDietroGrid->setObjectName(QStringLiteral("PicDietroGrid_Board"));
  Label13 = Board->Label13;
  Label12 = Board->Label12;
  Label10 = Board->Label10;
  Command4 = Board->Command4;
  MSFlexGrid1 = Board->MSFlexGrid1;
  PicMenuSotto = Board->PicMenuSotto;
  PictureBar = Board->PictureBar;
  Label4 = Board->Label4;
  PBarElab = Board->PBarElab;
  // The sliding panels measure the board's frame by its name among the window's own children.
  frameProxy_ = new QWidget(this);
  frameProxy_->setObjectName(QStringLiteral("PicDietroGrid"));
  // Never shown: only its geometry and its TopTwips and HeightTwips properties, set in
  // layoutDimensioni, matter.
  frameProxy_->hide();

  Picture15[1] = iconaCliccabile(this, "Picture15_1", icona(QStringLiteral("?"), QColor(0, 153, 0)));
  Picture15[1]->move(twips::point(60, kBoardTop + 60));
  for (QLabel* l : {Picture15[0], Picture15[1], Picture17}) l->installEventFilter(this);

  auto pulsante = [this](const char* nome) {
    auto* p = new Pulsantex(PicMenuSotto);
    p->setObjectName(QString::fromLatin1(nome));
    // Released at start: Toggle_Pulsante reads "0" as up.
    setTag(p, "0");
    return p;
  };
  P_Squadre = pulsante("P_Squadre");
  P_Filtro = pulsante("P_Filtro");
  P_quote = pulsante("P_quote");
  connect(P_Squadre, &Pulsantex::Click, this, &Form1::P_Squadre_Click);
  connect(P_Filtro, &Pulsantex::Click, this, &Form1::P_Filtro_Click);
  connect(P_quote, &Pulsantex::Click, this, &Form1::P_quote_Click);

  // The lower panels, closed below the window's bottom edge (placed as the window loads).
  SSActiveTabs1 = new QTabWidget(this);
  SSActiveTabs1->setObjectName(QStringLiteral("SSActiveTabs1"));
  // Top 0 for now; the loop at the end moves it below the window's edge.
  SSActiveTabs1->setGeometry(twips::toPx(30), 0, twips::toPx(15450), twips::toPx(5610));
  // The analysis tabs read the board's rows; the window keeps only their place.
  ospiteSchede_ = std::make_unique<OspiteSchede>(*this);
  Schede = new SchedeAnalisi(*ospiteSchede_, SSActiveTabs1, cls_PronosticiEngine::shared());
  Lbl_Pali = Schede->Lbl_Pali;
  Label_Nota = Schede->Label_Nota;
  Pic_Nota = Schede->Pic_Nota;
  Panel_Inco = Schede->Panel_Inco;

  // The open panel with its archive page, the team picker, the filter panel and the slip.
  // Built while the files are still closed, the open panel's calendar shows no day with
  // schedules (the load draws it again), its in-memory copy of the main file is not made, nor
  // is the filter panel's list of named filters read: the load does both (buildPanelsFile).
  ospiteApri_ = std::make_unique<OspiteApri>(*this);
  Apri1 = new Apri(*ospiteApri_, this, cls_PronosticiEngine::shared());
  Apri1->setObjectName(QStringLiteral("Apri1"));
  ospiteArchivio_ = std::make_unique<OspiteArchivio>(*this);
  // Lives in the open panel's second page and works with two of its buttons.
  Archivio = new ArchivioPronostici(*ospiteArchivio_, Apri1->PicTab[1], Apri1->P_Apri_Pref,
                                    Apri1->P_ApriFile);
  Nazioni1 = new Nazioni(this, cls_PronosticiEngine::shared().session());
  Nazioni1->setObjectName(QStringLiteral("Nazioni1"));
  ospiteFiltro_ = std::make_unique<OspiteFiltro>(*this);
  FiltroDati1 = new FiltroDati(*ospiteFiltro_, this);
  FiltroDati1->setObjectName(QStringLiteral("FiltroDati1"));
  FiltroDati1->resize(twips::size(15450, 5025));
  PictureQuote = new Schedina(*ospiteSchedina_, this);
  PictureQuote->setObjectName(QStringLiteral("PictureQuote"));
  PictureQuote->resize(twips::size(15450, 5025));
  // Decided while the panels are built: true when the main database is not open or has no file
  // name, so buildPanelsFile must read what the panels skipped.
  fileDaLeggere_ = !Db_Main().IsOpen() || Db_Main().FileName().isEmpty();
  // Closed panels start 100 twips below the window's bottom, out of view: with a window 15000
  // twips high, at 15100.
  const int chiuso = Height() + 100;
  for (QWidget* p :
       std::initializer_list<QWidget*>{SSActiveTabs1, Apri1, Nazioni1, FiltroDati1, PictureQuote}) {
    setTag(p, "SOTTOCHIUSO");
    p->move(twips::toPx(30), p->y());
    setPanelTop(p, chiuso);
    p->hide();
  }
}

// What of the panels reads the files, in the order their building reads it, and the archive
// page's part in the program: the reader of saved prediction files and the save window.
void Form1::buildPanelsFile() {
  // Read and cleared at once, so a second call reads nothing again.
  const bool daLeggere = std::exchange(fileDaLeggere_, false);
  if (daLeggere) {
    // As the open panel does when it is built on an open file: a failure is passed over.
    try {
      refreshDbMainMemory();
    } catch (const std::exception&) {
    }
  }
  // The archive page reads the command line's file, unless another reader was installed.
  if (!lettore()) lettore() = ospiteArchivio_.get();
  // The save window needs this window's archive host. The opener looks Form1 up in the registry at
  // each opening and shows nothing when it is not loaded.
  Finestre::Imposta_Apertura(QStringLiteral("FormSalva"), [](QWidget* proprietario) {
    auto* f = qobject_cast<Form1*>(Finestre::Caricata(QStringLiteral("Form1")));
    if (!f) return;
    FormSalva finestra(*f->ospiteArchivio_, proprietario);
    finestra.exec();
  });
  if (daLeggere) {
    // As the filter panel does when it is built on an open file.
    try {
      FiltroDati1->Inizializza_GridFiltriDb();
    } catch (const DbError& e) {
      // On a database error, the board is enabled again and the busy bar hidden before the
      // message, so the window does not stay disabled behind it.
      ospiteFiltro_->Abilita_Board(true);
      ospiteFiltro_->Nascondi_Occupato();
      MsgBox(e.description(), MsgButtons::Ok, MsgIcon::Exclamation, Titolo_Programma, FiltroDati1);
    }
  }
}

void Form1::collegaTabellone() {
  connect(Board, &MatchBoard::Label_FileAperto, Label_FileAperto, &QLabel::setText);
  connect(Board, &MatchBoard::Rilascia_Pulsanti, this, [this] {
    // The board asks for the lower bar's three toggles to be released, both their pictures and
    // their tags.
    for (Pulsantex* p : {P_Squadre, P_Filtro, P_quote}) {
      p->Toggle(0);
      setTag(p, "0");
    }
  });
  connect(Board, &MatchBoard::MouseWheel_Altre, this, [this](int, int rotation, int, int) {
    FlexGrid* g = PictureQuote->GridGiocate;
    if (g->isVisible() && g->underMouse())
      g->setTopRow(std::max(0, g->topRow() + (rotation < 0 ? 1 : -1)));
  });
  connect(Board, &MatchBoard::Abilita_Picker, Nazioni1, &QWidget::setEnabled);
  // The board skips a failing step and goes on: so does the load of the tab in view.
  connect(Board, &MatchBoard::Carica_Tab, this,
          [this](const QString& k1, const QString& k2, const QString& id1, const QString& id2) {
            try {
              Schede->Carica_Tab(k1, k2, id1, id2);
            } catch (const std::exception&) {
            }
          });
  connect(Board, &MatchBoard::Label30, Schede, &SchedeAnalisi::Imposta_Label30);

  // Direct connection: the board's handler runs inside the emit, so what it writes through the
  // reference arguments is in place when the emit returns.
  connect(Nazioni1, &Nazioni::ClicSquadra, this,
          [this](int& id, QString& naz, QString& serie, QString& sq, QString& idc, QString& ids, bool& stato) {
            Board->Nazioni1_ClicSquadra(id, naz, serie, sq, idc, ids, stato);
          },
          Qt::DirectConnection);
}

void Form1::collegaApri() {
  connect(Apri1, &Apri::MostraOccupato, this, [this](const QString& testo) {
    Label4->setText(testo);
    PictureBar->show();
    PictureBar->raise();
  });
  connect(Apri1, &Apri::NascondiOccupato, PictureBar, &QWidget::hide);
  connect(Apri1, &Apri::PBarElab_Min, this, [this] { PBarElab->Min(); });
  connect(Apri1, &Apri::PBarElab_Avanzamento, this, [this](int max, int valore) { PBarElab->Avanzamento(max, valore); });
  // Both the board and the open panel write the file label.
  connect(Apri1, &Apri::Label_FileAperto, Label_FileAperto, &QLabel::setText);
  connect(Apri1, &Apri::P_Filtro_Abilita, this, [this](bool on) { P_Filtro->Abilita(on); });
  // One text goes to all four figure labels of the slip.
  connect(Apri1, &Apri::CifreSchedina, this, [this](const QString& t) {
    for (QLabel* l : {PictureQuote->Label8, PictureQuote->Label6, PictureQuote->LabelQuoTot, PictureQuote->LabelQuoSel})
      l->setText(t);
  });
}

void Form1::Collega_Aggiornamento(FormUpdate& finestra) {
  // The update window asks for the open panel's schedules and first tab to be read again.
  connect(&finestra, &FormUpdate::Aggiorna_Pannello_Apri, this, [this] {
    Apri1->Carica_Palinsesti();
    Apri1->Carica_Tab(1);
  });
}

void Form1::Form_Load() {
  // First, so the archive reader and the FormSalva opener exist before the command-line file is
  // opened at the end of the load.
  buildPanelsFile();
  collegaTabellone();
  collegaApri();

  // The screen height less 38 pixels.
  resize(twips::toPx(kFormWidth), geometriaSchermo().height() - 38);
  Centra_Form_Alto(*this);

  Db_Live().CreateNewDB();
  Crea_Risultatigiorno(Db_Live());

  Apri1->Carica_Palinsesti();
  Apri1->Carica_Tab(1);
  P_Squadre->Toggle(1);
  setTag(P_Squadre, "1");
  Nazioni1->Inizializza_Nazioni();
  // Laid out before the team picker opens, so it opens at the frame's current bottom.
  layoutDimensioni();
  Apri_Chiudi_Pannello(Nazioni1, QStringLiteral("SOTTO"));

  Board->Pub_ColSq1 = 1;
  Board->NuovoProno = true;
  Board->Pub_ColSq2 = 2;
  Col_Sorted_id = -1;
  setWindowTitle(Titolo_Programma + Versione_Programma);
  Riga_Puntata = -1;
  Col_Puntata = -1;
  Board->Riga_Sel = 0;

  Inizializza_Griglia(21);
  Label_Nota->setGeometry(twips::toPx(720), twips::toPx(30), Pic_Nota->width() - twips::toPx(720),
                          twips::toPx(645));
  Inizializza_GrigliaGiocate(1, false);
  // Room for 21 rows, as the board has at start; the open panel resizes it later through
  // Ricrea_Matrice_Sel_Quote.
  Matrice_Sel_Quote.assign(static_cast<size_t>(Num_Col_Matrice) * 21 + 1, 0.0);
  // Last, once the board, slip and reader are ready, since the file fills them.
  Apri_File_Riga_Comando();

  vbkEL2->setLink_Indirizzo(Indirizzo_Guida(Lingua_LCID));
  vbkEL2->Link_Titolo(Get_Testo(474, QStringLiteral("Guida")));
}

void Form1::Apri_File_Riga_Comando() {
  // Without the hook, this is the process arguments after the program's own name, joined with
  // spaces: a path split into two arguments comes back whole.
  const QString riga = rigaComando() ? rigaComando()() : QCoreApplication::arguments().mid(1).join(QLatin1Char(' '));
  if (riga.isEmpty()) return;
  const QString percorso = Percorso_Da_Riga_Comando(riga);
  LettorePronostici* l = lettore();
  // No reader, or a file the reader could not open, leaves the board as loaded.
  if (!l || !l->Apri_Prono_File(percorso)) return;
  Ricolora_Sel_Quote();
  RigeneraGridSel();
  RicalcolaQuote();
  // Redraw is turned back on for both grids once the file's rows and odds are in place.
  PictureQuote->GridGiocate->setRedraw(true);
  MSFlexGrid1->setRedraw(true);
}

// Pictures, captions and places of the picture buttons, in the order each takes its place
// from the one before it.
void Form1::Imposta_Pulsanti() {
  struct Voce {
    Pulsantex* p;
    const char* nome;
    const char* didascalia;
    int testo;
    int gap;  // -1: the designed left below
    int left;
  };
  const Voce voci[] = {
      {P_Apri, "Apri", "Apri", 2027, -1, 30},
      {P_Salva, "Salva", "Salva", 268, 0, 0},
      {P_Stampa, "Stampa", "Stampa", 185, 0, 0},
      {P_Aggiorna, "Aggiorna", "Aggiorna", 466, 0, 0},
      {P_TabCal, "statcamp", "Statistiche Campionati", 1011, 160, 0},
      {P_Giocate_Auto, "giocate_auto", "Giocate Automatiche", 218, 0, 0},
      {P_Risultati, "Risultati", "Live Score", 189, 0, 0},
      {P_SureBet, "Sure", "Sure Bet", 206, 0, 0},
      {P_Squadre, "squadre", "Squadre", 470, -1, 60},
      {P_Filtro, "filtrox", "Filtro Incontri", 471, 0, 0},
      {P_quote, "Quote", "Visualizza Giocate", 472, -1, 3105},
  };
  Pulsantex* prima = nullptr;
  for (const Voce& v : voci) {
    v.p->Pic_Nome = QString::fromLatin1(v.nome);
    v.p->Set_Picture(QStringLiteral("b_") + QString::fromLatin1(v.nome).toLower() + QStringLiteral("_0"), 0, 0,
                     QString::fromLatin1(v.didascalia));
    // Each button starts after the one before it, at that button's right edge in twips plus gap,
    // so P_TabCal sits 160 twips after P_Aggiorna. A gap of -1 starts again at left, and the first
    // entry must have it, as there is no button before it.
    const int left = v.gap < 0 ? v.left : twips::fromPx(prima->x() + prima->width()) + v.gap;
    // Top 45 twips on the toolbar, 30 on the lower bar.
    v.p->move(twips::toPx(left), twips::toPx(v.p->parentWidget() == PicBaseMenu ? 45 : 30));
    didascalia(v.testo, [&](const QString& t) { v.p->setCaption(t); });
    prima = v.p;
    // The settings icon follows P_SureBet, 35 twips to its right.
    if (v.p == P_SureBet)
      Picture14->move(P_SureBet->x() + P_SureBet->width() + twips::toPx(35), twips::toPx(105));
  }
  // The board's odds-mode buttons and paging buttons follow the bar's last picture button, so
  // that no caption hides another; the bar grows to hold them.
  QRadioButton* const opzioni[] = {Board->Option1[0], Board->Option1[1]};
  int x = P_quote->x() + P_quote->width() + twips::toPx(60);
  for (QRadioButton* o : opzioni) {
    // Each radio button is sized to its caption, then followed by 60 twips of room.
    o->adjustSize();
    o->move(x, o->y());
    x += o->width() + twips::toPx(60);
  }
  Board->Pic_pag_giu->move(x, Board->Pic_pag_giu->y());
  Board->Pic_pag_su->move(x + Board->Pic_pag_giu->width(), Board->Pic_pag_su->y());
  // Widens the bar to hold both paging buttons plus 60 twips, never narrowing it.
  PicMenuSotto->resize(
      std::max(PicMenuSotto->width(), x + 2 * Board->Pic_pag_giu->width() + twips::toPx(60)),
      PicMenuSotto->height());
}

// --- captions ------------------------------------------------------------------------------------

void Form1::Carica_Didascalie() {
  Schedina* q = PictureQuote;
  didascalia(27, [&](const QString& t) { q->Command2->setText(t); });
  didascalia(42, [&](const QString& t) { Command4->setText(t); });
  didascalia(2093, [&](const QString& t) { Board->Label_Elab[0]->setText(t); });
  didascalia(2092, [&](const QString& t) { Board->Label_Elab[1]->setText(t); });
  didascalia(31, [&](const QString& t) { q->Label_ListaIncoQuo->setText(t); });
  didascalia(45, [&](const QString& t) { Label10->setText(t); });
  didascalia(30, [&](const QString& t) { q->Label11->setText(t); });
  didascalia(44, [&](const QString& t) { Label12->setText(t); });
  didascalia(43, [&](const QString& t) { Label13->setText(t); });
  const struct { int testo; QLabel* l; } etichette[] = {
      {15, q->Label23}, {29, q->Label24}, {22, q->Label25}, {21, q->Label26}, {20, q->Label27},
      {19, q->Label28}, {17, q->Label32}, {26, q->Label5},  {23, q->Label7},  {24, q->Label8},
      {25, q->Label9},  {18, q->LabelNote}, {24, q->LabelQuoTot}, {7, q->LabelVerEs},
      {2094, Label34}, {41, Label4}, {3, Lbl_Pali},
  };
  // Id 24 is shared by Label8 and LabelQuoTot.
  for (const auto& e : etichette) didascalia(e.testo, [&](const QString& t) { e.l->setText(t); });
  didascalia(36, [&](const QString& t) { Board->Option1[0]->setText(t); });
  didascalia(37, [&](const QString& t) { Board->Option1[1]->setText(t); });
  didascalia(34, [&](const QString& t) { Board->Pic_pag_giu->setToolTip(t); });
  didascalia(35, [&](const QString& t) { Board->Pic_pag_su->setToolTip(t); });
  didascalia(33, [&](const QString& t) { Picture14->setToolTip(t); });
  // The analysis tabs set their own texts.
  Schede->Applica_Testi();
}

// --- window state and activation ------------------------------------------------------------

void Form1::changeEvent(QEvent* e) {
  QWidget::changeEvent(e);
  if (e->type() == QEvent::WindowStateChange && (windowState() & Qt::WindowMaximized)) {
    // No maximising: back to the normal state, at the fixed width.
    setWindowState(windowState() & ~Qt::WindowMaximized);
    setFixedWidth(twips::toPx(kFormWidth));
  }
}

void Form1::Form_Activate() {
  // The date of the last data update from the ini file; with none stored, no message is shown.
  const QString ultimo = Leggi_Ini(File_Ini(), QStringLiteral("Licenza"), QStringLiteral("ultaggDATI"), QString());
  if (!ultimo.isEmpty() && !msgVisAgg) {
    const auto data = LocaleService::parseDate(ultimo);
    const QDate adesso = Oggi();
    // Shown once per run. A last update 5 days before today gives 5 > 3 and the message, after
    // which msgVisAgg keeps it from showing again. An unreadable date shows nothing.
    if (data && data->daysTo(adesso) > 3) {
      MsgBox(Get_Testo(456) + QLatin1Char('\n') + Get_Testo(457) + QStringLiteral("\n\n") + Get_Testo(458),
             MsgButtons::Ok, MsgIcon::Information, Titolo_Programma, this);
      msgVisAgg = true;
    }
  }
  for (int i = 0; i < 2; ++i) {
    // Each activation sets the two tooltips up again, reusing the objects made the first time.
    if (!TTOption[i]) TTOption[i] = new CBalloonToolTip(this);
    CBalloonToolTip* t = TTOption[i];
    t->setStyle(1);
    t->setIcon(1);
    t->setTitle(Get_Testo(459));
    t->setTipText(Get_Testo(461) + QLatin1Char('\n') + Get_Testo(460) + QStringLiteral("\n\n") + Get_Testo(462) +
                  QLatin1Char('\n') + Get_Testo(463));
    t->setPopupOnDemand(false);
    t->setForeColor(RGB(255, 255, 255));
    t->setBackColor(RGB(16, 113, 206));
    t->setVisibleTime(5000);
    t->setDelayTime(300);
    t->CreateToolTip(Board->Option1[i]);
  }
}

// --- layout ------------------------------------------------------------------------------------------

int Form1::Height() const { return height() * twips::PerPixel; }

void Form1::layoutDimensioni() {
  // Nothing to lay out until buildPanels has made the board.
  if (!Board) return;
  const int altezza = Height();
  const int a = altezza - 5100;
  // The frame grows and shrinks with the window, but leaves room for what the panels that slide
  // in under the lower bar show, so none of them is cut by the window's edge.
  int pannello = 0;
  for (QWidget* p : std::initializer_list<QWidget*>{Nazioni1, FiltroDati1, PictureQuote})
    pannello = std::max(pannello, twips::fromPx(p->childrenRect().bottom() + 1));
  // With a window 12000 twips high and panel content 5025: the first bound is 6900 − 1140 = 5760,
  // the second 12000 − 990 − 30 − 550 − 5025 = 5405, so the frame is 5405 high; never below 0.
  const int dietro =
      std::max(0, std::min(a - 2 * kBarraAlta, altezza - kFrameTop - 30 - 550 - pannello));
  PicDietroGrid->setGeometry(0, twips::toPx(420), twips::toPx(15285), twips::toPx(dietro));
  frameProxy_->setGeometry(twips::rect(30, kFrameTop, 15285, dietro));
  frameProxy_->setProperty("TopTwips", kFrameTop);
  frameProxy_->setProperty("HeightTwips", dietro);
  // The lower button bar sits right under the frame, at 420 + dietro in the board's coordinates.
  PicMenuSotto->move(PicMenuSotto->x(), twips::toPx(420 + dietro));
  Board->resize(width() - twips::toPx(30), twips::toPx(420 + dietro + 525));
  // 30 twips under the frame's bottom; in the example, 990 + 5405 + 30 = 6425.
  const int b = kFrameTop + dietro + 30;
  // Panels at rest move with the frame; closed ones stay below the window's edge.
  auto colloca = [&](QWidget* p, int top) {
    if (tagDi(p) == QLatin1String("SOTTOAPERTO")) setPanelTop(p, top);
    else if (tagDi(p) == QLatin1String("SOTTOCHIUSO")) setPanelTop(p, altezza + 100);
  };
  colloca(Apri1, b);
  // The analysis tabs open below the lower button bar, as the panels its buttons slide.
  for (QWidget* p : std::initializer_list<QWidget*>{SSActiveTabs1, Nazioni1, FiltroDati1, PictureQuote})
    colloca(p, b + 550);
  // A frame reaching past the window's bottom leaves the tabs' height as it was.
  if (b > altezza) return;
  // The strip reaches down to the window's edge: the height here is the window's inner height, so
  // the 350 twips the design leaves under the strip for the window's border are the tabs' room.
  SSActiveTabs1->resize(SSActiveTabs1->width(), std::max(0, twips::toPx(altezza - b - 550 - 30)));
  Resiza1();
}

void Form1::Resiza1() {
  if (Board) Board->Resiza1();
}

void Form1::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  // Every resize lays the window out again.
  layoutDimensioni();
}

// --- board and slip, reached through the window ----------------------------------------------------

void Form1::Inizializza_Griglia(int n) { Board->Inizializza_Griglia(n); }
void Form1::SvuotaGriglia() { Board->SvuotaGriglia(); }
void Form1::Elabora() { Board->Elabora(); }
void Form1::Seleziona_Riga() { Board->Seleziona_Riga(); }
QString Form1::Cerca_sq_Riga(FlexGrid* g, QString& nome) { return MatchBoard::Cerca_sq_Riga(g, nome); }
void Form1::RigeneraGridSel() { Board->RigeneraGridSel(); }
int& Form1::Pub_ColSq1() { return Board->Pub_ColSq1; }
int& Form1::Pub_ColSq2() { return Board->Pub_ColSq2; }
int& Form1::Riga_Sel() { return Board->Riga_Sel; }
bool& Form1::NuovoProno() { return Board->NuovoProno; }

void Form1::Inizializza_GrigliaGiocate(int n, bool redraw) { PictureQuote->Inizializza_GrigliaGiocate(n, redraw); }
void Form1::Quote_AddCanc(int modo, int riga, bool redraw) { PictureQuote->Quote_AddCanc(modo, riga, redraw); }
void Form1::RicalcolaQuote() { PictureQuote->RicalcolaQuote(); }
void Form1::Ricolora_Sel_Quote() { PictureQuote->Ricolora_Sel_Quote(); }
void Form1::Seleziona_Quota(int riga, int colonna) { PictureQuote->Seleziona_Quota(riga, colonna); }
void Form1::Verifica_Giocate() { PictureQuote->Verifica_Giocate(); }
void Form1::Live_SalvaInDb(const QString& payload) { PictureQuote->Live_SalvaInDb(payload); }
int Form1::ContaQuo() const { return PictureQuote->ContaQuo; }

// --- toolbar and lower bar -----------------------------------------------------------------------------

QString Form1::Indirizzo_Guida(int lingua) {
  // Only language 9 gets the first page; any other value gets the second.
  return Server_Base() + (lingua == 9 ? QStringLiteral("/velmorandixtesk/help_eng.asp")
                                      : QStringLiteral("/velmorandixtesk/guida_ita.asp"));
}

QString Form1::Indirizzo_Social() { return Server_Base() + QStringLiteral("/velmorandixtesk/social.asp"); }

void Form1::P_Apri_Click() {
  // Opening the open panel first releases the three lower-bar toggles.
  for (Pulsantex* p : {P_Filtro, P_Squadre, P_quote}) {
    p->Toggle(0);
    setTag(p, "0");
  }
  Apri_Chiudi_Pannello(Apri1, QStringLiteral("SOTTO"));
}

void Form1::P_Salva_Click() {
  bool dati = false;
  // True when any board row has a non-empty casa; an empty board gets a message instead of the
  // save window.
  for (const RigaBoard& x : Board->store().righe()) dati = dati || !x.casa.isEmpty();
  if (!dati) {
    MsgBox(Get_Testo(483), MsgButtons::Ok, MsgIcon::Information, Titolo_Programma, this);
    return;
  }
  Finestre::Apri_Finestra(QStringLiteral("FormSalva"), this);
}

void Form1::P_Stampa_Click() { Finestre::Apri_Finestra(QStringLiteral("FormStampa"), this); }

void Form1::P_Aggiorna_Click() {
  // Modal: the lines after it run once the update window is closed, and reload the archive tree,
  // the schedules and the first tab.
  Finestre::Apri_Finestra(QStringLiteral("FormUpdate"), this);
  Apri1->CaricaAlberoArchivio();
  Apri1->Carica_Palinsesti();
  Apri1->Carica_Tab(1);
  // The tag check keeps an already open panel from being switched closed by this call.
  if (FormUpdate::Apri_Apri1 != 0 && tagDi(Apri1) != QLatin1String("SOTTOAPERTO"))
    Apri_Chiudi_Pannello(Apri1, QStringLiteral("SOTTO"));
}

// These windows open without an owner.
void Form1::P_TabCal_Click() { Finestre::Apri_Finestra(QStringLiteral("Form2"), nullptr); }
void Form1::P_Giocate_Auto_Click() { Finestre::Apri_Finestra(QStringLiteral("FormSistemi"), nullptr); }
void Form1::P_Risultati_Click() { Finestre::Apri_Finestra(QStringLiteral("FormRisultati"), nullptr); }
const BoardStore& Form1::boardLive() const { return Board->store(); }
const SchedinaStore& Form1::schedinaLive() const { return PictureQuote->store(); }

void Form1::P_SureBet_Click() { Finestre::Apri_Finestra(QStringLiteral("FormBet"), nullptr); }
void Form1::Picture14_Click() { Finestre::Apri_Finestra(QStringLiteral("FormImpostazioni"), nullptr); }
void Form1::Picture15_Click(int) { openWebLink(Indirizzo_Guida(Lingua_LCID)); }
void Form1::Picture17_Click() { openWebLink(Indirizzo_Social()); }
void Form1::vbkEL2_ClicLink() { openWebLink(vbkEL2->Link_Indirizzo()); }

void Form1::Toggle_Pulsante(Pulsantex* cliccato) {
  // Pending events are handled before the tags are read.
  QCoreApplication::processEvents();
  // Clicking a released button selects it and releases the other two; clicking the selected one
  // releases it, leaving none selected.
  if (tagDi(cliccato) == QLatin1String("0")) {
    cliccato->Toggle(1);
    setTag(cliccato, "1");
    for (Pulsantex* p : {P_Squadre, P_Filtro, P_quote})
      if (p != cliccato) {
        p->Toggle(0);
        setTag(p, "0");
      }
  } else {
    cliccato->Toggle(0);
    setTag(cliccato, "0");
  }
}

void Form1::P_Squadre_Click() {
  Toggle_Pulsante(P_Squadre);
  Apri_Chiudi_Pannello(Nazioni1, QStringLiteral("SOTTO"));
}

void Form1::P_Filtro_Click() {
  Toggle_Pulsante(P_Filtro);
  Apri_Chiudi_Pannello(FiltroDati1, QStringLiteral("SOTTO"));
}

void Form1::P_quote_Click() {
  Toggle_Pulsante(P_quote);
  // The slip's totals are computed before it slides in.
  RicalcolaQuote();
  Apri_Chiudi_Pannello(PictureQuote, QStringLiteral("SOTTO"));
}

bool Form1::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonRelease) {
    if (watched == Picture14) Picture14_Click();
    else if (watched == Picture15[0]) Picture15_Click(0);
    else if (watched == Picture15[1]) Picture15_Click(1);
    else if (watched == Picture17) Picture17_Click();
  }
  // The event is always passed on, never consumed here.
  return QWidget::eventFilter(watched, event);
}

// --- the control collection and unload ---------------------------------------------------------------

QStringList Form1::Controlli() const {
  QStringList nomi;
  // Every descendant, not just direct children; unnamed ones are left out.
  for (const QWidget* w : findChildren<QWidget*>())
    if (!w->objectName().isEmpty()) nomi << w->objectName();
  return nomi;
}

void Form1::Rimuovi_Controllo(const QString& nome) {
  // The first descendant with that name, if any, is deleted with its own children.
  if (QWidget* w = findChild<QWidget*>(nome)) delete w;
}

void Form1::closeEvent(QCloseEvent* e) {
  // The close always goes through: resources are released first, then the close is accepted.
  Rilascia_Risorse_Programma();
  e->accept();
}

void Rimuovi_Incontri() {
  ::Form1& form = Finestre::Form1();
  // Walks a list of names taken before any deletion. A name that merely contains Incontri1 removes
  // the widget named exactly Incontri1; later matches find none and do nothing.
  for (const QString& nome : form.Controlli()) {
    if (nome.contains(QLatin1String("Incontri1")))
      form.Rimuovi_Controllo(QStringLiteral("Incontri1"));
    else if (nome.contains(QLatin1String("Incontri2")))
      form.Rimuovi_Controllo(QStringLiteral("Incontri2"));
  }
}
