// Fill time of the match board: 1,000 rows of 29 columns written with drawing switched off
// (text, background and text colour of every cell), then drawing back on and the one repaint
// that follows, as the board's loaders do. Prints the time per fill and the paints counted.
// Then the grid's part of the memory of a 50,000-match board: 50,000 rows of 29 columns filled
// as the board fills them (texts, colours, a flag), measured as the heap the grid holds,
// against the board's budget of 120 MB.
#include "platform/widgets/FlexGrid.h"

#include "../../BenchOutput.h"

#include <benchmark/benchmark.h>

#include <QApplication>

#include <QEvent>
#include <QPainter>
#include <QPixmap>

#include <malloc.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <string>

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

size_t heapInUse() { return mallinfo2().uordblks + mallinfo2().hblkhd; }

long residentKb() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
  return 0;
}

// A board's 50,000 rows: time, teams, predictions, signs, percentages, odds and ids, each row
// with its championship's flag and the board's few colours.
void boardMemory() {
  constexpr int kRows = 50000, kCols = 29;
  constexpr double kBudgetMb = 120;
  std::vector<QPixmap> flags;
  for (int i = 0; i < 40; ++i) {
    QPixmap p(16, 11);
    p.fill(QColor::fromHsv(i * 9, 200, 200));
    flags.push_back(p);
  }
  const QColor backs[] = {QColor(255, 241, 221), QColor(255, 255, 255), QColor(221, 236, 255)};
  const QColor black(0, 0, 0), red(200, 0, 0);
  const size_t before = heapInUse();
  const long rssBefore = residentKb();
  auto grid = std::make_unique<FlexGrid>();
  grid->setRedraw(false);
  grid->setCols(kCols);
  grid->setRows(kRows + 1);
  grid->setFixedRows(1);
  for (int r = 1; r <= kRows; ++r) {
    const int home = r * 2, champ = r / 20;
    grid->setTextMatrix(r, 0,
                        QStringLiteral("%1:%2").arg(14 + r % 8).arg(r % 4 * 15, 2, 10, QChar('0')));
    grid->setTextMatrix(r, 1, QStringLiteral("     Team %1").arg(home));
    grid->setTextMatrix(r, 2, QStringLiteral("     Sporting Club %1").arg(home + 1));
    grid->setTextMatrix(r, 3, QStringLiteral("ITALIA SERIE A"));
    for (int c = 4; c <= 6; ++c) grid->setTextMatrix(r, c, QString::number(20 + (r + c) % 40));
    grid->setTextMatrix(r, 7, QStringLiteral("X12"));
    grid->setTextMatrix(r, 8, QStringLiteral("1X"));
    grid->setTextMatrix(r, 9, QStringLiteral("1"));
    for (int c = 10; c <= 13; ++c)
      grid->setTextMatrix(r, c, QString::number(30 + (r * c) % 50) + '%');
    for (int c = 14; c <= 25; ++c)
      grid->setTextMatrix(
          r, c, QStringLiteral("%1,%2").arg(1 + (r + c) % 5).arg((r * c) % 100, 2, 10, QChar('0')));
    grid->setTextMatrix(r, 26, QString::number(champ));
    grid->setTextMatrix(r, 27, QString::number(home));
    grid->setTextMatrix(r, 28, QString::number(home + 1));
    const QColor& back = backs[r % 3];
    for (int c = 0; c < kCols; ++c) {
      grid->setCellBackColor(r, c, back);
      grid->setCellForeColor(r, c, c == 7 ? red : black);
    }
    grid->setCellPicture(r, 3, flags[size_t(champ % 40)]);
  }
  const double gridMb = double(heapInUse() - before) / (1024.0 * 1024.0);
  const double rssMb = double(residentKb() - rssBefore) / 1024.0;
  std::printf(
      "\nMemory of a %d-row x %d-column grid filled as the board fills it:\n"
      "  heap the grid holds: %.1f MB (%.1f bytes a cell); resident growth %.1f MB\n"
      "  ratio to the board's budget of %.0f MB: %.2f (target: the whole board under 1.0)  %s\n",
      kRows, kCols, gridMb, gridMb * 1024 * 1024 / (double(kRows) * kCols), rssMb, kBudgetMb,
      gridMb / kBudgetMb, gridMb < kBudgetMb ? "met" : "NOT met");
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchout::Arguments arguments(argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  boardMemory();
  return 0;
}
