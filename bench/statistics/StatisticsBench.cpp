// The championship grid's figures over a `calendario` of 100,000 played matches in 180
// championships (an encrypted file), against the per-championship queries run through the raw
// SQLite C API on the same connection; the team grid (20 teams of one championship) and the
// standings of a match. Prints the times and the ratio of each to its raw baseline.
#include "statistics/Campionati.h"
#include "statistics/Stats.h"
#include "statistics/widgets/Form2.h"
#include "statistics/widgets/Tabellone.h"

#include "core/Connections.h"
#include "core/Schema.h"
#include "core/Texts.h"
#include "platform/widgets/FlexGrid.h"
#include "platform/widgets/MsgBox.h"

#include "../BenchOutput.h"
#include "../FixtureCampionati.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <sqlcipher/sqlite3.h>

#include <cstdio>
#include <random>

namespace {

constexpr int kChampionships = 180;
constexpr int kMatches = 100000;
constexpr int kTeams = 20;

// Fills the fixture file with 100,000 matches, then one nation row per championship and one
// standings row and one strength row per team. All of it goes through the two transactions opened
// below and is committed once at the end.
void buildFile(const QString& folder) {
  fixture::creaFile(folder);
  // The fixed seed gives the same goals and pairings on every run, so figures from different runs
  // work on identical data.
  std::mt19937 rng(20240315);
  std::uniform_int_distribution<int> goals(0, 4);
  DbTransaction t(Db_Pub());
  DbTransaction tRes(Db_Res());  // one commit for the strengths too, not one per row
  for (int m = 0; m < kMatches; ++m) {
    // Matches are dealt to championships in turn. 100,000 = 180 × 555 + 100, so championships 0 to
    // 99 get 556 matches and the rest get 555.
    const int c = m % kChampionships;
    // Team ids are the championship times 100 plus 0 to 19, for example 700 to 719 for
    // championship 7. Since kTeams is below 100, the ranges of different championships never
    // overlap.
    const int home = c * 100 + int(rng() % kTeams), away = c * 100 + int(rng() % kTeams);
    const int g1 = goals(rng), g2 = goals(rng);
    // Nation is c / 3 and series is c % 3, giving 60 nations with three series each. Championship
    // 7, for example, is NAZIONE 2, S1.
    fixture::aggiungiPartita({.nazione = QStringLiteral("NAZIONE %1").arg(c / 3),
                              .serie = QStringLiteral("S%1").arg(c % 3),
                              .giorno = m % 300,
                              .campionato = c,
                              .idCasa = home,
                              .idOspite = away,
                              .gol = std::pair(g1, g2),
                              .girone = QStringLiteral("NORMALE")});
  }
  for (int c = 0; c < kChampionships; ++c) {
    // A nation's name appears in three rows, one for each series.
    Db_Pub().Execute(QStringLiteral("INSERT INTO nazioni (nazione, nazioneuk, serie, sigla) VALUES (?,?,?,'IT')"),
                     {QStringLiteral("NAZIONE %1").arg(c / 3), QStringLiteral("NATION %1").arg(c / 3), QStringLiteral("S%1").arg(c % 3)});
    for (int i = 0; i < kTeams; ++i) {
      // Points fall from 60 for team 0 to 41 for team 19, so the standings order follows the team
      // index.
      const int id = c * 100 + i;
      // Every count filled: a standings row with an empty count stops the standings fill.
      Db_Pub().Execute(
          QStringLiteral(
              "INSERT INTO tabellone (nazione, serie, squadra, punti, idcampionato, idsquadra, "
              "fase,"
              " girone, annocampionato, vintec, paric, persec, fattic, subitic, vintef, parif,"
              " persef, fattif, subitif, vintet, parit, perset, fattit, subitit, disputate)"
              " VALUES (?,?,?,?,?,?,'REGOLARE','NORMALE','2023/2024',5,3,2,15,9,4,3,3,12,11,9,6,5,"
              "27,20,20)"),
          {QStringLiteral("NAZIONE %1").arg(c / 3), QStringLiteral("S%1").arg(c % 3),
           QStringLiteral("TEAM %1").arg(id), 60 - i, c, id});
      // IDSpecial takes the form "championship-team", such as "7-703", which is the key the
      // standings of a match are asked for in main. The strength rises with the index, from 50 to
      // 69.
      Db_Res().Execute(QStringLiteral("INSERT INTO vfcalcio (IDCampionato, IDSquadra, IDSpecial, Squadra, Nazione, Serie, VF)"
                                      " VALUES (?,?,?,?,?,?,?)"),
                       {c, id, QStringLiteral("%1-%2").arg(c).arg(id), QStringLiteral("TEAM %1").arg(id),
                        QStringLiteral("NAZIONE %1").arg(c / 3), QStringLiteral("S%1").arg(c % 3), 50 + i});
    }
  }
  t.commit();
  tRes.commit();
}

// The per-championship query of a type-3 count, read row by row through the raw C API.
double rawChampionships(const std::vector<Campionato>& elenco) {
  // Times the whole loop in milliseconds. It prepares the statement once, then binds, steps and
  // resets it for each championship.
  QElapsedTimer t;
  t.start();
  sqlite3_stmt* st = nullptr;
  sqlite3_prepare_v2(Db_Pub().handle(), "SELECT segnoc,segno1t,gol1c,gol2c FROM calendario WHERE nazionec=? AND seriec=?",
                     -1, &st, nullptr);
  long long somma = 0;
  for (const Campionato& c : elenco) {
    const QByteArray n = c.nazione.toUtf8(), s = c.serie.toUtf8();
    // SQLITE_TRANSIENT makes SQLite copy the text, so the bound value does not depend on the
    // QByteArray outliving the step.
    sqlite3_bind_text(st, 1, n.constData(), n.size(), SQLITE_TRANSIENT);
    sqlite3_bind_text(st, 2, s.constData(), s.size(), SQLITE_TRANSIENT);
    while (sqlite3_step(st) == SQLITE_ROW) somma += sqlite3_column_int(st, 2) + sqlite3_column_int(st, 3);
    // Reset lets the same prepared statement be bound again for the next championship without
    // preparing it anew.
    sqlite3_reset(st);
  }
  sqlite3_finalize(st);
  // Keeps the summed goals alive so the reads cannot be dropped as unused.
  benchmark::DoNotOptimize(somma);
  return t.nsecsElapsed() / 1e6;
}

// The raw baseline of the team grid: for each of the 20 teams of championship c, every match where
// it plays at home or away, summing the home goals.
double rawTeams(int c) {
  QElapsedTimer t;
  t.start();
  sqlite3_stmt* st = nullptr;
  sqlite3_prepare_v2(Db_Pub().handle(), "SELECT segnoc,segno1t,gol1c,gol2c,idsq1 FROM calendario WHERE (idsq1=? OR idsq2=?)",
                     -1, &st, nullptr);
  long long somma = 0;
  for (int i = 0; i < kTeams; ++i) {
    sqlite3_bind_int(st, 1, c * 100 + i);
    sqlite3_bind_int(st, 2, c * 100 + i);
    while (sqlite3_step(st) == SQLITE_ROW) somma += sqlite3_column_int(st, 2);
    sqlite3_reset(st);
  }
  sqlite3_finalize(st);
  benchmark::DoNotOptimize(somma);
  return t.nsecsElapsed() / 1e6;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  benchout::Arguments args(argc, argv);
  Inizializza_Testi();
  // A failing step would wait on its box: it is answered No and printed with the figures.
  msgbox_hook::install([](const MsgRecord&) { return MsgResult::No; });
  QTemporaryDir dir;
  buildFile(dir.path());

  // The championship grid's figures, and the grid itself filled in the window.
  const std::vector<Campionato> elenco = Elenco_Campionati();
  QElapsedTimer t;
  t.start();
  // The single-pass figures are compared below by index with elenco. This relies on two calls to
  // Elenco_Campionati returning the championships in the same order.
  const std::vector<EsitoCampionato> esiti = Statistiche_Campionati(Elenco_Campionati(), true);
  const double figures = t.nsecsElapsed() / 1e6;
  bool uguali = true;
  // A step of 37 checks indices 0, 37, 74, 111 and 148, which is five of the 180 championships.
  for (size_t i = 0; i < elenco.size(); i += 37) {
    Stats s;
    s.Statistiche(QString(), 3, true, elenco[i].nazione, elenco[i].serie);
    uguali = uguali && s.S_1 == esiti[i].stats.S_1 && s.S_Over == esiti[i].stats.S_Over && s.S_Tot == esiti[i].stats.S_Tot;
  }
  const double raw = rawChampionships(elenco);
  Form2 w;
  t.restart();
  w.Inizializza_GridNaz(QString(), QString(), QString());
  const double grid = t.nsecsElapsed() / 1e6;

  t.restart();
  Db_Pub().Execute(QStringLiteral("SELECT 1"));
  const QString campionato = elenco[7].nazione, serie = elenco[7].serie;
  w.Naz_Sce = campionato;
  w.Ser_Sce = serie;
  // The timer is restarted here, so neither the query above nor the choice of championship counts
  // in the team-grid time.
  t.restart();
  w.Inizializza_GridStatSq(2);
  const double teams = t.nsecsElapsed() / 1e6;
  // Queries teams 700 to 719, the ids that buildFile gave championship 7.
  const double rawT = rawTeams(7);

  Tabellone tab;
  t.restart();
  // The key and the team name follow the formats written in buildFile, so team 710 of championship
  // 7 is found.
  tab.Inizializza_Tabellone(QStringLiteral("7-703"), QStringLiteral("TEAM 710"), true);
  const double match = t.nsecsElapsed() / 1e6;

  std::printf("championships: %zu, matches: %d, grid rows: %d, figures equal to the per-championship count: %s\n",
              elenco.size(), kMatches, w.GridNaz->rows() - 1, uguali ? "yes" : "NO");
  std::printf("championship figures (one pass)  %8.1f ms   raw per-championship queries %8.1f ms   ratio %.2f\n", figures,
              raw, figures / raw);
  std::printf("championship grid filled         %8.1f ms   (target < 1500 ms)\n", grid);
  std::printf(
      "team grid (%d teams)             %8.1f ms   raw team queries %8.1f ms   ratio %.2f   "
      "(target < 150 ms)\n",
      w.GridStatSq->rows() - 1, teams, rawT, teams / rawT);
  std::printf("standings of a match             %8.1f ms   (target < 150 ms), %d rows\n", match,
              tab.MSFlexGrid1->rows() - 1);
  // Lists the boxes the hook answered, so a failing step shows up after the figures.
  for (const MsgRecord& box : msgbox_hook::recorded())
    std::printf("ERROR BOX: %s\n", qPrintable(box.text));
  return 0;
}
