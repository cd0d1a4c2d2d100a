// The update window against the local server: the preselection from the recorded dates,
// "Esegui" with its downloads, imports, dates and compaction, failures that tell why and give
// the buttons back, the new-version notice with its blink and the installer download.
#include "FinestreFixture.h"

#include "controls/vbkEL.h"
#include "update/BarraPBar.h"
#include "update/Confronto_Date.h"
#include "update/DravoHttp.h"
#include "update/FormUpdate.h"

#include <QDirIterator>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QTest>
#include <QTimer>

using namespace finestre_test;

namespace {

const QColor kVerde(0, 128, 0);
const QColor kArancio(255, 102, 0);

QColor coloreDi(const QLabel* l) { return l->palette().color(QPalette::WindowText); }

class Aggiornamento : public FinestreFixture {
 protected:
  void SetUp() override {
    FinestreFixture::SetUp();
    apriDatabase();
    formupdate_hook::setApriEsterno([this](const QUrl& u) {
      aperti_.push_back(u);
      return true;
    });
    Imposta_Aggiorna_Apri([this] { ++aggiornamentiApri_; });
  }
  void TearDown() override {
    formupdate_hook::setApriEsterno(nullptr);
    formupdate_hook::setOggi(nullptr);
    Imposta_Aggiorna_Apri(nullptr);
    FinestreFixture::TearDown();
  }

  // Shows the window and waits for the version check to end ("Esegui" enabled, or the check
  // given up).
  void mostraEAttendi(FormUpdate& f) {
    srv_.clearRequests();
    f.show();
    QTRY_VERIFY_WITH_TIMEOUT(conta(srv_.requests(), "checksoft231.asp") > 0 && !f.occupata(), 10000);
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
    EXPECT_EQ(f.height(), 5500 / 15);  // no news
    f.close();
  }
}

TEST_F(Aggiornamento, NewsMakeTheWindowTaller) {
  auto o = srv_.options();
  o.news = QStringLiteral("<b>Nuovi campionati</b> disponibili");
  srv_.setOptions(o);
  FormUpdate f;
  mostraEAttendi(f);
  EXPECT_EQ(f.height(), 7575 / 15);
  EXPECT_EQ(f.Text2->toPlainText(), o.news);  // shown as plain text
}

TEST_F(Aggiornamento, DataAndSchedulesShareOneRxAndRecordBothDates) {
  FormUpdate f;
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
  EXPECT_EQ(f.Label_ultagg->text(), Get_Testo(599) + leggiIni("Licenza", "ultaggDATI"));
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
  FormUpdate f;
  mostraEAttendi(f);
  srv_.setMode(localserver::Mode::ShortReply);
  f.Option2->setChecked(true);
  QTest::mouseClick(f.Command5, Qt::LeftButton);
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

TEST_F(Aggiornamento, AnImportThatFailsIsToldAndKeepsThePreviousData) {
  FormUpdate f;
  mostraEAttendi(f);
  srv_.setMode(localserver::Mode::Hostile);
  f.Option2->setChecked(true);
  QTest::mouseClick(f.Command5, Qt::LeftButton);
  ASSERT_EQ(scatole().size(), 1u);
  EXPECT_TRUE(scatole()[0].text.contains(QStringLiteral("non sono stati importati")));
  EXPECT_EQ(righe(Db_Pub(), "tabellone"), 0);
  EXPECT_EQ(leggiIni("Licenza", "ultaggDATI"), QStringLiteral("<none>"));
  EXPECT_TRUE(f.Command2->isEnabled());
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
    formupdate_hook::setOggi([&] { return c.giorno; });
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
  QTRY_VERIFY_WITH_TIMEOUT(f.nuovaVersione() && !f.TimerAggSoft->isActive(), 10000);
  EXPECT_TRUE(f.PictureAggsoft->isVisible());
  EXPECT_EQ(lampi.cambi, 4);  // hidden, shown, hidden, shown
  EXPECT_TRUE(f.Label2Aggsoft->isVisible());
  EXPECT_TRUE(f.vbkELAggSoft->isVisible());
  EXPECT_EQ(f.vbkELAggSoft->Label1()->text(), Get_Testo(596) + "2.3.3)");
  EXPECT_EQ(conta(srv_.requests(), "dlagg_231_ITA_ENG.asp", "md=4"), 0);  // no schedule list

  // A second activation offers it again: the notice blinks four times and settles again.
  lampi.cambi = 0;
  f.Form_Activate();
  QTRY_VERIFY_WITH_TIMEOUT(!f.TimerAggSoft->isActive(), 5000);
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

  DownloadLimits l;
  l.slowSeconds = 1;
  setDownloadLimits(l);
  struct Case {
    localserver::Mode modo;
    QString inizio;
  };
  const Case cases[] = {
      {localserver::Mode::GzipBomb, Get_Testo(3160).arg(QStringLiteral("32 MB"))},
      {localserver::Mode::Silent, Get_Testo(658) + "\n\n" + Get_Testo(403) + "-28\n" + Get_Testo(3161)},
  };
  for (const Case& c : cases) {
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
  QTRY_VERIFY(f.isActiveWindow());
  const int prima = conta(srv_.requests(), "checksoft231.asp");

  // A message box closing over the window is no activation.
  QMessageBox box(QMessageBox::Information, QStringLiteral("t"), QStringLiteral("x"), QMessageBox::Ok, &f);
  box.show();
  box.activateWindow();
  QTRY_VERIFY(box.isActiveWindow());
  box.close();
  f.activateWindow();
  QTRY_VERIFY(f.isActiveWindow());
  QTest::qWait(200);
  EXPECT_EQ(conta(srv_.requests(), "checksoft231.asp"), prima);

  QWidget altra;
  altra.show();
  altra.activateWindow();
  QTRY_VERIFY(altra.isActiveWindow());
  f.activateWindow();
  QTRY_VERIFY(f.isActiveWindow());
  QTRY_COMPARE_WITH_TIMEOUT(conta(srv_.requests(), "checksoft231.asp"), prima + 1, 10000);
  QTRY_VERIFY_WITH_TIMEOUT(!f.occupata(), 10000);
  EXPECT_TRUE(f.Command5->isEnabled());
}

}  // namespace
