// The splash window's automatic update at start against the local server: what is asked for,
// what lands in the files, which dates are recorded, and the key that opens the settings.
#include "FinestreFixture.h"

#include "controls/Pulsantex.h"
#include "update/data/Confronto_Date.h"
#include "update/data/DravoHttp.h"
#include "update/FormImpostazioni.h"
#include "update/frmSplash.h"

#include "support/DamagedFiles.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QSet>
#include <QTest>
#include <QTimer>

#include <set>

using namespace finestre_test;

namespace {

class Splash : public FinestreFixture {
 protected:
  explicit Splash(localserver::ServerOptions o = opzioniServer()) : FinestreFixture(std::move(o)) {}
  void SetUp() override {
    FinestreFixture::SetUp();
    apriDatabase();
  }
  void TearDown() override {
    setDownloadLimits(DownloadLimits());
    FinestreFixture::TearDown();
  }
  // Seconds instead of minutes: below 1024 bytes a second for 1 s gives up.
  static DownloadLimits limitiBrevi(int aggiornamentoMs = 30000) {
    DownloadLimits l;
    l.minimumBytesPerSecond = 1024;
    l.slowSeconds = 1;
    l.updateAtStartMs = aggiornamentoMs;
    return l;
  }
  // The server newer than anything recorded: both downloads are due.
  void dueDownload() {
    scriviIni("daticfg", "syncroavvio", QStringLiteral("1"));
    scriviIni("Licenza", "ultaggDATI", Testo_DataOra(QDateTime::currentDateTime().addDays(-3)));
    scriviIni("Licenza", "ultaggPALI", Testo_DataOra(QDateTime::currentDateTime().addDays(-3)));
  }
};

TEST_F(Splash, WithoutUpdateAtStartOnlyTheLatestDatesAreAsked) {
  for (const char* valore : {"", "0", "yes"}) {
    srv_.clearRequests();
    if (*valore) scriviIni("daticfg", "syncroavvio", QString::fromLatin1(valore));
    frmSplash splash;
    splash.Form_Activate();
    splash.Form_Activate();  // a later activation asks nothing again
    const auto log = srv_.requests();
    ASSERT_EQ(log.size(), 1) << valore;
    EXPECT_EQ(log[0].path, QStringLiteral("/velmorandixtesk/last_mod231.asp"));
    EXPECT_TRUE(log[0].body.isEmpty());
    EXPECT_EQ(leggiIni("Licenza", "ultaggDATI"), QStringLiteral("<none>"));
    EXPECT_FALSE(splash.PBar1->isVisibleTo(&splash));
  }
  EXPECT_TRUE(scatole().empty());
}

TEST_F(Splash, FirstStartDownloadsDataThenSchedulesAndRecordsBoth) {
  scriviIni("daticfg", "syncroavvio", QStringLiteral("1"));
  const QDateTime prima = QDateTime::currentDateTime().addSecs(-1);
  frmSplash splash;
  splash.Form_Activate();

  const auto log = srv_.requests();
  ASSERT_EQ(log.size(), 3);
  EXPECT_TRUE(log[0].path.endsWith(QLatin1String("last_mod231.asp")));
  EXPECT_TRUE(log[1].body.contains("&tipodl=DATI"));
  EXPECT_TRUE(log[2].body.contains("&tipodl=PALI"));
  for (int i : {1, 2}) {
    // The splash bodies carry neither "md" nor "im=ttt"; one rx in address and body.
    EXPECT_FALSE(log[i].body.contains("&md=")) << i;
    EXPECT_FALSE(log[i].body.contains("im=ttt")) << i;
    const QString rx = log[i].query.section(QLatin1Char('='), 1);
    EXPECT_TRUE(log[i].body.contains(("&rx=" + rx + "&").toLatin1())) << i;
    EXPECT_EQ(log[i].header("Accept-Encoding"), QStringLiteral("gzip, deflate"));
  }

  const QString dati = srv_.dataReply(QStringLiteral("1040"));
  EXPECT_EQ(righe(Db_Pub(), "tabellone"), elementi(dati, 7));
  EXPECT_EQ(righe(Db_Pub(), "calendario"), elementi(dati, 8));
  EXPECT_EQ(righe(Db_Res(), "vfcalcio"), elementi(dati, 11));
  // The zones come with the rest of the reply, so the zone selector has them from the start.
  EXPECT_GT(elementi(dati, 12), 0);
  EXPECT_EQ(righe(Db_Res(), "zoneid"), elementi(dati, 12));
  const qlonglong pali = elementi(srv_.schedulesReply(QStringLiteral("1040")), 7);
  EXPECT_GT(pali, 0);
  EXPECT_EQ(righe(Db_Main(), "palinsesti"), pali);
  EXPECT_EQ(righe(Db_MainMemory(), "palinsesti"), pali);  // the in-memory copy is renewed

  for (const char* chiave : {"ultaggDATI", "ultaggPALI"}) {
    const auto quando = Leggi_DataOra(leggiIni("Licenza", chiave));
    ASSERT_TRUE(quando) << chiave;
    EXPECT_GE(*quando, prima.addSecs(-1)) << chiave;
    EXPECT_LE(*quando, QDateTime::currentDateTime()) << chiave;
  }
  EXPECT_TRUE(scatole().empty());
  EXPECT_TRUE(splash.PBar1->isVisibleTo(&splash));
}

TEST_F(Splash, EachKindIsDecidedByItsOwnRecordedDate) {
  scriviIni("daticfg", "syncroavvio", QStringLiteral("1"));
  const QDateTime serverDati = QDateTime::currentDateTime().addSecs(-3600);
  const QDateTime serverPali = QDateTime::currentDateTime().addSecs(-7200);
  auto o = srv_.options();
  o.dataDate = QDateTime(serverDati.date(), QTime(serverDati.time().hour(), serverDati.time().minute(), 10));
  o.schedulesDate = serverPali;
  srv_.setOptions(o);
  // Data recorded in the server's very minute (later seconds): not newer. Schedules recorded
  // before the server's: newer.
  scriviIni("Licenza", "ultaggDATI", Testo_DataOra(o.dataDate.addSecs(40)));
  scriviIni("Licenza", "ultaggPALI", Testo_DataOra(serverPali.addSecs(-120)));
  frmSplash splash;
  splash.Form_Activate();
  const auto log = srv_.requests();
  EXPECT_EQ(conta(log, "dlagg_231_ITA_ENG.asp", "tipodl=DATI"), 0);
  EXPECT_EQ(conta(log, "dlagg_231_ITA_ENG.asp", "tipodl=PALI"), 1);
  EXPECT_EQ(leggiIni("Licenza", "ultaggDATI"), Testo_DataOra(o.dataDate.addSecs(40)));

  // One minute boundary later the data are newer.
  srv_.clearRequests();
  scriviIni("Licenza", "ultaggDATI", Testo_DataOra(o.dataDate.addSecs(-20)));
  scriviIni("Licenza", "ultaggPALI", Testo_DataOra(QDateTime::currentDateTime()));
  frmSplash seconda;
  seconda.Form_Activate();
  EXPECT_EQ(conta(srv_.requests(), "dlagg_231_ITA_ENG.asp", "tipodl=DATI"), 1);
  EXPECT_EQ(conta(srv_.requests(), "dlagg_231_ITA_ENG.asp", "tipodl=PALI"), 0);
}

TEST_F(Splash, ErrorPageInTheDataReplyShowsOneBoxAndSchedulesStillCome) {
  scriviIni("daticfg", "syncroavvio", QStringLiteral("1"));
  // The error marker travels in the "CUT" header of the data reply; once its box is shown the
  // server mends, so the schedules reply that follows is a good one.
  auto o = srv_.options();
  o.cut = QStringLiteral("<font face=\"Arial\">errore</font>");
  srv_.setOptions(o);
  rispondi_ = [this](const MsgRecord&) {
    auto buone = srv_.options();
    buone.cut.clear();
    srv_.setOptions(buone);
    return MsgResult::Ok;
  };
  frmSplash splash;
  splash.Form_Activate();

  ASSERT_EQ(scatole().size(), 1u);
  EXPECT_TRUE(scatole()[0].text.startsWith(Get_Testo(454)));
  EXPECT_EQ(scatole()[0].buttons, MsgButtons::Ok);
  EXPECT_EQ(righe(Db_Pub(), "tabellone"), 0);
  EXPECT_EQ(leggiIni("Licenza", "ultaggDATI"), QStringLiteral("<none>"));
  EXPECT_EQ(conta(srv_.requests(), "dlagg_231_ITA_ENG.asp", "tipodl=PALI"), 1);
  EXPECT_GT(righe(Db_Main(), "palinsesti"), 0);
  EXPECT_NE(leggiIni("Licenza", "ultaggPALI"), QStringLiteral("<none>"));
}

TEST_F(Splash, AnImportThatDidNotCommitRecordsNoDate) {
  scriviIni("daticfg", "syncroavvio", QStringLiteral("1"));
  srv_.setMode(localserver::Mode::Hostile);
  frmSplash splash;
  splash.Form_Activate();
  // Both replies carry items that cannot be imported: nothing of them is kept, no date is
  // recorded (so the next start tries again), and each failure is told once.
  EXPECT_EQ(righe(Db_Pub(), "tabellone"), 0);
  EXPECT_EQ(righe(Db_Main(), "palinsesti"), 0);
  EXPECT_EQ(leggiIni("Licenza", "ultaggDATI"), QStringLiteral("<none>"));
  EXPECT_EQ(leggiIni("Licenza", "ultaggPALI"), QStringLiteral("<none>"));
  ASSERT_EQ(scatole().size(), 2u);
  EXPECT_TRUE(scatole()[0].text.contains(QStringLiteral("non sono stati importati")));
}

TEST_F(Splash, AFullDiskOrAReadOnlyFileIsToldAsSuchNotAsInvalidData) {
  scriviIni("daticfg", "syncroavvio", QStringLiteral("1"));
  testenv::diskFullFrom(Db_Pub());   // the championship data find no room
  testenv::readOnlyFrom(Db_Main());  // the schedules cannot be written
  frmSplash splash;
  splash.Form_Activate();
  ASSERT_EQ(scatole().size(), 2u);
  const QString dati = scatole()[0].text;
  const QString pali = scatole()[1].text;
  EXPECT_TRUE(dati.startsWith("Il disco che contiene il file\n" + testenv::dataFile("velmopub.db") +
                              "\nè pieno: i dati non sono stati scritti e quelli di prima sono rimasti invariati."))
      << qPrintable(dati);
  EXPECT_TRUE(pali.startsWith("Il file\n" + testenv::dataFile("velmo.db") + "\no la sua cartella è di sola lettura"))
      << qPrintable(pali);
  for (const QString& t : {dati, pali}) EXPECT_FALSE(t.contains("non sono validi")) << qPrintable(t);
  EXPECT_EQ(righe(Db_Pub(), "tabellone"), 0);
  EXPECT_EQ(righe(Db_Main(), "palinsesti"), 0);
  EXPECT_EQ(leggiIni("Licenza", "ultaggDATI"), QStringLiteral("<none>"));
  EXPECT_EQ(leggiIni("Licenza", "ultaggPALI"), QStringLiteral("<none>"));
}

// A data reply is applied whole or not at all: when any part of it is refused, neither the
// standings and fixtures nor the strengths change (the strengths section of these replies is
// valid), and no date is recorded. The schedules that follow are a separate download.
TEST_F(Splash, ARefusedDataReplyChangesNoTable) {
  const struct {
    localserver::Mode mode;
    const char* nome;
  } casi[] = {
      {localserver::Mode::FirstItemNotTuple, "first item not a tuple"},
      {localserver::Mode::Hostile, "hostile items among the fixtures"},
  };
  scriviIni("daticfg", "syncroavvio", QStringLiteral("1"));
  scriviIni("Licenza", "ultaggPALI", Testo_DataOra(QDateTime::currentDateTime()));  // data only
  datiPrecedenti();
  for (const auto& c : casi) {
    SCOPED_TRACE(c.nome);
    msgbox_hook::clear();
    srv_.setMode(c.mode);
    frmSplash splash;
    splash.Form_Activate();
    EXPECT_EQ(conta(srv_.requests(), "dlagg_231_ITA_ENG.asp", "tipodl=DATI"), 1);
    srv_.clearRequests();
    EXPECT_EQ(contenuto(), kDatiPrecedenti);
    EXPECT_EQ(leggiIni("Licenza", "ultaggDATI"), QStringLiteral("<none>"));
    ASSERT_EQ(scatole().size(), 1u);
    EXPECT_TRUE(scatole()[0].text.contains(QStringLiteral("non sono stati importati")));
  }
}

// A schedules reply without a single schedule (here: only the server's DELETEs of today's and
// older schedules), or one that inflates to nothing, is no update: the schedules in the file
// stay, the date is not advanced, and the user is told.
TEST_F(Splash, ASchedulesReplyWithoutSchedulesIsNotAnUpdate) {
  scriviIni("daticfg", "syncroavvio", QStringLiteral("1"));
  scriviIni("Licenza", "ultaggDATI", Testo_DataOra(QDateTime::currentDateTime()));  // schedules only
  datiPrecedenti();
  auto o = srv_.options();
  o.scheduleDays = 0;
  srv_.setOptions(o);
  {
    frmSplash splash;
    splash.Form_Activate();
    EXPECT_EQ(conta(srv_.requests(), "dlagg_231_ITA_ENG.asp", "tipodl=PALI"), 1);
  }
  EXPECT_EQ(contenuto(), kDatiPrecedenti);
  EXPECT_EQ(leggiIni("Licenza", "ultaggPALI"), QStringLiteral("<none>"));
  ASSERT_EQ(scatole().size(), 1u);
  EXPECT_TRUE(scatole()[0].text.contains(QStringLiteral("non contiene alcun palinsesto")));

  // A compressed reply whose body inflates to nothing, with nothing in "CUT" either.
  msgbox_hook::clear();
  frmSplash splash;
  splash.DravoHttp3->setAttivaGzip(true);
  emit splash.DravoHttp3->DatiRicevuti(localserver::gzipCompress(QByteArray()));
  EXPECT_EQ(contenuto(), kDatiPrecedenti);
  EXPECT_EQ(leggiIni("Licenza", "ultaggPALI"), QStringLiteral("<none>"));
  EXPECT_EQ(scatole().size(), 1u);
}

class SplashMoltiDati : public Splash {
 protected:
  static localserver::ServerOptions opzioni() {
    localserver::ServerOptions o = opzioniServer();
    o.championships = 12;
    return o;
  }
  SplashMoltiDati() : Splash(opzioni()) {}
};

// While the data are imported the window's event loop keeps running (it repaints, and a
// timer fires), and what it shows is the bar part-way, not only full once every row is written.
TEST_F(SplashMoltiDati, TheWindowKeepsRunningItsEventsWhileTheDataAreImported) {
  scriviIni("daticfg", "syncroavvio", QStringLiteral("1"));
  scriviIni("Licenza", "ultaggPALI", Testo_DataOra(QDateTime::currentDateTime()));  // data only
  const QString dati = srv_.dataReply(QStringLiteral("1040"));
  qlonglong righeDati = 0;
  for (int s = 7; s <= 10; ++s) righeDati += elementi(dati, s);
  ASSERT_GT(righeDati, 600);  // several pauses' worth of rows

  frmSplash splash;
  splash.show();
  QWidget* verde = splash.PBar1->Barra_Verde();
  std::vector<int> larghezze;  // of the bar, each time the timer fired during the import
  QTimer tick;
  tick.setInterval(0);
  QObject::connect(&tick, &QTimer::timeout, [&] {
    if (Db_Pub().InTransaction()) larghezze.push_back(verde->width());
  });
  tick.start();
  splash.Form_Activate();
  tick.stop();
  ASSERT_EQ(righe(Db_Pub(), "calendario"), elementi(dati, 8));
  const int piena = verde->width();
  std::set<int> parziali;
  for (int w : larghezze)
    if (w < piena) parziali.insert(w);
  EXPECT_GE(parziali.size(), 2u) << "events ran " << larghezze.size() << " times during the import";
}

TEST_F(Splash, LowerCaseCOpensTheSettingsWindow) {
  frmSplash splash;
  splash.show();
  int aperte = 0;
  // Closes any settings window that comes up (a modal window runs its own loop).
  QTimer chiudi;
  QObject::connect(&chiudi, &QTimer::timeout, [&] {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* f = qobject_cast<FormImpostazioni*>(w); f && f->isVisible()) {
        ++aperte;
        f->Annulla();
      }
  });
  chiudi.start(20);
  const auto impostazioniVisibili = [] {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (qobject_cast<FormImpostazioni*>(w) && w->isVisible()) return true;
    return false;
  };
  QTest::keyClick(&splash, 'C');
  QCoreApplication::sendPostedEvents();
  QCoreApplication::processEvents();
  EXPECT_EQ(aperte, 0);
  EXPECT_FALSE(impostazioniVisibili());
  QTest::keyClick(&splash, 'c');
  EXPECT_EQ(aperte, 1);
}

TEST_F(Splash, ASilentOrTricklingServerIsGivenUpAndNoEndsTheUpdate) {
  setDownloadLimits(limitiBrevi());
  for (auto modo : {localserver::Mode::Silent, localserver::Mode::Trickle}) {
    dueDownload();
    const QString registrata = leggiIni("Licenza", "ultaggDATI");
    srv_.setMode(modo);
    srv_.clearRequests();
    msgbox_hook::clear();
    rispondi_ = [](const MsgRecord&) { return MsgResult::No; };
    QElapsedTimer orologio;
    orologio.start();
    frmSplash splash;
    splash.Form_Activate();
    // The data download gives up after about a second with the network box telling why; No
    // ends the update at start: no schedules request, no date recorded, the splash is free.
    EXPECT_LT(orologio.elapsed(), 15000);
    ASSERT_EQ(scatole().size(), 1u);
    EXPECT_EQ(scatole()[0].buttons, MsgButtons::YesNo);
    EXPECT_TRUE(scatole()[0].text.startsWith(Get_Testo(658) + "\n\n" + Get_Testo(403) + "-28\n" + Get_Testo(3161)))
        << scatole()[0].text.toStdString();
    EXPECT_EQ(conta(srv_.requests(), "dlagg_231_ITA_ENG.asp", "tipodl=DATI"), 1);
    EXPECT_EQ(conta(srv_.requests(), "dlagg_231_ITA_ENG.asp", "tipodl=PALI"), 0);
    EXPECT_EQ(leggiIni("Licenza", "ultaggDATI"), registrata);
    EXPECT_EQ(righe(Db_Pub(), "tabellone"), 0);
  }
}

TEST_F(Splash, YesGoesOnToTheSchedulesWhichAreGivenUpAsWell) {
  setDownloadLimits(limitiBrevi());
  dueDownload();
  srv_.setMode(localserver::Mode::Silent);
  rispondi_ = [](const MsgRecord&) { return MsgResult::Yes; };
  QElapsedTimer orologio;
  orologio.start();
  frmSplash splash;
  splash.Form_Activate();
  EXPECT_LT(orologio.elapsed(), 20000);
  EXPECT_EQ(conta(srv_.requests(), "dlagg_231_ITA_ENG.asp", "tipodl=DATI"), 1);
  EXPECT_EQ(conta(srv_.requests(), "dlagg_231_ITA_ENG.asp", "tipodl=PALI"), 1);
  ASSERT_EQ(scatole().size(), 2u);
  for (const MsgRecord& r : scatole()) EXPECT_TRUE(r.text.contains(Get_Testo(403) + "-28")) << r.text.toStdString();
  EXPECT_EQ(righe(Db_Main(), "palinsesti"), 0);
}

TEST_F(Splash, TheWholeUpdateAtStartEndsAtItsTime) {
  // A reply that never ends, fast enough for any minimum speed: the update at start is cut
  // at its 2.5 s, and Yes on the box does not start the schedules, whose time has gone.
  // Only the whole update's time may cut it: on a loaded machine the server's thread can fall
  // below the minimum speed for a second, which would end the download before its time.
  DownloadLimits limiti = limitiBrevi(2500);
  limiti.slowSeconds = 60;
  setDownloadLimits(limiti);
  dueDownload();
  auto o = srv_.options();
  o.endlessBytesPerSecond = 64 * 1024;
  srv_.setOptions(o);
  srv_.setMode(localserver::Mode::Endless);
  rispondi_ = [](const MsgRecord&) { return MsgResult::Yes; };
  QElapsedTimer orologio;
  orologio.start();
  frmSplash splash;
  splash.Form_Activate();
  EXPECT_GE(orologio.elapsed(), 2400);
  EXPECT_LT(orologio.elapsed(), 15000);
  QStringList testi;
  for (const MsgRecord& r : scatole()) testi << r.text;
  ASSERT_EQ(scatole().size(), 1u) << testi.join("\n---\n").toStdString();
  EXPECT_TRUE(scatole()[0].text.contains(Get_Testo(403) + "-28")) << scatole()[0].text.toStdString();
  EXPECT_EQ(conta(srv_.requests(), "dlagg_231_ITA_ENG.asp", "tipodl=PALI"), 0);
  EXPECT_EQ(righe(Db_Pub(), "tabellone"), 0);
}

TEST_F(Splash, ACompressedReplyThatInflatesPastTheLimitChangesNothing) {
  // First a good update at start, then replies that inflate to a gigabyte each.
  scriviIni("daticfg", "syncroavvio", QStringLiteral("1"));
  {
    frmSplash prima;
    prima.Form_Activate();
  }
  ASSERT_TRUE(scatole().empty());
  const qlonglong tabellone = righe(Db_Pub(), "tabellone");
  const qlonglong vfcalcio = righe(Db_Res(), "vfcalcio");
  const qlonglong palinsesti = righe(Db_Main(), "palinsesti");
  ASSERT_GT(tabellone, 0);
  ASSERT_GT(palinsesti, 0);
  dueDownload();
  const QString registrataDati = leggiIni("Licenza", "ultaggDATI");
  const QString registrataPali = leggiIni("Licenza", "ultaggPALI");

  srv_.setMode(localserver::Mode::GzipBomb);
  srv_.clearRequests();
  rispondi_ = [](const MsgRecord&) { return MsgResult::Yes; };
  frmSplash splash;
  splash.Form_Activate();
  ASSERT_EQ(conta(srv_.requests(), "dlagg_231_ITA_ENG.asp"), 2);
  EXPECT_LT(srv_.requests().last().replyBody.size(), 2 << 20);  // a megabyte or so on the wire
  // One box each, naming the 32 MB limit; nothing imported, no date recorded.
  ASSERT_EQ(scatole().size(), 2u);
  for (const MsgRecord& r : scatole()) {
    EXPECT_EQ(r.text, Get_Testo(3160).arg(QStringLiteral("32 MB")) + "\n\n" + Get_Testo(659));
    EXPECT_EQ(r.buttons, MsgButtons::YesNo);
  }
  EXPECT_EQ(righe(Db_Pub(), "tabellone"), tabellone);
  EXPECT_EQ(righe(Db_Res(), "vfcalcio"), vfcalcio);
  EXPECT_EQ(righe(Db_Main(), "palinsesti"), palinsesti);
  EXPECT_EQ(leggiIni("Licenza", "ultaggDATI"), registrataDati);
  EXPECT_EQ(leggiIni("Licenza", "ultaggPALI"), registrataPali);
}

TEST_F(Splash, ThePausesAroundTheSchedulesDownloadKeepTheWindowPainting) {
  // Only the schedules are due. Before their request the bar stands at 2 of 10 for 800 ms:
  // a timer sampling the bar every 20 ms sees it there many times. The bar is 3180 twips,
  // 3173 inside its border, so 2 of 10 is 634.6, shown as 635.
  scriviIni("daticfg", "syncroavvio", QStringLiteral("1"));
  scriviIni("Licenza", "ultaggDATI", Testo_DataOra(QDateTime::currentDateTime()));
  frmSplash splash;
  splash.show();
  int aDueDecimi = 0;
  QTimer campiona;
  QObject::connect(&campiona, &QTimer::timeout, [&] {
    if (splash.PBar1->isVisible() && splash.PBar1->barWidthTwips() == 635) ++aDueDecimi;
  });
  campiona.start(20);
  splash.Form_Activate();
  EXPECT_EQ(conta(srv_.requests(), "dlagg_231_ITA_ENG.asp", "tipodl=PALI"), 1);
  EXPECT_GE(aDueDecimi, 5);
}

TEST_F(Splash, TheBarMovesWhileTheDataTrickleIn) {
  // The data reply comes in eight pieces over 1.5 s, compressed: each piece moves the bar by
  // 1/200 of its 3173 twips, and the sampling timer runs in between.
  scriviIni("daticfg", "syncroavvio", QStringLiteral("1"));
  scriviIni("Licenza", "ultaggPALI", Testo_DataOra(QDateTime::currentDateTime()));
  srv_.setMode(localserver::Mode::Slow);
  frmSplash splash;
  splash.show();
  QSet<int> larghezze;
  QTimer campiona;
  const QString scaricamento = Get_Testo(612, QStringLiteral("Scaricamento DATI..."));
  QObject::connect(&campiona, &QTimer::timeout, [&] {
    // While the download runs (the import that follows moves the bar too).
    if (splash.Label2->text() == scaricamento) larghezze.insert(splash.PBar1->barWidthTwips());
  });
  campiona.start(20);
  splash.Form_Activate();
  larghezze.remove(0);
  EXPECT_GE(larghezze.size(), 3);
  EXPECT_GT(righe(Db_Pub(), "tabellone"), 0);
}

TEST_F(Splash, AnEndlessFastReplyIsRefusedAtTheSizeLimit) {
  // As fast as the loopback goes, with no end: refused once past 32 MB, long before any time
  // limit; No ends the update at start.
  dueDownload();
  auto o = srv_.options();
  o.endlessBytesPerSecond = 1 << 30;
  srv_.setOptions(o);
  srv_.setMode(localserver::Mode::Endless);
  rispondi_ = [](const MsgRecord&) { return MsgResult::No; };
  frmSplash splash;
  splash.Form_Activate();
  ASSERT_EQ(scatole().size(), 1u);
  EXPECT_EQ(scatole()[0].text, Get_Testo(3160).arg(QStringLiteral("32 MB")) + "\n\n" + Get_Testo(659));
  EXPECT_EQ(conta(srv_.requests(), "dlagg_231_ITA_ENG.asp", "tipodl=PALI"), 0);
  EXPECT_EQ(righe(Db_Pub(), "tabellone"), 0);
}

}  // namespace
