#include "prediction/cls_PronosticiEngine.h"

#include "core/Clock.h"
#include "core/Connections.h"
#include "core/Helpers.h"
#include "core/Locale.h"
#include "core/Lookups.h"
#include "core/Texts.h"

#include <QDate>
#include <QHash>
#include <QStringList>

#include <cmath>
#include <limits>
#include <type_traits>

namespace {

// Rounding to the nearest whole number, halves to the even one.
double nearest(double x) { return std::nearbyint(x); }
// Rounding to one or two decimals, halves to the even one (scaled, as the program always did).
double nearest(double x, int decimals) {
  const double scale = decimals == 1 ? 10.0 : 100.0;
  return std::nearbyint(x * scale) / scale;
}

// Whether a whole-number result fits the engine's 16-bit percentages; an overflowing value is
// a failed step, which leaves the target as it was.
bool fitsInt16(double x) {
  return std::isfinite(x) && x >= std::numeric_limits<int16_t>::min() && x <= std::numeric_limits<int16_t>::max();
}

bool storeInt16(double x, int16_t& target) {
  if (!fitsInt16(x)) return false;
  target = static_cast<int16_t>(x);
  return true;
}

// The home schedule row's goal statistic compared with 0: Null never equals 0, an empty text
// does, a text that is no number is a failed read (thrown).
bool equalsZero(const QVariant& value) {
  if (value.isNull()) return false;
  return numberOf(value) == 0;
}

// One reading step of a prediction: its value, or no value when the step failed. The engine
// reports no error: a failed step is skipped and the prediction goes on with what it has. The
// failures meant are those the data layers raise (a statement that fails, a field that is
// missing, Null or no number, a key that cannot be split); anything else is a fault of the
// program and goes up to the caller.
template <class Step>
auto attempt(Step&& step) -> std::optional<std::invoke_result_t<Step>> {
  try {
    return step();
  } catch (const DbError&) {
  } catch (const HelperError&) {
  }
  return std::nullopt;
}

// The comment of the "NOVANTAGE" mode, whatever the ratio index.
constexpr int kNoVantageComment = 2110;

// Under 2.5 goals from the goal statistics (over is 100 minus it); no value when the figure
// overflows, which skips the goal markets.
std::optional<int16_t> Calcola_UnderOver(const GoalStatistics& in) {
  const double A = nearest((in.underHome + in.underAway) / 2, 1);
  const double D = A < 77 ? 77 - A : 0;
  const double gap = in.goalIndexHome - in.goalIndexAway;
  double E = gap * gap * 100;
  if (E > D) E = std::sqrt(E);
  if (E > 77) E = 77;
  double U1;
  if (E > A) {
    U1 = A - (E - A);
  } else {
    const double M = nearest((in.averageHome + in.averageAway) / 2, 1);
    U1 = M > 2 ? A - E : A + E;
  }
  int16_t U = 0;
  if (!storeInt16(nearest(U1), U)) return std::nullopt;
  if (U > 77) {
    int t = U - 77;
    if (t > 23) t = 23;
    U = static_cast<int16_t>(nearest(77 - t / 9.0));
  }
  if (U < 23) {
    if (U < 1) U = 1;
    U = static_cast<int16_t>(nearest(23 + (23 - U) / 9.0));
  }
  return U;
}

// The four goal bands (0-1, 2, 3, 4+ goals) from under and over.
std::array<int16_t, 4> Calcola_FasceGol(int U, int O) {
  double T1, T3;
  if (U - O > 0) {
    T1 = std::floor(55 - (100 - U) * 0.65);
    T3 = std::floor((100 - U) * 0.55);
  } else {
    T1 = std::floor(22.5 - (50 - U) * 0.45);
    T3 = std::floor((50 - U) * 0.35 + 27.5);
  }
  const double T2 = U - T1;
  const double T4 = 100 - (T1 + T2 + T3);
  return {static_cast<int16_t>(T1), static_cast<int16_t>(T2), static_cast<int16_t>(T3),
          static_cast<int16_t>(T4)};
}

// No goal from under and over (goal is 100 minus it).
int16_t Calcola_GolNoGol(int U, int O) {
  if (U > 50) return static_cast<int16_t>(nearest(U - (U * 16) / 100.0 + (O * 16) / 100.0));
  if (U < 50) return static_cast<int16_t>(nearest(U + (O * 16) / 100.0 - (U * 16) / 100.0));
  return 50;
}

// A strength text of the form-strength calculator: two decimals at most, in the program's
// number format ("53,3").
QString strengthText(double value) { return LocaleService::formatNumber(nearest(value, 2)); }

// The number at the start of a text ("2", "2a" → 2; "" → 0), as goals are compared.
double leadingNumber(const QString& text) {
  const QString t = text.trimmed();
  int i = 0;
  if (i < t.size() && (t[i] == QLatin1Char('-') || t[i] == QLatin1Char('+'))) ++i;
  while (i < t.size() && (t[i].isDigit() || t[i] == QLatin1Char('.'))) ++i;
  bool ok = false;
  const double v = t.left(i).toDouble(&ok);
  return ok ? v : 0;
}

bool isNumeric(const QString& text) { return LocaleService::parseNumber(text).has_value(); }

}  // namespace

cls_PronosticiEngine::cls_PronosticiEngine(PredictionSession& session) : session_(session) {}

cls_PronosticiEngine::cls_PronosticiEngine(PredictionSession& session, SharedTag)
    : session_(session), isShared_(true) {}

cls_PronosticiEngine& cls_PronosticiEngine::shared() {
  static cls_PronosticiEngine* instance =
      new cls_PronosticiEngine(PredictionSession::shared(), SharedTag{});
  return *instance;
}

QDateTime cls_PronosticiEngine::DataElaborazione() const {
  return isShared_ ? session_.DataElaborazione : dataElaborazione_;
}

void cls_PronosticiEngine::setDataElaborazione(const QDateTime& date) {
  ElaboraConData = false;
  if (isShared_)
    session_.DataElaborazione = date;
  else
    dataElaborazione_ = date;
  if (dateValueText(date).size() == 10) ElaboraConData = true;
}

void cls_PronosticiEngine::ElaboraPronostico(const QString& Idspecial1, const QString& Idspecial2) {
  // Everything this call computes starts at 0 or empty, the goal markets included: a match never
  // shows figures left over from the previous one.
  result_ = computePrediction(readInputs(Idspecial1, Idspecial2));
  Calcola_Nota(result_.commentId);
}

// What a pass keeps (see cls_PronosticiEngine::Pass).
struct cls_PronosticiEngine::PassState {
  int day = 0;                // the day of the month the wordings are chosen by
  QHash<int, QString> notes;  // comment number -> the day's wording
  LookupCache lookups;        // the chosen dates and their statements
  QString rowSql[2];          // the schedule row statements for the dates' number
  int rowSqlDates = -1;
};

namespace {

// The first row's columns the prediction reads: in `vfcalcio` StatUnder, IdReti, MediaGol; in
// the schedule rows the side's statunder, idreti, mediagol, and for the home row idreti2 too.
TeamRow firstRow(DbQuery& q, int columns) {
  TeamRow row;
  if (!q.next()) return row;
  row.found = true;
  for (int i = 0; i < columns; ++i) row.v[size_t(i)] = q.value(i);
  return row;
}

// Field `i` of a team key split at "-", as Get_Campo gives it: empty past the last one.
QStringView keyField(QStringView key, int i) {
  qsizetype from = 0;
  for (int k = 0; k < i; ++k) {
    const qsizetype dash = key.indexOf(QLatin1Char('-'), from);
    if (dash < 0) return {};
    from = dash + 1;
  }
  const qsizetype dash = key.indexOf(QLatin1Char('-'), from);
  return key.mid(from, dash < 0 ? -1 : dash - from);
}

TeamRow readVfcalcioRow(QStringView team, QStringView champ) {
  static const QString sql = QStringLiteral(
      "SELECT StatUnder,IdReti,MediaGol FROM vfcalcio WHERE idsquadra=? AND idcampionato=?");
  DbQuery q(Db_Res(), sql);
  q.bind(1, team).bind(2, champ);
  return firstRow(q, 3);
}

}  // namespace

cls_PronosticiEngine::Pass::Pass(cls_PronosticiEngine& engine)
    : engine_(engine), res_(Db_Res()), main_(Db_Main()), outer_(!engine.pass_) {
  if (!outer_) return;
  engine_.pass_ = std::make_unique<PassState>();
  engine_.pass_->day = Oggi().day();
  engine_.pass_->lookups.ricordaForze = false;  // a board names each team once
}

cls_PronosticiEngine::Pass::~Pass() {
  if (outer_) engine_.pass_.reset();
}

cls_PronosticiEngine::~cls_PronosticiEngine() = default;

PredictionInputs cls_PronosticiEngine::readInputs(const QString& Idspecial1,
                                                  const QString& Idspecial2) {
  PredictionSession& s = session_;
  PassState* pass = pass_.get();
  PredictionInputs in;

  // 1. Keys (as Get_Campo splits them at "-", read in place).
  const QStringView homeTeam = keyField(Idspecial1, 1);
  const QStringView homeChamp = keyField(Idspecial1, 0);
  const QStringView awayTeam = keyField(Idspecial2, 1);
  const QStringView awayChamp = keyField(Idspecial2, 0);

  // 2. The teams' rows, from `vfcalcio` or from the schedule rows of the chosen dates. A query
  // that fails leaves its row unread (no value).
  std::optional<TeamRow> home, away;
  auto readVfcalcio = [&] {
    home = attempt([&] { return readVfcalcioRow(homeTeam, homeChamp); });
    away = attempt([&] { return readVfcalcioRow(awayTeam, awayChamp); });
  };
  if (s.Usa_VFCalcio) {
    readVfcalcio();
  } else {
    // The engine fills an empty list of chosen dates with the reference day alone, without the
    // time of day the strength lookup would write.
    if (s.Origine_Palinsesto == QLatin1String("APRI1") && s.DateSelezionate.isEmpty() &&
        s.DataElaborazione.isValid())
      s.DateSelezionate = LocaleService::formatDate(s.DataElaborazione.date()) + QLatin1Char('|');
    // No valid date condition (no dates, no origin): both schedule queries fail.
    std::optional<QStringList> ownDates;
    const QStringList* dates = nullptr;
    if (pass) {
      dates = attempt([&] { return &chosenScheduleDates(s, pass->lookups); }).value_or(nullptr);
    } else {
      ownDates = attempt([&] { return chosenScheduleDates(s); });
      if (ownDates) dates = &*ownDates;
    }
    if (dates) {
      QString ownSql[2];
      QString* sql = ownSql;
      if (pass) {
        sql = pass->rowSql;
        if (pass->rowSqlDates != int(dates->size())) sql[0].clear();
        pass->rowSqlDates = int(dates->size());
      }
      if (sql[0].isEmpty()) {
        const QString condition = dateConditionSql(int(dates->size()));
        sql[0] = QStringLiteral(
                     "SELECT statunder1,idreti1,mediagol1,idreti2 FROM palinsesti"
                     " WHERE idcasa=? AND idcampionato=? AND ") +
                 condition;
        sql[1] = QStringLiteral(
                     "SELECT statunder2,idreti2,mediagol2 FROM palinsesti"
                     " WHERE idospite=? AND idcampionato=? AND ") +
                 condition;
      }
      auto scheduleRow = [&](const QString& query, QStringView team, QStringView champ,
                             int columns) {
        return attempt([&] {
          DbQuery q(Db_Main(), query);
          q.bind(1, team).bind(2, champ);
          int i = 3;
          for (const QString& d : *dates) q.bind(i++, d);
          return firstRow(q, columns);
        });
      };
      home = scheduleRow(sql[0], homeTeam, homeChamp, 4);
      away = scheduleRow(sql[1], awayTeam, awayChamp, 3);
    }
    // Schedule rows without goal statistics, or a failed read, switch to `vfcalcio` for good.
    // A query that succeeds without rows switches nothing (the match is then cleared below).
    bool switchSource = false;
    if (!home) {
      switchSource = true;
    } else if (home->found) {
      // Both statistics are read (idreti1, idreti2): a failure of either switches.
      const std::optional<bool> noStatistics = attempt([&] {
        const bool zero1 = equalsZero(home->v[1]);
        const bool zero2 = equalsZero(home->v[3]);
        return zero1 && zero2;
      });
      switchSource = noStatistics.value_or(true);
    }
    if (switchSource) {
      s.Usa_VFCalcio = true;
      readVfcalcio();
    }
  }

  // 3. Presence: a team without its row gives an empty prediction.
  if (!home || !away || !home->found || (!away->found && s.Usa_VFCalcio)) return in;
  in.teamsFound = true;

  // 4. Strengths (home on side 1, away on side 2).
  LookupCache* lookups = pass ? &pass->lookups : nullptr;
  in.VFh = attempt([&] { return Get_VF_Squadra(s, Idspecial1, 2, false, 1, lookups); });
  in.VFa = attempt([&] { return Get_VF_Squadra(s, Idspecial2, 2, false, 2, lookups); });

  // The mode, the flag and the goal statistics are read after the strengths: the strength lookup
  // lets window events run.
  in.noVantage = s.Tipo_Prono == QLatin1String("NOVANTAGE");
  in.ElaboraConData = ElaboraConData;

  // 8. Goal statistics from the first home and away rows, in the order statunder, idreti,
  // mediagol (the away rows may have none in the schedule mode: then they cannot be read).
  in.goals = attempt([&] {
    auto field = [](const TeamRow& row, int i) {
      if (!row.found) throw HelperError(3021, QStringLiteral("No current record"));
      return numberOf(row.v[size_t(i)]);
    };
    GoalStatistics g;
    g.underHome = field(*home, 0);
    g.underAway = field(*away, 0);
    g.goalIndexHome = field(*home, 1);
    g.goalIndexAway = field(*away, 1);
    g.averageHome = field(*home, 2);
    g.averageAway = field(*away, 2);
    return g;
  });
  return in;
}

PredictionResult computePrediction(const PredictionInputs& in) {
  PredictionResult out;
  // 3. A team without its row: everything stays 0 or empty.
  if (!in.teamsFound) return out;

  // 4. An unknown (0) strength, or one that could not be read, counts as 1.
  double VFh = in.VFh.value_or(0);
  double VFa = in.VFa.value_or(0);
  if (VFh == 0) VFh = 1;
  if (VFa == 0) VFa = 1;

  // 5. Ratio index and the standard percentages.
  double r = VFh / VFa;
  if (r > 2) r = 2;
  double P1 = std::floor(62 - (2 - r) * 26);
  double PX = std::floor((2 - r) * 8 + 28);
  double P2 = 100 - (P1 + PX);
  double R = std::floor(r * 100);
  if (VFh == 1 && VFa == 1) {
    P1 = 36;
    PX = 36;
    P2 = 28;
    R = 100;
  }

  // 6. No home advantage: the favourite is rated the same at home or away.
  if (in.noVantage) {
    if (VFh > VFa) {
      r = VFh / VFa;
      if (r > 2) r = 2;
      P1 = std::floor(62 - (2 - r) * 28);
      PX = std::floor((2 - r) * 11 + 22);
      P2 = 100 - (P1 + PX);
      R = std::floor(r * 100);
    } else if (VFh < VFa) {
      r = VFa / VFh;
      if (r > 2) r = 2;
      P2 = std::floor(62 - (2 - r) * 28);
      PX = std::floor((2 - r) * 11 + 22);
      P1 = 100 - (P2 + PX);
      R = std::floor(r * 100);
    } else {
      P1 = 34;
      PX = 32;
      P2 = 34;
    }
  }

  // 7. The 1X2 percentages (an overflowing one stays 0); a ratio index of 1 on a dated schedule
  // leaves them empty.
  storeInt16(nearest(P1), out.uno);
  storeInt16(nearest(PX), out.ics);
  storeInt16(nearest(P2), out.due);
  if (R == 1 && in.ElaboraConData) out.uno = out.ics = out.due = 0;

  // 8. Goal markets; statistics that could not be read leave them all 0, and so does an under
  // figure that overflows.
  if (in.goals) {
    if (const std::optional<int16_t> U = Calcola_UnderOver(*in.goals)) {
      out.under = *U;
      out.over = static_cast<int16_t>(100 - *U);
      out.tgol = Calcola_FasceGol(out.under, out.over);
      out.noGol = Calcola_GolNoGol(out.under, out.over);
      out.siGol = static_cast<int16_t>(100 - out.noGol);
    }
  }

  // 9. Signs by the ratio index, then, without home advantage, by the favourite's percentage.
  QString T, D;
  if (R > 125) {
    if (P1 > PX && P1 > P2) T = D = QStringLiteral("1");
  } else if (R >= 101) {
    T = QStringLiteral("1X");
    D = QStringLiteral("1");
  } else if (R >= 81) {
    if (P1 >= P2) T = QStringLiteral("X12"), D = QStringLiteral("1X");
    if (P1 < P2) T = QStringLiteral("X21"), D = QStringLiteral("X2");
    if (P2 - P1 < 2) T = QStringLiteral("X12"), D = QStringLiteral("X1");
  } else if (R >= 71) {
    if (P1 >= P2) T = QStringLiteral("X21"), D = QStringLiteral("1X");
    if (P1 < P2) T = QStringLiteral("X21"), D = QStringLiteral("X2");
  } else if (R >= 61) {
    if (P1 >= P2) T = QStringLiteral("X21"), D = QStringLiteral("1X");
    if (P1 < P2) T = QStringLiteral("2X1"), D = QStringLiteral("X2");
  } else if (R >= 51) {
    if (P1 >= P2) T = QStringLiteral("2X1"), D = QStringLiteral("X1");
    if (P1 < P2) T = QStringLiteral("X2"), D = QStringLiteral("2");
    if (P2 - P1 >= 3) T = QStringLiteral("X2"), D = QStringLiteral("2");
  } else if (R >= 21) {
    if (P1 < P2) T = QStringLiteral("2X"), D = QStringLiteral("2");
  } else if (R < 21) {
    T = D = QStringLiteral("2");
  }
  if (in.noVantage) {
    auto byFavourite = [&](double F, const char* one, const char* oneX, const char* xOneTwo, const char* xOne,
                           const char* oneTwoX, const char* oneTwo) {
      if (F > 49) T = D = QString::fromLatin1(one);
      else if (F >= 45 && F <= 49) T = QString::fromLatin1(oneX), D = QString::fromLatin1(one);
      else if (F >= 40 && F <= 44) T = QString::fromLatin1(xOneTwo), D = QString::fromLatin1(xOne);
      else if (F >= 33 && F <= 39) T = QString::fromLatin1(oneTwoX), D = QString::fromLatin1(oneTwo);
    };
    if (P1 > P2)
      byFavourite(P1, "1", "1X", "X12", "X1", "12X", "12");
    else if (P2 > P1)
      byFavourite(P2, "2", "2X", "X21", "X2", "21X", "21");
    else
      T = QStringLiteral("12X"), D = QStringLiteral("12");
  }

  // 10. Comment: by the ratio index and the triple sign (none when the index overflows); without
  // home advantage, the fixed text of that mode.
  if (in.noVantage)
    out.commentId = kNoVantageComment;
  else if (fitsInt16(nearest(R)))
    out.commentId = cls_PronosticiEngine::commentTextId(static_cast<int>(nearest(R)), T);

  // 11. Sign properties by the length of the triple sign.
  switch (T.size()) {
    case 1: out.tripla = out.doppia = out.fissa = T; break;
    case 2:
      out.tripla = out.doppia = T;
      out.fissa = T.left(1);
      break;
    case 3:
      out.tripla = T;
      out.doppia = D;
      out.fissa = T.left(1);
      break;
    default:
      break;
  }

  // 12. Exact score.
  out.esatto = cls_PronosticiEngine::exactScore(out.doppia, out.tgol[0], out.tgol[1], out.tgol[2],
                                                out.tgol[3], out.over, out.under);
  return out;
}

void cls_PronosticiEngine::Calcola_RisultatoEsatto(const QString& Doppia, int Tg1, int Tg2, int Tg3, int Tg4, int Ov100,
                                                   int Un100) {
  result_.esatto = exactScore(Doppia, Tg1, Tg2, Tg3, Tg4, Ov100, Un100);
}

QString cls_PronosticiEngine::exactScore(const QString& Doppia, int Tg1, int Tg2, int Tg3, int Tg4,
                                         int Ov100, int Un100) {
  static const QStringList handled = {"1", "1X", "X1", "X2", "2X", "2"};
  if (!handled.contains(Doppia)) return QString();
  QString band;
  if (Tg1 >= Tg2 && Tg1 >= Tg3 && Tg1 >= Tg4) band = QStringLiteral("0-1");
  if (Tg2 >= Tg1 && Tg2 >= Tg3 && Tg2 >= Tg4) band = QStringLiteral("2");
  if (Tg3 >= Tg1 && Tg3 >= Tg2 && Tg3 >= Tg4) band = QStringLiteral("3");
  if (Tg4 >= Tg1 && Tg4 >= Tg2 && Tg4 >= Tg3) band = QStringLiteral("4+");

  auto over = [&](int from, int to) { return Ov100 >= from && Ov100 <= to; };
  auto level = [&] { return Un100 >= 50 && Ov100 <= 55; };  // under 50 or more, over 55 or less
  auto underish = [&] { return Un100 >= 56; };              // under 56 or more
  const bool b01 = band == QLatin1String("0-1"), b2 = band == QLatin1String("2"), b3 = band == QLatin1String("3"),
             b4 = band == QLatin1String("4+");
  QString s;
  auto set = [&](bool cond, const char* score) {
    if (cond) s = QString::fromLatin1(score);
  };

  if (Doppia == QLatin1String("1")) {
    set(b01, "1-0");
    set(b2, "2-0");
    set(b3 && over(50, 65), "2-1");
    set(b3 && Ov100 >= 66, "3-0");
    set(b4 && over(50, 54), "3-1");
    set(b4 && over(55, 64), "4-0");
    set(b4 && over(65, 99), "3-2");
  } else if (Doppia == QLatin1String("1X")) {
    set(b01 && level(), "1-0");
    set(b01 && underish(), "0-0");
    set(b2 && level(), "2-0");
    set(b2 && underish(), "1-1");
    set(b3 && over(50, 65), "2-1");
    set(b3 && Ov100 >= 66, "3-0");
    set(b4 && over(50, 55), "3-1");
    set(b4 && over(56, 58), "2-2");
    set(b4 && over(59, 65), "3-2");
    set(b4 && over(66, 70), "4-0");
    set(b4 && Ov100 >= 70, "4-1");
  } else if (Doppia == QLatin1String("X1")) {
    set(b01 && level(), "0-0");
    set(b01 && underish(), "1-0");
    set(b2 && level(), "1-1");
    set(b2 && underish(), "2-0");
    set(b3 && over(50, 65), "2-1");
    set(b3 && Ov100 >= 66, "3-0");
    set(b4 && over(50, 59), "2-2");
    set(b4 && over(60, 69), "2-2");
    set(b4 && over(70, 74), "3-2");
    set(b4 && over(75, 77), "4-1");
    set(b4 && Ov100 >= 78, "4-0");
  } else if (Doppia == QLatin1String("X2")) {
    set(b01 && level(), "0-0");
    set(b01 && underish(), "0-1");
    set(b2 && level(), "1-1");
    set(b2 && underish(), "0-2");
    set(b3 && over(50, 65), "1-2");
    set(b3 && Ov100 >= 66, "0-3");
    set(b4 && over(50, 55), "2-2");
    set(b4 && over(56, 58), "1-3");
    set(b4 && over(59, 62), "0-4");
    set(b4 && over(63, 65), "2-3");
    set(b4 && over(66, 68), "1-4");
    set(b4 && over(69, 72), "3-3");
    set(b4 && over(73, 75), "2-4");
    set(b4 && over(76, 78), "3-4");
    set(b4 && Ov100 >= 79, "4-4");
  } else if (Doppia == QLatin1String("2X")) {
    set(b01 && level(), "0-1");
    set(b01 && underish(), "0-0");
    set(b2 && level(), "0-2");
    set(b2 && underish(), "1-1");
    set(b3 && over(50, 65), "0-3");
    set(b3 && Ov100 >= 66, "1-2");
    set(b4 && over(50, 65), "1-3");
    set(b4 && over(66, 68), "0-4");
    set(b4 && Ov100 >= 69, "2-2");
  } else {  // "2"
    set(b01, "0-1");
    set(b2, "0-2");
    set(b3 && over(50, 65), "1-2");
    set(b3 && Ov100 >= 66, "0-3");
    set(b4 && over(50, 55), "1-3");
    set(b4 && over(56, 58), "0-4");
    set(b4 && over(63, 65), "1-4");
    set(b4 && over(66, 68), "2-3");
    set(b4 && over(70, 71), "2-3");
    set(b4 && over(73, 75), "2-4");
    set(b4 && over(76, 78), "3-4");
  }
  return s;
}

int cls_PronosticiEngine::commentTextId(int R, const QString& tripla) {
  int n = 317;
  if (R > 150) n = 318;
  if (R == 150) n = 319;
  if (R == 149) n = 320;
  if (R == 148) n = 321;
  if (R == 147) n = 316;
  if (R <= 146 && R >= 80) n = 322 + (146 - R);
  if (R == 79 || R == 78) n = 389;
  if (R <= 77 && R >= 71) n = 390 + (77 - R);
  if (R < 72) {
    if (tripla == QLatin1String("X21")) n = 397;
    if (tripla == QLatin1String("2X1")) n = 398;
    if (tripla == QLatin1String("X2")) n = 399;
    if (tripla == QLatin1String("2X")) n = 400;
    if (tripla == QLatin1String("2")) n = 401;
  }
  return n;
}

QString cls_PronosticiEngine::pickWording(const QString& text, int dayOfMonth) {
  const QStringList pieces = (text + QLatin1Char('|')).split(QLatin1Char('|'));
  const QString chosen = pieces.value(dayOfMonth % 2);
  return chosen.isEmpty() ? pieces.value(0) : chosen;
}

void cls_PronosticiEngine::Calcola_Nota(int commentId) {
  if (commentId == 0) {
    nota_.clear();
    return;
  }
  if (pass_) {
    const auto it = pass_->notes.constFind(commentId);
    if (it != pass_->notes.constEnd()) {
      nota_ = it.value();
      return;
    }
  }
  if (commentId == kNoVantageComment)
    nota_ =
        Get_Testo(kNoVantageComment, QStringLiteral("il pronostico LIVE non prevede nessuna NOTA"));
  else
    nota_ = pickWording(Get_Testo(commentId), pass_ ? pass_->day : Oggi().day());
  if (pass_) pass_->notes.insert(commentId, nota_);
}

void cls_PronosticiEngine::ElaboraForzaData(const QString& idSpecial, const QString& Datac1, const QString& Datac2) {
  // The date boxes still show their placeholders: nothing to rate yet.
  if (Datac1 == Get_Testo(405, QStringLiteral("inizio")) || Datac2 == Get_Testo(406, QStringLiteral("Fine"))) return;

  const QString idSquadra = Get_Campo(1, idSpecial, QStringLiteral("-"));
  const QString idCampionato = Get_Campo(0, idSpecial, QStringLiteral("-"));
  const QString from = sqlDate(Datac1);
  const QString to = sqlDate(Datac2);

  Recordset rs = Db_Pub().OpenRecordset(
      QStringLiteral("SELECT * FROM calendario WHERE segnoc<>'' AND idcampionato=? AND (idsq1=? OR idsq2=?) "
                     "AND datac>=? AND datac<=?"),
      {idCampionato, idSquadra, idSquadra, from, to});

  int N = 0, M = 0;
  int homeWins = 0, homeLosses = 0, homeDraws = 0, awayWins = 0, awayLosses = 0, awayDraws = 0;
  for (; !rs.EOF_(); rs.MoveNext()) {
    ++N;
    const QString idsq1 = Valore_Stringa(rs.Field(QStringLiteral("Idsq1")));
    const QString idsq2 = Valore_Stringa(rs.Field(QStringLiteral("Idsq2")));
    const QString gol1 = Valore_Stringa(rs.Field(QStringLiteral("Gol1c")));
    const QString gol2 = Valore_Stringa(rs.Field(QStringLiteral("Gol2c")));
    if (!isNumeric(gol1) && !isNumeric(gol2)) continue;  // a sign without goals
    const double g1 = leadingNumber(gol1), g2 = leadingNumber(gol2);
    if (idsq1 == idSquadra) {
      ++M;
      if (g1 > g2) ++homeWins;
      else if (g1 < g2) ++homeLosses;
      else ++homeDraws;
    }
    if (idsq2 == idSquadra) {
      ++M;
      if (g2 > g1) ++awayWins;
      else if (g2 < g1) ++awayLosses;
      else ++awayDraws;
    }
  }
  (void)homeLosses;  // a home loss earns nothing

  const int P = 8 * awayWins + 6 * homeWins + 4 * awayDraws + 3 * homeDraws + 1 * awayLosses;
  double tot = 0, casa = 0, fuori = 0;
  if (P > 1) {
    tot = std::floor(P * 100 / double(5 * M) * 10) / 10;
    casa = std::floor((3 * homeDraws + 6 * homeWins) * 100 / double(5 * M) * 10) / 10;
    fuori = tot - casa;
  }
  vfTot_ = strengthText(tot);
  vfCasa_ = strengthText(casa);
  vfFuori_ = strengthText(fuori);
  vfTotInco_ = QString::number(N);
}
