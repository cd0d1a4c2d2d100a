// The indirect comparison on a `calendario` of 100,000 matches (263 championships of 20 teams,
// each a full double round of 380 matches, plus some cup ties) in an encrypted file, against the
// same statements run through the raw SQLite C API on the same connection: the candidate query,
// four pairing queries per candidate and one standings query per common opponent. Also the
// chart renderer at 1010 × 116 pixels (the form chart of a season) and at 149 × 129 (a
// strength bar chart). Prints the times and the ratio of the comparison to the raw queries.
//
// Then the analysis tabs: each tab loaded for a new board row, in turn, over a board whose teams
// have 50 played matches in their lists (their league plus cup ties), with a count of the loads
// of every tab showing that only the tab in view was loaded; and the two match lists against
// their statements (phases and groups, the list, the statistics, the strength lookups) run
// through the raw C API.
#include "analysis/CairoChart.h"
#include "analysis/Incontri.h"
#include "analysis/ConfrontoIndiretto.h"
#include "analysis/SchedeAnalisi.h"
#include "analysis/ScontriNew.h"
#include "core/BoardStore.h"
#include "core/PredictionSession.h"
#include "prediction/cls_PronosticiEngine.h"

#include "core/Connections.h"
#include "core/Schema.h"
#include "core/Texts.h"
#include "platform/widgets/FlexGrid.h"
#include "platform/widgets/MsgBox.h"

#include "../FixtureCampionati.h"
#include "../../tests/support/TavolaAnalisi.h"

#include <QApplication>
#include <QTabWidget>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlcipher/sqlite3.h>

#include <cstdio>
#include <random>

namespace {

constexpr int kTeamsPerChampionship = 20;
constexpr int kChampionships = 263;
constexpr int kMatches = 100000;
constexpr int kPairs = 50;        // comparisons spread over the championships
constexpr int kTabRows = 40;      // board rows of the tab loads, each a new match
constexpr int kListMatches = 50;  // played matches in the list of each team on that board

int matchesStored = 0;
double comparisonSeconds = 0, rawSeconds = 0, widgetSeconds = 0, lineSeconds = 0, barSeconds = 0;
double tabSeconds[7] = {}, rawListSeconds = 0;
// Loads of each tab during the timed loads of tab t: row t, column the tab loaded.
int tabLoads[7][7] = {};
std::pair<int, int> listedMatches;  // the last match lists' rows

QString key(int championship, int team) {
  return QStringLiteral("%1-%2").arg(championship).arg(team);
}
int teamId(int championship, int i) { return championship * 100 + i; }

std::pair<QString, QString> tabPair(int n);

void buildFile(const QString& folder) {
  fixture::creaFile(folder);
  std::mt19937 rng(20240315);
  std::uniform_int_distribution<int> goals(0, 4);
  DbTransaction t(Db_Pub());
  const auto addMatch = [&](int champ, int home, int away, int day, bool played,
                            const QString& fase = QStringLiteral("REGOLARE"),
                            const QString& girone = QString()) {
    const int g1 = goals(rng), g2 = goals(rng);  // drawn for a match still to be played too
    fixture::aggiungiPartita({.nazione = QStringLiteral("N%1").arg(champ),
                              .serie = QStringLiteral("A"),
                              .giorno = day,
                              .campionato = champ,
                              .idCasa = home,
                              .idOspite = away,
                              .gol = played ? std::optional(std::pair(g1, g2)) : std::nullopt,
                              .fase = fase,
                              .girone = girone,
                              .segno1tFinale = true});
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
    for (int i = 0; i < kTeamsPerChampionship; ++i) {
      Db_Pub().Execute(
          QStringLiteral(
              "INSERT INTO tabellone (squadra, idcampionato, idsquadra, forza, nazione, serie,"
              " fase, girone, punti) VALUES (?,?,?,?,?,'A','REGOLARE','NORMALE',?)"),
          {QStringLiteral("TEAM %1").arg(teamId(c, i)), c, teamId(c, i), 40 + i,
           QStringLiteral("N%1").arg(c), 60 - i});
      Db_Res().Execute(
          QStringLiteral(
              "INSERT INTO vfcalcio (IDCampionato, IDSquadra, IDSpecial, Squadra, Nazione, Serie,"
              " Fase, Girone, VF, VFCA, VFFU) VALUES (?,?,?,?,?,'A','REGOLARE','',?,?,?)"),
          {c, teamId(c, i), key(c, teamId(c, i)), QStringLiteral("TEAM %1").arg(teamId(c, i)),
           QStringLiteral("N%1").arg(c), 40.5 + i, 42 + i, 39 + i});
    }
  }
  // The standings' figures, as the data download writes them.
  Db_Pub().Execute(QStringLiteral(
      "UPDATE tabellone SET AnnoCampionato='2023/2024', vintec=5, paric=3, persec=2, fattic=14, "
      "subitic=9,"
      " vintef=4, parif=3, persef=3, fattif=11, subitif=10, disputate=20, vintet=9, parit=6, "
      "perset=5, fattit=25,"
      " subitit=19, forzaca=forza+1, forzafu=forza-1, forzastor=forza, forzamy=forza, idtext=''"));
  // Cup ties of the teams on the tab board, until each has 50 played matches in its list.
  for (int n = 0; n < kTabRows; ++n) {
    const auto [a, b] = tabPair(n);
    for (const QString& k : {a, b}) {
      const int c = k.section('-', 0, 0).toInt(), id = k.section('-', 1).toInt();
      int played = 0;
      {
        Recordset rs = Db_Pub().OpenRecordset(
            QStringLiteral(
                "SELECT COUNT(*) FROM calendario WHERE (idsq1=? OR idsq2=?) AND segnoc<>''"),
            {id, id});
        played = rs.Field(0).toInt();
      }
      for (int j = 0; played < kListMatches; ++j, ++played)
        addMatch(2000, j % 2 ? id : teamId(1 + (c + j) % kChampionships, j % 20),
                 j % 2 ? teamId(1 + (c + j) % kChampionships, j % 20) : id, 280 + j, true,
                 QStringLiteral("COPPA"), QStringLiteral("GRUPPO %1").arg(1 + j % 4));
    }
  }
  for (int n = 0; matchesStored < kMatches; ++n)  // cup ties across championships
    addMatch(1000, teamId(1 + n % kChampionships, n % 20),
             teamId(1 + (n * 7) % kChampionships, (n + 3) % 20), n % 200, true);
  t.commit();
}

// The tab board's matches: two teams of one championship, other championships than the
// comparisons'.
std::pair<QString, QString> tabPair(int n) {
  const int c = 1 + (n * 53 + 11) % kChampionships;
  return {key(c, teamId(c, n % 20)), key(c, teamId(c, (n + 7) % 20))};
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
      " OR (idsq2=? AND idcampionato=? AND (segnoc='1' OR segnoc='X' OR segnoc='2')) ORDER BY "
      "datac DESC";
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
          benchmark::DoNotOptimize(sqlite3_column_int(pairStmt, 0) -
                                   sqlite3_column_int(pairStmt, 1));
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
  for (auto _ : state)
    chart.Inizializza_Grafico({{71.5, 0}, {0, 64}}, QStringLiteral("BARRE"), 150);
}

// The board the tabs read: one match per row, keys and names as the loaders write them.
class BenchBoard : public TavolaAnalisi {
 public:
  BenchBoard() {
    for (int n = 0; n < kTabRows; ++n) {
      const auto [a, b] = tabPair(n);
      RigaBoard r;
      r.idCampionato = a.section('-', 0, 0);
      r.idCasa = a.section('-', 1);
      r.idOspite = b.section('-', 1);
      r.casa = QStringLiteral("TEAM ") + r.idCasa;
      r.ospite = QStringLiteral("TEAM ") + r.idOspite;
      r.pali = QStringLiteral("SNAI|2024/03/04|20:45|412|%1|").arg(n);
      store.append(r);
    }
  }
};

// Tab `state.range(0)` (1 to 6) in view; each iteration presses the next board row, as the board
// does: the row marked, then the tab in view loaded (the form analysis from its tab's click).
void BM_TabLoad(benchmark::State& state) {
  const int tab = int(state.range(0));
  BenchBoard board;
  QTabWidget tabs;
  tabs.resize(1040, 374);
  SchedeAnalisi schede(board, &tabs, cls_PronosticiEngine::shared());
  board.cliccata = 1;
  tabs.setCurrentIndex(tab - 1);
  int prima[7];
  for (int t = 1; t <= 6; ++t) prima[t] = schede.caricamenti(t);
  int n = 1;
  for (auto _ : state) {
    n = n % kTabRows + 1;
    board.sel = board.x = board.cliccata = n;
    const RigaBoard& r = board.store.at(n - 1);
    if (tab == SchedeAnalisi::Forma)
      schede.SSActiveTabs1_Click(tab);
    else
      schede.Carica_Tab(r.idCampionato + "-" + r.idCasa, r.idCampionato + "-" + r.idOspite,
                        r.idCasa, r.idOspite);
  }
  for (int t = 1; t <= 6; ++t) tabLoads[tab][t] = schede.caricamenti(t) - prima[t];
  if (tab == SchedeAnalisi::Analisi && schede.Incontri1 && schede.Incontri2)
    listedMatches = {schede.Incontri1->MSFlexGrid1->rows() - 1,
                     schede.Incontri2->MSFlexGrid1->rows() - 1};
}

// The statements of the two match lists of a match, prepared once, through the raw C API: phases
// and groups, the list, the statistics' rows, and the two strength lookups per listed match.
void BM_RawMatchLists(benchmark::State& state) {
  sqlite3* pub = Db_Pub().handle();
  sqlite3* res = Db_Res().handle();
  sqlite3_stmt *combo = nullptr, *list = nullptr, *stats = nullptr, *vf = nullptr;
  sqlite3_prepare_v2(
      pub,
      "SELECT nazionec,seriec,fase,girone,idcampionato FROM calendario WHERE (idsq1=? OR idsq2=?)"
      " AND segnoc<>'' GROUP BY fase,girone ORDER BY nazionec,seriec,fase,girone",
      -1, &combo, nullptr);
  sqlite3_prepare_v2(
      pub,
      "SELECT datac,nazionec,seriec,sq1c,sq2c,gol1pt||'-'||gol2pt,segno1t,gol1c||'-'||gol2c,segnoc,"
      "idsq1,idsq2,idcampionato FROM calendario WHERE (idsq1=? OR idsq2=?) AND segnoc<>''"
      " ORDER BY datac DESC",
      -1, &list, nullptr);
  sqlite3_prepare_v2(
      pub, "SELECT segnoc,segno1t,gol1c,gol2c,idsq1 FROM calendario WHERE (idsq1=? OR idsq2 =?)",
      -1, &stats, nullptr);
  sqlite3_prepare_v2(res, "SELECT vfca,vffu,vf FROM vfcalcio WHERE idspecial=?", -1, &vf, nullptr);
  int n = 0;
  for (auto _ : state) {
    const auto [a, b] = tabPair(n++ % kTabRows);
    for (const QString& k : {a, b}) {
      const long long id = k.section('-', 1).toLongLong();
      for (sqlite3_stmt* s : {combo, list, stats}) {
        sqlite3_bind_int64(s, 1, id);
        sqlite3_bind_int64(s, 2, id);
      }
      while (sqlite3_step(combo) == SQLITE_ROW)
        benchmark::DoNotOptimize(sqlite3_column_text(combo, 2));
      sqlite3_reset(combo);
      while (sqlite3_step(list) == SQLITE_ROW) {
        for (int side : {9, 10}) {
          const QByteArray team =
              QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(list, 11))) + "-" +
              reinterpret_cast<const char*>(sqlite3_column_text(list, side));
          sqlite3_bind_text(vf, 1, team.constData(), team.size(), SQLITE_TRANSIENT);
          if (sqlite3_step(vf) == SQLITE_ROW)
            benchmark::DoNotOptimize(sqlite3_column_double(vf, 2));
          sqlite3_reset(vf);
        }
      }
      sqlite3_reset(list);
      int counted = 0;
      while (sqlite3_step(stats) == SQLITE_ROW) counted += sqlite3_column_int(stats, 2);
      sqlite3_reset(stats);
      benchmark::DoNotOptimize(counted);
    }
  }
  for (sqlite3_stmt* s : {combo, list, stats, vf}) sqlite3_finalize(s);
}

class Reporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& r : runs) {
      if (r.run_type != Run::RT_Iteration) continue;
      const double s = r.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(r.time_unit);
      const std::string name = r.benchmark_name();
      if (name.find("IndirectComparison") != std::string::npos)
        comparisonSeconds = s;
      else if (name.find("RawSqlite") != std::string::npos)
        rawSeconds = s;
      else if (name.find("ComparisonPanel") != std::string::npos)
        widgetSeconds = s;
      else if (name.find("LineChart") != std::string::npos)
        lineSeconds = s;
      else if (name.find("BarChart") != std::string::npos)
        barSeconds = s;
      else if (name.find("RawMatchLists") != std::string::npos)
        rawListSeconds = s;
      else if (name.find("TabLoad/") != std::string::npos)
        tabSeconds[std::stoi(name.substr(name.find('/') + 1))] = s;
    }
  }
};

}  // namespace

BENCHMARK(BM_IndirectComparison)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RawSqliteStatements)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ComparisonPanel)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_LineChart1010x116)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_BarChart149x129)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_TabLoad)->DenseRange(1, 6)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RawMatchLists)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv) {
  QTemporaryDir dir;
  qputenv("XDG_CONFIG_HOME", (dir.path() + "/config").toUtf8());
  qputenv("XDG_DATA_HOME", (dir.path() + "/data").toUtf8());
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  Inizializza_Testi();
  buildFile(dir.path() + "/db");
  PredictionSession::shared().Usa_VFCalcio =
      true;  // strengths from the standings, as after a round opened
  benchmark::Initialize(&argc, argv);
  Reporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  std::printf("\ncalendario rows: %d\n", matchesStored);
  if (comparisonSeconds > 0 && rawSeconds > 0)
    std::printf(
        "indirect comparison:        %.3f ms (target: under 50 ms)\n"
        "raw SQLite statements:      %.3f ms\n"
        "ratio (comparison / raw):   %.2f\n"
        "comparison panel with grid: %.3f ms\n",
        comparisonSeconds * 1e3, rawSeconds * 1e3, comparisonSeconds / rawSeconds,
        widgetSeconds * 1e3);
  std::printf(
      "line chart 1010 x 116:      %.3f ms (target: under 5 ms)\n"
      "bar chart 149 x 129:        %.3f ms\n",
      lineSeconds * 1e3, barSeconds * 1e3);
  const char* nomi[7] = {"",
                         "note and team cards",
                         "match lists",
                         "standings",
                         "form charts",
                         "indirect comparison",
                         "form analysis"};
  std::printf("\nanalysis tabs, a new board row each load (target: under 150 ms):\n");
  for (int t = 1; t <= 6; ++t) {
    int altri = 0;
    for (int u = 1; u <= 6; ++u)
      if (u != t) altri += tabLoads[t][u];
    std::printf("  tab %d %-20s %8.3f ms   loads of this tab: %d, of the other five: %d\n", t,
                nomi[t], tabSeconds[t] * 1e3, tabLoads[t][t], altri);
  }
  std::printf("matches in the last two lists: %d and %d\n", listedMatches.first,
              listedMatches.second);
  std::printf("message boxes during the run: %d\n", int(msgbox_hook::recorded().size()));
  if (!msgbox_hook::recorded().empty())
    std::printf(
        "  first: %s\n",
        qPrintable(
            QString(msgbox_hook::recorded().front().text).replace('\n', QStringLiteral(" | "))));
  if (rawListSeconds > 0)
    std::printf(
        "raw match-list statements:  %.3f ms\n"
        "ratio (match lists / raw):  %.2f\n",
        rawListSeconds * 1e3, tabSeconds[2] / rawListSeconds);
  Rilascia_Connessioni();
  return 0;
}
