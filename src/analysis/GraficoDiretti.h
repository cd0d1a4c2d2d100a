// `GraficoDiretti`: one team's two strength values, VF at home and VF away, as a two-bar chart
// under the team's name. The indirect comparison's detail holds three of them side by side:
// the home team, the common opponent and the away team.
#pragma once

#include "platform/widgets/FilledPanel.h"

#include <QLabel>
#include <QWidget>

class CairoChart;

class GraficoDiretti : public FilledPanel {
  Q_OBJECT

 public:
  explicit GraficoDiretti(QWidget* parent = nullptr);

  // Draws the team of `idSpecial`. `Tipo` 1, 2 or 3 (home team, opponent, away team) also sets
  // the title to the team's name; any other value keeps the title and still draws the bars.
  // A failing step shows the error box; Yes goes on with the next step, No stops.
  void GeneraGraficoBar(const QString& idSpecial, int Tipo);

  QLabel* Label1 = nullptr;  // the team's name
  CairoChart* CairoChart1 = nullptr;
  QWidget* Picture1 = nullptr;
  QLabel* Label2 = nullptr;  // "VF CASA"
  QLabel* Label3 = nullptr;  // "VF FUORI"

 protected:
  void resizeEvent(QResizeEvent* e) override;
};
