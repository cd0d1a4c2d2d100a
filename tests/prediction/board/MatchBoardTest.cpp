// The match board: layout in both languages, emptying, searching, sorting, paging, the
// prediction pass and the mouse.
#include "BoardFixture.h"

#include "controls/Immagini.h"
#include "prediction/board/BoardPictures.h"
#include "prediction/cls_PronosticiEngine.h"

#include <QLabel>

#include <functional>

class MatchBoardTest : public BoardFixture {};

TEST_F(MatchBoardTest, LayoutInBothLanguages) {
  struct Case {
    int lcid;
    const char* headers[10];  // columns 1 to 10
  };
  const Case cases[] = {
      {1040, {"CASA", "OSPITE", "ORA", "1%", "X%", "2%", "TRI", "DOP", "FIS", "UN"}},
      {9, {"HOME", "AWAY", "TIME", "1%", "X%", "2%", "TIP3", "TIP2", "TIP1", "UN"}},
  };
  const int widths[29] = {345, 1770, 1770, 960, 450, 450, 510, 510, 510, 510, 510, 510, 510, 510, 510,
                          510, 510, 510, 510, 510, 510, 510, 510, 510, 0,   0,   0,   0,   0};
  const char* odds[10] = {"1", "X", "2", "UND", "OVE", "GOL", "NoG", "1-X", "X-2", "1-2"};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lcid);
    Lingua_LCID = c.lcid;
    board->Inizializza_Griglia(21);
    ASSERT_EQ(g()->rows(), 21);
    ASSERT_EQ(g()->cols(), 29);
    EXPECT_EQ(g()->fixedRows(), 1);
    EXPECT_EQ(g()->fixedCols(), 0);
    for (int col = 0; col < 29; ++col) EXPECT_EQ(g()->colWidth(col), widths[col]) << col;
    for (int col = 1; col <= 10; ++col) EXPECT_EQ(t(0, col), c.headers[col - 1]);
    for (int col = 14; col <= 23; ++col) EXPECT_EQ(t(0, col), odds[col - 14]);
    EXPECT_EQ(t(0, 0), "");
    EXPECT_EQ(t(0, 24), "");
    // Header bands: blue, grey, orange, white text.
    EXPECT_EQ(g()->cellBackColor(0, 3), kSelOdd);
    EXPECT_EQ(g()->cellBackColor(0, 4), QColor(102, 102, 102));
    EXPECT_EQ(g()->cellBackColor(0, 14), QColor(255, 102, 0));
    EXPECT_EQ(g()->cellForeColor(0, 14), QColor(Qt::white));
    for (int r = 1; r <= 20; ++r) {
      EXPECT_EQ(t(r, 0), QString::number(r));
      EXPECT_EQ(g()->rowHeight(r), 330);
      EXPECT_EQ(g()->cellBackColor(r, 14), kOddsBack);
      EXPECT_EQ(g()->cellBackColor(r, 23), kOddsBack);
      EXPECT_FALSE(g()->cellBackColor(r, 5).isValid());  // the cell background
    }
    EXPECT_EQ(g()->cellFontSize(1, 4), 11);
    EXPECT_TRUE(g()->cellFontBold(1, 6));
    EXPECT_EQ(g()->cellFontName(1, 25), "Verdana");
    EXPECT_EQ(g()->cellForeColor(1, 25), QColor(Qt::white));
  }
  EXPECT_EQ(board->Label13->text(), "INCONTRI");
  EXPECT_EQ(board->Command4->text(), "cancella selezioni");
}

TEST_F(MatchBoardTest, HeaderOnlyBoardAndAddedRows) {
  board->Inizializza_Griglia(1);
  EXPECT_EQ(g()->rows(), 1);
  EXPECT_EQ(g()->fixedRows(), 0);
  EXPECT_EQ(t(0, 1), "CASA");
  EXPECT_EQ(g()->cellBackColor(0, 20), QColor(255, 102, 0));

  for (int asked : {0, 1}) {
    int n = asked;
    board->Formatta_Righe(n);
    EXPECT_EQ(n, 2);
    EXPECT_EQ(g()->rows(), 2);
  }
  int n = 3;
  board->Formatta_Righe(n);
  EXPECT_EQ(g()->rowHeight(2), 360);
  EXPECT_EQ(t(2, 0), "");  // the caller numbers an added row
  EXPECT_EQ(g()->colWidth(26), 0);
  EXPECT_EQ(g()->cellBackColor(2, 5), QColor(Qt::white));
  EXPECT_EQ(g()->cellBackColor(2, 20), kOddsBack);
}

// The fonts go on every row the board formats, whichever way the row came: laid out, added at
// the end, or repainted by an emptied board. Added and repainted rows have their hidden cells
// painted black first; the next formatting gives them the board's colour back.
TEST_F(MatchBoardTest, FontsReachEveryRowAsRowsComeAndGo) {
  const auto formattata = [&](int r) {
    SCOPED_TRACE(r);
    EXPECT_EQ(g()->cellFontName(r, 0), "Arial");
    EXPECT_EQ(g()->cellFontSize(r, 0), 8);
    EXPECT_EQ(g()->cellFontName(r, 2), "Arial");
    EXPECT_FALSE(g()->cellFontBold(r, 3));
    EXPECT_EQ(g()->cellFontSize(r, 5), 11);
    EXPECT_TRUE(g()->cellFontBold(r, 5));
    EXPECT_EQ(g()->cellFontName(r, 28), "Verdana");
  };
  board->Inizializza_Griglia(3);
  int n = 4;
  board->Formatta_Righe(n);
  for (int r = 1; r <= 3; ++r) formattata(r);
  EXPECT_EQ(g()->cellForeColor(2, 25), QColor(Qt::white));
  EXPECT_EQ(g()->cellForeColor(3, 25), QColor(Qt::black));  // painted after the formatting
  board->Font_Griglia();                                    // as after a single match is added
  EXPECT_EQ(g()->cellForeColor(3, 25), QColor(Qt::white));

  board->SvuotaGriglia();  // 21 rows, their hidden cells painted black
  ASSERT_EQ(g()->rows(), 21);
  EXPECT_EQ(g()->cellForeColor(7, 27), QColor(Qt::black));
  n = 22;
  board->Formatta_Righe(n);
  for (int r = 1; r <= 21; ++r) formattata(r);
  EXPECT_EQ(g()->cellForeColor(7, 27), QColor(Qt::white));
  EXPECT_EQ(g()->cellForeColor(20, 24), QColor(Qt::white));
  EXPECT_EQ(g()->cellForeColor(21, 24), QColor(Qt::black));
}

// A filter that keeps no match leaves the header alone; when matches come back the header is
// the fixed row again and stays in sight however far the board scrolls.
TEST_F(MatchBoardTest, HeaderStaysFixedAfterAnEmptyBoard) {
  std::vector<Match> many;
  for (int i = 0; i < 40; ++i) many.push_back({2 * i + 1, 2 * i + 2, "01/05 15:00"});
  load(many);
  std::vector<RigaBoard> righe = board->store().righe().copia();
  board->store().replaceAll({});
  EXPECT_EQ(g()->rows(), 1);
  board->store().replaceAll(std::move(righe));
  ASSERT_EQ(g()->rows(), 41);
  EXPECT_EQ(g()->fixedRows(), 1);
  g()->setTopRow(40);
  EXPECT_GT(g()->topRow(), 1);
  EXPECT_EQ(t(0, 1), "CASA");
  EXPECT_FALSE(g()->cellRect(0, 1).isEmpty());  // the header is still in view
}

TEST_F(MatchBoardTest, EmptyingSearchAndFreeRows) {
  load({{1, 2, "01/05 15:00"}, {3, 4, "01/05 15:00"}});
  QString caption = "old";
  QObject::connect(board.get(), &MatchBoard::Label_FileAperto,
                   [&](const QString& s) { caption = s; });
  board->SvuotaGriglia();
  EXPECT_EQ(caption, "");
  EXPECT_EQ(g()->rows(), 21);
  EXPECT_EQ(t(1, 1), "");
  EXPECT_TRUE(g()->cellPicture(1, 1).isNull());
  EXPECT_EQ(g()->cellBackColor(1, 0), QColor(Qt::white));
  EXPECT_EQ(g()->cellBackColor(1, 15), kOddsBack);

  // Twenty full rows: the next free row is added as row 21.
  for (int r = 1; r <= 20; ++r) writeRow(r, 2 * r, 2 * r + 1, "");
  EXPECT_EQ(board->Col_Libera(), -1);
  EXPECT_EQ(board->Riga_Libera(), 21);
  EXPECT_EQ(g()->rows(), 22);
  put(4, 2, "  ");
  EXPECT_EQ(board->Col_Libera(), 2);
  EXPECT_EQ(board->Riga_Libera(), 4);

  struct Case {
    const char* name;
    bool overwrite;
    const char* result;
    const char* trimmed;
  };
  writeRow(5, 99, 100, "");
  put(6, 2, "     Mixed Case");
  const Case cases[] = {
      {"  team 100  ", false, "5|2", "team 100"},  // the name is upper-cased, the cell is not
      {"TEAM 99", false, "-1", "TEAM 99"},          // cells hold "Team 99": no match
      {"   ", false, "-1", ""},
      {"mixed case", false, "-1", "mixed case"},
  };
  put(5, 2, "     TEAM 100");
  for (const Case& c : cases) {
    QString n = c.name;
    EXPECT_EQ(board->Cerca_sq(n, c.overwrite, QString()), c.result) << c.name;
    EXPECT_EQ(n, c.trimmed);
  }
  QString n = "team 100";
  EXPECT_EQ(MatchBoard::Cerca_sq_Riga(g(), n), "5");
  // The row search of board and slip finds a name whatever its case on either side: the slip
  // holds the board's own cells, mixed case included.
  for (const char* nome : {"Mixed Case", "  mixed case ", "MIXED CASE"}) {
    QString m = nome;
    EXPECT_EQ(MatchBoard::Cerca_sq_Riga(g(), m), "6") << nome;
  }
  EXPECT_EQ(board->Cerca_sq(n, true, "X"), "5|2");
  EXPECT_EQ(board->store().at(4).ospite, "X");  // the board shows a team after its flag's room
  EXPECT_EQ(t(5, 2), "     X");
}

TEST_F(MatchBoardTest, HeaderSortTimeAsTextOddsAsNumbersWithOneArrow) {
  for (int team = 1; team <= 6; ++team) addTeam(team, 50 + team);
  load({{1, 2, "02/04 18:00", {"1,85"}}, {3, 4, "01/05 15:00", {"10,5"}}, {5, 6, "10/03 20:30", {"2,10"}}});

  click(0, 3);  // first header click: ascending
  EXPECT_EQ(t(1, 3), "01/05 15:00");
  EXPECT_EQ(t(2, 3), "02/04 18:00");
  EXPECT_EQ(t(3, 3), "10/03 20:30");
  EXPECT_EQ(t(1, 0), "2");  // numbers travel with their rows
  EXPECT_EQ(g()->cellPicture(0, 3).toImage(), resourcePicture("ord_asc").toImage());

  click(0, 14);  // second click, another column: descending, numbers with a decimal comma
  EXPECT_EQ(t(1, 14), "10,5");
  EXPECT_EQ(t(2, 14), "2,10");
  EXPECT_EQ(t(3, 14), "1,85");
  EXPECT_TRUE(g()->cellPicture(0, 3).isNull());
  EXPECT_EQ(g()->cellPicture(0, 14).toImage(), resourcePicture("ord_desc2").toImage());

  click(0, 1);  // team columns do not sort and leave the direction as it was
  EXPECT_EQ(t(1, 14), "10,5");
  click(0, 14);
  EXPECT_EQ(t(1, 14), "1,85");
}

// The time column compares its texts character by character, both ways: matches of the same
// day order by their hour, and the text order of the days is not their date order (15 March
// comes after 1 May). A comparison by the leading number would leave the three matches of
// the 15th as loaded.
TEST_F(MatchBoardTest, TimeColumnSortsAsTextBothWays) {
  for (int team = 1; team <= 10; ++team) addTeam(team, 50 + team);
  load({{1, 2, "15/03 12:00"}, {3, 4, "15/03 09:00"}, {5, 6, "02/04 18:00"}, {7, 8, "01/05 15:00"},
        {9, 10, "15/03 21:00"}});
  const auto column = [this] {
    QStringList c;
    for (int r = 1; r < g()->rows(); ++r) c << t(r, 3);
    return c;
  };
  click(0, 3);  // ascending
  EXPECT_EQ(column(), QStringList({"01/05 15:00", "02/04 18:00", "15/03 09:00", "15/03 12:00", "15/03 21:00"}));
  EXPECT_EQ(t(3, 1).trimmed(), name(3));  // the rows moved with their times
  click(0, 3);  // descending
  EXPECT_EQ(column(), QStringList({"15/03 21:00", "15/03 12:00", "15/03 09:00", "02/04 18:00", "01/05 15:00"}));
  EXPECT_EQ(t(1, 1).trimmed(), name(9));
}

// An odds column sorts by the leading number of each cell, typed texts included ("1e2" is 1,
// "abc", "-" and an empty cell 0), and the sort is stable: equal keys keep the order they had,
// so going down after going up keeps the rising order among equals.
TEST_F(MatchBoardTest, OddsSortStablyByTheirLeadingNumberBothWays) {
  for (int team = 1; team <= 20; ++team) addTeam(team, 50 + team);
  // Home teams 1, 3, ..., 19 in this order, with these texts as their 1 odd.
  const char* quote[] = {"1,85", "abc", "2", "-", "1X", "1.850", "", "1e2", "10,5", "-1,5"};
  std::vector<Match> partite;
  for (int i = 0; i < 10; ++i) partite.push_back({2 * i + 1, 2 * i + 2, "01/05 15:00"});
  load(partite);
  for (int i = 0; i < 10; ++i) put(i + 1, 14, quote[i]);
  const auto case_ = [this] {
    std::vector<int> c;
    for (int r = 1; r < g()->rows(); ++r) c.push_back(t(r, 1).trimmed().mid(5).toInt());
    return c;
  };
  // Keys: 1 -> 1.85, 3 -> 0, 5 -> 2, 7 -> 0, 9 -> 1, 11 -> 1.85, 13 -> 0, 15 -> 1, 17 -> 10.5,
  // 19 -> -1.5.
  board->Sort_Colonna(14, "ASC");
  EXPECT_EQ(case_(), std::vector<int>({19, 3, 7, 13, 9, 15, 1, 11, 5, 17}));
  board->Sort_Colonna(14, "DESC");
  EXPECT_EQ(case_(), std::vector<int>({17, 5, 1, 11, 9, 15, 3, 7, 13, 19}));
  EXPECT_EQ(t(1, 14), "10,5");
  EXPECT_EQ(t(8, 14), "-");  // texts travel with their rows as typed
  board->Sort_Colonna(14, "ASC");
  EXPECT_EQ(case_(), std::vector<int>({19, 3, 7, 13, 9, 15, 1, 11, 5, 17}));
  // A sort by another column, then back: ties now follow that column's order.
  board->Sort_Colonna(0, "DESC");  // row numbers 10 down to 1: the load order reversed
  board->Sort_Colonna(14, "ASC");
  EXPECT_EQ(case_(), std::vector<int>({19, 13, 7, 3, 15, 9, 11, 1, 5, 17}));
}

TEST_F(MatchBoardTest, SelectionAndSelectedOddFollowTheirMatchThroughSorts) {
  for (int team = 1; team <= 8; ++team) addTeam(team, 50 + team);
  load({{1, 2, "03/05 15:00", {"1,50", "3,10"}},
        {3, 4, "01/05 15:00", {"2,20", "3,00"}},
        {5, 6, "04/05 15:00", {"2,60", "3,20"}},
        {7, 8, "02/05 15:00", {"1,90", "3,30"}}});
  ASSERT_EQ(paintedRows(), std::vector<int>{1});

  // The X odd of Team 5's match into the slip.
  click(3, 15);
  EXPECT_EQ(g()->cellBackColor(3, 15), kSelOdd);
  ASSERT_EQ(addCanc.size(), 1u);
  EXPECT_EQ(addCanc[0].modo, 0);

  click(0, 3);  // ascending by time: Team 1 (selected by the load) moves to row 3
  EXPECT_EQ(rowOfTeam(1), 3);
  EXPECT_EQ(board->Riga_Sel, 3);
  EXPECT_EQ(paintedRows(), std::vector<int>{3});
  const int r5 = rowOfTeam(5);
  EXPECT_EQ(r5, 4);
  EXPECT_EQ(g()->cellBackColor(r5, 15), kSelOdd);
  EXPECT_EQ(Matrice_Sel_Quote[r5 * 24 + 15], 3.2);
  EXPECT_EQ(Matrice_Sel_Quote[3 * 24 + 15], 0);

  // A click on another match moves the selection: only one row stays painted.
  click(1, 5);
  EXPECT_EQ(paintedRows(), std::vector<int>{1});
  EXPECT_EQ(board->SqSel, name(3));
  EXPECT_EQ(g()->cellBackColor(1, 1), kSelOdd);
  EXPECT_EQ(g()->cellBackColor(1, 2), kAwaySel);
  EXPECT_EQ(g()->cellBackColor(1, 17), kSelRow);
  ASSERT_FALSE(tabs.empty());
  EXPECT_EQ(tabs.back().id1, "10-3");
  EXPECT_EQ(tabs.back().id2, "10-4");
  EXPECT_EQ(tabs.back().idsq2, "4");
  EXPECT_FALSE(g()->cellBackColor(3, 5).isValid());  // the old row back to plain
  EXPECT_EQ(g()->cellBackColor(3, 15), kOddsBack);
}

TEST_F(MatchBoardTest, OneOddPerMatchAndEmptyOddsCannotBeSelected) {
  load({{1, 2, "", {"1,50", "3,10", "", "1,80"}}, {3, 4, "", {"2,20", "3,00"}}});
  click(2, 14);
  click(2, 15);  // replaces the home odd
  EXPECT_EQ(g()->cellBackColor(2, 14), kOddsBack);
  EXPECT_EQ(g()->cellBackColor(2, 15), kSelOdd);
  EXPECT_EQ(Matrice_Sel_Quote[2 * 24 + 15], 3.0);
  EXPECT_EQ(Matrice_Sel_Quote[2 * 24 + 14], 0);
  click(2, 15);  // and taken out again
  EXPECT_EQ(g()->cellBackColor(2, 15), kOddsBack);
  ASSERT_EQ(addCanc.size(), 3u);
  EXPECT_EQ(addCanc[2].modo, 1);
  EXPECT_EQ(addCanc[2].riga, 2);
  EXPECT_EQ(ricalcoli, 3);
  EXPECT_EQ(board->Riga_Sel, 1);  // odds clicks leave the selected row alone

  click(1, 16, Qt::RightButton);  // an empty odds cell: nothing
  EXPECT_EQ(g()->cellBackColor(1, 16), kSelRow);
  EXPECT_EQ(addCanc.size(), 3u);

  click(1, 17, Qt::RightButton);  // any button selects
  EXPECT_EQ(g()->cellBackColor(1, 17), kSelOdd);

  board->Command4_Click();  // clears every selection
  EXPECT_EQ(g()->cellBackColor(1, 17), kSelRow);
  // Rebuilt with indexes 0 to rows × 24 + 5 (3 rows: 0 to 77).
  EXPECT_EQ(Matrice_Sel_Quote.size(), 78u);
  for (double v : Matrice_Sel_Quote) EXPECT_EQ(v, 0);
}

TEST_F(MatchBoardTest, IncompleteFirstRowStillAnswersClicksOnOtherMatches) {
  load({{1, 2, ""}, {3, 4, ""}, {5, 6, ""}});
  put(1, 2, "");  // row 1 lost its away team
  click(3, 4);
  EXPECT_EQ(board->Riga_Sel, 3);
  EXPECT_EQ(g()->cellBackColor(3, 4), kSelRow);

  // A board without any match ignores clicks.
  board->SvuotaGriglia();
  put(2, 1, "     Team 9");
  const size_t before = tabs.size();
  click(2, 4);
  EXPECT_EQ(tabs.size(), before);
  EXPECT_EQ(g()->cellBackColor(2, 4), QColor(Qt::white));
}

TEST_F(MatchBoardTest, PredictionPass) {
  addTeam(1, 80);
  addTeam(2, 40);
  addTeam(3, 0);
  addTeam(4, 75);
  board->Inizializza_Griglia(5);
  writeRow(1, 1, 2, "");
  writeRow(2, 1, 2, "");
  put(2, 2, "   ");  // blanks only: a free row
  put(2, 5, "old");
  writeRow(3, 3, 4, "");
  // Row 4 holds nothing.
  // With a reference date, a ratio index of exactly 1 (strengths 0 and 75) clears 1X2.
  cls_PronosticiEngine::shared().setDataElaborazione(QDateTime(QDate(2024, 3, 15), QTime(0, 0)));
  std::vector<bool> busyShown;
  QObject::connect(board.get(), &MatchBoard::Abilita_Picker,
                   [&](bool on) { busyShown.push_back(!on && board->PictureBar->isVisible()); });
  board->Elabora();
  const char* expected[10] = {"62", "28", "10", "1", "1", "1", "55%", "45%", "47%", "53%"};
  for (int c = 4; c <= 13; ++c) {
    EXPECT_EQ(t(1, c), expected[c - 4]) << c;
    EXPECT_EQ(t(2, c), "") << c;
    EXPECT_EQ(t(3, c), "-") << c;
    EXPECT_EQ(t(4, c), "") << c;
  }
  EXPECT_FALSE(board->PictureBar->isVisible());
  EXPECT_TRUE(g()->redraw());
  EXPECT_EQ(board->Label4->text(), "Elaborazione...");
  EXPECT_EQ(board->PBarElab->barWidthTwips(), board->PBarElab->containerWidthTwips() - 30);

  board->Inizializza_Griglia(1);  // header only: the panel shows and goes
  board->Elabora();
  EXPECT_FALSE(board->PictureBar->isVisible());
  EXPECT_TRUE(g()->redraw());
}

// A pass predicts again only the rows whose inputs changed since the last one: their keys, the
// mode, the session's choices or the files the engine reads. Each step's figures are those a
// pass over every row gives (worked out in the engine's table of cases).
TEST_F(MatchBoardTest, PassPredictsOnlyRowsWhosePredictionIsNotCurrent) {
  addTeam(1, 80);
  addTeam(2, 40);
  addTeam(3, 100);
  addTeam(4, 100);
  addTeam(5, 50);
  addTeam(6, 60);
  load({{1, 2, ""}, {3, 4, ""}});
  // The rows a pass writes, as its notices tell them.
  std::vector<int> written;
  QObject::connect(&board->store(), &BoardStore::cambiato, [&](int riga) {
    if (board->elaborando()) written.push_back(riga + 1);
  });
  auto oneX2 = [&](int r) { return t(r, 4) + "/" + t(r, 5) + "/" + t(r, 6); };
  // Another program writing velmores.db, as a download would.
  DbConnection other;
  other.OpenDB(Db_Res().FileName(), QStringLiteral("fixture-password"));
  auto setStrength = [](DbConnection& db, int team, double vf) {
    db.Execute("UPDATE vfcalcio SET VF=?, VFCA=?, VFFU=? WHERE IDSquadra=?", {vf, vf, vf, team});
  };

  struct Step {
    const char* what;
    std::function<void()> change;
    std::vector<int> predicted;
    const char* row1;
    const char* row2;
  };
  const Step steps[] = {
      {"nothing changed", [] {}, {}, "62/28/10", "36/36/28"},
      {"a team typed into row 2", [&] { writeRow(2, 5, 6, ""); }, {2}, "62/28/10", "31/37/32"},
      {"the mode", [&] { session().Tipo_Prono = "NOVANTAGE"; }, {1, 2}, "62/22/16", "31/30/39"},
      {"the mode back", [&] { session().Tipo_Prono = "STANDARD"; }, {1, 2}, "62/28/10", "31/37/32"},
      {"a strength written by another connection",
       [&] { setStrength(other, 2, 100); },
       {1, 2},
       "30/37/33",
       "31/37/32"},
      {"a strength written through the program's own",
       [&] { setStrength(Db_Res(), 6, 50); },
       {1, 2},
       "30/37/33",
       "36/36/28"},
      {"the odds of row 1 typed", [&] { put(1, 14, "2,10"); }, {1}, "30/37/33", "36/36/28"},
      // The rows below a removed one move up and keep their current predictions.
      {"row 1 removed", [&] { board->store().remove(0); }, {}, "36/36/28", ""},
  };
  for (const Step& s : steps) {
    s.change();
    written.clear();
    board->Elabora();
    EXPECT_EQ(written, s.predicted) << s.what;
    EXPECT_EQ(oneX2(1), s.row1) << s.what;
    if (g()->rows() > 2) {
      EXPECT_EQ(oneX2(2), s.row2) << s.what;
    }
  }
  EXPECT_EQ(g()->rows(), 2);
}

TEST_F(MatchBoardTest, PassCannotBeStartedAgainWhileItRuns) {
  addTeam(1, 80);
  addTeam(2, 40);
  load({{1, 2, ""}});
  int nested = 0;
  bool gridEnabled = true, switchEnabled = true;
  bool tried = false;
  host.copia = [&] { ++nested; };
  QObject::connect(board.get(), &MatchBoard::Abilita_Picker, [&](bool on) {
    if (on || tried) return;
    tried = true;
    gridEnabled = g()->isEnabled();
    switchEnabled = board->Pic_TipoProno->isEnabled();
    // Everything that could start the pass, tried while it runs.
    board->Label_Elab_MouseDown(1);
    int id = 0;
    bool stato = false;
    QString naz = "ITALIA", serie, sq = name(1), camp = "10", idsq = "1";
    board->Nazioni1_ClicSquadra(id, naz, serie, sq, camp, idsq, stato);
    board->Elabora();
  });
  board->Elabora();
  EXPECT_TRUE(tried);
  EXPECT_FALSE(gridEnabled);
  EXPECT_FALSE(switchEnabled);
  EXPECT_EQ(nested, 0);
  EXPECT_EQ(session().Tipo_Prono, "STANDARD");
  EXPECT_EQ(g()->rows(), 2);  // the picker's team was not added
  EXPECT_TRUE(g()->isEnabled());
  EXPECT_TRUE(board->Pic_TipoProno->isEnabled());
}

TEST_F(MatchBoardTest, PagingByButtonsAndWheel) {
  std::vector<Match> many;
  for (int i = 0; i < 60; ++i) many.push_back({2 * i + 1, 2 * i + 2, ""});
  load(many);
  ASSERT_EQ(g()->topRow(), 1);
  int v = 1;
  while (g()->rowIsVisible(v)) ++v;

  QTest::mousePress(board->Pic_pag_giu, Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_EQ(board->Pic_pag_giu->pixmap().toImage(), boardPicture("paggiu_1").toImage());
  EXPECT_EQ(g()->topRow(), 1);
  QTest::mouseRelease(board->Pic_pag_giu, Qt::LeftButton, {}, QPoint(500, 500));  // released elsewhere
  EXPECT_EQ(board->Pic_pag_giu->pixmap().toImage(), boardPicture("paggiu_0").toImage());
  EXPECT_EQ(g()->topRow(), v - 2);

  QTest::mouseClick(board->Pic_pag_su, Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_EQ(g()->topRow(), 1);  // the top row is less than a page

  // A notch toward the user over the board pages it on.
  const QPoint inside = g()->mapToGlobal(g()->rect().center());
  board->MouseWheel(0, -120, inside.x(), inside.y());
  EXPECT_GT(g()->topRow(), 1);
  const int after = g()->topRow();
  board->MouseWheel(0, -120, inside.x() + 5000, inside.y());  // elsewhere: nothing
  EXPECT_EQ(g()->topRow(), after);

  // All rows in view: paging down does nothing.
  load({{1, 2, ""}});
  board->Grid1_Pag_GIU();
  EXPECT_EQ(g()->topRow(), 1);
}

TEST_F(MatchBoardTest, EmptyButtonAsksFirst) {
  load({{1, 2, ""}});
  answer = MsgResult::No;
  board->Command1->click();
  EXPECT_EQ(t(1, 1).trimmed(), name(1));
  ASSERT_EQ(msgbox_hook::recorded().size(), 1u);
  EXPECT_EQ(msgbox_hook::recorded()[0].text, "Svuotare la griglia?");
  answer = MsgResult::Yes;
  board->Command1->click();
  EXPECT_EQ(t(1, 1), "");
}

TEST_F(MatchBoardTest, RowByNumber) {
  load({{1, 2, ""}, {3, 4, ""}, {5, 6, ""}});
  put(2, 0, " 03 ");
  put(3, 0, "2");
  EXPECT_EQ(board->Get_Row_Sel("3"), 2);
  EXPECT_EQ(board->Get_Row_Sel(" 2"), 3);
  EXPECT_EQ(board->Get_Row_Sel("7"), -1);
  put(1, 0, "");
  EXPECT_THROW(board->Get_Row_Sel("2"), std::invalid_argument);
  // Numbers rounded to whole ones, the first row wins, and a row above the one sought that
  // holds no small whole number stops the search.
  put(1, 0, "40000");
  EXPECT_THROW(board->Get_Row_Sel("3"), std::invalid_argument);
  put(1, 0, "3,4");
  put(3, 0, "2,6");
  EXPECT_EQ(board->Get_Row_Sel("3"), 1);
  EXPECT_EQ(board->Get_Row_Sel("+3"), -1);
  EXPECT_EQ(board->Get_Row_Sel("03"), -1);
  put(1, 0, "-");
  EXPECT_THROW(board->Get_Row_Sel("3"), std::invalid_argument);
}

// Rows laid out for reopened predictions: the count is kept in MaxR, each row is 300 twips high
// with the head-to-head picture in its number cell and none in its home cell, the last in view.
TEST_F(MatchBoardTest, RowsLaidOutForReopenedPredictions) {
  board->resize(board->width(), 200);
  board->Formatta_Righe_Su_Apri(30);
  EXPECT_EQ(board->MaxR, 30);
  ASSERT_EQ(g()->rows(), 30);
  EXPECT_EQ(board->store().size(), 29);
  for (int r : {1, 15, 29}) {
    EXPECT_EQ(g()->rowHeight(r), 300) << r;
    EXPECT_FALSE(g()->cellPicture(r, 0).isNull()) << r;
    EXPECT_EQ(g()->cellPictureAlignment(r, 0), Qt::AlignCenter) << r;
    EXPECT_TRUE(g()->cellPicture(r, 1).isNull()) << r;
  }
  EXPECT_TRUE(g()->rowIsVisible(29));
  EXPECT_FALSE(g()->rowIsVisible(1));
  EXPECT_TRUE(g()->redraw());

  board->Formatta_Righe_Su_Apri(3);  // fewer rows: the board shrinks to them
  EXPECT_EQ(g()->rows(), 3);
  EXPECT_EQ(board->MaxR, 3);
}

// The board rebuilt from an array of texts: columns 1 to 28 of each match, both team cells with
// the home team's nation flag, the busy panel gone, nothing selected.
TEST_F(MatchBoardTest, BoardFilledFromAnArrayOfTexts) {
  Db_Pub().Execute("INSERT INTO nazioni (nazione, sigla) VALUES ('ITALIA','it')");
  addTeam(1, 80);
  addTeam(2, 40);
  load({{1, 2, ""}});
  click(1, 4);
  ASSERT_EQ(board->Riga_Sel, 1);
  QList<QStringList> array;
  for (int i = 0; i < 2; ++i) {
    QStringList riga(29);
    riga[1] = QStringLiteral("     ") + name(1 + 2 * i);
    riga[2] = QStringLiteral("     ") + name(2 + 2 * i);
    riga[3] = QStringLiteral("0%1/03 15:00").arg(i + 1);
    riga[4] = "55";
    riga[14] = "1,85";
    riga[23] = "1,30";
    riga[25] = QStringLiteral("SNAI|2024/03/15|15:00|100|%1|").arg(i);
    riga[26] = QString::number(kChamp);
    riga[27] = QString::number(1 + 2 * i);
    riga[28] = QString::number(2 + 2 * i);
    array << riga;
  }
  board->Inizializza_Griglia_Array(2, array);
  ASSERT_EQ(g()->rows(), 3);
  EXPECT_EQ(t(1, 0), "1");
  EXPECT_EQ(t(2, 1), "     Team 3");
  EXPECT_EQ(t(2, 3), "02/03 15:00");
  EXPECT_EQ(t(1, 4), "55");
  EXPECT_EQ(t(1, 23), "1,30");
  EXPECT_EQ(t(2, 28), "4");
  EXPECT_DOUBLE_EQ(board->store().at(0).quota(0), 1.85);
  EXPECT_EQ(board->store().at(1).pali, "SNAI|2024/03/15|15:00|100|1|");
  // Team 1 is an Italian team of the fixture's championship: its flag on both team cells.
  EXPECT_EQ(board->store().at(0).siglaCasa, "it");
  EXPECT_EQ(board->store().at(0).siglaOspite, "it");
  EXPECT_FALSE(g()->cellPicture(1, 2).isNull());
  EXPECT_EQ(g()->cellBackColor(1, 17), kOddsBack);
  EXPECT_EQ(g()->cellBackColor(2, 28), kOddsBack);
  EXPECT_EQ(board->Riga_Sel, 0);
  EXPECT_FALSE(board->PictureBar->isVisible());
  EXPECT_EQ(board->Label4->text(), "Applicazione filtro in corso...");
  EXPECT_TRUE(g()->redraw());
}
