// Database files in the states a user's disk can leave them: pages damaged after the file was
// written, a disk that has no room left, a file that cannot be written.
#pragma once

#include "platform/Database.h"

#include <sqlcipher/sqlite3.h>

#include <QFile>
#include <QString>

namespace testenv {

// Overwrites 64 bytes in the middle of every page but the first (the engine's 1024-byte
// pages): the file still opens with its password, and every other page fails its check.
inline void damagePagesAfterFirst(const QString& path) {
  constexpr qint64 kPage = 1024;
  QFile f(path);
  if (!f.open(QIODevice::ReadWrite)) return;
  const QByteArray junk(64, '\x55');
  for (qint64 at = kPage; at + kPage <= f.size(); at += kPage) {
    f.seek(at + kPage / 2);
    f.write(junk);
  }
}

// Statements on this connection from now on: the layer's guard against PRAGMA is taken off
// the connection so that a test can put the file into one of the states above.
inline void pragmaForTest(DbConnection& db, const char* pragma) {
  sqlite3_set_authorizer(db.handle(), nullptr, nullptr);
  sqlite3_exec(db.handle(), pragma, nullptr, nullptr, nullptr);
}

// The file may not grow beyond the pages it has: the next write that needs a page finds the
// disk full (SQLITE_FULL), as it would on a disk with no room left.
inline void diskFullFrom(DbConnection& db) {
  db.Scalar(QStringLiteral("SELECT count(*) FROM sqlite_master"));  // keyed and read once
  sqlite3_set_authorizer(db.handle(), nullptr, nullptr);
  sqlite3_stmt* st = nullptr;
  sqlite3_prepare_v2(db.handle(), "PRAGMA page_count", -1, &st, nullptr);
  qlonglong count = 1;
  if (sqlite3_step(st) == SQLITE_ROW) count = sqlite3_column_int64(st, 0);
  sqlite3_finalize(st);
  const QByteArray sql = "PRAGMA max_page_count=" + QByteArray::number(count);
  sqlite3_exec(db.handle(), sql.constData(), nullptr, nullptr, nullptr);
}

// Every write on this connection fails as on a read-only file (SQLITE_READONLY).
inline void readOnlyFrom(DbConnection& db) { pragmaForTest(db, "PRAGMA query_only=1"); }

}  // namespace testenv
