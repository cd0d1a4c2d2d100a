// The championship statistics window driven as a user would: opened, the championship grid with
// and without percentages, a comparison restricted to one nation, header sorts in turn, a
// championship pressed for the pages below, the team grid's options, the fixtures by month and
// by team, and closing it while the grid fills.
#include "statistics/widgets/Form2.h"
#include "statistics/widgets/Tabellone.h"
#include "statistics/StatsFixture.h"

#include "core/Globals.h"
#include "core/Texts.h"
#include "platform/widgets/FlexGrid.h"
#include "platform/widgets/MsgBox.h"
#include "platform/widgets/Twips.h"
#include "support/Attesa.h"
#include "support/FinestraFixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

using namespace statsfixture;

class Form2Test : public ::testing::Test {
 protected:
  void SetUp() override {
    testenv::openWindowFixture();
    Inizializza_Colori();
    statsfixture::italia();
    for (auto [n, uk, s, sigla] : {std::tuple{"ITALIA", "ITALY", "A", "IT"}, {"SPAGNA", "SPAIN", "A", "ES"},
                                   {"SPAGNA", "SPAIN", "B", "ES"}, {"ARABIA SAUDITA", "SAUDI ARABIA", "P.L.", "SA"}})
      Db_Pub().Execute(QStringLiteral("INSERT INTO nazioni (nazione, nazioneuk, serie, sigla) VALUES (?,?,?,?)"),
                       {QString::fromLatin1(n), QString::fromLatin1(uk), QString::fromLatin1(s), QString::fromLatin1(sigla)});
    aggiungi({"SPAGNA", "A", 90, 91, 2, 2, "X", "1", "REGOLARE", "NORMALE", "2024/01/14", 3});
    aggiungi({"SPAGNA", "A", 91, 90, 1, 0, "1", "X", "REGOLARE", "NORMALE", "2024/02/04", 3});
    aggiungi({"SPAGNA", "B", 92, 93, 0, 3, "2", "2", "REGOLARE", "NORMALE", "2024/02/04", 4});
    for (auto [sq, id, pt] : {std::tuple{"TEAM 10", 10, 40}, {"TEAM 11", 11, 30}, {"TEAM 12", 12, 20}})
      classifica({"ITALIA", "A", sq, pt, 1, id});
    classifica({"SPAGNA", "A", "TEAM 90", 4, 3, 90});
    classifica({"SPAGNA", "A", "TEAM 91", 3, 3, 91});
  }
  void TearDown() override {
    delete f.data();
    Lingua_LCID = 1040;
    msgbox_hook::uninstall();
  }
  Form2& apri() {
    f = new Form2();
    f->show();
    EXPECT_TRUE(QTest::qWaitFor([&] { return f->Tag == "ZZ"; }, 10000));
    return *f;
  }
  int riga(FlexGrid* g, const QString& nazione, const QString& serie) {
    for (int r = 1; r < g->rows(); ++r)
      if (g->textMatrix(r, 1) == nazione && g->textMatrix(r, 2) == serie) return r;
    return -1;
  }
  void premi(FlexGrid* g, int r, int c) {
    const QRect cella = g->cellRect(r, c);
    ASSERT_FALSE(cella.isEmpty()) << r << "," << c;
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, cella.center());
  }
  QPointer<Form2> f;
};

TEST_F(Form2Test, ChampionshipGridWithAndWithoutPercentages) {
  Form2& w = apri();
  FlexGrid* g = w.GridNaz;
  EXPECT_TRUE(g->isVisible());
  EXPECT_FALSE(w.Picture2->isVisible());
  ASSERT_EQ(g->rows(), 5);
  const int it = riga(g, "ITALIA", "A");
  ASSERT_GT(it, 0);
  // ITALIA / A: 6 played, 2 / 3 / 1 signs; half-time 3 / 3 / 1; under 3, over 3, goal 4, even 4.
  QStringList cifre;
  for (int c = 3; c < 15; ++c) cifre << g->textMatrix(it, c);
  EXPECT_EQ(cifre, (QStringList{"33%", "50%", "17%", "50%", "50%", "17%", "50%", "50%", "67%", "33%", "67%", "33%"}));
  EXPECT_FALSE(g->cellPicture(it, 0).isNull());
  EXPECT_EQ(g->textMatrix(0, 13), QStringLiteral("PARI"));
  QTest::mouseClick(w.Check1, Qt::LeftButton);
  EXPECT_EQ(g->textMatrix(it, 3), "2");
  EXPECT_EQ(g->textMatrix(it, 11), "4");
  // Statistics of the team grid: every team of ITALIA / A, all matches.
  FlexGrid* sq = w.GridStatSq;
  ASSERT_EQ(sq->rows(), 4);
  EXPECT_EQ(w.Naz_Sce, "ITALIA");
  int r10 = -1;
  for (int r = 1; r < sq->rows(); ++r)
    if (sq->textMatrix(r, 0) == "TEAM 10") r10 = r;
  ASSERT_GT(r10, 0);
  EXPECT_EQ(sq->textMatrix(r10, 1), "40%");
  EXPECT_EQ(sq->textMatrix(r10, 4), "60%");
  EXPECT_EQ(sq->cellBackColor(r10, 1), QColor(190, 224, 255));
  EXPECT_EQ(sq->cellBackColor(r10, 4), QColor(239, 239, 239));
  QTest::mouseClick(w.Option1[0], Qt::LeftButton);  // home matches: 2 wins and a defeat
  EXPECT_EQ(sq->textMatrix(r10, 1), "67%");
}

TEST_F(Form2Test, CompareOneNationAndSortByHeadersInTurn) {
  Form2& w = apri();
  FlexGrid* g = w.GridNaz;
  // "Confronta" with only the second list on SPAGNA: only the Spanish championships.
  w.Combo1[1]->setCurrentIndex(w.Combo1[1]->findText("SPAGNA"));
  QTest::mouseClick(w.Check2, Qt::LeftButton);
  ASSERT_EQ(g->rows(), 3);
  EXPECT_EQ(g->textMatrix(1, 1), "SPAGNA");
  EXPECT_EQ(g->textMatrix(2, 1), "SPAGNA");
  // "%PERCENTUALI" lists every championship again; "Confronta" stays ticked.
  QTest::mouseClick(w.Check1, Qt::LeftButton);
  EXPECT_EQ(g->rows(), 5);
  EXPECT_TRUE(w.Check2->isChecked());
  QTest::mouseClick(w.Check1, Qt::LeftButton);

  // Highlight ITALIA, then sort by "1" twice: ascending, then descending, the pictures switch.
  const int it = riga(g, "ITALIA", "A");
  premi(g, it, 1);
  EXPECT_EQ(g->cellBackColor(it, 5), QColor(0, 153, 0));
  premi(g, 0, 3);
  QStringList uno;
  for (int r = 1; r < g->rows(); ++r) uno << g->textMatrix(r, 3);
  EXPECT_EQ(uno, (QStringList{"0%", "0%", "33%", "50%"}));
  const QImage asc = g->cellPicture(0, 3).toImage();
  EXPECT_FALSE(asc.isNull());
  // The highlighted championship returns to white wherever it now stands; none is highlighted.
  const int dopo = riga(g, "ITALIA", "A");
  EXPECT_EQ(g->cellBackColor(dopo, 5), QColor(Qt::white));
  EXPECT_EQ(w.Riga_Evid_Naz, dopo);
  premi(g, 0, 3);
  uno.clear();
  for (int r = 1; r < g->rows(); ++r) uno << g->textMatrix(r, 3);
  EXPECT_EQ(uno, (QStringList{"50%", "33%", "0%", "0%"}));
  EXPECT_NE(g->cellPicture(0, 3).toImage(), asc);
  // The team grid shares the direction: its next header sort is ascending again.
  EXPECT_FALSE(w.Ord_Desc);
  // Sorting the nation column as text.
  premi(g, 0, 1);
  EXPECT_EQ(g->textMatrix(1, 1), "ARABIA SAUDITA");
  EXPECT_TRUE(g->cellPicture(0, 3).isNull());

  // A remembered row beyond a shorter refill counts as no highlight.
  premi(g, 4, 1);
  w.Combo1[0]->setCurrentIndex(w.Combo1[0]->findText("SPAGNA"));
  w.Combo1_Click(0);
  ASSERT_EQ(g->rows(), 3);
  EXPECT_EQ(w.Riga_Evid_Naz, 4);
  premi(g, 0, 1);
  EXPECT_TRUE(msgbox_hook::recorded().empty());
}

TEST_F(Form2Test, PressedChampionshipFillsThePagesBelow) {
  Form2& w = apri();
  FlexGrid* g = w.GridNaz;
  const int sp = riga(g, "SPAGNA", "A");
  premi(g, sp, 2);
  EXPECT_EQ(w.Naz_Sce, "SPAGNA");
  EXPECT_EQ(w.Ser_Sce, "A");
  EXPECT_EQ(w.Tabellone1->Label1->text(), QStringLiteral("SPAGNA (A)"));
  EXPECT_EQ(w.Tabellone1->MSFlexGrid1->textMatrix(1, 0), "TEAM 90");
  ASSERT_EQ(w.List1->count(), 2);
  EXPECT_EQ(w.List1->item(0)->text(), "GEN 24");
  EXPECT_EQ(w.List1->item(1)->data(Qt::UserRole).toInt(), 22024);
  EXPECT_EQ(w.List2->count(), 2);
  EXPECT_EQ(w.GridStatSq->textMatrix(1, 0), "TEAM 90");

  w.SSActiveTabs1->setCurrentIndex(1);
  w.List1->setCurrentRow(1);
  w.List1_Click();
  FlexGrid* cal = w.MSFlexGrid1;
  EXPECT_TRUE(cal->isVisible());
  ASSERT_EQ(cal->rows(), 2);
  EXPECT_EQ(cal->textMatrix(1, 0), "04/02/24");
  EXPECT_EQ(cal->textMatrix(1, 1), "TEAM 91");
  EXPECT_EQ(cal->textMatrix(1, 3), "0-0 (X)");
  EXPECT_EQ(cal->textMatrix(1, 4), "1-0");
  EXPECT_EQ(cal->cellFontSize(1, 5), 11);
  w.List2->setCurrentRow(0);
  w.List2_Click();
  ASSERT_EQ(cal->rows(), 3);
  EXPECT_TRUE(cal->cellFontBold(1, 1));
  EXPECT_FALSE(cal->cellFontBold(1, 2));
  // Any press on the championship grid empties the months and hides the fixtures.
  premi(g, 0, 0);
  EXPECT_EQ(w.List1->count(), 0);
  EXPECT_FALSE(cal->isVisible());
  EXPECT_TRUE(msgbox_hook::recorded().empty());
}

TEST_F(Form2Test, ClosingWhileTheGridFillsEndsTheFill) {
  // Many championships, so that the fill lets events run many times.
  DbTransaction t(Db_Pub());
  for (int i = 0; i < 150; ++i)
    Db_Pub().Execute(QStringLiteral("INSERT INTO nazioni (nazione, serie, sigla) VALUES (?, 'A', 'IT')"),
                     {QStringLiteral("NAZIONE %1").arg(i, 3, 10, QLatin1Char('0'))});
  t.commit();
  f = new Form2();
  bool chiusa = false;
  int righeScritte = 0;
  QTimer timer;
  QObject::connect(&timer, &QTimer::timeout, [&] {
    // Runs inside the fill, between two rows.
    if (f && f->riempiendo() && !chiusa) {
      righeScritte = f->GridNaz->rows();
      f->close();
      chiusa = true;
    }
  });
  timer.start(0);
  f->show();
  EXPECT_TRUE(QTest::qWaitFor([&] { return f.isNull(); }, 10000));
  EXPECT_TRUE(chiusa);
  EXPECT_GT(righeScritte, 100);
  EXPECT_TRUE(msgbox_hook::recorded().empty());
}

TEST_F(Form2Test, DetailsHiddenAndShownAgain) {
  Form2& w = apri();
  EXPECT_EQ(w.Height(), 10920);
  EXPECT_EQ(w.GridNaz->height(), twips::toPx(2170));
  QTest::mouseClick(w.Check3, Qt::LeftButton);
  EXPECT_EQ(w.Height(), 2170);
  EXPECT_EQ(w.GridNaz->height(), twips::toPx(720));
  EXPECT_FALSE(w.SSActiveTabs1->isVisible());
  QTest::mouseClick(w.Check3, Qt::LeftButton);
  EXPECT_EQ(w.Height(), 11550);
  EXPECT_EQ(w.GridNaz->height(), twips::toPx(2800));
  EXPECT_TRUE(w.SSActiveTabs1->isVisible());
}

TEST_F(Form2Test, EnglishInterfaceNamesAndCaptions) {
  Lingua_LCID = 9;
  Form2& w = apri();
  EXPECT_EQ(w.windowTitle(), "League Stats");
  EXPECT_EQ(w.SSActiveTabs1->tabText(2), "Teams statistics");
  FlexGrid* g = w.GridNaz;
  const int sa = riga(g, "SAUDI ARABIA", "P.L.");
  ASSERT_GT(sa, 0);
  premi(g, sa, 1);
  EXPECT_EQ(w.Naz_Sce, "ARABIA SAUDITA");
  EXPECT_EQ(w.GridStatSq->textMatrix(0, 11), "EVEN");
}

// A long championship name is shown whole in the championship grid, in both languages, with
// enough championships for the grid's scroll bar; the headings and figures beside it still fit
// their columns, and every column stays within the grid.
TEST_F(Form2Test, LongChampionshipNameShownWhole) {
  Db_Pub().Execute(
      QStringLiteral("INSERT INTO nazioni (nazione, nazioneuk, serie, sigla) VALUES"
                     " ('AFRICA CH.LEAGUE','AFRICA CH.LEAGUE','CAF',''),"
                     " ('AUSTRALIA','AUSTRALIA','NPL/QUEEN','AU'), ('GRECIA','GREECE','1','GR'),"
                     " ('GRECIA','GREECE','2','GR'), ('GRECIA','GREECE','3','GR'),"
                     " ('GRECIA','GREECE','4','GR'), ('GRECIA','GREECE','5','GR')"));
  // The built-in list's longest names: the nation "AFRICA CH.LEAGUE" and the series "NPL/QUEEN".
  aggiungi({"AFRICA CH.LEAGUE", "CAF", 95, 96, 1, 0, "1", "1", "REGOLARE", "NORMALE",
            "2024/02/04", 1});
  aggiungi({"AUSTRALIA", "NPL/QUEEN", 97, 98, 1, 0, "1", "1", "REGOLARE", "NORMALE",
            "2024/02/04", 1});
  for (int lingua : {1040, 9}) {
    SCOPED_TRACE(lingua);
    Lingua_LCID = lingua;
    Form2& w = apri();
    FlexGrid* g = w.GridNaz;
    const int africa = riga(g, "AFRICA CH.LEAGUE", "CAF");
    ASSERT_GT(africa, 0);
    const int australia = riga(g, "AUSTRALIA", "NPL/QUEEN");
    ASSERT_GT(australia, 0);
    EXPECT_TRUE(g->verticalScrollBar()->isVisible());
    for (int r : {0, africa, australia})
      for (int c = 1; c < g->cols(); ++c)
        EXPECT_TRUE(g->cellTextFits(r, c))
            << r << "," << c << " " << qPrintable(g->textMatrix(r, c));
    int larghezza = 0;
    for (int c = 0; c < g->cols(); ++c) larghezza += g->colWidth(c);
    EXPECT_LE(twips::toPx(larghezza), g->viewport()->width());
    delete f.data();
  }
}

}  // namespace
