// Time to compose and preview the printed pages. One prediction page of 33 rows and one bet page
// of 33 bets, each composed and drawn into the preview box (265 x 374 pixels, drawn four times
// larger and reduced twice), against a baseline drawing the same boxes and texts straight onto
// an image with QPainter, no composition kept; and what the print preview does when it opens:
// both kinds composed and previewed once (67 board rows, 35 bets), the first choice reusing them.
// Prints each time and the ratios; the target is under 50 ms a page.
#include "mainwindow/printing/PagineStampa.h"

#include "core/Texts.h"

#include "../../BenchOutput.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPainter>

#include <cstdio>

namespace {

// Builds one board row numbered n, zero-padded to three digits (n = 7 gives "SQUADRA007" and
// "RIVALE007", idCasa "1007"); every odd is "1,85", and the same ten prediction texts go on every
// row.
RigaBoard partita(int n) {
  RigaBoard r;
  const QString nn = QStringLiteral("%1").arg(n, 3, 10, QLatin1Char('0'));
  r.casa = QStringLiteral("SQUADRA") + nn;
  r.ospite = QStringLiteral("RIVALE") + nn;
  r.ora = QStringLiteral("28/03 20:45");
  r.previsioni = {"45", "30", "25", "1X2", "1X", "1", "55%", "45%", "60%", "40%"};
  for (int i = 0; i < kNumQuote; ++i) r.setQuota(i, QStringLiteral("1,85"));
  r.pali = QStringLiteral("SNAI|2024/03/28|20:45|900|%1|").arg(n);
  r.idCampionato = QStringLiteral("7");
  r.idCasa = QString::number(1000 + n);
  return r;
}

// Holds boards of 33 and 67 rows and slips of 33 and 35 bets, all built once before any benchmark
// runs.
struct Fixture {
  BoardStore board33, board67;
  SchedinaStore schedina33, schedina35;
  DatiStampa dati;
  Fixture() {
    std::vector<RigaBoard> v;
    for (int n = 1; n <= 67; ++n) v.push_back(partita(n));
    board67.replaceAll(v);
    // Truncating keeps the first 33 rows, so board33 holds the same matches as the first 33 of
    // board67.
    v.resize(33);
    board33.replaceAll(v);
    // Both slips take their bets from board67's first rows: schedina33 gets rows 0 to 32, and
    // schedina35 gets rows 0 to 34.
    for (int n = 0; n < 35; ++n) {
      if (n < 33) schedina33.metti(board67.at(n), 0);
      schedina35.metti(board67.at(n), 0);
    }
    dati.quotaTotale = QStringLiteral("123,45");
    dati.indirizzoWeb = QStringLiteral("127.0.0.1");
    dati.logo = Logo_Velmorandix();
    // The nation and series callbacks return fixed texts whatever key they get.
    dati.nazione = [](const QString&) { return QStringLiteral("ITALIA"); };
    dati.serie = [](const QString&) { return QStringLiteral("SERIE A"); };
  }
};
// Stays null until main builds the fixture after the QApplication; the benchmarks dereference it
// without a check.
Fixture* fx = nullptr;

// Filled by Reporter as results arrive and read by main after the runs; a benchmark that does not
// run leaves its time at 0.
struct Tempi {
  double palinsesto = 0, giocate = 0, base = 0, apertura = 0;
} tempi;

void BM_PredictionPage_ComposeAndPreview(benchmark::State& state) {
  for (auto _ : state) {
    // Composition happens inside the loop, so each iteration times both composing and previewing
    // page 1.
    const Composizione c = Componi_Palinsesto(fx->board33, fx->dati);
    benchmark::DoNotOptimize(DisegnaAnteprima(c.documento->Page(1), 265, 374));
  }
}

void BM_BetPage_ComposeAndPreview(benchmark::State& state) {
  for (auto _ : state) {
    const Composizione c = Componi_Giocate(fx->board67, fx->schedina33, fx->dati);
    benchmark::DoNotOptimize(DisegnaAnteprima(c.documento->Page(1), 265, 374));
  }
}

// The baseline: the prediction page's boxes and texts drawn straight with QPainter at the same
// scale and fonts, then reduced the same way.
void BM_Baseline_RawQPainterPage(benchmark::State& state) {
  // A4's 210 mm across 1060 pixels, four times the 265-pixel preview; 1496 is likewise 4 × 374 for
  // 297 mm.
  const double s = 1060.0 / 210.0;  // pixels a millimetre
  QFont f7(QStringLiteral("Liberation Sans"));
  // Points to pixels: 7 pt × 25.4 / 72 = 2.47 mm, × 5.05 ≈ 12.5, which rounds to 12 px; the 12 pt
  // font works out to 21 px.
  f7.setPixelSize(qRound(7 * 25.4 / 72 * s));
  QFont f12 = f7;
  f12.setPixelSize(qRound(12 * 25.4 / 72 * s));
  f12.setBold(true);
  const QImage logo = Logo_Velmorandix();
  // Column widths in millimetres total 192.4, so starting at x = 7 the row ends at 199.4 mm,
  // inside the page.
  const double larghezze[24] = {5,   27,  27,  8,   6,   6,   6.3, 6.3, 6.3, 6.3, 6.3, 6.3,
                                6.3, 6.3, 6.3, 6.3, 6.3, 6.3, 6.3, 6.3, 6.3, 6.3, 6.3, 6.3};
  for (auto _ : state) {
    QImage img(1060, 1496, QImage::Format_RGB32);
    img.fill(Qt::white);
    {
      QPainter p(&img);
      p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing |
                       QPainter::SmoothPixmapTransform);
      // After this scale and the one below, x maps 1:1 and y by (1496/297)/s ≈ 0.998, which is why
      // every coordinate is multiplied by s by hand.
      p.scale(s, 1496.0 / 297.0);
      p.setPen(QPen(Qt::black, 0.1));
      p.setFont(f7);
      p.scale(1 / s, 1 / s);
      double x = 7;
      // Header strip: 5 mm high at 30 mm, grey, with row 0's cell texts as the column titles.
      for (int c = 0; c < 24; ++c) {
        const QRectF r(x * s, 30 * s, larghezze[c] * s, 5 * s);
        p.fillRect(r, QColor(224, 224, 224));
        p.drawRect(r);
        p.drawText(r, Qt::AlignCenter, fx->board33.at(0).cella(c));
        x += larghezze[c];
      }
      // 33 rows, each 7 mm, starting at 35 mm; the last ends at 266 mm.
      for (int riga = 0; riga < 33; ++riga) {
        const RigaBoard& b = fx->board33.at(riga);
        x = 7;
        for (int c = 0; c < 24; ++c) {
          const QRectF r(x * s, (35 + 7 * riga) * s, larghezze[c] * s, 7 * s);
          p.drawRect(r);
          // Column 1 gets two lines, the home team and a fixed schedule note.
          p.drawText(r, Qt::AlignCenter, c == 1 ? b.casa + "\nPal. 900 - 1" : b.cella(c));
          x += larghezze[c];
        }
      }
      p.setFont(f12);
      p.drawText(QPointF(10 * s, 19 * s), QStringLiteral("Pronostico del 28/03/2024 N.1"));
      p.drawImage(QRectF(120 * s, 6.8 * s, 80 * s, 16.4 * s), logo);
    }
    // Two halvings, 1060×1496 to 530×748 to 265×374, matching the reduction the file's header
    // describes for the preview.
    img = img.scaled(530, 748, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
              .scaled(265, 374, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    benchmark::DoNotOptimize(img);
  }
}

// The print preview's opening: both kinds composed and their first pages previewed.
void BM_PreviewWindowOpen_67Rows35Bets(benchmark::State& state) {
  // Both kinds come from the 67-row board, with the bets drawn from the 35-bet slip.
  for (auto _ : state) {
    const Composizione p = Componi_Palinsesto(fx->board67, fx->dati);
    benchmark::DoNotOptimize(DisegnaAnteprima(p.documento->Page(1), 265, 374));
    const Composizione g = Componi_Giocate(fx->board67, fx->schedina35, fx->dati);
    benchmark::DoNotOptimize(DisegnaAnteprima(g.documento->Page(1), 265, 374));
  }
  state.counters["compositions"] = 2;
}

class Reporter : public benchmark::ConsoleReporter {
 public:
  using ConsoleReporter::ConsoleReporter;
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& r : runs) {
      // Only iteration runs are kept, and aggregates are skipped; with repetitions, the last
      // iteration run in the list sets the time.
      if (r.run_type != Run::RT_Iteration) continue;
      // The adjusted time is in the run's own unit. Dividing by the unit's multiplier gives
      // seconds, and × 1000 gives ms: 12.5 in kMillisecond is 0.0125 s, which becomes 12.5 ms.
      const double ms =
          r.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(r.time_unit) * 1000;
      const std::string n = r.benchmark_name();
      if (n.find("PredictionPage") != std::string::npos)
        tempi.palinsesto = ms;
      else if (n.find("BetPage") != std::string::npos)
        tempi.giocate = ms;
      else if (n.find("Baseline") != std::string::npos)
        tempi.base = ms;
      else if (n.find("WindowOpen") != std::string::npos)
        tempi.apertura = ms;
    }
  }
};

}  // namespace

BENCHMARK(BM_PredictionPage_ComposeAndPreview)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BetPage_ComposeAndPreview)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Baseline_RawQPainterPage)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PreviewWindowOpen_67Rows35Bets)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  // Uses the offscreen platform unless one is set, so fonts and images work without a display.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  Inizializza_Testi();
  benchout::Arguments arguments(argc, argv);
  // Built after QApplication and the texts; it lives on main's stack for all the runs.
  Fixture fixture;
  fx = &fixture;
  Reporter reporter(benchout::consoleOptions(argc, argv));
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  // The summary prints only when the baseline ran, which also keeps the ratios from dividing by
  // zero.
  if (tempi.base > 0) {
    std::printf(
        "\nprediction page, composed and previewed: %.1f ms (target: under 50 ms)\n"
        "bet page, composed and previewed:        %.1f ms (target: under 50 ms)\n"
        "raw QPainter page, same drawing:         %.1f ms\n"
        "ratio (prediction page / raw):           %.2f\n"
        "ratio (bet page / raw):                  %.2f\n"
        "print preview opening (2 compositions, the first choice reuses them): %.1f ms\n",
        tempi.palinsesto, tempi.giocate, tempi.base, tempi.palinsesto / tempi.base,
        tempi.giocate / tempi.base, tempi.apertura);
  }
  return 0;
}
