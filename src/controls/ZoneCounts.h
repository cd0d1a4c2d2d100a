// What the zone selector lists: each zone of `zoneid` (one row per zone name, in the order of
// its id) with the number of schedule rows of its championships on the chosen dates and within
// the chosen hours, and the total of all zones.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

struct ZoneCount {
  QString area;        // the stored zone name
  QString nome;        // the name shown: in English only the five known names change
  qlonglong areaid = 0;
  qlonglong count = 0;
};

struct ZoneCounts {
  qlonglong total = 0;
  QList<ZoneCount> zones;
};

// The name shown for a zone: in English "ITALIA", "EUROPA", "SUD AMERICA", "COMPETIZIONI" and
// "ALTRE" (exactly these) become their English names; every other name stays.
QString zoneDisplayName(const QString& area, bool english);

// An hour bound typed or chosen by the user: a number, or nothing (no bound).
std::optional<double> hourBound(const QString& text);

// Counts on `palinsesti` (the in-memory copy of velmo.db when it is open, else the file) for
// the dates ("yyyy/mm/dd" texts) between the hours Ora1 and Ora2 (inclusive, on the hour part
// of `orac`; an empty or non-numeric text is no bound). With no date every count is 0 and
// `palinsesti` is not read. Database errors go to the caller.
ZoneCounts countZones(const QStringList& dates, const QString& Ora1, const QString& Ora2, bool english);
