/*
 * Sets up the filter's two tables, fills them and reads them back; `Crea_Tabelle_Filtro` must run
 * first. `Copia_Board`, or `CopiaBoard::copia` for a copy kept in step with the board, fills
 * `tabfiltro` through one prepared INSERT, with each team's strengths coming from a
 * `ForzaSquadra`. Conditions live apart in `filtroapplicato`. `Righe_Filtrate` turns the copy rows
 * that meet a `FiltroSql` back into board rows, with flag codes from a `CacheBandiere`, and
 * `Valori_Colonna` lists a column's distinct values for the value boxes.
 */
#include "filters/TabFiltro.h"

#include "core/BoardChanges.h"
#include "core/Globals.h"
#include "core/Helpers.h"
#include "core/Locale.h"
#include "core/Lookups.h"
#include "core/MemoForze.h"
#include "core/PredictionSession.h"

#include <cmath>
#include <memory>
#include <utility>
#include <limits>

namespace {

// Thirty-six columns with one "?" each; `inserisciRiga` binds by position in exactly this order
// (datac 1, casa 2, ospite 3 … vffuori2 36), so a column added here needs its bind at the same
// place there.
const QString kInsertCopia = QStringLiteral(
    "INSERT INTO tabfiltro (datac,casa,ospite,uno,ics,due,trip,dop,fis,gol,nog,und,ove"
    ",q1,qx,q2,qunder,qover,qsigol,qnogol,qds1x,qdsx2,qds12,pali,sel,orac,idcampionato,idcasa,"
    "idospite,"
    "versione,vf1,vfcasa1,vffuori1,vf2,vfcasa2,vffuori2)"
    " VALUES(?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)");

// The board's number cells read as the copy reads them: a comma or a point as the decimal
// separator; "-", an empty cell or anything that is no number counts 0.
double numeroCella(const QString& testo) {
  // Examples: "1,5" and " 1.5 " both give 1.5; "-", "" and "abc" give 0, and so does any text that
  // parses to an infinite or NaN value.
  QString t = testo;
  t.replace(QLatin1Char(','), QLatin1Char('.'));
  bool ok = false;
  const double d = t.trimmed().toDouble(&ok);
  return ok && std::isfinite(d) ? d : 0.0;
}

// A prediction percentage as a 16-bit whole number, halves to even; 0 when it does not fit.
int percentuale(const QString& testo) {
  // The value is rounded first and range-checked after: "45,6" gives 46, "2.5" gives 2 and "40000"
  // gives 0.
  const double d = std::nearbyint(numeroCella(testo));
  return d < -32768 || d > 32767 ? 0 : int(d);
}

QString senzaPercento(QString t) { return t.remove(QLatin1Char('%')); }

// The program version with its points removed: "2.3.2" gives 232, and a text that is no number
// gives 0.
int versioneNumero() {
  QString v = Versione_Programma;
  v.remove(QLatin1Char('.'));
  return v.trimmed().toInt();
}

// The shown Under (or Gol) percentage of a copy row and its complement.
std::pair<QString, QString> percentualeEComplemento(const QVariant& valore) {
  // Example: "62%" gives ("62%", "38%"); "-" or an empty value reads 0 and gives ("0%", "100%"),
  // the zero written directly rather than in the locale format.
  double d = numeroCella(senzaPercento(Valore_Stringa(valore)));
  d = std::nearbyint(d);
  const QString p = d == 0 ? QStringLiteral("0") : LocaleService::formatNumber(d);
  return {p + QLatin1Char('%'), LocaleService::formatNumber(100 - d) + QLatin1Char('%')};
}

// The value-list columns of the three condition groups.
constexpr const char* kColonneLista[] = {
    "uno",   "ics", "due",     "und",      "ove",    "gol",     "nog",     "q1",
    "qx",    "q2",  "qunder",  "qover",    "qsigol", "qnogol",  "qds1x",   "qdsx2",
    "qds12", "vf1", "vfcasa1", "vffuori1", "vf2",    "vfcasa2", "vffuori2"};

}  // namespace

// `filtroapplicato` is created without IF NOT EXISTS, so `fa` must not hold it yet (the panel
// makes both databases new first); `tabfiltro` is dropped and made again, which empties any
// earlier copy.
void Crea_Tabelle_Filtro(DbConnection& fa, DbConnection& tab) {
  fa.Execute(
      QStringLiteral("CREATE TABLE filtroapplicato (id INTEGER PRIMARY KEY AUTOINCREMENT, idcampo "
                     "TEXT, val1 TEXT,segno TEXT,val2 TEXT);"));
  tab.Execute(QStringLiteral("DROP TABLE IF EXISTS tabfiltro"));
  // id, note, nomeprono, filtro_campo, filtro_formula and IDincontro are not in the copy's INSERT
  // and stay NULL in every copied row.
  tab.Execute(QStringLiteral(
      "CREATE TABLE tabfiltro (casa TEXT, ospite TEXT, id INTEGER, note TEXT, datac DATE, uno "
      "INTEGER,"
      " ics INTEGER, due INTEGER, trip TEXT, dop TEXT, fis TEXT, gol TEXT, nog TEXT, und TEXT, ove "
      "TEXT,"
      " nomeprono TEXT, filtro_campo TEXT, filtro_formula TEXT, q1 REAL, qx REAL, q2 REAL, qunder "
      "REAL,"
      " qover REAL, qsigol REAL, qnogol REAL, qds1x REAL, qdsx2 REAL, qds12 REAL, orac TEXT, pali "
      "TEXT,"
      " sel TEXT, IDincontro INTEGER, IDcampionato INTEGER, IDcasa INTEGER, IDospite INTEGER,"
      " versione INTEGER, vf1 REAL, vfcasa1 REAL, vffuori1 REAL, vf2 REAL, vfcasa2 REAL, vffuori2 "
      "REAL)"));
  tab.Execute(
      QStringLiteral("CREATE INDEX ffidsalvati ON tabfiltro (id DESC);CREATE INDEX ffnomeprono on "
                     "tabfiltro (nomeprono ASC);"
                     "CREATE INDEX ffsaldatac ON tabfiltro (datac DESC);"));
}

// The returned function holds the cache through a shared pointer, so all its calls (and its
// copies) share one cache; each call of `Forza_Da_Lookup` starts a fresh one.
ForzaSquadra Forza_Da_Lookup() {
  // One cache for the copy's lookups: the chosen dates worked out once, no window event run.
  auto cache = std::make_shared<LookupCache>();
  cache->eventi = false;
  return [cache](const QString& idSpecial, int colonna, int lato) {
    return Get_VF_Squadra(PredictionSession::shared(), idSpecial, colonna, false, lato,
                          cache.get());
  };
}

namespace {

// One board row into the copy's INSERT, each value bound as it is, with no list of values
// between.
void inserisciRiga(DbQuery& ins, const RigaBoard& r, int versione, const std::array<double, 3>& fc,
                   const std::array<double, 3>& fo) {
  static const QString vuoto(QLatin1String(""));
  ins.bind(1, Get_Campo(1, r.pali, QStringLiteral("|")));
  ins.bind(2, r.cella(board_col::Casa));
  ins.bind(3, r.cella(board_col::Ospite));
  // `k` is the next bind position: 4-6 the percentages as whole numbers, 7-9 trip, dop, fis, 10-13
  // the goal percentages, then from 14 the odds, pali, sel, orac, the three ids, the version and
  // the six strengths.
  int k = 4;
  for (int c = 4; c <= 6; ++c) ins.bind(k++, qint64(percentuale(r.cella(c))));
  for (int c = 7; c <= 9; ++c) ins.bind(k++, r.cella(c));
  // Board cells 12, 13, 10 and 11 hold Gol, NoGol, Under and Over (where `Righe_Filtrate` writes
  // them back), which matches the INSERT's gol, nog, und, ove order; the "%" is dropped and the
  // value kept as text.
  for (int c : {12, 13, 10, 11}) ins.bind(k++, senzaPercento(r.cella(c)));
  for (int i = 0; i < kNumQuote; ++i) ins.bind(k++, r.quota(i));
  ins.bind(k++, Punto_Decimale(r.pali, true));
  ins.bind(k++, vuoto);
  ins.bind(k++, Punto_Decimale(r.ora, true));
  // An id cell: Null when empty, else its text (the column's INTEGER affinity keeps a number).
  for (const QString* id : {&r.idCampionato, &r.idCasa, &r.idOspite}) {
    if (id->isEmpty())
      ins.bindNull(k++);
    else
      ins.bind(k++, *id);
  }
  ins.bind(k++, qint64(versione));
  for (double v : fc) ins.bind(k++, v);
  for (double v : fo) ins.bind(k++, v);
  ins.run();
}

}  // namespace

// The board is checked before the transaction opens, so a refused board leaves the table
// untouched. Any row lacking a team is skipped, wherever it stands. Strength keys join
// championship and team id with "-": championship "7" and team "12" give "7-12", side 1 home, 2
// away.
bool Copia_Board(const BoardStore& board, DbConnection& tab, const ForzaSquadra& forza) {
  if (board.empty() || !board.at(0).haSquadre()) return false;
  DbTransaction t(tab);
  tab.Execute(QStringLiteral("DELETE FROM tabfiltro"));
  const int versione = versioneNumero();
  // One team's three strengths are looked up once however many rows it stands in.
  MemoForze forze(forza);
  {
    DbQuery ins(tab, kInsertCopia);
    for (const RigaBoard& r : board.righe()) {
      if (!r.haSquadre()) continue;
      inserisciRiga(ins, r, versione, forze.forze(r.idCampionato + QLatin1Char('-') + r.idCasa, 1),
                    forze.forze(r.idCampionato + QLatin1Char('-') + r.idOspite, 2));
    }
  }
  t.commit();
  return true;
}

// Adding rows alone needs all of these: the change record still alive and watching this board, no
// whole-board change, a mark equal to the one the last copy left, an unchanged table stamp, and
// every removal and change after the last complete row. Example: last complete row 9, changed {10,
// 11}, nothing removed: rows 10 and 11 are added. An edit to row 5 forces a whole copy.
CopiaBoard::Esito CopiaBoard::copia(BoardStore& board, DbConnection& tab, const ForzaSquadra& forza,
                                    const std::function<PredictionInputsMark()>& marca) {
  if (board.empty() || !board.at(0).haSquadre()) return Esito::NonCopiata;
  const PredictionInputsMark prima = marca();
  // Until this copy is done, the one before it is not known to stand.
  const std::optional<PredictionInputsMark> marcaCopia = std::exchange(marca_, std::nullopt);
  BoardChanges* c = cambiate_.data();
  const bool inPasso = c && &c->board() == &board && !c->all() && marcaCopia &&
                       *marcaCopia == prima && tabStamp_ != 0 && tab.ChangeStamp() == tabStamp_ &&
                       c->lowestRemoved() > ultimaCompleta_ &&
                       (c->rows().empty() || *c->rows().begin() > ultimaCompleta_);
  Esito esito = Esito::Intera;
  int ultima = -1;
  if (inPasso) {
    // The copy holds the board's complete rows up to its last copied one, and every row below
    // that was blank then: the rows changed since, in board order, are all it lacks.
    ultima = ultimaCompleta_;
    DbTransaction t(tab);
    {
      DbQuery ins(tab, kInsertCopia);
      const int versione = versioneNumero();
      MemoForze forze(forza);
      for (int i : c->rows()) {
        const RigaBoard& r = board.at(i);
        if (!r.haSquadre()) continue;
        inserisciRiga(ins, r, versione,
                      forze.forze(r.idCampionato + QLatin1Char('-') + r.idCasa, 1),
                      forze.forze(r.idCampionato + QLatin1Char('-') + r.idOspite, 2));
        // `ultima` moves only to rows that had both teams, so a changed row still lacking one
        // leaves the last complete row where it was.
        ultima = i;
      }
    }
    t.commit();
    esito = Esito::Aggiunte;
  } else {
    // The board checks above already passed, so this copies; `ultima` is then the highest-numbered
    // row with both teams.
    Copia_Board(board, tab, forza);
    for (int i = board.size() - 1; i >= 0; --i)
      if (board.at(i).haSquadre()) {
        ultima = i;
        break;
      }
  }
  // A new change record is made when the old one is gone (the `QPointer` reads null) or watches
  // another board; `reset` empties it, so the next call sees only later changes.
  if (!c || &c->board() != &board) cambiate_ = c = new BoardChanges(board);
  c->reset();
  ultimaCompleta_ = ultima;
  // The stamp is taken after this call's own writes, so only a later write by anything else makes
  // the next call copy the whole board.
  tabStamp_ = tab.ChangeStamp();
  // The lookups may fill the session's chosen dates as they first read them: a copy that
  // changed what it read from is not known to hold for the next one.
  const PredictionInputsMark dopo = marca();
  if (dopo == prima)
    marca_ = dopo;
  else
    marca_.reset();
  return esito;
}

std::vector<Condizione> Leggi_Condizioni(DbConnection& fa) {
  std::vector<Condizione> out;
  for (Recordset rs = fa.OpenRecordset(QStringLiteral("SELECT * FROM filtroapplicato ORDER BY id"));
       !rs.EOF_(); rs.MoveNext()) {
    Condizione c{Valore_Stringa(rs.Field(QStringLiteral("idcampo"))),
                 Valore_Stringa(rs.Field(QStringLiteral("val1"))),
                 Valore_Stringa(rs.Field(QStringLiteral("segno"))),
                 Valore_Stringa(rs.Field(QStringLiteral("val2")))};
    c.id = rs.Field(QStringLiteral("id")).toLongLong();
    out.push_back(c);
  }
  return out;
}

void Sostituisci_Condizioni(DbConnection& fa, const std::vector<Condizione>& condizioni) {
  DbTransaction t(fa);
  fa.Execute(QStringLiteral("DELETE FROM filtroapplicato"));
  for (const Condizione& c : condizioni)
    fa.Execute(
        QStringLiteral("INSERT INTO filtroapplicato (idcampo,val1,segno,val2) VALUES(?,?,?,?)"),
        {c.idcampo, c.val1, c.segno, c.val2});
  t.commit();
}

void Svuota_Condizioni(DbConnection& fa) {
  fa.Execute(QStringLiteral("DELETE FROM filtroapplicato"));
}

void Elimina_Condizione(DbConnection& fa, qint64 id) {
  fa.Execute(QStringLiteral("DELETE FROM filtroapplicato WHERE id=?"), {qlonglong(id)});
}

// With `aggiorna`, the match is on code and operator alone: every row with that pair takes
// `valoreAggiornato` as val2 and keeps its label. Without it, or with no match, `c` is inserted as
// given.
void Aggiungi_Condizione(DbConnection& fa, const Condizione& c, bool aggiorna,
                         const QString& valoreAggiornato) {
  if (aggiorna) {
    const QVariant esiste =
        fa.Scalar(QStringLiteral("SELECT id FROM filtroapplicato WHERE idcampo=? AND segno=?"),
                  {c.idcampo, c.segno});
    if (!esiste.isNull()) {
      fa.Execute(QStringLiteral("UPDATE filtroapplicato SET val2=? WHERE idcampo=? AND segno=?"),
                 {valoreAggiornato, c.idcampo, c.segno});
      return;
    }
  }
  fa.Execute(
      QStringLiteral("INSERT INTO filtroapplicato (idcampo,val1,segno,val2) VALUES(?,?,?,?)"),
      {c.idcampo, c.val1, c.segno, c.val2});
}

CacheBandiere::CacheBandiere(Cerca cerca) : cerca_(std::move(cerca)) {
  if (!cerca_)
    cerca_ = [](const QString& idSpecial, const QString& squadra) {
      return Get_Sigla_Bandiera(Get_Nazione(idSpecial), squadra);
    };
}

QString CacheBandiere::sigla(const QString& idSpecial, const QString& squadra) {
  // The separator keeps any two (key, name) pairs from making one text: ("7-1", "A") gives
  // "7-1\x1fA". An empty result is stored too, so a team with no flag is looked up once per cache.
  const QString k = idSpecial + QLatin1Char('\x1f') + squadra;
  auto it = mappa_.constFind(k);
  if (it != mappa_.cend()) return *it;
  const QString s = cerca_(idSpecial, squadra);
  mappa_.insert(k, s);
  return s;
}

std::vector<RigaBoard> Righe_Filtrate(DbConnection& tab, const FiltroSql& filtro,
                                      CacheBandiere& bandiere) {
  QString sql = QStringLiteral("SELECT * FROM tabfiltro");
  if (!filtro.where.isEmpty()) sql += QStringLiteral(" WHERE") + filtro.where;
  Recordset rs = tab.OpenRecordset(sql, filtro.params);
  std::vector<RigaBoard> out;
  out.reserve(size_t(rs.RecordCount()));
  const auto campo = [&](const char* n) { return rs.Field(QLatin1String(n)); };
  static const char* const kQuote[] = {"q1",     "qx",     "q2",    "qunder", "qover",
                                       "qsigol", "qnogol", "qds1x", "qdsx2",  "qds12"};
  for (int n = 1; !rs.EOF_(); rs.MoveNext(), ++n) {
    RigaBoard r;
    r.numero = QString::number(n);
    r.setCella(board_col::Casa, Valore_Stringa(campo("casa")));
    r.setCella(board_col::Ospite, Valore_Stringa(campo("ospite")));
    const QString orac = Valore_Stringa(campo("orac"));
    r.ora = orac == QLatin1String("0") ? QString() : orac;
    const QVariant uno = campo("uno"), ics = campo("ics"), due = campo("due");
    // When uno, ics and due all read 0, the three cells are left unset, so a row copied without
    // percentages shows no zeros.
    if (!(numeroCella(Valore_Stringa(uno)) == 0 && numeroCella(Valore_Stringa(ics)) == 0 &&
          numeroCella(Valore_Stringa(due)) == 0)) {
      r.setCella(4, Valore_Stringa(uno));
      r.setCella(5, Valore_Stringa(ics));
      r.setCella(6, Valore_Stringa(due));
    }
    r.setCella(7, Valore_Stringa(campo("trip")));
    r.setCella(8, Valore_Stringa(campo("dop")));
    r.setCella(9, Valore_Stringa(campo("fis")));
    // Only und and gol are read, and Over and NoGol are their complements: und "62" fills Under
    // "62%" and Over "38%" whatever ove holds.
    const auto [und, ove] = percentualeEComplemento(campo("und"));
    const auto [gol, nog] = percentualeEComplemento(campo("gol"));
    r.setCella(10, und);
    r.setCella(11, ove);
    r.setCella(12, gol);
    r.setCella(13, nog);
    for (int i = 0; i < kNumQuote; ++i) {
      const QVariant q = campo(kQuote[i]);
      r.setQuota(
          i, q.isNull() ? QString() : LocaleService::formatNumber(numeroCella(Valore_Stringa(q))));
    }
    r.pali = Valore_Stringa(campo("pali"));
    r.idCampionato = Valore_Stringa(campo("idcampionato"));
    r.idCasa = Valore_Stringa(campo("idcasa"));
    r.idOspite = Valore_Stringa(campo("idospite"));
    // Flag keys have the same championship-team shape as the strength keys; a row with no team
    // name gets no flag code.
    if (!r.casa.isEmpty())
      r.siglaCasa = bandiere.sigla(r.idCampionato + QLatin1Char('-') + r.idCasa, r.casa);
    if (!r.ospite.isEmpty())
      r.siglaOspite = bandiere.sigla(r.idCampionato + QLatin1Char('-') + r.idOspite, r.ospite);
    out.push_back(std::move(r));
  }
  return out;
}

// The name must match a listed column, case ignored, and the list's own spelling goes into the
// SQL; any other name returns nothing with no query. The four percentage columns are text: GLOB
// '[0-9]*' drops "-" and empty values, and the CAST sorts "5", "12", "40" by number, not as text.
QStringList Valori_Colonna(DbConnection& tab, const QString& colonna) {
  QString c;
  for (const char* k : kColonneLista)
    if (colonna.compare(QLatin1String(k), Qt::CaseInsensitive) == 0) c = QString::fromLatin1(k);
  if (c.isEmpty()) return {};
  const bool testo = c == QLatin1String("und") || c == QLatin1String("ove") ||
                     c == QLatin1String("gol") || c == QLatin1String("nog");
  const QString sql =
      testo
          ? QStringLiteral(
                "SELECT %1 FROM tabfiltro WHERE %1 GLOB '[0-9]*' GROUP BY %1 ORDER BY CAST(%1 AS "
                "REAL)")
          : QStringLiteral("SELECT %1 FROM tabfiltro WHERE %1 IS NOT NULL GROUP BY %1 ORDER BY %1");
  QStringList out;
  for (Recordset rs = tab.OpenRecordset(sql.arg(c)); !rs.EOF_(); rs.MoveNext()) {
    const QString v = Punto_Decimale(rs.Field(0), false);
    if (!v.isEmpty()) out << v;
  }
  return out;
}
