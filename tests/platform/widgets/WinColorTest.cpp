#include "platform/widgets/WinColor.h"

#include <gtest/gtest.h>

// Windows colour values hold red in the low byte: 0x00BBGGRR.
TEST(WinColor, RedIsTheLowByteBothWays) {
  struct Case {
    quint32 value;
    QColor colour;
  };
  const Case cases[] = {
      {0x000000, QColor(0, 0, 0)},       {0xFFFFFF, QColor(255, 255, 255)},
      {0x0000FF, QColor(255, 0, 0)},     {0xFF6600, QColor(0, 102, 255)},
      {0xDDF1FF, QColor(255, 241, 221)}, {0x509C1E, QColor(30, 156, 80)},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(winColor(c.value), c.colour) << std::hex << c.value;
    EXPECT_EQ(winColorValue(c.colour), c.value) << std::hex << c.value;
  }
  EXPECT_EQ(winColor(0x7F0000FF), QColor(255, 0, 0));        // the byte above blue is not a colour
  EXPECT_EQ(winColorValue(QColor(1, 2, 3, 10)), 0x030201u);  // alpha is dropped
}
