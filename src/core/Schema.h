// The schema of the three database files: the project's own DDL (every table, column and
// index the program uses), the creation of missing files, and the upgrade that every start
// runs on files written by older releases.
#pragma once

#include "platform/Database.h"

#include <QString>

#include <exception>
#include <functional>

inline const QString kVelmoPubFile = QStringLiteral("velmopub.db");  // championships: Db_Pub
inline const QString kVelmoFile = QStringLiteral("velmo.db");        // schedules, archive: Db_Main
inline const QString kVelmoResFile = QStringLiteral("velmores.db");  // strengths, zones: Db_Res

// The full DDL of each file, several statements in one text.
QString schemaVelmoPub();
QString schemaVelmo();
QString schemaVelmoRes();
// The archive of saved predictions with its indexes (part of schemaVelmo), each statement made
// only when missing: the archive also runs it on a file that came without the table.
QString schemaSalvati();

// Creates, in the folder (made when missing), each of the three files that is missing or
// empty, encrypted with the password and holding the full schema. A file is built under a
// temporary name and renamed into place only when complete. Files already there are left
// alone. Raises DbError when a file cannot be made.
void Crea_Database(const QString& folder, const QString& password);

// What the upgrade needs from outside the data layer.
struct SchemaUpgradeHooks {
  // The start-up's step marker ("3", "3A", "4").
  std::function<void(const QString&)> marker;
  // Key `updnaz` of section `Licenza` of the settings file: read (default empty), write.
  std::function<QString()> readUpdnaz;
  std::function<void(const QString&)> writeUpdnaz;
  // The built-in championship list: empties `nazioni` and writes the built-in rows. It runs
  // inside one transaction on `pub` and raises when the list could not be written whole
  // (then everything is rolled back and `updnaz` stays unset). Unset: the seeding is skipped.
  std::function<void()> caricaNazioniPredefinite;
  // A failure that is not the schema already holding what a statement adds: true goes on with
  // the next step, false stops the upgrade (the start-up's Yes/No box). Unset: stop.
  std::function<bool(const std::exception&)> onError;
};

// The schema upgrade steps run at every start on the three open files. A statement meeting an
// already upgraded schema fails ("duplicate column name", "already exists") and is passed over
// in silence, so on a current schema nothing changes; so are the two statements that older
// files make fail until a later step or start (the vfsq1 index, the filters' version column).
// Every other failure goes to onError. Returns false when onError stopped it.
bool Aggiorna_Schema(DbConnection& pub, DbConnection& main, DbConnection& res,
                     const SchemaUpgradeHooks& hooks);
