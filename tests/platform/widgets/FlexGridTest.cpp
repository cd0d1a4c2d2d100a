#include "support/Attesa.h"
#include "platform/widgets/FlexGrid.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QScrollBar>
#include <QHelpEvent>
#include <QSignalSpy>
#include <QToolTip>
#include <QTest>

#include <algorithm>
#include <vector>

namespace {

// 60 x 20 pixel cells (900 x 300 twips), no fixed rows or columns, no frame: cell (r, c) of a
// grid scrolled to the top lies at x = 60c, y = 20r of the viewport.
struct PlainGrid {
  FlexGrid grid;
  PlainGrid(int rows, int cols, int heightPx = 200) {
    grid.setBorder(false);
    grid.setScrollBars(FlexGrid::ScrollBars::None);
    grid.setRows(rows);
    grid.setCols(cols);
    grid.setFixedRows(0);
    grid.setFixedCols(0);
    grid.setAllColWidths(900);
    grid.setAllRowHeights(300);
    grid.resize(cols * 60, heightPx);
  }
  QImage shot() { return grid.viewport()->grab().toImage(); }
  QColor centre(const QImage& img, int r, int c) {
    return img.pixelColor(60 * c + 30, 20 * r + 10);
  }
};

struct PaintCounter : QObject {
  int paints = 0;
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Paint) ++paints;
    return false;
  }
};

// Delivers every event already queued (a widget's update request among them), without
// waiting for anything new.
void deliverPendingEvents() {
  QCoreApplication::sendPostedEvents();
  QCoreApplication::processEvents();
}

QPixmap solid(QColor c, int w = 6, int h = 6) {
  QPixmap p(w, h);
  p.fill(c);
  return p;
}

}  // namespace

TEST(FlexGrid, ColourOfARangePaintsExactlyThoseCells) {
  PlainGrid g(6, 6);
  const QColor blue(0, 102, 255);
  g.grid.setRangeBackColor(3, 3, 1, 1, blue);  // corners given in either order
  const QImage img = g.shot();
  for (int r = 0; r < 6; ++r)
    for (int c = 0; c < 6; ++c) {
      const bool inside = r >= 1 && r <= 3 && c >= 1 && c <= 3;
      EXPECT_EQ(g.centre(img, r, c) == blue, inside) << r << "," << c;
      EXPECT_EQ(g.grid.cellBackColor(r, c) == blue, inside);
    }
  // The default back colour of a cell is "none": an invalid colour, drawn white.
  EXPECT_FALSE(g.grid.cellBackColor(0, 0).isValid());
  EXPECT_EQ(g.centre(img, 0, 0), QColor(Qt::white));
  // A Windows colour value of 0 goes back to the default, as the board's row reset relies on.
  g.grid.setCellBackColor(2, 2, FlexGrid::fromWinColor(0));
  EXPECT_EQ(g.centre(g.shot(), 2, 2), QColor(Qt::white));
  EXPECT_EQ(FlexGrid::fromWinColor(0xFF6600), QColor(0, 102, 255));
}

TEST(FlexGrid, RedrawOffPaintsNothingUntilItIsBackOnThenOnce) {
  PlainGrid g(30, 29);
  g.grid.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&g.grid));
  PaintCounter counter;
  g.grid.viewport()->installEventFilter(&counter);
  deliverPendingEvents();  // the first showing's paints
  counter.paints = 0;

  g.grid.setRedraw(false);
  for (int r = 0; r < 30; ++r)
    for (int c = 0; c < 29; ++c) {
      g.grid.setTextMatrix(r, c, "x");
      g.grid.setCellBackColor(r, c, QColor(255, 241, 221));
    }
  g.grid.setRowHeight(3, 600);
  g.grid.setTopRow(2);
  g.grid.viewport()->update();  // even an explicit request waits
  deliverPendingEvents();
  EXPECT_EQ(counter.paints, 0);
  EXPECT_EQ(g.grid.textMatrix(29, 28), "x");  // the data changed all the same

  g.grid.setRedraw(true);
  VMX_ASSERT_SOON(counter.paints > 0);
  deliverPendingEvents();  // and no second paint follows
  EXPECT_EQ(counter.paints, 1);
}

TEST(FlexGrid, TopRowAndRowVisibilityFollowTheView) {
  // 100 rows of 16 px under a fixed header of 16 px, in a view 291 px high (4365 twips):
  // the header plus 17 whole rows and 3 px of an 18th.
  FlexGrid grid;
  grid.setBorder(false);
  grid.setScrollBars(FlexGrid::ScrollBars::None);
  grid.setRows(100);
  grid.setCols(3);
  grid.setFixedRows(1);
  grid.resize(300, 291);
  EXPECT_EQ(grid.heightTwips(), 4365);
  EXPECT_EQ(grid.rowHeight(5), 240);

  EXPECT_EQ(grid.topRow(), 1);
  EXPECT_TRUE(grid.rowIsVisible(0));
  EXPECT_TRUE(grid.rowIsVisible(18));   // partly in view
  EXPECT_FALSE(grid.rowIsVisible(19));
  EXPECT_FALSE(grid.rowIsVisible(100));  // no such row
  EXPECT_FALSE(grid.rowIsVisible(-1));

  grid.setTopRow(40);
  EXPECT_EQ(grid.topRow(), 40);
  EXPECT_FALSE(grid.rowIsVisible(39));
  EXPECT_TRUE(grid.rowIsVisible(40));
  EXPECT_TRUE(grid.rowIsVisible(57));
  EXPECT_FALSE(grid.rowIsVisible(58));
  EXPECT_EQ(grid.rowAt(16), 40);  // just below the header
  EXPECT_EQ(grid.rowAt(5), 0);

  // The grid never scrolls past its last row: 17 whole rows fit below the header, so the
  // highest top row is 83 and row 99 is the last one in view.
  grid.setTopRow(99);
  EXPECT_EQ(grid.topRow(), 83);
  EXPECT_TRUE(grid.rowIsVisible(99));
  EXPECT_FALSE(grid.rowIsVisible(82));
  // A hidden row (height 0) is never visible.
  grid.setRowHeight(90, 0);
  EXPECT_FALSE(grid.rowIsVisible(90));
  EXPECT_THROW(grid.setTopRow(100), FlexGridError);
}

TEST(FlexGrid, MergedEqualTextsShowAsOneCell) {
  PlainGrid g(3, 4);
  g.grid.setMergeCells(FlexGrid::MergeMode::RestrictRows);
  for (int c = 0; c < 4; ++c) {
    g.grid.setTextMatrix(0, c, "    A");
    g.grid.setTextMatrix(1, c, "    A");  // same texts, but row 1 is not marked
  }
  g.grid.setTextMatrix(0, 3, "other");
  g.grid.setMergeRow(0, true);
  g.grid.setRangeBackColor(0, 0, 0, 0, QColor(0, 200, 0));

  const auto s = g.grid.mergedSpan(0, 1);
  EXPECT_EQ(s.c1, 0);
  EXPECT_EQ(s.c2, 2);
  EXPECT_EQ(g.grid.mergedSpan(0, 3).c1, 3);
  EXPECT_EQ(g.grid.mergedSpan(1, 1).c1, 1);
  EXPECT_EQ(g.grid.mergedSpan(1, 1).c2, 1);

  // Drawn as one: the first cell's background covers columns 0-2 without grid lines between
  // them; the unmarked row keeps its lines at x = 59 and 119.
  const QImage img = g.shot();
  const QColor green(0, 200, 0);
  for (int x : {30, 59, 90, 119, 150}) EXPECT_EQ(img.pixelColor(x, 10), green) << x;
  EXPECT_NE(img.pixelColor(190, 10), green);
  EXPECT_NE(img.pixelColor(59, 30), QColor(Qt::white));
  EXPECT_EQ(img.pixelColor(50, 30), QColor(Qt::white));

  // Merging off: each cell on its own again.
  g.grid.setMergeCells(FlexGrid::MergeMode::Never);
  EXPECT_EQ(g.grid.mergedSpan(0, 1).c1, 1);
}

TEST(FlexGrid, SortMovesWholeRowsByTheChosenRule) {
  struct Case {
    FlexGrid::SortOrder order;
    std::vector<QString> before, after;
  };
  const Case cases[] = {
      // Numbers read with either decimal mark, "%" ignored; "-" and empty read as 0, stable.
      {FlexGrid::SortOrder::NumericAscending,
       {"45%", "9%", "100%", "-", "1,85", ""},
       {"-", "", "1,85", "9%", "45%", "100%"}},
      {FlexGrid::SortOrder::NumericDescending,
       {"2,10", "12", "2.5", "1X"},
       {"12", "2.5", "2,10", "1X"}},
      // Texts character by character: upper case before lower case, "01/05" before "02/04".
      {FlexGrid::SortOrder::StringAscending,
       {"02/04 15:00", "b", "01/05 20:45", "B"},
       {"01/05 20:45", "02/04 15:00", "B", "b"}},
      // Equal keys keep the order they had, in either direction ("5" and "5%" are both 5,
      // "2" and "2,0" both 2).
      {FlexGrid::SortOrder::NumericDescending,
       {"2", "5", "1", "2,0", "5%"},
       {"5", "5%", "2", "2,0", "1"}},
      {FlexGrid::SortOrder::NumericAscending,
       {"2", "5", "1", "2,0", "5%"},
       {"1", "2", "2,0", "5", "5%"}},
      {FlexGrid::SortOrder::StringDescending, {"a", "c", "b"}, {"c", "b", "a"}},
      {FlexGrid::SortOrder::StringNoCaseDescending, {"b", "A", "B", "a"}, {"b", "B", "A", "a"}},
      {FlexGrid::SortOrder::StringNoCaseAscending, {"b", "C", "a"}, {"a", "b", "C"}},
  };
  for (const Case& k : cases) {
    const int n = static_cast<int>(k.before.size());
    FlexGrid grid;
    grid.setRows(n + 1);
    grid.setCols(3);
    grid.setFixedRows(1);
    grid.setFixedCols(0);
    grid.setTextMatrix(0, 1, "header");
    for (int i = 0; i < n; ++i) {
      grid.setTextMatrix(i + 1, 1, k.before[i]);
      grid.setTextMatrix(i + 1, 0, QString::number(i));  // remembers where the row came from
      grid.setCellBackColor(i + 1, 2, QColor(i, 0, 0));
      grid.setCellPicture(i + 1, 1, solid(QColor(0, i, 0)));
      grid.setRowHeight(i + 1, 300 + i);
    }
    grid.sort(1, k.order);
    EXPECT_EQ(grid.textMatrix(0, 1), "header");
    for (int i = 0; i < n; ++i) {
      EXPECT_EQ(grid.textMatrix(i + 1, 1), k.after[i]) << int(k.order) << " row " << i + 1;
      const int from = grid.textMatrix(i + 1, 0).toInt();
      EXPECT_EQ(k.before[from], k.after[i]);
      EXPECT_EQ(grid.cellBackColor(i + 1, 2), QColor(from, 0, 0));
      EXPECT_EQ(grid.cellPicture(i + 1, 1).toImage().pixelColor(0, 0), QColor(0, from, 0));
      EXPECT_EQ(grid.rowHeight(i + 1), 300 + from);
    }
  }
}

TEST(FlexGrid, ShapeChangesKeepCellsAndRefuseBadIndexes) {
  FlexGrid grid;
  EXPECT_EQ(grid.rows(), 2);
  EXPECT_EQ(grid.fixedRows(), 1);
  grid.setCols(29);
  grid.setRows(21);
  grid.setTextMatrix(20, 28, "pali");
  grid.setCellFontName(20, 28, "Verdana");
  grid.setCellFontBold(20, 28, true);
  grid.setCellFontSize(20, 28, 11);
  grid.setRows(25);
  EXPECT_EQ(grid.textMatrix(20, 28), "pali");
  EXPECT_EQ(grid.cellFontName(20, 28), "Verdana");
  EXPECT_TRUE(grid.cellFontBold(20, 28));
  EXPECT_DOUBLE_EQ(grid.cellFontSize(20, 28), 11);
  EXPECT_FALSE(grid.cellFontBold(20, 27));
  EXPECT_EQ(grid.textMatrix(24, 28), "");

  // One row left: no fixed row remains (the board with only its header row).
  grid.setRows(1);
  EXPECT_EQ(grid.fixedRows(), 0);
  EXPECT_THROW(grid.setFixedRows(1), FlexGridError);
  EXPECT_THROW(grid.textMatrix(1, 0), FlexGridError);
  EXPECT_THROW(grid.setTextMatrix(0, 29, "x"), FlexGridError);
  EXPECT_THROW(grid.setRangeBackColor(0, 0, 1, 0, Qt::red), FlexGridError);

  grid.setRows(3);
  grid.setColWidth(24, 0);
  EXPECT_EQ(grid.colWidth(24), 0);
  EXPECT_FALSE(grid.colIsVisible(24));
  grid.setColWidth(1, 1770);
  EXPECT_EQ(grid.colWidth(1), 1770);
  grid.setColAlignment(1, Qt::AlignLeft);
  EXPECT_EQ(grid.cellAlignment(1, 1), Qt::AlignLeft | Qt::AlignVCenter);
  grid.setTextMatrix(1, 2, "12");  // general alignment: numbers right, texts left
  EXPECT_TRUE(grid.cellAlignment(1, 2) & Qt::AlignRight);
  grid.setTextMatrix(1, 1, "x");
  grid.clear();
  EXPECT_EQ(grid.textMatrix(1, 2), "");
  EXPECT_EQ(grid.rows(), 3);
  EXPECT_EQ(grid.colWidth(1), 1770);
}

// Dropping many rows at once keeps exactly the rows that stay, whether few stay (a cleared
// board) or many; rows added afterwards are empty.
TEST(FlexGrid, DroppingManyRowsKeepsTheRestAndAddsEmptyRows) {
  FlexGrid grid;
  grid.setCols(3);
  struct Caso {
    int prima, dopo;
  };
  const Caso casi[] = {{5000, 3000}, {5000, 2}, {5000, 1}, {3000, 1500}};
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.dopo);
    grid.setRows(1);
    grid.setRows(c.prima);
    for (int r = 0; r < c.prima; ++r) grid.setTextMatrix(r, 2, QString::number(r));
    grid.setCellBackColor(c.dopo - 1, 1, Qt::red);
    grid.setRows(c.dopo);
    ASSERT_EQ(grid.rows(), c.dopo);
    EXPECT_EQ(grid.textMatrix(0, 2), "0");
    EXPECT_EQ(grid.textMatrix(c.dopo - 1, 2), QString::number(c.dopo - 1));
    EXPECT_EQ(grid.cellBackColor(c.dopo - 1, 1), QColor(Qt::red));
    grid.setRows(c.dopo + 1200);
    EXPECT_EQ(grid.textMatrix(c.dopo, 2), "");
    EXPECT_EQ(grid.textMatrix(c.dopo + 1199, 2), "");
    EXPECT_FALSE(grid.cellBackColor(c.dopo, 1).isValid());
  }
}

TEST(FlexGrid, PictureIsDrawnAtItsAlignment) {
  PlainGrid g(2, 2);
  g.grid.setCellPicture(1, 1, solid(Qt::red, 6, 4));
  g.grid.setCellPictureAlignment(1, 1, Qt::AlignLeft | Qt::AlignVCenter);
  EXPECT_EQ(g.grid.cellPictureAlignment(1, 1), Qt::AlignLeft | Qt::AlignVCenter);
  QImage img = g.shot();
  // Cell (1,1) is x 60..119, y 20..39: a 6x4 picture centred vertically sits at y 28..31.
  EXPECT_EQ(img.pixelColor(62, 29), QColor(Qt::red));
  EXPECT_NE(img.pixelColor(62, 22), QColor(Qt::red));
  EXPECT_NE(img.pixelColor(70, 29), QColor(Qt::red));
  g.grid.setCellPicture(1, 1, QPixmap());
  img = g.shot();
  EXPECT_NE(img.pixelColor(62, 29), QColor(Qt::red));
}

TEST(FlexGrid, MouseAndKeysReportCellButtonPositionAndCharacter) {
  PlainGrid g(5, 4);
  g.grid.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&g.grid));
  QSignalSpy down(&g.grid, &FlexGrid::mouseDown);
  QSignalSpy up(&g.grid, &FlexGrid::mouseUp);
  QSignalSpy clicks(&g.grid, &FlexGrid::click);
  QSignalSpy dbl(&g.grid, &FlexGrid::dblClick);
  QSignalSpy keys(&g.grid, &FlexGrid::keyPress);
  QSignalSpy moves(&g.grid, &FlexGrid::mouseMove);

  QTest::mouseMove(g.grid.viewport(), QPoint(130, 50));
  EXPECT_EQ(g.grid.mouseRow(), 2);
  EXPECT_EQ(g.grid.mouseCol(), 2);
  QTest::mouseClick(g.grid.viewport(), Qt::RightButton, Qt::ShiftModifier, QPoint(70, 65));
  EXPECT_EQ(g.grid.mouseRow(), 3);
  EXPECT_EQ(g.grid.mouseCol(), 1);
  EXPECT_EQ(g.grid.row(), 3);
  EXPECT_EQ(g.grid.col(), 1);
  ASSERT_EQ(down.size(), 1);
  EXPECT_EQ(down[0][0].value<Qt::MouseButton>(), Qt::RightButton);
  EXPECT_EQ(down[0][1].value<Qt::KeyboardModifiers>(), Qt::ShiftModifier);
  EXPECT_EQ(down[0][2].toInt(), 70 * 15);  // twips
  EXPECT_EQ(down[0][3].toInt(), 65 * 15);
  EXPECT_EQ(up.size(), 1);
  EXPECT_EQ(clicks.size(), 1);

  QTest::mouseDClick(g.grid.viewport(), Qt::LeftButton, {}, QPoint(10, 10));
  EXPECT_EQ(dbl.size(), 1);

  QTest::keyClick(&g.grid, Qt::Key_Escape);
  QTest::keyClick(&g.grid, Qt::Key_A);
  ASSERT_EQ(keys.size(), 2);
  EXPECT_EQ(keys[0][0].toInt(), 27);
  EXPECT_EQ(keys[1][0].toInt(), 'a');

  // Beyond the last row there is no cell under the pointer.
  g.grid.resize(240, 300);
  QTest::mouseMove(g.grid.viewport(), QPoint(10, 150));
  EXPECT_EQ(g.grid.mouseRow(), -1);
  EXPECT_GE(moves.size(), 2);
}

// The arrow keys move the current cell one step within the scrolling cells: never onto a
// fixed row or column, never past the last row or column, and the view follows the cell.
TEST(FlexGrid, ArrowKeysMoveTheCurrentCellWithinTheScrollingCells) {
  FlexGrid grid;
  grid.setBorder(false);
  grid.setScrollBars(FlexGrid::ScrollBars::None);
  grid.setRows(30);
  grid.setCols(4);
  grid.setFixedRows(1);
  grid.setFixedCols(1);
  grid.setAllRowHeights(300);  // 20 px: the header and 9 scrolling rows fill 200 px
  grid.resize(240, 200);
  grid.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
  grid.setRow(1);
  grid.setCol(1);
  QSignalSpy moved(&grid, &FlexGrid::rowColChange);

  struct Step {
    Qt::Key key;
    int row, col;
    bool moves;
  };
  const Step steps[] = {
      {Qt::Key_Up, 1, 1, false},  // row 0 is fixed
      {Qt::Key_Left, 1, 1, false},  // so is column 0
      {Qt::Key_Right, 1, 2, true},   {Qt::Key_Right, 1, 3, true},
      {Qt::Key_Right, 1, 3, false},  // the last column
      {Qt::Key_Down, 2, 3, true},    {Qt::Key_Left, 2, 2, true},  {Qt::Key_Up, 1, 2, true},
  };
  int count = 0;
  for (const Step& s : steps) {
    QTest::keyClick(&grid, s.key);
    EXPECT_EQ(grid.row(), s.row) << s.key;
    EXPECT_EQ(grid.col(), s.col) << s.key;
    if (s.moves) ++count;
    EXPECT_EQ(moved.size(), count) << s.key;
  }
  EXPECT_EQ(grid.rowSel(), 1);  // the selection collapses onto the cell
  EXPECT_EQ(grid.colSel(), 2);

  // Down past the rows in view scrolls one row at a time; up past the top row scrolls back.
  EXPECT_EQ(grid.topRow(), 1);
  for (int r = 2; r <= 9; ++r) QTest::keyClick(&grid, Qt::Key_Down);
  EXPECT_EQ(grid.row(), 9);
  EXPECT_EQ(grid.topRow(), 1);
  QTest::keyClick(&grid, Qt::Key_Down);
  EXPECT_EQ(grid.row(), 10);
  EXPECT_EQ(grid.topRow(), 2);
  EXPECT_TRUE(grid.rowIsVisible(10));
  grid.setTopRow(15);
  QTest::keyClick(&grid, Qt::Key_Up);
  EXPECT_EQ(grid.row(), 9);
  EXPECT_EQ(grid.topRow(), 9);
  // The last row stops the cell.
  grid.setRow(29);
  QTest::keyClick(&grid, Qt::Key_Down);
  EXPECT_EQ(grid.row(), 29);
}

TEST(FlexGrid, PressOnTheHeaderPicksTheWholeColumn) {
  FlexGrid grid;
  grid.setBorder(false);
  grid.setRows(10);
  grid.setCols(4);
  grid.setFixedRows(1);
  grid.setFixedCols(0);
  grid.setAllColWidths(900);
  grid.resize(240, 200);
  grid.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
  QTest::mousePress(grid.viewport(), Qt::LeftButton, {}, QPoint(130, 5));
  EXPECT_EQ(grid.mouseRow(), 0);
  EXPECT_EQ(grid.col(), 2);  // a header press sorts by "the grid's current column"
  EXPECT_EQ(grid.row(), 1);
  EXPECT_EQ(grid.rowSel(), 9);
  QTest::mouseRelease(grid.viewport(), Qt::LeftButton, {}, QPoint(130, 5));
}

TEST(FlexGrid, ScrollBarAndTopRowMoveTogether) {
  FlexGrid grid;
  grid.setScrollBars(FlexGrid::ScrollBars::Vertical);
  grid.setRows(100);
  grid.setCols(3);
  grid.resize(300, 200);
  grid.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
  QSignalSpy scrolled(&grid, &FlexGrid::scroll);
  grid.setTopRow(40);
  EXPECT_EQ(grid.verticalScrollBar()->value(), 39);  // counted from the first scrolling row
  grid.verticalScrollBar()->setValue(10);
  EXPECT_EQ(grid.topRow(), 11);
  EXPECT_TRUE(grid.rowIsVisible(11));
  EXPECT_FALSE(grid.rowIsVisible(10));
  EXPECT_EQ(scrolled.size(), 2);
  // Scrolled to the end, the last row is in view.
  grid.verticalScrollBar()->setValue(grid.verticalScrollBar()->maximum());
  EXPECT_TRUE(grid.rowIsVisible(99));
}

TEST(FlexGrid, ATextWiderThanItsColumnIsElidedWithTheWholeTextAsTipButAFigureIsNot) {
  PlainGrid g(1, 3);
  QFont arial(QStringLiteral("Arial"));
  arial.setPointSizeF(8.25);
  g.grid.setFont(arial);
  g.grid.setColAlignment(0, Qt::AlignLeft | Qt::AlignVCenter);
  g.grid.setColAlignment(1, Qt::AlignLeft | Qt::AlignVCenter);
  g.grid.setTextMatrix(0, 0, QStringLiteral("AFRICA CH.LEAGUE"));  // about 95 pixels in 56
  g.grid.setTextMatrix(0, 1, QStringLiteral("8888888888,88 €"));    // a figure, about 75 pixels
  g.grid.setTextMatrix(0, 2, QStringLiteral("MILAN"));
  g.grid.show();
  EXPECT_FALSE(g.grid.cellTextFits(0, 0));
  EXPECT_FALSE(g.grid.cellTextFits(0, 1));
  EXPECT_TRUE(g.grid.cellTextFits(0, 2));
  EXPECT_FALSE(FlexGrid::isFigure("U21"));
  EXPECT_TRUE(FlexGrid::isFigure("444720,00 €"));

  // Elided, the text ends with "…", whose dots sit on the base line: the upper half of the
  // text's last 8 pixels (up to 2 pixels before the cell's edge) holds no ink. The figure is
  // drawn whole, cut at that edge, so its digits reach there.
  g.grid.setTextMatrix(0, 0, QStringLiteral("MMMMMMMMMMMM"));
  const QImage img = g.shot();
  auto inkNearRightEdge = [&](int c) {
    int ink = 0;
    for (int x = 60 * c + 50; x < 60 * c + 58; ++x)
      for (int y = 3; y < 10; ++y)
        if (qGray(img.pixel(x, y)) < 128) ++ink;
    return ink;
  };
  EXPECT_EQ(inkNearRightEdge(0), 0);
  EXPECT_GT(inkNearRightEdge(1), 0);

  // The tip of the elided cell holds its whole text; a cell that fits has none.
  g.grid.setTextMatrix(0, 0, QStringLiteral("AFRICA CH.LEAGUE"));
  QHelpEvent over(QEvent::ToolTip, QPoint(30, 10), g.grid.viewport()->mapToGlobal(QPoint(30, 10)));
  QCoreApplication::sendEvent(g.grid.viewport(), &over);
  EXPECT_EQ(QToolTip::text(), "AFRICA CH.LEAGUE");
  // A text that looks like markup is shown as it is written, tags and all.
  g.grid.setTextMatrix(0, 0, QStringLiteral("<b>AFRICA</b> CH.LEAGUE"));
  QCoreApplication::sendEvent(g.grid.viewport(), &over);
  EXPECT_TRUE(QToolTip::text().contains(QStringLiteral("&lt;b&gt;AFRICA&lt;/b&gt;"))) << qPrintable(QToolTip::text());
  QHelpEvent fits(QEvent::ToolTip, QPoint(150, 10), g.grid.viewport()->mapToGlobal(QPoint(150, 10)));
  QCoreApplication::sendEvent(g.grid.viewport(), &fits);
  VMX_ASSERT_SOON(!QToolTip::isVisible());
}

TEST(FlexGrid, CellsKeepEveryTextAndTheirSharedColoursAndPicturesThroughSortAndResize) {
  PlainGrid g(6, 2);
  // Texts in place (up to 15 Latin-1 characters) and beyond: each reads back as it was set.
  const QStringList texts = {"",
                             "1X",
                             "123456789012345",
                             "1234567890123456",
                             "Città è già",
                             "€ 1,85",
                             "     Manchester United",
                             QString(1, QChar(0xff))};
  for (const QString& t : texts) {
    g.grid.setTextMatrix(0, 0, t);
    EXPECT_EQ(g.grid.textMatrix(0, 0), t);
  }
  // Rows sorted by column 0 carry their own colours and pictures along.
  const QColor colours[] = {QColor(255, 0, 0), QColor(0, 128, 0), QColor(0, 0, 255)};
  const QPixmap flag = solid(Qt::yellow);
  const QString names[] = {"Ccccccccccccccccccc", "Aa", "Bb"};
  for (int r = 0; r < 3; ++r) {
    g.grid.setTextMatrix(r, 0, names[r]);
    g.grid.setCellBackColor(r, 1, colours[r]);
    if (r == 2) g.grid.setCellPicture(r, 1, flag);
  }
  g.grid.sort(0, FlexGrid::SortOrder::StringAscending, 0, 2);
  EXPECT_EQ(g.grid.textMatrix(0, 0), "Aa");
  EXPECT_EQ(g.grid.cellBackColor(0, 1), colours[1]);
  EXPECT_EQ(g.grid.textMatrix(1, 0), "Bb");
  EXPECT_EQ(g.grid.cellBackColor(1, 1), colours[2]);
  EXPECT_EQ(g.grid.cellPicture(1, 1).cacheKey(), flag.cacheKey());
  EXPECT_TRUE(g.grid.cellPicture(0, 1).isNull());
  EXPECT_EQ(g.grid.textMatrix(2, 0), "Ccccccccccccccccccc");
  EXPECT_EQ(g.grid.cellBackColor(2, 1), colours[0]);
  EXPECT_FALSE(g.grid.cellForeColor(2, 1).isValid());  // never set: the grid's default
  // Growing and shrinking the grid keeps what stays and copies nothing wrongly.
  g.grid.setRows(40);
  g.grid.setCols(3);
  EXPECT_EQ(g.grid.textMatrix(2, 0), "Ccccccccccccccccccc");
  EXPECT_EQ(g.grid.textMatrix(39, 2), "");
  g.grid.setRows(2);
  EXPECT_EQ(g.grid.textMatrix(1, 0), "Bb");
  EXPECT_EQ(g.grid.cellPicture(1, 1).cacheKey(), flag.cacheKey());
}

TEST(FlexGrid, ManyDifferentColoursOverTimeStayRightAsTheSharedTableIsCompacted) {
  PlainGrid g(4, 4);
  // 200,000 different colours set one after another on the same cells, far more than the shared
  // table keeps before it drops the ones no cell uses: every cell still reads its own.
  for (int i = 0; i < 200000; ++i) {
    const int r = i % 4, c = (i / 4) % 4;
    g.grid.setCellBackColor(r, c, QColor::fromRgb(QRgb(0xff000000u | quint32(i))));
    g.grid.setCellForeColor(r, c, QColor::fromRgb(QRgb(0xff000000u | quint32(i + 7))));
  }
  for (int k = 0; k < 16; ++k) {
    const int i = 200000 - 16 + k;
    const int r = i % 4, c = (i / 4) % 4;
    EXPECT_EQ(g.grid.cellBackColor(r, c).rgb(), 0xff000000u | quint32(i));
    EXPECT_EQ(g.grid.cellForeColor(r, c).rgb(), 0xff000000u | quint32(i + 7));
  }
  // The same for pictures, which the table keeps by the picture (the same flag once).
  for (int i = 0; i < 6000; ++i)
    g.grid.setCellPicture(i % 4, 0, solid(QColor::fromRgb(QRgb(0xff000000u | quint32(i)))));
  EXPECT_EQ(g.grid.cellPicture(3, 0).toImage().pixel(0, 0), 0xff000000u | quint32(5999));
  EXPECT_EQ(g.grid.cellPicture(0, 0).toImage().pixel(0, 0), 0xff000000u | quint32(5996));
  // What is drawn follows: cell (3, 3) is filled with its last background.
  const QImage img = g.shot();
  EXPECT_EQ(g.centre(img, 3, 3).rgb(), g.grid.cellBackColor(3, 3).rgb());
}

// A grid whose rows come from a source: a change of the whole source paints nothing at once; each
// row is painted when something reads, changes or draws it, with the result the grid would show
// had every row been painted at the change.
TEST(FlexGrid, RowsFromASourceArePaintedWhenNeededAsIfAllAtOnce) {
  PlainGrid g(1000, 3);  // ten rows in view
  g.grid.setTopRow(0);
  std::vector<QString> source(1000);
  for (int i = 0; i < 1000; ++i)
    source[size_t(i)] = QStringLiteral("r%1").arg(i, 4, 10, QChar('0'));
  std::vector<int> calls;
  g.grid.setRowFiller([&](int r) {
    calls.push_back(r);
    if (r == 999) return false;  // nothing for the last row: it stays as it is
    g.grid.setTextMatrix(r, 0, source[size_t(r)]);
    g.grid.setCellBackColor(r, 1, r % 2 ? QColor(Qt::blue) : QColor(Qt::red));
    return true;
  });
  EXPECT_TRUE(calls.empty());

  const QImage shot = g.shot();
  std::vector<int> inView(10);
  for (int r = 0; r < 10; ++r) inView[size_t(r)] = r;
  EXPECT_EQ(calls, inView);
  EXPECT_EQ(g.centre(shot, 2, 1), QColor(Qt::red));
  EXPECT_EQ(g.centre(shot, 3, 1), QColor(Qt::blue));

  // The source reversed: nothing painted until read, then only the row read, once.
  std::reverse(source.begin(), source.end());
  calls.clear();
  g.grid.invalidateRows();
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(g.grid.textMatrix(500, 0), "r0499");
  EXPECT_EQ(g.grid.textMatrix(500, 0), "r0499");
  EXPECT_EQ(calls, std::vector<int>{500});

  // A change to a stale row comes after its painting; what the filler does not paint stays.
  g.grid.setCellBackColor(600, 1, QColor(Qt::green));
  g.grid.setTextMatrix(600, 2, "x");
  EXPECT_EQ(g.grid.textMatrix(600, 0), "r0399");
  EXPECT_EQ(g.grid.cellBackColor(600, 1), QColor(Qt::green));
  g.grid.invalidateRows();
  EXPECT_EQ(g.grid.cellBackColor(600, 1), QColor(Qt::red));
  EXPECT_EQ(g.grid.textMatrix(600, 2), "x");

  // A row the filler refuses is asked again each time and shows what it held.
  calls.clear();
  EXPECT_EQ(g.grid.textMatrix(999, 0), "");
  EXPECT_EQ(g.grid.textMatrix(999, 0), "");
  EXPECT_EQ(calls, (std::vector<int>{999, 999}));

  // Rows painted on request, added stale, and painted before the grid's own sort moves them.
  calls.clear();
  g.grid.refreshRow(500);
  EXPECT_EQ(calls, std::vector<int>{500});
  g.grid.setRows(1001);
  source.push_back("r9999");
  EXPECT_EQ(g.grid.textMatrix(1000, 0), "r9999");
  g.grid.invalidateRows();
  g.grid.sort(0, FlexGrid::SortOrder::StringAscending, 0, 998);
  EXPECT_EQ(g.grid.textMatrix(0, 0), "r0001");  // was row 998, painted red
  EXPECT_EQ(g.grid.cellBackColor(0, 1), QColor(Qt::red));
  EXPECT_EQ(g.grid.textMatrix(1, 0), "r0002");  // was row 997, painted blue
  EXPECT_EQ(g.grid.cellBackColor(1, 1), QColor(Qt::blue));
  EXPECT_EQ(g.grid.textMatrix(998, 0), "r0999");
}
