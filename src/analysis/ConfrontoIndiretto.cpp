/*
 * Finds the common opponents of two teams in one championship and turns their results into a 1X2
 * estimate, a per-opponent revised estimate with two commentary text ids, and the list of matches
 * against one opponent. ElaboraScontri gathers candidate opponents from the fixtures and queries
 * the four pairings of each. It keeps those both teams have played, tallies the ones found in the
 * standings into two Conteggi, and feeds their scores to stimaDaPunteggi. ElaboraScontriDettaglio
 * reuses stimaDaPunteggi on four result texts read by golDiTesto, shifts the result by the
 * opponent's forza and picks the sentences through testiCommento. Every query goes through the
 * shared Db_Pub connection with its values bound to placeholders.
 */
#include "analysis/ConfrontoIndiretto.h"

#include "core/Connections.h"
#include "core/Helpers.h"
#include "core/Locale.h"

#include <QDate>

#include <algorithm>
#include <cmath>

namespace confronto {

namespace {

const QString kGiocata = QStringLiteral("(segnoc='1' OR segnoc='X' OR segnoc='2')");

// Team 1's home fixtures (played or not) and team 2's played away fixtures in the championship,
// newest first; the sign condition binds to the second group only.
const QString kCandidati = QStringLiteral(
    "SELECT idsq1,idsq2,sq1c,sq2c FROM calendario WHERE (idsq1=? AND idcampionato=?)"
    " OR (idsq2=? AND idcampionato=? AND (segnoc='1' OR segnoc='X' OR segnoc='2')) ORDER BY datac DESC");
// The first played match of one pairing in the championship (any phase or group).
const QString kCoppia = QStringLiteral(
    "SELECT gol1c,gol2c FROM calendario WHERE idsq1=? AND idsq2=? AND idcampionato=?"
    " AND (segnoc='1' OR segnoc='X' OR segnoc='2') LIMIT 1");
// kInClassifica matches the opponent by its written name in any championship, while kForza matches
// by championship and team id.
const QString kInClassifica = QStringLiteral("SELECT forza FROM tabellone WHERE squadra=? LIMIT 1");
const QString kForza = QStringLiteral("SELECT forza FROM tabellone WHERE idcampionato=? AND idsquadra=? LIMIT 1");
const QString kComuni = QStringLiteral(
    "SELECT datac,sq1c,sq2c,gol1pt||'-'||gol2pt,segno1t,gol1c||'-'||gol2c,segnoc FROM calendario WHERE"
    " ((idsq1=? AND idsq2=? AND idcampionato=?) OR (idsq1=? AND idsq2=? AND idcampionato=?)"
    " OR (idsq1=? AND idsq2=? AND idcampionato=?) OR (idsq1=? AND idsq2=? AND idcampionato=?))"
    " AND segnoc<>'' ORDER BY datac DESC");

// A stored team id against a key's team id, the way the database compares a number column with
// a quoted id: as numbers when both are numbers, else as texts.
bool stessoId(const QVariant& valore, const QString& id) {
  // A numeric id is compared as a number against an integer or double column value. Example: id
  // "12" matches a stored Int 12 or Double 12.0, while id "A7" does not parse, so only a value
  // whose text form is "A7" matches.
  bool okId = false;
  const qlonglong n = id.trimmed().toLongLong(&okId);
  if (okId && (valore.typeId() == QMetaType::LongLong || valore.typeId() == QMetaType::Int)) return valore.toLongLong() == n;
  if (okId && valore.typeId() == QMetaType::Double) return valore.toDouble() == double(n);
  // A Null stored value never matches, whatever the id.
  return !valore.isNull() && Valore_Stringa(valore) == id;
}

// A goal value as a number; Null, an empty text or anything that is no number count 0.
double gol(const QVariant& v) {
  // A Null counts as 0 before any conversion is tried.
  if (v.isNull()) return 0;
  bool ok = false;
  const double d = v.toDouble(&ok);
  // A variant that converts directly to a number is used as is; otherwise the text goes to the
  // locale parser, and a failed parse gives 0.
  if (ok) return d;
  return LocaleService::parseNumber(v.toString()).value_or(0);
}

// A character that is not a digit counts 0, so a dash or a blank side reads as 0 goals.
int cifra(QChar c) { return c.isDigit() ? c.digitValue() : 0; }

}  // namespace

std::optional<std::pair<int, int>> golDiTesto(const QString& testo) {
  // An empty text means the pairing has no played match, which the callers skip.
  if (testo.isEmpty()) return std::nullopt;
  // Only the first and the last character are read. Example: "2-1" gives (2, 1), and a
  // one-character text "3" gives (3, 3).
  return std::make_pair(cifra(testo.front()), cifra(testo.back()));
}

Stima stimaDaPunteggi(int s1, int s2) {
  // Zero scores become 1 so that the ratio is always defined; 0 against 0 gives r 1, and the
  // estimate is 36, 36, 28.
  if (s1 == 0) s1 = 1;
  if (s2 == 0) s2 = 1;
  double r = double(s1) / double(s2);
  // The cap keeps 2 − r at 0 or more, so P1 never exceeds 62 and PX never falls below 28.
  if (r > 2) r = 2;
  Stima s;
  // Example: scores 6 and 12 give r 0.5, P1 floor(62 − 1.5 × 26) = 23, PX floor(1.5 × 8 + 28) =
  // 40, P2 37; scores 12 and 6 give r 2, hence 62, 28, 10.
  s.p1 = int(std::floor(62 - (2 - r) * 26));
  s.px = int(std::floor((2 - r) * 8 + 28));
  // P2 takes the remainder, so the three always add up to 100.
  s.p2 = 100 - (s.p1 + s.px);
  return s;
}

Risultato ElaboraScontri(const QString& idsp1, const QString& idsp2) {
  // Both keys are read with the separator "-": field 1 gives each team id, and field 0 of idsp1
  // alone gives the championship used by every query.
  const QString id1 = Get_Campo(1, idsp1, QStringLiteral("-"));
  const QString id2 = Get_Campo(1, idsp2, QStringLiteral("-"));
  const QString campionato = Get_Campo(0, idsp1, QStringLiteral("-"));
  DbConnection& db = Db_Pub();
  Risultato out;

  // Candidates in order of first appearance, by the name written in the fixtures.
  {
    // The values are bound in kCandidati's placeholder order: team 1 and championship, then team 2
    // and championship.
    Recordset rs = db.OpenRecordset(kCandidati, {id1, campionato, id2, campionato});
    for (; !rs.EOF_(); rs.MoveNext()) {
      const QVariant casa = rs.Field(0), ospite = rs.Field(1);
      QString nome;
      QVariant id;
      // The opponent is whichever side is neither team 1 nor team 2; its name comes from that
      // side's name column and its id from that side's id column.
      if (!stessoId(casa, id1) && !stessoId(casa, id2)) {
        nome = Valore_Stringa(rs.Field(2));
        id = casa;
      } else if (!stessoId(ospite, id1) && !stessoId(ospite, id2)) {
        nome = Valore_Stringa(rs.Field(3));
        id = ospite;
      } else {
        continue;  // the direct match of the two teams
      }
      // Duplicates are found by name, not by id. Because rows come newest first, each opponent
      // keeps the position of its newest fixture.
      const bool gia = std::any_of(out.candidati.begin(), out.candidati.end(),
                                   [&](const Avversario& a) { return a.squadra == nome; });
      if (gia) continue;
      Avversario a;
      a.squadra = nome;
      a.idSquadra = Valore_Stringa(id);
      out.candidati.push_back(a);
    }
  }

  // The four pairings of each candidate; results judged from team 1's or team 2's side.
  for (Avversario& a : out.candidati) {
    const QString o = a.idSquadra;
    struct Coppia {
      QString casa, ospite;
      bool squadraInCasa;
      bool squadra1;
    };
    // The order of coppie fixes the index in esiti: 0 team 1 at home, 1 team 1 away, 2 team 2 at
    // home, 3 team 2 away. The tally below relies on c < 2 meaning team 1 and an even c meaning
    // home.
    const Coppia coppie[4] = {{id1, o, true, true}, {o, id1, false, true}, {id2, o, true, false}, {o, id2, false, false}};
    for (int c = 0; c < 4; ++c) {
      // kCoppia returns at most one played match per pairing, so only one meeting of each pairing
      // counts even when there were several.
      Recordset rs = db.OpenRecordset(kCoppia, {coppie[c].casa, coppie[c].ospite, campionato});
      if (rs.EOF_()) continue;
      const QVariant g1 = rs.Field(0), g2 = rs.Field(1);
      Esito& e = a.esiti[size_t(c)];
      e.testo = Valore_Stringa(g1) + QLatin1Char('-') + Valore_Stringa(g2);
      // Goals are taken from the named team's side, and away its own goals are g2. Example: team 1
      // away to the opponent, result 1-3, gives mie 3 and loro 1, so Vinta.
      const double mie = coppie[c].squadraInCasa ? gol(g1) : gol(g2);
      const double loro = coppie[c].squadraInCasa ? gol(g2) : gol(g1);
      e.segno = mie > loro ? Segno::Vinta : mie == loro ? Segno::Pari : Segno::Persa;
      (coppie[c].squadra1 ? a.giocata1 : a.giocata2) = true;
    }
    // Only opponents met by both teams go to comuni; candidati keeps the others too.
    if (a.comune()) out.comuni.push_back(a);
  }

  // The tally: only opponents that have a row in the standings.
  for (const Avversario& a : out.comuni) {
    // An opponent with no row in the standings stays in comuni but adds nothing to either tally.
    if (db.OpenRecordset(kInClassifica, {a.squadra}).EOF_()) continue;
    for (int c = 0; c < 4; ++c) {
      // The tally reads goals again from the stored text through golDiTesto; an unplayed pairing
      // has an empty text and is skipped.
      const auto g = golDiTesto(a.esiti[size_t(c)].testo);
      if (!g) continue;
      const bool inCasa = c == 0 || c == 2;
      Conteggi& n = c < 2 ? out.squadra1 : out.squadra2;
      const int mie = inCasa ? g->first : g->second;
      const int loro = inCasa ? g->second : g->first;
      if (inCasa) (mie > loro ? n.vinteCasa : mie == loro ? n.pariCasa : n.perseCasa)++;
      else (mie > loro ? n.vinteFuori : mie == loro ? n.pariFuori : n.perseFuori)++;
    }
  }
  // With no common opponent there is no estimate. When common opponents exist but none is in the
  // standings, both scores are 0 and the estimate is the one for r 1.
  if (!out.comuni.empty()) out.stima = stimaDaPunteggi(out.squadra1.punteggio(), out.squadra2.punteggio());
  return out;
}

// Returns two text ids. When d is 0, the first id is fixed and the second follows the band of
// nuovo1. A positive d picks the first id by the size of the rise, and also the second while
// nuovo1 ≤ 30. A negative d picks the first id by the size of the fall, and L2 only matters when
// nuovo1 ≤ 30.
std::pair<int, int> testiCommento(int d, int nuovo1, int L2) {
  if (d == 0) {
    int s2;
    if (nuovo1 <= 28) s2 = 681;
    else if (nuovo1 <= 30) s2 = 680;
    else if (nuovo1 <= 33) s2 = 682;
    else if (nuovo1 <= 35) s2 = 683;
    else if (nuovo1 <= 37) s2 = 684;
    else if (nuovo1 <= 39) s2 = 685;
    else if (nuovo1 <= 44) s2 = 686;
    else if (nuovo1 <= 47) s2 = 687;
    else if (nuovo1 <= 49) s2 = 688;
    else s2 = 689;
    return {679, s2};
  }
  if (d > 0) {
    // Example: d 7 falls in the d ≥ 6 band, giving 692; with nuovo1 33 the second id is 701.
    const int s1 = d >= 12 ? 690 : d >= 9 ? 691 : d >= 6 ? 692 : d >= 3 ? 693 : 694;
    int s2;
    if (nuovo1 <= 30) s2 = d >= 12 ? 696 : d >= 9 ? 697 : d >= 6 ? 698 : d >= 3 ? 699 : 700;
    else if (nuovo1 <= 35) s2 = 701;
    else if (nuovo1 <= 39) s2 = 702;
    else if (nuovo1 <= 49) s2 = 703;
    else s2 = 704;
    return {s1, s2};
  }
  // e is the size of the fall: d −6 gives e 6, the middle band, which is 706.
  const int e = -d;
  const int s1 = e >= 8 ? 705 : e >= 5 ? 706 : 707;
  int s2;
  if (nuovo1 <= 30) s2 = L2 > 31 ? 708 : 709;
  else if (nuovo1 <= 32) s2 = 711;
  else if (nuovo1 <= 35) s2 = 710;
  else if (nuovo1 <= 39) s2 = 712;
  else if (nuovo1 <= 49) s2 = 713;
  else s2 = 714;
  return {s1, s2};
}

Dettaglio ElaboraScontriDettaglio(const std::array<QString, 4>& risultati, const QString& idCampionato,
                                  const QString& idAvversario, int L1, int LX, int L2, double V2) {
  Dettaglio d;
  // The opponent is looked up by championship and team id here, not by name as in ElaboraScontri.
  Recordset rs = Db_Pub().OpenRecordset(kForza, {idCampionato, idAvversario});
  Conteggi t1, t2;
  // Without a standings row the counts stay at 0 and forza at 0, so both scores become 1 below.
  if (!rs.EOF_()) {
    d.inClassifica = true;
    d.forza = Valore_Double(rs.Field(0));
    for (int c = 0; c < 4; ++c) {
      const auto g = golDiTesto(risultati[size_t(c)]);
      if (!g) continue;
      Conteggi& n = c < 2 ? t1 : t2;
      // Each text is read as home goals, then away goals; in columns 1 and 3 the team plays away,
      // so its goals are the second number.
      const int casa = g->first, fuori = g->second;
      if (c == 0 || c == 2) {
        // A defeat at home is not counted.
        if (casa > fuori) ++n.vinteCasa;
        else if (casa == fuori) ++n.pariCasa;
      } else {
        if (fuori > casa) ++n.vinteFuori;
        else if (fuori < casa) ++n.perseFuori;
        else ++n.pariFuori;
      }
    }
  }
  // max(1, …) gives the same scores that stimaDaPunteggi would use, and keeps them in d for
  // display.
  d.punteggio1 = std::max(1, t1.punteggio());
  d.punteggio2 = std::max(1, t2.punteggio());
  const Stima s = stimaDaPunteggi(d.punteggio1, d.punteggio2);
  d.p1 = s.p1;
  d.px = s.px;
  const double f = d.forza;
  // An opponent stronger than the away team (forza above V2) lowers nuovo1 and nuovoX; otherwise
  // both rise, with the divisors 100 and 70 swapped.
  if (f > V2) {
    // Example: L1 40, p1 36, forza 50 above V2 gives floor(38 − 0.5) = 37.
    d.nuovo1 = int(std::floor((L1 + d.p1) / 2.0 - f / 100));
    d.nuovoX = int(std::floor((LX + d.px) / 2.0 - f / 70));
  } else {
    d.nuovo1 = int(std::floor((L1 + d.p1) / 2.0 + f / 70));
    d.nuovoX = int(std::floor((LX + d.px) / 2.0 + f / 100));
  }
  // nuovo2 takes the remainder, so the three revised values add up to 100.
  d.nuovo2 = 100 - d.nuovo1 - d.nuovoX;
  // d is the change of the sign-1 percentage against the indirect one, L1.
  std::tie(d.testo1, d.testo2) = testiCommento(d.nuovo1 - L1, d.nuovo1, L2);
  return d;
}

std::vector<IncontroComune> IncontriComuni(const QString& idsp1, const QString& idsp2, const QString& IdSqCom) {
  const QString A = Get_Campo(1, idsp1, QStringLiteral("-"));
  const QString B = Get_Campo(1, idsp2, QStringLiteral("-"));
  const QString K = Get_Campo(0, idsp1, QStringLiteral("-"));
  const QString& C = IdSqCom;
  // Twelve values fill the four pairings in order: A home to C, C home to A, B home to C, C home
  // to B, each in championship K.
  Recordset rs = Db_Pub().OpenRecordset(kComuni, {A, C, K, C, A, K, B, C, K, C, B, K});
  std::vector<IncontroComune> out;
  for (; !rs.EOF_(); rs.MoveNext()) {
    IncontroComune m;
    const QString datac = Valore_Stringa(rs.Field(0));
    // Only the first ten characters are parsed, as yyyy/MM/dd; a date that does not parse is shown
    // as stored.
    const QDate data = QDate::fromString(datac.left(10), QStringLiteral("yyyy/MM/dd"));
    m.datac = data.isValid() ? LocaleService::formatDatePattern(data, QStringLiteral("dd/mm/yy")) : datac;
    m.sq1c = Valore_Stringa(rs.Field(1));
    m.sq2c = Valore_Stringa(rs.Field(2));
    m.primoTempo = Valore_Stringa(rs.Field(3));
    m.segno1t = Valore_Stringa(rs.Field(4));
    m.finale = Valore_Stringa(rs.Field(5));
    m.segnoc = Valore_Stringa(rs.Field(6));
    out.push_back(m);
  }
  return out;
}

}  // namespace confronto
