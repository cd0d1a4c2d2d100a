// What the nation and competition pickers, the zone selector and the calendar read from the
// databases. Every value from outside (a name picked or typed, a date, an hour) reaches SQL as a
// bound parameter; the SQL text is the program's own. Database errors go to the caller.
#pragma once

#include "platform/Database.h"

#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>

// --- nations (velmopub.db `nazioni`) --------------------------------------------------------

// The nations of the nation picker, one row a nation, by name; no world, continental or
// European competition.
Recordset Nazioni_Picker();
// The international selections of the nation picker (the European under-21 championship).
Recordset Nazioni_Internazionali();
int Conta_Nazioni_Internazionali();
// The international competitions (world, "CHAMP…", "UEFA…"), one row a competition; by name
// when `ordinate`.
Recordset Competizioni(bool ordinate);
// The series rows of one competition, by series.
Recordset Serie_Competizione(const QString& nazione);
// Whether the nation is in the picker's list.
bool Nazione_Elencata(const QString& nazione);

// --- teams ---------------------------------------------------------------------------------

// The teams of a nation's series in velmores.db `vfcalcio`, by name.
Recordset Squadre_Serie(const QString& nazione, const QString& serie);
// One row per series of a nation in `vfcalcio`, by series.
Recordset Serie_Nazione(const QString& nazione);
// One row per series of a nation in `vfcalcio` (serie, squadra, idcampionato), as stored.
Recordset Serie_Nazione_Ricerca(const QString& nazione);
// The `vfcalcio` rows (nazione, serie, squadra) whose team name starts with `prefisso` (taken
// literally: % and _ match only themselves), of one nation when `nazione` is not empty; the
// friendlies never; by nation and series.
Recordset Squadre_Per_Prefisso(const QString& prefisso, const QString& nazione);
// The teams of a competition's group in velmopub.db `tabellone`, by name.
Recordset Squadre_Tabellone(const QString& nazione, const QString& serie);

// `LIKE` pattern matching the names that begin with `prefix` ("%", "_" and "\" taken
// literally; the statement says ESCAPE '\').
QString likePrefix(const QString& prefix);

// --- zones (velmores.db `zoneid`) and schedule counts ----------------------------------------

// A zone of `zoneid` with the championships stored under its name.
struct ZonaCampionati {
  QString area;          // the zone's name (empty for rows without one)
  QList<QVariant> ids;   // `idcampionato` of the rows with that name, in storage order (no Null)
  qlonglong areaid = 0;  // `areaid` of the last of those rows (0 when there are none)
};
// One entry per zone name (rows without a name form one zone of their own), in the order of
// the id of the zone's last row, then of the name. One pass over `zoneid`: a zone list used to
// read the table once for the names and once more for each zone.
QList<ZonaCampionati> Zone_Con_Campionati();
// Rows of `palinsesti` (the in-memory copy of velmo.db when it is open, else the file) for the
// dates ("yyyy/mm/dd" texts; at least one), within the hours daOra to aOra (inclusive, on the
// hour part of `orac`; none is no bound), and of the championships `ids` when there are any.
qlonglong Conta_Palinsesti(const QStringList& date, const std::optional<double>& daOra,
                           const std::optional<double>& aOra, const QList<QVariant>& ids = {});

// The same rows counted per championship, read once for many sets of championships (the
// zones): `idcampionato` and its count, one entry per value.
struct ContiPerCampionato {
  // Rows per championship id: whole-number ids by number, any other value by its typed text.
  QHash<qlonglong, qlonglong> interi;
  QHash<QString, qlonglong> altri;
  // Every row of the dates and hours, whatever its championship (Null included).
  qlonglong tutte = 0;
  // The rows of the championships `ids` (matched as the statement's IN matches them: a number
  // by its value, a text by its characters, Null never); each id counts once.
  qlonglong somma(const QList<QVariant>& ids) const;
};
ContiPerCampionato Conta_Palinsesti_Per_Campionato(const QStringList& date,
                                                   const std::optional<double>& daOra,
                                                   const std::optional<double>& aOra);

// --- the calendar ----------------------------------------------------------------------------

// Days of a month that have schedule rows in `palinsesti` of velmo.db: (day, year) pairs, most
// recent first, at most 31. None when velmo.db is not open.
QList<QPair<int, int>> scheduleDays(int month, int year);
