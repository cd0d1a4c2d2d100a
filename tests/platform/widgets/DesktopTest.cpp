/*
 * Tests that openWebLink and openLocalFile pass addresses to a desktop opener set through
 * desktop_hook. The fixture installs an opener that records each address and answers true, and
 * TearDown clears it so later tests get none; a test may install its own.
 */
#include "platform/widgets/Desktop.h"

#include <gtest/gtest.h>

#include <QList>

namespace {

// Stands in for the desktop: records what it is handed.
class Desktop : public ::testing::Test {
 protected:
  void SetUp() override {
    desktop_hook::setOpener([this](const QUrl& u) {
      opened.append(u);
      return true;
    });
  }
  void TearDown() override { desktop_hook::setOpener(nullptr); }
  QList<QUrl> opened;
};

}  // namespace

TEST_F(Desktop, OnlyWebAddressesWithAHostGoOutAsPages) {
  // Each of these is refused before reaching the opener, which is why opened stays empty below.
  for (const char* bad : {"file:///etc/passwd", "ftp://example.org/x", "/usr/bin/xterm",
                          "javascript:alert(1)", "http://", "https:///path", "", "   "}) {
    EXPECT_FALSE(openWebLink(bad)) << bad;
  }
  EXPECT_TRUE(opened.isEmpty());
  // Surrounding blanks are trimmed, as opened[0] shows.
  EXPECT_TRUE(openWebLink(" https://example.org/guida.html "));
  EXPECT_TRUE(openWebLink("HTTP://127.0.0.1:8631/velmorandixtesk/"));
  ASSERT_EQ(opened.size(), 2);
  EXPECT_EQ(opened[0], QUrl("https://example.org/guida.html"));
  EXPECT_EQ(opened[1].host(), "127.0.0.1");
}

TEST_F(Desktop, ALocalFileGoesOutAsAFileAddress) {
  EXPECT_TRUE(openLocalFile("/tmp/cartella con spazi/installavelmorandixtesk.exe"));
  // An empty path never reaches the opener, so only one address is recorded.
  EXPECT_FALSE(openLocalFile(QString()));
  ASSERT_EQ(opened.size(), 1);
  EXPECT_TRUE(opened[0].isLocalFile());
  EXPECT_EQ(opened[0].toLocalFile(), "/tmp/cartella con spazi/installavelmorandixtesk.exe");
}

TEST_F(Desktop, TheDesktopsAnswerComesBack) {
  // The function returns whatever this opener answers.
  desktop_hook::setOpener([](const QUrl&) { return false; });
  EXPECT_FALSE(openWebLink("https://example.org/"));
  EXPECT_FALSE(openLocalFile("/tmp/x"));
}
