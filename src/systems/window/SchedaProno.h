// The prediction card of one match: the flag of its championship's nation, the two teams, the
// nation and series, the seven predicted percentages (from a prediction engine of the card's
// own) and the ten odds of its candidate row.
#pragma once

#include <QWidget>

#include <array>

class QLabel;

class SchedaProno : public QWidget {
  Q_OBJECT

 public:
  explicit SchedaProno(QWidget* parent = nullptr);

  // Fills the card for the match of the two team keys (championship id "-" team id); shows
  // nothing when a key is not two whole numbers.
  void Scheda_Prono(const QString& idsp1, const QString& idsp2);

  QLabel* PictureFlag = nullptr;
  QLabel* Labelmatch = nullptr;
  QLabel* LabelCamp = nullptr;
  std::array<QLabel*, 7> Pr{};
  std::array<QLabel*, 10> Qu{};
};
