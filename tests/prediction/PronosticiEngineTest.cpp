// The prediction engine on small fixture files. Expected figures are worked out from the
// formulas by hand (the arithmetic is in the comments where a case pins a subtle rule).
#include "prediction/cls_PronosticiEngine.h"

#include "EngineFixture.h"
#include "core/Locale.h"

namespace {

// Italian texts of the string table that the comments below expect.
const QString kText318 = QStringLiteral("Schiacciante superiorità della Squadra di Casa, segno '1' nettissimo.");
const QString kText2110 = QStringLiteral("il pronostico LIVE non prevede nessuna NOTA");

struct Expected1X2 {
  double vfHome, vfAway;
  const char *uno, *ics, *due, *tripla, *doppia, *fissa;
  int commentId;      // standard mode only
  const char* esatto; // with the fixture's goal figures (under 55: band "2", "level" rows)
};

void expect1X2(const cls_PronosticiEngine& e, const Expected1X2& c) {
  EXPECT_EQ(e.P_Uno(), c.uno);
  EXPECT_EQ(e.P_Ics(), c.ics);
  EXPECT_EQ(e.P_Due(), c.due);
  EXPECT_EQ(e.P_Tripla(), c.tripla);
  EXPECT_EQ(e.P_Doppia(), c.doppia);
  EXPECT_EQ(e.P_Fissa(), c.fissa);
  EXPECT_EQ(e.P_Esatto(), c.esatto);
}

}  // namespace

class PronosticiEngineTest : public EngineFixture {};

// Every team shares the goal figures under 55, goal index 1, average goals 2.6: A = 55, E = 0,
// M = 2.6 > 2, so U = 55, O = 45; bands floor(55 − 45·0.65) = 25, 30, floor(45·0.55) = 24, 21
// (modal band "2"); no goal nearest(55 − 8.8 + 7.2) = 53, goal 47. With U ≥ 50 and O ≤ 55 the
// "level" rows of the exact score apply.
TEST_F(PronosticiEngineTest, StandardModeCoversEverySignBand) {
  const Expected1X2 cases[] = {
      {80, 40, "62", "28", "10", "1", "1", "1", 318, "2-0"},  // r = 2: R = 200
      // 35.91 / 28.5 is 1.2599999999999998 in double precision: R = 125, not 126, so the
      // "101 to 125" band applies; P1 = floor(62 − 0.74·26) = 42, PX = floor(0.74·8 + 28) = 33.
      {35.91, 28.5, "42", "33", "25", "1X", "1X", "1", 343, "2-0"},
      {75, 60, "42", "34", "24", "1X", "1X", "1", 343, "2-0"},  // r = 1.25, R = 125 (band edge)
      // 115 / 100 · 100 = 114.99999999999999: R = 114, comment 322 + (146 − 114) = 354.
      {115, 100, "39", "34", "27", "1X", "1X", "1", 354, "2-0"},
      {100, 100, "36", "36", "28", "X12", "X1", "X", 368, "1-1"},  // R = 100, P1 ≥ P2 then P2 − P1 < 2
      {90, 100, "33", "36", "31", "X12", "X1", "X", 378, "1-1"},
      {50, 60, "31", "37", "32", "X12", "X1", "X", 385, "1-1"},   // R = 83, P2 − P1 = 1
      // R = 81, the lowest index of the "81 to 100" band: P1 = floor(62 − 1.19·26) = 31,
      // PX = floor(1.19·8 + 28) = 37, P2 = 32; P1 < P2 gives "X21"/"X2", then P2 − P1 = 1 < 2
      // gives "X12"/"X1" (one band lower it would stay "X21"/"X2"); comment 322 + 65 = 387.
      {81, 100, "31", "37", "32", "X12", "X1", "X", 387, "1-1"},
      {80, 100, "30", "37", "33", "X21", "X2", "X", 388, "1-1"},  // R = 80 (band edge)
      {79, 100, "30", "37", "33", "X21", "X2", "X", 389, "1-1"},
      // 11.7 / 15 · 100 = 77.99999999999999: R = 77, comment 390 (78 would give 389).
      {11.7, 15.0, "30", "37", "33", "X21", "X2", "X", 390, "1-1"},
      {71, 100, "28", "38", "34", "X21", "X2", "X", 397, "1-1"},  // R = 71: 396, then "X21" gives 397
      {40, 60, "27", "38", "35", "2X1", "X2", "2", 398, "1-1"},   // R = 66
      {33, 60, "24", "39", "37", "X2", "X2", "X", 399, "1-1"},    // R = 55
      // 16.83 / 33 · 100 = 50.99999999999999: R = 50, so "2X" (band 21 to 50), not "X2".
      {16.83, 33, "23", "39", "38", "2X", "2X", "2", 400, "0-2"},
      {30, 60, "23", "40", "37", "2X", "2X", "2", 400, "0-2"},    // R = 50
      {10, 60, "14", "42", "44", "2", "2", "2", 401, "0-2"},      // R = 16
      {0, 0, "36", "36", "28", "X12", "X1", "X", 368, "1-1"},     // both unknown: strengths 1 and 1
      // Unknown home strength: r = 1/120, R = 0; private instance, so nothing is cleared.
      {0, 120, "10", "43", "47", "2", "2", "2", 401, "0-2"},
      // R = 1 on an instance without a reference date: the percentages stay.
      {0, 75, "10", "43", "47", "2", "2", "2", 401, "0-2"},
  };
  int team = 0;
  for (const Expected1X2& c : cases) {
    const int home = ++team, away = ++team;
    addTeam(home, c.vfHome);
    addTeam(away, c.vfAway);
    SCOPED_TRACE(QStringLiteral("%1 v %2").arg(c.vfHome).arg(c.vfAway).toStdString());
    cls_PronosticiEngine engine;
    engine.ElaboraPronostico(key(home), key(away));
    expect1X2(engine, c);
    EXPECT_EQ(engine.P_Nota(), Get_Testo(c.commentId));
    EXPECT_EQ(engine.p_Under(), "55");
    EXPECT_EQ(engine.p_Over(), "45");
    EXPECT_EQ(engine.P_Nogol(), "53");
    EXPECT_EQ(engine.P_SiGol(), "47");
  }
}

TEST_F(PronosticiEngineTest, CommentsComeFromTheRatioIndex) {
  addTeam(1, 80.0);
  addTeam(2, 40.0);
  addTeam(3, 11.7);
  addTeam(4, 15.0);
  addTeam(5, 79.0);
  addTeam(6, 100.0);
  cls_PronosticiEngine engine;
  engine.ElaboraPronostico(key(1), key(2));
  EXPECT_EQ(engine.P_Nota(), kText318);
  engine.ElaboraPronostico(key(5), key(6));  // R = 79: text 389
  const QString text389 = engine.P_Nota();
  EXPECT_TRUE(text389.startsWith(QStringLiteral("Incontro dall'esito incerto.")));
  engine.ElaboraPronostico(key(3), key(4));  // R falls to 77: no longer the text of 78 and 79
  EXPECT_NE(engine.P_Nota(), text389);

  // In English the comment is the English text of the same number: 80 v 40 is R = 200 (text
  // 318), 79 v 100 is R = 79 (text 389, with its closing blank).
  Lingua_LCID = 9;
  engine.ElaboraPronostico(key(1), key(2));
  EXPECT_EQ(engine.P_Nota(), "Overwhelming superiority of the Home Team, sign '1' beyond doubt.");
  engine.ElaboraPronostico(key(5), key(6));
  EXPECT_EQ(engine.P_Nota(),
            "A match with an uncertain result. The home team is weaker in performance and results. "
            "Sign X is the best alternative. Sign 2 is preferable to sign 1. ");
}

TEST_F(PronosticiEngineTest, NoVantageModeRatesTheFavourite) {
  session().Tipo_Prono = QStringLiteral("NOVANTAGE");
  const Expected1X2 cases[] = {
      {0, 0, "34", "32", "34", "12X", "12", "1", 0, ""},   // equal: 34 / 32 / 34, not 34 / 33 / 33
      {60, 60, "34", "32", "34", "12X", "12", "1", 0, ""},
      {80, 40, "62", "22", "16", "1", "1", "1", 0, "2-0"},  // F = 62 > 49
      {60, 40, "48", "27", "25", "1X", "1X", "1", 0, "2-0"},  // r = 1.5: F = floor(62 − 14) = 48
      {75, 60, "41", "30", "29", "X12", "X1", "X", 0, "1-1"},  // F = floor(62 − 21) = 41
      {60, 50, "39", "30", "31", "12X", "12", "1", 0, ""},    // F = floor(62 − 22.4) = 39
      {40, 80, "16", "22", "62", "2", "2", "2", 0, "0-2"},
      {40, 60, "25", "27", "48", "2X", "2X", "2", 0, "0-2"},
      {50, 65, "29", "29", "42", "X21", "X2", "X", 0, "1-1"},  // r = 1.3: F = floor(62 − 19.6) = 42
      {50, 60, "31", "30", "39", "21X", "21", "2", 0, ""},    // r = 1.2: F = 39
      // The 45 edge, from both sides. r = 1.4: F = floor(62 − 0.6·28) = floor(45.2) = 45,
      // PX = floor(0.6·11 + 22) = 28: "1X" (or "2X" for the away favourite).
      {70, 50, "45", "28", "27", "1X", "1X", "1", 0, "2-0"},
      {50, 70, "27", "28", "45", "2X", "2X", "2", 0, "0-2"},
      // r = 1.375: F = floor(62 − 0.625·28) = floor(44.5) = 44, PX = floor(28.875) = 28:
      // "X12" / "X21", the band below.
      {55, 40, "44", "28", "28", "X12", "X1", "X", 0, "1-1"},
      {40, 55, "28", "28", "44", "X21", "X2", "X", 0, "1-1"},
  };
  int team = 0;
  for (const Expected1X2& c : cases) {
    const int home = ++team, away = ++team;
    addTeam(home, c.vfHome);
    addTeam(away, c.vfAway);
    SCOPED_TRACE(QStringLiteral("%1 v %2").arg(c.vfHome).arg(c.vfAway).toStdString());
    cls_PronosticiEngine engine;
    engine.ElaboraPronostico(key(home), key(away));
    expect1X2(engine, c);
    EXPECT_EQ(engine.P_Nota(), kText2110);
  }
  Lingua_LCID = 9;
  cls_PronosticiEngine engine;
  engine.ElaboraPronostico(key(1), key(2));
  EXPECT_EQ(engine.P_Nota(), "the LIVE prediction has no NOTE");  // text 2110 in English
}

// With the shared instance's reference date written as a plain date, a ratio index of exactly
// 1 clears the three percentages (the signs stay); 0 does not.
TEST_F(PronosticiEngineTest, RatioIndexOfOneWithReferenceDate) {
  addTeam(1, 0.0);
  addTeam(2, 75.0);
  addTeam(3, 120.0);
  cls_PronosticiEngine& engine = cls_PronosticiEngine::shared();
  engine.setDataElaborazione(QDateTime(QDate(2024, 3, 15), QTime(0, 0)));
  ASSERT_TRUE(engine.ElaboraConData);
  engine.ElaboraPronostico(key(1), key(2));  // r = 1/75, R = floor(1.33) = 1
  EXPECT_EQ(engine.P_Uno(), "0");
  EXPECT_EQ(engine.P_Ics(), "0");
  EXPECT_EQ(engine.P_Due(), "0");
  EXPECT_EQ(engine.P_Tripla(), "2");
  EXPECT_EQ(engine.P_Fissa(), "2");
  engine.ElaboraPronostico(key(1), key(3));  // R = 0
  EXPECT_EQ(engine.P_Uno(), "10");
  EXPECT_EQ(engine.P_Ics(), "43");
  EXPECT_EQ(engine.P_Due(), "47");
}

struct GoalCase {
  double underHome, underAway, indexHome, indexAway, averageHome, averageAway;
  const char *under, *over, *t1, *t2, *t3, *t4, *noGol, *siGol;
};

TEST_F(PronosticiEngineTest, GoalMarketsFromTheTeamsStatistics) {
  const GoalCase cases[] = {
      // A = 55, D = 22, E = 0.4²·100 = 16 ≤ D, M = 2.6 > 2: U = 55 − 16 = 39;
      // bands floor(22.5 − 11·0.45) = 17, 22, floor(11·0.35 + 27.5) = 31, 30; no goal
      // nearest(39 + 9.76 − 6.24) = 43.
      {50, 60, 1.2, 0.8, 2.6, 2.6, "39", "61", "17", "22", "31", "30", "43", "57"},
      // M = 1.8 ≤ 2: U = 55 + 16 = 71.
      {50, 60, 1.2, 0.8, 1.8, 1.8, "71", "29", "36", "35", "15", "14", "64", "36"},
      // E = 1.5²·100 = 225 > D: E = √225 = 15, U = 40.
      {50, 60, 2.0, 0.5, 2.6, 2.6, "40", "60", "18", "22", "31", "29", "43", "57"},
      // A = 70, D = 7, E = 15, M ≤ 2: U' = 85, folded to nearest(77 − 8/9) = 76.
      {70, 70, 2.0, 0.5, 1.8, 1.8, "76", "24", "39", "37", "13", "11", "68", "32"},
      // A = 77, D = 0, E = √529 = 23: U' = 100, t = 23, nearest(77 − 23/9) = 74.
      {77, 77, 2.3, 0.0, 1.8, 1.8, "74", "26", "38", "36", "14", "12", "66", "34"},
      // A = 80, D = 0, E = √(5²·100) = 50 ≤ A, M ≤ 2: U' = 130, t = 53 is held at 23, so
      // nearest(77 − 23/9) = 74 again (without the hold: nearest(77 − 53/9) = 71).
      {80, 80, 5.0, 0.0, 1.8, 1.8, "74", "26", "38", "36", "14", "12", "66", "34"},
      {78, 78, 1.0, 1.0, 1.0, 1.0, "77", "23", "40", "37", "12", "11", "68", "32"},  // 78 → 77
      {22, 22, 1.0, 1.0, 2.6, 2.6, "23", "77", "10", "13", "36", "41", "32", "68"},  // 22 → 23
      {10, 10, 1.0, 1.0, 2.6, 2.6, "24", "76", "10", "14", "36", "40", "32", "68"},  // 10 → 24
      // E = 25 > A = 10: U' = 10 − 15 = −5, then 1, then nearest(23 + 22/9) = 25.
      {10, 10, 1.0, 0.5, 2.6, 2.6, "25", "75", "11", "14", "36", "39", "33", "67"},
      // Halves go to the even neighbour: A = 54.5 gives 54, A = 55.5 gives 56.
      {54, 55, 1.0, 1.0, 2.6, 2.6, "54", "46", "25", "29", "25", "21", "53", "47"},
      {55, 56, 1.0, 1.0, 2.6, 2.6, "56", "44", "26", "30", "24", "20", "54", "46"},
      {50, 50, 1.0, 1.0, 2.6, 2.6, "50", "50", "22", "28", "27", "23", "50", "50"},
  };
  int team = 0;
  for (const GoalCase& c : cases) {
    const int home = ++team, away = ++team;
    addTeam(home, 60.0, c.underHome, c.indexHome, c.averageHome);
    addTeam(away, 60.0, c.underAway, c.indexAway, c.averageAway);
    SCOPED_TRACE(QStringLiteral("under %1/%2 index %3/%4 average %5")
                     .arg(c.underHome).arg(c.underAway).arg(c.indexHome).arg(c.indexAway).arg(c.averageHome)
                     .toStdString());
    cls_PronosticiEngine engine;
    engine.ElaboraPronostico(key(home), key(away));
    EXPECT_EQ(engine.p_Under(), c.under);
    EXPECT_EQ(engine.p_Over(), c.over);
    EXPECT_EQ(engine.P_Tgol1(), c.t1);
    EXPECT_EQ(engine.P_Tgol2(), c.t2);
    EXPECT_EQ(engine.P_Tgol3(), c.t3);
    EXPECT_EQ(engine.P_Tgol4(), c.t4);
    EXPECT_EQ(engine.P_Nogol(), c.noGol);
    EXPECT_EQ(engine.P_SiGol(), c.siGol);
  }
}

// Modal band by under (over = 100 − under), ties going to the later band: 38 has bands
// 17, 21, 31, 31 ("4+"), 72 has 36, 36, 15, 13 ("2"). The double sign "1" maps the bands to
// "1-0", "2-0", "2-1" (over 50 to 65) and "3-2" (over 65 to 99).
TEST_F(PronosticiEngineTest, ModalBandDecidesTheExactScore) {
  struct Case {
    int under;
    const char* score;
  } cases[] = {{23, "3-2"}, {36, "4-0"}, {37, "2-1"}, {38, "4-0"}, {39, "2-1"}, {49, "2-1"},
               {50, "2-0"}, {70, "2-0"}, {71, "1-0"}, {72, "2-0"}, {73, "1-0"}, {77, "1-0"}};
  // Band "4+" with over 62 or 64 (under 38, 36) lies in "over 55 to 64": "4-0".
  int team = 0;
  for (const Case& c : cases) {
    const int home = ++team, away = ++team;
    addTeam(home, 80.0, c.under, 1.0, 2.6);
    addTeam(away, 40.0, c.under, 1.0, 2.6);
    SCOPED_TRACE(c.under);
    cls_PronosticiEngine engine;
    engine.ElaboraPronostico(key(home), key(away));
    ASSERT_EQ(engine.P_Doppia(), "1");
    EXPECT_EQ(engine.p_Under(), QString::number(c.under));
    EXPECT_EQ(engine.P_Esatto(), c.score);
  }
}

TEST_F(PronosticiEngineTest, ExactScoreFollowsTheDoubleSign) {
  // U = 71, O = 29: modal band "0-1", under 56 or more.
  addTeam(1, 60.0, 50.0, 1.2, 1.8);
  addTeam(2, 60.0, 60.0, 0.8, 1.8);
  addTeam(3, 115.0, 50.0, 1.2, 1.8);
  addTeam(4, 100.0, 60.0, 0.8, 1.8);
  cls_PronosticiEngine engine;
  engine.ElaboraPronostico(key(1), key(2));
  ASSERT_EQ(engine.P_Doppia(), "X1");
  EXPECT_EQ(engine.P_Esatto(), "1-0");
  engine.ElaboraPronostico(key(3), key(4));
  ASSERT_EQ(engine.P_Doppia(), "1X");
  EXPECT_EQ(engine.P_Esatto(), "0-0");
}

// Every row of the score table, reached through the public step with a band made by the four
// band values and over / under given directly.
TEST(ExactScore, EveryRowOfTheTable) {
  struct Band {
    int t1, t2, t3, t4;
  };
  const Band b01{40, 30, 20, 10}, b2{10, 40, 30, 20}, b3{10, 20, 40, 30}, b4{10, 20, 30, 40};
  struct Case {
    const char* doppia;
    Band band;
    int over, under;
    const char* score;
  } cases[] = {
      {"1", b01, 29, 71, "1-0"}, {"1", b2, 45, 55, "2-0"}, {"1", b3, 50, 50, "2-1"}, {"1", b3, 65, 35, "2-1"},
      {"1", b3, 66, 34, "3-0"}, {"1", b4, 54, 46, "3-1"}, {"1", b4, 55, 45, "4-0"}, {"1", b4, 64, 36, "4-0"},
      {"1", b4, 65, 35, "3-2"}, {"1", b4, 49, 51, ""},
      {"1X", b01, 55, 50, "1-0"}, {"1X", b01, 40, 60, "0-0"}, {"1X", b01, 56, 44, ""},
      {"1X", b2, 48, 52, "2-0"}, {"1X", b2, 44, 56, "1-1"}, {"1X", b3, 60, 40, "2-1"}, {"1X", b3, 70, 30, "3-0"},
      {"1X", b4, 52, 48, "3-1"}, {"1X", b4, 57, 43, "2-2"}, {"1X", b4, 62, 38, "3-2"}, {"1X", b4, 68, 32, "4-0"},
      {"1X", b4, 70, 30, "4-1"},  // 70 is in both of the last rows: the later one wins
      {"1X", b4, 75, 25, "4-1"},
      {"X1", b01, 48, 52, "0-0"}, {"X1", b01, 29, 71, "1-0"}, {"X1", b2, 48, 52, "1-1"}, {"X1", b2, 40, 60, "2-0"},
      {"X1", b3, 55, 45, "2-1"}, {"X1", b3, 66, 34, "3-0"}, {"X1", b4, 55, 45, "2-2"}, {"X1", b4, 65, 35, "2-2"},
      {"X1", b4, 72, 28, "3-2"}, {"X1", b4, 76, 24, "4-1"}, {"X1", b4, 80, 20, "4-0"},
      {"X2", b01, 48, 52, "0-0"}, {"X2", b01, 40, 60, "0-1"}, {"X2", b2, 48, 52, "1-1"}, {"X2", b2, 30, 70, "0-2"},
      {"X2", b3, 58, 42, "1-2"}, {"X2", b3, 67, 33, "0-3"}, {"X2", b4, 53, 47, "2-2"}, {"X2", b4, 57, 43, "1-3"},
      {"X2", b4, 60, 40, "0-4"}, {"X2", b4, 64, 36, "2-3"}, {"X2", b4, 67, 33, "1-4"}, {"X2", b4, 70, 30, "3-3"},
      {"X2", b4, 74, 26, "2-4"}, {"X2", b4, 77, 23, "3-4"}, {"X2", b4, 79, 21, "4-4"},
      {"2X", b01, 45, 55, "0-1"}, {"2X", b01, 42, 58, "0-0"}, {"2X", b2, 50, 50, "0-2"}, {"2X", b2, 35, 65, "1-1"},
      {"2X", b3, 60, 40, "0-3"}, {"2X", b3, 66, 34, "1-2"},  // not the mirror of "1X"
      {"2X", b4, 60, 40, "1-3"}, {"2X", b4, 67, 33, "0-4"}, {"2X", b4, 72, 28, "2-2"},
      {"2", b01, 29, 71, "0-1"}, {"2", b2, 45, 55, "0-2"}, {"2", b3, 50, 50, "1-2"}, {"2", b3, 70, 30, "0-3"},
      {"2", b4, 55, 45, "1-3"}, {"2", b4, 58, 42, "0-4"}, {"2", b4, 64, 36, "1-4"}, {"2", b4, 67, 33, "2-3"},
      {"2", b4, 71, 29, "2-3"}, {"2", b4, 73, 27, "2-4"}, {"2", b4, 78, 22, "3-4"},
      {"2", b4, 62, 38, ""}, {"2", b4, 69, 31, ""}, {"2", b4, 72, 28, ""},  // gaps of the table
      {"12", b2, 45, 55, ""}, {"21", b2, 45, 55, ""}, {"", b2, 45, 55, ""},
      // Ties: the later band wins ("4+" over "3" here).
      {"1", {10, 20, 35, 35}, 66, 34, "3-2"},
  };
  cls_PronosticiEngine engine;
  for (const Case& c : cases) {
    SCOPED_TRACE(QStringLiteral("%1 %2/%3/%4/%5 over %6 under %7")
                     .arg(QLatin1String(c.doppia)).arg(c.band.t1).arg(c.band.t2).arg(c.band.t3).arg(c.band.t4)
                     .arg(c.over).arg(c.under).toStdString());
    engine.Calcola_RisultatoEsatto(QString::fromLatin1(c.doppia), c.band.t1, c.band.t2, c.band.t3, c.band.t4, c.over,
                                   c.under);
    EXPECT_EQ(engine.P_Esatto(), c.score);
  }
}

TEST(Comment, TextNumberByRatioIndexAndTripleSign) {
  struct Case {
    int R;
    const char* tripla;
    int id;
  } cases[] = {
      {200, "1", 318}, {151, "1", 318}, {150, "1", 319}, {149, "1", 320}, {148, "1", 321}, {147, "1", 316},
      {146, "1X", 322}, {125, "1X", 343}, {101, "1X", 367}, {100, "X12", 368}, {81, "X12", 387}, {80, "X21", 388},
      {79, "X21", 389}, {78, "X21", 389}, {77, "X21", 390}, {72, "X21", 395}, {71, "X21", 397}, {71, "", 396},
      {66, "2X1", 398}, {55, "X2", 399}, {50, "2X", 400}, {10, "2", 401}, {50, "", 317}, {0, "2", 401},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.R);
    EXPECT_EQ(cls_PronosticiEngine::commentTextId(c.R, QString::fromLatin1(c.tripla)), c.id);
  }
}

TEST(Comment, TwoWordingsAlternateByDay) {
  EXPECT_EQ(cls_PronosticiEngine::pickWording("first|second", 2), "first");
  EXPECT_EQ(cls_PronosticiEngine::pickWording("first|second", 3), "second");
  EXPECT_EQ(cls_PronosticiEngine::pickWording("|second", 4), "");
  EXPECT_EQ(cls_PronosticiEngine::pickWording("|second", 5), "second");
  EXPECT_EQ(cls_PronosticiEngine::pickWording("first|", 5), "first");  // empty second: the first
  EXPECT_EQ(cls_PronosticiEngine::pickWording("only", 7), "only");
}

// The computation alone, from inputs written by hand as the reading stage would have found them.
TEST(ComputePrediction, EveryResultFromTheInputs) {
  // Under rates 55 / 55, equal goal indexes, average goals 2.6: A = 55, E = 0, M > 2, so U = 55,
  // O = 45; bands floor(55 − 45·0.65) = 25, 30, floor(45·0.55) = 24, 21; no goal
  // nearest(55 − 8.8 + 7.2) = 53.
  const GoalStatistics level{55, 55, 1, 1, 2.6, 2.6};
  // A = 100000 and E = 0 with M > 2: U' = 100000, which no 16-bit figure holds.
  const GoalStatistics overflowing{100000, 100000, 1, 1, 2.6, 2.6};
  // One case per two lines: inputs, then results.
  // clang-format off
  struct Case {
    const char* what;
    PredictionInputs in;
    int uno, ics, due;
    const char *tripla, *doppia, *fissa;
    int under, over, t1, t2, t3, t4, siGol, noGol;
    const char* esatto;
    int commentId;
  } cases[] = {
      {"teams not found: nothing, whatever else was read", {false, 80.0, 40.0, level, false, false},
       0, 0, 0, "", "", "", 0, 0, 0, 0, 0, 0, 0, 0, "", 0},
      // r = 2, R = 200: P1 62 leads, signs "1"; band "2" of the double sign "1" gives "2-0".
      {"80 v 40", {true, 80.0, 40.0, level, false, false},
       62, 28, 10, "1", "1", "1", 55, 45, 25, 30, 24, 21, 47, 53, "2-0", 318},
      // Both lookups failed: both strengths count as 1, so 36 / 36 / 28 with R = 100 ("X12",
      // "X1"). Without goal figures every band is 0; the tie makes the band "4+", and "X1" has
      // no row for over 0.
      {"strength lookups failed, statistics unreadable", {true, std::nullopt, std::nullopt, std::nullopt, false, false},
       36, 36, 28, "X12", "X1", "X", 0, 0, 0, 0, 0, 0, 0, 0, "", 368},
      // Home strength unreadable (1) v 75: r = 1/75, R = floor(1.33) = 1; P1 = floor(10.35) = 10,
      // PX = floor(43.89) = 43, P2 = 47; below 21 the signs are "2" and the comment is 401.
      {"ratio index 1 without a reference date", {true, std::nullopt, 75.0, level, false, false},
       10, 43, 47, "2", "2", "2", 55, 45, 25, 30, 24, 21, 47, 53, "0-2", 401},
      {"ratio index 1 with a reference date", {true, std::nullopt, 75.0, level, false, true},
       0, 0, 0, "2", "2", "2", 55, 45, 25, 30, 24, 21, 47, 53, "0-2", 401},
      // An under figure that overflows skips the goal markets; the rest stands.
      {"overflowing under figure", {true, 80.0, 40.0, overflowing, false, false},
       62, 28, 10, "1", "1", "1", 0, 0, 0, 0, 0, 0, 0, 0, "", 318},
      // r = −1000000: P1 = 62 − 1000002·26, PX = 1000002·8 + 28, P2 = 100 − both: none fits 16
      // bits, so all stay 0; R = −100000000 gives the signs "2" but no comment number.
      {"overflowing percentages and ratio index", {true, -1e6, 1.0, level, false, false},
       0, 0, 0, "2", "2", "2", 55, 45, 25, 30, 24, 21, 47, 53, "0-2", 0},
      // Without home advantage, r = 1.5: P1 = floor(62 − 14) = 48, PX = floor(27.5) = 27, 25;
      // F = 48 gives "1X" / "1", and the comment is the mode's own text.
      {"no home advantage", {true, 60.0, 40.0, level, true, false},
       48, 27, 25, "1X", "1X", "1", 55, 45, 25, 30, 24, 21, 47, 53, "2-0", 2110},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const PredictionResult r = computePrediction(c.in);
    EXPECT_EQ(r.uno, c.uno);
    EXPECT_EQ(r.ics, c.ics);
    EXPECT_EQ(r.due, c.due);
    EXPECT_EQ(r.tripla, c.tripla);
    EXPECT_EQ(r.doppia, c.doppia);
    EXPECT_EQ(r.fissa, c.fissa);
    EXPECT_EQ(r.under, c.under);
    EXPECT_EQ(r.over, c.over);
    EXPECT_EQ(r.tgol,
              (std::array<int16_t, 4>{int16_t(c.t1), int16_t(c.t2), int16_t(c.t3), int16_t(c.t4)}));
    EXPECT_EQ(r.siGol, c.siGol);
    EXPECT_EQ(r.noGol, c.noGol);
    EXPECT_EQ(r.esatto, c.esatto);
    EXPECT_EQ(r.commentId, c.commentId);
  }
}
