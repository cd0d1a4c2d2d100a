// The prediction and bet pages, composed from stores filled in the test and read back from the
// PDF they print to (pdfinfo, pdftotext) and from their preview image.
#include "mainwindow/printing/PagineStampa.h"

#include "StampaFixture.h"

#include "support/Pdf.h"
#include "support/TestEnv.h"

#include <QImage>

#include <gtest/gtest.h>

#include <algorithm>

using namespace stampa_test;

namespace {

class PagineStampaTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Inizializza_Testi();
    Lingua_LCID = 1040;
    dati.quotaTotale = QStringLiteral("123,45");
    dati.indirizzoWeb = QStringLiteral("velmorandix.example");
    dati.logo = Logo_Velmorandix();
    dati.nazione = [this](const QString& chiave) {
      chiavi << chiave;
      return QStringLiteral(" ITALIA ");
    };
    dati.serie = [](const QString&) { return QStringLiteral("SERIE A"); };
  }
  void TearDown() override { Lingua_LCID = 1040; }

  QString pdf(const Composizione& c, const QString& nome) {
    const QString file = testenv::makeDir(nome) + "/" + nome + ".pdf";
    EXPECT_TRUE(c.documento->SavePdf(file, Nome_Lavoro_Stampa()));
    return file;
  }

  DatiStampa dati;
  QStringList chiavi;
  BoardStore board;
  SchedinaStore schedina;
};

const pdf::Word* parola(const std::vector<pdf::Word>& ws, int pagina, const QString& testo) {
  for (const pdf::Word& w : ws)
    if (w.page == pagina && w.text == testo) return &w;
  return nullptr;
}

// The words of page 1 whose top lies within [y0, y1] and whose left end within [x0, x1), left
// to right, joined by blanks; `destra` gets the right end of the last.
QString riga(const std::vector<pdf::Word>& ws, double y0, double y1, double x0, double x1,
             double* destra) {
  std::vector<const pdf::Word*> v;
  for (const pdf::Word& w : ws)
    if (w.page == 1 && w.yMin >= y0 && w.yMin <= y1 && w.xMin >= x0 && w.xMin < x1) v.push_back(&w);
  std::sort(v.begin(), v.end(), [](auto a, auto b) { return a->xMin < b->xMin; });
  QStringList t;
  for (const pdf::Word* w : v) t << w->text;
  *destra = v.empty() ? 0 : v.back()->xMax;
  return t.join(' ');
}

}  // namespace

// A team name longer than its cell is shortened within the cell, with "…" at its end, clear of
// the border and of the next cell; a name that fits prints whole.
TEST_F(PagineStampaTest, LongTeamNamesAreShortenedWithinTheirCells) {
  if (!pdf::toolsThere()) GTEST_SKIP() << "poppler-utils is not installed";
  riempiBoard(board, 2);
  const QString casa = "BORUSSIA MONCHENGLADBACH AMATEURE ZWEITE MANNSCHAFT";
  const QString ospite = "WOLVERHAMPTON WANDERERS FOOTBALL CLUB UNDER TWENTY";
  board.modifica(0, [&](RigaBoard& r) {
    r.casa = casa;
    r.ospite = ospite;
  });
  riempiSchedina(schedina, board, 2);
  struct Cella {
    double x0, x1;  // the text's cell: its left end and the right end less the 0.7 mm margin
    const QString& nome;
  };
  // Prediction page, row 1 (top 35, the name on the first of its two lines): home 12 to 39,
  // away 39 to 66. Bet page, row 1 (text at 37): home 69 to 104, away 104 to 139.
  const struct {
    Composizione c;
    double y0, y1;
    Cella celle[2];
  } pagine[] = {
      {Componi_Palinsesto(board, dati), 35, 37.5, {{12, 38.3, casa}, {39, 65.3, ospite}}},
      {Componi_Giocate(board, schedina, dati), 36.5, 38, {{69, 103.3, casa}, {104, 138.3, ospite}}},
  };
  int n = 0;
  for (const auto& pg : pagine) {
    const auto ws = pdf::words(pdf(pg.c, QStringLiteral("lunghi%1").arg(++n)));
    for (const Cella& c : pg.celle) {
      double destra = 0;
      const QString t = riga(ws, pg.y0, pg.y1, c.x0, c.x1, &destra);
      EXPECT_TRUE(t.endsWith(QChar(0x2026))) << n << qPrintable(t);
      EXPECT_TRUE(c.nome.startsWith(t.chopped(1))) << n << qPrintable(t);
      EXPECT_GT(t.size(), 10) << n << qPrintable(t);
      EXPECT_LE(destra, c.x1 + 0.1) << n << qPrintable(t);
    }
    // Row 2's names fit: whole, no "…".
    double destra = 0;
    EXPECT_EQ(riga(ws, pg.y0 + 7, pg.y1 + 7, pg.celle[0].x0, pg.celle[0].x1, &destra), "SQUADRA002")
        << n;
  }
}

TEST_F(PagineStampaTest, ThirtyThreeRowsAPageAndThePageLabelCountsThem) {
  struct Case {
    int righe, pagine;
  };
  const Case cases[] = {{0, 1}, {1, 1}, {33, 1}, {34, 2}, {66, 2}, {67, 3}};
  for (const Case& c : cases) {
    riempiBoard(board, c.righe);
    riempiSchedina(schedina, board, c.righe);
    const Composizione p = Componi_Palinsesto(board, dati);
    EXPECT_EQ(p.documento->PageCount(), c.pagine) << c.righe;
    EXPECT_EQ(p.etichetta, QStringLiteral("Pagine: %1").arg(c.pagine)) << c.righe;
    const Composizione g = Componi_Giocate(board, schedina, dati);
    EXPECT_EQ(g.documento->PageCount(), c.pagine) << c.righe;
    EXPECT_EQ(g.etichetta, QStringLiteral("Pagine: %1").arg(c.pagine)) << c.righe;
  }
  // In English both labels read the English text.
  Lingua_LCID = 9;
  riempiBoard(board, 34);
  riempiSchedina(schedina, board, 34);
  EXPECT_EQ(Componi_Palinsesto(board, dati).etichetta, "Pag: 2");
  EXPECT_EQ(Componi_Giocate(board, schedina, dati).etichetta, "Pag: 2");
}

TEST_F(PagineStampaTest, TwoPredictionPagesPrintTheirRowsTitleAndFixedTexts) {
  if (!pdf::toolsThere()) GTEST_SKIP() << "poppler-utils is not installed";
  riempiBoard(board, 34);
  // Markup in a team name prints as it stands; a row without prediction prints "-%".
  board.modifica(1, [](RigaBoard& r) {
    r.casa = "<b>ROMA</b>";
    r.previsioni[0] = r.previsioni[1] = r.previsioni[2] = "-";
  });
  board.modifica(2, [](RigaBoard& r) { r.previsioni[2] = "28"; });
  dati.Data_Prono = "28/03/2024";
  dati.Num_Prono = 5;
  dati.Note_Prono = "Nota del giorno";
  const QString file = pdf(Componi_Palinsesto(board, dati), "palinsesto");
  EXPECT_EQ(pdf::info(file, "Pages"), "2");
  EXPECT_TRUE(pdf::info(file, "Page size").contains("A4"))
      << qPrintable(pdf::info(file, "Page size"));
  EXPECT_EQ(pdf::info(file, "Title"), "Pronostico");

  const QString p1 = pdf::pageText(file, 1), p2 = pdf::pageText(file, 2);
  for (const QString& p : {p1, p2}) {
    EXPECT_TRUE(p.contains("Pronostico del 28/03/2024 N.5")) << qPrintable(p);
    EXPECT_TRUE(p.contains("Nota del giorno"));
    EXPECT_TRUE(p.contains("* Le quote riportate sono orientative e non ufficiali"))
        << qPrintable(p);
    EXPECT_TRUE(p.contains("velmorandix.example"));
    EXPECT_TRUE(p.contains("CASA"));
    EXPECT_TRUE(p.contains("OSPITE"));
  }
  EXPECT_TRUE(p1.contains("SQUADRA001"));
  EXPECT_TRUE(p1.contains("SQUADRA033"));
  EXPECT_FALSE(p1.contains("SQUADRA034"));
  EXPECT_TRUE(p2.contains("SQUADRA034"));
  EXPECT_FALSE(p2.contains("SQUADRA001"));
  EXPECT_TRUE(p1.contains("<b>ROMA</b>")) << qPrintable(p1);
  EXPECT_TRUE(p1.contains("Pal. 900 - 1"));
  EXPECT_TRUE(p1.contains("-%"));
  // Each page carries its number and the count, right-aligned at (W - 12, H - 20).
  EXPECT_TRUE(p1.contains("1/2"));
  EXPECT_TRUE(p2.contains("2/2"));

  const auto ws = pdf::words(file);
  // Row 34 is the first row of page 2, numbered 34, at y = 35.
  const pdf::Word* n34 = parola(ws, 2, "34");
  ASSERT_NE(n34, nullptr);
  EXPECT_NEAR((n34->xMin + n34->xMax) / 2, 9.5, 0.3);
  EXPECT_NEAR(n34->yMin, 37, 1.0);
  // The 2% column prints its "%" too, centred 3.2 into its cell.
  const pdf::Word* due = parola(ws, 1, "28%");
  ASSERT_NE(due, nullptr);
  EXPECT_NEAR((due->xMin + due->xMax) / 2, 7 + 5 + 27 + 27 + 8 + 6 + 6 + 3.2, 0.3);
  EXPECT_NEAR(due->yMin, 35 + 2 * 7 + 2, 1.0);
  const pdf::Word* n33 = parola(ws, 1, "33");
  ASSERT_NE(n33, nullptr);
  EXPECT_NEAR(n33->yMin, 259 + 2, 1.0);
  // The date and time cell breaks at its blank: the day above the time, both centred in it.
  const pdf::Word* giorno = parola(ws, 2, "28/03");
  const pdf::Word* ora = parola(ws, 2, "20:45");
  ASSERT_TRUE(giorno && ora);
  EXPECT_LT(giorno->yMax, ora->yMin + 0.3);
  EXPECT_NEAR((giorno->xMin + giorno->xMax) / 2, 7 + 5 + 27 + 27 + 4, 0.3);
  // The title at (10, 15), the right end of the logo's row clear of it.
  const pdf::Word* pronostico = parola(ws, 1, "Pronostico");
  ASSERT_NE(pronostico, nullptr);
  EXPECT_NEAR(pronostico->xMin, 10, 0.3);
}

TEST_F(PagineStampaTest, TheTitleIsWorkedOutOnceFromTheFirstRowWithoutAPredictionSheet) {
  if (!pdf::toolsThere()) GTEST_SKIP() << "poppler-utils is not installed";
  riempiBoard(board, 34);
  board.modifica(33, [](RigaBoard& r) { r.pali = "SNAI|2024/03/29|18:00|901|1|"; });
  struct Case {
    const char* data;
    int numero;
  };
  // No date, or a number below 0: the schedule date of the first row, on every page.
  for (const Case& c : {Case{"", 3}, Case{"28/03/2024", -1}}) {
    dati.Data_Prono = c.data;
    dati.Num_Prono = c.numero;
    const QString file = pdf(Componi_Palinsesto(board, dati), "titolo");
    for (int pagina : {1, 2}) {
      const QString t = pdf::pageText(file, pagina);
      EXPECT_TRUE(t.contains("Pronostico del 2024/03/28")) << c.data << c.numero << pagina;
      EXPECT_FALSE(t.contains("2024/03/29")) << pagina;
    }
  }
  // Number 0 is a number of the sheet.
  dati.Data_Prono = "28/03/2024";
  dati.Num_Prono = 0;
  EXPECT_TRUE(pdf::pageText(pdf(Componi_Palinsesto(board, dati), "zero"), 1)
                  .contains("Pronostico del 28/03/2024 N.0"));
  // English texts.
  Lingua_LCID = 9;
  dati.Data_Prono = "28/03/2024";
  dati.Num_Prono = 2;
  const QString file = pdf(Componi_Palinsesto(board, dati), "english");
  const QString t = pdf::pageText(file, 1);
  EXPECT_TRUE(t.contains("Prediction 28/03/2024 N.2")) << qPrintable(t);
  EXPECT_TRUE(t.contains("HOME"));
  EXPECT_TRUE(t.contains("PAL. 900 - 1"));
  EXPECT_TRUE(t.contains("* The odds are not official."));
  // An empty board: one page, its header and fixed texts, no title.
  board.clear();
  const QString vuoto = pdf(Componi_Palinsesto(board, dati), "vuoto");
  EXPECT_EQ(pdf::info(vuoto, "Pages"), "1");
  EXPECT_FALSE(pdf::pageText(vuoto, 1).contains("Prediction"));
  EXPECT_TRUE(pdf::pageText(vuoto, 1).contains("HOME"));
}

TEST_F(PagineStampaTest, ThirtyFiveBetsGiveTwoPagesNumberedOnWithTheSlipTotal) {
  if (!pdf::toolsThere()) GTEST_SKIP() << "poppler-utils is not installed";
  riempiBoard(board, 40);
  riempiSchedina(schedina, board, 35);
  schedina.metti(board.at(4), 2);  // the fifth match's bet becomes its odd 2
  const Composizione c = Componi_Giocate(board, schedina, dati);
  EXPECT_EQ(c.etichetta, "Pagine: 2");
  const QString file = pdf(c, "giocate");
  EXPECT_EQ(pdf::info(file, "Pages"), "2");
  EXPECT_EQ(pdf::info(file, "Title"), "Pronostico");

  const auto ws = pdf::words(file);
  // The running numbers sit centred at x + 3 of the first column (x = 7), page after page.
  for (int n = 1; n <= 35; ++n) {
    const int pagina = n <= 33 ? 1 : 2;
    const double y = 35 + 7 * ((n - 1) % 33) + 2;
    bool trovato = false;
    for (const pdf::Word& w : ws)
      if (w.page == pagina && w.text == QString::number(n) &&
          std::abs((w.xMin + w.xMax) / 2 - 10) < 0.3 && std::abs(w.yMin - y) < 1.0)
        trovato = true;
    EXPECT_TRUE(trovato) << n;
  }
  const QString p1 = pdf::pageText(file, 1), p2 = pdf::pageText(file, 2);
  for (const QString& p : {p1, p2}) {
    EXPECT_TRUE(p.contains("Quota totale: 123,45")) << qPrintable(p);
    EXPECT_TRUE(p.contains("Pronostico del 2024/03/28"));
    for (const char* h :
         {"NAZIONE", "SERIE", "ORA", "CASA", "OSPITE", "PAL.", "EV.", "GIOCATA", "ESITO"})
      EXPECT_TRUE(p.contains(h)) << h;
  }
  EXPECT_TRUE(p1.contains("SQUADRA001"));
  EXPECT_TRUE(p1.contains("RIVALE033"));
  EXPECT_TRUE(p2.contains("SQUADRA035"));
  EXPECT_FALSE(p2.contains("SQUADRA033"));
  const pdf::Word* numero = parola(ws, 2, "2/2");
  ASSERT_NE(numero, nullptr);
  EXPECT_NEAR(numero->xMax, 198, 0.3);
  // Country and league of the match's team key, its time and schedule numbers, the bet.
  EXPECT_EQ(chiavi.value(0), "7-1001");
  const pdf::Word* italia = parola(ws, 1, "ITALIA");
  ASSERT_NE(italia, nullptr);
  EXPECT_NEAR(italia->xMin, 7 + 7 + 2, 0.3);  // trimmed, left at x + 2
  const pdf::Word* due = nullptr;
  for (const pdf::Word& w : ws)
    if (w.page == 1 && w.text == "2" && std::abs(w.yMin - (35 + 7 * 4 + 1)) < 1.2 &&
        std::abs((w.xMin + w.xMax) / 2 - (7 + 7 + 25 + 18 + 12 + 35 + 35 + 12 + 10 + 8)) < 0.4)
      due = &w;
  EXPECT_NE(due, nullptr) << "the fifth bet's label";
  EXPECT_TRUE(p1.contains("SERIE A"));
  EXPECT_TRUE(p1.contains("20:45"));
  EXPECT_TRUE(p1.contains("900"));
}

TEST_F(PagineStampaTest, AnEmptySlipAndABetWhoseMatchLeftTheBoard) {
  if (!pdf::toolsThere()) GTEST_SKIP() << "poppler-utils is not installed";
  riempiBoard(board, 3);
  // An empty slip: one page with the header, the total and the fixed texts, no title.
  const QString vuota = pdf(Componi_Giocate(board, schedina, dati), "vuota");
  EXPECT_EQ(pdf::info(vuota, "Pages"), "1");
  const QString t = pdf::pageText(vuota, 1);
  EXPECT_TRUE(t.contains("NAZIONE"));
  EXPECT_TRUE(t.contains("Quota totale: 123,45"));
  EXPECT_TRUE(t.contains("* Le quote riportate"));
  EXPECT_FALSE(t.contains("Pronostico"));

  // Three bets; the middle match is then taken off the board: its board cells print empty and
  // the bets after it still print, numbered on.
  riempiSchedina(schedina, board, 3);
  board.remove(1);
  chiavi.clear();
  const QString file = pdf(Componi_Giocate(board, schedina, dati), "orfana");
  const QString p = pdf::pageText(file, 1);
  EXPECT_TRUE(p.contains("SQUADRA002"));
  EXPECT_TRUE(p.contains("SQUADRA003"));
  EXPECT_EQ(chiavi, QStringList({"7-1001", "7-1003"}));
  const auto ws = pdf::words(file);
  int italie = 0, orari = 0;
  for (const pdf::Word& w : ws) {
    if (w.text == "ITALIA") ++italie;
    if (w.text == "20:45") ++orari;
  }
  EXPECT_EQ(italie, 2);
  EXPECT_EQ(orari, 2);
  EXPECT_NE(parola(ws, 1, "3"), nullptr);
}

TEST_F(PagineStampaTest, ThePreviewPngShowsTheGreyHeaderAtItsPixel) {
  riempiBoard(board, 5);
  const Composizione c = Componi_Palinsesto(board, dati);
  // The preview box: 3975 x 5613 twips, 265 x 374 pixels.
  const QImage anteprima = DisegnaAnteprima(c.documento->Page(1), 265, 374);
  ASSERT_EQ(anteprima.size(), QSize(265, 374));
  const QString png = testenv::makeDir("png") + "/anteprima.png";
  ASSERT_TRUE(anteprima.save(png));
  const QImage img(png);
  // The home team's heading box spans x 12 to 39 mm, y 30 to 35 mm; its text stays left.
  const QColor grigio = img.pixelColor(qRound(35 * 265 / 210.0), qRound(32.5 * 374 / 297.0));
  EXPECT_NEAR(grigio.red(), 224, 2);
  EXPECT_NEAR(grigio.green(), 224, 2);
  EXPECT_NEAR(grigio.blue(), 224, 2);
  // Below the last row the page is white.
  EXPECT_EQ(img.pixelColor(qRound(100 * 265 / 210.0), qRound(150 * 374 / 297.0)),
            QColor(Qt::white));
  EXPECT_TRUE(DisegnaAnteprima(c.documento->Page(1), 1, 374).isNull());
}

TEST(Stampa, AnOddIsSelectedWhenTheMatrixHoldsOneBeforeItsLastEntry) {
  struct Case {
    std::vector<double> matrice;
    bool selezionata;
  };
  const Case cases[] = {
      {{}, false},          {{0, 0, 0}, false},
      {{0, 1.85, 0}, true}, {{0, 0, 2.5}, false},  // the last entry is not looked at
      {{-1, 0, 0}, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Quota_Selezionata(c.matrice), c.selezionata) << c.matrice.size();
  Inizializza_Testi();
  Lingua_LCID = 9;
  EXPECT_EQ(Nome_Lavoro_Stampa(), "Prediction");
  Lingua_LCID = 1040;
  EXPECT_EQ(Nome_Lavoro_Stampa(), "Pronostico");
  EXPECT_EQ(Logo_Velmorandix().size(), QSize(200, 41));
}
