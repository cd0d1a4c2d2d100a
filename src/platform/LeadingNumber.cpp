/*
 * Reads an optional sign, then integer digits, then fraction digits after a comma or dot, building
 * the value in a double. The first other character ends the number, and the rest of the text is
 * ignored.
 */
#include "platform/LeadingNumber.h"

double leadingNumber(QStringView text, bool* whole) {
  const QStringView t = text.trimmed();
  qsizetype i = 0;
  const qsizetype n = t.size();
  bool neg = false;
  if (i < n && (t[i] == u'-' || t[i] == u'+')) {
    neg = t[i] == u'-';
    ++i;
  }
  double value = 0;
  bool digits = false;
  while (i < n && t[i].isDigit()) {
    value = value * 10 + t[i].digitValue();
    digits = true;
    ++i;
  }
  // A mark counts only when a digit follows it. For "1." the dot is left unread, so the result is
  // 1 and `whole` is false.
  if (i < n && (t[i] == u',' || t[i] == u'.') && i + 1 < n && t[i + 1].isDigit()) {
    ++i;
    double scale = 0.1;
    while (i < n && t[i].isDigit()) {
      value += scale * t[i].digitValue();
      scale /= 10;
      digits = true;
      ++i;
    }
  }
  // `whole` needs at least one digit and every character consumed. "-" reads as 0 with `whole`
  // false, and so does "".
  if (whole) *whole = digits && i == n;
  if (!digits) return 0;
  return neg ? -value : value;
}
