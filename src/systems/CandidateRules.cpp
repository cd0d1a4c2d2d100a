#include "systems/CandidateRules.h"

#include "core/Locale.h"

#include <cmath>

const std::array<const char*, kOddsColumns> kOddsColumnNames = {
    "q1", "qx", "q2", "qunder", "qover", "qsigol", "qnogol", "qds1x", "qdsx2", "qds12"};

namespace {

// The odds column of a single sign ("1", "X", "2") or a double chance ("1X", "X2", "12").
std::optional<OddsColumn> columnOf(const QString& segno) {
  if (segno == QLatin1String("1")) return kQ1;
  if (segno == QLatin1String("X")) return kQX;
  if (segno == QLatin1String("2")) return kQ2;
  if (segno == QLatin1String("1X")) return kQDs1X;
  if (segno == QLatin1String("X2")) return kQDsX2;
  if (segno == QLatin1String("12")) return kQDs12;
  return std::nullopt;
}

// The predicted percentage of a single sign.
int percentageOf(const PredictionResult& p, OddsColumn c) {
  return c == kQ1 ? p.uno : c == kQX ? p.ics : p.due;
}

// Odds with a fractional part (2,00 has none, 1,25 has).
bool hasFraction(const std::optional<double>& q) {
  return q && std::isfinite(*q) && std::floor(*q) != *q;
}

// Under/over and goal/no goal are judged only when the engine gave their figures (it gives 0 on
// both sides when the teams' goal statistics could not be read).
bool hasUnderOver(const PredictionResult& p) { return p.under > 0 || p.over > 0; }
bool hasGoalNoGoal(const PredictionResult& p) { return p.siGol > 0 || p.noGol > 0; }

}  // namespace

QString ScheduleMatch::homeKey() const {
  return QStringLiteral("%1-%2").arg(idCampionato).arg(idCasa);
}
QString ScheduleMatch::awayKey() const {
  return QStringLiteral("%1-%2").arg(idCampionato).arg(idOspite);
}

std::optional<qlonglong> wholeNumber(const QVariant& value) {
  if (value.isNull()) return std::nullopt;
  switch (value.typeId()) {
    case QMetaType::LongLong:
    case QMetaType::Int:
    case QMetaType::UInt: return value.toLongLong();
    case QMetaType::Double: {
      const double d = value.toDouble();
      if (std::isfinite(d) && std::floor(d) == d && std::fabs(d) < 9e15) return qlonglong(d);
      return std::nullopt;
    }
    case QMetaType::QString: {
      bool ok = false;
      const qlonglong n = value.toString().trimmed().toLongLong(&ok);
      if (ok) return n;
      return std::nullopt;
    }
    default: return std::nullopt;
  }
}

std::optional<double> oddsValue(const QVariant& value) {
  if (value.isNull()) return std::nullopt;
  switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::LongLong:
    case QMetaType::Int:
    case QMetaType::UInt: {
      const double d = value.toDouble();
      if (std::isfinite(d)) return d;
      return std::nullopt;
    }
    case QMetaType::QString: return LocaleService::parseNumber(value.toString());
    default: return std::nullopt;
  }
}

double fairOdds(int percentage) {
  if (percentage <= 0) return 0;
  return std::nearbyint(100.0 / percentage * 100.0) / 100.0;
}

QString doubleChanceSign(const QString& doppia) {
  if (doppia == QLatin1String("1") || doppia == QLatin1String("X") ||
      doppia == QLatin1String("1X") || doppia == QLatin1String("X1"))
    return QStringLiteral("1X");
  if (doppia == QLatin1String("2") || doppia == QLatin1String("X2") ||
      doppia == QLatin1String("2X"))
    return QStringLiteral("X2");
  if (doppia == QLatin1String("12") || doppia == QLatin1String("21")) return QStringLiteral("12");
  return QString();
}

bool hasPrediction(const PredictionResult& p) { return p.uno > 0 || p.ics > 0 || p.due > 0; }

std::vector<Candidate> candidatesVelmo(const ScheduleMatch& m, const PredictionResult& p) {
  std::vector<Candidate> out;
  if (!hasPrediction(p)) return out;

  // Single sign: any of the three odds above 1 will do, not necessarily the chosen sign's. A draw
  // that the away side outweighs (above 34%) is played as "2".
  if (m.odds(kQ1) > 1 || m.odds(kQX) > 1 || m.odds(kQ2) > 1) {
    QString segno = p.fissa;
    if (segno == QLatin1String("X") && p.due > p.uno && p.due > 34) segno = QStringLiteral("2");
    // The engine gives no fixed sign for some balanced matches: there is no bet to take then.
    if (const auto c = columnOf(segno); c && segno.size() == 1)
      out.push_back({segno, m.quote[*c], fairOdds(percentageOf(p, *c))});
  }

  // Double chance: when its odds are 1 or less the bet moves to another double chance, which then
  // carries its own odds. Only odds with a fractional part make a row. Its fair odds are those of
  // the home win, as the program always stored them (nothing ranks by them).
  if (QString segno = doubleChanceSign(p.doppia); !segno.isEmpty()) {
    if (m.odds(*columnOf(segno)) <= 1) {
      if (segno == QLatin1String("1X"))
        segno = m.odds(kQDs12) > 1 ? QStringLiteral("12") : QStringLiteral("1X");
      else if (segno == QLatin1String("X2"))
        segno = m.odds(kQDs12) > 1 ? QStringLiteral("12") : QStringLiteral("1X");
    }
    const std::optional<double> quota = m.quote[*columnOf(segno)];
    if (hasFraction(quota)) out.push_back({segno, quota, fairOdds(p.uno)});
  }

  // Under/over: a side of 55% or more, paid above 1,40.
  if (hasUnderOver(p)) {
    const int under = p.under, over = 100 - p.under;
    if (under >= 55 || over >= 55) {
      if (under > over && m.odds(kQUnder) > 1.4)
        out.push_back({QStringLiteral("UNDER"), m.quote[kQUnder], fairOdds(under)});
      else if (under < over && m.odds(kQOver) > 1.4)
        out.push_back({QStringLiteral("OVER"), m.quote[kQOver], fairOdds(p.over)});
    }
  }

  // Goal/no goal: the same rule.
  if (hasGoalNoGoal(p)) {
    const int noGol = p.noGol, gol = 100 - p.noGol;
    if (gol >= 55 || noGol >= 55) {
      if (gol > noGol && m.odds(kQSiGol) > 1.4)
        out.push_back({QStringLiteral("GOL"), m.quote[kQSiGol], fairOdds(gol)});
      else if (gol < noGol && m.odds(kQNoGol) > 1.4)
        out.push_back({QStringLiteral("NOGOL"), m.quote[kQNoGol], fairOdds(noGol)});
    }
  }
  return out;
}

std::vector<Candidate> candidatesUtente(const ScheduleMatch& m, const PredictionResult& p,
                                        const UserThresholds& t) {
  std::vector<Candidate> out;
  if (!hasPrediction(p)) return out;

  const std::array<int, 3> percent = {p.uno, p.ics, p.due};
  const std::array<int, 3> minPercent = {t.P1, t.PX, t.P2};
  const std::array<double, 3> minOdds = {t.Q1, t.QX, t.Q2};
  bool signCounts = false, oddsPass = minOdds[0] <= 0 && minOdds[1] <= 0 && minOdds[2] <= 0;
  for (int k = 0; k < 3; ++k) {
    if (minPercent[k] >= 1 && percent[k] > minPercent[k]) signCounts = true;
    if (minOdds[k] > 0 && m.odds(OddsColumn(k)) > minOdds[k]) oddsPass = true;
  }

  // Single sign: the fixed sign as the engine gives it.
  if (signCounts && oddsPass) {
    const QString segno = p.fissa;
    if (const auto c = columnOf(segno); c && segno.size() == 1)
      out.push_back({segno, m.quote[*c], fairOdds(percentageOf(p, *c))});
  }

  // Double chance: paid above 1,15 (so odds of 1 or less never make a row, moved or not).
  if (signCounts) {
    const QString segno = doubleChanceSign(p.doppia);
    if (!segno.isEmpty() && m.odds(*columnOf(segno)) > 1.15)
      out.push_back({segno, m.quote[*columnOf(segno)], fairOdds(p.uno)});
  }

  // Under/over: judged unless both sides fall short of their minimum; equal sides make no row.
  if (hasUnderOver(p)) {
    const int under = p.under, over = 100 - p.under;
    if (!(under < t.Punder && over < t.Pover)) {
      if (under > over && m.odds(kQUnder) > 1.15)
        out.push_back({QStringLiteral("UNDER"), m.quote[kQUnder], fairOdds(under)});
      else if (under < over && m.odds(kQOver) > 1.15)
        out.push_back({QStringLiteral("OVER"), m.quote[kQOver], fairOdds(p.over)});
    }
  }

  // Goal/no goal: the same.
  if (hasGoalNoGoal(p)) {
    const int noGol = p.noGol, gol = 100 - p.noGol;
    if (!(noGol < t.Pnogol && gol < t.Pgol)) {
      if (gol > noGol && m.odds(kQSiGol) > 1.15)
        out.push_back({QStringLiteral("GOL"), m.quote[kQSiGol], fairOdds(gol)});
      else if (gol < noGol && m.odds(kQNoGol) > 1.15)
        out.push_back({QStringLiteral("NOGOL"), m.quote[kQNoGol], fairOdds(noGol)});
    }
  }
  return out;
}
