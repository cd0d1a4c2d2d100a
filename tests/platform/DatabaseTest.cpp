#include "platform/Database.h"
#include "support/DamagedFiles.h"
#include "support/TestEnv.h"

#include <sqlcipher/sqlite3.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <cerrno>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>

namespace {

const QString kPassword = QStringLiteral("test_password_21chars");

QByteArray head16(const QString& path) {
  QFile f(path);
  EXPECT_TRUE(f.open(QIODevice::ReadOnly));
  return f.read(16);
}

QByteArray fileBytes(const QString& path) {
  QFile f(path);
  EXPECT_TRUE(f.open(QIODevice::ReadOnly));
  return f.readAll();
}

bool isPlainHeader(const QByteArray& h) { return h == QByteArray("SQLite format 3\0", 16); }

// An unencrypted database file made straight through the engine, as an older release or
// another tool would leave it.
void makePlainFile(const QString& path, const char* sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(QFile::encodeName(path).constData(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(db);
}

QString newFile(DbConnection& db, const QString& dir, const QString& name) {
  const QString path = testenv::makeDir(dir) + "/" + name;
  db.OpenDB(path, kPassword, true);
  db.Execute("CREATE TABLE t (id INTEGER PRIMARY KEY, name TEXT NOT NULL, q REAL, UNIQUE(name));"
             "INSERT INTO t (name, q) VALUES ('uno', 1.5); INSERT INTO t (name, q) VALUES ('due', NULL);");
  return path;
}

int statementsOn(sqlite3* db) {
  int n = 0;
  for (sqlite3_stmt* s = sqlite3_next_stmt(db, nullptr); s; s = sqlite3_next_stmt(db, s)) ++n;
  return n;
}

}  // namespace

TEST(Database, FileReopensWithItsPasswordAndRefusesAnother) {
  QString path;
  {
    DbConnection db;
    path = newFile(db, "reopen", "a.db");
  }
  EXPECT_FALSE(isPlainHeader(head16(path)));
  const QByteArray before = fileBytes(path);

  DbConnection ok;
  ok.OpenDB(path, kPassword);
  EXPECT_EQ(ok.Scalar("SELECT count(*) FROM t").toLongLong(), 2);
  ok.Close();

  DbConnection wrong;
  wrong.OpenDB(path, "another_password_here");  // opening itself does not read the file
  try {
    wrong.Scalar("SELECT count(*) FROM t");
    FAIL() << "a wrong password must fail at the first statement";
  } catch (const DbError& e) {
    EXPECT_EQ(e.sqliteCode(), SQLITE_NOTADB);
    EXPECT_EQ(e.number(), -2147221504);
    EXPECT_EQ(e.description(), "file is encrypted or is not a database");
    EXPECT_FALSE(e.description().contains("another_password"));
  }
  wrong.Close();
  // The file is neither converted nor rewritten, and no backup appears.
  EXPECT_EQ(fileBytes(path), before);
  EXPECT_FALSE(QFileInfo::exists(path + ".bak"));
}

TEST(Database, MissingFileIsAnErrorUnlessCreationIsAsked) {
  const QString path = testenv::makeDir("missing") + "/none.db";
  DbConnection db;
  EXPECT_THROW(db.OpenDB(path, kPassword), DbError);
  EXPECT_FALSE(QFileInfo::exists(path));
  EXPECT_FALSE(db.IsOpen());
}

TEST(Database, UnencryptedFileIsConvertedKeepingRowsAndBackup) {
  const QString path = testenv::makeDir("plain") + "/velmo.db";
  makePlainFile(path,
                "CREATE TABLE palinsesti (datac TEXT, sq1c TEXT, q1 REAL);"
                "CREATE INDEX idxpdatac ON palinsesti (datac);"
                "INSERT INTO palinsesti VALUES ('2024/03/01', 'Roma', 1.85);"
                "INSERT INTO palinsesti VALUES ('2024/03/02', 'L''Aquila', NULL);"
                "PRAGMA user_version = 7;");
  const QByteArray original = fileBytes(path);
  ASSERT_TRUE(isPlainHeader(original.left(16)));

  DbConnection db;
  db.OpenDB(path, kPassword);
  auto rs = db.OpenRecordset("SELECT datac, sq1c, q1 FROM palinsesti ORDER BY datac");
  ASSERT_EQ(rs.RecordCount(), 2);
  EXPECT_EQ(rs.Field("sq1c").toString(), "Roma");
  EXPECT_DOUBLE_EQ(rs.Field("q1").toDouble(), 1.85);
  rs.MoveNext();
  EXPECT_EQ(rs.Field("sq1c").toString(), "L'Aquila");
  EXPECT_TRUE(rs.Field("q1").isNull());
  EXPECT_EQ(db.Scalar("SELECT count(*) FROM sqlite_master WHERE name='idxpdatac'").toLongLong(), 1);
  db.Close();

  EXPECT_FALSE(isPlainHeader(head16(path)));
  EXPECT_EQ(fileBytes(path + ".bak"), original);
  EXPECT_FALSE(QFileInfo::exists(path + ".vmxenc"));

  // The converted file opens like any other: no second conversion, no second backup.
  db.OpenDB(path, kPassword);
  EXPECT_EQ(db.Scalar("SELECT count(*) FROM palinsesti").toLongLong(), 2);
  db.Close();
  const QStringList left = QDir(QFileInfo(path).absolutePath()).entryList(QDir::Files);
  EXPECT_EQ(left, QStringList({"velmo.db", "velmo.db.bak"}));
}

TEST(Database, MemoryCopyDoesNotSeeLaterChangesOfTheFile) {
  DbConnection db;
  newFile(db, "copy", "a.db");
  auto copy = db.CopyDatabaseToMemory();
  ASSERT_TRUE(copy->IsMemory());
  db.Execute("INSERT INTO t (name) VALUES ('tre'); DELETE FROM t WHERE name='uno'");
  EXPECT_EQ(db.Scalar("SELECT count(*) FROM t").toLongLong(), 2);
  auto rs = copy->OpenRecordset("SELECT name FROM t ORDER BY id");
  ASSERT_EQ(rs.RecordCount(), 2);
  EXPECT_EQ(rs.Field(0).toString(), "uno");
  // And the copy's own writes stay in memory.
  copy->Execute("DELETE FROM t");
  EXPECT_EQ(db.Scalar("SELECT count(*) FROM t WHERE name='due'").toLongLong(), 1);
}

TEST(Database, FailingStatementRaisesTheLayersNumberWithTheEnginesText) {
  DbConnection db;
  db.CreateNewDB();
  try {
    db.Execute("SELEC 1");
    FAIL();
  } catch (const DbError& e) {
    EXPECT_EQ(e.number(), -2147221504);
    EXPECT_EQ(e.description(), "near \"SELEC\": syntax error");
    EXPECT_EQ(e.sqliteCode(), SQLITE_ERROR);
    EXPECT_STREQ(e.what(), "near \"SELEC\": syntax error");
  }
  EXPECT_THROW(db.OpenRecordset("SELEC 1"), DbError);
  EXPECT_THROW(db.Scalar("SELECT * FROM nowhere"), DbError);
}

TEST(Database, StatementsFromOutsideCannotAttachPragmaOrExport) {
  const QString dir = testenv::makeDir("attach");
  const QString target = dir + "/created.db";
  DbConnection file;
  newFile(file, "attachsrc", "a.db");
  DbConnection memory;
  memory.CreateNewDB();
  struct Case {
    QString sql;
    DbParams params;
  };
  const Case cases[] = {
      {"ATTACH DATABASE '" + target + "' AS x", {}},
      {"ATTACH DATABASE ? AS x KEY ?", {target, QString("k")}},
      {"DETACH DATABASE main", {}},
      {"PRAGMA rekey = 'other'", {}},
      {"PRAGMA key = 'other'", {}},
      {"PRAGMA writable_schema = 1", {}},
      {"SELECT sqlcipher_export('main')", {}},
      {"SELECT load_extension('/nonexistent/lib.so')", {}},
  };
  for (DbConnection* db : {&file, &memory}) {
    for (const Case& c : cases) {
      try {
        if (c.params.isEmpty())
          db->Execute(c.sql);
        else
          db->Execute(c.sql, c.params);
        ADD_FAILURE() << "accepted: " << c.sql.toStdString();
      } catch (const DbError& e) {
        EXPECT_TRUE(e.description().startsWith("not authorized")) << c.sql.toStdString() << ": " << e.what();
      }
    }
  }
  EXPECT_FALSE(QFileInfo::exists(target));
  EXPECT_EQ(file.Scalar("SELECT count(*) FROM t").toLongLong(), 2);  // still the same key
}

TEST(Database, MultiRowWriteFailingHalfWayLeavesTheTableAsItWas) {
  DbConnection db;
  newFile(db, "tx", "a.db");
  const QStringList names = {"tre", "quattro", "uno", "cinque"};  // "uno" breaks UNIQUE
  db.SetSynchronous(false);  // the import switch: the layer's own PRAGMA passes its guard
  try {
    DbTransaction t(db);
    for (const QString& n : names) db.Execute("INSERT INTO t (name) VALUES (?)", {n});
    t.commit();
    FAIL();
  } catch (const DbError& e) {
    EXPECT_EQ(e.sqliteCode(), SQLITE_CONSTRAINT);
  }
  EXPECT_FALSE(db.InTransaction());
  auto rs = db.OpenRecordset("SELECT name FROM t ORDER BY id");
  ASSERT_EQ(rs.RecordCount(), 2);
  EXPECT_EQ(rs.Field("NAME").toString(), "uno");

  {
    DbTransaction t(db);
    EXPECT_TRUE(db.InTransaction());
    db.Execute("INSERT INTO t (name) VALUES (?)", {QString("tre")});
    t.commit();
  }
  db.SetSynchronous(true);
  EXPECT_FALSE(db.InTransaction());
  EXPECT_EQ(db.Scalar("SELECT count(*) FROM t").toLongLong(), 3);
}

TEST(Database, BoundValuesStayValuesAndKeepTheirType) {
  DbConnection db;
  db.CreateNewDB();
  db.Execute("CREATE TABLE v (n INTEGER, s TEXT, r REAL, b BLOB)");
  const QString hostile = "x'); DROP TABLE v; --";
  db.Execute("INSERT INTO v VALUES (?,?,?,?)", {5, hostile, 2.5, QByteArray("\0\1", 2)});
  db.Execute("INSERT INTO v VALUES (?,?,?,?)", {QVariant(), QString(""), QVariant(), QVariant()});
  auto rs = db.OpenRecordset("SELECT * FROM v WHERE n=? AND s=?", {5, hostile});
  ASSERT_EQ(rs.RecordCount(), 1);
  EXPECT_EQ(rs.Field("n").typeId(), QMetaType::LongLong);
  EXPECT_EQ(rs.Field("s").toString(), hostile);
  EXPECT_EQ(rs.Field("r").typeId(), QMetaType::Double);
  EXPECT_EQ(rs.Field("b").toByteArray(), QByteArray("\0\1", 2));
  // A null value is Null; an empty text is an empty text, not Null.
  auto rs2 = db.OpenRecordset("SELECT n, s FROM v WHERE n IS NULL");
  ASSERT_EQ(rs2.RecordCount(), 1);
  EXPECT_TRUE(rs2.Field("n").isNull());
  EXPECT_FALSE(rs2.Field("s").isNull());
  EXPECT_EQ(rs2.Field("s").toString(), "");
  // A statement with values is one statement, and takes exactly its number of values.
  EXPECT_THROW(db.Execute("DELETE FROM v WHERE n=?; DROP TABLE v", {5}), DbError);
  EXPECT_THROW(db.Execute("DELETE FROM v WHERE n=?", {}), DbError);
  EXPECT_EQ(db.Scalar("SELECT count(*) FROM v").toLongLong(), 2);
}

TEST(Database, SeveralStatementsInOneTextAndPreparedOncePerShape) {
  DbConnection db;
  db.CreateNewDB();
  db.Execute("CREATE TABLE a (x INTEGER);\n INSERT INTO a VALUES (1);  INSERT INTO a VALUES (2);;  ");
  EXPECT_EQ(db.Scalar("SELECT sum(x) FROM a").toLongLong(), 3);
  for (int i = 0; i < 50; ++i) db.Execute("INSERT INTO a VALUES (?)", {i});
  for (int i = 0; i < 50; ++i) db.Scalar("SELECT count(*) FROM a WHERE x>?", {i});
  // One prepared statement per SQL text, kept ready for the next call.
  EXPECT_EQ(statementsOn(db.handle()), 3);
  EXPECT_EQ(db.Scalar("SELECT count(*) FROM a").toLongLong(), 52);
  EXPECT_TRUE(db.Scalar("SELECT x FROM a WHERE x>1000").isNull());
}

TEST(Database, RecordsetFieldsByNameInAnyCaseAndByPosition) {
  DbConnection db;
  db.CreateNewDB();
  db.Execute("CREATE TABLE t (IDcasa INTEGER, Squadra TEXT); INSERT INTO t VALUES (7, 'Roma');");
  auto rs = db.OpenRecordset("SELECT * FROM t");
  EXPECT_EQ(rs.RecordCount(), 1);
  EXPECT_EQ(rs.FieldCount(), 2);
  EXPECT_EQ(rs.FieldName(0), "IDcasa");
  EXPECT_EQ(rs.Field("idcasa").toLongLong(), 7);
  EXPECT_EQ(rs.Field("IDCASA").toLongLong(), 7);
  EXPECT_EQ(rs.Field(1).toString(), "Roma");
  EXPECT_THROW(rs.Field("nome"), DbError);
  EXPECT_THROW(rs.Field(2), DbError);
  EXPECT_THROW(rs.SetField("squadra", "Lazio"), DbError);  // read-only
  rs.MoveNext();
  EXPECT_TRUE(rs.EOF_());
  EXPECT_THROW(rs.Field("squadra"), DbError);
  rs.MoveNext();  // stays at the end
  EXPECT_TRUE(rs.EOF_());
  rs.MoveFirst();
  EXPECT_EQ(rs.Field("squadra").toString(), "Roma");
}

TEST(Database, WritableRecordsetWritesBackAndRequeries) {
  DbConnection db;
  newFile(db, "rsw", "a.db");
  auto rs = db.OpenRecordset("SELECT * FROM t WHERE q IS NULL OR q > ?", {1.0}, false);
  ASSERT_EQ(rs.RecordCount(), 2);
  ASSERT_TRUE(rs.Writable());
  rs.SetField("Q", 9.5);  // first row, "uno"
  rs.AddNew();
  rs.SetField("name", "tre");
  rs.SetField("q", 3.0);
  rs.AddNew();
  rs.SetField("name", "quattro");
  EXPECT_EQ(rs.RecordCount(), 4);
  // Nothing is written before UpdateBatch.
  EXPECT_EQ(db.Scalar("SELECT count(*) FROM t").toLongLong(), 2);
  rs.UpdateBatch();

  auto check = db.OpenRecordset("SELECT name, q FROM t ORDER BY id");
  ASSERT_EQ(check.RecordCount(), 4);
  EXPECT_DOUBLE_EQ(check.Field("q").toDouble(), 9.5);
  check.MoveNext();
  EXPECT_EQ(check.Field("name").toString(), "due");
  EXPECT_TRUE(check.Field("q").isNull());
  check.MoveNext();
  EXPECT_EQ(check.Field("name").toString(), "tre");
  check.MoveNext();
  EXPECT_EQ(check.Field("name").toString(), "quattro");

  db.Execute("INSERT INTO t (name, q) VALUES ('cinque', 5)");
  rs.ReQuery();
  EXPECT_EQ(rs.RecordCount(), 5);
  EXPECT_FALSE(rs.EOF_());
  EXPECT_EQ(rs.Field("name").toString(), "uno");

  // A batch that fails part-way writes nothing (name is NOT NULL and UNIQUE).
  rs.SetField("name", "uno bis");
  rs.AddNew();
  rs.SetField("name", "due");
  EXPECT_THROW(rs.UpdateBatch(), DbError);
  EXPECT_EQ(db.Scalar("SELECT count(*) FROM t").toLongLong(), 5);
  EXPECT_EQ(db.Scalar("SELECT count(*) FROM t WHERE name='uno'").toLongLong(), 1);
  EXPECT_FALSE(db.InTransaction());
}

TEST(Database, AppendOnlyRecordsetOverAnEmptyTable) {
  DbConnection db;
  db.CreateNewDB();
  db.Execute("CREATE TABLE sistemiok (sisid INTEGER, id INTEGER PRIMARY KEY, casa TEXT, quota REAL)");
  auto rs = db.OpenRecordset("SELECT * FROM sistemiok", {}, false);
  EXPECT_TRUE(rs.EOF_());
  for (int i = 1; i <= 3; ++i) {
    rs.AddNew();
    rs.SetField("sisid", i);
    rs.SetField("casa", QString("Squadra %1").arg(i));
    rs.SetField("quota", 1.5 * i);
  }
  rs.UpdateBatch();
  EXPECT_EQ(db.Scalar("SELECT sum(sisid) FROM sistemiok").toLongLong(), 6);
  EXPECT_EQ(db.Scalar("SELECT casa FROM sistemiok WHERE id=3").toString(), "Squadra 3");
}

TEST(Database, RecordsetOutlivingItsConnectionFailsCleanly) {
  Recordset rs;
  {
    DbConnection db;
    db.CreateNewDB();
    db.Execute("CREATE TABLE a (x); INSERT INTO a VALUES (1)");
    rs = db.OpenRecordset("SELECT x FROM a", {}, false);
  }
  EXPECT_EQ(rs.Field("x").toLongLong(), 1);  // rows already read stay readable
  EXPECT_THROW(rs.ReQuery(), DbError);
  rs.SetField("x", 2);
  EXPECT_THROW(rs.UpdateBatch(), DbError);
}

TEST(Database, ReKeyAndVacuum) {
  QString path;
  {
    DbConnection db;
    path = newFile(db, "rekey", "a.db");
    db.BeginTrans();
    for (int i = 0; i < 3000; ++i) db.Execute("INSERT INTO t (name) VALUES (?)", {QString("name %1 with some padding text").arg(i)});
    db.CommitTrans();
    db.Execute("DELETE FROM t WHERE name LIKE 'name %'");
    const qint64 big = QFileInfo(path).size();
    db.Vacuum();
    EXPECT_LT(QFileInfo(path).size(), big / 2);
    db.ReKey("the_new_password_0001");
  }
  DbConnection old;
  old.OpenDB(path, kPassword);
  EXPECT_THROW(old.Scalar("SELECT count(*) FROM t"), DbError);
  old.Close();
  DbConnection fresh;
  fresh.OpenDB(path, "the_new_password_0001");
  EXPECT_EQ(fresh.Scalar("SELECT count(*) FROM t").toLongLong(), 2);
  EXPECT_FALSE(isPlainHeader(head16(path)));
}

TEST(Database, ChangeStampMovesOnWritesOnly) {
  DbConnection db;
  newFile(db, "stamp", "a.db");
  const quint64 s0 = db.ChangeStamp();
  db.Scalar("SELECT count(*) FROM t");
  db.OpenRecordset("SELECT * FROM t");
  EXPECT_EQ(db.ChangeStamp(), s0);
  db.Execute("UPDATE t SET q=2 WHERE name=?", {QString("due")});
  EXPECT_GT(db.ChangeStamp(), s0);
  DbConnection other;
  other.CreateNewDB();
  EXPECT_NE(other.ChangeStamp(), db.ChangeStamp());
}

// The data version tells a reader that someone else wrote the file: its own writes and every
// read leave it, a commit by another connection moves it. Closed, it is 0.
TEST(Database, DataVersionMovesOnOtherConnectionsCommits) {
  DbConnection db;
  const QString path = newFile(db, "dataversion", "a.db");
  DbConnection other;
  other.OpenDB(path, kPassword);
  const quint64 v0 = db.DataVersion();
  db.Scalar("SELECT count(*) FROM t");
  db.Execute("UPDATE t SET q=3 WHERE name=?", {QString("uno")});
  EXPECT_EQ(db.DataVersion(), v0);
  other.Execute("UPDATE t SET q=4 WHERE name=?", {QString("uno")});
  const quint64 v1 = db.DataVersion();
  EXPECT_NE(v1, v0);
  EXPECT_EQ(db.DataVersion(), v1);
  // A write that is rolled back commits nothing: the version stays.
  other.BeginTrans();
  other.Execute("UPDATE t SET q=5 WHERE name=?", {QString("uno")});
  other.RollbackTrans();
  EXPECT_EQ(db.DataVersion(), v1);
  db.Close();
  EXPECT_EQ(db.DataVersion(), 0u);
}

// A failure of the file under a statement names that file and keeps the system's error
// number, so that the program can tell a damaged file, a full disk or a read-only file.
TEST(Database, FileFailuresNameTheFileAndTheirCause) {
  QString path;
  {
    DbConnection db;
    path = newFile(db, "faults", "f.db");
    db.Execute("CREATE TABLE big (b BLOB)");
    db.Execute("WITH RECURSIVE c(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM c WHERE i < 40) "
               "INSERT INTO big SELECT randomblob(500) FROM c");
  }
  {
    // Full: the file may not grow.
    DbConnection db;
    db.OpenDB(path, kPassword);
    testenv::diskFullFrom(db);
    try {
      db.Execute("INSERT INTO big VALUES (randomblob(5000))");
      FAIL() << "the file grew";
    } catch (const DbError& e) {
      EXPECT_EQ(e.sqliteCode(), SQLITE_FULL);
      EXPECT_EQ(e.file(), path);
    }
    EXPECT_EQ(db.Scalar("SELECT count(*) FROM big").toInt(), 40);
  }
  {
    DbConnection db;
    db.OpenDB(path, kPassword);
    testenv::readOnlyFrom(db);
    try {
      db.Execute("DELETE FROM big");
      FAIL() << "a read-only file was written";
    } catch (const DbError& e) {
      EXPECT_EQ(e.sqliteCode(), SQLITE_READONLY);
      EXPECT_EQ(e.file(), path);
    }
  }
  // Damaged pages: the file still opens with its password, the first read of a damaged page fails.
  testenv::damagePagesAfterFirst(path);
  {
    DbConnection db;
    db.OpenDB(path, kPassword);
    EXPECT_NO_THROW(db.Scalar("SELECT count(*) FROM sqlite_master"));
    try {
      db.Scalar("SELECT sum(length(b)) FROM big");
      FAIL() << "a damaged page was read";
    } catch (const DbError& e) {
      EXPECT_EQ(e.sqliteCode(), SQLITE_CORRUPT);
      EXPECT_EQ(e.file(), path);
      EXPECT_EQ(e.description(), "database disk image is malformed");
    }
  }
  // A missing file is named with the system's "no such file".
  try {
    DbConnection db;
    db.OpenDB(path + ".none", kPassword);
    FAIL();
  } catch (const DbError& e) {
    EXPECT_EQ(e.sqliteCode(), SQLITE_CANTOPEN);
    EXPECT_EQ(e.file(), path + ".none");
    EXPECT_EQ(e.systemErrno(), ENOENT);
  }
  // In-memory databases and the layer's own refusals name no file.
  DbConnection mem;
  mem.CreateNewDB();
  try {
    mem.Execute("SELECT * FROM nowhere");
    FAIL();
  } catch (const DbError& e) {
    EXPECT_TRUE(e.file().isEmpty());
  }
  mem.Execute("CREATE TABLE t (name TEXT); INSERT INTO t VALUES ('uno')");
  Recordset rs = mem.OpenRecordset("SELECT name FROM t");
  try {
    rs.SetField("name", "x");
    FAIL();
  } catch (const DbError& e) {
    EXPECT_EQ(e.sqliteCode(), SQLITE_READONLY);
    EXPECT_TRUE(e.file().isEmpty());
  }
}

// The folder refuses new files (as for an ordinary user in a folder that is not theirs): a
// write cannot make its journal, and the error keeps the system's "permission denied".
TEST(Database, AWriteInAFolderWithoutTheRightToWriteKeepsTheSystemsReason) {
  const QString dir = testenv::makeDir("nowrite");
  const QString path = dir + "/f.db";
  {
    DbConnection db;
    db.OpenDB(path, kPassword, true);
    db.Execute("CREATE TABLE t (x)");
  }
  const auto all = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther |
                   QFile::WriteOther;
  ASSERT_TRUE(QFile::setPermissions(path, all));
  const auto passable = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther;
  ASSERT_TRUE(QFile::setPermissions(testenv::root(), passable));
  ASSERT_TRUE(QFile::setPermissions(dir, passable | QFile::ReadGroup | QFile::ReadOther));
  // The permission bits do not stop the superuser: the write then runs in a child process
  // that has given up the superuser's rights.
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(2);
    try {
      DbConnection db;
      db.OpenDB(path, kPassword);
      db.Execute("INSERT INTO t VALUES (1)");
      _exit(3);
    } catch (const DbError& e) {
      const int code = e.sqliteCode() & 0xff;
      _exit(code == SQLITE_CANTOPEN && e.systemErrno() == EACCES && e.file() == path ? 0 : 4);
    }
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  QFile::setPermissions(testenv::root(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST(Database, ImportSwitchNeverTurnsFlushingOff) {
  DbConnection db;
  newFile(db, "sync", "a.db");
  // Engine levels: 0 off, 1 normal, 2 full.
  db.SetSynchronous(false);
  EXPECT_EQ(db.SynchronousLevel(), 1);
  db.SetSynchronous(true);
  EXPECT_EQ(db.SynchronousLevel(), 2);
  EXPECT_THROW(db.SynchronousLevel("x; PRAGMA synchronous=OFF"), DbError);
}

TEST(Database, AttachedFileCommitsWithTheMainOneOrNotAtAll) {
  DbConnection a, b;
  newFile(a, "attach", "a.db");
  // The attached file has a key of its own: Attach must use that one.
  const QString pathB = testenv::makeDir("attach-b") + "/b.db";
  b.OpenDB(pathB, QStringLiteral("another_password_21ch"), true);
  b.Execute("CREATE TABLE u (v TEXT); INSERT INTO u VALUES ('old');");

  a.Attach("other", b);
  {
    DbTransaction t(a);
    a.Execute("UPDATE t SET name = ? WHERE name = 'uno'", {QString("new")});
    a.Execute("UPDATE other.u SET v = ?", {QString("new")});
    // not committed: both writes go back together
  }
  EXPECT_EQ(b.Scalar("SELECT v FROM u").toString(), "old");
  EXPECT_EQ(a.Scalar("SELECT count(*) FROM t WHERE name = 'uno'").toLongLong(), 1);
  EXPECT_GE(a.SynchronousLevel("other"), 1);
  {
    DbTransaction t(a);
    a.Execute("UPDATE t SET name = ? WHERE name = 'uno'", {QString("new")});
    a.Execute("UPDATE other.u SET v = ?", {QString("new")});
    t.commit();
  }
  a.Detach("other");
  EXPECT_EQ(b.Scalar("SELECT v FROM u").toString(), "new");  // seen through b's own connection
  EXPECT_EQ(a.Scalar("SELECT count(*) FROM t WHERE name = 'new'").toLongLong(), 1);
  EXPECT_THROW(a.Scalar("SELECT v FROM other.u"), DbError);  // detached

  // The layer's own attachment does not open the door to statements from elsewhere.
  try {
    a.Execute("ATTACH DATABASE ? AS x KEY ?", {pathB, QString("another_password_21ch")});
    ADD_FAILURE() << "accepted";
  } catch (const DbError& e) {
    EXPECT_TRUE(e.description().startsWith("not authorized")) << e.what();
  }
  for (const char* bad : {"main", "temp", "x y", "Other", "a;DETACH main", ""})
    EXPECT_THROW(a.Attach(QString::fromLatin1(bad), b), DbError) << bad;
  EXPECT_THROW(a.Attach("self", a), DbError);
  DbConnection memory;
  memory.CreateNewDB();
  EXPECT_THROW(a.Attach("mem", memory), DbError);
}

namespace {

// A file-system layer over the engine's own that kills the process at its n-th write, flush,
// truncation or deletion once armed: a crash at each step of a commit, with no timing involved.
namespace killvfs {

sqlite3_vfs* base = nullptr;
sqlite3_vfs vfs;
int countdown = 0;  // 0: disarmed

void step() {
  if (countdown > 0 && --countdown == 0) std::raise(SIGKILL);
}

struct File {
  sqlite3_file head;
  sqlite3_file* real;
};

sqlite3_file* real(sqlite3_file* f) { return reinterpret_cast<File*>(f)->real; }

int xClose(sqlite3_file* f) { return real(f)->pMethods ? real(f)->pMethods->xClose(real(f)) : SQLITE_OK; }
int xRead(sqlite3_file* f, void* b, int n, sqlite3_int64 o) { return real(f)->pMethods->xRead(real(f), b, n, o); }
int xWrite(sqlite3_file* f, const void* b, int n, sqlite3_int64 o) {
  step();
  return real(f)->pMethods->xWrite(real(f), b, n, o);
}
int xTruncate(sqlite3_file* f, sqlite3_int64 n) {
  step();
  return real(f)->pMethods->xTruncate(real(f), n);
}
int xSync(sqlite3_file* f, int flags) {
  step();
  return real(f)->pMethods->xSync(real(f), flags);
}
int xFileSize(sqlite3_file* f, sqlite3_int64* n) { return real(f)->pMethods->xFileSize(real(f), n); }
int xLock(sqlite3_file* f, int l) { return real(f)->pMethods->xLock(real(f), l); }
int xUnlock(sqlite3_file* f, int l) { return real(f)->pMethods->xUnlock(real(f), l); }
int xCheckReservedLock(sqlite3_file* f, int* r) { return real(f)->pMethods->xCheckReservedLock(real(f), r); }
int xFileControl(sqlite3_file* f, int op, void* a) { return real(f)->pMethods->xFileControl(real(f), op, a); }
int xSectorSize(sqlite3_file* f) { return real(f)->pMethods->xSectorSize(real(f)); }
int xDeviceCharacteristics(sqlite3_file* f) { return real(f)->pMethods->xDeviceCharacteristics(real(f)); }

const sqlite3_io_methods methods = [] {
  sqlite3_io_methods m{};
  m.iVersion = 1;  // no shared memory or mapping: the files keep a rollback journal
  m.xClose = xClose;
  m.xRead = xRead;
  m.xWrite = xWrite;
  m.xTruncate = xTruncate;
  m.xSync = xSync;
  m.xFileSize = xFileSize;
  m.xLock = xLock;
  m.xUnlock = xUnlock;
  m.xCheckReservedLock = xCheckReservedLock;
  m.xFileControl = xFileControl;
  m.xSectorSize = xSectorSize;
  m.xDeviceCharacteristics = xDeviceCharacteristics;
  return m;
}();

int xOpen(sqlite3_vfs*, const char* name, sqlite3_file* f, int flags, int* out) {
  auto* file = reinterpret_cast<File*>(f);
  file->real = reinterpret_cast<sqlite3_file*>(file + 1);
  const int rc = base->xOpen(base, name, file->real, flags, out);
  f->pMethods = rc == SQLITE_OK ? &methods : nullptr;
  return rc;
}
int xDelete(sqlite3_vfs*, const char* name, int sync) {
  step();
  return base->xDelete(base, name, sync);
}
int xAccess(sqlite3_vfs*, const char* n, int f, int* r) { return base->xAccess(base, n, f, r); }
int xFullPathname(sqlite3_vfs*, const char* n, int k, char* o) { return base->xFullPathname(base, n, k, o); }
void* xDlOpen(sqlite3_vfs*, const char* n) { return base->xDlOpen(base, n); }
void xDlError(sqlite3_vfs*, int n, char* m) { base->xDlError(base, n, m); }
void (*xDlSym(sqlite3_vfs*, void* h, const char* s))(void) { return base->xDlSym(base, h, s); }
void xDlClose(sqlite3_vfs*, void* h) { base->xDlClose(base, h); }
int xRandomness(sqlite3_vfs*, int n, char* o) { return base->xRandomness(base, n, o); }
int xSleep(sqlite3_vfs*, int us) { return base->xSleep(base, us); }
int xCurrentTime(sqlite3_vfs*, double* t) { return base->xCurrentTime(base, t); }

void install() {
  base = sqlite3_vfs_find(nullptr);
  vfs = sqlite3_vfs{};
  vfs.iVersion = 1;
  vfs.szOsFile = int(sizeof(File)) + base->szOsFile;
  vfs.mxPathname = base->mxPathname;
  vfs.zName = "killvfs";
  vfs.xOpen = xOpen;
  vfs.xDelete = xDelete;
  vfs.xAccess = xAccess;
  vfs.xFullPathname = xFullPathname;
  vfs.xDlOpen = xDlOpen;
  vfs.xDlError = xDlError;
  vfs.xDlSym = xDlSym;
  vfs.xDlClose = xDlClose;
  vfs.xRandomness = xRandomness;
  vfs.xSleep = xSleep;
  vfs.xCurrentTime = xCurrentTime;
  sqlite3_vfs_register(&vfs, 1);
}

}  // namespace killvfs

const QString kOtherPassword = QStringLiteral("another_password_21ch");

// What the two files hold, "a/b"; reopening them rolls back whatever a crash left unfinished.
QString commitState(const QString& dir) {
  DbConnection a, b;
  a.OpenDB(dir + "/a.db", kPassword);
  b.OpenDB(dir + "/b.db", kOtherPassword);
  return a.Scalar("SELECT group_concat(name) FROM (SELECT name FROM t ORDER BY id)").toString() + "/" +
         b.Scalar("SELECT group_concat(v) FROM (SELECT v FROM u ORDER BY rowid)").toString();
}

}  // namespace

// Run by the test below in a child process: one transaction over a file and an attached one,
// killed at the chosen step of its commit.
TEST(DatabaseCrashChild, WritesBothFilesInOneCommit) {
  const QString dir = qEnvironmentVariable("VMX_CRASH_DIR");
  if (dir.isEmpty()) GTEST_SKIP() << "run by Database.CrashDuringACommitLeavesBothFilesOldOrBothNew";
  killvfs::install();
  DbConnection a, b;
  a.OpenDB(dir + "/a.db", kPassword);
  b.OpenDB(dir + "/b.db", kOtherPassword);
  a.Attach("other", b);
  DbTransaction t(a);
  for (int i = 0; i < 50; ++i) {  // several pages for the engine to write several of each file
    a.Execute("INSERT INTO t (name) VALUES (?)", {QString("new%1").arg(i) + QString(200, 'x')});
    a.Execute("INSERT INTO other.u (v) VALUES (?)", {QString("new%1").arg(i) + QString(200, 'y')});
  }
  killvfs::countdown = qEnvironmentVariableIntValue("VMX_CRASH_AT");
  t.commit();
  killvfs::countdown = 0;
}

TEST(Database, CrashDuringACommitLeavesBothFilesOldOrBothNew) {
  const QString pristine = testenv::makeDir("crash-pristine");
  {
    DbConnection a, b;
    a.OpenDB(pristine + "/a.db", kPassword, true);
    a.Execute("CREATE TABLE t (id INTEGER PRIMARY KEY, name TEXT); INSERT INTO t (name) VALUES ('old');");
    b.OpenDB(pristine + "/b.db", kOtherPassword, true);
    b.Execute("CREATE TABLE u (v TEXT); INSERT INTO u VALUES ('old');");
  }
  const QString old = commitState(pristine);
  ASSERT_EQ(old, "old/old");

  int killedOld = 0, killedNew = 0;
  QString finished;
  for (int at = 1; at <= 400 && finished.isEmpty(); ++at) {
    const QString dir = testenv::makeDir(QStringLiteral("crash-%1").arg(at));
    for (const char* f : {"a.db", "b.db"}) ASSERT_TRUE(QFile::copy(pristine + "/" + f, dir + "/" + f));
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("VMX_CRASH_DIR", dir);
    env.insert("VMX_CRASH_AT", QString::number(at));
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=DatabaseCrashChild.*"});
    ASSERT_TRUE(child.waitForFinished(120000));
    const QString state = commitState(dir);
    if (child.exitStatus() == QProcess::CrashExit) {
      // Either the commit had not happened yet for both, or it had for both.
      const bool allOld = state == old;
      const bool allNew = state.count("new") == 100;
      EXPECT_TRUE(allOld || allNew) << "killed at step " << at << ": " << state.left(80).toStdString();
      killedOld += allOld;
      killedNew += allNew;
    } else {
      ASSERT_EQ(child.exitCode(), 0) << child.readAll().toStdString();
      finished = state;
    }
  }
  // Crashes landed on both sides of the commit point.
  EXPECT_GE(killedOld, 1);
  EXPECT_GE(killedNew, 1);
  std::printf("commit steps killed: %d before, %d after the commit point\n", killedOld, killedNew);
  EXPECT_EQ(finished.count("new"), 100);
}

TEST(Database, QueryBindsValuesReadsColumnsAndSurvivesItsStatementLeavingTheCache) {
  DbConnection db;
  db.CreateNewDB();
  db.Execute("CREATE TABLE v (n INTEGER, s TEXT, r REAL)");
  const QString hostile = "x'); DROP TABLE v; --";
  for (int i = 1; i <= 3; ++i) db.Execute("INSERT INTO v VALUES (?,?,?)", {i, hostile, i * 0.5});
  db.Execute("INSERT INTO v VALUES (?,?,?)", {4, QString(), QVariant()});
  {
    DbQuery q(db, "SELECT n, s, r FROM v WHERE s=? AND n>=? ORDER BY n");
    q.bind(1, hostile).bind(2, 2);
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.integer(0), 2);
    EXPECT_EQ(q.text(1), hostile);
    EXPECT_EQ(q.value(2).typeId(), QMetaType::Double);
    EXPECT_DOUBLE_EQ(q.real(2), 1.0);
    // The same statement again while this one is still being read: it gets its own.
    {
      DbQuery inner(db, "SELECT n, s, r FROM v WHERE s=? AND n>=? ORDER BY n");
      inner.bind(1, hostile).bind(2, 1);
      ASSERT_TRUE(inner.next());
      EXPECT_EQ(inner.integer(0), 1);
    }
    // Hundreds of other statements push this one out of the connection's cache meanwhile.
    for (int i = 0; i < 300; ++i) db.Scalar(QString("SELECT %1 + count(*) FROM v").arg(i));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.integer(0), 3);
    EXPECT_FALSE(q.next());
  }
  // A null text is bound as an empty text, as Execute binds it, never as Null; a null variant
  // is Null.
  {
    DbQuery q(db, "SELECT count(*) FROM v WHERE s=?");
    q.bind(1, QStringView());
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.integer(0), 1);
  }
  {
    DbQuery q(db, "SELECT n FROM v WHERE r IS ?");
    q.bind(1, QVariant());
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.integer(0), 4);
    EXPECT_TRUE(q.value(0).isValid());
  }
  // A statement without rows runs to its end and is ready again; a failing one raises DbError.
  DbQuery insert(db, "INSERT INTO v (n) VALUES (?)");
  insert.bind(1, 10).run();
  insert.bind(1, 11).run();
  EXPECT_EQ(db.Scalar("SELECT count(*) FROM v WHERE n>=10").toLongLong(), 2);
  EXPECT_THROW(DbQuery(db, "SELECT nothing FROM v"), DbError);
}

TEST(Database, QueryTextRepeatedFromRowToRowIsSharedNotMadeAgain) {
  DbConnection db;
  db.CreateNewDB();
  db.Execute("CREATE TABLE t (k INTEGER, s)");
  const QVariant rows[] = {QString::fromUtf8("Città"), QString::fromUtf8("Città"), QString(""), 7, QVariant(),
                           QString("altra")};
  for (int i = 0; i < 6; ++i) db.Execute("INSERT INTO t VALUES (?,?)", {i, rows[i]});
  DbQuery q(db, "SELECT s FROM t ORDER BY k");
  QString last;
  struct Step {
    bool text;         // the column holds a text
    const char* seen;  // what `last` holds after the row
    bool shared;       // the same string as the row before (nothing made)
  };
  const Step steps[] = {{true, "Città", false}, {true, "Città", true}, {true, "", false},
                        {false, "", true},      {false, "", true},     {true, "altra", false}};
  for (const Step& s : steps) {
    ASSERT_TRUE(q.next());
    const QString before = last;
    EXPECT_EQ(q.sameOrText(0, last), s.text) << s.seen;
    EXPECT_EQ(last, QString::fromUtf8(s.seen));
    if (s.shared) {
      EXPECT_EQ(last.constData(), before.constData()) << s.seen;
    }
  }
}

TEST(Database, ReadTransactionHoldsOneReadAndGivesWayToEveryWrite) {
  DbConnection db;
  const QString path = newFile(db, "readtx", "r.db");
  DbConnection other;
  other.OpenDB(path, kPassword);
  {
    DbReadTransaction read(db);
    EXPECT_TRUE(read.open());
    // The read transaction is the scope's own: the program's transactions do not see it.
    EXPECT_FALSE(db.InTransaction());
    EXPECT_FALSE(sqlite3_get_autocommit(db.handle()));
    {
      DbReadTransaction nested(db);
      DbQuery q(db, "SELECT count(*) FROM t");
      ASSERT_TRUE(q.next());
      EXPECT_EQ(q.integer(0), 2);
    }
    EXPECT_TRUE(read.open());  // the inner scope left the outer one's transaction alone
    // A write ends it first and is on the file at once, not when the scope ends.
    db.Execute("INSERT INTO t (name) VALUES (?)", {QString("tre")});
    EXPECT_FALSE(read.open());
    EXPECT_EQ(other.Scalar("SELECT count(*) FROM t").toLongLong(), 3);
    // A transaction of the program starts as it would without the scope, and rolls back.
    {
      DbTransaction t(db);
      db.Execute("INSERT INTO t (name) VALUES (?)", {QString("quattro")});
    }
    EXPECT_EQ(db.Scalar("SELECT count(*) FROM t").toLongLong(), 3);
  }
  EXPECT_TRUE(sqlite3_get_autocommit(db.handle()));
  // Inside a transaction of the program a scope starts nothing and ends nothing.
  {
    DbTransaction t(db);
    {
      DbReadTransaction read(db);
      EXPECT_FALSE(read.open());
    }
    EXPECT_TRUE(db.InTransaction());
    t.commit();
  }
  // After a scope without writes the file is free for another connection's write.
  {
    DbReadTransaction read(db);
    EXPECT_EQ(db.Scalar("SELECT count(*) FROM t").toLongLong(), 3);
  }
  other.Execute("INSERT INTO t (name) VALUES (?)", {QString("cinque")});
  EXPECT_EQ(db.Scalar("SELECT count(*) FROM t").toLongLong(), 4);
  DbConnection closed;
  DbReadTransaction nothing(closed);
  EXPECT_FALSE(nothing.open());
}
