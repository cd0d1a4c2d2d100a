/*
 * Drives DravoHttp against loopback servers whose paths each produce one behaviour, then compares
 * what the server saw with what the caller got. A Host joins a DravoHttp to an Asker, which
 * implements DownloadHost by recording each failure question and returning a fixed answer, and
 * collects every DatiRicevuti emission; Bar records progress calls. The tests cover the choice of
 * method and form header, proxy routing read from the settings file, the CUT header, compressed
 * replies and their progress, text cut at a NUL, network failures, reply size limits, and speed
 * and deadline limits. Tests that change the global download limits set them back to the defaults.
 */
#include "update/data/DravoHttp.h"

#include "core/Settings.h"
#include "core/Texts.h"
#include "platform/Gzip.h"

#include "../../platform/GzipMaker.h"
#include "../../platform/LoopbackServer.h"

#include <QElapsedTimer>

#include <atomic>

#include <gtest/gtest.h>

using testhttp::LoopbackServer;

namespace {

// Keeps each (Max, Valore) pair in call order, so a test compares the whole progress sequence.
struct Bar : IAvanzamento {
  std::vector<std::pair<long, long>> calls;
  void Avanzamento(long& Max, long& Valore) override { calls.emplace_back(Max, Valore); }
};

// Records each question a failed download puts to its window and answers it.
struct Asker : DownloadHost {
  bool answer = true;
  std::vector<QString> asked;
  bool continueAfterFailure(const QString& message) override {
    asked.push_back(message);
    return answer;
  }
};

// Collects what DatiRicevuti hands over.
struct Host {
  Asker asker;
  // Declared after asker, so asker is already constructed when DravoHttp receives it; members are
  // built in declaration order.
  DravoHttp http{asker};
  std::vector<QByteArray> replies;
  explicit Host(bool answer = true) {
    asker.answer = answer;
    // Each delivered body is kept, so the count of replies tells delivered requests from refused
    // or failed ones.
    QObject::connect(&http, &DravoHttp::DatiRicevuti,
                     [this](const QByteArray& d) { replies.push_back(d); });
  }
};

// Large enough to exceed 65536 bytes, which the gzip test asserts before comparing the inflated
// text.
const QByteArray kBig = testgzip::sampleText(150000, 11);

// The server of these tests: each path shows one behaviour.
void serve(LoopbackServer& srv) {
  // One handler for every path; any path not listed answers "OK:" plus the method it received, so
  // the reply itself shows which method reached the server.
  srv.handleAll([](const httplib::Request& req, httplib::Response& res) {
    const std::string& p = req.path;
    if (p == "/missing") {
      res.status = 404;
      // The 404 also sends CUT, to show that the header of an error reply is not read.
      res.set_header("CUT", "from-404");
      res.set_content("<html>not found</html>", "application/octet-stream");
    } else if (p == "/cut-y") {
      res.set_header("CUT", "y");
      res.set_content("a", "application/octet-stream");
    } else if (p == "/cut-x") {
      res.set_header("CUT", "x");
      res.set_content("b", "application/octet-stream");
    } else if (p == "/cut-cp1252") {
      res.set_header("CUT", "\x80\xE8#");  // the server's code page: euro sign, e grave
      res.set_content("d", "application/octet-stream");
    } else if (p == "/cut-lower") {
      // The same name in other letter case, to show the header name is matched exactly.
      res.set_header("Cut", "z");
      res.set_content("c", "application/octet-stream");
    } else if (p == "/gzip") {
      res.set_content(testgzip::compress(kBig).toStdString(), "application/octet-stream");
    } else if (p == "/nul") {
      // The length 7 keeps the bytes after the NUL in the body; without it the string would stop
      // at "abc".
      res.set_content(std::string("abc\0def", 7), "application/octet-stream");
    } else {
      res.set_content("OK:" + req.method, "application/octet-stream");
    }
  });
  srv.start();
}

QString url(const LoopbackServer& srv, const char* path) {
  return QString::fromStdString(srv.base()) + QLatin1String(path);
}

}  // namespace

TEST(DravoHttp, EmptyMethodPostsWithContentTypeAndGetSendsNeither) {
  LoopbackServer srv;
  serve(srv);
  Host h;
  Bar bar;
  // No method given: a POST with the form content type, the text sent byte for byte (the +, / and
  // = are not encoded again), and no Accept-Encoding while gzip is off.
  h.http.ScaricaDati(url(srv, "/velmorandixtesk/a.asp?rx=1"), &bar, QStringLiteral("id&v=a+b/c=="));
  // With "GET" the third argument is not sent and no Content-Type is added.
  h.http.ScaricaDati(url(srv, "/downloadvelmorandixtesk.asp"), &bar, QStringLiteral("ignored=1"),
                     true, QStringLiteral("GET"));

  const auto seen = srv.seen();
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0].method, "POST");
  EXPECT_EQ(seen[0].header("Content-Type"), "application/x-www-form-urlencoded");
  EXPECT_EQ(seen[0].body, "id&v=a+b/c==");
  EXPECT_FALSE(seen[0].hasHeader("Accept-Encoding"));
  EXPECT_EQ(seen[1].method, "GET");
  EXPECT_FALSE(seen[1].hasHeader("Content-Type"));
  EXPECT_EQ(seen[1].body, "");

  ASSERT_EQ(h.replies.size(), 2u);
  EXPECT_EQ(h.replies[0], QByteArray("OK:POST"));
  EXPECT_EQ(h.http.Dati_Ricevuti(), QStringLiteral("OK:GET"));
  // Uncompressed: the bar counts bytes against Content-Length.
  ASSERT_FALSE(bar.calls.empty());
  // "OK:GET" is 6 bytes, so the last step reads (6, 6): the declared length against the bytes read
  // so far.
  EXPECT_EQ(bar.calls.back(), std::make_pair(6L, 6L));
}

TEST(DravoHttp, MethodInLowerCaseIsAnotherMethod) {
  // Sends this fixed reply to one connection and keeps the raw request text, so the request line
  // can be checked byte for byte.
  testhttp::RawOnceServer raw("HTTP/1.1 200 OK\r\nContent-Length: 2\r\nConnection: close\r\n\r\nok");
  Host h;
  h.http.ScaricaDati(QStringLiteral("http://127.0.0.1:%1/x").arg(raw.port()), nullptr,
                     QStringLiteral("a=1"), true, QStringLiteral("get"));
  const std::string req = raw.request();
  // rfind from position 0 tests a prefix: the method goes out as given, and since "get" is not
  // "GET" the body and form header are sent as for a POST.
  EXPECT_EQ(req.rfind("get /x HTTP/1.1\r\n", 0), 0u) << req;
  EXPECT_NE(req.find("Content-Type: application/x-www-form-urlencoded"), std::string::npos);
  EXPECT_EQ(req.substr(req.size() - 3), "a=1");
  ASSERT_EQ(h.replies.size(), 1u);
  EXPECT_EQ(h.replies[0], QByteArray("ok"));
}

TEST(DravoHttp, ProxyKeyRoutesTheRequest) {
  LoopbackServer target;
  serve(target);
  LoopbackServer proxy;
  proxy.handleAll([](const httplib::Request&, httplib::Response& res) {
    res.set_content("via proxy", "application/octet-stream");
  });
  proxy.start();
  const QString proxyKey = QStringLiteral("127.0.0.1:%1").arg(proxy.port());

  Host h;
  // The proxy setting is read at each request: "1|" before the address routes through it, "0|"
  // goes direct with the same address.
  Scrivi_Ini(File_Ini(), QStringLiteral("netcfg"), QStringLiteral("proxy"), "1|" + proxyKey);
  h.http.ScaricaDati(url(target, "/p1"), nullptr, QStringLiteral("a=1"));
  Scrivi_Ini(File_Ini(), QStringLiteral("netcfg"), QStringLiteral("proxy"), "0|" + proxyKey);
  h.http.ScaricaDati(url(target, "/p2"), nullptr, QStringLiteral("a=2"));

  ASSERT_EQ(h.replies.size(), 2u);
  EXPECT_EQ(h.replies[0], QByteArray("via proxy"));
  EXPECT_EQ(h.replies[1], QByteArray("OK:POST"));
  ASSERT_EQ(proxy.seen().size(), 1u);
  // The proxy receives the full target URL as the request target.
  EXPECT_EQ(proxy.seen()[0].target, url(target, "/p1").toStdString());
  EXPECT_EQ(target.seen().size(), 1u);
}

TEST(DravoHttp, ErrorStatusDeliversBodyAndCutFollowsOnlyGoodReplies) {
  LoopbackServer srv;
  serve(srv);
  Host h;
  // CUT takes the value of a reply's CUT header; the following requests show when it keeps the
  // previous value.
  h.http.ScaricaDati(url(srv, "/cut-y"), nullptr, "q");
  EXPECT_EQ(h.http.CUT, QStringLiteral("y"));
  h.http.ScaricaDati(url(srv, "/cut-x"), nullptr, "q");
  EXPECT_EQ(h.http.CUT, QStringLiteral("x"));
  h.http.ScaricaDati(url(srv, "/plain"), nullptr, "q");
  EXPECT_EQ(h.http.CUT, QStringLiteral("x"));  // a reply without the header keeps it
  h.http.ScaricaDati(url(srv, "/cut-lower"), nullptr, "q");
  EXPECT_EQ(h.http.CUT, QStringLiteral("x"));  // "Cut" is not "CUT"
  // Header bytes are read in the same code page as the body they are joined to.
  h.http.ScaricaDati(url(srv, "/cut-cp1252"), nullptr, "q");
  EXPECT_EQ(h.http.CUT, QStringLiteral("\u20AC\u00E8#"));
  h.http.ScaricaDati(url(srv, "/missing"), nullptr, "q");
  EXPECT_EQ(h.http.CUT, QStringLiteral("\u20AC\u00E8#"));  // not read on an error status

  ASSERT_EQ(h.replies.size(), 6u);
  EXPECT_EQ(h.replies[5], QByteArray("<html>not found</html>"));
  EXPECT_EQ(h.http.Dati_Ricevuti(), QStringLiteral("<html>not found</html>"));
}

TEST(DravoHttp, GzipReplyArrivesRawAndInflatesWhole) {
  LoopbackServer srv;
  serve(srv);
  Host h;
  Bar bar;
  // With compression on, Accept-Encoding is sent and the body is handed over still compressed; the
  // caller inflates it with Decomprimi_Gzip.
  h.http.setAttivaGzip(true);
  h.http.ScaricaDati(url(srv, "/gzip"), &bar, "q");
  ASSERT_EQ(srv.seen().size(), 1u);
  EXPECT_EQ(srv.seen()[0].header("Accept-Encoding"), "gzip, deflate");

  ASSERT_EQ(h.replies.size(), 1u);
  EXPECT_EQ(h.replies[0], testgzip::compress(kBig));
  const QString inflated = Decomprimi_Gzip(h.replies[0]);
  EXPECT_GT(kBig.size(), 65536);
  EXPECT_EQ(inflated, Converti_Byte_Testo(kBig));
  EXPECT_EQ(h.http.Dati_Ricevuti(), QString());  // stays empty with compression on

  // One step per block against 200, then a full bar.
  ASSERT_GE(bar.calls.size(), 2u);
  // i + 1 < size leaves out the final call, which is checked on its own below.
  for (size_t i = 0; i + 1 < bar.calls.size(); ++i)
    EXPECT_EQ(bar.calls[i], std::make_pair(200L, static_cast<long>(i + 1)));
  EXPECT_EQ(bar.calls.back(), std::make_pair(200L, 200L));

  // A plain body although compression was asked gives an empty text.
  h.http.ScaricaDati(url(srv, "/plain"), &bar, "q");
  ASSERT_EQ(h.replies.size(), 2u);
  EXPECT_EQ(h.replies[1], QByteArray("OK:POST"));
  // Decomprimi_Gzip gives empty text for a body that is not gzip.
  EXPECT_EQ(Decomprimi_Gzip(h.replies[1]), QString());
}

TEST(DravoHttp, NulCutsTheBlockAndHiddenProgressLeavesTheBar) {
  LoopbackServer srv;
  serve(srv);
  Host h;
  Bar bar;
  // The fourth argument false hides progress; the text stops at the NUL, so only "abc" remains.
  h.http.ScaricaDati(url(srv, "/nul"), &bar, "q", false);
  ASSERT_EQ(h.replies.size(), 1u);
  EXPECT_EQ(h.http.Dati_Ricevuti(), QStringLiteral("abc"));
  EXPECT_TRUE(bar.calls.empty());
  EXPECT_EQ(Converti_Byte_Testo(QByteArray()), QString());
}

TEST(DravoHttp, NetworkFailureAskedOnlyWithoutConnectTimeout) {
  // A port nothing listens on, so the connection is refused at once (-7 in the question below).
  const QString dead = QStringLiteral("http://127.0.0.1:%1/x").arg(testhttp::closedPort());
  Host h;

  // With a positive connect timeout the failure is silent: no question, no reply, "ERRORE" as
  // text, and the operation is not stopped.
  h.http.ScaricaDati(dead, nullptr, "a=1", false, QString(), 5000);
  EXPECT_TRUE(h.asker.asked.empty());
  EXPECT_TRUE(h.replies.empty());
  EXPECT_EQ(h.http.Dati_Ricevuti(), QStringLiteral("ERRORE"));
  EXPECT_FALSE(h.http.stoppedByUser());

  // 0 and -1 both put the failure to the host; each is tried with each answer.
  for (int timeout : {0, -1}) {
    for (bool answer : {true, false}) {
      h.asker.asked.clear();
      h.asker.answer = answer;
      h.http.ScaricaDati(dead, nullptr, "a=1", true, QString(), timeout);
      ASSERT_EQ(h.asker.asked.size(), 1u);
      const QString& text = h.asker.asked[0];
      // 658, an empty line, 403 with the number (-7: refused), the description, 659.
      EXPECT_TRUE(text.startsWith(Get_Testo(658) + "\n\n" + Get_Testo(403) + "-7\n")) << text.toStdString();
      EXPECT_TRUE(text.endsWith("\n\n" + Get_Testo(659))) << text.toStdString();
      EXPECT_TRUE(h.replies.empty());
      EXPECT_EQ(h.http.Dati_Ricevuti(), QStringLiteral("ERRORE"));
      // Yes goes on, No stops the operation the request belongs to.
      EXPECT_EQ(h.http.stoppedByUser(), !answer);
    }
  }
}

TEST(DravoHttp, RepliesPastTheLimitAreRefusedWithTheirOwnBox) {
  // A limit of 1 MB (1048576 bytes) for the test: the body as sent, and the text a compressed
  // body inflates to. Exactly the limit passes; one byte more is refused.
  DownloadLimits l;
  l.maxReplyBytes = 1 << 20;
  setDownloadLimits(l);
  const QByteArray esatto(1 << 20, 'a');
  LoopbackServer srv;
  srv.handleAll([&](const httplib::Request& req, httplib::Response& res) {
    const std::string& p = req.path;
    // One byte past the limit, sent uncompressed. /gzip-exact compresses exactly the limit; every
    // other path, /gzip-over among them, compresses the limit plus one byte, so its small body is
    // refused only once inflated.
    if (p == "/plain-over") res.set_content(std::string((1 << 20) + 1, 'b'), "application/octet-stream");
    else if (p == "/gzip-exact") res.set_content(testgzip::compress(esatto).toStdString(), "application/octet-stream");
    else res.set_content(testgzip::compress(esatto + 'c').toStdString(), "application/octet-stream");
  });
  srv.start();
  // The refusal question: text 3160 with "1 MB" filled in, a blank line, then text 659, without
  // the 658 and 403 lines of a network failure.
  const QString tooLarge = Get_Testo(3160).arg(QStringLiteral("1 MB")) + "\n\n" + Get_Testo(659);

  struct Case {
    const char* path;
    bool gzip;
    bool refused;
    bool goOn;  // the host's answer
  };
  const Case cases[] = {
      {"/plain-over", false, true, false},
      {"/gzip-over", true, true, true},
      {"/gzip-exact", true, false, false},
  };
  for (const Case& c : cases) {
    // A new Host per case, answering goOn, so stoppedByUser from one case does not reach the next.
    Host h(c.goOn);
    Bar bar;
    h.http.setAttivaGzip(c.gzip);
    h.http.ScaricaDati(url(srv, c.path), &bar, "q");
    if (c.refused) {
      EXPECT_TRUE(h.replies.empty()) << c.path;
      EXPECT_EQ(h.http.Dati_Ricevuti(), QStringLiteral("ERRORE")) << c.path;
      ASSERT_EQ(h.asker.asked.size(), 1u) << c.path;
      EXPECT_EQ(h.asker.asked[0], tooLarge) << c.path;
      EXPECT_EQ(h.http.stoppedByUser(), !c.goOn) << c.path;
    } else {
      ASSERT_EQ(h.replies.size(), 1u) << c.path;
      // Inflating with a cap of exactly 1 << 20 still gives all the bytes.
      EXPECT_EQ(gzipInflate(h.replies[0], 1 << 20), esatto);
      EXPECT_EQ(Decomprimi_Gzip(h.replies[0]).size(), 1 << 20);
      EXPECT_TRUE(h.asker.asked.empty()) << c.path;
      EXPECT_FALSE(h.http.stoppedByUser());
    }
  }
  // Past the limit, the host's own inflating gives nothing either.
  EXPECT_TRUE(Decomprimi_Gzip(testgzip::compress(esatto + 'c')).isEmpty());
  setDownloadLimits(DownloadLimits());
}

TEST(DravoHttp, ASilentServerEndsAtTheMinimumSpeedOrTheDeadline) {
  // Set at the end to release the handler, which otherwise waits up to 1000 × 10 ms before
  // answering.
  std::atomic<bool> fine{false};
  LoopbackServer srv;
  srv.handleAll([&](const httplib::Request&, httplib::Response& res) {
    for (int i = 0; i < 1000 && !fine; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    res.set_content("late", "application/octet-stream");
  });
  srv.start();

  // Below 1024 bytes a second for 1 s: the box tells it timed out (-28) and why, then the
  // transport's own words.
  DownloadLimits l;
  // Only slowSeconds changes; Host(false) answers No, so the request also stops the operation.
  l.slowSeconds = 1;
  setDownloadLimits(l);
  Host h(false);
  h.http.ScaricaDati(url(srv, "/x"), nullptr, "a=1");
  ASSERT_EQ(h.asker.asked.size(), 1u);
  EXPECT_TRUE(h.asker.asked[0].startsWith(Get_Testo(658) + "\n\n" + Get_Testo(403) + "-28\n" +
                                          Get_Testo(3161) + "\n"))
      << h.asker.asked[0].toStdString();
  EXPECT_TRUE(h.http.stoppedByUser());

  // A deadline already past ends the next request at once, whatever the other limits.
  setDownloadLimits(DownloadLimits());
  h.asker.asked.clear();
  h.http.setDeadline(QDeadlineTimer(0));
  QElapsedTimer clock;
  clock.start();
  // Even with a 5000 ms connect timeout and a server that would wait 10 s, the call must return
  // within a second.
  h.http.ScaricaDati(url(srv, "/x"), nullptr, "a=1", true, QString(), 5000);  // silent
  EXPECT_LT(clock.elapsed(), 1000);
  EXPECT_EQ(h.http.Dati_Ricevuti(), QStringLiteral("ERRORE"));
  EXPECT_TRUE(h.asker.asked.empty());
  EXPECT_FALSE(h.http.stoppedByUser());  // silent: nobody was asked
  // Lets the waiting handler answer so the server can stop.
  fine = true;
}
