// `UserControl1`, the behaviour panel: a fixed table that classifies what a team does
// ("COSA FA") against what it should do ("QUANDO DOVREBBE") in regular, active and passive
// behaviours, with a share beside each regular row. Its captions come in the interface
// language as it is created; it has no members and raises nothing.
#pragma once

#include "platform/widgets/FilledPanel.h"

#include <QLabel>
#include <QWidget>

#include <array>

class UserControl1 : public FilledPanel {
  Q_OBJECT

 public:
  explicit UserControl1(QWidget* parent = nullptr);

  QLabel* Label(int n) const { return labels_.at(n - 1); }  // Label1 .. Label8
  QLabel* LabelFa(int n) const { return fa_.at(n - 1); }    // 1 .. 9
  QLabel* LabelDovrebbe(int n) const { return dovrebbe_.at(n - 1); }
  QWidget* PicBarBlu(int n) const { return bars_.at(n - 1); }  // 1 .. 3

 private:
  std::array<QLabel*, 8> labels_{};
  std::array<QLabel*, 9> fa_{}, dovrebbe_{};
  std::array<QWidget*, 3> bars_{};
};
