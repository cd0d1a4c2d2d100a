// The filter's two costs on a board of 500 matches, each beside a baseline written with the raw
// SQLite C API in the same run: the board copy (one prepared INSERT per row and the six strength
// lookups on an encrypted `vfcalcio` of 10,000 teams, in one transaction) and the application of
// a filter (the SELECT on the copy and the board refilled as rows, flags included). Prints the
// times, the ratios to the baselines and the targets (copy under 0.3 s, application under 100 ms).
#include "filters/TabFiltro.h"

#include "core/Connections.h"
#include "core/Lookups.h"
#include "core/PredictionSession.h"
#include "core/Schema.h"
#include "core/Texts.h"

#include "../BenchOutput.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlcipher/sqlite3.h>

#include <cstdio>
#include <map>

namespace {

// Board rows, teams written to vfcalcio, and teams per league. Team s belongs to league s /
// kPerCampionato + 1, so teams 0–19 are league 1 and the 10,000 teams make 500 leagues.
constexpr int kRighe = 500;
constexpr int kSquadre = 10000;
constexpr int kPerCampionato = 20;

// Builds the IDSpecial text that the strength lookup searches: the league number, a dash, then the
// team number. Team 45 gives "3-45" (45 / 20 = 2, plus 1). The baseline builds the same text from
// idCampionato and the team id, so the two formulas must stay in step.
QString chiave(int squadra) {
  return QStringLiteral("%1-%2").arg(squadra / kPerCampionato + 1).arg(squadra);
}

// State shared by setup, the benchmarks and the reporter through fx. board is the source board, fa
// and tab are the two connections given to Crea_Tabelle_Filtro, and secondi holds each benchmark's
// mean real time in seconds.
struct Fixture {
  BoardStore board;
  DbConnection fa, tab;
  sqlite3* raw = nullptr;  // the baseline's own in-memory copy
  std::map<std::string, double> secondi;
};
// Null until main points it at its local Fixture, which it does before costruisci or any benchmark
// dereferences it.
Fixture* fx = nullptr;

// Creates the keyed files in cartella, opens the three connections, fills vfcalcio and flags,
// builds the 500-row board and creates the filter tables on fx's connections. It needs fx set
// first.
void costruisci(const QString& cartella) {
  const QString password = QStringLiteral("bench-password");
  Crea_Database(cartella, password);
  Db_Pub().OpenDB(cartella + "/" + kVelmoPubFile, password);
  Db_Main().OpenDB(cartella + "/" + kVelmoFile, password);
  Db_Res().OpenDB(cartella + "/" + kVelmoResFile, password);
  {
    // The 10,000 inserts share one transaction, so they are committed once rather than row by row.
    DbTransaction t(Db_Res());
    for (int s = 0; s < kSquadre; ++s) {
      // VF cycles through 40..99, with VFCA at VF + 2 and VFFU at VF − 2. Team 61 gets VF 41, VFCA
      // 43 and VFFU 39.
      const double vf = 40 + s % 60;
      Db_Res().Execute(
          QStringLiteral(
              "INSERT INTO vfcalcio (IDCampionato, IDSquadra, IDSpecial, Squadra, Nazione, VF,"
              " VFCA, VFFU) VALUES (?,?,?,?,?,?,?,?)"),
          {s / kPerCampionato + 1, s, chiave(s), QStringLiteral("Team %1").arg(s),
           QStringLiteral("NAZIONE%1").arg(s % 50), vf, vf + 2, vf - 2});
    }
    t.commit();
  }
  {
    DbTransaction t(Db_Pub());
    // Fifty flag rows, NAZIONE0..NAZIONE49, match the nations written above as s % 50, so every
    // team's nation has a flag.
    for (int n = 0; n < 50; ++n)
      Db_Pub().Execute(QStringLiteral("INSERT INTO flags (nazione, sigla) VALUES (?,?)"),
                       {QStringLiteral("NAZIONE%1").arg(n), QStringLiteral("f%1").arg(n)});
    t.commit();
  }
  std::vector<RigaBoard> righe;
  for (int i = 0; i < kRighe; ++i) {
    // (i * 74) % 9999, halved and doubled, gives an even home id; the away team is the odd id
    // after it, never above 9,999. For i = 200: 14,800 % 9,999 = 4,801, then 2,400, then 4,800,
    // with away team 4,801.
    const int casa = (i * 2 * 37) % (kSquadre - 1) / 2 * 2;
    RigaBoard r;
    r.numero = QString::number(i + 1);
    r.casa = QStringLiteral("Team %1").arg(casa);
    r.ospite = QStringLiteral("Team %1").arg(casa + 1);
    r.ora = QStringLiteral("15/03 20:45");
    // uno runs from 20 to 69, so cells 4–6 hold uno, 25 and 75 − uno, which always sum to 100.
    const int uno = 20 + i % 50;
    r.setCella(4, QString::number(uno));
    r.setCella(5, QString::number(25));
    r.setCella(6, QString::number(75 - uno));
    r.setCella(7, QStringLiteral("1X2"));
    r.setCella(8, QStringLiteral("1X"));
    r.setCella(9, QStringLiteral("1"));
    // The percent cells keep a trailing '%', which the baseline strips before binding.
    r.setCella(10, QStringLiteral("%1%").arg(30 + i % 40));
    r.setCella(11, QStringLiteral("%1%").arg(70 - i % 40));
    r.setCella(12, QStringLiteral("%1%").arg(40 + i % 30));
    r.setCella(13, QStringLiteral("%1%").arg(60 - i % 30));
    // Each quote is written with a decimal comma. For i = 0 and q = 0 this gives "1,10".
    for (int q = 0; q < kNumQuote; ++q)
      r.setQuota(q, QStringLiteral("%1,%2").arg(1 + (i + q) % 4).arg(10 + i % 90));
    r.pali = QStringLiteral("SNAI|2024/03/15|20:45|412|%1|").arg(i);
    // The league and team ids use the same formulas as the vfcalcio rows, so idCampionato-id finds
    // each team's strength row.
    r.idCampionato = QString::number(casa / kPerCampionato + 1);
    r.idCasa = QString::number(casa);
    r.idOspite = QString::number(casa + 1);
    righe.push_back(std::move(r));
  }
  fx->board.replaceAll(std::move(righe));
  fx->fa.CreateNewDB();
  fx->tab.CreateNewDB();
  // Creates the filter tables. The copy benchmark writes into tab, and the filter benchmark reads
  // from it.
  Crea_Tabelle_Filtro(fx->fa, fx->tab);
  PredictionSession::shared().Usa_VFCalcio = true;
}

// The baseline binds 30, 60 and 4.5 to parameters 1–3 by hand, so any value changed here must be
// changed there too.
const std::vector<Condizione> kCondizioni = {
    {"E1", "1%", ">", "30"}, {"E4", "Under%", "<", "60"}, {"Q1", "1", "<", "4.5"}};

// Each iteration rewrites the whole copy in tab from fx->board. DoNotOptimize keeps the result
// from being discarded.
void BM_CopiaBoard(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(Copia_Board(fx->board, fx->tab, Forza_Da_Lookup()));
}

// The same rows and values with the C API: one prepared lookup per team (the three strengths in
// one row), one prepared INSERT per row, one transaction.
void BM_CopiaBaseline(benchmark::State& state) {
  // The lookups use the Db_Res handle, so they read the same vfcalcio the application's copy
  // reads.
  sqlite3* res = Db_Res().handle();
  sqlite3_stmt* forza = nullptr;
  // Each lookup returns vfca, vffu and vf in one row, and these land in v[lato * 3 + c].
  sqlite3_prepare_v2(res, "SELECT vfca,vffu,vf FROM vfcalcio WHERE idspecial=?", -1, &forza,
                     nullptr);
  sqlite3_stmt* ins = nullptr;
  sqlite3_prepare_v2(
      fx->raw,
      "INSERT INTO tabfiltro (datac,casa,ospite,uno,ics,due,trip,dop,fis,gol,nog,und,ove,q1,qx,q2,"
      "qunder,qover,qsigol,qnogol,qds1x,qdsx2,qds12,pali,sel,orac,idcampionato,idcasa,idospite,"
      "versione,vf1,vfcasa1,vffuori1,vf2,vfcasa2,vffuori2) "
      "VALUES(?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,"
      "?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)",
      -1, &ins, nullptr);
  // SQLITE_TRANSIENT makes SQLite copy the bytes, which is needed because u is destroyed when the
  // lambda returns.
  auto testo = [](sqlite3_stmt* st, int i, const QString& t) {
    const QByteArray u = t.toUtf8();
    sqlite3_bind_text(st, i, u.constData(), int(u.size()), SQLITE_TRANSIENT);
  };
  for (auto _ : state) {
    // The table is emptied inside the same transaction that fills it, so each pass inserts 500
    // rows into an empty table and commits once.
    sqlite3_exec(fx->raw, "BEGIN; DELETE FROM tabfiltro;", nullptr, nullptr, nullptr);
    for (const RigaBoard& r : fx->board.righe()) {
      // When a team has no strength row, the step returns no row and its three values stay at
      // zero.
      double v[6] = {};
      for (int lato = 0; lato < 2; ++lato) {
        // lato 0 looks up the home team into v[0..2], and lato 1 looks up the away team into
        // v[3..5].
        testo(forza, 1, r.idCampionato + QLatin1Char('-') + (lato ? r.idOspite : r.idCasa));
        if (sqlite3_step(forza) == SQLITE_ROW)
          for (int c = 0; c < 3; ++c) v[lato * 3 + c] = sqlite3_column_double(forza, c);
        sqlite3_reset(forza);
      }
      // i counts placeholders from 1 in the INSERT's column order. Each bind must advance it
      // exactly once, or every later value shifts into the wrong column.
      int i = 1;
      testo(ins, i++, QStringLiteral("2024/03/15"));
      testo(ins, i++, r.cella(1));
      testo(ins, i++, r.cella(2));
      for (int c = 4; c <= 6; ++c) sqlite3_bind_int(ins, i++, r.cella(c).toInt());
      for (int c : {7, 8, 9}) testo(ins, i++, r.cella(c));
      // gol, nog, und and ove take cells 12, 13, 10 and 11, in that order. The QString copy lets
      // '%' be removed without touching the board's cell.
      for (int c : {12, 13, 10, 11}) testo(ins, i++, QString(r.cella(c)).remove(QLatin1Char('%')));
      for (int q = 0; q < kNumQuote; ++q) sqlite3_bind_double(ins, i++, r.quota(q));
      testo(ins, i++, r.pali);
      testo(ins, i++, QString());
      testo(ins, i++, r.ora);
      for (const QString* id : {&r.idCampionato, &r.idCasa, &r.idOspite}) testo(ins, i++, *id);
      sqlite3_bind_int(ins, i++, 232);
      for (double x : v) sqlite3_bind_double(ins, i++, x);
      if (sqlite3_step(ins) != SQLITE_DONE) state.SkipWithError("insert");
      sqlite3_reset(ins);
    }
    sqlite3_exec(fx->raw, "COMMIT;", nullptr, nullptr, nullptr);
  }
  sqlite3_finalize(forza);
  sqlite3_finalize(ins);
}

void BM_ApplicaFiltro(benchmark::State& state) {
  // The copy is refilled once, untimed, so the SELECT reads the same 500 rows the copy benchmark
  // wrote.
  Copia_Board(fx->board, fx->tab, Forza_Da_Lookup());
  // Both the flag cache and the target board are built outside the loop and live across all
  // iterations.
  CacheBandiere bandiere;
  BoardStore board;
  size_t righe = 0;
  for (auto _ : state) {
    // Each iteration builds the filter text, runs it on tab, turns the matches into board rows and
    // swaps them into the local board.
    std::vector<RigaBoard> r = Righe_Filtrate(fx->tab, Testo_Filtro(kCondizioni), bandiere);
    righe = r.size();
    board.replaceAll(std::move(r));
  }
  // Recorded so the filter's row count can be compared with the baseline's.
  state.counters["rows_shown"] = double(righe);
}

// The same SELECT on the baseline's copy, every column read as text.
void BM_ApplicaBaseline(benchmark::State& state) {
  sqlite3_stmt* st = nullptr;
  const QByteArray sql =
      (QStringLiteral("SELECT * FROM tabfiltro WHERE") + Testo_Filtro(kCondizioni).where).toUtf8();
  if (sqlite3_prepare_v2(fx->raw, sql.constData(), -1, &st, nullptr) != SQLITE_OK)
    state.SkipWithError("prepare");
  size_t righe = 0;
  for (auto _ : state) {
    // sqlite3_reset keeps bindings, so rebinding on each pass costs only these three calls.
    sqlite3_bind_double(st, 1, 30);
    sqlite3_bind_double(st, 2, 60);
    sqlite3_bind_double(st, 3, 4.5);
    std::vector<QStringList> out;
    while (sqlite3_step(st) == SQLITE_ROW) {
      QStringList r;
      for (int c = 0; c < sqlite3_column_count(st); ++c)
        r << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, c)));
      out.push_back(r);
    }
    sqlite3_reset(st);
    righe = out.size();
  }
  sqlite3_finalize(st);
  state.counters["rows_shown"] = double(righe);
}

// Prints as the console reporter does and also stores each iteration run's time in secondi, keyed
// by the name up to the first '/'. "BM_CopiaBoard/iterations:10/real_time" becomes
// "BM_CopiaBoard".
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  using ConsoleReporter::ConsoleReporter;
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    // The adjusted time is in the run's unit, milliseconds here. Dividing by that unit's
    // multiplier gives seconds, so 250 ms becomes 0.25.
    for (const Run& r : runs)
      if (r.run_type == Run::RT_Iteration)
        fx->secondi[r.benchmark_name().substr(0, r.benchmark_name().find('/'))] =
            r.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(r.time_unit);
  }
};

}  // namespace

// Fixed iteration counts timed as real time: 10 copies and 20 filter applications.
BENCHMARK(BM_CopiaBoard)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);
BENCHMARK(BM_CopiaBaseline)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);
BENCHMARK(BM_ApplicaFiltro)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);
BENCHMARK(BM_ApplicaBaseline)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);

int main(int argc, char** argv) {
  QTemporaryDir dir;
  // Settings and data written during the run land inside the temporary directory.
  qputenv("XDG_CONFIG_HOME", (dir.path() + "/config").toUtf8());
  qputenv("XDG_DATA_HOME", (dir.path() + "/data").toUtf8());
  QCoreApplication app(argc, argv);
  Inizializza_Testi();
  Fixture fixture;
  fx = &fixture;
  costruisci(dir.path() + "/db");
  // The baseline's own database, opened only after costruisci has built tab.
  sqlite3_open(":memory:", &fixture.raw);
  {
    DbConnection fa;
    fa.CreateNewDB();
    Crea_Tabelle_Filtro(fa, fixture.tab);  // the same DDL, then copied to the raw database
    // Reads tabfiltro's table and index DDL from tab and runs it on raw. sql IS NOT NULL skips
    // automatic indexes, which have no text.
    Recordset rs = fixture.tab.OpenRecordset(QStringLiteral(
        "SELECT sql FROM sqlite_master WHERE tbl_name='tabfiltro' AND sql IS NOT NULL"));
    for (; !rs.EOF_(); rs.MoveNext())
      sqlite3_exec(fixture.raw, rs.Field(0).toString().toUtf8().constData(), nullptr, nullptr,
                   nullptr);
  }
  benchout::Arguments arguments(argc, argv);
  RatioReporter reporter(benchout::consoleOptions(argc, argv));
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  // operator[] yields 0 for a benchmark that did not run, and the > 0 checks below then skip its
  // line.
  auto s = [&](const char* n) { return fixture.secondi[n]; };
  const double copia = s("BM_CopiaBoard"), copiaBase = s("BM_CopiaBaseline");
  const double applica = s("BM_ApplicaFiltro"), applicaBase = s("BM_ApplicaBaseline");
  // For example, copia 0.12 s and copiaBase 0.04 s print a ratio of 3.00.
  if (copia > 0 && copiaBase > 0)
    std::printf(
        "\nboard copy of %d rows: %.3f s (target: under 0.3 s)\nC API baseline: %.3f s\nratio: "
        "%.2f\n",
        kRighe, copia, copiaBase, copia / copiaBase);
  if (applica > 0 && applicaBase > 0)
    std::printf(
        "\nfilter applied to a %d-row copy, board refilled with flags: %.1f ms (target: under 100 "
        "ms)\n"
        "C API baseline (the same SELECT, every column as text): %.1f ms\nratio: %.2f\n",
        kRighe, applica * 1000, applicaBase * 1000, applica / applicaBase);
  // The raw database is closed before the application's connections are released.
  sqlite3_close(fixture.raw);
  Rilascia_Connessioni();
  return 0;
}
