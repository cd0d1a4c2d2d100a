// Time of an automatic-systems run on encrypted files of realistic size: the candidate build with
// the real prediction engine over the in-memory copy of the schedules, and the generation of 100
// systems. Two workloads: typical (300 schedule rows of one day, counts 3 / 2 / 2 / 1: single
// signs, double chances, under or over, goal or no goal) and heavy (2,000 rows over three days,
// counts 14 / 14 / 7 / 7 / 7 / 7: single signs, double chances, under, over, goal, no goal).
//
// Each figure is printed in seconds and as a ratio to the same database work done in the same run
// with the bare SQLite C API (no layer, no prediction arithmetic): for the build, the reads a
// prediction makes of each match and the inserts of its candidates; for the generation, each
// step's ranking read at its place and the system rows written.
//
// Then the growth of the generation with the number of systems: the heavy workload's 12, 25, 50
// and 100 systems, each timed against its raw baseline in turns (rounds of the four sizes
// interleaved, medians of the CPU time; VMX_BENCH_RUNS=n sets the number of rounds), and the
// growth per doubling of the number of systems (target: at most 2.2).
#include "systems/cls_SitemiEngine.h"

#include "core/Connections.h"
#include "core/PredictionSession.h"
#include "core/Schema.h"

#include "../BenchOutput.h"
#include "../Interleaved.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlcipher/sqlite3.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
double seconds(Clock::time_point a, Clock::time_point b) {
  return std::chrono::duration<double>(b - a).count();
}

const QStringList kDays = {QStringLiteral("2024/03/15"), QStringLiteral("2024/03/16"),
                           QStringLiteral("2024/03/17")};
constexpr int kAllRows =
    2000;  // the heavy workload; the typical one is the first 300 rows of day 1

// Workload shape: rows, days and the generator's arguments.
struct Workload {
  int rows;
  int days;
  std::array<int16_t, 8> qta;  // 1X2, DS, UO, GN, Under, Over, Gol, NoGol
  std::array<int32_t, 8> tipi() const {
    std::array<int32_t, 8> t{};
    for (int k = 0; k < 8; ++k) t[k] = qta[k] > 0 ? k + 1 : 0;
    return t;
  }
};
const Workload kTypical{300, 1, {3, 2, 2, 1, 0, 0, 0, 0}};
const Workload kHeavy{2000, 3, {14, 14, 0, 0, 7, 7, 7, 7}};

void check(int rc, sqlite3* db) {
  if (rc != SQLITE_OK && rc != SQLITE_ROW && rc != SQLITE_DONE)
    throw std::runtime_error(sqlite3_errmsg(db));
}

// The schedules: `rows` matches per day on three days (the first `typical` rows of day 1 form the
// typical workload), every team with strengths and goal statistics, odds spread over real ranges.
void buildFiles(const QString& folder) {
  const QString password = QStringLiteral("bench-password");
  Crea_Database(folder, password);
  Db_Pub().OpenDB(folder + "/" + kVelmoPubFile, password);
  Db_Main().OpenDB(folder + "/" + kVelmoFile, password);
  Db_Res().OpenDB(folder + "/" + kVelmoResFile, password);
  DbTransaction t(Db_Main());
  for (int r = 0; r < kAllRows; ++r) {
    // Day 1 holds the first 700 rows, so the typical 300 are all on one day.
    const int day = r < 700 ? 0 : r < 1350 ? 1 : 2;
    auto spread = [&](int salt, double lo, double hi) {
      return lo + (hi - lo) * ((r * salt) % 101) / 100.0;
    };
    auto odds = [&](int salt, double lo, double hi) {
      return std::round(spread(salt, lo, hi) * 100) / 100;
    };
    Db_Main().Execute(
        QStringLiteral("INSERT INTO palinsesti (datac, orac, sq1c, sq2c, IDcampionato, IDcasa, "
                       "IDospite, q1, qx, q2,"
                       " qunder, qover, qsigol, qnogol, qds1x, qdsx2, qds12, vfsq1, vfcasa1, "
                       "vffuori1, vfsq2, vfcasa2,"
                       " vffuori2, statunder1, statunder2, idreti1, idreti2, mediagol1, mediagol2)"
                       " VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"),
        {kDays[day],
         QStringLiteral("%1:00").arg(10 + r % 12),
         QStringLiteral("Home %1").arg(r),
         QStringLiteral("Away %1").arg(r),
         1 + r / 20,
         2 * r,
         2 * r + 1,
         odds(7, 1.2, 4.0),
         odds(11, 2.8, 4.2),
         odds(13, 1.5, 6.0),
         odds(17, 1.3, 2.4),
         odds(19, 1.3, 2.4),
         odds(23, 1.3, 2.4),
         odds(29, 1.3, 2.4),
         odds(31, 1.05, 1.9),
         odds(37, 1.05, 1.9),
         odds(41, 1.05, 1.9),
         spread(43, 40, 100),
         spread(43, 40, 100),
         spread(43, 40, 100),
         spread(47, 40, 100),
         spread(47, 40, 100),
         spread(47, 40, 100),
         spread(53, 35, 75),
         spread(59, 35, 75),
         spread(61, 0.6, 1.6),
         spread(67, 0.6, 1.6),
         spread(71, 1.8, 3.2),
         spread(73, 1.8, 3.2)});
  }
  t.commit();
  refreshDbMainMemory();
}

// The days of a workload (the copy holds its rows only).
ScheduleChoice choiceOf(const Workload& w) {
  ScheduleChoice c;
  c.date = kDays.mid(0, w.days);
  return c;
}

// The engine reads the systems window's days through the session.
void chooseDays(const Workload& w) {
  PredictionSession& s = PredictionSession::shared();
  s.Origine_Palinsesto = QStringLiteral("FORMSISTEMI");
  s.Usa_VFCalcio = false;
  QStringList terms;
  for (int d = 0; d < w.days; ++d) terms << QStringLiteral("(datac='%1')").arg(kDays[d]);
  s.ListaDate_Qry = terms.join(QStringLiteral(" OR "));
}

// Sets the in-memory copy to hold the workload's rows only.
void prepareCopy(const Workload& w) {
  Set_Db_MainMemory(Db_Main().CopyDatabaseToMemory());
  if (w.rows < kAllRows)
    Db_MainMemory().Execute(QStringLiteral("DELETE FROM palinsesti WHERE rowid>%1").arg(w.rows));
}

// --- Raw C API baselines ----------------------------------------------------------------------

struct Stmt {
  sqlite3_stmt* st = nullptr;
  Stmt(sqlite3* db, const char* sql) { check(sqlite3_prepare_v2(db, sql, -1, &st, nullptr), db); }
  ~Stmt() { sqlite3_finalize(st); }
};

// The build's database work: the chosen rows from the copy; per match the four reads of the
// prediction (the home and away rows, the two strengths) on velmo.db and four candidate inserts.
double rawBuild(const Workload& w) {
  sqlite3* copy = Db_MainMemory().handle();
  sqlite3* file = Db_Main().handle();
  sqlite3* mem = Db_Memory().handle();
  const auto t0 = Clock::now();
  sqlite3_exec(mem, "CREATE TABLE IF NOT EXISTS raw_sistemi AS SELECT * FROM sistemi WHERE 0",
               nullptr, nullptr, nullptr);
  check(sqlite3_exec(mem, "BEGIN; DELETE FROM raw_sistemi", nullptr, nullptr, nullptr), mem);
  {
    const std::string days = w.days == 1 ? "datac=?1" : "(datac=?1 OR datac=?2 OR datac=?3)";
    Stmt rows(copy, ("SELECT sq1c, sq2c, datac, idcampionato, idcasa, idospite, q1, qx, q2, "
                     "qunder, qover, qsigol,"
                     " qnogol, qds1x, qdsx2, qds12 FROM palinsesti WHERE " +
                     days + " ORDER BY rowid")
                        .c_str());
    Stmt home(file,
              ("SELECT * FROM palinsesti WHERE idcasa=?4 AND idcampionato=?5 AND " + days).c_str());
    Stmt away(
        file,
        ("SELECT * FROM palinsesti WHERE idospite=?4 AND idcampionato=?5 AND " + days).c_str());
    Stmt vf1(file, ("SELECT vfcasa1,vffuori1,vfsq1 FROM palinsesti WHERE " + days +
                    " AND idcampionato=?5 AND idcasa=?4")
                       .c_str());
    Stmt vf2(file, ("SELECT vfcasa2,vffuori2,vfsq2 FROM palinsesti WHERE " + days +
                    " AND idcampionato=?5 AND idospite=?4")
                       .c_str());
    Stmt insert(
        mem,
        "INSERT INTO raw_sistemi (myquota, segno, quota, casa, ospite, datac, uno, ics, due, trip, "
        "dop,"
        " fis, gol, und, q1, qx, q2, qunder, qover, qsigol, qnogol, qds1x, qdsx2, qds12, "
        "IDcampionato,"
        " IDcasa, IDospite) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)");
    for (int d = 0; d < w.days; ++d)
      sqlite3_bind_text(rows.st, d + 1, kDays[d].toUtf8().constData(), -1, SQLITE_TRANSIENT);
    while (sqlite3_step(rows.st) == SQLITE_ROW) {
      for (Stmt* q : {&home, &away, &vf1, &vf2}) {
        for (int d = 0; d < w.days; ++d)
          sqlite3_bind_text(q->st, d + 1, kDays[d].toUtf8().constData(), -1, SQLITE_TRANSIENT);
        const bool awaySide = q == &away || q == &vf2;
        sqlite3_bind_int64(q->st, 4, sqlite3_column_int64(rows.st, awaySide ? 5 : 4));
        sqlite3_bind_int64(q->st, 5, sqlite3_column_int64(rows.st, 3));
        while (sqlite3_step(q->st) == SQLITE_ROW) {
          for (int c = 0; c < sqlite3_column_count(q->st); ++c)
            benchmark::DoNotOptimize(sqlite3_column_double(q->st, c));
        }
        sqlite3_reset(q->st);
      }
      for (int k = 0; k < 4; ++k) {
        sqlite3_bind_double(insert.st, 1, 1.5);
        sqlite3_bind_text(insert.st, 2, "1", -1, SQLITE_STATIC);
        sqlite3_bind_double(insert.st, 3, sqlite3_column_double(rows.st, 6));
        for (int c = 0; c < 3; ++c)
          sqlite3_bind_value(insert.st, 4 + c, sqlite3_column_value(rows.st, c));
        for (int c = 7; c <= 14; ++c) sqlite3_bind_int(insert.st, c, 50);
        for (int c = 0; c < 10; ++c)
          sqlite3_bind_value(insert.st, 15 + c, sqlite3_column_value(rows.st, 6 + c));
        for (int c = 0; c < 3; ++c)
          sqlite3_bind_value(insert.st, 25 + c, sqlite3_column_value(rows.st, 3 + c));
        check(sqlite3_step(insert.st), mem);
        sqlite3_reset(insert.st);
      }
    }
  }
  check(sqlite3_exec(mem, "COMMIT", nullptr, nullptr, nullptr), mem);
  return seconds(t0, Clock::now());
}

// The generation's database work with the bare C API: for every system each step's ranking read
// at its place (the rows it takes, after the skip) and one row written per event. The exclusion
// of used home teams, which the engine does by lookups of its own, is left out.
double rawGenerate(const Workload& w, int systems) {
  sqlite3* mem = Db_Memory().handle();
  sqlite3_exec(mem,
               "CREATE TABLE IF NOT EXISTS raw_sistemiok AS SELECT * FROM sistemiok WHERE 0;"
               "DELETE FROM raw_sistemiok",
               nullptr, nullptr, nullptr);
  const auto t0 = Clock::now();
  // By count: 1X2, DS, UO, GN, Under, Over, Gol, NoGol.
  const char* const filters[8] = {"length(segno)=1",
                                  "length(segno)=2",
                                  "(segno='UNDER' OR segno='OVER')",
                                  "(segno='GOL' OR segno='NOGOL')",
                                  "(segno='UNDER')",
                                  "(segno='OVER')",
                                  "(segno='GOL')",
                                  "(segno='NOGOL')"};
  std::vector<std::unique_ptr<Stmt>> steps(8);
  for (int k = 0; k < 8; ++k) {
    std::string sql = std::string(
                          "SELECT segno, quota, casa, ospite, idcasa, idospite, idcampionato FROM "
                          "sistemi WHERE ") +
                      filters[k];
    sql += k == 0 ? " ORDER BY myquota, rowid LIMIT ?1,?2" : " ORDER BY quota, rowid LIMIT ?1,?2";
    steps[k] = std::make_unique<Stmt>(mem, sql.c_str());
  }
  Stmt write(mem,
             "INSERT INTO raw_sistemiok (sisid, quotatot, casa, ospite, segno, quota, "
             "IDcampionato, IDcasa,"
             " IDospite) VALUES (?,?,?,?,?,?,?,?,?)");
  // The generator's step order: 1X2, DS, UNOV, UN, OV, GO, NG, GONG.
  const int order[8] = {0, 1, 2, 4, 5, 6, 7, 3};
  for (int sys = 1; sys <= systems; ++sys) {
    check(sqlite3_exec(mem, "BEGIN", nullptr, nullptr, nullptr), mem);
    for (int k : order) {
      if (w.qta[k] <= 0) continue;
      sqlite3_stmt* st = steps[k]->st;
      sqlite3_bind_int(st, 1, k == 0 || k == 4 || k == 5 ? sys - 1 : 0);
      sqlite3_bind_int(st, 2, w.qta[k]);
      while (sqlite3_step(st) == SQLITE_ROW) {
        sqlite3_bind_int(write.st, 1, sys);
        sqlite3_bind_double(write.st, 2, 1.0);
        // casa, ospite, segno, quota, IDcampionato, IDcasa, IDospite from the step's columns.
        const int from[7] = {2, 3, 0, 1, 6, 4, 5};
        for (int c = 0; c < 7; ++c)
          sqlite3_bind_value(write.st, 3 + c, sqlite3_column_value(st, from[c]));
        check(sqlite3_step(write.st), mem);
        sqlite3_reset(write.st);
      }
      sqlite3_reset(st);
    }
    check(sqlite3_exec(mem, "COMMIT", nullptr, nullptr, nullptr), mem);
  }
  return seconds(t0, Clock::now());
}

// --- The engine -------------------------------------------------------------------------------

cls_SitemiEngine& engine() {
  static cls_SitemiEngine* e = new cls_SitemiEngine(Db_Memory());
  return *e;
}

// One generation of `systems` systems from the candidates the build left (kept aside).
int generate(const Workload& w, int systems) {
  const auto t = w.tipi();
  int made = 0;
  for (int i = 0; i < systems; ++i) {
    QCoreApplication::processEvents();  // as the systems window does before each call
    if (!engine().Genera_Sistema_Velmo(t[0], t[1], t[2], t[3], t[4], t[5], t[6], t[7], w.qta[0],
                                       w.qta[1], w.qta[4] || w.qta[5] ? 0 : w.qta[2],
                                       w.qta[6] || w.qta[7] ? 0 : w.qta[3], w.qta[4], w.qta[5],
                                       w.qta[6], w.qta[7]))
      break;
    ++made;
  }
  return made;
}

void BM_Build(benchmark::State& state, const Workload& w) {
  prepareCopy(w);
  chooseDays(w);
  const double raw = rawBuild(w);
  double total = 0;
  int runs = 0;
  for (auto _ : state) {
    chooseDays(w);  // a match without goal statistics would switch the session to `vfcalcio`
    const auto t0 = Clock::now();
    engine().Inizializza_Sistemi_Velmo(choiceOf(w));
    const double s = seconds(t0, Clock::now());
    state.SetIterationTime(s);
    total += s, ++runs;
  }
  state.counters["seconds"] = total / runs;
  state.counters["ratio_to_raw_sqlite"] = total / runs / raw;
  state.counters["schedule_rows"] = w.rows;
  state.counters["candidates"] =
      double(Db_Memory().Scalar(QStringLiteral("SELECT count(*) FROM sistemi")).toLongLong());
}

void BM_Generate(benchmark::State& state, const Workload& w) {
  const int systems = int(state.range(0));
  prepareCopy(w);
  chooseDays(w);
  engine().Inizializza_Sistemi_Velmo(choiceOf(w));
  Db_Memory().Execute(
      QStringLiteral("DROP TABLE IF EXISTS bench_candidati; CREATE TABLE bench_candidati AS SELECT "
                     "* FROM sistemi"));
  const double raw = rawGenerate(w, systems);
  double total = 0;
  int runs = 0, made = 0;
  for (auto _ : state) {
    // A fresh run over the same candidates (not timed).
    engine().Inizializza_Sistemi_Velmo({});
    Db_Memory().Execute(QStringLiteral("INSERT INTO sistemi SELECT * FROM bench_candidati"));
    const auto t0 = Clock::now();
    made = generate(w, systems);
    const double s = seconds(t0, Clock::now());
    state.SetIterationTime(s);
    total += s, ++runs;
  }
  if (made < systems) state.SkipWithError("the candidates did not give every system");
  state.counters["seconds"] = total / runs;
  state.counters["ratio_to_raw_sqlite"] = total / runs / raw;
  state.counters["systems"] = made;
  state.counters["events"] = engine().xSis_Conta;
}

BENCHMARK_CAPTURE(BM_Build, typical, kTypical)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);
BENCHMARK_CAPTURE(BM_Generate, typical, kTypical)
    ->Arg(100)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);
BENCHMARK_CAPTURE(BM_Build, heavy, kHeavy)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK_CAPTURE(BM_Generate, heavy, kHeavy)
    ->Arg(25)
    ->Arg(50)
    ->Arg(100)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
// How the build grows with the schedule rows (one day of 500, then 1,000 rows over two days).
BENCHMARK_CAPTURE(BM_Build, rows500, Workload{500, 1, {}})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK_CAPTURE(BM_Build, rows1000, Workload{1000, 2, {}})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

// The heavy workload's candidates kept aside for the growth runs.
void keepCandidates() {
  prepareCopy(kHeavy);
  chooseDays(kHeavy);
  engine().Inizializza_Sistemi_Velmo(choiceOf(kHeavy));
  Db_Memory().Execute(
      QStringLiteral("DROP TABLE IF EXISTS bench_candidati; CREATE TABLE bench_candidati AS SELECT "
                     "* FROM sistemi"));
}

// A fresh run over the kept candidates (not timed).
void freshRun() {
  engine().Inizializza_Sistemi_Velmo({});
  Db_Memory().Execute(QStringLiteral("INSERT INTO sistemi SELECT * FROM bench_candidati"));
}

void printGrowth() {
  const int runs = std::getenv("VMX_BENCH_RUNS") ? std::atoi(std::getenv("VMX_BENCH_RUNS")) : 7;
  keepCandidates();
  std::printf(
      "\nGeneration of 12, 25, 50 and 100 systems (heavy workload: counts 14 / 14 / 7 / 7 / 7 / 7)"
      "\nagainst the raw C-API baseline of the same database work; %d runs interleaved, medians "
      "of\nthe CPU time.\n",
      runs);
  // Every round times the four sizes in turn, each baseline next to its job, so that a load that
  // comes and goes on the machine falls on all of them alike; each figure is the median of the
  // rounds.
  const int sizes[] = {12, 25, 50, 100};
  std::vector<double> jobs[4], baselines[4], ratios[4];
  int made[4] = {};
  for (int round = 0; round < runs; ++round)
    for (int i = 0; i < 4; ++i) {
      const int n = sizes[i];
      freshRun();
      const double b = interleaved::seconds([&] { rawGenerate(kHeavy, n); });
      freshRun();
      const double j = interleaved::seconds([&] { made[i] = generate(kHeavy, n); });
      jobs[i].push_back(j), baselines[i].push_back(b), ratios[i].push_back(j / b);
    }
  double job[4] = {};
  for (int i = 0; i < 4; ++i) {
    job[i] = interleaved::median(jobs[i]);
    std::printf("%4d systems: job %8.2f ms  baseline %8.2f ms  ratio %5.2f%s\n", sizes[i],
                job[i] * 1e3, interleaved::median(baselines[i]) * 1e3,
                interleaved::median(ratios[i]),
                made[i] < sizes[i] ? "  (the candidates gave fewer systems)" : "");
  }
  std::printf("growth per doubling of the systems (target: at most 2.2):");
  bool met = true;
  for (int i = 1; i < 4; ++i) {
    // 12 -> 25 is a little more than a doubling: taken per doubling.
    const double g =
        std::pow(job[i] / job[i - 1], std::log(2.0) / std::log(double(sizes[i]) / sizes[i - 1]));
    met = met && g <= 2.2;
    std::printf("  %d->%d %.2f", sizes[i - 1], sizes[i], g);
  }
  std::printf("  %s\n", met ? "met" : "NOT met");
}

}  // namespace

int main(int argc, char** argv) {
  QTemporaryDir dir;
  qputenv("XDG_CONFIG_HOME", (dir.path() + "/config").toUtf8());
  qputenv("XDG_DATA_HOME", (dir.path() + "/data").toUtf8());
  QCoreApplication app(argc, argv);
  buildFiles(dir.path() + "/db");
  Db_Memory().CreateNewDB();
  engine();  // the tables the baselines copy their shape from
  benchout::Arguments arguments(argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  printGrowth();
  Rilascia_Connessioni();
  return 0;
}
