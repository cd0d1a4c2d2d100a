// The program's own date, time and number formats, the same on every machine: short date
// "dd/MM/yyyy", time "HH:mm:ss", decimal separator ",". Every conversion between dates or
// numbers and text goes through here. Tests switch the formats (ScopedLocale) to run the
// branches the helpers keep for other orders and separators.
#pragma once

#include <QChar>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>

#include <optional>

struct LocaleFormats {
  QString shortDate = QStringLiteral("dd/MM/yyyy");  // QDate pattern
  QString time = QStringLiteral("HH:mm:ss");         // QTime pattern
  QChar decimal = QLatin1Char(',');
};

class LocaleService {
 public:
  enum class DateOrder { DayMonthYear, MonthDayYear, YearMonthDay };

  static const LocaleFormats& formats();
  static void setFormats(const LocaleFormats& formats);
  static void resetFormats();

  // The separator of the short date (the first character of its pattern that is no letter).
  static QChar dateSeparator();
  // In which order the short date writes, and reads, day, month and year.
  static DateOrder dateOrder();
  // True when today's short date holds "/" and begins with two digits.
  static bool dateHasSlash();

  static QString formatDate(const QDate& date);
  static QString formatTime(const QTime& time);
  // Date and time as one text: the date alone at midnight, the time alone on 30/12/1899.
  static QString formatDateTime(const QDateTime& dateTime);
  // A date written with a pattern of the kind "yyyy/mm/dd" or "DD/MM": letters y, m, d in any
  // case ("yyyy", "yy", "mm", "m", "dd", "d"); "/" stands for the date separator.
  static QString formatDatePattern(const QDate& date, const QString& pattern);

  // A number as text: up to 15 significant digits, the decimal separator, "E" exponents for
  // very large or small values, never "-0".
  static QString formatNumber(double value);
  // A number typed or stored as text: optional sign, digits with one decimal point ("," or
  // "."), optional exponent; blanks around it allowed. Nothing for anything else.
  static std::optional<double> parseNumber(const QString& text);
  // A date as text: numbers separated by "/", "-" or "." read in the short date's order (a
  // text beginning with a four-digit year is read year, month, day; day and month change
  // places when only that gives a date); a time after a blank is ignored. Nothing when no
  // date can be read. A year of one or two digits falls in 1930 to 2029, as Windows reads it
  // by default: 00 to 29 are 2000 to 2029, 30 to 99 are 1930 to 1999.
  static std::optional<QDate> parseDate(const QString& text);
};

// Switches the formats for the life of the object (tests).
class ScopedLocale {
 public:
  explicit ScopedLocale(const LocaleFormats& formats);
  ~ScopedLocale();
  ScopedLocale(const ScopedLocale&) = delete;
  ScopedLocale& operator=(const ScopedLocale&) = delete;

 private:
  LocaleFormats saved_;
};
