// The live table `risultatigiorno` as the live-score window reads and marks it: the visibility
// pass of the phase tabs, the league ticks and the two view options (it also copies the slip's
// bets into the rows), the rows of the live date and the day before, the league list, and the
// count of the slip's bets won and lost. Every value from the board, the slip or the server
// reaches SQL bound; the SQL text is the program's own.
#pragma once

#include <QList>
#include <QString>

#include <vector>

class BoardStore;
class DbConnection;
class SchedinaStore;

// The phase condition of a tab (0 "In corso", 1 "Finiti", 2 "Prossimi", 3 "Tutti"): fixed SQL.
QString Get_QryFaseScelta(int fase);

struct FiltriLive {
  int fase = 0;
  bool pali = false;     // only the matches of the board ("Visualizza solo incontri caricati")
  bool giocate = false;  // only the matches of the slip ("Visualizza solo incontri selezionati")
  QList<qlonglong> legheSpente;  // championship ids of the leagues not ticked
};

// Marks `visual` ('SI' shown, 'NO' league off), `scelta` and `quota` of the rows. True when
// the notice for boards or slips made without championship ids must be shown.
bool Passo_Visibilita(DbConnection& db, const FiltriLive& filtri, const BoardStore& board,
                      const SchedinaStore& schedina);

// One row of the live table as the grid shows it; a Null reads as empty text.
struct RigaLive {
  QString nazionec, seriec, orac, minuto, sq1c, sq2c;
  QString gol1pt, gol2pt, gol1c, gol2c, golet, golpen, scelta, quota, messaggio, events;
  QString idcampionato, idcasa, idospite;  // as stored, for the hidden columns
  qlonglong idLega = 0;                    // the championship id as a number (0 for none)
};

// The rows marked 'SI' dated `dataLive` ("yyyy/mm/dd") or the day before, ordered by nation,
// series, time and home team.
std::vector<RigaLive> Righe_Live(DbConnection& db, const QString& dataLive);

struct LegaLive {
  QString nazionec, seriec;
  qlonglong id = 0;
};
// The leagues of every row of the live date and the day before, by nation and series.
std::vector<LegaLive> Leghe_Live(DbConnection& db, const QString& dataLive);

// The five counters of the slip check.
struct ContatoriLive {
  int viCorso = 0, peCorso = 0, viFine = 0, peFine = 0, totale = 0;
  bool operator==(const ContatoriLive&) const = default;
};
// Every bet of the slip against its live row (by championship id and home team id), counted
// won or lost among running and among finished matches; `totale` is the slip's row count.
ContatoriLive VerificaEsitiLIVE(DbConnection& db, const SchedinaStore& schedina);
