// What the open panel reads from the downloaded schedules and the fixture calendar, without
// any widget: the championship list of the chosen dates with its counts, the zone ticking
// sets, the rows the schedule loader puts on the board, the team search, the single-match
// picker and the rounds of the fixture calendar. Every value reaches SQL bound; the results
// are those of the open panel's own queries.
#pragma once

#include "platform/Database.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <array>
#include <optional>

// `palinsesti` is read from the in-memory copy of velmo.db while it is open, else from the file.
DbConnection& connessionePalinsesti();

// The hour window of the two hour boxes: a box whose text is a number bounds the hour (the
// first two characters of `orac`), both ends included; a heading ("dalle", "alle") does not.
struct FinestraOre {
  std::optional<double> da;
  std::optional<double> a;
};
FinestraOre finestraOre(const QString& ora1, const QString& ora2);
// " AND (abs(substr(orac,1,2))>=? ...)" with its values appended to `params`; empty when
// neither end is bounded.
QString condizioneOre(const FinestraOre& ore, DbParams& params);

// One line of the championship list: a championship on one date.
struct CampionatoPali {
  QString nazione;
  QString serie;
  QString datac;  // as stored, "yyyy/mm/dd"
  qlonglong conteggio = 0;
  QVariant idcampionato;
};
// Moved in memory as a whole when a long list grows (its members are).
Q_DECLARE_TYPEINFO(CampionatoPali, Q_RELOCATABLE_TYPE);

// The championships of the dates within the hours, one per date, nation and series, ordered by
// nation. `area` is a zone name of `zoneid` or "TUTTE"; a zone with no championship in `zoneid`
// does not narrow the list. With no date the list is empty and nothing is read.
QList<CampionatoPali> elencoCampionati(const QStringList& date, const QString& area, const FinestraOre& ore);
// "14/03: ITALIA - A (10)": the date without the year in the locale's order, the nation (in
// English its English name from `nazioni` when `inglese`), the series and the count.
QString testoVoceCampionato(const CampionatoPali& c, bool inglese);
// The same for a whole list: each date's and each nation's wording worked out once.
struct VociCampionati {
  bool inglese = false;
  QHash<QString, QString> date, nazioni;
  QString testo(const CampionatoPali& c);
};
// The list's row text: nazione|serie|datac|count|
QString rigaPaliNaz(const CampionatoPali& c);

// The championship ids the zone ticking ticks: those of zone `zonaId` (0 every zone), only
// those with `premier` 1 when `soloPremier`.
QSet<qlonglong> idsCampionatiZona(int zonaId, bool soloPremier);

// A schedule row as the board and the picker show it.
struct RigaPalinsesto {
  QString datac, orac, sq1c, sq2c, nazione, serie;
  QString gestore, palinsestonum, numeroev;
  std::array<QVariant, 10> quote;  // q1, qx, q2, qunder, qover, qsigol, qnogol, qds1x, qdsx2, qds12
  QVariant idcampionato, idcasa, idospite;

  // The board's day-and-time cell: "dd/mm hh:mm" (day and month in the locale's order).
  QString cellaOra() const;
  // The same with each date's wording worked out once over many rows.
  QString cellaOra(QHash<QString, QString>& giorni) const;
  // The schedule reference `pali`: gestore|datac|orac|palinsestonum|numeroev| (the date as given).
  QString pali(const QString& data) const;
  QString pali() const { return pali(datac); }
  // The ten odds as text in the program's number format.
  QString quota(int i) const;
};

// A ticked championship of one date, from the list's row text.
struct SceltaCampionato {
  QString nazione, serie, datac;
};
// The row text nazione|serie|datac|count| read back; nothing for an empty text.
std::optional<SceltaCampionato> sceltaDaRiga(const QString& riga);

// The schedule loader's rows: those of the chosen championships on their dates, within the hours,
// ordered by date, nation, championship id and home-team id.
QList<RigaPalinsesto> righePalinsesto(const QList<SceltaCampionato>& scelte, const FinestraOre& ore);

// The team search: at most `kMaxRisultatiRicerca` rows of the date whose home or away team
// contains the text (letters compared without regard to case; "%", "_" and "\" in the text are
// plain characters), ordered by time.
constexpr int kMaxRisultatiRicerca = 20;
QList<RigaPalinsesto> cercaSquadraPalinsesti(const QString& data, const QString& testo);

// The single-match picker: the matches of a championship on a date within the hours, by time.
QList<RigaPalinsesto> incontriCampionato(const QString& data, const QString& nazione, const QString& serie,
                                         const FinestraOre& ore);

// --- Fixture calendar ------------------------------------------------------------------------
struct CampionatoCalendario {
  QString nazionec, seriec;
  QString testo() const;  // "nazione - serie"
};
QList<CampionatoCalendario> campionatiCalendario();

struct TurnoCalendario {
  QVariant turnoc;  // the round number as read
  QString datac;    // the date of one of its fixtures
  QString testo(const QString& del) const;  // "N. 5 del 2024/03/16"
};
QList<TurnoCalendario> turniCalendario(const QString& nazionec, const QString& seriec);

struct IncontroCalendario {
  QString sq1c, sq2c;
};
// The fixtures of one round, ordered by date, nation and championship id.
QList<IncontroCalendario> incontriTurno(const QString& nazionec, const QString& seriec, const QVariant& turnoc);
