// The visibility pass (phases, leagues, the two view options, the slip's bets copied into the
// rows), the rows and leagues read for the grid, and the slip check's five counters.
#include "live/TabellaLive.h"

#include "LiveFixture.h"

namespace {

QStringList visibili() {
  QStringList v;
  for (const RigaLive& r : Righe_Live(Db_Live(), "2025/03/15")) v << r.sq1c;
  v.sort();
  return v;
}

RigaServer riga(const QString& casa, const QString& minuto, const QString& g1 = "'1'", const QString& g2 = "'0'",
                qlonglong camp = 10, qlonglong idCasa = 1) {
  RigaServer r;
  r.casa = casa;
  r.ospite = casa + "B";
  r.minuto = minuto;
  r.gol1 = g1;
  r.gol2 = g2;
  r.camp = camp;
  r.idCasa = idCasa;
  return r;
}

}  // namespace

class TabellaLive : public LiveFixture {};

TEST_F(TabellaLive, PhaseTabsShowTheirMatches) {
  salva({riga("A37", "'37'"), riga("B1T", "'1°T'"), riga("CRig", "'Rigori...'"), riga("DFine", "'FINE'"),
         riga("EFineR", "'FINE(R)'"), riga("FSup", "'Suppl.'"), riga("GAbb", "'Abban.'"), riga("HInt", "'Interr.'"),
         riga("IPost", "'Postic.'", "''", "''"), riga("JVuoto", "''", "''", "''"),
         riga("KVuotoGol", "''", "'0'", "'0'"), riga("LNull", "NULL")});
  const BoardStore board;
  const SchedinaStore slip;
  const QStringList attesi[] = {
      {"A37", "B1T", "CRig"},
      {"DFine", "EFineR", "FSup", "GAbb", "HInt"},
      {"IPost", "JVuoto"},  // not started: both goal columns empty texts
      {"A37", "B1T", "CRig", "DFine", "EFineR", "FSup", "GAbb", "HInt", "IPost", "JVuoto", "KVuotoGol"},
  };
  for (int fase = 0; fase < 4; ++fase) {
    FiltriLive f;
    f.fase = fase;
    EXPECT_FALSE(Passo_Visibilita(Db_Live(), f, board, slip));
    EXPECT_EQ(visibili(), attesi[fase]) << fase;
  }
}

TEST_F(TabellaLive, LeagueOffHiddenInEveryTabAndUnderBothOptions) {
  salva({riga("Roma", "'37'", "'1'", "'0'", 10, 1), riga("Milan", "'37'", "'1'", "'0'", 4000000000LL, 3),
         riga("Lazio", "'FINE'", "'1'", "'0'", 4000000000LL, 5)});
  BoardStore board;
  RigaBoard b;
  b.casa = "Milan";
  b.ospite = "X";
  b.idCampionato = "4000000000";  // ids are 64-bit
  b.idCasa = "3";
  board.append(b);
  SchedinaStore slip;
  FiltriLive f;
  f.fase = 3;
  Passo_Visibilita(Db_Live(), f, board, slip);
  EXPECT_EQ(visibili(), (QStringList{"Lazio", "Milan", "Roma"}));
  f.legheSpente = {4000000000LL};
  for (int fase = 0; fase < 4; ++fase) {
    f.fase = fase;
    Passo_Visibilita(Db_Live(), f, board, slip);
    EXPECT_FALSE(visibili().contains("Milan")) << fase;
  }
  f.fase = 3;
  f.pali = true;
  Passo_Visibilita(Db_Live(), f, board, slip);
  EXPECT_TRUE(visibili().isEmpty());
  f.legheSpente.clear();
  Passo_Visibilita(Db_Live(), f, board, slip);
  EXPECT_EQ(visibili(), QStringList{"Milan"});  // only the board's match, by championship and home id
  f.fase = 1;
  Passo_Visibilita(Db_Live(), f, board, slip);
  EXPECT_TRUE(visibili().isEmpty());  // the board's match is running, not finished
}

TEST_F(TabellaLive, BoardOrSlipWithoutIdsGivesTheNotice) {
  salva({riga("Roma", "'37'")});
  BoardStore board;
  RigaBoard b;
  b.casa = "Roma";
  b.ospite = "Lazio";
  board.append(b);  // a hand-made row: no ids
  SchedinaStore slip;
  FiltriLive f;
  f.pali = true;
  EXPECT_TRUE(Passo_Visibilita(Db_Live(), f, board, slip));
  EXPECT_TRUE(visibili().isEmpty());
  f.pali = false;
  f.giocate = true;
  EXPECT_FALSE(Passo_Visibilita(Db_Live(), f, board, slip));  // an empty slip: no notice
  RigaSchedina s = giocata("", "", 0);
  slip.replaceAll({s});
  EXPECT_TRUE(Passo_Visibilita(Db_Live(), f, board, slip));
  f.giocate = false;
  EXPECT_FALSE(Passo_Visibilita(Db_Live(), f, BoardStore(), SchedinaStore()));
}

TEST_F(TabellaLive, SlipBetsCopiedIntoTheirRowsAndAnApostropheIsJustText) {
  salva({riga("Roma", "'37'", "'1'", "'0'", 10, 1), riga("Milan", "'37'", "'1'", "'0'", 10, 3)});
  SchedinaStore slip;
  slip.replaceAll({giocata("10", "1", 3, "1,70"), giocata("10", "3", 1, "3'20"), giocata("", "5", 0)});
  FiltriLive f;
  f.fase = 3;
  Passo_Visibilita(Db_Live(), f, BoardStore(), slip);
  Passo_Visibilita(Db_Live(), f, BoardStore(), slip);  // a reload with the same slip
  std::map<QString, std::pair<QString, QString>> scelte;
  for (const RigaLive& r : Righe_Live(Db_Live(), "2025/03/15")) scelte[r.sq1c] = {r.scelta, r.quota};
  EXPECT_EQ(scelte["Roma"], std::make_pair(QString("UND"), QString("1,70")));
  EXPECT_EQ(scelte["Milan"], std::make_pair(QString("X"), QString("3'20")));
}

TEST_F(TabellaLive, RowsOfTheLiveDateAndTheDayBeforeAndTheLeagueList) {
  RigaServer oggi = riga("Oggi", "'37'");
  RigaServer ieri = riga("Ieri", "'FINE'", "'1'", "'0'", 11);
  ieri.data = "2025/03/14";
  ieri.naz = "INGHILTERRA";
  RigaServer vecchia = riga("Vecchia", "'FINE'");
  vecchia.data = "2025/03/13";
  salva({oggi, ieri, vecchia});
  FiltriLive f;
  f.fase = 3;
  Passo_Visibilita(Db_Live(), f, BoardStore(), SchedinaStore());
  EXPECT_EQ(visibili(), (QStringList{"Ieri", "Oggi"}));
  const auto leghe = Leghe_Live(Db_Live(), "2025/03/15");
  ASSERT_EQ(leghe.size(), 2u);
  EXPECT_EQ(leghe[0].nazionec, "INGHILTERRA");
  EXPECT_EQ(leghe[0].id, 11);
  EXPECT_EQ(leghe[1].id, 10);
}

TEST_F(TabellaLive, SlipCheckCountsRunningAndFinishedBets) {
  RigaServer nulla = riga("Nulla", "NULL", "NULL", "NULL", 11, 11);
  nulla.segno = "NULL";
  RigaServer primoTempo = riga("PrimoT", "'1°T'", "NULL", "'0'", 12, 13);
  primoTempo.segno = "NULL";
  RigaServer fine = riga("Fine", "'FINE'", "'2'", "'0'", 10, 3);
  fine.segno = "'1'";
  RigaServer rigori = riga("FineR", "'FINE(R)'", "'1'", "'1'", 10, 5);
  rigori.segno = "'X'";
  RigaServer dueAUno = riga("DueUno", "'FINE'", "'2'", "'1'", 13, 15);
  dueAUno.segno = "'1'";
  RigaServer unoAUno = riga("UnoUno", "'FINE'", "'1'", "'1'", 13, 17);
  unoAUno.segno = "'X'";
  salva({riga("Corso", "'37'", "'1'", "'1'", 10, 1), fine, rigori, riga("Rig", "'Rigori...'", "'2'", "'2'", 11, 7),
         riga("Post", "'Postic.'", "''", "''", 11, 9), nulla, primoTempo, dueAUno, unoAUno});
  SchedinaStore slip;
  slip.replaceAll({
      giocata("10", "1", 3),    // UND at 1 - 1, running: won
      giocata("10", "3", 1),    // X, finished 1: lost
      giocata("10", "5", 7),    // 1-X, finished X: won
      giocata("11", "7", 6),    // NoG at 2 - 2 in the shoot-out, running: lost
      giocata("11", "9", 0),    // postponed: total only
      giocata("11", "11", 0),   // Null minute, sign and goals: read as empty, not counted, the count goes on
      giocata("12", "13", 5),   // GOL at half time, a Null home goal reads 0: running, lost
      giocata("99", "1", 0),    // no live row: total only
      giocata("13", "15", 8),   // X-2, finished 2 - 1: lost
      giocata("13", "17", 8),   // X-2, finished 1 - 1: won
  });
  ASSERT_EQ(slip.at(9).giocata, "X-2");
  const ContatoriLive c = VerificaEsitiLIVE(Db_Live(), slip);
  EXPECT_EQ(c, (ContatoriLive{1, 2, 2, 2, 10}));
  EXPECT_EQ(VerificaEsitiLIVE(Db_Live(), SchedinaStore()), (ContatoriLive{0, 0, 0, 0, 0}));
}
