#include "platform/Gzip.h"
#include "platform/Ansi.h"

#include "GzipMaker.h"

#include <gtest/gtest.h>

TEST(Gzip, InflatesWholeContentAcrossManyChunks) {
  // Sizes around and far past the 65536-byte step, text-like and highly compressible: with the
  // zeros the whole input is used in the first step while most output is still held back.
  const QByteArray inputs[] = {testgzip::sampleText(1), testgzip::sampleText(65536),
                               testgzip::sampleText(65537), testgzip::sampleText(300000),
                               QByteArray(1 << 20, '\0')};
  for (const QByteArray& original : inputs) {
    const QByteArray packed = testgzip::compress(original);
    EXPECT_EQ(gzipInflate(packed), original) << "size " << original.size();
  }
}

TEST(Gzip, BadInputGivesWhatCouldBeInflated) {
  EXPECT_TRUE(gzipInflate(QByteArray()).isEmpty());
  // A plain body where a gzip one was asked for fails at the first step.
  EXPECT_TRUE(gzipInflate("2.3.2#news#SI#abc#").isEmpty());

  const QByteArray original = testgzip::sampleText(200000, 3);
  const QByteArray packed = testgzip::compress(original);
  const QByteArray head = gzipInflate(packed.left(packed.size() / 2));
  EXPECT_GT(head.size(), 0);
  EXPECT_LT(head.size(), original.size());
  EXPECT_EQ(head, original.left(head.size()));
}

TEST(Ansi, ServerCodePageRoundTrips) {
  QByteArray all;
  for (int b = 0; b < 256; ++b) all.append(static_cast<char>(b));
  const QString text = ansiToText(all);
  EXPECT_EQ(text.size(), 256);
  EXPECT_EQ(text[0x80], QChar(0x20AC));  // euro sign
  EXPECT_EQ(text[0xE8], QChar(0x00E8));  // è
  EXPECT_EQ(text[0x81], QChar(0x0081));  // undefined byte kept
  EXPECT_EQ(textToAnsi(text), all);
  EXPECT_EQ(textToAnsi(QStringLiteral("a\u4E2Db")), QByteArray("a?b"));
}
