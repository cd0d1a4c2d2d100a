// Settings files in the Windows profile format: "[section]" lines open sections, "key=value"
// lines hold values. The program relies on the profile rules: section and key names match in
// any case, a value read back holds at most 254 characters, a missing file, section or key
// reads as the caller's default, and a write creates what is missing and leaves every other
// line as it was. The file is in Windows-1252.
#pragma once

#include <QString>

class IniFile {
 public:
  // The longest value a read gives back; a longer one is cut.
  static constexpr int kMaxValueLength = 254;
  // The largest file read or written. Every key the program keeps fits in a few kilobytes
  // (a dozen keys, each at most 254 characters); 1 MiB leaves ample room for comments a user
  // may add, and a file beyond it is not one the program wrote. Reading such a file at every
  // look-up is what would make the start-up crawl.
  static constexpr qint64 kMaxFileSize = 1024 * 1024;

  // What a file at `path` is, as a settings file.
  enum class Condition {
    Missing,      // no file: every key reads as its default
    Usable,       // text with sections (or empty)
    TooLarge,     // beyond kMaxFileSize: neither read nor written
    NotSettings,  // binary data (control bytes), or text without any "[section]" line
    Unreadable,   // exists but cannot be opened
  };
  static Condition examine(const QString& path);

  // The value of `key` in `section` of the file at `path` (blanks around it trimmed, one pair
  // of enclosing quotes removed), or `defaultValue` when the file, section or key is missing
  // or the file is too large. Reading stops at the key.
  static QString read(const QString& path, const QString& section, const QString& key,
                      const QString& defaultValue = QString());

  // Writes `key=value` into `section`, creating the folder, the file, the section or the key as
  // needed. Carriage returns and line feeds of the value are written as blanks, so one value is
  // always one line. The file is replaced in one step (written beside it, then renamed), so a
  // failed write leaves the old file whole. Returns false when the file could not be written
  // (a file too large is left as it is).
  static bool write(const QString& path, const QString& section, const QString& key,
                    const QString& value);
};
