// Time of one prediction on encrypted files of realistic size: strengths from `vfcalcio`
// (10,000 teams) and from the schedule rows of a chosen date. Prints the time per prediction
// and the number of SQL statements run per prediction.
#include "prediction/cls_PronosticiEngine.h"

#include "core/Connections.h"
#include "core/Globals.h"
#include "core/PredictionSession.h"
#include "core/Schema.h"
#include "core/Texts.h"

#include "../BenchOutput.h"

#include <QApplication>

#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlcipher/sqlite3.h>

// Statements run on the three files since the files were built (read by the board's benchmark).
quint64 statementsRun = 0;

namespace {

constexpr int kTeams = 10000;
constexpr int kTeamsPerChampionship = 20;
constexpr int kPredictions = 1000;

int countStatement(unsigned, void*, void*, void*) {
  ++statementsRun;
  return 0;
}

void traceStatements(DbConnection& db) {
  sqlite3_trace_v2(db.handle(), SQLITE_TRACE_STMT, countStatement, nullptr);
}

QString key(int team) { return QStringLiteral("%1-%2").arg(team / kTeamsPerChampionship + 1).arg(team); }

// The three files in a temporary folder: 10,000 teams in `vfcalcio` and, on 15/03/2024, one
// schedule row per pair of teams.
void buildFiles(const QString& folder) {
  const QString password = QStringLiteral("bench-password");
  Crea_Database(folder, password);
  Db_Pub().OpenDB(folder + "/" + kVelmoPubFile, password);
  Db_Main().OpenDB(folder + "/" + kVelmoFile, password);
  Db_Res().OpenDB(folder + "/" + kVelmoResFile, password);
  {
    DbTransaction t(Db_Res());
    for (int team = 0; team < kTeams; ++team) {
      const double vf = 40 + team % 60;
      Db_Res().Execute(
          QStringLiteral("INSERT INTO vfcalcio (IDCampionato, IDSquadra, IDSpecial, Squadra, VF, VFCA, VFFU, StatUnder,"
                         " IdReti, MediaGol) VALUES (?,?,?,?,?,?,?,?,?,?)"),
          {team / kTeamsPerChampionship + 1, team, key(team), QStringLiteral("Team %1").arg(team), vf, vf, vf,
           45.0 + team % 20, 0.8 + (team % 7) / 10.0, 2.1 + (team % 9) / 10.0});
    }
    t.commit();
  }
  {
    DbTransaction t(Db_Main());
    for (int team = 0; team + 1 < kTeams; team += 2) {
      Db_Main().Execute(
          QStringLiteral("INSERT INTO palinsesti (datac, IDcampionato, IDcasa, IDospite, vfsq1, vfsq2, statunder1,"
                         " statunder2, idreti1, idreti2, mediagol1, mediagol2) VALUES (?,?,?,?,?,?,?,?,?,?,?,?)"),
          {QStringLiteral("2024/03/15"), team / kTeamsPerChampionship + 1, team, team + 1, 50.0 + team % 40,
           50.0 + (team + 7) % 40, 55.0, 48.0, 1.1, 0.9, 2.4, 2.6});
    }
    t.commit();
  }
  traceStatements(Db_Res());
  traceStatements(Db_Main());
  traceStatements(Db_Pub());
}

void predictAll(benchmark::State& state) {
  cls_PronosticiEngine& engine = cls_PronosticiEngine::shared();
  statementsRun = 0;
  qint64 predictions = 0;
  for (auto _ : state) {
    for (int i = 0; i < kPredictions; ++i) {
      const int home = (i * 2 * 37) % (kTeams - 1) / 2 * 2;  // spread over the whole table
      engine.ElaboraPronostico(key(home), key(home + 1));
      benchmark::DoNotOptimize(engine.P_Uno());
    }
    predictions += kPredictions;
  }
  // Seconds per prediction (printed with its unit prefix, for example "95.2u" for 95.2 µs).
  state.counters["time_per_prediction"] =
      benchmark::Counter(double(predictions), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["statements_per_prediction"] = double(statementsRun) / double(predictions);
}

void BM_PredictionFromVfcalcio(benchmark::State& state) {
  PredictionSession::shared().Usa_VFCalcio = true;
  predictAll(state);
}

void BM_PredictionFromScheduleRows(benchmark::State& state) {
  PredictionSession::shared().Usa_VFCalcio = false;
  PredictionSession::shared().Origine_Palinsesto = QStringLiteral("APRI1");
  PredictionSession::shared().DateSelezionate = QStringLiteral("15/03/2024|");
  predictAll(state);
  PredictionSession::shared().Usa_VFCalcio = true;
}

BENCHMARK(BM_PredictionFromVfcalcio)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PredictionFromScheduleRows)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

void releaseBenchBoard();  // the board benchmark's widget, built on first use

int main(int argc, char** argv) {
  QTemporaryDir dir;
  qputenv("XDG_CONFIG_HOME", (dir.path() + "/config").toUtf8());
  qputenv("XDG_DATA_HOME", (dir.path() + "/data").toUtf8());
  // The board's benchmark builds the board widget offscreen.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  Inizializza_Testi();
  buildFiles(dir.path() + "/db");
  benchout::Arguments arguments(argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  releaseBenchBoard();
  Rilascia_Connessioni();
  return 0;
}
