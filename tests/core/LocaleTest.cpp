// Numbers typed or read as text: either "," or "." is the decimal point; anything else that is
// not a plain decimal number (with an optional exponent) is no number.
#include "core/Locale.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

TEST(Locale, NumbersReadFromText) {
  const struct {
    const char* text;
    std::optional<double> value;
  } cases[] = {
      {"1,85", 1.85},   {"1.85", 1.85}, {" 12 ", 12},  {"-3", -3},
      {"+3,5", 3.5},    {"5.", 5},      {",5", 0.5},   {"1e3", 1000},
      {"2,5E-1", 0.25}, {"7e+2", 700},  {"", {}},      {"   ", {}},
      {".", {}},        {"+", {}},      {"-,", {}},    {"e5", {}},
      {"1e", {}},       {"1e+", {}},    {"1,2,3", {}}, {"1 2", {}},
      {"12a", {}},      {"0x10", {}},   {"--1", {}},   {"1e5.5", {}},
      {"\xd9\xa3", {}},  // an Arabic-Indic digit is no ASCII digit
      {"1e999", {}},     // beyond a double
  };
  for (const auto& c : cases) {
    const std::optional<double> v = LocaleService::parseNumber(QString::fromUtf8(c.text));
    EXPECT_EQ(v.has_value(), c.value.has_value()) << c.text;
    if (v && c.value) {
      EXPECT_DOUBLE_EQ(*v, *c.value) << c.text;
    }
  }
}

}  // namespace
