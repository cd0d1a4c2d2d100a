// Reading back a PDF the program wrote, through poppler's command-line tools: its information
// (pages, page size, title), its text laid out page by page, and the box of every word.
#pragma once

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

#include <vector>

namespace pdf {

inline bool toolsThere() {
  return !QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty() &&
         !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty();
}

inline QString run(const QString& tool, const QStringList& args) {
  QProcess p;
  p.start(tool, args);
  if (!p.waitForFinished(60000)) return QString();
  return QString::fromUtf8(p.readAllStandardOutput());
}

// The value of one line of `pdfinfo` ("Pages", "Title", "Page size"), trimmed.
inline QString info(const QString& file, const QString& key) {
  const QString out = run(QStringLiteral("pdfinfo"), {file});
  for (const QString& line : out.split(QLatin1Char('\n')))
    if (line.startsWith(key + QLatin1Char(':'))) return line.mid(key.size() + 1).trimmed();
  return QString();
}

// The text of page n (from 1) as `pdftotext -layout` lays it out.
inline QString pageText(const QString& file, int n) {
  return run(QStringLiteral("pdftotext"),
             {QStringLiteral("-layout"), QStringLiteral("-f"), QString::number(n),
              QStringLiteral("-l"), QString::number(n), file, QStringLiteral("-")});
}

// A word and its box in millimetres from the page's top-left corner.
struct Word {
  int page;
  QString text;
  double xMin, yMin, xMax, yMax;
};

inline std::vector<Word> words(const QString& file) {
  const QString html =
      run(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), file, QStringLiteral("-")});
  std::vector<Word> out;
  int page = 0;
  static const QRegularExpression re(
      QStringLiteral("<page |<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" "
                     "yMax=\"([\\d.]+)\">([^<]*)</word>"));
  constexpr double mm = 25.4 / 72.0;
  for (auto it = re.globalMatch(html); it.hasNext();) {
    const auto m = it.next();
    if (m.captured(0).startsWith(QLatin1String("<page"))) {
      ++page;
      continue;
    }
    QString t = m.captured(5);
    t.replace(QLatin1String("&lt;"), QLatin1String("<"))
        .replace(QLatin1String("&gt;"), QLatin1String(">"))
        .replace(QLatin1String("&quot;"), QLatin1String("\""))
        .replace(QLatin1String("&apos;"), QLatin1String("'"))
        .replace(QLatin1String("&amp;"), QLatin1String("&"));
    out.push_back({page, t, m.captured(1).toDouble() * mm, m.captured(2).toDouble() * mm,
                   m.captured(3).toDouble() * mm, m.captured(4).toDouble() * mm});
  }
  return out;
}

}  // namespace pdf
