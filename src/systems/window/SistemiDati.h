// What the systems window reads and writes besides its widgets: the championship list of the
// chosen days, the choice of the listed systems over four bands of total odds, the list itself,
// a system's total odds and events, the removal and the addition of an event, the candidates of
// the match manager and the schedule rows a system is loaded from. Every value reaches SQL bound.
#pragma once

#include "platform/Database.h"
#include "schedules/PalinsestiDati.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>

// --- choice of schedules ------------------------------------------------------------------------

// One item of the championship list: a championship over all the chosen days.
struct CampionatoSistemi {
  QString nazione, serie;
  qlonglong idcampionato = 0;
  qlonglong conteggio = 0;
};
// The championships of the chosen days ("yyyy/mm/dd") within the hours, ordered by nation and
// series; `area` names a zone of `zoneid` that limits the list (none found: no limit). No day:
// an empty list and nothing read.
QList<CampionatoSistemi> campionatiSistemi(const QStringList& date, const QString& area,
                                           const FinestraOre& ore);

// --- the systems list ---------------------------------------------------------------------------

// Marks the systems to be listed (`visibile`='SI') over four bands of total odds; N is the number
// of events per system the run asked for, `singoli` whether single signs were asked. A band ends
// when its query finds no system, and also when a pass marks nothing while its step is 0 (the
// threshold would never move).
void Scegli_Sistemi(DbConnection& db, int N, bool singoli);

struct SistemaElencato {
  int sisid = 0;
  double quotatot = 0;
};
// The visible systems, lowest total odds first (equal totals in order of generation).
QList<SistemaElencato> sistemiVisibili(DbConnection& db);

// Recomputes a system's total odds (product of its odds above 1, rounded to 2 decimals, halves
// to even), stores it on every row of the system and returns it (1 for a system without rows).
double Aggiorna_QuotaTot(DbConnection& db, int sisid);
// "#.00": two decimals in the program's number format.
QString formatoQuotaTot(double totale);

// One event of a system as the viewer shows it.
struct EventoSistema {
  QString casa, ospite, segno, quota;  // quota in the program's number format
  qlonglong idcampionato = 0, idcasa = 0, idospite = 0;
};
QList<EventoSistema> eventiSistema(DbConnection& db, int sisid);  // in ascending home-team id
// The board odds column of a sign (14 for "1" … 23 for "12"), nothing for another text.
std::optional<int> colonnaSegno(const QString& segno);

// Takes one event out of a system; true when a row went.
bool togliEvento(DbConnection& db, int sisid, qlonglong idcampionato, qlonglong idcasa,
                 qlonglong idospite);

// --- match manager ------------------------------------------------------------------------------

// The manager's filter: the odds range and, optionally, one sign.
struct FiltroGestione {
  bool quotaAlta = true;  // " quota>=2" when true, " quota<2" otherwise
  QString segno;          // one of the nine signs with a picture, or empty
};
// The nine signs the filter pictures offer.
const QStringList& segniGestione();

struct CandidatoGestione {
  qlonglong idcampionato = 0, idcasa = 0, idospite = 0;
  QString casa, ospite, segno;
  double quota = 0;
  int numero = 0;  // n of the node key: every candidate row read, left out or not
};
struct CampionatoGestione {
  qlonglong idcampionato = 0;
  qlonglong idcasaChiave = 0;          // the home team of the row that stands for the championship
  QList<CandidatoGestione> candidati;  // those left after the system's teams are taken out
};
// Whether any candidate matches the filter.
bool esistonoCandidati(DbConnection& db, const FiltroGestione& filtro);
// The candidates of the filter by championship (ascending id), one per home team (ascending
// odds), without those whose home or away team plays in system `sisid` already.
QList<CampionatoGestione> candidatiGestione(DbConnection& db, const FiltroGestione& filtro,
                                            std::optional<int> sisid);
// Appends the filter's candidate of that championship and home team to system `sisid`, with the
// system's visibility, and recomputes its total; false when there is no such candidate.
bool aggiungiCandidato(DbConnection& db, int sisid, qlonglong idcampionato, qlonglong idcasa,
                       const FiltroGestione& filtro);

// --- loading onto the board ---------------------------------------------------------------------

// A schedule row of a system's event, with the board column of the event's sign.
struct RigaCaricamento {
  RigaPalinsesto riga;
  int colonna = 0;  // 0: the event's sign has no board column
};
struct Caricamento {
  QList<RigaCaricamento> righe;  // ascending home-team id
  int eventi = 0;                // events of the system
  int nonTrovati = 0;            // events without a schedule row on the chosen days
};
// The schedule row (from `db`) of every event on the chosen days, found by championship, home
// and away ids: the first stored when the match stands in several schedules; each row carries
// the sign of its own event.
Caricamento righeSistema(DbConnection& db, const QList<EventoSistema>& eventi,
                         const QStringList& date);
