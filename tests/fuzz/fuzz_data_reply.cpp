// A whole data reply goes into velmopub.db and velmores.db in one transaction over both files.
// Whatever the reply holds, either the import fails with its own error and leaves every table
// of both files exactly as it was (and the other file detached again), or it succeeds: one row
// more per value item in the four lists, the strengths (and, when asked, the zones) replaced by
// exactly the rows of their sections, and nothing else touched.
#include "core/Connections.h"
#include "core/Schema.h"
#include "platform/Ansi.h"
#include "update/data/Importa.h"
#include "update/data/Protocollo.h"

#include <QDir>
#include <QTemporaryDir>

#include <cstdint>
#include <memory>

// Last: its check() macro must not meet the names of the headers above.
#include "support/Invariant.h"

namespace {

const QString kPassword = QStringLiteral("fuzz_password_21chars");
const QStringList kPubTables = {"tabellone", "calendario", "nazioni", "flags"};

QString numbers(int n, const QString& first) {
  QStringList v{first};
  for (int i = 1; i < n; ++i) v << QString::number(i);
  return v.join(',');
}

// One row in each table, so that removals and replacements have something to act on.
void reset() {
  for (const QString& t : kPubTables) Db_Pub().Execute("DELETE FROM " + t);
  Importa_Dati_Pub("('2023/2024','ITALIA','SERIE A','Milan'," + numbers(27, "1") + ")|#" +
                   "('ITALIA','SERIE A',1,'2024/05/01','Milan','Inter',2,1,'1',1,0,'1',1,'A',12,1,101)|#" +
                   "('ITALIA','ITALY','SERIE A','2023/2024',0,'IT',0)|#('ITALIA','it')|");
  Importa_VfCalcio("(12,7,'12-7','Milan','C','ITALIA','SERIE A','','','2023/2024'," + numbers(22, "64.5") + ")|");
  Importa_Zone(QStringLiteral("('ITALIA','SERIE A',12,'EUROPA',1,3)|"));
}

QString dumpTable(DbConnection& db, const QString& table) {
  QStringList rows;
  for (Recordset rs = db.OpenRecordset("SELECT * FROM " + table); !rs.EOF_(); rs.MoveNext()) {
    QString row;
    for (int i = 0; i < rs.FieldCount(); ++i) {
      const QVariant v = rs.Field(i);
      row += (v.isNull() ? QStringLiteral("N") : QString::number(v.typeId()) + ':' + v.toString()) + '\x1f';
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

qlonglong count(DbConnection& db, const QString& table) {
  return db.Scalar("SELECT COUNT(*) FROM " + table).toLongLong();
}

bool resAttached() {
  try {
    Db_Pub().Scalar(QStringLiteral("SELECT COUNT(*) FROM res.vfcalcio"));
    return true;
  } catch (const DbError&) {
    return false;
  }
}

std::unique_ptr<QTemporaryDir> g_dir;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  g_dir = std::make_unique<QTemporaryDir>();
  Crea_Database(g_dir->path(), kPassword);
  Db_Pub().OpenDB(QDir(g_dir->path()).filePath("velmopub.db"), kPassword);
  Db_Main().OpenDB(QDir(g_dir->path()).filePath("velmo.db"), kPassword);
  Db_Res().OpenDB(QDir(g_dir->path()).filePath("velmores.db"), kPassword);
  reset();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const bool conZone = data[0] & 1;
  const QString text =
      ansiToText(QByteArray(reinterpret_cast<const char*>(data + 1), static_cast<qsizetype>(size - 1)));
  const QStringList sezioni = Sezioni_Risposta(text);
  const QString pub = dumpPub(), vf = dumpTable(Db_Res(), "vfcalcio"), zone = dumpTable(Db_Res(), "zoneid"),
                main = dumpTable(Db_Main(), "palinsesti");

  bool done = false;
  try {
    Importa_Dati(sezioni, conZone);
    done = true;
  } catch (const ErroreImport& e) {
    check(!e.messaggio().isEmpty());
  } catch (const SezioneMancante&) {
    check(sezioni.size() < (conZone ? 13 : 12));
  }
  check(!Db_Pub().InTransaction() && !resAttached());
  check(dumpTable(Db_Main(), "palinsesti") == main);

  if (!done) {  // nothing of the reply anywhere
    check(dumpPub() == pub && dumpTable(Db_Res(), "vfcalcio") == vf && dumpTable(Db_Res(), "zoneid") == zone);
    return 0;
  }
  int removals = 0;
  for (int s = 7; s <= 10; ++s)
    for (const QString& item : Elementi_Lista(sezioni[s])) removals += item.contains(QLatin1String("DELETE FROM"));
  for (int s = 0; s < 4; ++s) {
    const qlonglong after = count(Db_Pub(), kPubTables[s]);  // one row before
    qlonglong rows = 0;
    for (const QString& item : Elementi_Lista(sezioni[7 + s])) rows += !item.contains(QLatin1String("DELETE FROM"));
    check(after <= 1 + rows);
    if (removals == 0) check(after == 1 + rows);
  }
  check(count(Db_Res(), "vfcalcio") == Elementi_Lista(sezioni[11]).size());
  if (conZone)
    check(count(Db_Res(), "zoneid") == Elementi_Lista(sezioni[12]).size());
  else
    check(dumpTable(Db_Res(), "zoneid") == zone);
  reset();
  return 0;
}
