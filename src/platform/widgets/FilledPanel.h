// Panels, controls and windows painted in one plain colour behind their children.
#pragma once

#include <QColor>
#include <QWidget>

// Paints the widget's background in `colour` (the window colour of its own palette; the
// children keep theirs unless they fill their own background).
void fillBackground(QWidget* widget, const QColor& colour);

// A widget whose background is one plain colour, white unless told otherwise.
class FilledPanel : public QWidget {
  Q_OBJECT

 public:
  explicit FilledPanel(QWidget* parent = nullptr, const QColor& colour = Qt::white,
                       Qt::WindowFlags flags = {});
};
