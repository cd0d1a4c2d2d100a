// Which bets of one match become candidates of the automatic systems: at most one single sign,
// one double chance, one under/over and one goal/no goal, judged from the match's prediction and
// its bookmaker's odds. Pure functions: the builders read the schedule rows and the predictions,
// these rules decide, the builders write.
#pragma once

#include "prediction/cls_PronosticiEngine.h"

#include <QString>
#include <QVariant>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

// The ten odds of a schedule row, in the order of its columns.
enum OddsColumn {
  kQ1,
  kQX,
  kQ2,
  kQUnder,
  kQOver,
  kQSiGol,
  kQNoGol,
  kQDs1X,
  kQDsX2,
  kQDs12,
  kOddsColumns
};

// The odds columns' names in `palinsesti` and `sistemi`, in the order above.
extern const std::array<const char*, kOddsColumns> kOddsColumnNames;

// One schedule row as the builders judge it: ids read as whole numbers, odds as numbers (none
// when the row holds Null or no number).
struct ScheduleMatch {
  QString casa, ospite, datac;
  qlonglong idCampionato = 0, idCasa = 0, idOspite = 0;
  std::array<std::optional<double>, kOddsColumns> quote{};

  // The odds as the rules compare them: a missing value counts as 0.
  double odds(OddsColumn c) const { return quote[c].value_or(0); }
  // The IDSpecial keys of the two teams ("championship-team").
  QString homeKey() const;
  QString awayKey() const;
};

// A whole number in a database value: an integer, a real without a fraction or a text holding
// one. Nothing for Null and anything else.
std::optional<qlonglong> wholeNumber(const QVariant& value);
// Odds in a database value: a number, or a text holding one ("1,55" or "1.55"). Nothing for
// Null and anything else.
std::optional<double> oddsValue(const QVariant& value);

// One candidate bet: its `segno`, the bookmaker's odds of that bet (none when the row holds
// none) and the fair odds of the prediction (`myquota`).
struct Candidate {
  QString segno;
  std::optional<double> quota;
  double myquota = 0;
  bool operator==(const Candidate&) const = default;
};

// 100 divided by a percentage, rounded to 2 decimals (halves to the even neighbour); 0 for a
// percentage of 0 or less.
double fairOdds(int percentage);

// A double-chance sign from the engine's double sign: "1" and "X" become "1X", "2" becomes "X2",
// and the reversed forms "2X", "X1", "21" are put in order. Empty for anything else.
QString doubleChanceSign(const QString& doppia);

// Whether the prediction has 1X2 figures (any of the three percentages above 0); a row without
// them gives no candidate at all.
bool hasPrediction(const PredictionResult& p);

// The candidates of the systems window's runs, in the order single sign, double chance,
// under/over, goal/no goal.
std::vector<Candidate> candidatesVelmo(const ScheduleMatch& m, const PredictionResult& p);

// The caller's thresholds of the one-date builder: minimum percentages (below 1 switches the
// sign's test off) and minimum odds of 1, X and 2 (0 or less switches that test off).
struct UserThresholds {
  int16_t P1 = 0, PX = 0, P2 = 0, Punder = 0, Pover = 0, Pgol = 0, Pnogol = 0;
  double Q1 = 0, QX = 0, Q2 = 0;
};

// The candidates of the one-date builder, in the same order.
std::vector<Candidate> candidatesUtente(const ScheduleMatch& m, const PredictionResult& p,
                                        const UserThresholds& t);
