/*
 * Builds the systems calendar's date condition and holds the program's single shared session.
 */
#include "core/PredictionSession.h"

#include <QDate>

QString PredictionSession::systemsDateCondition() const {
  // A condition that is present but empty is returned as it is.
  if (ListaDate_Qry) return *ListaDate_Qry;
  return QStringLiteral("(datac='%1')")
      .arg(QDate::currentDate().toString(QStringLiteral("yyyy/MM/dd")));
}

PredictionSession& PredictionSession::shared() {
  static PredictionSession session;
  return session;
}
