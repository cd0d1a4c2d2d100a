/*
 * Keeps one process-wide LocaleFormats record and turns dates, times and numbers into text and
 * back with it. Every static method reads the same function-local instance through current(), so
 * setFormats, resetFormats or a ScopedLocale changes the result of every later call. dateOrder and
 * dateSeparator are derived from the short-date pattern on each call, and parseDate relies on them
 * to place day and month. ScopedLocale saves the record before switching and writes it back when
 * it is destroyed.
 */
#include "core/Locale.h"

#include "core/Clock.h"

#include <QRegularExpression>
#include <QStringList>

#include <cmath>

namespace {

// Built on first use and shared by every caller, with no locking.
LocaleFormats& current() {
  static LocaleFormats f;
  return f;
}

// Only one- or two-digit years are mapped: 29 becomes 2029 and 30 becomes 1930; a year written
// with three or four digits is kept as read.
int twoDigitYear(int year, int digits) {
  if (digits > 2) return year;
  return year < 30 ? 2000 + year : 1900 + year;
}

}  // namespace

const LocaleFormats& LocaleService::formats() { return current(); }
void LocaleService::setFormats(const LocaleFormats& formats) { current() = formats; }
void LocaleService::resetFormats() { current() = LocaleFormats{}; }

// The default "dd/MM/yyyy" gives '/'; a pattern made only of letters also falls back to '/'.
QChar LocaleService::dateSeparator() {
  for (QChar c : current().shortDate) {
    if (!c.isLetter()) return c;
  }
  return QLatin1Char('/');
}

// Compares the first positions of d, m and y, where a missing letter is -1: "yyyy-MM-dd" gives
// y=0, m=5, d=8, so YearMonthDay; "MM/dd/yyyy" gives m=0 before d=3, so MonthDayYear.
LocaleService::DateOrder LocaleService::dateOrder() {
  const QString p = current().shortDate.toLower();
  const qsizetype d = p.indexOf(QLatin1Char('d'));
  const qsizetype m = p.indexOf(QLatin1Char('m'));
  const qsizetype y = p.indexOf(QLatin1Char('y'));
  if (y >= 0 && y < d && y < m) return DateOrder::YearMonthDay;
  if (m >= 0 && m < d) return DateOrder::MonthDayYear;
  return DateOrder::DayMonthYear;
}

bool LocaleService::dateHasSlash() {
  const QString today = formatDate(Oggi());
  return today.contains(QLatin1Char('/')) && today.size() >= 2 && today.at(0).isDigit() &&
         today.at(1).isDigit();
}

QString LocaleService::formatDate(const QDate& date) {
  return date.toString(current().shortDate);
}

QString LocaleService::formatTime(const QTime& time) { return time.toString(current().time); }

QString LocaleService::formatDateTime(const QDateTime& dateTime) {
  const QDate date = dateTime.date();
  const QTime time = dateTime.time();
  // This day counts as "no date", so only the time is written.
  if (date == QDate(1899, 12, 30)) return formatTime(time);
  if (time == QTime(0, 0)) return formatDate(date);
  return formatDate(date) + QLatin1Char(' ') + formatTime(time);
}

// Each run of one letter is read as a whole: for day 5, "d" writes "5" and "dd" writes "05"; "yy"
// writes the year modulo 100 padded to two digits.
QString LocaleService::formatDatePattern(const QDate& date, const QString& pattern) {
  QString out;
  for (qsizetype i = 0; i < pattern.size();) {
    const QChar c = pattern.at(i).toLower();
    if (c == QLatin1Char('y') || c == QLatin1Char('m') || c == QLatin1Char('d')) {
      qsizetype n = 1;
      while (i + n < pattern.size() && pattern.at(i + n).toLower() == c) ++n;
      i += n;
      if (c == QLatin1Char('y')) {
        out += n >= 3 ? QString::number(date.year()).rightJustified(4, QLatin1Char('0'))
                      : QString::number(date.year() % 100).rightJustified(2, QLatin1Char('0'));
      } else {
        const int v = c == QLatin1Char('m') ? date.month() : date.day();
        out += n >= 2 ? QString::number(v).rightJustified(2, QLatin1Char('0')) : QString::number(v);
      }
      continue;
    }
    // Any other character is copied unchanged.
    out += pattern.at(i) == QLatin1Char('/') ? dateSeparator() : pattern.at(i);
    ++i;
  }
  return out;
}

QString LocaleService::formatNumber(double value) {
  // -0 compares equal to 0.0, so it also lands here.
  if (value == 0.0) return QStringLiteral("0");  // also for -0
  // 1e20 becomes "1E+20"; with ',' as the separator, 0.5 becomes "0,5".
  QString text = QString::number(value, 'g', 15);
  text.replace(QLatin1Char('e'), QLatin1Char('E'));
  text.replace(QLatin1Char('.'), current().decimal);
  return text;
}

std::optional<double> LocaleService::parseNumber(const QString& text) {
  QString t = text.trimmed();
  if (t.isEmpty()) return std::nullopt;
  // Either "," or "." is the decimal point: a number typed with the other one is still the
  // same number (never read as a thousands separator).
  t.replace(QLatin1Char(','), QLatin1Char('.'));
  // The form [+-]digits[.digits] or [+-].digits, then an optional exponent (ASCII digits),
  // checked by hand: this runs for every odd and every figure of a board.
  const auto digit = [&](qsizetype i) {
    return i < t.size() && t[i] >= QLatin1Char('0') && t[i] <= QLatin1Char('9');
  };
  qsizetype i = 0;
  // t is not empty here, so t[0] exists.
  if (t[0] == QLatin1Char('+') || t[0] == QLatin1Char('-')) ++i;
  const qsizetype intStart = i;
  while (digit(i)) ++i;
  const bool intDigits = i > intStart;
  if (i < t.size() && t[i] == QLatin1Char('.')) {
    ++i;
    const qsizetype fracStart = i;
    while (digit(i)) ++i;
    // Either side of the point may be empty, but not both: "5." and ".5" pass, while "." and "-."
    // fail.
    if (!intDigits && i == fracStart) return std::nullopt;
  } else if (!intDigits) {
    return std::nullopt;
  }
  if (i < t.size() && (t[i] == QLatin1Char('e') || t[i] == QLatin1Char('E'))) {
    ++i;
    if (i < t.size() && (t[i] == QLatin1Char('+') || t[i] == QLatin1Char('-'))) ++i;
    const qsizetype expStart = i;
    while (digit(i)) ++i;
    if (i == expStart) return std::nullopt;
  }
  // Rejects any leftover text; "1,2,3" becomes "1.2.3" and stops at the second point.
  if (i != t.size()) return std::nullopt;
  bool ok = false;
  const double v = t.toDouble(&ok);
  // Overflow such as "1e999" is rejected rather than returned as infinity.
  if (!ok || !std::isfinite(v)) return std::nullopt;
  return v;
}

std::optional<QDate> LocaleService::parseDate(const QString& text) {
  // Only the text before the first blank is read, which drops a trailing time.
  const QString t = text.trimmed().section(QLatin1Char(' '), 0, 0);
  static const QRegularExpression separators(QStringLiteral("[/.\\-]"));
  const QStringList parts = t.split(separators);
  if (parts.size() < 2 || parts.size() > 3) return std::nullopt;
  QList<int> v;
  for (const QString& p : parts) {
    if (p.isEmpty() || p.size() > 4) return std::nullopt;
    for (QChar c : p) {
      // Only ASCII digits pass.
      if (!c.isDigit() || c.unicode() > 127) return std::nullopt;
    }
    v.append(p.toInt());
  }
  const DateOrder order = dateOrder();
  auto tryRead = [](int y, int m, int d) -> std::optional<QDate> {
    const QDate date(y, m, d);
    if (date.isValid()) return date;
    return std::nullopt;
  };
  // Day and month as the order says; swapped when only that gives a date.
  auto dayMonth = [&](int first, int second, int year) -> std::optional<QDate> {
    const bool monthFirst = order == DateOrder::MonthDayYear;
    const int day = monthFirst ? second : first;
    const int month = monthFirst ? first : second;
    if (auto d = tryRead(year, month, day)) return d;
    return tryRead(year, day, month);
  };
  if (parts.size() == 2) {
    // Two parts with a four-digit part are read as month and year, on day 1.
    if (parts[0].size() == 4) return tryRead(v[0], v[1], 1);
    if (parts[1].size() == 4) return tryRead(v[1], v[0], 1);
    // Day and month with no year take the current year.
    return dayMonth(v[0], v[1], Oggi().year());
  }
  // A first part of three or four digits is read as a year, followed by month and day.
  if (parts[0].size() >= 3) {
    return tryRead(twoDigitYear(v[0], parts[0].size()), v[1], v[2]);
  }
  if (order == DateOrder::YearMonthDay && parts[2].size() <= 2) {
    return tryRead(twoDigitYear(v[0], 2), v[1], v[2]);
  }
  // In the default order, "13/05/24" is read as day 13, month 5, year 2024; "05/13/24" gives month
  // 13, so it is swapped to the same date.
  return dayMonth(v[0], v[1], twoDigitYear(v[2], parts[2].size()));
}

// Nested objects restore the formats in reverse order of their creation.
ScopedLocale::ScopedLocale(const LocaleFormats& formats) : saved_(LocaleService::formats()) {
  LocaleService::setFormats(formats);
}

ScopedLocale::~ScopedLocale() { LocaleService::setFormats(saved_); }
