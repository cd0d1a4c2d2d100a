// The bet slip: rows per match, the bet colours, the totals for a stake, the board repainted
// from the slip, and the stake box's own typing rules.
#include "SchedinaFixture.h"

#include <QTest>

namespace {

QColor wc(quint32 c) { return FlexGrid::fromWinColor(c); }

struct Totali {
  const char *quoTot, *conta, *somma, *ricavo, *spesa, *utile, *potenziale;
};

}  // namespace

TEST_F(SchedinaTest, TotalsOfMultipleAndSinglesForTheStake) {
  struct Case {
    const char* nome;
    QStringList quote;  // one bet per match, in slip order
    const char* importo;
    Totali atteso;
    std::vector<int> colonne = {};  // the bet's odds column per match; none given: all on 14
  };
  const Case cases[] = {
      {"empty slip", {}, "1", {"0", "0", "0", "0", "0", "0", "0,00"}},
      {"1,50 and 2,00 at stake 2", {"1,50", "2,00"}, "2", {"3", "2", "3,5", "7", "4", "3", "6,00"}},
      // A product of 0 is replaced by the next odd (a 0 reaches the slip only from outside the
      // board's selection, written in below as a loader would).
      {"2, 0 and 3", {"2", "0", "3"}, "1", {"3", "3", "5", "5", "3", "2", "3,00"}},
      // 2,625 exactly: the multiple goes to the even digit, and the potential win is worked
      // out from the rounded multiple (2,62), not from the product (which would give 2,63).
      {"1,50 and 1,75", {"1,50", "1,75"}, "1", {"2,62", "2", "3,25", "3,25", "2", "1,25", "2,62"}},
      // Bets on the first, a middle and the last odds column all count: 1,50 × 2,20 × 1,20 =
      // 3,96, sum 4,9; at stake 3 the singles return 14,7 for 9, profit 5,7; 3 × 3,96 = 11,88.
      {"1,50 on 1, 2,20 on OVE and 1,20 on 1-2", {"1,50", "2,20", "1,20"}, "3",
       {"3,96", "3", "4,9", "14,7", "9", "5,7", "11,88"}, {14, 18, 23}},
      // The last column alone.
      {"2,40 on 1-2", {"2,40"}, "1", {"2,4", "1", "2,4", "2,4", "1", "1,4", "2,40"}, {23}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.nome);
    tab.clear();
    slip->Inizializza_GrigliaGiocate(1, false);
    int n = 0;
    for (const QString& q : c.quote) {
      const int colonna = c.colonne.empty() ? 14 : c.colonne[n];
      QStringList quote;  // the odd in its column, 1,10 in the others
      for (int j = 14; j <= 23; ++j) quote << (j == colonna ? q : QStringLiteral("1,10"));
      const int r = addMatch(QStringLiteral("CASA%1").arg(n), QStringLiteral("FUORI%1").arg(n), quote);
      ++n;
      if (q == QLatin1String("0")) {
        slip->store().metti(tab.at(r - 1), colonna - 14);
      } else {
        slip->Seleziona_Quota(r, colonna);
      }
    }
    slip->Text_Importo->setText(c.importo);
    slip->RicalcolaQuote();
    EXPECT_EQ(slip->LabelQuoTot->text(), c.atteso.quoTot);
    EXPECT_EQ(slip->LabelQuoSel->text(), c.atteso.conta);
    EXPECT_EQ(slip->Label_SommaSingole->text(), c.atteso.somma);
    EXPECT_EQ(slip->Label_Ricavo->text(), c.atteso.ricavo);
    EXPECT_EQ(slip->Label_Spesa->text(), c.atteso.spesa);
    EXPECT_EQ(slip->Label_Utile->text(), c.atteso.utile);
    EXPECT_EQ(slip->Label8->text(), c.atteso.potenziale);
    EXPECT_EQ(slip->ContaQuo, c.quote.size());
    EXPECT_TRUE(slip->GridGiocate->redraw());
  }
}

TEST_F(SchedinaTest, PressesKeepOneRowPerMatchAndRemovingTheOnlyMatchLeavesTheHeader) {
  const int r = addMatch("MILAN", "INTER", {"2,10", "3,20", "3,40"});
  press(r, 14);
  ASSERT_EQ(slip->GridGiocate->rows(), 2);
  EXPECT_EQ(slip->GridGiocate->fixedRows(), 1);
  EXPECT_EQ(cell(1, 1), "     MILAN");
  EXPECT_EQ(cell(1, 29), "1");
  EXPECT_EQ(slipBack(1, 14), wc(Colore_Quota_Sel));
  EXPECT_EQ(cell(1, 25), "SNAI|2025/03/15|15:00|1|1|");
  EXPECT_EQ(cell(1, 28), "11");
  EXPECT_EQ(slip->LabelQuoSel->text(), "1");

  // A second odd of the same match rewrites its row; the results written by a check stay.
  slip->store().setStato(0, StatoGiocata::Selezionata, "2-1", "");
  press(r, 16);
  ASSERT_EQ(slip->GridGiocate->rows(), 2);
  EXPECT_EQ(cell(1, 29), "2");
  EXPECT_EQ(slipBack(1, 16), wc(Colore_Quota_Sel));
  EXPECT_EQ(slipBack(1, 14), wc(Colore_Sfondo_Griglia));
  EXPECT_EQ(slip->GridGiocate->cellForeColor(1, 14), QColor(Qt::black));
  EXPECT_EQ(cell(1, 30), "2-1");
  EXPECT_EQ(slip->LabelQuoSel->text(), "1");
  EXPECT_EQ(slip->LabelQuoTot->text(), "3,4");
  EXPECT_EQ(giocata(r), 2);

  // Pressing the selected odd again takes the match out: the header row alone, not fixed.
  press(r, 16);
  EXPECT_EQ(slip->GridGiocate->rows(), 1);
  EXPECT_EQ(slip->GridGiocate->fixedRows(), 0);
  EXPECT_EQ(cell(0, 29), "GIOCATA");
  EXPECT_EQ(slip->LabelQuoSel->text(), "0");
  EXPECT_TRUE(slip->GridGiocate->redraw());
}

TEST_F(SchedinaTest, RemovingAMiddleMatchMovesTheRowsBelowUpWhole) {
  const int a = addMatch("A", "B", {"1,50"});
  const int c = addMatch("C", "D", {"1,60", "1,70"});
  const int e = addMatch("E", "F", {"1,80"});
  press(a, 14);
  press(c, 15);
  press(e, 14);
  slip->store().setStato(2, StatoGiocata::Vinta, "1-0", "1");  // a checked bet
  press(c, 15);
  ASSERT_EQ(slip->GridGiocate->rows(), 3);
  EXPECT_EQ(cell(1, 1).trimmed(), "A");
  EXPECT_EQ(cell(2, 1).trimmed(), "E");
  EXPECT_EQ(slipBack(2, 14), wc(Colore_Vinta));
  EXPECT_FALSE(slip->GridGiocate->cellPicture(2, 2).isNull());
}

TEST_F(SchedinaTest, SelectingOddsAppendsRowsInBoardOrderWithFlagsAndHiddenColumns) {
  Db_Res().Execute("INSERT INTO vfcalcio (idspecial, nazione, squadra) VALUES ('7-70','ITALIA','ROMA')");
  Db_Pub().Execute("INSERT INTO nazioni (nazione, sigla) VALUES ('ITALIA','it')");
  const int r1 = addMatch("ROMA", "LAZIO", {"1,90"}, "SNAI|2025/03/15|15:00|1|1|", "7", "70", "71");
  const int r2 = addMatch("NAPOLI", "BARI", {"1,30", "4,00"});
  slip->Seleziona_Quota(r1, 14);
  slip->Seleziona_Quota(r2, 15);
  slip->Seleziona_Quota(r2, 15);  // twice: as once
  EXPECT_FALSE(slip->GridGiocate->redraw());  // the caller switches it back on
  ASSERT_EQ(slip->GridGiocate->rows(), 3);
  EXPECT_EQ(cell(1, 1).trimmed(), "ROMA");
  EXPECT_EQ(cell(2, 1).trimmed(), "NAPOLI");
  EXPECT_EQ(cell(2, 29), "X");
  EXPECT_EQ(giocata(r2), 1);
  EXPECT_EQ(slip->GridGiocate->cellForeColor(1, 26), wc(Colore_Testo_Sel));
  EXPECT_EQ(sigle.mid(0, 2), QStringList({"it", "noflag"}));  // home has a flag, away none
  EXPECT_EQ(slip->GridGiocate->cellPictureAlignment(1, 1), Qt::AlignLeft | Qt::AlignVCenter);

  // The same home team on another day rewrites that row instead of getting its own.
  const int r3 = addMatch("ROMA", "GENOA", {"2,50", "3,00"});
  slip->Seleziona_Quota(r3, 15);
  ASSERT_EQ(slip->GridGiocate->rows(), 3);
  EXPECT_EQ(cell(1, 2).trimmed(), "GENOA");
  EXPECT_EQ(cell(1, 29), "X");
}

TEST_F(SchedinaTest, TheBoardIsRepaintedFromTheSlipWithCheckedBetsAsSelected) {
  const int r1 = addMatch("A", "B", {"1,50", "2,00"});
  const int r2 = addMatch("C", "D", {"1,60", "2,10"});
  slip->Seleziona_Quota(r1, 14);
  slip->Seleziona_Quota(r2, 15);
  slip->store().setStato(1, StatoGiocata::Persa, "0-1", "2");
  EXPECT_EQ(slipBack(2, 15), wc(Colore_Persa));
  for (int r : {r1, r2})
    tab.modifica(r - 1, [](RigaBoard& x) { x.giocata = -1; });  // the board lost its bets
  slip->Ricolora_Sel_Quote();
  EXPECT_EQ(giocata(r1), 0);
  EXPECT_EQ(giocata(r2), 1);
}

TEST_F(SchedinaTest, TheStakeBoxBuildsItsTextFromEachKey) {
  const int r = addMatch("A", "B", {"2"});
  slip->Seleziona_Quota(r, 14);
  struct Case {
    const char* nome;
    const char* inizio;
    bool tuttoSelezionato;
    const char* tasti;  // "\b" backspace, "\r" Enter
    const char* testo;
  };
  const Case cases[] = {
      {"0 in the empty box", "", false, "0", "1"},
      {"two decimals below 10", "", false, "1,234", "1,23"},
      {"two decimals below 100", "", false, "12,345", "12,34"},
      {"no limit from 100", "", false, "123,456", "123,456"},
      {"a point is a comma", "", false, "2.5", "2,5"},
      {"a second comma is ignored", "", false, "2,,5", "2,5"},
      {"letters are refused", "", false, "3a", "3"},
      {"backspace", "45", false, "\b", "4"},
      {"0 over the whole text", "45", true, "0", "1"},
      {"a letter over the whole text empties it", "45", true, "x", ""},
      {"a digit over the whole text replaces it", "45", true, "7", "7"},
      {"a lone comma", "", false, ",", ""},
      {"digits 1 to 6", "", false, "123456", "123456"},
      {"7, 8, 9 and 0, with 8 and 9 as decimals", "", false, "7090,89", "7090,89"},
      // With one bet at 2: six whole digits at most; a seventh is refused and the box keeps
      // what it held.
      {"the largest stake", "", false, "999999,99", "999999,99"},
      {"a seventh whole digit", "", false, "1234567", "123456"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.nome);
    slip->Text_Importo->setText(c.inizio);
    if (c.tuttoSelezionato) slip->Text_Importo->selectAll();
    for (const char* k = c.tasti; *k; ++k) slip->Text_Importo_KeyPress(*k == '\b' ? 8 : *k == '\r' ? 13 : *k);
    EXPECT_EQ(slip->Text_Importo->text(), c.testo);
  }

  // Typed through the widget: Enter recalculates and keeps the text; an emptied box does not.
  slip->Text_Importo->setText("");
  slip->Text_Importo->setFocus();
  QTest::keyClicks(slip->Text_Importo, "3");
  EXPECT_EQ(slip->Label8->text(), "6,00");
  slip->Label8->setText("x");
  QTest::keyClick(slip->Text_Importo, Qt::Key_Return);
  EXPECT_EQ(slip->Text_Importo->text(), "3");
  EXPECT_EQ(slip->Label8->text(), "6,00");
  slip->Text_Importo->selectAll();
  slip->Label8->setText("x");
  QTest::keyClicks(slip->Text_Importo, "q");
  EXPECT_EQ(slip->Text_Importo->text(), "");
  EXPECT_EQ(slip->Label8->text(), "x");
}

// An odd not above 1 never becomes a bet: the cell stays unselected and the slip unchanged.
TEST_F(SchedinaTest, AnOddNotAboveOneNeverEntersTheSlip) {
  const int buona = addMatch("MILAN", "INTER", {"2,10"});
  slip->Seleziona_Quota(buona, 14);
  ASSERT_EQ(slip->GridGiocate->rows(), 2);
  for (const char* quota : {"0", "1", "1,00", "0,5", "", "-"}) {
    SCOPED_TRACE(quota);
    const int r = addMatch(QStringLiteral("CASA %1").arg(quota), QStringLiteral("FUORI %1").arg(quota), {quota});
    slip->Seleziona_Quota(r, 14);
    EXPECT_EQ(slip->GridGiocate->rows(), 2);
    EXPECT_EQ(giocata(r), -1);
  }
  const int appena = addMatch("ROMA", "LAZIO", {"1,01"});
  slip->Seleziona_Quota(appena, 14);
  EXPECT_EQ(slip->GridGiocate->rows(), 3);
  slip->RicalcolaQuote();
  EXPECT_EQ(slip->LabelQuoTot->text(), "2,12");  // 2,10 × 1,01 = 2,121
}

// A stake is refused when an amount it gives could not be shown to the cent (from 10^13 on):
// with eight bets at 10 the multiple is 10^8, so a stake of 10 000 (a win of 10^12) is taken and
// one of 100 000 (10^13) is not.
TEST_F(SchedinaTest, AStakeThatCannotBeWorkedOutToTheCentIsRefused) {
  for (int i = 0; i < 8; ++i) slip->Seleziona_Quota(addMatch(QStringLiteral("C%1").arg(i), QStringLiteral("F%1").arg(i), {"10"}), 14);
  slip->Text_Importo->setText("");
  for (char k : std::string("100000")) slip->Text_Importo_KeyPress(k);
  EXPECT_EQ(slip->Text_Importo->text(), "10000");
  EXPECT_EQ(slip->LabelQuoTot->text(), "100000000");
  EXPECT_EQ(slip->Label8->text(), "1000000000000,00");
  EXPECT_EQ(slip->Label_Ricavo->text(), "800000");
  EXPECT_EQ(slip->Label_Spesa->text(), "80000");
  EXPECT_EQ(slip->Label_Utile->text(), "720000");
}

// Amounts are written out in digits, never in exponent notation. A stake set from outside the
// box's typing (999 999) on an odd of 9 999 999 999: the return is 9 999 989 999 000 001, shown
// with its first 15 digits and zeros after them.
TEST_F(SchedinaTest, AmountsAreWrittenOutInDigits) {
  slip->Seleziona_Quota(addMatch("A", "B", {"9999999999"}), 14);
  slip->Text_Importo->setText("999999");
  slip->RicalcolaQuote();
  EXPECT_EQ(slip->LabelQuoTot->text(), "9999999999");
  EXPECT_EQ(slip->Label_Ricavo->text(), "9999989999000000");
  EXPECT_EQ(slip->Label_Spesa->text(), "999999");
  EXPECT_EQ(slip->Label_Utile->text(), "9999989998000000");  // 9999989999000000 - 999999, to 15 digits
  for (QLabel* l : {slip->LabelQuoTot, slip->Label_SommaSingole, slip->Label_Ricavo, slip->Label_Spesa,
                    slip->Label_Utile, slip->Label8})
    EXPECT_FALSE(l->text().contains('E') || l->text().contains('e')) << qPrintable(l->objectName());
  EXPECT_TRUE(slip->Label8->text().startsWith("99999899990000")) << qPrintable(slip->Label8->text());
}

// A figure wider than its label is drawn in a smaller type and keeps its whole value in the
// tooltip; one that fits has no tooltip.
TEST_F(SchedinaTest, AFigureTooWideForItsLabelKeepsItsWholeValueInTheTooltip) {
  auto* l = static_cast<EtichettaIntera*>(slip->Label8);
  const QString enorme = "123456789012345678901234567890,00";
  l->setText(enorme);
  ASSERT_FALSE(l->testoIntero());
  (void)l->grab();  // drawn once
  EXPECT_EQ(l->toolTip(), enorme);
  l->setText("12,50");
  ASSERT_TRUE(l->testoIntero());
  (void)l->grab();
  EXPECT_EQ(l->toolTip(), "");
}
