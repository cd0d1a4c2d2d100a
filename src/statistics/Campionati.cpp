/*
 * Serves the championship statistics window and the standings control with queries on `nazioni`,
 * `tabellone` and `calendario` in the public database, each value passed as a bound parameter.
 * `Elenco_Campionati` builds the upper-cased championship list with one flag lookup per nation.
 * `Statistiche_Campionati` computes each championship's figures in one pass over the fixtures. The
 * remaining functions open recordsets for the standings, a team's phases and groups, and the
 * months, teams and fixtures of a championship. `Codice_Mese` and `Mese_Da_Codice` pack a month
 * and year into one int and back.
 */
#include "statistics/Campionati.h"

#include "core/Connections.h"
#include "core/Helpers.h"

#include <QHash>
#include <QLocale>

std::vector<Campionato> Elenco_Campionati(const QStringList& nazioniConfronto) {
  QString condizione;
  DbParams valori;
  // With no nations given there is no WHERE clause, so every nation and series is listed.
  if (!nazioniConfronto.isEmpty()) {
    QStringList uguali;
    for (const QString& n : nazioniConfronto) {
      uguali << QStringLiteral("nazione=?");
      valori << n;
    }
    condizione = QStringLiteral(" WHERE (") + uguali.join(QStringLiteral(" OR ")) + QStringLiteral(")");
  }
  Recordset rs = Db_Pub().OpenRecordset(QStringLiteral("SELECT nazione,serie FROM nazioni") + condizione +
                                            QStringLiteral(" GROUP BY nazione,serie"),
                                        valori);
  std::vector<Campionato> elenco;
  QHash<QString, QString> sigle;  // one flag query per nation, not per series
  for (; !rs.EOF_(); rs.MoveNext()) {
    Campionato c;
    // Names are upper-cased here, so `Statistiche_Campionati` later matches these exact upper-case
    // texts against `calendario`.
    c.nazione = Valore_Stringa(rs.Field(0)).toUpper();
    c.serie = Valore_Stringa(rs.Field(1)).toUpper();
    auto it = sigle.constFind(c.nazione);
    if (it == sigle.constEnd()) {
      Recordset r = Db_Pub().OpenRecordset(QStringLiteral("SELECT sigla FROM nazioni WHERE nazione=?"), {c.nazione});
      // A nation with no `nazioni` row for its upper-cased name gets "IT".
      it = sigle.insert(c.nazione, r.EOF_() ? QStringLiteral("IT") : Valore_Stringa(r.Field(0)));
    }
    c.sigla = *it;
    elenco.push_back(c);
  }
  return elenco;
}

std::vector<EsitoCampionato> Statistiche_Campionati(const std::vector<Campionato>& campionati, bool Percentuale) {
  std::vector<EsitoCampionato> esiti(campionati.size());
  std::vector<ConteggioEsiti> conte;
  conte.reserve(campionati.size());
  QHash<QString, std::vector<size_t>> indice;
  // Key of a nation and series joined by 0x1F, so a split at a different point gives a different
  // key.
  const auto chiave = [](const QString& n, const QString& s) { return n + QChar(0x1F) + s; };
  for (size_t i = 0; i < campionati.size(); ++i) {
    conte.emplace_back(3, QString());
    // The same nation and series given twice gets two indexes, and each is counted on its own.
    indice[chiave(campionati[i].nazione, campionati[i].serie)].push_back(i);
  }
  // One pass over every fixture; each row counts for the championships it belongs to, exactly as
  // the per-championship query (nazionec = nation AND seriec = series, as text) would select it.
  Recordset rs =
      Db_Pub().OpenRecordset(QStringLiteral("SELECT nazionec,seriec,segnoc,segno1t,gol1c,gol2c FROM calendario"));
  for (; !rs.EOF_(); rs.MoveNext()) {
    const QVariant n = rs.Field(0), s = rs.Field(1);
    // A null nation or series matches no championship and is skipped.
    if (n.isNull() || s.isNull()) continue;  // Null equals nothing
    const auto it = indice.constFind(chiave(n.toString(), s.toString()));
    if (it == indice.constEnd()) continue;
    for (size_t i : *it) {
      // After a HelperError, that championship takes no more rows, and its error number and
      // description are kept in place of figures.
      if (esiti[i].errore) continue;
      try {
        conte[i].aggiungi(esiti[i].stats, rs.Field(2), rs.Field(3), rs.Field(4), rs.Field(5), QVariant());
      } catch (const HelperError& e) {
        esiti[i].errore = true;
        esiti[i].numero = e.number();
        esiti[i].descrizione = e.description();
      }
    }
  }
  for (size_t i = 0; i < esiti.size(); ++i)
    if (!esiti[i].errore) conte[i].chiudi(esiti[i].stats, Percentuale);
  return esiti;
}

Recordset Righe_Tabellone(const QString& nazione, const QString& serie, const QString& fase, const QString& girone) {
  // The phase and group filter applies only when both are given; one alone is ignored.
  if (!fase.isEmpty() && !girone.isEmpty())
    return Db_Pub().OpenRecordset(QStringLiteral("SELECT * FROM tabellone WHERE nazione=? AND serie=? AND fase=? AND "
                                                 "girone=? ORDER BY girone, punti DESC"),
                                  {nazione, serie, fase, girone});
  return Db_Pub().OpenRecordset(
      QStringLiteral("SELECT * FROM tabellone WHERE nazione=? AND serie=? ORDER BY girone, punti DESC"), {nazione, serie});
}

int Conta_Gironi(const QString& nazione, const QString& serie, bool soloGironi, const QString& fase,
                 const QString& girone) {
  QString sql = QStringLiteral("SELECT DISTINCT girone FROM tabellone WHERE nazione=? AND serie=?");
  DbParams valori{nazione, serie};
  if (soloGironi) sql += QStringLiteral(" AND girone<>'NORMALE'");
  if (!fase.isEmpty() && !girone.isEmpty()) {
    sql += QStringLiteral(" AND fase=? AND girone=?");
    valori << fase << girone;
  }
  // The result is the number of distinct groups, taken from the recordset's row count.
  return Db_Pub().OpenRecordset(sql, valori).RecordCount();
}

Recordset Righe_Tabellone_Unica(const QString& nazione, const QString& serie) {
  return Db_Pub().OpenRecordset(QStringLiteral("SELECT * FROM tabellone WHERE nazione=? AND serie=? ORDER BY punti DESC"),
                                {nazione, serie});
}

Recordset Fasi_Gironi_Squadra(const QString& idSpecial) {
  // The key is "championship-team": "12-345" gives championship 12 and team 345.
  const QString idSquadra = Get_Campo(1, idSpecial, QStringLiteral("-"));
  const QString idCampionato = Get_Campo(0, idSpecial, QStringLiteral("-"));
  const QVariant sq = idNumerico(idSquadra, QStringLiteral("SELECT * FROM calendario WHERE (idsq1= OR idsq2=)"));
  const QVariant camp = idNumerico(idCampionato, QStringLiteral("SELECT * FROM calendario WHERE idcampionato= AND"));
  // `segnoc<>''` keeps only fixtures with a sign, so a phase or group appears only once the team
  // has a played match in it.
  return Db_Pub().OpenRecordset(
      QStringLiteral("SELECT nazionec,seriec,fase,girone,idcampionato FROM calendario WHERE (idsq1=? OR idsq2=?) AND "
                     "idcampionato=? AND segnoc<>'' GROUP BY fase,girone ORDER BY nazionec,seriec,fase,girone"),
      {sq, sq, camp});
}

QString Didascalia_Girone(const QString& nazione, const QString& serie, const QString& fase, const QString& girone,
                          const QString& anno, const QString& t2045, const QString& t2046) {
  // "REGOLARE"/"NORMALE" gives nation, series and year. A group named like its phase adds the
  // phase. Any other group adds both phase and group.
  if (fase == QLatin1String("REGOLARE") && girone == QLatin1String("NORMALE"))
    return nazione + t2045 + serie + QStringLiteral(" - ") + anno;
  if (girone == fase) return nazione + t2045 + serie + t2046 + fase + QStringLiteral(" - ") + anno;
  return nazione + t2045 + serie + t2046 + fase + QStringLiteral(" - ") + girone + QStringLiteral(" - ") + anno;
}

Recordset Mesi_Calendario(const QString& nazione, const QString& serie) {
  // Slashes become dashes so that `strftime` can read the stored "yyyy/mm/dd" dates.
  return Db_Pub().OpenRecordset(
      QStringLiteral("SELECT strftime('%m',replace(datac,'/','-')) as xmese, strftime('%Y',replace(datac,'/','-')) as "
                     "xanno FROM calendario WHERE seriec=? AND nazionec=? GROUP BY xmese,xanno ORDER BY xanno,xmese"),
      {serie, nazione});
}

// "03" and "2024" give "032024", which is 32024.
int Codice_Mese(const QString& xmese, const QString& xanno) { return (xmese + xanno).toInt(); }

void Mese_Da_Codice(int codice, QString& mese, QString& anno) {
  const QString t = QString::number(codice);
  // 32024 gives "32024": `left(1)` is "3", padded to "03", and `right(4)` is "2024". The `qMax`
  // keeps a code shorter than four digits from asking for a negative length.
  mese = t.left(qMax(0, t.size() - 4));
  if (mese.size() == 1) mese.prepend(QLatin1Char('0'));
  anno = t.right(4);
}

QString Testo_Mese(int mese, int anno) {
  // The program's own regional settings are Italian (dates "dd/MM/yyyy", "," decimals), in
  // either interface language.
  const QString nome = QLocale(QLocale::Italian, QLocale::Italy).monthName(mese, QLocale::LongFormat);
  // Month 3 of 2024 gives "MAR 24"; 2005 gives "05" through the two-digit padding.
  return nome.left(3).toUpper() + QLatin1Char(' ') + QString::number(anno % 100).rightJustified(2, QLatin1Char('0'));
}

QStringList Squadre_Calendario(const QString& serie, const QString& nazione) {
  Recordset rs = Db_Pub().OpenRecordset(
      QStringLiteral("SELECT squadra FROM tabellone WHERE serie=? AND nazione=? ORDER BY squadra"), {serie, nazione});
  QStringList squadre;
  for (; !rs.EOF_(); rs.MoveNext()) squadre << Valore_Stringa(rs.Field(0));
  return squadre;
}

namespace {
// The text ends with "WHERE ", so each caller appends its condition. The half-time column reads
// "gol1pt-gol2pt (segno1t)", and SQLite's `||` yields NULL if any part is NULL.
const QString kColonneIncontri = QStringLiteral(
    "SELECT datac,sq1c,sq2c,gol1pt||'-'||gol2pt||' ('||segno1t||')'||'',gol1c||'-'||gol2c,segnoc,girone FROM calendario "
    "WHERE ");
}

// `mese` must be two digits ("03"), because `strftime('%m')` yields that form; `Mese_Da_Codice`
// pads it.
Recordset Incontri_Mese(const QString& nazione, const QString& serie, const QString& mese, const QString& anno) {
  return Db_Pub().OpenRecordset(kColonneIncontri + QStringLiteral(" nazionec=? AND seriec=? AND strftime('%m',replace("
                                                                  "datac,'/','-'))=? AND strftime('%Y',replace(datac,'/'"
                                                                  ",'-'))=? ORDER BY datac"),
                                {nazione, serie, mese, anno});
}

Recordset Incontri_Squadra(const QString& squadra) {
  // A team is matched as either home or away, in any championship.
  return Db_Pub().OpenRecordset(kColonneIncontri + QStringLiteral("sq1c=? OR sq2c=? ORDER BY datac"), {squadra, squadra});
}

Recordset Squadre_Statistiche(const QString& nazione, const QString& serie) {
  return Db_Pub().OpenRecordset(QStringLiteral("SELECT * FROM tabellone WHERE nazione=? AND serie=?"), {nazione, serie});
}

QStringList Nazioni_Elenco() {
  // Grouping gives one row per nation, whatever its number of series.
  Recordset rs = Db_Pub().OpenRecordset(QStringLiteral("SELECT nazione FROM nazioni GROUP BY nazione"));
  QStringList n;
  for (; !rs.EOF_(); rs.MoveNext()) n << Valore_Stringa(rs.Field(0));
  return n;
}

int Conta_Tabellone(const QString& nazione, const QString& serie) {
  return Db_Pub()
      .Scalar(QStringLiteral("SELECT count(1) FROM tabellone WHERE serie=? AND nazione=?"), {serie, nazione})
      .toInt();
}
