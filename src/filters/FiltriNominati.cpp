/*
 * Keeps named filters in the main database's `filtri` table, each call working by name with bound
 * values. `Salva_Filtro` looks the name up with `Esiste_Filtro`, then either rewrites that row or
 * inserts a new one. `Leggi_Filtro` returns the stored text with its version number, which
 * `Condizioni_Filtro` uses to choose between the current-form and old-form readers.
 */
#include "filters/FiltriNominati.h"

#include "core/Globals.h"
#include "core/Helpers.h"

void Crea_Tabella_Filtri(DbConnection& db) {
  db.Execute(
      QStringLiteral("CREATE TABLE IF NOT EXISTS filtri (id INTEGER, nomefiltro TEXT, datifiltro "
                     "TEXT, versione TEXT)"));
  db.Execute(
      QStringLiteral("CREATE INDEX IF NOT EXISTS nomfi ON filtri (nomefiltro ASC); "
                     "CREATE INDEX IF NOT EXISTS idx ON filtri (id ASC);"));
}

QStringList Nomi_Filtri(DbConnection& db) {
  QStringList out;
  for (Recordset rs =
           db.OpenRecordset(QStringLiteral("SELECT nomefiltro FROM filtri ORDER BY id DESC"));
       !rs.EOF_(); rs.MoveNext())
    out << Valore_Stringa(rs.Field(0));
  return out;
}

bool Esiste_Filtro(DbConnection& db, const QString& nome) {
  return !db.Scalar(QStringLiteral("SELECT 1 FROM filtri WHERE nomefiltro=?"), {nome}).isNull();
}

void Salva_Filtro(DbConnection& db, const QString& nome, const QString& datiFiltro) {
  const QString versione = Versione_Programma.trimmed();
  if (Esiste_Filtro(db, nome)) {
    db.Execute(QStringLiteral(
                   "UPDATE filtri SET versione=?, nomefiltro=?, datifiltro=? WHERE nomefiltro=?"),
               {versione, nome, datiFiltro, nome});
    return;
  }
  const QVariant max = db.Scalar(QStringLiteral("SELECT max(id) FROM filtri"));
  // An empty table gives max(id) NULL, so the first filter gets id 1; stored ids 1 and 3 give 4,
  // so a freed id is not reused while a larger one remains.
  const qlonglong id = max.isNull() ? 1 : max.toLongLong() + 1;
  db.Execute(
      QStringLiteral("INSERT INTO filtri (id,nomefiltro,datifiltro,versione) VALUES(?,?,?,?)"),
      {id, nome, datiFiltro, versione});
}

void Elimina_Filtro(DbConnection& db, const QString& nome) {
  db.Execute(QStringLiteral("DELETE FROM filtri WHERE nomefiltro=?"), {nome});
}

std::optional<FiltroSalvato> Leggi_Filtro(DbConnection& db, const QString& nome) {
  Recordset rs = db.OpenRecordset(
      QStringLiteral("SELECT datifiltro, versione FROM filtri WHERE nomefiltro=?"), {nome});
  if (rs.EOF_()) return std::nullopt;
  return FiltroSalvato{Valore_Stringa(rs.Field(0)), Versione_Filtro(rs.Field(1))};
}

std::vector<Condizione> Condizioni_Filtro(const FiltroSalvato& f) {
  // A row stored with no version reads as 0 and so in the old form; a version number of 223 or
  // more reads in the current form.
  return f.versione >= kVersioneFormaNuova ? Leggi_Dati_Filtro(f.testo)
                                           : Leggi_Dati_Filtro_Vecchio(f.testo);
}
