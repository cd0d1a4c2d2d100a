// Writing the built-in championship list into `nazioni` (kept apart from the list itself, so
// that the data server can use the list without the database layer).
#include "core/Connections.h"
#include "core/Nazioni_Predefinite.h"
#include "platform/Database.h"

void Carica_Nazioni_Predefinite(DbConnection& db) {
  static const QString kHead = QStringLiteral(
      "INSERT INTO nazioni (nazione,nazioneuk,serie,annocampionato,demo,sigla,adegua) VALUES "
      "(?,?,?,?,?,?,?)");
  // One transaction keeps the table whole if the program stops half way, and spares 183
  // separate commits; a failing row is still skipped on its own.
  bool inTransaction = false;
  try {
    db.BeginTrans();
    inTransaction = true;
  } catch (const DbError&) {
  }
  try {
    db.Execute(QStringLiteral("DELETE FROM nazioni"));
  } catch (const DbError&) {
  }
  for (const NazionePredefinita& row : Nazioni_Predefinite()) {
    try {
      db.Execute(kHead, {row.nazione, row.nazioneuk, row.serie, row.annocampionato, row.demo,
                         row.sigla, row.adegua});
    } catch (const DbError&) {
    }
  }
  if (inTransaction) {
    try {
      db.CommitTrans();
    } catch (const DbError&) {
      try {
        db.RollbackTrans();
      } catch (const DbError&) {
      }
    }
  }
}

void Carica_Nazioni_Predefinite() { Carica_Nazioni_Predefinite(Db_Pub()); }
