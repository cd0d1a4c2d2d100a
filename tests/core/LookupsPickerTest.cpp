// What the pickers, the zone selector and the calendar read, on small fixture files made through
// the project's own DDL.
#include "core/LookupsPicker.h"

#include "core/Connections.h"
#include "core/Helpers.h"

#include "support/FixtureDb.h"

#include <gtest/gtest.h>

#include <tuple>

namespace {

class LookupsPickerTest : public ::testing::Test {
 protected:
  void SetUp() override { testenv::openFixtureDatabases(); }
  void TearDown() override { Rilascia_Connessioni(); }

  static void addTeam(const QString& nazione, const QString& serie, const QString& squadra) {
    Db_Res().Execute(
        QStringLiteral("INSERT INTO vfcalcio (Nazione, Serie, Squadra) VALUES (?,?,?)"),
        {nazione, serie, squadra});
  }
  static void addSchedule(const QString& datac, const QString& orac, int champ) {
    Db_Main().Execute(
        QStringLiteral("INSERT INTO palinsesti (datac, orac, IDcampionato) VALUES (?,?,?)"),
        {datac, orac, champ});
  }
  static void addNation(const QString& nazione, const QString& serie, const QString& sigla) {
    Db_Pub().Execute(QStringLiteral("INSERT INTO nazioni (nazione, serie, sigla) VALUES (?,?,?)"),
                     {nazione, serie, sigla});
  }
  static QStringList rows(Recordset rs, const QStringList& fields) {
    QStringList out;
    for (; !rs.EOF_(); rs.MoveNext()) {
      QStringList r;
      for (const QString& f : fields) r << Valore_Stringa(rs.Field(f));
      out << r.join('|');
    }
    return out;
  }
};

}  // namespace

// A typed prefix is taken literally: "%" and "_" match only themselves, an apostrophe is a
// letter; friendlies never, a nation when given; by nation, then series.
TEST_F(LookupsPickerTest, TeamsByPrefixTakeTheTypedTextLiterally) {
  addTeam("SPAGNA", "LIGA", "Real Madrid");
  addTeam("ITALIA", "SERIE B", "Reggiana");
  addTeam("ITALIA", "SERIE A", "Reggina");
  addTeam("FRIENDLIES", "AMICHEVOLI", "Real Sociedad");
  addTeam("ITALIA", "SERIE C", "L'Aquila");
  addTeam("ITALIA", "SERIE C", "100% Calcio");
  addTeam("ITALIA", "SERIE C", "Re_Club");

  const QStringList campi{"nazione", "serie", "squadra"};
  EXPECT_EQ(rows(Squadre_Per_Prefisso("Re", QString()), campi),
            QStringList({"ITALIA|SERIE A|Reggina", "ITALIA|SERIE B|Reggiana",
                         "ITALIA|SERIE C|Re_Club", "SPAGNA|LIGA|Real Madrid"}));
  EXPECT_EQ(rows(Squadre_Per_Prefisso("Re", "SPAGNA"), campi),
            QStringList({"SPAGNA|LIGA|Real Madrid"}));
  EXPECT_EQ(rows(Squadre_Per_Prefisso("L'A", QString()), campi),
            QStringList({"ITALIA|SERIE C|L'Aquila"}));
  EXPECT_TRUE(rows(Squadre_Per_Prefisso("%", QString()), campi).isEmpty());
  EXPECT_EQ(rows(Squadre_Per_Prefisso("100%", QString()), campi),
            QStringList({"ITALIA|SERIE C|100% Calcio"}));
  EXPECT_EQ(rows(Squadre_Per_Prefisso("Re_", QString()), campi),
            QStringList({"ITALIA|SERIE C|Re_Club"}));
  EXPECT_TRUE(rows(Squadre_Per_Prefisso("x' OR '1'='1", QString()), campi).isEmpty());
}

TEST_F(LookupsPickerTest, NationListsLeaveOutOrKeepTheCompetitions) {
  addNation("ITALIA", "SERIE A", "IT");
  addNation("ITALIA", "SERIE B", "IT");
  addNation("WORLD CUP", "GIRONE A", "WC");
  addNation("UEFA EURO U21", "GIRONE A", "UE");
  addNation("CHAMPIONS LEAGUE", "GIRONE B", "CP");
  addNation("CHAMPIONS LEAGUE", "GIRONE A", "CP");
  addNation("ALBANIA", "KATEGORIA", "AL");

  EXPECT_EQ(rows(Nazioni_Picker(), {"nazione"}), QStringList({"ALBANIA", "ITALIA"}));
  EXPECT_EQ(rows(Nazioni_Internazionali(), {"nazione"}), QStringList({"UEFA EURO U21"}));
  EXPECT_EQ(Conta_Nazioni_Internazionali(), 1);
  EXPECT_EQ(rows(Competizioni(true), {"nazione"}),
            QStringList({"CHAMPIONS LEAGUE", "UEFA EURO U21", "WORLD CUP"}));
  EXPECT_EQ(Competizioni(false).RecordCount(), 3);
  EXPECT_EQ(rows(Serie_Competizione("CHAMPIONS LEAGUE"), {"serie"}),
            QStringList({"GIRONE A", "GIRONE B"}));
  EXPECT_TRUE(Nazione_Elencata("ALBANIA"));
  EXPECT_FALSE(Nazione_Elencata("ALBANIA' OR '1'='1"));
}

// Hours bound on the hour part of `orac`, both ends included; championships counted in slices
// of at most 900 bound values, the slices' counts added.
TEST_F(LookupsPickerTest, ScheduleCountsByDatesHoursAndChampionships) {
  addSchedule("2025/03/14", "14:30", 1);
  addSchedule("2025/03/14", "18:00", 2);
  addSchedule("2025/03/14", "20:45", 950);
  addSchedule("2025/03/15", "21:00", 2);
  addSchedule("2025/03/16", "15:00", 1);  // another date

  const QStringList giorni{"2025/03/14", "2025/03/15"};
  struct Case {
    std::optional<double> da, a;
    qlonglong tutte;
  };
  const Case cases[] = {
      {std::nullopt, std::nullopt, 4},
      {18, std::nullopt, 3},    // 18:00, 20:45, 21:00
      {std::nullopt, 18, 2},    // 14:30, 18:00
      {15, 20, 2},              // 18:00, 20:45
      {20.5, std::nullopt, 1},  // a bound that is no whole hour compares as a number: 21 only
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Conta_Palinsesti(giorni, c.da, c.a), c.tutte);
  }
  QList<QVariant> ids;
  for (int id = 1; id <= 1000; ++id) ids << id;  // two slices: 1–900 and 901–1000
  EXPECT_EQ(Conta_Palinsesti(giorni, std::nullopt, std::nullopt, ids), 4);
  EXPECT_EQ(Conta_Palinsesti(giorni, std::nullopt, std::nullopt, {2}), 2);
  EXPECT_EQ(Conta_Palinsesti({"2025/03/16"}, std::nullopt, std::nullopt, {950, 1}), 1);
}

// The zones' counts come from one count per championship: each set of championships adds up to
// what the statement over that set counts, ids of any type matched as the statement matches.
TEST_F(LookupsPickerTest, CountsPerChampionshipAddUpAsTheStatementCounts) {
  addSchedule("2025/03/14", "14:30", 1);
  addSchedule("2025/03/14", "18:00", 2);
  addSchedule("2025/03/14", "19:00", 2);
  addSchedule("2025/03/14", "20:45", 950);
  addSchedule("2025/03/15", "21:00", 2);
  Db_Main().Execute(
      "INSERT INTO palinsesti (datac, orac, IDcampionato) VALUES ('2025/03/14', '16:00', 'COPPA'),"
      " ('2025/03/14', '17:00', NULL), ('2025/03/14', '17:30', 7.5)");
  const QStringList giorni{"2025/03/14", "2025/03/15"};
  const QList<QList<QVariant>> insiemi = {
      {1},
      {2, 950},
      {qlonglong(2), 2.0,
       QStringLiteral("COPPA")},  // one championship written twice, and a text id
      {7.5, QVariant()},          // a real id; Null matches nothing
      {3, 4},                     // championships without rows
      {QStringLiteral("coppa")},  // texts compare by their characters
  };
  const qlonglong attesi[] = {1, 4, 4, 1, 0, 0};
  // Every row of the two days counts in the total, the text, Null and real ids too (8); from
  // 18 to 20, the rows at 18:00, 19:00 and 20:45 (3).
  for (const auto& [da, a, tutte] : {std::tuple<std::optional<double>, std::optional<double>, qlonglong>{
                                         std::nullopt, std::nullopt, 8},
                                     {18, 20, 3}}) {
    const ContiPerCampionato conti = Conta_Palinsesti_Per_Campionato(giorni, da, a);
    EXPECT_EQ(conti.tutte, tutte);
    EXPECT_EQ(conti.tutte, Conta_Palinsesti(giorni, da, a));
    for (int i = 0; i < insiemi.size(); ++i) {
      EXPECT_EQ(conti.somma(insiemi[i]), Conta_Palinsesti(giorni, da, a, insiemi[i])) << i;
      if (!da) {
        EXPECT_EQ(conti.somma(insiemi[i]), attesi[i]) << i;
      }
    }
  }
}

TEST_F(LookupsPickerTest, CalendarDaysWithSchedulesMostRecentFirst) {
  addSchedule("2025/03/14", "14:30", 1);
  addSchedule("2025/03/14", "18:00", 2);
  addSchedule("2025/03/02", "18:00", 2);
  addSchedule("2025/04/01", "18:00", 2);
  addSchedule("2024/03/20", "18:00", 2);
  const QList<QPair<int, int>> attesi{{14, 2025}, {2, 2025}};
  EXPECT_EQ(scheduleDays(3, 2025), attesi);
  EXPECT_TRUE(scheduleDays(5, 2025).isEmpty());
  Rilascia_Connessioni();
  EXPECT_TRUE(scheduleDays(3, 2025).isEmpty());  // velmo.db not open
}
