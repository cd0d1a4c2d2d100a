// Waiting on a condition while window events run. A condition that never holds fails the test:
// Qt's own QTRY_ macros report to QtTest's logger, which a GoogleTest run never reads, so a
// failed wait there would pass unnoticed.
#pragma once

#include <QTest>

#include <gtest/gtest.h>

// VMX_ASSERT_SOON(condition) waits up to 5 s; VMX_ASSERT_SOON(condition, ms) up to ms.
#define VMX_ASSERT_SOON(cond, ...) \
  ASSERT_TRUE(QTest::qWaitFor([&] { return bool(cond); } __VA_OPT__(, ) __VA_ARGS__)) << "never held: " #cond
#define VMX_EXPECT_SOON(cond, ...) \
  EXPECT_TRUE(QTest::qWaitFor([&] { return bool(cond); } __VA_OPT__(, ) __VA_ARGS__)) << "never held: " #cond
