#include "platform/Gzip.h"
#include "platform/Ansi.h"

#include "GzipMaker.h"

#include <gtest/gtest.h>

namespace {
constexpr qsizetype kNoBound = qsizetype(1) << 40;
}

TEST(Gzip, InflatesWholeContentAcrossManyChunks) {
  // Sizes around and far past the 65536-byte step, text-like and highly compressible: with the
  // zeros the whole input is used in the first step while most output is still held back.
  const QByteArray inputs[] = {testgzip::sampleText(1), testgzip::sampleText(65536),
                               testgzip::sampleText(65537), testgzip::sampleText(300000),
                               QByteArray(1 << 20, '\0')};
  for (const QByteArray& original : inputs) {
    const QByteArray packed = testgzip::compress(original);
    EXPECT_EQ(gzipInflate(packed, kNoBound), original) << "size " << original.size();
  }
}

TEST(Gzip, BadInputGivesWhatCouldBeInflated) {
  EXPECT_TRUE(gzipInflate(QByteArray(), kNoBound).isEmpty());
  // A plain body where a gzip one was asked for fails at the first step.
  EXPECT_TRUE(gzipInflate("2.3.2#news#SI#abc#", kNoBound).isEmpty());

  const QByteArray original = testgzip::sampleText(200000, 3);
  const QByteArray packed = testgzip::compress(original);
  const QByteArray head = gzipInflate(packed.left(packed.size() / 2), kNoBound);
  EXPECT_GT(head.size(), 0);
  EXPECT_LT(head.size(), original.size());
  EXPECT_EQ(head, original.left(head.size()));
}

TEST(Gzip, OutputBeyondTheBoundGivesNothingAndSaysSo) {
  // 200000 bytes inflate in four steps (65536 × 3 + 3392). A bound of exactly the size gives
  // the whole; one byte less refuses the stream, also when the excess lies in the last step
  // or (zeros: the first step already holds 65536 bytes) in the very first one.
  const QByteArray text = testgzip::sampleText(200000, 5);
  const QByteArray packed = testgzip::compress(text);
  struct Case {
    qsizetype bound;
    bool refused;
  };
  const Case cases[] = {{200000, false}, {199999, true}, {196608, true}, {65536, true}, {1, true}};
  for (const Case& c : cases) {
    bool tooLarge = !c.refused;
    const QByteArray out = gzipInflate(packed, c.bound, &tooLarge);
    EXPECT_EQ(tooLarge, c.refused) << c.bound;
    EXPECT_EQ(out, c.refused ? QByteArray() : text) << c.bound;
    EXPECT_EQ(gzipInflatedSize(packed, c.bound), c.refused ? -1 : 200000) << c.bound;
  }

  // Four megabytes of zeros pack into a few kilobytes; with a bound of one megabyte inflating
  // stops in the 17th step, so no more than that is ever held.
  const QByteArray zeros = testgzip::compress(QByteArray(4 << 20, '\0'));
  ASSERT_LT(zeros.size(), 10000);
  bool tooLarge = false;
  EXPECT_TRUE(gzipInflate(zeros, 1 << 20, &tooLarge).isEmpty());
  EXPECT_TRUE(tooLarge);
  EXPECT_EQ(gzipInflatedSize(zeros, 1 << 20), -1);
  EXPECT_EQ(gzipInflatedSize(zeros, 4 << 20), 4 << 20);

  // A stream cut short or not gzip at all is not "too large".
  tooLarge = true;
  EXPECT_TRUE(gzipInflate("not gzip", 10, &tooLarge).isEmpty());
  EXPECT_FALSE(tooLarge);
  EXPECT_EQ(gzipInflatedSize("not gzip", 10), 0);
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
