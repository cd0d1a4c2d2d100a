// Named filters: table `filtri` of the main database, one row per name (id, name, the filter
// text `DatiFiltro`, the version that wrote it). Names are compared exactly and reach SQL only
// as bound values, so any name (apostrophes included) saves, opens and deletes.
#pragma once

#include "filters/Condizioni.h"
#include "platform/Database.h"

#include <QString>
#include <QStringList>

#include <optional>

// Creates `filtri` and its indexes when missing.
void Crea_Tabella_Filtri(DbConnection& db);
// The names, newest (largest id) first.
QStringList Nomi_Filtri(DbConnection& db);
bool Esiste_Filtro(DbConnection& db, const QString& nome);
// Stores the text under the name: a new name gets the largest id plus one, an existing one keeps
// its id and takes the new text and version. The version is `Versione_Programma` trimmed.
void Salva_Filtro(DbConnection& db, const QString& nome, const QString& datiFiltro);
void Elimina_Filtro(DbConnection& db, const QString& nome);

// A stored filter: its text and the number its version stands for (0 for none).
struct FiltroSalvato {
  QString testo;
  int versione = 0;
};
std::optional<FiltroSalvato> Leggi_Filtro(DbConnection& db, const QString& nome);
// The conditions a stored text holds, in its form (current from version 2.2.3 on).
std::vector<Condizione> Condizioni_Filtro(const FiltroSalvato& f);
