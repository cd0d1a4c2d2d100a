// The system generators: which candidates each call takes, in which order, the home teams it
// excludes, the counters it advances, the totals and the `Sis_*` lists. Candidates are put into
// `sistemi` by hand after a build that found no row; expected systems worked out by hand.
#include "SistemiFixture.h"

#include "core/Locale.h"

#include <QSet>

#include <cmath>

namespace {

// Only single signs and double chances (Qta_1X2 = 2, Qta_DS = 1).
bool singlesAndDouble(cls_SitemiEngine& e) {
  return e.Genera_Sistema_Velmo(1, 2, 0, 0, 0, 0, 0, 0, 2, 1, 0, 0, 0, 0, 0, 0);
}

TEST_F(SistemiFixture, SinglesMoveDownAndDoubleChancesSkipUsedHomeTeams) {
  auto engine = emptyRun();
  // Singles by fair odds (102 and 103 tie: the earlier row first); double chances by odds.
  addCandidates({{"1", 1.3, 1.2, 101},
                 {"X", 1.5, 1.4, 102},
                 {"2", 1.6, 1.4, 103},
                 {"1", 2.1, 2.0, 104},
                 {"1X", 1.10, 0, 101},
                 {"X2", 1.20, 0, 102},
                 {"12", 1.32, 0, 105},
                 {"1X", 1.35, 0, 103}});

  // Call 1: singles ranked 1-2 (101, 102, entries 1-2); the double chance skips the home teams of
  // entry 1 (a third of 2 rounds to 1) and of this call's entries 1-2: 105 at 1,32.
  // 1,3 × 1,5 × 1,32 = 2,574.
  EXPECT_TRUE(singlesAndDouble(*engine));
  EXPECT_EQ(systemRows(1), QStringList({"Team 101 1 1.3", "Team 102 X 1.5", "Team 105 12 1.32"}));
  EXPECT_EQ(systemTotal(1).toDouble(), 2.57);
  // Call 2: singles ranked 2-3 (entries 4-5); excluded: entries 2 and 4 (5 / 3 rounds to 2) and
  // 4-5, that is 102 and 103; 101 at 1,10 is free again. 1,5 × 1,6 × 1,1 = 2,64.
  EXPECT_TRUE(singlesAndDouble(*engine));
  EXPECT_EQ(systemRows(2), QStringList({"Team 102 X 1.5", "Team 103 2 1.6", "Team 101 1X 1.1"}));
  EXPECT_EQ(systemTotal(2).toDouble(), 2.64);
  // Call 3: singles 3-4 (entries 7-8); excluded: entries 3, 5, 7 (8 / 3 rounds to 3) and 7-8:
  // 105, 103, 104. 1,6 × 2,1 × 1,1 = 3,696.
  EXPECT_TRUE(singlesAndDouble(*engine));
  EXPECT_EQ(systemRows(3), QStringList({"Team 103 2 1.6", "Team 104 1 2.1", "Team 101 1X 1.1"}));
  EXPECT_EQ(systemTotal(3).toDouble(), 3.7);
  // Call 4: one single left after skipping 3 (104, entry 10); the double chance skips entries 3, 5,
  // 7, 9 (10 / 3 rounds to 3) and 10, that is 105, 103, 101, 104: 102 at 1,20 (entry 11). Two
  // events of three: False, nothing written, its events kept.
  EXPECT_FALSE(singlesAndDouble(*engine));
  EXPECT_EQ(count("sistemiok"), 9);
  EXPECT_EQ(engine->xSis_Conta, 11);
  EXPECT_EQ(engine->Sis_Casa(10), "Team 104");
  EXPECT_EQ(engine->Sis_Casa(11), "Team 102");
  EXPECT_EQ(engine->Sis_Pronox(11), "X2");
  EXPECT_EQ(engine->NumeroEventi(), "3");
  EXPECT_EQ(engine->Conta_1X2(), 4);
  EXPECT_EQ(engine->Conta_DS(), 4);
  EXPECT_EQ(engine->Prossimo_SisId(), 4);

  // The lists as the window reads them: texts, odds in the program's number format.
  EXPECT_EQ(engine->Sis_Casa(3), "Team 105");
  EXPECT_EQ(engine->Sis_Ospite(3), "Opp 105");
  EXPECT_EQ(engine->Sis_Idcasa(3), "105");
  EXPECT_EQ(engine->Sis_Idospite(3), "1105");
  EXPECT_EQ(engine->Sis_Idcampionato(3), "10");
  EXPECT_EQ(engine->Sis_Pronox(3), "12");
  EXPECT_EQ(engine->Sis_Quota(3), "1,32");
  EXPECT_EQ(engine->Sis_Quota(12), "");
  // The ids of the written rows are numbers.
  EXPECT_EQ(
      Db_Memory()
          .Scalar(QStringLiteral("SELECT typeof(IDcasa) || typeof(IDospite) || typeof(IDcampionato)"
                                 " FROM sistemiok WHERE sisid=1 AND segno='12'"))
          .toString(),
      "integerintegerinteger");
}

TEST_F(SistemiFixture, UnderOverGoalTypesSkipAfterTheExclusion) {
  auto engine = emptyRun();
  addCandidates({{"UNDER", 1.5, 0, 201},
                 {"UNDER", 1.5, 0, 202},  // ties with 201: the earlier row first
                 {"UNDER", 1.6, 0, 203},
                 {"OVER", 1.45, 0, 204},
                 {"OVER", 1.7, 0, 205},
                 {"GOL", 1.55, 0, 206},
                 {"NOGOL", 1.6, 0, 207}});
  // Under and over asked apart turn "under or over" off (its count 0 here), goal and no goal
  // likewise "goal or no goal".
  auto call = [&] {
    return engine->Genera_Sistema_Velmo(0, 0, 3, 4, 5, 6, 7, 8, 0, 0, 0, 0, 1, 1, 1, 1);
  };
  // Call 1: 201; 204 (201 excluded); 206 (201, 204); 207 (201, 206 and this call's).
  // 1,5 × 1,45 × 1,55 × 1,6 = 5,394.
  EXPECT_TRUE(call());
  EXPECT_EQ(systemRows(1), QStringList({"Team 201 UNDER 1.5", "Team 204 OVER 1.45",
                                        "Team 206 GOL 1.55", "Team 207 NOGOL 1.6"}));
  EXPECT_EQ(systemTotal(1).toDouble(), 5.39);
  EXPECT_EQ(engine->Conta_UN(), 1);
  EXPECT_EQ(engine->Conta_OV(), 1);
  EXPECT_EQ(engine->Conta_UNOV(), 0);
  EXPECT_EQ(engine->Conta_GONG(), 0);
  // Call 2: unders without 201 and 206 (entries 1 and 3) are 202, 203; one skipped: 203. Overs
  // without 204, 207 (entries 2, 4) and 203: only 205, which the skip passes: short.
  // Goal 206 is taken (entry 6); no goal 207 is excluded. False.
  EXPECT_FALSE(call());
  EXPECT_EQ(engine->xSis_Conta, 6);
  EXPECT_EQ(engine->Sis_Casa(5), "Team 203");
  EXPECT_EQ(engine->Sis_Casa(6), "Team 206");
  EXPECT_EQ(engine->Conta_UN(), 2);
  EXPECT_EQ(engine->Conta_OV(), 2);
  EXPECT_EQ(count("sistemiok"), 4);

  // A count given to "under or over" while "under" is on still counts: the call cannot be made.
  EXPECT_FALSE(engine->Genera_Sistema_Velmo(0, 0, 3, 0, 5, 0, 0, 0, 0, 0, 1, 0, 1, 0, 0, 0));
  EXPECT_EQ(engine->NumeroEventi(), "2");
}

TEST_F(SistemiFixture, EventsAtOddsOfOneAndEmptySystems) {
  auto engine = emptyRun();
  addCandidate("1", 1.0, 1.1, 1);
  addCandidate("X", 0.0, 1.2, 2);
  addCandidate("1", QVariant(), 1.3, 3);
  // Odds of 1 or less, or none, stay in the system but leave the total at 1.
  EXPECT_TRUE(engine->Genera_Sistema_Velmo(1, 0, 0, 0, 0, 0, 0, 0, 3, 0, 0, 0, 0, 0, 0, 0));
  EXPECT_EQ(systemRows(1), QStringList({"Team 1 1 1", "Team 2 X 0", "Team 3 1 null"}));
  EXPECT_EQ(systemTotal(1).toDouble(), 1.0);
  EXPECT_EQ(engine->Sis_Quota(3), "");
  // Nothing asked: no row, a number used up.
  EXPECT_TRUE(engine->Genera_Sistema_Velmo(0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0));
  EXPECT_TRUE(engine->Genera_Sistema_Utente(0, 0, 0, 0, 0, 0, 0, 0));
  EXPECT_EQ(engine->Prossimo_SisId(), 4);
  EXPECT_EQ(count("sistemiok"), 3);
  // Negative counts count as 0.
  EXPECT_TRUE(engine->Genera_Sistema_Velmo(0, 0, 0, 0, 0, 0, 0, 0, -3, 0, 0, 0, 0, 0, 0, 0));
  EXPECT_EQ(engine->NumeroEventi(), "0");
}

TEST_F(SistemiFixture, ThreeSystemsOfFourEvents) {
  auto engine = emptyRun();
  for (int i = 1; i <= 6; ++i) addCandidate("1", 1.0 + i / 10.0, i, i);
  for (int k = 0; k < 3; ++k)
    EXPECT_TRUE(engine->Genera_Sistema_Velmo(1, 0, 0, 0, 0, 0, 0, 0, 4, 0, 0, 0, 0, 0, 0, 0));
  EXPECT_EQ(engine->xSis_Conta, 12);
  EXPECT_EQ(engine->NumeroEventi(), "4");
  // The third system, ranks 3 to 6, is entries 9 to 12.
  QStringList third;
  for (int i = 9; i <= 12; ++i) third << engine->Sis_Casa(i);
  EXPECT_EQ(third, QStringList({"Team 3", "Team 4", "Team 5", "Team 6"}));
  EXPECT_EQ(systemRows(3),
            QStringList({"Team 3 1 1.3", "Team 4 1 1.4", "Team 5 1 1.5", "Team 6 1 1.6"}));
  // 1,3 × 1,4 × 1,5 × 1,6 = 4,368.
  EXPECT_EQ(systemTotal(3).toDouble(), 4.37);
  EXPECT_FALSE(engine->Genera_Sistema_Velmo(1, 0, 0, 0, 0, 0, 0, 0, 4, 0, 0, 0, 0, 0, 0, 0));
}

// Candidates written between two calls of a run are ranked with the others at the next call.
TEST_F(SistemiFixture, CandidatesAddedBetweenCallsTakeTheirRank) {
  auto engine = emptyRun();
  addCandidates({{"1", 1.2, 1.1, 1},
                 {"1", 1.3, 1.2, 2},
                 {"1", 1.4, 1.3, 3},
                 {"1", 1.5, 1.4, 4},
                 {"1X", 1.6, 0, 5},
                 {"X2", 1.7, 0, 7}});
  // Two singles and a double chance: 1, 2 and 5.
  EXPECT_TRUE(singlesAndDouble(*engine));
  EXPECT_EQ(systemRows(1), QStringList({"Team 1 1 1.2", "Team 2 1 1.3", "Team 5 1X 1.6"}));
  // A single that ranks first and a double chance at lower odds arrive: the second call skips one
  // single (the new 9) and takes 1 and 2, and the new double chance of 6 (home teams 2 and 1
  // excluded).
  addCandidates({{"1", 1.1, 1.0, 9}, {"X2", 1.05, 0, 6}});
  EXPECT_TRUE(singlesAndDouble(*engine));
  EXPECT_EQ(systemRows(2), QStringList({"Team 1 1 1.2", "Team 2 1 1.3", "Team 6 X2 1.05"}));
}

// A long run: the exclusion holds more home teams than a chain of conditions could (the engine's
// expression depth is 1000). Every event of steps 2 on avoids the home teams the rule names.
TEST_F(SistemiFixture, LongRunExcludesUsedHomeTeams) {
  auto engine = emptyRun();
  constexpr int kMatches = 2400;
  {
    DbTransaction t(Db_Memory());
    for (int i = 0; i < kMatches; ++i) {
      const int home = 1 + i;
      auto odds = [&](int salt) { return 1.1 + ((i * salt) % 97) / 50.0; };
      addCandidate(i % 3 == 0 ? "1" : i % 3 == 1 ? "X" : "2", odds(7), odds(11), home);
      addCandidate(i % 2 ? "1X" : "X2", odds(13), 0, home);
      addCandidate(i % 2 ? "UNDER" : "OVER", odds(17), 0, home);
      addCandidate((i / 2) % 2 ? "GOL" : "NOGOL", odds(19), 0, home);
    }
    t.commit();
  }
  const int perStep[] = {14, 14, 7, 7, 7, 7};
  int systems = 0;
  for (int k = 0; k < 100; ++k) {
    if (!engine->Genera_Sistema_Velmo(1, 2, 0, 0, 5, 6, 7, 8, 14, 14, 0, 0, 7, 7, 7, 7)) break;
    ++systems;
  }
  ASSERT_EQ(systems, 100);
  EXPECT_EQ(engine->xSis_Conta, 5600);
  EXPECT_EQ(count("sistemiok"), 5600);

  for (int k = 0; k < 100; ++k) {
    const int start = 56 * k;
    int first = start + 1 + perStep[0];
    for (int st = 1; st < 6; ++st) {
      const int X = first - 1;
      const int s = std::max(1, int(std::nearbyint(X / 3.0)));
      QSet<QString> excluded;
      for (int j = s; j <= X; j += 2) excluded.insert(engine->Sis_Idcasa(j));
      for (int j = start + 1; j <= X; ++j) excluded.insert(engine->Sis_Idcasa(j));
      double previous = 0;
      for (int e = first; e < first + perStep[st]; ++e) {
        ASSERT_FALSE(excluded.contains(engine->Sis_Idcasa(e)))
            << "system " << k + 1 << " entry " << e;
        const double q = *LocaleService::parseNumber(engine->Sis_Quota(e));
        EXPECT_GE(q, previous);  // best-ranked first
        previous = q;
      }
      first += perStep[st];
    }
  }
}

// Many systems against the rules worked out apart: each step's ranking is read whole (lowest
// first, equal values in row order), the home teams the rule names are left out, the skip of
// single signs, unders and overs counts the calls of the run, and the first short call ends it.
// Home teams recur across types and calls, so the exclusions (every second event from a third of
// the run's list on, and the call's own) decide most events.
TEST_F(SistemiFixture, HundredSystemsFollowTheStepRules) {
  auto engine = emptyRun();
  constexpr int kMatches = 1800, kTeams = 420;
  {
    DbTransaction t(Db_Memory());
    for (int i = 0; i < kMatches; ++i) {
      const int home = 1 + (i * 11) % kTeams;
      // Odds on a coarse grid, so that equal values are common and the row order decides.
      auto odds = [&](int salt) { return 1.1 + ((i * salt) % 23) / 10.0; };
      addCandidate(i % 3 == 0 ? "1" : i % 3 == 1 ? "X" : "2", odds(7), odds(11), home);
      addCandidate(i % 2 ? "1X" : "X2", odds(13), 0, home);
      addCandidate(i % 5 < 2 ? "UNDER" : "OVER", odds(17), 0, home);
      addCandidate((i / 2) % 2 ? "GOL" : "NOGOL", odds(19), 0, home);
    }
    t.commit();
  }
  struct Evento {
    QString casa, segno, quota;
    double q;
    qlonglong idcasa;
  };
  // A step's whole ranking.
  auto ranking = [](const char* where, const char* key) {
    QList<Evento> out;
    Recordset rs = Db_Memory().OpenRecordset(
        QStringLiteral("SELECT casa, segno, quota, idcasa FROM sistemi WHERE ") +
        QLatin1String(where) + QStringLiteral(" ORDER BY ") + QLatin1String(key) +
        QStringLiteral(", rowid"));
    for (; !rs.EOF_(); rs.MoveNext())
      out << Evento{rs.Field(0).toString(), rs.Field(1).toString(),
                    LocaleService::formatNumber(rs.Field(2).toDouble()), rs.Field(2).toDouble(),
                    rs.Field(3).toLongLong()};
    return out;
  };
  struct Passo {
    QList<Evento> lista;
    int quanti;
    bool salta, esclude;
  };
  // Steps in the order of a call: single signs, double chances, under, over, goal, no goal.
  const std::vector<Passo> passi = {{ranking("length(segno)=1", "myquota"), 6, true, false},
                                    {ranking("length(segno)=2", "quota"), 5, false, true},
                                    {ranking("segno='UNDER'", "quota"), 3, true, true},
                                    {ranking("segno='OVER'", "quota"), 3, true, true},
                                    {ranking("segno='GOL'", "quota"), 2, false, true},
                                    {ranking("segno='NOGOL'", "quota"), 2, false, true}};

  QList<Evento> attesi;  // every event taken, in order, as the lists hold them
  struct Sistema {
    int primo, ultimo;
    double totale;
  };
  QList<Sistema> sistemi;
  for (int call = 0; call < 100; ++call) {
    const int start = int(attesi.size());
    double totale = 1;
    int presi = 0;
    for (const Passo& p : passi) {
      QSet<qlonglong> esclusi;
      if (p.esclude) {
        const int x = int(attesi.size());
        const int s = std::max(1, int(std::nearbyint(x / 3.0)));
        for (int j = s; j <= x; j += 2) esclusi.insert(attesi[j - 1].idcasa);
        for (int j = start + 1; j <= x; ++j) esclusi.insert(attesi[j - 1].idcasa);
      }
      int saltati = 0, presiQui = 0;
      for (const Evento& e : p.lista) {
        if (presiQui == p.quanti) break;
        if (esclusi.contains(e.idcasa)) continue;
        if (p.salta && saltati < call) {
          ++saltati;
          continue;
        }
        attesi << e;
        totale *= e.q;
        ++presiQui;
      }
      presi += presiQui;
    }
    const bool completo = presi == 21;
    EXPECT_EQ(engine->Genera_Sistema_Velmo(1, 2, 0, 0, 5, 6, 7, 8, 6, 5, 0, 0, 3, 3, 2, 2),
              completo)
        << "call " << call + 1;
    if (!completo) break;
    sistemi << Sistema{start + 1, int(attesi.size()), std::nearbyint(totale * 100) / 100};
  }
  // The run is long enough for the exclusions to matter; it ends at its first short call (an
  // under step, in the 87th call here).
  ASSERT_GE(sistemi.size(), 60);

  ASSERT_EQ(engine->xSis_Conta, attesi.size());
  for (int j = 1; j <= attesi.size(); ++j) {
    const Evento& e = attesi[j - 1];
    ASSERT_EQ(engine->Sis_Casa(j) + ' ' + engine->Sis_Pronox(j) + ' ' + engine->Sis_Quota(j),
              e.casa + ' ' + e.segno + ' ' + e.quota)
        << "entry " << j;
  }
  for (int k = 0; k < sistemi.size(); ++k) {
    QStringList righe;
    for (int j = sistemi[k].primo; j <= sistemi[k].ultimo; ++j)
      righe << attesi[j - 1].casa + ' ' + attesi[j - 1].segno + ' ' +
                   QString::number(attesi[j - 1].q);
    EXPECT_EQ(systemRows(k + 1), righe) << "system " << k + 1;
    EXPECT_DOUBLE_EQ(systemTotal(k + 1).toDouble(), sistemi[k].totale) << "system " << k + 1;
  }
  EXPECT_EQ(count("sistemiok"), 21 * sistemi.size());
}

TEST_F(SistemiFixture, FourTypeGeneratorMovesEveryTypeDown) {
  auto engine = emptyRun();
  addCandidates({{"1", 1.55, 1.67, 21},
                 {"1X", 1.16, 1.67, 21},
                 {"UNDER", 1.8, 0, 21},
                 {"GOL", 1.6, 0, 21},
                 {"2", 2.0, 1.9, 23},
                 {"X2", 1.3, 0, 23},
                 {"OVER", 1.7, 0, 23},
                 {"NOGOL", 1.9, 0, 23}});
  auto call = [&] { return engine->Genera_Sistema_Utente(1, 2, 3, 4, 1, 1, 1, 1); };
  // No exclusion: one match may appear under every type. 1,55 × 1,16 × 1,7 × 1,6 = 4,89056.
  EXPECT_TRUE(call());
  EXPECT_EQ(systemRows(1), QStringList({"Team 21 1 1.55", "Team 21 1X 1.16", "Team 23 OVER 1.7",
                                        "Team 21 GOL 1.6"}));
  EXPECT_EQ(systemTotal(1).toDouble(), 4.89);
  // Each type one rank further down. 2 × 1,3 × 1,8 × 1,9 = 8,892.
  EXPECT_TRUE(call());
  EXPECT_EQ(systemRows(2), QStringList({"Team 23 2 2", "Team 23 X2 1.3", "Team 21 UNDER 1.8",
                                        "Team 23 NOGOL 1.9"}));
  EXPECT_EQ(systemTotal(2).toDouble(), 8.89);
  EXPECT_FALSE(call());
  EXPECT_EQ(engine->Conta_1X2(), 3);
  EXPECT_EQ(engine->Conta_DS(), 3);
  EXPECT_EQ(engine->Conta_UNOV(), 3);
  EXPECT_EQ(engine->Conta_GONG(), 3);
  EXPECT_EQ(engine->Prossimo_SisId(), 3);
  EXPECT_EQ(engine->xSis_Conta, 8);
}

// The per-type tables of the old generator, ranked by their odds of 1, of under and of goal.
void makeOldTables() {
  DbConnection& db = Db_Memory();
  db.Execute(QStringLiteral(
      "CREATE TABLE sistemi_1X2 (casa TEXT, ospite TEXT, Idcasa INTEGER, Idospite INTEGER, "
      "Idcampionato INTEGER,"
      " Fis TEXT, q1 REAL, qx REAL, q2 REAL, dop TEXT, qds1x REAL, qdsx2 REAL, qds12 REAL);"
      "CREATE TABLE sistemi_UNOV (casa TEXT, ospite TEXT, Idcasa INTEGER, Idospite INTEGER, "
      "Idcampionato INTEGER,"
      " und REAL, qunder REAL, qover REAL);"
      "CREATE TABLE sistemi_GONG (casa TEXT, ospite TEXT, Idcasa INTEGER, Idospite INTEGER, "
      "Idcampionato INTEGER,"
      " Gol REAL, qsigol REAL, qnogol REAL);"
      "INSERT INTO sistemi_1X2 VALUES ('A','a',31,32,10,'1',1.3,4.0,8.0,'1X',1.05,2.5,1.2);"
      "INSERT INTO sistemi_1X2 VALUES ('B','b',33,34,10,'2',3.5,3.2,2.0,'2',1.7,1.0,1.3);"
      "INSERT INTO sistemi_1X2 VALUES ('C','c',35,36,10,'X',2.6,2.8,2.9,'X1',1.35,1.4,1.33);"
      "INSERT INTO sistemi_UNOV VALUES ('D','d',41,42,10,60,1.6,2.2);"
      "INSERT INTO sistemi_UNOV VALUES ('E','e',43,44,10,50,1.9,1.8);"
      "INSERT INTO sistemi_UNOV VALUES ('F','f',45,46,10,40,2.1,1.6);"
      "INSERT INTO sistemi_GONG VALUES ('G','g',51,52,10,40,1.5,2.4);"
      "INSERT INTO sistemi_GONG VALUES ('H','h',53,54,10,60,1.9,1.8);"));
}

QStringList listed(const cls_SitemiEngine& e) {
  QStringList out;
  for (int i = 1; i <= e.xSis_Conta; ++i)
    out << e.Sis_Casa(i) + QLatin1Char(' ') + e.Sis_Pronox(i) + QLatin1Char(' ') + e.Sis_Quota(i);
  return out;
}

TEST_F(SistemiFixture, OldGeneratorSplitsTheEventsOverThePerTypeTables) {
  auto engine = emptyRun();
  makeOldTables();
  struct Case {
    const char* name;
    int numero, bolletta, t1, t2, t3, t4;
    QStringList expected;
  };
  const Case cases[] = {
      // "1X2" and "DS" share 2 and 2; every row lowers both: single signs only, by odds of 1.
      {"singles and doubles", 4, 0, 1, 2, 0, 0, {"A 1 1,3", "C X 2,8"}},
      // 5 / 2 = 2,5 rounds to 2 each; the missing event goes to "1X2", although it is off: one
      // single, one double chance ("X1" is 1X), then two unders, the second at 50 with the odds of
      // the event before it.
      {"doubles and under-over",
       5,
       1,
       0,
       2,
       3,
       0,
       {"A 1 1,3", "C 1X 1,35", "D UNDER 1,6", "E UNDER 1,6"}},
      // A share of 3 gives 3 / 2 rounded down = 1 event: the first sign (descending odds of goal).
      {"goal halves", 3, 2, 0, 0, 0, 4, {"H SIGOL 1,9"}},
      // Descending by odds of 1: B first; its double chance X2 at 1,00 moves to 1X (1,70), then to
      // 12
      // (1,30), keeping the odds read.
      {"double chance moved", 1, 2, 0, 2, 0, 0, {"B 12 1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine->Genera_Sistema_OLD(int16_t(c.numero), c.bolletta, c.t1, c.t2, c.t3, c.t4);
    EXPECT_EQ(listed(*engine), c.expected);
    EXPECT_EQ(engine->capacita(), c.numero);
  }
  EXPECT_EQ(engine->Sis_Idcasa(1), "33");
  EXPECT_EQ(count("sistemiok"), 0);  // the old generator writes no table

  // An unknown order or no type: nothing changes.
  engine->Genera_Sistema_OLD(3, 3, 1, 0, 0, 0);
  engine->Genera_Sistema_OLD(3, 0, 0, 0, 0, 0);
  EXPECT_EQ(listed(*engine), QStringList({"B 12 1"}));
  // Without the tables the error reaches the caller and the lists stay.
  Db_Memory().Execute(QStringLiteral("DROP TABLE sistemi_GONG"));
  EXPECT_THROW(engine->Genera_Sistema_OLD(3, 0, 1, 0, 0, 0), DbError);
  EXPECT_EQ(listed(*engine), QStringList({"B 12 1"}));
}

}  // namespace
