// The indirect comparison on a `calendario` of 100,000 matches (263 championships of 20 teams,
// each a full double round of 380 matches, plus some cup ties) in an encrypted file, against the
// same statements run through the raw SQLite C API on the same connection: the candidate query,
// four pairing queries per candidate and one standings query per common opponent. Also the
// chart renderer at 1010 × 116 pixels (the form chart of a season) and at 149 × 129 (a
// strength bar chart). Prints the times and the ratio of the comparison to the raw queries.
#include "analysis/CairoChart.h"
#include "analysis/ConfrontoIndiretto.h"
#include "analysis/ScontriNew.h"

#include "core/Connections.h"
#include "core/Schema.h"
#include "core/Texts.h"

#include <QApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlcipher/sqlite3.h>

#include <cstdio>
#include <random>

namespace {

constexpr int kTeamsPerChampionship = 20;
constexpr int kChampionships = 263;
constexpr int kMatches = 100000;
constexpr int kPairs = 50;  // comparisons spread over the championships

int matchesStored = 0;
double comparisonSeconds = 0, rawSeconds = 0, widgetSeconds = 0, lineSeconds = 0, barSeconds = 0;

QString key(int championship, int team) { return QStringLiteral("%1-%2").arg(championship).arg(team); }
int teamId(int championship, int i) { return championship * 100 + i; }

void buildFile(const QString& folder) {
  const QString password = QStringLiteral("bench-password");
  Crea_Database(folder, password);
  Db_Pub().OpenDB(folder + "/" + kVelmoPubFile, password);
  Db_Main().OpenDB(folder + "/" + kVelmoFile, password);
  Db_Res().OpenDB(folder + "/" + kVelmoResFile, password);
  std::mt19937 rng(20240315);
  std::uniform_int_distribution<int> goals(0, 4);
  DbTransaction t(Db_Pub());
  const QString insert = QStringLiteral(
      "INSERT INTO calendario (datac, sq1c, sq2c, gol1c, gol2c, segnoc, gol1pt, gol2pt, segno1t, fase, girone,"
      " idcampionato, idsq1, idsq2) VALUES (?,?,?,?,?,?,?,?,?,'REGOLARE','',?,?,?)");
  const auto addMatch = [&](int champ, int home, int away, int day, bool played) {
    const int g1 = goals(rng), g2 = goals(rng);
    const QString segno = !played ? QString() : g1 > g2 ? QStringLiteral("1") : g1 == g2 ? QStringLiteral("X") : QStringLiteral("2");
    Db_Pub().Execute(insert, {QDate(2023, 8, 1).addDays(day).toString(QStringLiteral("yyyy/MM/dd")),
                              QStringLiteral("TEAM %1").arg(home), QStringLiteral("TEAM %1").arg(away),
                              played ? QVariant(g1) : QVariant(), played ? QVariant(g2) : QVariant(), segno,
                              played ? QVariant(g1 / 2) : QVariant(), played ? QVariant(g2 / 2) : QVariant(), segno,
                              champ, home, away});
    ++matchesStored;
  };
  for (int c = 1; c <= kChampionships; ++c) {
    // A double round robin: every ordered pair once; the last rounds are still to be played.
    int day = 0;
    for (int i = 0; i < kTeamsPerChampionship; ++i)
      for (int j = 0; j < kTeamsPerChampionship; ++j)
        if (i != j) {
          addMatch(c, teamId(c, i), teamId(c, j), day % 270, day < 330);
          ++day;
        }
    for (int i = 0; i < kTeamsPerChampionship; ++i)
      Db_Pub().Execute(QStringLiteral("INSERT INTO tabellone (squadra, idcampionato, idsquadra, forza) VALUES (?,?,?,?)"),
                       {QStringLiteral("TEAM %1").arg(teamId(c, i)), c, teamId(c, i), 40 + i});
  }
  for (int n = 0; matchesStored < kMatches; ++n)  // cup ties across championships
    addMatch(1000, teamId(1 + n % kChampionships, n % 20), teamId(1 + (n * 7) % kChampionships, (n + 3) % 20), n % 200,
             true);
  t.commit();
}

std::pair<QString, QString> pair(int n) {
  const int c = 1 + (n * 37) % kChampionships;
  return {key(c, teamId(c, n % 20)), key(c, teamId(c, (n + 5) % 20))};
}

void BM_IndirectComparison(benchmark::State& state) {
  int n = 0;
  for (auto _ : state) {
    const auto [a, b] = pair(n++ % kPairs);
    const confronto::Risultato r = confronto::ElaboraScontri(a, b);
    benchmark::DoNotOptimize(r.stima);
  }
}

// The same statements through the raw C API, prepared once.
void BM_RawSqliteStatements(benchmark::State& state) {
  sqlite3* db = Db_Pub().handle();
  const char* sqlCand =
      "SELECT idsq1,idsq2,sq1c,sq2c FROM calendario WHERE (idsq1=? AND idcampionato=?)"
      " OR (idsq2=? AND idcampionato=? AND (segnoc='1' OR segnoc='X' OR segnoc='2')) ORDER BY datac DESC";
  const char* sqlPair =
      "SELECT gol1c,gol2c FROM calendario WHERE idsq1=? AND idsq2=? AND idcampionato=?"
      " AND (segnoc='1' OR segnoc='X' OR segnoc='2') LIMIT 1";
  const char* sqlTab = "SELECT forza FROM tabellone WHERE squadra=? LIMIT 1";
  sqlite3_stmt *cand = nullptr, *pairStmt = nullptr, *tab = nullptr;
  sqlite3_prepare_v2(db, sqlCand, -1, &cand, nullptr);
  sqlite3_prepare_v2(db, sqlPair, -1, &pairStmt, nullptr);
  sqlite3_prepare_v2(db, sqlTab, -1, &tab, nullptr);
  const auto bindText = [](sqlite3_stmt* s, int i, const QByteArray& v) {
    sqlite3_bind_text(s, i, v.constData(), v.size(), SQLITE_TRANSIENT);
  };
  int n = 0;
  for (auto _ : state) {
    const auto [a, b] = pair(n++ % kPairs);
    const QByteArray champ = a.section('-', 0, 0).toUtf8(), t1 = a.section('-', 1).toUtf8(),
                     t2 = b.section('-', 1).toUtf8();
    std::vector<std::pair<long long, std::string>> candidates;
    bindText(cand, 1, t1);
    bindText(cand, 2, champ);
    bindText(cand, 3, t2);
    bindText(cand, 4, champ);
    while (sqlite3_step(cand) == SQLITE_ROW) {
      const long long h = sqlite3_column_int64(cand, 0), o = sqlite3_column_int64(cand, 1);
      const long long i1 = t1.toLongLong(), i2 = t2.toLongLong();
      long long id;
      std::string name;
      if (h != i1 && h != i2) {
        id = h;
        name = reinterpret_cast<const char*>(sqlite3_column_text(cand, 2));
      } else if (o != i1 && o != i2) {
        id = o;
        name = reinterpret_cast<const char*>(sqlite3_column_text(cand, 3));
      } else {
        continue;
      }
      bool seen = false;
      for (const auto& c : candidates) seen = seen || c.second == name;
      if (!seen) candidates.emplace_back(id, name);
    }
    sqlite3_reset(cand);
    int common = 0;
    for (const auto& c : candidates) {
      const QByteArray o = QByteArray::number(c.first);
      const QByteArray sides[4][2] = {{t1, o}, {o, t1}, {t2, o}, {o, t2}};
      bool played[2] = {false, false};
      for (int k = 0; k < 4; ++k) {
        bindText(pairStmt, 1, sides[k][0]);
        bindText(pairStmt, 2, sides[k][1]);
        bindText(pairStmt, 3, champ);
        if (sqlite3_step(pairStmt) == SQLITE_ROW) {
          benchmark::DoNotOptimize(sqlite3_column_int(pairStmt, 0) - sqlite3_column_int(pairStmt, 1));
          played[k / 2] = true;
        }
        sqlite3_reset(pairStmt);
      }
      if (played[0] && played[1]) {
        ++common;
        sqlite3_bind_text(tab, 1, c.second.c_str(), int(c.second.size()), SQLITE_TRANSIENT);
        benchmark::DoNotOptimize(sqlite3_step(tab));
        sqlite3_reset(tab);
      }
    }
    benchmark::DoNotOptimize(common);
  }
  sqlite3_finalize(cand);
  sqlite3_finalize(pairStmt);
  sqlite3_finalize(tab);
}

// The panel's whole computation: lookups, queries and the grid with its marks.
void BM_ComparisonPanel(benchmark::State& state) {
  ScontriNew panel;
  int n = 0;
  for (auto _ : state) {
    const auto [a, b] = pair(n++ % kPairs);
    panel.ElaboraScontri(a, b);
  }
}

void BM_LineChart1010x116(benchmark::State& state) {
  CairoChart chart;
  chart.resize(1010, 116);
  MatriceGrafico m(2, std::vector<double>(38));
  for (size_t k = 0; k < 38; ++k) {
    m[0][k] = 40 + double((k * 37) % 120);
    m[1][k] = 20 + double((k * 53) % 140);
  }
  for (auto _ : state) chart.Inizializza_Grafico(m, QStringLiteral("LINEA"), 160, 5, false);
}

void BM_BarChart149x129(benchmark::State& state) {
  CairoChart chart;
  chart.resize(149, 129);
  for (auto _ : state) chart.Inizializza_Grafico({{71.5, 0}, {0, 64}}, QStringLiteral("BARRE"), 150);
}

class Reporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& r : runs) {
      if (r.run_type != Run::RT_Iteration) continue;
      const double s = r.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(r.time_unit);
      const std::string name = r.benchmark_name();
      if (name.find("IndirectComparison") != std::string::npos) comparisonSeconds = s;
      else if (name.find("RawSqlite") != std::string::npos) rawSeconds = s;
      else if (name.find("ComparisonPanel") != std::string::npos) widgetSeconds = s;
      else if (name.find("LineChart") != std::string::npos) lineSeconds = s;
      else if (name.find("BarChart") != std::string::npos) barSeconds = s;
    }
  }
};

}  // namespace

BENCHMARK(BM_IndirectComparison)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RawSqliteStatements)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ComparisonPanel)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_LineChart1010x116)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_BarChart149x129)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv) {
  QTemporaryDir dir;
  qputenv("XDG_CONFIG_HOME", (dir.path() + "/config").toUtf8());
  qputenv("XDG_DATA_HOME", (dir.path() + "/data").toUtf8());
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  Inizializza_Testi();
  buildFile(dir.path() + "/db");
  benchmark::Initialize(&argc, argv);
  Reporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  std::printf("\ncalendario rows: %d\n", matchesStored);
  if (comparisonSeconds > 0 && rawSeconds > 0)
    std::printf("indirect comparison:        %.3f ms (target: under 50 ms)\n"
                "raw SQLite statements:      %.3f ms\n"
                "ratio (comparison / raw):   %.2f\n"
                "comparison panel with grid: %.3f ms\n",
                comparisonSeconds * 1e3, rawSeconds * 1e3, comparisonSeconds / rawSeconds, widgetSeconds * 1e3);
  std::printf("line chart 1010 x 116:      %.3f ms (target: under 5 ms)\n"
              "bar chart 149 x 129:        %.3f ms\n",
              lineSeconds * 1e3, barSeconds * 1e3);
  Rilascia_Connessioni();
  return 0;
}
