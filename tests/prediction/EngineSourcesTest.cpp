// Where the engine takes its figures from: `vfcalcio` or the schedule rows of the chosen dates,
// the switch between them, the reference date, and predictions that cannot be made.
#include "prediction/cls_PronosticiEngine.h"

#include "EngineFixture.h"
#include "core/Locale.h"

#include <sqlcipher/sqlite3.h>

#include <optional>
#include <vector>

class EngineSourcesTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    // In `vfcalcio` both teams are 60 with the default goal figures (under 55): 36 / 36 / 28.
    addTeam(1, 60.0);
    addTeam(2, 60.0);
    // On 15/03/2024 the schedule rates them 80 v 40 (62 / 28 / 10) with under 50 / 60, goal
    // index 1.2 / 0.8, average goals 2.6: under 39. On 16/03/2024, 40 v 80: 23 / 40 / 37.
    addScheduleRow({"2024/03/15", 1, 2, 80.0, 40.0});
    addScheduleRow({"2024/03/16", 1, 2, 40.0, 80.0});
    session().Usa_VFCalcio = false;
    session().Origine_Palinsesto = QStringLiteral("APRI1");
  }

  static void expectCleared(const cls_PronosticiEngine& e) {
    for (const QString& v : {e.P_Uno(), e.P_Ics(), e.P_Due(), e.p_Under(), e.p_Over(), e.P_SiGol(), e.P_Nogol(),
                             e.P_Tgol1(), e.P_Tgol2(), e.P_Tgol3(), e.P_Tgol4()})
      EXPECT_EQ(v, "0");
    for (const QString& v : {e.P_Tripla(), e.P_Doppia(), e.P_Fissa(), e.P_Nota(), e.P_Esatto()}) EXPECT_EQ(v, "");
  }
};

TEST_F(EngineSourcesTest, StrengthsFromTheScheduleRowsOfTheChosenDates) {
  session().DateSelezionate = QStringLiteral("15/03/2024|");
  cls_PronosticiEngine engine;
  engine.ElaboraPronostico(key(1), key(2));
  EXPECT_EQ(engine.P_Uno(), "62");
  EXPECT_EQ(engine.P_Ics(), "28");
  EXPECT_EQ(engine.P_Due(), "10");
  EXPECT_EQ(engine.p_Under(), "39");
  EXPECT_EQ(engine.P_Nogol(), "43");
  EXPECT_FALSE(session().Usa_VFCalcio);

  session().DateSelezionate = QStringLiteral("16/03/2024|");
  engine.ElaboraPronostico(key(1), key(2));
  EXPECT_EQ(engine.P_Uno(), "23");
  EXPECT_EQ(engine.P_Ics(), "40");
  EXPECT_EQ(engine.P_Due(), "37");
}

TEST_F(EngineSourcesTest, SystemsWindowDatesWhenItOpenedTheSchedule) {
  session().Origine_Palinsesto = QStringLiteral("FORMSISTEMI");
  session().ListaDate_Qry = QStringLiteral("(datac='2024/03/16')");
  cls_PronosticiEngine engine;
  engine.ElaboraPronostico(key(1), key(2));
  EXPECT_EQ(engine.P_Uno(), "23");
  EXPECT_FALSE(session().Usa_VFCalcio);

  // No day picked: the schedule queries fail and the engine turns to `vfcalcio`.
  session().ListaDate_Qry = QString();
  engine.ElaboraPronostico(key(1), key(2));
  EXPECT_EQ(engine.P_Uno(), "36");
  EXPECT_TRUE(session().Usa_VFCalcio);
}

TEST_F(EngineSourcesTest, RowsWithoutGoalStatisticsSwitchToVfcalcioForGood) {
  addScheduleRow({"2024/03/17", 1, 2, 80.0, 40.0, 50.0, 60.0, 0.0, 0.0});
  session().DateSelezionate = QStringLiteral("17/03/2024|");
  cls_PronosticiEngine engine;
  engine.ElaboraPronostico(key(1), key(2));
  EXPECT_TRUE(session().Usa_VFCalcio);
  EXPECT_EQ(engine.P_Uno(), "36");
  EXPECT_EQ(engine.p_Under(), "55");

  // Later calls, even on dates whose rows are complete, keep to `vfcalcio`.
  session().DateSelezionate = QStringLiteral("15/03/2024|");
  engine.ElaboraPronostico(key(1), key(2));
  EXPECT_EQ(engine.P_Uno(), "36");
}

TEST_F(EngineSourcesTest, FailingScheduleQuerySwitchesToVfcalcio) {
  session().Origine_Palinsesto.clear();  // no origin: no date condition, the queries fail
  cls_PronosticiEngine engine;
  engine.ElaboraPronostico(key(1), key(2));
  EXPECT_TRUE(session().Usa_VFCalcio);
  EXPECT_EQ(engine.P_Uno(), "36");
}

TEST_F(EngineSourcesTest, ScheduleWithoutTheHomeTeamClearsWithoutSwitching) {
  session().DateSelezionate = QStringLiteral("15/03/2024|");
  cls_PronosticiEngine engine;
  engine.ElaboraPronostico(key(1), key(2));
  ASSERT_EQ(engine.p_Over(), "61");
  session().DateSelezionate = QStringLiteral("18/03/2024|");  // a date without rows
  engine.ElaboraPronostico(key(1), key(2));
  EXPECT_FALSE(session().Usa_VFCalcio);
  expectCleared(engine);
}

TEST_F(EngineSourcesTest, EmptyChosenDatesTakeTheSharedReferenceDate) {
  cls_PronosticiEngine::shared().setDataElaborazione(QDateTime(QDate(2024, 3, 15), QTime(0, 0)));
  cls_PronosticiEngine engine;  // a private instance reads the shared reference date too
  engine.ElaboraPronostico(key(1), key(2));
  EXPECT_EQ(session().DateSelezionate, "15/03/2024|");
  EXPECT_EQ(engine.P_Uno(), "62");

  // A reference date with a time of day: the engine writes the day alone, in the short form.
  session().DateSelezionate = QString();
  cls_PronosticiEngine::shared().setDataElaborazione(QDateTime(QDate(2024, 3, 16), QTime(10, 30)));
  engine.ElaboraPronostico(key(1), key(2));
  EXPECT_EQ(session().DateSelezionate, "16/03/2024|");
  EXPECT_EQ(engine.P_Uno(), "23");
}

TEST_F(EngineSourcesTest, ZeroScheduleStrengthFallsBackToVfcalcio) {
  addScheduleRow({"2024/03/19", 1, 2, 0.0, 40.0});
  session().DateSelezionate = QStringLiteral("19/03/2024|");
  cls_PronosticiEngine engine;
  engine.ElaboraPronostico(key(1), key(2));
  // 60 (vfcalcio) v 40: r = 1.5, floor(62 − 13) = 49, floor(4 + 28) = 32, 19.
  EXPECT_EQ(engine.P_Uno(), "49");
  EXPECT_EQ(engine.P_Ics(), "32");
  EXPECT_EQ(engine.P_Due(), "19");
}

// In the schedule mode an away team without its row does not stop the prediction, but its goal
// figures cannot be read: the goal markets are empty for this match, not the previous match's.
TEST_F(EngineSourcesTest, AwayTeamWithoutScheduleRowGivesNoGoalMarkets) {
  session().DateSelezionate = QStringLiteral("15/03/2024|");
  cls_PronosticiEngine engine;
  engine.ElaboraPronostico(key(1), key(2));
  ASSERT_EQ(engine.p_Under(), "39");
  engine.ElaboraPronostico(key(1), key(5));  // team 5 plays no away match that day: strength 1
  EXPECT_EQ(engine.P_Uno(), "62");           // 80 / 1 capped at 2
  EXPECT_EQ(engine.P_Tripla(), "1");
  for (const QString& v : {engine.p_Under(), engine.p_Over(), engine.P_SiGol(), engine.P_Nogol(), engine.P_Tgol1(),
                           engine.P_Tgol4()})
    EXPECT_EQ(v, "0");
  EXPECT_EQ(engine.P_Esatto(), "");
}

TEST_F(EngineSourcesTest, UnreadableGoalStatisticLeavesNoGoalMarkets) {
  session().Usa_VFCalcio = true;
  addTeam(3, 80.0, QVariant());  // StatUnder is Null
  addTeam(4, 40.0);
  cls_PronosticiEngine engine;
  engine.ElaboraPronostico(key(1), key(2));
  ASSERT_EQ(engine.p_Under(), "55");
  engine.ElaboraPronostico(key(3), key(4));
  EXPECT_EQ(engine.P_Uno(), "62");
  EXPECT_EQ(engine.p_Under(), "0");
  EXPECT_EQ(engine.p_Over(), "0");
  EXPECT_EQ(engine.P_SiGol(), "0");
  EXPECT_EQ(engine.P_Nogol(), "0");
  EXPECT_EQ(engine.P_Esatto(), "");
}

TEST_F(EngineSourcesTest, UnknownTeamClearsEveryResult) {
  session().Usa_VFCalcio = true;
  cls_PronosticiEngine engine;
  engine.ElaboraPronostico(key(1), key(2));
  ASSERT_EQ(engine.p_Over(), "45");
  ASSERT_EQ(engine.P_Tgol2(), "30");
  engine.ElaboraPronostico(key(1), key(99));  // no `vfcalcio` row for the away team
  expectCleared(engine);
  engine.ElaboraPronostico(key(98), key(2));
  expectCleared(engine);
  engine.ElaboraPronostico(QStringLiteral("-"), QStringLiteral("-"));
  expectCleared(engine);
}

// The reading stage alone: what it gathers for the computation from the schedule rows.
TEST_F(EngineSourcesTest, ReadingStageGathersStrengthsAndStatistics) {
  session().DateSelezionate = QStringLiteral("15/03/2024|");
  cls_PronosticiEngine engine;
  PredictionInputs in = engine.readInputs(key(1), key(2));
  EXPECT_TRUE(in.teamsFound);
  EXPECT_EQ(in.VFh, 80.0);  // vfsq1 of the home row
  EXPECT_EQ(in.VFa, 40.0);  // vfsq2 of the away row
  ASSERT_TRUE(in.goals.has_value());
  EXPECT_EQ(in.goals->underHome, 50.0);  // StatUnder1
  EXPECT_EQ(in.goals->underAway, 60.0);  // StatUnder2
  EXPECT_EQ(in.goals->goalIndexHome, 1.2);
  EXPECT_EQ(in.goals->goalIndexAway, 0.8);
  EXPECT_EQ(in.goals->averageHome, 2.6);
  EXPECT_EQ(in.goals->averageAway, 2.6);
  EXPECT_FALSE(in.noVantage);
  EXPECT_FALSE(in.ElaboraConData);

  session().Tipo_Prono = QStringLiteral("NOVANTAGE");
  engine.setDataElaborazione(QDateTime(QDate(2024, 3, 15), QTime(0, 0)));
  in = engine.readInputs(key(1), key(5));  // team 5 plays no away match that day
  EXPECT_TRUE(in.teamsFound);  // in the schedule mode a missing away row does not stop it
  EXPECT_EQ(in.VFh, 80.0);
  EXPECT_EQ(in.VFa, 0.0);  // found nothing: unknown, not failed
  EXPECT_FALSE(in.goals.has_value());
  EXPECT_TRUE(in.noVantage);
  EXPECT_TRUE(in.ElaboraConData);
}

// A strength that cannot be read (a Null `vf`) is a failed step: the team counts as strength 1.
TEST_F(EngineSourcesTest, UnreadableStrengthCountsAsOne) {
  session().Usa_VFCalcio = true;
  addTeam(3, QVariant());
  cls_PronosticiEngine engine;
  const PredictionInputs in = engine.readInputs(key(3), key(2));
  EXPECT_TRUE(in.teamsFound);
  EXPECT_FALSE(in.VFh.has_value());
  EXPECT_EQ(in.VFa, 60.0);
  // r = 1/60, R = floor(1.67) = 1: P1 = floor(62 − 1.983·26) = 10, PX = floor(1.983·8 + 28) = 43.
  engine.ElaboraPronostico(key(3), key(2));
  EXPECT_EQ(engine.P_Uno(), "10");
  EXPECT_EQ(engine.P_Ics(), "43");
  EXPECT_EQ(engine.P_Due(), "47");
  EXPECT_EQ(engine.P_Tripla(), "2");
}

// An engine reads and writes the session it was given, never the program's.
TEST_F(EngineSourcesTest, EngineWorksOnTheSessionItWasGiven) {
  PredictionSession mine;
  mine.Origine_Palinsesto = QStringLiteral("APRI1");
  mine.DataElaborazione = QDateTime(QDate(2024, 3, 16), QTime(0, 0));
  mine.Tipo_Prono = QStringLiteral("NOVANTAGE");
  cls_PronosticiEngine engine(mine);
  EXPECT_EQ(&engine.session(), &mine);
  engine.ElaboraPronostico(key(1), key(2));
  // 40 v 80 on 16/03 without home advantage: r = 2, P2 = 62, PX = 22, P1 = 16.
  EXPECT_EQ(engine.P_Uno(), "16");
  EXPECT_EQ(engine.P_Due(), "62");
  EXPECT_EQ(mine.DateSelezionate, "16/03/2024|");
  EXPECT_EQ(session().DateSelezionate, "");
  EXPECT_EQ(session().Tipo_Prono, "STANDARD");

  // Rows without goal statistics switch this session to `vfcalcio`, and only this one.
  addScheduleRow({"2024/03/17", 1, 2, 80.0, 40.0, 50.0, 60.0, 0.0, 0.0});
  mine.DateSelezionate = QStringLiteral("17/03/2024|");
  engine.ElaboraPronostico(key(1), key(2));
  EXPECT_TRUE(mine.Usa_VFCalcio);
  EXPECT_FALSE(session().Usa_VFCalcio);
  EXPECT_EQ(engine.P_Uno(), "34");  // 60 v 60 in `vfcalcio`, equal strengths: 34 / 32 / 34
}

TEST(ReferenceDate, WritingItSetsElaboraConData) {
  cls_PronosticiEngine engine;
  EXPECT_FALSE(engine.DataElaborazione().isValid());
  EXPECT_FALSE(engine.ElaboraConData);

  const QDateTime day(QDate(2024, 3, 15), QTime(0, 0));
  engine.setDataElaborazione(day);  // "15/03/2024": 10 characters
  EXPECT_TRUE(engine.ElaboraConData);
  EXPECT_EQ(engine.DataElaborazione(), day);

  const QDateTime withTime(QDate(2024, 3, 15), QTime(10, 30));
  engine.setDataElaborazione(withTime);  // "15/03/2024 10:30:00"
  EXPECT_FALSE(engine.ElaboraConData);
  EXPECT_EQ(engine.DataElaborazione(), withTime);

  {
    LocaleFormats us;
    us.shortDate = QStringLiteral("M/d/yyyy");
    ScopedLocale scoped(us);
    engine.setDataElaborazione(day);  // "3/15/2024": 9 characters
    EXPECT_FALSE(engine.ElaboraConData);
    EXPECT_EQ(engine.DataElaborazione(), day);
  }
}

TEST_F(EngineSourcesTest, APassGivesWhatPredictionsOneByOneGive) {
  addTeam(3, 90.0);
  addTeam(4, 30.0, 40.0, 1.5, 3.1);
  addScheduleRow({"2024/03/15", 3, 4, 70.0, 45.0});
  addScheduleRow({"2024/03/17", 1, 2, 80.0, 40.0, 50.0, 60.0, 0.0, 0.0});  // no statistics: switch
  const std::vector<std::pair<QString, QString>> board = {{key(1), key(2)}, {key(3), key(4)},
                                                          {key(4), key(3)}, {key(1), key(99)},
                                                          {key(2), key(1)}, {key(3), key(1)}};
  auto shown = [](const cls_PronosticiEngine& e) {
    return QStringList{e.P_Uno(),    e.P_Ics(),   e.P_Due(),    e.P_Tripla(),
                       e.P_Doppia(), e.P_Fissa(), e.p_Under(),  e.p_Over(),
                       e.P_SiGol(),  e.P_Nogol(), e.P_Tgol1(),  e.P_Tgol2(),
                       e.P_Tgol3(),  e.P_Tgol4(), e.P_Esatto(), e.P_Nota()};
  };
  struct Mode {
    bool vfcalcio;
    const char* dates;
  };
  for (const Mode m : {Mode{true, ""}, Mode{false, "15/03/2024|"}, Mode{false, "17/03/2024|"},
                       Mode{false, "15/03/2024|16/03/2024|"}, Mode{false, "18/03/2024|"}}) {
    auto predictions = [&](bool inPass) {
      session().Usa_VFCalcio = m.vfcalcio;
      session().DateSelezionate = QString::fromLatin1(m.dates);
      cls_PronosticiEngine engine;
      std::optional<cls_PronosticiEngine::Pass> pass;
      if (inPass) pass.emplace(engine);
      std::vector<QStringList> out;
      for (const auto& [home, away] : board) {
        engine.ElaboraPronostico(home, away);
        out.push_back(shown(engine));
      }
      out.push_back({session().Usa_VFCalcio ? "vfcalcio" : "schedule"});
      return out;
    };
    EXPECT_EQ(predictions(true), predictions(false)) << m.dates;
  }
}

TEST_F(EngineSourcesTest, APassReadsInOneTransactionAndFollowsChangesOfDatesAndData) {
  session().DateSelezionate = QStringLiteral("15/03/2024|");
  cls_PronosticiEngine engine;
  {
    cls_PronosticiEngine::Pass pass(engine);
    EXPECT_FALSE(sqlite3_get_autocommit(Db_Res().handle()));
    EXPECT_FALSE(sqlite3_get_autocommit(Db_Main().handle()));
    engine.ElaboraPronostico(key(1), key(2));
    EXPECT_EQ(engine.P_Uno(), "62");
    // Other dates chosen meanwhile: the pass works them out again.
    session().DateSelezionate = QStringLiteral("16/03/2024|");
    engine.ElaboraPronostico(key(1), key(2));
    EXPECT_EQ(engine.P_Uno(), "23");
    // A write meanwhile ends the read; the next prediction reads what was written.
    session().Usa_VFCalcio = true;
    engine.ElaboraPronostico(key(1), key(2));
    EXPECT_EQ(engine.P_Uno(), "36");
    Db_Res().Execute(QStringLiteral("UPDATE vfcalcio SET vf=90 WHERE idsquadra=1"));
    engine.ElaboraPronostico(key(1), key(2));
    EXPECT_EQ(engine.P_Uno(), "49");  // 90 v 60: 62 - (2 - 1,5) * 26
  }
  EXPECT_TRUE(sqlite3_get_autocommit(Db_Res().handle()));
  EXPECT_TRUE(sqlite3_get_autocommit(Db_Main().handle()));
}
