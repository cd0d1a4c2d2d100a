#include "platform/BackgroundRelease.h"

#include <QCoreApplication>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace {

class Releaser {
 public:
  static Releaser& instance() {
    // Never destroyed: it outlives every caller, and its thread is stopped by the application
    // object's post routine, not by a static destructor after main.
    static Releaser* r = new Releaser;
    return *r;
  }

  void hand(std::unique_ptr<background_release::Parcel> parcel) {
    std::unique_lock lock(mutex_);
    if (!thread_.joinable()) {
      if (!QCoreApplication::instance()) {
        lock.unlock();
        parcel.reset();  // no application to stop the thread before main returns
        return;
      }
      stop_ = false;
      thread_ = std::thread([this] { run(); });
      qAddPostRoutine(&Releaser::stopAtExit);
    }
    queue_.push_back(std::move(parcel));
    ++handed_;
    wake_.notify_all();
  }

  void drain() {
    std::unique_lock lock(mutex_);
    done_.wait(lock, [this] { return released_ == handed_; });
  }

 private:
  static void stopAtExit() { instance().stop(); }

  void stop() {
    {
      std::lock_guard lock(mutex_);
      if (!thread_.joinable()) return;
      stop_ = true;
      wake_.notify_all();
    }
    thread_.join();  // the thread empties the queue before it ends
    std::lock_guard lock(mutex_);
    thread_ = std::thread();
  }

  void run() {
    std::unique_lock lock(mutex_);
    for (;;) {
      wake_.wait(lock, [this] { return stop_ || !queue_.empty(); });
      if (queue_.empty()) return;  // stopping, nothing left
      std::unique_ptr<background_release::Parcel> parcel = std::move(queue_.front());
      queue_.pop_front();
      lock.unlock();
      parcel.reset();
      lock.lock();
      ++released_;
      done_.notify_all();
    }
  }

  std::mutex mutex_;
  std::condition_variable wake_, done_;
  std::deque<std::unique_ptr<background_release::Parcel>> queue_;
  std::thread thread_;
  bool stop_ = false;
  unsigned long long handed_ = 0, released_ = 0;
};

}  // namespace

void background_release::hand(std::unique_ptr<Parcel> parcel) {
  Releaser::instance().hand(std::move(parcel));
}

void drainBackgroundRelease() { Releaser::instance().drain(); }
