// The standings control filled from fixture championships: the order by points with the strength
// column, group title rows, the standings of a match with both teams painted and the list of
// phases and groups, the English headings, names with apostrophes; the standings page printed to
// PDF and read back word by word.
#include "statistics/widgets/Tabellone.h"
#include "statistics/StatsFixture.h"

#include "core/Globals.h"
#include "core/Texts.h"
#include "mainwindow/printing/FormStampa.h"
#include "platform/widgets/FlexGrid.h"
#include "platform/widgets/MsgBox.h"
#include "platform/widgets/PageDocument.h"
#include "support/FinestraFixture.h"
#include "support/DiscoPieno.h"
#include "support/Pdf.h"
#include "support/TestEnv.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPrinter>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using namespace statsfixture;

class TabelloneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testenv::openWindowFixture();
    Inizializza_Colori();
  }
  void TearDown() override {
    formstampa_hook::setDialogo(nullptr);
    Stampante_Corrente().setOutputFileName(QString());
    Stampante_Corrente().setPageSize(QPageSize(QPageSize::A4));
    Lingua_LCID = 1040;
    EXPECT_TRUE(msgbox_hook::recorded().empty()) << qPrintable(msgbox_hook::recorded().front().text);
    msgbox_hook::uninstall();
  }
  QStringList colonna(FlexGrid* g, int c) {
    QStringList t;
    for (int r = 0; r < g->rows(); ++r) t << g->textMatrix(r, c);
    return t;
  }
  // Presses the print button with the print dialog answered by a PDF file of that name on
  // Letter paper; the words of the file.
  std::vector<pdf::Word> stampa(Tabellone& t, const QString& nome) {
    file = testenv::makeDir(nome) + "/" + nome + ".pdf";
    formstampa_hook::setDialogo([&](QPrinter& p, QWidget* proprietario) {
      EXPECT_EQ(proprietario, &t);
      p.setOutputFormat(QPrinter::PdfFormat);
      p.setOutputFileName(file);
      p.setPageSize(QPageSize(QPageSize::Letter));
      return true;
    });
    QTest::mouseClick(t.Command1, Qt::LeftButton);
    EXPECT_TRUE(QFile::exists(file));
    return pdf::words(file);
  }
  QString file;
};

// The word with that text nearest to (x, y): its box, or nullptr when none is within 1.5 mm.
const pdf::Word* parola(const std::vector<pdf::Word>& ws, const QString& testo, double x,
                        double y) {
  const pdf::Word* migliore = nullptr;
  for (const pdf::Word& w : ws)
    if (w.text == testo && std::abs(w.yMin - y) < 1.5 &&
        (!migliore || std::abs(w.xMin - x) < std::abs(migliore->xMin - x)))
      migliore = &w;
  return migliore;
}
double centro(const pdf::Word* w) { return (w->xMin + w->xMax) / 2; }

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

TEST_F(TabelloneTest, NamesFromTheDataShowAsTheyStand) {
  classifica({"ITALIA", "<b>B</b> & C", "ROMA", 50, 1, 10});
  Tabellone t;
  t.Carica_Tabellone(QStringLiteral("ITALIA"), QStringLiteral("<b>B</b> & C"));
  EXPECT_EQ(t.Label1->text(), QStringLiteral("ITALIA (<b>B</b> & C)"));
  EXPECT_EQ(t.Label1->textFormat(), Qt::PlainText);  // no markup read into a data label
  EXPECT_EQ(t.MSFlexGrid1->textMatrix(1, 0), QStringLiteral("ROMA"));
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
  // Every heading has its English words: goals scored and against in each of the three blocks,
  // then matches played and points.
  const struct {
    int col;
    const char* text;
  } headings[] = {{4, "GS"},  {5, "GA"},  {9, "GS"},   {10, "GA"},
                  {14, "GS"}, {15, "GA"}, {16, "PLD"}, {17, "PTS"}};
  for (const auto& h : headings) EXPECT_EQ(g->textMatrix(0, h.col), h.text) << h.col;
  // The match view: the title row keeps the league apart from the nation.
  t.Inizializza_Tabellone(QStringLiteral("1-10"), QStringLiteral("X"), true);
  EXPECT_EQ(g->textMatrix(1, 0), QStringLiteral("    ITALIA League A - 2023/2024"));
  EXPECT_EQ(t.Label1->text(), QStringLiteral("ITALY (A)"));
}

TEST_F(TabelloneTest, StandingsPageOfTwentyTeams) {
  if (!pdf::toolsThere()) GTEST_SKIP() << "poppler-utils is not installed";
  for (int i = 1; i <= 20; ++i)
    classifica({"ITALIA", "A", qPrintable(QStringLiteral("SQ%1").arg(i, 2, 10, QLatin1Char('0'))),
                100 - i, 1, i});
  forza(1, 1, "SQ01", "ITALIA", "A", 71.5);
  Tabellone t;
  t.Carica_Tabellone(QStringLiteral("ITALIA"), QStringLiteral("A"));
  const std::vector<pdf::Word> ws = stampa(t, "tabellone");
  EXPECT_EQ(pdf::info(file, "Pages"), "1");
  EXPECT_EQ(pdf::info(file, "Title"), "Pronostico");
  // The paper chosen in the dialog is not taken: the page stays A4.
  EXPECT_TRUE(pdf::info(file, "Page size").contains("A4"))
      << qPrintable(pdf::info(file, "Page size"));
  const QString testo = pdf::pageText(file, 1);
  EXPECT_TRUE(testo.contains("Tabellone - ITALIA (A)")) << qPrintable(testo);

  // Headings centred in their cells of the heading row at y 30 (text about 1.3 mm lower).
  struct Cella {
    const char* testo;
    double centro;
  };
  for (const Cella& c : {Cella{"SQUADRA", 41.0},
                         {"VI", 57.2 + 2.85},
                         {"SU", 114.4 - 2.85},
                         {"PUNTI", 156.9 + 6.8}}) {
    const pdf::Word* w = parola(ws, c.testo, c.centro, 31.3);
    ASSERT_NE(w, nullptr) << c.testo;
    EXPECT_NEAR(centro(w), c.centro, 0.3) << c.testo;
  }
  // Team i in the row whose top is 30 + 5 i: the name left at 27.5, its points centred at 163.4
  // (column 17 starts at 156.9), the home wins centred at 59.7, the strength at 177.0.
  for (int i = 1; i <= 20; ++i) {
    const double y = 30 + 5 * i + 1.2;
    const pdf::Word* nome =
        parola(ws, QStringLiteral("SQ%1").arg(i, 2, 10, QLatin1Char('0')), 27.5, y);
    ASSERT_NE(nome, nullptr) << i;
    EXPECT_NEAR(nome->xMin, 27.5, 0.3) << i;
    EXPECT_NEAR(nome->yMin, y, 1.0) << i;
    const pdf::Word* punti = parola(ws, QString::number(100 - i), 163.4, y);
    ASSERT_NE(punti, nullptr) << i;
    EXPECT_NEAR(centro(punti), 163.4, 0.3) << i;
    const pdf::Word* vinte = parola(ws, "1", 59.7, y);
    ASSERT_NE(vinte, nullptr) << i;
    EXPECT_NEAR(centro(vinte), 59.7, 0.3) << i;
  }
  const pdf::Word* vf = parola(ws, "71,5", 177.0, 36.2);
  ASSERT_NE(vf, nullptr);
  EXPECT_NEAR(centro(vf), 170.5 + 6.5, 0.3);
  // Title, the block labels at y 27, the footer at y 280 and the maker's line at x 115.
  for (const Cella& c : {Cella{"Tabellone", 20}, {"CASA", 70}, {"FUORI", 96}, {"TOTALI", 122}}) {
    const pdf::Word* w = parola(ws, c.testo, c.centro, c.centro > 30 ? 27.3 : 15.5);
    ASSERT_NE(w, nullptr) << c.testo;
    EXPECT_NEAR(w->xMin, c.centro, 0.4) << c.testo;
  }
  const pdf::Word* piede = parola(ws, "stampato", 40, 280.3);
  ASSERT_NE(piede, nullptr);
  // Footer and maker's line end with the web address: the host of the server setting.
  EXPECT_TRUE(testo.contains("Tabellone stampato con Velmorandix Tesk - 127.0.0.1"))
      << qPrintable(testo);
  EXPECT_TRUE(testo.contains("Velmorandix Tesk - 127.0.0.1")) << qPrintable(testo);
  const pdf::Word* marca = parola(ws, "Velmorandix", 115, 15.5);
  ASSERT_NE(marca, nullptr);
  EXPECT_NEAR(marca->xMin, 115, 0.4);

  // A cancelled dialog prints nothing and says nothing; the composed page stays in the control.
  QFile::remove(file);
  formstampa_hook::setDialogo([](QPrinter&, QWidget*) { return false; });
  QTest::mouseClick(t.Command1, Qt::LeftButton);
  EXPECT_FALSE(QFile::exists(file));
  ASSERT_NE(t.documento(), nullptr);
  EXPECT_EQ(t.documento()->PageCount(), 1);
}

// Printed to a file on a full disk: the print routine's question names the file, and no empty
// file is left.
TEST_F(TabelloneTest, StandingsPageOntoAFullDiskIsToldAndLeavesNoFile) {
  classifica({"ITALIA", "A", "ROMA", 50, 1, 10});
  Tabellone t;
  t.Carica_Tabellone(QStringLiteral("ITALIA"), QStringLiteral("A"));
  const QString dir = testenv::makeDir("pieno");
  formstampa_hook::setDialogo([&](QPrinter& p, QWidget*) {
    p.setOutputFormat(QPrinter::PdfFormat);
    p.setOutputFileName(dir + "/tabellone.pdf");
    return true;
  });
  {
    const testenv::DiscoPieno pieno(4096);
    QTest::mouseClick(t.Command1, Qt::LeftButton);
  }
  ASSERT_EQ(msgbox_hook::recorded().size(), 1u);
  const QString box = msgbox_hook::recorded()[0].text;
  EXPECT_TRUE(box.contains("Errore n°75\nIl file non è stato scritto: " + dir + "/tabellone.pdf ("))
      << qPrintable(box);
  EXPECT_TRUE(QDir(dir).entryList(QDir::Files).isEmpty());
  msgbox_hook::clear();
}

// A team name longer than the team column is shortened within it, with "…" at its end, clear of
// the first number column (column 0 is 25 to 57, its text from 27.5; column 1 starts at 57.2).
TEST_F(TabelloneTest, StandingsPageShortensALongTeamName) {
  if (!pdf::toolsThere()) GTEST_SKIP() << "poppler-utils is not installed";
  const QString lungo = "BORUSSIA MONCHENGLADBACH AMATEURE ZWEITE";
  classifica({"GERMANIA", "B", qPrintable(lungo), 40, 1, 1});
  classifica({"GERMANIA", "B", "KOLN", 30, 1, 2});
  Tabellone t;
  t.Carica_Tabellone(QStringLiteral("GERMANIA"), QStringLiteral("B"));
  const std::vector<pdf::Word> ws = stampa(t, "lungo");
  for (int i : {1, 2}) {
    const double y = 30 + 5 * i + 1.2;
    std::vector<const pdf::Word*> v;
    for (const pdf::Word& w : ws)
      if (std::abs(w.yMin - y) < 1.0 && w.xMin >= 25 && w.xMin < 57) v.push_back(&w);
    std::sort(v.begin(), v.end(), [](auto a, auto b) { return a->xMin < b->xMin; });
    QStringList testo;
    for (const pdf::Word* w : v) testo << w->text;
    const QString nome = testo.join(' ');
    ASSERT_FALSE(v.empty()) << i;
    EXPECT_NEAR(v.front()->xMin, 27.5, 0.3) << i;
    EXPECT_LE(v.back()->xMax, 57 - 0.7 + 0.1) << qPrintable(nome);
    if (i == 1) {
      EXPECT_TRUE(nome.endsWith(QChar(0x2026))) << qPrintable(nome);
      EXPECT_TRUE(lungo.startsWith(nome.chopped(1))) << qPrintable(nome);
      EXPECT_GT(nome.size(), 10) << qPrintable(nome);
    } else {
      EXPECT_EQ(nome, "KOLN");
    }
    // The points stand whole in their column (column 17 starts at 156.9).
    const pdf::Word* punti = parola(ws, i == 1 ? "40" : "30", 163.4, y);
    ASSERT_NE(punti, nullptr) << i;
  }
}

TEST_F(TabelloneTest, StandingsPageGroupTitlesMoveTheRowsBelow) {
  if (!pdf::toolsThere()) GTEST_SKIP() << "poppler-utils is not installed";
  Lingua_LCID = 9;
  Db_Pub().Execute(QStringLiteral(
      "INSERT INTO nazioni (nazione, nazioneuk, serie) VALUES ('ITALIA', 'ITALY', 'C')"));
  classifica({"ITALIA", "C", "NORD1", 12, 2, 1, "Nord"});
  classifica({"ITALIA", "C", "NORD2", 10, 2, 2, "Nord"});
  classifica({"ITALIA", "C", "SUD1", 15, 2, 3, "Sud"});
  Tabellone t;
  t.Carica_Tabellone(QStringLiteral("ITALIA"), QStringLiteral("C"));
  ASSERT_EQ(t.Label1->text(), QStringLiteral("ITALY (C)"));
  const std::vector<pdf::Word> ws = stampa(t, "gironi");
  // Rows: NORD (top 35), NORD1 (40), NORD2 (45), SUD (50), SUD1 (55); every row after a title
  // stands 1.6 mm lower per title above it. A title's name at x 23.5, 2.45 below its top.
  struct Riga {
    const char* testo;
    double x, y;
  };
  const Riga righe[] = {{"NORD", 23.5, 35 + 2.45},
                        {"NORD1", 27.5, 40 + 1.6 + 1.2},
                        {"NORD2", 27.5, 45 + 1.6 + 1.2},
                        {"SUD", 23.5, 50 + 1.6 + 2.45},
                        {"SUD1", 27.5, 55 + 3.2 + 1.2}};
  for (const Riga& r : righe) {
    const pdf::Word* w = parola(ws, r.testo, r.x, r.y);
    ASSERT_NE(w, nullptr) << r.testo;
    EXPECT_NEAR(w->xMin, r.x, 0.3) << r.testo;
    EXPECT_NEAR(w->yMin, r.y, 0.5) << r.testo;
  }
  // A title row writes its name once: no other cell repeats it.
  int nord = 0;
  for (const pdf::Word& w : ws) nord += w.text == "NORD";
  EXPECT_EQ(nord, 1);
  // In English: the title, its prefix, the block labels and the footer in English, the nation
  // named as the window's title names it.
  const QString testo = pdf::pageText(file, 1);
  EXPECT_TRUE(testo.contains("Standings - ITALY (C)")) << qPrintable(testo);
  EXPECT_FALSE(testo.contains("ITALIA")) << qPrintable(testo);
  EXPECT_FALSE(testo.contains("Tabellone")) << qPrintable(testo);
  for (const char* etichetta : {"HOME", "Away", "TOTALS",
                                "Standings printed with Velmorandix Tesk - 127.0.0.1"})
    EXPECT_TRUE(testo.contains(etichetta)) << etichetta;
}

}  // namespace
