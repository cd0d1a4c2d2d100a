#include "filters/TabFiltro.h"

#include "FiltroFixture.h"
#include "core/Helpers.h"

#include <gtest/gtest.h>

#include <functional>

using namespace filtro_test;

namespace {

std::vector<RigaBoard> applica(Tabelle& t, const std::vector<Condizione>& c) {
  CacheBandiere bandiere([](const QString&, const QString&) { return QStringLiteral("it"); });
  return Righe_Filtrate(t.tab, Testo_Filtro(c), bandiere);
}

QVariant campo(DbConnection& db, const QString& sql) { return db.Scalar(sql); }

// n conditions, the i-th (from 0) made by `c`.
std::vector<Condizione> molte(int n, const std::function<Condizione(int)>& c) {
  std::vector<Condizione> out;
  for (int i = 0; i < n; ++i) out.push_back(c(i));
  return out;
}

}  // namespace

// The conditions over the eight-match copy, and the home teams the board then shows, in copy
// order. Under and Gol compare as numbers ("8" is less than "60", "100" is not) and "-" matches
// nothing.
TEST(Filtro, ConditionSetsShowTheMatchingMatchesInCopyOrder) {
  struct Caso {
    std::vector<Condizione> condizioni;
    QStringList case_;
  };
  const Caso casi[] = {
      {{}, {"Alfa", "Beta", "Gamma", "Delta", "Epsilon", "Zeta", "Eta", "Theta"}},
      {{{"E1", "1%", ">", "50"}}, {"Gamma", "Eta"}},
      // A range: two conditions on the same row.
      {{{"E1", "1%", ">", "30"}, {"E1", "1%", "<", "50"}}, {"Delta", "Epsilon", "Theta"}},
      {{{"E1", "1%", ">", "60"}, {"E1", "1%", "<", "40"}}, {}},
      // Over% > 40 is Under% < 60; NoGol% = 30 is Gol% = 70; Over% = 40 is Under% = 60.
      {{{"E5", "Over%", ">", "40"}}, {"Alfa", "Beta", "Epsilon", "Zeta", "Theta"}},
      {{{"E7", "NoGol%", "=", "30%"}}, {"Zeta"}},
      {{{"E5", "Over%", "=", "40"}}, {"Gamma"}},
      {{{"E4", "Under%", "<", "50"}}, {"Alfa", "Beta", "Zeta"}},
      {{{"E6", "Gol%", ">", "50%"}}, {"Alfa", "Gamma", "Zeta"}},
      {{{"Q1", "1", "<", "2.10"}}, {"Alfa", "Gamma", "Epsilon", "Eta"}},
      {{{"E1", "1%", ">", "45"}, {"Q1", "1", ">", "1.5"}}, {"Alfa", "Eta"}},
      // A strength compared with the other team's.
      {{{"V1", "VF1", ">", "VF2"}}, {"Alfa", "Gamma", "Eta"}},
      {{{"V6", "VFFUORI2", "<", "VFCASA1"}}, {"Alfa", "Gamma", "Delta", "Eta", "Theta"}},
      {{{"V4", "VF2", "=", "62"}}, {"Delta"}},
      // Many conditions apply like a few: 89 bounds of one kind and one more (a depth the
      // database's parser cannot take in nested parentheses) ...
      {[] {
         auto c = molte(89, [](int) { return Condizione{"E1", "1%", ">", "30"}; });
         c.push_back({"E1", "1%", "<", "50"});
         return c;
       }(),
       {"Delta", "Epsilon", "Theta"}},
      // ... 1500 of three kinds: 1% above 0 … 30 (so above 30), below 50 … 99 (so below 50), the
      // away team's away strength below the home team's home strength ...
      {molte(1500,
             [](int i) {
               if (i % 3 == 0) return Condizione{"E1", "1%", ">", QString::number(i % 31)};
               if (i % 3 == 1) return Condizione{"E1", "1%", "<", QString::number(50 + i % 50)};
               return Condizione{"V6", "VFFUORI2", "<", "VFCASA1"};
             }),
       {"Delta", "Theta"}},
      // ... 2000 with a thousand different bounds on the odds (above 1.000 … 1.999) and an equality
      // repeated; two different equalities on one column keep nothing.
      {molte(2000,
             [](int i) {
               return i % 2 ? Condizione{"Q1", "1", ">", QString::number(1 + (i / 2) / 1000.0)}
                            : Condizione{"V4", "VF2", "=", "62"};
             }),
       {"Delta"}},
      {molte(1000,
             [](int i) {
               return Condizione{"V4", "VF2", "=", i % 2 ? "62" : "60.5"};
             }),
       {}},
  };
  Tabelle t;
  BoardStore b;
  riempi(b);
  ASSERT_TRUE(Copia_Board(b, t.tab, forzaFinta()));
  for (const Caso& c : casi) {
    EXPECT_EQ(caseDi(applica(t, c.condizioni)), c.case_) << Dati_Filtro(c.condizioni).toStdString();
  }
}

TEST(Filtro, SqlTextIsMadeOfTheProgramsWordsAndPlaceholders) {
  struct Caso {
    std::vector<Condizione> condizioni;
    const char* where;
    DbParams params;
  };
  const Caso casi[] = {
      {{{"E1", "1%", ">", "45"}}, "( uno > ?)", {45.0}},
      {{{"E1", "1%", ">", "45"}, {"Q1", "1", "<", "2.10"}},
       "( uno > ?) AND ( q1 < ?)",
       {45.0, 2.1}},
      // Flat however many conditions there are; a comparison that changes nothing is left out:
      // a repeat, a looser bound, a third "=" value (two different ones already keep nothing).
      {{{"E1", "1%", ">", "30"},
        {"E1", "1%", ">", "45%"},
        {"Q1", "1", "<", "2.10"},
        {"E1", "1%", ">", "40"},
        {"V1", "VF1", ">", "VF2"},
        {"V1", "VF1", ">", "vf2"},
        {"Q1", "1", "<", "1.5"},
        {"V1", "VF1", "<", "VF2"},
        {"E1", "1%", "=", "50"},
        {"E1", "1%", "=", "50.0"},
        {"E1", "1%", "=", "60"},
        {"E1", "1%", "=", "70"},
        {"E4", "Under%", "<", "40"},
        {"E5", "Over%", ">", "70"}},
       "( uno > ?) AND ( q1 < ?) AND ( vf1 > vf2) AND ( vf1 < vf2) AND ( uno = ?) AND ( uno = ?) "
       "AND ( (und GLOB '[0-9]*' AND CAST(und AS REAL) < ?))",
       {45.0, 1.5, 50.0, 60.0, 30.0}},
      {{{"E5", "Over%", ">", "40"}}, "( (und GLOB '[0-9]*' AND CAST(und AS REAL) < ?))", {60.0}},
      {{{"V1", "VF1", ">", "VF2"}}, "( vf1 > vf2)", {}},
      // Refused: an unknown code, another operator, a value that is SQL, a name for E5, a
      // separator or a line break.
      {{{"E8", "x", ">", "1"},
        {"E1", "1%", ">=", "1"},
        {"Q1", "1", "<", "1 OR 1=1"},
        {"V1", "VF1", ">", "vf1; ATTACH DATABASE 'x' AS y"},
        {"E5", "Over%", ">", "VF2"},
        {"Q2", "X", "=", "."},
        {"Q2", "X|#", "=", "2"},
        {"Q2", "X", "=", "\r\n2"}},  // a line break would not survive a filter file
       "",
       {}},
  };
  for (const Caso& c : casi) {
    const FiltroSql f = Testo_Filtro(c.condizioni);
    EXPECT_EQ(f.where, QString::fromLatin1(c.where));
    EXPECT_EQ(f.params, c.params);
  }
}

// The copy: one row per board row with both teams, in board order, the cells as the copy
// stores them; hostile cells are data.
TEST(Filtro, CopyStoresTheBoardRowsAsData) {
  Tabelle t;
  BoardStore b;
  riempi(b);
  RigaBoard ostile = riga(kPartite[0], 9);
  ostile.casa = QStringLiteral("O'Neil'); DROP TABLE tabfiltro;--");
  ostile.setCella(7, QStringLiteral("1'"));
  ostile.pali.clear();
  ostile.ora.clear();
  ostile.setQuota(3, QString());
  ostile.idCasa.clear();
  b.append(ostile);
  RigaBoard incompleta = riga(kPartite[1], 10);
  incompleta.ospite.clear();
  b.append(incompleta);
  b.append(riga(kPartite[2], 3));  // the same match twice gives two rows

  ASSERT_TRUE(Copia_Board(b, t.tab, forzaFinta()));
  EXPECT_EQ(campo(t.tab, "SELECT count(*) FROM tabfiltro").toInt(), 10);
  Recordset rs = t.tab.OpenRecordset(QStringLiteral("SELECT * FROM tabfiltro WHERE rowid=9"));
  EXPECT_EQ(rs.Field(QStringLiteral("casa")).toString(),
            QStringLiteral("     O'Neil'); DROP TABLE tabfiltro;--"));
  EXPECT_EQ(rs.Field(QStringLiteral("trip")).toString(), QStringLiteral("1'"));
  EXPECT_EQ(rs.Field(QStringLiteral("pali")).toString(), QStringLiteral("0"));
  EXPECT_EQ(rs.Field(QStringLiteral("datac")).toString(), QString());
  EXPECT_EQ(rs.Field(QStringLiteral("orac")).toString(), QStringLiteral("0"));
  EXPECT_EQ(rs.Field(QStringLiteral("qunder")).toDouble(), 0.0);
  EXPECT_TRUE(rs.Field(QStringLiteral("idcasa")).isNull());
  EXPECT_EQ(rs.Field(QStringLiteral("sel")).toString(), QString());
  EXPECT_EQ(rs.Field(QStringLiteral("versione")).toInt(), 232);

  Recordset delta = t.tab.OpenRecordset(QStringLiteral("SELECT * FROM tabfiltro WHERE rowid=4"));
  EXPECT_EQ(delta.Field(QStringLiteral("datac")).toString(), QStringLiteral("2024/03/12"));
  EXPECT_EQ(delta.Field(QStringLiteral("q1")).toDouble(), 2.1);
  EXPECT_EQ(delta.Field(QStringLiteral("und")).toString(), QStringLiteral("-"));
  EXPECT_EQ(delta.Field(QStringLiteral("vf1")).toDouble(), 62.0);
  EXPECT_EQ(delta.Field(QStringLiteral("vfcasa1")).toDouble(), 63.0);
  EXPECT_EQ(delta.Field(QStringLiteral("vffuori2")).toDouble(), 61.0);
  EXPECT_EQ(delta.Field(QStringLiteral("idcampionato")).toInt(), 7);
}

TEST(Filtro, CopyThatCannotBeTakenKeepsThePreviousOne) {
  Tabelle t;
  BoardStore b;
  riempi(b);
  ASSERT_TRUE(Copia_Board(b, t.tab, forzaFinta()));

  // Row 1 without its away team: nothing is copied.
  BoardStore incompleta;
  RigaBoard r = riga(kPartite[0], 1);
  r.ospite.clear();
  incompleta.append(r);
  incompleta.append(riga(kPartite[1], 2));
  EXPECT_FALSE(Copia_Board(incompleta, t.tab, forzaFinta()));
  EXPECT_EQ(campo(t.tab, "SELECT count(*) FROM tabfiltro").toInt(), 8);

  // A lookup that fails half-way: rolled back, the eight rows stay.
  int chiamate = 0;
  const ForzaSquadra guasta = [&](const QString&, int, int) -> double {
    if (++chiamate > 12) throw DbError(11, QStringLiteral("database disk image is malformed"));
    return 1;
  };
  EXPECT_THROW(Copia_Board(b, t.tab, guasta), DbError);
  EXPECT_FALSE(t.tab.InTransaction());
  EXPECT_EQ(campo(t.tab, "SELECT count(*) FROM tabfiltro").toInt(), 8);
  EXPECT_EQ(campo(t.tab, "SELECT vf1 FROM tabfiltro WHERE rowid=1").toDouble(), 70.0);
}

// A refilled row shows what the copy keeps: empty time for "0", empty 1/X/2 when all are 0,
// "-" Under and Gol as 0% with 100% Over and NoGol, odds with the decimal comma.
TEST(Filtro, RefilledRowsShowTheCopy) {
  Tabelle t;
  BoardStore b;
  riempi(b);
  RigaBoard vuota = riga(kPartite[3], 9);
  vuota.ora.clear();
  for (int c = 4; c <= 13; ++c) vuota.setCella(c, QStringLiteral("-"));
  b.append(vuota);
  ASSERT_TRUE(Copia_Board(b, t.tab, forzaFinta()));
  int ricerche = 0;
  CacheBandiere bandiere([&](const QString& chiave, const QString& squadra) {
    ++ricerche;
    return chiave == QLatin1String("7-101") && squadra == QLatin1String("Alfa")
               ? QStringLiteral("it")
               : QStringLiteral("noflag");
  });
  const auto righe = Righe_Filtrate(t.tab, {}, bandiere);
  ASSERT_EQ(righe.size(), 9u);
  const RigaBoard& alfa = righe[0];
  EXPECT_EQ(alfa.numero, QStringLiteral("1"));
  EXPECT_EQ(alfa.cella(1), QStringLiteral("     Alfa"));
  EXPECT_EQ(alfa.siglaCasa, QStringLiteral("it"));
  EXPECT_EQ(alfa.siglaOspite, QStringLiteral("noflag"));
  EXPECT_EQ(alfa.cella(3), QStringLiteral("12/03 20:45"));
  EXPECT_EQ(alfa.cella(4), QStringLiteral("50"));
  EXPECT_EQ(alfa.cella(10), QStringLiteral("45%"));
  EXPECT_EQ(alfa.cella(11), QStringLiteral("55%"));
  EXPECT_EQ(alfa.cella(14), QStringLiteral("1,85"));
  EXPECT_EQ(alfa.cella(25), QStringLiteral("SNAI|2024/03/12|20:45|412|1|"));
  EXPECT_EQ(alfa.cella(27), QStringLiteral("101"));
  EXPECT_EQ(alfa.giocata, -1);
  const RigaBoard& v = righe[8];
  EXPECT_EQ(v.cella(3), QString());
  EXPECT_EQ(v.cella(4) + v.cella(5) + v.cella(6), QString());
  EXPECT_EQ(v.cella(10) + v.cella(11) + v.cella(12) + v.cella(13), QStringLiteral("0%100%0%100%"));
  // Flags are looked up once per team: a second application asks nothing.
  const int prima = ricerche;
  Righe_Filtrate(t.tab, {}, bandiere);
  EXPECT_EQ(ricerche, prima);
}

// Same code and operator again: one condition with the new value; an E value updated carries
// "%", a Q value stays bare; the strength group always inserts.
TEST(Filtro, AddingConditions) {
  Tabelle t;
  Aggiungi_Condizione(t.fa, {"E1", "1%", ">", "40"}, true, "40%");
  Aggiungi_Condizione(t.fa, {"E1", "1%", ">", "50"}, true, "50%");
  Aggiungi_Condizione(t.fa, {"E1", "1%", "<", "60"}, true, "60%");
  Aggiungi_Condizione(t.fa, {"Q2", "X", ">", "3.1"}, true, "3.1");
  Aggiungi_Condizione(t.fa, {"Q2", "Xold", ">", "3.4"}, true, "3.4");
  Aggiungi_Condizione(t.fa, {"V4", "VF2", ">", "50"}, false, {});
  Aggiungi_Condizione(t.fa, {"V4", "VF2", ">", "50"}, false, {});
  const auto c = Leggi_Condizioni(t.fa);
  ASSERT_EQ(c.size(), 5u);
  EXPECT_EQ(Dati_Filtro(c),
            QStringLiteral("E1|1%|>|50%|#E1|1%|<|60|#Q2|X|>|3.4|#V4|VF2|>|50|#V4|VF2|>|50|#"));
  Elimina_Condizione(t.fa, c[1].id);
  EXPECT_EQ(Leggi_Condizioni(t.fa).size(), 4u);
  Svuota_Condizioni(t.fa);
  EXPECT_TRUE(Leggi_Condizioni(t.fa).empty());
}

TEST(Filtro, ValueListsOfferNumbersInOrderAndNeverADash) {
  Tabelle t;
  BoardStore b;
  riempi(b);
  ASSERT_TRUE(Copia_Board(b, t.tab, forzaFinta()));
  EXPECT_EQ(Valori_Colonna(t.tab, "und"), QStringList({"8", "35", "45", "50", "55", "60", "100"}));
  EXPECT_EQ(Valori_Colonna(t.tab, "q1"),
            QStringList({"1.4", "1.7", "1.85", "2", "2.1", "2.5", "2.9", "4.5"}));
  EXPECT_EQ(Valori_Colonna(t.tab, "VF2").first(), QStringLiteral("50"));
  EXPECT_TRUE(Valori_Colonna(t.tab, "casa; DROP TABLE tabfiltro").isEmpty());
}

// The copy kept in step: a match picked into the board below the last copied one is added
// alone (two lookups per team side, none for the rest); anything else copies the whole board.
// After every step the table holds exactly what a whole copy of the same board gives.
TEST(Filtro, CopyInStepAddsPickedMatchesAndCopiesWholeOtherwise) {
  Tabelle t;
  BoardStore b;
  riempi(b);
  b.resize(10);  // two free rows under the eight matches
  int lookups = 0;
  const ForzaSquadra conta = [&](const QString& k, int c, int l) {
    ++lookups;
    return forzaFinta()(k, c, l);
  };
  PredictionInputsMark marca;
  CopiaBoard copia;
  ASSERT_EQ(copia.copia(b, t.tab, conta, [&] { return marca; }), CopiaBoard::Esito::Intera);

  auto picked = [](const char* casa, int n) {
    RigaBoard r = riga(kPartite[n % 8], n);
    r.casa = QString::fromLatin1(casa);
    return r;
  };
  using E = CopiaBoard::Esito;
  struct Step {
    const char* what;
    std::function<void()> change;
    E esito;
    int lookups;
    QStringList homes;  // the copy's home teams in copy order, after the first seven
  };
  const Step steps[] = {
      {"nothing changed", [] {}, E::Aggiunte, 0, {"Theta"}},
      {"a match picked into the first free row",
       [&] { b.set(8, picked("Iota", 9)); },
       E::Aggiunte,
       6,
       {"Theta", "Iota"}},
      {"a match appended below a free row",
       [&] { b.append(picked("Kappa", 11)); },
       E::Aggiunte,
       6,
       {"Theta", "Iota", "Kappa"}},
      // Between two copied rows: only a whole copy puts it in its place.
      {"the free row between filled",
       [&] { b.set(9, picked("Lambda", 10)); },
       E::Intera,
       11 * 6,
       {"Theta", "Iota", "Lambda", "Kappa"}},
      {"the odds of a copied row typed",
       [&] { b.modifica(1, [](RigaBoard& x) { x.setQuota(0, "2,75"); }); },
       E::Intera,
       11 * 6,
       {"Theta", "Iota", "Lambda", "Kappa"}},
      {"what the strengths are read from",
       [&] {
         marca.session.dateSelezionate = "13/03/2024|";
         b.append(picked("Mu", 12));
       },
       E::Intera,
       12 * 6,
       {"Theta", "Iota", "Lambda", "Kappa", "Mu"}},
      {"the table written by someone else",
       [&] {
         t.tab.Execute("DELETE FROM tabfiltro WHERE casa LIKE '%Alfa'");
         b.append(picked("Nu", 13));
       },
       E::Intera,
       13 * 6,
       {"Theta", "Iota", "Lambda", "Kappa", "Mu", "Nu"}},
      {"a copied row removed",
       [&] {
         b.remove(0);
         b.append(picked("Xi", 14));
       },
       E::Intera,
       13 * 6,
       {"Iota", "Lambda", "Kappa", "Mu", "Nu", "Xi"}},
      {"a match appended after a blank row went",
       [&] {
         b.append(RigaBoard{});
         b.remove(b.size() - 1);
         b.append(picked("Omicron", 15));
       },
       E::Aggiunte,
       6,
       {"Iota", "Lambda", "Kappa", "Mu", "Nu", "Xi", "Omicron"}},
  };
  for (const Step& s : steps) {
    s.change();
    lookups = 0;
    EXPECT_EQ(copia.copia(b, t.tab, conta, [&] { return marca; }), s.esito) << s.what;
    EXPECT_EQ(lookups, s.lookups) << s.what;
    QStringList homes;
    for (Recordset rs = t.tab.OpenRecordset("SELECT casa FROM tabfiltro"); !rs.EOF_();
         rs.MoveNext())
      homes << rs.Field(0).toString().trimmed();
    EXPECT_EQ(homes.mid(7), s.homes) << s.what;
    // Every value as a whole copy of the same board writes it, in the same order.
    Tabelle intera;
    ASSERT_TRUE(Copia_Board(b, intera.tab, forzaFinta()));
    auto righe = [](DbConnection& db) {
      QStringList out;
      for (Recordset rs = db.OpenRecordset("SELECT * FROM tabfiltro"); !rs.EOF_(); rs.MoveNext()) {
        QStringList campi;
        for (int i = 0; i < rs.FieldCount(); ++i) campi << rs.Field(i).toString();
        out << campi.join('|');
      }
      return out;
    };
    EXPECT_EQ(righe(t.tab), righe(intera.tab)) << s.what;
  }
}
