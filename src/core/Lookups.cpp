#include "core/Lookups.h"

#include "core/Connections.h"
#include "core/Globals.h"
#include "core/Helpers.h"
#include "core/Locale.h"

#include <QCoreApplication>
#include <QRegularExpression>

#include <array>

namespace {

// The text of a field; Null is an error, as reading a Null into a text is.
QString textOf(const QVariant& value, const char* what) {
  if (value.isNull()) throw HelperError(94, QStringLiteral("Invalid use of Null (%1)").arg(QLatin1String(what)));
  return Valore_Stringa(value);
}

// First column(s) of the first row of a key lookup on `vfcalcio`, or an empty text.
QString keyField(const QString& sql, const QString& idSpecial, const char* field) {
  Recordset rs = Db_Res().OpenRecordset(sql, {idSpecial});
  if (rs.EOF_()) return QString();
  return textOf(rs.Field(QString::fromLatin1(field)), field);
}

// A value the SQL writes bare (not between apostrophes): bound as a number so that it compares
// as the bare literal did; anything that would not have been a valid literal fails as the
// composed statement would have.
QVariant bareNumber(const QString& text) {
  static const QRegularExpression integer(QStringLiteral("^[0-9]+$"));
  static const QRegularExpression real(QStringLiteral("^([0-9]+\\.?[0-9]*|\\.[0-9]+)$"));
  if (integer.match(text).hasMatch()) {
    bool ok = false;
    const qlonglong n = text.toLongLong(&ok);
    if (ok) return n;
    return text.toDouble();
  }
  if (real.match(text).hasMatch()) return text.toDouble();
  throw DbError(1, QStringLiteral("syntax error: \"%1\" is not a number").arg(text));
}

// The first row's three strength columns of a lookup, or no value when it has no row.
using StrengthRow = std::optional<std::array<QVariant, 3>>;

StrengthRow firstStrengthRow(DbQuery& q) {
  if (!q.next()) return std::nullopt;
  return std::array<QVariant, 3>{q.value(0), q.value(1), q.value(2)};
}

// The strength query of `vfcalcio` (columns vfca, vffu, vf).
StrengthRow vfcalcioStrengths(const QString& idSpecial) {
  static const QString sql = QStringLiteral("SELECT vfca,vffu,vf FROM vfcalcio WHERE idspecial=?");
  DbQuery q(Db_Res(), sql);
  q.bind(1, idSpecial);
  return firstStrengthRow(q);
}

// The same through a run's cache: each team's row read once however many times it is asked for
// (a team in several rows, or its three strengths one after the other).
StrengthRow vfcalcioStrengths(const QString& idSpecial, LookupCache* cache) {
  if (!cache || !cache->ricordaForze) return vfcalcioStrengths(idSpecial);
  const auto seen = cache->vfcalcio.constFind(idSpecial);
  if (seen != cache->vfcalcio.cend()) return *seen;
  const StrengthRow row = vfcalcioStrengths(idSpecial);
  cache->vfcalcio.insert(idSpecial, row);
  return row;
}

double strengthColumn(const std::array<QVariant, 3>& row, int colonna) {
  if (colonna < 0 || colonna >= 3) throw HelperError(9, QStringLiteral("Subscript out of range"));
  return numberOf(row[size_t(colonna)]);
}

// The chosen dates, worked out once while the session's texts they come from stay the same.
}  // namespace

const QStringList& chosenScheduleDates(PredictionSession& session, LookupCache& cache) {
  if (!cache.dates || cache.origin != session.Origine_Palinsesto ||
      cache.selected != session.DateSelezionate ||
      (session.Origine_Palinsesto == QLatin1String("FORMSISTEMI") &&
       cache.systemsCondition != session.systemsDateCondition())) {
    cache.dates.reset();
    QStringList dates = chosenScheduleDates(session);  // may fill DateSelezionate first
    cache.origin = session.Origine_Palinsesto;
    cache.selected = session.DateSelezionate;
    cache.systemsCondition = session.Origine_Palinsesto == QLatin1String("FORMSISTEMI")
                                 ? session.systemsDateCondition()
                                 : QString();
    cache.sideSql[0].clear();
    cache.sideSql[1].clear();
    cache.schedule.clear();  // read for other dates
    cache.dates = std::move(dates);
  }
  return *cache.dates;
}

QString sqlDate(const QString& text) {
  const std::optional<QDate> date = LocaleService::parseDate(text);
  if (!date) throw HelperError(13, QStringLiteral("Type mismatch"));
  return date->toString(QStringLiteral("yyyy/MM/dd"));
}

double numberOf(const QVariant& value) {
  if (value.isNull()) throw HelperError(94, QStringLiteral("Invalid use of Null"));
  switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Bool:
      return value.toDouble();
    default:
      break;
  }
  if (value.toString().trimmed().isEmpty()) return 0;
  return Valore_Double(value);
}

QString dateValueText(const QDateTime& value) {
  if (!value.isValid()) return QString();
  return LocaleService::formatDateTime(value);
}

QString dateConditionSql(int count) {
  QStringList terms;
  for (int i = 0; i < count; ++i) terms << QStringLiteral("datac=?");
  return QLatin1Char('(') + terms.join(QStringLiteral(" OR ")) + QLatin1Char(')');
}

QStringList chosenScheduleDates(PredictionSession& session) {
  QStringList dates;
  if (session.Origine_Palinsesto == QLatin1String("APRI1")) {
    if (session.DateSelezionate.isEmpty())
      session.DateSelezionate = dateValueText(session.DataElaborazione) + QLatin1Char('|');
    const QStringList pieces = session.DateSelezionate.split(QLatin1Char('|'));
    // Every piece but the last: the text after the final "|".
    for (int i = 0; i + 1 < pieces.size(); ++i) dates << sqlDate(pieces[i]);
  } else if (session.Origine_Palinsesto == QLatin1String("FORMSISTEMI")) {
    // The calendar writes "(datac='yyyy/mm/dd')" terms joined by " OR "; each date is taken out
    // and bound exactly as written.
    static const QRegularExpression term(QStringLiteral("^\\(datac='([^']*)'\\)$"));
    const QString condition = session.systemsDateCondition();
    if (!condition.isEmpty()) {
      for (const QString& part : condition.split(QStringLiteral(" OR "))) {
        const QRegularExpressionMatch m = term.match(part.trimmed());
        if (!m.hasMatch()) throw DbError(1, QStringLiteral("unexpected date condition"));
        dates << m.captured(1);
      }
    }
  }
  if (dates.isEmpty()) throw DbError(1, QStringLiteral("near \")\": syntax error"));
  return dates;
}

QString Get_Nazione_Serie(const QString& idSpecial) {
  Recordset rs = Db_Res().OpenRecordset(QStringLiteral("SELECT serie,nazione FROM vfcalcio WHERE idspecial=?"),
                                        {idSpecial});
  if (rs.EOF_()) return QString();
  return textOf(rs.Field(QStringLiteral("nazione")), "nazione") + QLatin1Char('|') +
         textOf(rs.Field(QStringLiteral("serie")), "serie");
}

QString Get_Serie(const QString& idSpecial) {
  return keyField(QStringLiteral("SELECT serie FROM vfcalcio WHERE idspecial=?"), idSpecial, "serie");
}

QString Get_Squadra(const QString& idSpecial) {
  return keyField(QStringLiteral("SELECT squadra FROM vfcalcio WHERE idspecial=?"), idSpecial, "squadra");
}

QString Get_Nazione(const QString& idSpecial) {
  return keyField(QStringLiteral("SELECT nazione FROM vfcalcio WHERE idspecial=?"), idSpecial, "nazione");
}

QString Get_IdCampionato(const QString& squadra) {
  Recordset rs = Db_Res().OpenRecordset(QStringLiteral("SELECT idcampionato FROM vfcalcio WHERE squadra=?"),
                                        {squadra.trimmed()});
  if (rs.EOF_()) return QStringLiteral("0");
  return textOf(rs.Field(0), "idcampionato");
}

QString Get_IdSquadra(const QString& squadra) {
  Recordset rs = Db_Res().OpenRecordset(QStringLiteral("SELECT idsquadra FROM vfcalcio WHERE squadra=?"),
                                        {squadra.trimmed()});
  if (rs.EOF_()) return QStringLiteral("0");
  return textOf(rs.Field(0), "idsquadra");
}

double Get_VF_Squadra(PredictionSession& session, const QString& idSpecial, int colonna,
                      bool daClassifica, int lato) {
  return Get_VF_Squadra(session, idSpecial, colonna, daClassifica, lato, nullptr);
}

double Get_VF_Squadra(PredictionSession& session, const QString& idSpecial, int colonna,
                      bool daClassifica, int lato, LookupCache* cache) {
  if (idSpecial == QLatin1String("-")) return 0;
  const int dash = idSpecial.indexOf(QLatin1Char('-'));
  if (dash < 0) throw HelperError(5, QStringLiteral("Invalid procedure call or argument"));
  const QStringView idCampionato = QStringView(idSpecial).left(dash);
  const QStringView idSquadra = QStringView(idSpecial).mid(dash + 1);

  StrengthRow row;
  if (daClassifica) {
    static const QString sql = QStringLiteral(
        "SELECT forzaca,forzafu,forza FROM tabellone WHERE idcampionato=? AND idsquadra=?");
    {
      DbQuery q(Db_Pub(), sql);
      q.bind(1, idCampionato).bind(2, idSquadra);
      row = firstStrengthRow(q);
    }
    if (!row) row = vfcalcioStrengths(idSpecial);
  } else if (lato == 0 || session.Usa_VFCalcio) {
    row = vfcalcioStrengths(idSpecial, cache);
  } else if (lato > 0) {
    if (lato > 2) throw DbError(1, QStringLiteral("no such column: vfcasa%1").arg(lato));
    LookupCache local;
    LookupCache& c = cache ? *cache : local;
    const QStringList& dates = chosenScheduleDates(session, c);
    QString& sql = c.sideSql[lato - 1];
    if (sql.isEmpty())
      sql = QStringLiteral(
                "SELECT vfcasa%1,vffuori%1,vfsq%1 FROM palinsesti WHERE %2 AND idcampionato=? AND "
                "%3=?")
                .arg(QString::number(lato), dateConditionSql(int(dates.size())),
                     lato == 1 ? QStringLiteral("idcasa") : QStringLiteral("idospite"));
    // Each side's row of a team is read once per run.
    const QString memo =
        c.ricordaForze ? QString::number(lato) + QLatin1Char(':') + idSpecial : QString();
    const auto seen = c.ricordaForze ? c.schedule.constFind(memo) : c.schedule.cend();
    if (seen != c.schedule.cend()) {
      row = *seen;
    } else {
      const QVariant team = bareNumber(idSquadra.toString());
      DbQuery q(Db_Main(), sql);
      int i = 1;
      for (const QString& d : dates) q.bind(i++, d);
      q.bind(i++, idCampionato);
      q.bind(i, team);
      row = firstStrengthRow(q);
      if (c.ricordaForze) c.schedule.insert(memo, row);
    }
    // Window events run after the lookup; in a pass at most every few milliseconds, which
    // keeps the window painting without paying for an event round at every match.
    if (!cache ||
        (cache->eventi && (!cache->events.isValid() || cache->events.hasExpired(LookupCache::kEventsMs)))) {
      QCoreApplication::processEvents();
      if (cache) cache->events.start();
    }
  } else {
    return 0;  // a negative side is never asked for
  }

  if (!row) return 0;
  double value = strengthColumn(*row, colonna);
  if (value == 0 && !session.Usa_VFCalcio) {
    const StrengthRow fallback = vfcalcioStrengths(idSpecial, cache);
    if (fallback) value = strengthColumn(*fallback, colonna);
  }
  return value;
}

namespace {

// The flag of a nation by its name (in capitals): "noflag" when none.
QString siglaNazione(const QString& n) {
  QString sigla = QStringLiteral("noflag");
  {
    Recordset rs = Db_Pub().OpenRecordset(QStringLiteral("SELECT sigla FROM nazioni WHERE nazione=?"), {n});
    if (!rs.EOF_()) sigla = textOf(rs.Field(0), "sigla");
  }
  {
    Recordset rs = Db_Pub().OpenRecordset(QStringLiteral("SELECT sigla FROM flags WHERE nazione=?"), {n});
    if (!rs.EOF_()) sigla = textOf(rs.Field(0), "sigla");
  }
  return sigla;
}

// The flag of a team named after its nation: "noflag" when none.
QString siglaSquadra(const QString& squadra) {
  // A national youth or selection team ("Italia U21", "(Francia EU)") takes its nation's flag.
  QString name = squadra;
  name.remove(QLatin1Char('(')).remove(QLatin1Char(')'));
  if (name.contains(QLatin1String(" EU")) || name.contains(QLatin1String("U19")) ||
      name.contains(QLatin1String("U21"))) {
    name = name.remove(QLatin1String("U21")).trimmed();
    name = name.remove(QLatin1String("U19")).trimmed();
    name = name.remove(QLatin1String("EU")).trimmed();
  }
  Recordset rs = Db_Pub().OpenRecordset(QStringLiteral("SELECT sigla FROM flags WHERE nazione=?"), {name});
  if (!rs.EOF_()) return textOf(rs.Field(0), "sigla");
  return QStringLiteral("noflag");
}

}  // namespace

QString Get_Sigla_Bandiera(const QString& nazione, const QString& squadra) {
  const QString sigla = siglaNazione(nazione.toUpper());
  return sigla != QLatin1String("noflag") ? sigla : siglaSquadra(squadra);
}

QString Get_Sigla_Bandiera(const QString& nazione, const QString& squadra, FlagCache& cache) {
  const QString n = nazione.toUpper();
  auto it = cache.nazioni.constFind(n);
  if (it == cache.nazioni.constEnd()) it = cache.nazioni.insert(n, siglaNazione(n));
  if (*it != QLatin1String("noflag")) return *it;
  auto jt = cache.squadre.constFind(squadra);
  if (jt == cache.squadre.constEnd()) jt = cache.squadre.insert(squadra, siglaSquadra(squadra));
  return *jt;
}

QString Get_Nazione(const QString& idSpecial, NazioniCache& cache) {
  const qsizetype dash = idSpecial.indexOf(QLatin1Char('-'));
  if (dash < 0) return Get_Nazione(idSpecial);
  const QString prefix = idSpecial.left(dash + 1);
  if (!cache.championships.contains(prefix)) {
    // On the index by key, in the order the lookup by key meets the rows: a key's first row
    // is the lookup's own.
    static const QString sql = QStringLiteral(
        "SELECT idspecial,nazione FROM vfcalcio WHERE idspecial>=? AND idspecial<? ORDER BY "
        "idspecial,rowid");
    QString past = prefix;  // the first text after every one that begins with the prefix
    past.back() = QChar(past.back().unicode() + 1);
    QHash<QString, QVariant> nazioni;
    DbQuery q(Db_Res(), sql);
    q.bind(1, prefix).bind(2, past);
    while (q.next()) {
      const QString key = q.value(0).toString();
      if (!nazioni.contains(key)) nazioni.insert(key, q.value(1));
    }
    cache.nazioni.insert(nazioni);
    cache.championships.insert(prefix);
  }
  const auto it = cache.nazioni.constFind(idSpecial);
  return it == cache.nazioni.cend() ? QString() : textOf(*it, "nazione");
}

QString Get_Nome_Nazione(const QString& nazione, const QString& lingua) {
  const QString x = nazione.toUpper();
  Recordset rs = Db_Pub().OpenRecordset(
      QStringLiteral("SELECT nazione,nazioneuk FROM nazioni WHERE nazione=? OR nazioneuk=?"), {x, x});
  if (rs.EOF_()) return nazione;
  if (lingua == QLatin1String("ENG")) return textOf(rs.Field(QStringLiteral("nazioneuk")), "nazioneuk");
  return textOf(rs.Field(QStringLiteral("nazione")), "nazione");
}

QString Nome_Nazione_Interfaccia(const QString& nazione) {
  return Lingua_LCID == 9 ? Get_Nome_Nazione(nazione, QStringLiteral("ENG")) : nazione;
}

QString Get_Fase_Girone(const QString& idspecial) {
  const QString idCampionato = Get_Campo(0, idspecial, QStringLiteral("-"));
  const QString idSquadra = Get_Campo(1, idspecial, QStringLiteral("-"));
  Recordset rs = Db_Res().OpenRecordset(QStringLiteral("SELECT * FROM vfcalcio WHERE idsquadra=? AND idcampionato=?"),
                                        {bareNumber(idSquadra), bareNumber(idCampionato)});
  if (rs.EOF_()) return QStringLiteral("|");
  return textOf(rs.Field(QStringLiteral("Fase")), "Fase") + QLatin1Char('|') +
         textOf(rs.Field(QStringLiteral("Girone")), "Girone");
}
