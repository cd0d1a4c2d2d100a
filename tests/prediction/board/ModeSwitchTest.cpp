// The calculation-mode switch above the board: which half was pressed, the recomputed board,
// the analysis tabs reloaded for the selected match, and an empty board refused.
#include "BoardFixture.h"

#include "core/Texts.h"
#include "prediction/cls_PronosticiEngine.h"

#include <QLabel>

class ModeSwitchTest : public BoardFixture {
 protected:
  void SetUp() override {
    BoardFixture::SetUp();
    addTeam(1, 80);
    addTeam(2, 40);
    addTeam(3, 50);
    addTeam(4, 60);
    host.copia = [this] { ++copies; };
  }
  // A press on the switch at a distance in twips from its left edge.
  void pressSwitch(int xTwips) {
    QTest::mousePress(board->Pic_TipoProno, Qt::LeftButton, {}, QPoint(xTwips / 15, 5));
    QTest::mouseRelease(board->Pic_TipoProno, Qt::LeftButton, {}, QPoint(xTwips / 15, 5));
  }
  // The ten prediction texts the pass writes for a match in the mode in force.
  static QStringList expected(int home, int away) {
    cls_PronosticiEngine e;
    e.ElaboraPronostico(key(home), key(away));
    return {e.P_Uno(), e.P_Ics(), e.P_Due(), e.P_Tripla(), e.P_Doppia(), e.P_Fissa(),
            e.p_Under() + "%", e.p_Over() + "%", e.P_SiGol() + "%", e.P_Nogol() + "%"};
  }
  QStringList shown(int r) const {
    QStringList l;
    for (int c = 4; c <= 13; ++c) l << t(r, c);
    return l;
  }
  int copies = 0;
};

TEST_F(ModeSwitchTest, RightHalfComputesTheBoardInStrengthMode) {
  load({{1, 2, "01/05 15:00", {"1,50"}}, {3, 4, "01/05 18:00", {"2,50"}}});
  const QStringList standard = shown(1);
  session().Tipo_Prono = "NOVANTAGE";
  const QStringList vf1 = expected(1, 2), vf2 = expected(3, 4);
  session().Tipo_Prono = "STANDARD";
  ASSERT_NE(standard, vf1);

  pressSwitch(1800);
  EXPECT_EQ(session().Tipo_Prono, "NOVANTAGE");
  EXPECT_EQ(board->tipoPronoPicture(), "B-TIPO-PRONO1");
  EXPECT_EQ(board->tipoPronoTag(), "1");
  EXPECT_EQ(shown(1), vf1);
  EXPECT_EQ(shown(2), vf2);
  EXPECT_EQ(copies, 1);
  // Nothing but the predictions changed.
  EXPECT_EQ(t(1, 14), "1,50");
  EXPECT_EQ(t(2, 3), "01/05 18:00");
  EXPECT_EQ(paintedRows(), std::vector<int>{1});

  pressSwitch(1590);  // exactly on the split: the mode stays, the board is computed again
  EXPECT_EQ(session().Tipo_Prono, "NOVANTAGE");
  EXPECT_EQ(copies, 2);
  pressSwitch(300);
  EXPECT_EQ(session().Tipo_Prono, "STANDARD");
  EXPECT_EQ(board->tipoPronoPicture(), "B-TIPO-PRONO0");
  EXPECT_EQ(shown(1), standard);
}

TEST_F(ModeSwitchTest, ReopenedPredictionsPictureSwitchesOnTheRight) {
  load({{1, 2, ""}});
  board->setTipoProno("B-TIPO-PRONO2", "0");
  pressSwitch(300);
  EXPECT_EQ(board->tipoPronoPicture(), "B-TIPO-PRONO2");
  EXPECT_EQ(session().Tipo_Prono, "STANDARD");
  pressSwitch(2500);
  EXPECT_EQ(board->tipoPronoPicture(), "B-TIPO-PRONO1");
  EXPECT_EQ(session().Tipo_Prono, "NOVANTAGE");
}

TEST_F(ModeSwitchTest, LabelsSetTheirModeAndReloadTheSelectedMatch) {
  load({{1, 2, ""}, {3, 4, ""}});
  click(2, 5);
  click(0, 4);  // a header click: the last clicked row is the header
  tabs.clear();
  QTest::mousePress(board->Label_Elab[1], Qt::LeftButton);
  EXPECT_EQ(session().Tipo_Prono, "NOVANTAGE");
  ASSERT_EQ(tabs.size(), 1u);
  const int r = board->Riga_Sel;
  EXPECT_EQ(t(r, 1).trimmed(), name(3));
  EXPECT_EQ(tabs[0].id1, "10-3");
  EXPECT_EQ(tabs[0].id2, "10-4");
  QTest::mousePress(board->Label_Elab[1], Qt::LeftButton);  // again: still computes
  EXPECT_EQ(copies, 2);
  QTest::mousePress(board->Label_Elab[0], Qt::LeftButton);
  EXPECT_EQ(session().Tipo_Prono, "STANDARD");
  EXPECT_EQ(board->tipoPronoTag(), "0");
}

TEST_F(ModeSwitchTest, EmptyBoardIsRefused) {
  board->SvuotaGriglia();
  put(3, 2, "     Team 2");  // an away team alone does not count
  for (int x : {300, 2500}) {
    msgbox_hook::clear();
    pressSwitch(x);
    ASSERT_EQ(msgbox_hook::recorded().size(), 1u);
    EXPECT_EQ(msgbox_hook::recorded()[0].text, Get_Testo(481));
    EXPECT_EQ(msgbox_hook::recorded()[0].icon, MsgIcon::Information);
  }
  QTest::mousePress(board->Label_Elab[1], Qt::LeftButton);
  EXPECT_EQ(session().Tipo_Prono, "STANDARD");
  EXPECT_EQ(board->tipoPronoPicture(), "B-TIPO-PRONO0");
  EXPECT_EQ(board->tipoPronoTag(), "0");
  EXPECT_EQ(copies, 0);
}

// A board given an engine of its own computes on that engine's session, and its switch writes
// that session; the program's stays as it was.
TEST_F(ModeSwitchTest, BoardOnAnEngineOfItsOwn) {
  PredictionSession mine;
  mine.Usa_VFCalcio = true;
  cls_PronosticiEngine engine(mine);
  board = std::make_unique<MatchBoard>(host, nullptr, engine);
  board->show();
  load({{1, 2, ""}});
  EXPECT_EQ(shown(1).mid(0, 3), (QStringList{"62", "28", "10"}));  // 80 v 40, r = 2
  pressSwitch(1800);
  EXPECT_EQ(mine.Tipo_Prono, "NOVANTAGE");
  EXPECT_EQ(session().Tipo_Prono, "STANDARD");
  // Without home advantage: P1 = 62, PX = floor(0·11 + 22) = 22, P2 = 16.
  EXPECT_EQ(shown(1).mid(0, 3), (QStringList{"62", "22", "16"}));
}
