#include "core/BoardStore.h"
#include "core/Locale.h"
#include "platform/LeadingNumber.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>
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

namespace {
QStringList casaDi(const BoardStore& b) {
  QStringList out;
  for (const RigaBoard& r : b.righe()) out << r.casa;
  return out;
}
}  // namespace

// After a sort every operation speaks of rows as they are shown: appending, removing, writing
// and reordering, the team search, the grid rows and the read-only view all follow the new
// order, and each change sends its notice as before.
TEST(BoardStore, EveryOperationFollowsTheSortedOrder) {
  BoardStore b;
  b.append(partita("C", "c", "3"));
  b.append(partita("A", "a", "1"));
  b.append(partita("D", "d", "4"));
  b.append(partita("B", "b", "2"));
  b.ordinaNumeri([](const RigaBoard& x) { return x.chiaveNumero(board_col::PrimaQuota); }, true);
  EXPECT_EQ(casaDi(b), QStringList({"A", "B", "C", "D"}));
  EXPECT_EQ(b.at(2).casa, "C");
  ASSERT_NE(b.riga(1), nullptr);
  EXPECT_EQ(b.riga(1)->casa, "A");
  EXPECT_EQ(b.riga(4)->casa, "D");
  EXPECT_EQ(b.riga(0), nullptr);
  EXPECT_EQ(b.riga(5), nullptr);
  EXPECT_EQ(b.trovaSquadra("c"), 2);
  EXPECT_EQ(b.trovaSquadra("b"), 1);  // the away side of the second row
  const auto v = b.righe();
  EXPECT_EQ(v.size(), 4u);
  EXPECT_EQ((v.begin() + 3)->casa, "D");
  EXPECT_EQ(v.end() - v.begin(), 4);
  EXPECT_EQ(v.front().casa, "A");
  EXPECT_EQ(v.back().casa, "D");
  const std::vector<RigaBoard> copia = v.copia();
  ASSERT_EQ(copia.size(), 4u);
  EXPECT_EQ(copia[1].casa, "B");

  QSignalSpy spy(&b, &BoardStore::cambiato);
  b.append(partita("E", "e", "0,5"));  // at the end of the shown order, whatever its odds
  EXPECT_EQ(casaDi(b), QStringList({"A", "B", "C", "D", "E"}));
  EXPECT_EQ(b.ultimaModifica().tipo, UltimaModifica::Aggiunte);
  EXPECT_EQ(b.ultimaModifica().riga, 4);
  EXPECT_EQ(b.trovaSquadra("E"), 4);

  b.remove(1);
  EXPECT_EQ(casaDi(b), QStringList({"A", "C", "D", "E"}));
  EXPECT_EQ(b.ultimaModifica().tipo, UltimaModifica::Rimossa);
  EXPECT_EQ(b.ultimaModifica().riga, 1);
  EXPECT_EQ(b.trovaSquadra("B"), -1);
  EXPECT_EQ(b.trovaSquadra("E"), 3);

  b.set(0, partita("F", "f"));
  b.modifica(2, [](RigaBoard& x) { x.casa = "G"; });
  EXPECT_EQ(casaDi(b), QStringList({"F", "C", "G", "E"}));
  EXPECT_EQ(b.trovaSquadra("G"), 2);
  EXPECT_EQ(b.trovaSquadra("D"), 2);  // no home side any more, but still the away side "d"
  EXPECT_EQ(b.at(2).ospite, "d");     // the rest of the row stayed

  b.riordina({3, 2, 1, 0});
  EXPECT_EQ(casaDi(b), QStringList({"E", "G", "C", "F"}));
  b.riordina({1, 0, 2, 3});  // orders compose
  EXPECT_EQ(casaDi(b), QStringList({"G", "E", "C", "F"}));
  EXPECT_EQ(b.trovaSquadra("f"), 3);

  b.resize(2);  // the last shown rows go
  EXPECT_EQ(casaDi(b), QStringList({"G", "E"}));
  b.resize(3);
  EXPECT_EQ(casaDi(b), QStringList({"G", "E", ""}));
  EXPECT_EQ(b.ultimaModifica().tipo, UltimaModifica::Aggiunte);
  EXPECT_EQ(b.ultimaModifica().riga, 2);

  b.modifica(0, [](RigaBoard& x) { x.giocata = 4; });
  b.clearGiocate();
  EXPECT_EQ(b.at(0).giocata, -1);
  // Notices: append, remove, set, modifica, two reorders, two resizes, modifica, clearGiocate.
  ASSERT_EQ(spy.count(), 10);
  EXPECT_EQ(spy.at(2).at(0).toInt(), 0);   // set: that row alone
  EXPECT_EQ(spy.at(3).at(0).toInt(), 2);   // modifica: that row alone
  EXPECT_EQ(spy.at(4).at(0).toInt(), -1);  // a reorder: every row

  b.replaceAll({partita("X", "x"), partita("Y", "y")});
  EXPECT_EQ(casaDi(b), QStringList({"X", "Y"}));
  EXPECT_EQ(b.trovaSquadra("y"), 1);
  b.sort([](const RigaBoard& x, const RigaBoard& y) { return x.casa > y.casa; });
  EXPECT_EQ(casaDi(b), QStringList({"Y", "X"}));
  b.clear();
  EXPECT_TRUE(b.empty());
  EXPECT_EQ(b.righe().begin(), b.righe().end());
}

// The slip after a sort: a bet on a match already there rewrites its shown row, removal and
// results name shown rows.
TEST(SchedinaStore, OperationsFollowTheSortedOrder) {
  SchedinaStore s;
  s.metti(partita("B", "b"), 0);
  s.metti(partita("C", "c"), 1);
  s.metti(partita("A", "a"), 2);
  s.sort(
      [](const RigaSchedina& x, const RigaSchedina& y) { return x.partita.casa < y.partita.casa; });
  EXPECT_EQ(s.at(0).partita.casa, "A");
  EXPECT_EQ(s.trovaSquadra("c"), 2);
  EXPECT_EQ(s.metti(partita("B", "b"), 7), 1);  // rewritten where it is shown
  EXPECT_EQ(s.at(1).giocata, "1-X");
  s.setStato(2, StatoGiocata::Persa, "0-1", "2");
  EXPECT_EQ(s.at(2).partita.casa, "C");
  EXPECT_EQ(s.at(2).esito, "0-1");
  s.removeAt(0);
  ASSERT_EQ(s.size(), 2);
  EXPECT_EQ(s.at(0).partita.casa, "B");
  EXPECT_EQ(s.at(1).stato, StatoGiocata::Persa);
  EXPECT_EQ(s.trovaPartita(partita("Z", "c")), 1);
  EXPECT_EQ(s.metti(partita("D", "d"), 0), 2);
  EXPECT_EQ(s.righe().back().partita.casa, "D");
}

// The number an odd sorts by is the leading number of its shown text, as the grid reads it,
// whatever the text: written by the program or typed, a plain number or not.
TEST(BoardStore, OddsSortByTheLeadingNumberOfTheirText) {
  struct Caso {
    const char* testo;
    double chiave;
  };
  const Caso casi[] = {
      {"1,85", 1.85}, {"1.850", 1.85}, {"10,5", 10.5}, {"2", 2.0},   {"", 0.0},
      {"-", 0.0},     {"abc", 0.0},    {"1X", 1.0},    {"1e2", 1.0},  // held as 100, sorts as 1
      {" 3 ", 3.0},   {"-1,5", -1.5},  {",5", 0.5},    {"7,", 7.0},  {"+4", 4.0},
  };
  for (const Caso& c : casi) {
    RigaBoard r;
    r.setCella(board_col::PrimaQuota + 2, QString::fromUtf8(c.testo));
    EXPECT_NEAR(r.chiaveNumero(board_col::PrimaQuota + 2), c.chiave, 1e-12) << c.testo;
    EXPECT_EQ(r.chiaveNumero(board_col::PrimaQuota + 2),
              leadingNumber(r.cella(board_col::PrimaQuota + 2)))
        << c.testo;
  }

  // Exactly the grid reader's value over many texts: odds with one to six decimals (its sum of
  // decimals is often a step or two of the last binary digit away from the held number),
  // numbers the program writes, and typed texts made of digits, marks and letters.
  std::mt19937_64 gen(1818);
  std::uniform_int_distribution<int> intero(0, 2000), cifre(1, 6), lettera(0, 14);
  const char alfabeto[] = "0123456789,.-eX ";
  for (int k = 0; k < 30000; ++k) {
    RigaBoard r;
    const int i = k % kNumQuote;
    QString testo;
    if (k % 3 == 0) {
      const int d = cifre(gen);
      testo = QString::number(intero(gen)) + (k % 2 ? "," : ".");
      for (int j = 0; j < d; ++j) testo += QChar('0' + int(gen() % 10));
      r.setQuota(i, testo);
    } else if (k % 3 == 1) {
      r.setQuotaNumero(i, double(intero(gen)) / std::pow(10.0, cifre(gen)));
    } else {
      for (int j = 0, n = 1 + int(gen() % 8); j < n; ++j) testo += QChar(alfabeto[lettera(gen)]);
      r.setQuota(i, testo);
    }
    const int c = board_col::PrimaQuota + i;
    ASSERT_EQ(r.chiaveNumero(c), leadingNumber(r.cella(c))) << r.cella(c).toStdString();
  }
}

// A large board's numbers are sorted by their bits, not by comparisons: the order must still be
// that of <, ties in their order, in both directions. Above the size where the bit sort takes
// over: a pattern worked by hand, then random numbers against the library's stable sort.
TEST(BoardStore, LargeNumberSortsAreStableBothWays) {
  using Coppie = std::vector<std::pair<double, int>>;
  Coppie tre;  // rows 0..599 with keys 2, 1, 0, 2, 1, 0, ...
  for (int i = 0; i < 600; ++i) tre.emplace_back(2 - i % 3, i);
  Coppie su = tre;
  ordinaNumeriStabile(su, true);
  for (int i = 0; i < 600; ++i) {
    // 200 zeros (rows 2, 5, 8, ...), then 200 ones (rows 1, 4, ...), then 200 twos (0, 3, ...).
    const int gruppo = i / 200, k = i % 200;
    EXPECT_EQ(su[size_t(i)].second, 3 * k + (2 - gruppo)) << i;
  }
  Coppie giu = tre;
  ordinaNumeriStabile(giu, false);
  for (int i = 0; i < 600; ++i) EXPECT_EQ(giu[size_t(i)].second, 3 * (i % 200) + i / 200) << i;

  std::mt19937 gen(7);
  std::uniform_int_distribution<int> centesimi(-300, 1200);
  for (const bool crescente : {true, false}) {
    Coppie c;
    for (int i = 0; i < 5000; ++i) c.emplace_back(centesimi(gen) / 100.0, i);
    c.emplace_back(-0.0, 5000);
    c.emplace_back(0.0, 5001);
    c.emplace_back(-1e300, 5002);
    c.emplace_back(std::numeric_limits<double>::infinity(), 5003);
    Coppie atteso = c;
    std::stable_sort(atteso.begin(), atteso.end(), [&](const auto& a, const auto& b) {
      return crescente ? a.first < b.first : b.first < a.first;
    });
    ordinaNumeriStabile(c, crescente);
    EXPECT_EQ(c, atteso) << crescente;
  }
}

// The store keeps every row's odds keys and bet beside the rows. Whatever changed the rows
// before, a sort by an odds column gives the order a stable sort of the rows by that column's
// key gives, and the rows with a bet are the rows whose `giocata` is 0..9, top to bottom. Random
// changes of every kind on a board larger than where the bit sort takes over, checked after each.
TEST(BoardStore, OddsSortAndBetsFollowEveryChange) {
  std::mt19937 gen(11);
  auto numero = [&](int a, int b) { return std::uniform_int_distribution<int>(a, b)(gen); };
  int nuove = 0;
  auto riga = [&] {
    RigaBoard r = partita(QStringLiteral("H%1").arg(nuove), QStringLiteral("A%1").arg(nuove));
    ++nuove;
    for (int q = 0; q < kNumQuote; ++q) {
      const int k = numero(0, 9);  // a few texts that are not plain numbers, and repeats
      if (k == 0)
        r.setQuota(q, QStringLiteral("-"));
      else if (k == 1)
        r.setQuotaNumero(q, numero(101, 999) / 100.0);
      else
        r.setQuota(q, QStringLiteral("%1,%2").arg(numero(1, 4)).arg(numero(0, 99)));
    }
    r.giocata = numero(-1, 12);  // 10..12: outside the odds, no bet
    return r;
  };
  BoardStore b;
  std::vector<RigaBoard> iniziali;
  for (int i = 0; i < 700; ++i) iniziali.push_back(riga());
  b.replaceAll(iniziali);

  for (int passo = 0; passo < 300; ++passo) {
    const int n = b.size();
    switch (numero(0, 8)) {
      case 0: b.append(riga()); break;
      case 1: if (n) b.set(numero(0, n - 1), riga()); break;
      case 2:
        if (n)
          b.modifica(numero(0, n - 1), [&](RigaBoard& x) {
            x.setQuota(numero(0, kNumQuote - 1), QStringLiteral("%1,5").arg(numero(1, 9)));
            x.giocata = numero(-1, 9);
          });
        break;
      case 3: if (n) b.remove(numero(0, n - 1)); break;
      case 4: b.resize(n + numero(-3, 3)); break;
      case 5: b.ordinaQuota(numero(0, kNumQuote - 1), numero(0, 1) == 1); break;
      case 6: if (numero(0, 5) == 0) b.clearGiocate(); break;
      case 7: {
        std::vector<int> ordine(size_t(b.size()));
        std::iota(ordine.begin(), ordine.end(), 0);
        std::shuffle(ordine.begin(), ordine.end(), gen);
        b.riordina(ordine);
        break;
      }
      default: if (numero(0, 20) == 0) b.replaceAll(b.righe().copia()); break;
    }

    std::vector<int> attese, trovate;
    for (int i = 0; i < b.size(); ++i)
      if (b.at(i).giocata >= 0 && b.at(i).giocata < kNumQuote) attese.push_back(i);
    b.perOgniGiocata([&](int i, const RigaBoard& x) {
      EXPECT_EQ(&x, &b.at(i));
      trovate.push_back(i);
    });
    ASSERT_EQ(trovate, attese) << "step " << passo;

    if (passo % 10 == 0) {
      const int q = numero(0, kNumQuote - 1);
      const bool crescente = numero(0, 1) == 1;
      std::vector<RigaBoard> attesa = b.righe().copia();
      std::stable_sort(attesa.begin(), attesa.end(), [&](const RigaBoard& x, const RigaBoard& y) {
        const double kx = x.chiaveNumero(board_col::PrimaQuota + q);
        const double ky = y.chiaveNumero(board_col::PrimaQuota + q);
        return crescente ? kx < ky : ky < kx;
      });
      b.ordinaQuota(q, crescente);
      QStringList atteso;
      for (const RigaBoard& x : attesa) atteso << x.casa;
      ASSERT_EQ(casaDi(b), atteso) << "step " << passo;
    }
  }
}
