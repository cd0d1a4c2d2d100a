#include "core/LookupsPicker.h"

#include "core/Connections.h"
#include "core/Helpers.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <cmath>

namespace {

// SQLite 3.15 takes at most 999 bound values a statement.
constexpr int kIdsPerStatement = 900;

DbConnection& scheduleConnection() {
  DbConnection& memory = Db_MainMemory();
  return memory.IsOpen() ? memory : Db_Main();
}

// A whole hour binds as an integer, as the bare number it stands for would compare.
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

qlonglong countRows(const QString& condition, const DbParams& params) {
  return scheduleConnection()
      .Scalar(QStringLiteral("SELECT count(1) FROM palinsesti WHERE ") + condition, params)
      .toLongLong();
}

const char kCompetizioni[] =
    "SELECT * FROM nazioni WHERE nazione LIKE 'WORLD%' OR nazione LIKE 'CHAMP%' OR nazione LIKE "
    "'UEFA%' "
    "GROUP BY nazione";

}  // namespace

// --- nations -----------------------------------------------------------------------------------

Recordset Nazioni_Picker() {
  return Db_Pub().OpenRecordset(
      QStringLiteral("SELECT * FROM nazioni WHERE sigla<>'WC' AND sigla<>'CP' AND sigla<>'UE' "
                     "GROUP BY nazione ORDER BY nazione"));
}

Recordset Nazioni_Internazionali() {
  return Db_Pub().OpenRecordset(QStringLiteral(
      "SELECT * FROM nazioni WHERE nazione='UEFA EURO U21' GROUP BY nazione ORDER BY nazione"));
}

int Conta_Nazioni_Internazionali() {
  return int(
      Db_Pub()
          .Scalar(QStringLiteral("SELECT count(*) FROM nazioni WHERE nazione='UEFA EURO U21'"))
          .toLongLong());
}

Recordset Competizioni(bool ordinate) {
  QString sql = QString::fromLatin1(kCompetizioni);
  if (ordinate) sql += QStringLiteral(" ORDER BY nazione");
  return Db_Pub().OpenRecordset(sql);
}

Recordset Serie_Competizione(const QString& nazione) {
  return Db_Pub().OpenRecordset(
      QStringLiteral("SELECT * FROM nazioni WHERE nazione=? ORDER BY serie"), {nazione});
}

bool Nazione_Elencata(const QString& nazione) {
  return !Db_Pub()
              .Scalar(QStringLiteral("SELECT nazione FROM nazioni WHERE nazione=?"), {nazione})
              .isNull();
}

// --- teams -------------------------------------------------------------------------------------

Recordset Squadre_Serie(const QString& nazione, const QString& serie) {
  return Db_Res().OpenRecordset(
      QStringLiteral("SELECT * FROM vfcalcio WHERE nazione=? AND serie=? ORDER BY squadra"),
      {nazione, serie});
}

Recordset Serie_Nazione(const QString& nazione) {
  return Db_Res().OpenRecordset(
      QStringLiteral("SELECT * FROM vfcalcio WHERE nazione=? GROUP BY serie ORDER BY serie"),
      {nazione});
}

Recordset Serie_Nazione_Ricerca(const QString& nazione) {
  return Db_Res().OpenRecordset(
      QStringLiteral(
          "SELECT serie,squadra,idcampionato FROM vfcalcio WHERE nazione=? GROUP BY serie"),
      {nazione});
}

QString likePrefix(const QString& prefix) {
  QString p;
  for (const QChar ch : prefix) {
    if (ch == QLatin1Char('%') || ch == QLatin1Char('_') || ch == QLatin1Char('\\'))
      p += QLatin1Char('\\');
    p += ch;
  }
  return p + QLatin1Char('%');
}

Recordset Squadre_Per_Prefisso(const QString& prefisso, const QString& nazione) {
  QString sql =
      QStringLiteral("SELECT nazione,serie,squadra FROM vfcalcio WHERE squadra LIKE ? ESCAPE '\\'");
  DbParams params{likePrefix(prefisso)};
  if (!nazione.isEmpty()) {
    sql += QStringLiteral(" AND nazione=?");
    params << nazione;
  }
  sql += QStringLiteral(" AND nazione<>'FRIENDLIES' ORDER BY nazione,serie");
  return Db_Res().OpenRecordset(sql, params);
}

Recordset Squadre_Tabellone(const QString& nazione, const QString& serie) {
  return Db_Pub().OpenRecordset(
      QStringLiteral("SELECT * FROM tabellone WHERE nazione=? AND serie=? ORDER BY squadra"),
      {nazione, serie});
}

// --- zones and schedule counts ---------------------------------------------------------------

QList<ZonaCampionati> Zone_Con_Campionati() {
  struct Gruppo {
    QVariant nome;    // the stored name, Null included
    QVariant areaid;  // the id of the zone's last row: the list's order
  };
  QList<Gruppo> gruppi;
  QHash<QString, int> gruppoDelNome;
  int gruppoSenzaNome = -1;
  QHash<QString, ZonaCampionati> righe;  // by name: the championships a zone's name selects
  DbQuery q(Db_Res(), QStringLiteral("SELECT area,idcampionato,areaid FROM zoneid ORDER BY rowid"));
  while (q.next()) {
    const QVariant area = q.value(0);
    if (area.isNull()) {
      if (gruppoSenzaNome < 0) {
        gruppoSenzaNome = int(gruppi.size());
        gruppi.append({area, {}});
      }
      gruppi[gruppoSenzaNome].areaid = q.value(2);
      continue;
    }
    const QString nome = area.toString();
    auto g = gruppoDelNome.constFind(nome);
    if (g == gruppoDelNome.cend()) {
      g = gruppoDelNome.insert(nome, int(gruppi.size()));
      gruppi.append({area, {}});
    }
    gruppi[*g].areaid = q.value(2);
    ZonaCampionati& z = righe[nome];
    if (const QVariant id = q.value(1); !id.isNull()) z.ids << id;
    z.areaid = q.value(2).toLongLong();
  }
  // Ordered as "GROUP BY area ORDER BY areaid" lists them on our SQLite: by the last row's id
  // (Null first), then by the name (Null first, then the texts by their bytes).
  std::stable_sort(gruppi.begin(), gruppi.end(), [](const Gruppo& a, const Gruppo& b) {
    const bool an = a.areaid.isNull(), bn = b.areaid.isNull();
    if (an != bn) return an;
    if (!an) {
      const double x = a.areaid.toDouble(), y = b.areaid.toDouble();
      if (x != y) return x < y;
    }
    const bool nn = a.nome.isNull(), mn = b.nome.isNull();
    if (nn != mn) return nn;
    return a.nome.toString().toUtf8() < b.nome.toString().toUtf8();
  });
  QList<ZonaCampionati> zone;
  zone.reserve(gruppi.size());
  for (const Gruppo& g : gruppi) {
    const QString nome = Valore_Stringa(g.nome);
    ZonaCampionati z = righe.value(nome);
    z.area = nome;
    zone << z;
  }
  return zone;
}

qlonglong Conta_Palinsesti(const QStringList& date, const std::optional<double>& daOra,
                           const std::optional<double>& aOra, const QList<QVariant>& ids) {
  if (ids.isEmpty()) {
    DbParams params;
    const QString condition = dateAndHours(date, daOra, aOra, params);
    return countRows(condition, params);
  }
  // One statement per slice of championships; a row has one championship, so the slices'
  // counts add up to the count over all of them.
  qlonglong count = 0;
  for (int start = 0; start < ids.size(); start += kIdsPerStatement) {
    DbParams params;
    QString condition = dateAndHours(date, daOra, aOra, params);
    const QList<QVariant> slice = ids.mid(start, kIdsPerStatement);
    QStringList marks;
    for (const QVariant& id : slice) {
      marks << QStringLiteral("?");
      params << id;
    }
    condition +=
        QStringLiteral(" AND idcampionato IN (") + marks.join(QLatin1Char(',')) + QLatin1Char(')');
    count += countRows(condition, params);
  }
  return count;
}

namespace {

// A championship id as `idcampionato` (a column of integer affinity) compares it: numbers by
// value (a whole real is that integer), texts by their characters; nothing for Null. Whole
// numbers, the usual ids, are kept as numbers: a day can list thousands of championships.
struct ChiaveCampionato {
  bool intero = false;
  qlonglong numero = 0;
  QString testo;
};

std::optional<ChiaveCampionato> chiaveCampionato(const QVariant& v) {
  if (v.isNull()) return std::nullopt;
  ChiaveCampionato k;
  switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
      k.intero = true;
      k.numero = v.toLongLong();
      return k;
    case QMetaType::Double:
    case QMetaType::Float: {
      const double d = v.toDouble();
      if (d == std::floor(d) && std::fabs(d) < 9e18) {
        k.intero = true;
        k.numero = qlonglong(d);
        return k;
      }
      k.testo = QLatin1Char('r') + QString::number(d, 'g', 17);
      return k;
    }
    case QMetaType::QByteArray:
      k.testo = QLatin1Char('b') + QString::fromLatin1(v.toByteArray().toHex());
      return k;
    default: k.testo = QLatin1Char('t') + v.toString(); return k;
  }
}

}  // namespace

ContiPerCampionato Conta_Palinsesti_Per_Campionato(const QStringList& date,
                                                   const std::optional<double>& daOra,
                                                   const std::optional<double>& aOra) {
  DbParams params;
  const QString condition = dateAndHours(date, daOra, aOra, params);
  ContiPerCampionato conti;
  DbQuery q(scheduleConnection(),
            // Grouped as the date-first index runs (no sort of every row); a championship's
            // groups are added up below.
            QStringLiteral("SELECT idcampionato,count(1) FROM palinsesti WHERE ") + condition +
                QStringLiteral(" GROUP BY datac,nazione,serie,idcampionato"));
  for (int i = 0; i < params.size(); ++i) q.bind(i + 1, params[i]);
  while (q.next()) {
    const qlonglong righe = q.integer(1);
    conti.tutte += righe;
    const auto k = chiaveCampionato(q.value(0));
    if (!k) continue;
    if (k->intero)
      conti.interi[k->numero] += righe;
    else
      conti.altri[k->testo] += righe;
  }
  return conti;
}

qlonglong ContiPerCampionato::somma(const QList<QVariant>& ids) const {
  QSet<qlonglong> interiVisti;
  QSet<QString> altriVisti;
  qlonglong n = 0;
  for (const QVariant& id : ids) {
    const auto k = chiaveCampionato(id);
    if (!k) continue;
    if (k->intero) {
      if (interiVisti.contains(k->numero)) continue;
      interiVisti.insert(k->numero);
      n += interi.value(k->numero);
    } else {
      if (altriVisti.contains(k->testo)) continue;
      altriVisti.insert(k->testo);
      n += altri.value(k->testo);
    }
  }
  return n;
}

// --- the calendar ------------------------------------------------------------------------------

QList<QPair<int, int>> scheduleDays(int month, int year) {
  QList<QPair<int, int>> days;
  DbConnection& db = Db_Main();
  if (!db.IsOpen()) return days;
  // The dates are told apart first (from the date index, without working out each row's
  // month), then only each date's month and year are worked out: a day can hold thousands of
  // rows.
  DbQuery q(db, QStringLiteral(
                    "SELECT strftime('%d',replace(datac,'/','-')),strftime('%Y',replace(datac,'/','-')) "
                    "FROM (SELECT datac FROM palinsesti GROUP BY datac) "
                    "WHERE strftime('%m',replace(datac,'/','-'))=? "
                    "AND strftime('%Y',replace(datac,'/','-'))=? ORDER BY datac DESC"));
  q.bind(1, QStringLiteral("%1").arg(month, 2, 10, QLatin1Char('0'))).bind(2, QString::number(year));
  while (days.size() < 31 && q.next()) days.append({q.value(0).toInt(), q.value(1).toInt()});
  return days;
}
