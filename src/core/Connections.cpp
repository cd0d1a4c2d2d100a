// The eight program-wide connection slots. Each is created unopened on first use; releasing
// closes a file and discards an in-memory database with all it holds.
#include "core/Connections.h"

namespace {

enum Slot { Pub, Main, Res, Memory, MainMemory, Live, FiltroApplicato, TabFiltro, SlotCount };

std::unique_ptr<DbConnection>& slot(Slot s) {
  static std::unique_ptr<DbConnection> held[SlotCount];
  return held[s];
}

DbConnection& use(Slot s) {
  auto& p = slot(s);
  if (!p) p = std::make_unique<DbConnection>();
  return *p;
}

const char* const kSlotNames[SlotCount] = {"Db_Pub",  "Db_Main",       "Db_Res",  "Db_Memory",
                                           "Db_MainMemory", "Db_Live", "Db_FiltroApplicato", "Db_TabFiltro"};

std::function<void(const char*)>& releaseObserver() {
  static std::function<void(const char*)> observer;
  return observer;
}

// The stamp of Db_Main from which the copy now in Db_MainMemory was taken (0: none known).
quint64& copiedStamp() {
  static quint64 stamp = 0;
  return stamp;
}

}  // namespace

DbConnection& Db_Pub() { return use(Pub); }
DbConnection& Db_Main() { return use(Main); }
DbConnection& Db_Res() { return use(Res); }
DbConnection& Db_Memory() { return use(Memory); }
DbConnection& Db_MainMemory() { return use(MainMemory); }
DbConnection& Db_Live() { return use(Live); }
DbConnection& Db_FiltroApplicato() { return use(FiltroApplicato); }
DbConnection& Db_TabFiltro() { return use(TabFiltro); }

void Set_Db_MainMemory(std::unique_ptr<DbConnection> copy) {
  slot(MainMemory) = std::move(copy);
  copiedStamp() = 0;
}

bool refreshDbMainMemory() {
  DbConnection& main = Db_Main();
  const quint64 stamp = main.ChangeStamp();
  if (stamp != 0 && stamp == copiedStamp() && Db_MainMemory().IsOpen()) return false;
  Set_Db_MainMemory(main.CopyDatabaseToMemory());
  copiedStamp() = stamp;
  return true;
}

void Rilascia_Connessioni() {
  // The program's closing order.
  for (Slot s : {Pub, Live, Res, Memory, Main, FiltroApplicato, TabFiltro, MainMemory}) {
    slot(s).reset();
    if (releaseObserver()) releaseObserver()(kSlotNames[s]);
  }
  copiedStamp() = 0;
}

void connessioni_hook::install(std::function<void(const char*)> onRelease) {
  releaseObserver() = std::move(onRelease);
}

void connessioni_hook::uninstall() { releaseObserver() = nullptr; }
