/*
 * Classifies a failed database statement as a file fault, using the engine's primary result code
 * and the system errno. It then turns that fault into a message in the interface language that
 * names the file. fileFaultText records each damaged file it describes. The notice hook checks
 * that record and a waiting set under one lock, then defers to the event loop. There it checks
 * again, so a box that showed the message in the meantime cancels the queued notice.
 */
#include "core/FileErrors.h"

#include "core/Globals.h"
#include "core/Helpers.h"
#include "core/Texts.h"

#include <QCoreApplication>
#include <QDir>
#include <QMutex>
#include <QSet>

#include <cerrno>
#include <cstring>

namespace {

// SQLite's primary result codes (the layer keeps them as the engine gives them).
constexpr int kPerm = 3;
constexpr int kReadOnly = 8;
constexpr int kIoErr = 10;
constexpr int kCorrupt = 11;
constexpr int kFull = 13;
constexpr int kCantOpen = 14;
constexpr int kNotADatabase = 26;

// Damaged files already told in this run, and those whose notice waits for the event loop.
// The start-up opens its files on threads of their own, which may each meet a damaged one:
// both sets are touched under this lock only.
QMutex& filesLock() {
  static QMutex lock;
  return lock;
}
QSet<QString>& toldFiles() {
  static QSet<QString> files;
  return files;
}
QSet<QString>& waitingFiles() {
  static QSet<QString> files;
  return files;
}

bool noSpace(int e) { return e == ENOSPC || e == EDQUOT; }
bool noWrite(int e) { return e == EACCES || e == EPERM || e == EROFS; }

}  // namespace

FileFault fileFault(const DbError& e) {
  if (e.file().isEmpty()) return FileFault::None;
  // Extended result codes carry the primary code in the low byte, so 10 | (1 << 8) masks to 10.
  const int code = e.sqliteCode() & 0xff;
  const int sys = e.systemErrno();
  switch (code) {
    case kCorrupt:
    case kNotADatabase:
      return FileFault::Damaged;
    case kFull:
      return FileFault::DiskFull;
    case kReadOnly:
      return FileFault::ReadOnly;
    case kIoErr:
      if (noSpace(sys)) return FileFault::DiskFull;
      if (noWrite(sys)) return FileFault::ReadOnly;
      return FileFault::InputOutput;
    // These codes count as file faults only when errno shows a full disk or a refused write;
    // otherwise None leaves the engine's own message in place.
    case kCantOpen:
    case kPerm:
      if (noSpace(sys)) return FileFault::DiskFull;
      if (noWrite(sys)) return FileFault::ReadOnly;
      return FileFault::None;
    default:
      return FileFault::None;
  }
}

QString fileFaultText(const DbError& e) {
  const QString file = QDir::toNativeSeparators(e.file());
  switch (fileFault(e)) {
    case FileFault::Damaged: {
      const QMutexLocker locker(&filesLock());
      // Recording the file here makes a notice already queued for it return without telling it
      // again.
      toldFiles().insert(e.file());
      return Get_Testo(3100).arg(file, file + QStringLiteral(".bak"));
    }
    case FileFault::DiskFull:
      return Get_Testo(3101).arg(file);
    case FileFault::ReadOnly:
      return Get_Testo(3102).arg(file);
    case FileFault::InputOutput:
      // The system's errno text is used when errno is set, otherwise the engine's description.
      return Get_Testo(3103).arg(file, e.systemErrno() ? QString::fromLocal8Bit(std::strerror(e.systemErrno()))
                                                       : e.description());
    case FileFault::None:
      break;
  }
  return QString();
}

QString Descrizione_Errore(const std::exception& e) {
  if (const auto* db = dynamic_cast<const DbError*>(&e)) {
    const QString text = fileFaultText(*db);
    return text.isEmpty() ? db->description() : text;
  }
  if (const auto* h = dynamic_cast<const HelperError*>(&e)) return h->description();
  return QString::fromLocal8Bit(e.what());
}

void installDamagedFileNotice(std::function<void(const QString& testo)> tell) {
  db_hook::setOnDamagedFile([tell = std::move(tell)](const DbError& e) {
    QCoreApplication* app = QCoreApplication::instance();
    // Without an application there is no event loop to queue to, so nothing is recorded and a
    // later error can still be told.
    if (!app) return;
    {
      const QMutexLocker locker(&filesLock());
      if (toldFiles().contains(e.file()) || waitingFiles().contains(e.file())) return;
      // Marking the file as waiting before queuing means threads that meet the same file at once
      // queue only one notice.
      waitingFiles().insert(e.file());
    }
    QMetaObject::invokeMethod(
        app,
        [e, tell] {
          {
            const QMutexLocker locker(&filesLock());
            // This scope ends before fileFaultText runs, because that call takes the same lock and
            // also records the file as told.
            waitingFiles().remove(e.file());
            if (toldFiles().contains(e.file())) return;
          }
          if (tell) tell(fileFaultText(e));
        },
        Qt::QueuedConnection);
  });
}
