#include "platform/widgets/Twips.h"

#include <gtest/gtest.h>

// Twips to pixels is to the nearest pixel, the same in every window.
TEST(Twips, ToTheNearestPixel) {
  struct Case {
    int twips, pixels;
  };
  const Case cases[] = {
      {0, 0},      {7, 0},    {8, 1},     // 0.47 and 0.53 of a pixel
      {15, 1},     {22, 1},   {23, 2},    // 1.47, 1.53
      {1000, 67},                         // 66.67: a truncating window showed 66
      {5500, 367},                        // 366.67
      {7575, 505},                        // exact
      {-7, 0},     {-8, -1},  {-30, -2},  // negative offsets round the same way about zero
      {-22, -1},   {-23, -2},
  };
  for (const Case& c : cases) EXPECT_EQ(twips::toPx(c.twips), c.pixels) << c.twips;
  EXPECT_EQ(twips::fromPx(67), 1005);
  EXPECT_EQ(twips::rect(45, -15, 1000, 8), QRect(3, -1, 67, 1));
  EXPECT_EQ(twips::point(1000, 22), QPoint(67, 1));
  EXPECT_EQ(twips::size(5500, 23), QSize(367, 2));
}
