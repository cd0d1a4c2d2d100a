// The prediction session: what a fresh session holds, and the systems window calendar's date
// condition with the window loaded or not.
#include "core/PredictionSession.h"

#include <QDate>

#include <gtest/gtest.h>

namespace {

TEST(PredictionSession, StartsInTheStandardModeWithNothingChosen) {
  const PredictionSession s;
  EXPECT_EQ(s.Tipo_Prono, "STANDARD");
  EXPECT_FALSE(s.Usa_VFCalcio);
  EXPECT_EQ(s.Origine_Palinsesto, "");
  EXPECT_EQ(s.DateSelezionate, "");
  EXPECT_FALSE(s.ListaDate_Qry.has_value());
  EXPECT_TRUE(s.DataElaborazione.isNull());
}

TEST(PredictionSession, SystemsCalendarConditionLoadedOrNot) {
  PredictionSession s;
  // Not loaded: a calendar loaded anew has today picked.
  const QString today = QDate::currentDate().toString(QStringLiteral("yyyy/MM/dd"));
  EXPECT_EQ(s.systemsDateCondition(), QStringLiteral("(datac='%1')").arg(today));
  // Loaded with no day picked: no condition at all (the schedule queries then fail).
  s.ListaDate_Qry = QString();
  EXPECT_EQ(s.systemsDateCondition(), "");
  s.ListaDate_Qry = QStringLiteral("(datac='2015/03/05') OR (datac='2015/03/07')");
  EXPECT_EQ(s.systemsDateCondition(), "(datac='2015/03/05') OR (datac='2015/03/07')");
  s.ListaDate_Qry.reset();  // the window unloads
  EXPECT_EQ(s.systemsDateCondition(), QStringLiteral("(datac='%1')").arg(today));
}

}  // namespace
