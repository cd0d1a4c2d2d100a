// The grid's rows, the goal tokens, the rating of a bet at the current score, the events of a
// match, the dates to choose from and the team columns' width.
#include "live/GrigliaLive.h"

#include "core/Locale.h"

#include <gtest/gtest.h>

#include <random>

namespace {

RigaLive partita(const QString& casa, const QString& token = {}, qlonglong lega = 10, const QString& minuto = "37") {
  RigaLive r;
  r.nazionec = "ITALIA";
  r.seriec = "SERIE A";
  r.orac = "15:00";
  r.minuto = minuto;
  r.sq1c = casa;
  r.sq2c = casa + "2";
  r.gol1c = "1";
  r.gol2c = "0";
  r.messaggio = token.isEmpty() ? QString() : token + "|12|A. Rossi";
  r.idLega = lega;
  r.idcampionato = QString::number(lega);
  return r;
}

std::vector<int> marcate(const GrigliaLive& g) {
  std::vector<int> v;
  for (size_t i = 0; i < g.righe.size(); ++i)
    if (!g.righe[i].celle[9].isEmpty()) v.push_back(int(i));
  return v;
}

}  // namespace

TEST(GrigliaLive, GoalTokensMarkOnlyNewGoals) {
  UltimiGol gol;
  // A new window: the first token finds nothing gathered yet; the second is new; the third not.
  GrigliaLive g = Costruisci_Griglia_Live({partita("A", "A"), partita("B", "B"), partita("C", "A")}, gol, {});
  ASSERT_EQ(g.righe.size(), 4u);  // one league row and three matches
  EXPECT_EQ(marcate(g), std::vector<int>{2});
  EXPECT_TRUE(g.visGol);
  EXPECT_EQ(g.righe[2].celle[9], "B");
  EXPECT_TRUE(g.righe[2].golCasa);  // the token is the home team's name
  EXPECT_FALSE(g.righe[2].golOspite);
  // The same tokens again: nothing is new, and the kept text does not grow.
  const QString prima = gol.testo();
  g = Costruisci_Griglia_Live({partita("A", "A"), partita("B", "B"), partita("C", "A")}, gol, {});
  EXPECT_TRUE(marcate(g).empty());
  EXPECT_FALSE(g.visGol);
  EXPECT_EQ(gol.testo(), prima);

  // Part of an earlier token, or spanning two, is not new; a case-only difference is new but
  // marks no team.
  g = Costruisci_Griglia_Live({partita("Roma", "Roma"), partita("Rom", "Rom"), partita("X", "AB")}, gol, {});
  EXPECT_EQ(marcate(g), std::vector<int>{1});
  g = Costruisci_Griglia_Live({partita("Lazio", "lazio")}, gol, {});
  ASSERT_EQ(marcate(g), std::vector<int>{1});
  EXPECT_FALSE(g.righe[1].golCasa);
  EXPECT_FALSE(g.righe[1].golOspite);
  // The away team's name marks the away cell.
  g = Costruisci_Griglia_Live({partita("Inter", "Inter2")}, gol, {});
  EXPECT_TRUE(g.righe[1].golOspite);
}

TEST(GrigliaLive, TokenListStaysBoundedWithoutAnnouncingAGoalTwice) {
  UltimiGol gol(64);
  Costruisci_Griglia_Live({partita("Primo", "Primo")}, gol, {});
  // A long session: every fill brings new teams, one match stays on the table throughout.
  for (int i = 0; i < 200; ++i) {
    const QString nuovo = QString("Squadra%1").arg(i);
    const GrigliaLive g = Costruisci_Griglia_Live({partita("Fissa", "Fissa"), partita(nuovo, nuovo)}, gol, {});
    EXPECT_EQ(g.righe[1].celle[9], i == 0 ? "Fissa" : "") << i;  // announced once only
    EXPECT_EQ(g.righe[2].celle[9], nuovo) << i;
    EXPECT_LE(gol.testo().size(), 64 + nuovo.size() + 5);
  }
}

TEST(GrigliaLive, NewTokenIsOneFoundNowhereInTheKeptText) {
  // Short tokens of three letters, so that parts of tokens and tokens spanning two come up
  // often; a small limit, so that the kept text is cut down again and again.
  std::mt19937 rng(7);
  UltimiGol gol(40);
  bool letto = false;
  int nuovi = 0, vecchi = 0;
  for (int fill = 0; fill < 300; ++fill) {
    for (int i = 0; i < 6; ++i) {
      QString token;
      for (int n = 1 + int(rng() % 4); n > 0; --n) token += QChar(u"abc\u00E8"[rng() % 4]);
      const bool atteso = letto && !gol.testo().contains(token);
      letto = true;
      ASSERT_EQ(gol.leggi(token), atteso)
          << fill << " " << qPrintable(token) << " in " << qPrintable(gol.testo());
      (atteso ? nuovi : vecchi) += 1;
    }
    gol.fineLettura();
  }
  EXPECT_GT(nuovi, 50);
  EXPECT_GT(vecchi, 50);
}

TEST(GrigliaLive, LeagueAndMatchRows) {
  // Ten matches in three championships: thirteen rows.
  std::vector<RigaLive> righe;
  for (int i = 0; i < 10; ++i) righe.push_back(partita(QString("T%1").arg(i), {}, i < 4 ? 1 : i < 7 ? 2 : 3));
  const GrigliaLive g = Costruisci_Griglia_Live(righe, *std::make_unique<UltimiGol>(), [](const QString& n) {
    return n == "ITALIA" ? QString("IT") : QString("noflag");
  });
  EXPECT_EQ(g.righe.size(), 13u);
  EXPECT_EQ(g.partite, 10);
  EXPECT_TRUE(g.righe[0].lega);
  EXPECT_EQ(g.righe[0].sigla, "IT");
  for (int c = 0; c <= 8; ++c) EXPECT_EQ(g.righe[0].celle[size_t(c)], "    ITALIA - SERIE A");
  EXPECT_EQ(g.righe[0].celle[9], "");

  // One championship whose rows are not together gets a heading for each run (ids are 64-bit).
  const GrigliaLive h = Costruisci_Griglia_Live(
      {partita("A", {}, 5000000000LL), partita("B", {}, 7), partita("C", {}, 5000000000LL)}, *std::make_unique<UltimiGol>(), {});
  EXPECT_EQ(h.righe.size(), 6u);

  // Columns of a match row.
  RigaLive r = partita("Roma");
  r.gol1pt = "1";
  r.gol2pt = "";  // a Null reads as empty
  r.gol1c = "1";
  r.gol2c = "1";
  r.golet = "2-1";
  r.golpen = "4-3";
  r.scelta = "X";
  r.quota = "3,10";
  r.idcasa = "7";
  r.idospite = "8";
  r.events = "goal|12|A|x|casa|1-0#";
  struct Case { const char* minuto; const char* col2; const char* col6; };
  const Case cases[] = {{"37", "37°", "1 - 1"},         {"1°T", "1°T", "1 - 1"},      {"FINE", "FINE", "1 - 1"},
                        {"", "", "1 - 1"},              {"Suppl.", "Suppl.", "1 - 1 (2-1)"},
                        {"FINE(R)", "FINE(R)", "1 - 1 (4-3)"}};
  for (const Case& c : cases) {
    r.minuto = QString::fromUtf8(c.minuto);
    UltimiGol gol;
    const auto celle = Costruisci_Griglia_Live({r}, gol, {}).righe[1].celle;
    EXPECT_EQ(celle[2], QString::fromUtf8(c.col2));
    EXPECT_EQ(celle[6], QString::fromUtf8(c.col6));
    EXPECT_EQ(celle[5], "1 - ");
    const QStringList resto = {celle[0], celle[1], celle[3], celle[4], celle[7], celle[8], celle[10], celle[11], celle[12], celle[13]};
    EXPECT_EQ(resto, (QStringList{"SERIE A", "15:00", "Roma", "Roma2", "X", "3,10", "10", "7", "8", r.events}));
  }
}

TEST(GrigliaLive, BetRatedAtTheCurrentScore) {
  struct Case { const char* minuto; const char* punteggio; const char* scelta; int atteso; };  // -1: not rated
  const Case cases[] = {
      {"37°", "1 - 1", "UND", 1},     {"37°", "2 - 1", "UND", 0},     {"1°T", "0 - 0", "X", 1},
      {"FINE", "10 - 9", "1", 1},     {"FINE", "10 - 9", "1-X", 1},   {"FINE", "10 - 9", "X-2", 0},
      {"FINE", "2 - 1", "X-2", 0},    {"FINE", "1 - 1", "X-2", 1},
      {"Suppl.", "2 - 2 (4 - 3)", "X", 1}, {"FINE(R)", "2 - 2 (4-3)", "1", 0},
      {"37°", "1 - 0", "NoG", 1},     {"37°", "1 - 1", "GOL", 1},     {"37°", "1 - 1", "1-2", 0},
      {"37°", "1 - 1", "ZZ", 0},      {"37°", "1 - 1", "", -1},       {"Rigori...", "1 - 1", "X", -1},
      {"Abban.", "1 - 1", "X", -1},   {"", " - ", "X", -1},           {"Postic.", " - ", "1", -1},
      {"    ITALIA - SERIE A", "    ITALIA - SERIE A", "    ITALIA - SERIE A", -1},
  };
  for (const Case& c : cases) {
    const auto e = Esito_Cella_Live(QString::fromUtf8(c.minuto), c.punteggio, c.scelta);
    EXPECT_EQ(e ? int(*e) : -1, c.atteso) << c.minuto << " " << c.punteggio << " " << c.scelta;
  }
  EXPECT_EQ(Stato_Minuto("37"), StatoPartita::InCorso);
  EXPECT_EQ(Stato_Minuto("Rigori..."), StatoPartita::InCorso);
  EXPECT_EQ(Stato_Minuto("Suppl."), StatoPartita::Finita);
  EXPECT_EQ(Stato_Minuto("Abban."), StatoPartita::Altro);
  EXPECT_EQ(Stato_Minuto("0"), StatoPartita::Altro);
}

TEST(GrigliaLive, EventsOfAMatch) {
  const EventiPartita e = Leggi_Eventi(
      "goal|12|A. Rossi||casa|1-0#yellowcard|30|B. Neri||ospite|1-0#goal|55|A. Rossi||casa|2-0#", "c.rosso", "c.giallo");
  ASSERT_EQ(e.eventi.size(), 3u);
  EXPECT_FALSE(e.nessunDettaglio);
  EXPECT_TRUE(e.eventi[0].casa);
  EXPECT_EQ(e.eventi[0].figura, "EV-GOAL");
  EXPECT_EQ(e.eventi[0].minuto, "12°");
  EXPECT_FALSE(e.eventi[1].casa);
  EXPECT_EQ(e.eventi[1].tipo, "c.giallo");
  EXPECT_EQ(e.eventi[1].figura, "EV-YELLOWCARD");
  EXPECT_EQ(e.eventi[2].minuto, "55°");
  EXPECT_EQ(e.eventi[2].esito, "2-0");

  const EventiPartita vuoto = Leggi_Eventi("", "c.rosso", "c.giallo");
  EXPECT_TRUE(vuoto.nessunDettaglio);
  ASSERT_EQ(vuoto.eventi.size(), 1u);
  EXPECT_EQ(vuoto.eventi[0].tipo, "");
  EXPECT_EQ(vuoto.eventi[0].minuto, "");

  EXPECT_EQ(Leggi_Eventi("goal|1|A||casa|1-0", "r", "g").eventi.size(), 0u);  // no "#": no record
  const EventiPartita altri = Leggi_Eventi("goal|1|A||Casa|0-1#var| |B#redcard|80|C||casa|0-1#", "c.rosso", "c.giallo");
  ASSERT_EQ(altri.eventi.size(), 3u);
  EXPECT_FALSE(altri.eventi[0].casa);  // "Casa" is not "casa"
  EXPECT_EQ(altri.eventi[1].figura, "");
  EXPECT_EQ(altri.eventi[1].minuto, " ");  // a blank minute shows no "°"
  EXPECT_EQ(altri.eventi[2].tipo, "c.rosso");
  EXPECT_EQ(altri.eventi[2].figura, "EV-REDCARD");
}

TEST(GrigliaLive, DatesAndTeamColumns) {
  const QStringList d = Date_Live(QDate(2025, 3, 15));
  ASSERT_EQ(d.size(), 30);
  EXPECT_EQ(d.first(), LocaleService::formatDate(QDate(2025, 3, 15)));
  EXPECT_EQ(d.last(), LocaleService::formatDate(QDate(2025, 2, 14)));
  EXPECT_EQ(Larghezza_Squadre(12000), 2765);
  EXPECT_EQ(Larghezza_Squadre(11460), 2495);
  EXPECT_EQ(Larghezza_Squadre(5000), 2495);
  EXPECT_EQ(Larghezza_Squadre(11461), 2496);  // 2495.5 to the even number
  EXPECT_EQ(Larghezza_Squadre(11463), 2496);  // 2496.5 to the even number
}
