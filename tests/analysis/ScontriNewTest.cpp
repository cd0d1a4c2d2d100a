// The indirect comparison panel on a fixture championship, driven offscreen: candidates, grid
// rows, marks, percentages, the detail of a clicked row and the common matches. Expected values
// are worked out by hand from the weights (home win 6, away win 8, home draw 3, away draw 4,
// away loss 1) and P1 = Int(62 − (2 − r)·26), PX = Int((2 − r)·8 + 28).
#include "analysis/ScontriNew.h"

#include "analysis/CairoChart.h"
#include "analysis/GraficoDiretti.h"
#include "core/Connections.h"
#include "core/Globals.h"
#include "core/Texts.h"
#include "platform/widgets/FlexGrid.h"
#include "platform/widgets/MsgBox.h"
#include "platform/widgets/Twips.h"
#include "support/FinestraFixture.h"

#include "ChartPixels.h"

#include <QTest>

#include <gtest/gtest.h>

namespace {

// Teams of championship 10: CASALE 1 (home team), OSPITALETTO 2 (away team), ANCONA 3, BARI 4,
// CESENA 5, DERTHONA 6, EMPOLI 7, FOGGIA 8, GENOA 9, HELLAS 10.
class ScontriNewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testenv::openWindowFixture([this](const MsgRecord&) { return risposta; });

    // Rows stored in this order; the candidates follow the dates, newest first.
    match("2024/05/01", 1, 3, 1, 1, "X");   // CASALE-ANCONA: team 1 at home → candidate ANCONA
    match("2024/04/20", 3, 2, 0, 0, "X");   // ANCONA-OSPITALETTO: team 2 away
    match("2024/04/10", 1, 2, 1, 0, "1");   // the direct match: no candidate
    match("2024/04/05", 1, 4, 0, 1, "2", 0, 0, "X");  // CASALE-BARI → candidate BARI
    match("2024/04/01", 4, 1, 2, 2, "X", 1, 1, "X");  // BARI-CASALE
    match("2024/03/25", 2, 4, 2, 1, "1", 1, 0, "1");  // OSPITALETTO-BARI
    match("2024/03/20", 1, 5, QVariant(), QVariant(), "");  // CASALE-CESENA still to play → candidate
    match("2024/03/10", 5, 1, 0, 2, "2");   // CESENA-CASALE
    match("2024/03/01", 2, 5, 2, 2, "X");   // OSPITALETTO-CESENA
    match("2024/02/20", 6, 2, 0, 1, "2");   // DERTHONA-OSPITALETTO → candidate, never met by team 1
    match("2024/02/10", 1, 9, 0, 3, "2");   // CASALE-GENOA → candidate GENOA
    match("2024/02/01", 2, 9, 10, 2, "1");  // OSPITALETTO-GENOA, ten goals to two
    match("2024/01/25", 7, 1, 1, 1, "X");   // EMPOLI met by team 1 away only …
    match("2024/01/20", 2, 7, 3, 0, "1");   // … and by team 2 at home only: never a candidate
    match("2024/01/15", 1, 3, 3, 0, "1");   // CASALE-ANCONA again: only the first row counts
    match("2024/06/01", 10, 2, QVariant(), QVariant(), "");  // team 2 away, not played: no candidate
    match("2023/12/01", 1, 8, 1, 0, "1", 0, 0, "X", 20);     // another championship
    match("2023/12/02", 8, 2, 0, 2, "2", 0, 0, "X", 20);

    // Standings: ANCONA, BARI and GENOA have a row; CESENA has none.
    standing("ANCONA", 3, 52);
    standing("BARI", 4, 60);
    standing("GENOA", 9, 40);

    team(10, 1, "Casale", 55.5, 70, 45);
    team(10, 2, "Ospitaletto", 48, 50, 46);
    team(10, 4, "Bari", 61, 160, 30);
    team(30, 1, "Casale B", 12, 10, 9);
    team(30, 2, "Ospitaletto B", 0, 0, 0);
  }
  void TearDown() override {
    msgbox_hook::uninstall();
    Lingua_LCID = 1040;
    Rilascia_Connessioni();
  }

  static QString name(int id) {
    static const char* names[] = {"",      "CASALE", "OSPITALETTO", "ANCONA", "BARI", "CESENA",
                                  "DERTHONA", "EMPOLI", "FOGGIA",      "GENOA",  "HELLAS"};
    return QString::fromLatin1(names[id]);
  }
  static void match(const char* datac, int home, int away, const QVariant& g1, const QVariant& g2, const char* segno,
                    const QVariant& pt1 = QVariant(), const QVariant& pt2 = QVariant(), const char* segno1t = "",
                    int campionato = 10) {
    Db_Pub().Execute(
        QStringLiteral("INSERT INTO calendario (datac, sq1c, sq2c, gol1c, gol2c, segnoc, gol1pt, gol2pt, segno1t,"
                       " idcampionato, idsq1, idsq2) VALUES (?,?,?,?,?,?,?,?,?,?,?,?)"),
        {QString::fromLatin1(datac), name(home), name(away), g1, g2, QString::fromLatin1(segno), pt1, pt2,
         QString::fromLatin1(segno1t), campionato, home, away});
  }
  static void standing(const QString& squadra, int id, double forza) {
    Db_Pub().Execute(QStringLiteral("INSERT INTO tabellone (squadra, idcampionato, idsquadra, forza) VALUES (?,10,?,?)"),
                     {squadra, id, forza});
  }
  static void team(int campionato, int id, const QString& squadra, double vf, double vfca, double vffu) {
    Db_Res().Execute(QStringLiteral("INSERT INTO vfcalcio (IDCampionato, IDSquadra, IDSpecial, Squadra, VF, VFCA, VFFU)"
                                    " VALUES (?,?,?,?,?,?,?)"),
                     {campionato, id, QStringLiteral("%1-%2").arg(campionato).arg(id), squadra, vf, vfca, vffu});
  }

  // A press on a cell of the comparison grid, as the user makes it.
  static void press(ScontriNew& s, int row, int col = 2) {
    FlexGrid* g = s.MSFlexGrid1;
    const QRect r = g->cellRect(row, col);
    ASSERT_FALSE(r.isEmpty()) << "row " << row << " is not in view";
    QTest::mousePress(g->viewport(), Qt::LeftButton, {}, r.center());
    QTest::mouseRelease(g->viewport(), Qt::LeftButton, {}, r.center());
  }

  static QImage img(const QPixmap& p) { return p.toImage().convertToFormat(QImage::Format_ARGB32); }

  MsgResult risposta = MsgResult::Yes;
};

TEST_F(ScontriNewTest, CandidatesCommonOpponentsMarksAndEstimate) {
  const confronto::Risultato r = confronto::ElaboraScontri("10-1", "10-2");
  QStringList candidati, comuni;
  for (const auto& a : r.candidati) candidati << a.squadra;
  for (const auto& a : r.comuni) comuni << a.squadra;
  // Newest first: ANCONA (01/05), the direct match, BARI (05/04), CESENA (20/03, not yet
  // played), DERTHONA (20/02, team 2 away), GENOA (10/02); EMPOLI, FOGGIA and HELLAS never.
  EXPECT_EQ(candidati, QStringList({"ANCONA", "BARI", "CESENA", "DERTHONA", "GENOA"}));
  EXPECT_EQ(comuni, QStringList({"ANCONA", "BARI", "CESENA", "GENOA"}));
  // Tally (CESENA has no standings row): team 1 home draw 1-1 (3) + away draw 2-2 (4) = 7;
  // team 2 away draw 0-0 (4) + home win 2-1 (6) = 10; GENOA's 10-2 is read as 1-2, a home loss.
  EXPECT_EQ(r.squadra1.punteggio(), 7);
  EXPECT_EQ(r.squadra2.punteggio(), 10);
  ASSERT_TRUE(r.stima);
  EXPECT_EQ(r.stima->p1, 28);  // r = 0.7
  EXPECT_EQ(r.stima->px, 38);
  EXPECT_EQ(r.stima->p2, 34);

  ScontriNew s;
  s.show();
  s.ElaboraScontri("10-1", "10-2");
  FlexGrid* g = s.MSFlexGrid1;
  EXPECT_EQ(s.Label4->text(), "Casale");
  EXPECT_EQ(s.Label5->text(), "Ospitaletto");
  EXPECT_EQ(s.Label4->property("Tag").toString(), "10-1");
  EXPECT_EQ(s.LabelSq1VF->text(), "55,5");
  EXPECT_EQ(s.LabelSq2VF->text(), "48");
  EXPECT_EQ(s.Label1->text(), "28");
  EXPECT_EQ(s.Labelx->text(), "38");
  EXPECT_EQ(s.Label2->text(), "34");
  EXPECT_EQ(s.Label7->text(), "Seleziona una riga per dettagli");
  // Five candidates, one of them not common: one row off the 25.
  EXPECT_EQ(g->rows(), 24);
  EXPECT_EQ(g->cols(), 6);
  EXPECT_EQ(g->textMatrix(0, 2), "  SQUADRA COMUNE ");
  EXPECT_EQ(g->textMatrix(0, 0), "  IN CASA ");
  EXPECT_EQ(g->textMatrix(0, 4), "  FUORI ");
  EXPECT_EQ(g->colWidth(5), 0);

  struct Row {
    const char* name;
    const char* id;
    const char* cells[4];  // columns 0, 1, 3, 4
    QPixmap marks[4];
  };
  const QPixmap none, win = ScontriNew::Pic_VI(), draw = ScontriNew::Pic_PA(), loss = ScontriNew::Pic_PE();
  const Row rows[] = {
      {"ANCONA", "3", {"1-1", "", "", "0-0"}, {draw, none, none, draw}},  // the 3-0 of 15/01 is the second row
      {"BARI", "4", {"0-1", "2-2", "2-1", ""}, {loss, draw, win, none}},
      {"CESENA", "5", {"", "0-2", "2-2", ""}, {none, win, draw, none}},
      {"GENOA", "9", {"0-3", "", "10-2", ""}, {loss, none, win, none}},  // marked from the stored goals
  };
  const int cols[4] = {0, 1, 3, 4};
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(rows[i].name);
    EXPECT_EQ(g->textMatrix(i + 1, 2), rows[i].name);
    EXPECT_EQ(g->textMatrix(i + 1, 5), rows[i].id);
    for (int c = 0; c < 4; ++c) {
      EXPECT_EQ(g->textMatrix(i + 1, cols[c]), rows[i].cells[c]) << "column " << cols[c];
      EXPECT_EQ(img(g->cellPicture(i + 1, cols[c])), img(rows[i].marks[c])) << "column " << cols[c];
      if (!rows[i].marks[c].isNull()) {
        EXPECT_EQ(g->cellPictureAlignment(i + 1, cols[c]), Qt::AlignRight | Qt::AlignVCenter);
      }
    }
  }
  for (int i = 5; i < g->rows(); ++i) EXPECT_TRUE(g->textMatrix(i, 2).isEmpty()) << i;
  EXPECT_FALSE(s.MSFlexGrid2->isVisible());
  chartpx::save(s.grab().toImage(), "comparison");
}

// Before a row is chosen the detail on the right is empty: no chart, no title, none of the
// charts' design colour; the first chosen row brings the three charts.
TEST_F(ScontriNewTest, DetailIsEmptyUntilARowIsChosen) {
  ScontriNew s;
  s.show();
  const QList<GraficoDiretti*> grafici = {s.GraficoDiretti1, s.GraficoDiretti2, s.GraficoDiretti3};
  // What the right half shows: its orange pixels (the charts' design colour) and, below the
  // percentages' box, the pixels darker than the background's faint lines.
  const auto guarda = [&s](const char* nome) {
    const QImage destra = s.Picture5->grab().toImage();
    chartpx::save(destra, QString::fromLatin1(nome));
    const int arancio = chartpx::count(destra, destra.rect(), [](const QColor& p) {
      return chartpx::near(p, CairoChart::DesignBackground, 8);
    });
    const int scuri = chartpx::count(destra, twips::rect(120, 960, 7110, 2550),
                                     [](const QColor& p) { return p.lightness() < 200; });
    return std::pair{arancio, scuri};
  };
  for (bool calcolato : {false, true}) {
    SCOPED_TRACE(calcolato ? "after a comparison" : "at creation");
    if (calcolato) s.ElaboraScontri("10-1", "10-2");
    const auto [arancio, scuri] =
        guarda(calcolato ? "comparison-right-computed" : "comparison-right-new");
    EXPECT_EQ(arancio, 0);
    EXPECT_EQ(scuri, 0);
    for (GraficoDiretti* d : grafici) EXPECT_FALSE(d->isVisible());
  }
  press(s, 2);
  const auto [arancio, scuri] = guarda("comparison-right-row");
  EXPECT_EQ(arancio, 0);
  EXPECT_GT(scuri, 0);
  for (GraficoDiretti* d : grafici) EXPECT_TRUE(d->isVisible());
  EXPECT_EQ(s.GraficoDiretti2->Label1->text(), "Bari");
}

// More than 24 candidates: every candidate is looked at, so common opponents met long ago are
// not lost; each candidate that is not common still takes one row off.
TEST_F(ScontriNewTest, MoreThanTwentyFourCandidates) {
  auto add = [](const QString& datac, int home, int away, int g1, int g2) {
    Db_Pub().Execute(QStringLiteral("INSERT INTO calendario (datac, sq1c, sq2c, gol1c, gol2c, segnoc, idcampionato,"
                                    " idsq1, idsq2) VALUES (?,?,?,?,?,?,50,?,?)"),
                     {datac, QStringLiteral("T%1").arg(home), QStringLiteral("T%1").arg(away), g1, g2,
                      g1 > g2 ? "1" : g1 == g2 ? "X" : "2", home, away});
  };
  for (int i = 0; i < 24; ++i) add(QDate(2024, 1, 1).addDays(i).toString("yyyy/MM/dd"), 1, 200 + i, 1, 0);
  add("2023/12/01", 1, 100, 2, 0);
  add("2023/12/02", 1, 101, 0, 0);
  add("2023/11/01", 100, 2, 1, 1);
  add("2023/11/02", 101, 2, 0, 1);
  standing("T100", 100, 50);
  standing("T101", 101, 50);
  const confronto::Risultato r = confronto::ElaboraScontri("50-1", "50-2");
  EXPECT_EQ(r.candidati.size(), 26u);
  ASSERT_EQ(r.comuni.size(), 2u);
  ScontriNew s;
  s.ElaboraScontri("50-1", "50-2");
  EXPECT_EQ(s.MSFlexGrid1->rows(), 3);
  EXPECT_EQ(s.MSFlexGrid1->textMatrix(1, 2), "T101");
  EXPECT_EQ(s.MSFlexGrid1->textMatrix(2, 2), "T100");
  // Team 1: home draw (3) + home win (6) = 9; team 2: away win (8) + away draw (4) = 12;
  // r = 0.75: P1 = Int(62 − 32.5) = 29, PX = Int(10 + 28) = 38, P2 = 33.
  EXPECT_EQ(s.Label1->text(), "29");
  EXPECT_EQ(s.Labelx->text(), "38");
  EXPECT_EQ(s.Label2->text(), "33");
}

TEST_F(ScontriNewTest, MarksAreDrawnByTheProgram) {
  const QImage vi = img(ScontriNew::Pic_VI()), pa = img(ScontriNew::Pic_PA()), pe = img(ScontriNew::Pic_PE());
  for (const QImage* m : {&vi, &pa, &pe}) {
    EXPECT_EQ(m->size(), QSize(20, 13));
    EXPECT_EQ(m->pixelColor(0, 0).alpha(), 0);  // transparent around the shape
  }
  const QColor v = vi.pixelColor(10, 9), p = pa.pixelColor(10, 6), e = pe.pixelColor(10, 6);
  EXPECT_TRUE(v.green() > 120 && v.red() < 60) << "a win is green";
  EXPECT_EQ(vi.pixelColor(3, 2).alpha(), 0) << "a triangle pointing up";
  EXPECT_TRUE(p.red() == 255 && p.green() > 120 && p.blue() < 60) << "a draw is orange";
  EXPECT_TRUE(e.red() > 180 && e.green() < 60) << "a loss is red";
  EXPECT_EQ(pe.pixelColor(4, 1).alpha(), 0) << "a disc";
}

TEST_F(ScontriNewTest, NoCommonOpponent) {
  ScontriNew s;
  s.ElaboraScontri("30-1", "30-2");
  EXPECT_EQ(s.Label4->text(), "Casale B");
  EXPECT_EQ(s.Label5->text(), "Ospitaletto B");
  EXPECT_EQ(s.LabelSq1VF->text(), "12");
  EXPECT_EQ(s.LabelSq2VF->text(), "0");
  EXPECT_EQ(s.Label7->text(), "Non ci sono incontri con squadre in comune.");
  EXPECT_EQ(s.Label1->text(), "-");
  EXPECT_EQ(s.Labelx->text(), "-");
  EXPECT_EQ(s.Label2->text(), "-");
  EXPECT_EQ(s.MSFlexGrid1->rows(), 25);
  for (int i = 1; i < 25; ++i) EXPECT_TRUE(s.MSFlexGrid1->textMatrix(i, 2).isEmpty());

  // A board row without ids: nothing found, names empty, strengths "0".
  s.ElaboraScontri("-", "-");
  EXPECT_EQ(s.Label4->text(), "");
  EXPECT_EQ(s.LabelSq1VF->text(), "0");
  EXPECT_EQ(s.Label7->text(), "Non ci sono incontri con squadre in comune.");
  EXPECT_EQ(s.Label2->text(), "-");
  EXPECT_TRUE(msgbox_hook::recorded().empty());
}

// In English every caption, heading and comment sentence reads in English, and the header
// behaves as in Italian.
TEST_F(ScontriNewTest, EnglishTextsOfTheComparison) {
  Lingua_LCID = 9;
  ScontriNew s;
  EXPECT_EQ(s.Label3->text(), "INDIRECT COMPARISON");
  EXPECT_EQ(s.Label6->text(), "VF(Form Value) COMPARED");
  EXPECT_EQ(s.Label7->text(), "Select a row for details");
  s.show();
  s.ElaboraScontri("10-1", "10-2");
  EXPECT_EQ(s.Label7->text(), "Select a row for details");
  EXPECT_EQ(s.MSFlexGrid1->textMatrix(0, 0), "  AT HOME ");
  EXPECT_EQ(s.MSFlexGrid1->textMatrix(0, 1), "  AWAY ");
  EXPECT_EQ(s.MSFlexGrid1->textMatrix(0, 2), "  COMMON TEAM ");
  // Row 2 gives texts 707 and 708, as in the Italian detail.
  press(s, 2);
  EXPECT_EQ(s.LabelCommScontri->text(),
            "The chances of sign 1 show a small decrease\n"
            " and on this comparison the away team remains the favourite.");
  EXPECT_EQ(s.MSFlexGrid2->textMatrix(0, 0), "DATE");
  EXPECT_EQ(s.MSFlexGrid2->textMatrix(0, 3), "1st HALF");
  // The header takes the highlight away.
  press(s, 0);
  EXPECT_EQ(s.MSFlexGrid1->cellBackColor(2, 2), QColor(Qt::white));
}

// BARI (row 2): standings strength f = 60 above V2 = 48. Its cells: team 1 at home 0-1 (a home
// defeat, not counted), away 2-2 (away draw, 4); team 2 at home 2-1 (home win, 6). q = 4/6,
// p1 = Int(62 − 1.333·26) = 27, pX = Int(1.333·8 + 28) = 38; new1 = Int((28 + 27)/2 − 0.6) = 26,
// newX = Int((38 + 38)/2 − 60/70) = 37, new2 = 37; d = −2: texts 707 and, new1 ≤ 30 with
// L2 = 34 > 31, 708.
TEST_F(ScontriNewTest, DetailOfAClickedRow) {
  ScontriNew s;
  s.show();
  s.ElaboraScontri("10-1", "10-2");
  press(s, 2);
  FlexGrid* g = s.MSFlexGrid1;
  EXPECT_EQ(s.MSFlexGrid1Tag, "2");
  EXPECT_EQ(g->cellBackColor(2, 0), QColor(153, 0, 0));
  EXPECT_EQ(g->cellForeColor(2, 4), QColor(Qt::white));
  EXPECT_EQ(g->cellBackColor(1, 0), QColor(Qt::white));
  EXPECT_EQ(g->cellBackColor(3, 3), QColor(Qt::white));
  EXPECT_EQ(g->row(), 1);  // the selection handler puts the current row back on row 1
  EXPECT_TRUE(g->redraw());

  EXPECT_EQ(s.Label1d->text(), "26");
  EXPECT_EQ(s.LabelXd->text(), "37");
  EXPECT_EQ(s.Label2d->text(), "37");
  EXPECT_EQ(s.LabelCommScontri->text(),
            "Si evidenzia una piccola diminuzione delle probabilità del segno 1\n"
            " e in base a questo confronto la squadra ospite rimane favorita.");

  // The three bar charts: home team, BARI looked up in the home team's championship, away team.
  EXPECT_EQ(s.GraficoDiretti1->Label1->text(), "Casale");
  EXPECT_EQ(s.GraficoDiretti2->Label1->text(), "Bari");
  EXPECT_EQ(s.GraficoDiretti3->Label1->text(), "Ospitaletto");
  EXPECT_EQ(s.GraficoDiretti1->CairoChart1->matriceTenuta(), (MatriceGrafico{{70, 0}, {0, 45}}));
  EXPECT_EQ(s.GraficoDiretti2->CairoChart1->matriceTenuta(), (MatriceGrafico{{160, 0}, {0, 30}}));
  EXPECT_EQ(s.GraficoDiretti3->CairoChart1->tipoTenuto(), "BARRE");
  EXPECT_DOUBLE_EQ(s.GraficoDiretti3->CairoChart1->massimoTenuto(), 150);

  // Common matches with BARI, newest first.
  FlexGrid* m = s.MSFlexGrid2;
  EXPECT_TRUE(m->isVisible());
  ASSERT_EQ(m->rows(), 4);
  ASSERT_EQ(m->cols(), 7);
  const QStringList header = {"DATA", "CASA", "OSPITE", "1°TEMPO", "", "ESITO", ""};
  const QStringList expected[] = {{"05/04/24", "CASALE", "BARI", "0-0", "X", "0-1", "2"},
                                  {"01/04/24", "BARI", "CASALE", "1-1", "X", "2-2", "X"},
                                  {"25/03/24", "OSPITALETTO", "BARI", "1-0", "1", "2-1", "1"}};
  for (int c = 0; c < 7; ++c) EXPECT_EQ(m->textMatrix(0, c), header[c]);
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 7; ++c) EXPECT_EQ(m->textMatrix(r + 1, c), expected[r][c]) << r << "," << c;
  EXPECT_EQ(m->cellBackColor(0, 0), QColor(102, 102, 102));
  EXPECT_EQ(m->cellBackColor(1, 5), QColor(235, 235, 235));
  EXPECT_TRUE(m->cellFontBold(1, 6));
  EXPECT_EQ(m->rowHeight(1), 300);
  chartpx::save(s.grab().toImage(), "comparison-detail");

  // Clicking the same row again keeps it and computes the same detail.
  press(s, 2);
  EXPECT_EQ(g->cellBackColor(2, 1), QColor(153, 0, 0));
  EXPECT_EQ(s.Label1d->text(), "26");

  // Another row: the earlier one turns white. CESENA (row 3) has no standings row: f = 0,
  // both scores 1, p1 = pX = 36; new1 = Int((28 + 36)/2) = 32, newX = Int((38 + 36)/2) = 37,
  // new2 = 31; d = 4: texts 693 and (31 to 35) 701.
  press(s, 3);
  EXPECT_EQ(g->cellBackColor(2, 1), QColor(Qt::white));
  EXPECT_EQ(g->cellBackColor(3, 1), QColor(153, 0, 0));
  EXPECT_EQ(s.Label1d->text(), "32");
  EXPECT_EQ(s.LabelXd->text(), "37");
  EXPECT_EQ(s.Label2d->text(), "31");
  EXPECT_EQ(s.LabelCommScontri->text(),
            "La percentuale del segno 1 è in lieve  crescita\n"
            " ma resta altamente probabile un pareggio fra le due formazioni.");
}

TEST_F(ScontriNewTest, HeaderEmptyRowsAndARefilledGrid) {
  ScontriNew s;
  s.show();
  s.ElaboraScontri("10-1", "10-2");
  press(s, 2);
  const QString comment = s.LabelCommScontri->text();

  // A row without an opponent changes nothing.
  press(s, 6);
  EXPECT_EQ(s.MSFlexGrid1Tag, "2");
  EXPECT_EQ(s.MSFlexGrid1->cellBackColor(2, 2), QColor(153, 0, 0));
  EXPECT_TRUE(s.MSFlexGrid1->redraw());

  // In Italian the header takes the highlight away and leaves the detail as it was.
  press(s, 0);
  EXPECT_EQ(s.MSFlexGrid1->cellBackColor(2, 2), QColor(Qt::white));
  EXPECT_EQ(s.MSFlexGrid1->cellBackColor(2, 0), QColor(240, 240, 240));
  EXPECT_EQ(s.MSFlexGrid1->cellFontSize(2, 0), 9);
  EXPECT_EQ(s.LabelCommScontri->text(), comment);
  EXPECT_EQ(s.Label1d->text(), "26");
  EXPECT_TRUE(s.MSFlexGrid2->isVisible());

  // A new comparison clears the detail and hides the common matches; the remembered row stays.
  s.ElaboraScontri("10-1", "10-2");
  EXPECT_EQ(s.Label1d->text(), "");
  EXPECT_EQ(s.LabelCommScontri->text(), "");
  EXPECT_FALSE(s.MSFlexGrid2->isVisible());
  EXPECT_EQ(s.MSFlexGrid1Tag, "2");
  // A remembered row beyond the grid is passed over.
  s.MSFlexGrid1Tag = QStringLiteral("30");
  press(s, 1);
  EXPECT_EQ(s.MSFlexGrid1Tag, "1");
  EXPECT_EQ(s.MSFlexGrid1->cellBackColor(1, 2), QColor(153, 0, 0));
  EXPECT_TRUE(msgbox_hook::recorded().empty());
}

TEST_F(ScontriNewTest, NoCommonMatchShowsHeaderAndOneEmptyRow) {
  ScontriNew s;
  s.Inizializza_Griglia_Incontri_Comuni("10-1", "10-2", "99");
  EXPECT_EQ(s.MSFlexGrid2->rows(), 2);
  for (int c = 0; c < 7; ++c) EXPECT_EQ(s.MSFlexGrid2->textMatrix(1, c), "");
  EXPECT_EQ(s.MSFlexGrid2->textMatrix(0, 5), "ESITO");
}

TEST_F(ScontriNewTest, AFailureInAClickShowsTheErrorBoxAndTheProgramGoesOn) {
  ScontriNew s;
  s.show();
  s.ElaboraScontri("10-1", "10-2");
  Db_Pub().Execute("DROP TABLE tabellone");
  press(s, 2);
  const auto& boxes = msgbox_hook::recorded();
  ASSERT_FALSE(boxes.empty());
  EXPECT_TRUE(boxes.back().text.startsWith("E' stato riscontrato un errore nel modulo SCONTRI."));
  EXPECT_TRUE(boxes.back().text.contains("Errore n°-2147221504"));
  EXPECT_TRUE(boxes.back().text.contains("tabellone"));
  EXPECT_TRUE(boxes.back().text.endsWith("Ignorare l'errore e continuare?"));
  EXPECT_EQ(boxes.back().buttons, MsgButtons::YesNo);
  EXPECT_TRUE(s.MSFlexGrid1->redraw());

  // The common matches trap their own errors with text 716; No leaves the grid as far as it got.
  msgbox_hook::clear();
  Db_Pub().Execute("DROP TABLE calendario");
  risposta = MsgResult::No;
  s.Inizializza_Griglia_Incontri_Comuni("10-1", "10-2", "4");
  ASSERT_EQ(msgbox_hook::recorded().size(), 1u);
  EXPECT_TRUE(msgbox_hook::recorded()[0].text.startsWith("E' stato riscontrato un errore nel modulo INGCOM1."));
  EXPECT_TRUE(s.MSFlexGrid2->redraw());
}

TEST_F(ScontriNewTest, TeamNamesAreShownAsPlainText) {
  team(40, 1, "<b>Bold</b> &amp;", 10, 10, 10);
  ScontriNew s;
  s.ElaboraScontri("40-1", "40-2");
  EXPECT_EQ(s.Label4->textFormat(), Qt::PlainText);
  EXPECT_EQ(s.Label4->text(), "<b>Bold</b> &amp;");
  GraficoDiretti d;
  d.GeneraGraficoBar("40-1", 1);
  EXPECT_EQ(d.Label1->textFormat(), Qt::PlainText);
  EXPECT_EQ(d.Label1->text(), "<b>Bold</b> &amp;");
}

// --- the strength bar chart ------------------------------------------------------------------

TEST_F(ScontriNewTest, StrengthBarChart) {
  GraficoDiretti d;
  EXPECT_EQ(d.Label2->text(), "VF CASA");
  EXPECT_EQ(d.Label3->text(), "VF FUORI");
  EXPECT_EQ(d.CairoChart1->size(), QSize(149, 129));
  EXPECT_TRUE(d.testAttribute(Qt::WA_TransparentForMouseEvents));
  EXPECT_EQ(d.focusPolicy(), Qt::NoFocus);
  d.GeneraGraficoBar("10-1", 1);
  EXPECT_EQ(d.Label1->text(), "Casale");
  EXPECT_EQ(d.CairoChart1->matriceTenuta(), (MatriceGrafico{{70, 0}, {0, 45}}));
  // On the 149 × 129 chart: 70 → h = round(89·70/150) = 42, top 20 + 89 − 42 + 1 = 68 in the
  // first slot (x 25.5 … 53.2); 45 → h = round(26.7) = 27, top 83 in the second (x 65.8 … 93.5).
  const QImage img = d.CairoChart1->immagine();
  chartpx::save(img, "strength-bars");
  EXPECT_TRUE(chartpx::near(img.pixelColor(39, 68), chartpx::over(QColor(0, 128, 192), 0.8)));
  EXPECT_TRUE(chartpx::white(img.pixelColor(39, 67)));
  EXPECT_TRUE(chartpx::near(img.pixelColor(80, 83), chartpx::over(QColor(255, 0, 0), 0.8)));
  EXPECT_TRUE(chartpx::white(img.pixelColor(80, 82)));

  // A Tipo outside 1 to 3 keeps the title and still draws the bars.
  d.GeneraGraficoBar("10-4", 0);
  EXPECT_EQ(d.Label1->text(), "Casale");
  EXPECT_EQ(d.CairoChart1->matriceTenuta(), (MatriceGrafico{{160, 0}, {0, 30}}));
  // A key of "-": empty title, two bars of 0.
  d.GeneraGraficoBar("-", 2);
  EXPECT_EQ(d.Label1->text(), "");
  EXPECT_EQ(d.CairoChart1->matriceTenuta(), (MatriceGrafico{{0, 0}, {0, 0}}));
  EXPECT_TRUE(msgbox_hook::recorded().empty());

  Lingua_LCID = 9;
  GraficoDiretti english;
  EXPECT_EQ(english.Label2->text(), "VF HOME");
  EXPECT_EQ(english.Label3->text(), "VF AWAY");
}

TEST_F(ScontriNewTest, StrengthBarChartTrapsItsErrors) {
  // A key without "-" cannot be split: each failing step shows the box of text 668.
  GraficoDiretti d;
  risposta = MsgResult::No;
  d.GeneraGraficoBar("abc", 4);
  ASSERT_EQ(msgbox_hook::recorded().size(), 1u);
  EXPECT_TRUE(msgbox_hook::recorded()[0].text.startsWith("E' stato riscontrato un errore in GRAF1"));
  EXPECT_EQ(d.CairoChart1->disegni(), 0);  // No: the operation ends there

  msgbox_hook::clear();
  risposta = MsgResult::Yes;
  d.GeneraGraficoBar("abc", 4);
  EXPECT_EQ(msgbox_hook::recorded().size(), 2u);  // home and away strength
  EXPECT_EQ(d.CairoChart1->disegni(), 1);         // Yes: the bars are drawn with what there is
  EXPECT_EQ(d.CairoChart1->matriceTenuta(), (MatriceGrafico{{0, 0}, {0, 0}}));
}

// --- pure parts ----------------------------------------------------------------------------------

TEST(ConfrontoTest, EstimateFromScores) {
  struct Case {
    int s1, s2, p1, px, p2;
  };
  const Case cases[] = {
      {20, 10, 62, 28, 10},  // r = 2
      {30, 10, 62, 28, 10},  // capped at 2
      {7, 10, 28, 38, 34},   // r = 0.7
      {1, 100, 10, 43, 47},  // r = 0.01
      {0, 0, 36, 36, 28},    // both 0 → 1: r = 1
      {14, 0, 62, 28, 10},   // 14 / 1
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.s1 << "/" << c.s2);
    const confronto::Stima s = confronto::stimaDaPunteggi(c.s1, c.s2);
    EXPECT_EQ(s.p1, c.p1);
    EXPECT_EQ(s.px, c.px);
    EXPECT_EQ(s.p2, c.p2);
  }
}

TEST(ConfrontoTest, GoalsOfAResultText) {
  EXPECT_FALSE(confronto::golDiTesto(""));
  EXPECT_EQ(confronto::golDiTesto("2-1"), std::make_pair(2, 1));
  EXPECT_EQ(confronto::golDiTesto("10-2"), std::make_pair(1, 2));
}

TEST(ConfrontoTest, CommentarySentences) {
  struct Case {
    int d, nuovo1, L2, s1, s2;
  };
  const Case cases[] = {
      {0, 40, 0, 679, 686},   // no change at 40
      {0, 28, 0, 679, 681},  {0, 29, 0, 679, 680},  {0, 33, 0, 679, 682}, {0, 35, 0, 679, 683},
      {0, 37, 0, 679, 684},  {0, 39, 0, 679, 685},  {0, 47, 0, 679, 687}, {0, 49, 0, 679, 688},
      {0, 50, 0, 679, 689},
      {12, 30, 0, 690, 696}, {9, 25, 0, 691, 697},  {6, 30, 0, 692, 698}, {3, 20, 0, 693, 699},
      {1, 30, 0, 694, 700},  {2, 31, 0, 694, 701},  {11, 39, 0, 691, 702}, {8, 49, 0, 692, 703},
      {5, 50, 0, 693, 704},
      {-8, 30, 32, 705, 708}, {-7, 30, 31, 706, 709}, {-4, 32, 0, 707, 711}, {-1, 35, 0, 707, 710},
      {-5, 39, 0, 706, 712},  {-20, 40, 0, 705, 713}, {-2, 55, 0, 707, 714},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.d << " " << c.nuovo1 << " " << c.L2);
    EXPECT_EQ(confronto::testiCommento(c.d, c.nuovo1, c.L2), std::make_pair(c.s1, c.s2));
  }
}

TEST_F(ScontriNewTest, DetailWithTheStrengthBelowTheAwayTeam) {
  // Home win and away win for team 1, away loss only for team 2: scores 14 and 1, q capped at
  // 2: p1 = 62, pX = 28. ANCONA's forza 52 ≤ V2 60: new1 = Int((40 + 62)/2 + 52/70) = 51,
  // newX = Int((30 + 28)/2 + 0.52) = 29, new2 = 20; d = 11: texts 691 and 704.
  const confronto::Dettaglio d =
      confronto::ElaboraScontriDettaglio({"2-0", "1-3", "", "2-1"}, "10", "3", 40, 30, 30, 60);
  EXPECT_EQ(d.punteggio1, 14);
  EXPECT_EQ(d.punteggio2, 1);
  EXPECT_EQ(d.p1, 62);
  EXPECT_EQ(d.px, 28);
  EXPECT_EQ(d.nuovo1, 51);
  EXPECT_EQ(d.nuovoX, 29);
  EXPECT_EQ(d.nuovo2, 20);
  EXPECT_EQ(d.testo1, 691);
  EXPECT_EQ(d.testo2, 704);
  // f = 0 and V2 = 0 take the second branch: new1 = Int((L1 + 36)/2) with q = 1.
  const confronto::Dettaglio z = confronto::ElaboraScontriDettaglio({"", "", "", ""}, "10", "77", 41, 30, 29, 0);
  EXPECT_FALSE(z.inClassifica);
  EXPECT_EQ(z.nuovo1, 38);
  EXPECT_EQ(z.nuovoX, 33);

  // ANCONA's forza 52 equal to V2 takes the second branch too (the first would give
  // Int(… − 0.52) and Int(… − 52/70)); a home draw scores 3, neither a win (6) nor nothing.
  // L1 40, LX 30, L2 30.
  struct Caso {
    const char* nome;
    std::array<QString, 4> risultati;
    int punteggio1, punteggio2, p1, px, nuovo1, nuovoX, nuovo2, testo1, testo2;
  };
  const Caso casi[] = {
      // Team 1 home draw 3, team 2 away win 8: q = 0.375, p1 = Int(62 − 42.25) = 19,
      // pX = Int(13 + 28) = 41; new1 = Int(29.5 + 0.743) = 30, newX = Int(35.5 + 0.52) = 36;
      // d = −10: texts 705 and, new1 ≤ 30 with L2 = 30 not above 31, 709.
      {"home draw of team 1", {"1-1", "", "", "0-2"}, 3, 8, 19, 41, 30, 36, 34, 705, 709},
      // Team 2 home draw 3, team 1 nothing (1): q = 1/3, p1 = Int(18.67) = 18, pX = Int(41.33)
      // = 41; new1 = Int(29 + 0.743) = 29, newX = 36, new2 = 35; d = −11: 705, 709.
      {"home draw of team 2", {"", "", "2-2", ""}, 1, 3, 18, 41, 29, 36, 35, 705, 709},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    const confronto::Dettaglio r =
        confronto::ElaboraScontriDettaglio(c.risultati, "10", "3", 40, 30, 30, 52);
    EXPECT_DOUBLE_EQ(r.forza, 52);
    EXPECT_EQ(r.punteggio1, c.punteggio1);
    EXPECT_EQ(r.punteggio2, c.punteggio2);
    EXPECT_EQ(r.p1, c.p1);
    EXPECT_EQ(r.px, c.px);
    EXPECT_EQ(r.nuovo1, c.nuovo1);
    EXPECT_EQ(r.nuovoX, c.nuovoX);
    EXPECT_EQ(r.nuovo2, c.nuovo2);
    EXPECT_EQ(r.testo1, c.testo1);
    EXPECT_EQ(r.testo2, c.testo2);
  }
}

}  // namespace
