/*
 * Sends one HTTP request synchronously with libcurl: perform() checks the scheme and host first,
 * then builds an easy handle from the settings held in Impl and drives it through a multi handle
 * in short polling slices. Impl holds two kinds of state: request settings, which the setters and
 * open() fill, and reply state, which resetReply() clears at the start of each send. libcurl's
 * header and write callbacks fill the status, headers and body and fire onResponseStart and
 * onDataAvailable; perform() fires onResponseFinished only on success. open() clears the headers
 * and the proxy, so setRequestHeader() and setProxy() must come after it, while timeouts, size
 * limit and keepBody carry over.
 */
#include "platform/HttpTransport.h"

#include <QCoreApplication>
#include <QStringList>

#include <curl/curl.h>

#include <algorithm>
#include <mutex>

namespace {

// Every constructor calls this, but call_once runs curl_global_init only for the first
// HttpTransport in the process.
void globalInit() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Makes transport failures negative, so they never collide with a zero "no error"; a timeout, for
// example, becomes kTimedOut.
int toNumber(CURLcode code) { return -static_cast<int>(code); }

// These tie the public constants to libcurl's codes, so fail(toNumber(rc)) yields exactly
// kTimedOut or kReplyTooLarge; the build stops if libcurl numbers them differently.
static_assert(HttpTransport::kTimedOut == -CURLE_OPERATION_TIMEDOUT);
static_assert(HttpTransport::kReplyTooLarge == -CURLE_FILESIZE_EXCEEDED);

// The longest the transport waits on the network before letting window events run again.
constexpr int kEventSliceMs = 40;

}  // namespace

struct HttpTransport::Impl {
  // The defaults match the fallback in setTimeouts(), so a transport never configured behaves like
  // one given zeros.
  int connectMs = 60000;
  int stallMs = 60000;
  int minimumBytesPerSecond = 1;
  int slowSeconds = 0;  // 0: the stall limit of setTimeouts()
  int totalMs = 0;
  // 0 means no limit: onWrite and perform() apply the limit only when it is positive.
  qint64 maxBody = 0;
  bool keepBody = true;
  qint64 received = 0;  // body bytes of this reply, kept or not
  bool tooLarge = false;
  QByteArray method = "GET";
  QString url;
  QList<QPair<QByteArray, QByteArray>> headers;
  bool proxyNamed = false;
  QString proxy;
  bool letEventsRun = true;

  Error error;
  int status = 0;
  QList<QPair<QString, QString>> respHeaders;
  QByteArray body;
  // Makes onResponseStart fire at most once per request, whichever comes first: the end of the
  // final header block, the first body block, or the end of a reply without a body.
  bool started = false;
  // Set by the constructor; the static libcurl callbacks receive only Impl, so they reach the user
  // callbacks through this.
  HttpTransport* owner = nullptr;

  void resetReply() {
    error = {};
    status = 0;
    respHeaders.clear();
    body.clear();
    started = false;
    tooLarge = false;
    received = 0;
  }

  QString header(const QString& name) const {
    for (const auto& h : respHeaders)
      if (h.first.compare(name, Qt::CaseInsensitive) == 0) return h.second;
    return {};
  }

  void fireStart() {
    if (started) return;
    started = true;
    if (owner->onResponseStart) owner->onResponseStart(status, header(QStringLiteral("Content-Type")));
  }

  // libcurl calls this once per header line, including the status line and the blank line that
  // ends each header block; "HTTP/1.1 404 Not Found" splits on spaces to give status 404.
  static size_t onHeader(char* data, size_t size, size_t n, void* user) {
    auto* self = static_cast<Impl*>(user);
    const size_t len = size * n;
    QByteArray line(data, static_cast<qsizetype>(len));
    while (line.endsWith('\n') || line.endsWith('\r')) line.chop(1);
    if (line.startsWith("HTTP/")) {
      // A new status line: an interim reply (100 Continue) is replaced by the final one.
      self->respHeaders.clear();
      const QList<QByteArray> parts = line.split(' ');
      self->status = parts.size() > 1 ? parts[1].toInt() : 0;
    } else if (line.isEmpty()) {
      // Below 200 is interim, so the start waits for the final block's blank line.
      if (self->status >= 200) self->fireStart();
    } else {
      const qsizetype colon = line.indexOf(':');
      // Lines with no colon, or with one in first place, carry no header name and are dropped.
      if (colon > 0)
        self->respHeaders.append({QString::fromLatin1(line.left(colon)).trimmed(),
                                  QString::fromLatin1(line.mid(colon + 1)).trimmed()});
    }
    return len;
  }

  // Returning 0 instead of len makes libcurl abort the transfer; perform() then reports
  // kReplyTooLarge because tooLarge is set. With maxBody 1000, received 900 and a 200-byte block,
  // 1100 > 1000 refuses the block and received stays 900.
  static size_t onWrite(char* data, size_t size, size_t n, void* user) {
    auto* self = static_cast<Impl*>(user);
    const size_t len = size * n;
    if (self->maxBody > 0 && self->received + static_cast<qint64>(len) > self->maxBody) {
      self->tooLarge = true;
      return 0;  // ends the transfer; nothing of this block is kept or handed over
    }
    self->fireStart();
    QByteArray block(data, static_cast<qsizetype>(len));
    self->received += static_cast<qint64>(len);
    // With keepBody off the block is still counted toward the limit and handed to onDataAvailable.
    if (self->keepBody) self->body.append(block);
    if (self->owner->onDataAvailable) self->owner->onDataAvailable(block);
    return len;
  }

  void letEventsRunNow() const {
    // processEvents runs pending events on the calling thread, so the application's event handlers
    // can run in the middle of send().
    if (letEventsRun && QCoreApplication::instance()) QCoreApplication::processEvents();
  }
};

HttpTransport::HttpTransport() : d(std::make_unique<Impl>()) {
  d->owner = this;
  globalInit();
}

HttpTransport::~HttpTransport() = default;

// Values of 0 or below fall back to 60000; the stall limit takes the larger of send and receive:
// (0, 5000, 2000, 8000) gives connect 5000 and stall 8000, that is 8 seconds of low speed.
void HttpTransport::setTimeouts(int resolveMs, int connectMs, int sendMs, int receiveMs) {
  // Resolving is part of connecting here, so the connect limit bounds both.
  (void)resolveMs;
  d->connectMs = connectMs > 0 ? connectMs : 60000;
  const int stall = std::max(sendMs, receiveMs);
  d->stallMs = stall > 0 ? stall : 60000;
}

// Both values are clamped to at least 1; because slowSeconds then becomes positive, perform() uses
// it instead of the stall limit, so setMinimumSpeed(0, 0) means 1 byte a second over 1 second.
void HttpTransport::setMinimumSpeed(int bytesPerSecond, int seconds) {
  d->minimumBytesPerSecond = std::max(1, bytesPerSecond);
  d->slowSeconds = std::max(1, seconds);
}

void HttpTransport::setTotalTimeout(int ms) { d->totalMs = std::max(0, ms); }

void HttpTransport::setMaxReplySize(qint64 bytes) { d->maxBody = std::max<qint64>(0, bytes); }
void HttpTransport::setKeepBody(bool on) { d->keepBody = on; }

// Only the method, the address, the headers and the proxy are reset; limits and callbacks stay as
// they were.
void HttpTransport::open(const QString& method, const QString& url) {
  d->method = method.toLatin1();
  d->url = url;
  d->headers.clear();
  d->proxyNamed = false;
  d->proxy.clear();
}

// A repeated name, compared without regard to case, replaces the value and keeps the first
// spelling and position, so a header never goes out twice.
void HttpTransport::setRequestHeader(const QByteArray& name, const QByteArray& value) {
  for (auto& h : d->headers) {
    if (h.first.compare(name, Qt::CaseInsensitive) == 0) {
      h.second = value;
      return;
    }
  }
  d->headers.append({name, value});
}

void HttpTransport::setProxyDirect() {
  d->proxyNamed = false;
  d->proxy.clear();
}

void HttpTransport::setProxy(const QString& hostPort) {
  d->proxyNamed = true;
  d->proxy = hostPort;
}

void HttpTransport::setLetEventsRun(bool on) { d->letEventsRun = on; }

bool HttpTransport::send() { return perform(nullptr); }
bool HttpTransport::send(const QByteArray& body) { return perform(&body); }

const HttpTransport::Error& HttpTransport::error() const { return d->error; }
int HttpTransport::status() const { return d->status; }

// Only the final header block's headers remain, because every status line clears the list.
QString HttpTransport::allResponseHeaders() const {
  QStringList lines;
  for (const auto& h : d->respHeaders) lines << h.first + QStringLiteral(": ") + h.second;
  return lines.join(QStringLiteral("\r\n"));
}

QString HttpTransport::responseHeader(const QString& name) const { return d->header(name); }

bool HttpTransport::hasResponseHeader(const QString& name) const {
  for (const auto& h : d->respHeaders)
    if (h.first.compare(name, Qt::CaseInsensitive) == 0) return true;
  return false;
}

QByteArray HttpTransport::responseBody() const { return d->body; }

bool HttpTransport::isLoopbackHost(const QString& host) {
  QString h = host.toLower();
  // Strips the brackets of an IPv6 literal, so "[::1]" matches.
  if (h.startsWith('[') && h.endsWith(']')) h = h.mid(1, h.size() - 2);
  if (h == QLatin1String("localhost") || h == QLatin1String("::1")) return true;
  const QStringList parts = h.split('.');
  if (parts.size() != 4 || parts[0] != QLatin1String("127")) return false;
  for (const QString& p : parts) {
    bool ok = false;
    const int v = p.toInt(&ok);
    // The digit loop is needed as well as toInt: "127.0.0.+1" converts cleanly but holds '+'.
    // "127.1" has two parts and fails.
    if (!ok || p.isEmpty() || p.size() > 3 || v < 0 || v > 255) return false;
    for (QChar c : p)
      if (!c.isDigit()) return false;
  }
  return true;
}

bool HttpTransport::perform(const QByteArray* body) {
  // Resetting first means error, status and body describe only this call, even when it fails
  // before connecting.
  d->resetReply();
  auto fail = [this](int number, const QString& text) {
    d->error = {number, text};
    return false;
  };

  // The address is parsed by the same parser that sends it, so the host checked is the host
  // contacted.
  CURLU* u = curl_url();
  if (!u) return fail(toNumber(CURLE_OUT_OF_MEMORY), QStringLiteral("Out of memory"));
  // Declared before the easy handle's guard, so the URL handle is freed after the easy handle that
  // uses it.
  std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> urlGuard(u, curl_url_cleanup);
  if (curl_url_set(u, CURLUPART_URL, d->url.toUtf8().constData(), 0) != CURLUE_OK)
    return fail(toNumber(CURLE_URL_MALFORMAT), QStringLiteral("Malformed address: ") + d->url);
  char* scheme = nullptr;
  char* host = nullptr;
  // A part that cannot be read stays null and is taken as empty, so a missing scheme fails as
  // unsupported.
  curl_url_get(u, CURLUPART_SCHEME, &scheme, 0);
  curl_url_get(u, CURLUPART_HOST, &host, 0);
  const QString schemeText = QString::fromLatin1(scheme ? scheme : "").toLower();
  const QString hostText = QString::fromLatin1(host ? host : "");
  curl_free(scheme);
  curl_free(host);
  if (schemeText == QLatin1String("http")) {
    if (!isLoopbackHost(hostText))
      return fail(toNumber(CURLE_UNSUPPORTED_PROTOCOL),
                  QStringLiteral("Plain http is allowed only to this computer; use https for ") +
                      hostText);
  } else if (schemeText != QLatin1String("https")) {
    return fail(toNumber(CURLE_UNSUPPORTED_PROTOCOL),
                QStringLiteral("Unsupported address scheme: ") + schemeText);
  }

  CURL* c = curl_easy_init();
  if (!c) return fail(toNumber(CURLE_FAILED_INIT), QStringLiteral("Cannot create the request"));
  std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> guard(c, curl_easy_cleanup);
  char errbuf[CURL_ERROR_SIZE] = {0};

  curl_easy_setopt(c, CURLOPT_ERRORBUFFER, errbuf);
  curl_easy_setopt(c, CURLOPT_CURLU, u);
  curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
  // A redirect comes back as a 3xx status with its Location header, for the caller to handle.
  curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 0L);
  curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
  curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
  // A compressed body reaches the caller exactly as sent, to be inflated with gzipInflate if
  // wanted.
  curl_easy_setopt(c, CURLOPT_HTTP_CONTENT_DECODING, 0L);
  curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(d->connectMs));
  curl_easy_setopt(c, CURLOPT_LOW_SPEED_LIMIT, static_cast<long>(d->minimumBytesPerSecond));
  // Without setMinimumSpeed the stall limit applies at 1 byte a second: 60000 ms gives 60 seconds,
  // and 500 ms rounds to 0, which is raised to 1 second.
  curl_easy_setopt(c, CURLOPT_LOW_SPEED_TIME,
                   d->slowSeconds > 0 ? static_cast<long>(d->slowSeconds)
                                      : std::max(1L, static_cast<long>(d->stallMs / 1000)));
  if (d->totalMs > 0) curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, static_cast<long>(d->totalMs));
  // An announced length over the limit is refused before any of the body comes; the write
  // callback refuses a body that grows past it without saying so.
  if (d->maxBody > 0) curl_easy_setopt(c, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(d->maxBody));
  // Without this, a proxy's "HTTP/1.1 200" reply to CONNECT and its blank line would pass through
  // onHeader and fire onResponseStart with the proxy's status.
  curl_easy_setopt(c, CURLOPT_SUPPRESS_CONNECT_HEADERS, 1L);
  // HTTP/1.1 only: HTTP/2 (which curl would pick over https) sends every header name in lower
  // case, and the download control looks for the reply header "CUT" by its exact case.
  curl_easy_setopt(c, CURLOPT_HTTP_VERSION, static_cast<long>(CURL_HTTP_VERSION_1_1));

  if (d->proxyNamed) {
    const QByteArray p = d->proxy.toUtf8();
    curl_easy_setopt(c, CURLOPT_PROXY, p.constData());  // copied by curl
    curl_easy_setopt(c, CURLOPT_NOPROXY, "");           // no host bypasses a named proxy
  } else {
    curl_easy_setopt(c, CURLOPT_PROXY, "");  // direct, whatever the environment says
  }

  // Method and body.
  if (d->method == "GET" && !body) {
    // Any other method goes out by name through CUSTOMREQUEST; a body, or POST, sets explicit POST
    // fields with their size, so zero bytes inside the body are sent. kEmpty is static because
    // libcurl keeps the pointer until the transfer ends.
    curl_easy_setopt(c, CURLOPT_HTTPGET, 1L);
  } else {
    if (d->method != "POST") curl_easy_setopt(c, CURLOPT_CUSTOMREQUEST, d->method.constData());
    if (body || d->method == "POST") {
      static const char kEmpty[] = "";
      curl_easy_setopt(c, CURLOPT_POST, 1L);
      curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE_LARGE,
                       static_cast<curl_off_t>(body ? body->size() : 0));
      curl_easy_setopt(c, CURLOPT_POSTFIELDS, body ? body->constData() : kEmpty);
    }
  }

  // Headers exactly as set; curl's own defaults for these are switched off.
  curl_slist* list = nullptr;
  bool hasContentType = false;
  for (const auto& h : d->headers) {
    if (h.first.compare("Content-Type", Qt::CaseInsensitive) == 0) hasContentType = true;
    list = curl_slist_append(list, (h.first + ": " + h.second).constData());
  }
  // A header name with nothing after the colon removes libcurl's own header of that name;
  // Content-Type is removed only when the caller set none, since POST would otherwise add a form
  // type of its own.
  if (!hasContentType) list = curl_slist_append(list, "Content-Type:");
  list = curl_slist_append(list, "Expect:");
  list = curl_slist_append(list, "Accept:");
  // libcurl keeps the list pointer, so the list must live until the transfer is done; the guard
  // holds it to the end of perform().
  std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> listGuard(list, curl_slist_free_all);
  curl_easy_setopt(c, CURLOPT_HTTPHEADER, list);

  curl_easy_setopt(c, CURLOPT_HEADERFUNCTION, &Impl::onHeader);
  curl_easy_setopt(c, CURLOPT_HEADERDATA, d.get());
  curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, &Impl::onWrite);
  curl_easy_setopt(c, CURLOPT_WRITEDATA, d.get());

  // Still one synchronous request: the easy handle is driven through a multi handle only so
  // that the wait on the network is cut into short slices, with the window events run between
  // them (curl's own progress callback comes once a second while nothing arrives).
  CURLM* m = curl_multi_init();
  if (!m) return fail(toNumber(CURLE_OUT_OF_MEMORY), QStringLiteral("Out of memory"));
  std::unique_ptr<CURLM, decltype(&curl_multi_cleanup)> multiGuard(m, curl_multi_cleanup);
  if (curl_multi_add_handle(m, c) != CURLM_OK)
    return fail(toNumber(CURLE_FAILED_INIT), QStringLiteral("Cannot start the request"));
  CURLcode rc = CURLE_OK;
  // If libcurl reports no transfer left running but gives no done message for this handle, rc
  // stays CURLE_OK.
  for (;;) {
    int running = 0;
    if (curl_multi_perform(m, &running) != CURLM_OK) {
      rc = CURLE_FAILED_INIT;
      break;
    }
    if (running == 0) {
      int left = 0;
      while (CURLMsg* msg = curl_multi_info_read(m, &left))
        if (msg->msg == CURLMSG_DONE && msg->easy_handle == c) rc = msg->data.result;
      break;
    }
    // Waits at most kEventSliceMs for socket activity, then lets events run, whether or not bytes
    // came.
    curl_multi_poll(m, nullptr, 0, kEventSliceMs, nullptr);
    d->letEventsRunNow();
  }
  // Detaching the easy handle here ensures it is no longer in the multi handle when the guards
  // free both.
  curl_multi_remove_handle(m, c);

  // A block refused in onWrite reaches libcurl as a write error, so tooLarge is checked before rc;
  // FILESIZE_EXCEEDED covers an announced length over the limit. The partial body is dropped so it
  // cannot pass for the whole.
  if (d->tooLarge || rc == CURLE_FILESIZE_EXCEEDED) {
    d->body.clear();
    return fail(kReplyTooLarge,
                QStringLiteral("The reply is larger than %1 bytes").arg(d->maxBody));
  }
  if (rc != CURLE_OK) {
    // The error buffer usually names the host or the cause; the generic text for the code is only
    // a fallback.
    QString text = QString::fromUtf8(errbuf);
    if (text.isEmpty()) text = QString::fromUtf8(curl_easy_strerror(rc));
    return fail(toNumber(rc), text);
  }
  if (d->status >= 200) d->fireStart();  // a reply without a body
  if (onResponseFinished) onResponseFinished();
  return true;
}
