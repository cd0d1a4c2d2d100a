// The project's own data server on loopback. It answers the update protocol (version check,
// latest dates, data, schedule list, schedules, installer) and the live-results request from
// synthetic data made with a fixed seed, in the exact reply formats the program reads. Test
// modes make it misbehave in the ways the program must survive, and every request is logged.
#pragma once

#include "tools/SyntheticData.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace localserver {

enum class Mode {
  Normal,
  ErrorPage,         // every reply is the server's error page (holds "<font face"), status 500
  ShortReply,        // replies lack their last sections (data 12 sections, schedules 7)
  NotFound,          // every reply is status 404 with an HTML body
  PlainDespiteGzip,  // gzip asked for, the body comes plain all the same
  Hostile,           // data and schedule replies carry hostile items among the good ones
  Large,             // data, schedules and the schedule list well over 64 KiB
  Slow,              // the reply trickles out over `slowMs` (at most 10 s)
  FirstItemNotTuple, // the first row of data (tabellone) and of schedules is no value tuple
  // The next four touch only the data and schedules replies; every other request is answered
  // as in Normal, so the program gets as far as asking for them.
  Trickle,   // after its headers the reply comes at `trickleBytesPerSecond` (2 by default)
  Endless,   // the reply, then blanks at `endlessBytesPerSecond`, with no length and no end
  Silent,    // the request is read and never answered, not even with a status line
  GzipBomb,  // asked compressed, the reply inflates to itself followed by `bombBytes` blanks
};

struct ServerOptions {
  quint64 seed = 20150801;
  QDate today;           // null: the current date when the server is made
  QDateTime now;         // null: the clock at each live request
  int championships = 0; // 0: every championship of the built-in list
  int scheduleDays = 4;  // schedules from today on
  QString latestVersion = QStringLiteral("2.3.2");
  bool gzipAllowed = true;       // "SI"/"NO" of the version reply
  QString news;                  // section 4 of the version reply
  QDateTime dataDate;            // null: 06:00 of the latest morning
  QDateTime schedulesDate;       // null: as the data date
  QString cut;                   // non-empty: sent as the "CUT" header of data and schedules
  bool cutPreamble = false;      // the leading sections of data and schedules travel in "CUT"
  bool liveEnciphered = false;   // live payload as "ENCRSI" + enciphered line
  int liveRefreshSeconds = 60;
  // The live clock when `now` is null: from `liveFrom` of today (null: the real clock) at the
  // moment the server is made, running `liveSpeed` times as fast, so that goals come in
  // while one watches.
  QTime liveFrom;
  double liveSpeed = 1;
  int slowMs = 1500;
  int trickleBytesPerSecond = 2;
  int endlessBytesPerSecond = 256 * 1024;
  qint64 bombBytes = qint64(1) << 30;  // about 1 MB on the wire
  // Enciphers `Date_Server` and the live payload; the program's own `Cripta_Stringa` by default.
  std::function<QString(const QString&)> encipher;
};

struct LoggedRequest {
  QString method;
  QString target;         // the request line's target as sent
  bool viaProxy = false;  // the target was a whole address (the request came through a proxy)
  QString path;   // as sent, before "?"
  QString query;  // as sent, after "?"
  QList<QPair<QString, QString>> headers;
  QByteArray body;  // raw request body
  int status = 0;
  QString cut;           // the "CUT" header sent, empty when none
  QByteArray replyText;  // the reply before compression, without the part sent as "CUT"
  QByteArray replyBody;  // the bytes sent

  QString header(const QString& name) const;  // case-insensitive, empty when absent
};

// Points the program's settings at a server: `[netcfg] server` of the settings file holds its
// address afterwards, also when the address is the built-in default.
void pointSettingsAt(const QString& baseUrl);

class LocalServer {
 public:
  explicit LocalServer(ServerOptions options = {});
  ~LocalServer();
  LocalServer(const LocalServer&) = delete;
  LocalServer& operator=(const LocalServer&) = delete;

  // Listens on 127.0.0.1:`port` (0: a free port chosen now). False with a reason when it cannot.
  bool start(int port = 0, QString* error = nullptr);
  // Listens on `port` when it is free, else on a free port chosen now (see port()).
  bool startPreferring(int port, QString* error = nullptr);
  // The port the run command's server prefers.
  static constexpr int kDefaultPort = 8631;
  void stop();
  bool isRunning() const;
  int port() const;
  QString baseUrl() const;  // "http://127.0.0.1:PORT"

  void setMode(Mode mode);
  Mode mode() const;
  ServerOptions options() const;
  void setOptions(const ServerOptions& options);  // seed, today and championships stay
  // Items placed among the good ones in Hostile mode: `dataItems` in the middle of the
  // `calendario` list of a data reply, `statements` after the statements of a schedules reply.
  void setHostileItems(const QStringList& dataItems, const QStringList& statements);
  static QStringList defaultHostileDataItems();
  static QStringList defaultHostileStatements();

  QList<LoggedRequest> requests() const;
  void clearRequests();

  const SyntheticData& data() const;

  // Reply texts as the server sends them before encoding and compression (without the
  // "CUT" split). `lng` is "1040" or "9".
  QString versionReply(const QString& lng) const;
  QString latestDatesReply() const;
  QString dataReply(const QString& lng) const;
  QString schedulesReply(const QString& lng) const;
  QString scheduleListReply() const;
  QString liveReply(const QString& date, const QString& lng) const;
  QByteArray installer() const;
  QString dateServer() const;  // "data date|schedules date", before enciphering

  static QString errorPage();
  static QString notFoundPage();

 private:
  struct Impl;
  std::unique_ptr<Impl> d;
};

// Windows-1252 bytes of a text (the code page of every reply); '?' for what it cannot hold.
QByteArray toCp1252(const QString& text);
QString fromCp1252(const QByteArray& bytes);
// A gzip stream (RFC 1952) of `data`.
QByteArray gzipCompress(const QByteArray& data);
// A valid gzip stream of `head` followed by `fillerBytes` blanks, about a thousandth of their
// size: the same flushed deflate blocks of one megabyte of blanks, repeated.
QByteArray gzipBomb(const QByteArray& head, qint64 fillerBytes);

}  // namespace localserver
