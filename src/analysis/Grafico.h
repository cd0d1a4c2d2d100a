// `Grafico`: the form chart of the two teams of a match. A running form index of each team is
// computed over its played fixtures in date order (home win 6, draw 3, loss 0; away win 8,
// draw 4, loss 1; index = score × 100 / (5 × matches)), as an overall series and its home and
// away parts, and the two teams' series of one kind are drawn as a line chart.
//
// The six series are one store for the whole program, shared by every instance: the tabs
// compute both teams through one instance and draw them through all three. Each series grows
// with the team's fixtures, without a cap.
#pragma once

#include "platform/widgets/FilledPanel.h"

#include <QString>
#include <QWidget>

#include <vector>

class CairoChart;

// The six form series; element 0 of each is never written, point k is element k.
struct SerieForma {
  std::vector<double> Forma_Generale1{0.0}, Forma_Casa1{0.0}, Forma_Fuori1{0.0};
  std::vector<double> Forma_Generale2{0.0}, Forma_Casa2{0.0}, Forma_Fuori2{0.0};
};
SerieForma& Serie_Forma();

class Grafico : public FilledPanel {
  Q_OBJECT

 public:
  explicit Grafico(QWidget* parent = nullptr);

  // Fills the first team's series (`id` 1) or the second team's (`id` 2) from the played
  // fixtures of the team named `SquadraGiusta` (compared in upper case). Errors of the query go
  // back to the caller; the series then keep what was stored so far.
  void Calcola_FormaSQ(const QString& SquadraGiusta, int id);
  // Draws both teams' overall series (`Tipo` 0), home parts (1) or away parts (2). With no
  // points, or another `Tipo`, the chart keeps what it showed. `LineColor`, `Sq1` and `Sq2`
  // play no part in the drawing.
  void Genera_Grafico_Multi(int Tipo, const QString& LineColor = QString(), const QString& Sq1 = QString(),
                            const QString& Sq2 = QString());

  CairoChart* CairoChart1 = nullptr;

 protected:
  void resizeEvent(QResizeEvent* e) override;
};

// One decimal, halves to the even digit (1.25 → 1.2, 8.75 → 8.8).
double arrotondaUnDecimale(double v);
