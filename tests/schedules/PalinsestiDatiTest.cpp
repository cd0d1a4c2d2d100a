/*
 * Checks the schedule queries behind the open panel against rows the fixture adds to the
 * databases. elencoCampionati turns chosen dates, a zone and an hour window from finestraOre into
 * one line per date, nation and series, each with its match count. rigaPaliNaz writes such a line
 * as '|' text, and sceltaDaRiga reads it back as a choice that righePalinsesto turns into board
 * rows. The zone tick sets, the team search, the single-match picker and the round calendar are
 * checked on their own.
 */
#include "schedules/PalinsestiDati.h"

#include "SchedulesFixture.h"

#include <algorithm>

namespace {

using Dati = SchedulesFixture;

// false keeps the Italian nation name; true takes the English one from nazioni.
QStringList voci(const QList<CampionatoPali>& elenco) {
  QStringList out;
  for (const CampionatoPali& c : elenco) out << testoVoceCampionato(c, false);
  return out;
}

}  // namespace

TEST_F(Dati, ChampionshipListOfTwoDaysWithinHours) {
  addStandardSchedule();
  // Both bounds count whole hours, so "20" lets 20:45 in. On D1, ITALIA A keeps 15:00, 18:00 and
  // 20:45 (3) and drops 12:30 and 21:00.
  const QList<CampionatoPali> elenco = elencoCampionati({D1, D2}, "TUTTE", finestraOre("14", "20"));
  QStringList testi = voci(elenco);
  // Ordered by nation, then by day and series.
  EXPECT_EQ(testi, QStringList({"14/03: INGHILTERRA - PREMIER (1)", "14/03: ITALIA - A (3)", "14/03: ITALIA - B (1)",
                                "15/03: ITALIA - A (2)"}));

  for (const CampionatoPali& c : elenco) {
    if (c.nazione == "ITALIA" && c.serie == "A" && c.datac == D2) {
      // The line as text holds nation, series, date and count, each closed by '|'. D2 has two
      // ITALIA A matches, 14:30 and 19:00.
      EXPECT_EQ(rigaPaliNaz(c), "ITALIA|A|2015/03/15|2|");
      EXPECT_EQ(c.idcampionato.toLongLong(), 1);
    }
  }
}

TEST_F(Dati, ALineOfSeveralChampionshipsCarriesItsLastStoredRowsChampionship) {
  // One nation and series under three ids on one day (stored 5, 9, 7): one line, and a tick on
  // it opens the championship of the row stored last.
  addPali(D1, "15:00", "SPAGNA", "LIGA", 5, 51, 52, "BETIS", "CADICE");
  addPali(D1, "16:00", "SPAGNA", "LIGA", 9, 91, 92, "ELCHE", "GETAFE");
  addPali(D1, "14:00", "SPAGNA", "LIGA", 7, 71, 72, "ALAVES", "OSASUNA");
  const QList<CampionatoPali> elenco = elencoCampionati({D1}, "TUTTE", {});
  ASSERT_EQ(elenco.size(), 1);
  EXPECT_EQ(elenco[0].conteggio, 3);
  // Of the ids 5, 9 and 7, the line keeps 7, which is neither the smallest nor the largest.
  EXPECT_EQ(elenco[0].idcampionato.toLongLong(), 7);
}

TEST_F(Dati, HourWindowBoundsAreInclusive) {
  addStandardSchedule();
  struct Case {
    const char* da;
    const char* a;
    qlonglong totale;  // matches of ITALIA - A on D1 and D2
  };
  const Case cases[] = {
      {"dalle", "alle", 7},  // headings: no bound
      {"14", "alle", 6},     // 15:00 18:00 20:45 21:00 14:30 19:00
      {"dalle", "20", 6},    // up to 20:59: 12:30 15:00 18:00 20:45 14:30 19:00
      {"18", "18", 1},       // 18:00 only
      {"21", "23", 1},
  };
  for (const Case& c : cases) {
    qlonglong totale = 0;
    for (const CampionatoPali& campionato : elencoCampionati({D1, D2}, "TUTTE", finestraOre(c.da, c.a)))
      if (campionato.serie == "A") totale += campionato.conteggio;
    EXPECT_EQ(totale, c.totale) << c.da << " " << c.a;
  }
}

TEST_F(Dati, ZoneNarrowsTheListUnlessItHasNoChampionships) {
  addStandardSchedule();
  EXPECT_EQ(voci(elencoCampionati({D1}, "EUROPA", {})), QStringList({"14/03: INGHILTERRA - PREMIER (1)"}));
  // An unknown zone narrows nothing: all 3 lines of D1 come back, as with TUTTE.
  EXPECT_EQ(elencoCampionati({D1}, "SCONOSCIUTA", {}).size(), 3);
  // With no dates there are no lines.
  EXPECT_TRUE(elencoCampionati({}, "TUTTE", {}).isEmpty());
}

TEST_F(Dati, EnglishItemsCarryTheEnglishNationName) {
  addStandardSchedule();
  // With a nazioni row, the English item uses nazioneuk; without one, the Italian name is kept.
  Db_Pub().Execute("INSERT INTO nazioni (nazione, nazioneuk) VALUES ('ITALIA', 'ITALY')");
  QStringList testi;
  for (const CampionatoPali& c : elencoCampionati({D1}, "TUTTE", {})) testi << testoVoceCampionato(c, true);
  EXPECT_TRUE(testi.contains("14/03: ITALY - B (1)"));
  EXPECT_TRUE(testi.contains("14/03: INGHILTERRA - PREMIER (1)"));  // no row in nazioni
  // The list's wording worked out once per date and nation reads the same, in both languages.
  for (bool inglese : {false, true}) {
    // Each language gets a new VociCampionati, so wording kept for one language is never reused
    // for the other.
    VociCampionati voci;
    voci.inglese = inglese;
    for (const CampionatoPali& c : elencoCampionati({D1, D2}, "TUTTE", {}))
      EXPECT_EQ(voci.testo(c), testoVoceCampionato(c, inglese));
  }
}

TEST_F(Dati, ZoneTickingSets) {
  addStandardSchedule();
  // Championship 4 is added to zone 2 with 0 as its last argument. It joins zone 2's set and zone
  // 0's full set, but not zone 0's premier-only set.
  addZone(4, "EUROPA", 2, 0);
  using Ids = QSet<qlonglong>;
  // Zone 0 gives every id; with true it gives only the premier ones, here 1 and 3.
  EXPECT_EQ(idsCampionatiZona(0, false), Ids({1, 2, 3, 4}));
  EXPECT_EQ(idsCampionatiZona(0, true), Ids({1, 3}));
  EXPECT_EQ(idsCampionatiZona(2, false), Ids({3, 4}));
  EXPECT_EQ(idsCampionatiZona(1, true), Ids({1}));
  // A zone with no championships gives an empty set.
  EXPECT_TRUE(idsCampionatiZona(9, false).isEmpty());
}

TEST_F(Dati, LoaderRowsOrderedByDateNationChampionshipHome) {
  addStandardSchedule();
  addPali(D1, "15:00", "ITALIA", "C", 5, 3, 4, "COMO", "CREMA");  // a third championship of the nation
  // The choices are given out of order, D2 first. The rows still come back by date, with
  // INGHILTERRA before ITALIA and series A before C.
  const QList<SceltaCampionato> scelte = {
      *sceltaDaRiga("ITALIA|A|2015/03/15|2|"), *sceltaDaRiga("ITALIA|C|2015/03/14|1|"),
      *sceltaDaRiga("ITALIA|A|2015/03/14|5|"), *sceltaDaRiga("INGHILTERRA|PREMIER|2015/03/14|1|")};
  QStringList got;
  for (const RigaPalinsesto& r : righePalinsesto(scelte, {})) got << r.datac + " " + r.sq1c;
  EXPECT_EQ(got, QStringList({"2015/03/14 ARSENAL", "2015/03/14 ALFA FC", "2015/03/14 GAMMA",
                              "2015/03/14 EPSILON", "2015/03/14 ETA", "2015/03/14 IOTA", "2015/03/14 COMO",
                              "2015/03/15 BETA", "2015/03/15 DELTA"}));
  // An empty line parses to no choice.
  EXPECT_FALSE(sceltaDaRiga("").has_value());
}

TEST_F(Dati, LoaderKeepsOnlyTheTickedDateAndTheHours) {
  addStandardSchedule();
  // A choice carries its own date, so ITALIA A of D2 gives only D2's two matches, although D1 has
  // the same championship.
  const QList<SceltaCampionato> soloD2 = {*sceltaDaRiga("ITALIA|A|2015/03/15|2|")};
  QStringList got;
  for (const RigaPalinsesto& r : righePalinsesto(soloD2, {})) got << r.sq1c;
  EXPECT_EQ(got, QStringList({"BETA", "DELTA"}));

  const QList<SceltaCampionato> d1 = {*sceltaDaRiga("ITALIA|A|2015/03/14|5|")};
  got.clear();
  // "18" to "18" keeps just the 18:00 match of D1.
  for (const RigaPalinsesto& r : righePalinsesto(d1, finestraOre("18", "18"))) got << r.orac;
  EXPECT_EQ(got, QStringList({"18:00"}));
  got.clear();
  // "20" to the heading keeps 20:45 and 21:00, the kick-offs from 20:00 on.
  for (const RigaPalinsesto& r : righePalinsesto(d1, finestraOre("20", "alle"))) got << r.orac;
  EXPECT_EQ(got, QStringList({"20:45", "21:00"}));
  EXPECT_TRUE(righePalinsesto({}, {}).isEmpty());
}

TEST_F(Dati, ApostropheInNationIsAPlainValue) {
  addPali(D1, "15:00", "COSTA D'AVORIO", "D'1", 7, 1, 2, "ASEC", "AFRICA");
  const auto elenco = elencoCampionati({D1}, "TUTTE", {});
  ASSERT_EQ(elenco.size(), 1);
  // The list line goes through rigaPaliNaz and sceltaDaRiga with its apostrophes intact, and the
  // loader still finds the match.
  const auto righe = righePalinsesto({*sceltaDaRiga(rigaPaliNaz(elenco[0]))}, {});
  ASSERT_EQ(righe.size(), 1);
  EXPECT_EQ(righe[0].sq1c, "ASEC");
  EXPECT_EQ(incontriCampionato(D1, "COSTA D'AVORIO", "D'1", {}).size(), 1);
}

TEST_F(Dati, RowCellsForTheBoard) {
  addPali("2015/03/05", "20:45", "ITALIA", "A", 1, 11, 12, "ALFA FC", "BETA", 2.5, "SISAL");
  const auto righe = righePalinsesto({*sceltaDaRiga("ITALIA|A|2015/03/05|1|")}, {});
  ASSERT_EQ(righe.size(), 1);
  // The hour cell is the date as dd/MM followed by the time.
  EXPECT_EQ(righe[0].cellaOra(), "05/03 20:45");
  QHash<QString, QString> giorni;
  // With a hash, the day's wording is stored on the first call and read back on the second, and
  // both give the same text.
  EXPECT_EQ(righe[0].cellaOra(giorni), "05/03 20:45");
  EXPECT_EQ(righe[0].cellaOra(giorni), "05/03 20:45");  // from the day's wording kept
  EXPECT_EQ(righe[0].pali(), "SISAL|2015/03/05|20:45|77|1112|");
  // Odds are written with a comma: 2.5 gives "2,5".
  EXPECT_EQ(righe[0].quota(0), "2,5");
  EXPECT_EQ(righe[0].quota(9), "1,3");
  EXPECT_EQ(righe[0].idcasa.toLongLong(), 11);
}

TEST_F(Dati, TeamSearchIgnoresCaseAndStopsAtTwenty) {
  addStandardSchedule();
  auto nomi = [](const QList<RigaPalinsesto>& righe) {
    QStringList out;
    for (const RigaPalinsesto& r : righe) out << r.sq1c + "-" + r.sq2c;
    return out;
  };
  // The search looks at both teams: ALFA FC is the home side on D1 and the away side on D2.
  // Lower-case text finds the upper-case name.
  EXPECT_EQ(nomi(cercaSquadraPalinsesti(D1, "alfa")), QStringList({"ALFA FC-BETA"}));
  EXPECT_EQ(nomi(cercaSquadraPalinsesti(D2, "alfa")), QStringList({"BETA-ALFA FC"}));
  EXPECT_TRUE(cercaSquadraPalinsesti(D1, "xyz").isEmpty());
  // An empty text lists the date's matches by time, whatever the championship or the hour.
  EXPECT_EQ(cercaSquadraPalinsesti(D1, "").first().orac, "12:30");

  // 25 REAL matches are added on D3, with hours 00 to 23 and the 25th back at 00. That is more
  // than the cap, so the result stops at kMaxRisultatiRicerca.
  for (int i = 0; i < 25; ++i)
    addPali(D3, QStringLiteral("%1:00").arg(i % 24, 2, 10, QLatin1Char('0')), "SPAGNA", "LIGA", 9, 100 + i, 200 + i,
            QStringLiteral("REAL %1").arg(i), "OSPITE");
  EXPECT_EQ(cercaSquadraPalinsesti(D3, "real").size(), kMaxRisultatiRicerca);
}

TEST_F(Dati, PastedSearchTextMatchesLiterally) {
  addPali(D1, "15:00", "ITALIA", "A", 1, 1, 2, "CHIEVO", "SPAL");
  addPali(D1, "16:00", "ITALIA", "A", 1, 3, 4, "L'AQUILA", "100% CLUB");
  addPali(D1, "17:00", "ITALIA", "A", 1, 5, 6, "A_B", "AXB");
  auto count = [](const QString& t) { return cercaSquadraPalinsesti(D1, t).size(); };
  EXPECT_EQ(count("L'AQ"), 1);
  EXPECT_EQ(count("'"), 1);
  EXPECT_EQ(count("%"), 1);        // only the name with a percent sign
  EXPECT_EQ(count("0%"), 1);
  EXPECT_EQ(count("A_B"), 1);      // "_" is no wildcard: AXB is not found
  // The quotes are matched as plain characters, so no name contains this text.
  EXPECT_EQ(count("x' OR '1'='1"), 0);
  // A lone backslash matches nothing either.
  EXPECT_EQ(count("\\"), 0);
}

TEST_F(Dati, SingleMatchPickerByChampionshipDateAndHours) {
  addStandardSchedule();
  QStringList got;
  for (const RigaPalinsesto& r : incontriCampionato(D1, "ITALIA", "A", finestraOre("dalle", "20"))) got << r.orac;
  // "dalle" to "20" takes D1's ITALIA A matches up to 20:45, in time order; 21:00 falls outside.
  EXPECT_EQ(got, QStringList({"12:30", "15:00", "18:00", "20:45"}));
  // From 22 on nothing is left, since the last kick-off is 21:00.
  EXPECT_EQ(incontriCampionato(D1, "ITALIA", "A", finestraOre("22", "alle")).size(), 0);
}

TEST_F(Dati, FixtureCalendarListsAndRound) {
  addFixture("ITALIA", "A", 2, "2015/03/08", "ROMA", "LAZIO", 1);
  addFixture("ITALIA", "A", 1, "2015/03/01", "MILAN", "INTER", 1);
  addFixture("ITALIA", "A", 2, "2015/03/09", "NAPOLI", "BARI", 1);
  addFixture("ITALIA", "A", 2, "2015/03/08", "JUVE", "TORINO", 1);
  addFixture("INGHILTERRA", "PREMIER", 1, "2015/03/01", "ARSENAL", "CHELSEA", 3);
  addFixture("COSTA D'AVORIO", "D'1", 1, "2015/03/01", "ASEC", "AFRICA", 7);

  QStringList camp;
  for (const auto& c : campionatiCalendario()) camp << c.testo();
  // Each championship comes once, sorted by nation, whatever the order it was added in; ITALIA A
  // was added four times.
  EXPECT_EQ(camp, QStringList({"COSTA D'AVORIO - D'1", "INGHILTERRA - PREMIER", "ITALIA - A"}));

  const auto turni = turniCalendario("ITALIA", "A");
  // The four ITALIA A rows of rounds 1 and 2 give two rounds, sorted by number.
  ASSERT_EQ(turni.size(), 2);
  EXPECT_EQ(turni[0].testo(" del "), "N. 1 del 2015/03/01");
  // Round 2 spans 2015/03/08 and 2015/03/09, so rounds are grouped by number, not by date.
  EXPECT_EQ(turni[1].turnoc.toLongLong(), 2);
  EXPECT_EQ(turniCalendario("COSTA D'AVORIO", "D'1").size(), 1);

  QStringList incontri;
  for (const auto& i : incontriTurno("ITALIA", "A", turni[1].turnoc)) incontri << i.sq1c;
  ASSERT_EQ(incontri.size(), 3);
  EXPECT_EQ(incontri.last(), "NAPOLI");  // the day after the other two
}
