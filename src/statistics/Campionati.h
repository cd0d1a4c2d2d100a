// The queries of the championship statistics window and of the standings control: the list of
// championships with their flags and outcome figures, the standings of a championship, the
// phases and groups a team played in, the months and teams of a championship and its fixtures.
// Every name and id reaches SQL as a bound value (a nation, series, phase or team with an
// apostrophe is found as stored). Failures go back to the caller (DbError, HelperError).
#pragma once

#include "platform/Database.h"
#include "statistics/Stats.h"

#include <QString>
#include <QStringList>

#include <vector>

// --- the championship grid -------------------------------------------------------------------

struct Campionato {
  QString nazione;  // Italian name, upper case, as `calendario` names it
  QString serie;    // upper case
  QString sigla;    // flag code: "IT" unless `nazioni` gives one
};

// One per nation and series of `nazioni`, in the table's grouped order. `nazioniConfronto`
// non-empty restricts the list to those nations (a blank names no nation).
std::vector<Campionato> Elenco_Campionati(const QStringList& nazioniConfronto = {});

// The outcome figures of one championship, as `Stats::Statistiche` type 3 gives them; a count
// that failed keeps the failure's number and description instead.
struct EsitoCampionato {
  Stats stats;
  bool errore = false;
  int numero = 0;
  QString descrizione;
};
// Every championship's figures from one pass over `calendario`: equal, championship by
// championship, to a type-3 `Statistiche` call with its nation and series.
std::vector<EsitoCampionato> Statistiche_Campionati(const std::vector<Campionato>& campionati, bool Percentuale);

// --- the standings --------------------------------------------------------------------------

// The standings rows of a championship, by group and then by points (highest first); with a
// phase and group both given only those.
Recordset Righe_Tabellone(const QString& nazione, const QString& serie, const QString& fase = QString(),
                          const QString& girone = QString());
// The groups of those rows; `soloGironi` leaves out "NORMALE" (a championship without groups).
int Conta_Gironi(const QString& nazione, const QString& serie, bool soloGironi, const QString& fase = QString(),
                 const QString& girone = QString());
// Every team of the championship by points, in one list.
Recordset Righe_Tabellone_Unica(const QString& nazione, const QString& serie);
// The phases and groups in which the team of the key played at least one match of its
// championship: nazionec, seriec, fase, girone, idcampionato.
Recordset Fasi_Gironi_Squadra(const QString& idSpecial);
// A title row's caption for the standings of a match (texts 2045 and 2046 passed in).
QString Didascalia_Girone(const QString& nazione, const QString& serie, const QString& fase, const QString& girone,
                          const QString& anno, const QString& t2045, const QString& t2046);

// --- the fixtures -----------------------------------------------------------------------------

// Months with fixtures of the championship: xmese ("01".."12"), xanno, by year then month.
Recordset Mesi_Calendario(const QString& nazione, const QString& serie);
// The month code of a month entry: month × 10000 + year; and back to "MM" and "yyyy".
int Codice_Mese(const QString& xmese, const QString& xanno);
void Mese_Da_Codice(int codice, QString& mese, QString& anno);
// The month entry's text: three letters of the month's name, upper case, a blank, two digits
// of the year ("MAR 24").
QString Testo_Mese(int mese, int anno);
// The teams of the championship's standings, by name (one per standings row).
QStringList Squadre_Calendario(const QString& serie, const QString& nazione);
// The fixtures of a month of the championship, and of a team (any championship), by date: date,
// home, away, half-time result, final result, sign, group.
Recordset Incontri_Mese(const QString& nazione, const QString& serie, const QString& mese, const QString& anno);
Recordset Incontri_Squadra(const QString& squadra);

// --- the team grid ----------------------------------------------------------------------------

// The standings rows of the championship, in the order the database returns them.
Recordset Squadre_Statistiche(const QString& nazione, const QString& serie);

// --- the window's nation lists ------------------------------------------------------------------

// One `nazione` per nation of `nazioni`, in the table's grouped order.
QStringList Nazioni_Elenco();
// The number of standings rows of a championship.
int Conta_Tabellone(const QString& nazione, const QString& serie);
