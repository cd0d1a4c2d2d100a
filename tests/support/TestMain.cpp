#include <gtest/gtest.h>

#include <QApplication>

#include "platform/Fonts.h"

namespace testenv {
void setUp();
void tearDown();
}  // namespace testenv

int main(int argc, char** argv) {
  testenv::setUp();
  int rc = 0;
  {
    QApplication app(argc, argv);
    QApplication::setApplicationName("velmorandixtesk");
    // As the program does, so that windows measure and draw their texts alike.
    installFontSubstitutions();
    installCaptionElision();
    ::testing::InitGoogleTest(&argc, argv);
    rc = RUN_ALL_TESTS();
  }
  testenv::tearDown();
  return rc;
}
