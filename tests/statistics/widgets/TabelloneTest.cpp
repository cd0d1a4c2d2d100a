// The standings control filled from fixture championships: the order by points with the strength
// column, group title rows, the standings of a match with both teams painted and the list of
// phases and groups, the English headings, names with apostrophes.
#include "statistics/widgets/Tabellone.h"
#include "statistics/StatsFixture.h"

#include "core/Globals.h"
#include "core/Texts.h"
#include "platform/widgets/FlexGrid.h"
#include "platform/widgets/MsgBox.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

using namespace statsfixture;

class TabelloneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Inizializza_Testi();
    Lingua_LCID = 1040;
    msgbox_hook::install();
    testenv::openFixtureDatabases();
    Inizializza_Colori();
  }
  void TearDown() override {
    Lingua_LCID = 1040;
    EXPECT_TRUE(msgbox_hook::recorded().empty()) << qPrintable(msgbox_hook::recorded().front().text);
    msgbox_hook::uninstall();
  }
  QStringList colonna(FlexGrid* g, int c) {
    QStringList t;
    for (int r = 0; r < g->rows(); ++r) t << g->textMatrix(r, c);
    return t;
  }
};

TEST_F(TabelloneTest, ChampionshipStandingsByPointsWithStrengths) {
  classifica({"COSTA D'AVORIO", "L'A", "GAMMA", 20, 5, 3});
  classifica({"COSTA D'AVORIO", "L'A", "ALFA", 40, 5, 1});
  classifica({"COSTA D'AVORIO", "L'A", "BETA", 30, 5, 2});
  forza(5, 1, "ALFA", "COSTA D'AVORIO", "L'A", 71.25);
  forza(5, 3, "GAMMA", "COSTA D'AVORIO", "L'A", 60);
  Tabellone t;
  t.Carica_Tabellone(QStringLiteral("COSTA D'AVORIO"), QStringLiteral("L'A"));
  FlexGrid* g = t.MSFlexGrid1;
  EXPECT_EQ(t.Label1->text(), QStringLiteral("COSTA D'AVORIO (L'A)"));
  EXPECT_EQ(t.Sel_Modo12, 1);
  ASSERT_EQ(g->rows(), 4);
  EXPECT_EQ(g->cols(), 19);
  EXPECT_EQ(g->fixedRows(), 1);
  EXPECT_EQ(colonna(g, 0), (QStringList{"SQUADRA", "ALFA", "BETA", "GAMMA"}));
  EXPECT_EQ(colonna(g, 17), (QStringList{"PUNTI", "40", "30", "20"}));
  // The strength of `vfcalcio`, 0 for a team without a row, in the program's number format.
  EXPECT_EQ(colonna(g, 18), (QStringList{"VF", "71,25", "0", "60"}));
  EXPECT_EQ(g->textMatrix(1, 1), "1");
  EXPECT_EQ(g->textMatrix(1, 16), "30");
  EXPECT_EQ(g->textMatrix(0, 4), "FA");
  EXPECT_EQ(g->colWidth(0), 2400);
  EXPECT_EQ(g->colWidth(17), 600);
  // Looks of a team row and of the heading row.
  EXPECT_EQ(g->cellBackColor(0, 5), QColor(102, 102, 102));
  EXPECT_EQ(g->cellBackColor(2, 0), QColor(240, 240, 240));
  EXPECT_EQ(g->cellBackColor(2, 3), QColor(223, 255, 223));
  EXPECT_EQ(g->cellBackColor(2, 8), QColor(255, 241, 221));
  EXPECT_EQ(g->cellBackColor(2, 13), QColor(226, 226, 226));
  EXPECT_EQ(g->cellForeColor(2, 18), QColor(255, 0, 0));
  EXPECT_TRUE(g->cellFontBold(2, 17));
  EXPECT_TRUE(t.Picture2->isVisibleTo(&t));
  EXPECT_FALSE(t.Picture3->isVisibleTo(&t));
}

TEST_F(TabelloneTest, GroupsGetMergedTitleRows) {
  classifica({"ITALIA", "C", "B1", 10, 2, 1, "B"});
  classifica({"ITALIA", "C", "A1", 12, 2, 2, "A"});
  classifica({"ITALIA", "C", "A2", 15, 2, 3, "A"});
  classifica({"ITALIA", "C", "B2", 18, 2, 4, "B"});
  Tabellone t;
  t.Carica_Tabellone(QStringLiteral("ITALIA"), QStringLiteral("C"));
  FlexGrid* g = t.MSFlexGrid1;
  EXPECT_EQ(colonna(g, 0), (QStringList{"SQUADRA", "    A", "A2", "A1", "    B", "B2", "B1"}));
  for (int r : {1, 4}) {
    EXPECT_EQ(g->textMatrix(r, 18), g->textMatrix(r, 0));
    EXPECT_TRUE(g->mergeRow(r));
    EXPECT_EQ(g->rowHeight(r), 360);
    EXPECT_TRUE(g->cellFontBold(r, 0));
    EXPECT_EQ(g->cellForeColor(r, 0), QColor(0, 0, 1));
    EXPECT_EQ(g->mergedSpan(r, 0).c2, 18);
  }
  EXPECT_FALSE(g->mergeRow(2));
}

TEST_F(TabelloneTest, MatchStandingsPaintBothTeamsAndListThePhases) {
  classifica({"ITALIA", "A", "ROMA", 50, 1, 10, "A"});
  classifica({"ITALIA", "A", "LAZIO", 45, 1, 11, "A"});
  classifica({"ITALIA", "A", "NAPOLI", 40, 1, 12, "B", "PLAYOFF"});
  forza(1, 10, "ROMA", "ITALIA", "A", 70);
  aggiungi({"ITALIA", "A", 10, 11, 1, 0, "1", "1", "REGOLARE", "A"});
  aggiungi({"ITALIA", "A", 12, 10, 1, 0, "1", "1", "PLAYOFF", "B"});
  Tabellone t;
  t.Inizializza_Tabellone(QStringLiteral("1-10"), QStringLiteral("LAZIO"), true);
  FlexGrid* g = t.MSFlexGrid1;
  ASSERT_EQ(t.ComboFaGir->count(), 3);
  EXPECT_EQ(t.ComboFaGir->itemText(0), Get_Testo(669));
  EXPECT_EQ(t.ComboFaGir->itemText(1), QStringLiteral("ITALIA (A) - PLAYOFF - B"));
  EXPECT_EQ(t.chiaveFaGir(2), QStringLiteral("REGOLARE#A"));
  EXPECT_EQ(t.ComboFaGir->currentIndex(), 0);
  EXPECT_EQ(t.Sel_Naz, "ITALIA");
  EXPECT_EQ(t.Sel_Sq1, "ROMA");
  EXPECT_EQ(t.Sel_Modo12, 2);
  // Every group under its title row, the phase and the season in the caption.
  EXPECT_EQ(colonna(g, 0), (QStringList{"SQUADRA", "    ITALIA Serie A - Fase REGOLARE - A - 2023/2024", "ROMA", "LAZIO",
                                        "    ITALIA Serie A - Fase PLAYOFF - B - 2023/2024", "NAPOLI"}));
  EXPECT_EQ(g->colWidth(1), 525);
  EXPECT_EQ(g->colWidth(18), 750);
  EXPECT_EQ(g->rowHeight(2), 285);
  for (int c : {0, 9, 18}) {
    EXPECT_EQ(g->cellBackColor(2, c), QColor(0, 102, 255)) << c;
    EXPECT_EQ(g->cellBackColor(3, c), QColor(255, 0, 0)) << c;
    EXPECT_EQ(g->cellForeColor(3, c), QColor(Qt::white)) << c;
  }
  EXPECT_EQ(g->cellBackColor(5, 0), QColor(240, 240, 240));
  EXPECT_TRUE(t.Picture3->isVisibleTo(&t));

  // Picking a phase and group shows only that group; entry 0 again every group.
  t.ComboFaGir->setCurrentIndex(1);
  t.ComboFaGir_Click();
  EXPECT_EQ(colonna(g, 0), (QStringList{"SQUADRA", "    ITALIA Serie A - Fase PLAYOFF - B - 2023/2024", "NAPOLI"}));
  t.ComboFaGir->setCurrentIndex(0);
  t.ComboFaGir_Click();
  EXPECT_EQ(g->rows(), 6);

  // A key without a `vfcalcio` row: empty title parts, empty grid, the list as it was.
  t.Inizializza_Tabellone(QStringLiteral("-"), QString(), true);
  EXPECT_EQ(t.Label1->text(), QStringLiteral(" ()"));
  EXPECT_EQ(t.ComboFaGir->count(), 3);
  EXPECT_TRUE(colonna(g, 0).join(QString()).isEmpty());
}

TEST_F(TabelloneTest, EnglishHeadingsAndTitle) {
  Lingua_LCID = 9;
  Db_Pub().Execute(QStringLiteral("INSERT INTO nazioni (nazione, nazioneuk, serie) VALUES ('ITALIA', 'ITALY', 'A')"));
  classifica({"ITALIA", "A", "ROMA", 50, 1, 10});
  forza(1, 10, "ROMA", "ITALIA", "A", 70);
  Tabellone t;
  EXPECT_EQ(t.Command1->text(), QStringLiteral("Print"));
  EXPECT_EQ(t.Label2->text(), QStringLiteral("HOME"));
  t.Carica_Tabellone(QStringLiteral("ITALIA"), QStringLiteral("A"));
  EXPECT_EQ(t.Label1->text(), QStringLiteral("ITALY (A)"));
  EXPECT_EQ(t.Sel_Naz, QStringLiteral("ITALIA"));
  FlexGrid* g = t.MSFlexGrid1;
  EXPECT_EQ(g->textMatrix(0, 0), QStringLiteral("TEAM"));
  EXPECT_EQ(g->textMatrix(0, 1), QStringLiteral("WI"));
  for (int c : {4, 5, 9, 10, 14, 15, 16, 17}) EXPECT_TRUE(g->textMatrix(0, c).isEmpty()) << c;
  // The match view: title rows without the words of texts 2045 and 2046.
  t.Inizializza_Tabellone(QStringLiteral("1-10"), QStringLiteral("X"), true);
  EXPECT_EQ(g->textMatrix(1, 0), QStringLiteral("    ITALIAA - 2023/2024"));
  EXPECT_EQ(t.Label1->text(), QStringLiteral("ITALY (A)"));
}

}  // namespace
