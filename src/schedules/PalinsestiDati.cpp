/*
 * Reads the downloaded schedules (`palinsesti`), the zone table and the fixture calendar for the
 * open panel, and turns the rows into plain structs and list texts. Queries are built as text with
 * `?` placeholders, and their values are gathered in a DbParams list in the same order.
 * `condizioneOre` appends the hour filter to both the SQL and that list at its position in the
 * query. Schedule rows are stepped straight from a DbQuery through `leggiRiga`, which reads
 * columns by position in `kColonneRiga`. The list texts built by `rigaPaliNaz` are read back into
 * choices by `sceltaDaRiga` for `righePalinsesto`.
 */
#include "schedules/PalinsestiDati.h"

#include "core/Connections.h"
#include "core/Helpers.h"
#include "core/Locale.h"
#include "core/Lookups.h"


#include <algorithm>
#include <functional>
#include <cmath>

namespace {

// SQLite 3.15 takes at most 999 bound values in one statement.
constexpr int kValoriPerIstruzione = 900;

// A whole value below 1e15 in magnitude is bound as an integer (9.0 becomes 9). A fraction such as
// 9.5 stays a double. NaN fails the floor test, and an infinity fails the magnitude test, so both
// are bound as doubles.
QVariant numeroLegato(double v) {
  if (v == std::floor(v) && std::fabs(v) < 1e15) return qlonglong(v);
  return v;
}

// Builds the comma-joined placeholder list for an IN clause: 3 gives "?,?,?", and 0 gives an empty
// text.
QString segnaposti(int n) {
  QStringList marks;
  for (int i = 0; i < n; ++i) marks << QStringLiteral("?");
  return marks.join(QLatin1Char(','));
}

// Checked before a statement is prepared, so a request with too many dates or zone ids fails as
// DbError code 1 instead of reaching SQLite's bound-value limit.
void controllaQuante(qsizetype n) {
  if (n > kValoriPerIstruzione)
    throw DbError(1, QStringLiteral("too many values for one query (%1)").arg(n));
}

// The columns a schedule row is read with, in the order leggiRiga takes them.
const QString kColonneRiga = QStringLiteral(
    "datac,orac,sq1c,sq2c,nazione,serie,gestore,palinsestonum,numeroev,q1,qx,q2,qunder,qover,"
    "qsigol,qnogol,"
    "qds1x,qdsx2,qds12,idcampionato,idcasa,idospite");

// Reads columns by position, so it must change together with `kColonneRiga`. Columns 0 to 8 are
// texts, 9 to 18 are the ten odds kept as raw QVariants (a null stays null), and 19 to 21 are the
// ids.
RigaPalinsesto leggiRiga(const DbQuery& q) {
  RigaPalinsesto r;
  QString* const testi[9] = {&r.datac, &r.orac,    &r.sq1c,          &r.sq2c,    &r.nazione,
                             &r.serie, &r.gestore, &r.palinsestonum, &r.numeroev};
  for (int i = 0; i < 9; ++i) *testi[i] = Valore_Stringa(q.value(i));
  for (int i = 0; i < 10; ++i) r.quote[size_t(i)] = q.value(9 + i);
  r.idcampionato = q.value(19);
  r.idcasa = q.value(20);
  r.idospite = q.value(21);
  return r;
}

// The rows stepped straight from the statement (no record set in between), appended to `righe`;
// `tiene` keeps a row.
void leggiRighe(QList<RigaPalinsesto>& righe, DbConnection& db, const QString& sql,
                const DbParams& params,
                const std::function<bool(const RigaPalinsesto&)>& tiene = {}) {
  DbQuery q(db, sql);
  // Bind positions are 1-based, so params[0] fills the first `?`.
  for (int i = 0; i < params.size(); ++i) q.bind(i + 1, params[i]);
  while (q.next()) {
    RigaPalinsesto r = leggiRiga(q);
    // The filter sees each fully read row; rejected rows are dropped without being appended.
    if (!tiene || tiene(r)) righe.append(std::move(r));
  }
}

QList<RigaPalinsesto> leggiRighe(DbConnection& db, const QString& sql, const DbParams& params) {
  QList<RigaPalinsesto> righe;
  leggiRighe(righe, db, sql, params);
  return righe;
}

// LIKE pattern that matches the text literally anywhere in the name (escape character "\").
QString modelloContiene(const QString& testo) {
  // Each "\", "%" and "_" gets a backslash before it: "a_b" becomes "%a\_b%". An empty text gives
  // "%%", which matches every non-null name.
  QString escaped;
  for (const QChar c : testo) {
    if (c == QLatin1Char('\\') || c == QLatin1Char('%') || c == QLatin1Char('_')) escaped += QLatin1Char('\\');
    escaped += c;
  }
  return QLatin1Char('%') + escaped + QLatin1Char('%');
}

// SQLite compares texts by their UTF-8 bytes.
bool testoPrima(const QString& a, const QString& b) { return a.toUtf8() < b.toUtf8(); }

}  // namespace

// The in-memory connection is used only while open; otherwise the file connection is returned.
DbConnection& connessionePalinsesti() {
  DbConnection& memory = Db_MainMemory();
  return memory.IsOpen() ? memory : Db_Main();
}

FinestraOre finestraOre(const QString& ora1, const QString& ora2) {
  FinestraOre ore;
  // A blank or whitespace-only box leaves that end of the window unset.
  if (!ora1.trimmed().isEmpty()) ore.da = LocaleService::parseNumber(ora1);
  if (!ora2.trimmed().isEmpty()) ore.a = LocaleService::parseNumber(ora2);
  return ore;
}

// The hour is the first two characters of `orac` read as a number, so "09:30" compares as 9.
// Values are appended to `params` in placeholder order, so the caller must append this text
// exactly where those values fall in its own list.
QString condizioneOre(const FinestraOre& ore, DbParams& params) {
  if (ore.da && ore.a) {
    params << numeroLegato(*ore.da) << numeroLegato(*ore.a);
    return QStringLiteral(" AND (abs(substr(orac,1,2))>=? AND abs(substr(orac,1,2))<=?)");
  }
  if (ore.da) {
    params << numeroLegato(*ore.da);
    return QStringLiteral(" AND (abs(substr(orac,1,2))>=?)");
  }
  if (ore.a) {
    params << numeroLegato(*ore.a);
    return QStringLiteral(" AND (abs(substr(orac,1,2))<=?)");
  }
  return QString();
}

QList<CampionatoPali> elencoCampionati(const QStringList& date, const QString& area, const FinestraOre& ore) {
  QList<CampionatoPali> elenco;
  // No dates means no query at all.
  if (date.isEmpty()) return elenco;

  DbParams params;
  QStringList termini;
  for (const QString& d : date) {
    termini << QStringLiteral("datac=?");
    params << d;
  }
  // A group's championship is its last stored row's (max(rowid) picks that row for the bare
  // column); grouped and ordered as the date-first index runs, one day needs no sort at all.
  QString sql =
      QStringLiteral("SELECT nazione,serie,count(1),datac,idcampionato,max(rowid) FROM palinsesti WHERE (") +
      termini.join(QStringLiteral(" OR ")) + QLatin1Char(')');

  if (area != QLatin1String("TUTTE")) {
    QVariantList ids;
    // Zone ids come from the resource database. If the zone has none, no IN clause is added and
    // every championship stays.
    Recordset rs = Db_Res().OpenRecordset(QStringLiteral("SELECT idcampionato FROM zoneid WHERE area=?"), {area});
    for (; !rs.EOF_(); rs.MoveNext()) ids << rs.Field(0);
    if (!ids.isEmpty()) {
      sql += QStringLiteral(" AND idcampionato IN (") + segnaposti(int(ids.size())) + QLatin1Char(')');
      params += ids;
    }
  }
  sql += condizioneOre(ore, params);
  sql += QStringLiteral(" GROUP BY nazione,datac,serie ORDER BY nazione,datac,serie");
  // The count covers the dates, the zone ids and up to two hour bounds together.
  controllaQuante(params.size());

  // Stepped row by row: a day can list thousands of championships.
  DbQuery q(connessionePalinsesti(), sql);
  for (int i = 0; i < params.size(); ++i) q.bind(i + 1, params[i]);
  // Rows come by nation and day: consecutive rows share those texts instead of copying them.
  QString nazione, serie, datac;
  // Keeps the previous row's text in `ultimo` unless `sameOrText` is false; only then is the
  // column read again and stored for the next row.
  const auto testo = [&q](int col, QString& ultimo) {
    if (!q.sameOrText(col, ultimo)) ultimo = Valore_Stringa(q.value(col));
    return ultimo;
  };
  while (q.next()) {
    CampionatoPali c;
    c.nazione = testo(0, nazione);
    c.serie = testo(1, serie);
    // `count(1)` is the number of schedule rows of that nation, series and date within the hours.
    c.conteggio = q.integer(2);
    c.datac = testo(3, datac);
    c.idcampionato = q.value(4);
    elenco.append(std::move(c));
  }
  return elenco;
}

QString testoVoceCampionato(const CampionatoPali& c, bool inglese) {
  // Only the nation is translated; the series keeps its stored text.
  const QString nazione = inglese ? Get_Nome_Nazione(c.nazione, QStringLiteral("ENG")) : c.nazione;
  return Formatta_Data_Locale(c.datac, true) + QStringLiteral(": ") + nazione + QStringLiteral(" - ") + c.serie +
         QStringLiteral(" (") + QString::number(c.conteggio) + QLatin1Char(')');
}

// Each date's and each nation's text is worked out once and kept in `date` and `nazioni` for later
// calls. The nation cache holds English names only, because it is consulted only when `inglese` is
// set.
QString VociCampionati::testo(const CampionatoPali& c) {
  auto d = date.constFind(c.datac);
  if (d == date.cend()) d = date.insert(c.datac, Formatta_Data_Locale(c.datac, true));
  QString nazione = c.nazione;
  if (inglese) {
    auto n = nazioni.constFind(c.nazione);
    if (n == nazioni.cend())
      n = nazioni.insert(c.nazione, Get_Nome_Nazione(c.nazione, QStringLiteral("ENG")));
    nazione = *n;
  }
  // Written into one text made to size: a day can list thousands of lines, and each + made a
  // text of its own.
  const QString conteggio = QString::number(c.conteggio);
  QString t;
  // The 8 extra characters are ": " (2), " - " (3), " (" (2) and ")" (1).
  t.reserve(d->size() + nazione.size() + c.serie.size() + conteggio.size() + 8);
  t.append(*d).append(QLatin1String(": ")).append(nazione).append(QLatin1String(" - "));
  t.append(c.serie).append(QLatin1String(" (")).append(conteggio).append(QLatin1Char(')'));
  return t;
}

QString rigaPaliNaz(const CampionatoPali& c) {
  const QString conteggio = QString::number(c.conteggio);
  QString t;
  // The 4 extra characters are the four "|" separators. `sceltaDaRiga` reads fields 0 to 2 back
  // from this text.
  t.reserve(c.nazione.size() + c.serie.size() + c.datac.size() + conteggio.size() + 4);
  t.append(c.nazione).append(QLatin1Char('|')).append(c.serie).append(QLatin1Char('|'));
  t.append(c.datac).append(QLatin1Char('|')).append(conteggio).append(QLatin1Char('|'));
  return t;
}

QSet<qlonglong> idsCampionatiZona(int zonaId, bool soloPremier) {
  QString sql = QStringLiteral("SELECT idcampionato FROM zoneid WHERE ");
  DbParams params;
  // Zone 0 takes every row with `idcampionato` above -1, instead of filtering by `areaid`.
  if (zonaId == 0) {
    sql += QStringLiteral("idcampionato>-1");
  } else {
    sql += QStringLiteral("areaid=?");
    params << zonaId;
  }
  if (soloPremier) sql += QStringLiteral(" AND premier=1");
  QSet<qlonglong> ids;
  DbQuery q(Db_Res(), sql);
  for (int i = 0; i < params.size(); ++i) q.bind(i + 1, params[i]);
  while (q.next()) {
    const QVariant v = q.value(0);
    // Null ids are skipped, so they never add an entry to the set.
    if (!v.isNull()) ids.insert(v.toLongLong());
  }
  return ids;
}

QString RigaPalinsesto::cellaOra() const { return Formatta_Data_Locale(datac, true) + QLatin1Char(' ') + orac; }

// `giorni` is filled on a miss and reused across rows, like the date cache of `VociCampionati`.
QString RigaPalinsesto::cellaOra(QHash<QString, QString>& giorni) const {
  auto d = giorni.constFind(datac);
  if (d == giorni.cend()) d = giorni.insert(datac, Formatta_Data_Locale(datac, true));
  return *d + QLatin1Char(' ') + orac;
}

QString RigaPalinsesto::pali(const QString& data) const {
  return gestore + QLatin1Char('|') + data + QLatin1Char('|') + orac + QLatin1Char('|') + palinsestonum +
         QLatin1Char('|') + numeroev + QLatin1Char('|');
}

// `i` must be 0 to 9; `quote` is indexed without a check.
QString RigaPalinsesto::quota(int i) const { return Valore_Stringa(quote[size_t(i)]); }

std::optional<SceltaCampionato> sceltaDaRiga(const QString& riga) {
  if (riga.isEmpty()) return std::nullopt;
  // The count in field 3 is ignored, and the date is passed through `Normalizza_Data` before it is
  // used as a filter key.
  return SceltaCampionato{Get_Campo(0, riga, QStringLiteral("|")), Get_Campo(1, riga, QStringLiteral("|")),
                          Normalizza_Data(Get_Campo(2, riga, QStringLiteral("|")), true)};
}

QList<RigaPalinsesto> righePalinsesto(const QList<SceltaCampionato>& scelte, const FinestraOre& ore) {
  QList<RigaPalinsesto> righe;
  if (scelte.isEmpty()) return righe;

  // The rows of the chosen championships are those of their dates that belong to one of the
  // (nation, series, date) choices. Reading the dates in ascending slices keeps the order by
  // date first, so the slices join in the order one query would give.
  QStringList date;
  // Each date is listed once, however many choices share it.
  for (const SceltaCampionato& s : scelte)
    if (!date.contains(s.datac)) date << s.datac;
  // Sorted by UTF-8 bytes, as SQLite orders `datac`, so consecutive slices stay in ascending date
  // order.
  std::sort(date.begin(), date.end(), testoPrima);

  QSet<QString> chiavi;
  const auto chiave = [](const QString& n, const QString& s, const QString& d) {
    // A QChar(0) separator keeps ("AB","C") and ("A","BC") as different keys.
    return n + QChar(0) + s + QChar(0) + d;
  };
  for (const SceltaCampionato& s : scelte) chiavi.insert(chiave(s.nazione, s.serie, s.datac));

  DbConnection& db = connessionePalinsesti();
  // Slices of 898 dates leave room for the two hour bounds within 900 values. For example, 1000
  // dates run as 898 and then 102.
  for (qsizetype inizio = 0; inizio < date.size(); inizio += kValoriPerIstruzione - 2) {
    const QStringList fetta = date.mid(inizio, kValoriPerIstruzione - 2);
    DbParams params;
    for (const QString& d : fetta) params << d;
    QString sql = QStringLiteral("SELECT ") + kColonneRiga +
                  QStringLiteral(" FROM palinsesti WHERE datac IN (") +
                  segnaposti(int(fetta.size())) +
                  QStringLiteral(") AND nazione IS NOT NULL AND serie IS NOT NULL");
    sql += condizioneOre(ore, params);
    sql += QStringLiteral(" ORDER BY datac,nazione,idcampionato,idcasa");
    // Each query returns every row of its dates; only rows whose (nation, series, date) was chosen
    // are kept.
    leggiRighe(righe, db, sql, params, [&](const RigaPalinsesto& r) {
      return chiavi.contains(chiave(r.nazione, r.serie, r.datac));
    });
  }
  return righe;
}

// The date and the pattern are bound; the pattern is bound twice, once for each team column. The
// row limit is written into the SQL text.
QList<RigaPalinsesto> cercaSquadraPalinsesti(const QString& data, const QString& testo) {
  const QString modello = modelloContiene(testo);
  return leggiRighe(connessionePalinsesti(),
                    QStringLiteral("SELECT ") + kColonneRiga +
                        QStringLiteral(" FROM palinsesti WHERE datac=? AND (sq1c LIKE ? ESCAPE '\\'"
                                       " or sq2c LIKE ? ESCAPE '\\') ORDER BY orac LIMIT %1")
                            .arg(kMaxRisultatiRicerca),
                    {data, modello, modello});
}

QList<RigaPalinsesto> incontriCampionato(const QString& data, const QString& nazione, const QString& serie,
                                         const FinestraOre& ore) {
  DbParams params{data};
  QString sql = QStringLiteral("SELECT ") + kColonneRiga +
                QStringLiteral(" FROM palinsesti WHERE datac=?") + condizioneOre(ore, params) +
                QStringLiteral(" AND nazione=? AND serie=? ORDER BY orac");
  // Appended after `condizioneOre`, because the hour placeholders come before `nazione=?` in the
  // SQL.
  params << nazione << serie;
  return leggiRighe(connessionePalinsesti(), sql, params);
}

QString CampionatoCalendario::testo() const { return nazionec + QStringLiteral(" - ") + seriec; }

QList<CampionatoCalendario> campionatiCalendario() {
  QList<CampionatoCalendario> elenco;
  for (Recordset rs = Db_Pub().OpenRecordset(QStringLiteral(
           "SELECT nazionec,seriec FROM calendario GROUP BY nazionec,seriec ORDER BY nazionec,seriec"));
       !rs.EOF_(); rs.MoveNext())
    elenco << CampionatoCalendario{Valore_Stringa(rs.Field(0)), Valore_Stringa(rs.Field(1))};
  return elenco;
}

QString TurnoCalendario::testo(const QString& del) const {
  return QStringLiteral("N. ") + Valore_Stringa(turnoc) + del + datac;
}

// Grouping by `turnoc` gives one row per round, with one of its fixture dates in `datac`.
QList<TurnoCalendario> turniCalendario(const QString& nazionec, const QString& seriec) {
  QList<TurnoCalendario> turni;
  for (Recordset rs = Db_Pub().OpenRecordset(QStringLiteral("SELECT datac,turnoc FROM calendario WHERE nazionec=?"
                                                            " AND seriec=? GROUP BY turnoc ORDER BY turnoc"),
                                             {nazionec, seriec});
       !rs.EOF_(); rs.MoveNext())
    turni << TurnoCalendario{rs.Field(1), Valore_Stringa(rs.Field(0))};
  return turni;
}

// Columns are read by name, so the order of `SELECT *` does not matter.
QList<IncontroCalendario> incontriTurno(const QString& nazionec, const QString& seriec, const QVariant& turnoc) {
  QList<IncontroCalendario> incontri;
  for (Recordset rs = Db_Pub().OpenRecordset(QStringLiteral("SELECT * FROM calendario WHERE nazionec=? AND seriec=?"
                                                            " AND turnoc=? ORDER BY datac,nazionec,idcampionato"),
                                             {nazionec, seriec, turnoc});
       !rs.EOF_(); rs.MoveNext())
    incontri << IncontroCalendario{Valore_Stringa(rs.Field(QStringLiteral("sq1c"))),
                                   Valore_Stringa(rs.Field(QStringLiteral("sq2c")))};
  return incontri;
}
