#include "platform/IniFile.h"

#include "platform/Codepage.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringList>

#include <optional>

namespace {

struct Lines {
  QStringList lines;
  QString eol = QStringLiteral("\n");
  bool endsWithEol = true;
};

std::optional<Lines> load(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly) || file.size() > IniFile::kMaxFileSize) return std::nullopt;
  // Never more than the limit, even from a file whose size the system does not tell.
  const QByteArray bytes = file.read(IniFile::kMaxFileSize + 1);
  if (bytes.size() > IniFile::kMaxFileSize) return std::nullopt;
  const QString text = fromWindows1252(bytes);
  Lines out;
  if (text.contains(QLatin1String("\r\n"))) out.eol = QStringLiteral("\r\n");
  out.endsWithEol = text.isEmpty() || text.endsWith(QLatin1Char('\n'));
  out.lines = text.split(QLatin1Char('\n'));
  if (out.endsWithEol) out.lines.removeLast();  // the empty text after the last line end
  for (QString& line : out.lines) {
    if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
  }
  return out;
}

// The section name of a "[name]" line, or nothing for another line.
std::optional<QString> sectionName(const QString& line) {
  const QString t = line.trimmed();
  if (!t.startsWith(QLatin1Char('['))) return std::nullopt;
  const qsizetype close = t.indexOf(QLatin1Char(']'));
  return (close < 0 ? t.mid(1) : t.mid(1, close - 1)).trimmed();
}

// The key name of a "key=value" line, or nothing.
std::optional<QString> keyName(const QString& line) {
  const qsizetype eq = line.indexOf(QLatin1Char('='));
  if (eq < 0) return std::nullopt;
  return line.left(eq).trimmed();
}

bool sameName(const QString& a, const QString& b) {
  return a.compare(b, Qt::CaseInsensitive) == 0;
}

QString oneLine(QString text) {
  text.replace(QLatin1Char('\r'), QLatin1Char(' '));
  text.replace(QLatin1Char('\n'), QLatin1Char(' '));
  return text;
}

}  // namespace

IniFile::Condition IniFile::examine(const QString& path) {
  const QFileInfo info(path);
  if (!info.exists()) return Condition::Missing;
  if (info.size() > kMaxFileSize) return Condition::TooLarge;
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return Condition::Unreadable;
  QByteArray bytes = file.read(kMaxFileSize + 1);
  if (bytes.size() > kMaxFileSize) return Condition::TooLarge;  // grew since it was measured
  if (bytes.startsWith("\xEF\xBB\xBF")) bytes.remove(0, 3);      // an editor's UTF-8 mark
  // A text file in a Windows code page holds no control bytes but tabs and line ends.
  for (const char c : bytes) {
    const auto u = static_cast<unsigned char>(c);
    if (u < 0x20 && c != '\t' && c != '\r' && c != '\n') return Condition::NotSettings;
  }
  bool filled = false;
  for (const QByteArray& raw : bytes.split('\n')) {
    const QByteArray line = raw.trimmed();
    if (line.isEmpty() || line.startsWith(';')) continue;
    if (line.startsWith('[') && line.contains(']')) return Condition::Usable;
    filled = true;
  }
  return filled ? Condition::NotSettings : Condition::Usable;
}

QString IniFile::read(const QString& path, const QString& section, const QString& key,
                      const QString& defaultValue) {
  QString result = defaultValue;
  QFile file(path);
  if (file.open(QIODevice::ReadOnly) && file.size() <= kMaxFileSize) {
    const QString wantedSection = section.trimmed();
    const QString wantedKey = key.trimmed();
    bool inSection = false;
    bool sectionSeen = false;
    // Never more than the limit in all (a device posing as the file has no size and no end),
    // read in one piece: a line-by-line read would set aside the whole limit for every line.
    const QByteArray all = file.read(kMaxFileSize);
    for (qsizetype start = 0; start < all.size();) {
      qsizetype end = all.indexOf('\n', start);
      if (end < 0) end = all.size();
      QByteArray bytes = all.mid(start, end - start);
      start = end + 1;
      if (bytes.endsWith('\r')) bytes.chop(1);
      const QString line = fromWindows1252(bytes);
      if (const auto name = sectionName(line)) {
        if (sectionSeen) break;  // only the first section of that name counts
        inSection = sameName(*name, wantedSection);
        sectionSeen = inSection;
        continue;
      }
      if (!inSection) continue;
      const auto name = keyName(line);
      if (!name || !sameName(*name, wantedKey)) continue;
      QString value = line.mid(line.indexOf(QLatin1Char('=')) + 1).trimmed();
      if (value.size() >= 2 && (value.front() == QLatin1Char('"') ||
                                value.front() == QLatin1Char('\'')) &&
          value.back() == value.front()) {
        value = value.mid(1, value.size() - 2);
      }
      result = value;
      break;
    }
  }
  // The profile reader hands back at most 254 characters, the default included.
  return result.left(kMaxValueLength);
}

bool IniFile::write(const QString& path, const QString& section, const QString& key,
                    const QString& value) {
  const QString sectionText = oneLine(section).trimmed();
  const QString keyText = oneLine(key).trimmed();
  if (sectionText.isEmpty() || keyText.isEmpty() || keyText.contains(QLatin1Char('='))) {
    return false;
  }
  const QString valueText = oneLine(value);

  auto loaded = load(path);
  // A file that exists but cannot be read is never replaced by one holding only this key.
  if (!loaded && QFileInfo::exists(path)) return false;
  Lines file = loaded.value_or(Lines{});
  QStringList& lines = file.lines;
  qsizetype header = -1;
  for (qsizetype i = 0; i < lines.size(); ++i) {
    if (const auto name = sectionName(lines[i]); name && sameName(*name, sectionText)) {
      header = i;
      break;
    }
  }
  if (header < 0) {
    lines.append(QLatin1Char('[') + sectionText + QLatin1Char(']'));
    lines.append(keyText + QLatin1Char('=') + valueText);
  } else {
    qsizetype end = header + 1;  // first line after the section
    while (end < lines.size() && !sectionName(lines[end])) ++end;
    qsizetype found = -1;
    qsizetype lastFilled = header;
    for (qsizetype i = header + 1; i < end; ++i) {
      if (!lines[i].trimmed().isEmpty()) lastFilled = i;
      if (found < 0) {
        if (const auto name = keyName(lines[i]); name && sameName(*name, keyText)) found = i;
      }
    }
    if (found >= 0) {
      // Keep the key as the file spells it; only the value changes.
      const QString stored = *keyName(lines[found]);
      lines[found] = stored + QLatin1Char('=') + valueText;
    } else {
      lines.insert(lastFilled + 1, keyText + QLatin1Char('=') + valueText);
    }
  }

  const QFileInfo info(path);
  if (!QDir().mkpath(info.absolutePath())) return false;
  QString text = lines.join(file.eol);
  if (file.endsWithEol || header < 0) text += file.eol;
  QSaveFile out(path);
  if (!out.open(QIODevice::WriteOnly)) return false;
  const QByteArray bytes = toWindows1252(text);
  if (out.write(bytes) != bytes.size()) {
    out.cancelWriting();
    return false;
  }
  return out.commit();
}
