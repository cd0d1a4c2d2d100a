// The candidate rules of one match: which single sign, double chance, under/over and goal/no goal
// bets a prediction and its odds give, with the fair odds of each. Expected values worked out by
// hand from the rules (fair odds = 100 / percentage, 2 decimals).
#include "systems/CandidateRules.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

using Odds = std::optional<double>;

// A prediction as the engine gives it: over = 100 − under, goal = 100 − no goal.
PredictionResult prediction(int uno, int ics, int due, const char* fissa, const char* doppia,
                            int under, int noGol) {
  PredictionResult p;
  p.uno = int16_t(uno), p.ics = int16_t(ics), p.due = int16_t(due);
  p.fissa = QString::fromLatin1(fissa);
  p.doppia = QString::fromLatin1(doppia);
  p.tripla = p.doppia;
  if (under > 0) p.under = int16_t(under), p.over = int16_t(100 - under);
  if (noGol > 0) p.noGol = int16_t(noGol), p.siGol = int16_t(100 - noGol);
  return p;
}

// Odds of a match: 1, X, 2, under, over, goal, no goal, 1X, X2, 12.
ScheduleMatch match(std::array<Odds, kOddsColumns> q) {
  ScheduleMatch m;
  m.casa = QStringLiteral("Casa");
  m.ospite = QStringLiteral("Ospite");
  m.quote = q;
  return m;
}

Candidate c(const char* segno, Odds quota, double myquota) {
  return {QString::fromLatin1(segno), quota, myquota};
}

// One match through one set of rules: the one-date builder's when thresholds are given, the
// standard builder's otherwise.
struct RuleCase {
  const char* name;
  PredictionResult p;
  std::array<Odds, kOddsColumns> odds;
  std::vector<Candidate> expected;
  std::optional<UserThresholds> soglie = std::nullopt;
};

template <size_t N>
void verifica(const RuleCase (&cases)[N]) {
  for (const RuleCase& t : cases) {
    SCOPED_TRACE(t.name);
    const ScheduleMatch m = match(t.odds);
    EXPECT_EQ(t.soglie ? candidatesUtente(m, t.p, *t.soglie) : candidatesVelmo(m, t.p), t.expected);
  }
}

TEST(CandidateRules, VelmoRules) {
  //                                    1     X     2    UN    OV    GOL   NG    1X    X2    12
  const std::array<Odds, kOddsColumns> plain{1.55, 3.4, 5.0, 1.3, 1.3, 1.3, 1.3, 1.12, 1.9, 1.25};
  const RuleCase cases[] = {
      {"home win favoured",
       prediction(60, 25, 15, "1", "1X", 50, 50),
       plain,
       {c("1", 1.55, 1.67), c("1X", 1.12, 1.67)}},
      // A draw the away side outweighs above 34% is played as "2".
      {"draw turned away",
       prediction(20, 38, 42, "X", "X2", 50, 50),
       plain,
       {c("2", 5.0, 2.38), c("X2", 1.9, 5.0)}},
      {"draw kept at 34",
       prediction(20, 46, 34, "X", "X2", 50, 50),
       plain,
       {c("X", 3.4, 2.17), c("X2", 1.9, 5.0)}},
      {"draw turned 5/55/40",
       prediction(5, 55, 40, "X", "X", 50, 50),
       plain,
       {c("2", 5.0, 2.5), c("1X", 1.12, 20.0)}},
      // The single sign needs some 1X2 odds above 1, not necessarily its own.
      {"no 1X2 odds",
       prediction(60, 25, 15, "1", "1X", 50, 50),
       {0.0, 1.0, 0.0, 1.3, 1.3, 1.3, 1.3, 1.12, 1.9, 1.25},
       {c("1X", 1.12, 1.67)}},
      {"only X above 1",
       prediction(60, 25, 15, "1", "1X", 50, 50),
       {0.0, 3.0, 0.0, 1.3, 1.3, 1.3, 1.3, 1.12, 1.9, 1.25},
       {c("1", 0.0, 1.67), c("1X", 1.12, 1.67)}},
      {"under at 55",
       prediction(60, 25, 15, "1", "", 55, 50),
       {1.55, 3.4, 5.0, 1.41, 2.0},
       {c("1", 1.55, 1.67), c("UNDER", 1.41, 1.82)}},
      {"under at 54",
       prediction(60, 25, 15, "1", "", 54, 50),
       {1.55, 3.4, 5.0, 1.41, 2.0},
       {c("1", 1.55, 1.67)}},
      {"over at 55",
       prediction(60, 25, 15, "1", "", 45, 50),
       {1.55, 3.4, 5.0, 1.41, 10.5},
       {c("1", 1.55, 1.67), c("OVER", 10.5, 1.82)}},
      {"over paid 1,40",
       prediction(60, 25, 15, "1", "", 45, 50),
       {1.55, 3.4, 5.0, 1.41, 1.4},
       {c("1", 1.55, 1.67)}},
      {"no goal at 60",
       prediction(60, 25, 15, "1", "", 50, 60),
       {1.55, 3.4, 5.0, 0, 0, 2.0, 1.7},
       {c("1", 1.55, 1.67), c("NOGOL", 1.7, 1.67)}},
      {"goal at 70",
       prediction(60, 25, 15, "1", "", 50, 30),
       {1.55, 3.4, 5.0, 0, 0, 1.41, 1.7},
       {c("1", 1.55, 1.67), c("GOL", 1.41, 1.43)}},
      {"goal paid 1,40",
       prediction(60, 25, 15, "1", "", 50, 30),
       {1.55, 3.4, 5.0, 0, 0, 1.4, 1.7},
       {c("1", 1.55, 1.67)}},
      // Double chance: only odds with a fractional part; 2,00 has none.
      {"double chance at 2,00",
       prediction(60, 25, 15, "1", "1X", 50, 50),
       {1.55, 3.4, 5.0, 0, 0, 0, 0, 2.0, 1.9, 1.25},
       {c("1", 1.55, 1.67)}},
      {"reversed 21",
       prediction(40, 20, 40, "1", "21", 50, 50),
       plain,
       {c("1", 1.55, 2.5), c("12", 1.25, 2.5)}},
      {"reversed 2X",
       prediction(20, 30, 50, "2", "2X", 50, 50),
       plain,
       {c("2", 5.0, 2.0), c("X2", 1.9, 5.0)}},
      // Odds of 1 or less move the bet, which then carries its own odds.
      {"1X moved to 12",
       prediction(60, 25, 15, "1", "1", 50, 50),
       {1.55, 3.4, 5.0, 0, 0, 0, 0, 1.0, 1.9, 1.25},
       {c("1", 1.55, 1.67), c("12", 1.25, 1.67)}},
      {"X2 moved to 1X",
       prediction(20, 30, 50, "2", "X2", 50, 50),
       {1.55, 3.4, 5.0, 0, 0, 0, 0, 1.15, 0.5, 1.0},
       {c("2", 5.0, 2.0), c("1X", 1.15, 5.0)}},
      {"1X stays without 12",
       prediction(60, 25, 15, "1", "1X", 50, 50),
       {1.55, 3.4, 5.0, 0, 0, 0, 0, 0.0, 1.9, 1.0},
       {c("1", 1.55, 1.67)}},
      // No fixed sign from the engine: no single sign to play.
      {"no fixed sign",
       prediction(40, 30, 30, "", "", 60, 50),
       {1.55, 3.4, 5.0, 1.5},
       {c("UNDER", 1.5, 1.67)}},
      // No prediction: nothing, although under 0 would read as over 100.
      {"no prediction",
       prediction(0, 0, 0, "", "", 0, 0),
       {1.55, 3.4, 5.0, 1.5, 1.8, 1.5, 1.5, 1.12, 1.9, 1.25},
       {}},
      // 1X2 figures but no goal figures: no under/over, no goal/no goal.
      {"no goal figures",
       prediction(60, 25, 15, "1", "", 0, 0),
       {1.55, 3.4, 5.0, 1.5, 1.8, 1.5, 1.5},
       {c("1", 1.55, 1.67)}},
      // Missing odds count as 0 and stay missing.
      {"missing odds",
       prediction(50, 30, 20, "1", "1X", 60, 50),
       {std::nullopt, std::nullopt, 1.9, std::nullopt, 2.0, 1.5, 1.5, std::nullopt, 1.9,
        std::nullopt},
       {c("1", std::nullopt, 2.0)}},
  };
  verifica(cases);
}

TEST(CandidateRules, UtenteRules) {
  const std::array<Odds, kOddsColumns> plain{1.55, 3.4, 5.0, 1.5, 1.8, 1.6, 1.7, 1.12, 1.9, 1.25};
  const RuleCase cases[] = {
      // Percentage thresholds all 0: no single sign, no double chance; under/over and goal/no goal
      // judged on every match with unequal sides.
      {"thresholds off",
       prediction(60, 25, 15, "1", "1X", 55, 40),
       plain,
       {c("UNDER", 1.5, 1.82), c("GOL", 1.6, 1.67)},
       UserThresholds{}},
      // 60 > 50: the sign counts; odds thresholds 0: the odds test passes. The double chance is
      // paid 1,12, not above 1,15.
      {"home above 50",
       prediction(60, 25, 15, "1", "1X", 55, 40),
       plain,
       {c("1", 1.55, 1.67)},
       UserThresholds{50, 0, 0, 99, 99, 99, 99}},
      {"home at 60 is not above 60",
       prediction(60, 25, 15, "1", "1X", 55, 40),
       plain,
       {},
       UserThresholds{60, 0, 0, 99, 99, 99, 99}},
      // The sign counted is the draw's, the row's sign is still the fixed sign; no "X" into "2".
      {"draw counts, fixed X",
       prediction(20, 38, 42, "X", "X2", 55, 40),
       plain,
       {c("X", 3.4, 2.63), c("X2", 1.9, 5.0)},
       UserThresholds{0, 30, 0, 99, 99, 99, 99}},
      // Minimum odds: any sign whose threshold is on and whose odds exceed it.
      {"odds of X above 3",
       prediction(60, 25, 15, "1", "1X", 55, 40),
       plain,
       {c("1", 1.55, 1.67)},
       UserThresholds{50, 0, 0, 99, 99, 99, 99, 0, 3.0, 0}},
      {"no odds above 6",
       prediction(60, 25, 15, "1", "1X", 55, 40),
       plain,
       {},
       UserThresholds{50, 0, 0, 99, 99, 99, 99, 6.0, 6.0, 6.0}},
      // Under/over: judged when one side reaches its minimum.
      {"under 55 below both minimums",
       prediction(60, 25, 15, "1", "", 55, 40),
       plain,
       {},
       UserThresholds{0, 0, 0, 56, 46, 99, 99}},
      {"over reaches its minimum",
       prediction(60, 25, 15, "1", "", 55, 40),
       plain,
       {c("UNDER", 1.5, 1.82)},
       UserThresholds{0, 0, 0, 56, 45, 99, 99}},
      {"equal sides", prediction(60, 25, 15, "1", "", 50, 50), plain, {}, UserThresholds{}},
      {"under paid 1,15",
       prediction(60, 25, 15, "1", "", 55, 40),
       {1.55, 3.4, 5.0, 1.15, 1.8, 1.15, 1.7},
       {},
       UserThresholds{}},
      // A double chance of 1 or less never makes a row here.
      {"double chance of 1",
       prediction(60, 25, 15, "1", "1X", 50, 50),
       {1.55, 3.4, 5.0, 0, 0, 0, 0, 1.0, 1.9, 1.25},
       {c("1", 1.55, 1.67)},
       UserThresholds{50, 0, 0, 99, 99, 99, 99}},
      {"double chance 1,16",
       prediction(60, 25, 15, "1", "1X", 50, 50),
       {1.55, 3.4, 5.0, 0, 0, 0, 0, 1.16, 1.9, 1.25},
       {c("1", 1.55, 1.67), c("1X", 1.16, 1.67)},
       UserThresholds{50, 0, 0, 99, 99, 99, 99}},
      {"no prediction", prediction(0, 0, 0, "", "", 0, 0), plain, {}, UserThresholds{}},
  };
  verifica(cases);
}

TEST(CandidateRules, ValuesFromTheDatabase) {
  EXPECT_EQ(wholeNumber(QVariant(qlonglong(12))), 12);
  EXPECT_EQ(wholeNumber(QVariant(12.0)), 12);
  EXPECT_EQ(wholeNumber(QVariant(QStringLiteral(" 345 "))), 345);
  EXPECT_EQ(wholeNumber(QVariant()), std::nullopt);
  EXPECT_EQ(wholeNumber(QVariant(12.5)), std::nullopt);
  EXPECT_EQ(wholeNumber(QVariant(QStringLiteral("12 OR 1=1"))), std::nullopt);
  EXPECT_EQ(oddsValue(QVariant(1.55)), 1.55);
  EXPECT_EQ(oddsValue(QVariant(QStringLiteral("1,55"))), 1.55);
  EXPECT_EQ(oddsValue(QVariant(QStringLiteral("2.00"))), 2.0);
  EXPECT_EQ(oddsValue(QVariant()), std::nullopt);
  EXPECT_EQ(oddsValue(QVariant(QStringLiteral("1.5); DROP TABLE x"))), std::nullopt);
  EXPECT_EQ(fairOdds(60), 1.67);
  EXPECT_EQ(fairOdds(55), 1.82);
  EXPECT_EQ(fairOdds(0), 0.0);
}

}  // namespace
