// A live-results payload from the server goes into the in-memory live table. Whatever it holds,
// storing it either is refused and leaves the table exactly as it was, or replaces just the rows
// it should (all of them, or those from the day before the checked date on) with exactly one
// row per "§"-ended tuple, at least one; every stored row can then be judged without a fault.
#include "core/Connections.h"
#include "mainwindow/data/RisultatiLive.h"
#include "platform/Ansi.h"
#include "platform/Database.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

// Last: its check() macro must not meet the names of the headers above.
#include "support/Invariant.h"

namespace {

const QString kRigaVecchia = QStringLiteral(
    "('ITALIA','SERIE A',1,'2024/04/20','Milan','Inter',2,1,'1',1,0,'1','2023/2024','REGOLARE',"
    "'20:45','FINE','','','','','',1,'Serie A',100,10,1,2,'','','')");
const QString kRigaRecente = QStringLiteral(
    "('ITALIA','SERIE A',2,'2024/05/01','Roma','Lazio',0,0,'X',0,0,'X','2023/2024','REGOLARE',"
    "'18:00','45','','','','','',1,'Serie A',101,10,3,4,'','','')");

QString dump(DbConnection& db) {
  QStringList rows;
  for (Recordset rs = db.OpenRecordset(QStringLiteral("SELECT * FROM risultatigiorno ORDER BY rowid"));
       !rs.EOF_(); rs.MoveNext()) {
    QString row;
    for (int i = 0; i < rs.FieldCount(); ++i) {
      const QVariant v = rs.Field(i);
      row += (v.isNull() ? QStringLiteral("N") : QString::number(v.typeId()) + ':' + v.toString()) + '\x1f';
    }
    rows << row;
  }
  return rows.join('\n');
}

int count(DbConnection& db, const QString& where = QString()) {
  return db.Scalar("SELECT count(*) FROM risultatigiorno" + where).toInt();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool ready = [] {
    Db_Live().CreateNewDB();
    Crea_Risultatigiorno(Db_Live());
    return true;
  }();
  (void)ready;
  DbConnection& db = Db_Live();
  db.Execute(QStringLiteral("DELETE FROM risultatigiorno"));
  Salva_Payload_Live(db, kRigaVecchia + QChar(0x00A7) + kRigaRecente + QChar(0x00A7), QString());
  check(count(db) == 2);

  // The first byte chooses the live-score window's form (no date) or the slip's check.
  const bool conData = size > 0 && (data[0] & 1);
  const QString daData = conData ? QStringLiteral("2024/05/01") : QString();
  const QByteArray bytes(reinterpret_cast<const char*>(data) + (size > 0 ? 1 : 0),
                         static_cast<qsizetype>(size > 0 ? size - 1 : 0));
  const QString payload = ansiToText(bytes);

  const QString prima = dump(db);
  const int tenute = conData ? count(db, QStringLiteral(" WHERE datac<'2024/04/30'")) : 0;
  int salvate = -1;
  try {
    salvate = Salva_Payload_Live(db, payload, daData);
  } catch (const PayloadLiveError&) {
  } catch (const DbError&) {
  }
  check(!db.InTransaction());
  if (salvate < 0) {
    check(dump(db) == prima);
    return 0;
  }
  check(salvate > 0);  // a payload of no row never empties the table
  check(count(db) == tenute + salvate);
  // Every stored row can be judged for every bet column without a fault.
  for (Recordset rs = db.OpenRecordset(QStringLiteral("SELECT gol1c, gol2c, segnoc FROM risultatigiorno"));
       !rs.EOF_(); rs.MoveNext()) {
    for (int colonna = 14; colonna <= 23; ++colonna) {
      try {
        const QString esito = Esito_Da_Risultato(colonna, rs.Field(0), rs.Field(1), rs.Field(2).toString());
        check(esito == QLatin1String("OK") || esito == QLatin1String("KO"));
      } catch (const std::invalid_argument&) {
        check(rs.Field(0).isNull() || rs.Field(1).isNull());
      }
    }
  }
  return 0;
}
