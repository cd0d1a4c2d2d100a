// The form chart on a fixture `calendario`: the series of each team worked out by hand from the
// weights (home win 6, draw 3, loss 0; away win 8, draw 4, loss 1; index = score × 100 / (5k)),
// the matrix handed to the renderer for each kind, and the drawn lines.
#include "analysis/Grafico.h"

#include "analysis/CairoChart.h"
#include "core/Connections.h"
#include "core/Texts.h"
#include "support/FixtureDb.h"

#include "ChartPixels.h"

#include <gtest/gtest.h>

using namespace chartpx;

namespace {

class GraficoTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Inizializza_Testi();
    testenv::openFixtureDatabases();
    Serie_Forma() = SerieForma();
    // ALFA: home win, away draw, home loss, away win, an unplayed home match, away loss.
    match("2024/01/07", "ALFA", "BETA", 2, 1, "1");
    match("2024/01/14", "GAMMA", "ALFA", 1, 1, "X");
    match("2024/01/21", "ALFA", "DELTA", 0, 2, "2");
    match("2024/01/28", "EPSILON", "ALFA", 0, 3, "2");
    match("2024/02/04", "ALFA", "ZETA", QVariant(), QVariant(), "");
    match("2024/02/11", "ETA", "ALFA", 2, 0, "1");
    // O'BRIEN: home draw, away loss (stored in another order: the series follow the dates).
    match("2024/01/20", "LAMBDA", "O'BRIEN", 3, 1, "1");
    match("2024/01/10", "O'BRIEN", "KAPPA", 1, 1, "X");
  }
  void TearDown() override { Rilascia_Connessioni(); }

  static void match(const char* datac, const char* sq1, const char* sq2, const QVariant& g1, const QVariant& g2,
                    const char* segno) {
    Db_Pub().Execute(QStringLiteral("INSERT INTO calendario (datac, sq1c, sq2c, gol1c, gol2c, segnoc, idcampionato)"
                                    " VALUES (?,?,?,?,?,?,1)"),
                     {QString::fromLatin1(datac), QString::fromLatin1(sq1), QString::fromLatin1(sq2), g1, g2,
                      QString::fromLatin1(segno)});
  }
};

using Serie = std::vector<double>;

TEST_F(GraficoTest, SeriesOfEachTeam) {
  Grafico g;
  g.Calcola_FormaSQ("alfa", 1);  // the name is compared in upper case
  g.Calcola_FormaSQ("O'BRIEN", 2);
  const SerieForma& s = Serie_Forma();
  // ALFA, k = 1..5: W 6, 10, 10, 18, 19; H 6, 6, 6, 6, 6.
  //   overall 120, 100, 66.7 (1000/15), 90, 76; home part 120 (k 1), 40 (k 3, 600/15);
  //   away part 40 (k 2: 100 - 60), 60 (k 4: 90 - 30), 52 (k 5: 76 - 24).
  EXPECT_EQ(s.Forma_Generale1, (Serie{0, 120, 100, 66.7, 90, 76}));
  EXPECT_EQ(s.Forma_Casa1, (Serie{0, 120, 40}));
  EXPECT_EQ(s.Forma_Fuori1, (Serie{0, 40, 60, 52}));
  // O'BRIEN: home draw (W 3: 60, home 60), then away loss (W 4, H 3: 40, home 30, away 10).
  EXPECT_EQ(s.Forma_Generale2, (Serie{0, 60, 40}));
  EXPECT_EQ(s.Forma_Casa2, (Serie{0, 60}));
  EXPECT_EQ(s.Forma_Fuori2, (Serie{0, 10}));
}

// Fixtures that spell a team as the schedules do (mixed case) are its fixtures too, and the
// board's upper-case name still finds upper-case fixtures.
TEST_F(GraficoTest, MixedCaseFixturesAreTheTeams) {
  match("2024/03/05", "Omega Club", "RHO", 2, 0, "1");  // a home win: overall and home 120
  match("2024/03/12", "RHO", "Omega Club", 0, 0, "X");  // then an away draw: W 10, overall 100
  match("2024/03/19", "OMEGA CLUB", "TAU", 1, 3, "2");  // then a home loss: W 10, overall 66.7
  Grafico g;
  g.Calcola_FormaSQ("Omega Club", 1);
  const SerieForma& s = Serie_Forma();
  EXPECT_EQ(s.Forma_Generale1, (Serie{0, 120, 100, 66.7}));
  EXPECT_EQ(s.Forma_Casa1, (Serie{0, 120, 40}));  // home part 6 × 100 / 15
  EXPECT_EQ(s.Forma_Fuori1, (Serie{0, 40}));       // its one away match: 100 − 60
}

TEST_F(GraficoTest, OneDecimalHalvesGoToTheEvenDigit) {
  EXPECT_DOUBLE_EQ(arrotondaUnDecimale(1.25), 1.2);
  EXPECT_DOUBLE_EQ(arrotondaUnDecimale(8.75), 8.8);
  EXPECT_DOUBLE_EQ(arrotondaUnDecimale(66.6666), 66.7);
  // An away loss alone: W 1, overall 20, home 0, away 20.
  match("2024/03/01", "MU", "NU", 1, 0, "1");
  Grafico g;
  g.Calcola_FormaSQ("NU", 1);
  EXPECT_EQ(Serie_Forma().Forma_Generale1, (Serie{0, 20}));
  EXPECT_EQ(Serie_Forma().Forma_Fuori1, (Serie{0, 20}));
  EXPECT_EQ(Serie_Forma().Forma_Casa1, (Serie{0}));
  // A home loss first: point 1 is 0 overall and at home.
  match("2024/03/02", "PI", "SIGMA", 0, 2, "2");
  g.Calcola_FormaSQ("PI", 2);
  EXPECT_EQ(Serie_Forma().Forma_Generale2, (Serie{0, 0}));
  EXPECT_EQ(Serie_Forma().Forma_Casa2, (Serie{0, 0}));
}

TEST_F(GraficoTest, MatrixHandedToTheChartForEachKind) {
  Grafico g;
  g.Calcola_FormaSQ("ALFA", 1);
  g.Calcola_FormaSQ("O'BRIEN", 2);
  struct Case {
    int tipo;
    MatriceGrafico matrice;
    double massimo;
  };
  const Case cases[] = {
      {0, {{120, 100, 66.7, 90, 76}, {60, 40, 0, 0, 0}}, 160},
      {1, {{120, 40}, {60, 0}}, 90},
      {2, {{40, 60, 52}, {10, 0, 0}}, 90},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tipo);
    Grafico view;
    view.Genera_Grafico_Multi(c.tipo, "FF9900", "ALFA", "O'BRIEN");
    EXPECT_EQ(view.CairoChart1->matriceTenuta(), c.matrice);
    EXPECT_EQ(view.CairoChart1->tipoTenuto(), "LINEA");
    EXPECT_DOUBLE_EQ(view.CairoChart1->massimoTenuto(), c.massimo);
    EXPECT_EQ(view.CairoChart1->righeTenute(), 5);
  }
  // The store keeps the extended length of the shorter series.
  EXPECT_EQ(Serie_Forma().Forma_Generale2, (Serie{0, 60, 40, 0, 0, 0}));
  // Another kind draws nothing.
  Grafico other;
  other.Genera_Grafico_Multi(3);
  EXPECT_EQ(other.CairoChart1->disegni(), 0);
}

// The chart at 170 × 140 pixels (the control 2 pixels larger): five points 25 apart from x 20;
// the frame stands on the whole height, e = 100, so y(v) = 20 + round(100 - 100·v/160).
TEST_F(GraficoTest, DrawsBothLinesAndLeavesOutATeamWithoutMatches) {
  Grafico g;
  g.resize(172, 142);
  g.show();
  ASSERT_EQ(g.CairoChart1->size(), QSize(170, 140));
  g.Calcola_FormaSQ("ALFA", 1);
  g.Calcola_FormaSQ("O'BRIEN", 2);
  g.Genera_Grafico_Multi(0, "FF9900", "ALFA", "O'BRIEN");
  QImage img = g.CairoChart1->immagine();
  ASSERT_FALSE(img.isNull());
  save(img, "form-chart");
  const QColor blue(0, 128, 192), red(255, 0, 0);
  // ALFA: 120 → 20 + 25 = 45, 100 → 20 + round(37.5) = 58, 66.7 → 20 + round(58.31) = 78,
  // 90 → 20 + round(43.75) = 64, 76 → 20 + round(52.5) = 72.
  EXPECT_TRUE(near(at(img, 20, 45), blue));
  EXPECT_TRUE(near(at(img, 45, 58), blue));
  EXPECT_TRUE(near(at(img, 70, 78), blue));
  EXPECT_TRUE(near(at(img, 95, 64), blue));
  EXPECT_TRUE(near(at(img, 120, 72), blue));
  EXPECT_TRUE(white(at(img, 121, 75)));  // 52.5 went down to 52: a dot at 73 reaches this far
  // O'BRIEN: 60 → 20 + round(62.5) = 82, 40 → 20 + 75 = 95; its zeros are not drawn.
  EXPECT_TRUE(near(at(img, 20, 82), red));
  EXPECT_TRUE(near(at(img, 45, 95), red));
  EXPECT_EQ(count(img, QRect(60, 100, 65, 19), reddish), 0);

  // A second team without a played match: no red line or dot in the plot, ALFA still drawn.
  g.Calcola_FormaSQ("NESSUNO", 2);
  EXPECT_EQ(Serie_Forma().Forma_Generale2, (Serie{0}));
  g.Genera_Grafico_Multi(0);
  img = g.CairoChart1->immagine();
  save(img, "form-chart-one-team");
  EXPECT_EQ(count(img, QRect(18, 18, 105, 102), reddish), 0);
  EXPECT_TRUE(near(at(img, 20, 45), blue));
  EXPECT_TRUE(near(at(img, 120, 72), blue));
}

TEST_F(GraficoTest, NoHomeMatchesKeepThePreviousHomeChart) {
  Grafico g;
  g.Calcola_FormaSQ("ALFA", 1);
  g.Calcola_FormaSQ("O'BRIEN", 2);
  g.Genera_Grafico_Multi(1);
  ASSERT_EQ(g.CairoChart1->disegni(), 1);
  const QImage before = g.CairoChart1->immagine();
  // Two teams that only played away.
  match("2024/03/01", "MU", "NU", 1, 0, "1");
  match("2024/03/02", "MU", "XI", 1, 1, "X");
  g.Calcola_FormaSQ("NU", 1);
  g.Calcola_FormaSQ("XI", 2);
  g.Genera_Grafico_Multi(1);
  EXPECT_EQ(g.CairoChart1->disegni(), 1);
  EXPECT_EQ(g.CairoChart1->immagine(), before);
}

TEST_F(GraficoTest, SeriesGrowPastAHundredMatches) {
  {
    DbTransaction t(Db_Pub());
    // 130 home wins, then one away draw.
    for (int i = 0; i < 130; ++i)
      match(QDate(2020, 1, 1).addDays(i).toString("yyyy/MM/dd").toLatin1().constData(), "OMEGA", "RHO", 1, 0, "1");
    match("2021/01/01", "RHO", "OMEGA", 2, 2, "X");
    t.commit();
  }
  Grafico g;
  g.Calcola_FormaSQ("OMEGA", 1);
  const SerieForma& s = Serie_Forma();
  ASSERT_EQ(s.Forma_Generale1.size(), 132u);
  EXPECT_EQ(s.Forma_Generale1[130], 120);
  // Match 131: W = 130·6 + 4 = 784, H = 780: overall 784·100/655 = 119.69 → 119.7, home
  // 780·100/655 = 119.08 → 119.1, away 0.6.
  EXPECT_DOUBLE_EQ(s.Forma_Generale1[131], 119.7);
  EXPECT_EQ(s.Forma_Casa1.size(), 131u);
  EXPECT_EQ(s.Forma_Fuori1, (Serie{0, 0.6}));
  g.Calcola_FormaSQ("ALFA", 2);
  g.Genera_Grafico_Multi(0);
  EXPECT_EQ(g.CairoChart1->matriceTenuta()[0].size(), 131u);
  EXPECT_EQ(g.CairoChart1->matriceTenuta()[1][4], 76);
}

TEST_F(GraficoTest, ResizeFollowsTheControl) {
  Grafico g;
  g.show();
  g.resize(1012, 118);
  EXPECT_EQ(g.CairoChart1->size(), QSize(1010, 116));
  EXPECT_EQ(g.CairoChart1->pos(), QPoint(6, 3));
}

}  // namespace
