#include "platform/widgets/FilledPanel.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QLabel>

// The panel paints its colour behind its children; a child that fills nothing shows it through.
TEST(FilledPanel, PaintsItsColourBehindItsChildren) {
  for (const QColor colour : {QColor(Qt::white), QColor(192, 192, 192), QColor(0, 102, 255)}) {
    FilledPanel panel(nullptr, colour);
    panel.resize(40, 30);
    auto* label = new QLabel(&panel);
    label->setGeometry(10, 10, 20, 10);
    const QImage shot = panel.grab().toImage();
    EXPECT_EQ(shot.pixelColor(2, 2), colour) << colour.name().toStdString();
    EXPECT_EQ(shot.pixelColor(38, 28), colour) << colour.name().toStdString();
    EXPECT_EQ(shot.pixelColor(20, 15), colour) << colour.name().toStdString();
  }
}

TEST(FilledPanel, FillBackgroundRepaintsAnyWidget) {
  QWidget plain;
  plain.resize(20, 20);
  fillBackground(&plain, QColor(0, 153, 0));
  EXPECT_TRUE(plain.autoFillBackground());
  EXPECT_EQ(plain.grab().toImage().pixelColor(10, 10), QColor(0, 153, 0));
  fillBackground(&plain, QColor(250, 250, 250));  // a second call replaces the colour
  EXPECT_EQ(plain.grab().toImage().pixelColor(10, 10), QColor(250, 250, 250));
}
