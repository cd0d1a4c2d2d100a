// The program's numbered texts in Italian and English, compiled in from resources/strings.tsv
// (":/strings.tsv": a header line, then id <TAB> Italian <TAB> English; "\\", "\t" and "\n"
// stand for a backslash, a tab and a line break; blanks at either end belong to the text).
#pragma once

#include <QString>

class StringTable {
 public:
  static constexpr int kItalian = 1040;
  static constexpr int kEnglish = 9;

  // Loads the table once; later calls do nothing. False when the table could not be read.
  static bool bind();
  static bool isBound();
  // The text of `id` in language `lcid` (1040 or 9); an empty text when the id is unknown, has
  // no text in that language, the language is neither, or the table is not bound.
  static QString text(int id, int lcid);

  // Reads a table in the format above (exposed for tests of the format itself).
  static bool loadFrom(const QString& path);
  // Undoes one escaped field.
  static QString unescape(const QString& field);
};
