// The surebet arithmetic worked by hand: splitting the sum over three-way and two-way markets,
// the shown texts and the rating note, the move of a unit of stake, the reading of the boxes and
// the bounds of the minimum-odd search.
#include "surebet/engine/CalcoloSureBet.h"

#include "core/Globals.h"
#include "core/Texts.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class SureTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Inizializza_Testi();
    Lingua_LCID = 1040;
  }
  void TearDown() override { Lingua_LCID = 1040; }
};

struct Caso {
  const char* nome;
  double somma;
  std::vector<double> quote;
  std::vector<sure::Campi> attesi;
  double P;
  const char* nota;
};

// c = Σ 1/q; share = (1/q)·100/c, stake = (1/q)·S/c (the last outcome takes the rest); every
// outcome returns S/c.
const Caso kTreVie[] = {
    // c = 0.476190 + 0.277778 + 0.222222 = 0.976190; S/c = 102.439: +2.44 %.
    {"SureBetPiccola", 100, {2.10, 3.60, 4.50},
     {{"48,78%", "€ 48,78", "€ 102,44", "€ 2,44", "2,44%"},
      {"28,46%", "€ 28,46", "€ 102,44", "€ 2,44", "2,44%"},
      {"22,76%", "€ 22,76", "€ 102,44", "€ 2,44", "2,44%"}},
     2.44, "L'utile per la scommessa è del 2,44%\nUna piccola SureBet."},
    // c = 1: every return is the sum, the profit a rounding error that rounds to nothing.
    {"NessunVantaggio", 100, {3, 3, 3},
     {{"33,33%", "€ 33,33", "€ 100", "€ 0", "0%"},
      {"33,33%", "€ 33,33", "€ 100", "€ 0", "0%"},
      {"33,33%", "€ 33,33", "€ 100", "€ 0", "0%"}},
     0, "Le quote non rivelano nessun vantaggio per il giocatore.\n"},
    // c = 2: every outcome returns half the sum.
    {"QuoteBasse", 100, {1.5, 1.5, 1.5},
     {{"33,33%", "€ 33,33", "€ 50", "€ -50", "-50%"},
      {"33,33%", "€ 33,33", "€ 50", "€ -50", "-50%"},
      {"33,33%", "€ 33,33", "€ 50", "€ -50", "-50%"}},
     -50, "Non c'è nessun utile per la scommessa che perde  -50%\nLa scommessa non è SureBet."},
    // c = 0.4 + 0.294118 + 0.333333 = 1.027451; shares 38.9313, 28.6260, 32.4427; with S = 200
    // stakes 77.8626, 57.2519, 64.8855; S/c = 194.6565: −5.3435, −2.6718 %.
    {"SenzaSureBet", 200, {2.5, 3.4, 3.0},
     {{"38,93%", "€ 77,86", "€ 194,66", "€ -5,34", "-2,67%"},
      {"28,63%", "€ 57,25", "€ 194,66", "€ -5,34", "-2,67%"},
      {"32,44%", "€ 64,89", "€ 194,66", "€ -5,34", "-2,67%"}},
     -2.67, "Non c'è nessun utile per la scommessa che perde  -2,67%\nLa scommessa non è SureBet."},
};

const Caso kDueVie[] = {
    // c = 0.454545 + 0.476190 = 0.930736; shares 48.8372, 51.1628; S/c = 107.442: +7.44 %.
    {"SureBetOttima", 100, {2.20, 2.10},
     {{"48,84%", "€ 48,84", "€ 107,44", "€ 7,44", "7,44%"}, {"51,16%", "€ 51,16", "€ 107,44", "€ 7,44", "7,44%"}},
     7.44, "L'utile per la scommessa è del 7,44%\nUna ottima SureBet da non perdere."},
    // The same odds on half the sum: half the stakes and profits, the same percentages.
    {"MetaSomma", 50, {2.20, 2.10},
     {{"48,84%", "€ 24,42", "€ 53,72", "€ 3,72", "7,44%"}, {"51,16%", "€ 25,58", "€ 53,72", "€ 3,72", "7,44%"}},
     7.44, "L'utile per la scommessa è del 7,44%\nUna ottima SureBet da non perdere."},
    // c = 1.052632: two halves returning 95.
    {"Perdita", 100, {1.90, 1.90},
     {{"50%", "€ 50,00", "€ 95,00", "€ -5,00", "-5,00%"}, {"50%", "€ 50,00", "€ 95,00", "€ -5,00", "-5,00%"}},
     -5, "Non c'è nessun utile per la scommessa che perde  -5%\nLa scommessa non è SureBet."},
    // Stakes below 1 keep the digit before the separator, as a profit of 0 does.
    {"CentesimiConZero", 1, {2, 2},
     {{"50%", "€ 0,50", "€ 1,00", "€ 0,00", "0,00%"}, {"50%", "€ 0,50", "€ 1,00", "€ 0,00", "0,00%"}},
     0, "Le quote non rivelano nessun vantaggio per il giocatore.\n"},
};

void confronta(const Caso& caso, const sure::Risultato& r, const std::vector<sure::Campi>& campi) {
  SCOPED_TRACE(caso.nome);
  EXPECT_DOUBLE_EQ(r.P, caso.P);
  ASSERT_EQ(campi.size(), caso.attesi.size());
  for (size_t i = 0; i < campi.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(campi[i].picchetto, caso.attesi[i].picchetto);
    EXPECT_EQ(campi[i].puntata, caso.attesi[i].puntata);
    EXPECT_EQ(campi[i].ricavo, caso.attesi[i].ricavo);
    EXPECT_EQ(campi[i].utile, caso.attesi[i].utile);
    EXPECT_EQ(campi[i].utilePc, caso.attesi[i].utilePc);
  }
  EXPECT_EQ(sure::Nota(r.P), QString::fromUtf8(caso.nota));
}

}  // namespace

TEST_F(SureTest, ThreeWayCasesWorkedByHand) {
  for (const Caso& caso : kTreVie) {
    const sure::Risultato r = sure::Calcola(caso.somma, caso.quote);
    confronta(caso, r, sure::Campi_TreVie(r));
  }
}

TEST_F(SureTest, TwoWayCasesWorkedByHand) {
  for (const Caso& caso : kDueVie) {
    const sure::Risultato r = sure::Calcola(caso.somma, caso.quote);
    confronta(caso, r, sure::Campi_DueVie(r));
  }
}

// The last outcome takes what the others leave, so shares add up to 100 and stakes to the sum
// exactly, whatever the rounding of the others.
TEST_F(SureTest, LastOutcomeTakesTheRest) {
  for (const std::vector<double>& quote : {std::vector<double>{2.10, 3.60, 4.50}, std::vector<double>{1.37, 7.9, 13.3},
                                           std::vector<double>{2.20, 2.10}}) {
    const sure::Risultato r = sure::Calcola(77.7, quote);
    double quote100 = 0, somma = 0;
    for (const sure::Esito& e : r.esiti) {
      quote100 += e.picchetto;
      somma += e.puntata;
    }
    EXPECT_NEAR(quote100, 100, 1e-12);
    EXPECT_NEAR(somma, 77.7, 1e-12);
  }
}

TEST_F(SureTest, NoteRatesTheRoundedPercentage) {
  const struct {
    double P;
    const char* nota;
  } casi[] = {
      {0.01, "L'utile per la scommessa è del 0,01%\nUna piccola SureBet."},
      {2.9, "L'utile per la scommessa è del 2,9%\nUna piccola SureBet."},
      {2.91, "L'utile per la scommessa è del 2,91%\nUna discreta SureBet."},
      {4.9, "L'utile per la scommessa è del 4,9%\nUna discreta SureBet."},
      {4.91, "L'utile per la scommessa è del 4,91%\nUna buona SureBet."},
      {6, "L'utile per la scommessa è del 6%\nUna buona SureBet."},
      {6.01, "L'utile per la scommessa è del 6,01%\nUna ottima SureBet da non perdere."},
      {0, "Le quote non rivelano nessun vantaggio per il giocatore.\n"},
      {-0.0, "Le quote non rivelano nessun vantaggio per il giocatore.\n"},
      {-0.01, "Non c'è nessun utile per la scommessa che perde  -0,01%\nLa scommessa non è SureBet."},
  };
  for (const auto& c : casi) EXPECT_EQ(sure::Nota(c.P), QString::fromUtf8(c.nota)) << c.P;

  // A tiny loss that rounds to 0 has no advantage either.
  const sure::Risultato r = sure::Calcola(100, {2.0, 1.9999});  // c = 1.000025: −0.0025 %
  EXPECT_EQ(r.P, 0);
  EXPECT_EQ(sure::Nota(r.P), QString::fromUtf8("Le quote non rivelano nessun vantaggio per il giocatore.\n"));
}

// In English the note reads in English, the number and its "%" as in Italian.
TEST_F(SureTest, NoteInEnglish) {
  Lingua_LCID = 9;
  EXPECT_EQ(sure::Nota(2.44), "The profit on the bet is 2,44%\nA small SureBet.");
  EXPECT_EQ(sure::Nota(7.44),
            "The profit on the bet is 7,44%\nAn excellent SureBet, not to be missed.");
  EXPECT_EQ(sure::Nota(0), "The odds show no advantage for the player.\n");
  EXPECT_EQ(sure::Nota(-5), "There is no profit: the bet loses  -5%\nThe bet is not a SureBet.");
}

TEST_F(SureTest, TwoDecimalFormats) {
  const struct {
    double v;
    const char* zero;  // "0.00"
  } casi[] = {
      {0, "0,00"},      {0.5, "0,50"},   {-0.5, "-0,50"}, {-0.004, "0,00"},         {0.004, "0,00"},
      {1234.5, "1234,50"}, {0.125, "0,12"}, {0.375, "0,38"}, {-5, "-5,00"}, {107.44186, "107,44"},
      {0.8, "0,80"},    {-0.8, "-0,80"},
  };
  for (const auto& c : casi) EXPECT_EQ(sure::Formato_Zero(c.v), c.zero) << c.v;
  EXPECT_EQ(sure::Testo_Arrotondato(48.78048), "48,78");
  EXPECT_EQ(sure::Testo_Arrotondato(33.30), "33,3");
  EXPECT_EQ(sure::Testo_Arrotondato(50), "50");
  EXPECT_EQ(sure::Testo_Arrotondato(-0.001), "0");
  EXPECT_EQ(sure::Testo_Arrotondato(0.125), "0,12");  // a half goes to the even digit
}

// Odds 2.20 and 2.10 on 100 after calculating (stakes 48.84 and 51.16).
TEST_F(SureTest, StakeMoveOnTheEnteredSum) {
  const auto s = sure::Sposta_Puntata(100, 2.20, 2.10, 48.84, true);
  ASSERT_TRUE(s);
  EXPECT_EQ(s->puntataA, 49);  // 48.84 + 1 down to a whole number
  EXPECT_EQ(s->puntataB, 51);
  const sure::CampiSpostamento c = sure::Campi_Spostamento(100, *s);
  EXPECT_EQ(c.a.puntata, "€ 49");
  EXPECT_EQ(c.b.puntata, "€ 51");
  EXPECT_EQ(c.a.ricavo, "€ 107,80");  // 2.20 × 49
  EXPECT_EQ(c.b.ricavo, "€ 107,10");  // 2.10 × 51
  EXPECT_EQ(c.a.utile, "€ 7,80");
  EXPECT_EQ(c.b.utile, "€ 7,10");
  EXPECT_EQ(c.a.utilePc, "7,80%");
  EXPECT_EQ(c.b.utilePc, "7,10%");
  // 2.20 × 49 − 100 is 7.80000000000001 in binary arithmetic: shown rounded.
  EXPECT_EQ(c.nota, QString::fromUtf8("L'utile della quota A è 7,8%"));

  // "+" from 52 would leave B 47, returning 98.70: below the sum, refused. " - " from 46 would
  // leave A 45, returning 99: refused.
  ASSERT_TRUE(sure::Sposta_Puntata(100, 2.20, 2.10, 51, true));
  EXPECT_EQ(sure::Sposta_Puntata(100, 2.20, 2.10, 51, true)->puntataB, 48);
  EXPECT_FALSE(sure::Sposta_Puntata(100, 2.20, 2.10, 52, true));
  const auto meno = sure::Sposta_Puntata(100, 2.20, 2.10, 48.84, false);
  ASSERT_TRUE(meno);
  EXPECT_EQ(meno->puntataA, 47);
  EXPECT_EQ(meno->puntataB, 53);
  EXPECT_FALSE(sure::Sposta_Puntata(100, 2.20, 2.10, 46, false));

  // Exact binary odds: 2.5 × 51 = 127.5 and 2.5 × 49 = 122.5; the note names the better outcome
  // with its percentage unrounded.
  const auto a = sure::Sposta_Puntata(100, 2.5, 2.5, 50, true);
  ASSERT_TRUE(a);
  EXPECT_EQ(sure::Campi_Spostamento(100, *a).nota, QString::fromUtf8("L'utile della quota A è 27,5%"));
  const auto b = sure::Sposta_Puntata(100, 2.5, 2.5, 50, false);
  ASSERT_TRUE(b);
  EXPECT_EQ(sure::Campi_Spostamento(100, *b).nota, QString::fromUtf8("L'utile della quota B è 27,5%"));
  Lingua_LCID = 9;
  EXPECT_EQ(sure::Campi_Spostamento(100, *b).nota, "The profit of odd B is 27,5%");
}

// The texts of a move worked by hand: a return equal to the sum in play is allowed, equal
// profits name A, and every amount and percentage shows at most two decimals and its leading 0.
TEST_F(SureTest, StakeMoveTexts) {
  const struct {
    const char* nome;
    double somma, quotaA, quotaB, puntataA;
    bool piu;
    sure::Campi a, b;
    const char* nota;
  } casi[] = {
      // 2 × 50 = 100 on both sides: no profit, but no return below the sum either.
      {"PareggioConPiu", 100, 2.00, 2.00, 49.75, true,
       {"", "€ 50", "€ 100,00", "€ 0,00", "0,00%"}, {"", "€ 50", "€ 100,00", "€ 0,00", "0,00%"},
       "L'utile della quota A è 0%"},
      {"PareggioConMeno", 100, 2.00, 2.00, 51, false,
       {"", "€ 50", "€ 100,00", "€ 0,00", "0,00%"}, {"", "€ 50", "€ 100,00", "€ 0,00", "0,00%"},
       "L'utile della quota A è 0%"},
      // 2.01 × 50 = 100.5 (100.49999999999999 in binary): a profit below 1 keeps its 0.
      {"UtileSottoUno", 100, 2.01, 2.01, 49.5, true,
       {"", "€ 50", "€ 100,50", "€ 0,50", "0,50%"}, {"", "€ 50", "€ 100,50", "€ 0,50", "0,50%"},
       "L'utile della quota A è 0,5%"},
      // 2.016 × 50 = 100.8; 2 × 50 = 100.
      {"UtileDiOttantaCentesimi", 100, 2.016, 2.00, 49, true,
       {"", "€ 50", "€ 100,80", "€ 0,80", "0,80%"}, {"", "€ 50", "€ 100,00", "€ 0,00", "0,00%"},
       "L'utile della quota A è 0,8%"},
      // 2.10 × 53 = 111.3 (111.30000000000001): B has the larger profit.
      {"MenoNominaB", 100, 2.20, 2.10, 48.84, false,
       {"", "€ 47", "€ 103,40", "€ 3,40", "3,40%"}, {"", "€ 53", "€ 111,30", "€ 11,30", "11,30%"},
       "L'utile della quota B è 11,3%"},
  };
  for (const auto& c : casi) {
    SCOPED_TRACE(c.nome);
    const auto s = sure::Sposta_Puntata(c.somma, c.quotaA, c.quotaB, c.puntataA, c.piu);
    ASSERT_TRUE(s);
    const sure::CampiSpostamento campi = sure::Campi_Spostamento(c.somma, *s);
    for (const auto& [uscito, atteso] : {std::pair{campi.a, c.a}, std::pair{campi.b, c.b}}) {
      EXPECT_EQ(uscito.puntata, atteso.puntata);
      EXPECT_EQ(uscito.ricavo, atteso.ricavo);
      EXPECT_EQ(uscito.utile, atteso.utile);
      EXPECT_EQ(uscito.utilePc, atteso.utilePc);
    }
    EXPECT_EQ(campi.nota, QString::fromUtf8(c.nota));
  }
}

// The returns are judged against the sum entered, not a fixed 100.
TEST_F(SureTest, StakeMoveMinimumReturnIsTheSumInPlay) {
  // 50 on 2.20 / 2.10: 24.42 + 1 → 25 and 25, returning 55 and 52.50 (both at least 50).
  const auto s = sure::Sposta_Puntata(50, 2.20, 2.10, 24.42, true);
  ASSERT_TRUE(s);
  const sure::CampiSpostamento c = sure::Campi_Spostamento(50, *s);
  EXPECT_EQ(c.a.puntata, "€ 25");
  EXPECT_EQ(c.b.puntata, "€ 25");
  EXPECT_EQ(c.a.ricavo, "€ 55,00");
  EXPECT_EQ(c.b.ricavo, "€ 52,50");
  EXPECT_EQ(c.a.utile, "€ 5,00");
  EXPECT_EQ(c.b.utile, "€ 2,50");
  EXPECT_EQ(c.a.utilePc, "10,00%");
  EXPECT_EQ(c.b.utilePc, "5,00%");
  // 26 and 24: B returns 50.40. 27 and 23: B would return 48.30, below 50.
  EXPECT_TRUE(sure::Sposta_Puntata(50, 2.20, 2.10, 25, true));
  EXPECT_FALSE(sure::Sposta_Puntata(50, 2.20, 2.10, 26, true));
  // B left below 1 unit: 10 on 20 / 1.5 from 9 → 10 and 0.
  EXPECT_FALSE(sure::Sposta_Puntata(10, 20, 1.5, 9, true));
}

TEST_F(SureTest, ReadingTheBoxes) {
  for (const char* t : {"", "0", "0,0", "-3", "abc", "NaN", "inf", "1e999", " "})
    EXPECT_FALSE(sure::Leggi_Somma(QString::fromLatin1(t))) << t;
  EXPECT_EQ(sure::Leggi_Somma("100"), 100);
  EXPECT_EQ(sure::Leggi_Somma("12,5"), 12.5);
  EXPECT_EQ(sure::Leggi_Somma("12.5"), 12.5);

  // Odds: empty and "-" are 0, text that is no number counts as 0.
  EXPECT_EQ(sure::Leggi_Quota(""), 0);
  EXPECT_EQ(sure::Leggi_Quota("-"), 0);
  EXPECT_EQ(sure::Leggi_Quota("2a"), 0);
  EXPECT_EQ(sure::Leggi_Quota("abc"), 0);
  EXPECT_EQ(sure::Leggi_Quota("2,10"), 2.10);
  EXPECT_EQ(sure::Leggi_Quota("1"), 1);

  EXPECT_EQ(sure::Leggi_Importo(QString::fromUtf8("€ 48,84")), 48.84);
  EXPECT_EQ(sure::Leggi_Importo(QString::fromUtf8("€ 49")), 49);
  EXPECT_FALSE(sure::Leggi_Importo(QString::fromUtf8("€ xyz")));
  EXPECT_FALSE(sure::Leggi_Importo(""));
}

// The search on the real calculation: the lowest odd whose rounded profit is above 0.
TEST_F(SureTest, MinimumOddSearchWorkedByHand) {
  const auto cerca = [](std::vector<double> quote, size_t i, double primo, double ultimo) {
    return sure::Quota_Minima(primo, ultimo, [&](double q) {
      quote[i] = q;
      return sure::Calcola(100, quote).P;
    });
  };
  // Sign 1 against 3.60 and 4.50 (1/3.6 + 1/4.5 = 0.5): 2.00 gives c = 1, 2.01 gives
  // c = 0.997512 and +0.25 %.
  EXPECT_EQ(cerca({2.10, 3.60, 4.50}, 0, 1.10, 51.10), 2.01);
  EXPECT_EQ(cerca({2.50, 3.60, 4.50}, 0, 1.10, 51.10), 2.01);
  // X: 1/qX must fall below 1 − 0.698413 = 0.301587; 3.31 gives c > 1, 3.32 gives +0.04 %.
  EXPECT_EQ(cerca({2.10, 3.60, 4.50}, 1, 1.10, 51.10), 3.32);
  // 2: below 1 − 0.753968 = 0.246032; 4.06 loses, 4.07 gives +0.03 %.
  EXPECT_EQ(cerca({2.10, 3.60, 4.50}, 2, 1.10, 51.10), 4.07);
  // Two-way 2.20 / 2.10: A 1.91 (+0.02 %), B 1.84 (+0.20 %).
  EXPECT_EQ(cerca({2.20, 2.10}, 0, 0.10, 52.20), 1.91);
  EXPECT_EQ(cerca({2.20, 2.10}, 1, 0.10, 52.10), 1.84);
  // Sign 1 against 2.02 and 2.02 needs an odd above 101: none up to 51.10.
  EXPECT_FALSE(cerca({200, 2.02, 2.02}, 0, 1.10, 51.10));
  // A against B 1.01 (1/1.01 = 0.990099): 101.51 still rounds to 0.00 %, 101.52 gives +0.01 %.
  EXPECT_FALSE(cerca({2.00, 1.01}, 0, 0.10, 52));
  EXPECT_EQ(cerca({60, 1.01}, 0, 0.10, 110), 101.52);
  // The bound itself is a candidate: entered 51.52 + 50 = 101.52 finds it, 51.51 does not.
  EXPECT_EQ(cerca({51.52, 1.01}, 0, 0.10, 51.52 + 50), 101.52);
  EXPECT_FALSE(cerca({51.51, 1.01}, 0, 0.10, 51.51 + 50));
}

// Candidates are the hundredths from the first to the bound, in order.
TEST_F(SureTest, MinimumOddSearchTriesEveryHundredthUpToTheBound) {
  std::vector<double> provate;
  const auto soglia = [&](double da) {
    provate.clear();
    return sure::Quota_Minima(sure::kPrimaTreVie, sure::kUltimaTreVie, [&, da](double q) {
      provate.push_back(q);
      return q >= da - 1e-9 ? 1.0 : -1.0;
    });
  };
  EXPECT_EQ(soglia(0), 1.10);        // the first candidate
  EXPECT_EQ(soglia(1.11), 1.11);     // the second
  EXPECT_EQ(soglia(51.10), 51.10);   // the last of the 5001
  // Once the bound answers, the scan runs from 1.10: 5001 candidates in order, plus the bound
  // tried first.
  ASSERT_EQ(provate.size(), 5002u);
  EXPECT_EQ(provate[1], 1.10);
  EXPECT_EQ(provate[2], 1.11);
  EXPECT_EQ(provate[5001], 51.10);
  for (size_t i = 2; i < provate.size(); ++i) EXPECT_NEAR(provate[i] - provate[i - 1], 0.01, 1e-9) << i;
  EXPECT_FALSE(soglia(51.11));       // beyond the bound
  EXPECT_EQ(provate.size(), 1u);     // ...known from the bound alone: the result only grows with the odd
}
