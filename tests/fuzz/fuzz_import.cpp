// The imports write downloaded lists into the local tables. Whatever the download holds, an
// import either fails with its own error and leaves every table exactly as it was, or succeeds
// having touched only its own file: one row more per value item, and rows removed only by the
// list's own DELETE items.
#include "core/Connections.h"
#include "core/Schema.h"
#include "platform/Ansi.h"
#include "update/data/Importa.h"
#include "update/data/Protocollo.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

// Last: its check() macro must not meet the names of the headers above.
#include "support/Invariant.h"

namespace {

const QStringList kPubTables = {"tabellone", "calendario", "nazioni", "flags"};

QString numbers(int n, const QString& first) {
  QStringList v{first};
  for (int i = 1; i < n; ++i) v << QString::number(i);
  return v.join(',');
}

// One row in each table, so that removals have something to remove.
QString baseDatiPub() {
  return "('2023/2024','ITALIA','SERIE A','Milan'," + numbers(27, "1") + ")|#" +
         "('ITALIA','SERIE A',1,'2024/05/01','Milan','Inter',2,1,'1',1,0,'1',1,'A',12,1,101)|#" +
         "('ITALIA','ITALY','SERIE A','2023/2024',0,'IT',0)|#('ITALIA','it')|";
}
QString basePalinsesti() {
  return "#'2024/05/01','SNAI','101','1','ITALIA','SERIE A','20:45','Milan','Inter'," +
         numbers(30, "1.85") + "|";
}

void reset() {
  for (const QString& t : kPubTables) Db_Pub().Execute("DELETE FROM " + t);
  Db_Main().Execute(QStringLiteral("DELETE FROM palinsesti"));
  Importa_Dati_Pub(baseDatiPub());
  Importa_Palinsesti(basePalinsesti());
}

QString dumpTable(DbConnection& db, const QString& table) {
  QStringList rows;
  for (Recordset rs = db.OpenRecordset("SELECT * FROM " + table); !rs.EOF_(); rs.MoveNext()) {
    QString row;
    for (int i = 0; i < rs.FieldCount(); ++i) {
      const QVariant v = rs.Field(i);
      row += (v.isNull() ? QStringLiteral("N") : QString::number(v.typeId()) + ':' + v.toString()) +
             '\x1f';
    }
    rows << row;
  }
  rows.sort();
  return table + '\n' + rows.join('\n');
}

QString dumpPub() {
  QString out;
  for (const QString& t : kPubTables) out += dumpTable(Db_Pub(), t);
  return out;
}
QString dumpMain() { return dumpTable(Db_Main(), "palinsesti") + dumpTable(Db_Main(), "salvati"); }
QString dumpRes() { return dumpTable(Db_Res(), "vfcalcio") + dumpTable(Db_Res(), "zoneid"); }

qlonglong count(DbConnection& db, const QString& table) {
  return db.Scalar("SELECT COUNT(*) FROM " + table).toLongLong();
}

// How many items of a list are rows and how many are removals, as the import tells them apart.
struct Items {
  int rows = 0;
  int removals = 0;
};
Items itemsOf(const QString& list, bool removalsOnly) {
  Items n;
  for (const QString& item : Elementi_Lista(list)) {
    if (removalsOnly || item.contains(QLatin1String("DELETE FROM"))) ++n.removals;
    else ++n.rows;
  }
  return n;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  Db_Pub().CreateNewDB();
  Db_Pub().Execute(schemaVelmoPub());
  Db_Main().CreateNewDB();
  Db_Main().Execute(schemaVelmo());
  Db_Res().CreateNewDB();
  Db_Res().Execute(schemaVelmoRes());
  reset();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const bool schedules = data[0] & 1;
  const QString text =
      ansiToText(QByteArray(reinterpret_cast<const char*>(data + 1), static_cast<qsizetype>(size - 1)));
  const QString pub = dumpPub(), main = dumpMain(), res = dumpRes();
  const QStringList lists = text.split('#');

  bool done = false;
  try {
    if (schedules) Importa_Palinsesti(text);
    else Importa_Dati_Pub(text);
    done = true;
  } catch (const ErroreImport& e) {
    check(!e.motivo().isEmpty() && !e.messaggio().isEmpty());
  } catch (const SezioneMancante&) {
    check(lists.size() < (schedules ? 2 : 4));
  }

  if (!done) {  // nothing written anywhere
    check(dumpPub() == pub && dumpMain() == main && dumpRes() == res);
    return 0;
  }
  check(dumpRes() == res);
  if (schedules) {
    check(dumpPub() == pub);
    const Items removals = itemsOf(lists[0], true);
    const Items rows = itemsOf(lists[1], false);
    const qlonglong after = count(Db_Main(), "palinsesti");  // one row before
    check(after <= 1 + rows.rows);
    if (removals.removals == 0) check(after == 1 + rows.rows);
    // The in-memory copy is made anew from the file.
    check(dumpTable(Db_MainMemory(), "palinsesti") == dumpTable(Db_Main(), "palinsesti"));
  } else {
    check(dumpMain() == main);
    int removals = 0;
    for (int s = 0; s < 4; ++s) removals += itemsOf(lists[s], false).removals;
    for (int s = 0; s < 4; ++s) {
      const qlonglong after = count(Db_Pub(), kPubTables[s]);  // one row before
      const int rows = itemsOf(lists[s], false).rows;
      check(after <= 1 + rows);
      if (removals == 0) check(after == 1 + rows);
    }
  }
  reset();
  return 0;
}
