// Downloaded DELETE statements are rebuilt from the program's own words with bound values.
// One that is accepted must touch only its own table (never the other allowed table nor any
// table not on the list), the rebuilt text must hold no value of its own (only "?"), and it
// must delete exactly the rows SQLite deletes when it runs the downloaded text itself.
#include "platform/Database.h"
#include "core/ImportSql.h"

#include <sqlcipher/sqlite3.h>

#include <QRegularExpression>
#include <QSet>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>

// Last: its check() macro must not meet the names of the headers above.
#include "support/Invariant.h"

namespace {

const std::vector<AllowedTable> kAllowed = {
    {"calendario", {"nazionec", "seriec", "datac", "idcampionato", "sq1c", "quota"}},
    {"tabellone", {"AnnoCampionato", "Nazione", "idcampionato"}},
};

DbConnection& db() {
  static DbConnection* c = [] {
    auto* d = new DbConnection;
    d->CreateNewDB();
    d->Execute(QStringLiteral(
        "CREATE TABLE calendario (nazionec TEXT, seriec TEXT, datac TEXT, idcampionato INTEGER,"
        " sq1c TEXT, quota REAL);"
        "CREATE TABLE tabellone (AnnoCampionato TEXT, Nazione TEXT, idcampionato INTEGER);"
        "CREATE TABLE salvati (nazionec TEXT, idcampionato INTEGER);"
        "INSERT INTO calendario VALUES ('ITALIA','A','2024/05/01',1,'Milan',1.85),"
        " ('ITALIA','B','2024/05/02',2,'Bari',2.5),('INGHILTERRA','A','2023/12/31',3,'O''Neil',NULL),"
        " ('SPAGNA',NULL,'2024/01/01',-4,'Real',0),(NULL,'A',NULL,NULL,NULL,-1.5),"
        " ('12','12','12',12,'12',12.0),('italia','a','2024/5/1',100000,'milan%',3e10),"
        " ('',' ','2024/05/01 ',0,'_x',0.1);"
        "INSERT INTO tabellone VALUES ('2023/2024','ITALIA',1),('2024','SPAGNA',4),(NULL,NULL,NULL),"
        " ('2024/2025','12',12),('x','ITALIA',-4);"
        "INSERT INTO salvati VALUES ('ITALIA',1),('SPAGNA',2);"));
    return d;
  }();
  return *c;
}

QString fingerprint(const QString& table) {
  Recordset rs = db().OpenRecordset(QStringLiteral("SELECT rowid, * FROM ") + table +
                                    QStringLiteral(" ORDER BY rowid"));
  QString out;
  for (; !rs.EOF_(); rs.MoveNext()) {
    for (int i = 0; i < rs.FieldCount(); ++i) {
      const QVariant v = rs.Field(i);
      out += v.isNull() ? QStringLiteral("N") : QString::number(v.typeId()) + ':' + v.toString();
      out += '\x1f';
    }
    out += '\n';
  }
  return out;
}

QSet<qlonglong> rowids(const QString& table) {
  QSet<qlonglong> ids;
  for (Recordset rs = db().OpenRecordset(QStringLiteral("SELECT rowid FROM ") + table); !rs.EOF_();
       rs.MoveNext())
    ids.insert(rs.Field(0).toLongLong());
  return ids;
}

// The rebuilt text: only the program's keywords, the table's own names, operators and "?".
void checkShape(const DeleteStatement& st) {
  const AllowedTable* table = nullptr;
  for (const AllowedTable& t : kAllowed)
    if (t.name == st.table) table = &t;
  check(table != nullptr);
  check(st.sql.startsWith(QStringLiteral("DELETE FROM ") + st.table) &&
        (st.sql.size() == 12 + st.table.size() ||
         st.sql.mid(12 + st.table.size()).startsWith(QStringLiteral(" WHERE "))));
  static const QSet<QString> keywords = {"DELETE", "FROM", "WHERE", "AND", "OR", "NOT", "IN",
                                         "BETWEEN", "LIKE", "IS", "NULL"};
  static const QRegularExpression token(
      QStringLiteral(R"(\s+|[A-Za-z_][A-Za-z0-9_]*|==|!=|<>|<=|>=|[=<>(),?]|.)"));
  int marks = 0;
  int names = 0;
  for (auto it = token.globalMatch(st.sql); it.hasNext();) {
    const QString t = it.next().captured();
    if (t.trimmed().isEmpty()) continue;
    if (t == QLatin1String("?")) {
      ++marks;
    } else if (t[0].isLetter() || t[0] == '_') {
      if (t == st.table) ++names;
      else check(keywords.contains(t) || table->columns.contains(t));
    } else {
      check(QStringList({"==", "!=", "<>", "<=", ">=", "=", "<", ">", "(", ")", ","}).contains(t));
    }
  }
  check(names == 1);
  check(marks == st.params.size());
  for (const QVariant& v : st.params)
    check(v.isNull() || v.typeId() == QMetaType::QString || v.typeId() == QMetaType::LongLong ||
          v.typeId() == QMetaType::Double);
}

// The rows left after SQLite itself runs the downloaded text, or nothing when it refuses it.
std::optional<QSet<qlonglong>> rowsLeftBySqlite(const QString& item, const QString& table) {
  const QByteArray sql = item.toUtf8();
  sqlite3_stmt* st = nullptr;
  const char* tail = nullptr;
  if (sqlite3_prepare_v2(db().handle(), sql.constData(), static_cast<int>(sql.size()), &st, &tail) !=
      SQLITE_OK)
    return std::nullopt;
  check(QByteArray(tail).trimmed().isEmpty() || QByteArray(tail).trimmed() == ";");
  const int rc = sqlite3_step(st);
  sqlite3_finalize(st);
  if (rc != SQLITE_DONE) return std::nullopt;
  return rowids(table);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QString item =
      QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  QString why;
  const auto st = parseDeleteStatement(item, kAllowed, &why);
  if (!st) {
    check(!why.isEmpty());
    return 0;
  }
  checkShape(*st);

  static const QStringList tables = {"calendario", "tabellone", "salvati"};
  QStringList before;
  for (const QString& t : tables) before << fingerprint(t);
  const QSet<qlonglong> all = rowids(st->table);

  db().BeginTrans();
  try {
    db().Execute(st->sql, st->params);
  } catch (const DbError&) {
    std::abort();  // an accepted statement always runs
  }
  for (int i = 0; i < tables.size(); ++i)
    if (tables[i] != st->table) check(fingerprint(tables[i]) == before[i]);
  const QSet<qlonglong> left = rowids(st->table);
  check(all.contains(left));
  db().RollbackTrans();
  for (int i = 0; i < tables.size(); ++i) check(fingerprint(tables[i]) == before[i]);

  // SQLite running the downloaded text deletes the same rows. It must accept the text too:
  // the grammar is a part of its own. (Its text ends at a NUL character.)
  if (!item.contains(QChar(0))) {
    db().BeginTrans();
    const auto bySqlite = rowsLeftBySqlite(item, st->table);
    db().RollbackTrans();
    check(bySqlite.has_value());
    check(*bySqlite == left);
  }
  return 0;
}
