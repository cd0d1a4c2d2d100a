/*
 * Converts between QString and Windows-1252 bytes without a codec. Bytes 0x80 to 0x9F go through
 * the kHigh table, and every other byte maps to the character of the same number. Encoding uses a
 * reverse hash built once from the same table, so each table character maps back to its own byte.
 */
#include "platform/Codepage.h"

#include <QHash>

namespace {

// 0x80..0x9F; the other bytes are the Latin-1 characters of the same number.
constexpr char16_t kHigh[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Built on first use, once per process. It holds all 32 entries, including the five undefined
// bytes' control characters, so those encode back to the same byte.
const QHash<char16_t, char>& highBytes() {
  static const QHash<char16_t, char> map = [] {
    QHash<char16_t, char> m;
    for (int i = 0; i < 32; ++i) m.insert(kHigh[i], static_cast<char>(0x80 + i));
    return m;
  }();
  return map;
}

}  // namespace

QByteArray toWindows1252(const QString& text) {
  QByteArray out;
  out.reserve(text.size());
  const auto& high = highBytes();
  for (qsizetype i = 0; i < text.size(); ++i) {
    const char16_t c = text.at(i).unicode();
    // A valid surrogate pair is a single character and yields a single "?"; a lone surrogate falls
    // through to the last branch and also becomes "?".
    if (QChar::isHighSurrogate(c) && i + 1 < text.size() &&
        QChar::isLowSurrogate(text.at(i + 1).unicode())) {
      ++i;  // one character outside the code page: one "?"
      out.append('?');
    } else if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
      out.append(static_cast<char>(c));
    } else if (auto it = high.constFind(c); it != high.constEnd()) {
      out.append(it.value());
    } else {
      out.append('?');
    }
  }
  return out;
}

QString fromWindows1252(const QByteArray& bytes) {
  QString out;
  out.reserve(bytes.size());
  for (char ch : bytes) {
    const auto b = static_cast<unsigned char>(ch);
    out.append(QChar(b >= 0x80 && b < 0xA0 ? kHigh[b - 0x80] : char16_t(b)));
  }
  return out;
}
