#include "core/BoardStore.h"
#include "core/Locale.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

namespace {
RigaBoard partita(const QString& casa, const QString& ospite, const QString& q1 = "1,85") {
  RigaBoard r;
  r.casa = casa;
  r.ospite = ospite;
  r.setQuota(0, q1);
  r.idCampionato = "7";
  r.idCasa = "11";
  r.idOspite = "12";
  return r;
}
}  // namespace

// A row reads back through the grid's column numbers as the grid shows it.
TEST(BoardStore, RowsReadAsTheGridsColumns) {
  RigaBoard r = partita("Milan", "Inter");
  r.numero = "3";
  r.ora = "12/12 20:45";
  r.previsioni[0] = "45";
  r.pali = "SNAI|2026/12/12|20:45|1|4|";
  EXPECT_EQ(r.cella(board_col::Numero), "3");
  EXPECT_EQ(r.cella(board_col::Casa), "     Milan");
  EXPECT_EQ(r.cella(board_col::Ospite), "     Inter");
  EXPECT_EQ(r.cella(board_col::Uno), "45");
  EXPECT_EQ(r.cella(board_col::PrimaQuota), "1,85");
  EXPECT_DOUBLE_EQ(r.quota(0), 1.85);
  EXPECT_EQ(r.cella(board_col::Pali), "SNAI|2026/12/12|20:45|1|4|");
  EXPECT_EQ(r.cella(board_col::IdOspite), "12");

  r.setCella(board_col::Casa, "     Roma  ");
  EXPECT_EQ(r.casa, "Roma");
  r.setCella(board_col::PrimaQuota + 1, "abc");  // typed text that is not a number
  EXPECT_EQ(r.testoQuota(1), "abc");
  EXPECT_EQ(r.quota(1), 0.0);

  RigaSchedina s;
  s.partita = r;
  s.giocata = "X";
  EXPECT_EQ(s.cella(board_col::Giocata), "X");
  EXPECT_EQ(s.cella(board_col::Numero), "");  // the slip keeps no row number or prediction
  EXPECT_EQ(s.cella(board_col::Uno), "");
  EXPECT_EQ(s.cella(board_col::Casa), "     Roma");
}

// A team is found on the first row that has it, home side before away side, in any case, and
// the index follows appends, edits, removals and sorts.
TEST(BoardStore, FindsTheFirstRowOfATeam) {
  BoardStore b;
  QSignalSpy spy(&b, &BoardStore::cambiato);
  b.append(partita("Milan", "Inter"));
  b.append(partita("Roma", "Milan"));
  b.append(partita("Lazio", "Napoli"));
  EXPECT_EQ(spy.count(), 3);
  EXPECT_EQ(b.trovaSquadra("  milan "), 0);
  EXPECT_EQ(b.trovaSquadra("NAPOLI"), 2);
  EXPECT_EQ(b.trovaSquadra("Juve"), -1);
  EXPECT_EQ(b.trovaSquadra("   "), -1);

  b.remove(0);
  EXPECT_EQ(b.trovaSquadra("Milan"), 0);  // now the away side of Roma - Milan
  EXPECT_EQ(b.trovaSquadra("Inter"), -1);

  b.modifica(1, [](RigaBoard& r) { r.casa = "Juve"; });
  EXPECT_EQ(b.trovaSquadra("Juve"), 1);
  EXPECT_EQ(b.trovaSquadra("Lazio"), -1);

  b.sort([](const RigaBoard& x, const RigaBoard& y) { return x.casa < y.casa; });
  EXPECT_EQ(b.at(0).casa, "Juve");
  EXPECT_EQ(b.trovaSquadra("Roma"), 1);
}

// Taking the last row out keeps the index: a name first seen there goes, one seen earlier stays
// with its earlier row; the slip's last bet alike.
TEST(BoardStore, RemovingTheLastRowKeepsTheOtherNames) {
  BoardStore b;
  b.append(partita("Milan", "Inter"));
  b.append(partita("Roma", "Milan"));
  EXPECT_EQ(b.trovaSquadra("Roma"), 1);
  b.remove(1);
  EXPECT_EQ(b.trovaSquadra("Roma"), -1);
  EXPECT_EQ(b.trovaSquadra("Milan"), 0);
  b.append(partita("Lazio", "Roma"));
  EXPECT_EQ(b.trovaSquadra("roma"), 1);

  SchedinaStore s;
  s.metti(partita("Milan", "Inter"), 0);
  s.metti(partita("Roma", "Lazio"), 1);
  s.removeAt(1);
  EXPECT_EQ(s.trovaSquadra("Lazio"), -1);
  EXPECT_EQ(s.trovaSquadra("Inter"), 0);
  EXPECT_EQ(s.metti(partita("Roma", "Lazio"), 2), 1);
}

// One slip row per match: a second bet on the same match rewrites its row where it stands;
// taking a match out needs both of its teams in the slip.
TEST(SchedinaStore, OneRowPerMatch) {
  SchedinaStore s;
  EXPECT_EQ(s.metti(partita("Milan", "Inter"), 0), 0);
  EXPECT_EQ(s.metti(partita("Roma", "Lazio"), 2), 1);
  EXPECT_EQ(s.at(1).giocata, "2");
  EXPECT_EQ(s.at(1).partita.giocata, 2);

  EXPECT_EQ(s.metti(partita("Milan", "Inter"), 8), 0);
  ASSERT_EQ(s.size(), 2);
  EXPECT_EQ(s.at(0).giocata, "X-2");
  EXPECT_EQ(s.at(0).stato, StatoGiocata::Selezionata);

  EXPECT_FALSE(s.togli(partita("Milan", "Juve")));  // the away team is not in the slip
  EXPECT_EQ(s.size(), 2);
  EXPECT_TRUE(s.togli(partita("Milan", "Inter")));
  ASSERT_EQ(s.size(), 1);
  EXPECT_EQ(s.at(0).partita.casa, "Roma");
  EXPECT_EQ(s.trovaSquadra("lazio"), 0);
  EXPECT_EQ(s.trovaPartita(partita("Verona", "Lazio")), 0);

  s.setStato(0, StatoGiocata::Vinta, "2-1", "1");
  EXPECT_EQ(s.at(0).cella(board_col::Esito), "2-1");
  EXPECT_EQ(s.at(0).cella(board_col::Segno), "1");
}

TEST(BoardStore, OddsLabelsFollowTheOddsColumns) {
  const char* attese[] = {"1", "X", "2", "UND", "OVE", "GOL", "NoG", "1-X", "X-2", "1-2"};
  for (int i = 0; i < kNumQuote; ++i) EXPECT_EQ(Etichetta_Quota(i), attese[i]);
  EXPECT_EQ(Etichetta_Quota(10), "");
}

// Odds from a stored number show as the program writes numbers and hold what that text reads
// back: the shown digits, not the stored binary value.
TEST(BoardStore, StoredOddsHoldTheirShownText) {
  struct Caso {
    QChar decimale;
    double valore;
    const char* testo;
    double numero;
  };
  const Caso casi[] = {
      {',', 1.85, "1,85", 1.85},
      {'.', 1.85, "1.85", 1.85},
      {',', 0.1 + 0.2, "0,3", 0.3},  // 0.30000000000000004 is shown, and held, as 0.3
      {',', 1.23456789012345678, "1,23456789012346", 1.23456789012346},
      {',', 1e20, "1E+20", 1e20},
      {',', 2.5e-7, "2,5E-07", 2.5e-7},
      {',', -3.0, "-3", -3.0},
      {',', -0.0, "0", 0.0},
      {',', 12.0, "12", 12.0},
      // A separator the reader does not take: the number is 0, as for the same text typed.
      {QChar(0x00B7), 1.5, "1\u00B75", 0.0},
  };
  for (const Caso& c : casi) {
    LocaleFormats f;
    f.decimal = c.decimale;
    LocaleService::setFormats(f);
    RigaBoard r;
    r.setQuotaNumero(3, c.valore);
    EXPECT_EQ(r.testoQuota(3), QString::fromUtf8(c.testo)) << c.valore;
    EXPECT_EQ(r.quota(3), c.numero) << c.valore;
  }
  LocaleService::resetFormats();

  // Not a number at all: shown as written, held as 0.
  RigaBoard r;
  r.setQuotaNumero(0, std::numeric_limits<double>::infinity());
  EXPECT_EQ(r.quota(0), 0.0);
  r.setQuotaNumero(0, std::numeric_limits<double>::quiet_NaN());
  EXPECT_EQ(r.quota(0), 0.0);

  // Over many values, the same text and number as the written text set as typed.
  std::mt19937_64 gen(18);
  std::uniform_real_distribution<double> odds(1.0, 100.0);
  std::uniform_int_distribution<int> esponente(-300, 300);
  for (int k = 0; k < 20000; ++k) {
    double v = k % 2 ? odds(gen) : odds(gen) * std::pow(10.0, esponente(gen));
    if (k == 0) v = std::numeric_limits<double>::denorm_min();
    RigaBoard a, b;
    a.setQuotaNumero(1, v);
    b.setQuota(1, LocaleService::formatNumber(v));
    ASSERT_EQ(a.testoQuota(1), b.testoQuota(1)) << v;
    ASSERT_EQ(a.quota(1), b.quota(1)) << v;
  }
}
