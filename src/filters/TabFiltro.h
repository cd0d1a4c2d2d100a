// The filter's two in-memory tables: `filtroapplicato`, the current conditions in the order they
// were entered, and `tabfiltro`, the copy of the match board that every application of the
// filter reads. The board is never narrowed in place: applying the conditions gives the rows of
// the copy that meet them, in copy order, and the board is refilled with those.
//
// Every value from the board or from a condition reaches SQL as a bound parameter; the copy is
// one prepared INSERT in one transaction, so a failing row leaves the previous copy whole.
#pragma once

#include "core/BoardChanges.h"
#include "core/BoardStore.h"
#include "core/PredictionInputsMark.h"
#include "filters/Condizioni.h"
#include "platform/Database.h"

#include <QHash>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

// Creates `filtroapplicato` in `fa` and `tabfiltro` (dropped first) with its indexes in `tab`.
void Crea_Tabelle_Filtro(DbConnection& fa, DbConnection& tab);

// A team's strength for the copy: key (`IDSpecial`), colonna 0 at home, 1 away, 2 overall; lato
// 1 the home team, 2 the away team.
using ForzaSquadra = std::function<double(const QString& idSpecial, int colonna, int lato)>;
// The program's lookup, on the shared prediction session, letting no window event run; each
// one made serves one copy.
ForzaSquadra Forza_Da_Lookup();

// `FF_Salva_Dati_Memory`'s data step: replaces the copy by the board's rows that have both
// teams, in board order. A board whose first row lacks a team is not copied (false) and the
// previous copy stays; so does it when a row fails (the error goes to the caller).
bool Copia_Board(const BoardStore& board, DbConnection& tab, const ForzaSquadra& forza);

// `Copia_Board` kept in step with the board it copied. It remembers that copy, and when since
// then the board only gained complete matches below its last copied one (a match picked into
// the board's free row, say), with the same strengths to read and nobody else writing the
// table, it adds those rows alone; otherwise it copies the whole board again. Either way the
// table ends as a whole copy would leave it. `marca` tells what the strength lookup reads: a
// lookup must read nothing it does not cover (the program's reads the session and the two
// files the mark follows). An error leaves the previous copy and the next copy whole.
class CopiaBoard {
 public:
  enum class Esito { NonCopiata, Intera, Aggiunte };
  Esito copia(BoardStore& board, DbConnection& tab, const ForzaSquadra& forza,
              const std::function<PredictionInputsMark()>& marca);

 private:
  QPointer<BoardChanges> cambiate_;  // the board's changes since the last copy
  std::optional<PredictionInputsMark> marca_;
  quint64 tabStamp_ = 0;     // the table as this copy left it
  int ultimaCompleta_ = -1;  // the last board row with both teams at the last copy
};

// The current conditions, in entry order.
std::vector<Condizione> Leggi_Condizioni(DbConnection& fa);
// Replaces the current conditions by these (they must be valid: callers check first).
void Sostituisci_Condizioni(DbConnection& fa, const std::vector<Condizione>& condizioni);
void Svuota_Condizioni(DbConnection& fa);
void Elimina_Condizione(DbConnection& fa, qint64 id);
// Adds a condition; with `aggiorna` an existing one of the same code and operator takes the new
// value (stored as `valoreAggiornato`) instead.
void Aggiungi_Condizione(DbConnection& fa, const Condizione& c, bool aggiorna,
                         const QString& valoreAggiornato);

// A team's flag code for a refilled row: the nation of its key, then the nation's flag (or the
// national team's). Kept per key and name while the copy stands.
class CacheBandiere {
 public:
  using Cerca = std::function<QString(const QString& idSpecial, const QString& squadra)>;
  explicit CacheBandiere(Cerca cerca = {});
  QString sigla(const QString& idSpecial, const QString& squadra);
  void svuota() { mappa_.clear(); }

 private:
  Cerca cerca_;
  QHash<QString, QString> mappa_;
};

// The rows of the copy that meet the conditions, in copy order, as board rows (numbered from 1,
// flags from the cache, no bets).
std::vector<RigaBoard> Righe_Filtrate(DbConnection& tab, const FiltroSql& filtro,
                                      CacheBandiere& bandiere);

// The distinct values of a column of the copy for a value box's list, in order; "-" and empty
// percentages are never offered. `colonna` is a value-list column of the condition groups.
QStringList Valori_Colonna(DbConnection& tab, const QString& colonna);
