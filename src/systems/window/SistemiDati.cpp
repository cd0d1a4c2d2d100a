/*
 * Does the database work of the systems window as free functions over a connection passed in, with
 * values reaching SQL as bound parameters. Schedules come from `palinsesti`; a system is a set of
 * `sistemiok` rows, one per event, sharing a sisid, a total odds `quotatot` and a visibility mark.
 * Scegli_Sistemi sets the mark and sistemiVisibili lists the marked systems. The add and remove
 * functions change a system's rows, with aggiungiCandidato recomputing the total through
 * Aggiorna_QuotaTot. righeSistema maps a system's events back to schedule rows for the board.
 */
#include "systems/window/SistemiDati.h"

#include "core/Connections.h"
#include "core/Helpers.h"
#include "core/Locale.h"

#include <QHash>

#include <cmath>

namespace {

// Gives n question marks joined by commas, e.g. 3 gives "?,?,?"; 0 would give an empty list, which
// callers avoid by checking for empty inputs first.
QString segnaposti(int n) {
  QStringList marks;
  for (int i = 0; i < n; ++i) marks << QStringLiteral("?");
  return marks.join(QLatin1Char(','));
}

// The total odds are rounded as the generator rounds them: halves to the even neighbour.
double arrotondaTotale(double totale) { return std::nearbyint(totale * 100.0) / 100.0; }

// Copies the current record by column name, so `rs` must stand on a row holding all these columns,
// as SELECT * from palinsesti does; odds and ids stay QVariants, keeping nulls.
RigaPalinsesto leggiRiga(const Recordset& rs) {
  static const char* const colonneQuote[10] = {"q1",     "qx",     "q2",    "qunder", "qover",
                                               "qsigol", "qnogol", "qds1x", "qdsx2",  "qds12"};
  RigaPalinsesto r;
  r.datac = Valore_Stringa(rs.Field(QStringLiteral("datac")));
  r.orac = Valore_Stringa(rs.Field(QStringLiteral("orac")));
  r.sq1c = Valore_Stringa(rs.Field(QStringLiteral("sq1c")));
  r.sq2c = Valore_Stringa(rs.Field(QStringLiteral("sq2c")));
  r.nazione = Valore_Stringa(rs.Field(QStringLiteral("nazione")));
  r.serie = Valore_Stringa(rs.Field(QStringLiteral("serie")));
  r.gestore = Valore_Stringa(rs.Field(QStringLiteral("gestore")));
  r.palinsestonum = Valore_Stringa(rs.Field(QStringLiteral("palinsestonum")));
  r.numeroev = Valore_Stringa(rs.Field(QStringLiteral("numeroev")));
  for (int i = 0; i < 10; ++i) r.quote[size_t(i)] = rs.Field(QString::fromLatin1(colonneQuote[i]));
  r.idcampionato = rs.Field(QStringLiteral("idcampionato"));
  r.idcasa = rs.Field(QStringLiteral("idcasa"));
  r.idospite = rs.Field(QStringLiteral("idospite"));
  return r;
}

// The filter as SQL: the odds range, then the sign (bound).
QString condizioneFiltro(const FiltroGestione& f, DbParams& params) {
  // The odds split at 2: exactly 2 counts as high.
  QString sql = f.quotaAlta ? QStringLiteral(" quota>=2") : QStringLiteral(" quota<2");
  if (!f.segno.isEmpty()) {
    sql += QStringLiteral(" AND segno=?");
    // The sign's value goes after whatever the caller already put in `params`, so callers add the
    // parameters of earlier placeholders first.
    params << f.segno;
  }
  return sql;
}

}  // namespace

QList<CampionatoSistemi> campionatiSistemi(const QStringList& date, const QString& area,
                                           const FinestraOre& ore) {
  QList<CampionatoSistemi> elenco;
  // No day: an empty list and no query.
  if (date.isEmpty()) return elenco;

  QList<qlonglong> zona;
  // Zone ids of the area, nulls skipped; an area without rows leaves the list unfiltered.
  for (Recordset rs = Db_Res().OpenRecordset(
           QStringLiteral("SELECT idcampionato FROM zoneid WHERE area=?"), {area});
       !rs.EOF_(); rs.MoveNext())
    if (!rs.Field(0).isNull()) zona << rs.Field(0).toLongLong();

  DbParams params;
  // Parameters follow the placeholders' order: days, then zone ids, then what condizioneOre adds.
  for (const QString& d : date) params << d;
  QString sql = QStringLiteral(
                    "SELECT nazione,serie,idcampionato,count(1) FROM palinsesti WHERE datac IN (") +
                segnaposti(int(date.size())) + QLatin1Char(')');
  if (!zona.isEmpty()) {
    sql +=
        QStringLiteral(" AND idcampionato IN (") + segnaposti(int(zona.size())) + QLatin1Char(')');
    for (qlonglong id : zona) params << id;
  }
  sql += condizioneOre(ore, params);
  // Grouping by championship makes count(1) the championship's schedule rows over all the chosen
  // days.
  sql += QStringLiteral(" GROUP BY idcampionato ORDER BY nazione,serie");
  for (Recordset rs = connessionePalinsesti().OpenRecordset(sql, params); !rs.EOF_();
       rs.MoveNext()) {
    bool intero = false;
    const qlonglong id = rs.Field(2).toLongLong(&intero);
    if (!intero) continue;  // a championship without a whole id cannot be ticked or queried
    elenco << CampionatoSistemi{Valore_Stringa(rs.Field(0)), Valore_Stringa(rs.Field(1)), id,
                                rs.Field(3).toLongLong()};
  }
  return elenco;
}

void Scegli_Sistemi(DbConnection& db, int N, bool singoli) {
  // With N up to 4 the limits stay 16, 50 and 100 with every step 0. With N=6 and singoli, n is 2:
  // limits 32, 200 and 100 become 32, 100 and 200, L4 is 1000, and band one tries thresholds 1, 3
  // … 31.
  const double n = N - 4;
  double L1 = 16, L2 = 50, L3 = 100;
  double passi[4] = {0, 0, 0, 0};
  if (N > 4 && singoli) {
    L1 = 16 * n, L2 = 50 * n, L3 = 100 * n;
    passi[0] = 2, passi[1] = 5, passi[2] = 10, passi[3] = 50;
  } else if (N > 4) {
    L1 = 1.6 * n, L2 = 2.6 * n, L3 = 5 * n;
    passi[0] = 0.3, passi[1] = 0.5, passi[2] = 1, passi[3] = 2;
  }
  const double L4 = 5 * L3;
  struct Banda {
    double primo, ultimo, passo;
    const char* condizione;
    DbParams limiti;
  };
  const Banda bande[4] = {
      {1, L1, passi[0], "quotatot<=?", {L1}},
      {L1, L2, passi[1], "quotatot>? AND quotatot<=?", {L1, L2}},
      {L2, L3, passi[2], "quotatot>? AND quotatot<=?", {L2, L3}},
      {L3, L4, passi[3], "quotatot>=?", {L3}},
  };
  for (const Banda& b : bande) {
    const QString sql =
        QStringLiteral("SELECT sisid, quotatot FROM sistemiok WHERE visibile IS NULL AND ") +
        QLatin1String(b.condizione) + QStringLiteral(" GROUP BY sisid ORDER BY sisid");
    // Each pass re-reads the band's unmarked systems and marks the first, by sisid, whose total
    // exceeds t. A marked system leaves the next query (visibile IS NULL), so a step of 0 keeps
    // marking every system above the lower limit.
    for (double t = b.primo; t <= b.ultimo; t += b.passo) {
      Recordset rs = db.OpenRecordset(sql, b.limiti);
      // No unmarked system left ends the band before `ultimo`.
      if (rs.EOF_()) break;
      bool marcato = false;
      for (; !rs.EOF_(); rs.MoveNext()) {
        if (rs.Field(1).toDouble() > t) {
          db.Execute(QStringLiteral("UPDATE sistemiok SET visibile='SI' WHERE sisid=?"),
                     {rs.Field(0)});
          marcato = true;
          break;
        }
      }
      if (!marcato && b.passo == 0)
        break;  // the threshold stands still: the next pass would be the same
    }
  }
}

QList<SistemaElencato> sistemiVisibili(DbConnection& db) {
  QList<SistemaElencato> elenco;
  // One line per system; the grouped row's quotatot stands for it, and ties keep generation order
  // by sisid.
  for (Recordset rs = db.OpenRecordset(
           QStringLiteral("SELECT sisid, quotatot FROM sistemiok WHERE visibile='SI' GROUP BY "
                          "sisid ORDER BY quotatot, sisid"));
       !rs.EOF_(); rs.MoveNext())
    elenco << SistemaElencato{rs.Field(0).toInt(), rs.Field(1).toDouble()};
  return elenco;
}

double Aggiorna_QuotaTot(DbConnection& db, int sisid) {
  // Starting at 1, a system without rows, or with only null odds or odds of 1 or less, totals 1;
  // e.g. 1.5 × 2.1 gives 3.15, and a raw 2.125 rounds to 2.12.
  double totale = 1;
  for (Recordset rs =
           db.OpenRecordset(QStringLiteral("SELECT quota FROM sistemiok WHERE sisid=?"), {sisid});
       !rs.EOF_(); rs.MoveNext()) {
    const QVariant q = rs.Field(0);
    if (q.isNull()) continue;
    const double v = q.toDouble();
    if (v > 1) totale *= v;
  }
  totale = arrotondaTotale(totale);
  // Written on every row of the system, so any of them can stand for it in grouped queries.
  db.Execute(QStringLiteral("UPDATE sistemiok SET quotatot=? WHERE sisid=?"), {totale, sisid});
  return totale;
}

QString formatoQuotaTot(double totale) {
  // Two decimals always, then the point swapped for the program's separator: 3.1 gives "3.10", or
  // "3,10" with a comma.
  QString t = QString::number(totale, 'f', 2);
  t.replace(QLatin1Char('.'), LocaleService::formats().decimal);
  return t;
}

QList<EventoSistema> eventiSistema(DbConnection& db, int sisid) {
  QList<EventoSistema> eventi;
  // By home-team id, then by row id, so one home team's events keep their insertion order.
  for (Recordset rs = db.OpenRecordset(
           QStringLiteral(
               "SELECT casa, ospite, segno, quota, idcampionato, idcasa, idospite FROM sistemiok"
               " WHERE sisid=? ORDER BY idcasa, id"),
           {sisid});
       !rs.EOF_(); rs.MoveNext()) {
    EventoSistema e;
    e.casa = Valore_Stringa(rs.Field(0));
    e.ospite = Valore_Stringa(rs.Field(1));
    e.segno = Valore_Stringa(rs.Field(2));
    // A null odds gives an empty text rather than 0.
    e.quota =
        rs.Field(3).isNull() ? QString() : LocaleService::formatNumber(rs.Field(3).toDouble());
    e.idcampionato = rs.Field(4).toLongLong();
    e.idcasa = rs.Field(5).toLongLong();
    e.idospite = rs.Field(6).toLongLong();
    eventi << e;
  }
  return eventi;
}

std::optional<int> colonnaSegno(const QString& segno) {
  // Exact keys: "x" or "1 " find no column.
  static const QHash<QString, int> colonne{
      {QStringLiteral("1"), 14},     {QStringLiteral("X"), 15},    {QStringLiteral("2"), 16},
      {QStringLiteral("UNDER"), 17}, {QStringLiteral("OVER"), 18}, {QStringLiteral("GOL"), 19},
      {QStringLiteral("NOGOL"), 20}, {QStringLiteral("1X"), 21},   {QStringLiteral("X2"), 22},
      {QStringLiteral("12"), 23}};
  const auto it = colonne.constFind(segno);
  if (it == colonne.constEnd()) return std::nullopt;
  return *it;
}

bool togliEvento(DbConnection& db, int sisid, qlonglong idcampionato, qlonglong idcasa,
                 qlonglong idospite) {
  // Counts the system's rows before and after the delete to tell whether any went; an event not in
  // the system returns false. Every row of that match in the system is deleted.
  const qlonglong prima =
      db.Scalar(QStringLiteral("SELECT count(*) FROM sistemiok WHERE sisid=?"), {sisid})
          .toLongLong();
  db.Execute(
      QStringLiteral(
          "DELETE FROM sistemiok WHERE sisid=? AND idcampionato=? AND idcasa=? AND idospite=?"),
      {sisid, idcampionato, idcasa, idospite});
  return db.Scalar(QStringLiteral("SELECT count(*) FROM sistemiok WHERE sisid=?"), {sisid})
             .toLongLong() < prima;
}

const QStringList& segniGestione() {
  static const QStringList segni{
      QStringLiteral("1"),    QStringLiteral("X"),   QStringLiteral("2"),
      QStringLiteral("1X"),   QStringLiteral("X2"),  QStringLiteral("UNDER"),
      QStringLiteral("OVER"), QStringLiteral("GOL"), QStringLiteral("NOGOL")};
  return segni;
}

bool esistonoCandidati(DbConnection& db, const FiltroGestione& filtro) {
  DbParams params;
  // condizioneFiltro starts with a space, which separates it from WHERE.
  const QString sql = QStringLiteral("SELECT 1 FROM sistemi WHERE") +
                      condizioneFiltro(filtro, params) + QStringLiteral(" LIMIT 1");
  return !db.OpenRecordset(sql, params).EOF_();
}

QList<CampionatoGestione> candidatiGestione(DbConnection& db, const FiltroGestione& filtro,
                                            std::optional<int> sisid) {
  QList<CampionatoGestione> elenco;
  DbParams params;
  const QString cond = condizioneFiltro(filtro, params);
  // One entry per championship; idcasa comes from a row of the group and is kept as the
  // championship's key.
  for (Recordset rs = db.OpenRecordset(
           QStringLiteral("SELECT idcampionato, idcasa FROM sistemi WHERE") + cond +
               QStringLiteral(" GROUP BY idcampionato ORDER BY idcampionato"),
           params);
       !rs.EOF_(); rs.MoveNext())
    elenco << CampionatoGestione{rs.Field(0).toLongLong(), rs.Field(1).toLongLong(), {}};

  // The teams already in the system: whole ids, compared as numbers.
  QSet<qlonglong> squadre;
  // Without a system no team is excluded.
  if (sisid)
    for (Recordset rs = db.OpenRecordset(
             QStringLiteral("SELECT idcasa, idospite FROM sistemiok WHERE sisid=?"), {*sisid});
         !rs.EOF_(); rs.MoveNext()) {
      if (!rs.Field(0).isNull()) squadre.insert(rs.Field(0).toLongLong());
      if (!rs.Field(1).isNull()) squadre.insert(rs.Field(1).toLongLong());
    }

  // n counts every row read across all championships, skipped ones included, so a candidate's
  // number does not depend on exclusions: of rows 1, 2 and 3 with row 2 excluded, the kept ones
  // are 1 and 3.
  int n = 0;
  for (CampionatoGestione& c : elenco) {
    // The filter's parameters with the championship appended for the trailing placeholder.
    DbParams p = params;
    p << c.idcampionato;
    for (Recordset rs = db.OpenRecordset(
             QStringLiteral("SELECT idcampionato, idcasa, idospite, casa, ospite, segno, quota "
                            "FROM sistemi WHERE") +
                 cond +
                 QStringLiteral(" AND idcampionato=? GROUP BY idcasa ORDER BY quota, idcasa"),
             p);
         !rs.EOF_(); rs.MoveNext()) {
      ++n;
      CandidatoGestione k;
      k.idcampionato = rs.Field(0).toLongLong();
      k.idcasa = rs.Field(1).toLongLong();
      k.idospite = rs.Field(2).toLongLong();
      k.casa = Valore_Stringa(rs.Field(3));
      k.ospite = Valore_Stringa(rs.Field(4));
      k.segno = Valore_Stringa(rs.Field(5));
      k.quota = rs.Field(6).toDouble();
      k.numero = n;
      // Left out when either team already plays in the system, compared as whole ids.
      if (squadre.contains(k.idcasa) || squadre.contains(k.idospite)) continue;
      c.candidati << k;
    }
  }
  return elenco;
}

bool aggiungiCandidato(DbConnection& db, int sisid, qlonglong idcampionato, qlonglong idcasa,
                       const FiltroGestione& filtro) {
  // The two ids come first, then the filter's sign, matching the placeholder order.
  DbParams params{idcampionato, idcasa};
  const QString sql =
      QStringLiteral(
          "SELECT casa, ospite, quota, segno, idcasa, idospite, idcampionato FROM sistemi"
          " WHERE idcampionato=? AND idcasa=? AND") +
      condizioneFiltro(filtro, params) + QStringLiteral(" ORDER BY rowid LIMIT 1");
  Recordset rs = db.OpenRecordset(sql, params);
  if (rs.EOF_()) return false;
  // The insert and the total's update are committed together.
  DbTransaction t(db);
  // The added event shares the system's visibility: a listed system stays listed with it.
  db.Execute(QStringLiteral("INSERT INTO sistemiok (casa, ospite, quota, segno, idcasa, idospite, "
                            "idcampionato, sisid,"
                            " quotatot, visibile) VALUES (?,?,?,?,?,?,?,?,1,"
                            " (SELECT max(visibile) FROM sistemiok WHERE sisid=?))"),
             {rs.Field(0), rs.Field(1), rs.Field(2), rs.Field(3), rs.Field(4), rs.Field(5),
              rs.Field(6), sisid, sisid});
  // The new row was inserted with quotatot 1; this recomputes the product with its odds and writes
  // it on every row of the system.
  Aggiorna_QuotaTot(db, sisid);
  t.commit();
  return true;
}

Caricamento righeSistema(DbConnection& db, const QList<EventoSistema>& eventi,
                         const QStringList& date) {
  Caricamento c;
  c.eventi = int(eventi.size());
  // No events or no days: every event counts as not found and nothing is read.
  if (eventi.isEmpty() || date.isEmpty()) {
    c.nonTrovati = c.eventi;
    return c;
  }
  // A multiple holds a match once: of the match's rows on the chosen days (one per bookmaker's
  // schedule) the first stored is loaded.
  const QString sql =
      QStringLiteral(
          "SELECT * FROM palinsesti WHERE idcampionato=? AND idcasa=? AND idospite=?"
          " AND datac IN (") +
      segnaposti(int(date.size())) + QStringLiteral(") ORDER BY rowid LIMIT 1");
  struct Trovata {
    qlonglong idcasa;
    int ordine;
    RigaCaricamento r;
  };
  std::vector<Trovata> trovate;
  int ordine = 0;
  QSet<QString> visti;
  for (const EventoSistema& e : eventi) {
    // The same match twice in a system is loaded once.
    const QString chiave =
        QStringLiteral("%1|%2|%3").arg(e.idcampionato).arg(e.idcasa).arg(e.idospite);
    if (visti.contains(chiave)) continue;
    visti.insert(chiave);
    DbParams params{e.idcampionato, e.idcasa, e.idospite};
    for (const QString& d : date) params << d;
    // One query per distinct match, bound as the three ids and then the days.
    const Recordset rs = db.OpenRecordset(sql, params);
    if (rs.EOF_())
      ++c.nonTrovati;
    else
      trovate.push_back({e.idcasa, ordine++, {leggiRiga(rs), colonnaSegno(e.segno).value_or(0)}});
  }
  // Ordered by home-team id; the stable sort keeps ties in the order of the events.
  std::stable_sort(trovate.begin(), trovate.end(),
                   [](const Trovata& a, const Trovata& b) { return a.idcasa < b.idcasa; });
  for (const Trovata& t : trovate) c.righe << t.r;
  return c;
}
