// The form-analysis tab on a fixture championship, offscreen: the period lists, the two teams'
// form strengths, the split and the grid of the period. Expected strengths are worked out by hand
// from the scoring (home win 6, draw 3, loss 0; away win 8, draw 4, loss 1; strength =
// floor(points × 100 / (5 × matches) × 10) / 10) and the split from r = F1 / F2 (at most 2):
// home = Int(62 − (2 − r) × 26), draw = Int((2 − r) × 8 + 28), away = the rest.
#include "analysis/AnalisiForma.h"

#include "core/Connections.h"
#include "core/Globals.h"
#include "core/Locale.h"
#include "core/Texts.h"
#include "platform/widgets/FlexGrid.h"
#include "platform/widgets/MsgBox.h"
#include "prediction/cls_PronosticiEngine.h"
#include "support/FinestraFixture.h"

#include "ChartPixels.h"

#include <QComboBox>
#include <QLabel>
#include <QSet>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// A board whose last clicked row holds the given ids.
class Tabellone : public AnalisiForma::Host {
 public:
  explicit Tabellone(AnalisiForma::RigaPartita riga) : riga_(std::move(riga)) {}
  AnalisiForma::RigaPartita Riga_Cliccata() const override { return riga_; }

 private:
  AnalisiForma::RigaPartita riga_;
};

// Championship 10: ANCONA 1 (the home team of the match), BARI 2 (the away team), CESENA CALCIO
// 1940 3 (no strength row), DERTHONA 4.
class AnalisiFormaTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testenv::openWindowFixture();

    match("2024/01/07", 1, 1, 3, 2, 0, "1", 1, 0, "1");        // ANCONA home win
    match("2024/01/07", 1, 2, 4, 1, 1, "X", 0, 0, "X");        // BARI home draw
    match("2024/01/14", 2, 3, 1, 0, 1, "2", 0, 0, "X");        // ANCONA away win
    match("2024/01/14", 2, 4, 2, 0, 2, "2");                   // BARI away win, no half-time score
    match("2024/01/21", 3, 1, 2, 1, 1, "X", 0, 0, "X");        // ANCONA home draw, BARI away draw
    match("2024/01/28", 4, 2, 3, 3, 0, "1", 2, 0, "1");        // BARI home win
    match("2024/02/04", 5, 3, 2, 3, 2, "1", 2, 1, "1");        // BARI away loss
    match("2024/02/04", 5, 4, 1, QVariant(), QVariant(), "");  // still to play
    match("2024/01/14", 1, 1, 4, 5, 0, "1", 1, 0, "1", 20);    // another championship

    team(1, "ANCONA", 55.5);
    team(2, "BARI", 48);
    team(4, "DERTHONA", 61);
  }
  void TearDown() override {
    msgbox_hook::uninstall();
    Lingua_LCID = 1040;
    Date_Con_Slash = true;
    Rilascia_Connessioni();
  }

  static QString name(int id) {
    static const char* names[] = {"", "ANCONA", "BARI", "CESENA CALCIO 1940", "DERTHONA"};
    return QString::fromLatin1(names[id]);
  }
  static void match(const char* datac, int turno, int home, int away, const QVariant& g1, const QVariant& g2,
                    const char* segno, const QVariant& pt1 = QVariant(), const QVariant& pt2 = QVariant(),
                    const char* segno1t = "", int campionato = 10) {
    Db_Pub().Execute(
        QStringLiteral("INSERT INTO calendario (datac, turnoc, seriec, sq1c, sq2c, gol1c, gol2c, segnoc, gol1pt, gol2pt,"
                       " segno1t, idcampionato, idsq1, idsq2) VALUES (?,?,'SERIE C',?,?,?,?,?,?,?,?,?,?,?)"),
        {QString::fromLatin1(datac), turno, name(home), name(away), g1, g2, QString::fromLatin1(segno), pt1, pt2,
         QString::fromLatin1(segno1t), campionato, home, away});
  }
  static void team(int id, const QString& squadra, double vf) {
    Db_Res().Execute(QStringLiteral("INSERT INTO vfcalcio (IDCampionato, IDSquadra, IDSpecial, Squadra, VF, VFCA, VFFU)"
                                    " VALUES (10,?,?,?,?,0,0)"),
                     {id, QStringLiteral("10-%1").arg(id), squadra, vf});
  }

  static QStringList items(const QComboBox* c) {
    QStringList l;
    for (int i = 0; i < c->count(); ++i) l << c->itemText(i);
    return l;
  }
  static QStringList row(const FlexGrid* g, int r) {
    QStringList l;
    for (int c = 0; c < g->cols(); ++c) l << g->textMatrix(r, c);
    return l;
  }
  // The board row last clicked: ids with the blanks a board cell may hold.
  static void board(AnalisiForma& f) {
    static const Tabellone riga({" 10 ", "1 ", " 2"});
    f.setHost(&riga);
  }
  // A choice in a list as the user makes it: the keyboard moves to the item.
  static void choose(QComboBox* c, int index) {
    c->setFocus();
    while (c->currentIndex() < index) QTest::keyClick(c, Qt::Key_Down);
    while (c->currentIndex() > index) QTest::keyClick(c, Qt::Key_Up);
  }
};

TEST_F(AnalisiFormaTest, SplitOfTwoFormStrengths) {
  struct Case { double f1, f2; int casa, pareggio, ospite; };
  const Case cases[] = {
      {60, 40, 49, 32, 19},    // r = 1.5
      {40, 80, 23, 40, 37},    // r = 0.5
      {100, 20, 62, 28, 10},   // r = 5, held at 2
      {0, 0, 36, 36, 28},      // both 0 count as 1: r = 1
      {113.3, 88, 43, 33, 24}, // r = 1.2875: 43.475 and 33.7 cut down
      {60, 80, 29, 38, 33},    // r = 0.75
      {1, 0, 36, 36, 28},      // F2 = 0 counts as 1
  };
  for (const Case& c : cases) {
    const PicchettoForma p = AnalisiForma::picchetto(c.f1, c.f2);
    EXPECT_EQ(p.casa, c.casa) << c.f1 << "/" << c.f2;
    EXPECT_EQ(p.pareggio, c.pareggio) << c.f1 << "/" << c.f2;
    EXPECT_EQ(p.ospite, c.ospite) << c.f1 << "/" << c.f2;
  }
}

TEST_F(AnalisiFormaTest, PeriodListsOfTheChampionshipEmptyTheResults) {
  AnalisiForma f;
  board(f);
  f.show();
  EXPECT_EQ(f.LabelPiccForma->text(), "-");
  EXPECT_EQ(f.Label_VF1->text(), "-");
  EXPECT_EQ(f.Label17->text(), "Periodo da analizzare");
  EXPECT_EQ(f.Label14->text(), "incontri analizzati:");
  EXPECT_EQ(f.Label15->text(), "NUOVO PICCHETTO");
  EXPECT_EQ(f.Label18->text(), "VF CASA");
  EXPECT_EQ(f.Label20->text(), "VF FUORI");

  f.Inizializza_Scheda_Forma("10-1", "10-2");
  const QStringList dates = {"2024/01/07 (1)", "2024/01/14 (2)", "2024/01/21 (3)", "2024/01/28 (4)", "2024/02/04 (5)"};
  EXPECT_EQ(items(f.Combo1), QStringList{"Inizio"} + dates);
  EXPECT_EQ(items(f.Combo2), QStringList{"Fine"} + dates);
  EXPECT_EQ(f.Combo1->currentIndex(), 0);
  EXPECT_EQ(f.Combo2->currentIndex(), 0);
  // Selecting the placeholders ran the lists' click: nothing computed, the results emptied.
  EXPECT_EQ(f.LabelPiccForma->text(), "");
  EXPECT_EQ(f.Label_VF1->text(), "");
  EXPECT_EQ(f.Label_TotInco->text(), "-");
  chartpx::save(f.grab().toImage(), "form-analysis-lists");

  // In English the placeholders are "Start" and "Finish".
  Lingua_LCID = 9;
  f.Inizializza_Scheda_Forma("10-1", "10-2");
  EXPECT_EQ(f.Combo1->itemText(0), "Start");
  EXPECT_EQ(f.Combo2->itemText(0), "Finish");
  EXPECT_EQ(f.Combo1->count(), 6);

  // A championship without fixtures: each list holds its placeholder alone.
  f.Inizializza_Scheda_Forma("99-1", "99-2");
  EXPECT_EQ(f.Combo1->count(), 1);
  EXPECT_EQ(f.Combo2->count(), 1);
  EXPECT_TRUE(msgbox_hook::recorded().empty());
}

TEST_F(AnalisiFormaTest, FullPeriodGivesStrengthsSplitAndGrid) {
  AnalisiForma f;
  board(f);
  f.show();
  f.Inizializza_Scheda_Forma("10-1", "10-2");
  choose(f.Combo1, 1);
  // One list still on its placeholder: nothing yet.
  EXPECT_EQ(f.LabelPiccForma->text(), "");
  choose(f.Combo2, 5);

  // ANCONA: home win 6, away win 8, home draw 3 over 3 matches: 17 × 100 / 15 = 113.3;
  // home share 9 × 100 / 15 = 60; away share 53.3.
  EXPECT_EQ(f.Label_VF1->text(), "113,3");
  EXPECT_EQ(f.Label_VFC1->text(), "60");
  EXPECT_EQ(f.Label_VFF1->text(), "53,3");
  EXPECT_EQ(f.Label_VF1->toolTip(), "VF: 113,3  (casa: 60 - fuori: 53,3)");
  // BARI: home draw 3, away win 8, away draw 4, home win 6, away loss 1 over 5: 22 × 100 / 25 = 88;
  // home part 9 × 100 / 25 = 36; away part 52. Five fixtures read.
  EXPECT_EQ(f.Label_VF2->text(), "88");
  EXPECT_EQ(f.Label_VFC2->text(), "36");
  EXPECT_EQ(f.Label_VFF2->text(), "52");
  EXPECT_EQ(f.Label_TotInco->text(), "5");
  EXPECT_EQ(f.LabelPiccForma->text(), "43% - 33% - 24%");

  // ANCONA at home or BARI away, played, newest first.
  const FlexGrid* g = f.GridF1;
  ASSERT_EQ(g->rows(), 5);
  EXPECT_EQ(g->cols(), 8);
  EXPECT_EQ(g->fixedRows(), 1);
  EXPECT_EQ(g->fixedCols(), 0);
  EXPECT_EQ(row(g, 0), QStringList({"Data", "Serie", "Casa", "Ospite", "1°T", "", "Finale", ""}));
  EXPECT_EQ(row(g, 1), QStringList({"04/02/24", "SERIE C", "CESENA CALCI.", "BARI (48)", "2-1", "1", "3-2", "1"}));
  EXPECT_EQ(row(g, 2), QStringList({"21/01/24", "SERIE C", "ANCONA (55,5)", "BARI (48)", "0-0", "X", "1-1", "X"}));
  EXPECT_EQ(row(g, 3), QStringList({"14/01/24", "SERIE C", "DERTHONA (61)", "BARI (48)", "", "", "0-2", "2"}));
  EXPECT_EQ(row(g, 4), QStringList({"07/01/24", "SERIE C", "ANCONA (55,5)", "CESENA CALCI.", "1-0", "1", "2-0", "1"}));

  // Looks: header grey with white text, Arial 8; scores size 9, the final one on grey, its sign bold.
  const int widths[8] = {750, 675, 1890, 1890, 675, 300, 675, 300};
  for (int c = 0; c < 8; ++c) EXPECT_EQ(g->colWidth(c), widths[c]) << c;
  EXPECT_EQ(g->cellBackColor(0, 3), QColor(102, 102, 102));
  EXPECT_EQ(g->cellForeColor(0, 3), QColor(Qt::white));
  EXPECT_EQ(g->cellFontSize(0, 0), 8);
  EXPECT_EQ(g->cellFontSize(2, 0), 8);
  EXPECT_EQ(g->cellFontSize(2, 4), 9);
  EXPECT_EQ(g->cellFontSize(2, 6), 9);
  EXPECT_EQ(g->cellBackColor(2, 6), QColor(235, 235, 235));
  EXPECT_TRUE(g->cellFontBold(2, 7));
  EXPECT_EQ(g->cellFontSize(2, 7), 9);
  EXPECT_FALSE(g->cellFontBold(2, 3));
  EXPECT_EQ(g->rowHeight(3), 330);
  EXPECT_TRUE(g->cellAlignment(1, 2) & Qt::AlignLeft);
  EXPECT_TRUE(g->cellAlignment(1, 7) & Qt::AlignHCenter);
  EXPECT_TRUE(g->redraw());

  chartpx::save(f.grab().toImage(), "form-analysis");
  EXPECT_TRUE(msgbox_hook::recorded().empty());

  // Back to a placeholder: the split and the strengths empty, the count and the grid stay.
  choose(f.Combo1, 0);
  EXPECT_EQ(f.LabelPiccForma->text(), "");
  EXPECT_EQ(f.Label_VF1->text(), "");
  EXPECT_EQ(f.Label_TotInco->text(), "5");
  EXPECT_EQ(g->rows(), 5);
}

TEST_F(AnalisiFormaTest, OneDayAndAnEndBeforeTheStart) {
  AnalisiForma f;
  board(f);
  f.Inizializza_Scheda_Forma("10-1", "10-2");
  // 21/01 alone: ANCONA home draw 3 / 5 = 60 (all at home), BARI away draw 4 / 5 = 80: r = 0.75.
  choose(f.Combo1, 3);
  choose(f.Combo2, 3);
  EXPECT_EQ(f.Label_VF1->text(), "60");
  EXPECT_EQ(f.Label_VFF1->text(), "0");
  EXPECT_EQ(f.Label_VF2->text(), "80");
  EXPECT_EQ(f.Label_TotInco->text(), "1");
  EXPECT_EQ(f.LabelPiccForma->text(), "29% - 38% - 33%");
  ASSERT_EQ(f.GridF1->rows(), 2);
  EXPECT_EQ(f.GridF1->textMatrix(1, 2), "ANCONA (55,5)");

  // End before the start: no match for either team, F1 = F2 = 1, one empty grid row.
  choose(f.Combo1, 4);
  choose(f.Combo2, 2);
  EXPECT_EQ(f.Label_VF1->text(), "0");
  EXPECT_EQ(f.Label_VFC1->text(), "0");
  EXPECT_EQ(f.Label_VF2->text(), "0");
  EXPECT_EQ(f.Label_TotInco->text(), "0");
  EXPECT_EQ(f.LabelPiccForma->text(), "36% - 36% - 28%");
  ASSERT_EQ(f.GridF1->rows(), 2);
  EXPECT_EQ(row(f.GridF1, 1), QStringList({"", "", "", "", "", "", "", ""}));
  EXPECT_EQ(f.GridF1->textMatrix(0, 0), "Data");
  EXPECT_TRUE(msgbox_hook::recorded().empty());
}

TEST_F(AnalisiFormaTest, TeamsComeFromTheBoardRowLastClicked) {
  AnalisiForma f;
  f.Inizializza_Scheda_Forma("10-1", "10-2");
  // Without a board the teams of the loaded keys are analysed…
  f.Combo1->setCurrentIndex(1);
  f.Combo2->setCurrentIndex(5);
  f.Elabora_NewPicc_Forma();
  EXPECT_EQ(f.Label_VF1->text(), "113,3");
  // … with one, the row last clicked: DERTHONA (4) at home against ANCONA (1).
  const Tabellone derthonaAncona({"10", "4", "1"});
  f.setHost(&derthonaAncona);
  f.Elabora_NewPicc_Forma();
  // DERTHONA: 07/01 BARI-DERTHONA 1-1, an away draw 4; 14/01 DERTHONA-BARI 0-2, a home loss 0:
  // 4 × 100 / 10 = 40, nothing at home. ANCONA 113.3 as above, from three fixtures.
  // r = 40 / 113.3 = 0.353…: home Int(62 − 42.82…) = 19, draw Int(41.17…) = 41, away 40.
  EXPECT_EQ(f.Label_VF1->text(), "40");
  EXPECT_EQ(f.Label_VFC1->text(), "0");
  EXPECT_EQ(f.Label_VF2->text(), "113,3");
  EXPECT_EQ(f.Label_TotInco->text(), "3");
  EXPECT_EQ(f.LabelPiccForma->text(), "19% - 41% - 40%");
  // DERTHONA at home and ANCONA away: both on 14/01, in either order.
  ASSERT_EQ(f.GridF1->rows(), 3);
  QSet<QString> righe;
  for (int r = 1; r <= 2; ++r) righe << row(f.GridF1, r).join('|');
  EXPECT_EQ(righe, QSet<QString>({"14/01/24|SERIE C|DERTHONA (61)|BARI (48)|||0-2|2",
                                  "14/01/24|SERIE C|CESENA CALCI.|ANCONA (55,5)|0-0|X|0-1|2"}));
}

TEST_F(AnalisiFormaTest, DatesOfAYearFirstLocale) {
  ScopedLocale locale({QStringLiteral("yyyy-MM-dd"), QStringLiteral("HH:mm:ss"), QLatin1Char('.')});
  Date_Con_Slash = false;
  AnalisiForma f;
  board(f);
  f.Inizializza_Scheda_Forma("10-1", "10-2");
  f.Combo1->setCurrentIndex(1);
  f.Combo2->setCurrentIndex(5);
  f.Elabora_NewPicc_Forma();
  EXPECT_EQ(f.GridF1->textMatrix(1, 0), "24-02-04");  // the century dropped
  EXPECT_EQ(f.GridF1->textMatrix(2, 2), "ANCONA (55.5)");
  EXPECT_EQ(f.Label_VF1->text(), "113.3");
}

TEST_F(AnalisiFormaTest, AFailingChoiceShowsTheErrorBox) {
  AnalisiForma f;
  // A board row without ids: the grid's query cannot be made for them.
  const Tabellone senzaId({"10", "", ""});
  f.setHost(&senzaId);
  f.show();
  f.Inizializza_Scheda_Forma("10-1", "10-2");
  choose(f.Combo1, 1);
  EXPECT_TRUE(msgbox_hook::recorded().empty());
  f.Combo2->setCurrentIndex(4);  // one step of the keyboard from the end: one choice
  choose(f.Combo2, 5);
  ASSERT_EQ(msgbox_hook::recorded().size(), 1u);
  const MsgRecord& box = msgbox_hook::recorded().front();
  EXPECT_EQ(box.buttons, MsgButtons::YesNo);
  EXPECT_TRUE(box.text.contains("Errore n°")) << qPrintable(box.text);
  EXPECT_TRUE(box.text.endsWith("Ignorare l'errore e continuare?")) << qPrintable(box.text);
  EXPECT_TRUE(f.isVisible());
}

TEST_F(AnalisiFormaTest, AnIdThatIsNoNumberNeverReachesTheQuery) {
  AnalisiForma f;
  EXPECT_THROW(f.Inizializza_Scheda_Forma("10 OR 1=1-1", "10-2"), std::exception);
  EXPECT_THROW(f.Inizializza_GridForma1("2024/01/07 (1)", "2024/02/04 (5)", "10-1 OR 1=1", "10-2"), std::exception);
  // A championship quoted as text matches only itself.
  f.Inizializza_GridForma1("2024/01/07 (1)", "2024/02/04 (5)", "10' OR '1'='1-1", "10-2");
  EXPECT_EQ(f.GridF1->rows(), 2);
  EXPECT_EQ(f.GridF1->textMatrix(1, 0), "");
}

}  // namespace
