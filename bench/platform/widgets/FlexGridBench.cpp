// Fill time of the match board: 1,000 rows of 29 columns written with drawing switched off
// (text, background and text colour of every cell), then drawing back on and the one repaint
// that follows, as the board's loaders do. Prints the time per fill and the paints counted.
#include "platform/widgets/FlexGrid.h"

#include "../../BenchOutput.h"

#include <benchmark/benchmark.h>

#include <QApplication>

#include <QEvent>

namespace {

struct PaintCounter : QObject {
  int paints = 0;
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Paint) ++paints;
    return false;
  }
};

void BM_FillBoard_1000x29(benchmark::State& state) {
  FlexGrid grid;
  grid.resize(1014, 291);  // the board: 15210 x 4365 twips
  grid.show();
  QApplication::processEvents();
  PaintCounter counter;
  grid.viewport()->installEventFilter(&counter);
  const QColor back(255, 241, 221), fore(0, 0, 0);
  int pass = 0;
  for (auto _ : state) {
    counter.paints = 0;
    grid.setRedraw(false);
    grid.setCols(29);
    grid.setRows(1001);
    grid.setFixedRows(1);
    grid.setFixedCols(0);
    for (int r = 1; r <= 1000; ++r) {
      grid.setRowHeight(r, 330);
      for (int c = 0; c < 29; ++c) {
        grid.setTextMatrix(r, c, QString::number(r * 29 + c + pass));
        grid.setCellBackColor(r, c, back);
        grid.setCellForeColor(r, c, fore);
      }
    }
    grid.setRedraw(true);
    QApplication::processEvents();  // the one repaint
    benchmark::DoNotOptimize(counter.paints);
    ++pass;
  }
  state.counters["paints_per_fill"] = counter.paints;
}
BENCHMARK(BM_FillBoard_1000x29)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchout::Arguments arguments(argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
