/*
 * Tests the HTTP transport against LoopbackServer instances running on this machine. Each test
 * starts a server with a handler, then drives HttpTransport objects through open, optional header,
 * proxy or limit setters, and send. It then checks what the client returned and what the server
 * recorded through seen(). Recorder hooks the three response callbacks so tests can check the
 * order of start, data and finished events and the bytes handed over. Misbehaving supplies replies
 * that never end on their own for the timeout, speed and size cases; its destructor raises a flag
 * that every handler polls so the server can stop.
 */
#include "platform/HttpTransport.h"
#include "platform/Gzip.h"

#include "GzipMaker.h"
#include "LoopbackServer.h"

#include <QElapsedTimer>
#include <QTimer>

#include <algorithm>
#include <atomic>

#include <gtest/gtest.h>

using testhttp::LoopbackServer;

namespace {

// Turns the transport's callbacks into comparable strings and concatenates every data chunk into
// one buffer.
struct Recorder {
  std::vector<std::string> events;
  QByteArray data;
  // The lambdas capture this, so the Recorder must stay alive for every send made on the transport
  // it is attached to.
  void attach(HttpTransport& t) {
    t.onResponseStart = [this](int status, const QString& type) {
      events.push_back("start " + std::to_string(status) + " " + type.toStdString());
    };
    t.onDataAvailable = [this](const QByteArray& b) {
      // A run of data callbacks records a single "data" entry, so a body that arrives in one chunk
      // or fifty gives the same event list.
      if (events.empty() || events.back() != "data") events.push_back("data");
      data += b;
    };
    t.onResponseFinished = [this] { events.push_back("finished"); };
  }
};

}  // namespace

TEST(HttpTransport, SendsMethodHeadersAndBodyExactlyAsGiven) {
  LoopbackServer srv;
  srv.handleAll([](const httplib::Request&, httplib::Response& res) {
    res.set_content("ok", "application/octet-stream");
  });
  srv.start();

  {
    HttpTransport t;
    t.open("POST", QString::fromStdString(srv.base() + "/velmorandixtesk/x.asp?rx=123&lng=9"));
    t.setRequestHeader("Content-Type", "application/x-www-form-urlencoded");
    t.setRequestHeader("Accept-Encoding", "gzip, deflate");
    // The body mixes "+", "/" and "=" so that any re-encoding on the way shows up in the body the
    // server recorded.
    ASSERT_TRUE(t.send("id&v=ab+c/d==&lng=1040")) << t.error().description.toStdString();
  }
  {
    HttpTransport t;
    t.open("GET", QString::fromStdString(srv.base() + "/downloadvelmorandixtesk.asp"));
    ASSERT_TRUE(t.send());
  }

  const auto seen = srv.seen();
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0].method, "POST");
  EXPECT_EQ(seen[0].target, "/velmorandixtesk/x.asp?rx=123&lng=9");
  EXPECT_EQ(seen[0].header("Content-Type"), "application/x-www-form-urlencoded");
  EXPECT_EQ(seen[0].header("Accept-Encoding"), "gzip, deflate");
  EXPECT_EQ(seen[0].body, "id&v=ab+c/d==&lng=1040");  // "+", "/" and "=" untouched
  // The transport must not add an Expect header of its own to a POST with a body.
  EXPECT_FALSE(seen[0].hasHeader("Expect"));

  EXPECT_EQ(seen[1].method, "GET");
  // A GET with no headers set must reach the server without Content-Type or Accept-Encoding, so
  // neither is added by default.
  EXPECT_FALSE(seen[1].hasHeader("Content-Type"));
  EXPECT_FALSE(seen[1].hasHeader("Accept-Encoding"));
  EXPECT_EQ(seen[1].body, "");
}

// A 404 still counts as a completed send: all three events fire in order and body and headers stay
// readable. responseHeader matches "cut" against "CUT", while allResponseHeaders keeps the
// server's own spelling.
TEST(HttpTransport, ErrorStatusStillDeliversBodyAndHeaders) {
  LoopbackServer srv;
  srv.handleAll([](const httplib::Request&, httplib::Response& res) {
    res.status = 404;
    res.set_header("CUT", "a#b");
    res.set_content("<html><font face=arial>missing</font></html>", "text/html");
  });
  srv.start();

  HttpTransport t;
  Recorder rec;
  rec.attach(t);
  t.open("POST", QString::fromStdString(srv.base() + "/nothing"));
  ASSERT_TRUE(t.send("x=1"));
  EXPECT_EQ(t.status(), 404);
  const std::vector<std::string> expected = {"start 404 text/html", "data", "finished"};
  EXPECT_EQ(rec.events, expected);
  EXPECT_EQ(rec.data, QByteArray("<html><font face=arial>missing</font></html>"));
  EXPECT_EQ(t.responseBody(), rec.data);
  EXPECT_EQ(t.responseHeader("cut"), QStringLiteral("a#b"));
  EXPECT_TRUE(t.allResponseHeaders().contains(QStringLiteral("CUT: a#b")));
}

// The transport does not undo Content-Encoding: responseBody returns the packed bytes, and the
// caller inflates them with a 1 MiB bound, well above the 200000 bytes of text.
TEST(HttpTransport, CompressedBodyArrivesUntouched) {
  const QByteArray original = testgzip::sampleText(200000);
  const QByteArray packed = testgzip::compress(original);
  LoopbackServer srv;
  srv.handleAll([&](const httplib::Request&, httplib::Response& res) {
    res.set_header("Content-Encoding", "gzip");
    res.set_content(packed.toStdString(), "application/octet-stream");
  });
  srv.start();

  HttpTransport t;
  t.open("POST", QString::fromStdString(srv.base() + "/d"));
  t.setRequestHeader("Accept-Encoding", "gzip, deflate");
  ASSERT_TRUE(t.send("a=1"));
  EXPECT_EQ(t.responseBody(), packed);
  EXPECT_EQ(gzipInflate(t.responseBody(), 1 << 20), original);
}

TEST(HttpTransport, NamedProxyCarriesTheRequestAndDirectBypassesEnvironment) {
  LoopbackServer target;
  target.handleAll([](const httplib::Request&, httplib::Response& res) {
    res.set_content("direct", "application/octet-stream");
  });
  target.start();
  LoopbackServer proxy;
  proxy.handleAll([](const httplib::Request&, httplib::Response& res) {
    res.set_content("via proxy", "application/octet-stream");
  });
  proxy.start();

  const QString url = QString::fromStdString(target.base() + "/velmorandixtesk/a.asp");
  {
    HttpTransport t;
    t.open("POST", url);
    // Only host:port is given; the proxy server answers "via proxy", so the body shows which
    // server was reached.
    t.setProxy(QStringLiteral("127.0.0.1:%1").arg(proxy.port()));
    ASSERT_TRUE(t.send("b=2"));
    EXPECT_EQ(t.responseBody(), QByteArray("via proxy"));
  }
  {
    // A proxy in the environment is ignored by a direct request.
    qputenv("http_proxy", QByteArray("http://127.0.0.1:") + QByteArray::number(proxy.port()));
    qputenv("no_proxy", "");
    HttpTransport t;
    t.open("POST", url);
    t.setProxyDirect();
    const bool ok = t.send("c=3");
    // The variables are removed before the ASSERT below, so a failing case cannot leave them set
    // for later tests.
    qunsetenv("http_proxy");
    qunsetenv("no_proxy");
    ASSERT_TRUE(ok);
    EXPECT_EQ(t.responseBody(), QByteArray("direct"));
  }

  const auto seenByProxy = proxy.seen();
  ASSERT_EQ(seenByProxy.size(), 1u);
  // target.seen() holding one request shows the proxied request never reached the target.
  EXPECT_EQ(seenByProxy[0].target, url.toStdString());  // absolute address: a proxy request
  EXPECT_EQ(seenByProxy[0].body, "b=2");
  EXPECT_EQ(target.seen().size(), 1u);
}

// Every failing case must return false, set a negative number and a non-empty description, and
// fire no callback at all.
TEST(HttpTransport, FailuresReportNumberAndDescriptionWithoutEvents) {
  struct Case {
    const char* url;
    int number;  // minus the transport's code
  };
  // closedPort supplies a local port with no listener, which gives the "refused" number -7.
  const std::string refused = "http://127.0.0.1:" + std::to_string(testhttp::closedPort()) + "/x";
  const Case cases[] = {
      {refused.c_str(), -7},                    // nothing listens
      {"http://example.com/velmorandixtesk/", -1},  // plain http off this computer
      {"http://10.0.0.8/x", -1},
      {"ftp://127.0.0.1/x", -1},
      {"not an address", -3},
  };
  for (const Case& c : cases) {
    HttpTransport t;
    Recorder rec;
    rec.attach(t);
    t.setTimeouts(0, 2000, 0, 0);
    t.open("POST", QString::fromLatin1(c.url));
    EXPECT_FALSE(t.send("a=1")) << c.url;
    EXPECT_EQ(t.error().number, c.number) << c.url;
    EXPECT_FALSE(t.error().description.isEmpty()) << c.url;
    EXPECT_TRUE(rec.events.empty()) << c.url;
  }
}

// The whole 127.x.y.z range counts, as does localhost in any case and ::1 with or without
// brackets. Trailing text, an octet above 255, a three-part address and the empty string do not.
TEST(HttpTransport, LoopbackHosts) {
  const std::pair<const char*, bool> cases[] = {
      {"127.0.0.1", true},   {"127.1.2.3", true},       {"localhost", true},
      {"LOCALHOST", true},   {"::1", true},             {"[::1]", true},
      {"128.0.0.1", false},  {"127.0.0.1.evil", false}, {"127.0.0.256", false},
      {"127.0.0", false},    {"example.com", false},    {"", false},
  };
  for (const auto& [host, loop] : cases)
    EXPECT_EQ(HttpTransport::isLoopbackHost(QString::fromLatin1(host)), loop) << host;
}

// The handler holds the reply for 1.5 s. A zero-delay single-shot timer can only fire if an event
// loop runs, so timerRan being true after send shows that send processes events while it waits.
TEST(HttpTransport, WindowEventsRunWhileWaiting) {
  LoopbackServer srv;
  srv.handleAll([](const httplib::Request&, httplib::Response& res) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    res.set_content("late", "application/octet-stream");
  });
  srv.start();

  bool timerRan = false;
  QTimer::singleShot(0, [&] { timerRan = true; });
  HttpTransport t;
  t.open("POST", QString::fromStdString(srv.base() + "/slow"));
  ASSERT_TRUE(t.send("x"));
  EXPECT_TRUE(timerRan);
  EXPECT_EQ(t.responseBody(), QByteArray("late"));
}

namespace {

// Replies that never finish on their own: each ends when the client goes away or the test is
// over, so the server can always stop.
struct Misbehaving {
  // Polled by every handler loop so that each can end when the test is over.
  std::atomic<bool> over{false};
  LoopbackServer srv;

  explicit Misbehaving() {
    srv.handleAll([this](const httplib::Request& req, httplib::Response& res) {
      // The silent reply waits at most 600 × 10 ms = 6 s, or until over is set, before giving its
      // 204.
      if (req.path == "/silent") {
        // Reads the request and answers nothing, not even a status line.
        for (int i = 0; i < 600 && !over; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        res.status = 204;
        return;
      }
      const bool trickle = req.path == "/trickle";
      // The provider ends the reply by returning false once over is set, or when sink.write fails
      // because the client has gone.
      res.set_chunked_content_provider("application/octet-stream", [this, trickle](size_t, httplib::DataSink& sink) {
        if (over) return false;
        // A trickle: 2 bytes every 250 ms (8 bytes a second). Endless: 8 KiB every 20 ms.
        const std::string piece(trickle ? 2 : 8192, 'x');
        std::this_thread::sleep_for(std::chrono::milliseconds(trickle ? 250 : 20));
        return sink.write(piece.data(), piece.size());
      });
    });
    srv.start();
  }
  // over is set before stop so handlers still inside their loops return and stop does not wait up
  // to 6 s.
  ~Misbehaving() {
    over = true;
    srv.stop();
  }
  QString url(const char* path) const { return QString::fromStdString(srv.base()) + QLatin1String(path); }
};

}  // namespace

TEST(HttpTransport, ASlowOrSilentServerIsGivenUpAtTheMinimumSpeed) {
  Misbehaving m;
  // Below 1024 bytes a second for 2 s: both the trickle (8 bytes a second) and the silence fail
  // as timed out after about 2 s, long before either would end.
  for (const char* path : {"/trickle", "/silent"}) {
    HttpTransport t;
    Recorder rec;
    rec.attach(t);
    // The last two timeouts are 60 s, far past the 8 s upper bound checked below, so only the
    // minimum speed can end these requests.
    t.setTimeouts(0, 2000, 60000, 60000);
    t.setMinimumSpeed(1024, 2);
    t.open("POST", m.url(path));
    QElapsedTimer clock;
    clock.start();
    EXPECT_FALSE(t.send("a=1")) << path;
    EXPECT_EQ(t.error().number, HttpTransport::kTimedOut) << path;
    // 1900 rather than 2000 leaves slack for timer granularity.
    EXPECT_GE(clock.elapsed(), 1900) << path;
    EXPECT_LT(clock.elapsed(), 8000) << path;
    // The reply never completes, so no finished event may appear.
    EXPECT_TRUE(std::find(rec.events.begin(), rec.events.end(), "finished") == rec.events.end()) << path;
  }
}

// At about 400 KiB a second the endless reply passes the 1024-byte minimum speed, so only the 1500
// ms total limit can end it; 1400 is the slack-adjusted lower bound.
TEST(HttpTransport, TheWholeRequestEndsAtItsTotalLimit) {
  Misbehaving m;
  // The endless reply moves about 400 KiB a second, well above any minimum speed.
  HttpTransport t;
  t.setMinimumSpeed(1024, 2);
  t.setTotalTimeout(1500);
  t.open("POST", m.url("/endless"));
  QElapsedTimer clock;
  clock.start();
  EXPECT_FALSE(t.send("a=1"));
  EXPECT_EQ(t.error().number, HttpTransport::kTimedOut);
  EXPECT_GE(clock.elapsed(), 1400);
  EXPECT_LT(clock.elapsed(), 8000);
}

TEST(HttpTransport, AReplyLargerThanTheLimitIsRefusedWithoutBeingHeld) {
  Misbehaving m;
  LoopbackServer fixed;
  fixed.handleAll([](const httplib::Request& req, httplib::Response& res) {
    // Announced lengths: 100000 bytes, or 100001.
    res.set_content(std::string(req.path == "/over" ? 100001 : 100000, 'y'), "application/octet-stream");
  });
  fixed.start();
  const QString base = QString::fromStdString(fixed.base());

  {
    HttpTransport t;
    // A limit equal to the announced 100000 bytes is still accepted; only 100001 is over.
    t.setMaxReplySize(100000);
    t.open("POST", base + "/exact");
    ASSERT_TRUE(t.send("a=1")) << t.error().description.toStdString();
    EXPECT_EQ(t.responseBody().size(), 100000);
  }
  {
    // The announced length is over: refused before any byte of the body is handed over.
    HttpTransport t;
    Recorder rec;
    rec.attach(t);
    t.setMaxReplySize(100000);
    t.open("POST", base + "/over");
    EXPECT_FALSE(t.send("a=1"));
    EXPECT_EQ(t.error().number, HttpTransport::kReplyTooLarge);
    EXPECT_TRUE(rec.data.isEmpty());
    EXPECT_TRUE(t.responseBody().isEmpty());
  }
  {
    // No length announced and no end: refused once the bytes pass the limit, having handed
    // over no more than the limit.
    HttpTransport t;
    Recorder rec;
    rec.attach(t);
    t.setMaxReplySize(100000);
    // The endless reply is chunked and carries no length, so the limit can only be enforced by
    // counting bytes as they arrive.
    t.open("POST", m.url("/endless"));
    EXPECT_FALSE(t.send("a=1"));
    EXPECT_EQ(t.error().number, HttpTransport::kReplyTooLarge);
    EXPECT_FALSE(t.error().description.isEmpty());
    EXPECT_GT(rec.data.size(), 0);
    EXPECT_LE(rec.data.size(), 100000);
    EXPECT_TRUE(t.responseBody().isEmpty());
  }
  {
    // A body written straight to a file: handed over whole, kept nowhere, and the limit still
    // counts every byte of it.
    HttpTransport t;
    Recorder rec;
    rec.attach(t);
    // With the body not kept, responseBody stays empty while the Recorder still receives all
    // 100000 bytes.
    t.setKeepBody(false);
    t.setMaxReplySize(100000);
    t.open("POST", base + "/exact");
    ASSERT_TRUE(t.send("a=1")) << t.error().description.toStdString();
    EXPECT_EQ(rec.data.size(), 100000);
    EXPECT_TRUE(t.responseBody().isEmpty());
    // The same transport and Recorder are reused, so rec.data already holds 100000 bytes. The
    // bound of 200000 means the second send handed over at most 100000 more, showing the limit
    // counts bytes that were never kept.
    t.open("POST", m.url("/endless"));
    EXPECT_FALSE(t.send("a=1"));
    EXPECT_EQ(t.error().number, HttpTransport::kReplyTooLarge);
    EXPECT_LE(rec.data.size(), 200000);
  }
}

TEST(HttpTransport, WindowEventsRunManyTimesASecondWhileNothingArrives) {
  Misbehaving m;
  // While the server stays silent for 2 s, a 10 ms timer keeps firing: events run every few
  // hundredths of a second, not once a second.
  int ticks = 0;
  QTimer timer;
  QObject::connect(&timer, &QTimer::timeout, [&] { ++ticks; });
  timer.start(10);
  HttpTransport t;
  t.setMinimumSpeed(1024, 2);
  t.open("POST", m.url("/silent"));
  EXPECT_FALSE(t.send("a=1"));
  // Over the roughly 2 s of silence a 10 ms timer could fire about 200 times. At least 15 ticks
  // means events ran at least every 130 ms or so, while once a second would give only about 2.
  EXPECT_GE(ticks, 15);
}
