#include "controls/Rotella.h"

#include "platform/widgets/FlexGrid.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QWheelEvent>

namespace {

// A program window with one grid that pages it through the routing, as the main window
// does: every grid under the pointer gets the turn.
class WheelForm : public QWidget {
  Q_OBJECT
 public:
  FlexGrid* grid;
  QList<QList<int>> calls;
  WheelForm() {
    resize(400, 400);
    grid = new FlexGrid(this);
    grid->setBorder(false);
    grid->setScrollBars(FlexGrid::ScrollBars::None);
    grid->setGeometry(10, 10, 300, 291);  // 4365 twips: header + 17 rows and a bit
    grid->setCols(3);
    grid->setRows(100);
    grid->setFixedRows(1);
  }
 public slots:
  void MouseWheel(int keys, int rotation, int x, int y) {
    calls.append({keys, rotation, x, y});
    if (Punto_In_Finestra(grid, x, y)) Rotella_Griglia(grid, keys, rotation, x, y);
  }
};

class PlainForm : public QWidget {};

void turn(QWidget* target, QPoint local, int delta, Qt::KeyboardModifiers mods = {}) {
  const QPoint global = target->mapToGlobal(local);
  QWheelEvent e(local, global, QPoint(), QPoint(0, delta), Qt::NoButton, mods,
                Qt::NoScrollPhase, false);
  QApplication::sendEvent(target, &e);
}

}  // namespace

TEST(Rotella_Griglia, PagesByTheRowsInView) {
  WheelForm f;
  f.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
  FlexGrid& g = *f.grid;
  // Page 4365 / 240 = 18; row TopRow + 18 is out of view, row TopRow + 17 partly in it.
  g.setTopRow(10);
  Rotella_Griglia(&g, 0, 120, 0, 0);
  EXPECT_EQ(g.topRow(), 1);  // 10 - 17, at least 1
  Rotella_Griglia(&g, 0, -120, 0, 0);
  EXPECT_EQ(g.topRow(), 18);
  Rotella_Griglia(&g, 0, -240, 0, 0);  // two notches in one turn page once
  EXPECT_EQ(g.topRow(), 35);
  // Near the end the page shrinks to the rows that exist; the grid ends with row 99 in view.
  g.setTopRow(80);
  Rotella_Griglia(&g, 0, -120, 0, 0);
  EXPECT_EQ(g.topRow(), 83);
  EXPECT_TRUE(g.rowIsVisible(99));
  Rotella_Griglia(&g, 0, -120, 0, 0);
  EXPECT_EQ(g.topRow(), 83);

  // A grid with fewer rows than a page does not move.
  g.setRows(12);
  g.setTopRow(1);
  Rotella_Griglia(&g, 0, -120, 0, 0);
  EXPECT_EQ(g.topRow(), 1);
}

TEST(Aggancia_Rotella, OneNotchPagesTheGridExactlyOnce) {
  WheelForm f;
  f.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
  Aggancia_Rotella(&f);
  Aggancia_Rotella(&f);  // twice: still one call per turn
  f.grid->setTopRow(10);
  turn(f.grid->viewport(), QPoint(50, 50), -120, Qt::ShiftModifier);
  ASSERT_EQ(f.calls.size(), 1);
  EXPECT_EQ(f.calls[0][0], MK_SHIFT);
  EXPECT_EQ(f.calls[0][1], -120);
  const QPoint global = f.grid->viewport()->mapToGlobal(QPoint(50, 50));
  EXPECT_EQ(f.calls[0][2], global.x());
  EXPECT_EQ(f.calls[0][3], global.y());
  // Paged by 17 and not scrolled again by the grid's own wheel handling.
  EXPECT_EQ(f.grid->topRow(), 27);

  // Half notches add up to one call.
  turn(f.grid->viewport(), QPoint(50, 50), 60);
  EXPECT_EQ(f.calls.size(), 1);
  turn(f.grid->viewport(), QPoint(50, 50), 60);
  ASSERT_EQ(f.calls.size(), 2);
  EXPECT_EQ(f.calls[1][1], 120);
  EXPECT_EQ(f.grid->topRow(), 10);
}

TEST(Aggancia_Rotella, WindowsWithoutTheMethodKeepTheirOwnWheel) {
  PlainForm f;
  f.resize(400, 400);
  auto* grid = new FlexGrid(&f);
  grid->setGeometry(10, 10, 300, 291);
  grid->setRows(100);
  f.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
  Aggancia_Rotella(&f);
  grid->setTopRow(10);
  turn(grid->viewport(), QPoint(50, 50), -120);
  EXPECT_EQ(grid->topRow(), 13);  // the grid's own three rows a notch
}

TEST(Punto_In_Finestra, EdgesIncluded) {
  QWidget w;
  w.setGeometry(100, 100, 50, 30);
  w.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
  const QPoint tl = w.mapToGlobal(QPoint(0, 0));
  EXPECT_TRUE(Punto_In_Finestra(&w, tl.x(), tl.y()));
  EXPECT_TRUE(Punto_In_Finestra(&w, tl.x() + 50, tl.y() + 30));
  EXPECT_FALSE(Punto_In_Finestra(&w, tl.x() + 51, tl.y()));
  EXPECT_FALSE(Punto_In_Finestra(&w, tl.x() - 1, tl.y()));
  EXPECT_FALSE(Punto_In_Finestra(nullptr, 0, 0));
}

#include "RotellaTest.moc"
