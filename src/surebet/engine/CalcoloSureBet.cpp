/*
 * Implements the surebet arithmetic. Calcola turns a sum and its odds into a Risultato. The Campi_
 * functions and Nota turn that result into the texts of the fields and the note. Sposta_Puntata
 * recomputes a two-way split after one unit of stake moves, and Campi_Spostamento writes its
 * texts. The Leggi_ functions read the boxes' texts. Quota_Minima only counts candidate odds and
 * leaves each computation to the function it is given.
 */
#include "surebet/engine/CalcoloSureBet.h"

#include "core/Helpers.h"
#include "core/Locale.h"
#include "core/Texts.h"

#include <cmath>

namespace sure {

namespace {

const QString kEuro = QStringLiteral("€ ");

}  // namespace

double Arrotonda2(double v) { return std::nearbyint(v * 100.0) / 100.0; }

QString Testo_Semplice(double v) { return LocaleService::formatNumber(v); }

QString Testo_Arrotondato(double v) { return Testo_Semplice(Arrotonda2(v)); }

QString Formato_Zero(double v) {
  double r = Arrotonda2(v);
  // A negative zero compares equal to 0, so this assignment turns -0.0 into +0.0 before it is
  // formatted.
  if (r == 0) r = 0;  // no "-0"
  // The number is formatted with '.' first, then the locale's decimal separator replaces it.
  QString t = QString::number(r, 'f', 2);
  t.replace(QLatin1Char('.'), LocaleService::formats().decimal);
  return t;
}

Risultato Calcola(double somma, const std::vector<double>& quote) {
  Risultato r;
  const size_t n = quote.size();
  // No odds gives an empty result with P = 0.
  if (n == 0) return r;
  double c = 0;
  // c is the sum of the inverse odds; below 1 means a surebet. With odds 2.2, 3.3 and 6.6, c =
  // 0.4545 + 0.3030 + 0.1515 = 0.909, and a sum of 100 splits into stakes 50, 33.33 and 16.67.
  for (double q : quote) c += 1 / q;
  r.esiti.resize(n);
  double quotaAltri = 0, puntataAltri = 0;
  for (size_t i = 0; i + 1 < n; ++i) {
    r.esiti[i].picchetto = (1 / quote[i]) * 100 / c;
    r.esiti[i].puntata = (1 / quote[i]) * somma / c;
    quotaAltri += r.esiti[i].picchetto;
    puntataAltri += r.esiti[i].puntata;
  }
  // The last outcome takes the remainder, so the shares add up to exactly 100 and the stakes to
  // exactly the sum. In the example above, each outcome then returns 110, so every profit
  // percentage is 10.
  r.esiti[n - 1].picchetto = 100 - quotaAltri;
  r.esiti[n - 1].puntata = somma - puntataAltri;
  for (size_t i = 0; i < n; ++i) {
    Esito& e = r.esiti[i];
    e.ricavo = quote[i] * e.puntata;
    e.utile = e.ricavo - somma;
    e.utilePc = e.utile * 100 / somma;
  }
  // All outcomes pay about the same, so the first outcome's percentage stands for all of them.
  r.P = Arrotonda2(r.esiti[0].utilePc);
  return r;
}

QString Nota(double P) {
  QString prima, seconda;
  const auto conP = [&](int id, const char* italiano) {
    prima = Get_Testo(id, QString::fromUtf8(italiano)) + Testo_Semplice(P) + QLatin1Char('%');
  };
  // Example: P = 5 gives "buona", P = 3 "discreta", and P = 6 still only "buona".
  if (P > 0) {
    conP(515, "L'utile per la scommessa è del ");
    if (P > 6)
      seconda = Get_Testo(520, QStringLiteral("Una ottima SureBet da non perdere."));
    else if (P > 4.9)
      seconda = Get_Testo(518, QStringLiteral("Una buona SureBet."));
    else if (P > 2.9)
      seconda = Get_Testo(517, QStringLiteral("Una discreta SureBet."));
    else
      seconda = Get_Testo(516, QStringLiteral("Una piccola SureBet."));
  } else if (P == 0) {
    // With P exactly 0 the second line stays empty.
    prima = Get_Testo(514, QStringLiteral("Le quote non rivelano nessun vantaggio per il giocatore."));
  } else {
    conP(519, "Non c'è nessun utile per la scommessa che perde  ");
    seconda = Get_Testo(521, QStringLiteral("La scommessa non è SureBet."));
  }
  return prima + QLatin1Char('\n') + seconda;
}

std::vector<Campi> Campi_TreVie(const Risultato& r) {
  std::vector<Campi> campi;
  for (size_t i = 0; i < r.esiti.size(); ++i) {
    const Esito& e = r.esiti[i];
    campi.push_back({Testo_Arrotondato(e.picchetto) + QLatin1Char('%'), kEuro + Testo_Arrotondato(e.puntata),
                     kEuro + Testo_Arrotondato(e.ricavo), kEuro + Testo_Arrotondato(e.utile),
                     Testo_Arrotondato(i == 0 ? r.P : e.utilePc) + QLatin1Char('%')});
  }
  return campi;
}

std::vector<Campi> Campi_DueVie(const Risultato& r) {
  std::vector<Campi> campi;
  for (size_t i = 0; i < r.esiti.size(); ++i) {
    const Esito& e = r.esiti[i];
    campi.push_back({Testo_Arrotondato(e.picchetto) + QLatin1Char('%'), kEuro + Formato_Zero(e.puntata),
                     kEuro + Formato_Zero(e.ricavo), kEuro + Formato_Zero(e.utile),
                     Formato_Zero(i == 0 ? r.P : e.utilePc) + QLatin1Char('%')});
  }
  return campi;
}

std::optional<Spostamento> Sposta_Puntata(double somma, double quotaA, double quotaB, double puntataA, bool piu) {
  Spostamento s;
  // The floor makes the stakes whole: a stake of 48.84 moved up becomes 49, and with a sum of 100
  // B gets 51. With a sum of 100.5, B also gets floor(51.5) = 51.
  s.puntataA = std::floor(piu ? puntataA + 1 : puntataA - 1);
  s.puntataB = std::floor(somma - s.puntataA);
  if (s.puntataB < 1) return std::nullopt;
  s.ricavoA = quotaA * s.puntataA;
  s.ricavoB = quotaB * s.puntataB;
  // Both outcomes must still pay back at least the sum that was put in play.
  if (s.ricavoA < somma || s.ricavoB < somma) return std::nullopt;
  s.utilePcA = (s.ricavoA - somma) * 100 / somma;
  s.utilePcB = (s.ricavoB - somma) * 100 / somma;
  return s;
}

CampiSpostamento Campi_Spostamento(double somma, const Spostamento& s) {
  CampiSpostamento c;
  c.a = {QString(), kEuro + Testo_Arrotondato(s.puntataA), kEuro + Formato_Zero(s.ricavoA),
         kEuro + Formato_Zero(s.ricavoA - somma), Formato_Zero(s.utilePcA) + QLatin1Char('%')};
  c.b = {QString(), kEuro + Testo_Arrotondato(s.puntataB), kEuro + Formato_Zero(s.ricavoB),
         kEuro + Formato_Zero(s.ricavoB - somma), Formato_Zero(s.utilePcB) + QLatin1Char('%')};
  if (s.utilePcA >= s.utilePcB)
    c.nota = Get_Testo(536, QStringLiteral("L'utile della quota A è ")) + Testo_Arrotondato(s.utilePcA) +
             QLatin1Char('%');
  else
    c.nota = Get_Testo(537, QStringLiteral("L'utile della quota B è ")) + Testo_Arrotondato(s.utilePcB) +
             QLatin1Char('%');
  return c;
}

std::optional<double> Leggi_Somma(const QString& testo) {
  const std::optional<double> v = LocaleService::parseNumber(testo);
  // The negated comparison also refuses NaN.
  if (!v || !(*v > 0)) return std::nullopt;
  return v;
}

double Leggi_Quota(const QString& testo) {
  try {
    // Valore_Double throws HelperError on a text it cannot read; that text counts as odds 0.
    return Valore_Double(testo);
  } catch (const HelperError&) {
    return 0;
  }
}

std::optional<double> Leggi_Importo(const QString& testo) {
  QString t = testo.trimmed();
  // Only one leading euro sign is dropped.
  if (t.startsWith(QChar(0x20AC))) t.remove(0, 1);
  return LocaleService::parseNumber(t);
}

std::optional<double> Quota_Minima(double primo, double ultimo, const std::function<double(double)>& risultato) {
  // Candidates are whole hundredths, counted rather than summed, so that none is skipped or
  // repeated by the drift of adding 0.01 thousands of times; the bound itself is a candidate.
  const double k0 = std::nearbyint(primo * 100);
  // The small margin keeps 51.10 * 100, computed as about 5109.9999, from flooring to 5109.
  const double k1 = std::floor(ultimo * 100 + 1e-6);
  // The negated comparison also gives nothing when a bound is NaN.
  if (!(k1 >= k0)) return std::nullopt;
  // The result only grows with the odd, so when the last candidate yields nothing no earlier one
  // does: a search that would run to its bound ends at once.
  if (!(risultato(k1 / 100) > 0)) return std::nullopt;
  for (double k = k0; k <= k1; ++k) {
    const double q = k / 100;
    if (risultato(q) > 0) return q;
  }
  return std::nullopt;
}

}  // namespace sure
