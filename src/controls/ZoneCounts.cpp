#include "controls/ZoneCounts.h"

#include "core/Connections.h"
#include "core/Helpers.h"
#include "core/Locale.h"

#include <QSet>

#include <cmath>

namespace {

// SQLite 3.15 takes at most 999 bound values a statement.
constexpr int kIdsPerStatement = 900;

DbConnection& scheduleConnection() {
  DbConnection& memory = Db_MainMemory();
  return memory.IsOpen() ? memory : Db_Main();
}

QVariant boundNumber(double v) {
  if (v == std::floor(v) && std::fabs(v) < 1e15) return qlonglong(v);
  return v;
}

// "(datac=? OR ...)" and the hour bounds, with their values appended to `params`.
QString dateAndHours(const QStringList& dates, const std::optional<double>& from,
                     const std::optional<double>& to, DbParams& params) {
  QStringList terms;
  for (const QString& d : dates) {
    terms << QStringLiteral("datac=?");
    params << d;
  }
  QString sql = QLatin1Char('(') + terms.join(QStringLiteral(" OR ")) + QLatin1Char(')');
  if (from && to) {
    sql += QStringLiteral(" AND (abs(substr(orac,1,2))>=? AND abs(substr(orac,1,2))<=?)");
    params << boundNumber(*from) << boundNumber(*to);
  } else if (from) {
    sql += QStringLiteral(" AND (abs(substr(orac,1,2))>=?)");
    params << boundNumber(*from);
  } else if (to) {
    sql += QStringLiteral(" AND (abs(substr(orac,1,2))<=?)");
    params << boundNumber(*to);
  }
  return sql;
}

qlonglong countRows(DbConnection& db, const QString& condition, const DbParams& params) {
  return db.Scalar(QStringLiteral("SELECT count(1) FROM palinsesti WHERE ") + condition, params).toLongLong();
}

}  // namespace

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
  DbConnection* schedules = anyDate ? &scheduleConnection() : nullptr;

  if (anyDate) {
    DbParams params;
    const QString condition = dateAndHours(dates, from, to, params);
    result.total = countRows(*schedules, condition, params);
  }

  Recordset zones = Db_Res().OpenRecordset(QStringLiteral("SELECT * FROM zoneid GROUP BY area ORDER BY areaid"));
  for (; !zones.EOF_(); zones.MoveNext()) {
    ZoneCount zone;
    zone.area = Valore_Stringa(zones.Field(QStringLiteral("area")));
    zone.nome = zoneDisplayName(zone.area, english);

    // The zone's championships; its id is the last row's.
    QList<QVariant> ids;
    QSet<qlonglong> seen;
    Recordset champs = Db_Res().OpenRecordset(
        QStringLiteral("SELECT idcampionato,areaid FROM zoneid WHERE area=?"), {zone.area});
    for (; !champs.EOF_(); champs.MoveNext()) {
      const QVariant id = champs.Field(0);
      if (!id.isNull() && !seen.contains(id.toLongLong())) {
        seen.insert(id.toLongLong());
        ids << id;
      }
      zone.areaid = champs.Field(1).toLongLong();
    }

    if (anyDate) {
      if (ids.isEmpty()) {
        DbParams params;
        const QString condition = dateAndHours(dates, from, to, params);
        zone.count = countRows(*schedules, condition, params);
      } else {
        // One statement per slice of championships; a row has one championship, so the
        // slices' counts add up to the count over all of them.
        for (int start = 0; start < ids.size(); start += kIdsPerStatement) {
          DbParams params;
          QString condition = dateAndHours(dates, from, to, params);
          const QList<QVariant> slice = ids.mid(start, kIdsPerStatement);
          QStringList marks;
          for (const QVariant& id : slice) {
            marks << QStringLiteral("?");
            params << id;
          }
          condition += QStringLiteral(" AND idcampionato IN (") + marks.join(QLatin1Char(',')) + QLatin1Char(')');
          zone.count += countRows(*schedules, condition, params);
        }
      }
    }
    result.zones << zone;
  }
  return result;
}
