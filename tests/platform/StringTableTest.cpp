#include "platform/StringTable.h"

#include "support/TestEnv.h"

#include <QFile>
#include <QList>
#include <QSet>
#include <QStringList>

#include <gtest/gtest.h>

TEST(StringTable, UnescapesBackslashTabAndLineBreak) {
  const struct {
    const char* in;
    const char* out;
  } cases[] = {
      {"plain", "plain"},
      {"a\\nb", "a\nb"},
      {"a\\tb", "a\tb"},
      {"a\\\\nb", "a\\nb"},  // an escaped backslash before an n stays a backslash and an n
      {"end\\", "end\\"},
      {"\\x", "\\x"},
  };
  for (const auto& c : cases) EXPECT_EQ(StringTable::unescape(c.in), QString(c.out)) << c.in;
}

TEST(StringTable, CompiledInTableGivesTextsByLanguageWithTheirBlanks) {
  ASSERT_TRUE(StringTable::bind());
  EXPECT_EQ(StringTable::text(403, StringTable::kItalian), QString::fromUtf8("Errore n°"));
  EXPECT_EQ(StringTable::text(403, StringTable::kEnglish), "Error n.");
  EXPECT_EQ(StringTable::text(584, StringTable::kItalian), "Pronostico del ");
  EXPECT_EQ(StringTable::text(232, StringTable::kItalian), "  Avanzate");
  EXPECT_TRUE(StringTable::text(263, StringTable::kItalian).contains('\n'));
  EXPECT_EQ(StringTable::text(622, StringTable::kEnglish), "An error occurred during start-up");
  EXPECT_EQ(StringTable::text(424, StringTable::kEnglish), " - Sch.");  // glued between values
  EXPECT_EQ(StringTable::text(403, 1033), "");  // no such language
  EXPECT_EQ(StringTable::text(2, StringTable::kItalian), "");  // no such id
}

// The table is edited by hand: a stray tab or a repeated id would silently shift texts. In the
// English interface an empty text is an empty box or a blank heading, and many texts are glued
// to values or to other texts: every Italian text has an English one, with a blank at either end
// exactly where the Italian has one.
TEST(StringTable, TableFileHasOneWellFormedRowPerId) {
  QFile f(QStringLiteral(VMX_SOURCE_DIR) + "/resources/strings.tsv");
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QStringList lines = QString::fromUtf8(f.readAll()).split('\n');
  ASSERT_EQ(lines.first(), "id\titalian\tenglish");
  QSet<int> ids;
  int previous = 0;
  for (qsizetype i = 1; i < lines.size(); ++i) {
    if (lines[i].isEmpty() && i == lines.size() - 1) break;
    const QStringList fields = lines[i].split('\t');
    ASSERT_EQ(fields.size(), 3) << "line " << i + 1;
    bool ok = false;
    const int id = fields[0].toInt(&ok);
    ASSERT_TRUE(ok) << "line " << i + 1;
    EXPECT_GT(id, previous) << "line " << i + 1;
    previous = id;
    ids.insert(id);
    const QString italian = StringTable::unescape(fields[1]),
                  english = StringTable::unescape(fields[2]);
    EXPECT_FALSE(italian.isEmpty() && !english.isEmpty()) << "English without Italian: " << id;
    EXPECT_FALSE(!italian.isEmpty() && english.isEmpty()) << "Italian without English: " << id;
    if (italian.isEmpty() || english.isEmpty()) continue;
    EXPECT_EQ(italian.startsWith(' '), english.startsWith(' ')) << "leading blank: " << id;
    EXPECT_EQ(italian.endsWith(' '), english.endsWith(' ')) << "trailing blank: " << id;
  }
  EXPECT_GT(ids.size(), 590);
}

// Texts that had to be written for the program: each has both languages, the comments 316-401
// and the live commentary phrases 679-714 included.
TEST(StringTable, AuthoredTextsArePresent) {
  ASSERT_TRUE(StringTable::bind());
  QList<int> ids{58,   84,   263, 273, 441, 463, 599, 609,  611, 2084,
                 2105, 2111, 183, 265, 267, 315, 455, 3160, 3161};
  for (int id = 316; id <= 401; ++id) ids << id;
  for (int id = 679; id <= 714; ++id)
    if (id != 695) ids << id;
  for (int id : ids) {
    EXPECT_FALSE(StringTable::text(id, StringTable::kItalian).isEmpty()) << id;
    EXPECT_FALSE(StringTable::text(id, StringTable::kEnglish).isEmpty()) << id;
  }
}
