// A full disk for a test, that holds for root too: while a `DiscoPieno` lives, no file of this
// process grows past the given size, and a write beyond it fails (EFBIG) as one on a full disk
// fails.
#pragma once

#include <csignal>
#include <sys/resource.h>

namespace testenv {

class DiscoPieno {
 public:
  explicit DiscoPieno(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &prima_);
    // The signal of a write past the limit would end the test: the write reports it instead.
    segnale_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit l = prima_;
    l.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &l);
  }
  ~DiscoPieno() {
    setrlimit(RLIMIT_FSIZE, &prima_);
    std::signal(SIGXFSZ, segnale_);
  }
  DiscoPieno(const DiscoPieno&) = delete;
  DiscoPieno& operator=(const DiscoPieno&) = delete;

 private:
  rlimit prima_{};
  void (*segnale_)(int) = nullptr;
};

}  // namespace testenv
