// A broken invariant names its file and line and aborts, which both libFuzzer and the corpus
// replay report as a failure.
#pragma once

#include <cstdio>
#include <cstdlib>

inline void checkAt(bool ok, const char* file, int line) {
  if (ok) return;
  std::fprintf(stderr, "invariant broken at %s:%d\n", file, line);
  std::abort();
}
#define check(ok) checkAt((ok), __FILE__, __LINE__)
