// The database layer on the SQLCipher C API. Files are encrypted with the password given to
// sqlite3_key (never placed in SQL text); in-memory databases carry no key. Every connection
// refuses ATTACH, DETACH, PRAGMA and the export function unless the layer itself runs them,
// so no statement from elsewhere can create files, re-key or change engine settings.
#include "platform/Database.h"

#include <sqlcipher/sqlite3.h>

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <strings.h>
#include <unistd.h>

// what_ keeps the description as a std::string built once, alongside the SQLite code, the file
// (empty for in-memory databases) and the errno.
DbError::DbError(int sqliteCode, QString description, QString file, int systemErrno)
    : code_(sqliteCode),
      description_(std::move(description)),
      file_(std::move(file)),
      errno_(systemErrno),
      what_(description_.toStdString()) {}

namespace {

// One observer for the whole process, set through db_hook::setOnDamagedFile. Core::fail calls it
// just before throwing a corruption error for a file.
std::function<void(const DbError&)>& damagedFileObserver() {
  static std::function<void(const DbError&)> observer;
  return observer;
}

// Every open and every write takes the next tick; a connection's stamp is its last tick.
std::atomic<quint64> g_tick{0};

// When 256 statements are cached, the whole cache is cleared before the next one is added, not
// just the oldest entry.
constexpr int kCacheLimit = 256;
// The first 16 bytes of an unencrypted SQLite file. isPlainDatabaseFile compares a file's head
// against them to decide whether to encrypt it.
constexpr char kPlainHeader[16] = {'S', 'Q', 'L', 'i', 't', 'e', ' ', 'f',
                                   'o', 'r', 'm', 'a', 't', ' ', '3', '\0'};
// Column name of the rowid that withRowid puts first. load skips it by starting the visible
// columns at position 1.
const char* const kRowidAlias = "vmx_rowid_";

// Doubles each double quote and wraps the name, so a"b becomes "a""b" and is always one
// identifier.
QString quoteIdent(const QString& name) {
  QString q = name;
  q.replace(QLatin1Char('"'), QLatin1String("\"\""));
  return QLatin1Char('"') + q + QLatin1Char('"');
}

// A null or empty tail also counts as nothing left. For example "SELECT 1;  " passes, while
// "SELECT 1; SELECT 2" fails, and prepared then rejects that second statement.
bool onlySeparators(const char* p) {
  for (; p && *p; ++p)
    if (*p != ';' && *p != ' ' && *p != '\t' && *p != '\r' && *p != '\n') return false;
  return true;
}

int authorize(void* ud, int action, const char*, const char* arg2, const char*, const char*);

// Binds one value the way every statement of the program binds it: whole numbers and booleans
// as integers, dates as "yyyy/mm/dd" texts (the program's SQL date form), byte arrays as blobs,
// anything else as its UTF-8 text. Returns SQLite's code.
int bindValue(sqlite3_stmt* st, int idx, const QVariant& v) {
  // Both an invalid and a null value bind SQL NULL. Texts and blobs are passed as SQLITE_TRANSIENT
  // so SQLite copies them before the temporary QByteArray goes.
  if (!v.isValid() || v.isNull()) return sqlite3_bind_null(st, idx);
  switch (v.typeId()) {
    case QMetaType::Bool: return sqlite3_bind_int64(st, idx, v.toBool() ? 1 : 0);
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::ULong:
    case QMetaType::ULongLong:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar: return sqlite3_bind_int64(st, idx, v.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float: return sqlite3_bind_double(st, idx, v.toDouble());
    case QMetaType::QByteArray: {
      const QByteArray b = v.toByteArray();
      // An empty byte array binds a zero-length blob.
      return b.isEmpty()
                 ? sqlite3_bind_zeroblob(st, idx, 0)
                 : sqlite3_bind_blob(st, idx, b.constData(), int(b.size()), SQLITE_TRANSIENT);
    }
    case QMetaType::QDate: {
      // A four-digit year, then two-digit month and day, separated by slashes. This is the form
      // that keeps such texts ordered by date when compared as strings.
      const QByteArray t = v.toDate().toString(QStringLiteral("yyyy/MM/dd")).toUtf8();
      return sqlite3_bind_text(st, idx, t.constData(), int(t.size()), SQLITE_TRANSIENT);
    }
    default: {
      const QByteArray t = v.toString().toUtf8();
      return sqlite3_bind_text(st, idx, t.constData(), int(t.size()), SQLITE_TRANSIENT);
    }
  }
}

}  // namespace

namespace db_detail {

// The state a connection shares with its recordsets (which hold it weakly, so a recordset
// outliving its connection fails cleanly instead of touching a closed handle).
struct Core {
  // Closed by ~Core. A Core whose db is null counts as closed everywhere.
  sqlite3* db = nullptr;
  // Set only by CreateNewDB. Memory connections have no path in errors, no key, and are skipped by
  // ReKey, Vacuum and Attach.
  bool memory = false;
  bool internal = false;  // the layer's own ATTACH/PRAGMA/VACUUM are running
  QString path;
  QByteArray key;  // a file's key, kept only to attach the file to another connection
  // The g_tick value of the last open, write, rekey, rollback or vacuum; ChangeStamp returns it.
  quint64 stamp = 0;
  // Keyed by the exact SQL text, so texts differing only in spacing get separate statements.
  QHash<QString, sqlite3_stmt*> cache;
  // Statements a DbQuery holds: never reset or finalized under it. One dropped from the cache
  // while held is finalized when it is given back.
  QHash<sqlite3_stmt*, int> held;
  // Statements finalized later: by DbQuery's destructor when it gives one back, or by ~Core.
  std::vector<sqlite3_stmt*> retired;
  // The read transaction of DbReadTransaction scopes: how many are open, and whether the
  // transaction the connection is in is theirs (it holds no write).
  int readScopes = 0;
  bool readOpen = false;

  // Statements are finalized before the handle is closed. The key bytes are zeroed before the
  // memory is freed.
  ~Core() {
    clearCache();
    for (sqlite3_stmt* st : retired) sqlite3_finalize(st);
    if (db) sqlite3_close_v2(db);
    key.fill('\0');
  }

  // A statement that a DbQuery is stepping cannot be finalized under it. It moves to retired, and
  // the DbQuery finalizes it when it ends.
  void clearCache() {
    for (sqlite3_stmt* st : std::as_const(cache)) {
      if (held.contains(st))
        retired.push_back(st);
      else
        sqlite3_finalize(st);
    }
    cache.clear();
  }

  // Ends the scopes' read transaction before anything that writes or needs the connection out
  // of a transaction: a write keeps its own transaction (and its own flush), never hidden in a
  // read that commits later. The scopes go on without one.
  void endRead() {
    if (!readOpen) return;
    readOpen = false;
    // When the connection is already in autocommit, something else has ended the transaction and
    // there is nothing to commit.
    if (sqlite3_get_autocommit(db)) return;
    if (sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK)
      sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);  // it wrote nothing
  }

  // g_tick is shared by all connections. A stamp greater than an earlier ChangeStamp reading means
  // this connection opened, wrote, rekeyed, rolled back or vacuumed since.
  void touch() { stamp = ++g_tick; }

  [[noreturn]] void fail() const {
    const int code = sqlite3_errcode(db);
    int sysErrno = sqlite3_system_errno(db);
    // A journal that cannot be made beside the file: the engine's errno may come from a later
    // call, so ask the folder itself whether it takes new files.
    if (!memory && (code & 0xff) == SQLITE_CANTOPEN) {
      const QByteArray dir = QFile::encodeName(QFileInfo(path).absolutePath());
      if (::access(dir.constData(), W_OK | X_OK) != 0) sysErrno = errno;
    }
    DbError e(code, QString::fromUtf8(sqlite3_errmsg(db)), memory ? QString() : path, sysErrno);
    // Only file connections report corruption to the observer, and they do it before the error
    // propagates.
    if (!memory && (e.sqliteCode() & 0xff) == SQLITE_CORRUPT && damagedFileObserver()) damagedFileObserver()(e);
    throw e;
  }

  void configure() {
    sqlite3_enable_load_extension(db, 0);
    // The Core itself is the authorizer's user data. This works because a Core always lives in a
    // shared_ptr and never moves.
    sqlite3_set_authorizer(db, &authorize, this);
    // A locked database is retried for up to 2 seconds before a statement fails with SQLITE_BUSY.
    sqlite3_busy_timeout(db, 2000);
  }

  // One statement, prepared once per SQL text and kept ready (reset) for the next call.
  sqlite3_stmt* prepared(const QString& sql) {
    // A cached statement comes back reset with no bindings, because every caller wraps its use in
    // a ResetGuard.
    if (sqlite3_stmt* st = cache.value(sql, nullptr)) return st;
    const QByteArray text = sql.toUtf8();
    sqlite3_stmt* st = nullptr;
    const char* tail = nullptr;
    if (sqlite3_prepare_v2(db, text.constData(), int(text.size()), &st, &tail) != SQLITE_OK) fail();
    // An empty text, or one holding only comments, prepares to no statement.
    if (!st) throw DbError(SQLITE_MISUSE, QStringLiteral("no SQL statement given"));
    // Only one statement per prepared text: anything but separators after it is refused and the
    // statement finalized before throwing.
    if (!onlySeparators(tail)) {
      sqlite3_finalize(st);
      throw DbError(SQLITE_MISUSE, QStringLiteral("only one statement may carry bound values"));
    }
    if (cache.size() >= kCacheLimit) clearCache();
    cache.insert(sql, st);
    return st;
  }

  void bind(sqlite3_stmt* st, const DbParams& params) {
    const int wanted = sqlite3_bind_parameter_count(st);
    // The count must match exactly. For example, "a=? AND b=?" given three values throws
    // SQLITE_RANGE. Values bind by position, with the first at index 1.
    if (wanted != params.size())
      throw DbError(SQLITE_RANGE, QStringLiteral("the statement takes %1 values, %2 given")
                                      .arg(wanted)
                                      .arg(params.size()));
    for (int i = 0; i < params.size(); ++i) {
      const QVariant& v = params[i];
      const int idx = i + 1;
      const int rc = bindValue(st, idx, v);
      if (rc != SQLITE_OK) fail();
    }
  }

  // Runs a statement to its end; the caller resets it.
  void stepAll(sqlite3_stmt* st) {
    // Only a statement that may write ends the scopes' read transaction and takes a tick; reads
    // leave both alone.
    if (!sqlite3_stmt_readonly(st)) {
      endRead();
      touch();
    }
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
    }
    if (rc != SQLITE_DONE) fail();
  }

  // Several statements without values, each prepared, run and dropped in turn.
  void execText(const QString& sql) {
    // Each statement is prepared, run to its end and finalized in turn, and none goes into the
    // cache. Fin finalizes it even when stepAll throws. The loop stops when no text is left or the
    // tail does not advance.
    const QByteArray text = sql.toUtf8();
    const char* p = text.constData();
    const char* end = p + text.size();
    while (p < end) {
      sqlite3_stmt* st = nullptr;
      const char* tail = nullptr;
      if (sqlite3_prepare_v2(db, p, int(end - p), &st, &tail) != SQLITE_OK) fail();
      if (st) {
        struct Fin {
          sqlite3_stmt* s;
          ~Fin() { sqlite3_finalize(s); }
        } fin{st};
        stepAll(st);
      }
      if (!tail || tail <= p) break;
      p = tail;
    }
  }
};

}  // namespace db_detail

using db_detail::Core;

namespace {

int authorize(void* ud, int action, const char*, const char* arg2, const char*, const char*) {
  const auto* core = static_cast<const Core*>(ud);
  // While the layer's own statements run, everything is allowed.
  if (core->internal) return SQLITE_OK;
  switch (action) {
    case SQLITE_ATTACH:
    case SQLITE_DETACH:
    case SQLITE_PRAGMA:
      // SQLITE_DENY makes preparation itself fail, so a refused statement never runs.
      return SQLITE_DENY;
    case SQLITE_FUNCTION:
      // Function names are compared case-insensitively, so any spelling of these two is refused at
      // prepare time.
      if (arg2 && (strcasecmp(arg2, "sqlcipher_export") == 0 || strcasecmp(arg2, "load_extension") == 0))
        return SQLITE_DENY;
      return SQLITE_OK;
    default:
      return SQLITE_OK;
  }
}

// Marks the layer's own statements, which the authorizer lets through.
struct InternalScope {
  Core& core;
  bool was;
  // The previous flag is saved and restored, so an inner scope ending inside an outer one leaves
  // the flag set.
  explicit InternalScope(Core& c) : core(c), was(c.internal) { core.internal = true; }
  ~InternalScope() { core.internal = was; }
};

// Resets and unbinds on every way out, including throws. The statement stays ready in the cache
// and keeps no bound values.
struct ResetGuard {
  sqlite3_stmt* st;
  ~ResetGuard() {
    sqlite3_reset(st);
    sqlite3_clear_bindings(st);
  }
};

// Integers come back as qlonglong and NULL as an invalid QVariant. Text is read with its byte
// length, so embedded zero bytes are kept.
QVariant columnValue(sqlite3_stmt* st, int i) {
  switch (sqlite3_column_type(st, i)) {
    case SQLITE_INTEGER:
      return QVariant(qlonglong(sqlite3_column_int64(st, i)));
    case SQLITE_FLOAT:
      return QVariant(sqlite3_column_double(st, i));
    case SQLITE_TEXT:
      return QVariant(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, i)),
                                        sqlite3_column_bytes(st, i)));
    case SQLITE_BLOB: {
      const void* b = sqlite3_column_blob(st, i);
      return QVariant(QByteArray(static_cast<const char*>(b), sqlite3_column_bytes(st, i)));
    }
    default:
      return QVariant();
  }
}

bool isPlainDatabaseFile(const QString& path) {
  QFile f(path);
  // An unreadable file, or one shorter than 16 bytes, counts as not plain and is left as it is.
  if (!f.open(QIODevice::ReadOnly)) return false;
  const QByteArray head = f.read(16);
  return head.size() == 16 && std::memcmp(head.constData(), kPlainHeader, 16) == 0;
}

// Flushes a file or a folder to disk. A path that cannot be opened is skipped without an error.
void syncPath(const QString& path, bool directory) {
  const int fd = ::open(QFile::encodeName(path).constData(), directory ? O_RDONLY | O_DIRECTORY : O_RDONLY);
  if (fd >= 0) {
    ::fsync(fd);
    ::close(fd);
  }
}

// With x.db.bak already present, the name becomes x.db.bak1, then x.db.bak2, and so on, so no
// earlier backup is replaced.
QString freeBackupName(const QString& path) {
  QString bak = path + QStringLiteral(".bak");
  for (int n = 1; QFileInfo::exists(bak); ++n) bak = path + QStringLiteral(".bak%1").arg(n);
  return bak;
}

// Error path for handles outside a Core. A null handle means the open could not even allocate one
// and is reported as SQLITE_CANTOPEN.
[[noreturn]] void failRaw(sqlite3* db, const QString& what, const QString& file = QString()) {
  const int code = db ? sqlite3_errcode(db) : SQLITE_CANTOPEN;
  const QString msg = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QStringLiteral("out of memory");
  throw DbError(code, what + QStringLiteral(": ") + msg, file, db ? sqlite3_system_errno(db) : 0);
}

// An unencrypted file becomes an encrypted one with the same content: exported into a new
// encrypted file beside it, flushed, checked, then put in its place by an atomic rename. The
// original stays beside it as ".bak" (never overwriting an older backup).
void encryptPlainFile(const QString& path, const QString& password) {
  // Any leftover work file from an earlier attempt is removed first.
  const QString tmp = path + QStringLiteral(".vmxenc");
  QFile::remove(tmp);
  const QString what = QStringLiteral("cannot encrypt %1").arg(QFileInfo(path).fileName());
  const QByteArray key = password.toUtf8();
  const QByteArray tmpName = QFile::encodeName(tmp);
  {
    sqlite3* raw = nullptr;
    struct Closer {
      sqlite3*& db;
      ~Closer() { sqlite3_close_v2(db); }
    } closer{raw};
    // CREATE is needed for the attached export target; the source itself exists.
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                        nullptr) != SQLITE_OK)
      failRaw(raw, what, path);
    // This raw handle has no authorizer installed, which is why its ATTACH, export and DETACH run
    // here.
    sqlite3_enable_load_extension(raw, 0);
    sqlite3_stmt* st = nullptr;
    // The work file's name and the key go in as bound values, so the password never appears in SQL
    // text.
    if (sqlite3_prepare_v2(raw, "ATTACH DATABASE ?1 AS vmx_encrypted KEY ?2", -1, &st, nullptr) != SQLITE_OK)
      failRaw(raw, what, path);
    sqlite3_bind_text(st, 1, tmpName.constData(), int(tmpName.size()), SQLITE_TRANSIENT);
    sqlite3_bind_text(st, 2, key.constData(), int(key.size()), SQLITE_TRANSIENT);
    const int rc = sqlite3_step(st);
    sqlite3_finalize(st);
    if (rc != SQLITE_DONE) failRaw(raw, what, path);
    char* err = nullptr;
    // The export copies the schema and the rows of main into the attached encrypted file; the
    // DETACH closes that file before the check below reopens it.
    if (sqlite3_exec(raw, "SELECT sqlcipher_export('vmx_encrypted'); DETACH DATABASE vmx_encrypted;",
                     nullptr, nullptr, &err) != SQLITE_OK) {
      const QString msg = QString::fromUtf8(err ? err : "export failed");
      sqlite3_free(err);
      QFile::remove(tmp);
      throw DbError(sqlite3_errcode(raw), what + QStringLiteral(": ") + msg, path, sqlite3_system_errno(raw));
    }
  }
  // The new file must open with the password and hold the same schema before it replaces
  // the original.
  {
    sqlite3* check = nullptr;
    struct Closer {
      sqlite3*& db;
      ~Closer() { sqlite3_close_v2(db); }
    } closer{check};
    // The three steps run in order and stop at the first failure. Opening without CREATE, keying,
    // then reading sqlite_master proves the work file exists and reads with this password.
    bool ok = sqlite3_open_v2(tmpName.constData(), &check, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK &&
              sqlite3_key(check, key.constData(), int(key.size())) == SQLITE_OK &&
              sqlite3_exec(check, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr) == SQLITE_OK;
    if (!ok) {
      QFile::remove(tmp);
      failRaw(check, what, path);
    }
  }
  // The work file is flushed first, so after the rename the database path holds its full content
  // on disk.
  syncPath(tmp, false);
  const QByteArray from = QFile::encodeName(path);
  const QString bak = freeBackupName(path);
  const QByteArray bakName = QFile::encodeName(bak);
  // A hard link keeps the original under its backup name without a moment in which the
  // database path is missing; where links are not possible a copy does the same.
  if (::link(from.constData(), bakName.constData()) != 0) {
    if (!QFile::copy(path, bak)) {
      QFile::remove(tmp);
      throw DbError(SQLITE_CANTOPEN, what + QStringLiteral(": cannot keep the original as ") +
                                         QFileInfo(bak).fileName());
    }
    syncPath(bak, false);
  }
  // rename replaces the file in one step, so the path always names either the old file or the new
  // one.
  if (::rename(tmpName.constData(), from.constData()) != 0) {
    QFile::remove(tmp);
    throw DbError(SQLITE_CANTOPEN, what + QStringLiteral(": cannot replace the file"));
  }
  // Flushes the folder so the rename itself survives a crash.
  syncPath(QFileInfo(path).absolutePath(), true);
}

}  // namespace

// ---------------------------------------------------------------------------------------
// Recordset

struct Recordset::Impl {
  // values holds the columns in SELECT order. dirty marks those set since the last UpdateBatch,
  // rowid is read with the row (or set on insert), and added and changed select INSERT or UPDATE.
  struct Row {
    std::vector<QVariant> values;
    std::vector<bool> dirty;
    qint64 rowid = 0;
    bool added = false;
    bool changed = false;
  };

  // Weak, so a closed connection makes every later operation throw "the connection is closed".
  std::weak_ptr<Core> core;
  QString sql;
  DbParams params;
  bool writable = false;
  bool hasRowid = false;
  QString table;              // single table the rows are written back to; empty when none
  QStringList names;          // column names as the SELECT gives them
  QStringList origins;        // table column behind each, empty for an expression
  QHash<QString, int> byName;  // lower-case name -> first position
  std::vector<Row> rows;
  // Index of the current row. A value equal to rows.size() is the end, which EOF_ reports.
  size_t pos = 0;

  std::shared_ptr<Core> lock() const {
    auto c = core.lock();
    if (!c || !c->db) throw DbError(SQLITE_MISUSE, QStringLiteral("the connection is closed"));
    return c;
  }

  // A writable recordset also reads each row's rowid, so that changed rows can be found again.
  static QString withRowid(const QString& sql) {
    // Only texts starting with "select " (followed by a space) and not SELECT DISTINCT are
    // rewritten. "SELECT a, b FROM t WHERE x=?" becomes "SELECT rowid AS vmx_rowid_, a, b FROM t
    // WHERE x=?", and its parameters keep their positions.
    const QString t = sql.trimmed();
    if (!t.startsWith(QLatin1String("select "), Qt::CaseInsensitive)) return QString();
    const QString rest = t.mid(7).trimmed();
    if (rest.startsWith(QLatin1String("distinct"), Qt::CaseInsensitive)) return QString();
    return QStringLiteral("SELECT rowid AS %1, %2").arg(QLatin1String(kRowidAlias), rest);
  }

  void load() {
    auto c = lock();
    sqlite3_stmt* st = nullptr;
    hasRowid = false;
    if (writable) {
      const QString alt = withRowid(sql);
      if (!alt.isEmpty()) {
        // When the rowid form does not prepare, the plain text is used and hasRowid stays false.
        // Rows can then be added but not updated.
        try {
          st = c->prepared(alt);
          hasRowid = true;
        } catch (const DbError&) {
          st = nullptr;
        }
      }
    }
    if (!st) st = c->prepared(sql);
    ResetGuard guard{st};
    c->bind(st, params);
    const int first = hasRowid ? 1 : 0;
    const int n = sqlite3_column_count(st) - first;
    names.clear();
    origins.clear();
    byName.clear();
    table.clear();
    bool oneTable = true;
    for (int i = 0; i < n; ++i) {
      const QString name = QString::fromUtf8(sqlite3_column_name(st, i + first));
      names << name;
      const char* origin = sqlite3_column_origin_name(st, i + first);
      const char* tab = sqlite3_column_table_name(st, i + first);
      const char* dbName = sqlite3_column_database_name(st, i + first);
      origins << (origin ? QString::fromUtf8(origin) : QString());
      // The write-back table is kept only when every table-backed column comes from one table of
      // "main". Expression columns do not count. A second table, or an attached database, empties
      // it, and UpdateBatch then refuses.
      if (origin && tab) {
        const QString t = QString::fromUtf8(tab);
        if (!dbName || std::strcmp(dbName, "main") != 0 || (!table.isEmpty() && table != t)) oneTable = false;
        table = t;
      }
      const QString key = name.toLower();
      // With duplicate names, the first position wins for lookups by name.
      if (!byName.contains(key)) byName.insert(key, i);
    }
    if (!oneTable) table.clear();
    rows.clear();
    pos = 0;
    if (!sqlite3_stmt_readonly(st)) {
      c->endRead();
      c->touch();
    }
    int rc;
    // All rows are read into memory at once, so RecordCount is exact, and later changes in the
    // database are not seen until ReQuery.
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
      Row r;
      r.values.reserve(size_t(n));
      for (int i = 0; i < n; ++i) r.values.push_back(columnValue(st, i + first));
      if (hasRowid) r.rowid = sqlite3_column_int64(st, 0);
      r.dirty.assign(size_t(n), false);
      rows.push_back(std::move(r));
    }
    if (rc != SQLITE_DONE) c->fail();
  }

  int indexOf(const QString& name) const {
    // Names match case-insensitively: "Nome" and "NOME" find the same column.
    const auto it = byName.constFind(name.toLower());
    if (it == byName.constEnd())
      throw DbError(SQLITE_ERROR, QStringLiteral("no such field: %1").arg(name));
    return it.value();
  }

  Row& current() {
    if (pos >= rows.size()) throw DbError(SQLITE_ERROR, QStringLiteral("no current row"));
    return rows[pos];
  }

  void requireWritable() const {
    if (!writable) throw DbError(SQLITE_READONLY, QStringLiteral("the recordset is read-only"));
  }
};

Recordset::Recordset() : d(std::make_unique<Impl>()) {}
Recordset::Recordset(Recordset&&) noexcept = default;
Recordset& Recordset::operator=(Recordset&&) noexcept = default;
Recordset::~Recordset() = default;

// A moved-from recordset has no Impl and reads as at its end.
bool Recordset::EOF_() const { return !d || d->pos >= d->rows.size(); }

void Recordset::MoveNext() {
  // Moving past the last row stops at the end position rather than going further.
  if (d->pos < d->rows.size()) ++d->pos;
}

void Recordset::MoveFirst() { d->pos = 0; }

int Recordset::RecordCount() const { return int(d->rows.size()); }

int Recordset::FieldCount() const { return int(d->names.size()); }

QString Recordset::FieldName(int index) const {
  if (index < 0 || index >= d->names.size())
    throw DbError(SQLITE_RANGE, QStringLiteral("no field at position %1").arg(index));
  return d->names[index];
}

QVariant Recordset::Field(const QString& name) const {
  const int i = d->indexOf(name);
  return d->current().values[size_t(i)];
}

QVariant Recordset::Field(int index) const {
  if (index < 0 || index >= d->names.size())
    throw DbError(SQLITE_RANGE, QStringLiteral("no field at position %1").arg(index));
  return d->current().values[size_t(index)];
}

bool Recordset::Writable() const { return d->writable; }

void Recordset::SetField(const QString& name, const QVariant& value) {
  d->requireWritable();
  const int i = d->indexOf(name);
  // Only columns backed by a table column can be set. The change stays in memory until
  // UpdateBatch.
  if (d->origins[i].isEmpty())
    throw DbError(SQLITE_READONLY, QStringLiteral("field %1 is not a table column").arg(name));
  Impl::Row& r = d->current();
  r.values[size_t(i)] = value;
  r.dirty[size_t(i)] = true;
  r.changed = true;
}

// The new row is appended and becomes the current row. Unset columns are left out of its INSERT,
// and with none set it inserts DEFAULT VALUES.
void Recordset::AddNew() {
  d->requireWritable();
  Impl::Row r;
  r.values.assign(size_t(d->names.size()), QVariant());
  r.dirty.assign(size_t(d->names.size()), false);
  r.added = true;
  r.changed = true;
  d->rows.push_back(std::move(r));
  d->pos = d->rows.size() - 1;
}

void Recordset::UpdateBatch() {
  d->requireWritable();
  bool pending = false;
  // With nothing changed, it returns before even checking that the connection is still open.
  for (const auto& r : d->rows) pending = pending || r.changed;
  if (!pending) return;
  auto c = d->lock();
  if (d->table.isEmpty())
    throw DbError(SQLITE_READONLY, QStringLiteral("the recordset does not read a single table"));
  // Ends the read scope first so the batch's savepoint is its own transaction rather than part of
  // a read that commits later.
  c->endRead();
  const QString table = quoteIdent(d->table);
  // Every row's write happens inside one savepoint: any failure rolls back all of them. The rows
  // keep their flags, so a second call sends everything again.
  c->execText(QStringLiteral("SAVEPOINT vmx_batch"));
  try {
    for (auto& r : d->rows) {
      if (!r.changed) continue;
      QStringList cols;
      DbParams vals;
      for (size_t i = 0; i < r.values.size(); ++i) {
        if (!r.dirty[i]) continue;
        cols << quoteIdent(d->origins[int(i)]);
        vals << r.values[i];
      }
      if (r.added) {
        QString sql;
        if (cols.isEmpty()) {
          sql = QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(table);
        } else {
          QStringList marks;
          for (int i = 0; i < cols.size(); ++i) marks << QStringLiteral("?");
          sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table, cols.join(','), marks.join(','));
        }
        sqlite3_stmt* st = c->prepared(sql);
        ResetGuard guard{st};
        c->bind(st, vals);
        c->stepAll(st);
        // The new rowid is kept, so later edits to an added row go out as UPDATEs.
        r.rowid = sqlite3_last_insert_rowid(c->db);
      } else {
        if (!d->hasRowid)
          throw DbError(SQLITE_READONLY, QStringLiteral("changed rows of this recordset cannot be found again"));
        QStringList sets;
        for (const QString& col : cols) sets << col + QStringLiteral("=?");
        const QString sql = QStringLiteral("UPDATE %1 SET %2 WHERE rowid=?").arg(table, sets.join(','));
        vals << QVariant(qlonglong(r.rowid));
        sqlite3_stmt* st = c->prepared(sql);
        ResetGuard guard{st};
        c->bind(st, vals);
        c->stepAll(st);
      }
    }
  } catch (...) {
    try {
      c->execText(QStringLiteral("ROLLBACK TO vmx_batch; RELEASE vmx_batch"));
    } catch (...) {
    }
    throw;
  }
  // Flags are cleared only after the savepoint is released. A failed release leaves the rows
  // pending.
  c->execText(QStringLiteral("RELEASE vmx_batch"));
  for (auto& r : d->rows) {
    r.added = r.changed = false;
    std::fill(r.dirty.begin(), r.dirty.end(), false);
  }
}

// Reloads with the same SQL and values, dropping unsaved changes and returning to the first row.
void Recordset::ReQuery() { d->load(); }

// ---------------------------------------------------------------------------------------
// DbConnection

struct DbConnection::Impl {
  std::shared_ptr<Core> core;

  // Throws instead of returning a Core without a handle, so callers can use db directly.
  Core& open() const {
    if (!core || !core->db) throw DbError(SQLITE_MISUSE, QStringLiteral("the database is not open"));
    return *core;
  }
};

DbConnection::DbConnection() : d(std::make_unique<Impl>()) {}
DbConnection::~DbConnection() = default;

// Only an in-memory database, with no key and no path, can be made here. Files are opened with
// OpenDB.
void DbConnection::CreateNewDB(const QString& path) {
  if (!path.isEmpty() && path != QLatin1String(":memory:"))
    throw DbError(SQLITE_MISUSE, QStringLiteral("only in-memory databases are created here"));
  Close();
  auto core = std::make_shared<Core>();
  if (sqlite3_open_v2(":memory:", &core->db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK)
    failRaw(core->db, QStringLiteral("cannot create an in-memory database"));
  core->memory = true;
  core->path = QStringLiteral(":memory:");
  core->configure();
  core->touch();
  d->core = std::move(core);
}

#ifdef VMX_TEST_KDF_ITER
// The sanitizer test build derives keys with far fewer rounds: key derivation under the
// sanitizers costs seconds per test otherwise. Files of that build open only in that build.
static void applyTestCipherDefaults() {
  // Runs once per process, before the first open, through an in-memory connection that is then
  // closed.
  static const bool done = [] {
    sqlite3* raw = nullptr;
    if (sqlite3_open(":memory:", &raw) == SQLITE_OK)
      sqlite3_exec(raw, "PRAGMA cipher_default_kdf_iter = " VMX_TEST_KDF_ITER, nullptr, nullptr, nullptr);
    sqlite3_close(raw);
    return true;
  }();
  (void)done;
}
#else
static void applyTestCipherDefaults() {}
#endif

void DbConnection::OpenDB(const QString& path, const QString& password, bool createIfMissing) {
  applyTestCipherDefaults();
  Close();
  const QString name = QFileInfo(path).fileName();
  // A missing file is refused with ENOENT unless creation was asked for.
  if (!QFileInfo::exists(path) && !createIfMissing)
    throw DbError(SQLITE_CANTOPEN, QStringLiteral("unable to open database file %1").arg(name), path, ENOENT);
  // Converts an unencrypted file to an encrypted one, keeping a .bak, before it is opened with the
  // key. With an empty password nothing is converted and no key is set.
  if (!password.isEmpty() && isPlainDatabaseFile(path)) encryptPlainFile(path, password);
  auto core = std::make_shared<Core>();
  int flags = SQLITE_OPEN_READWRITE | (createIfMissing ? SQLITE_OPEN_CREATE : 0);
  if (sqlite3_open_v2(QFile::encodeName(path).constData(), &core->db, flags, nullptr) != SQLITE_OK)
    failRaw(core->db, QStringLiteral("cannot open %1").arg(name), path);
  if (!password.isEmpty()) {
    const QByteArray key = password.toUtf8();
    if (sqlite3_key(core->db, key.constData(), int(key.size())) != SQLITE_OK)
      failRaw(core->db, QStringLiteral("cannot key %1").arg(name), path);
  }
  core->path = path;
  // Kept so Attach can open this file on another connection.
  core->key = password.toUtf8();
  core->configure();
  core->touch();
  d->core = std::move(core);
}

void DbConnection::ReKey(const QString& password) {
  Core& c = d->open();
  // In-memory connections carry no key, so they are refused.
  if (c.memory) throw DbError(SQLITE_MISUSE, QStringLiteral("an in-memory database has no password"));
  c.endRead();
  // Ends the read scope and finalizes the cached statements before the file is rekeyed. Statements
  // held by a DbQuery wait in retired.
  c.clearCache();
  const QByteArray key = password.toUtf8();
  if (sqlite3_rekey(c.db, key.constData(), int(key.size())) != SQLITE_OK) c.fail();
  // The old key bytes are zeroed before the buffer is replaced.
  c.key.fill('\0');
  c.key = key;
  c.touch();
}

bool DbConnection::IsOpen() const { return d->core && d->core->db; }

bool DbConnection::IsMemory() const { return IsOpen() && d->core->memory; }

// Drops this connection's share of the Core. Recordsets and read scopes hold it only weakly, so
// afterwards they see a closed connection.
void DbConnection::Close() { d->core.reset(); }

void DbConnection::swap(DbConnection& other) noexcept { d.swap(other.d); }

QString DbConnection::FileName() const { return IsOpen() ? d->core->path : QString(); }

void DbConnection::Execute(const QString& sql) {
  Core& c = d->open();
  c.endRead();  // the program's own statements may be anything, a BEGIN among them
  c.execText(sql);
}

// One statement only, through the cache. A text with several statements throws here, where
// Execute(sql) would run them all.
void DbConnection::Execute(const QString& sql, const DbParams& params) {
  Core& c = d->open();
  sqlite3_stmt* st = c.prepared(sql);
  ResetGuard guard{st};
  c.bind(st, params);
  c.stepAll(st);
}

// The rows are loaded before the recordset is returned. readOnly false asks for the rowid form so
// rows can be written back.
Recordset DbConnection::OpenRecordset(const QString& sql, const DbParams& params, bool readOnly) {
  d->open();
  Recordset rs;
  rs.d->core = d->core;
  rs.d->sql = sql;
  rs.d->params = params;
  rs.d->writable = !readOnly;
  rs.d->load();
  return rs;
}

// Returns the first column of the first row; later rows are never stepped. No row and a NULL value
// both give an invalid QVariant.
QVariant DbConnection::Scalar(const QString& sql, const DbParams& params) {
  Core& c = d->open();
  sqlite3_stmt* st = c.prepared(sql);
  ResetGuard guard{st};
  c.bind(st, params);
  if (!sqlite3_stmt_readonly(st)) {
    c.endRead();
    c.touch();
  }
  const int rc = sqlite3_step(st);
  if (rc == SQLITE_ROW) return columnValue(st, 0);
  if (rc != SQLITE_DONE) c.fail();
  return QVariant();
}

// Rows touched by the most recent INSERT, UPDATE or DELETE on this connection; 0 when closed.
qint64 DbConnection::Changes() const { return IsOpen() ? sqlite3_changes(d->core->db) : 0; }

quint64 DbConnection::ChangeStamp() const { return IsOpen() ? d->core->stamp : 0; }

void DbConnection::SetSynchronous(bool on) {
  Core& c = d->open();
  c.endRead();
  InternalScope scope(c);
  c.execText(on ? QStringLiteral("PRAGMA synchronous=FULL") : QStringLiteral("PRAGMA synchronous=NORMAL"));
}

namespace {
// Names of attached databases come from the program, never from outside; still checked.
bool validSchemaName(const QString& name) {
  // 1 to 16 characters, lower-case letters, digits and underscore, starting with a letter, and
  // never main or temp. For example "res_2" passes, while "2res" and "Res" fail. Only such names
  // are written into ATTACH and DETACH texts.
  if (name.isEmpty() || name.size() > 16 || name == QLatin1String("main") || name == QLatin1String("temp"))
    return false;
  for (QChar ch : name)
    if (!((ch >= 'a' && ch <= 'z') || (ch >= '0' && ch <= '9') || ch == '_')) return false;
  return name[0] >= 'a' && name[0] <= 'z';
}
}  // namespace

quint64 DbConnection::DataVersion() {
  if (!IsOpen()) return 0;
  Core& c = *d->core;
  // Prepared afresh each time: a cached statement could be prepared again later, outside the
  // layer's own scope, where the authorizer refuses every PRAGMA.
  InternalScope scope(c);
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(c.db, "PRAGMA data_version", -1, &st, nullptr) != SQLITE_OK) c.fail();
  const int rc = sqlite3_step(st);
  const quint64 version = rc == SQLITE_ROW ? quint64(sqlite3_column_int64(st, 0)) : 0;
  sqlite3_finalize(st);
  if (rc != SQLITE_ROW) c.fail();
  return version;
}

int DbConnection::SynchronousLevel(const QString& schema) {
  Core& c = d->open();
  // "main" is allowed explicitly, because validSchemaName refuses it.
  if (schema != QLatin1String("main") && !validSchemaName(schema))
    throw DbError(SQLITE_MISUSE, QStringLiteral("not a database name: %1").arg(schema));
  InternalScope scope(c);
  sqlite3_stmt* st = nullptr;
  const QByteArray sql = QStringLiteral("PRAGMA %1.synchronous").arg(schema).toUtf8();
  if (sqlite3_prepare_v2(c.db, sql.constData(), int(sql.size()), &st, nullptr) != SQLITE_OK)
    c.fail();
  const int rc = sqlite3_step(st);
  const int level = rc == SQLITE_ROW ? sqlite3_column_int(st, 0) : -1;
  sqlite3_finalize(st);
  if (rc != SQLITE_ROW) c.fail();
  return level;
}

void DbConnection::Attach(const QString& name, const DbConnection& other) {
  Core& c = d->open();
  if (!validSchemaName(name))
    throw DbError(SQLITE_MISUSE, QStringLiteral("not a database name: %1").arg(name));
  // Only a different, open file connection can be attached; its path and key are the ones used.
  if (!other.IsOpen() || other.IsMemory() || other.d->core == d->core)
    throw DbError(SQLITE_MISUSE, QStringLiteral("only another open file can be attached"));
  const Core& o = *other.d->core;
  c.endRead();
  InternalScope scope(c);
  // The path and the key go in as bound values; the key never appears in any SQL text.
  const QByteArray sql = QStringLiteral("ATTACH DATABASE ? AS %1 KEY ?").arg(name).toUtf8();
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(c.db, sql.constData(), int(sql.size()), &st, nullptr) != SQLITE_OK)
    c.fail();
  struct Fin {
    sqlite3_stmt* s;
    ~Fin() { sqlite3_finalize(s); }
  } fin{st};
  const QByteArray file = QFile::encodeName(o.path);
  sqlite3_bind_text(st, 1, file.constData(), int(file.size()), SQLITE_TRANSIENT);
  sqlite3_bind_text(st, 2, o.key.constData(), int(o.key.size()), SQLITE_TRANSIENT);
  const int rc = sqlite3_step(st);
  // Unbinds the copied key before the statement is finalized.
  sqlite3_clear_bindings(st);
  if (rc != SQLITE_DONE) c.fail();
}

void DbConnection::Detach(const QString& name) {
  Core& c = d->open();
  if (!validSchemaName(name))
    throw DbError(SQLITE_MISUSE, QStringLiteral("not a database name: %1").arg(name));
  c.endRead();
  // Statements naming the detached tables are dropped with the whole cache.
  c.clearCache();  // statements naming the attached tables go with it
  InternalScope scope(c);
  c.execText(QStringLiteral("DETACH DATABASE %1").arg(name));
}

void DbConnection::BeginTrans() {
  Core& c = d->open();
  // BEGIN counts as read-only for SQLite, so stepAll would not end the read scope; it is ended
  // here, else BEGIN would fail inside it.
  c.endRead();
  sqlite3_stmt* st = c.prepared(QStringLiteral("BEGIN"));
  ResetGuard guard{st};
  c.stepAll(st);
}

void DbConnection::CommitTrans() {
  Core& c = d->open();
  sqlite3_stmt* st = c.prepared(QStringLiteral("COMMIT"));
  ResetGuard guard{st};
  c.stepAll(st);
}

void DbConnection::RollbackTrans() {
  Core& c = d->open();
  sqlite3_stmt* st = c.prepared(QStringLiteral("ROLLBACK"));
  ResetGuard guard{st};
  c.stepAll(st);
  // ROLLBACK also counts as read-only and takes no tick in stepAll, so the stamp is moved here:
  // the data may have changed back.
  c.touch();
}

bool DbConnection::InTransaction() const {
  // A transaction that belongs to the read scopes does not count; only one the program began
  // itself does.
  return IsOpen() && !d->core->readOpen && !sqlite3_get_autocommit(d->core->db);
}

std::unique_ptr<DbConnection> DbConnection::CopyDatabaseToMemory() {
  Core& c = d->open();
  auto copy = std::make_unique<DbConnection>();
  copy->CreateNewDB();
  sqlite3* dest = copy->handle();
  // Copies the whole main database in one step (-1 means all pages) into a fresh in-memory
  // connection. A failed copy throws, and the unique_ptr frees the new connection.
  sqlite3_backup* b = sqlite3_backup_init(dest, "main", c.db, "main");
  if (!b) failRaw(dest, QStringLiteral("cannot copy the database into memory"));
  const int rc = sqlite3_backup_step(b, -1);
  sqlite3_backup_finish(b);
  if (rc != SQLITE_DONE)
    throw DbError(rc, QString::fromUtf8(sqlite3_errstr(rc)), c.memory ? QString() : c.path, sqlite3_system_errno(c.db));
  return copy;
}

void DbConnection::Vacuum() {
  Core& c = d->open();
  // In-memory databases are left as they are.
  if (c.memory) return;
  c.endRead();
  InternalScope scope(c);  // VACUUM attaches its own work file
  c.execText(QStringLiteral("VACUUM"));
  c.touch();
}

sqlite3* DbConnection::handle() const { return IsOpen() ? d->core->db : nullptr; }

// ---------------------------------------------------------------------------------------

DbTransaction::DbTransaction(DbConnection& db) : db_(db) { db_.BeginTrans(); }

// Rolls back an uncommitted transaction. Any error is swallowed, since this may run while another
// exception unwinds.
DbTransaction::~DbTransaction() {
  if (done_) return;
  try {
    if (db_.InTransaction()) db_.RollbackTrans();
  } catch (...) {
  }
}

void DbTransaction::commit() {
  db_.CommitTrans();
  // Set only after CommitTrans returns. A commit that throws leaves the destructor to roll back.
  done_ = true;
}

void db_hook::setOnDamagedFile(std::function<void(const DbError&)> notify) {
  damagedFileObserver() = std::move(notify);
}

// ---------------------------------------------------------------------------------------
// DbQuery

DbQuery::DbQuery(DbConnection& db, const QString& sql) {
  // Keeps a plain pointer to the Core, so the connection must stay open for the query's whole
  // life.
  Core& c = db.d->open();
  core_ = &c;
  st_ = c.prepared(sql);
  if (c.held.contains(st_)) {
    // The same statement is already being read (a lookup inside another one's loop): this
    // one gets a statement of its own, dropped when it goes.
    const QByteArray text = sql.toUtf8();
    sqlite3_stmt* own = nullptr;
    if (sqlite3_prepare_v2(c.db, text.constData(), int(text.size()), &own, nullptr) != SQLITE_OK)
      c.fail();
    st_ = own;
    own_ = true;
  } else {
    // Marks the cached statement as in use, so clearCache retires it rather than finalizing it.
    c.held.insert(st_, 1);
  }
}

// A private statement is simply finalized. A cached one is reset and unbound, released from held,
// and finalized now if the cache dropped it meanwhile.
DbQuery::~DbQuery() {
  if (!st_) return;
  if (own_) {
    sqlite3_finalize(st_);
    return;
  }
  sqlite3_reset(st_);
  sqlite3_clear_bindings(st_);
  core_->held.remove(st_);
  const auto it = std::find(core_->retired.begin(), core_->retired.end(), st_);
  if (it != core_->retired.end()) {
    sqlite3_finalize(st_);
    core_->retired.erase(it);
  }
}

void DbQuery::check(int rc) {
  if (rc != SQLITE_OK) core_->fail();
}

DbQuery& DbQuery::bind(int index, QStringView text) {
  // UTF-16 straight from the string: no conversion of our own. A null text is an empty text
  // (as Execute binds it), never Null.
  const char16_t* data = text.utf16() ? text.utf16() : u"";
  // The length is in bytes: two per UTF-16 unit. SQLite copies the text.
  check(sqlite3_bind_text16(st_, index, data, int(text.size() * 2), SQLITE_TRANSIENT));
  return *this;
}

DbQuery& DbQuery::bind(int index, qint64 value) {
  check(sqlite3_bind_int64(st_, index, value));
  return *this;
}

DbQuery& DbQuery::bind(int index, double value) {
  check(sqlite3_bind_double(st_, index, value));
  return *this;
}

DbQuery& DbQuery::bindNull(int index) {
  check(sqlite3_bind_null(st_, index));
  return *this;
}

// String variants take the UTF-16 path. Every other type binds exactly as Execute binds it.
DbQuery& DbQuery::bind(int index, const QVariant& value) {
  if (value.isValid() && !value.isNull() && value.typeId() == QMetaType::QString)
    return bind(index, QStringView(*static_cast<const QString*>(value.constData())));
  check(bindValue(st_, index, value));
  return *this;
}

bool DbQuery::next() {
  // Only the first step of a run may end the read scope and take a tick, not every row.
  if (!stepped_ && !sqlite3_stmt_readonly(st_)) {
    core_->endRead();
    core_->touch();
  }
  stepped_ = true;
  const int rc = sqlite3_step(st_);
  if (rc == SQLITE_ROW) return true;
  if (rc != SQLITE_DONE) core_->fail();
  return false;
}

void DbQuery::run() {
  while (next()) {
  }
  // Resets for another run. The bindings stay, since sqlite3_reset does not clear them.
  restart();
}

DbQuery& DbQuery::bindUtf8(int index, const char* data, int size) {
  // SQLITE_STATIC: SQLite does not copy, so the caller's bytes must stay valid until they are
  // rebound or the statement is done with them.
  check(sqlite3_bind_text(st_, index, data, size, SQLITE_STATIC));
  return *this;
}

void DbQuery::restart() {
  sqlite3_reset(st_);
  stepped_ = false;
}

int DbQuery::columnCount() const { return sqlite3_column_count(st_); }

bool DbQuery::isNull(int col) const { return sqlite3_column_type(st_, col) == SQLITE_NULL; }

QVariant DbQuery::value(int col) const { return columnValue(st_, col); }

double DbQuery::real(int col) const { return sqlite3_column_double(st_, col); }

qint64 DbQuery::integer(int col) const { return sqlite3_column_int64(st_, col); }

// Returns false for a non-text cell and leaves previous untouched. For text, previous is replaced
// only when the value differs, so a run of equal values keeps reusing one QString.
bool DbQuery::sameOrText(int col, QString& previous) const {
  if (sqlite3_column_type(st_, col) != SQLITE_TEXT) return false;
  const auto* p = static_cast<const char16_t*>(sqlite3_column_text16(st_, col));
  const qsizetype n = sqlite3_column_bytes16(st_, col) / 2;
  if (!p) {
    previous = QString();
  } else if (QStringView(p, n) != QStringView(previous)) {
    previous = QString::fromUtf16(p, n);
  }
  return true;
}

QString DbQuery::text(int col) const {
  const auto* p = static_cast<const char16_t*>(sqlite3_column_text16(st_, col));
  // A NULL cell gives a null QString. A number is read as SQLite's own text form of it.
  return p ? QString::fromUtf16(p, sqlite3_column_bytes16(st_, col) / 2) : QString();
}

// ---------------------------------------------------------------------------------------
// DbReadTransaction

DbReadTransaction::DbReadTransaction(DbConnection& db) {
  if (!db.IsOpen()) return;
  core_ = db.d->core;
  Core& c = *db.d->core;
  // Only the outermost scope, on a connection not already in a transaction, issues BEGIN. Inside
  // the program's own transaction the scope joins without owning it, and readOpen stays false. A
  // failed BEGIN leaves the scopes without a transaction.
  if (c.readScopes++ > 0 || !sqlite3_get_autocommit(c.db)) return;  // already in one
  if (sqlite3_exec(c.db, "BEGIN", nullptr, nullptr, nullptr) == SQLITE_OK) c.readOpen = true;
}

DbReadTransaction::~DbReadTransaction() {
  const std::shared_ptr<Core> c = core_.lock();
  if (!c) return;
  // The last scope to end commits the read transaction, unless a write has already ended it
  // through endRead.
  if (--c->readScopes == 0) c->endRead();
}

bool DbReadTransaction::open() const {
  const std::shared_ptr<Core> c = core_.lock();
  // True only while the scopes' own read transaction is open: not when they merely joined one, and
  // not after a write ended it.
  return c && c->readOpen;
}
