// The prediction engine: two team keys into the 1X2, under/over and goal/no goal percentages,
// the signs to play, a comment, goal bands and an exact score; and a team's form strength over
// a period. Modes "STANDARD" and "NOVANTAGE" (program-wide `Tipo_Prono`). No widgets here.
//
// One shared instance serves the board, the analysis tabs and the strength lookup's reference
// date; the systems engine, the prediction card and the form-analysis tab keep their own.
#pragma once

#include <QDateTime>
#include <QString>

#include <cstdint>
#include <optional>

class Recordset;

class cls_PronosticiEngine {
 public:
  cls_PronosticiEngine();
  // The application-wide shared instance, created on first use.
  static cls_PronosticiEngine& shared();

  // Reference date of the chosen schedule. Writing it sets `ElaboraConData` to whether the
  // date's text is exactly 10 characters long (a date without time in the "dd/MM/yyyy" form).
  QDateTime DataElaborazione() const;
  void setDataElaborazione(const QDateTime& date);

  // The exact-score step: a score from the double sign, the goal bands, over and under.
  void Calcola_RisultatoEsatto(const QString& Doppia, int Tg1, int Tg2, int Tg3, int Tg4, int Ov100, int Un100);
  // Predicts the match between the two team keys into the result properties below.
  void ElaboraPronostico(const QString& Idspecial1, const QString& Idspecial2);
  // Form strength of a team over a period (dates as the program reads them). Errors of the
  // query or of reading the dates go back to the caller.
  void ElaboraForzaData(const QString& idSpecial, const QString& Datac1, const QString& Datac2);

  QString P_Tripla() const { return tripla_; }
  QString P_Doppia() const { return doppia_; }
  QString P_Fissa() const { return fissa_; }
  QString P_Nota() const { return nota_; }
  QString p_Under() const { return QString::number(under_); }
  QString p_Over() const { return QString::number(over_); }
  QString P_Uno() const { return QString::number(uno_); }
  QString P_Ics() const { return QString::number(ics_); }
  QString P_Tgol1() const { return QString::number(tgol_[0]); }
  QString P_Tgol2() const { return QString::number(tgol_[1]); }
  QString P_Tgol3() const { return QString::number(tgol_[2]); }
  QString P_Tgol4() const { return QString::number(tgol_[3]); }
  QString P_SiGol() const { return QString::number(siGol_); }
  QString P_Nogol() const { return QString::number(noGol_); }
  QString P_Due() const { return QString::number(due_); }
  QString P_Esatto() const { return esatto_; }
  QString VF_TOT() const { return vfTot_; }
  QString VF_CASA() const { return vfCasa_; }
  QString VF_FUORI() const { return vfFuori_; }
  QString VF_TotInco() const { return vfTotInco_; }

  // True when the last reference date written was a plain 10-character date; with it a ratio
  // index of exactly 1 clears the three 1X2 percentages.
  bool ElaboraConData = false;

  // Number of the comment text for a ratio index and a triple sign.
  static int commentTextId(int R, const QString& tripla);
  // One of the "|"-separated wordings of a comment text: the first on even days of the month,
  // the second on odd days; the first when the chosen one is empty.
  static QString pickWording(const QString& text, int dayOfMonth);

 private:
  struct GoalInputs {
    double underHome, underAway, goalIndexHome, goalIndexAway, averageHome, averageAway;
  };

  void clearPrediction();
  bool Calcola_UnderOver(const GoalInputs& in);  // false when the figure overflows
  void Calcola_FasceGol(int U, int O);
  void Calcola_GolNoGol(int U, int O);
  void Calcola_Nota(int R, const QString& tripla);

  bool isShared_ = false;
  QDateTime dataElaborazione_;

  QString tripla_, doppia_, fissa_, nota_, esatto_;
  int16_t under_ = 0, over_ = 0, uno_ = 0, ics_ = 0, due_ = 0, siGol_ = 0, noGol_ = 0;
  int16_t tgol_[4] = {0, 0, 0, 0};
  QString vfTot_, vfCasa_, vfFuori_, vfTotInco_;
};
