// The eight program-wide connections. Each slot creates an unopened connection on first use
// and keeps it until released; a released slot gives a new unopened connection next time.
#pragma once

#include "platform/Database.h"

#include <functional>
#include <memory>

DbConnection& Db_Pub();              // velmopub.db: calendario, tabellone, nazioni, flags
DbConnection& Db_Main();             // velmo.db: palinsesti, salvati, filtri
DbConnection& Db_Res();              // velmores.db: vfcalcio, zoneid
DbConnection& Db_Memory();           // scratch in-memory database
DbConnection& Db_MainMemory();       // in-memory copy of velmo.db
DbConnection& Db_Live();             // in-memory risultatigiorno
DbConnection& Db_FiltroApplicato();  // in-memory filtroapplicato
DbConnection& Db_TabFiltro();        // in-memory tabfiltro

// Puts a fresh copy into the Db_MainMemory slot (after a schedule import, and so on).
void Set_Db_MainMemory(std::unique_ptr<DbConnection> copy);
// Makes Db_MainMemory a fresh in-memory copy of Db_Main unless the copy in the slot was taken
// from Db_Main as it still stands (nothing opened or written since). True when a copy was made.
bool refreshDbMainMemory();
// Releases all eight slots in the program's closing order.
void Rilascia_Connessioni();

namespace connessioni_hook {
// Tests: called with the slot's name ("Db_Pub" …) as each slot is released.
void install(std::function<void(const char* slot)> onRelease);
void uninstall();
}  // namespace connessioni_hook
