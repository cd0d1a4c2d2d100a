// Time of one prediction on encrypted files of realistic size: strengths from `vfcalcio`
// (10,000 teams) and from the schedule rows of a chosen date. Prints the time per prediction
// and the number of SQL statements run per prediction; then, side by side, predictions made
// inside the engine's pass against the same four lookups (the two teams' rows, the two
// strengths) done with the bare SQLite C API, prepared once, reading only the needed columns,
// inside one read transaction: the ratio of the two, per source.
#include "prediction/cls_PronosticiEngine.h"

#include "core/Connections.h"
#include "core/Globals.h"
#include "core/PredictionSession.h"
#include "core/Schema.h"
#include "core/Texts.h"

#include "../BenchOutput.h"
#include "../Interleaved.h"

#include <QApplication>

#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlcipher/sqlite3.h>

#include <cstdlib>
#include <string>
#include <vector>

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

// --- side by side with the bare C API -------------------------------------------------------

// A statement prepared once on a connection's handle, finalized at the end.
struct Raw {
  sqlite3_stmt* st = nullptr;
  Raw(sqlite3* db, const char* sql) {
    if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) != SQLITE_OK) std::abort();
  }
  ~Raw() { sqlite3_finalize(st); }
};

void bindText(sqlite3_stmt* st, int i, const std::string& t) {
  sqlite3_bind_text(st, i, t.data(), int(t.size()), SQLITE_STATIC);
}

// The home team of prediction i, as predictAll takes it.
int homeOf(int i) { return (i * 2 * 37) % (kTeams - 1) / 2 * 2; }

struct RawKeys {
  std::string team, champ, special;
};
RawKeys rawKeys(int team) {
  return {std::to_string(team), std::to_string(team / kTeamsPerChampionship + 1),
          key(team).toStdString()};
}

double sink = 0;

// The four lookups of each prediction from `vfcalcio`, in one read transaction on velmores.db.
void rawVfcalcio(const std::vector<std::pair<RawKeys, RawKeys>>& keys) {
  sqlite3* db = Db_Res().handle();
  static Raw row(
      db, "SELECT StatUnder,IdReti,MediaGol FROM vfcalcio WHERE idsquadra=? AND idcampionato=?");
  static Raw strength(db, "SELECT vf FROM vfcalcio WHERE idspecial=?");
  sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
  for (const auto& [home, away] : keys) {
    for (const RawKeys* k : {&home, &away}) {
      bindText(row.st, 1, k->team);
      bindText(row.st, 2, k->champ);
      if (sqlite3_step(row.st) == SQLITE_ROW)
        sink += sqlite3_column_double(row.st, 0) + sqlite3_column_double(row.st, 1) +
                sqlite3_column_double(row.st, 2);
      sqlite3_reset(row.st);
    }
    for (const RawKeys* k : {&home, &away}) {
      bindText(strength.st, 1, k->special);
      if (sqlite3_step(strength.st) == SQLITE_ROW) sink += sqlite3_column_double(strength.st, 0);
      sqlite3_reset(strength.st);
    }
  }
  sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
}

// The four lookups of each prediction from the schedule rows of one date, in one read
// transaction on velmo.db.
void rawSchedule(const std::vector<std::pair<RawKeys, RawKeys>>& keys) {
  sqlite3* db = Db_Main().handle();
  static Raw home(db,
                  "SELECT statunder1,idreti1,mediagol1,idreti2 FROM palinsesti WHERE idcasa=? AND "
                  "idcampionato=? AND (datac=?)");
  static Raw away(db,
                  "SELECT statunder2,idreti2,mediagol2 FROM palinsesti WHERE idospite=? AND "
                  "idcampionato=? AND (datac=?)");
  static Raw homeVf(db,
                    "SELECT vfsq1 FROM palinsesti WHERE (datac=?) AND idcampionato=? AND idcasa=?");
  static Raw awayVf(
      db, "SELECT vfsq2 FROM palinsesti WHERE (datac=?) AND idcampionato=? AND idospite=?");
  static const std::string date = "2024/03/15";
  sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
  for (const auto& [h, a] : keys) {
    for (auto [st, k] : {std::pair{home.st, &h}, std::pair{away.st, &a}}) {
      bindText(st, 1, k->team);
      bindText(st, 2, k->champ);
      bindText(st, 3, date);
      if (sqlite3_step(st) == SQLITE_ROW)
        sink += sqlite3_column_double(st, 0) + sqlite3_column_double(st, 1) +
                sqlite3_column_double(st, 2);
      sqlite3_reset(st);
    }
    for (auto [st, k] : {std::pair{homeVf.st, &h}, std::pair{awayVf.st, &a}}) {
      bindText(st, 1, date);
      bindText(st, 2, k->champ);
      sqlite3_bind_int64(st, 3, std::stoll(k->team));
      if (sqlite3_step(st) == SQLITE_ROW) sink += sqlite3_column_double(st, 0);
      sqlite3_reset(st);
    }
  }
  sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
}

// The team keys as the board holds them, made before the timing as the baseline's are.
const std::vector<std::pair<QString, QString>>& boardKeys() {
  static const std::vector<std::pair<QString, QString>> keys = [] {
    std::vector<std::pair<QString, QString>> k;
    for (int i = 0; i < kPredictions; ++i) k.emplace_back(key(homeOf(i)), key(homeOf(i) + 1));
    return k;
  }();
  return keys;
}

void enginePass() {
  cls_PronosticiEngine& engine = cls_PronosticiEngine::shared();
  cls_PronosticiEngine::Pass pass(engine);
  for (const auto& [home, away] : boardKeys()) {
    engine.ElaboraPronostico(home, away);
    sink += engine.P_Uno().size();
  }
}

void sideBySide() {
  std::vector<std::pair<RawKeys, RawKeys>> keys;
  for (int i = 0; i < kPredictions; ++i)
    keys.emplace_back(rawKeys(homeOf(i)), rawKeys(homeOf(i) + 1));
  constexpr int kRepetitions = 15;
  PredictionSession& s = PredictionSession::shared();
  std::printf(
      "\nOne prediction inside the engine's pass against its four lookups with the bare C API\n"
      "(prepared once, needed columns only, one read transaction); %d predictions a run,\n"
      "%d runs interleaved, medians of the CPU time:\n",
      kPredictions, kRepetitions);
  s.Usa_VFCalcio = true;
  interleaved::print("prediction from vfcalcio (per prediction)",
                     interleaved::measure(
                         kRepetitions, [&] { rawVfcalcio(keys); }, enginePass),
                     2.0, kPredictions * 1e-6, "us");
  const auto schedule = interleaved::measure(
      kRepetitions, [&] { rawSchedule(keys); }, enginePass,
      [&] {
        s.Usa_VFCalcio = false;
        s.Origine_Palinsesto = QStringLiteral("APRI1");
        s.DateSelezionate = QStringLiteral("15/03/2024|");
      });
  interleaved::print("prediction from schedule rows (per prediction)", schedule, 2.0,
                     kPredictions * 1e-6, "us");
  s.Usa_VFCalcio = true;
}

}  // namespace

// One prediction per board row, made inside the engine's pass (the board benchmark's baseline).
void benchEnginePass() { enginePass(); }

void releaseBenchBoard();  // the board benchmark's widget, built on first use
void boardSideBySide();    // the board's pass against one prediction per row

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
  if (qEnvironmentVariableIsSet("VMX_PROFILE_PASS")) {  // for a profiler: the pass alone
    if (qgetenv("VMX_PROFILE_PASS") == "schedule") {
      PredictionSession::shared().Usa_VFCalcio = false;
      PredictionSession::shared().Origine_Palinsesto = QStringLiteral("APRI1");
      PredictionSession::shared().DateSelezionate = QStringLiteral("15/03/2024|");
    }
    for (int i = 0; i < 300; ++i) enginePass();
    return 0;
  }
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  sideBySide();
  boardSideBySide();
  releaseBenchBoard();
  Rilascia_Connessioni();
  return 0;
}
