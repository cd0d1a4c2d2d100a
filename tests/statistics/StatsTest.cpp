// The outcome statistics on small fixture championships: every kind of count with and without
// percentages, the rounding of halves to the even neighbour, the failures the callers report,
// and the championship grid's single pass giving what the per-championship count gives.
#include "statistics/Campionati.h"
#include "statistics/Stats.h"
#include "statistics/StatsFixture.h"

#include "core/Helpers.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using statsfixture::aggiungi;

// The 50 variables in their declared order.
std::vector<int32_t> tutte(Stats& s) {
  std::vector<int32_t> v = {s.S_Tot, s.S_Vi, s.S_Pa, s.S_Pe, s.S_Fa, s.S_Su, s.S_1, s.S_X, s.S_2, s.S_1T,
                            s.S_XT, s.S_2T, s.S_Pari, s.S_Imp, s.S_Gol, s.S_NoGol, s.S_Under, s.S_Over,
                            s.S_Under15, s.S_Over15, s.S_Under35, s.S_Over35, s.S_ZeroGol, s.S_UnGol,
                            s.S_DueGol, s.S_TreGol, s.S_QuattroPiuGol, s.S_Disputate};
  for (int i = 0; i < 22; ++i) v.push_back(*s.risultato(i));
  return v;
}

// The 28 named variables, then the exact scores that are not 0 as "score=value".
struct Atteso {
  const char* nome;
  int tipo;
  bool percentuale;
  std::vector<int32_t> valori;  // S_Tot .. S_Disputate
  std::vector<std::pair<const char*, int32_t>> risultati;
};

class StatsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testenv::openFixtureDatabases();
    statsfixture::italia();
  }
};

TEST_F(StatsTest, EveryKindOfCountWithAndWithoutPercentages) {
  // Worked out by hand from the fixture (team 10 of championship 1; ITALIA / A for type 3).
  //                     Tot Vi Pa Pe Fa Su  1  X  2 1T XT 2T Pari Imp Gol NoG Und Ove U15 O15 U35 O35 0g 1g 2g 3g 4+ Disp
  const Atteso casi[] = {
      {"home", 0, false, {3, 2, 0, 1, 6, 4, 2, 0, 1, 1, 1, 1, 1, 2, 2, 1, 1, 2, 1, 2, 2, 1, 0, 1, 0, 1, 1, 3},
       {{"2-1", 1}, {"0-1", 1}}},
      {"away", 1, false, {2, 0, 2, 0, 3, 3, 0, 2, 0, 2, 1, 0, 2, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 1, 2},
       {{"0-0", 1}, {"3-3", 1}}},
      {"all", 2, false, {5, 2, 2, 1, 9, 7, 2, 2, 1, 3, 2, 1, 3, 2, 3, 2, 2, 3, 2, 3, 3, 2, 1, 1, 0, 1, 2, 5},
       {{"2-1", 1}, {"0-0", 1}, {"3-3", 1}, {"0-1", 1}}},
      // Goals 9 for and 7 against of 16: 56.25 and 43.75.
      {"all %", 2, true, {5, 40, 40, 20, 56, 44, 40, 40, 20, 60, 40, 20, 60, 40, 60, 40, 40, 60, 40, 60, 60, 40, 20, 20, 0, 20, 40, 5},
       {{"2-1", 20}, {"0-0", 20}, {"3-3", 20}, {"0-1", 20}}},
      // Away: two draws, half-time shares of S_Tot that add up to 150.
      {"away %", 1, true, {2, 0, 100, 0, 50, 50, 0, 100, 0, 100, 50, 0, 100, 0, 50, 50, 50, 50, 50, 50, 50, 50, 50, 0, 0, 0, 50, 2},
       {{"0-0", 50}, {"3-3", 50}}},
      {"championship", 3, false, {6, 0, 3, 0, 0, 0, 2, 3, 1, 3, 3, 1, 4, 2, 4, 2, 3, 3, 2, 4, 4, 2, 1, 1, 1, 1, 2, 6},
       {{"2-1", 1}, {"0-0", 1}, {"3-3", 1}, {"0-1", 1}, {"1-1", 1}}},
      // 2 of 6 is 33.33, 1 of 6 16.67, 4 of 6 66.67; S_Pa equals S_X.
      {"championship %", 3, true, {6, 0, 50, 0, 0, 0, 33, 50, 17, 50, 50, 17, 67, 33, 67, 33, 50, 50, 33, 67, 67, 33, 17, 17, 17, 17, 33, 6},
       {{"2-1", 17}, {"0-0", 17}, {"3-3", 17}, {"0-1", 17}, {"1-1", 17}}},
  };
  for (const Atteso& c : casi) {
    Stats s;
    s.Statistiche(QStringLiteral("1-10"), c.tipo, c.percentuale, QStringLiteral("ITALIA"), QStringLiteral("A"));
    const std::vector<int32_t> v = tutte(s);
    EXPECT_EQ(std::vector<int32_t>(v.begin(), v.begin() + 28), c.valori) << c.nome;
    std::vector<int32_t> attesi(22, 0);
    for (auto [punteggio, n] : c.risultati)
      for (int i = 0; i < 22; ++i)
        if (QLatin1String(Stats::kRisultati[i]) == QLatin1String(punteggio)) attesi[i] = n;
    EXPECT_EQ(std::vector<int32_t>(v.begin() + 28, v.end()), attesi) << c.nome;
  }
}

TEST_F(StatsTest, ExactScoresUseTheGoalsAsWholeNumbers) {
  // A played match whose goals are empty, NULL or "-" counts them as 0 in every count, the
  // exact scores included: sign "2", home goals missing, away goals 2 is a 0-2.
  struct Caso {
    const char* nome;
    QVariant gol1, gol2;
    const char* punteggio;
  };
  const Caso casi[] = {
      {"empty home goals", QStringLiteral(""), 2, "0-2"},
      {"NULL home goals", QVariant(), 2, "0-2"},
      {"\"-\" home goals", QStringLiteral("-"), 2, "0-2"},
      {"home goals with blanks", QStringLiteral(" 1 "), QStringLiteral("-"), "1-0"},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    Db_Pub().Execute(QStringLiteral("DELETE FROM calendario"));
    aggiungi({"ITALIA", "A", 10, 11, c.gol1, c.gol2, "2", "X"});
    for (bool pc : {false, true}) {
      Stats s;
      s.Statistiche(QString(), 3, pc, QStringLiteral("ITALIA"), QStringLiteral("A"));
      EXPECT_EQ(s.S_Tot, 1);
      EXPECT_EQ(s.S_NoGol, pc ? 100 : 1);
      for (int i = 0; i < 22; ++i)
        EXPECT_EQ(*s.risultato(i), QLatin1String(Stats::kRisultati[i]) == QLatin1String(c.punteggio)
                                       ? (pc ? 100 : 1)
                                       : 0)
            << Stats::kRisultati[i] << (pc ? " %" : "");
    }
  }
}

TEST_F(StatsTest, HalvesRoundToTheEvenNeighbour) {
  EXPECT_EQ(Stats::percentuale(1, 8), 12);  // 12.5
  EXPECT_EQ(Stats::percentuale(3, 8), 38);  // 37.5
  EXPECT_EQ(Stats::percentuale(5, 8), 62);  // 62.5
  EXPECT_EQ(Stats::percentuale(1, 3), 33);
  EXPECT_EQ(Stats::percentuale(2, 3), 67);

  // 1 no-goal match of 8, then 3 of 8: the pair is one side's rounded share and 100 minus it.
  for (int nogol : {1, 3}) {
    Db_Pub().Execute(QStringLiteral("DELETE FROM calendario WHERE nazionec='ROUND'"));
    for (int i = 0; i < 8; ++i)
      aggiungi({"ROUND", "R", 50 + i, 60 + i, 1, i < nogol ? 0 : 1, i < nogol ? "1" : "X", "X"});
    Stats s;
    s.Statistiche(QString(), 3, true, QStringLiteral("ROUND"), QStringLiteral("R"));
    EXPECT_EQ(s.S_NoGol, nogol == 1 ? 12 : 38) << nogol;
    EXPECT_EQ(s.S_Gol, nogol == 1 ? 88 : 62) << nogol;
  }
  // 5 goals for and 3 against, over two matches: 62 and 38 whatever S_Tot is.
  aggiungi({"ROUND", "S", 30, 31, 3, 1, "1", "1", "REGOLARE", "NORMALE", "2024/03/10", 7});
  aggiungi({"ROUND", "S", 32, 30, 2, 2, "X", "X", "REGOLARE", "NORMALE", "2024/03/17", 7});
  Stats s;
  s.Statistiche(QStringLiteral("7-30"), 2, true);
  EXPECT_EQ(s.S_Tot, 2);
  EXPECT_EQ(s.S_Fa, 62);
  EXPECT_EQ(s.S_Su, 38);
}

TEST_F(StatsTest, OddEvenTotalsAndNamesWithApostrophes) {
  // 11 goals count as even, 9 as odd; the nation and series are found with their apostrophes.
  aggiungi({"COSTA D'AVORIO", "L'A", 70, 71, 6, 5, "1", "1"});
  aggiungi({"COSTA D'AVORIO", "L'A", 71, 70, 5, 4, "1", "X"});
  Stats s;
  s.Statistiche(QString(), 3, false, QStringLiteral("COSTA D'AVORIO"), QStringLiteral("L'A"));
  EXPECT_EQ(s.S_Tot, 2);
  EXPECT_EQ(s.S_Imp, 1);
  EXPECT_EQ(s.S_Pari, 1);
  EXPECT_EQ(s.S_QuattroPiuGol, 2);
  EXPECT_EQ(s.S_R4a1 + s.S_R3a2, 0);
  // A phase and a group with apostrophes select their own rows.
  aggiungi({"COSTA D'AVORIO", "L'A", 72, 70, 1, 1, "X", "X", "GIRONE D'ANDATA", "L'EST"});
  s.Statistiche(QStringLiteral("1-70"), 2, false, QString(), QString(),
                QStringLiteral("GIRONE D'ANDATA"), QStringLiteral("L'EST"));
  EXPECT_EQ(s.S_Tot, 1);
  EXPECT_EQ(s.S_Pa, 1);
}

TEST_F(StatsTest, NoMatchingRowGivesZerosAndReplacesTheLastCall) {
  for (bool pc : {false, true}) {
    Stats s;
    s.Statistiche(QStringLiteral("1-10"), 2, pc);
    ASSERT_EQ(s.S_Tot, 5);
    s.Statistiche(QStringLiteral("1-999"), 2, pc);
    EXPECT_EQ(tutte(s), std::vector<int32_t>(50, 0)) << pc;
    s.Statistiche(QStringLiteral("1-10"), 2, pc);
    // Phase given without a group: no phase condition at all.
    s.Statistiche(QString(), 3, pc, QStringLiteral("ITALIA"), QStringLiteral("A"), QStringLiteral("ALTRA"));
    EXPECT_EQ(s.S_Tot, 6);
    s.Statistiche(QString(), 3, pc, QStringLiteral("ITALIA"), QStringLiteral("A"), QStringLiteral("ALTRA"),
                  QStringLiteral("NORMALE"));
    EXPECT_EQ(tutte(s), std::vector<int32_t>(50, 0)) << pc;
  }
}

TEST_F(StatsTest, KeysWithoutATeamAndUnknownKindsFailToTheCaller) {
  Stats s;
  s.Statistiche(QStringLiteral("1-10"), 2, false);
  for (const char* chiave : {"1-", "1", "-"}) {
    for (int tipo : {0, 1, 2}) {
      EXPECT_THROW(s.Statistiche(QString::fromLatin1(chiave), tipo, false), DbError) << chiave << " " << tipo;
      EXPECT_EQ(s.S_Tot, 0);
      EXPECT_EQ(s.S_1, 2) << "the other variables keep the last call's values";
    }
  }
  EXPECT_THROW(s.Statistiche(QStringLiteral("1-10"), 4, false), DbError);
  EXPECT_THROW(s.Statistiche(QStringLiteral("1-abc"), 0, false), DbError);
}

TEST_F(StatsTest, LongChampionshipGoalsAreNotBoundedBy16Bits) {
  // 40,000 goals in one championship: a 16-bit total would overflow.
  DbTransaction t(Db_Pub());
  for (int i = 0; i < 4000; ++i) aggiungi({"LUNGO", "L", 80, 81, 6, 4, "1", "1"});
  t.commit();
  Stats s;
  s.Statistiche(QStringLiteral("9-80"), 0, true);
  EXPECT_EQ(s.S_Tot, 4000);
  EXPECT_EQ(s.S_Fa, 60);
  EXPECT_EQ(s.S_Su, 40);
}

TEST_F(StatsTest, ByNameVariantCountsTheChampionshipVariablesOnly) {
  Stats s;
  s.Statistiche(QStringLiteral("1-10"), 2, false);  // S_Tot 5, S_Vi 2, S_Over15 3
  QString nome = QStringLiteral("  TEAM 10 ");
  s.Statistiche_STOR(nome, 2, true, QString(), QStringLiteral("A"));
  EXPECT_EQ(nome, QStringLiteral("TEAM 10"));
  EXPECT_EQ(s.S_Tot, 5);
  EXPECT_EQ(s.S_Vi, 2);
  EXPECT_EQ(s.S_Over15, 3);
  EXPECT_EQ(s.S_1, 40);
  EXPECT_EQ(s.S_Over, 60);
  EXPECT_EQ(s.S_Under, 40);
  EXPECT_EQ(s.S_Disputate, 5);
}

TEST_F(StatsTest, OnePassOverTheFixturesEqualsTheCountOfEachChampionship) {
  aggiungi({"COSTA D'AVORIO", "L'A", 70, 71, 6, 5, "1", "1"});
  aggiungi({"SPAGNA", "A", 90, 91, 2, 2, "X", "1"});
  aggiungi({"SPAGNA", "B", 92, 93, QStringLiteral("-"), 1, "2", ""});
  for (const char* n : {"ITALIA", "SPAGNA", "COSTA D'AVORIO", "VUOTA"})
    Db_Pub().Execute(QStringLiteral("INSERT INTO nazioni (nazione, serie, sigla) VALUES (?, ?, ?)"),
                     {QString::fromUtf8(n), QStringLiteral("a"), QStringLiteral("XX")});
  Db_Pub().Execute(QStringLiteral("INSERT INTO nazioni (nazione, serie) VALUES ('SPAGNA', 'B')"));
  Db_Pub().Execute(QStringLiteral("INSERT INTO nazioni (nazione, serie) VALUES ('COSTA D''AVORIO', 'L''A')"));
  for (bool pc : {false, true}) {
    const std::vector<Campionato> elenco = Elenco_Campionati();
    ASSERT_EQ(elenco.size(), 6u);
    const std::vector<EsitoCampionato> esiti = Statistiche_Campionati(elenco, pc);
    for (size_t i = 0; i < elenco.size(); ++i) {
      Stats uno;
      uno.Statistiche(QString(), 3, pc, elenco[i].nazione, elenco[i].serie);
      Stats copia = esiti[i].stats;
      EXPECT_FALSE(esiti[i].errore);
      EXPECT_EQ(tutte(copia), tutte(uno)) << qPrintable(elenco[i].nazione + " " + elenco[i].serie);
    }
  }
  // Restricted to named nations, with a blank that names none; in the table's grouped order
  // ("B" before "a"), series in upper case, the flag code of the nation's first row.
  const std::vector<Campionato> due = Elenco_Campionati({QStringLiteral(" "), QStringLiteral("SPAGNA"), QString()});
  ASSERT_EQ(due.size(), 2u);
  EXPECT_EQ(due[0].serie, QStringLiteral("B"));
  EXPECT_EQ(due[1].serie, QStringLiteral("A"));
  EXPECT_EQ(due[1].sigla, QStringLiteral("XX"));
}

TEST_F(StatsTest, MonthCodesAndTexts) {
  EXPECT_EQ(Codice_Mese(QStringLiteral("03"), QStringLiteral("2024")), 32024);
  QString mese, anno;
  Mese_Da_Codice(12025, mese, anno);  // January 2025: five digits
  EXPECT_EQ(mese, QStringLiteral("01"));
  EXPECT_EQ(anno, QStringLiteral("2025"));
  Mese_Da_Codice(122024, mese, anno);
  EXPECT_EQ(mese, QStringLiteral("12"));
  EXPECT_EQ(Testo_Mese(3, 2024), QStringLiteral("MAR 24"));
  EXPECT_EQ(Testo_Mese(1, 2005), QStringLiteral("GEN 05"));
}

}  // namespace
