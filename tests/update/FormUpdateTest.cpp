// The update window against the local server: the preselection from the recorded dates,
// "Esegui" with its downloads, imports, dates and compaction, failures that tell why and give
// the buttons back, the new-version notice with its blink and the installer download.
#include "support/Attesa.h"
#include "FinestreFixture.h"

#include "core/Clock.h"
#include "platform/widgets/Desktop.h"
#include "support/DamagedFiles.h"
#include "support/Captions.h"

#include "controls/vbkEL.h"
#include "controls/Pulsantex.h"
#include "update/BarraPBar.h"
#include "update/data/Confronto_Date.h"
#include "update/data/DravoHttp.h"
#include "update/FormUpdate.h"

#include <QDirIterator>
#include <QElapsedTimer>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <sys/resource.h>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <set>

using namespace finestre_test;

namespace {

const QColor kVerde(0, 128, 0);
const QColor kArancio(255, 102, 0);

QColor coloreDi(const QLabel* l) { return l->palette().color(QPalette::WindowText); }

class Aggiornamento : public FinestreFixture {
 protected:
  explicit Aggiornamento(localserver::ServerOptions o = opzioniServer()) : FinestreFixture(std::move(o)) {}
  void SetUp() override {
    FinestreFixture::SetUp();
    apriDatabase();
    desktop_hook::setOpener([this](const QUrl& u) {
      aperti_.push_back(u);
      return true;
    });
  }
  void TearDown() override {
    desktop_hook::setOpener(nullptr);
    clock_hook::setAdesso(nullptr);
    FinestreFixture::TearDown();
  }

  // Shows the window and waits for the version check to end ("Esegui" enabled, or the check
  // given up).
  void mostraEAttendi(FormUpdate& f) {
    srv_.clearRequests();
    f.show();
    VMX_ASSERT_SOON(conta(srv_.requests(), "checksoft231.asp") > 0 && !f.occupata(), 10000);
  }

  void impostaDateServer(const QDateTime& dati, const QDateTime& pali) {
    auto o = srv_.options();
    o.dataDate = dati;
    o.schedulesDate = pali;
    srv_.setOptions(o);
  }

  std::vector<QUrl> aperti_;
  int aggiornamentiApri_ = 0;
};

TEST_F(Aggiornamento, PreselectionFollowsTheRecordedDates) {
  const QDateTime adesso = QDateTime::currentDateTime();
  const QDateTime ieri = adesso.addDays(-1);
  struct Case {
    const char* nome;
    QDateTime serverDati, serverPali;
    QString registrataDati, registrataPali;
    int opzione;  // 1, 2, 3
    bool datiNuovi, paliNuovi;
  } cases[] = {
      // Nothing recorded counts as ten days ago.
      {"first run, server updated yesterday", ieri, ieri, QString(), QString(), 1, true, true},
      {"first run, server 20 days old", adesso.addDays(-20), adesso.addDays(-20), QString(), QString(), 1, false, false},
      {"data newer, schedules not", ieri, ieri, Testo_DataOra(ieri.addSecs(-600)), Testo_DataOra(adesso), 2, true,
       false},
      {"schedules newer, data not", ieri, ieri, Testo_DataOra(adesso), QStringLiteral("non è una data"), 3, false,
       true},
      // Recorded in the server's minute, a few seconds later: not newer.
      {"same minute", QDateTime(ieri.date(), QTime(10, 20, 5)), QDateTime(ieri.date(), QTime(10, 20, 5)),
       Testo_DataOra(QDateTime(ieri.date(), QTime(10, 20, 50))),
       Testo_DataOra(QDateTime(ieri.date(), QTime(10, 20, 50))), 1, false, false},
  };
  for (const Case& c : cases) {
    impostaDateServer(c.serverDati, c.serverPali);
    scriviIni("Licenza", "ultaggDATI", c.registrataDati);
    scriviIni("Licenza", "ultaggPALI", c.registrataPali);
    FormUpdate f;
    mostraEAttendi(f);
    SCOPED_TRACE(c.nome);
    ASSERT_TRUE(f.Command5->isEnabled());
    QRadioButton* atteso = c.opzione == 1 ? f.Option1 : c.opzione == 2 ? f.Option2 : f.Option3;
    EXPECT_TRUE(atteso->isChecked());
    EXPECT_EQ(coloreDi(f.LabelAggDati), c.datiNuovi ? kArancio : kVerde);
    EXPECT_EQ(coloreDi(f.LabelAggPali), c.paliNuovi ? kArancio : kVerde);
    EXPECT_EQ(f.PictureStato[2]->property("risorsa").toString(),
              c.datiNuovi ? QStringLiteral("palla-arancio") : QStringLiteral("palla-verde"));
    if (c.datiNuovi)
      EXPECT_EQ(f.LabelAggDati->text(), Get_Testo(601) + Testo_DataOra(QDateTime(c.serverDati.date(),
                                                                                 c.serverDati.time())) + ")");
    else
      EXPECT_EQ(f.LabelAggDati->text(), Get_Testo(600));
    EXPECT_EQ(f.Label8->text(), Get_Testo(604) + "2.3.2" + Get_Testo(605));
    EXPECT_EQ(coloreDi(f.Label8), kVerde);
    EXPECT_EQ(f.height(), 367);  // no news: 5500 twips, 366.67 pixels to the nearest
    f.close();
  }
}

TEST_F(Aggiornamento, NewsMakeTheWindowTaller) {
  auto o = srv_.options();
  o.news = QStringLiteral("<b>Nuovi campionati</b> disponibili");
  srv_.setOptions(o);
  FormUpdate f;
  mostraEAttendi(f);
  EXPECT_EQ(f.height(), 505);                 // 7575 twips
  EXPECT_EQ(f.Text2->toPlainText(), o.news);  // shown as plain text
}

TEST_F(Aggiornamento, DataAndSchedulesShareOneRxAndRecordBothDates) {
  FormUpdate f;
  QObject::connect(&f, &FormUpdate::Aggiorna_Pannello_Apri, [this] { ++aggiornamentiApri_; });
  mostraEAttendi(f);
  ASSERT_TRUE(f.Option1->isChecked());
  scriviIni("one", "ttt", QStringLiteral("1"));
  srv_.clearRequests();
  QTest::mouseClick(f.Command5, Qt::LeftButton);

  const auto log = srv_.requests();
  ASSERT_EQ(log.size(), 2);
  ASSERT_TRUE(log[0].body.contains("&tipodl=DATI"));
  ASSERT_TRUE(log[1].body.contains("&tipodl=PALI"));
  const QString rx = log[0].query.section(QLatin1Char('='), 1);
  EXPECT_EQ(log[1].query, QStringLiteral("rx=") + rx);
  EXPECT_TRUE(log[0].body.startsWith((Id_Client() + "&md=2&im=ttt&rx=" + rx + "&tipodl=DATI&lng=1040").toLatin1()));
  // The data reply set the switch back, so the schedules request goes without it.
  EXPECT_EQ(log[1].body, (Id_Client() + "&md=5&rx=" + rx + "&tipodl=PALI&lng=1040").toLatin1());
  EXPECT_EQ(leggiIni("one", "ttt"), QStringLiteral("0"));

  const QString dati = srv_.dataReply(QStringLiteral("1040"));
  EXPECT_EQ(righe(Db_Pub(), "tabellone"), elementi(dati, 7));
  EXPECT_EQ(righe(Db_Res(), "zoneid"), elementi(dati, 12));
  EXPECT_EQ(righe(Db_Main(), "palinsesti"), elementi(srv_.schedulesReply(QStringLiteral("1040")), 7));
  for (const char* chiave : {"ultaggDATI", "ultaggPALI"}) EXPECT_TRUE(Leggi_DataOra(leggiIni("Licenza", chiave))) << chiave;
  EXPECT_EQ(f.Label_ultagg->text(), "effettuato il " + leggiIni("Licenza", "ultaggDATI"));
  EXPECT_EQ(f.Label_ultaggPALI->text(), "effettuato il " + leggiIni("Licenza", "ultaggPALI"));
  EXPECT_EQ(f.Label_DL->text(), Get_Testo(594));
  EXPECT_TRUE(f.Command2->isEnabled());
  EXPECT_TRUE(f.Command5->isEnabled());
  EXPECT_TRUE(f.Command6->isEnabled());
  EXPECT_EQ(FormUpdate::Apri_Apri1, -1);
  EXPECT_EQ(aggiornamentiApri_, 1);
  EXPECT_EQ(coloreDi(f.LabelAggPali), kVerde);
  EXPECT_TRUE(scatole().empty());
}

TEST_F(Aggiornamento, AShortDataReplyIsToldAndGivesTheButtonsBack) {
  datiPrecedenti();
  FormUpdate f;
  mostraEAttendi(f);
  srv_.setMode(localserver::Mode::ShortReply);
  f.Option2->setChecked(true);
  QTest::mouseClick(f.Command5, Qt::LeftButton);
  // The reply lacks its zones: none of its other tables is applied either.
  EXPECT_EQ(contenuto(), kDatiPrecedenti);
  ASSERT_EQ(scatole().size(), 1u);
  EXPECT_TRUE(scatole()[0].text.startsWith(
      QStringLiteral("Il download non \u00E8 stato completato correttamente, verificare :")));
  EXPECT_EQ(scatole()[0].icon, MsgIcon::Information);
  EXPECT_EQ(leggiIni("Licenza", "ultaggDATI"), QStringLiteral("<none>"));
  EXPECT_NE(f.Label_DL->text(), Get_Testo(594));
  EXPECT_TRUE(f.Command2->isEnabled());
  EXPECT_TRUE(f.Command5->isEnabled());
  EXPECT_TRUE(f.Command6->isEnabled());
  EXPECT_EQ(FormUpdate::Apri_Apri1, 0);
}

// A data reply is applied whole or not at all: a refused part leaves every table of it (the
// strengths and zones, whose sections are valid here, too) as it was.
TEST_F(Aggiornamento, AnImportThatFailsIsToldAndKeepsThePreviousData) {
  const struct {
    localserver::Mode mode;
    const char* nome;
  } casi[] = {
      {localserver::Mode::Hostile, "hostile items among the fixtures"},
      {localserver::Mode::FirstItemNotTuple, "first item not a tuple"},
  };
  datiPrecedenti();
  for (const auto& c : casi) {
    SCOPED_TRACE(c.nome);
    msgbox_hook::clear();
    FormUpdate f;
    mostraEAttendi(f);
    srv_.setMode(c.mode);
    f.Option2->setChecked(true);
    QTest::mouseClick(f.Command5, Qt::LeftButton);
    srv_.setMode(localserver::Mode::Normal);
    ASSERT_EQ(scatole().size(), 1u);
    EXPECT_TRUE(scatole()[0].text.contains(QStringLiteral("non sono stati importati")));
    EXPECT_EQ(contenuto(), kDatiPrecedenti);
    EXPECT_EQ(leggiIni("Licenza", "ultaggDATI"), QStringLiteral("<none>"));
    EXPECT_TRUE(f.Command2->isEnabled());
  }
}

// While the data are imported the window's events run with its bar part-way, and nothing that could start
// a download again, or close the window under the import, can be used.
class AggiornamentoMoltiDati : public Aggiornamento {
 protected:
  static localserver::ServerOptions opzioni() {
    localserver::ServerOptions o = opzioniServer();
    o.championships = 12;
    return o;
  }
  AggiornamentoMoltiDati() : Aggiornamento(opzioni()) {}
};

TEST_F(AggiornamentoMoltiDati, DuringTheImportTheBarMovesAndNothingRestartsIt) {
  FormUpdate f;
  mostraEAttendi(f);
  f.Option2->setChecked(true);
  QWidget* verde = f.PBar1->Barra_Verde();
  std::vector<int> larghezze;  // of the bar, each time the timer fired during the import
  int utilizzabili = 0, chiusa = 0;
  QTimer prova;
  prova.setInterval(0);
  QObject::connect(&prova, &QTimer::timeout, [&] {
    if (!Db_Pub().InTransaction()) return;
    larghezze.push_back(verde->width());
    for (QWidget* w : std::initializer_list<QWidget*>{f.Command5, f.Command2, f.Command6, f.Option1, f.Option2, f.Option3})
      if (w->isEnabled()) ++utilizzabili;
    QTest::mouseClick(f.Command5, Qt::LeftButton);
    if (f.close()) ++chiusa;
  });
  prova.start();
  QTest::mouseClick(f.Command5, Qt::LeftButton);
  prova.stop();
  EXPECT_GT(larghezze.size(), 1u);
  EXPECT_EQ(utilizzabili, 0);
  EXPECT_EQ(chiusa, 0);
  EXPECT_EQ(conta(srv_.requests(), "dlagg_231_ITA_ENG.asp", "tipodl=DATI"), 1);  // no second download
  EXPECT_EQ(f.Label_DL->text(), Get_Testo(594));
  const int piena = verde->width();
  std::set<int> parziali;
  for (int w : larghezze)
    if (w < piena) parziali.insert(w);
  EXPECT_GE(parziali.size(), 2u);
}

// A schedules reply that holds no schedule is refused: the schedules in the file stay, the
// date is not written, the user is told.
TEST_F(Aggiornamento, ASchedulesReplyWithoutSchedulesIsNotAnUpdate) {
  datiPrecedenti();
  auto o = srv_.options();
  o.scheduleDays = 0;
  srv_.setOptions(o);
  FormUpdate f;
  mostraEAttendi(f);
  f.Option3->setChecked(true);
  QTest::mouseClick(f.Command5, Qt::LeftButton);
  EXPECT_EQ(conta(srv_.requests(), "dlagg_231_ITA_ENG.asp", "tipodl=PALI"), 1);
  EXPECT_EQ(contenuto(), kDatiPrecedenti);
  EXPECT_EQ(leggiIni("Licenza", "ultaggPALI"), QStringLiteral("<none>"));
  ASSERT_EQ(scatole().size(), 1u);
  EXPECT_TRUE(scatole()[0].text.contains(QStringLiteral("non contiene alcun palinsesto")));
  EXPECT_EQ(FormUpdate::Apri_Apri1, 0);
  EXPECT_NE(f.Label_DL->text(), Get_Testo(594));
}

TEST_F(Aggiornamento, ADataFileThatCannotBeWrittenIsToldAndGivesTheButtonsBack) {
  FormUpdate f;
  mostraEAttendi(f);
  Db_Pub().Close();  // the data cannot reach velmopub.db
  f.Option2->setChecked(true);
  QTest::mouseClick(f.Command5, Qt::LeftButton);
  ASSERT_EQ(scatole().size(), 1u);
  EXPECT_EQ(scatole()[0].buttons, MsgButtons::Ok);
  EXPECT_EQ(leggiIni("Licenza", "ultaggDATI"), QStringLiteral("<none>"));
  EXPECT_NE(f.Label_DL->text(), Get_Testo(594));
  EXPECT_FALSE(f.Picture_agg->isVisibleTo(&f));
  EXPECT_TRUE(f.Command2->isEnabled());
  EXPECT_TRUE(f.Command5->isEnabled());
}

TEST_F(Aggiornamento, AReadOnlyDataFileIsToldAsSuchNotAsInvalidData) {
  FormUpdate f;
  mostraEAttendi(f);
  testenv::readOnlyFrom(Db_Pub());
  f.Option2->setChecked(true);
  QTest::mouseClick(f.Command5, Qt::LeftButton);
  ASSERT_EQ(scatole().size(), 1u);
  const QString testo = scatole()[0].text;
  EXPECT_TRUE(testo.startsWith("Il file\n" + testenv::dataFile("velmopub.db") +
                               "\no la sua cartella è di sola lettura: i dati non sono stati scritti e quelli di "
                               "prima sono rimasti invariati."))
      << qPrintable(testo);
  EXPECT_FALSE(testo.contains("non sono validi"));
  EXPECT_EQ(leggiIni("Licenza", "ultaggDATI"), QStringLiteral("<none>"));
  EXPECT_TRUE(f.Command2->isEnabled());
}

// Fills a file with a large table and drops it, so that only a compaction shrinks it.
void gonfia(DbConnection& db) {
  db.Execute(QStringLiteral("CREATE TABLE zavorra (x)"));
  db.Execute(QStringLiteral("WITH RECURSIVE c(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM c WHERE i < 1500) "
                            "INSERT INTO zavorra SELECT randomblob(1000) FROM c"));
  db.Execute(QStringLiteral("DROP TABLE zavorra"));
}

TEST_F(Aggiornamento, TheDayOfTheMonthChoosesTheFilesToCompact) {
  struct Case {
    QDate giorno;
    bool pub, main, res;  // compacted
  } cases[] = {{QDate(2025, 3, 14), false, true, true}, {QDate(2025, 3, 15), true, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.giorno.toString().toStdString());
    Rilascia_Connessioni();
    for (const char* nome : {"velmopub.db", "velmo.db", "velmores.db"}) QFile::remove(testenv::dataFile(nome));
    apriDatabase();
    for (DbConnection* db : {&Db_Pub(), &Db_Main(), &Db_Res()}) gonfia(*db);
    const auto dimensione = [](const char* nome) { return QFileInfo(testenv::dataFile(nome)).size(); };
    const qint64 prima[] = {dimensione("velmopub.db"), dimensione("velmo.db"), dimensione("velmores.db")};
    clock_hook::setAdesso([&] { return QDateTime(c.giorno, QTime(10, 0)); });
    FormUpdate f;
    mostraEAttendi(f);
    f.Option2->setChecked(true);
    QTest::mouseClick(f.Command5, Qt::LeftButton);
    ASSERT_EQ(f.Label_DL->text(), Get_Testo(594));
    EXPECT_EQ(f.barra1().ultimoMax(), 5);
    EXPECT_EQ(f.barra1().ultimoValore(), 5);
    const qint64 dopo[] = {dimensione("velmopub.db"), dimensione("velmo.db"), dimensione("velmores.db")};
    const bool compattato[] = {c.pub, c.main, c.res};
    for (int i = 0; i < 3; ++i) {
      if (compattato[i])
        EXPECT_LT(dopo[i], prima[i] - 1000 * 1000) << i;
      else
        EXPECT_GE(dopo[i], prima[i]) << i;
    }
  }
}

// Counts how often a widget goes from shown to hidden or back.
class ContaVisibilita : public QObject {
 public:
  int cambi = 0;
  bool nascosto = false;
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() != QEvent::ShowToParent && e->type() != QEvent::HideToParent) return false;
    const bool ora = e->type() == QEvent::HideToParent;
    if (ora != nascosto) ++cambi;
    nascosto = ora;
    return false;
  }
};

TEST_F(Aggiornamento, ANewVersionShowsTheNoticeThatBlinksFourTimesEachTime) {
  auto o = srv_.options();
  o.latestVersion = QStringLiteral("2.3.3");
  srv_.setOptions(o);
  FormUpdate f;
  ContaVisibilita lampi;
  f.show();
  f.Label2Aggsoft->installEventFilter(&lampi);
  VMX_ASSERT_SOON(f.nuovaVersione() && !f.TimerAggSoft->isActive(), 10000);
  EXPECT_TRUE(f.PictureAggsoft->isVisible());
  EXPECT_EQ(lampi.cambi, 4);  // hidden, shown, hidden, shown
  EXPECT_TRUE(f.Label2Aggsoft->isVisible());
  EXPECT_TRUE(f.vbkELAggSoft->isVisible());
  EXPECT_EQ(f.vbkELAggSoft->Label1()->text(), Get_Testo(596) + "2.3.3)");
  EXPECT_EQ(conta(srv_.requests(), "dlagg_231_ITA_ENG.asp", "md=4"), 0);  // no schedule list

  // A second activation offers it again: the notice blinks four times and settles again.
  lampi.cambi = 0;
  f.Form_Activate();
  VMX_ASSERT_SOON(!f.TimerAggSoft->isActive(), 5000);
  EXPECT_EQ(lampi.cambi, 4);
  EXPECT_TRUE(f.Label2Aggsoft->isVisible());
}

TEST_F(Aggiornamento, TheInstallerIsKeptOnlyWhenComplete) {
  auto o = srv_.options();
  o.latestVersion = QStringLiteral("2.4.0");
  srv_.setOptions(o);
  FormUpdate f;
  mostraEAttendi(f);
  ASSERT_TRUE(f.nuovaVersione());

  // A 404 is told, nothing is left on disk and nothing is offered to start.
  srv_.setMode(localserver::Mode::NotFound);
  emit f.vbkELAggSoft->ClicLink();
  ASSERT_EQ(scatole().size(), 1u);
  EXPECT_TRUE(scatole()[0].text.contains(QStringLiteral("404")));
  EXPECT_FALSE(QFile::exists(FormUpdate::File_Installatore()));
  QDirIterator parti(Get_Cartella_Programma(), {QStringLiteral("*.part")}, QDir::Files);
  EXPECT_FALSE(parti.hasNext());
  EXPECT_FALSE(f.Command1->isVisibleTo(&f));
  EXPECT_TRUE(f.vbkELAggSoft->isVisibleTo(&f));  // it can be tried again

  // A complete download becomes the installer, handed to the desktop by "Avvia Installazione".
  srv_.setMode(localserver::Mode::Normal);
  emit f.vbkELAggSoft->ClicLink();
  QFile file(FormUpdate::File_Installatore());
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.readAll(), srv_.installer());
  EXPECT_TRUE(f.Command1->isVisibleTo(&f));
  EXPECT_EQ(f.Label4->text(), Get_Testo(69));
  EXPECT_TRUE(aperti_.empty());
  QTest::mouseClick(f.Command1, Qt::LeftButton);
  ASSERT_EQ(aperti_.size(), 1u);
  EXPECT_EQ(aperti_[0], QUrl::fromLocalFile(FormUpdate::File_Installatore()));
  EXPECT_EQ(fine_, 0);  // the program ends
}

TEST_F(Aggiornamento, AnInstallerThatCannotBeWrittenIsToldWithTheSystemsReason) {
  auto o = srv_.options();
  o.latestVersion = QStringLiteral("2.4.0");
  srv_.setOptions(o);
  FormUpdate f;
  mostraEAttendi(f);
  ASSERT_TRUE(f.nuovaVersione());
  ASSERT_GT(srv_.installer().size(), 64);
  // No file of this process may grow beyond 64 bytes while the installer comes: as on a disk
  // that fills up half-way (the write fails instead of the process being stopped).
  struct rlimit prima {};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &prima), 0);
  const auto segnale = std::signal(SIGXFSZ, SIG_IGN);
  struct rlimit limite = prima;
  limite.rlim_cur = 64;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limite), 0);
  emit f.vbkELAggSoft->ClicLink();
  setrlimit(RLIMIT_FSIZE, &prima);
  std::signal(SIGXFSZ, segnale);

  ASSERT_EQ(scatole().size(), 1u);
  const QString testo = scatole()[0].text;
  EXPECT_TRUE(testo.startsWith("Non è stato possibile scaricare la nuova versione (" + Get_Cartella_Programma() +
                               ": " + QString::fromLocal8Bit(std::strerror(EFBIG)) + ")."))
      << qPrintable(testo);
  EXPECT_FALSE(QFile::exists(FormUpdate::File_Installatore()));
  QDirIterator parti(Get_Cartella_Programma(), {QStringLiteral("*.part")}, QDir::Files);
  EXPECT_FALSE(parti.hasNext());
  EXPECT_FALSE(f.Command1->isVisibleTo(&f));
}

TEST_F(Aggiornamento, TheBarMovesWhileTheDataArrive) {
  // The compressed data reply comes in eight pieces over 1.2 s; each block moves the bar by
  // 1/200 of its 3803 twips, and a timer sampling it runs in between.
  FormUpdate f;
  mostraEAttendi(f);
  auto o = srv_.options();
  o.slowMs = 1200;
  srv_.setOptions(o);
  srv_.setMode(localserver::Mode::Slow);
  f.Option2->setChecked(true);
  QSet<int> larghezze;
  const QString scaricamento = Get_Testo(597, QStringLiteral("Scaricamento dati in corso..."));
  QTimer campiona;
  QObject::connect(&campiona, &QTimer::timeout, [&] {
    if (f.Label_DL->text() == scaricamento) larghezze.insert(f.PBar1->barWidthTwips());
  });
  campiona.start(20);
  QTest::mouseClick(f.Command5, Qt::LeftButton);
  larghezze.remove(0);
  EXPECT_GE(larghezze.size(), 3);
  EXPECT_EQ(f.Label_DL->text(), Get_Testo(594));
}

TEST_F(Aggiornamento, ARefusedOrAbandonedDownloadChangesNothingAndGivesTheButtonsBack) {
  // A good data download first, then replies that inflate to a gigabyte, and a server that
  // answers nothing (given up after 1 s below 1024 bytes a second).
  FormUpdate f;
  mostraEAttendi(f);
  f.Option2->setChecked(true);
  QTest::mouseClick(f.Command5, Qt::LeftButton);
  ASSERT_TRUE(scatole().empty());
  const qlonglong tabellone = righe(Db_Pub(), "tabellone");
  const qlonglong zone = righe(Db_Res(), "zoneid");
  ASSERT_GT(tabellone, 0);
  const QString registrata = leggiIni("Licenza", "ultaggDATI");

  struct Case {
    localserver::Mode modo;
    int lentoSecondi;  // the bomb must meet the size limit, not a loaded machine's pause
    QString inizio;
  };
  const Case cases[] = {
      {localserver::Mode::GzipBomb, 60, Get_Testo(3160).arg(QStringLiteral("32 MB"))},
      {localserver::Mode::Silent, 1, Get_Testo(658) + "\n\n" + Get_Testo(403) + "-28\n" + Get_Testo(3161)},
  };
  for (const Case& c : cases) {
    DownloadLimits l;
    l.slowSeconds = c.lentoSecondi;
    setDownloadLimits(l);
    msgbox_hook::clear();
    srv_.setMode(c.modo);
    f.Option2->setChecked(true);
    QTest::mouseClick(f.Command5, Qt::LeftButton);
    ASSERT_EQ(scatole().size(), 1u);
    EXPECT_TRUE(scatole()[0].text.startsWith(c.inizio)) << scatole()[0].text.toStdString();
    EXPECT_EQ(righe(Db_Pub(), "tabellone"), tabellone);
    EXPECT_EQ(righe(Db_Res(), "zoneid"), zone);
    EXPECT_EQ(leggiIni("Licenza", "ultaggDATI"), registrata);
    EXPECT_TRUE(f.Command2->isEnabled());
    EXPECT_TRUE(f.Command5->isEnabled());
  }
  setDownloadLimits(DownloadLimits());
}

TEST_F(Aggiornamento, NoOnTheDataDownloadsBoxEndsTheOperation) {
  // "Aggiorna DATI e PALINSESTI" against a server that answers no download: Yes on the data
  // box goes on to the schedules (a second box), No stops there.
  FormUpdate f;
  mostraEAttendi(f);
  DownloadLimits l;
  l.slowSeconds = 1;
  setDownloadLimits(l);
  srv_.setMode(localserver::Mode::Silent);
  for (MsgResult risposta : {MsgResult::Yes, MsgResult::No}) {
    msgbox_hook::clear();
    srv_.clearRequests();
    rispondi_ = [risposta](const MsgRecord&) { return risposta; };
    f.Option1->setChecked(true);
    QTest::mouseClick(f.Command5, Qt::LeftButton);
    const int attese = risposta == MsgResult::Yes ? 2 : 1;
    EXPECT_EQ(conta(srv_.requests(), "dlagg_231_ITA_ENG.asp"), attese);
    EXPECT_EQ(static_cast<int>(scatole().size()), attese);
    EXPECT_TRUE(f.Command5->isEnabled());
  }
  setDownloadLimits(DownloadLimits());
}

TEST_F(Aggiornamento, ClosingWaitsForTheTransferUnderWay) {
  FormUpdate f;
  mostraEAttendi(f);
  auto o = srv_.options();
  o.slowMs = 1200;
  srv_.setOptions(o);
  srv_.setMode(localserver::Mode::Slow);
  f.Option2->setChecked(true);
  bool tentato = false;
  bool visibileDopo = false;
  QTimer::singleShot(300, &f, [&] {
    tentato = true;
    f.close();
    visibileDopo = f.isVisible();
  });
  QTest::mouseClick(f.Command5, Qt::LeftButton);
  ASSERT_TRUE(tentato);
  EXPECT_TRUE(visibileDopo);
  EXPECT_EQ(f.Label_DL->text(), Get_Testo(594));  // the download ran to its end
  EXPECT_TRUE(f.close());                          // and now the window closes
}

}  // namespace

namespace {

TEST_F(Aggiornamento, ReturningFromAnotherProgramWindowChecksAgain) {
  FormUpdate f;
  mostraEAttendi(f);
  f.activateWindow();
  VMX_ASSERT_SOON(f.isActiveWindow());
  const int prima = conta(srv_.requests(), "checksoft231.asp");

  // A message box closing over the window is no activation.
  QMessageBox box(QMessageBox::Information, QStringLiteral("t"), QStringLiteral("x"), QMessageBox::Ok, &f);
  box.show();
  box.activateWindow();
  VMX_ASSERT_SOON(box.isActiveWindow());
  box.close();
  f.activateWindow();
  VMX_ASSERT_SOON(f.isActiveWindow());
  // An activation would have been queued as the window became active, and its request is
  // made before the call returns: once the queued events have run, none went out.
  QCoreApplication::sendPostedEvents();
  QCoreApplication::processEvents();
  VMX_ASSERT_SOON(!f.occupata(), 10000);
  EXPECT_EQ(conta(srv_.requests(), "checksoft231.asp"), prima);

  QWidget altra;
  altra.show();
  altra.activateWindow();
  VMX_ASSERT_SOON(altra.isActiveWindow());
  f.activateWindow();
  VMX_ASSERT_SOON(f.isActiveWindow());
  VMX_ASSERT_SOON((conta(srv_.requests(), "checksoft231.asp")) == (prima + 1), 10000);
  VMX_ASSERT_SOON(!f.occupata(), 10000);
  EXPECT_TRUE(f.Command5->isEnabled());
}

// The box or the window that took the focus is already destroyed when the focus comes back
// (message boxes are made on the stack): the return is still told apart, and nothing of the
// destroyed window is looked at.
TEST_F(Aggiornamento, ReturningAfterTheBoxOrTheOtherWindowIsDestroyed) {
  // Waits with events running until `fatto` holds; false when the deadline passed first.
  auto attendi = [](const std::function<bool()>& fatto, int ms = 10000) {
    QElapsedTimer t;
    t.start();
    while (!fatto()) {
      if (t.elapsed() > ms) return false;
      QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
      QThread::msleep(5);
    }
    return true;
  };
  auto attiva = [&](QWidget* w) {
    w->activateWindow();
    return attendi([w] { return w->isActiveWindow(); });
  };
  FormUpdate f;
  f.show();
  ASSERT_TRUE(attendi([&] { return conta(srv_.requests(), "checksoft231.asp") > 0 && !f.occupata(); }));
  ASSERT_TRUE(attiva(&f));
  const int prima = conta(srv_.requests(), "checksoft231.asp");

  auto* box = new QMessageBox(QMessageBox::Information, QStringLiteral("t"), QStringLiteral("x"), QMessageBox::Ok, &f);
  box->show();
  ASSERT_TRUE(attiva(box));
  delete box;
  ASSERT_TRUE(attiva(&f));
  QTest::qWait(200);
  EXPECT_EQ(conta(srv_.requests(), "checksoft231.asp"), prima);

  auto* altra = new QWidget;
  altra->show();
  ASSERT_TRUE(attiva(altra));
  delete altra;
  ASSERT_TRUE(attiva(&f));
  EXPECT_TRUE(attendi([&] { return conta(srv_.requests(), "checksoft231.asp") == prima + 1 && !f.occupata(); }));
}

}  // namespace

TEST_F(Aggiornamento, InEnglishBothDownloadTimesAreToldInEnglish) {
  Lingua_LCID = 9;
  FormUpdate f;
  mostraEAttendi(f);
  ASSERT_TRUE(f.Option1->isChecked());
  QTest::mouseClick(f.Command5, Qt::LeftButton);
  VMX_ASSERT_SOON(f.Command2->isEnabled() && !f.occupata(), 10000);
  EXPECT_EQ(f.Label_ultagg->text(), "done on " + leggiIni("Licenza", "ultaggDATI"));
  EXPECT_EQ(f.Label_ultaggPALI->text(), "done on " + leggiIni("Licenza", "ultaggPALI"));
  // Read again as the window opens next time.
  FormUpdate g;
  EXPECT_EQ(g.Label_ultaggPALI->text(), "done on " + leggiIni("Licenza", "ultaggPALI"));
  Lingua_LCID = 1040;
}

TEST_F(Aggiornamento, EveryCaptionHasRoomInBothLanguages) {
  for (int lingua : {1040, 9}) {
    Lingua_LCID = lingua;
    FormUpdate f;
    QStringList tagliati = testenv::cutCaptions(&f);
    // The new-version notice with everything it shows once the installer is downloaded.
    for (QWidget* w : std::initializer_list<QWidget*>{f.PictureAggsoft, f.Label4, f.Label5, f.Label6, f.Command1})
      w->show();
    f.Label4->setText(Get_Testo(69));
    tagliati += testenv::cutCaptions(f.PictureAggsoft);
    EXPECT_TRUE(tagliati.isEmpty()) << lingua << "\n" << tagliati.join("\n").toStdString();
  }
  Lingua_LCID = 1040;
}
