/*
 * A loopback HTTP server that answers the program's version, latest-dates, update, live-result and
 * installer requests with replies built from synthetic data. Each request is logged, and its path
 * and "&"-joined body pick the reply. The current Mode can turn replies into failures: 404, error
 * page, silence, trickle, endless, gzip bomb, or refused items. Impl keeps options, mode, hostile
 * items and the log behind one mutex; handle copies them once per request, so a reply is built
 * from one consistent set even while the caller changes them. start runs the listener on its own
 * thread; stop, also run by the destructor, raises the stopping flag so pausing replies return
 * before the thread is joined.
 */
#include "tools/LocalServer.h"

#include "core/Cipher.h"
#include "core/Settings.h"

#include <httplib.h>
#include <zlib.h>

#include <QMap>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>

namespace localserver {

namespace {

// Every service page except the installer sits under this folder; handle compares whole paths
// against it.
const char* const kFolder = "/velmorandixtesk/";
// Caps options.slowMs, the total delay that Slow mode spreads over the eight pieces of a reply.
const int kMaxSlowMs = 10000;

// Windows-1252 code points 0x80..0x9F; 0 where the code page has no character.
const char16_t kCp1252High[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};


// "key=value" pairs joined by "&", taken as they stand: the program does not escape them.
QMap<QString, QString> parseBody(const QString& body) {
  QMap<QString, QString> pairs;
  for (const QString& piece : body.split(QLatin1Char('&'), Qt::SkipEmptyParts)) {
    // A piece with no "=" becomes a key with an empty value. A piece such as "a=b=c" gives key "a"
    // and value "b=c".
    const qsizetype eq = piece.indexOf(QLatin1Char('='));
    const QString key = eq < 0 ? piece : piece.left(eq);
    // Only a key's first occurrence counts: "a=1&a=2" yields a=1.
    if (!pairs.contains(key)) pairs.insert(key, eq < 0 ? QString() : piece.mid(eq + 1));
  }
  return pairs;
}

// A list whose first item is plain words instead of a value tuple; the rest unchanged.
QString firstItemNotTuple(const QString& list) {
  // With no "|" in the list, indexOf gives -1 and mid(0) keeps the whole list after the marker.
  return QStringLiteral("not a tuple|") + list.mid(list.indexOf(QLatin1Char('|')) + 1);
}

// Puts the items in the middle of a "|"-separated list. For "a|b|c|d|" with items x,y: parts
// a,b,c,d; the empty tail is set aside; middle is 2; the result is "a|b|x|y|c|d|".
QString insertIntoList(const QString& list, const QStringList& items) {
  if (items.isEmpty()) return list;
  QStringList parts = list.split(QLatin1Char('|'));
  const QString tail = parts.takeLast();  // what follows the last "|"
  // The middle keeps inserted items among real ones, not at either end of the list.
  const qsizetype middle = parts.size() / 2;
  for (qsizetype i = 0; i < items.size(); ++i) parts.insert(middle + i, items[i]);
  return parts.join(QLatin1Char('|')) + QLatin1Char('|') + tail;
}

}  // namespace

// Code points below 0x80 and from 0xA0 to 0xFF are copied byte for byte. 0x80..0x9F and anything
// else are looked up in the table, and a character the table lacks becomes '?'. A character
// outside the BMP is two QChars, so it becomes two '?'.
QByteArray toCp1252(const QString& text) {
  QByteArray out;
  out.reserve(text.size());
  for (QChar c : text) {
    const char16_t u = c.unicode();
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
      out.append(char(u));
      continue;
    }
    char byte = '?';
    for (int i = 0; i < 32; ++i)
      if (kCp1252High[i] && kCp1252High[i] == u) byte = char(0x80 + i);
    out.append(byte);
  }
  return out;
}

// The inverse of toCp1252. A byte in 0x80..0x9F with no table entry passes through as that control
// code point, so converting the result back gives '?' instead of the original byte.
QString fromCp1252(const QByteArray& bytes) {
  QString out;
  out.reserve(bytes.size());
  for (char ch : bytes) {
    const unsigned char b = static_cast<unsigned char>(ch);
    if (b >= 0x80 && b < 0xA0 && kCp1252High[b - 0x80])
      out.append(QChar(kCp1252High[b - 0x80]));
    else
      out.append(QChar(b));
  }
  return out;
}

// Window bits 15+16 make zlib write a gzip header and trailer instead of the zlib wrapper. Empty
// input still gives a short valid stream that inflates to nothing.
QByteArray gzipCompress(const QByteArray& data) {
  z_stream zs{};
  if (deflateInit2(&zs, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY) != Z_OK)
    return {};
  QByteArray out;
  // deflateBound plus 32 bytes of slack lets one Z_FINISH call finish the stream; anything short
  // of Z_STREAM_END returns an empty array.
  out.resize(int(deflateBound(&zs, uLong(data.size()))) + 32);
  zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.constData()));
  zs.avail_in = uInt(data.size());
  zs.next_out = reinterpret_cast<Bytef*>(out.data());
  zs.avail_out = uInt(out.size());
  const int rc = deflate(&zs, Z_FINISH);
  out.resize(int(zs.total_out));
  deflateEnd(&zs);
  return rc == Z_STREAM_END ? out : QByteArray();
}

// Builds a gzip stream whose inflated content is head followed by fillerBytes spaces, while
// deflating only one 1 MiB piece of spaces. For fillerBytes of 2.5 MiB, two copies of that piece's
// compressed bytes follow head, then the 0.5 MiB rest is deflated on its own.
QByteArray gzipBomb(const QByteArray& head, qint64 fillerBytes) {
  z_stream zs{};
  if (deflateInit2(&zs, Z_BEST_COMPRESSION, Z_DEFLATED, 15 + 16, 9, Z_DEFAULT_STRATEGY) != Z_OK)
    return {};
  // Feeds the whole input, then drains 64 KiB at a time until deflate leaves the buffer
  // part-empty, meaning nothing is pending.
  auto run = [&zs](const QByteArray& in, int flush) {
    QByteArray out;
    QByteArray buf(65536, Qt::Uninitialized);
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.constData()));
    zs.avail_in = uInt(in.size());
    do {
      zs.next_out = reinterpret_cast<Bytef*>(buf.data());
      zs.avail_out = uInt(buf.size());
      deflate(&zs, flush);
      out.append(buf.constData(), buf.size() - int(zs.avail_out));
    } while (zs.avail_out == 0);
    return out;
  };
  // A full flush starts each piece on a byte boundary with nothing it refers back to, so the
  // bytes of one piece may follow each other any number of times.
  constexpr qint64 kPiece = 1 << 20;
  const QByteArray blanks(int(kPiece), ' ');
  // Flushing head fully first means the first filler piece refers back to nothing before it.
  QByteArray out = run(head, Z_FULL_FLUSH);
  uLong crc = crc32(0L, reinterpret_cast<const Bytef*>(head.constData()), uInt(head.size()));
  const qint64 whole = fillerBytes / kPiece;
  if (whole > 0) {
    const QByteArray piece = run(blanks, Z_FULL_FLUSH);
    const uLong pieceCrc = crc32(0L, reinterpret_cast<const Bytef*>(blanks.constData()), uInt(kPiece));
    // Reserves once, so appending whole copies does not reallocate on each one.
    out.reserve(out.size() + piece.size() * whole + 64);
    for (qint64 i = 0; i < whole; ++i) {
      out.append(piece);
      // crc32_combine gives the CRC of the concatenation from the two CRCs and the piece length,
      // without reading the repeated bytes.
      crc = crc32_combine(crc, pieceCrc, z_off_t(kPiece));
    }
  }
  const QByteArray rest = blanks.left(int(fillerBytes % kPiece));
  if (!rest.isEmpty()) {
    out.append(run(rest, Z_FULL_FLUSH));
    crc = crc32_combine(crc, crc32(0L, reinterpret_cast<const Bytef*>(rest.constData()), uInt(rest.size())),
                        z_off_t(rest.size()));
  }
  // The last block, then a trailer for the whole content instead of deflate's own (which saw
  // one piece only).
  QByteArray end = run(QByteArray(), Z_FINISH);
  deflateEnd(&zs);
  // The finished stream ends in deflate's own 4-byte CRC and 4-byte size. Those describe only what
  // deflate saw, so they are removed and replaced.
  end.chop(8);
  out.append(end);
  // The gzip size field is the length modulo 2^32: 5 GiB of filler plus 10 head bytes is written
  // as 1 GiB plus 10.
  const quint32 size = quint32(quint64(head.size() + fillerBytes) & 0xFFFFFFFFu);
  // Both trailer fields are written least significant byte first.
  for (quint32 v : {quint32(crc), size})
    for (int i = 0; i < 4; ++i) out.append(char((v >> (8 * i)) & 0xFF));
  return out;
}

// Names compare case-insensitively and the first match wins; an absent header gives an empty
// string.
QString LoggedRequest::header(const QString& name) const {
  for (const auto& h : headers)
    if (h.first.compare(name, Qt::CaseInsensitive) == 0) return h.second;
  return {};
}

// ---------------------------------------------------------------------------------------------

struct LocalServer::Impl {
  // The clock origin liveNow uses when no liveFrom time is set.
  const QDateTime started = QDateTime::currentDateTime();
  explicit Impl(ServerOptions o)
      : options(std::move(o)),
        data(options.seed, options.today.isValid() ? options.today : QDate::currentDate(),
             options.championships) {
    // The day the data were built for is written back, so every later reply uses that day, and
    // setOptions keeps it.
    options.today = data.today();
    if (!options.encipher) {
      // The cipher keys itself from the settings on first use; key it here, on the caller's
      // thread, and let one reply at a time use it.
      Cripta_Stringa(QString());
      options.encipher = [](const QString& s) {
        // A function-local static of this one lambda, so every server created here shares the
        // lock.
        static std::mutex cipherMutex;
        std::lock_guard<std::mutex> lock(cipherMutex);
        return Cripta_Stringa(s);
      };
    }
    // Start with the built-in hostile lists; setHostileItems replaces them.
    hostileData = LocalServer::defaultHostileDataItems();
    hostileStatements = LocalServer::defaultHostileStatements();
  }

  mutable std::mutex mutex;  // options, mode, hostile items, log, full data
  ServerOptions options;
  Mode mode = Mode::Normal;
  QStringList hostileData, hostileStatements;
  QList<LoggedRequest> log;
  const SyntheticData data;
  mutable std::unique_ptr<SyntheticData> fullData;  // every championship, for Large mode

  httplib::Server server;
  std::thread thread;
  int port = 0;
  std::atomic<bool> stopping{false};  // ends the replies that would never end on their own

  // Waits `ms`, or less when the server is stopping; false then.
  bool pause(int ms) const {
    for (int waited = 0; waited < ms; waited += 10) {
      if (stopping) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(std::min(10, ms - waited)));
    }
    return !stopping;
  }

  // Copies of the shared fields, so a reply can be built without holding the mutex.
  struct Snapshot {
    ServerOptions options;
    Mode mode;
    QStringList hostileData, hostileStatements;
  };
  Snapshot snapshot() const {
    std::lock_guard<std::mutex> lock(mutex);
    return {options, mode, hostileData, hostileStatements};
  }

  // Large mode needs every predefined championship. When the base data lack some, a full set is
  // built once under the lock, from the same seed and day, and reused afterwards.
  const SyntheticData& dataFor(Mode m) const {
    if (m != Mode::Large || data.championships().size() == Nazioni_Predefinite().size()) return data;
    std::lock_guard<std::mutex> lock(mutex);
    if (!fullData) fullData = std::make_unique<SyntheticData>(options.seed, data.today(), 0);
    return *fullData;
  }

  // An explicit dataDate wins. Otherwise it is 06:00 today, or yesterday's 06:00 while the clock
  // is still before six: at 05:30 it gives the previous day, at 09:00 the same day.
  QDateTime dataDate(const ServerOptions& o) const {
    if (o.dataDate.isValid()) return o.dataDate;
    const QDateTime now = QDateTime::currentDateTime();
    QDateTime morning(now.date(), QTime(6, 0));
    return morning > now ? morning.addDays(-1) : morning;
  }

  // The schedules date falls back to the data date. Callers encipher this "date|date" text before
  // sending it.
  QString dateServer(const ServerOptions& o) const {
    const QString format = QStringLiteral("dd/MM/yyyy HH:mm:ss");
    const QDateTime data = dataDate(o);
    const QDateTime pali = o.schedulesDate.isValid() ? o.schedulesDate : data;
    return data.toString(format) + QLatin1Char('|') + pali.toString(format);
  }

  // Only lng "9" selects English. The sections, joined by "#", are version, panel, gzip SI/NO,
  // enciphered dates and news; ShortReply keeps the first two.
  QString versionReply(const Snapshot& s, const QString& lng) const {
    const bool en = lng == QLatin1String("9");
    const QString panel = en ? QStringLiteral("Velmorandix Tesk %1 is available.").arg(s.options.latestVersion)
                             : QStringLiteral("È disponibile Velmorandix Tesk %1.").arg(s.options.latestVersion);
    QStringList sections = {s.options.latestVersion, panel,
                            s.options.gzipAllowed ? QStringLiteral("SI") : QStringLiteral("NO"),
                            s.options.encipher(dateServer(s.options)), s.options.news};
    if (s.mode == Mode::ShortReply) sections = sections.mid(0, 2);
    return sections.join(QLatin1Char('#'));
  }

  // Six sections. The date here is in yyyy/MM/dd form, unlike dateServer's dd/MM/yyyy.
  QStringList preamble(const Snapshot& s, const QString& kind, const QString& lng, int items) const {
    return {QStringLiteral("OK"), kind, dataDate(s.options).toString(QStringLiteral("yyyy/MM/dd HH:mm:ss")),
            lng, QString::number(s.options.seed), QString::number(items)};
  }

  // Layout: six preamble sections, an empty section at index 6, then tabellone, calendario,
  // nazioni, flags, vfcalcio and zone at indices 7 to 12.
  QString dataReply(const Snapshot& s, const QString& lng) const {
    const SyntheticData& d = dataFor(s.mode);
    QString calendario = d.listCalendario();
    if (s.mode == Mode::Hostile) calendario = insertIntoList(calendario, s.hostileData);
    QString tabellone = d.listTabellone();
    if (s.mode == Mode::FirstItemNotTuple) tabellone = firstItemNotTuple(tabellone);
    const QStringList lists = {tabellone, calendario, d.listNazioni(), d.listFlags(),
                               d.listVfCalcio(), d.listZone()};
    int items = 0;
    // The item count is the number of "|" in all lists, so inserted hostile items are counted too.
    for (const QString& l : lists) items += int(l.count(QLatin1Char('|')));
    QStringList sections = preamble(s, QStringLiteral("DATI"), lng, items);
    sections << QString() << lists;
    // Keeping 12 of the 13 sections drops the zone list.
    if (s.mode == Mode::ShortReply) sections = sections.mid(0, 12);
    return sections.join(QLatin1Char('#'));
  }

  // Layout: six preamble sections, the statements at index 6 and the schedule rows at index 7;
  // ShortReply keeps only the first seven sections, dropping the rows.
  QString schedulesReply(const Snapshot& s, const QString& lng) const {
    const SyntheticData& d = dataFor(s.mode);
    QString statements = d.listPaliStatements(s.options.scheduleDays);
    if (s.mode == Mode::Hostile)
      for (const QString& item : s.hostileStatements) statements += item + QLatin1Char('|');
    QString rows = d.listPalinsesti(s.options.scheduleDays);
    if (s.mode == Mode::FirstItemNotTuple) rows = firstItemNotTuple(rows);
    QStringList sections = preamble(s, QStringLiteral("PALI"), lng,
                                    int(statements.count(QLatin1Char('|')) + rows.count(QLatin1Char('|'))));
    sections << statements << rows;
    if (s.mode == Mode::ShortReply) sections = sections.mid(0, 7);
    return sections.join(QLatin1Char('#'));
  }

  QString scheduleListReply(const Snapshot& s) const {
    if (s.mode != Mode::Large) return data.listSchedules(s.options.scheduleDays);
    // Large mode lists from the base data, not from fullData.
    return data.listSchedules(9000);  // about 100 KiB
  }

  // A fixed now wins. Otherwise the clock starts at liveFrom on the data's day, or at server
  // start, and runs liveSpeed times real time: at speed 60, two real seconds advance it two
  // minutes.
  QDateTime liveNow(const ServerOptions& o) const {
    if (o.now.isValid()) return o.now;
    const QDateTime from = o.liveFrom.isValid() ? QDateTime(data.today(), o.liveFrom) : started;
    return from.addMSecs(qint64(double(started.msecsTo(QDateTime::currentDateTime())) * o.liveSpeed));
  }

  QString liveReply(const Snapshot& s, const QString& dateText, const QString& lng) const {
    const bool en = lng == QLatin1String("9");
    const QDate date = QDate::fromString(dateText, QStringLiteral("yyyy/MM/dd"));
    const QString none = en ? QStringLiteral("No results are available for the chosen day.")
                            : QStringLiteral("Nessun risultato disponibile per il giorno scelto.");
    // A bad date or a day with no matches gets the "NO" reply with zero rows.
    if (!date.isValid() || data.liveMatchCount(date) == 0)
      return QStringLiteral("OK[[NO[[%1[[0[[").arg(none);
    QString payload = data.liveRows(date, liveNow(s.options));
    if (s.options.liveEnciphered) payload = QStringLiteral("ENCRSI") + s.options.encipher(payload);
    QStringList pieces = {QStringLiteral("OK"), QStringLiteral("SI"), QString(),
                          QString::number(s.options.liveRefreshSeconds), payload};
    // ShortReply keeps the first three "[["-separated pieces.
    if (s.mode == Mode::ShortReply) pieces = pieces.mid(0, 3);
    return pieces.join(QLatin1String("[["));
  }

  // 256 KiB starting with "MZ", the rest pseudo-random from the seed. The seed never changes after
  // construction (setOptions keeps it), so reading it without the lock yields the same bytes each
  // time.
  QByteArray installer() const {
    Rng rng(options.seed ^ 0x1A57A11E5ull);
    QByteArray bytes("MZ");
    bytes.resize(256 * 1024);
    for (int i = 2; i < bytes.size(); ++i) bytes[i] = char(rng.next() & 0xFF);
    return bytes;
  }

  void handle(const httplib::Request& req, httplib::Response& res);
};

void LocalServer::Impl::handle(const httplib::Request& req, httplib::Response& res) {
  // Taken once, so the whole reply, including its slow-mode behaviour, follows the settings as
  // they were when the request arrived.
  const Snapshot s = snapshot();
  LoggedRequest entry;
  entry.method = QString::fromStdString(req.method);
  entry.target = QString::fromStdString(req.target);
  QString target = entry.target;
  // A request that came through a proxy names the whole address; it is served the same way.
  if (target.startsWith(QLatin1String("http://"), Qt::CaseInsensitive)) {
    entry.viaProxy = true;
    const qsizetype slash = target.indexOf(QLatin1Char('/'), 7);
    target = slash < 0 ? QStringLiteral("/") : target.mid(slash);
  }
  const qsizetype q = target.indexOf(QLatin1Char('?'));
  entry.path = q < 0 ? target : target.left(q);
  entry.query = q < 0 ? QString() : target.mid(q + 1);
  for (const auto& [name, value] : req.headers)
    entry.headers.append({QString::fromStdString(name), QString::fromStdString(value)});
  entry.body = QByteArray::fromStdString(req.body);

  // The body is decoded from Windows-1252 before parsing; the query is parsed as it stands.
  const QMap<QString, QString> body = parseBody(fromCp1252(entry.body));
  const QMap<QString, QString> query = parseBody(entry.query);
  // lng comes from the body, then the query, then defaults to "1040".
  QString lng = body.value(QStringLiteral("lng"), query.value(QStringLiteral("lng"), QStringLiteral("1040")));

  const QString folder = QLatin1String(kFolder);
  int status = 200;
  QString text;
  QByteArray binary;
  bool isBinary = false;
  bool splitsCut = false;  // data and schedules replies may carry "CUT"
  // NotFound and ErrorPage answer every path alike, before the path is looked at.
  if (s.mode == Mode::NotFound) {
    status = 404;
    text = notFoundPage();
  } else if (s.mode == Mode::ErrorPage) {
    status = 500;
    text = errorPage();
  } else if (entry.path == folder + QLatin1String("checksoft231.asp")) {
    text = versionReply(s, lng);
  } else if (entry.path == folder + QLatin1String("last_mod231.asp")) {
    text = s.options.encipher(dateServer(s.options));
  } else if (entry.path == folder + QLatin1String("dlagg_231_ITA_ENG.asp")) {
    const QString tipodl = body.value(QStringLiteral("tipodl"));
    // md=4 takes precedence over tipodl.
    if (body.value(QStringLiteral("md")) == QLatin1String("4")) {
      text = scheduleListReply(s);
    } else if (tipodl == QLatin1String("DATI")) {
      text = dataReply(s, lng);
      splitsCut = true;
    } else if (tipodl == QLatin1String("PALI")) {
      text = schedulesReply(s, lng);
      splitsCut = true;
    } else {
      status = 500;
      text = errorPage();
    }
  } else if (entry.path == folder + QLatin1String("downloadlive_207.asp")) {
    text = liveReply(s, body.value(QStringLiteral("d")), lng);
  } else if (entry.path == QLatin1String("/downloadvelmorandixtesk.asp")) {
    binary = installer();
    isBinary = true;
  } else {
    status = 404;
    text = notFoundPage();
  }

  QByteArray payload = isBinary ? binary : toCp1252(text);
  // Only data and schedules replies may move text into "CUT". With cutPreamble, the preamble is
  // added after any cut text already set.
  if (splitsCut && (!s.options.cut.isEmpty() || s.options.cutPreamble)) {
    QString cut = s.options.cut;
    if (s.options.cutPreamble) {
      // The six leading sections and their separators go in the header.
      qsizetype at = -1;
      // The sixth "#" closes the preamble. For "OK#DATI#date#1040#seed#n#...", everything up to
      // and including it moves to the header.
      for (int i = 0; i < 6 && at < payload.size(); ++i) at = payload.indexOf('#', at + 1);
      if (at >= 0) {
        cut += QString::fromLatin1(payload.left(at + 1));
        payload = payload.mid(at + 1);
      }
    }
    entry.cut = cut;
    res.set_header("CUT", toCp1252(cut).toStdString());
  }
  // replyText holds the text before compression; replyBody below holds the bytes on the wire.
  entry.replyText = payload;

  const bool hasAcceptEncoding = req.has_header("Accept-Encoding");
  const bool gzipAsked = QString::fromStdString(req.get_header_value("Accept-Encoding"))
                             .contains(QLatin1String("gzip"), Qt::CaseInsensitive);
  // PlainDespiteGzip sends a plain body with no Content-Encoding although gzip was asked. The bomb
  // replaces only data and schedules replies.
  if (gzipAsked && s.mode != Mode::PlainDespiteGzip) {
    payload = splitsCut && s.mode == Mode::GzipBomb ? gzipBomb(payload, s.options.bombBytes)
                                                    : gzipCompress(payload);
    res.set_header("Content-Encoding", "gzip");
  }
  entry.replyBody = payload;
  entry.status = status;
  res.status = status;
  // A compressible type would let the library compress on its own; with any Accept-Encoding
  // in the request the body goes out exactly as made here.
  const std::string type = isBinary || hasAcceptEncoding
                               ? "application/octet-stream"
                               : (status == 200 ? "text/plain; charset=windows-1252" : "text/html");
  {
    // The request is logged before any slow reply begins, so the log shows it while the reply is
    // still under way.
    std::lock_guard<std::mutex> lock(mutex);
    log.append(entry);
  }
  if (splitsCut && s.mode == Mode::Silent) {
    // Nothing goes back until the server stops (or ten minutes have gone by).
    pause(600000);
    res.status = 204;
  } else if (splitsCut && s.mode == Mode::Trickle) {
    // Trickle sends one byte per call, pausing 1000/rate ms first: 4 bytes/s gives 250 ms per
    // byte, and rates above 1000 are clamped to 1 ms. A false pause aborts the reply.
    auto bytes = std::make_shared<std::string>(payload.toStdString());
    const int everyMs = 1000 / std::clamp(s.options.trickleBytesPerSecond, 1, 1000);
    res.set_content_provider(bytes->size(), type,
                             [this, bytes, everyMs](size_t offset, size_t, httplib::DataSink& sink) {
                               if (!pause(everyMs)) return false;
                               return sink.write(bytes->data() + offset, 1);
                             });
  } else if (splitsCut && s.mode == Mode::Endless) {
    // Endless first sends the whole payload, then 16 KiB of spaces every 16384000/rate ms until
    // stopping. 64 KiB/s gives 250 ms; 1<<30 bytes/s gives 0 ms by integer division.
    auto bytes = std::make_shared<std::string>(payload.toStdString());
    auto sent = std::make_shared<bool>(false);
    constexpr int kPiece = 16 * 1024;
    const int everyMs = int(qint64(kPiece) * 1000 / std::max(1, s.options.endlessBytesPerSecond));
    res.set_chunked_content_provider(type, [this, bytes, sent, everyMs](size_t, httplib::DataSink& sink) {
      if (!*sent) {
        *sent = true;
        return sink.write(bytes->data(), bytes->size());
      }
      static const std::string blanks(kPiece, ' ');
      if (!pause(everyMs)) return false;
      return sink.write(blanks.data(), blanks.size());
    });
  } else if (s.mode == Mode::Slow) {
    // Slow applies to every reply, not only data and schedules. It sleeps total/8 ms before each
    // piece of ceil(size/8) bytes: 1000 bytes over 1500 ms is 125 bytes every 187 ms.
    const int total = std::clamp(s.options.slowMs, 0, kMaxSlowMs);
    auto bytes = std::make_shared<std::string>(payload.toStdString());
    const size_t pieces = 8;
    res.set_content_provider(
        bytes->size(), type, [bytes, total](size_t offset, size_t length, httplib::DataSink& sink) {
          const size_t step = std::max<size_t>(1, (bytes->size() + pieces - 1) / pieces);
          std::this_thread::sleep_for(std::chrono::milliseconds(total / int(pieces)));
          const size_t n = std::min(length, step);
          sink.write(bytes->data() + offset, n);
          return true;
        });
  } else {
    res.set_content(payload.toStdString(), type);
  }
}

// ---------------------------------------------------------------------------------------------

LocalServer::LocalServer(ServerOptions options) : d(std::make_unique<Impl>(std::move(options))) {
  // Each connection serves a single request and is then closed.
  d->server.set_keep_alive_max_count(1);
  // SO_REUSEADDR only: the library's default also sets SO_REUSEPORT, which would let a second
  // server share a busy port silently instead of failing to start.
  d->server.set_socket_options([](socket_t sock) {
    int yes = 1;
    setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, reinterpret_cast<const void*>(&yes), sizeof yes);
  });
  // One handler serves every method and path; handle does all the dispatching.
  auto handler = [this](const httplib::Request& req, httplib::Response& res) { d->handle(req, res); };
  d->server.Get(".*", handler);
  d->server.Post(".*", handler);
  d->server.Put(".*", handler);
  d->server.Delete(".*", handler);
  d->server.Patch(".*", handler);
}

LocalServer::~LocalServer() { stop(); }

bool LocalServer::start(int port, QString* error) {
  // A joinable thread means start already succeeded and stop has not yet run.
  if (d->thread.joinable()) {
    if (error) *error = QStringLiteral("already running");
    return false;
  }
  const std::string host = "127.0.0.1";  // loopback only
  // Port 0 asks for any free loopback port; port() reports the one bound.
  if (port == 0) {
    d->port = d->server.bind_to_any_port(host);
    if (d->port <= 0) {
      if (error) *error = QStringLiteral("no free port on 127.0.0.1");
      return false;
    }
  } else {
    if (!d->server.bind_to_port(host, port)) {
      if (error) *error = QStringLiteral("port %1 on 127.0.0.1 is not free").arg(port);
      return false;
    }
    d->port = port;
  }
  // Reset so a server stopped earlier can serve paused replies again.
  d->stopping = false;
  d->thread = std::thread([this] { d->server.listen_after_bind(); });
  // Waits up to five seconds (500 steps of 10 ms) for the listener to run.
  for (int i = 0; i < 500 && !d->server.is_running(); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  if (!d->server.is_running()) {
    stop();
    if (error) *error = QStringLiteral("the server did not start");
    return false;
  }
  return true;
}

// The preferred port is tried silently and any free port is the fallback, so error reports only
// the fallback's failure; a preferred port of 0 is not retried.
bool LocalServer::startPreferring(int port, QString* error) {
  if (start(port, nullptr)) return true;
  return port != 0 && start(0, error);
}

// Writes only when the value differs, so an unchanged ini file is left untouched.
void pointSettingsAt(const QString& baseUrl) {
  const QString ini = File_Ini();
  if (Leggi_Ini(ini, QStringLiteral("netcfg"), QStringLiteral("server")) != baseUrl)
    Scrivi_Ini(ini, QStringLiteral("netcfg"), QStringLiteral("server"), baseUrl);
}

void LocalServer::stop() {
  if (!d->thread.joinable()) return;
  // Raised before stopping, so Silent, Trickle and Endless replies leave their pauses and the join
  // can finish. A Slow reply instead sleeps through its pieces, bounded by kMaxSlowMs.
  d->stopping = true;
  d->server.stop();
  d->thread.join();
}

bool LocalServer::isRunning() const { return d->server.is_running(); }
int LocalServer::port() const { return d->port; }
QString LocalServer::baseUrl() const { return QStringLiteral("http://127.0.0.1:%1").arg(d->port); }

void LocalServer::setMode(Mode mode) {
  std::lock_guard<std::mutex> lock(d->mutex);
  d->mode = mode;
}

Mode LocalServer::mode() const {
  std::lock_guard<std::mutex> lock(d->mutex);
  return d->mode;
}

ServerOptions LocalServer::options() const {
  std::lock_guard<std::mutex> lock(d->mutex);
  return d->options;
}

// seed, today and championships are kept from before because the data were built from them. An
// empty encipher keeps the old one.
void LocalServer::setOptions(const ServerOptions& options) {
  std::lock_guard<std::mutex> lock(d->mutex);
  const ServerOptions old = d->options;
  d->options = options;
  d->options.seed = old.seed;
  d->options.today = old.today;
  d->options.championships = old.championships;
  if (!d->options.encipher) d->options.encipher = old.encipher;
}

void LocalServer::setHostileItems(const QStringList& dataItems, const QStringList& statements) {
  std::lock_guard<std::mutex> lock(d->mutex);
  d->hostileData = dataItems;
  d->hostileStatements = statements;
}

// Each item here must be refused by the import. Hostile mode inserts them among the calendario
// items.
QStringList LocalServer::defaultHostileDataItems() {
  const QString row = QStringLiteral(
      "('ITALIA','A',1,'2020/01/01','Alfa','Beta',1,0,'1',0,0,'X','REGOLARE','NORMALE',1,1,2)");
  return {
      row + QStringLiteral(";DROP TABLE nazioni"),       // a second statement
      row + QStringLiteral(" -- comment"),               // a comment
      QStringLiteral("('ITALIA','A',1,'2020/01/01',(SELECT sigla FROM nazioni LIMIT 1),'Beta',1,0,"
                     "'1',0,0,'X','REGOLARE','NORMALE',1,1,2)"),  // a sub-select
      QStringLiteral("DELETE FROM salvati WHERE 1=1"),   // a table the import may not touch
      QStringLiteral("DELETE FROM calendario WHERE idcampionato=1;DROP TABLE calendario"),
      QStringLiteral("('ITALIA','A',1,'2020/01/01','Alfa','Beta',1,0,'1',0,0,'X','REGOLARE',"
                     "'NORMALE',1,1,2,3)"),          // one value too many
  };
}

// Statements Hostile mode appends after the real schedule statements.
QStringList LocalServer::defaultHostileStatements() {
  return {
      QStringLiteral("ATTACH DATABASE 'vmx_attack.db' AS attack"),
      QStringLiteral("PRAGMA writable_schema=1"),
      QStringLiteral("UPDATE palinsesti SET q1=1"),
      QStringLiteral("DROP TABLE palinsesti"),
      QStringLiteral("DELETE FROM salvati"),
      QStringLiteral("DELETE FROM palinsesti WHERE datac IN (SELECT datac FROM salvati)"),
  };
}

QList<LoggedRequest> LocalServer::requests() const {
  std::lock_guard<std::mutex> lock(d->mutex);
  return d->log;
}

void LocalServer::clearRequests() {
  std::lock_guard<std::mutex> lock(d->mutex);
  d->log.clear();
}

const SyntheticData& LocalServer::data() const { return d->data; }

// These builders share the code of the served replies, so callers can compare stored files with
// exactly what would be sent, before encoding and compression.
QString LocalServer::versionReply(const QString& lng) const { return d->versionReply(d->snapshot(), lng); }
QString LocalServer::latestDatesReply() const {
  const auto s = d->snapshot();
  return s.options.encipher(d->dateServer(s.options));
}
QString LocalServer::dataReply(const QString& lng) const { return d->dataReply(d->snapshot(), lng); }
QString LocalServer::schedulesReply(const QString& lng) const {
  return d->schedulesReply(d->snapshot(), lng);
}
QString LocalServer::scheduleListReply() const { return d->scheduleListReply(d->snapshot()); }
QString LocalServer::liveReply(const QString& date, const QString& lng) const {
  return d->liveReply(d->snapshot(), date, lng);
}
QByteArray LocalServer::installer() const { return d->installer(); }
QString LocalServer::dateServer() const { return d->dateServer(d->snapshot().options); }

// Served in ErrorPage mode and for an unknown tipodl, each time with status 500.
QString LocalServer::errorPage() {
  return QStringLiteral(
      "<html><body>\r\n<font face=\"Arial\" size=2>\r\n<p>Errore di runtime del server</font> "
      "<font face=\"Arial\" size=2>'800a0009'</font>\r\n<p>\r\n<font face=\"Arial\" size=2>"
      "Indice non incluso nell'intervallo</font>\r\n</body></html>");
}

QString LocalServer::notFoundPage() {
  return QStringLiteral(
      "<html><head><title>404 - File non trovato</title></head><body><h1>404 - File non "
      "trovato</h1><p>La risorsa cercata non esiste.</p></body></html>");
}

}  // namespace localserver
