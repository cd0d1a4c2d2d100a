/*
 * fillBackground turns on automatic background filling and sets the Window role in a copy of the
 * widget's palette. FilledPanel applies it to itself when it is built.
 */
#include "platform/widgets/FilledPanel.h"

#include <QPalette>

void fillBackground(QWidget* widget, const QColor& colour) {
  widget->setAutoFillBackground(true);
  QPalette palette = widget->palette();
  palette.setColor(QPalette::Window, colour);
  widget->setPalette(palette);
}

FilledPanel::FilledPanel(QWidget* parent, const QColor& colour, Qt::WindowFlags flags)
    : QWidget(parent, flags) {
  fillBackground(this, colour);
}
