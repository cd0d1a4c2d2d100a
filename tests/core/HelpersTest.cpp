/*
 * Pins the conversion helpers that move values between display text, SQL text and numbers: field
 * splitting, quote doubling, decimal marks, date normalisation and short display names. Number and
 * date results depend on the active locale. The first tests run under the program's default
 * formats, and later ones swap in a LocaleFormats with ScopedLocale for their own scope. Failures
 * surface as HelperError, whose number errorNumber extracts.
 */
#include "core/Helpers.h"

#include "core/Locale.h"

#include <QDate>

#include <gtest/gtest.h>

#include <optional>

namespace {

// Each set is a date pattern, a time pattern and a decimal mark: year-first with a point,
// day-first with dots and a comma, and month-first without zero padding.
const LocaleFormats kYearFirstDot{"yyyy-MM-dd", "HH:mm:ss", '.'};
const LocaleFormats kDayFirstDots{"dd.MM.yyyy", "HH.mm.ss", ','};
const LocaleFormats kMonthFirst{"M/d/yyyy", "h:mm:ss AP", '.'};

// Returns the HelperError number raised by the call, or 0 when it returns normally; any other
// exception passes through and fails the test.
int errorNumber(auto&& call) {
  try {
    call();
  } catch (const HelperError& e) {
    return e.number();
  }
  return 0;
}

}  // namespace

TEST(Helpers, GetCampo) {
  const struct {
    int index;
    const char* text;
    const char* sep;
    const char* field;
  } cases[] = {
      {2, "a|b|", "|", ""},     {3, "a|b|", "|", ""},   {1, "a|b|", "|", "b"},
      {1, "12-345", "", "345"}, {0, "12-345", "", "12"}, {1, "a||c", "|", ""},
      {2, "a||c", "|", "c"},    {1, "aXbxc", "x", "c"},  {1, "a::b", "::", "b"},
      {0, "", "|", ""},         {5, "", "|", ""},        {0, "abc", "|", "abc"},
  };
  // Fields count from 0 and the separator is matched case-sensitively, so in 'aXbxc' with 'x'
  // field 1 is 'c'. An index past the last field, or an empty field between two separators, gives
  // an empty string. An empty separator still splits '12-345' at the dash.
  for (const auto& c : cases) {
    EXPECT_EQ(Get_Campo(c.index, c.text, c.sep), QString(c.field))
        << c.index << " of " << c.text << " at " << c.sep;
  }
  // A negative index raises error 9, except on an empty text, which gives an empty result.
  EXPECT_EQ(errorNumber([] { Get_Campo(-1, "a-b", "-"); }), 9);
  EXPECT_EQ(Get_Campo(-1, "", "-"), "");
}

TEST(Helpers, TextsForSql) {
  EXPECT_EQ(Raddoppia_Apici("L'Aquila"), "L''Aquila");
  EXPECT_EQ(Raddoppia_Apici("''"), "''''");
  // A null gives an empty string, and 1.5 comes out as '1,5' under the default comma decimal mark.
  EXPECT_EQ(Raddoppia_Apici(QVariant()), "");
  EXPECT_EQ(Raddoppia_Apici(1.5), "1,5");

  const struct {
    QVariant value;
    bool zero;
    const char* out;
  } cases[] = {
      {"1,75", false, "1.75"},  {"", true, "0"},     {"", false, ""},
      {QVariant(), true, ""},   {2.5, false, "2.5"}, {3, true, "3"},
      {"1,2,3", false, "1.2.3"}, {"-", true, "-"},
  };
  // Commas become points; with zero set an empty string becomes '0', while a null stays empty and
  // '-' is left as it is.
  for (const auto& c : cases) {
    EXPECT_EQ(Punto_Decimale(c.value, c.zero), QString(c.out)) << c.value.toString().toStdString();
  }
}

TEST(Helpers, ValoreDoubleAndValoreStringa) {
  const struct {
    QVariant value;
    double number;
  } numbers[] = {
      {"-", 0},        {"", 0},        {QVariant(), 0}, {"1,75", 1.75}, {"1.75", 1.75},
      {" 2 ", 2},      {"-3,5", -3.5}, {42, 42},        {qlonglong(7), 7}, {2.25, 2.25},
      {"1E3", 1000},   {true, -1},     {QDate(1900, 1, 1), 2},
  };
  // Both decimal marks are read and surrounding blanks ignored. '-' and empty give 0, true gives
  // -1 and the date 1900-01-01 gives 2. Text that is not one number is error 13.
  for (const auto& c : numbers) {
    EXPECT_DOUBLE_EQ(Valore_Double(c.value), c.number) << c.value.toString().toStdString();
  }
  for (const char* bad : {"abc", "1,2,3", "1.5x", "--1", " , "}) {
    EXPECT_EQ(errorNumber([&] { Valore_Double(bad); }), 13) << bad;
  }

  const struct {
    QVariant value;
    const char* text;
  } texts[] = {
      {QVariant(), ""},       {1.75, "1,75"},   {3, "3"},          {"x", "x"},
      {0.1 + 0.2, "0,3"},     {-0.0, "0"},      {1e20, "1E+20"},   {true, "True"},
      {QDate(2024, 3, 15), "15/03/2024"},
      {QDateTime(QDate(2024, 3, 15), QTime(10, 30, 5)), "15/03/2024 10:30:05"},
  };
  // Doubles print with the default comma and are rounded for display, so 0.1 + 0.2 shows as '0,3'.
  // Negative zero prints '0', large values take an 'E+' exponent and dates use the default
  // day/month/year pattern.
  for (const auto& c : texts) {
    EXPECT_EQ(Valore_Stringa(c.value), QString(c.text)) << c.text;
  }
}

TEST(Helpers, NumbersUnderALocaleWithADecimalPoint) {
  ScopedLocale locale(kYearFirstDot);
  // With a point as decimal mark, numbers print with a point, yet both marks are still read, and
  // dates follow the locale's year-first pattern.
  EXPECT_EQ(Valore_Stringa(1.75), "1.75");
  EXPECT_EQ(Punto_Decimale(1.75, false), "1.75");
  EXPECT_DOUBLE_EQ(Valore_Double("1.75"), 1.75);
  EXPECT_DOUBLE_EQ(Valore_Double("1,75"), 1.75);
  EXPECT_EQ(Valore_Stringa(QDate(2024, 3, 15)), "2024-03-15");
}

TEST(Helpers, DatesUnderTheProgramsFormats) {
  const struct {
    const char* text;
    bool yearFirst;
    const char* out;
  } cases[] = {
      {"15/03/2024", true, "2024/03/15"}, {"2024/03/15", false, "15/03/2024"},
      {"5/3/2024", true, "2024/03/05"},   {"2024-03-15", false, "15/03/2024"},
      {"15.03.2024", true, "2024/03/15"}, {"", true, ""},
      {"15/03/2024 10:30:00", true, "2024/03/15"},
      {"03/15/2024", true, "2024/03/15"},  // only month-day gives a date
      {"abc", true, "abc"},
      // Two-digit years: 00 to 29 are 2000 to 2029, 30 to 99 are 1930 to 1999.
      {"15/03/28", true, "2028/03/15"}, {"15/03/29", true, "2029/03/15"},
      {"15/03/30", true, "1930/03/15"}, {"15/03/31", false, "15/03/1931"},
      {"01/01/00", true, "2000/01/01"}, {"31/12/99", true, "1999/12/31"},
  };
  // The flag picks the output order: true gives year/month/day, false day/month/year. A time part
  // is dropped, and text that is no date comes back unchanged.
  for (const auto& c : cases) {
    EXPECT_EQ(Normalizza_Data(c.text, c.yearFirst), QString(c.out)) << c.text;
  }
  // The short form drops the year, so '2024/03/15' shows as '15/03'.
  EXPECT_EQ(Formatta_Data_Locale("2024/03/15", false), "15/03/2024");
  EXPECT_EQ(Formatta_Data_Locale("2024/03/15", true), "15/03");
  EXPECT_EQ(Formatta_Data_Locale("not a date", true), "not a date");
  EXPECT_EQ(Get_FormatoData(QDate(2024, 3, 15)), "dd/mm/yyyy");
  // Day and month are padded to two digits and a year-first input is turned around; text that is
  // no date is error 13.
  EXPECT_EQ(Data_ggmmaaaa("5/3/2024"), "05/03/2024");
  EXPECT_EQ(Data_ggmmaaaa("2024/3/5"), "05/03/2024");
  EXPECT_EQ(Data_ggmmaaaa("5/3/29"), "05/03/2029");
  EXPECT_EQ(Data_ggmmaaaa("5/3/30"), "05/03/1930");
  EXPECT_EQ(errorNumber([] { Data_ggmmaaaa("tomorrow"); }), 13);

  const struct {
    const char* text;
    const char* sep;
  } seps[] = {{"2024/03/15", "/"}, {"15.03.2024", "."}, {"2024-03-15", "-"},
              {"5/3/2024", "3"}, {"1/2", ""}, {"", ""}};
  // '5/3/2024' gives the digit '3', so only zero-padded dates yield their real separator, and a
  // text too short for a date gives an empty one.
  for (const auto& c : seps) EXPECT_EQ(Get_SeparatoreData(c.text), QString(c.sep)) << c.text;
}

TEST(Helpers, DatesUnderADayFirstLocaleWithDots) {
  ScopedLocale locale(kDayFirstDots);
  // Dots are read as separators under this locale, while the year-first form keeps slashes.
  EXPECT_EQ(Normalizza_Data("15.03.2024", true), "2024/03/15");
  EXPECT_EQ(Normalizza_Data("2024-03-15", false), "15/03/2024");
  EXPECT_EQ(Normalizza_Data("5/3/2024", true), "2024/03/05");
  EXPECT_EQ(Formatta_Data_Locale("2024/03/15", false), "15.03.2024");
  EXPECT_EQ(Formatta_Data_Locale("2024/03/15", true), "15.03");
  EXPECT_EQ(Get_FormatoData(QDate(2024, 3, 15)), "dd.mm.yyyy");
}

TEST(Helpers, DatesUnderAYearFirstLocale) {
  ScopedLocale locale(kYearFirstDot);
  EXPECT_EQ(Normalizza_Data("2024-03-15", true), "2024/03/15");
  EXPECT_EQ(Normalizza_Data("2024-03-15", false), "15/03/2024");
  EXPECT_EQ(Normalizza_Data("15/03/2024", true), "2024/03/15");
  EXPECT_EQ(Get_FormatoData(QDate(2024, 3, 15)), "yyyy-mm-dd");
  // "01-02-15" reads as 15 February 2001 here: day-first pattern, written with "-".
  EXPECT_EQ(Formatta_Data_Locale("2024/03/15", false), "15-03-2024");
}

TEST(Helpers, DatesUnderAMonthFirstLocale) {
  ScopedLocale locale(kMonthFirst);
  EXPECT_EQ(Get_FormatoData(QDate(2024, 3, 15)), "");  // written 3/15/2024
  EXPECT_EQ(Formatta_Data_Locale("2024/03/15", false), "03/15/2024");
  EXPECT_EQ(Formatta_Data_Locale("2024/03/15", true), "03/15");
  EXPECT_EQ(Normalizza_Data("03/15/2024", true), "2024/03/15");
  // An ambiguous '12/01/2024' is read month-first here, the reverse of the default day-first
  // reading.
  EXPECT_EQ(Normalizza_Data("12/01/2024", true), "2024/12/01");
  EXPECT_EQ(Normalizza_Data("12/01/2024", false), "01/12/2024");
  EXPECT_EQ(Data_ggmmaaaa("3/15/2024"), "15/03/2024");
}

TEST(Helpers, NamesForNarrowColumnsAndDisplay) {
  const QString twenty = "ABCDEFGHIJKLMNOPQRST";
  const struct {
    QString text;
    int length;
    QString out;
  } cases[] = {
      {twenty, 13, "ABCDEFGHIJKL."},
      {twenty.left(13), 13, "ABCDEFGHIJKL."},
      {twenty.left(12), 13, twenty.left(12)},
      {twenty.left(11), 11, "ABCDEFGHIJ."},
      {"A", 13, "A"},
      {"", 11, ""},
      {"Roma", 2, "R."},
  };
  // Text as long as the limit or longer is cut to one character less and ends with a dot, so 20
  // letters at 13 give 12 letters plus '.'; shorter text is kept.
  for (const auto& c : cases) {
    EXPECT_EQ(Abbrevia_Testo(c.text, c.length), c.out) << c.text.toStdString() << " " << c.length;
  }

  const struct {
    const char* in;
    const char* out;
  } names[] = {{"SAN MARINO", "San Marino"},     {"a.c. milan", "A.C. Milan"},
               {"saint-etienne", "Saint-etienne"}, {"d'ARCY", "D'arcy"},
               {"", ""},                         {"  x", "  X"}};
  // Letters after a space or a dot are raised and all others lowered, so a hyphen or an apostrophe
  // does not start a new word.
  for (const auto& c : names) EXPECT_EQ(Iniziali_Maiuscole(c.in), QString(c.out)) << c.in;

  const struct {
    const char* path;
    const char* name;
  } files[] = {{"C:\\dir\\file.vmg", "file.vmg"}, {"/home/x/file.vmg", "file.vmg"},
               {"file.vmg", "file.vmg"},          {"C:\\dir\\", ""}, {"/home/x/", ""}};
  // Both backslash and slash end a folder, and a path ending in one gives an empty name.
  for (const auto& c : files) EXPECT_EQ(Get_NomeFile(c.path), QString(c.name)) << c.path;
}
