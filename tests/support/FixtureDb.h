// Opens Db_Pub, Db_Main and Db_Res on three new encrypted files with the program's full schema,
// in a fresh folder of this test process.
#pragma once

#include "core/Connections.h"
#include "core/Schema.h"
#include "support/TestEnv.h"

namespace testenv {

inline QString openFixtureDatabases(const QString& name = QStringLiteral("db")) {
  const QString folder = makeDir(name);
  const QString password = QStringLiteral("fixture-password");
  Crea_Database(folder, password);
  Db_Pub().OpenDB(folder + "/" + kVelmoPubFile, password);
  Db_Main().OpenDB(folder + "/" + kVelmoFile, password);
  Db_Res().OpenDB(folder + "/" + kVelmoResFile, password);
  return folder;
}

}  // namespace testenv
