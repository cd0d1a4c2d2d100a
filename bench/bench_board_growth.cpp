// How the board's and the slip's operations grow with the number of matches: append, sort, team
// search, paging and row selection on the board, add, remove and clear on the slip, each through
// the real MatchBoard and Schedina with their grids as views (offscreen), at 1,000, 10,000 and
// 50,000 items. Paging and row selection include the repaint of the grid that the user sees.
// The work is single-threaded, so each figure is the process's CPU time per operation (on a
// machine whose cores are all taken, wall time mostly measures the wait for a core), the median
// of five repetitions. After
// the usual table it prints, per operation, the time at each size and the growth factor per ×10
// of items (for 10,000 → 50,000 the factor is scaled to ×10: (t50k / t10k)^(1 / log10 5)).
#include "BenchOutput.h"

#include "core/BoardStore.h"
#include "core/Connections.h"
#include "core/Globals.h"
#include "core/Schema.h"
#include "core/Texts.h"
#include "mainwindow/Schedina.h"
#include "platform/widgets/FlexGrid.h"
#include "prediction/board/MatchBoard.h"

#include <QApplication>
#include <QEvent>
#include <QImage>
#include <QTemporaryDir>

#include <cmath>
#include <cstdio>
#include <map>
#include <memory>

namespace {

const int kSizes[] = {1000, 10000, 50000};

// The board and the slip around each other, as the main window joins them.
struct Vicini : BoardHost, SchedinaHost {
  MatchBoard* board = nullptr;
  Schedina* slip = nullptr;
  void Quote_AddCanc(int m, int r, bool redraw) override { slip->Quote_AddCanc(m, r, redraw); }
  void RicalcolaQuote() override { slip->RicalcolaQuote(); }
  void Svuota_Schedina() override { slip->Svuota_Schedina(); }
  void Ricolora_Sel_Quote() override { slip->Ricolora_Sel_Quote(); }
  void FF_Salva_Dati_Memory() override {}
  QString Filtro_Campo(int) const override { return QString(); }
  void Inizializza_GridPalinco() override {}
  BoardStore& Tabellone() override { return board->store(); }
  int Col_Down() const override { return board->Col_Down; }
  QString Label_FileAperto() const override { return QString(); }
  QPixmap Bandiera16(const QString&) const override { return QPixmap(); }
};

RigaBoard partita(int i) {
  RigaBoard x;
  x.numero = QString::number(i + 1);
  x.casa = QStringLiteral("CASA %1").arg(i);
  x.ospite = QStringLiteral("OSPITE %1").arg(i);
  x.ora = QStringLiteral("%1/03 %2:00").arg(1 + i % 28, 2, 10, QLatin1Char('0')).arg(12 + i % 10);
  // Odds scattered over 1,01 .. 9,99 so that a sort moves rows.
  for (int q = 0; q < kNumQuote; ++q)
    x.setQuota(q, QStringLiteral("%1,%2")
                      .arg(1 + (i * 7919 + q * 104729) % 9)
                      .arg((i * 31 + q) % 100, 2, 10, QLatin1Char('0')));
  x.pali = QStringLiteral("SNAI|2026/03/15|15:00|1|%1|").arg(i);
  x.idCampionato = QStringLiteral("1");
  x.idCasa = QString::number(2 * i);
  x.idOspite = QString::number(2 * i + 1);
  return x;
}

// A board of n matches and a slip, freshly made per benchmark.
struct Banco {
  Vicini vicini;
  std::unique_ptr<MatchBoard> board;
  std::unique_ptr<Schedina> slip;
  explicit Banco(int n) {
    board = std::make_unique<MatchBoard>(vicini);
    slip = std::make_unique<Schedina>(vicini);
    vicini.board = board.get();
    vicini.slip = slip.get();
    board->resize(1100, 700);
    board->show();
    slip->show();
    board->Inizializza_Griglia(1);
    std::vector<RigaBoard> righe;
    righe.reserve(size_t(n));
    for (int i = 0; i < n; ++i) righe.push_back(partita(i));
    board->store().replaceAll(std::move(righe));
    // The matrix of chosen odds as the open panel sizes it for a schedule of n matches.
    Matrice_Sel_Quote.assign(size_t(Num_Col_Matrice) * size_t(n + 5) + 1, 0.0);
  }
  // Every match with a bet on its first odd, on the board and in the slip (without lookups).
  void giocaTutte() {
    std::vector<RigaBoard> righe = board->store().righe().copia();
    std::vector<RigaSchedina> bets;
    bets.reserve(righe.size());
    for (RigaBoard& x : righe) {
      x.giocata = 0;
      RigaSchedina s;
      s.partita = x;
      s.giocata = Etichetta_Quota(0);
      bets.push_back(std::move(s));
    }
    board->store().replaceAll(std::move(righe));
    slip->store().replaceAll(std::move(bets));
  }
};

void BM_BoardAppend(benchmark::State& state) {
  const int n = int(state.range(0));
  Banco b(n);
  const RigaBoard nuova = partita(n);
  for (auto _ : state) {
    b.board->store().append(nuova);
    state.PauseTiming();
    b.board->store().remove(n);
    state.ResumeTiming();
  }
}

void BM_BoardSort(benchmark::State& state) {
  Banco b(int(state.range(0)));
  bool asc = true;
  for (auto _ : state) {
    b.board->Sort_Colonna(board_col::PrimaQuota + 1,
                          asc ? QStringLiteral("ASC") : QStringLiteral("DESC"));
    asc = !asc;
  }
}

void BM_BoardSearch(benchmark::State& state) {
  const int n = int(state.range(0));
  Banco b(n);
  b.board->store().trovaSquadra(QStringLiteral("CASA 0"));  // the index, once per board change
  int i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(b.board->store().trovaSquadra(QStringLiteral("OSPITE %1").arg(i)));
    i = (i + 7919) % n;
  }
}

// Counts the paints of a widget: the operations that include the repaint check that it happened.
struct Pitture : QObject {
  int n = 0;
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Paint) ++n;
    return false;
  }
};

// A page down and a page up in turns in the middle of the board, each painted, every row stale
// as after a sort: only the rows in view are painted.
void BM_BoardPaging(benchmark::State& state) {
  const int n = int(state.range(0));
  Banco b(n);
  FlexGrid* g = b.board->MSFlexGrid1;
  g->setTopRow(n / 2);
  Pitture pitture;
  g->viewport()->installEventFilter(&pitture);
  QImage schermo(g->viewport()->size(), QImage::Format_ARGB32_Premultiplied);
  bool giu = true;
  for (auto _ : state) {
    g->invalidateRows();
    if (giu)
      b.board->Grid1_Pag_GIU();
    else
      b.board->Grid1_Pag_SU();
    giu = !giu;
    g->viewport()->render(&schermo);
  }
  if (pitture.n < int(state.iterations())) state.SkipWithError("the grid was not painted");
}

// A click on the home team of one of two rows in view in turns, with a bet on every match in the
// slip, each painted. The first click after the board changed reads the row numbers and carries
// the slip's bets onto the board once (linear, as before every click): it is made untimed.
void BM_BoardRowSelect(benchmark::State& state) {
  const int n = int(state.range(0));
  Banco b(n);
  b.giocaTutte();
  FlexGrid* g = b.board->MSFlexGrid1;
  g->setTopRow(n / 2);
  const int righe[2] = {g->topRow() + 2, g->topRow() + 5};
  Pitture pitture;
  g->viewport()->installEventFilter(&pitture);
  QImage schermo(g->viewport()->size(), QImage::Format_ARGB32_Premultiplied);
  b.board->X_Row = righe[1];
  b.board->X_Col = board_col::Casa;
  b.board->MSFlexGrid1_MouseDown();
  int i = 0;
  for (auto _ : state) {
    b.board->X_Row = righe[i];
    b.board->X_Col = board_col::Casa;
    b.board->MSFlexGrid1_MouseDown();
    i = 1 - i;
    g->viewport()->render(&schermo);
  }
  if (b.board->Riga_Sel != righe[1 - i]) state.SkipWithError("the clicked row is not selected");
  if (pitture.n < int(state.iterations())) state.SkipWithError("the grid was not painted");
}

void BM_SlipAdd(benchmark::State& state) {
  const int n = int(state.range(0));
  Banco b(n + 1);
  b.giocaTutte();
  b.board->store().modifica(n, [](RigaBoard& x) { x.giocata = -1; });
  b.slip->store().removeAt(n);
  for (auto _ : state) {
    b.slip->Seleziona_Quota(n + 1, board_col::PrimaQuota);  // a bet on the last match
    state.PauseTiming();
    b.board->Col_Down = board_col::PrimaQuota;
    b.slip->Quote_AddCanc(1, n + 1, true);
    b.board->store().modifica(n, [](RigaBoard& x) { x.giocata = -1; });
    state.ResumeTiming();
  }
}

void BM_SlipRemove(benchmark::State& state) {
  const int n = int(state.range(0));
  Banco b(n);
  b.giocaTutte();
  const int mezzo = n / 2 + 1;
  b.board->Col_Down = board_col::PrimaQuota;
  for (auto _ : state) {
    b.slip->Quote_AddCanc(1, mezzo, true);  // a match in the middle leaves the slip
    state.PauseTiming();
    b.slip->Seleziona_Quota(mezzo, board_col::PrimaQuota);
    state.ResumeTiming();
  }
}

void BM_SlipClear(benchmark::State& state) {
  Banco b(int(state.range(0)));
  for (auto _ : state) {
    state.PauseTiming();
    b.giocaTutte();
    state.ResumeTiming();
    b.board->Command4_Click();  // "cancella selezioni": every bet off the board and the slip
  }
}

void taglie(benchmark::internal::Benchmark* b) {
  for (int n : kSizes) b->Arg(n);
  b->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
}

// The whole-board operations run a few times each; the others as often as 0.3 s allows.
// Appends: a fixed count, so that the rare growth of the row vectors is spread as it is in use.
BENCHMARK(BM_BoardAppend)->Apply(taglie)->Iterations(5000);
BENCHMARK(BM_BoardSort)->Apply(taglie)->Iterations(8);
BENCHMARK(BM_BoardSearch)->Apply(taglie)->MinTime(0.3);
BENCHMARK(BM_BoardPaging)->Apply(taglie)->MinTime(0.3);
BENCHMARK(BM_BoardRowSelect)->Apply(taglie)->MinTime(0.3);
BENCHMARK(BM_SlipAdd)->Apply(taglie)->MinTime(0.3);
BENCHMARK(BM_SlipRemove)->Apply(taglie)->MinTime(0.3);
BENCHMARK(BM_SlipClear)->Apply(taglie)->Iterations(8);

// Collects the real time per operation and size, then prints the growth.
class Crescita : public benchmark::ConsoleReporter {
 public:
  using benchmark::ConsoleReporter::ConsoleReporter;
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& r : runs) {
      if (r.aggregate_name != "median") continue;
      const std::string nome = r.run_name.function_name;
      tempi_[nome][std::stoi(r.run_name.args)] = r.GetAdjustedCPUTime();
    }
  }
  void stampa() const {
    std::printf("\n%-17s %12s %12s %12s   %s\n", "operation (CPU us)", "1,000", "10,000", "50,000",
                "growth per x10 (1k->10k, 10k->50k)");
    for (const auto& [op, t] : tempi_) {
      auto at = [&](int n) { return t.count(n) ? t.at(n) : NAN; };
      const double g1 = at(10000) / at(1000);
      const double g2 = std::pow(at(50000) / at(10000), 1.0 / std::log10(5.0));
      std::printf("%-16s %12.2f %12.2f %12.2f   %6.2f %6.2f%s\n", op.c_str(), at(1000), at(10000),
                  at(50000), g1, g2, (g1 <= 12 && g2 <= 12) ? "" : "   (above 12)");
    }
  }

 private:
  std::map<std::string, std::map<int, double>> tempi_;
};

}  // namespace

int main(int argc, char** argv) {
  QTemporaryDir dir;
  qputenv("XDG_CONFIG_HOME", (dir.path() + "/config").toUtf8());
  qputenv("XDG_DATA_HOME", (dir.path() + "/data").toUtf8());
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  Inizializza_Testi();
  // The slip looks up each team's flag in the files: empty ones of the program's own schema.
  const QString password = QStringLiteral("bench_board_password_");
  Crea_Database(dir.path(), password);
  Db_Pub().OpenDB(dir.path() + "/velmopub.db", password);
  Db_Main().OpenDB(dir.path() + "/velmo.db", password);
  Db_Res().OpenDB(dir.path() + "/velmores.db", password);
  benchout::Arguments arguments(argc, argv);
  Crescita reporter(benchout::consoleOptions(argc, argv));
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.stampa();
  benchmark::Shutdown();
  Rilascia_Connessioni();
  return 0;
}
