#include "platform/BackgroundRelease.h"

#include <QCoreApplication>
#include <QString>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace {
// Records where and how often it is destroyed (moved-from copies do not count).
struct Segnale {
  std::atomic<int>* distrutti;
  std::atomic<bool>* altroThread;
  std::thread::id mio;
  bool vivo = true;
  Segnale(std::atomic<int>* d, std::atomic<bool>* a)
      : distrutti(d), altroThread(a), mio(std::this_thread::get_id()) {}
  Segnale(Segnale&& o) noexcept
      : distrutti(o.distrutti), altroThread(o.altroThread), mio(o.mio), vivo(o.vivo) {
    o.vivo = false;
  }
  ~Segnale() {
    if (!vivo) return;
    if (std::this_thread::get_id() != mio) *altroThread = true;
    ++*distrutti;
  }
};
}  // namespace

// What is handed over is destroyed once, off the caller's thread, and the hand-over leaves the
// source empty; strings shared with the caller keep their text for the caller.
TEST(BackgroundRelease, HandedValuesAreDestroyedOnceOnTheReleasersThread) {
  ASSERT_NE(QCoreApplication::instance(), nullptr);
  std::atomic<int> distrutti{0};
  std::atomic<bool> altroThread{false};
  for (int i = 0; i < 3; ++i) releaseInBackground(Segnale(&distrutti, &altroThread));
  std::vector<QString> righe(5000, QStringLiteral("riga %1").arg(7));
  const QString condivisa = righe[0];
  releaseInBackground(std::move(righe));
  EXPECT_TRUE(righe.empty());
  drainBackgroundRelease();
  EXPECT_EQ(distrutti.load(), 3);
  EXPECT_TRUE(altroThread.load());
  EXPECT_EQ(condivisa, "riga 7");
  EXPECT_TRUE(condivisa.isDetached());  // the other copies are gone
}
