/*
 * Tests the Nazioni team picker: a nations grid, a series combo box, a teams grid and a typed team
 * search, all fed from a database the fixture fills. SetUp clears the session's Usa_VFCalcio flag,
 * which a team press is expected to set. It then adds five nations, one with a code that cannot be
 * a file name and one international, plus teams in two Italian series, one German, two English in
 * a series with an apostrophe and one under FRIENDLIES, which has no nation row. Helpers find
 * cells by trimmed text, press cells at their centre and read a column or the combo's items; the
 * free functions nextSearchText, likePrefix, cellNumber and flagCodeIsSafe are tested directly.
 */
#include "ControlsFixture.h"

#include "controls/Bandiere.h"
#include "controls/Nazioni.h"
#include "platform/widgets/MsgBox.h"

#include <QTest>

namespace {

// Copy of the arguments of one ClicSquadra emission; stato starts true so a false value shows the
// signal carried it.
struct TeamEvent {
  int id = -1;
  QString nazione, serie, squadra, idCamp, idSquadra;
  bool stato = true;
};

class NazioniTest : public ControlsFixture {
 protected:
  // The program's prediction session, which the shared engine and the windows use.
  static PredictionSession& session() { return PredictionSession::shared(); }

  void SetUp() override {
    ControlsFixture::SetUp();
    msgbox_hook::install();
    // Cleared here and again in TearDown, because the shared session outlives each test and a team
    // press sets it.
    session().Usa_VFCalcio = false;
    addNation("ITALIA", "ITALY", "IT");
    addNation("GERMANIA", "GERMANY", "DE");
    addNation("INGHILTERRA", "ENGLAND", "GB");
    addNation("ATLANTIDE", "ATLANTIS", "../../etc/x");  // a code that is no file name
    addNation("MONDIALI", "WORLD CUP", "WC");            // international: not in the grid
    addTeam("ITALIA", "SERIE A", 1, 101, "JUVENTUS");
    addTeam("ITALIA", "SERIE A", 1, 102, "MILAN");
    addTeam("ITALIA", "SERIE B", 2, 201, "NAPOLI");
    addTeam("ITALIA", "SERIE B", 2, 202, "BARI");
    addTeam("GERMANIA", "BUNDESLIGA", 3, 301, "BAYERN");
    // The apostrophe in the series name must survive the queries that list series and teams.
    addTeam("INGHILTERRA", "Women's Cup", 4, 401, "ARSENAL W");
    addTeam("INGHILTERRA", "Women's Cup", 4, 402, "CHELSEA W");
    // FRIENDLIES has no nation row; the search test expects its team never to be found.
    addTeam("FRIENDLIES", "AMICHEVOLI", 5, 501, "NAPOLI XI");
  }
  void TearDown() override {
    msgbox_hook::uninstall();
    session().Usa_VFCalcio = false;
    ControlsFixture::TearDown();
  }

  // The grid cell showing a nation, as (row, column); (-1, -1) when none does.
  static QPair<int, int> cellOf(FlexGrid* g, const QString& name) {
    // Trimmed, so the eight leading blanks of each nation cell do not stop a match.
    for (int r = 0; r < g->rows(); ++r)
      for (int c = 0; c < g->cols(); ++c)
        if (g->textMatrix(r, c).trimmed() == name) return {r, c};
    return {-1, -1};
  }
  static void press(FlexGrid* g, int r, int c) {
    // Mouse input goes to the viewport; on an empty cell rectangle the ASSERT leaves only this
    // helper.
    const QRect rect = g->cellRect(r, c);
    ASSERT_FALSE(rect.isEmpty());
    QTest::mousePress(g->viewport(), Qt::LeftButton, {}, rect.center());
  }
  static QStringList column(FlexGrid* g, int c) {
    QStringList texts;
    for (int r = 0; r < g->rows(); ++r) texts << g->textMatrix(r, c);
    return texts;
  }
  static QStringList series(const Nazioni& n) {
    QStringList items;
    for (int i = 0; i < n.ComboSerie()->count(); ++i) items << n.ComboSerie()->itemText(i);
    return items;
  }
};

}  // namespace

TEST_F(NazioniTest, OpensOnTheSeriesOfTheFirstTeamFoundWithFlagsAndHiddenIds) {
  Nazioni n;
  n.show();
  n.Inizializza_Nazioni();
  FlexGrid* g = n.MSFlexGrid1();
  // The grid is 12 by 8; the four listed nations fill row 0 and the rest is blank.
  EXPECT_EQ(g->rows(), 12);
  EXPECT_EQ(g->cols(), 8);
  // In the order of their names, eight blanks before each; the international one left out.
  EXPECT_EQ(g->textMatrix(0, 0), "        ATLANTIDE");
  EXPECT_EQ(g->textMatrix(0, 1), "        GERMANIA");
  EXPECT_EQ(g->textMatrix(0, 2), "        INGHILTERRA");
  EXPECT_EQ(g->textMatrix(0, 3), "        ITALIA");
  EXPECT_EQ(g->textMatrix(0, 4), "");
  // The IT flag must be on disk for the picture comparison to mean anything; ATLANTIDE's code
  // fails the check and gets the no-flag picture.
  ASSERT_TRUE(flagExists("IT"));
  EXPECT_EQ(g->cellPicture(0, 3).toImage(), flagPicture("IT", 24).toImage());
  EXPECT_EQ(g->cellPicture(0, 3).width(), 24);
  EXPECT_NE(g->cellPicture(0, 3).toImage(), noFlagPicture(24).toImage());
  EXPECT_EQ(g->cellPicture(0, 0).toImage(), noFlagPicture(24).toImage());

  // The search for NAPOLI in ITALIA chose ITALIA and SERIE B.
  EXPECT_EQ(n.Nazione_Scelta, "ITALIA");
  EXPECT_EQ(n.Serie_Scelta, "SERIE B");
  // Only the chosen nation's series are listed, in name order, and the combo shows the chosen one.
  EXPECT_EQ(series(n), QStringList({"SERIE A", "SERIE B"}));
  EXPECT_EQ(n.ComboSerie()->currentText(), "SERIE B");
  // The chosen nation's cell is blue and bold; the others stay white.
  EXPECT_EQ(g->cellBackColor(0, 3), QColor(0, 102, 255));
  EXPECT_TRUE(g->cellFontBold(0, 3));
  EXPECT_EQ(g->cellBackColor(0, 1), QColor(Qt::white));

  FlexGrid* teams = n.GridSqu();
  // SERIE B teams sorted by name; column 2 holds the team id, a '|' and a number (0 for BARI, 1
  // for NAPOLI), column 3 starts at 0 and column 0 holds the 16-pixel flag on a light grey
  // background.
  EXPECT_EQ(column(teams, 1), QStringList({"BARI", "NAPOLI"}));
  EXPECT_EQ(column(teams, 2), QStringList({"202|0", "201|1"}));
  EXPECT_EQ(column(teams, 3), QStringList({"0", "0"}));
  EXPECT_EQ(teams->cellPicture(0, 0).toImage(), flagPicture("IT", 16).toImage());
  EXPECT_EQ(teams->cellBackColor(0, 0), QColor(245, 245, 245));
  // Without any Set_Stato, the state at (5, 5) already reads 1.
  EXPECT_EQ(n.Get_Stato(5, 5), 1);
}

TEST_F(NazioniTest, PressingATeamRaisesItsEventAndSwitchesToStoredStrengths) {
  Nazioni n;
  n.show();
  n.Inizializza_Nazioni();
  std::vector<TeamEvent> events;
  QObject::connect(&n, &Nazioni::ClicSquadra, &n,
          [&](int& id, QString& naz, QString& serie, QString& sq, QString& idCamp, QString& idSq, bool& stato) {
            events.push_back({id, naz, serie, sq, idCamp, idSq, stato});
            serie = "CHANGED";  // the host's handler reaches the picker's own variable
          });
  ASSERT_FALSE(session().Usa_VFCalcio);
  // Row 1 of the teams grid is NAPOLI; the signal passes references, so the handler's write to
  // serie lands in Serie_Scelta.
  press(n.GridSqu(), 1, 1);
  ASSERT_EQ(events.size(), 1u);
  const TeamEvent& e = events[0];
  EXPECT_EQ(e.id, 0);
  EXPECT_EQ(e.nazione, "ITALIA");
  EXPECT_EQ(e.serie, "SERIE B");
  EXPECT_EQ(e.squadra, "NAPOLI");
  // idCamp is the series number given to addTeam, as text, and idSquadra the team id.
  EXPECT_EQ(e.idCamp, "2");
  EXPECT_EQ(e.idSquadra, "201");
  // stato arrives false, and after the press Usa_VFCalcio is set.
  EXPECT_FALSE(e.stato);
  EXPECT_TRUE(session().Usa_VFCalcio);
  EXPECT_EQ(n.Squadra_Scelta(), "NAPOLI");
  EXPECT_EQ(n.Serie_Scelta, "CHANGED");
}

TEST_F(NazioniTest, NationPressListsSeriesAndTeamsEvenWithAnApostrophe) {
  Nazioni n;
  n.show();
  n.Inizializza_Nazioni();
  FlexGrid* g = n.MSFlexGrid1();
  press(g, 0, 2);  // INGHILTERRA
  // cellNumber puts the column's digits before the row's: row 0, column 2 gives 20, and row 11,
  // column 2 gives 211.
  EXPECT_EQ(n.Idnaz, 20);
  EXPECT_EQ(n.Nazione_Scelta, "INGHILTERRA");
  // A pressed nation has no chosen series until one is picked, though its only series is listed.
  EXPECT_EQ(n.Serie_Scelta, "");
  EXPECT_EQ(series(n), QStringList({"Women's Cup"}));
  EXPECT_EQ(column(n.GridSqu(), 1), QStringList({"ARSENAL W", "CHELSEA W"}));
  EXPECT_EQ(g->cellBackColor(0, 2), QColor(0, 102, 255));
  EXPECT_EQ(g->cellBackColor(0, 3), QColor(Qt::white));

  // The user picks the other series by hand.
  press(g, 0, 3);
  // activated(0) is emitted as a user choice would be, loading the teams of SERIE A, the first of
  // ITALIA's series.
  emit n.ComboSerie()->activated(0);
  EXPECT_EQ(column(n.GridSqu(), 1), QStringList({"JUVENTUS", "MILAN"}));

  // An empty cell: painted and numbered, nothing else changes.
  press(g, 1, 1);
  // The empty cell (1, 1) only sets Idnaz to 11 and repaints; the nation and teams stay and no
  // message box appears.
  EXPECT_EQ(n.Idnaz, 11);
  EXPECT_EQ(n.Nazione_Scelta, "ITALIA");
  EXPECT_EQ(column(n.GridSqu(), 1), QStringList({"JUVENTUS", "MILAN"}));
  EXPECT_TRUE(msgbox_hook::recorded().empty());
}

TEST_F(NazioniTest, EnglishShowsEnglishNamesButQueriesTheStoredOnes) {
  // With Lingua_LCID set to 9 the grid shows the nazioneuk names, GERMANY rather than GERMANIA,
  // while selections keep the stored nazione names.
  Lingua_LCID = 9;
  Nazioni n;
  n.show();
  n.Inizializza_Nazioni();
  FlexGrid* g = n.MSFlexGrid1();
  const auto germany = cellOf(g, "GERMANY");
  ASSERT_NE(germany.first, -1);
  EXPECT_EQ(cellOf(g, "GERMANIA").first, -1);
  // The search paints only a cell showing the stored name: ITALY is loaded unpainted.
  EXPECT_EQ(n.Nazione_Scelta, "ITALIA");
  EXPECT_EQ(g->cellBackColor(cellOf(g, "ITALY").first, cellOf(g, "ITALY").second), QColor(Qt::white));

  // Pressing GERMANY selects GERMANIA, whose series and teams are then listed.
  press(g, germany.first, germany.second);
  EXPECT_EQ(n.Nazione_Scelta, "GERMANIA");
  EXPECT_EQ(series(n), QStringList({"BUNDESLIGA"}));
  EXPECT_EQ(column(n.GridSqu(), 1), QStringList({"BAYERN"}));
}

TEST_F(NazioniTest, TypedSearchJumpsToTheTeamOrTurnsTheBoxRed) {
  // AXB would also match A_B if the underscore acted as a wildcard; only A_B must be found.
  addNation("ZAMBIA", "ZAMBIA", "ZM");
  addTeam("ATLANTIDE", "LIGA", 6, 601, "AXB");
  addTeam("ZAMBIA", "SUPER", 7, 701, "A_B");
  Nazioni n;
  n.show();
  n.Inizializza_Nazioni();
  QLineEdit* box = n.TextCercaSq();
  box->setFocus();
  box->selectAll();

  // The box keeps the typed case, but the search ignores it, finds BAYERN and moves the picker to
  // its nation and series.
  QTest::keyClicks(box, "baY");
  EXPECT_EQ(box->text(), "baY");
  EXPECT_EQ(n.Nazione_Scelta, "GERMANIA");
  EXPECT_EQ(n.Serie_Scelta, "BUNDESLIGA");
  EXPECT_EQ(box->palette().color(QPalette::Base), QColor(Qt::white));

  // "baYX" matches no team: the box turns red with white text, and the nation and teams shown
  // stay.
  QTest::keyClick(box, Qt::Key_X);
  EXPECT_EQ(box->palette().color(QPalette::Base), QColor(255, 0, 0));
  EXPECT_EQ(box->palette().color(QPalette::Text), QColor(Qt::white));
  EXPECT_EQ(n.Nazione_Scelta, "GERMANIA");  // what was shown stays
  EXPECT_EQ(column(n.GridSqu(), 1), QStringList({"BAYERN"}));
  // Four backspaces remove the four characters.
  for (int i = 0; i < 4; ++i) QTest::keyClick(box, Qt::Key_Backspace);
  EXPECT_EQ(box->text(), "");

  // "_" is a character like any other, not a wildcard; "%" is never taken.
  QTest::keyClicks(box, "A%_");
  EXPECT_EQ(box->text(), "A_");
  EXPECT_EQ(n.Nazione_Scelta, "ZAMBIA");
  EXPECT_EQ(column(n.GridSqu(), 1), QStringList({"A_B"}));

  // Teams of FRIENDLIES are never found.
  n.SimulaCliccaNazione("NAPOLI X", "");
  EXPECT_EQ(box->palette().color(QPalette::Base), QColor(255, 0, 0));
}

TEST_F(NazioniTest, SearchTextRules) {
  struct Case { const char* typed; const char* text; };
  // Characters typed one by one into an empty box.
  const Case cases[] = {
      {"1,234", "1,23"},
      {"12,345", "12,34"},
      {"1,2,", "1,2"},
      {",", ""},
      {"ab%c", "abc"},
  };
  // Each character is passed to nextSearchText with the text so far: after a comma at most two
  // characters are kept, a second comma or a leading comma is refused, and '%' is dropped.
  for (const Case& c : cases) {
    QString text;
    for (const QChar ch : QString::fromUtf8(c.typed)) text = *nextSearchText(text, false, QString(ch), false);
    EXPECT_EQ(text, c.text) << c.typed;
  }
  // With the second argument false the last argument acts as a backspace, dropping one character;
  // with it true, typing replaces the whole text and a backspace empties it.
  EXPECT_EQ(*nextSearchText("abc", false, QString(), true), "ab");
  EXPECT_EQ(*nextSearchText("abc", true, "x", false), "x");
  EXPECT_EQ(*nextSearchText("abc", true, QString(), true), "");
  // With a fifth argument of true and nothing typed, nothing is returned.
  EXPECT_FALSE(nextSearchText("abc", false, QString(), false, true).has_value());

  // likePrefix puts a backslash before each backslash, '%' and '_', then adds '%' so the pattern
  // matches by prefix.
  EXPECT_EQ(likePrefix("a%b_c\\"), "a\\%b\\_c\\\\%");
  EXPECT_EQ(cellNumber(5, 3), 35);
  EXPECT_EQ(cellNumber(4, 0), 4);
  EXPECT_EQ(cellNumber(11, 2), 211);
}

TEST_F(NazioniTest, StatesOutsideTheirRangeAreIgnored) {
  Nazioni n;
  // Out-of-range rows or columns such as 101 and -1 are ignored by Set_Stato and read as 0 by
  // Get_Stato, with no exception.
  n.Set_Stato(3, 4, 2);
  EXPECT_EQ(n.Get_Stato(3, 4), 2);
  n.Set_Stato(101, 4, 2);
  n.Set_Stato(3, -1, 2);
  EXPECT_EQ(n.Get_Stato(101, 4), 0);
  EXPECT_EQ(n.Get_Stato(3, 101), 0);
  // Before any loading, Squadra gives an empty string.
  EXPECT_EQ(n.Squadra(3), "");
}

TEST_F(NazioniTest, FlagCodesBecomeFileNamesOnlyWhenPlain) {
  // Codes are accepted only when non-empty, short and free of path characters; "gb-eng_1" shows
  // that letters, digits, '-' and '_' pass, and the 17-letter code is too long.
  EXPECT_TRUE(flagCodeIsSafe("IT"));
  EXPECT_TRUE(flagCodeIsSafe("gb-eng_1"));
  EXPECT_FALSE(flagCodeIsSafe("../it"));
  EXPECT_FALSE(flagCodeIsSafe(""));
  EXPECT_FALSE(flagCodeIsSafe("ABCDEFGHIJKLMNOPQ"));
  EXPECT_FALSE(flagExists("noflag"));
  EXPECT_FALSE(flagExists("../16x11/it"));
  // An unknown code falls back to the no-flag picture; at width 16 a flag measures 16 by 11.
  EXPECT_EQ(flagPicture("ZZ", 16).toImage(), noFlagPicture(16).toImage());
  EXPECT_EQ(flagPicture("it", 16).size(), QSize(16, 11));
}
