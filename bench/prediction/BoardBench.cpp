// The match board's prediction pass over 1,000 matches, offscreen, on the benchmark's files:
// strengths from `vfcalcio` and from the schedule rows of 15/03/2024. Prints the time of one
// pass, the time per row and the SQL statements run per row.
#include "prediction/board/MatchBoard.h"

#include "core/Globals.h"
#include "core/PredictionSession.h"
#include "platform/widgets/FlexGrid.h"

#include "../Interleaved.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

extern quint64 statementsRun;  // counted on the benchmark's files

namespace {

constexpr int kRows = 1000;
constexpr int kTeams = 10000;
constexpr int kTeamsPerChampionship = 20;

// The board alone: no slip, filter or picker around it.
struct NessunVicino : BoardHost {
  void Quote_AddCanc(int, int, bool) override {}
  void RicalcolaQuote() override {}
  void Svuota_Schedina() override {}
  void Ricolora_Sel_Quote() override {}
  void FF_Salva_Dati_Memory() override {}
  QString Filtro_Campo(int) const override { return QString(); }
  void Inizializza_GridPalinco() override {}
} vicini;

// A board of 1,000 matches, each pair of teams one schedule row of the files. A widget: it
// must go before the application object does (releaseBenchBoard, from main).
std::unique_ptr<MatchBoard> b;

MatchBoard& board() {
  if (!b) {
    b = std::make_unique<MatchBoard>(vicini);
    b->show();
    b->Inizializza_Griglia(kRows + 1);
    for (int i = 0; i < kRows; ++i) {
      const int home = (i * 2 * 37) % (kTeams - 1) / 2 * 2;
      b->store().modifica(i, [&](RigaBoard& x) {
        x.casa = QStringLiteral("Team %1").arg(home);
        x.ospite = QStringLiteral("Team %1").arg(home + 1);
        x.idCampionato = QString::number(home / kTeamsPerChampionship + 1);
        x.idCasa = QString::number(home);
        x.idOspite = QString::number(home + 1);
      });
    }
  }
  return *b;
}

// The pass predicts again only rows changed since the last one: every row is made to count as
// changed before a timed pass (the rows put back as they are), so each pass predicts them all.
void tutteDaPrevedere() {
  MatchBoard& m = board();
  m.store().replaceAll(m.store().righe().copia());
}

// A whole pass runs four lookups a row; a pass that ran fewer predicted only some rows and
// would measure nothing of what it is meant to.
void pienoOEsci(quint64 primaStatements, const char* quale) {
  if (statementsRun - primaStatements < quint64(4) * kRows) {
    std::fprintf(stderr, "the board's pass (%s) did not predict every row\n", quale);
    std::exit(1);
  }
}

}  // namespace

void releaseBenchBoard() { b.reset(); }

void benchEnginePass();  // 1,000 predictions of the same matches inside the engine's pass

// The board's pass (the rows' predictions written into the board and its grid, the progress
// bar) against the same predictions made bare inside the engine's pass: the time per row over
// the time per prediction, per source; runs interleaved, medians of the CPU time.
void boardSideBySide() {
  MatchBoard& board = ::board();
  PredictionSession& s = PredictionSession::shared();
  constexpr int kRepetitions = 15;
  std::printf(
      "\nThe board's pass against one prediction per row (%d rows, %d runs interleaved, medians\n"
      "of the CPU time):\n",
      kRows, kRepetitions);
  s.Usa_VFCalcio = true;
  const auto passa = [&](const char* quale) {
    const quint64 prima = statementsRun;
    board.Elabora();
    pienoOEsci(prima, quale);
  };
  interleaved::print("board row from vfcalcio (per row)",
                     interleaved::measure(
                         kRepetitions, benchEnginePass, [&] { passa("vfcalcio"); }, tutteDaPrevedere),
                     3.0, kRows * 1e-6, "us");
  const auto schedule = interleaved::measure(
      kRepetitions, benchEnginePass, [&] { passa("schedule rows"); },
      [&] {
        s.Usa_VFCalcio = false;
        s.Origine_Palinsesto = QStringLiteral("APRI1");
        s.DateSelezionate = QStringLiteral("15/03/2024|");
        tutteDaPrevedere();
      });
  interleaved::print("board row from schedule rows (per row)", schedule, 3.0, kRows * 1e-6, "us");
  s.Usa_VFCalcio = true;
}

namespace {

void passOverBoard(benchmark::State& state) {
  MatchBoard& b = board();
  statementsRun = 0;
  qint64 rows = 0;
  for (auto _ : state) {
    state.PauseTiming();
    tutteDaPrevedere();
    const quint64 prima = statementsRun;
    state.ResumeTiming();
    b.Elabora();
    state.PauseTiming();
    pienoOEsci(prima, "google benchmark");
    state.ResumeTiming();
    rows += kRows;
  }
  benchmark::DoNotOptimize(b.MSFlexGrid1->textMatrix(kRows, 4));
  state.counters["time_per_row"] =
      benchmark::Counter(double(rows), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["statements_per_row"] = double(statementsRun) / double(rows);
}

void BM_BoardPassFromVfcalcio(benchmark::State& state) {
  PredictionSession::shared().Usa_VFCalcio = true;
  passOverBoard(state);
}

void BM_BoardPassFromScheduleRows(benchmark::State& state) {
  PredictionSession::shared().Usa_VFCalcio = false;
  PredictionSession::shared().Origine_Palinsesto = QStringLiteral("APRI1");
  PredictionSession::shared().DateSelezionate = QStringLiteral("15/03/2024|");
  passOverBoard(state);
  PredictionSession::shared().Usa_VFCalcio = true;
}

BENCHMARK(BM_BoardPassFromVfcalcio)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_BoardPassFromScheduleRows)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
