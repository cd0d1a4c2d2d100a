#include "platform/widgets/ListaSpunte.h"
#include "support/Spunte.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

namespace {

struct Lista : ::testing::Test {
  ListaSpunte lista;
  void SetUp() override {
    lista.resize(220, 120);
    lista.show();
    lista.riempi(
        {"14/03: ITALIA - A (10)", "14/03: INGHILTERRA - PREMIER (8)", "15/03: SENZA ID (2)"},
        {7, 9});  // the last line has no id
    QApplication::processEvents();
  }
};

}  // namespace

// A click on a line's box and the space bar on the current line tick it as the user's own tick
// (told once per change); a click on a line's text only makes it current.
TEST_F(Lista, TheUsersTicksAreTold) {
  QSignalSpy spunte(&lista, &ListaSpunte::spuntaCambiata);
  QSignalSpy correnti(&lista, &ListaSpunte::currentRowChanged);
  QTest::mouseClick(lista.viewport(), Qt::LeftButton, {}, casellaSpunta(lista, 1));
  EXPECT_EQ(lista.checkState(1), Qt::Checked);
  EXPECT_EQ(lista.checkState(0), Qt::Unchecked);
  ASSERT_EQ(spunte.size(), 1);
  EXPECT_EQ(spunte[0][0].toInt(), 1);

  lista.setCurrentRow(1);
  QTest::keyClick(lista.viewport(), Qt::Key_Space);
  EXPECT_EQ(lista.checkState(1), Qt::Unchecked);
  EXPECT_EQ(spunte.size(), 2);

  const QRect testo = lista.visualRect(lista.model()->index(2, 0));
  QTest::mouseClick(lista.viewport(), Qt::LeftButton, {},
                    QPoint(testo.right() - 4, testo.center().y()));
  EXPECT_EQ(lista.currentRow(), 2);
  ASSERT_FALSE(correnti.isEmpty());
  EXPECT_EQ(correnti.last()[0].toInt(), 2);
  EXPECT_EQ(lista.checkState(2), Qt::Unchecked);
  EXPECT_EQ(spunte.size(), 2);

  lista.setCheckState(2, Qt::Checked);  // as the user's tick
  EXPECT_EQ(spunte.size(), 3);
  lista.setCheckState(2, Qt::Checked);  // no change, nothing told
  EXPECT_EQ(spunte.size(), 3);
}

// Ticks by ids: the lines of those ids and only them, none told as the user's, the first ticked
// line returned; a line without an id is never ticked. A new fill clears ticks and the current
// line.
TEST_F(Lista, TicksByIdsAndANewFill) {
  QSignalSpy spunte(&lista, &ListaSpunte::spuntaCambiata);
  lista.setCheckState(0, Qt::Checked);
  spunte.clear();
  QList<int> viste;
  const int primo =
      lista.spuntaSe([](qlonglong id) { return id == 9 || id == ModelloSpunte::kNessunId; },
                     [&](int riga) { viste << riga; });
  EXPECT_EQ(primo, 1);
  EXPECT_EQ(viste, QList<int>({1}));
  EXPECT_EQ(lista.checkState(0), Qt::Unchecked);
  EXPECT_EQ(lista.checkState(1), Qt::Checked);
  EXPECT_EQ(lista.checkState(2), Qt::Unchecked);
  EXPECT_TRUE(spunte.isEmpty());
  EXPECT_EQ(lista.model()->index(0, 0).data(Qt::UserRole).toLongLong(), 7);
  EXPECT_TRUE(lista.model()->index(2, 0).data(Qt::UserRole).isNull());
  EXPECT_EQ(lista.spuntaSe([](qlonglong) { return false; }, [](int) {}), -1);

  lista.setCurrentRow(1);
  lista.setCheckState(1, Qt::Checked);
  lista.riempi({"A", "B"}, {1, 2});
  EXPECT_EQ(lista.count(), 2);
  EXPECT_EQ(lista.text(1), "B");
  EXPECT_EQ(lista.checkState(1), Qt::Unchecked);
  EXPECT_EQ(lista.currentRow(), -1);
  lista.clear();
  EXPECT_EQ(lista.count(), 0);
  lista.setCurrentRow(0);  // nothing to make current
  EXPECT_EQ(lista.currentRow(), -1);
}

// The lines share one size, carried by the last: the widest, so that a long line in the middle
// shows whole and the scroll bar reaches its end.
TEST_F(Lista, ALongLineInTheMiddleIsReachable) {
  const QString lunga = QString(60, QLatin1Char('W'));
  lista.riempi({"A", lunga, "B"}, {1, 2, 3});
  QApplication::processEvents();
  const QSize serve = lista.sizeHintForIndex(lista.model()->index(1, 0));
  EXPECT_GT(serve.width(), QFontMetrics(lista.font()).horizontalAdvance(lunga));
  EXPECT_GE(lista.visualRect(lista.model()->index(1, 0)).width(), serve.width());
  EXPECT_GT(lista.horizontalScrollBar()->maximum(), 0);
  EXPECT_GE(lista.viewport()->width() + lista.horizontalScrollBar()->maximum(), serve.width());
}
