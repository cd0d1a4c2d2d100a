/*
 * Keeps the numbered texts in one process-wide table. bind registers the compiled-in resource and
 * loads ":/strings.tsv" through loadFrom. loadFrom parses the whole file into a new hash, then
 * swaps it into the table and marks it bound. text looks up an id and picks the Italian or English
 * member by language code.
 */
#include "platform/StringTable.h"

#include <QFile>
#include <QHash>
#include <QStringList>

#include <utility>

// The resource file is compiled into a static library: its registration must be pulled in
// by name, from outside any namespace.
static void initStringResource() { Q_INIT_RESOURCE(resources); }

namespace {

struct Table {
  bool bound = false;
  QHash<int, std::pair<QString, QString>> texts;  // id -> (Italian, English)
};

Table& table() {
  static Table t;
  return t;
}

}  // namespace

// Without a backslash the field comes back as it is. Otherwise only "\n", "\t" and "\\" are
// replaced. Any other backslash, including one at the very end, is kept with the character after
// it: "a\x" stays "a\x".
QString StringTable::unescape(const QString& field) {
  if (!field.contains(QLatin1Char('\\'))) return field;
  QString out;
  out.reserve(field.size());
  for (qsizetype i = 0; i < field.size(); ++i) {
    const QChar c = field.at(i);
    if (c == QLatin1Char('\\') && i + 1 < field.size()) {
      const QChar n = field.at(i + 1);
      if (n == QLatin1Char('n')) { out += QLatin1Char('\n'); ++i; continue; }
      if (n == QLatin1Char('t')) { out += QLatin1Char('\t'); ++i; continue; }
      if (n == QLatin1Char('\\')) { out += QLatin1Char('\\'); ++i; continue; }
    }
    out += c;
  }
  return out;
}

bool StringTable::loadFrom(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return false;
  // The text is split on line feeds only. A carriage return left at a line's end is chopped below,
  // so files with CRLF endings read the same.
  const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
  QHash<int, std::pair<QString, QString>> texts;
  for (qsizetype i = 1; i < lines.size(); ++i) {  // line 0 is the header
    QString line = lines[i];
    if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
    if (line.isEmpty()) continue;
    const QStringList fields = line.split(QLatin1Char('\t'));
    bool ok = false;
    const int id = fields.value(0).toInt(&ok);
    // A line whose first field is not an integer is skipped. For a repeated id only the first line
    // counts. A missing second or third field reads as an empty text.
    if (!ok || texts.contains(id)) continue;
    texts.insert(id, {unescape(fields.value(1)), unescape(fields.value(2))});
  }
  // The table changes only after the whole file is parsed. When the file cannot be opened, the
  // previous texts and bound flag stay as they were.
  Table& t = table();
  t.texts = std::move(texts);
  t.bound = true;
  return true;
}

bool StringTable::bind() {
  if (table().bound) return true;
  initStringResource();
  return loadFrom(QStringLiteral(":/strings.tsv"));
}

bool StringTable::isBound() { return table().bound; }

QString StringTable::text(int id, int lcid) {
  const Table& t = table();
  const auto it = t.texts.constFind(id);
  if (it == t.texts.constEnd()) return QString();
  // Any language code other than the two constants gives an empty text, even for a known id.
  if (lcid == kItalian) return it->first;
  if (lcid == kEnglish) return it->second;
  return QString();
}
