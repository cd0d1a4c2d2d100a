// Every downloaded row is read as a tuple of literals. A tuple that is accepted must hold
// exactly the values the database itself would have read from the same text (the same type
// and value, checked against SQLite), and written back as literals it must read the same again.
#include "core/ImportSql.h"

#include <sqlcipher/sqlite3.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

// Last: its check() macro must not meet the names of the headers above.
#include "support/Invariant.h"

namespace {

bool sameValue(const QVariant& a, const QVariant& b) {
  if (a.isNull() || b.isNull()) return a.isNull() && b.isNull();
  if (a.typeId() != b.typeId()) return false;
  if (a.typeId() == QMetaType::Double) {
    const double x = a.toDouble(), y = b.toDouble();
    return std::memcmp(&x, &y, sizeof x) == 0;
  }
  return a == b;
}

QString literal(const QVariant& v) {
  if (v.isNull()) return QStringLiteral("NULL");
  switch (v.typeId()) {
    case QMetaType::QString:
      return '\'' + v.toString().replace('\'', QStringLiteral("''")) + '\'';
    case QMetaType::LongLong:
      return QString::number(v.toLongLong());
    case QMetaType::Double: {
      const double d = v.toDouble();
      check(std::isfinite(d));
      if (d == 0) return std::signbit(d) ? QStringLiteral("-0.0") : QStringLiteral("0.0");
      QString s = QString::number(d, 'g', 17);
      if (!s.contains('.') && !s.contains('e')) s += QStringLiteral(".0");  // stays a real
      return s;
    }
    default:
      std::abort();  // no other type may come out of the reader
  }
}

// What SQLite reads from the same literals, as the row of "VALUES (...)".
void checkAgainstSqlite(const QString& item, bool parenthesised, const QVariantList& values) {
  if (item.contains(QChar(0))) return;  // SQLite's text ends there
  static sqlite3* db = [] {
    sqlite3* h = nullptr;
    if (sqlite3_open(":memory:", &h) != SQLITE_OK) std::abort();
    return h;
  }();
  const QByteArray sql =
      (QStringLiteral("VALUES ") + (parenthesised ? item : '(' + item + ')')).toUtf8();
  sqlite3_stmt* st = nullptr;
  const char* tail = nullptr;
  check(sqlite3_prepare_v2(db, sql.constData(), static_cast<int>(sql.size()), &st, &tail) == SQLITE_OK);
  check(QByteArray(tail).trimmed().isEmpty());
  check(sqlite3_step(st) == SQLITE_ROW);
  check(sqlite3_column_count(st) == values.size());
  for (int i = 0; i < values.size(); ++i) {
    const QVariant& v = values[i];
    switch (sqlite3_column_type(st, i)) {
      case SQLITE_NULL:
        check(v.isNull());
        break;
      case SQLITE_INTEGER:
        check(!v.isNull() && v.typeId() == QMetaType::LongLong &&
              v.toLongLong() == sqlite3_column_int64(st, i));
        break;
      case SQLITE_FLOAT: {
        check(!v.isNull() && v.typeId() == QMetaType::Double);
        // SQLite's own decimal reader may round the last bit differently.
        const double mine = v.toDouble(), its = sqlite3_column_double(st, i);
        check(mine == its || std::fabs(mine - its) <= 4e-16 * std::fabs(its));
        break;
      }
      case SQLITE_TEXT: {
        const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(st, i));
        check(!v.isNull() && v.typeId() == QMetaType::QString &&
              v.toString() == QString::fromUtf8(p, sqlite3_column_bytes(st, i)));
        break;
      }
      default:
        std::abort();  // literals never make a blob
    }
  }
  sqlite3_finalize(st);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const bool parenthesised = data[0] & 1;
  const QString item = QString::fromUtf8(reinterpret_cast<const char*>(data + 1),
                                          static_cast<qsizetype>(size - 1));

  // At most one number of values accepts the item.
  std::optional<QVariantList> values;
  int count = 0;
  for (int n = 0; n <= 24 && !values; ++n) {
    QString why;
    values = parseValueTuple(item, parenthesised, n, &why);
    if (values) count = n;
    else check(!why.isEmpty());
  }
  if (!values) return 0;
  check(values->size() == count);
  check(!parseValueTuple(item, parenthesised, count + 1));
  check(!parseValueTuple(item, !parenthesised, count));  // "(" never starts a value

  checkAgainstSqlite(item, parenthesised, *values);

  // Written back as literals (blanks as the first byte says), it reads the same.
  QStringList parts;
  for (const QVariant& v : *values) parts << literal(v);
  const QString sep = (data[0] & 2) ? QStringLiteral(" ,\t") : QStringLiteral(",");
  QString again = parts.join(sep);
  if (parenthesised) again = '(' + again + ')';
  const auto back = parseValueTuple(again, parenthesised, count);
  check(back.has_value());
  for (int i = 0; i < count; ++i) check(sameValue((*back)[i], (*values)[i]));
  return 0;
}
