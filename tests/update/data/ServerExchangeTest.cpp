// The download control, the protocol and the imports against the project's local data server
// on loopback: what goes out, what comes back, and what ends up in the files.
#include "core/Cipher.h"
#include "core/Connections.h"
#include "core/Globals.h"
#include "core/Schema.h"
#include "core/Settings.h"
#include "core/Texts.h"
#include "tools/LocalServer.h"
#include "update/data/DravoHttp.h"
#include "update/data/Importa.h"
#include "update/data/Protocollo.h"

#include "support/TestEnv.h"

#include <QDirIterator>
#include <QFileInfo>

#include <gtest/gtest.h>

using localserver::LocalServer;
using localserver::Mode;

namespace {

// Shared by Crea_Database and each OpenDB, so all three files open with it.
const QString kPassword = QStringLiteral("exchange_test_pw_21ch");
const QDate kToday(2025, 3, 15);

// Pins the server's today and now to kToday, with data dated 06:00 and schedules 06:30, so its
// dates do not follow the clock.
localserver::ServerOptions options() {
  localserver::ServerOptions o;
  o.today = kToday;
  o.now = QDateTime(kToday, QTime(13, 0));
  o.championships = 4;
  o.dataDate = QDateTime(kToday, QTime(6, 0));
  o.schedulesDate = QDateTime(kToday, QTime(6, 30));
  return o;
}

// No download of these exchanges is meant to fail: a failure put to the window fails the test.
struct NoFailure : DownloadHost {
  // Records a test failure and then returns false.
  bool continueAfterFailure(const QString& message) override {
    ADD_FAILURE() << "download failed: " << message.toStdString();
    return false;
  }
};

// Each test gets a started LocalServer and a fresh folder with the three database files created
// and opened. It also gets a DravoHttp whose DatiRicevuti signal appends every reply to replies_.
class ServerExchange : public ::testing::Test {
 protected:
  void SetUp() override {
    // Texts are loaded first, since Testo_Errore_Server later compares against Get_Testo.
    Inizializza_Testi();
    // ASSERT stops the test here if the server cannot start, before any files are made.
    ASSERT_TRUE(srv_.start());
    folder_ = testenv::makeDir(QStringLiteral("db"));
    // The files must exist, created with kPassword, before the three OpenDB calls open them.
    Crea_Database(folder_, kPassword);
    Db_Pub().OpenDB(folder_ + "/velmopub.db", kPassword);
    Db_Main().OpenDB(folder_ + "/velmo.db", kPassword);
    Db_Res().OpenDB(folder_ + "/velmores.db", kPassword);
    QObject::connect(&http_, &DravoHttp::DatiRicevuti, [this](const QByteArray& d) {
      replies_.push_back(d);
    });
  }
  void TearDown() override {
    // Releases the database connections opened in SetUp, then stops the server.
    Rilascia_Connessioni();
    srv_.stop();
  }

  // Sends a request as its window does and gives back the reply text as the window reads it.
  QString send(const Richiesta& r, bool gzip, bool withCut) {
    // The gzip switch is set on each call, as it stays on the object between sends.
    http_.setAttivaGzip(gzip);
    // A reply is detected by growth of replies_ read right after ScaricaDati returns, so the
    // signal must arrive inside that call.
    const size_t before = replies_.size();
    http_.ScaricaDati(r.indirizzo, nullptr, r.corpo, r.visualPbar, r.metodo, r.connTimeout);
    // A distinct marker, so a missing reply cannot pass for the empty text a failed decode gives.
    if (replies_.size() == before) return QStringLiteral("<no reply>");
    // The last reply is decoded with the same gzip flag the request asked for.
    const QString text = Testo_Risposta(replies_.back(), gzip);
    // CUT is read after the download and joined in front, as the window does.
    return withCut ? Unisci_CUT(http_.CUT, text) : text;
  }

  QString dataReply(bool gzip) {
    // A FormUpdate request with lng 1040 and the switch off; schedulesReply sends a splash request
    // with lng 9.
    return send(Richiesta_DATI(srv_.baseUrl(), Pagina_Download, Id_Client(), Valore_Rx(), 1040,
                               Mittente::FormUpdate, false),
                gzip, true);
  }
  QString schedulesReply(bool gzip) {
    return send(Richiesta_PALI(srv_.baseUrl(), Pagina_Download, Id_Client(), Valore_Rx(), 9,
                               Mittente::Splash, false),
                gzip, true);
  }

  qlonglong count(DbConnection& db, const QString& table) {
    // The table name is concatenated into the SQL; only fixed names are passed in this file.
    return db.Scalar("SELECT COUNT(*) FROM " + table).toLongLong();
  }

  LocalServer srv_{options()};
  QString folder_;
  NoFailure host_;
  // host_ is declared before http_, so it is already built when http_ takes it by reference.
  DravoHttp http_{host_};
  std::vector<QByteArray> replies_;
};

}  // namespace

TEST_F(ServerExchange, VersionCheckAndLatestDates) {
  // The version is enciphered before it is sent; the server's dates in section 3 come back
  // enciphered too.
  const QString versione = Cripta_Stringa(Versione_Programma);
  const QString reply =
      send(Richiesta_Versione(srv_.baseUrl(), Id_Client(), versione, 9), false, false);
  ASSERT_FALSE(E_Pagina_Errore(reply));
  const QStringList s = Sezioni_Risposta(reply);
  ASSERT_GE(s.size(), 5);
  EXPECT_EQ(s[0], QStringLiteral("2.3.2"));
  // The server reports the program's own version, so no new version is signalled.
  EXPECT_FALSE(Nuova_Versione(s[0], Versione_Programma));
  EXPECT_EQ(Gzip_Da_Versione(s[2], true), std::optional<bool>(true));
  const DateServer d = Leggi_Date_Server(Decripta_Stringa(s[3]));
  // Rebuilds the "dati|palinsesti" form that Leggi_Date_Server split, to compare with the server's
  // own string.
  EXPECT_EQ(d.dati + '|' + d.palinsesti, srv_.dateServer());

  const QString latest = send(Richiesta_UltimeDate(srv_.baseUrl(), Valore_Rx(), 1040), false, false);
  // This reply is one enciphered text, not "#" sections.
  EXPECT_EQ(Decripta_Stringa(latest), srv_.dateServer());

  const auto log = srv_.requests();
  ASSERT_EQ(log.size(), 2);
  EXPECT_EQ(log[0].method, QStringLiteral("POST"));
  EXPECT_EQ(log[0].path, QStringLiteral("/velmorandixtesk/checksoft231.asp"));
  // The body is sent as Latin-1 bytes in the documented field order.
  EXPECT_EQ(log[0].body, ("soft=1&" + Id_Client() + "&v=" + versione + "&t=ST232B&lng=9").toLatin1());
  EXPECT_EQ(log[0].header("Content-Type"), QStringLiteral("application/x-www-form-urlencoded"));
  EXPECT_EQ(log[1].path, QStringLiteral("/velmorandixtesk/last_mod231.asp"));
  EXPECT_TRUE(log[1].query.endsWith(QStringLiteral("&lng=1040")));
}

TEST_F(ServerExchange, CompressedDataAndSchedulesLandInTheFiles) {
  const QString data = dataReply(true);
  ASSERT_FALSE(E_Pagina_Errore(data));
  const QStringList s = Sezioni_Risposta(data);
  // Sections 7 to 10 go to the pub file, 11 to vfcalcio and 12 to zoneid.
  Importa_Dati_Pub(Testo_Dati_Pub(s));
  Importa_VfCalcio(Sezione(s, 11));
  Importa_Zone(Sezione(s, 12));
  for (const char* t : {"tabellone", "calendario", "nazioni"}) EXPECT_GT(count(Db_Pub(), t), 0) << t;
  EXPECT_GT(count(Db_Res(), "vfcalcio"), 0);
  EXPECT_GT(count(Db_Res(), "zoneid"), 0);

  const QString pali = schedulesReply(true);
  Importa_Palinsesti(Testo_Palinsesti(Sezioni_Risposta(pali)));
  const qlonglong rows = count(Db_Main(), "palinsesti");
  EXPECT_GT(rows, 0);
  // Importing schedules also fills the in-memory copy with the same number of rows.
  EXPECT_EQ(count(Db_MainMemory(), "palinsesti"), rows);

  // The same download again replaces rather than doubles (the server's own DELETE items).
  const qlonglong cal = count(Db_Pub(), "calendario");
  // The repeat is sent without gzip, which makes it the third logged request.
  Importa_Dati_Pub(Testo_Dati_Pub(Sezioni_Risposta(dataReply(false))));
  EXPECT_EQ(count(Db_Pub(), "calendario"), cal);

  const auto log = srv_.requests();
  ASSERT_EQ(log.size(), 3);
  // Only gzip requests announce "gzip, deflate"; the plain repeat at index 2 sends no such header.
  EXPECT_EQ(log[0].header("Accept-Encoding"), QStringLiteral("gzip, deflate"));
  EXPECT_TRUE(log[0].body.startsWith((Id_Client() + "&md=2&rx=").toLatin1()));
  EXPECT_TRUE(log[0].body.endsWith("&tipodl=DATI&lng=1040"));
  EXPECT_TRUE(log[1].body.endsWith("&tipodl=PALI&lng=9"));
  EXPECT_TRUE(log[2].header("Accept-Encoding").isEmpty());
}

TEST_F(ServerExchange, CutHeaderJoinsInFront) {
  auto o = srv_.options();
  o.cutPreamble = true;
  srv_.setOptions(o);
  const QString data = dataReply(false);
  EXPECT_FALSE(http_.CUT.isEmpty());
  // The server's logged reply text lacks the header, so CUT arrives apart from the body and is
  // joined in front.
  EXPECT_EQ(data, Unisci_CUT(http_.CUT, QString::fromLatin1(srv_.requests().back().replyText)));
  Importa_Dati_Pub(Testo_Dati_Pub(Sezioni_Risposta(data)));
  EXPECT_GT(count(Db_Pub(), "calendario"), 0);
}

TEST_F(ServerExchange, LargeGzipReplyInflatesToExactlyWhatWasSent) {
  // The server composes every championship before its first byte, which on a loaded test
  // machine can take longer than the program waits for a silent server: this case is about
  // the content, so the wait is long (a failed download fails the test through NoFailure).
  DownloadLimits paziente = downloadLimits();
  paziente.slowSeconds = 280;
  setDownloadLimits(paziente);
  srv_.setMode(Mode::Large);
  const QString data = dataReply(true);
  // Default limits come back right after the download, before any expectation runs.
  setDownloadLimits(DownloadLimits{});
  const QByteArray sent = srv_.requests().back().replyText;
  // The reply is made larger than 65536 bytes, so the inflated text is checked past that size.
  EXPECT_GT(sent.size(), 65536);
  // replyText is the uncompressed text, so the inflated reply must equal it exactly.
  EXPECT_EQ(data, Testo_Risposta(sent, false));
}

TEST_F(ServerExchange, BrokenRepliesAreRecognised) {
  srv_.setMode(Mode::PlainDespiteGzip);
  // Empty rather than "<no reply>": a body arrived, but it could not be inflated.
  EXPECT_EQ(dataReply(true), QString());

  srv_.setMode(Mode::NotFound);
  const QString notFound = dataReply(false);
  EXPECT_FALSE(notFound.isEmpty());  // the body of a 404 is still handed over
  EXPECT_EQ(srv_.requests().back().status, 404);

  srv_.setMode(Mode::ErrorPage);
  EXPECT_TRUE(E_Pagina_Errore(dataReply(false)));
  // The server error text is texts 454 and 455 joined by a newline.
  EXPECT_EQ(Testo_Errore_Server(), Get_Testo(454) + '\n' + Get_Testo(455));

  srv_.setMode(Mode::ShortReply);
  const QStringList s = Sezioni_Risposta(dataReply(false));
  // A short reply still imports the pub and vfcalcio sections; only section 12 is missing.
  Importa_Dati_Pub(Testo_Dati_Pub(s));
  Importa_VfCalcio(Sezione(s, 11));
  EXPECT_THROW(Sezione(s, 12), SezioneMancante);
  EXPECT_THROW(Testo_Palinsesti(Sezioni_Risposta(schedulesReply(false))), SezioneMancante);
}

TEST_F(ServerExchange, HostileRepliesChangeNothing) {
  Importa_Dati_Pub(Testo_Dati_Pub(Sezioni_Risposta(dataReply(false))));
  Importa_Palinsesti(Testo_Palinsesti(Sezioni_Risposta(schedulesReply(false))));
  // Row counts and the file list are taken after a good import, so any later change would show.
  const qlonglong cal = count(Db_Pub(), "calendario"), pali = count(Db_Main(), "palinsesti");
  const QStringList files = testenv::filesUnder(testenv::root());

  srv_.setMode(Mode::Hostile);
  // One hostile item at a time, so that each is seen to fail on its own.
  for (const QString& item : LocalServer::defaultHostileDataItems()) {
    // Only this one item is made hostile; the statement list stays empty.
    srv_.setHostileItems({item}, {});
    EXPECT_THROW(Importa_Dati_Pub(Testo_Dati_Pub(Sezioni_Risposta(dataReply(false)))), ErroreImport)
        << item.toStdString();
  }
  for (const QString& item : LocalServer::defaultHostileStatements()) {
    srv_.setHostileItems({}, {item});
    EXPECT_THROW(Importa_Palinsesti(Testo_Palinsesti(Sezioni_Risposta(schedulesReply(false)))),
                 ErroreImport)
        << item.toStdString();
  }
  // After all the failures, row counts are the same, no transaction is left open and no file was
  // added or removed.
  EXPECT_EQ(count(Db_Pub(), "calendario"), cal);
  EXPECT_EQ(count(Db_Main(), "palinsesti"), pali);
  EXPECT_FALSE(Db_Pub().InTransaction());
  EXPECT_FALSE(Db_Main().InTransaction());
  EXPECT_EQ(testenv::filesUnder(testenv::root()), files);
  // Also checks that no such file appeared in the working directory.
  EXPECT_FALSE(QFileInfo::exists(QStringLiteral("vmx_attack.db")));
}

TEST_F(ServerExchange, ProxySettingSendsThroughTheProxy) {
  // A second local server stands in as the proxy.
  LocalServer proxy(options());
  ASSERT_TRUE(proxy.start());
  // The setting is written before the send, so this download already reads it.
  Scrivi_Ini(File_Ini(), QStringLiteral("netcfg"), QStringLiteral("proxy"),
             QStringLiteral("1|127.0.0.1:%1").arg(proxy.port()));
  const QString reply =
      send(Richiesta_UltimeDate(srv_.baseUrl(), Valore_Rx(), 9), false, false);
  EXPECT_FALSE(reply.isEmpty());
  ASSERT_EQ(proxy.requests().size(), 1);
  EXPECT_TRUE(proxy.requests()[0].viaProxy);
  // The target server logs nothing: the request went only to the proxy.
  EXPECT_TRUE(srv_.requests().isEmpty());
  // The proxy is stopped here; srv_ is stopped in TearDown.
  proxy.stop();
}
