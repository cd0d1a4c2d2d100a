// Matches entered by hand through the team picker's event, and teams taken off the board.
#include "BoardFixture.h"

#include "controls/Nazioni.h"
#include "core/Locale.h"
#include "core/Texts.h"

// Each test starts from teams 1 and 2, a tabfiltro table holding the filter's copy, and the board
// after SvuotaGriglia, which leaves 20 rows below the header, as the check at 207 shows.
class ManualEntryTest : public BoardFixture {
 protected:
  void SetUp() override {
    BoardFixture::SetUp();
    addTeam(1, 80);
    addTeam(2, 40);
    // The picker lists the names as stored, in capitals.
  // The filter's copy of the board, kept the way the filter panel keeps it.
    Db_TabFiltro().CreateNewDB();
    Db_TabFiltro().Execute("CREATE TABLE tabfiltro (idcasa INTEGER, idospite INTEGER)");
    // Runs whenever the board calls the host's FF_Salva_Dati_Memory, and copies counts those
    // calls.
    host.copia = [this] {
      ++copies;
      // When row 1 lacks either team the table is left untouched, so rows copied earlier stay in
      // it.
      if (t(1, 1).trimmed().isEmpty() || t(1, 2).trimmed().isEmpty()) return;
      Db_TabFiltro().Execute("DELETE FROM tabfiltro");
      // Only rows with both teams are copied, as the id pair in columns 27 and 28 (1 and 2 after
      // picking teams 1 and 2).
      for (int r = 1; r < g()->rows(); ++r)
        if (!t(r, 1).trimmed().isEmpty() && !t(r, 2).trimmed().isEmpty())
          Db_TabFiltro().Execute("INSERT INTO tabfiltro (idcasa, idospite) VALUES (?,?)", {t(r, 27), t(r, 28)});
    };
    board->SvuotaGriglia();
  }

  // Calls the picker's slot directly, with the team name in capitals and its number as id, and
  // returns the slot's stato. The tests expect it true when the pick took the team off the board
  // and false when the pick placed it.
  bool pick(int team, const QString& camp = QString::number(kChamp)) {
    int id = 0;
    bool stato = false;
    QString nazione = "ITALIA", serie = "SERIE A", squadra = name(team).toUpper(), idcamp = camp,
            idsq = QString::number(team);
    board->Nazioni1_ClicSquadra(id, nazione, serie, squadra, idcamp, idsq, stato);
    return stato;
  }
  int tabfiltroRows() { return Db_TabFiltro().Scalar("SELECT count(*) FROM tabfiltro").toInt(); }

  int copies = 0;
};

// The first pick fills row 1's home cell and the second its away cell, which completes the match:
// ids, pali, prediction columns 4 to 13 and one copied row.
TEST_F(ManualEntryTest, TwoPicksMakeAMatchAndASecondPickTakesItOut) {
  EXPECT_FALSE(pick(1));
  EXPECT_EQ(t(1, 1), "     TEAM 1");
  EXPECT_EQ(t(1, 4), "");  // a free row has no prediction
  EXPECT_FALSE(pick(2));
  EXPECT_EQ(t(1, 0), "1");
  EXPECT_EQ(t(1, 2), "     TEAM 2");
  // The pali cell carries yesterday's date in its second field, with the other fields empty.
  const QString yesterday = LocaleService::formatDate(QDate::currentDate().addDays(-1));
  EXPECT_EQ(t(1, 25), "|" + yesterday + "|||");
  EXPECT_EQ(t(1, 25).split('|').size(), 5);
  EXPECT_EQ(t(1, 26), "10");
  EXPECT_EQ(t(1, 27), "1");
  EXPECT_EQ(t(1, 28), "2");
  EXPECT_FALSE(g()->cellPicture(1, 1).isNull());
  EXPECT_FALSE(g()->cellPicture(1, 2).isNull());
  const char* expected[10] = {"62", "28", "10", "1", "1", "1", "55%", "45%", "47%", "53%"};
  for (int c = 4; c <= 13; ++c) EXPECT_EQ(t(1, c), expected[c - 4]) << c;
  EXPECT_EQ(tabfiltroRows(), 1);
  EXPECT_EQ(g()->rows(), 21);

  // Picking A again: found in the filter's copy, taken off the board.
  EXPECT_TRUE(pick(1));
  EXPECT_EQ(t(1, 1), "");
  EXPECT_TRUE(g()->cellPicture(1, 1).isNull());
  EXPECT_EQ(t(1, 2), "     TEAM 2");
  EXPECT_EQ(t(1, 28), "2");
  EXPECT_EQ(tabfiltroRows(), 0);  // row 1 is incomplete: nothing copied again
}

// Picking the home team again while the away cell is empty places it nowhere else: row 1 keeps it
// and row 2 stays free.
TEST_F(ManualEntryTest, SameTeamTwiceOnlyRecomputes) {
  pick(1);
  pick(1);
  EXPECT_EQ(t(1, 1), "     TEAM 1");
  EXPECT_EQ(t(1, 2), "");
  EXPECT_EQ(t(2, 1), "");
}

// Team 2 is added again under championship 0 and picked with that id. The board refuses it with
// one message and leaves row 1 with team 1 alone.
TEST_F(ManualEntryTest, TeamsOfNoCommonChampionshipAreRefused) {
  addTeam(2, 40, 55.0, 1.0, 2.6, 0);
  pick(1);
  pick(2, "0");
  ASSERT_EQ(msgbox_hook::recorded().size(), 1u);
  EXPECT_EQ(msgbox_hook::recorded()[0].text, "Impossibile aggiungere TEAM 2\nTEAM 1 e TEAM 2 non fanno parte di uno "
                                             "stesso campionato.");
  EXPECT_EQ(t(1, 1), "     TEAM 1");
  EXPECT_EQ(t(1, 2), "");
  EXPECT_EQ(t(1, 28), "");
  EXPECT_EQ(t(1, 27), "1");
}

TEST_F(ManualEntryTest, AFullBoardGrowsAtTheBottom) {
  // Teams 102 to 141 fill all 20 rows, so none clashes with teams 1 and 2.
  for (int r = 1; r <= 20; ++r) writeRow(r, 100 + 2 * r, 101 + 2 * r, "");
  pick(1);
  ASSERT_EQ(g()->rows(), 22);
  EXPECT_EQ(t(21, 1), "     TEAM 1");
  EXPECT_EQ(t(21, 0), "21");
  EXPECT_EQ(g()->rowHeight(21), 360);
  EXPECT_TRUE(g()->rowIsVisible(21));
  EXPECT_GT(g()->topRow(), 1);
}

// Five matches, Team 1 to Team 10 in pairs, fill rows 1 to 5, with odds on rows 1 and 3, so the
// grid has 6 rows with the header. The load's message boxes are cleared so that each test counts
// only its own.
class TeamRemovalTest : public ManualEntryTest {
 protected:
  void SetUp() override {
    ManualEntryTest::SetUp();
    load({{1, 2, "x", {"1,5"}}, {3, 4, "x"}, {5, 6, "x", {"2,5"}}, {7, 8, "x"}, {9, 10, "x"}});
    msgbox_hook::clear();
  }
};

// The double-click's first click selects row 3. The confirmation is answered Yes, so the away team
// and every column from 3 to 28 are cleared, and the slip is told to cancel row 3 in mode 1.
TEST_F(TeamRemovalTest, AwayTeamOfACompleteMatch) {
  doubleClick(3, 2);
  ASSERT_EQ(msgbox_hook::recorded().size(), 1u);
  EXPECT_EQ(msgbox_hook::recorded()[0].text, "Eliminare la squadra Team 6?");
  EXPECT_EQ(t(3, 2), "");
  EXPECT_EQ(t(3, 1), "     Team 5");
  for (int c = 3; c <= 28; ++c) EXPECT_EQ(t(3, c), "") << c;
  EXPECT_EQ(g()->rows(), 6);
  EXPECT_EQ(g()->cellBackColor(3, 14), kSelRow);  // the first click selected the row; colours stay
  ASSERT_FALSE(addCanc.empty());
  EXPECT_EQ(addCanc.back().modo, 1);
  EXPECT_EQ(addCanc.back().riga, 3);
  EXPECT_GT(ricalcoli, 0);
}

// Emptying the away cell leaves Team 5 as row 3's only team, so deleting it removes the whole row:
// six grid rows become five and the rows below move up one.
TEST_F(TeamRemovalTest, OnlyTeamOfARowDeletesItAndRenumbers) {
  put(3, 2, "");
  click(5, 4);  // the selected match sits below the deleted row
  // X_Row and X_Col name the cell under the delete picture, so setting them here places the
  // picture over row 3's home cell without moving the pointer.
  board->X_Row = 3;  // the delete picture over the hovered cell
  board->X_Col = 1;
  board->Picdelete_Click();
  ASSERT_EQ(g()->rows(), 5);
  for (int r = 1; r <= 4; ++r) EXPECT_EQ(t(r, 0), QString::number(r));
  EXPECT_EQ(t(3, 1), "     Team 7");
  EXPECT_EQ(t(4, 1), "     Team 9");
  // The selection follows its match from row 5 to row 4, and only that row is painted.
  EXPECT_EQ(board->Riga_Sel, 4);
  EXPECT_EQ(paintedRows(), std::vector<int>{4});
  click(2, 4);
  EXPECT_EQ(paintedRows(), std::vector<int>{2});

  // Row 1 is emptied, never deleted.
  put(1, 2, "");
  doubleClick(1, 1);
  EXPECT_EQ(g()->rows(), 5);
  EXPECT_EQ(t(1, 1), "");
  EXPECT_EQ(t(1, 0), "1");
}

// A No answer keeps the team. With a filter condition set in slot 7, a warning replaces the
// question and nothing is removed.
TEST_F(TeamRemovalTest, NoOrAFilterInForceLeavesTheBoard) {
  answer = MsgResult::No;
  doubleClick(2, 1);
  EXPECT_EQ(t(2, 1), "     Team 3");
  answer = MsgResult::Yes;
  host.filtro[7] = QStringLiteral("uno");
  msgbox_hook::clear();
  doubleClick(2, 1);
  ASSERT_EQ(msgbox_hook::recorded().size(), 1u);
  EXPECT_EQ(msgbox_hook::recorded()[0].text, Get_Testo(484));
  EXPECT_EQ(t(2, 1), "     Team 3");
  doubleClick(2, 5);  // not a team cell: nothing is asked
  EXPECT_EQ(msgbox_hook::recorded().size(), 1u);
}

// Team 11 plays in championships 20 and 30 and team 12 only in 20, so 20 is the one they share;
// team 99 has none and gives an empty id.
TEST_F(ManualEntryTest, ChampionshipSharedByTwoTeams) {
  addTeam(11, 80, 55.0, 1.0, 2.6, 20);
  addTeam(12, 40, 55.0, 1.0, 2.6, 20);
  addTeam(11, 80, 55.0, 1.0, 2.6, 30);
  EXPECT_EQ(board->ScegliIdCampionato("11", "12"), "20");
  EXPECT_EQ(board->ScegliIdCampionato("11", "99"), "");
  EXPECT_EQ(board->ScegliIdCampionato("11 OR 1=1", "12"), "");  // ids are numbers, never SQL
}

// Drives the real picker: its ClicSquadra signal reaches the board's slot, and pressing teams 1
// and 2 in its team grid fills row 1 as pick does.
TEST_F(ManualEntryTest, TeamsPressedInThePicker) {
  Db_Pub().Execute("INSERT INTO nazioni (nazione, nazioneuk, sigla) VALUES (?,?,?)", {"ITALIA", "ITALY", "IT"});
  Nazioni picker;
  QObject::connect(&picker, &Nazioni::ClicSquadra, board.get(), &MatchBoard::Nazioni1_ClicSquadra);
  picker.show();
  picker.SimulaCliccaNazione("Team", "");
  FlexGrid* teams = picker.GridSqu();
  ASSERT_EQ(teams->textMatrix(0, 1), name(1));
  // Cleared here, so the check at 336 shows that the picks set it.
  session().Usa_VFCalcio = false;
  for (int row : {0, 1}) {
    const QPoint p = teams->cellRect(row, 1).center();
    QTest::mouseMove(teams->viewport(), p);
    QTest::mousePress(teams->viewport(), Qt::LeftButton, {}, p);
    QTest::mouseRelease(teams->viewport(), Qt::LeftButton, {}, p);
  }
  EXPECT_TRUE(session().Usa_VFCalcio);
  EXPECT_EQ(t(1, 1), "     Team 1");
  EXPECT_EQ(t(1, 2), "     Team 2");
  EXPECT_EQ(t(1, 26), "10");
  EXPECT_EQ(t(1, 4), "62");
  EXPECT_EQ(tabfiltroRows(), 1);
}
