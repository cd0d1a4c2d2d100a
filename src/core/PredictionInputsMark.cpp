/*
 * Takes the two snapshots a mark compares: the session's choices plus today's date, and the change
 * counters of both connections.
 */
#include "core/PredictionInputsMark.h"

#include "core/Clock.h"
#include "core/Connections.h"

PredictionFilesGeneration predictionFilesGeneration() {
  DbConnection& res = Db_Res();
  DbConnection& main = Db_Main();
  return {res.ChangeStamp(), res.DataVersion(), main.ChangeStamp(), main.DataVersion()};
}

// The fields are filled by position. `origine` and `dateSelezionate` are both QStrings, so a
// change in the order of either list would still compile.
PredictionSessionChoices PredictionSessionChoices::of(const PredictionSession& s) {
  return {
      s.Tipo_Prono,       s.Usa_VFCalcio, s.Origine_Palinsesto, s.DateSelezionate, s.ListaDate_Qry,
      s.DataElaborazione, Oggi()};
}

PredictionInputsMark PredictionInputsMark::of(const PredictionSession& s) {
  return {PredictionSessionChoices::of(s), predictionFilesGeneration()};
}
