/*
 * Computes outcome statistics over rows of `calendario` into a Stats instance. Statistiche chooses
 * rows by team id or championship, and Statistiche_STOR by team name. Each builds a WHERE
 * condition with bound values and opens the sign, goal and home-id columns. Every row then goes to
 * one ConteggioEsiti through aggiungi, followed by a single call to chiudi. aggiungi adds the
 * team's win, draw, defeat and goal figures straight into the Stats fields, which is why
 * Statistiche zeroes them first. chiudi writes every other count and, when asked, turns the counts
 * into percentages of the played rows.
 */
#include "statistics/Stats.h"

#include "core/Connections.h"
#include "core/Helpers.h"

#include <cmath>

// Every entry is one digit, a dash and one digit, which indiceRisultato reads at positions 0 and
// 2. The order must match the pointer list in risultato.
const char* const Stats::kRisultati[22] = {"0-0", "1-0", "0-1", "1-1", "2-0", "0-2", "3-0", "3-3",
                                           "0-3", "2-1", "1-2", "4-0", "0-4", "3-1", "1-3", "2-2",
                                           "5-0", "0-5", "4-1", "1-4", "3-2", "2-3"};

int32_t* Stats::risultato(int i) {
  // These point into this instance in the same order as kRisultati, so index 9 ("2-1") reaches
  // S_R2a1. i must lie in 0 to 21.
  int32_t* const v[22] = {&S_R0a0, &S_R1a0, &S_R0a1, &S_R1a1, &S_R2a0, &S_R0a2, &S_R3a0, &S_R3a3,
                          &S_R0a3, &S_R2a1, &S_R1a2, &S_R4a0, &S_R0a4, &S_R3a1, &S_R1a3, &S_R2a2,
                          &S_R5a0, &S_R0a5, &S_R4a1, &S_R1a4, &S_R3a2, &S_R2a3};
  return v[i];
}

// totale must be above zero. Example, 3 of 8: q = 300 and intero = 37; resto2 = 4 × 2 = 8 equals
// totale and 37 is odd, so the result is 38. For 1 of 8, 12 is even and stays 12.
int32_t Stats::percentuale(int64_t conta, int64_t totale) {
  // Whole-number arithmetic, so that 12.5 and 37.5 go to their even neighbours exactly.
  const int64_t q = conta * 100;
  int64_t intero = q / totale;
  const int64_t resto2 = (q % totale) * 2;
  if (resto2 > totale || (resto2 == totale && (intero % 2) != 0)) ++intero;
  return static_cast<int32_t>(intero);
}

namespace {

bool segnoFinale(const QString& s) { return s == QLatin1String("1") || s == QLatin1String("X") || s == QLatin1String("2"); }

// Goals read as the program reads a number (empty and "-" are 0), taken as a whole number.
int64_t gol(const QVariant& v) { return static_cast<int64_t>(std::nearbyint(Valore_Double(v))); }

// The index of the exact score home-away among the 22, or -1 for any other score.
int indiceRisultato(int64_t casa, int64_t ospite) {
  // A score with either side above 5 matches no entry. Example 2-1: entry 9 reads 2 and 1 and is
  // returned.
  for (int i = 0; i < 22; ++i) {
    const char* r = Stats::kRisultati[i];
    if (r[0] - '0' == casa && r[2] - '0' == ospite) return i;
  }
  return -1;
}

// Numbers compare by value when both sides parse, so "7" and "7.0" are the same team; otherwise
// the trimmed texts must be equal.
bool stessoId(const QVariant& campo, const QString& id) {
  const QString t = Valore_Stringa(campo).trimmed();
  bool ok1 = false, ok2 = false;
  const double a = t.toDouble(&ok1), b = id.trimmed().toDouble(&ok2);
  if (ok1 && ok2) return a == b;
  return t == id.trimmed();
}

}  // namespace

QVariant idNumerico(const QString& id, const QString& sqlIncompleto) {
  const QString t = id.trimmed();
  if (t.isEmpty()) {
    Db_Pub().OpenRecordset(sqlIncompleto);  // the program's own text: raises the engine's syntax error
    // Reached only when the open above does not throw.
    throw DbError(1, QStringLiteral("incomplete input"));
  }
  bool ok = false;
  // Whole numbers are tried first, so "12" binds as 12 and not 12.0, while "12.5" falls through to
  // the double. Infinite and NaN values are refused.
  const qlonglong n = t.toLongLong(&ok);
  if (ok) return n;
  const double d = t.toDouble(&ok);
  if (ok && std::isfinite(d)) return d;
  throw DbError(1, QStringLiteral("no such column: ") + t);
}

// The half-time sign is counted for every row. Everything after the early return counts only rows
// whose final sign is 1, X or 2.
void ConteggioEsiti::aggiungi(Stats& s, const QVariant& segnoc, const QVariant& segno1t, const QVariant& gol1c,
                              const QVariant& gol2c, const QVariant& idsq1) {
  const QString finale = Valore_Stringa(segnoc);
  if (finale == QLatin1String("1")) ++uno_;
  else if (finale == QLatin1String("X")) ++ics_;
  else if (finale == QLatin1String("2")) ++due_;
  const QString primo = Valore_Stringa(segno1t);
  if (primo == QLatin1String("1")) ++uno1t_;
  else if (primo == QLatin1String("X")) ++ics1t_;
  else if (primo == QLatin1String("2")) ++due1t_;
  if (!segnoFinale(finale)) return;

  ++giocate_;
  const int64_t casa = gol(gol1c), ospite = gol(gol2c);
  const int64_t totale = casa + ospite;
  totaleGol_ += totale;
  if (casa == 0 || ospite == 0) ++noGol_;
  // Totals from 4 up share the last class, so 6 goals add to classi_[4]; anything below 1 goes to
  // class 0.
  ++classi_[totale <= 0 ? 0 : totale >= 4 ? 4 : totale];
  // Only totals up to 9 count as odd here; 11 or more end up even in chiudi.
  if (totale == 1 || totale == 3 || totale == 5 || totale == 7 || totale == 9) ++dispari_;

  // Type 3 leaves lato at 0, so the team gets no win, defeat or goals, but draws still reach S_Pa.
  if (tipo_ != kStor) {
    int lato = 0;  // 1 the team at home, 2 away
    if (tipo_ == 0) lato = 1;
    else if (tipo_ == 1) lato = 2;
    else if (tipo_ == 2) lato = stessoId(idsq1, idSquadra_) ? 1 : 2;
    if (lato == 1) {
      if (finale == QLatin1String("1")) ++s.S_Vi;
      if (finale == QLatin1String("2")) ++s.S_Pe;
      s.S_Fa += static_cast<int32_t>(casa);
      s.S_Su += static_cast<int32_t>(ospite);
    } else if (lato == 2) {
      if (finale == QLatin1String("2")) ++s.S_Vi;
      if (finale == QLatin1String("1")) ++s.S_Pe;
      s.S_Fa += static_cast<int32_t>(ospite);
      s.S_Su += static_cast<int32_t>(casa);
    }
    if (finale == QLatin1String("X")) ++s.S_Pa;
  }
  // Over 2.5 is counted for every kind of count; 1.5 and 3.5 only when the rows were chosen by id.
  if (totale > 2) ++over_;
  if (tipo_ != kStor) {
    if (totale > 1) ++over15_;
    if (totale > 3) ++over35_;
  }
  // The exact score of the goals as counted above, so that a missing count is a 0 here too.
  if (const int i = indiceRisultato(casa, ospite); i >= 0) ++risultati_[i];
}

void ConteggioEsiti::chiudi(Stats& s, bool Percentuale) const {
  // The by-name kind leaves S_Tot and the 1.5 and 3.5 figures as they were.
  const bool stor = tipo_ == kStor;
  if (!stor) {
    s.S_Tot = giocate_;
    s.S_Over15 = over15_;
    s.S_Over35 = over35_;
    s.S_Under15 = giocate_ - over15_;
    s.S_Under35 = giocate_ - over35_;
  }
  s.S_1 = uno_;
  s.S_X = ics_;
  s.S_2 = due_;
  s.S_1T = uno1t_;
  s.S_XT = ics1t_;
  s.S_2T = due1t_;
  s.S_Imp = dispari_;
  s.S_Pari = giocate_ - dispari_;
  s.S_NoGol = noGol_;
  s.S_Gol = giocate_ - noGol_;
  s.S_Over = over_;
  s.S_Under = giocate_ - over_;
  s.S_ZeroGol = classi_[0];
  s.S_UnGol = classi_[1];
  s.S_DueGol = classi_[2];
  s.S_TreGol = classi_[3];
  s.S_QuattroPiuGol = classi_[4];
  s.S_Disputate = uno_ + ics_ + due_;
  for (int i = 0; i < 22; ++i) *s.risultato(i) = risultati_[i];

  // With no played rows the counts stay as counts, and no division by zero is reached.
  if (!Percentuale || giocate_ <= 0) return;
  const auto pc = [&](int32_t& v) { v = Stats::percentuale(v, giocate_); };
  if (!stor)
    for (int32_t* v : {&s.S_Vi, &s.S_Pa, &s.S_Pe, &s.S_Over15, &s.S_Over35}) pc(*v);
  for (int32_t* v : {&s.S_1, &s.S_X, &s.S_2, &s.S_1T, &s.S_XT, &s.S_2T, &s.S_NoGol, &s.S_Imp, &s.S_Over,
                     &s.S_ZeroGol, &s.S_UnGol, &s.S_DueGol, &s.S_TreGol, &s.S_QuattroPiuGol})
    pc(*v);
  for (int i = 0; i < 22; ++i) pc(*s.risultato(i));
  // Each complement is 100 minus the rounded figure, so every pair sums to exactly 100.
  s.S_Gol = 100 - s.S_NoGol;
  s.S_Pari = 100 - s.S_Imp;
  s.S_Under = 100 - s.S_Over;
  if (stor) return;
  s.S_Under15 = 100 - s.S_Over15;
  s.S_Under35 = 100 - s.S_Over35;
  // Goals for and against become shares of all goals in the rows, not of matches. For example, 30
  // of 48 goals gives 62.5, which rounds to the even 62.
  if (totaleGol_ == 0) {
    s.S_Fa = 0;
    s.S_Su = 0;
  } else {
    s.S_Fa = Stats::percentuale(s.S_Fa, totaleGol_);
    s.S_Su = Stats::percentuale(s.S_Su, totaleGol_);
  }
}

void Stats::Statistiche(const QString& idSpecial, int Tipo012, bool Percentuale, const QString& Nazione,
                        const QString& Serie, const QString& Fase, const QString& Girone) {
  // Only the team figures are zeroed, because aggiungi adds to them; chiudi overwrites every other
  // variable.
  S_Tot = S_Vi = S_Pa = S_Pe = S_Fa = S_Su = 0;
  // This is the second field of idSpecial; Form2 passes "idcampionato-idsquadra", so it is the
  // team id.
  const QString idSquadra = Get_Campo(1, idSpecial, QStringLiteral("-"));
  QString condizione;
  DbParams valori;
  switch (Tipo012) {
    case 0:
      valori << idNumerico(idSquadra, QStringLiteral("SELECT * FROM calendario WHERE idsq1="));
      condizione = QStringLiteral("idsq1=?");
      break;
    case 1:
      valori << idNumerico(idSquadra, QStringLiteral("SELECT * FROM calendario WHERE idsq2="));
      condizione = QStringLiteral("idsq2=?");
      break;
    case 2: {
      const QVariant id = idNumerico(idSquadra, QStringLiteral("SELECT * FROM calendario WHERE (idsq1= OR idsq2 =)"));
      valori << id << id;
      condizione = QStringLiteral("(idsq1=? OR idsq2 =?)");
      break;
    }
    case 3:
      valori << Nazione << Serie;
      condizione = QStringLiteral("nazionec=? AND seriec=?");
      break;
    default:
      // No condition: the statement is incomplete and the engine refuses it.
      Db_Pub().OpenRecordset(QStringLiteral("SELECT * FROM calendario WHERE "));
      return;
  }
  // Fase alone or Girone alone adds no filter.
  if (!Fase.isEmpty() && !Girone.isEmpty()) {
    condizione += QStringLiteral(" AND fase=? AND girone=?");
    valori << Fase << Girone;
  }
  Recordset rs = Db_Pub().OpenRecordset(
      QStringLiteral("SELECT segnoc,segno1t,gol1c,gol2c,idsq1 FROM calendario WHERE ") + condizione, valori);
  // Type 3 gives the counter no team side, so S_Pa is the only team figure that moves.
  ConteggioEsiti conta(Tipo012, idSquadra);
  for (; !rs.EOF_(); rs.MoveNext())
    conta.aggiungi(*this, rs.Field(0), rs.Field(1), rs.Field(2), rs.Field(3), rs.Field(4));
  conta.chiudi(*this, Percentuale);
}

void Stats::Statistiche_STOR(QString& Squadra, int Tipo012, bool Percentuale, const QString& Nazione,
                             const QString& Serie) {
  Squadra = Squadra.trimmed();
  QString condizione;
  DbParams valori;
  switch (Tipo012) {
    case 0:
      condizione = QStringLiteral("sq1c=?");
      valori << Squadra;
      break;
    case 1:
      condizione = QStringLiteral("sq2c=?");
      valori << Squadra;
      break;
    case 2:
      condizione = QStringLiteral("(sq1c=? OR sq2c =?)");
      valori << Squadra << Squadra;
      break;
    case 3:
      condizione = QStringLiteral("nazionec=? AND seriec=?");
      valori << Nazione << Serie;
      break;
    default:
      break;
  }
  // Serie filters every type; with type 3 it is bound a second time.
  if (!Serie.isEmpty()) {
    condizione += QStringLiteral(" AND seriec=?");
    valori << Serie;
  }
  // With no team condition the text is empty or begins with a bare " AND". Opening the incomplete
  // statement raises the engine's error before the full query is tried.
  if (condizione.startsWith(QLatin1String(" AND")) || condizione.isEmpty())
    Db_Pub().OpenRecordset(QStringLiteral("SELECT * FROM calendario WHERE ") + condizione.left(4));  // incomplete
  Recordset rs = Db_Pub().OpenRecordset(
      QStringLiteral("SELECT segnoc,segno1t,gol1c,gol2c,idsq1 FROM calendario WHERE ") + condizione, valori);
  // There is no team side and no S_Tot, 1.5 or 3.5 figure, so those variables keep the values of
  // the previous call.
  ConteggioEsiti conta(ConteggioEsiti::kStor, QString());
  for (; !rs.EOF_(); rs.MoveNext())
    conta.aggiungi(*this, rs.Field(0), rs.Field(1), rs.Field(2), rs.Field(3), rs.Field(4));
  conta.chiudi(*this, Percentuale);
}
