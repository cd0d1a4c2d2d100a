// The analysis tabs over a board of three matches: only the tab in view is loaded, with the keys,
// names and schedule reference of one and the same row; the match lists are made when their tab
// is chosen; the form analysis and the comparison are not worked out again for the same pair.
#include "analysis/SchedeAnalisi.h"

#include "analysis/Grafico.h"
#include "analysis/Incontri.h"
#include "core/BoardStore.h"
#include "core/Connections.h"
#include "core/Globals.h"
#include "core/PredictionSession.h"
#include "core/Texts.h"
#include "platform/widgets/FlexGrid.h"
#include "platform/widgets/MsgBox.h"
#include "prediction/cls_PronosticiEngine.h"
#include "statistics/widgets/Tabellone.h"
#include "support/FinestraFixture.h"
#include "support/TavolaAnalisi.h"

#include <QComboBox>
#include <QLabel>
#include <QRadioButton>
#include <QTabWidget>

#include <gtest/gtest.h>

namespace {

class SchedeAnalisiTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testenv::openWindowFixture();
    PredictionSession::shared().Usa_VFCalcio = true;  // strengths from the standings
    const struct {
      int id;
      const char* nome;
    } squadre[] = {{11, "ALFA"},  {12, "BETA"},    {13, "GAMMA"},
                   {14, "DELTA"}, {15, "EPSILON"}, {16, "ZETA"}};
    for (const auto& s : squadre)
      Db_Res().Execute(
          QStringLiteral(
              "INSERT INTO vfcalcio (IDCampionato, IDSquadra, IDSpecial, Squadra, Nazione, Serie,"
              " Fase, Girone, VF, VFCA, VFFU) VALUES (1,?,?,?,'ITALIA','SERIE "
              "A','REGOLARE','',60,61,59)"),
          {s.id, QStringLiteral("1-%1").arg(s.id), QString::fromLatin1(s.nome)});
    // One played match of each pair, so that every team has a form series.
    partita("2024/01/07", "ALFA", "BETA", 2, 0, "1", 11, 12);
    partita("2024/01/08", "GAMMA", "DELTA", 1, 1, "X", 13, 14);
    partita("2024/01/09", "EPSILON", "ZETA", 0, 3, "2", 15, 16);
    riga("ALFA", "BETA", "SNAI|2015/03/04|20:45|412|17|", 11, 12);
    riga("GAMMA", "DELTA", "SNAI|2015/03/05|18:00|413|5|", 13, 14);
    riga("EPSILON", "ZETA", "", 15, 16);
    tabs = new QTabWidget;
    tabs->resize(1040, 374);
    schede = std::make_unique<SchedeAnalisi>(tavola, tabs, cls_PronosticiEngine::shared());
  }
  void TearDown() override {
    schede.reset();
    delete tabs;
    PredictionSession::shared().Usa_VFCalcio = false;
    Lingua_LCID = 1040;
    msgbox_hook::uninstall();
    Rilascia_Connessioni();
  }

  static void partita(const char* datac, const char* sq1, const char* sq2, int g1, int g2,
                      const char* segno, int id1, int id2) {
    Db_Pub().Execute(
        QStringLiteral(
            "INSERT INTO calendario (datac, nazionec, seriec, sq1c, sq2c, gol1c, gol2c, segnoc,"
            " gol1pt, gol2pt, segno1t, fase, girone, idcampionato, idsq1, idsq2)"
            " VALUES (?,'ITALIA','SERIE A',?,?,?,?,?,0,0,'X','REGOLARE','',1,?,?)"),
        {QString::fromLatin1(datac), QString::fromLatin1(sq1), QString::fromLatin1(sq2), g1, g2,
         QString::fromLatin1(segno), id1, id2});
  }
  void riga(const char* casa, const char* ospite, const char* pali, int id1, int id2) {
    RigaBoard r;
    r.casa = QString::fromLatin1(casa);
    r.ospite = QString::fromLatin1(ospite);
    r.pali = QString::fromLatin1(pali);
    r.idCampionato = QStringLiteral("1");
    r.idCasa = QString::number(id1);
    r.idOspite = QString::number(id2);
    tavola.store.append(r);
  }
  // The board's call for grid row r.
  void caricaRiga(int r) {
    const RigaBoard& x = tavola.store.at(r - 1);
    schede->Carica_Tab("1-" + x.idCasa, "1-" + x.idOspite, x.idCasa, x.idOspite);
  }
  // The board's press on a data row: it marks the row, then loads the tab in view.
  void premi(int r) {
    tavola.sel = tavola.x = tavola.cliccata = r;
    caricaRiga(r);
  }
  std::array<int, 7> conteggi() const {
    std::array<int, 7> c{};
    for (int t = 1; t <= 6; ++t) c[size_t(t)] = schede->caricamenti(t);
    return c;
  }
  static std::vector<MsgRecord> box() { return msgbox_hook::recorded(); }

  TavolaAnalisi tavola;
  QTabWidget* tabs = nullptr;
  std::unique_ptr<SchedeAnalisi> schede;
};

TEST_F(SchedeAnalisiTest, OnlyTheTabInViewLoadsForTheMatchPressed) {
  tabs->setCurrentIndex(2);  // the standings
  const auto prima = conteggi();
  premi(2);
  auto atteso = prima;
  ++atteso[3];
  EXPECT_EQ(conteggi(), atteso);
  EXPECT_EQ(schede->Tabellone1->Sel_Sq1, "GAMMA");
  EXPECT_EQ(schede->Tabellone1->Sel_Sq2, "DELTA");  // the away name looked up from its key
  premi(3);
  ++atteso[3];
  EXPECT_EQ(conteggi(), atteso);
  EXPECT_EQ(schede->Tabellone1->Sel_Sq1, "EPSILON");
  EXPECT_TRUE(box().empty());
}

TEST_F(SchedeAnalisiTest, NamesAndScheduleComeFromTheRowOfTheKeys) {
  // The first-row selection after a refill: the selected row is still the one of the old board.
  tavola.sel = 2;
  tavola.x = tavola.cliccata = 1;
  tabs->setCurrentIndex(3);
  Serie_Forma() = SerieForma();
  caricaRiga(1);
  // ALFA's home win: 6 × 100 / 5 = 120; BETA's away loss: 1 × 100 / 5 = 20.
  EXPECT_EQ(Serie_Forma().Forma_Generale1, (std::vector<double>{0, 120}));
  EXPECT_EQ(Serie_Forma().Forma_Generale2, (std::vector<double>{0, 20}));

  // Tab 1 with the keys of row 2 while the board still marks row 1: row 2's schedule caption.
  tabs->setCurrentIndex(0);
  tavola.sel = tavola.x = tavola.cliccata = 1;
  caricaRiga(2);
  EXPECT_EQ(schede->Lbl_Pali->text(), "2015/03/05 ore: 18:00 - Pal.413 ev.5");
  // A row whose reference does not split into six pieces keeps the caption.
  premi(3);
  EXPECT_EQ(schede->Lbl_Pali->text(), "2015/03/05 ore: 18:00 - Pal.413 ev.5");
  EXPECT_EQ(SchedeAnalisi::Didascalia_Pali("SNAI|2015/03/04|20:45|412|17|"),
            std::optional<QString>("2015/03/04 ore: 20:45 - Pal.412 ev.17"));
  EXPECT_EQ(SchedeAnalisi::Didascalia_Pali("SNAI|2015/03/04|20:45|412|17"), std::nullopt);
  Lingua_LCID = 9;
  EXPECT_EQ(SchedeAnalisi::Didascalia_Pali("SNAI|2015/03/04|20:45|412|17|"),
            std::optional<QString>("2015/03/04 time: 20:45 - Sch.412 ev.17"));
  Lingua_LCID = 1040;
}

TEST_F(SchedeAnalisiTest, ASelectedRowBeyondTheBoardCountsAsRowOne) {
  tavola.sel = 40;
  tavola.x = tavola.cliccata = 1;
  caricaRiga(1);
  EXPECT_EQ(tavola.sel, 1);
  tavola.sel = 3;
  caricaRiga(3);
  EXPECT_EQ(tavola.sel, 3);
}

TEST_F(SchedeAnalisiTest, MatchListsAreMadeWhenTheirTabIsChosenAndStartFromTheirDefaults) {
  tavola.cliccata = 2;
  EXPECT_TRUE(schede->Incontri1.isNull());
  tabs->setCurrentIndex(1);
  ASSERT_FALSE(schede->Incontri1.isNull());
  ASSERT_FALSE(schede->Incontri2.isNull());
  EXPECT_EQ(schede->Incontri1->Label_Sq->text(), "GAMMA");
  EXPECT_EQ(schede->Incontri2->Label_Sq->text(), "DELTA");
  EXPECT_EQ(schede->Incontri1->CasaOspite, 1);
  EXPECT_EQ(schede->Incontri2->Tag(), "2");
  EXPECT_EQ(schede->Incontri1->MSFlexGrid1->textMatrix(1, 1), "2024/01/08");
  EXPECT_EQ(schede->Incontri1->parentWidget(), schede->Panel_Inco);
  EXPECT_EQ(schede->Incontri2->x(), 507);  // 7600 twips

  // A choice made in a list; away and back: both lists are new, on their defaults, same match.
  QPointer<Incontri> vecchio = schede->Incontri1;
  schede->Incontri1->Option1_Click(0);
  tabs->setCurrentIndex(0);
  tabs->setCurrentIndex(1);
  EXPECT_TRUE(vecchio.isNull());
  ASSERT_FALSE(schede->Incontri1.isNull());
  EXPECT_EQ(schede->Incontri1->Option012, 2);
  EXPECT_TRUE(schede->Incontri1->Option1[2]->isChecked());
  EXPECT_EQ(schede->Incontri1->Label_Sq->text(), "GAMMA");
  // A board press loads both lists for the pressed match.
  premi(3);
  EXPECT_EQ(schede->Incontri1->Label_Sq->text(), "EPSILON");
  EXPECT_EQ(schede->Incontri2->Label_Sq->text(), "ZETA");
  // Lists removed while their tab is in view (a refill): the next load makes them again.
  schede->Rimuovi_Incontri();
  premi(1);
  ASSERT_FALSE(schede->Incontri1.isNull());
  EXPECT_EQ(schede->Incontri1->Label_Sq->text(), "ALFA");
  EXPECT_TRUE(box().empty()) << (box().empty() ? "" : qPrintable(box().front().text));
}

TEST_F(SchedeAnalisiTest, FormAnalysisAndComparisonAreNotWorkedOutAgainForTheSamePair) {
  // The form analysis: selecting matches leaves it alone; its tab loads the last pressed pair once.
  tabs->setCurrentIndex(5);
  tavola.cliccata = 1;
  EXPECT_EQ(schede->caricamenti(6), 1);
  premi(2);
  EXPECT_EQ(schede->caricamenti(6), 1);
  schede->SSActiveTabs1_Click(6);
  EXPECT_EQ(schede->caricamenti(6), 2);
  schede->SSActiveTabs1_Click(6);
  EXPECT_EQ(schede->caricamenti(6), 2);
  tabs->setCurrentIndex(0);
  tabs->setCurrentIndex(5);
  EXPECT_EQ(schede->caricamenti(6), 2);  // still row 2's pair

  // The comparison: a second press with the same pair does not compute again; another pair does.
  tabs->setCurrentIndex(4);
  const int dopoClic = schede->caricamenti(5);
  EXPECT_EQ(dopoClic, 1);  // the tab's own load for row 2
  premi(2);
  EXPECT_EQ(schede->caricamenti(5), 1);
  premi(3);
  EXPECT_EQ(schede->caricamenti(5), 2);
  premi(3);
  EXPECT_EQ(schede->caricamenti(5), 2);
  // Back from another tab it is loaded again.
  tabs->setCurrentIndex(0);
  tabs->setCurrentIndex(4);
  EXPECT_EQ(schede->caricamenti(5), 3);
}

TEST_F(SchedeAnalisiTest, ATabClickOnARowWithoutIdsPassesDashKeys) {
  RigaBoard vuota;
  vuota.casa = "MANO";
  vuota.ospite = "LIBERA";
  tavola.store.append(vuota);
  tavola.cliccata = 4;
  tabs->setCurrentIndex(2);
  EXPECT_EQ(schede->Tabellone1->Sel_Sq1, "");  // the key "-" names no team
  EXPECT_EQ(schede->Tabellone1->Sel_Sq2, "LIBERA");
  tabs->setCurrentIndex(3);
  EXPECT_EQ(schede->Label30[0]->text(), "MANO");
  EXPECT_EQ(schede->Label30[1]->text(), "LIBERA");
}

}  // namespace
