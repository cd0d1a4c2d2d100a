// `Stats`, the outcome statistics of stored results: the played matches of a team (its home,
// away or all matches) or of a whole championship, read from `calendario` and classified (final
// and half-time sign, the team's win, draw or defeat, goals, under and over 1.5, 2.5 and 3.5,
// goal and no-goal, odd and even totals, goal counts, 22 exact scores). The results stay in the
// 50 public `S_` variables, as counts or whole percentages, until the next call.
//
// Every window that shows outcome statistics holds its own instance and reads the variables
// right after its call. Failures go back to the caller (DbError, HelperError).
#pragma once

#include <QString>
#include <QVariant>

#include <cstdint>

class Stats;

// A team or championship id compared with a numeric column, as the bound value of the type that
// keeps the comparison (a whole number, else a number). An empty id leaves the statement
// `sqlIncompleto` without its value and fails as the engine fails on it (DbError); any other
// text is no id either (DbError "no such column").
QVariant idNumerico(const QString& id, const QString& sqlIncompleto);

// The counts of one set of rows. `Stats` feeds it row by row; the championship grid feeds one per
// championship from a single pass over the fixtures, so both give the same figures.
class ConteggioEsiti {
 public:
  // The by-name variant's kind of count: no team side, only the over count of 2.5.
  static constexpr int kStor = -1;
  // Tipo012 as in Statistiche; `idSquadra` the team id text (types 0 to 2).
  ConteggioEsiti(int Tipo012, const QString& idSquadra) : tipo_(Tipo012), idSquadra_(idSquadra) {}
  // One row of `calendario`: final sign, half-time sign, home and away goals, home team id.
  // The team's own figures (S_Vi, S_Pa, S_Pe, S_Fa, S_Su) are added to `s` as they are met.
  void aggiungi(Stats& s, const QVariant& segnoc, const QVariant& segno1t, const QVariant& gol1c,
                const QVariant& gol2c, const QVariant& idsq1);
  // Stores the counts into every other variable and, when asked, turns them into percentages.
  void chiudi(Stats& s, bool Percentuale) const;

 private:
  int tipo_;
  QString idSquadra_;
  int32_t uno_ = 0, ics_ = 0, due_ = 0, uno1t_ = 0, ics1t_ = 0, due1t_ = 0;
  int32_t giocate_ = 0, dispari_ = 0, noGol_ = 0, over_ = 0, over15_ = 0, over35_ = 0;
  int32_t classi_[5] = {};
  int32_t risultati_[22] = {};
  // 64 bits: the goals of a long championship pass any 16-bit total.
  int64_t totaleGol_ = 0;
};

class Stats {
 public:
  int32_t S_Tot = 0, S_Vi = 0, S_Pa = 0, S_Pe = 0, S_Fa = 0, S_Su = 0;
  int32_t S_1 = 0, S_X = 0, S_2 = 0, S_1T = 0, S_XT = 0, S_2T = 0;
  int32_t S_Pari = 0, S_Imp = 0, S_Gol = 0, S_NoGol = 0;
  int32_t S_Under = 0, S_Over = 0, S_Under15 = 0, S_Over15 = 0, S_Under35 = 0, S_Over35 = 0;
  int32_t S_ZeroGol = 0, S_UnGol = 0, S_DueGol = 0, S_TreGol = 0, S_QuattroPiuGol = 0;
  int32_t S_Disputate = 0;
  int32_t S_R0a0 = 0, S_R1a0 = 0, S_R0a1 = 0, S_R1a1 = 0, S_R2a0 = 0, S_R0a2 = 0, S_R3a0 = 0, S_R3a3 = 0,
          S_R0a3 = 0, S_R2a1 = 0, S_R1a2 = 0, S_R4a0 = 0, S_R0a4 = 0, S_R3a1 = 0, S_R1a3 = 0, S_R2a2 = 0,
          S_R5a0 = 0, S_R0a5 = 0, S_R4a1 = 0, S_R1a4 = 0, S_R3a2 = 0, S_R2a3 = 0;

  // Tipo012: 0 the team's home matches, 1 its away matches, 2 all its matches (the team id is
  // the second field of `idSpecial`), 3 every match of the championship `Nazione`/`Serie`.
  // `Fase` and `Girone`, when both are given, keep only the rows of that phase and group.
  void Statistiche(const QString& idSpecial, int Tipo012, bool Percentuale, const QString& Nazione = QString(),
                   const QString& Serie = QString(), const QString& Fase = QString(),
                   const QString& Girone = QString());
  // The team chosen by its name as the fixtures write it; `Squadra` comes back trimmed. Counts
  // no team side and sets only the championship-wide variables (see the .cpp).
  void Statistiche_STOR(QString& Squadra, int Tipo012, bool Percentuale, const QString& Nazione = QString(),
                        const QString& Serie = QString());

  // The 22 exact scores in their declared order, and their variables.
  static const char* const kRisultati[22];
  int32_t* risultato(int i);

  // count × 100 ÷ total, rounded to the nearest whole number, a half to the even neighbour.
  static int32_t percentuale(int64_t conta, int64_t totale);
};
