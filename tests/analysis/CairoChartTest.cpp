// The chart renderer drawn offscreen and read back pixel by pixel. Expected places are worked
// out from the chart's geometry, the same for both kinds: margin m = 20, plot width
// Wtot = W - 70, plot height e = H - 40, y(v) = m + round(e - e·v/M), grid offsets
// l(i) = round((H - m)/N · i). Under the line chart's frame the margin holds the point numbers
// and, on the bottom edge, the lower values (cairo's 8-point digits are 8 pixels high, a comma
// reaches 2 below them: the labels' digits take rows H - 10 to H - 3, the point numbers' rows
// H - 19 to H - 12, one row above them).
#include "analysis/CairoChart.h"

#include "ChartPixels.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace chartpx;

namespace {

const QColor kBlue(0, 128, 192);
const QColor kRed(255, 0, 0);
const QColor kBlack(0, 0, 0);

QImage grab(CairoChart& c) { return c.grab().toImage().convertToFormat(QImage::Format_RGB32); }

TEST(CairoChartTest, DesignBackgroundBeforeTheFirstCallThenWhiteWhenNothingIsDrawn) {
  CairoChart c;
  c.resize(120, 80);
  const QImage before = grab(c);
  EXPECT_EQ(at(before, 0, 0), QColor(255, 128, 0));
  EXPECT_EQ(at(before, 119, 79), QColor(255, 128, 0));
  EXPECT_TRUE(c.immagine().isNull());

  struct Case {
    const char* name;
    MatriceGrafico m;
    const char* kind;
  };
  const Case cases[] = {
      {"single series", {{10, 20, 30}}, "LINEA"},        // nothing drawn, nothing copied
      {"single series bars", {{10, 20}}, "BARRE"},
      {"kind in lower case", {{10, 20}, {5, 6}}, "linea"},  // the kind is compared exactly
      {"unknown kind", {{10, 20}, {5, 6}}, "TORTA"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    CairoChart w;
    w.resize(120, 80);
    w.Inizializza_Grafico(k.m, QString::fromLatin1(k.kind), 100);
    EXPECT_TRUE(w.immagine().isNull());
    const QImage shown = grab(w);
    EXPECT_EQ(count(shown, shown.rect(), [](const QColor& p) { return !white(p); }), 0);
  }
}

// 149 × 129 pixels: Wtot 79, e 89; two points give a bar step of 39.5 and grid rows at
// m + 22, 44, 65, 87 (and 109, the bottom edge of the surface at 20 + 109 = 129).
TEST(CairoChartTest, BarChartGeometry) {
  CairoChart c;
  c.resize(149, 129);
  // Home value 100 at point 0, away value 200 at point 1 (above the maximum 150).
  c.Inizializza_Grafico({{100, 0}, {0, 200}}, "BARRE", 150);
  const QImage img = c.immagine();
  ASSERT_FALSE(img.isNull());
  ASSERT_EQ(img.size(), QSize(149, 129));
  save(img, "bar-chart");
  EXPECT_DOUBLE_EQ(c.Wtot, 79);
  EXPECT_DOUBLE_EQ(c.Steppa, 39.5);
  EXPECT_EQ(c.PUNTI, 2);

  // Frame: top row 20 and bottom row 109 from x 20 to 99, left column 20, right column
  // m + P·S = 99.
  EXPECT_TRUE(near(at(img, 30, 20), kBlack));
  EXPECT_TRUE(near(at(img, 56, 109), kBlack));  // between the bars
  EXPECT_TRUE(near(at(img, 20, 30), kBlack));
  EXPECT_TRUE(near(at(img, 99, 30), kBlack));
  EXPECT_TRUE(white(at(img, 101, 30)));  // right of the frame
  // Grid row m + l(1) = 42 at alpha 0.2; the vertical line of point 1 at m + S = 59.5 → 59.
  EXPECT_TRUE(near(at(img, 56, 42), over(kBlack, 0.2)));
  EXPECT_TRUE(near(at(img, 59, 30), over(kBlack, 0.3)));
  EXPECT_TRUE(white(at(img, 56, 41)));

  // Series 0 bar: b = 39.5 · 0.7 = 27.65, o = 5.53, so x 25.5 … 53.2; h = round(89 · 100/150)
  // = 59, top m + e - h + 1 = 51.
  const QColor blueBar = over(kBlue, 0.8);
  EXPECT_TRUE(near(at(img, 39, 51), blueBar));
  EXPECT_TRUE(near(at(img, 39, 80), blueBar));
  EXPECT_TRUE(white(at(img, 39, 50)));
  EXPECT_TRUE(white(at(img, 24, 80)));  // left of the bar
  EXPECT_TRUE(white(at(img, 55, 80)));  // right of it
  // Series 1 bar, clamped to 150: h = 89, top row 21, just under the top frame line;
  // o = (39.5 - 27.65) - 5.53 = 6.32, so x 65.8 … 93.5.
  const QColor redBar = over(kRed, 0.8);
  EXPECT_TRUE(near(at(img, 80, 21), redBar));
  EXPECT_TRUE(near(at(img, 80, 100), redBar));
  EXPECT_TRUE(near(at(img, 80, 20), kBlack));
  EXPECT_TRUE(white(at(img, 64, 80)));
  // Labels under the frame, w = 39.5/2 · 0.8 = 15.8: from x 27.9 and 67.4, at y 110.
  EXPECT_GT(count(img, QRect(27, 110, 24, 16), dark), 0);
  EXPECT_GT(count(img, QRect(67, 110, 24, 16), dark), 0);
  EXPECT_EQ(count(img, QRect(21, 110, 5, 16), dark), 0);
}

// 170 × 140 pixels: Wtot 100, e 100; five points give a step of 25, points at x 20, 45, 70, 95,
// 120; grid rows at m + round(24·i) = 44, 68, 92, 116 (and 140, the bottom edge: not drawn).
TEST(CairoChartTest, LineChartGeometry) {
  CairoChart c;
  c.resize(170, 140);
  const MatriceGrafico m = {{80, 0, 40, 160, 200}, {40, 80, 0, 0, 12}};
  c.Inizializza_Grafico(m, "LINEA", 160, 5, false);
  const QImage img = c.immagine();
  ASSERT_FALSE(img.isNull());
  save(img, "line-chart");
  EXPECT_DOUBLE_EQ(c.Steppa, 25);

  // Frame and grid.
  EXPECT_TRUE(near(at(img, 30, 20), kBlack));
  EXPECT_TRUE(near(at(img, 30, 120), kBlack));
  EXPECT_TRUE(white(at(img, 30, 121)));
  EXPECT_TRUE(near(at(img, 20, 30), kBlack));
  EXPECT_TRUE(near(at(img, 120, 40), kBlack));
  for (int row : {44, 68, 92, 116}) EXPECT_TRUE(near(at(img, 30, row), over(kBlack, 0.2))) << row;
  EXPECT_TRUE(near(at(img, 45, 30), over(kBlack, 0.3)));
  EXPECT_TRUE(white(at(img, 30, 43)));
  EXPECT_TRUE(white(at(img, 33, 132)));  // between the lower labels of points 0 and 1

  // Series 0 dots: 80 at (20, 20 + 50 = 70); 40 at (70, 20 + 75 = 95); 160 and 200 (drawn at
  // the maximum) at the top, (95, 20) and (120, 20).
  EXPECT_TRUE(near(at(img, 20, 70), kBlue));
  EXPECT_TRUE(near(at(img, 70, 95), kBlue));
  EXPECT_TRUE(near(at(img, 95, 21), kBlue));
  EXPECT_TRUE(near(at(img, 120, 21), kBlue));
  // The 0 of point 1 adds no dot on the bottom line: the line joins points 0 and 2 directly,
  // passing x 45 at y 82.5.
  EXPECT_TRUE(white(at(img, 46, 119)));
  EXPECT_GT(count(img, QRect(45, 81, 1, 4), bluish), 0);
  // Series 1: 40 at (20, 95), 80 at (45, 70), 12 at (120, 20 + round(92.5) = 112); the zeros
  // of points 2 and 3 are skipped, so at x 95 the line stands at y 98.
  EXPECT_TRUE(near(at(img, 20, 95), kRed));
  EXPECT_TRUE(near(at(img, 45, 70), kRed));
  EXPECT_TRUE(near(at(img, 120, 112), kRed));
  // 92.5 went down to the even 92: a dot at 113 would reach this pixel.
  EXPECT_TRUE(white(at(img, 121, 115)));
  EXPECT_GT(count(img, QRect(95, 97, 1, 3), reddish), 0);
  EXPECT_EQ(count(img, QRect(60, 108, 40, 12), reddish), 0);  // no dot for the zeros

  // Value labels: the higher value of a point along the top (box from y 1), the lower on the
  // bottom edge, under the point numbers, each in its series' colour, centred on the point
  // (box from k·S + 6, 29 wide).
  const QRect top0(8, 0, 26, 18), top1(37, 0, 19, 18), bottom0(8, 129, 26, 11),
      bottom1(37, 129, 19, 11);
  EXPECT_GT(count(img, top0, bluish), 0);     // 80 over 40
  EXPECT_EQ(count(img, top0, reddish), 0);
  EXPECT_GT(count(img, bottom0, reddish), 0);  // 40
  EXPECT_GT(count(img, top1, reddish), 0);     // 80 over 0
  EXPECT_EQ(count(img, top1, bluish), 0);
  EXPECT_GT(count(img, bottom1, bluish), 0);   // the 0 is still written
}

// The form chart's own size, 619 × 223 (the home and away charts of a large window): e = 183,
// grid rows at m + round(40.6·i) = 61, 101, 142, 182, the bottom frame line at 203. With M = 120
// the values 60, 75 and 90 stand at 20 + round(91.5) = 112, 20 + round(68.625) = 89 and
// 20 + round(45.75) = 66, at x 20, 294.5 and 569 (step 274.5).
TEST(CairoChartTest, LineChartTakesTheWholeHeight) {
  CairoChart c;
  c.resize(619, 223);
  c.Inizializza_Grafico({{60, 75, 90}, {30, 30, 30}}, "LINEA", 120, 5, false);
  const QImage img = c.immagine();
  ASSERT_FALSE(img.isNull());
  save(img, "line-chart-619x223");
  // Grid and frame at x 450, clear of the lines (series 0 passes there at y 76, series 1 at 157).
  for (int row : {61, 101, 142, 182}) {
    EXPECT_TRUE(near(at(img, 450, row), over(kBlack, 0.2))) << row;
    EXPECT_TRUE(white(at(img, 450, row - 2))) << row;
  }
  EXPECT_TRUE(near(at(img, 450, 203), kBlack));
  EXPECT_TRUE(white(at(img, 450, 195)));
  // The dots: centres on the rows worked out above, radius 3.
  EXPECT_TRUE(near(at(img, 21, 112), kBlue));
  EXPECT_EQ(count(img, QRect(21, 103, 3, 4), bluish), 0);
  EXPECT_TRUE(near(at(img, 294, 90), kBlue));
  EXPECT_EQ(count(img, QRect(290, 80, 10, 5), bluish), 0);
  EXPECT_TRUE(near(at(img, 567, 66), kBlue));
  EXPECT_TRUE(near(at(img, 294, 157), kRed));
  // Under the frame: point number 2 (from x 291.2) right under the line, the lower value 30 in
  // red on the bottom edge, the two a row apart.
  EXPECT_GT(count(img, QRect(289, 204, 10, 8), dark), 0);
  EXPECT_EQ(count(img, QRect(280, 204, 30, 8), reddish), 0);
  EXPECT_GT(count(img, QRect(280, 213, 30, 10), reddish), 0);
  EXPECT_EQ(count(img, QRect(280, 212, 30, 1), [](const QColor& p) { return !white(p); }), 0);
}

TEST(CairoChartTest, EqualValuesTakeTheColourOfTheLabelBefore) {
  // Series 0 is lower at point 0 (blue, bottom), equal at point 1: its label stays blue at the
  // bottom. Series 1 is higher at point 0 (red, top), equal at point 1: red at the top.
  CairoChart c;
  c.resize(170, 140);
  c.Inizializza_Grafico({{20, 50}, {60, 50}}, "LINEA", 100);
  const QImage img = c.immagine();
  save(img, "line-equal-values");
  // Two points: step 100, boxes from 6 and 106.
  const QRect top1(108, 0, 26, 18), bottom1(108, 123, 26, 17);
  EXPECT_GT(count(img, top1, reddish), 0);
  EXPECT_EQ(count(img, top1, bluish), 0);
  EXPECT_GT(count(img, bottom1, bluish), 0);
  EXPECT_EQ(count(img, bottom1, reddish), 0);

  // Equal values as the very first labels: black, along the top.
  CairoChart first;
  first.resize(170, 140);
  first.Inizializza_Grafico({{50}, {50}}, "LINEA", 100);
  const QImage f = first.immagine();
  const QRect top0(6, 0, 29, 18);
  EXPECT_GT(count(f, top0, dark), 0);
  EXPECT_EQ(count(f, top0, bluish), 0);
  EXPECT_EQ(count(f, top0, reddish), 0);
}

TEST(CairoChartTest, ALabelAboveTheMaximumKeepsTheHostsValueAfterARepaint) {
  const MatriceGrafico over = {{80, 200}, {40, 60}};
  const MatriceGrafico atMax = {{80, 160}, {40, 60}};
  CairoChart a, b;
  a.resize(170, 140);
  b.resize(170, 140);
  a.Inizializza_Grafico(over, "LINEA", 160);
  b.Inizializza_Grafico(atMax, "LINEA", 160);
  const QImage first = a.immagine();
  // Point 1's label reads "200" on one and "160" on the other; the dots stand at the same place.
  const QRect topLabel1(100, 0, 60, 18);
  EXPECT_NE(first.copy(topLabel1), b.immagine().copy(topLabel1));
  EXPECT_EQ(first.copy(QRect(0, 18, 170, 100)), b.immagine().copy(QRect(0, 18, 170, 100)));

  // A repaint at another size and back draws the kept chart again: the same picture.
  a.resize(200, 150);
  a.grab();
  a.resize(170, 140);
  a.grab();
  EXPECT_EQ(a.disegni(), 3);
  EXPECT_EQ(a.immagine(), first);
}

TEST(CairoChartTest, KeptPictureIsShownUntilTheSizeChanges) {
  CairoChart c;
  c.resize(170, 140);
  c.Inizializza_Grafico({{10, 20, 30}, {30, 20, 10}}, "LINEA", 50);
  EXPECT_EQ(c.disegni(), 1);
  const QImage shown = grab(c);
  grab(c);
  c.update();
  QApplication::processEvents();
  EXPECT_EQ(c.disegni(), 1);
  EXPECT_EQ(shown, c.immagine().convertToFormat(QImage::Format_RGB32));
  c.resize(300, 100);
  const QImage wider = grab(c);
  EXPECT_EQ(c.disegni(), 2);
  EXPECT_EQ(wider.size(), QSize(300, 100));
  EXPECT_EQ(c.immagine().size(), QSize(300, 100));
  EXPECT_DOUBLE_EQ(c.Wtot, 230);
  EXPECT_TRUE(near(at(wider, 250, 20), kBlack));  // the frame reaches m + Wtot = 250
  // A new call draws anew at the same size.
  c.Inizializza_Grafico({{10, 20, 30}, {30, 20, 10}}, "LINEA", 50);
  EXPECT_EQ(c.disegni(), 3);
}

TEST(CairoChartTest, DefaultsShowValueAndDegenerateShapes) {
  // Left out, NumRigheY gives 5 lines and M 120 (ValMaxY 0); ShowValue changes nothing.
  CairoChart a, b;
  a.resize(170, 140);
  b.resize(170, 140);
  a.Inizializza_Grafico({{10, 20}, {20, 10}}, "LINEA", 0);
  b.Inizializza_Grafico({{10, 20}, {20, 10}}, "LINEA", 120, 5, true);
  EXPECT_EQ(a.G_NumLine, 5);
  EXPECT_DOUBLE_EQ(a.G_ValoreMaxY, 120);
  EXPECT_EQ(a.immagine(), b.immagine());

  // One point: the dots stand on the left frame line. e 100, M 120: y(50) = 20 +
  // round(58.33) = 78, y(30) = 20 + 75 = 95.
  CairoChart one;
  one.resize(170, 140);
  one.Inizializza_Grafico({{50}, {30}}, "LINEA", 0);
  const QImage p1 = one.immagine();
  ASSERT_FALSE(p1.isNull());
  save(p1, "line-one-point");
  EXPECT_TRUE(near(at(p1, 20, 78), kBlue));
  EXPECT_TRUE(near(at(p1, 20, 95), kRed));

  // One grid line: it falls under the frame (m + l(1) = H') and is not drawn, its label is 0,
  // and the chart is drawn whole.
  CairoChart single;
  single.resize(170, 140);
  single.Inizializza_Grafico({{50, 60}, {30, 20}}, "LINEA", 100, 1);
  const QImage n1 = single.immagine();
  ASSERT_FALSE(n1.isNull());
  save(n1, "line-one-grid-line");
  EXPECT_TRUE(near(at(n1, 30, 120), kBlack));
  EXPECT_TRUE(near(at(n1, 20, 70), kBlue));  // y(50) = 20 + 50
  EXPECT_EQ(count(n1, QRect(21, 21, 98, 99),
                  [](const QColor& p) { return near(p, over(kBlack, 0.2), 1); }),
            0);
  CairoChart singleBars;
  singleBars.resize(149, 129);
  singleBars.Inizializza_Grafico({{50, 0}, {0, 20}}, "BARRE", 100, 1);
  EXPECT_FALSE(singleBars.immagine().isNull());

  // Ragged rows are padded with zeros; an empty matrix draws nothing.
  CairoChart ragged;
  ragged.resize(170, 140);
  ragged.Inizializza_Grafico({{10, 20, 30}, {5}}, "LINEA", 40);
  EXPECT_EQ(ragged.PUNTI, 3);
  EXPECT_FALSE(ragged.immagine().isNull());
  CairoChart empty;
  empty.resize(170, 140);
  empty.Inizializza_Grafico({}, "LINEA", 40);
  EXPECT_TRUE(empty.immagine().isNull());
}

TEST(CairoChartTest, ManyPointsUseSmallerLabels) {
  // 24 points or more: 7-point labels in 26-pixel boxes; the same values as 23 points would
  // write them take less room.
  auto labelInk = [](int points) {
    MatriceGrafico m(2, std::vector<double>(size_t(points), 0));
    for (int k = 0; k < points; ++k) {
      m[0][size_t(k)] = 88;
      m[1][size_t(k)] = 11;
    }
    CairoChart c;
    c.resize(1010, 116);
    c.Inizializza_Grafico(m, "LINEA", 160);
    const QImage img = c.immagine();
    return count(img, QRect(0, 0, 30, 18), bluish);  // the first label along the top
  };
  const int small = labelInk(24);
  const int normal = labelInk(23);
  EXPECT_GT(small, 0);
  EXPECT_LT(small, normal);
}

}  // namespace

namespace {

// No two texts of a drawing share a pixel; each lies on the picture and has ink inside its
// rectangle; and outside the frame (above its top and under its bottom, past the dots' radius)
// nothing is inked but those texts, so no text was drawn without being laid out.
void expectTextsApart(const CairoChart& c, const QImage& img, double frameBottom) {
  const auto& t = c.scritte();
  for (size_t a = 0; a < t.size(); ++a) {
    SCOPED_TRACE(t[a].testo.toStdString());
    EXPECT_TRUE(QRectF(img.rect()).contains(t[a].riquadro));
    EXPECT_GT(count(img, t[a].riquadro.toAlignedRect(), [](const QColor& p) { return !white(p); }),
              0);
    for (size_t b = a + 1; b < t.size(); ++b)
      EXPECT_FALSE(t[a].riquadro.intersects(t[b].riquadro)) << "and " << t[b].testo.toStdString();
  }
  const auto stray = [&](int top, int bottom) {
    int n = 0;
    for (int y = top; y < bottom; ++y)
      for (int x = 0; x < img.width(); ++x) {
        if (white(img.pixelColor(x, y))) continue;
        const QPointF p(x + 0.5, y + 0.5);
        if (std::none_of(t.begin(), t.end(), [&](const auto& s) {
              return s.riquadro.adjusted(-1, -1, 1, 1).contains(p);
            }))
          ++n;
      }
    return n;
  };
  EXPECT_EQ(stray(0, CairoChart::Margine - 4), 0);
  EXPECT_EQ(stray(int(frameBottom) + 4, img.height()), 0);
}

}  // namespace

// Values at the bottom of the range put the lower labels right under the point numbers: each
// keeps its own row. Where there is room every text is written; where the points stand closer
// than their labels are wide, a text that would cover another is left out.
TEST(CairoChartTest, TextsNeverCoverEachOther) {
  const auto serie = [](int points, double (*f)(int)) {
    std::vector<double> v(static_cast<size_t>(points));
    for (int k = 0; k < points; ++k) v[size_t(k)] = f(k);
    return v;
  };
  const auto basso0 = [](int k) { return 0.5 + (k % 4) * 1.25; };  // 0,5, 1,75, 3, 4,25 …
  const auto basso1 = [](int k) { return 2.25 + k % 3; };          // 2,25, 3,25, 4,25 …
  struct Case {
    const char* name;
    QSize size;
    int points;
    double max;
    bool all;  // every text has room
  };
  // The form charts of the main window are 1010 × 116 (overall) and 502 × 110 (home, away).
  const Case cases[] = {
      {"overall form, a season", {1010, 116}, 38, 160, true},  // step 25.4
      {"home form, half a season", {502, 110}, 19, 90, true},  // step 24
      {"a few matches", {502, 110}, 4, 90, true},
      {"a season on a half-width chart", {502, 110}, 38, 160, false},  // step 11.7
      {"nine points on a small chart", {170, 140}, 9, 160, false},     // step 12.5
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    CairoChart c;
    c.resize(k.size);
    c.Inizializza_Grafico(MatriceGrafico{serie(k.points, basso0), serie(k.points, basso1)}, "LINEA",
                          k.max);
    const QImage img = c.immagine().convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(img.isNull());
    save(img, QString("line-labels-%1-%2").arg(k.size.width()).arg(k.points));
    const double frameBottom = k.size.height() - CairoChart::Margine;
    expectTextsApart(c, img, frameBottom);

    // Point 1 (x 20): its number under the frame, its lower value "0,5" (series 0) in the row
    // under the number, its higher value "2,25" (series 1) along the top.
    int scala = 0, punti = 0, valori = 0;
    const CairoChart::Scritta *numero = nullptr, *basso = nullptr, *alto = nullptr;
    for (const auto& s : c.scritte()) {
      scala += s.genere == CairoChart::Scritta::Scala;
      punti += s.genere == CairoChart::Scritta::Punto;
      valori += s.genere == CairoChart::Scritta::Valore;
      if (s.genere == CairoChart::Scritta::Punto && s.testo == "1") numero = &s;
      // A value label reaches its point's x, even when moved right off a scale number.
      if (s.genere == CairoChart::Scritta::Valore && s.riquadro.left() <= 21 &&
          s.riquadro.right() >= 20) {
        if (s.testo == "0,5") basso = &s;
        if (s.testo == "2,25") alto = &s;
      }
    }
    EXPECT_EQ(scala, 5);
    ASSERT_TRUE(numero && basso && alto);
    EXPECT_GE(basso->riquadro.top(), numero->riquadro.bottom());
    EXPECT_GT(basso->riquadro.top(), frameBottom);
    EXPECT_LT(alto->riquadro.bottom(), CairoChart::Margine);
    if (k.all) {
      EXPECT_EQ(punti, k.points);
      EXPECT_EQ(valori, 2 * k.points);
    } else {
      EXPECT_LT(valori, 2 * k.points);
      EXPECT_GT(valori, k.points / 2);
    }
  }

  // Bars: the two teams' bars at their own slots, and two values at one slot written side by
  // side, never on each other (the later one moves right).
  struct Bars {
    const char* name;
    MatriceGrafico m;
    int labels;
  };
  const Bars bars[] = {
      {"home and away strength", {{70, 0}, {0, 45}}, 2},
      {"both values at both slots", {{70, 100}, {5, 45}}, 4},
  };
  for (const Bars& b : bars) {
    SCOPED_TRACE(b.name);
    CairoChart c;
    c.resize(149, 129);
    c.Inizializza_Grafico(b.m, "BARRE", 150);
    const QImage img = c.immagine().convertToFormat(QImage::Format_RGB32);
    save(img, QString("bar-labels-%1").arg(b.labels));
    expectTextsApart(c, img, 129 - CairoChart::Margine);
    int valori = 0;
    for (const auto& s : c.scritte()) valori += s.genere == CairoChart::Scritta::Valore;
    EXPECT_EQ(valori, b.labels);
  }
}
