// Team and strength lookups on small fixture files made through the project's own DDL.
#include "core/Lookups.h"

#include "core/Connections.h"
#include "core/Globals.h"
#include "core/Helpers.h"
#include "core/Schema.h"
#include "support/TestEnv.h"

#include "support/FixtureDb.h"

#include <gtest/gtest.h>

namespace {

class LookupsTest : public ::testing::Test {
 protected:
  // The program's prediction session, which the shared engine and the windows use.
  static PredictionSession& session() { return PredictionSession::shared(); }

  void SetUp() override {
    testenv::openFixtureDatabases();
    session().Usa_VFCalcio = false;
    session().Origine_Palinsesto = QStringLiteral("APRI1");
    session().DateSelezionate = QStringLiteral("15/03/2024|");
    session().ListaDate_Qry.reset();
    session().DataElaborazione = QDateTime();

    // Team 7 of championship 10: vfca 71, vffu 52, vf 70.
    addVf(10, 7, "Roma", 71, 52, 70, "ITALIA", "SERIE A", "GIRONE UNICO", "A");
    addVf(10, 8, "L'Aquila", 40, 30, 35, "ITALIA", "SERIE A", "GIRONE UNICO", "A");
    addVf(20, 8, "L'Aquila", 10, 10, 10, "ITALIA", "SERIE B", "", "");  // stored later: never first
    // On 15/03/2024 team 7 plays at home with vfsq1 0 (unknown) and team 8 away with 33.
    addSchedule("2024/03/15", 10, 7, 8, 0, 33);
    addSchedule("2024/03/16", 10, 7, 8, 81, 34);
  }
  void TearDown() override { Rilascia_Connessioni(); }

  static void addVf(int champ, int team, const QString& name, double vfca, double vffu, double vf, const QString& nation,
                    const QString& serie, const QString& fase, const QString& girone) {
    Db_Res().Execute(QStringLiteral("INSERT INTO vfcalcio (IDCampionato, IDSquadra, IDSpecial, Squadra, Nazione, Serie,"
                                    " Fase, Girone, VF, VFCA, VFFU) VALUES (?,?,?,?,?,?,?,?,?,?,?)"),
                     {champ, team, QStringLiteral("%1-%2").arg(champ).arg(team), name, nation, serie, fase, girone, vf,
                      vfca, vffu});
  }
  static void addSchedule(const QString& datac, int champ, int home, int away, double vf1, double vf2) {
    Db_Main().Execute(QStringLiteral("INSERT INTO palinsesti (datac, IDcampionato, IDcasa, IDospite, vfsq1, vfsq2,"
                                     " vfcasa1, vffuori1, vfcasa2, vffuori2) VALUES (?,?,?,?,?,?,?,?,?,?)"),
                      {datac, champ, home, away, vf1, vf2, vf1 + 1, vf1 + 2, vf2 + 1, vf2 + 2});
  }
};

TEST_F(LookupsTest, StrengthFromTheScheduleOfTheChosenDates) {
  EXPECT_EQ(Get_VF_Squadra(session(), "10-8", 2, false, 2), 33);  // vfsq2
  EXPECT_EQ(Get_VF_Squadra(session(), "10-8", 0, false, 2), 34);  // vfcasa2
  EXPECT_EQ(Get_VF_Squadra(session(), "10-7", 2, false, 1), 70);  // vfsq1 is 0: the team's `vf`
  EXPECT_EQ(Get_VF_Squadra(session(), "10-7", 1, false, 1), 2);   // vffuori1 = 0 + 2
  session().DateSelezionate = QStringLiteral("16/03/2024|");
  EXPECT_EQ(Get_VF_Squadra(session(), "10-7", 2, false, 1), 81);
  // A team without a row on the chosen dates: 0, without looking at `vfcalcio`.
  session().DateSelezionate = QStringLiteral("17/03/2024|");
  EXPECT_EQ(Get_VF_Squadra(session(), "10-7", 2, false, 1), 0);
}

TEST_F(LookupsTest, StrengthFromVfcalcio) {
  session().Usa_VFCalcio = true;
  EXPECT_EQ(Get_VF_Squadra(session(), "10-7", 2, false, 2), 70);
  EXPECT_EQ(Get_VF_Squadra(session(), "10-7", 0, false, 1), 71);
  EXPECT_EQ(Get_VF_Squadra(session(), "10-99", 2, false, 2), 0);
  session().Usa_VFCalcio = false;
  EXPECT_EQ(Get_VF_Squadra(session(), "10-7", 1, false, 0), 52);  // side 0 always reads `vfcalcio`
}

TEST_F(LookupsTest, StrengthFromTheStandings) {
  // No `tabellone` row: the `vfcalcio` values.
  EXPECT_EQ(Get_VF_Squadra(session(), "10-7", 0, true, 0), 71);
  Db_Pub().Execute("INSERT INTO tabellone (idcampionato, idsquadra, forzaca, forzafu, forza) VALUES (10, 7, 0, 55, 60)");
  EXPECT_EQ(Get_VF_Squadra(session(), "10-7", 1, true, 0), 55);
  // A standings value of 0 falls back to `vfcalcio` only while schedule strengths are in use.
  session().Usa_VFCalcio = true;
  EXPECT_EQ(Get_VF_Squadra(session(), "10-7", 0, true, 0), 0);
  session().Usa_VFCalcio = false;
  EXPECT_EQ(Get_VF_Squadra(session(), "10-7", 0, true, 0), 71);
}

TEST_F(LookupsTest, KeyDashReadsNothing) {
  Rilascia_Connessioni();  // unopened connections: any read would fail
  EXPECT_EQ(Get_VF_Squadra(session(), "-", 2, false, 1), 0);
  EXPECT_THROW(Get_VF_Squadra(session(), "107", 2, true, 0), HelperError);  // no "-" to split at
}

TEST_F(LookupsTest, ChosenDatesOfTheOpenPanelAndOfTheSystemsWindow) {
  // An empty list takes the shared engine's reference date and keeps it.
  session().DateSelezionate = QString();
  session().DataElaborazione = QDateTime(QDate(2024, 3, 16), QTime(0, 0));
  EXPECT_EQ(Get_VF_Squadra(session(), "10-7", 2, false, 1), 81);
  EXPECT_EQ(session().DateSelezionate, "16/03/2024|");
  EXPECT_EQ(chosenScheduleDates(session()), QStringList{"2024/03/16"});

  session().Origine_Palinsesto = QStringLiteral("FORMSISTEMI");
  session().ListaDate_Qry = QStringLiteral("(datac='2024/03/15') OR (datac='2024/03/16')");
  EXPECT_EQ(chosenScheduleDates(session()), (QStringList{"2024/03/15", "2024/03/16"}));
  EXPECT_EQ(Get_VF_Squadra(session(), "10-8", 2, false, 2), 33);
  // No day picked on the systems window's calendar: the schedule query fails.
  session().ListaDate_Qry = QString();
  EXPECT_THROW(Get_VF_Squadra(session(), "10-8", 2, false, 2), DbError);
  session().Origine_Palinsesto.clear();
  EXPECT_THROW(Get_VF_Squadra(session(), "10-8", 2, false, 2), DbError);
}

// The lookup reads and fills the session it is given, never the program's.
TEST_F(LookupsTest, StrengthFromTheSessionGiven) {
  PredictionSession mine;
  mine.Origine_Palinsesto = QStringLiteral("APRI1");
  mine.DataElaborazione = QDateTime(QDate(2024, 3, 16), QTime(0, 0));
  EXPECT_EQ(Get_VF_Squadra(mine, "10-7", 2, false, 1), 81);  // vfsq1 of 16/03
  EXPECT_EQ(mine.DateSelezionate, "16/03/2024|");
  EXPECT_EQ(session().DateSelezionate, "15/03/2024|");
  mine.Usa_VFCalcio = true;
  EXPECT_EQ(Get_VF_Squadra(mine, "10-7", 2, false, 1), 70);  // the team's `vf`

  // The systems window not loaded: its calendar, loaded anew, has today picked.
  mine.Origine_Palinsesto = QStringLiteral("FORMSISTEMI");
  EXPECT_EQ(chosenScheduleDates(mine),
            QStringList{QDate::currentDate().toString(QStringLiteral("yyyy/MM/dd"))});
}

TEST_F(LookupsTest, NamesAndIdsOfAKey) {
  EXPECT_EQ(Get_Nazione_Serie("10-7"), "ITALIA|SERIE A");
  EXPECT_EQ(Get_Serie("20-8"), "SERIE B");
  EXPECT_EQ(Get_Squadra("10-7"), "Roma");
  EXPECT_EQ(Get_Nazione("10-7"), "ITALIA");
  EXPECT_EQ(Get_Nazione_Serie("10-99"), "");
  EXPECT_EQ(Get_Squadra("10-99"), "");
  EXPECT_EQ(Get_Fase_Girone("10-7"), "GIRONE UNICO|A");
  EXPECT_EQ(Get_Fase_Girone("10-99"), "|");
  EXPECT_THROW(Get_Fase_Girone("10-x"), DbError);  // an id that is no number is no valid query
}

TEST_F(LookupsTest, IdsOfATeamName) {
  EXPECT_EQ(Get_IdCampionato(" Roma "), "10");
  EXPECT_EQ(Get_IdSquadra("Roma"), "7");
  // Found in two championships: the first stored row, for both lookups. The apostrophe and a
  // quote trick are plain text to the query.
  EXPECT_EQ(Get_IdCampionato("L'Aquila"), "10");
  EXPECT_EQ(Get_IdSquadra("L'Aquila"), "8");
  EXPECT_EQ(Get_IdCampionato("x' OR '1'='1"), "0");
  EXPECT_EQ(Get_IdSquadra("Atlantide"), "0");
}

TEST_F(LookupsTest, FlagCodes) {
  Db_Pub().Execute("INSERT INTO nazioni (nazione, nazioneuk, sigla) VALUES ('ITALIA', 'ITALY', 'IT'),"
                   " ('FRANCIA', 'FRANCE', 'FR'), ('EUROPA', 'EUROPE', 'noflag')");
  Db_Pub().Execute("INSERT INTO flags (nazione, sigla) VALUES ('FRANCIA', 'FX'), ('Italia', 'IT2'), ('Spagna', 'ES')");
  EXPECT_EQ(Get_Sigla_Bandiera("Italia", ""), "IT");     // `nazioni` only
  EXPECT_EQ(Get_Sigla_Bandiera("francia", ""), "FX");    // both: `flags` wins
  // A nation found nowhere: the team name without "U21" and brackets, not upper-cased.
  EXPECT_EQ(Get_Sigla_Bandiera("EUROPA", "Italia U21"), "IT2");
  EXPECT_EQ(Get_Sigla_Bandiera("EUROPA", "(Spagna EU)"), "ES");
  EXPECT_EQ(Get_Sigla_Bandiera("EUROPA", "Spagna"), "ES");
  EXPECT_EQ(Get_Sigla_Bandiera("EUROPA", "Portogallo U19"), "noflag");
}

// A load looks up each nation, flag and strength once: the answers stay those of the lookups
// one by one, and a cache never answers for other chosen dates.
TEST_F(LookupsTest, LookupsOfALoadAnswerAsSingleLookupsDo) {
  addVf(10, 7, "Roma bis", 1, 1, 1, "SPAGNA", "B", "", "");        // a later row of the same key
  addVf(10, 70, "Lazio", 60, 50, 55, "INGHILTERRA", "A", "", "");  // "10-70": another key
  addVf(100, 7, "Bari", 60, 50, 55, "GERMANIA", "A", "", "");      // "100-7": another championship
  Db_Res().Execute(
      "INSERT INTO vfcalcio (IDCampionato, IDSquadra, IDSpecial) VALUES (10, 9, '10-9')");
  NazioniCache nazioni;
  for (int giro = 0; giro < 2; ++giro) {  // the second round answers from the cache
    EXPECT_EQ(Get_Nazione("10-7", nazioni), "ITALIA");
    EXPECT_EQ(Get_Nazione("10-70", nazioni), "INGHILTERRA");
    EXPECT_EQ(Get_Nazione("100-7", nazioni), "GERMANIA");
    EXPECT_EQ(Get_Nazione("10-99", nazioni), "");
    EXPECT_THROW(Get_Nazione("10-9", nazioni), HelperError);  // a Null nation, as one by one
    EXPECT_THROW(Get_Nazione("10-9"), HelperError);
  }

  Db_Pub().Execute(
      "INSERT INTO nazioni (nazione, nazioneuk, sigla) VALUES ('ITALIA', 'ITALY', 'IT'),"
      " ('EUROPA', 'EUROPE', 'noflag')");
  Db_Pub().Execute("INSERT INTO flags (nazione, sigla) VALUES ('Spagna', 'ES')");
  FlagCache bandiere;
  for (int giro = 0; giro < 2; ++giro) {
    EXPECT_EQ(Get_Sigla_Bandiera("Italia", "Spagna", bandiere), "IT");
    EXPECT_EQ(Get_Sigla_Bandiera("EUROPA", "(Spagna EU)", bandiere), "ES");
    EXPECT_EQ(Get_Sigla_Bandiera("EUROPA", "Portogallo", bandiere), "noflag");
  }

  // Three strengths of one team, twice, then other dates with the same cache.
  LookupCache cache;
  for (int giro = 0; giro < 2; ++giro) {
    EXPECT_EQ(Get_VF_Squadra(session(), "10-8", 2, false, 2, &cache), 33);  // vfsq2
    EXPECT_EQ(Get_VF_Squadra(session(), "10-8", 0, false, 2, &cache), 34);  // vfcasa2
    EXPECT_EQ(Get_VF_Squadra(session(), "10-8", 1, false, 2, &cache), 35);  // vffuori2
    EXPECT_EQ(Get_VF_Squadra(session(), "10-7", 2, false, 1, &cache), 70);  // vfsq1 0: `vf`
  }
  session().DateSelezionate = QStringLiteral("16/03/2024|");
  EXPECT_EQ(Get_VF_Squadra(session(), "10-8", 2, false, 2, &cache), 34);
  EXPECT_EQ(Get_VF_Squadra(session(), "10-7", 2, false, 1, &cache), 81);
  session().Usa_VFCalcio = true;
  EXPECT_EQ(Get_VF_Squadra(session(), "10-7", 0, false, 1, &cache), 71);  // the key's first row
  EXPECT_EQ(Get_VF_Squadra(session(), "10-7", 2, false, 1, &cache), 70);
  EXPECT_EQ(Get_VF_Squadra(session(), "10-99", 2, false, 1, &cache), 0);
}

TEST_F(LookupsTest, NationNameInEitherLanguage) {
  Db_Pub().Execute("INSERT INTO nazioni (nazione, nazioneuk, sigla) VALUES ('ITALIA', 'ITALY', 'IT')");
  EXPECT_EQ(Get_Nome_Nazione("Italia", "ENG"), "ITALY");
  EXPECT_EQ(Get_Nome_Nazione("italy", "ITA"), "ITALIA");
  EXPECT_EQ(Get_Nome_Nazione("Atlantide", "ENG"), "Atlantide");
}

}  // namespace
