#include "core/Clock.h"

#include <gtest/gtest.h>

// The program's clock answers what a test sets, and the system clock otherwise.
TEST(Clock, ASetClockStandsTheProgramOnThatDay) {
  const QDateTime fisso(QDate(2026, 2, 28), QTime(23, 59, 30));
  clock_hook::setAdesso([&] { return fisso; });
  EXPECT_EQ(Adesso(), fisso);
  EXPECT_EQ(Oggi(), QDate(2026, 2, 28));
  clock_hook::setAdesso(nullptr);

  const QDateTime prima = QDateTime::currentDateTime();
  const QDateTime adesso = Adesso();
  const QDateTime dopo = QDateTime::currentDateTime();
  EXPECT_LE(prima, adesso);
  EXPECT_LE(adesso, dopo);
  EXPECT_TRUE(Oggi() == prima.date() || Oggi() == dopo.date());
}
