// The indirect comparison of two teams of one championship through their common opponents:
// the teams both of them have already met. For each opponent, each team's home and away result
// against it; from those results a 1X2 estimate of the match, with the shape of the prediction
// engine's "STANDARD" formula applied to the ratio of weighted result scores. Then, for one
// opponent, a revised estimate that weighs in the opponent's strength in the standings, with a
// two-line commentary, and the list of the played matches of either team against it.
//
// No widgets here: the panel `ScontriNew` shows what these functions return. Every value reaches
// SQL as a bound parameter; errors of the database go back to the caller as DbError.
#pragma once

#include <QString>

#include <array>
#include <optional>
#include <vector>

namespace confronto {

enum class Segno { Nessuno, Vinta, Pari, Persa };  // a result judged from one team's side

struct Esito {
  QString testo;  // home goals "-" away goals; empty when the pairing has no played match
  Segno segno = Segno::Nessuno;
};

// One candidate opponent and the four results against it: team 1 at home, team 1 away, team 2
// at home, team 2 away (the grid's columns 0, 1, 3, 4).
struct Avversario {
  QString squadra;    // as written in `calendario`
  QString idSquadra;  // the opponent's team id
  std::array<Esito, 4> esiti;
  bool giocata1 = false, giocata2 = false;  // team 1 / team 2 has played it
  bool comune() const { return giocata1 && giocata2; }
};

// Home wins, draws and losses and away wins, draws and losses of one team.
struct Conteggi {
  int vinteCasa = 0, pariCasa = 0, perseCasa = 0, vinteFuori = 0, pariFuori = 0, perseFuori = 0;
  // 6 × home wins + 8 × away wins + 3 × home draws + 4 × away draws + 1 × away losses.
  int punteggio() const { return 6 * vinteCasa + 8 * vinteFuori + 3 * pariCasa + 4 * pariFuori + perseFuori; }
};

struct Stima {
  int p1 = 0, px = 0, p2 = 0;
};

struct Risultato {
  std::vector<Avversario> candidati;  // in order of first appearance
  std::vector<Avversario> comuni;     // the common ones, in the same order
  Conteggi squadra1, squadra2;        // over the common opponents found in the standings
  std::optional<Stima> stima;         // none without a common opponent
};

// The opponents of `idsp1`'s home fixtures and of `idsp2`'s played away fixtures in `idsp1`'s
// championship, newest first, with the results and the estimate.
Risultato ElaboraScontri(const QString& idsp1, const QString& idsp2);

// The estimate from two result scores: a score of 0 counts as 1, the ratio is capped at 2,
// P1 = Int(62 − (2 − r) × 26), PX = Int((2 − r) × 8 + 28), P2 = 100 − P1 − PX.
Stima stimaDaPunteggi(int s1, int s2);

// Home and away goals of a result text: its first and its last character, each one digit
// (anything else counts 0). Nothing for an empty text.
std::optional<std::pair<int, int>> golDiTesto(const QString& testo);

// --- the detail of one opponent ----------------------------------------------------------------

struct Dettaglio {
  double forza = 0;       // the opponent's `forza` in the standings, 0 when it has no row
  bool inClassifica = false;
  int punteggio1 = 1, punteggio2 = 1;
  int p1 = 0, px = 0;     // the estimate of the four results alone
  int nuovo1 = 0, nuovoX = 0, nuovo2 = 0;
  int testo1 = 0, testo2 = 0;  // the numbers of the commentary's two sentences
};

// `risultati` are the four result texts of the opponent's row (columns 0, 1, 3, 4); `L1`, `LX`,
// `L2` the indirect percentages, `V2` the away team's strength. The opponent is looked up in
// the standings of the home team's championship `idCampionato`.
Dettaglio ElaboraScontriDettaglio(const std::array<QString, 4>& risultati, const QString& idCampionato,
                                  const QString& idAvversario, int L1, int LX, int L2, double V2);

// The commentary's sentences for a change d of the sign-1 percentage, the new value, and L2.
std::pair<int, int> testiCommento(int d, int nuovo1, int L2);

// One played match against the common opponent, newest first.
struct IncontroComune {
  QString datac, sq1c, sq2c, primoTempo, segno1t, finale, segnoc;
};
// Played matches of either team against the opponent `IdSqCom`, in the home team's championship.
std::vector<IncontroComune> IncontriComuni(const QString& idsp1, const QString& idsp2, const QString& IdSqCom);

}  // namespace confronto
