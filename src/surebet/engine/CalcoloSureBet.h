// Surebet arithmetic: how to split a sum in play over the outcomes of a market (three-way 1, X, 2
// or two-way A, B) so that every outcome returns the same, what that yields, the rating note, the
// move of one whole unit of stake between A and B, and the search of the lowest odd that still
// yields a profit. No widgets: the surebet window reads its boxes, calls these and shows the texts.
#pragma once

#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace sure {

// One outcome of a calculation: share of the sum (percent), stake, return, profit, profit percent.
struct Esito {
  double picchetto = 0;
  double puntata = 0;
  double ricavo = 0;
  double utile = 0;
  double utilePc = 0;
};

struct Risultato {
  std::vector<Esito> esiti;
  // Profit percentage of the first outcome rounded to 2 decimals: what the note rates.
  double P = 0;
};

// Splits `somma` over the outcomes in proportion to 1/odd; the last outcome takes what the others
// leave of 100 % and of the sum. The odds are not checked (the window refuses odds not above 1).
Risultato Calcola(double somma, const std::vector<double>& quote);

// Rounded to 2 decimals, halves to even.
double Arrotonda2(double v);
// A number as the program writes it: decimal separator, up to 15 significant digits, no zeros
// at the end.
QString Testo_Semplice(double v);
// The same text of the value rounded to 2 decimals.
QString Testo_Arrotondato(double v);
// Two decimals, at least one digit before the separator ("0,50"); never "-0,00". Every amount
// and percentage with fixed decimals is shown so: a bare ",50" reads as a cut number.
QString Formato_Zero(double v);

// The two-line rating of the profit percentage P: a first line with P, a second with the
// judgement; the lines are joined by a line break, and the second may be empty.
QString Nota(double P);

// The texts of the result fields of one outcome.
struct Campi {
  QString picchetto, puntata, ricavo, utile, utilePc;
};
// Three-way: every amount as its rounded text; the first outcome's percentage is P.
std::vector<Campi> Campi_TreVie(const Risultato& r);
// Two-way: stakes, returns, profits and percentages with two decimals; A's percentage is P.
std::vector<Campi> Campi_DueVie(const Risultato& r);

// One unit of stake moved to A (`piu`) or away from it, B taking the rest of the sum as a whole
// number. Nothing when B would be left below 1 or either return below the sum in play.
struct Spostamento {
  double puntataA = 0, puntataB = 0;
  double ricavoA = 0, ricavoB = 0;
  double utilePcA = 0, utilePcB = 0;
};
std::optional<Spostamento> Sposta_Puntata(double somma, double quotaA, double quotaB, double puntataA, bool piu);
// The fields after a move: stakes as rounded text, returns, profits and percentages with two
// decimals.
struct CampiSpostamento {
  Campi a, b;
  // One line about the outcome with the larger profit percentage (A when they are equal), the
  // percentage rounded to 2 decimals: an unrounded one would show as "7,80000000000001".
  QString nota;
};
CampiSpostamento Campi_Spostamento(double somma, const Spostamento& s);

// The sum in play typed in its box: a number above 0, or nothing.
std::optional<double> Leggi_Somma(const QString& testo);
// An odd typed in its box as the program reads odds ("" and "-" are 0); a text that is no number
// counts as 0, so the odds rules refuse it like any odd not above 1.
double Leggi_Quota(const QString& testo);
// An amount shown in a result field ("€ 48,84"): nothing when it holds no number.
std::optional<double> Leggi_Importo(const QString& testo);

// The lowest odd from `primo` to `ultimo`, in hundredths, at which `risultato(odd)` (the rounded
// profit percentage with that odd in place) is above 0; nothing when none is.
std::optional<double> Quota_Minima(double primo, double ultimo, const std::function<double(double)>& risultato);
// The bounds of the searches: three-way from 1.10 to 51.10 whatever odd was entered; two-way from
// 0.10 to the entered odd plus 50.
constexpr double kPrimaTreVie = 1.10;
constexpr double kUltimaTreVie = 51.10;
constexpr double kPrimaDueVie = 0.10;
constexpr double kMargineDueVie = 50.0;

}  // namespace sure
