// The prediction engine: two team keys into the 1X2, under/over and goal/no goal percentages,
// the signs to play, a comment, goal bands and an exact score; and a team's form strength over
// a period. Modes "STANDARD" and "NOVANTAGE" (the session's `Tipo_Prono`). No widgets here.
//
// A prediction is made in two stages: `ElaboraPronostico` reads what it needs (the teams' rows,
// strengths and goal statistics, as the session says where they come from) into one
// `PredictionInputs`, then the pure `computePrediction` turns that into every result, which the
// properties show.
//
// One shared instance serves the board, the analysis tabs and the strength lookup's reference
// date; the systems engine, the prediction card and the form-analysis tab keep their own.
#pragma once

#include "core/PredictionSession.h"
#include "platform/Database.h"

#include <QDateTime>
#include <QString>
#include <QVariant>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>

// The six goal statistics of the two teams, from their first rows.
struct GoalStatistics {
  double underHome = 0, underAway = 0;          // under rates (`StatUnder`, `StatUnder1`/`2`)
  double goalIndexHome = 0, goalIndexAway = 0;  // goal indexes (`Idreti`, `Idreti1`/`2`)
  double averageHome = 0, averageAway = 0;      // average goals (`MediaGol`, `MediaGol1`/`2`)
};

// Everything one prediction reads before it computes. A reading step that failed is an empty
// value: the computation skips it and goes on with what it has (the engine reports no error).
struct PredictionInputs {
  // False when the home team has no row, or the away team none in `vfcalcio`, or a team's rows
  // could not be read: the prediction is then empty.
  bool teamsFound = false;
  // Overall strengths (0 when unknown); empty when the lookup failed.
  std::optional<double> VFh, VFa;
  // Empty when one of the six statistics could not be read as a number.
  std::optional<GoalStatistics> goals;
  bool noVantage = false;       // the session's `Tipo_Prono` is "NOVANTAGE"
  bool ElaboraConData = false;  // the instance's own flag
};

// Everything one prediction yields. All 0 or empty when the teams were not found.
struct PredictionResult {
  int16_t uno = 0, ics = 0, due = 0;  // 1X2 percentages
  int16_t under = 0, over = 0;        // under / over 2.5 goals
  std::array<int16_t, 4> tgol{};      // goal bands 0-1, 2, 3, 4+
  int16_t siGol = 0, noGol = 0;       // goal / no goal
  QString tripla, doppia, fissa;      // signs to play
  QString esatto;                     // exact score
  int commentId = 0;                  // number of the comment text; 0 for none
};

// The prediction from what was read: no database, no text table, no clock.
PredictionResult computePrediction(const PredictionInputs& in);

// The first row of a team the prediction reads: whether there is one, and the columns it reads
// from it, as they stand (read as numbers only when used).
struct TeamRow {
  bool found = false;
  std::array<QVariant, 4> v;
};

class cls_PronosticiEngine {
  struct PassState;

 public:
  // A pass over many matches (the board's prediction pass) while the object lives: the files
  // the engine reads (velmores.db and velmo.db) stay inside one read transaction each, the day
  // and each comment's wording are worked out once, the chosen dates and their statements once.
  // The results are those of predictions made one by one on files that do not change
  // meanwhile. A nested pass on the same engine shares the outer one.
  class Pass {
   public:
    explicit Pass(cls_PronosticiEngine& engine);
    ~Pass();
    Pass(const Pass&) = delete;
    Pass& operator=(const Pass&) = delete;

   private:
    cls_PronosticiEngine& engine_;
    DbReadTransaction res_, main_;
    bool outer_;
  };

  // An engine that reads the given session (the program's session when none is given).
  explicit cls_PronosticiEngine(PredictionSession& session = PredictionSession::shared());
  ~cls_PronosticiEngine();
  // The application-wide shared instance on the program's session, created on first use.
  static cls_PronosticiEngine& shared();

  PredictionSession& session() const { return session_; }

  // Reference date of the chosen schedule (for the shared instance, the session's). Writing it
  // sets `ElaboraConData` to whether the date's text is exactly 10 characters long (a date
  // without time in the "dd/MM/yyyy" form).
  QDateTime DataElaborazione() const;
  void setDataElaborazione(const QDateTime& date);

  // The exact-score step: a score from the double sign, the goal bands, over and under.
  void Calcola_RisultatoEsatto(const QString& Doppia, int Tg1, int Tg2, int Tg3, int Tg4, int Ov100, int Un100);
  // Predicts the match between the two team keys into the result properties below.
  void ElaboraPronostico(const QString& Idspecial1, const QString& Idspecial2);
  // Form strength of a team over a period (dates as the program reads them). Errors of the
  // query or of reading the dates go back to the caller.
  void ElaboraForzaData(const QString& idSpecial, const QString& Datac1, const QString& Datac2);

  QString P_Tripla() const { return result_.tripla; }
  QString P_Doppia() const { return result_.doppia; }
  QString P_Fissa() const { return result_.fissa; }
  QString P_Nota() const { return nota_; }
  QString p_Under() const { return QString::number(result_.under); }
  QString p_Over() const { return QString::number(result_.over); }
  QString P_Uno() const { return QString::number(result_.uno); }
  QString P_Ics() const { return QString::number(result_.ics); }
  QString P_Tgol1() const { return QString::number(result_.tgol[0]); }
  QString P_Tgol2() const { return QString::number(result_.tgol[1]); }
  QString P_Tgol3() const { return QString::number(result_.tgol[2]); }
  QString P_Tgol4() const { return QString::number(result_.tgol[3]); }
  QString P_SiGol() const { return QString::number(result_.siGol); }
  QString P_Nogol() const { return QString::number(result_.noGol); }
  QString P_Due() const { return QString::number(result_.due); }
  QString P_Esatto() const { return result_.esatto; }
  QString VF_TOT() const { return vfTot_; }
  QString VF_CASA() const { return vfCasa_; }
  QString VF_FUORI() const { return vfFuori_; }
  QString VF_TotInco() const { return vfTotInco_; }

  // True when the last reference date written was a plain 10-character date; with it a ratio
  // index of exactly 1 clears the three 1X2 percentages.
  bool ElaboraConData = false;

  // The reading stage of `ElaboraPronostico`: the inputs of the two team keys from the database,
  // as the session says. It may write the session (see core/PredictionSession.h).
  PredictionInputs readInputs(const QString& Idspecial1, const QString& Idspecial2);

  // Number of the comment text for a ratio index and a triple sign.
  static int commentTextId(int R, const QString& tripla);
  // One of the "|"-separated wordings of a comment text: the first on even days of the month,
  // the second on odd days; the first when the chosen one is empty.
  static QString pickWording(const QString& text, int dayOfMonth);
  // The exact score for a double sign, the four goal bands, over and under; empty when none.
  static QString exactScore(const QString& Doppia, int Tg1, int Tg2, int Tg3, int Tg4, int Ov100,
                            int Un100);

 private:
  struct SharedTag {};
  cls_PronosticiEngine(PredictionSession& session, SharedTag);

  // The comment text of a result's comment number (the wording of the day).
  void Calcola_Nota(int commentId);

  PredictionSession& session_;
  bool isShared_ = false;
  QDateTime dataElaborazione_;

  std::unique_ptr<PassState> pass_;  // while a Pass lives
  PredictionResult result_;
  QString nota_;
  QString vfTot_, vfCasa_, vfFuori_, vfTotInco_;
};
