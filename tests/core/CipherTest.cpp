/*
 * Tests a Blowfish block cipher whose key is set for the whole process by Imposta_Chiave, together
 * with the text layer built on it. Cripta_Stringa turns text into Windows-1252 bytes, pads them to
 * whole 8-byte blocks, enciphers each block and writes Base64. Decripta_Stringa reverses this: it
 * skips characters outside the Base64 alphabet, drops any bytes after the last whole block, and
 * removes padding only when the last byte is 1 to 8. Keys of 1 to 56 bytes are accepted. A cipher
 * that has never been keyed reads its key from the settings file.
 */
#include "core/Cipher.h"

#include "core/Settings.h"
#include "platform/Codepage.h"

#include <QRandomGenerator>

#include <gtest/gtest.h>

#include <cstring>

namespace {

QByteArray hex(const char* text) { return QByteArray::fromHex(text); }

// The caller must pass at least 8 bytes; only the first 8 are used.
QByteArray encipherBlock(const QByteArray& block) {
  unsigned char b[8];
  std::memcpy(b, block.constData(), 8);
  Cifra_Blocco(b);
  return QByteArray(reinterpret_cast<const char*>(b), 8);
}

QByteArray decipherBlock(const QByteArray& block) {
  unsigned char b[8];
  std::memcpy(b, block.constData(), 8);
  Decifra_Blocco(b);
  return QByteArray(reinterpret_cast<const char*>(b), 8);
}

// A line holding exactly these 8 bytes enciphered, with no padding added.
QString lineOfBlock(const QByteArray& plain) {
  // No padding is added here, so the test chooses the last byte itself and can probe how padding
  // is read.
  return QString::fromLatin1(encipherBlock(plain).toBase64());
}

}  // namespace

// Published Blowfish vectors (Eric Young's set and the designer's own) hold with the
// big-endian block halves.
TEST(Cipher, PublishedBlowfishVectors) {
  const struct {
    QByteArray key;
    QByteArray plain;
    QByteArray cipher;
  } cases[] = {
      {hex("0000000000000000"), hex("0000000000000000"), hex("4EF997456198DD78")},
      {hex("FFFFFFFFFFFFFFFF"), hex("FFFFFFFFFFFFFFFF"), hex("51866FD5B85ECB8A")},
      {hex("FEDCBA9876543210"), hex("0123456789ABCDEF"), hex("0ACEAB0FC6A0A28D")},
      {"abcdefghijklmnopqrstuvwxyz", "BLOWFISH", hex("324ED0FEF413A203")},
      // Keys shorter than the library's usual minimum: the settings may hold one.
      {hex("F0"), hex("FEDCBA9876543210"), hex("F9AD597C49DB005E")},
      {hex("F0E1D2C3"), hex("FEDCBA9876543210"), hex("BE1E639408640F05")},
  };
  // Each case sets its own key and checks the block in both directions.
  for (const auto& c : cases) {
    ASSERT_TRUE(Imposta_Chiave(c.key));
    EXPECT_EQ(encipherBlock(c.plain).toHex(), c.cipher.toHex());
    EXPECT_EQ(decipherBlock(c.cipher).toHex(), c.plain.toHex());
  }
}

TEST(Cipher, LineFormatAndLengths) {
  ASSERT_TRUE(Imposta_Chiave("abcdefghijklmnopqrstuvwxyz"));
  // "BLOWFISH" is one whole block, so a second block of padding follows; the first six bytes
  // of the known block 324ED0FEF413 are "Mk7Q/vQT" in Base64.
  const QString line = Cripta_Stringa("BLOWFISH");
  // A full block plus a padding block is 16 bytes. Base64 of 16 bytes is 4 * ceil(16 / 3) = 24
  // characters, and since 16 mod 3 = 1 it ends in two '='.
  EXPECT_EQ(line.size(), 24);
  EXPECT_TRUE(line.startsWith("Mk7Q/vQT"));
  EXPECT_TRUE(line.endsWith("=="));
  EXPECT_EQ(Decripta_Stringa(line), "BLOWFISH");

  // Empty text becomes one whole padding block: 8 bytes give 12 characters, and since 8 mod 3 = 2
  // there is a single '='.
  const QString empty = Cripta_Stringa("");
  EXPECT_EQ(empty.size(), 12);
  EXPECT_TRUE(empty.endsWith("=") && !empty.endsWith("=="));
  EXPECT_EQ(Decripta_Stringa(empty), "");
  // 7 bytes pad to 8 and give 12 characters; 8 bytes pad to 16 and give 24; 17 bytes pad to 24 and
  // give 32.
  EXPECT_EQ(Cripta_Stringa("1234567").size(), 12);
  EXPECT_EQ(Cripta_Stringa("12345678").size(), 24);
  EXPECT_EQ(Cripta_Stringa(QString(17, 'x')).size(), 32);
}

TEST(Cipher, RandomWindows1252TextsComeBack) {
  ASSERT_TRUE(Imposta_Chiave(toWindows1252(Testo_Chiave_Cifratura())));
  // A fixed seed makes any failure repeat. Lengths 0 to 40 cover every remainder mod 8 several
  // times.
  QRandomGenerator random(20240315);
  for (int round = 0; round < 400; ++round) {
    const int length = round % 41;
    QByteArray bytes(length, '\0');
    for (char& b : bytes) b = static_cast<char>(random.bounded(256));
    const QString text = fromWindows1252(bytes);
    const QString line = Cripta_Stringa(text);
    // The padded size is 8 * (length / 8 + 1), and Base64 needs 4 * ((n + 2) / 3) characters for
    // it. For example, length 10 pads to 16 bytes and gives 24 characters.
    EXPECT_EQ(line.size(), 4 * ((8 * (length / 8 + 1) + 2) / 3));
    EXPECT_EQ(Decripta_Stringa(line), text) << bytes.toHex().toStdString();
  }
  // €, curly quotes and Œ lie outside Latin-1 but inside Windows-1252, so they must come back
  // unchanged.
  EXPECT_EQ(Decripta_Stringa(Cripta_Stringa(QString::fromUtf8("Città € “quoted” Œ"))),
            QString::fromUtf8("Città € “quoted” Œ"));
}

TEST(Cipher, BlanksLineBreaksAndForeignCharactersInsideALineChangeNothing) {
  ASSERT_TRUE(Imposta_Chiave("abcdefghijklmnopqrstuvwxyz"));
  const QString text = "Juventus-Milan|2|1";
  const QString line = Cripta_Stringa(text);
  QString spread;
  // Blanks, CR LF pairs, a tab and non-alphabet characters are scattered through the line. The
  // decoder must skip all of them.
  for (int i = 0; i < line.size(); ++i) {
    spread += line[i];
    if (i % 5 == 1) spread += " ";
    if (i % 7 == 3) spread += "\r\n";
    if (i % 11 == 6) spread += QString::fromUtf8("*è\t");
  }
  EXPECT_EQ(Decripta_Stringa(spread), text);
  EXPECT_EQ(Decripta_Stringa("\n" + line + " \n"), text);
}

TEST(Cipher, ShortOrBrokenLinesGiveAnEmptyText) {
  ASSERT_TRUE(Imposta_Chiave("abcdefghijklmnopqrstuvwxyz"));
  for (const char* line : {"", "A", "QQ", "QUJ", "QUJD", "QUJDREVG", "@@@@@@@@", "    "}) {
    EXPECT_EQ(Decripta_Stringa(line), "") << line;  // nothing, or less than one whole block
  }
  // Bytes after the last whole block are dropped.
  const QByteArray block = encipherBlock(QByteArray("ABCDEF\x02\x02"));
  // 8 + 3 = 11 bytes decode, the trailing 3 are dropped, and the final 2 of the block is read as
  // two bytes of padding.
  EXPECT_EQ(Decripta_Stringa(QString::fromLatin1((block + "XYZ").toBase64())), "ABCDEF");
}

TEST(Cipher, Base64DecodingRules) {
  const struct {
    const char* text;
    QByteArray bytes;
  } cases[] = {
      {"QUJD", "ABC"},   {"QUI=", "AB"},     {"QQ==", "A"},   {"QU JD\n", "ABC"},
      {"QUJDRA", "ABC"}, {"QUJ", ""},        {"Q*U%J-D", "ABC"}, {"QUI=QUJD", "ABABC"},
  };
  // '=' closes a group and decoding goes on after it, so "QUI=QUJD" gives "ABABC". Characters
  // outside the alphabet are skipped. A group of fewer than four characters adds nothing, as in
  // "QUJDRA" and "QUJ".
  for (const auto& c : cases) EXPECT_EQ(Decodifica_Base64(c.text), c.bytes) << c.text;
  // The encoder pads its last group with '='.
  EXPECT_EQ(Codifica_Base64("A"), "QQ==");
  EXPECT_EQ(Codifica_Base64("AB"), "QUI=");
}

TEST(Cipher, OnlyALastByteOfOneToEightIsTakenAsPadding) {
  ASSERT_TRUE(Imposta_Chiave("abcdefghijklmnopqrstuvwxyz"));
  const struct {
    QByteArray plain;
    QString text;
  } cases[] = {
      {QByteArray("ABCDEFG\x00", 8), QString("ABCDEFG") + QChar(0)},  // 0: nothing dropped
      {QByteArray("ABCDEFG\x09"), QString("ABCDEFG\t")},              // 9: nothing dropped
      {QByteArray("ABCDEFG\x02"), QString("ABCDEF")},                 // 2: other byte unchecked
      {QByteArray("ABCDEFG\x08"), QString()},                         // 8: all dropped
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Decripta_Stringa(lineOfBlock(c.plain)), c.text) << c.plain.toHex().toStdString();
  }
}

TEST(Cipher, KeyLengthsAndWrongKeys) {
  // An empty key and a 57-byte key are refused, and 56 bytes is the longest accepted.
  EXPECT_FALSE(Imposta_Chiave(QByteArray()));
  EXPECT_FALSE(Imposta_Chiave(QByteArray(57, 'k')));
  ASSERT_TRUE(Imposta_Chiave(QByteArray(56, 'k')));
  const QString line = Cripta_Stringa("secret text");
  // A refused key leaves the cipher as it was.
  EXPECT_FALSE(Imposta_Chiave(QByteArray(57, 'x')));
  EXPECT_EQ(Decripta_Stringa(line), "secret text");
  ASSERT_TRUE(Imposta_Chiave("another key"));
  // With a different key the line no longer decodes to the original text.
  EXPECT_NE(Decripta_Stringa(line), "secret text");
}

TEST(Cipher, UnkeyedCipherTakesItsKeyFromTheSettings) {
  // This is the same key as in LineFormatAndLengths, so the first block encodes to the same eight
  // characters.
  Scrivi_Ini(File_Ini(), "security", "cipherkey", "abcdefghijklmnopqrstuvwxyz");
  // Nothing has called Imposta_Chiave in this process yet (ctest runs each test alone).
  EXPECT_TRUE(Cripta_Stringa("BLOWFISH").startsWith("Mk7Q/vQT"));
}
