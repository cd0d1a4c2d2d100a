// One HTTP request, sent synchronously: the stand-in for the request object the download
// control and the installer download use. Events run on the calling thread, inside send(),
// in order: response start, each block of body data, response finished.
//
// Safety: plain http only to a loopback host (127.x.x.x, ::1, localhost); any other host must
// be https, with the certificate and host name checked. Redirects are not followed. Request
// headers go out exactly as set (no header of the transport's own choosing is added, so an
// "Accept-Encoding" set here brings the body back compressed and untouched), and the body goes
// out byte for byte. Requests speak HTTP/1.1, so reply header names keep the case the server
// wrote them in.
//
// Bounds: a connect timeout, a minimum speed (a transfer slower than it for some seconds in a
// row is given up, whether the server sends a trickle or nothing at all), an optional limit on
// the whole request, and an optional limit on the reply body, checked against the announced
// length and against the bytes as they arrive, so an oversized reply is never held whole.
#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

#include <functional>
#include <memory>

class HttpTransport {
 public:
  struct Error {
    int number = 0;        // negative: a failure of the transport (see send())
    QString description;
  };
  // The numbers of the two failures a caller may want to tell apart.
  static constexpr int kTimedOut = -28;      // too slow, or the whole request took too long
  static constexpr int kReplyTooLarge = -63;  // the body passed setMaxReplySize()

  HttpTransport();
  ~HttpTransport();
  HttpTransport(const HttpTransport&) = delete;
  HttpTransport& operator=(const HttpTransport&) = delete;

  // Milliseconds; 0 keeps the default of 60000. A name lookup counts towards the connect
  // time; send and receive limit how long the transfer may stall without a byte moving.
  void setTimeouts(int resolveMs, int connectMs, int sendMs, int receiveMs);
  // A transfer that moves fewer than `bytesPerSecond` bytes a second, on average over
  // `seconds` seconds in a row, fails with kTimedOut; waiting for the reply counts. Replaces
  // the stall limit of setTimeouts().
  void setMinimumSpeed(int bytesPerSecond, int seconds);
  // The whole request, connecting included, fails with kTimedOut after `ms`; 0: no limit.
  void setTotalTimeout(int ms);
  // A reply body longer than `bytes` fails the request with kReplyTooLarge, and no more of it
  // is kept; 0: no limit.
  void setMaxReplySize(qint64 bytes);
  // Off: the body is only handed to onDataAvailable and not kept (responseBody() stays empty),
  // for a download written straight to a file.
  void setKeepBody(bool on);
  // The method is sent exactly as written ("get" is not "GET").
  void open(const QString& method, const QString& url);
  void setRequestHeader(const QByteArray& name, const QByteArray& value);
  // Direct: no proxy at all, whatever the environment says. Named: "host:port".
  void setProxyDirect();
  void setProxy(const QString& hostPort);
  // While waiting, let the application's pending events run (on by default), at least every
  // few hundredths of a second, so a window keeps painting whether bytes arrive or not.
  void setLetEventsRun(bool on);

  std::function<void(int status, const QString& contentType)> onResponseStart;
  std::function<void(const QByteArray& block)> onDataAvailable;
  std::function<void()> onResponseFinished;

  // Sends the request without a body / with this body; true when a reply was received
  // (whatever its status). On false, error() tells why: number -N for transport code N.
  bool send();
  bool send(const QByteArray& body);
  const Error& error() const;

  int status() const;
  // All response headers, one per line ("Name: value"), lines joined by "\r\n".
  QString allResponseHeaders() const;
  // Value of the first header of that name (any case); empty when there is none.
  QString responseHeader(const QString& name) const;
  bool hasResponseHeader(const QString& name) const;
  QByteArray responseBody() const;

  // True for the hosts plain http may reach.
  static bool isLoopbackHost(const QString& host);

 private:
  struct Impl;
  std::unique_ptr<Impl> d;
  bool perform(const QByteArray* body);
};
