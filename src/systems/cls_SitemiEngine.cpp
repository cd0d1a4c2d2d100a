#include "systems/cls_SitemiEngine.h"

#include "core/Connections.h"
#include "core/Helpers.h"
#include "core/Locale.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// The program's own DDL: the two tables and their indexes, as the systems have always had them
// (three indexes of each table name `q1` twice over; they change no result).
const char* const kCreateSistemi =
    "CREATE TABLE sistemi (usato INTEGER, myquota REAL,casa TEXT,ospite TEXT,id INTEGER,note "
    "TEXT,datac DATE,"
    "uno INTEGER,ics INTEGER,due INTEGER,trip TEXT,dop TEXT,fis TEXT,Gol TEXT, und TEXT, esat "
    "TEXT,segno TEXT,"
    "quota REAL, q1 REAL, qx REAL,q2 REAL, qunder REAL, qover REAL,qsigol REAL,qnogol REAL,qds1x "
    "REAL,"
    "qdsx2 REAL,qds12 REAL,orac TEXT,pali TEXT,sel TEXT, IDincontro INTEGER, IDcampionato INTEGER,"
    " IDcasa INTEGER, IDospite INTEGER, versione INTEGER);";
const char* const kIndexSistemi =
    "CREATE INDEX datac_a on sistemi (datac ASC);CREATE INDEX q1_a on sistemi (q1 ASC);"
    "CREATE INDEX qx_a on sistemi (q1 ASC);CREATE INDEX q2_a on sistemi (q1 ASC);"
    "CREATE INDEX uno_a on sistemi (uno ASC);CREATE INDEX ics_a on sistemi (ics ASC);"
    "CREATE INDEX due_a on sistemi (due ASC);";
const char* const kCreateSistemiok =
    "CREATE TABLE sistemiok (visibile TEXT, sisid INTEGER, quotatot REAL, casa TEXT,ospite TEXT,"
    "id INTEGER PRIMARY KEY,note TEXT,datac DATE,uno INTEGER,ics INTEGER,due INTEGER,trip TEXT,dop "
    "TEXT,"
    "fis TEXT,Gol TEXT, und TEXT, esat TEXT,segno TEXT,quota REAL, q1 REAL, qx REAL,q2 REAL, "
    "qunder REAL,"
    " qover REAL,qsigol REAL,qnogol REAL,qds1x REAL,qdsx2 REAL,qds12 REAL,orac TEXT,pali TEXT,sel "
    "TEXT,"
    " IDincontro INTEGER, IDcampionato INTEGER, IDcasa INTEGER, IDospite INTEGER, versione "
    "INTEGER);";
const char* const kIndexSistemiok =
    "CREATE INDEX sisid on sistemiok (sisid ASC);CREATE INDEX datac_b on sistemiok (datac ASC);"
    "CREATE INDEX q1_b on sistemiok (q1 ASC);CREATE INDEX qx_b on sistemiok (q1 ASC);"
    "CREATE INDEX q2_b on sistemiok (q1 ASC);CREATE INDEX uno_b on sistemiok (uno ASC);"
    "CREATE INDEX ics_b on sistemiok (ics ASC);CREATE INDEX due_b on sistemiok (due ASC);";
// The engine's own additions, which change no result: the rankings of the generators' steps as
// indexes (a ranking is read in order and only as far as the calls reach into it).
const char* const kIndexRankings =
    "CREATE INDEX sis_rank_myquota on sistemi (length(segno), myquota);"
    "CREATE INDEX sis_rank_quota on sistemi (length(segno), quota);"
    "CREATE INDEX sis_rank_segno on sistemi (segno, quota);";

constexpr int kCapacitaVelmo = 10000;
constexpr int kCapacitaUtente = 1000;

// The schedule columns the builders read.
QString scheduleColumns() {
  QString cols = QStringLiteral("sq1c, sq2c, datac, idcampionato, idcasa, idospite");
  for (const char* q : kOddsColumnNames) cols += QStringLiteral(", ") + QLatin1String(q);
  return cols;
}

const QString kInsertCandidate = QStringLiteral(
    "INSERT INTO sistemi (myquota, segno, quota, casa, ospite, datac, uno, ics, due, trip, dop, "
    "fis, gol, und,"
    " q1, qx, q2, qunder, qover, qsigol, qnogol, qds1x, qdsx2, qds12, IDcampionato, IDcasa, "
    "IDospite)"
    " VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)");

const QString kEventColumns = QStringLiteral(
    "SELECT segno, quota, casa, ospite, idcasa, idospite, idcampionato FROM sistemi WHERE ");

QVariant optionalValue(const std::optional<double>& v) { return v ? QVariant(*v) : QVariant(); }

QString textOf(const QVariant& v) { return v.isNull() ? QString() : v.toString(); }

// An id as the lists hold it: the whole number as decimal text, else the value's own text.
QString idText(const QVariant& v) {
  if (const auto n = wholeNumber(v)) return QString::number(*n);
  return textOf(v);
}

// One schedule row for the rules; nothing when an id is missing or no whole number (such a row
// has no match key and is skipped).
std::optional<ScheduleMatch> readMatch(const Recordset& rs) {
  const auto idCampionato = wholeNumber(rs.Field(QStringLiteral("idcampionato")));
  const auto idCasa = wholeNumber(rs.Field(QStringLiteral("idcasa")));
  const auto idOspite = wholeNumber(rs.Field(QStringLiteral("idospite")));
  if (!idCampionato || !idCasa || !idOspite) return std::nullopt;
  ScheduleMatch m;
  m.casa = textOf(rs.Field(QStringLiteral("sq1c")));
  m.ospite = textOf(rs.Field(QStringLiteral("sq2c")));
  m.datac = textOf(rs.Field(QStringLiteral("datac")));
  m.idCampionato = *idCampionato;
  m.idCasa = *idCasa;
  m.idOspite = *idOspite;
  for (int c = 0; c < kOddsColumns; ++c)
    m.quote[c] = oddsValue(rs.Field(QLatin1String(kOddsColumnNames[c])));
  return m;
}

double roundedTotal(double total) { return std::nearbyint(total * 100.0) / 100.0; }

int16_t clamp16(long v) {
  return int16_t(std::clamp<long>(v, std::numeric_limits<int16_t>::min(),
                                  std::numeric_limits<int16_t>::max()));
}

int16_t atLeastZero(int16_t v) { return v < 1 ? int16_t(0) : v; }

}  // namespace

struct cls_SitemiEngine::RunState {
  int16_t xSis_Conta, c1X2, cDS, cUNOV, cGONG, cUN, cOV, cGO, cNG, prossimo;
  explicit RunState(const cls_SitemiEngine& e)
      : xSis_Conta(e.xSis_Conta),
        c1X2(e.conta1X2_),
        cDS(e.contaDS_),
        cUNOV(e.contaUNOV_),
        cGONG(e.contaGONG_),
        cUN(e.contaUN_),
        cOV(e.contaOV_),
        cGO(e.contaGO_),
        cNG(e.contaNG_),
        prossimo(e.prossimoSisId_) {}
  void restore(cls_SitemiEngine& e) const {
    e.xSis_Conta = xSis_Conta;
    e.conta1X2_ = c1X2, e.contaDS_ = cDS, e.contaUNOV_ = cUNOV, e.contaGONG_ = cGONG;
    e.contaUN_ = cUN, e.contaOV_ = cOV, e.contaGO_ = cGO, e.contaNG_ = cNG;
    e.prossimoSisId_ = prossimo;
  }
};

cls_SitemiEngine::cls_SitemiEngine(DbConnection& memoria, PredictionSession& session,
                                   DbConnection* schedules, DbConnection* file)
    : db_(memoria), session_(session), schedules_(schedules), file_(file) {
  db_.Execute(QStringLiteral("DROP TABLE IF EXISTS sistemi"));
  db_.Execute(QStringLiteral("DROP TABLE IF EXISTS sistemiok"));
  db_.Execute(QLatin1String(kCreateSistemi));
  db_.Execute(QLatin1String(kIndexSistemi));
  db_.Execute(QLatin1String(kCreateSistemiok));
  db_.Execute(QLatin1String(kIndexSistemiok));
  db_.Execute(QLatin1String(kIndexRankings));
  prossimoSisId_ = 1;
}

cls_SitemiEngine::cls_SitemiEngine() : cls_SitemiEngine(Db_Memory()) {}

void cls_SitemiEngine::setPronosticatore(Pronosticatore p) { pronosticatore_ = std::move(p); }

cls_SitemiEngine::Pronosticatore cls_SitemiEngine::pronosticatoreFor(
    cls_PronosticiEngine& engine) const {
  if (pronosticatore_) return pronosticatore_;
  // The engine's reading stage and its computation; the comment text is not needed here.
  return [&engine](const QString& casa, const QString& ospite) {
    return computePrediction(engine.readInputs(casa, ospite));
  };
}

// --- Candidate builders ---------------------------------------------------------------------

template <class Rule>
void cls_SitemiEngine::buildCandidates(Recordset& rows,
                                       const std::optional<QSet<qlonglong>>& campionati, Rule rule,
                                       BarraAvanzamento* barra) {
  // The builder's own prediction engine; its reference date is not set.
  cls_PronosticiEngine engine(session_);
  const Pronosticatore predict = pronosticatoreFor(engine);

  // All of it or nothing: a failure rolls the tables back to the previous run's.
  DbTransaction t(db_);
  QCoreApplication::processEvents();
  db_.Execute(QStringLiteral("DELETE FROM sistemi"));
  db_.Execute(QStringLiteral("DELETE FROM sistemiok"));

  const int total = rows.RecordCount();
  int done = 0;
  if (barra) barra->Min();
  for (; !rows.EOF_(); rows.MoveNext()) {
    ++done;
    const std::optional<ScheduleMatch> m = readMatch(rows);
    if (m && (!campionati || campionati->contains(m->idCampionato))) {
      const PredictionResult p = predict(m->homeKey(), m->awayKey());
      for (const Candidate& c : rule(*m, p)) {
        DbParams v{c.myquota,
                   c.segno,
                   optionalValue(c.quota),
                   m->casa,
                   m->ospite,
                   m->datac,
                   int(p.uno),
                   int(p.ics),
                   int(p.due),
                   p.tripla,
                   p.doppia,
                   p.fissa,
                   QString::number(p.siGol),
                   QString::number(p.under)};
        for (const auto& q : m->quote) v << optionalValue(q);
        v << m->idCampionato << m->idCasa << m->idOspite;
        db_.Execute(kInsertCandidate, v);
      }
    }
    if (barra) barra->Avanzamento(total, done);
    QCoreApplication::processEvents();
  }
  t.commit();
}

void cls_SitemiEngine::Inizializza_Sistemi_Velmo(const ScheduleChoice& scelta) {
  DbConnection& source = schedules_ ? *schedules_ : Db_MainMemory();
  DbParams params;
  QString sql =
      QStringLiteral("SELECT ") + scheduleColumns() + QStringLiteral(" FROM palinsesti WHERE ");
  if (scelta.date.isEmpty()) {
    sql += QStringLiteral("0");  // no day chosen: no row
  } else {
    QStringList terms;
    for (const QString& d : scelta.date) terms << QStringLiteral("datac=?"), params << d;
    sql += QLatin1Char('(') + terms.join(QStringLiteral(" OR ")) + QLatin1Char(')');
  }
  if (scelta.oraDa)
    sql += QStringLiteral(" AND (abs(substr(orac,1,2))>=?)"), params << *scelta.oraDa;
  if (scelta.oraA) sql += QStringLiteral(" AND (abs(substr(orac,1,2))<=?)"), params << *scelta.oraA;
  // The rows in the order they were stored, so that equal rankings keep that order.
  sql += QStringLiteral(" ORDER BY rowid");
  Recordset rows = source.OpenRecordset(sql, params);

  buildCandidates(rows, scelta.campionati, candidatesVelmo, nullptr);

  xSis_Conta = 0;
  conta1X2_ = contaDS_ = contaUNOV_ = contaGONG_ = contaUN_ = contaOV_ = contaGO_ = contaNG_ = 0;
  prossimoSisId_ = 1;
  resetLists(kCapacitaVelmo);
}

void cls_SitemiEngine::Inizializza_Sistemi_Utente(const QString& Data_Pali_YYYY_MM_DD,
                                                  BarraAvanzamento* Barra,
                                                  const UserThresholds& soglie) {
  DbConnection& source = file_ ? *file_ : Db_Main();
  Recordset rows =
      source.OpenRecordset(QStringLiteral("SELECT ") + scheduleColumns() +
                               QStringLiteral(" FROM palinsesti WHERE datac=? ORDER BY rowid"),
                           {Data_Pali_YYYY_MM_DD});

  buildCandidates(
      rows, std::nullopt,
      [&soglie](const ScheduleMatch& m, const PredictionResult& p) {
        return candidatesUtente(m, p, soglie);
      },
      Barra);

  xSis_Conta = 0;
  conta1X2_ = contaDS_ = contaUNOV_ = contaGONG_ = 0;
  prossimoSisId_ = 1;
  resetLists(kCapacitaUtente);
}

// --- Event lists ----------------------------------------------------------------------------

void cls_SitemiEngine::resetLists(int upper) {
  eventi_.assign(size_t(upper) + 1, Evento{});
  usate_.clear();
}

void cls_SitemiEngine::appendEvent(const Evento& e) {
  ++xSis_Conta;
  const int j = xSis_Conta;
  eventi_[size_t(j)] = e;
  if (!e.idCasaNum) return;  // a home team without a whole id is never excluded
  // Entries from j on were left by a call that failed: they no longer hold this team.
  std::vector<int>& voci = usate_[*e.idCasaNum][size_t(j % 2)];
  while (!voci.empty() && voci.back() >= j) voci.pop_back();
  voci.push_back(j);
}

bool cls_SitemiEngine::usata(qlonglong casa, int da, int a, int parita) const {
  const auto it = usate_.constFind(casa);
  if (it == usate_.constEnd() || da > a) return false;
  for (int p = 0; p < 2; ++p) {
    if (parita >= 0 && p != parita) continue;
    const std::vector<int>& voci = (*it)[size_t(p)];
    for (auto v = std::lower_bound(voci.begin(), voci.end(), da); v != voci.end() && *v <= a; ++v)
      if (eventi_[size_t(*v)].idCasaNum == casa) return true;  // entry still this team's
  }
  return false;
}

const cls_SitemiEngine::Evento* cls_SitemiEngine::at(int idx) const {
  if (idx < 0 || idx >= int(eventi_.size())) return nullptr;
  return &eventi_[size_t(idx)];
}

QString cls_SitemiEngine::Sis_Casa(int idx) const { return at(idx) ? at(idx)->casa : QString(); }
QString cls_SitemiEngine::Sis_Ospite(int idx) const {
  return at(idx) ? at(idx)->ospite : QString();
}
QString cls_SitemiEngine::Sis_Idcasa(int idx) const {
  return at(idx) ? at(idx)->idcasa : QString();
}
QString cls_SitemiEngine::Sis_Idospite(int idx) const {
  return at(idx) ? at(idx)->idospite : QString();
}
QString cls_SitemiEngine::Sis_Idcampionato(int idx) const {
  return at(idx) ? at(idx)->idcampionato : QString();
}
QString cls_SitemiEngine::Sis_Pronox(int idx) const {
  return at(idx) ? at(idx)->pronox : QString();
}
QString cls_SitemiEngine::Sis_Quota(int idx) const { return at(idx) ? at(idx)->quota : QString(); }
QString cls_SitemiEngine::NumeroEventi() const { return QString::number(totEventi_); }

// --- System generators ----------------------------------------------------------------------

cls_SitemiEngine::Evento cls_SitemiEngine::eventoDi(const DbQuery& q) {
  Evento e;
  e.pronox = textOf(q.value(0));
  e.quotaNum = oddsValue(q.value(1));
  e.quota = e.quotaNum ? LocaleService::formatNumber(*e.quotaNum) : QString();
  e.casa = textOf(q.value(2));
  e.ospite = textOf(q.value(3));
  e.idcasa = idText(q.value(4)), e.idCasaNum = wholeNumber(q.value(4));
  e.idospite = idText(q.value(5)), e.idOspiteNum = wholeNumber(q.value(5));
  e.idcampionato = idText(q.value(6)), e.idCampionatoNum = wholeNumber(q.value(6));
  return e;
}

const cls_SitemiEngine::Evento* cls_SitemiEngine::riga(Classifica& c, int i) {
  // Read on as far as asked, in pieces that double: the calls of a run reach a little further
  // into a ranking each time, and what was read stays read.
  while (i >= int(c.righe.size()) && !c.finita) {
    const int quante = std::max(64, int(c.righe.size()));
    DbQuery q(db_, c.sql);
    q.bind(1, quante).bind(2, int(c.righe.size()));
    int lette = 0;
    for (; q.next(); ++lette) c.righe.push_back(eventoDi(q));
    c.finita = lette < quante;
  }
  return i < int(c.righe.size()) ? &c.righe[size_t(i)] : nullptr;
}

void cls_SitemiEngine::takeEvents(const char* filter, const char* order, int offset, int count,
                                  std::optional<int> start, double& totale) {
  const QString chiave = QLatin1String(filter) + QLatin1Char('|') + QLatin1String(order);
  auto it = classifiche_.find(chiave);
  if (it == classifiche_.end()) {
    Classifica c;
    c.sql = kEventColumns + QLatin1String(filter) + QStringLiteral(" ORDER BY ") +
            QLatin1String(order) + QStringLiteral(", rowid LIMIT ?1 OFFSET ?2");
    it = classifiche_.emplace(chiave, std::move(c)).first;
  }
  Classifica& c = it->second;
  auto prendi = [&](const Evento& e) {
    appendEvent(e);
    // Odds of 1 or less (or none) stay in the system but do not change its total.
    if (e.quotaNum && *e.quotaNum > 1) totale *= *e.quotaNum;
  };
  if (!start) {
    // No exclusion: the ranks from `offset` on, straight from the position.
    for (int i = offset; i < offset + count; ++i) {
      const Evento* e = riga(c, i);
      if (!e) break;
      prendi(*e);
    }
    return;
  }
  // Home teams already used, as the entries stand when the step starts: every second entry from
  // the first third of the run's list on (s, that third rounded, at least 1), and the entries
  // this call has taken (after `start`). The skip counts the candidates left after them.
  const int x = xSis_Conta;
  const int s = std::max(1, int(std::nearbyint(x / 3.0)));
  auto esclusa = [&](const Evento& e) {
    return e.idCasaNum && (usata(*e.idCasaNum, s, x, s % 2) || usata(*e.idCasaNum, *start + 1, x));
  };
  int saltate = 0, prese = 0;
  for (int i = 0; prese < count; ++i) {
    const Evento* e = riga(c, i);
    if (!e) break;
    if (esclusa(*e)) continue;
    if (saltate < offset) {
      ++saltate;
      continue;
    }
    // The list may grow under `e` (a ranking's rows are copied in): take a copy.
    const Evento preso = *e;
    prendi(preso);
    ++prese;
  }
}

void cls_SitemiEngine::writeSystem(int count, double totale) {
  const double quotatot = roundedTotal(totale);
  for (int i = xSis_Conta - count + 1; i <= xSis_Conta; ++i) {
    const Evento& e = eventi_[size_t(i)];
    auto id = [](const std::optional<qlonglong>& n, const QString& text) {
      return n ? QVariant(*n) : QVariant(text);
    };
    db_.Execute(
        QStringLiteral(
            "INSERT INTO sistemiok (sisid, quotatot, casa, ospite, segno, quota, IDcampionato,"
            " IDcasa, IDospite) VALUES (?,?,?,?,?,?,?,?,?)"),
        {int(prossimoSisId_), quotatot, e.casa, e.ospite, e.pronox, optionalValue(e.quotaNum),
         id(e.idCampionatoNum, e.idcampionato), id(e.idCasaNum, e.idcasa),
         id(e.idOspiteNum, e.idospite)});
  }
}

bool cls_SitemiEngine::Genera_Sistema_Velmo(
    int32_t Tipo_Giocata1, int32_t Tipo_Giocata2, int32_t Tipo_Giocata3, int32_t Tipo_Giocata4,
    int32_t Tipo_Giocata5, int32_t Tipo_Giocata6, int32_t Tipo_Giocata7, int32_t Tipo_Giocata8,
    int16_t Qta_1X2, int16_t Qta_DS, int16_t Qta_UO, int16_t Qta_GN, int16_t Qta_Under,
    int16_t Qta_Over, int16_t Qta_Gol, int16_t Qta_NoGol, const QString& /*Ora_Maggiore_di*/) {
  // "UN" or "OV" turns "UNOV" off, "GO" or "NG" turns "GONG" off.
  const bool on1X2 = Tipo_Giocata1 == 1, onDS = Tipo_Giocata2 == 2, onUN = Tipo_Giocata5 == 5,
             onOV = Tipo_Giocata6 == 6, onGO = Tipo_Giocata7 == 7, onNG = Tipo_Giocata8 == 8;
  const bool onUNOV = Tipo_Giocata3 == 3 && !onUN && !onOV;
  const bool onGONG = Tipo_Giocata4 == 4 && !onGO && !onNG;
  Qta_1X2 = atLeastZero(Qta_1X2), Qta_DS = atLeastZero(Qta_DS), Qta_UO = atLeastZero(Qta_UO);
  Qta_GN = atLeastZero(Qta_GN), Qta_Under = atLeastZero(Qta_Under),
  Qta_Over = atLeastZero(Qta_Over);
  Qta_Gol = atLeastZero(Qta_Gol), Qta_NoGol = atLeastZero(Qta_NoGol);
  // Every count counts, also those of types that are off.
  const long asked =
      long(Qta_1X2) + Qta_DS + Qta_UO + Qta_GN + Qta_Under + Qta_Over + Qta_Gol + Qta_NoGol;
  totEventi_ = clamp16(asked);
  return generate(asked, [&](int start, double& totale) {
    auto step = [&](const char* filter, int offset, int count) {
      takeEvents(filter, "quota", offset, count, start, totale);
    };
    if (on1X2)
      takeEvents("length(segno)=1", "myquota", conta1X2_, Qta_1X2, std::nullopt, totale),
          ++conta1X2_;
    if (onDS) step("length(segno)=2", 0, Qta_DS), ++contaDS_;
    if (onUNOV) step("(segno='UNDER' OR segno='OVER')", 0, Qta_UO), ++contaUNOV_;
    if (onUN) step("(segno='UNDER')", contaUN_, Qta_Under), ++contaUN_;
    if (onOV) step("(segno='OVER')", contaOV_, Qta_Over), ++contaOV_;
    if (onGO) step("(segno='GOL')", 0, Qta_Gol);
    if (onNG) step("(segno='NOGOL')", 0, Qta_NoGol);
    if (onGONG) step("(segno='GOL' OR segno='NOGOL')", 0, Qta_GN), ++contaGONG_;
  });
}

bool cls_SitemiEngine::Genera_Sistema_Utente(int32_t Tipo_Giocata1, int32_t Tipo_Giocata2,
                                             int32_t Tipo_Giocata3, int32_t Tipo_Giocata4,
                                             int16_t Qta_1X2, int16_t Qta_DS, int16_t Qta_UO,
                                             int16_t Qta_GN, const QString& /*Ora_Maggiore_di*/) {
  Qta_1X2 = atLeastZero(Qta_1X2), Qta_DS = atLeastZero(Qta_DS), Qta_UO = atLeastZero(Qta_UO);
  Qta_GN = atLeastZero(Qta_GN);
  const long asked = long(Qta_1X2) + Qta_DS + Qta_UO + Qta_GN;
  totEventi_ = clamp16(asked);
  return generate(asked, [&](int, double& totale) {
    auto step = [&](const char* filter, const char* order, int16_t& counter, int count) {
      takeEvents(filter, order, counter, count, std::nullopt, totale);
      ++counter;
    };
    if (Tipo_Giocata1 == 1) step("length(segno)=1", "myquota", conta1X2_, Qta_1X2);
    if (Tipo_Giocata2 == 2) step("length(segno)=2", "quota", contaDS_, Qta_DS);
    if (Tipo_Giocata3 == 3) step("(segno='UNDER' OR segno='OVER')", "quota", contaUNOV_, Qta_UO);
    if (Tipo_Giocata4 == 4) step("(segno='GOL' OR segno='NOGOL')", "quota", contaGONG_, Qta_GN);
  });
}

bool cls_SitemiEngine::generate(long asked,
                                const std::function<void(int start, double& totale)>& steps) {
  // A system that would not fit in the lists is not attempted (nothing is taken).
  if (xSis_Conta < 0 || xSis_Conta + asked > capacita()) return false;
  const RunState before(*this);
  // The rankings read so far hold while nothing but this engine wrote to the scratch database.
  const qint64 cambi = db_.Scalar(QStringLiteral("SELECT total_changes()")).toLongLong();
  if (cambi != cambiVisti_) classifiche_.clear();
  try {
    DbTransaction t(db_);
    const int start = xSis_Conta;
    double totale = 1;
    steps(start, totale);
    const bool complete = xSis_Conta - start >= asked;
    if (complete) {
      writeSystem(int(asked), totale);
      ++prossimoSisId_;
    }
    // A call that falls short keeps its traces: its events stay in the lists, its counters
    // advanced.
    t.commit();
    cambiVisti_ = db_.Scalar(QStringLiteral("SELECT total_changes()")).toLongLong();
    return complete;
  } catch (...) {
    before.restore(*this);
    cambiVisti_ = -1;
    throw;
  }
}

void cls_SitemiEngine::Genera_Sistema_OLD(int16_t NumeroEventi, int32_t TipoBolletta,
                                          int32_t Tipo_Giocata1, int32_t Tipo_Giocata2,
                                          int32_t Tipo_Giocata3, int32_t Tipo_Giocata4,
                                          const QString& /*Ora_Maggiore_di*/) {
  const bool on1X2 = Tipo_Giocata1 == 1, onDS = Tipo_Giocata2 == 2, onUNOV = Tipo_Giocata3 == 3,
             onGONG = Tipo_Giocata4 == 4;
  const int k = int(on1X2) + int(onDS) + int(onUNOV) + int(onGONG);
  if (TipoBolletta < 0 || TipoBolletta > 2 || k == 0) return;
  const int wanted = std::max<int>(0, NumeroEventi);

  const QString order =
      TipoBolletta == 2 ? QStringLiteral(" DESC, rowid") : QStringLiteral(" ASC, rowid");
  Recordset r1X2 =
      db_.OpenRecordset(QStringLiteral("SELECT * FROM sistemi_1X2 ORDER BY Q1") + order);
  Recordset rUNOV =
      db_.OpenRecordset(QStringLiteral("SELECT * FROM sistemi_UNOV ORDER BY QUNDER") + order);
  Recordset rGONG =
      db_.OpenRecordset(QStringLiteral("SELECT * FROM sistemi_GONG ORDER BY QSIGOL") + order);

  // Shares: the events split evenly over the types that are on (halves to even); what rounding
  // leaves over goes to "1X2", on or not.
  const int share = int(std::nearbyint(double(wanted) / k));
  int s1X2 = on1X2 ? share : 0, sDS = onDS ? share : 0, sUNOV = onUNOV ? share : 0,
      sGONG = onGONG ? share : 0;
  if (s1X2 + sDS + sUNOV + sGONG < wanted) s1X2 += wanted - (s1X2 + sDS + sUNOV + sGONG);

  // Rounded-up shares could ask for more events than the system holds: it stops at its size.
  std::vector<Evento> out;
  auto odds = [](const Recordset& rs, const QString& segno) {
    return oddsValue(rs.Field(QStringLiteral("q") + segno.toLower()));
  };
  auto append = [&](const Recordset& rs, const QString& segno, const std::optional<double>& q) {
    if (int(out.size()) >= wanted) return;
    Evento e;
    e.casa = textOf(rs.Field(QStringLiteral("casa")));
    e.ospite = textOf(rs.Field(QStringLiteral("ospite")));
    const QVariant idCasa = rs.Field(QStringLiteral("Idcasa")),
                   idOspite = rs.Field(QStringLiteral("Idospite")),
                   idCampionato = rs.Field(QStringLiteral("Idcampionato"));
    e.idcasa = idText(idCasa), e.idCasaNum = wholeNumber(idCasa);
    e.idospite = idText(idOspite), e.idOspiteNum = wholeNumber(idOspite);
    e.idcampionato = idText(idCampionato), e.idCampionatoNum = wholeNumber(idCampionato);
    e.pronox = segno;
    e.quotaNum = q;
    e.quota = q ? LocaleService::formatNumber(*q) : QString();
    out.push_back(e);
  };

  // Single signs while "1X2" has a share, double chances once it has none.
  for (; !r1X2.EOF_() && (s1X2 > 0 || sDS > 0); r1X2.MoveNext()) {
    QString segno;
    std::optional<double> q;
    if (s1X2 > 0) {
      const QString fis = textOf(r1X2.Field(QStringLiteral("Fis")));
      if (fis == QLatin1String("1") || fis == QLatin1String("X") || fis == QLatin1String("2"))
        segno = fis, q = odds(r1X2, fis);
    }
    if (segno.isEmpty() && sDS > 0) {
      const QString dop = textOf(r1X2.Field(QStringLiteral("dop")));
      QString ds;
      if (dop == QLatin1String("1") || dop == QLatin1String("X") || dop == QLatin1String("X1") ||
          dop == QLatin1String("1X"))
        ds = QStringLiteral("1X");
      else if (dop == QLatin1String("2") || dop == QLatin1String("2X") ||
               dop == QLatin1String("X2"))
        ds = QStringLiteral("X2");
      else if (dop == QLatin1String("12"))
        ds = QStringLiteral("12");
      if (!ds.isEmpty()) {
        q = odds(r1X2, QStringLiteral("ds") + ds);
        // Odds of 1 or less move the bet; the odds stay as read.
        if (q.value_or(0) <= 1 && (ds == QLatin1String("1X") || ds == QLatin1String("X2"))) {
          if (odds(r1X2, QStringLiteral("ds1x")).value_or(0) > 1) ds = QStringLiteral("1X");
          if (odds(r1X2, QStringLiteral("ds12")).value_or(0) > 1) ds = QStringLiteral("12");
        }
        segno = ds;
      }
    }
    if (segno.isEmpty()) continue;  // a row with no sign to play
    append(r1X2, segno, q);
    if (s1X2 > 0) --s1X2;
    if (sDS > 0) --sDS;
  }

  // Under or over by the under percentage; at exactly 50 the odds stay those of the previous event.
  for (; !rUNOV.EOF_() && sUNOV > 0; rUNOV.MoveNext()) {
    const double und = oddsValue(rUNOV.Field(QStringLiteral("und"))).value_or(0);
    const QString segno = und < 50 ? QStringLiteral("OVER") : QStringLiteral("UNDER");
    std::optional<double> q;
    if (und == 50)
      q = out.empty() ? std::nullopt : out.back().quotaNum;
    else
      q = odds(rUNOV, segno);
    append(rUNOV, segno, q);
    --sUNOV;
  }

  // Goal or no goal: every sign found uses up a share, and only every second one is played.
  for (; !rGONG.EOF_() && sGONG > 0; rGONG.MoveNext()) {
    const double gol = oddsValue(rGONG.Field(QStringLiteral("Gol"))).value_or(0);
    const QString segno = gol < 50 ? QStringLiteral("NOGOL") : QStringLiteral("SIGOL");
    --sGONG;
    const std::optional<double> q = odds(rGONG, segno);
    if (sGONG > 0) {
      append(rGONG, segno, q);
      --sGONG;
    }
  }

  // The lists now hold this system alone.
  resetLists(wanted);
  xSis_Conta = 0;
  for (const Evento& e : out) appendEvent(e);
}
