#include "controls/ZoneCounts.h"

#include "core/Helpers.h"
#include "core/Locale.h"
#include "core/LookupsPicker.h"

#include <QSet>

QString zoneDisplayName(const QString& area, bool english) {
  if (!english) return area;
  static const QList<QPair<QString, QString>> names = {
      {QStringLiteral("ITALIA"), QStringLiteral("ITALY")},
      {QStringLiteral("EUROPA"), QStringLiteral("EUROPE")},
      {QStringLiteral("SUD AMERICA"), QStringLiteral("SOUTH AMERICA")},
      {QStringLiteral("COMPETIZIONI"), QStringLiteral("COMPETITIONS")},
      {QStringLiteral("ALTRE"), QStringLiteral("OTHER")},
  };
  for (const auto& n : names)
    if (area == n.first) return n.second;
  return area;
}

std::optional<double> hourBound(const QString& text) {
  if (text.trimmed().isEmpty()) return std::nullopt;
  return LocaleService::parseNumber(text);
}

ZoneCounts countZones(const QStringList& dates, const QString& Ora1, const QString& Ora2, bool english) {
  ZoneCounts result;
  const std::optional<double> from = hourBound(Ora1);
  const std::optional<double> to = hourBound(Ora2);
  const bool anyDate = !dates.isEmpty();
  // The rows counted per championship once, the total with them; each zone sums its own (one
  // statement per zone read every row of the dates again for each slice of its championships).
  const ContiPerCampionato conti =
      anyDate ? Conta_Palinsesti_Per_Campionato(dates, from, to) : ContiPerCampionato();
  if (anyDate) result.total = conti.tutte;

  for (const ZonaCampionati& z : Zone_Con_Campionati()) {
    ZoneCount zone;
    zone.area = z.area;
    zone.nome = zoneDisplayName(zone.area, english);
    zone.areaid = z.areaid;
    if (anyDate) zone.count = z.ids.isEmpty() ? result.total : conti.somma(z.ids);
    result.zones << zone;
  }
  return result;
}
