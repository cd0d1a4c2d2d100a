// The prediction session: what the window that filled the board chose for the predictions of
// its matches (calculation mode, where strengths come from, whose chosen dates, the reference
// date). The prediction engine and the strength lookup take it as a parameter and read it there;
// they write it in two cases only: the engine turns `Usa_VFCalcio` on when the schedule rows carry
// no goal statistics, and an empty `DateSelezionate` is filled once with the reference date.
//
// The program keeps one session (`PredictionSession::shared()`): the open panel, the board, the
// team picker and, later, the systems window write it; the shared engine reads it. A test or a
// second board can make its own and pass it instead.
#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

struct PredictionSession {
  // Calculation mode of the prediction engine: "NOVANTAGE", or anything else for the standard one.
  QString Tipo_Prono = QStringLiteral("STANDARD");
  // True: strengths and goal statistics come from `vfcalcio`; False: from the schedule rows of the
  // chosen dates.
  bool Usa_VFCalcio = false;
  // Whose chosen dates are read: "APRI1" (the open panel) or "FORMSISTEMI" (the systems window).
  // Keeps its value after that window closes.
  QString Origine_Palinsesto;
  // The open panel's `DateSelezionate`: the dates of the opened schedule, each followed by "|"
  // (for example "15/03/2024|16/03/2024|").
  QString DateSelezionate;
  // The systems window calendar's `ListaDate_Qry` while that window is loaded (it writes it as its
  // picked days change, and clears it as it unloads): the SQL condition on `datac` of the picked
  // days, for example "(datac='2015/03/05') OR (datac='2015/03/07')"; empty when no day is picked.
  std::optional<QString> ListaDate_Qry;
  // The reference date of the schedule on the board: the shared engine's `DataElaborazione`
  // (null until the open panel or the systems window sets it).
  QDateTime DataElaborazione;

  // The systems window calendar's condition: the one it wrote, or, with the window not loaded,
  // the one a freshly loaded calendar gives (today picked), as reaching a closed window's
  // calendar loads it anew.
  QString systemsDateCondition() const;

  // The program's session, created on first use.
  static PredictionSession& shared();
};
