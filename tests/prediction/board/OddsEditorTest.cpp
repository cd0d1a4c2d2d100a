// The in-place odds editor: opened by a click in edit mode, typed into, moved with the arrows.
#include "BoardFixture.h"

#include "core/Texts.h"

#include <QRadioButton>

class OddsEditorTest : public BoardFixture {
 protected:
  void SetUp() override {
    BoardFixture::SetUp();
    load({{1, 2, "", {"1,85", "3,10", "4,00"}}, {3, 4, "", {"2,00"}}});
    QTest::mouseClick(board->Option1[0], Qt::LeftButton);
    ASSERT_EQ(board->GridMod, 1);
  }
  // Types a text: "\b" Backspace, "\r" Enter, "\x1b" Esc, anything else as typed.
  void type(const QString& keys) {
    for (QChar k : keys) {
      if (k == '\b')
        QTest::keyClick(board->Text_Edit, Qt::Key_Backspace);
      else if (k == '\r')
        QTest::keyClick(board->Text_Edit, Qt::Key_Return);
      else if (k == QChar(27))
        QTest::keyClick(board->Text_Edit, Qt::Key_Escape);
      else
        QTest::keyClick(board->Text_Edit, k.toLatin1());
    }
  }
  QString editor() const { return board->Text_Edit->text(); }
};

TEST_F(OddsEditorTest, KeysBuildTheText) {
  struct Case {
    const char* cell;
    const char* keys;
    const char* text;
  };
  const Case cases[] = {
      {"1,85", "2,10", "2,10"},    // the first key replaces the selected old value
      {"1,85", "\b", "1,8"},       // Backspace shortens even with the whole text selected
      {"1,85", "a", "1,85"},       // a refused key changes nothing, right after opening too
      {"7", "a5", "5"},            // ...and the old value is still selected for the digit
      {"1,85", ",", "1,85"},       // a second comma likewise
      {"1,85", "1.5.,", "1,5"},    // a full stop is a comma; a second comma is refused
      {"", ",", ""},               // a lone comma goes
      {"9", "1,234", "1,23"},      // two decimals after a one-digit whole part
      {"9", "12,345", "12,34"},
      {"9", "123,456", "123,456"}, // no limit after three digits
      {"9", "12345", "12345"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    put(2, 14, c.cell);
    click(2, 14);
    ASSERT_TRUE(board->Text_Edit->isVisible());
    EXPECT_EQ(editor(), c.cell);
    type(c.keys);
    EXPECT_EQ(editor(), c.text);
    EXPECT_EQ(t(2, 14), c.cell);  // nothing is written before Enter
  }
}

TEST_F(OddsEditorTest, EnterWritesAndMovesRightEscapeLeaves) {
  click(1, 14);
  type("2,10\r");
  EXPECT_EQ(t(1, 14), "2,10");
  EXPECT_TRUE(board->Text_Edit->isVisible());
  EXPECT_EQ(board->Col_Down, 15);
  EXPECT_EQ(editor(), "3,10");
  EXPECT_EQ(board->Text_Edit->selectedText(), "3,10");

  type("5\x1b");
  EXPECT_FALSE(board->Text_Edit->isVisible());
  EXPECT_EQ(t(1, 15), "3,10");

  click(1, 23);
  type("1,5\r");
  EXPECT_EQ(t(1, 23), "1,5");
  EXPECT_EQ(board->Col_Down, 23);  // the last odds column: the same cell again
  EXPECT_EQ(editor(), "1,5");

  // An emptied odd can no longer be selected.
  click(1, 16);
  type("\b\b\b\b\r");
  EXPECT_EQ(t(1, 16), "");
  QTest::mouseClick(board->Option1[1], Qt::LeftButton);
  click(1, 16);
  EXPECT_NE(g()->cellBackColor(1, 16), kSelOdd);
}

TEST_F(OddsEditorTest, ArrowsMoveAndReopenAtTheEdges) {
  struct Case {
    int row, col;
    Qt::Key key;
    int toRow, toCol;
  };
  const Case cases[] = {
      {1, 14, Qt::Key_Left, 1, 14}, {1, 23, Qt::Key_Right, 1, 23}, {1, 15, Qt::Key_Up, 1, 15},
      {2, 15, Qt::Key_Down, 2, 15}, {1, 15, Qt::Key_Down, 2, 15},  {1, 15, Qt::Key_Left, 1, 14},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(QStringLiteral("%1,%2 key %3").arg(c.row).arg(c.col).arg(c.key).toStdString());
    click(c.row, c.col);
    type("9");
    QTest::keyClick(board->Text_Edit, c.key);
    EXPECT_TRUE(board->Text_Edit->isVisible());
    EXPECT_EQ(board->Row_Down, c.toRow);
    EXPECT_EQ(board->Col_Down, c.toCol);
    EXPECT_EQ(editor(), t(c.toRow, c.toCol));  // the typed 9 is dropped
    EXPECT_EQ(t(c.row, c.col).contains('9'), false);
  }
}

TEST_F(OddsEditorTest, SelectModeHidesWithoutWritingAndSelectedOddsWarn) {
  click(1, 14);
  type("7");
  QTest::mouseClick(board->Option1[1], Qt::LeftButton);
  EXPECT_EQ(board->GridMod, 0);
  EXPECT_FALSE(board->Text_Edit->isVisible());
  EXPECT_EQ(t(1, 14), "1,85");

  click(2, 14);  // select mode: into the slip
  ASSERT_EQ(g()->cellBackColor(2, 14), kSelOdd);
  QTest::mouseClick(board->Option1[0], Qt::LeftButton);
  msgbox_hook::clear();
  click(2, 14);
  ASSERT_EQ(msgbox_hook::recorded().size(), 1u);
  EXPECT_EQ(msgbox_hook::recorded()[0].text, Get_Testo(475) + "\n" + Get_Testo(476));
  EXPECT_EQ(msgbox_hook::recorded()[0].icon, MsgIcon::Information);
  EXPECT_TRUE(board->Text_Edit->isVisible());
  EXPECT_EQ(editor(), "2,00");

  click(2, 5);  // a prediction cell still selects its row in edit mode
  EXPECT_EQ(board->Riga_Sel, 2);
}

TEST_F(OddsEditorTest, EnterAfterAClickOutsideTheOddsWritesNothing) {
  click(1, 14);
  type("2");
  click(2, 1);  // the team cell becomes the editor's cell, the editor stays open
  EXPECT_TRUE(board->Text_Edit->isVisible());
  type("\r");
  EXPECT_EQ(t(2, 1).trimmed(), name(3));
  EXPECT_FALSE(board->Text_Edit->isVisible());
}

// A letter typed by mistake then Enter keeps the cell's odd; an odd typed as 0 or 1 can no longer
// be selected into the slip, while an odd just above 1 can.
TEST_F(OddsEditorTest, ALetterKeepsTheOddAndOddsNotAboveOneCannotBeBets) {
  click(2, 14);
  type("x\r");
  EXPECT_EQ(t(2, 14), "2,00");

  click(1, 15);
  type("0\r");
  EXPECT_EQ(t(1, 15), "0");
  click(1, 16);
  type("1\r");
  EXPECT_EQ(t(1, 16), "1");
  click(1, 17);
  type("1,01\r");
  QTest::mouseClick(board->Option1[1], Qt::LeftButton);
  const size_t prima = addCanc.size();
  click(1, 15);
  click(1, 16);
  EXPECT_NE(g()->cellBackColor(1, 15), kSelOdd);
  EXPECT_NE(g()->cellBackColor(1, 16), kSelOdd);
  EXPECT_EQ(addCanc.size(), prima);
  click(1, 17);
  EXPECT_EQ(g()->cellBackColor(1, 17), kSelOdd);
  ASSERT_EQ(addCanc.size(), prima + 1);
  EXPECT_EQ(addCanc.back().modo, 0);
}
