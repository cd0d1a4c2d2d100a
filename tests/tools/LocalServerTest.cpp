// The local data server against the reply formats the program reads: every request answered in
// its shape, with tuples that match the import heads, gzip on request, the test modes, the
// request log and the fixed seed.
#include "core/Cipher.h"
#include "core/Settings.h"
#include "platform/HttpTransport.h"
#include "tools/LocalServer.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <zlib.h>

#include <QDateTime>
#include <QElapsedTimer>
#include <QMap>
#include <QSet>

#include <memory>
#include <tuple>

using namespace localserver;

namespace {

const QDate kToday(2025, 3, 15);
const QString kScripts = QStringLiteral("/velmorandixtesk/");

ServerOptions testOptions(quint64 seed = 7) {
  ServerOptions o;
  o.seed = seed;
  o.today = kToday;
  o.now = QDateTime(kToday, QTime(13, 0));
  o.championships = 8;
  o.dataDate = QDateTime(kToday, QTime(6, 0));
  o.schedulesDate = QDateTime(kToday, QTime(6, 30));
  return o;
}

struct Reply {
  int status = 0;
  QByteArray body;
  httplib::Headers headers;
  QString header(const char* name) const {
    auto it = headers.find(name);
    return it == headers.end() ? QString() : QString::fromStdString(it->second);
  }
  bool hasHeader(const char* name) const { return headers.find(name) != headers.end(); }
  QString text() const { return fromCp1252(body); }
};

Reply post(int port, const QString& target, const QString& body, bool gzip = false) {
  httplib::Client cli("127.0.0.1", port);
  cli.set_decompress(false);
  // The large replies take seconds to build under the sanitizers on a busy machine.
  cli.set_read_timeout(120, 0);
  httplib::Headers headers = {{"Accept-Encoding", gzip ? "gzip, deflate" : "identity"}};
  auto res = cli.Post(target.toStdString(), headers, body.toStdString(),
                      "application/x-www-form-urlencoded");
  Reply r;
  if (!res) return r;
  r.status = res->status;
  r.body = QByteArray::fromStdString(res->body);
  r.headers = res->headers;
  return r;
}

Reply get(int port, const QString& target) {
  httplib::Client cli("127.0.0.1", port);
  cli.set_decompress(false);
  // The large replies take seconds to build under the sanitizers on a busy machine.
  cli.set_read_timeout(120, 0);
  auto res = cli.Get(target.toStdString(), {{"Accept-Encoding", "identity"}});
  Reply r;
  if (!res) return r;
  r.status = res->status;
  r.body = QByteArray::fromStdString(res->body);
  r.headers = res->headers;
  return r;
}

QByteArray gunzip(const QByteArray& in) {
  z_stream zs{};
  EXPECT_EQ(inflateInit2(&zs, 16 + MAX_WBITS), Z_OK);
  zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.constData()));
  zs.avail_in = uInt(in.size());
  QByteArray out;
  char buf[65536];
  int rc = Z_OK;
  while (rc == Z_OK) {
    zs.next_out = reinterpret_cast<Bytef*>(buf);
    zs.avail_out = sizeof buf;
    rc = inflate(&zs, Z_NO_FLUSH);
    out.append(buf, int(sizeof buf - zs.avail_out));
  }
  inflateEnd(&zs);
  EXPECT_EQ(rc, Z_STREAM_END);
  return out;
}

const QString kDati = QStringLiteral("client-1&md=2&rx=15032025130000&tipodl=DATI&lng=1040");
const QString kPali = QStringLiteral("client-1&md=5&rx=15032025130000&tipodl=PALI&lng=1040");
const QString kDownload = kScripts + QStringLiteral("dlagg_231_ITA_ENG.asp?rx=15032025130000");
const QString kLive = kScripts + QStringLiteral("downloadlive_207.asp?rx=15032025130000");

QString liveBody(const QDate& d) {
  return QStringLiteral("&d=%1&live=NO&modo=0&rx=15032025130000&lng=1040")
      .arg(d.toString(QStringLiteral("yyyy/MM/dd")));
}

// Items of a list: each followed by "|", what follows the last one ignored.
QStringList items(const QString& list) {
  QStringList parts = list.split(QLatin1Char('|'));
  parts.removeLast();
  return parts;
}

// A tuple of SQL literals: quoted texts with doubled apostrophes, numbers, NULL. Returns the
// values (texts unquoted) or fails when anything else appears.
bool parseTuple(const QString& item, bool parenthesised, QStringList* values) {
  QString s = item;
  if (parenthesised) {
    if (!s.startsWith(QLatin1Char('(')) || !s.endsWith(QLatin1Char(')'))) return false;
    s = s.mid(1, s.size() - 2);
  }
  values->clear();
  qsizetype i = 0;
  for (;;) {
    if (i < s.size() && s[i] == QLatin1Char('\'')) {
      QString v;
      ++i;
      for (;;) {
        if (i >= s.size()) return false;
        if (s[i] == QLatin1Char('\'')) {
          if (i + 1 < s.size() && s[i + 1] == QLatin1Char('\'')) {
            v += QLatin1Char('\'');
            i += 2;
            continue;
          }
          ++i;
          break;
        }
        v += s[i++];
      }
      values->append(v);
    } else {
      const qsizetype end = s.indexOf(QLatin1Char(','), i);
      const QString token = s.mid(i, end < 0 ? -1 : end - i);
      bool ok = false;
      token.toDouble(&ok);
      if (!ok && token != QLatin1String("NULL")) return false;
      values->append(token);
      i += token.size();
    }
    if (i == s.size()) return true;
    if (s[i] != QLatin1Char(',')) return false;
    ++i;
  }
}

QStringList tuple(const QString& item, int arity, bool parenthesised = true) {
  QStringList v;
  EXPECT_TRUE(parseTuple(item, parenthesised, &v)) << qPrintable(item);
  EXPECT_EQ(v.size(), arity) << qPrintable(item);
  return v;
}

bool isDate(const QString& s) { return QDate::fromString(s, QStringLiteral("yyyy/MM/dd")).isValid(); }

QString sign(int h, int a) { return h > a ? QStringLiteral("1") : h < a ? QStringLiteral("2") : QStringLiteral("X"); }

class LocalServerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    server = std::make_unique<LocalServer>(testOptions());
    QString error;
    ASSERT_TRUE(server->start(0, &error)) << qPrintable(error);
    port = server->port();
  }
  std::unique_ptr<LocalServer> server;
  int port = 0;
};

}  // namespace

TEST(LocalServerLife, FreePortsStopAndBusyPort) {
  LocalServer a(testOptions()), b(testOptions());
  ASSERT_TRUE(a.start(0));
  ASSERT_TRUE(b.start(0));
  EXPECT_NE(a.port(), b.port());
  EXPECT_EQ(a.baseUrl(), QStringLiteral("http://127.0.0.1:%1").arg(a.port()));
  EXPECT_EQ(post(a.port(), kScripts + "checksoft231.asp", "soft=1&").status, 200);

  LocalServer c(testOptions());
  QString error;
  EXPECT_FALSE(c.start(a.port(), &error));  // taken
  EXPECT_FALSE(error.isEmpty());

  const int port = a.port();
  a.stop();
  EXPECT_FALSE(a.isRunning());
  EXPECT_EQ(post(port, kScripts + "checksoft231.asp", "soft=1&").status, 0);  // nobody answers
  EXPECT_EQ(post(b.port(), kScripts + "checksoft231.asp", "soft=1&").status, 200);
}

TEST_F(LocalServerTest, VersionAndLatestDates) {
  const Reply r = post(port, kScripts + "checksoft231.asp",
                       "soft=1&client-1&v=" + Cripta_Stringa(" 2.3.2") + "&t=ST232B&lng=1040");
  ASSERT_EQ(r.status, 200);
  const QStringList s = r.text().split('#');
  ASSERT_EQ(s.size(), 5);
  EXPECT_EQ(s[0], "2.3.2");
  EXPECT_FALSE(s[1].isEmpty());
  EXPECT_EQ(s[2], "SI");
  EXPECT_EQ(Decripta_Stringa(s[3]), "15/03/2025 06:00:00|15/03/2025 06:30:00");
  EXPECT_EQ(s[4], "");
  EXPECT_FALSE(r.hasHeader("CUT"));

  const QStringList en = post(port, kScripts + "checksoft231.asp", "soft=1&&v=x&t=ST232B&lng=9").text().split('#');
  ASSERT_EQ(en.size(), 5);
  EXPECT_NE(en[1], s[1]);  // the panel text follows the language

  ServerOptions o = server->options();
  o.gzipAllowed = false;
  o.latestVersion = "2.3.3";
  server->setOptions(o);
  const QStringList no = post(port, kScripts + "checksoft231.asp", "soft=1&").text().split('#');
  EXPECT_EQ(no[0], "2.3.3");
  EXPECT_EQ(no[2], "NO");

  // The latest dates: the whole body is one enciphered line.
  const Reply dates = post(port, kScripts + "last_mod231.asp?rx=15032025130000&lng=1040", "");
  EXPECT_EQ(Decripta_Stringa(dates.text()), "15/03/2025 06:00:00|15/03/2025 06:30:00");
}

TEST_F(LocalServerTest, DataReplyMatchesTheImportHeads) {
  const Reply r = post(port, kDownload, kDati);
  ASSERT_EQ(r.status, 200);
  EXPECT_EQ(r.header("Content-Length").toInt(), r.body.size());
  const QStringList s = r.text().split('#');
  ASSERT_EQ(s.size(), 13);
  EXPECT_EQ(s[1], "DATI");

  const struct { int section; const char* table; int arity; } lists[] = {
      {7, "tabellone", 31}, {8, "calendario", 17}, {9, "nazioni", 7},
      {10, "flags", 2},     {11, "vfcalcio", 32},  {12, "zoneid", 6}};
  QMap<QString, QList<QStringList>> rows;
  for (const auto& l : lists) {
    EXPECT_TRUE(s[l.section].endsWith('|')) << l.table;
    for (const QString& item : items(s[l.section])) {
      if (item.startsWith("DELETE FROM ")) {
        EXPECT_TRUE(item.startsWith(QStringLiteral("DELETE FROM %1 WHERE ").arg(l.table))) << qPrintable(item);
        EXPECT_FALSE(item.contains(';'));
        continue;
      }
      rows[l.table].append(tuple(item, l.arity));
    }
  }
  // vfcalcio and zoneid are emptied by the client: no statements there.
  EXPECT_FALSE(s[11].contains("DELETE")) ;
  EXPECT_FALSE(s[12].contains("DELETE"));

  // The championship rows are those of the built-in list, in its order.
  ASSERT_EQ(rows["nazioni"].size(), 8);
  EXPECT_EQ(rows["nazioni"][0], (QStringList{"AFRICA", "AFRICA", "CUP", "2025/2025", "", "noflag", "100"}));
  EXPECT_EQ(rows["nazioni"][1][2], "N.CUP");
  EXPECT_EQ(rows["nazioni"][1][3], "2024/2026");  // its own three-year season, moved on
  EXPECT_EQ(rows["nazioni"][3], (QStringList{"ALGERIA", "ALGERIA", "P.L.", "2024/2025", "", "DZ", "70"}));
  EXPECT_EQ(rows["zoneid"].size(), 8);
  EXPECT_EQ(rows["zoneid"][3][3], "ALTRE");
  EXPECT_EQ(rows["zoneid"][0][3], "COMPETIZIONI");

  // Fixtures: each pair of a championship meets twice, home and away; played matches carry a
  // sign that agrees with their goals, the others an empty sign.
  QMap<QString, int> pairs;
  QMap<QString, QList<int>> table;  // IDSpecial -> played, won, drawn, lost, for, against
  for (const QStringList& f : rows["calendario"]) {
    ASSERT_TRUE(isDate(f[3]));
    EXPECT_NE(f[15], f[16]);
    pairs[f[14] + ":" + f[15] + ">" + f[16]]++;
    const bool played = QDate::fromString(f[3], "yyyy/MM/dd") < kToday;
    if (!played) {
      EXPECT_EQ(f[8], "");
      EXPECT_EQ(f[6], "");
      continue;
    }
    const int h = f[6].toInt(), a = f[7].toInt();
    EXPECT_EQ(f[8], sign(h, a));
    EXPECT_EQ(f[11], sign(f[9].toInt(), f[10].toInt()));
    EXPECT_LE(f[9].toInt(), h);
    for (int side = 0; side < 2; ++side) {
      QList<int>& t = table[f[14] + "-" + f[15 + side]];
      if (t.isEmpty()) t = {0, 0, 0, 0, 0, 0};
      const int mine = side == 0 ? h : a, theirs = side == 0 ? a : h;
      t[0]++;
      t[mine > theirs ? 1 : mine == theirs ? 2 : 3]++;
      t[4] += mine, t[5] += theirs;
    }
  }
  for (auto it = pairs.begin(); it != pairs.end(); ++it) EXPECT_EQ(it.value(), 1) << qPrintable(it.key());

  // Standings agree with the played fixtures.
  ASSERT_FALSE(rows["tabellone"].isEmpty());
  for (const QStringList& t : rows["tabellone"]) {
    const QList<int> c = table.value(t[27] + "-" + t[28], {0, 0, 0, 0, 0, 0});
    EXPECT_EQ(t[26], t[27] + "-" + t[28]);
    EXPECT_EQ(t[14].toInt(), c[0]);
    EXPECT_EQ(t[15].toInt(), c[1]);
    EXPECT_EQ(t[16].toInt(), c[2]);
    EXPECT_EQ(t[17].toInt(), c[3]);
    EXPECT_EQ(t[18].toInt(), c[4]);
    EXPECT_EQ(t[19].toInt(), c[5]);
    EXPECT_EQ(t[20].toInt(), 3 * c[1] + c[2]);
    EXPECT_EQ(t[4].toInt() + t[9].toInt(), c[1]);  // home wins + away wins
  }
  // One vfcalcio row per team, keyed by its IDSpecial.
  EXPECT_EQ(rows["vfcalcio"].size(), rows["tabellone"].size());
  for (const QStringList& v : rows["vfcalcio"]) {
    EXPECT_EQ(v[2], v[0] + "-" + v[1]);
    EXPECT_GT(v[10].toDouble(), 0);
    EXPECT_GE(v[28].toDouble(), 0);
    EXPECT_LE(v[28].toDouble(), 100);
  }
}

TEST_F(LocalServerTest, SchedulesReplyWithOddsFromStrengths) {
  const Reply r = post(port, kDownload, kPali);
  const QStringList s = r.text().split('#');
  ASSERT_EQ(s.size(), 8);
  EXPECT_EQ(s[1], "PALI");
  for (const QString& st : items(s[6])) EXPECT_TRUE(st.startsWith("DELETE FROM palinsesti WHERE datac")) << qPrintable(st);

  const QStringList rows = items(s[7]);
  ASSERT_FALSE(rows.isEmpty());
  QSet<QString> dates;
  int favouredHome = 0, checkedFavourites = 0;
  for (const QString& item : rows) {
    const QStringList p = tuple(item, 39, false);  // bare value list: the import adds "(" ")"
    const QDate d = QDate::fromString(p[0], "yyyy/MM/dd");
    ASSERT_TRUE(d.isValid());
    EXPECT_GE(d, kToday);
    EXPECT_LT(d, kToday.addDays(4));
    dates.insert(p[0]);
    EXPECT_TRUE(QTime::fromString(p[6], "HH:mm").isValid());
    double implied = 0;
    for (int i = 9; i <= 11; ++i) {
      EXPECT_GE(p[i].toDouble(), 1.01);
      implied += 1 / p[i].toDouble();
    }
    EXPECT_GT(implied, 1.0);  // the bookmaker's margin
    EXPECT_LT(implied, 1.2);
    EXPECT_GT(1 / p[12].toDouble() + 1 / p[13].toDouble(), 1.0);  // under/over
    EXPECT_GT(1 / p[14].toDouble() + 1 / p[15].toDouble(), 1.0);  // goal/no goal
    EXPECT_LT(p[16].toDouble(), p[9].toDouble());  // 1X pays less than 1
    // Strength columns present and goal statistics not both zero (the engine reads them).
    for (int i = 23; i <= 28; ++i) EXPECT_GT(p[i].toDouble(), 0);
    EXPECT_FALSE(p[31].toDouble() == 0 && p[36].toDouble() == 0);
    // The clearly stronger side is the favourite.
    const double ratio = p[25].toDouble() / p[28].toDouble();  // home strength / away strength
    if (ratio > 1.3 || ratio < 0.75) {
      ++checkedFavourites;
      if ((ratio > 1.3) == (p[9].toDouble() < p[11].toDouble())) ++favouredHome;
    }
  }
  EXPECT_GT(checkedFavourites, 0);
  EXPECT_EQ(favouredHome, checkedFavourites);
  EXPECT_GE(dates.size(), 2);

  // The schedule list: the dates on offer.
  const QStringList list = items(post(port, kScripts + "dlagg_231_ITA_ENG.asp", "client-1&md=4&lng=1040").text());
  EXPECT_EQ(list, (QStringList{"2025/03/15", "2025/03/16", "2025/03/17", "2025/03/18"}));
}

TEST_F(LocalServerTest, LiveResultsOfTodayAndOfAPastDay) {
  // Today at 13:00: matches from 12:30 are in their 31st minute, later ones not started.
  const Reply r = post(port, kLive, liveBody(kToday));
  ASSERT_EQ(r.status, 200);
  EXPECT_TRUE(r.body.contains('\xA7'));  // "§" in Windows-1252
  const QStringList pieces = r.text().split("[[");
  ASSERT_EQ(pieces.size(), 5);
  EXPECT_EQ(pieces[1], "SI");
  EXPECT_EQ(pieces[3], "60");
  QStringList payload = pieces[4].split(QChar(0xA7));
  EXPECT_EQ(payload.takeLast(), "");
  ASSERT_EQ(payload.size(), server->data().liveMatchCount(kToday));
  int running = 0, waiting = 0;
  for (const QString& row : payload) {
    const QStringList v = tuple(row, 30);
    EXPECT_EQ(v[3], "2025/03/15");
    const QTime ko = QTime::fromString(v[14], "HH:mm");
    ASSERT_TRUE(ko.isValid());
    if (ko > QTime(13, 0)) {
      ++waiting;
      EXPECT_EQ(v[15], "");
      EXPECT_EQ(v[6], "");
      EXPECT_EQ(v[8], "");  // no sign before the kick-off
      EXPECT_EQ(v[27], "");
    } else if (ko == QTime(12, 30)) {
      ++running;
      EXPECT_EQ(v[15], "31");
      // The sign of the score so far, as for a finished match: a running bet on 1, X or 2 is
      // judged by it.
      const int g1 = v[6].toInt(), g2 = v[7].toInt();
      EXPECT_EQ(v[8], g1 > g2 ? "1" : g1 == g2 ? "X" : "2") << qPrintable(row);
      // The events so far: records ended by "#", the last goal's score is the current one.
      int h = 0, a = 0;
      for (const QString& rec : v[27].split('#', Qt::SkipEmptyParts)) {
        const QStringList f = rec.split('|');
        ASSERT_EQ(f.size(), 6) << qPrintable(rec);
        EXPECT_LE(f[1].toInt(), 31);
        if (f[0] == "goal") (f[4] == "casa" ? h : a)++;
      }
      EXPECT_EQ(v[6].toInt(), h);
      EXPECT_EQ(v[7].toInt(), a);
    }
  }
  EXPECT_GT(running, 0);
  EXPECT_GT(waiting, 0);

  // A past day: every match finished, and the results are those of the fixture list.
  const QDate past = kToday.addDays(-7);
  QMap<QString, QString> results;
  for (const QString& item : items(server->dataReply("1040").split('#')[8])) {
    if (item.startsWith("DELETE")) continue;
    const QStringList f = tuple(item, 17);
    if (f[3] == past.toString("yyyy/MM/dd")) results[f[15] + "-" + f[16]] = f[6] + ":" + f[7] + ":" + f[8];
  }
  ASSERT_FALSE(results.isEmpty());
  QStringList rows = post(port, kLive, liveBody(past)).text().split("[[")[4].split(QChar(0xA7));
  rows.removeLast();
  ASSERT_EQ(rows.size(), results.size());
  for (const QString& row : rows) {
    const QStringList v = tuple(row, 30);
    EXPECT_EQ(v[15], "FINE");
    EXPECT_EQ(v[6] + ":" + v[7] + ":" + v[8], results.value(v[25] + "-" + v[26]));
  }

  // A day without matches: "NO" and a message.
  const QStringList none = post(port, kLive, liveBody(kToday.addDays(400))).text().split("[[");
  ASSERT_GE(none.size(), 3);
  EXPECT_EQ(none[1], "NO");
  EXPECT_FALSE(none[2].isEmpty());

  // Enciphered payload: "ENCRSI" and the same rows once deciphered.
  ServerOptions o = server->options();
  o.liveEnciphered = true;
  server->setOptions(o);
  const QString enc = post(port, kLive, liveBody(kToday)).text().split("[[")[4];
  ASSERT_TRUE(enc.startsWith("ENCRSI"));
  EXPECT_EQ(Decripta_Stringa(enc.mid(6)), pieces[4]);
}

TEST_F(LocalServerTest, LiveGoalTokensNameTheScoringTeamAndChangeAsTheDayGoesOn) {
  // The token of the latest goal (before the first "|" of `messaggio`) is the name of the team
  // that scored it, so the window can mark that team; later in the day new ones come in.
  auto tokens = [&] {
    QMap<QString, QString> t;  // match id -> token
    QStringList rows = post(port, kLive, liveBody(kToday)).text().split("[[")[4].split(QChar(0xA7));
    rows.removeLast();
    for (const QString& row : rows) {
      const QStringList v = tuple(row, 30);
      const QString token = v[17].section('|', 0, 0);
      if (!token.isEmpty()) {
        EXPECT_TRUE(token == v[4] || token == v[5]) << qPrintable(row);
      }
      t[v[23]] = token;
    }
    return t;
  };
  ServerOptions o = server->options();
  o.now = QDateTime(kToday, QTime(15, 0));
  server->setOptions(o);
  const auto before = tokens();
  o.now = QDateTime(kToday, QTime(23, 0));
  server->setOptions(o);
  const auto after = tokens();
  int changed = 0;
  for (auto it = after.begin(); it != after.end(); ++it)
    if (it.value() != before.value(it.key())) ++changed;
  EXPECT_GT(changed, 0);
}

TEST_F(LocalServerTest, GzipWhenAskedAndCutHeader) {
  const Reply plain = post(port, kDownload, kPali);
  const Reply packed = post(port, kDownload, kPali, true);
  EXPECT_FALSE(plain.hasHeader("Content-Encoding"));
  EXPECT_EQ(packed.header("Content-Encoding"), "gzip");
  ASSERT_GE(packed.body.size(), 2);
  EXPECT_EQ(uchar(packed.body[0]), 0x1f);  // gzip magic
  EXPECT_EQ(uchar(packed.body[1]), 0x8b);
  EXPECT_LT(packed.body.size(), plain.body.size());
  EXPECT_EQ(gunzip(packed.body), plain.body);

  server->setMode(Mode::PlainDespiteGzip);
  const Reply despite = post(port, kDownload, kPali, true);
  EXPECT_FALSE(despite.hasHeader("Content-Encoding"));
  EXPECT_EQ(despite.body, plain.body);
  server->setMode(Mode::Normal);

  // CUT: a fixed value on data and schedules only; or the leading sections moved into it.
  ServerOptions o = server->options();
  o.cut = "x";
  server->setOptions(o);
  EXPECT_EQ(post(port, kDownload, kDati).header("CUT"), "x");
  EXPECT_EQ(post(port, kDownload, kPali).header("CUT"), "x");
  EXPECT_FALSE(post(port, kScripts + "checksoft231.asp", "soft=1&").hasHeader("CUT"));
  o.cut.clear();
  o.cutPreamble = true;
  server->setOptions(o);
  const Reply split = post(port, kDownload, kPali, true);
  const QString cut = split.header("CUT");
  EXPECT_EQ(cut.count('#'), 6);
  EXPECT_TRUE(cut.startsWith("OK#PALI#"));
  EXPECT_EQ(cut.toLatin1() + gunzip(split.body), plain.body);
}

TEST_F(LocalServerTest, TestModes) {
  server->setMode(Mode::ErrorPage);
  for (const QString& target : {kScripts + "checksoft231.asp", kDownload, kLive}) {
    const Reply r = post(port, target, kDati);
    EXPECT_EQ(r.status, 500);
    EXPECT_TRUE(r.text().contains("<font face")) << qPrintable(target);
  }

  server->setMode(Mode::NotFound);
  const Reply nf = post(port, kDownload, kDati);
  EXPECT_EQ(nf.status, 404);
  EXPECT_TRUE(nf.text().contains("404"));
  EXPECT_FALSE(nf.text().contains("<font face"));

  server->setMode(Mode::ShortReply);
  EXPECT_EQ(post(port, kDownload, kDati).text().split('#').size(), 12);  // no zones
  EXPECT_EQ(post(port, kDownload, kPali).text().split('#').size(), 7);   // no rows

  server->setMode(Mode::Hostile);
  const QStringList dati = post(port, kDownload, kDati).text().split('#');
  ASSERT_EQ(dati.size(), 13);
  const QStringList cal = items(dati[8]);
  for (const QString& bad : LocalServer::defaultHostileDataItems()) {
    const qsizetype at = cal.indexOf(bad);
    EXPECT_GT(at, 0) << qPrintable(bad);  // among the good rows, not first
    EXPECT_LT(at, cal.size() - 1) << qPrintable(bad);
  }
  server->setHostileItems({"DELETE FROM salvati"}, {"PRAGMA key='x'"});
  EXPECT_TRUE(items(post(port, kDownload, kDati).text().split('#')[8]).contains("DELETE FROM salvati"));
  EXPECT_TRUE(items(post(port, kDownload, kPali).text().split('#')[6]).contains("PRAGMA key='x'"));

  server->setMode(Mode::Normal);
  const QStringList buoniDati = post(port, kDownload, kDati).text().split('#');
  const QStringList buoniPali = post(port, kDownload, kPali).text().split('#');
  server->setMode(Mode::FirstItemNotTuple);
  const QStringList rottiDati = post(port, kDownload, kDati).text().split('#');
  const QStringList rottiPali = post(port, kDownload, kPali).text().split('#');
  ASSERT_EQ(rottiDati.size(), 13);
  ASSERT_EQ(rottiPali.size(), 8);
  // Only the first row of each reply differs; every other section and row is as sent normally.
  for (const auto& [rotti, buoni, sezione] :
       {std::tuple{rottiDati, buoniDati, 7}, std::tuple{rottiPali, buoniPali, 7}}) {
    const QStringList r = items(rotti[sezione]), b = items(buoni[sezione]);
    ASSERT_EQ(r.size(), b.size());
    EXPECT_EQ(r[0], "not a tuple");
    EXPECT_NE(b[0], "not a tuple");
    EXPECT_EQ(r.mid(1), b.mid(1));
  }
  for (int i = 8; i < 13; ++i) EXPECT_EQ(rottiDati[i], buoniDati[i]) << i;
  EXPECT_EQ(rottiPali[6], buoniPali[6]);

  server->setMode(Mode::Large);
  for (const QString& body : {kDati, kPali, QStringLiteral("client-1&md=4&lng=1040")}) {
    const Reply plain = post(port, kDownload, body);
    EXPECT_GT(plain.body.size(), 64 * 1024) << qPrintable(body);
    EXPECT_EQ(gunzip(post(port, kDownload, body, true).body), plain.body);
  }

  server->setMode(Mode::Slow);
  ServerOptions o = server->options();
  o.slowMs = 800;
  server->setOptions(o);
  QElapsedTimer timer;
  timer.start();
  const Reply slow = post(port, kScripts + "checksoft231.asp", "soft=1&");
  EXPECT_GE(timer.elapsed(), 700);
  EXPECT_EQ(slow.text().split('#').size(), 5);  // complete all the same
}

TEST(LocalServerText, GzipBombIsAValidStreamOfTheHeadAndTheBlanks) {
  // 3 MiB and 5 bytes of blanks: three whole pieces of one megabyte and a rest.
  const qint64 filler = (qint64(3) << 20) + 5;
  const QByteArray bomb = gzipBomb("abc#", filler);
  EXPECT_LT(bomb.size(), 6 * 1024);
  const QByteArray out = gunzip(bomb);  // checks the stream's end, length and CRC
  ASSERT_EQ(out.size(), 4 + filler);
  EXPECT_TRUE(out.startsWith("abc#   "));
  EXPECT_EQ(out.count(' '), filler);
  EXPECT_EQ(gunzip(gzipBomb("x", 0)), QByteArray("x"));
}

TEST_F(LocalServerTest, ModesThatNeverFinishOrExplodeTouchOnlyDataAndSchedules) {
  // Each request through the program's transport, given 1.5 s in all.
  struct Seen {
    bool sent = false;
    int error = 0;
    int status = 0;
    QByteArray data;
  };
  auto fetch = [&](const QString& body, bool gzip) {
    HttpTransport t;
    Seen s;
    t.onDataAvailable = [&](const QByteArray& b) { s.data += b; };
    t.setTotalTimeout(1500);
    t.open("POST", server->baseUrl() + kDownload);
    if (gzip) t.setRequestHeader("Accept-Encoding", "gzip, deflate");
    s.sent = t.send(body.toLatin1());
    s.error = t.error().number;
    s.status = t.status();
    return s;
  };
  const QByteArray datiPlain = post(port, kDownload, kDati).body;
  const QByteArray paliPlain = post(port, kDownload, kPali).body;

  server->setMode(Mode::Silent);
  Seen silent = fetch(kDati, false);
  EXPECT_FALSE(silent.sent);
  EXPECT_EQ(silent.error, HttpTransport::kTimedOut);
  EXPECT_EQ(silent.status, 0);  // not even a status line
  EXPECT_EQ(post(port, kScripts + "checksoft231.asp", "soft=1&").status, 200);

  // Two bytes a second: in 1.5 s, two to four bytes of the reply's beginning.
  server->setMode(Mode::Trickle);
  const Seen trickle = fetch(kPali, false);
  EXPECT_FALSE(trickle.sent);
  EXPECT_EQ(trickle.error, HttpTransport::kTimedOut);
  EXPECT_EQ(trickle.status, 200);
  EXPECT_GE(trickle.data.size(), 2);
  EXPECT_LE(trickle.data.size(), 4);
  EXPECT_TRUE(paliPlain.startsWith(trickle.data));
  EXPECT_EQ(post(port, kScripts + "checksoft231.asp", "soft=1&").text().split('#').size(), 5);

  // The whole reply, then blanks at 256 KiB a second that never end.
  server->setMode(Mode::Endless);
  const Seen endless = fetch(kDati, false);
  EXPECT_FALSE(endless.sent);
  EXPECT_EQ(endless.error, HttpTransport::kTimedOut);
  ASSERT_GT(endless.data.size(), datiPlain.size());
  EXPECT_TRUE(endless.data.startsWith(datiPlain));
  EXPECT_EQ(endless.data.mid(datiPlain.size()).count(' '), endless.data.size() - datiPlain.size());

  // Two megabytes and seven blanks after the data reply; asked plain, the reply is plain.
  server->setMode(Mode::GzipBomb);
  ServerOptions o = server->options();
  o.bombBytes = (qint64(2) << 20) + 7;
  server->setOptions(o);
  const Reply bomb = post(port, kDownload, kDati, true);
  EXPECT_LT(bomb.body.size(), datiPlain.size());
  EXPECT_EQ(gunzip(bomb.body), datiPlain + QByteArray(o.bombBytes, ' '));
  EXPECT_EQ(post(port, kDownload, kDati).body, datiPlain);
  const Reply version = post(port, kScripts + "checksoft231.asp", "soft=1&", true);
  EXPECT_EQ(fromCp1252(gunzip(version.body)).split('#').size(), 5);
}

TEST_F(LocalServerTest, RequestLogKeepsTheRawRequest) {
  const QString body = "soft=1&ab+c/d=&v=Zm9v+/8=&t=ST232B&lng=9";
  post(port, kScripts + "checksoft231.asp", body);
  post(port, kDownload, kDati, true);
  get(port, "/downloadvelmorandixtesk.asp");
  const QList<LoggedRequest> log = server->requests();
  ASSERT_EQ(log.size(), 3);
  EXPECT_EQ(log[0].method, "POST");
  EXPECT_EQ(log[0].path, "/velmorandixtesk/checksoft231.asp");
  EXPECT_EQ(log[0].query, "");
  EXPECT_EQ(log[0].body, body.toLatin1());  // "+", "/" and "=" as sent
  EXPECT_EQ(log[0].header("content-type"), "application/x-www-form-urlencoded");
  EXPECT_EQ(log[1].query, "rx=15032025130000");
  EXPECT_EQ(log[1].header("Accept-Encoding"), "gzip, deflate");
  EXPECT_EQ(gunzip(log[1].replyBody), log[1].replyText);
  EXPECT_EQ(log[2].method, "GET");
  EXPECT_TRUE(log[2].body.isEmpty());
  server->clearRequests();
  EXPECT_TRUE(server->requests().isEmpty());
}

TEST_F(LocalServerTest, InstallerAndUnknownPaths) {
  const Reply inst = get(port, "/downloadvelmorandixtesk.asp");
  ASSERT_EQ(inst.status, 200);
  EXPECT_TRUE(inst.body.startsWith("MZ"));
  EXPECT_EQ(inst.header("Content-Length").toInt(), inst.body.size());
  EXPECT_EQ(inst.body, server->installer());
  EXPECT_EQ(get(port, "/velmorandixtesk/nothing.asp").status, 404);
}

TEST(LocalServerData, SameSeedSameData) {
  LocalServer a(testOptions(7)), b(testOptions(7)), c(testOptions(8));
  EXPECT_EQ(a.dataReply("1040"), b.dataReply("1040"));
  EXPECT_EQ(a.schedulesReply("1040"), b.schedulesReply("1040"));
  EXPECT_EQ(a.liveReply("2025/03/15", "1040"), b.liveReply("2025/03/15", "1040"));
  EXPECT_NE(a.dataReply("1040"), c.dataReply("1040"));
}

TEST(LocalServerData, EveryChampionshipOfTheBuiltInList) {
  ServerOptions o = testOptions();
  o.championships = 0;
  const SyntheticData data(o.seed, o.today, o.championships);
  ASSERT_EQ(data.championships().size(), 182);
  QSet<QString> names;
  for (const Team& t : data.teams()) {
    EXPECT_FALSE(t.name.contains('|') || t.name.contains('#')) << qPrintable(t.name);
    if (!data.championships()[t.champ].international) {
      EXPECT_FALSE(names.contains(t.name)) << qPrintable(t.name);  // club names are unique
      names.insert(t.name);
    }
  }
  // Every day of the schedules has matches to offer.
  for (int d = 0; d < 4; ++d) EXPECT_GT(data.liveMatchCount(kToday.addDays(d)), 20);
}

TEST(LocalServerText, WindowsCodePage) {
  EXPECT_EQ(toCp1252(QStringLiteral("§°€è'")), QByteArray("\xA7\xB0\x80\xE8'"));
  EXPECT_EQ(toCp1252(QStringLiteral("\u4E00")), QByteArray("?"));
  EXPECT_EQ(fromCp1252(QByteArray("\xA7\x80\x96")), QStringLiteral("§€\u2013"));
}

TEST_F(LocalServerTest, RequestsThroughAProxyAreServedAndMarked) {
  // A client that uses this server as its proxy sends the whole address as the target.
  httplib::Client cli("127.0.0.1", port);
  cli.set_decompress(false);
  // The large replies take seconds to build under the sanitizers on a busy machine.
  cli.set_read_timeout(120, 0);
  const std::string target = "http://127.0.0.1:1/velmorandixtesk/checksoft231.asp";
  auto res = cli.Post(target, {{"Accept-Encoding", "identity"}}, "soft=1&", "application/x-www-form-urlencoded");
  ASSERT_TRUE(res);
  EXPECT_EQ(QString::fromStdString(res->body).split('#').size(), 5);
  const LoggedRequest r = server->requests().last();
  EXPECT_TRUE(r.viaProxy);
  EXPECT_EQ(r.target, QString::fromStdString(target));
  EXPECT_EQ(r.path, "/velmorandixtesk/checksoft231.asp");
  post(port, kScripts + "checksoft231.asp", "soft=1&");
  EXPECT_FALSE(server->requests().last().viaProxy);
}

TEST(LocalServer, APreferredPortThatIsTakenGivesWayToAFreeOne) {
  LocalServer first;
  ASSERT_TRUE(first.start(0));
  LocalServer second;
  QString error;
  EXPECT_FALSE(second.start(first.port(), &error));  // asked for that very port: refused
  EXPECT_TRUE(error.contains("not free")) << error.toStdString();
  ASSERT_TRUE(second.startPreferring(first.port(), &error)) << error.toStdString();
  EXPECT_NE(second.port(), first.port());
  EXPECT_GT(second.port(), 0);
  EXPECT_EQ(second.baseUrl(), QStringLiteral("http://127.0.0.1:%1").arg(second.port()));
  second.stop();
  // Free again: the preferred port itself.
  const int port = first.port();
  first.stop();
  LocalServer third;
  ASSERT_TRUE(third.startPreferring(port));
  EXPECT_EQ(third.port(), port);
}

TEST(LocalServer, PointingTheSettingsWritesTheAddressEvenWhenItIsTheDefault) {
  ASSERT_TRUE(Leggi_Ini(File_Ini(), "netcfg", "server").isEmpty());
  const QString predefinito = Server_Base();  // what the program uses without the key
  localserver::pointSettingsAt(predefinito);
  EXPECT_EQ(Leggi_Ini(File_Ini(), "netcfg", "server"), predefinito);
  localserver::pointSettingsAt("http://127.0.0.1:40001");
  EXPECT_EQ(Server_Base(), "http://127.0.0.1:40001");
}
