/*
 * Tests IniFile's static read, write and examine against real files in fresh folders from
 * testenv::makeDir, checking returned values and, through the two helpers below, the exact bytes
 * on disk. The cases cover the 254-character cut, line breaks in values, case-insensitive names,
 * defaults and file creation, preserving untouched lines, Windows-1252 storage, quote stripping,
 * failed writes, how examine classifies a file, and the one-mebibyte limit, including a device
 * with no size.
 */
#include "platform/IniFile.h"

#include "support/TestEnv.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

// Uses EXPECT rather than ASSERT because gtest's ASSERT macros can only be used in functions
// returning void.
QByteArray readBytes(const QString& path) {
  QFile f(path);
  EXPECT_TRUE(f.open(QIODevice::ReadOnly));
  return f.readAll();
}

// The ASSERT leaves only this helper on failure; the calling test goes on. WriteOnly replaces any
// earlier content.
void writeBytes(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(bytes);
}

}  // namespace

TEST(IniFile, LongValueReadsBackAsItsFirst254Characters) {
  const QString path = testenv::makeDir("ini") + "/a.ini";
  QString value;
  // 300 characters cycling a to z; reading gives back only the first 254, and a 300-character
  // default is cut to 254 as well.
  for (int i = 0; i < 300; ++i) value += QChar('a' + i % 26);
  ASSERT_TRUE(IniFile::write(path, "s", "k", value));
  EXPECT_EQ(IniFile::read(path, "s", "k", "def"), value.left(254));
  // A default of the same length is cut the same way.
  EXPECT_EQ(IniFile::read(path, "s", "missing", value).size(), 254);
}

TEST(IniFile, LineBreaksInAValueAreWrittenAsBlanks) {
  const QString path = testenv::makeDir("ini") + "/a.ini";
  ASSERT_TRUE(IniFile::write(path, "s", "k", "one\r\ntwo\nthree"));
  ASSERT_TRUE(IniFile::write(path, "s", "after", "x"));
  // "\r\n" becomes two blanks and "\n" one, and the key written afterwards still reads back, so no
  // stray line break was left in the file.
  EXPECT_EQ(IniFile::read(path, "s", "k"), "one  two three");
  EXPECT_EQ(IniFile::read(path, "s", "after"), "x");
  // A file created from nothing uses "\n" line endings.
  EXPECT_EQ(readBytes(path), QByteArray("[s]\nk=one  two three\nafter=x\n"));
}

TEST(IniFile, SectionAndKeyNamesMatchInAnyCase) {
  const QString path = testenv::makeDir("ini") + "/a.ini";
  ASSERT_TRUE(IniFile::write(path, "daticfg", "syncroavvio", "1"));
  EXPECT_EQ(IniFile::read(path, "DatiCfg", "Syncroavvio"), "1");
  // Writing under another spelling changes the same line, never adds a second one.
  ASSERT_TRUE(IniFile::write(path, "DATICFG", "SYNCROAVVIO", "0"));
  EXPECT_EQ(IniFile::read(path, "daticfg", "syncroavvio"), "0");
  // The section and key keep the spelling of their first write; a later write in capitals changes
  // only the value.
  EXPECT_EQ(readBytes(path), QByteArray("[daticfg]\nsyncroavvio=0\n"));
}

TEST(IniFile, MissingFileSectionOrKeyGiveTheDefaultAndTheFirstWriteCreatesTheFile) {
  const QString path = testenv::makeDir("ini") + "/deeper/folder/a.ini";
  // A read never creates the file, but the first write creates the missing folders along the whole
  // path.
  EXPECT_EQ(IniFile::read(path, "s", "k", "def"), "def");
  EXPECT_FALSE(QFileInfo::exists(path));
  ASSERT_TRUE(IniFile::write(path, "s", "k", "v"));
  EXPECT_TRUE(QFileInfo::exists(path));
  EXPECT_EQ(IniFile::read(path, "s", "k", "def"), "v");
  EXPECT_EQ(IniFile::read(path, "other", "k", "def"), "def");
  EXPECT_EQ(IniFile::read(path, "s", "other", "def"), "def");
  // With no default given, a missing key reads as the empty string.
  EXPECT_EQ(IniFile::read(path, "s", "other"), "");
}

TEST(IniFile, WritingOneKeyLeavesEveryOtherLineAsItWas) {
  const QString path = testenv::makeDir("ini") + "/a.ini";
  const QByteArray before =
      "; comment line\r\n"
      "[netcfg]\r\n"
      "  httpgzip = 1  \r\n"
      "proxy=0|host:8080\r\n"
      "\r\n"
      "[Licenza]\r\n"
      "ultaggDATI=01/02/2024 10:00:00\r\n";
  writeBytes(path, before);

  // The new key "server" goes right after the section's last key, before the blank line, and the
  // new section "[one]" goes at the end. Both use the file's existing "\r\n" endings.
  ASSERT_TRUE(IniFile::write(path, "NETCFG", "proxy", "1|other:3128"));
  ASSERT_TRUE(IniFile::write(path, "netcfg", "server", "http://127.0.0.1:9"));
  ASSERT_TRUE(IniFile::write(path, "one", "ttt", "0"));
  EXPECT_EQ(readBytes(path),
            QByteArray("; comment line\r\n"
                       "[netcfg]\r\n"
                       "  httpgzip = 1  \r\n"
                       "proxy=1|other:3128\r\n"
                       "server=http://127.0.0.1:9\r\n"
                       "\r\n"
                       "[Licenza]\r\n"
                       "ultaggDATI=01/02/2024 10:00:00\r\n"
                       "[one]\r\n"
                       "ttt=0\r\n"));
  // Blanks around a value are not part of it.
  EXPECT_EQ(IniFile::read(path, "netcfg", "httpgzip"), "1");
}

TEST(IniFile, ValuesAreKeptInWindows1252) {
  const QString path = testenv::makeDir("ini") + "/a.ini";
  ASSERT_TRUE(IniFile::write(path, "s", "k", QString::fromUtf8("città €")));
  // In Windows-1252 "à" is the byte 0xE0 and "€" the byte 0x80; reading converts them back to the
  // same text.
  EXPECT_EQ(readBytes(path), QByteArray("[s]\nk=citt\xE0 \x80\n"));
  EXPECT_EQ(IniFile::read(path, "s", "k"), QString::fromUtf8("città €"));
}

TEST(IniFile, ReadsTheFirstSectionOfANameAndStripsEnclosingQuotes) {
  const QString path = testenv::makeDir("ini") + "/a.ini";
  // The key before any section is ignored, "[ s ]" matches "s" with the blanks inside the brackets
  // dropped, and the later "[s]" is never consulted.
  writeBytes(path, "k=outside\n[ s ]\nk=\"quoted value\"\n[t]\nk=t\n[s]\nk=second\n");
  EXPECT_EQ(IniFile::read(path, "s", "k"), "quoted value");
  EXPECT_EQ(IniFile::read(path, "t", "k"), "t");

  // A key that stands only in a later section of the same name is not read.
  writeBytes(path, "[s]\nfirst=1\n[t]\nk=t\n[S]\nk=second\nfirst=2\n");
  EXPECT_EQ(IniFile::read(path, "s", "k", "def"), "def");
  EXPECT_EQ(IniFile::read(path, "s", "first", "def"), "1");

  // Only a matching pair of quotes is removed; a lone or mismatched quote is part of the value.
  writeBytes(path,
             "[q]\nopen=\"half\nclose=half'\nmixed='half\"\nlone=\"\nsingle='x'\ninner=a\"b\"c\n");
  const struct {
    const char* key;
    const char* value;
  } quotes[] = {{"open", "\"half"}, {"close", "half'"}, {"mixed", "'half\""},
                {"lone", "\""},     {"single", "x"},     {"inner", "a\"b\"c"}};
  for (const auto& q : quotes) EXPECT_EQ(IniFile::read(path, "q", q.key), q.value) << q.key;
}

TEST(IniFile, AWriteThatCannotBeMadeReportsFailureAndCreatesNothing) {
  // The folder cannot be created: a file stands where it should be.
  const QString dir = testenv::makeDir("ini");
  // A plain file named blocker sits where the folder for a.ini would have to be created.
  writeBytes(dir + "/blocker", "[s]\nk=old\n");
  EXPECT_FALSE(IniFile::write(dir + "/blocker/a.ini", "s", "k", "new"));
  EXPECT_EQ(readBytes(dir + "/blocker"), QByteArray("[s]\nk=old\n"));
  EXPECT_EQ(IniFile::read(dir + "/blocker/a.ini", "s", "k", "def"), "def");
}

TEST(IniFile, WhatAFileIsAsASettingsFile) {
  const QString dir = testenv::makeDir("examine");
  QByteArray binary;
  // Bytes 0 to 255 repeated four times, so NULs appear throughout.
  for (int i = 0; i < 1024; ++i) binary.append(char(i % 256));
  // Each byte is 1 + (i × 37) mod 255, which always lies in 1..255, so no NUL appears.
  QByteArray noNul;  // random-looking bytes with no NUL, but control bytes among them
  for (int i = 0; i < 512; ++i) noNul.append(char(1 + (i * 37) % 255));
  struct Case {
    const char* name;
    QByteArray bytes;
    IniFile::Condition condition;
  };
  const Case cases[] = {
      {"empty", "", IniFile::Condition::Usable},
      {"one key", "[netcfg]\nhttpgzip=1\n", IniFile::Condition::Usable},
      {"comments and CRLF", "; written by hand\r\n\r\n[Licenza]\r\nupdnaz=y\r\n", IniFile::Condition::Usable},
      {"tabs, Windows-1252 letters, UTF-8 mark", "\xEF\xBB\xBF[lang]\n\tlang=ITA \xE8\n", IniFile::Condition::Usable},
      {"binary with NUL", binary, IniFile::Condition::NotSettings},
      {"binary without NUL", noNul, IniFile::Condition::NotSettings},
      {"text without a section", "this is not\na settings file\n", IniFile::Condition::NotSettings},
      {"keys before any section only", "httpgzip=1\nproxy=0|\n", IniFile::Condition::NotSettings},
  };
  for (const Case& c : cases) {
    const QString path = dir + "/" + c.name + ".ini";
    writeBytes(path, c.bytes);
    EXPECT_EQ(IniFile::examine(path), c.condition) << c.name;
  }
  EXPECT_EQ(IniFile::examine(dir + "/none.ini"), IniFile::Condition::Missing);
  // A folder with the settings file's name can be opened neither as a file nor as settings, which
  // examine reports as Unreadable.
  QDir().mkpath(dir + "/folder.ini");
  EXPECT_EQ(IniFile::examine(dir + "/folder.ini"), IniFile::Condition::Unreadable);
}

TEST(IniFile, AFileBeyondOneMebibyteIsNeitherReadNorRewritten) {
  const QString path = testenv::makeDir("large") + "/a.ini";
  // A real section and key, then comment lines up to exactly the limit: still a settings file.
  QByteArray bytes = "[netcfg]\nhttpgzip=0\n";
  const QByteArray comment = ";" + QByteArray(62, 'x') + "\n";  // 64 bytes
  while (bytes.size() + comment.size() <= IniFile::kMaxFileSize) bytes += comment;
  // The 20 header bytes plus 16383 comment lines of 64 bytes make 1048532, and a final line of 43
  // ';' and a newline fills it to exactly 1048576.
  bytes += QByteArray(IniFile::kMaxFileSize - bytes.size() - 1, ';') + "\n";
  ASSERT_EQ(bytes.size(), 1048576);
  writeBytes(path, bytes);
  EXPECT_EQ(IniFile::examine(path), IniFile::Condition::Usable);
  EXPECT_EQ(IniFile::read(path, "netcfg", "httpgzip", "def"), "0");

  // One byte more: the default comes back, and a write leaves the file as it was.
  bytes += ";";
  writeBytes(path, bytes);
  EXPECT_EQ(IniFile::examine(path), IniFile::Condition::TooLarge);
  EXPECT_EQ(IniFile::read(path, "netcfg", "httpgzip", "def"), "def");
  EXPECT_FALSE(IniFile::write(path, "netcfg", "httpgzip", "1"));
  EXPECT_EQ(readBytes(path), bytes);
}

TEST(IniFile, ADeviceInPlaceOfTheFileIsReadOnlyUpToTheLimit) {
  // /dev/zero has no size and never ends: every use stops at the limit.
  const QString path = testenv::makeDir("device") + "/a.ini";
  // A symbolic link to /dev/zero stands in the file's place, so every read of it stops only at the
  // size limit.
  ASSERT_TRUE(QFile::link("/dev/zero", path));
  EXPECT_EQ(IniFile::examine(path), IniFile::Condition::TooLarge);
  EXPECT_EQ(IniFile::read(path, "netcfg", "httpgzip", "def"), "def");
  EXPECT_FALSE(IniFile::write(path, "netcfg", "httpgzip", "1"));
}
