// The form strength of a team over a period, from the results of `calendario`.
#include "prediction/cls_PronosticiEngine.h"

#include "EngineFixture.h"

class FormStrengthTest : public EngineFixture {
 protected:
  // Team 1 at home (against team 2) or away (at team 3), with the goals of the match.
  static void home(const char* date, int goalsFor, int goalsAgainst) {
    addResult(date, 1, 2, goalsFor, goalsAgainst, sign(goalsFor, goalsAgainst));
  }
  static void away(const char* date, int goalsFor, int goalsAgainst) {
    addResult(date, 3, 1, goalsAgainst, goalsFor, sign(goalsAgainst, goalsFor));
  }
  static QString sign(int g1, int g2) { return g1 > g2 ? "1" : g1 < g2 ? "2" : "X"; }

  void rate(cls_PronosticiEngine& engine) { engine.ElaboraForzaData(key(1), "01/01/2024", "31/12/2024"); }
};

TEST_F(FormStrengthTest, TwentyMatchesOfASeason) {
  // Home 5 won, 3 drawn, 2 lost; away 3 won, 3 drawn, 4 lost:
  // P = 8·3 + 6·5 + 4·3 + 3·3 + 1·4 = 79, M = 20: 7900 / 100 = 79; home (9 + 30)·100 / 100 = 39.
  for (int i = 0; i < 5; ++i) home("2024/02/01", 2, 0);
  for (int i = 0; i < 3; ++i) home("2024/02/02", 1, 1);
  for (int i = 0; i < 2; ++i) home("2024/02/03", 0, 1);
  for (int i = 0; i < 3; ++i) away("2024/02/04", 2, 0);
  for (int i = 0; i < 3; ++i) away("2024/02/05", 0, 0);
  for (int i = 0; i < 4; ++i) away("2024/02/06", 0, 3);
  cls_PronosticiEngine engine;
  rate(engine);
  EXPECT_EQ(engine.VF_TOT(), "79");
  EXPECT_EQ(engine.VF_CASA(), "39");
  EXPECT_EQ(engine.VF_FUORI(), "40");
  EXPECT_EQ(engine.VF_TotInco(), "20");
}

TEST_F(FormStrengthTest, StrengthsAreCutToOneDecimalBeforeTheDifference) {
  // One of each outcome: P = 6 + 3 + 0 + 8 + 4 + 1 = 22, M = 6:
  // floor(2200 / 30 · 10) / 10 = 73.3; floor(900 / 30 · 10) / 10 = 30; 73.3 − 30 = 43.3.
  home("2024/03/01", 3, 1);
  home("2024/03/02", 2, 2);
  home("2024/03/03", 0, 1);
  away("2024/03/04", 1, 0);
  away("2024/03/05", 1, 1);
  away("2024/03/06", 0, 2);
  // Outside the period, in another championship, or not played: not read.
  addResult("2023/12/31", 1, 2, 5, 0, "1");
  addResult("2024/03/07", 1, 2, QStringLiteral(""), QStringLiteral(""), "");
  Db_Pub().Execute("INSERT INTO calendario (datac, idcampionato, idsq1, idsq2, gol1c, gol2c, segnoc)"
                   " VALUES ('2024/03/08', 11, 1, 2, 4, 0, '1')");
  cls_PronosticiEngine engine;
  rate(engine);
  EXPECT_EQ(engine.VF_TOT(), "73,3");
  EXPECT_EQ(engine.VF_CASA(), "30");
  EXPECT_EQ(engine.VF_FUORI(), "43,3");
  EXPECT_EQ(engine.VF_TotInco(), "6");
}

TEST_F(FormStrengthTest, SmallPeriods) {
  cls_PronosticiEngine engine;
  rate(engine);  // no matches
  EXPECT_EQ(engine.VF_TOT(), "0");
  EXPECT_EQ(engine.VF_CASA(), "0");
  EXPECT_EQ(engine.VF_FUORI(), "0");
  EXPECT_EQ(engine.VF_TotInco(), "0");

  away("2024/04/01", 0, 1);  // one away loss: P = 1, no strength
  rate(engine);
  EXPECT_EQ(engine.VF_TOT(), "0");
  EXPECT_EQ(engine.VF_FUORI(), "0");
  EXPECT_EQ(engine.VF_TotInco(), "1");

  // Home win, home draw, away win: P = 17, M = 3: floor(1700 / 15 · 10) / 10 = 113.3;
  // home floor(900 / 15 · 10) / 10 = 60; away 53.3. A sign without goals counts in the total
  // of matches only.
  Db_Pub().Execute("DELETE FROM calendario");
  home("2024/04/02", 1, 0);
  home("2024/04/03", 0, 0);
  away("2024/04/04", 3, 2);
  addResult("2024/04/05", 1, 2, QStringLiteral(""), QStringLiteral(""), "1");
  rate(engine);
  EXPECT_EQ(engine.VF_TOT(), "113,3");
  EXPECT_EQ(engine.VF_CASA(), "60");
  EXPECT_EQ(engine.VF_FUORI(), "53,3");
  EXPECT_EQ(engine.VF_TotInco(), "4");
}

TEST_F(FormStrengthTest, PlaceholderDatesKeepThePreviousFigures) {
  home("2024/05/01", 2, 0);
  home("2024/05/02", 2, 0);
  cls_PronosticiEngine engine;
  rate(engine);  // two home wins: P = 12, M = 2: 1200 / 10 = 120
  ASSERT_EQ(engine.VF_TOT(), "120");
  Db_Pub().Execute("DELETE FROM calendario");
  engine.ElaboraForzaData(key(1), "inizio", "31/12/2024");
  EXPECT_EQ(engine.VF_TOT(), "120");
  EXPECT_EQ(engine.VF_TotInco(), "2");
  engine.ElaboraForzaData(key(1), "01/01/2024", "Fine");
  EXPECT_EQ(engine.VF_TOT(), "120");
}
