// The database layer: connections to encrypted database files and in-memory databases,
// recordsets, transactions. Everything that reaches SQL from outside the program goes in as a
// bound parameter; SQL text is made only of the program's own constants.
//
// Values: a field value is a QVariant. A null QVariant (isNull()) is the database's Null;
// integers come back as qlonglong, reals as double, texts as QString, blobs as QByteArray.
#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>
#include <QVariant>
#include <QVariantList>

#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace db_detail {
struct Core;
}

using DbParams = QVariantList;

// Every failing statement raises this one error class: number 0x80040000 (negative as a
// signed 32-bit number) with the engine's message as description; the SQLite result code is
// kept beside it for the program's own decisions (for example 26, "not a database"). When
// the engine itself failed on a database file, the error also names that file and keeps the
// system's error number, so that a damaged file, a full disk or a read-only folder can be
// told to the user as what it is.
class DbError : public std::exception {
 public:
  static constexpr int kNumber = static_cast<int>(0x80040000u);  // -2147221504
  DbError(int sqliteCode, QString description, QString file = QString(), int systemErrno = 0);
  int number() const { return kNumber; }
  int sqliteCode() const { return code_; }
  const QString& description() const { return description_; }
  // The database file the engine failed on; empty for in-memory databases and for the
  // layer's own refusals (a read-only recordset, a wrong number of values...).
  const QString& file() const { return file_; }
  // errno of the system call that failed under the engine (ENOSPC, EACCES...), 0 when none.
  int systemErrno() const { return errno_; }
  const char* what() const noexcept override { return what_.c_str(); }

 private:
  int code_;
  QString description_;
  QString file_;
  int errno_;
  std::string what_;
};

class DbConnection;
class DbQuery;
class DbReadTransaction;

namespace db_hook {
// Called with each failure that finds the pages of a database file damaged, before it is
// raised: so the program can tell the user even where the failing statement's caller passes
// errors over in silence. Unset: nothing is called.
void setOnDamagedFile(std::function<void(const DbError&)> notify);
}  // namespace db_hook

// The rows of one SELECT, read forward; fields by name (any case) or 0-based position.
// A recordset opened writable on a single table can also change fields, append rows and
// write them back, and be re-queried.
class Recordset {
 public:
  Recordset();
  Recordset(Recordset&&) noexcept;
  Recordset& operator=(Recordset&&) noexcept;
  ~Recordset();

  bool EOF_() const;               // end-of-rows test
  void MoveNext();                 // past the last row it stays at the end
  void MoveFirst();
  int RecordCount() const;         // number of rows of the whole result
  int FieldCount() const;
  QString FieldName(int index) const;
  QVariant Field(const QString& name) const;   // unknown name, or no current row, raises DbError
  QVariant Field(int index) const;
  bool Writable() const;
  void SetField(const QString& name, const QVariant& value);  // writable recordsets only
  void AddNew();                   // appends an empty row and makes it current
  void UpdateBatch();              // writes appended and changed rows back, all or nothing
  void ReQuery();                  // runs the same SELECT again; unsaved edits are dropped

 private:
  friend class DbConnection;
  struct Impl;
  std::unique_ptr<Impl> d;
};

class DbConnection {
 public:
  DbConnection();
  ~DbConnection();
  DbConnection(const DbConnection&) = delete;
  DbConnection& operator=(const DbConnection&) = delete;

  void CreateNewDB(const QString& path = QStringLiteral(":memory:"));  // new in-memory database
  // Opens an existing database file with the password; a missing file raises DbError unless
  // createIfMissing (then a new empty encrypted file is made). A file found unencrypted is
  // first encrypted in place (through a temporary file beside it, original kept as ".bak").
  // A file that does not open with the password raises DbError with SQLite code 26
  // (SQLITE_NOTADB) at its first statement.
  void OpenDB(const QString& path, const QString& password, bool createIfMissing = false);
  void ReKey(const QString& password);
  bool IsOpen() const;
  bool IsMemory() const;
  void Close();
  // Exchanges what the two connections hold (the open database, its statements and state):
  // a file opened on a connection of another thread is handed to the one the program uses.
  void swap(DbConnection& other) noexcept;
  QString FileName() const;  // the file's path, ":memory:" for in-memory, empty when closed

  // The program's own SQL: one statement or several separated by ";", no values.
  void Execute(const QString& sql);
  // One statement with bound values (prepared once per SQL text and reused).
  void Execute(const QString& sql, const DbParams& params);
  Recordset OpenRecordset(const QString& sql, const DbParams& params = {}, bool readOnly = true);
  // First column of the first row, or a null QVariant when there is no row.
  QVariant Scalar(const QString& sql, const DbParams& params = {});
  qint64 Changes() const;
  // Changes whenever the database is opened or written through this connection, and is never
  // reused by any other connection: equal stamps mean "nothing written since" (used to skip
  // rebuilding an in-memory copy that is still current).
  quint64 ChangeStamp() const;
  // The file's data version: moves whenever another connection (of this program or another)
  // commits a change to the main database; writes through this connection leave it, they move
  // ChangeStamp. Together the two tell whether anything in the file may have changed. 0 when
  // the connection is closed.
  quint64 DataVersion();
  // The import switch. On: every commit is flushed to the disk in full (FULL). Off, for a bulk
  // import in one transaction: the file is still flushed at each commit's critical moments
  // (NORMAL), so a power loss never leaves it damaged; it is never turned off altogether.
  // Not inside a transaction.
  void SetSynchronous(bool on);
  // The flush level of one database of the connection ("main", or an attached one's name):
  // 0 off, 1 normal, 2 full, 3 extra.
  int SynchronousLevel(const QString& schema = QStringLiteral("main"));

  // Attaches the file that `other` holds open, with its key, under `name` (lower-case letters,
  // digits and "_", not "main" or "temp"): the statements of this connection may then name its
  // tables as name.table, and one transaction here commits the writes to both files together
  // (all or nothing, even across a crash: the files keep a rollback journal). Not inside a
  // transaction.
  void Attach(const QString& name, const DbConnection& other);
  void Detach(const QString& name);

  void BeginTrans();
  void CommitTrans();
  void RollbackTrans();
  bool InTransaction() const;

  // A new connection holding an in-memory copy of the whole database.
  std::unique_ptr<DbConnection> CopyDatabaseToMemory();
  void Vacuum();  // compacts the file

  sqlite3* handle() const;

 private:
  friend class DbQuery;
  friend class DbReadTransaction;
  struct Impl;
  std::unique_ptr<Impl> d;
};

// One statement of a connection for the program's frequent lookups: prepared once per SQL text
// (the connection keeps it), values bound by position with their own types, rows stepped one
// at a time and only the columns asked for read, with no record set in between. Reset and
// unbound when it goes; let it go before its connection is closed. Failures raise DbError.
class DbQuery {
 public:
  DbQuery(DbConnection& db, const QString& sql);
  ~DbQuery();
  DbQuery(const DbQuery&) = delete;
  DbQuery& operator=(const DbQuery&) = delete;

  // Positions from 1. A variant is bound as Execute binds it.
  DbQuery& bind(int index, QStringView text);
  DbQuery& bind(int index, const QString& text) { return bind(index, QStringView(text)); }
  DbQuery& bind(int index, qint64 value);
  DbQuery& bind(int index, int value) { return bind(index, qint64(value)); }
  DbQuery& bind(int index, double value);
  DbQuery& bind(int index, const QVariant& value);
  DbQuery& bindNull(int index);
  // UTF-8 text the caller keeps, unchanged, until the statement has run.
  DbQuery& bindUtf8(int index, const char* data, int size);

  bool next();     // the next row; false past the last
  void run();      // a statement without rows, to its end; then ready to run again
  void restart();  // back before the first row, the values kept bound

  // Columns of the current row, from 0.
  int columnCount() const;
  bool isNull(int col) const;
  QVariant value(int col) const;  // as a recordset's field gives it
  double real(int col) const;
  qint64 integer(int col) const;
  QString text(int col) const;
  // A text column's text as `previous` when they are the same (shared, nothing made), else made
  // anew; false for a column that is not text (read it with value()). For long runs of rows that
  // repeat a name.
  bool sameOrText(int col, QString& previous) const;

 private:
  void check(int rc);
  db_detail::Core* core_ = nullptr;
  sqlite3_stmt* st_ = nullptr;
  bool own_ = false;
  bool stepped_ = false;
};

// One read transaction on a connection while the object lives: a run of lookups (a pass over
// the board) takes the file's lock and checks its page cache once instead of at every
// statement, and reads one consistent state of the file. Nested scopes share the outermost.
// A write through the connection meanwhile (any statement that changes the file, a
// transaction, an attach) first ends the read transaction: the write keeps its own
// transaction and flush, as without the scope, and the lookups after it go on without one.
// Nothing happens on a closed connection, or one already inside a transaction.
class DbReadTransaction {
 public:
  explicit DbReadTransaction(DbConnection& db);
  ~DbReadTransaction();
  DbReadTransaction(const DbReadTransaction&) = delete;
  DbReadTransaction& operator=(const DbReadTransaction&) = delete;
  // Whether the scope's read transaction is still open.
  bool open() const;

 private:
  std::weak_ptr<db_detail::Core> core_;  // a connection closed meanwhile ends the read itself
};

// Rolls back on scope exit unless committed: no write is ever left half done.
class DbTransaction {
 public:
  explicit DbTransaction(DbConnection& db);
  ~DbTransaction();
  void commit();

 private:
  DbConnection& db_;
  bool done_ = false;
};
