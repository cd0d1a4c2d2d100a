/*
 * Computes running form series for a team from its played fixtures and draws both teams' series of
 * one kind on a CairoChart. Calcola_FormaSQ resets and refills one team's three series in the
 * store that Serie_Forma returns. Genera_Grafico_Multi reads one pair from that same store, pads
 * the shorter series with zeros, and hands both to the chart from element 1 on. Since the store is
 * a function-local static, a team's series must be computed before any instance draws it.
 */
#include "analysis/Grafico.h"

#include "analysis/CairoChart.h"
#include "core/Connections.h"
#include "core/Helpers.h"
#include "core/Locale.h"
#include "platform/widgets/Twips.h"

#include <QCoreApplication>
#include <QResizeEvent>

#include <algorithm>
#include <cmath>

// Built on the first call and shared by every Grafico for the rest of the program.
SerieForma& Serie_Forma() {
  static SerieForma serie;
  return serie;
}

// std::nearbyint rounds in the current floating-point mode, which by default sends halves to the
// even integer: 1.25 × 10 = 12.5 → 12 → 1.2.
double arrotondaUnDecimale(double v) { return std::nearbyint(v * 10) / 10; }

namespace {

// A goal text as a number; an empty or non-numeric text counts 0.
double golDaTesto(const QString& t) { return LocaleService::parseNumber(t).value_or(0); }

}  // namespace

Grafico::Grafico(QWidget* parent) : FilledPanel(parent) {
  resize(twips::toPx(10155), twips::toPx(4200));
  CairoChart1 = new CairoChart(this);
  CairoChart1->setGeometry(twips::rect(90, 45, 9315, 3375));
}

void Grafico::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  const int meno = twips::toPx(30);
  // Height first, then width, each keeping the other, so the chart fills the panel less 30 twips
  // without going below 0.
  CairoChart1->resize(CairoChart1->width(), std::max(0, height() - meno));
  CairoChart1->resize(std::max(0, width() - meno), CairoChart1->height());
}

void Grafico::Calcola_FormaSQ(const QString& SquadraGiusta, int id) {
  SerieForma& s = Serie_Forma();
  std::vector<double>& generale = id == 1 ? s.Forma_Generale1 : s.Forma_Generale2;
  std::vector<double>& casa = id == 1 ? s.Forma_Casa1 : s.Forma_Casa2;
  std::vector<double>& fuori = id == 1 ? s.Forma_Fuori1 : s.Forma_Fuori2;
  // Each series restarts with only its unused element 0, so the first fixture becomes point 1.
  generale.assign(1, 0.0);
  casa.assign(1, 0.0);
  fuori.assign(1, 0.0);

  // Fixtures name a team in upper case or as the schedules spell it: either is the team.
  const QString nome = SquadraGiusta.toUpper();
  const auto stessa = [&](const QString& sq) { return sq == nome || sq == SquadraGiusta; };
  // Lets pending events run before a query that may take a while.
  QCoreApplication::processEvents();
  Recordset rs = Db_Pub().OpenRecordset(
      QStringLiteral("SELECT sq1c,sq2c,gol1c,gol2c FROM calendario"
                     " WHERE (sq1c=?1 or sq2c=?1 or sq1c=?2 or sq2c=?2)"
                     " AND (segnoc='1' or segnoc='2' or segnoc='X') ORDER BY datac"),
      {SquadraGiusta, nome});

  // There is no home-loss counter because a home loss adds 0 to the score.
  int k = 0, vinteCasa = 0, pariCasa = 0, vinteFuori = 0, pariFuori = 0, perseFuori = 0;
  for (; !rs.EOF_(); rs.MoveNext()) {
    const QString sq1 = Valore_Stringa(rs.Field(0));
    const QString sq2 = Valore_Stringa(rs.Field(1));
    const double g1 = golDaTesto(Valore_Stringa(rs.Field(2)));
    const double g2 = golDaTesto(Valore_Stringa(rs.Field(3)));
    // k counts every fixture on either side, so each point divides by 5 per match played so far.
    ++k;
    if (stessa(sq1)) {
      if (g1 > g2) ++vinteCasa;
      else if (g1 == g2) ++pariCasa;
    }
    if (stessa(sq2)) {
      if (g2 > g1) ++vinteFuori;
      else if (g2 < g1) ++perseFuori;
      else ++pariFuori;
    }
    const int H = 6 * vinteCasa + 3 * pariCasa;
    const int W = H + 8 * vinteFuori + 4 * pariFuori + perseFuori;
    double indice = 0, parteCasa = 0, parteFuori = 0;
    if (W != 0) {
      // Example: a home win, then an away draw: k 2, H 6, W 10, index 10 × 100 / 10 = 100, home
      // part 60, away part 40.
      indice = arrotondaUnDecimale(W * 100.0 / (5.0 * k));
      parteCasa = arrotondaUnDecimale(H * 100.0 / (5.0 * k));
      parteFuori = arrotondaUnDecimale(indice - parteCasa);
    }
    generale.push_back(indice);
    // The overall series gets a point for each fixture, home and away only on their side, so the
    // three series differ in length.
    if (stessa(sq1)) casa.push_back(parteCasa);
    if (stessa(sq2)) fuori.push_back(parteFuori);
  }
}

void Grafico::Genera_Grafico_Multi(int Tipo, const QString& /*LineColor*/, const QString& /*Sq1*/,
                                   const QString& /*Sq2*/) {
  SerieForma& s = Serie_Forma();
  std::vector<double>* a = nullptr;
  std::vector<double>* b = nullptr;
  if (Tipo == 0) {
    a = &s.Forma_Generale1;
    b = &s.Forma_Generale2;
  } else if (Tipo == 1) {
    a = &s.Forma_Casa1;
    b = &s.Forma_Casa2;
  } else if (Tipo == 2) {
    a = &s.Forma_Fuori1;
    b = &s.Forma_Fuori2;
  } else {
    return;
  }
  // A series found empty gets its unused element 0 back before the lengths are compared.
  if (a->empty()) a->push_back(0);
  if (b->empty()) b->push_back(0);
  // L is the number of points once both series are padded to the longer length.
  const size_t L = std::max(a->size(), b->size()) - 1;
  a->resize(L + 1, 0.0);  // the store keeps the extended length
  b->resize(L + 1, 0.0);
  // Neither team has a point, so the chart keeps what it showed.
  if (L == 0) return;
  MatriceGrafico valori(2, std::vector<double>(L, 0.0));
  for (size_t p = 0; p < L; ++p) {
    valori[0][p] = (*a)[p + 1];
    valori[1][p] = (*b)[p + 1];
  }
  try {
    CairoChart1->Inizializza_Grafico(valori, QStringLiteral("LINEA"), Tipo == 0 ? 160 : 90, 5, false);
  } catch (const std::exception&) {
    // the chart keeps what it showed; the drawing reports nothing
  }
}
