#include "live/TabellaLive.h"

#include "core/BoardStore.h"
#include "core/Helpers.h"
#include "live/GrigliaLive.h"
#include "mainwindow/data/RisultatiLive.h"
#include "platform/Database.h"

#include <cmath>
#include <optional>

namespace {

// A board or slip id as the whole number the statements compare with; nothing for an id that
// is no number (such a row matches no live row).
std::optional<qlonglong> idNumero(const QString& testo) {
  try {
    const double v = Valore_Double(testo.trimmed());
    if (!std::isfinite(v) || std::fabs(v) > 9e15) return std::nullopt;
    return static_cast<qlonglong>(std::llround(v));
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

// A slip id bound as it stands: a whole number when it is one, else its text.
QVariant idComeSta(const QString& testo) {
  bool ok = false;
  const qlonglong v = testo.trimmed().toLongLong(&ok);
  return ok ? QVariant(v) : QVariant(testo);
}

QString testo(const Recordset& rs, int i) {
  const QVariant v = rs.Field(i);
  return v.isNull() ? QString() : v.toString();
}

// Marks 'SI' the live rows of matches given by (championship id, home id) pairs; true when
// there were rows and every one lacked a championship id.
template <class Righe, class Partita>
bool segnaPartite(DbConnection& db, const QString& condizione, const Righe& righe, Partita partita) {
  const QString sql = QStringLiteral("UPDATE risultatigiorno SET visual='SI' WHERE idcampionato=? AND idcasa=?") +
                      (condizione.isEmpty() ? QString() : QStringLiteral(" AND ") + condizione);
  int senzaId = 0;
  for (const auto& r : righe) {
    const RigaBoard& p = partita(r);
    if (p.idCampionato.trimmed().isEmpty()) ++senzaId;
    const auto camp = idNumero(p.idCampionato);
    const auto casa = idNumero(p.idCasa);
    if (!camp || !casa) continue;
    db.Execute(sql, {*camp, *casa});
  }
  return !righe.empty() && senzaId == int(righe.size());
}

}  // namespace

QString Get_QryFaseScelta(int fase) {
  switch (fase) {
    case 0:
      return QString::fromUtf8(" (abs(minutoennesimo)>0 OR minutoennesimo='1°T' OR minutoennesimo='Rigori...') ");
    case 1:
      return QStringLiteral(
          " (minutoennesimo='FINE' OR minutoennesimo='FINE(R)' OR minutoennesimo='Suppl.' OR "
          "minutoennesimo='Abban.' OR minutoennesimo='Interr.') ");
    case 2:
      return QStringLiteral(" (minutoennesimo='' OR minutoennesimo='Postic.') AND (gol1c='' AND gol2c='') ");
    default:
      return QStringLiteral(" minutoennesimo<>'ZZZZZZZABCDEFG'");
  }
}

bool Passo_Visibilita(DbConnection& db, const FiltriLive& filtri, const BoardStore& board,
                      const SchedinaStore& schedina) {
  DbTransaction t(db);
  const QString fase = Get_QryFaseScelta(filtri.fase);
  // Without either option the reset and the phase's marks are one pass over the rows.
  if (!filtri.pali && !filtri.giocate)
    db.Execute(QStringLiteral("UPDATE risultatigiorno SET visual=CASE WHEN ") + fase +
                   QStringLiteral(" THEN 'SI' ELSE '' END"),
               {});
  else
    db.Execute(QStringLiteral("UPDATE risultatigiorno SET visual=''"), {});
  bool avviso = false;
  if (filtri.pali) {
    // The notice needs a board that holds a match (its first home team named).
    const bool conPartite = !board.empty() && !board.at(0).casa.isEmpty();
    const bool senzaId = segnaPartite(db, fase, board.righe(), [](const RigaBoard& r) -> const RigaBoard& { return r; });
    avviso = avviso || (conPartite && senzaId);
  }
  if (filtri.giocate)
    avviso = segnaPartite(db, fase, schedina.righe(),
                          [](const RigaSchedina& r) -> const RigaBoard& { return r.partita; }) || avviso;

  // The slip's bets into the rows of their matches.
  const QString sqlScelta =
      QStringLiteral("UPDATE risultatigiorno SET scelta=?, quota=? WHERE idcampionato=? AND idcasa=?");
  for (const RigaSchedina& r : schedina.righe()) {
    const int q = r.partita.giocata;
    if (q < 0 || q >= kNumQuote || r.partita.idCampionato.isEmpty()) continue;
    db.Execute(sqlScelta, {r.giocata, r.partita.testoQuota(q), idComeSta(r.partita.idCampionato),
                           idComeSta(r.partita.idCasa)});
  }
  for (qlonglong id : filtri.legheSpente)
    db.Execute(QStringLiteral("UPDATE risultatigiorno SET visual='NO' WHERE idcampionato=?"), {id});
  t.commit();
  return avviso;
}

std::vector<RigaLive> Righe_Live(DbConnection& db, const QString& dataLive) {
  std::vector<RigaLive> righe;
  // Rows stepped one at a time (no record set of every value in between); a text equal to the
  // one of the row before (a nation, a series, a time, a minute) is shared, not made again.
  DbQuery q(db,
            QStringLiteral(
                "SELECT nazionec,seriec,orac,minutoennesimo,sq1c,sq2c,gol1pt,gol2pt,gol1c,gol2c,"
                "golet,golpen,scelta,quota,messaggio,events,idcampionato,idcasa,idospite "
                "FROM risultatigiorno WHERE (datac=? OR datac=?) AND visual='SI' "
                "ORDER BY nazionec,seriec,orac,sq1c"));
  q.bind(1, dataLive);
  q.bind(2, Giorno_Prima(dataLive));
  RigaLive r;
  while (q.next()) {
    QString* campi[] = {&r.nazionec, &r.seriec, &r.orac,  &r.minuto,    &r.sq1c,   &r.sq2c,   &r.gol1pt,
                        &r.gol2pt,   &r.gol1c,  &r.gol2c, &r.golet,     &r.golpen, &r.scelta, &r.quota,
                        &r.messaggio, &r.events, &r.idcampionato, &r.idcasa, &r.idospite};
    for (int i = 0; i < int(std::size(campi)); ++i) {
      if (q.sameOrText(i, *campi[i])) continue;
      const QVariant v = q.value(i);
      *campi[i] = v.isNull() ? QString() : v.toString();
    }
    r.idLega = idNumero(r.idcampionato).value_or(0);
    righe.push_back(r);
  }
  return righe;
}

std::vector<LegaLive> Leghe_Live(DbConnection& db, const QString& dataLive) {
  std::vector<LegaLive> leghe;
  Recordset rs = db.OpenRecordset(
      QStringLiteral("SELECT nazionec,seriec,idcampionato,visual FROM risultatigiorno "
                     "WHERE (datac=? OR datac=?) GROUP BY idcampionato ORDER BY nazionec,seriec"),
      {dataLive, Giorno_Prima(dataLive)});
  for (; !rs.EOF_(); rs.MoveNext())
    leghe.push_back({testo(rs, 0), testo(rs, 1), idNumero(testo(rs, 2)).value_or(0)});
  return leghe;
}

ContatoriLive VerificaEsitiLIVE(DbConnection& db, const SchedinaStore& schedina) {
  ContatoriLive c;
  c.totale = schedina.size();
  const QString sql = QStringLiteral(
      "SELECT minutoennesimo,segnoc,gol1c,gol2c FROM risultatigiorno WHERE idcampionato=? AND idcasa=?");
  for (const RigaSchedina& r : schedina.righe()) {
    const auto camp = idNumero(r.partita.idCampionato);
    const auto casa = idNumero(r.partita.idCasa);
    if (!camp || !casa) continue;
    const Recordset rs = db.OpenRecordset(sql, {*camp, *casa});
    if (rs.EOF_()) continue;
    const QString minuto = testo(rs, 0);
    const bool ok = Esito_Segno_Live(r.giocata, testo(rs, 1), Gol_Iniziali(testo(rs, 2)),
                                     Gol_Iniziali(testo(rs, 3)));
    switch (Stato_Minuto(minuto)) {
      case StatoPartita::Finita: ++(ok ? c.viFine : c.peFine); break;
      case StatoPartita::InCorso: ++(ok ? c.viCorso : c.peCorso); break;
      case StatoPartita::Altro: break;
    }
  }
  return c;
}
