// Team and strength lookups: a team key (`IDSpecial`, championship id "-" team id) into names
// and strength values, a team name into ids, a nation into its flag code or its other-language
// name. Every value reaches SQL as a bound parameter; nothing is cached between calls but in a
// pass's own `LookupCache`. Where strengths come from is the prediction session's choice,
// passed in by the caller.
//
// Failures go back to the caller: a database error as DbError; a Null where a text or number is
// read, a key that cannot be split or a text that is no date as HelperError.
#pragma once

#include "core/PredictionSession.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QHash>
#include <QSet>
#include <QVariant>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

// "nazione|serie" of the key's `vfcalcio` row; empty when there is none.
QString Get_Nazione_Serie(const QString& idSpecial);
QString Get_Serie(const QString& idSpecial);
QString Get_Squadra(const QString& idSpecial);
QString Get_Nazione(const QString& idSpecial);
// Championship / team id of the first `vfcalcio` row of that team name, as text; "0" when none.
QString Get_IdCampionato(const QString& squadra);
QString Get_IdSquadra(const QString& squadra);

// Strength of a team: column 0 at home, 1 away, 2 overall; from the standings or not; side 0
// none, 1 home, 2 away (the side picks the schedule columns when the session takes strengths
// from the schedule rows of its chosen dates; the session's `DateSelezionate` may be filled then).
double Get_VF_Squadra(PredictionSession& session, const QString& idSpecial, int colonna,
                      bool daClassifica, int lato);

// What a run of strength lookups over many matches (the board's prediction pass) works out
// once: the chosen dates and the schedule statements for them, again only when the session's
// texts they come from change.
struct LookupCache {
  QString origin, selected, systemsCondition;  // the session's texts the dates were made from
  std::optional<QStringList> dates;
  QString sideSql[2];  // the schedule strength statement of side 1 and 2
  // When the schedule lookups last let window events run: in a pass, every kEventsMs at most.
  static constexpr int kEventsMs = 15;
  QElapsedTimer events;
  // False for a run that lets no window event run at all (the filter's board copy, which keeps
  // the board disabled and writes in one transaction).
  bool eventi = true;
  // The strengths read so far, each team's once per run: those of `vfcalcio` by key, those of
  // the schedule rows by side and key. A row of three values, or none for a key without a row.
  // Off for a run that asks for each team once (the prediction pass): there it would only cost.
  bool ricordaForze = true;
  QHash<QString, std::optional<std::array<QVariant, 3>>> vfcalcio, schedule;
};
// The same lookup, through the cache when one is given.
double Get_VF_Squadra(PredictionSession& session, const QString& idSpecial, int colonna,
                      bool daClassifica, int lato, LookupCache* cache);

// Flag code of a nation (or of a national team named by `squadra`); "noflag" when none.
QString Get_Sigla_Bandiera(const QString& nazione, const QString& squadra);
// The same over many rows (a schedule's load): each nation's and each team name's flag looked
// up once.
struct FlagCache {
  QHash<QString, QString> nazioni, squadre;
};
QString Get_Sigla_Bandiera(const QString& nazione, const QString& squadra, FlagCache& cache);
// Get_Nazione over many rows (a schedule's load): the nations of all the teams of a
// championship (every key that begins with its "id-") read the first time one is asked for.
struct NazioniCache {
  QSet<QString> championships;
  QHash<QString, QVariant> nazioni;  // key -> `nazione` of its first row
};
QString Get_Nazione(const QString& idSpecial, NazioniCache& cache);
// The nation's name in Italian, or English when `lingua` is "ENG"; unchanged when unknown.
QString Get_Nome_Nazione(const QString& nazione, const QString& lingua);
// The nation's name in the interface language (Lingua_LCID): English in the English interface,
// else as given.
QString Nome_Nazione_Interfaccia(const QString& nazione);

// "fase|girone" of the team's `vfcalcio` row; "|" when it is not there.
QString Get_Fase_Girone(const QString& idspecial);

// --- Shared by the lookup and the prediction engine ---------------------------------------

// A date value as the program writes it as text: the short date, followed by the time of day
// when the value has one (a null value gives an empty text).
QString dateValueText(const QDateTime& value);

// The session's chosen dates of the schedule on the board, as the texts `datac` is compared with,
// read by `Origine_Palinsesto`: the open panel's `DateSelezionate` (filled first with the
// session's reference date when empty) or the systems window calendar's `ListaDate_Qry`. Throws
// DbError where the condition the dates make would not be valid SQL (no dates, another origin, a
// piece that is no date).
QStringList chosenScheduleDates(PredictionSession& session);
// The same, worked out once per pass: again only when the session's texts they come from change.
const QStringList& chosenScheduleDates(PredictionSession& session, LookupCache& cache);
// A date text read the way the program reads dates (its own short form, or year first), as
// "yyyy/MM/dd"; a time of day after it is ignored. Throws HelperError 13 for no date.
QString sqlDate(const QString& text);
// "(datac=? OR datac=? ...)" with one placeholder per date.
QString dateConditionSql(int count);

// A field read as a number the way the program reads database values: Null is an error, an
// empty text counts as 0, any other text is read with the program's decimal separator.
double numberOf(const QVariant& value);
