// Ratios measured side by side: the job and its baseline run in turns (baseline, job, baseline,
// job ...) for several repetitions, so that a load that comes and goes on a shared machine
// falls on both alike; each figure is the median over the repetitions, the ratio the median of
// the repetitions' own ratios. Single-threaded work is timed by the process's CPU time (on a
// machine whose cores are all taken, wall time mostly measures the wait for a core); work that
// runs on several threads at once is timed by the wall clock.
#pragma once

#include <algorithm>
#include <chrono>
#include <ctime>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace interleaved {

enum class Clock { Cpu, Wall };

inline double now(Clock clock) {
  if (clock == Clock::Wall)
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

inline double seconds(const std::function<void()>& f, Clock clock = Clock::Cpu) {
  const double t0 = now(clock);
  f();
  return now(clock) - t0;
}

inline double median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  const size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

struct Result {
  double baseline = 0, job = 0, ratio = 0;  // medians
};

// `prepare` (untimed) runs before every timed run of either side.
inline Result measure(int repetitions, const std::function<void()>& baseline,
                      const std::function<void()>& job, const std::function<void()>& prepare = {},
                      Clock clock = Clock::Cpu) {
  std::vector<double> b, j, r;
  for (int i = 0; i < repetitions; ++i) {
    if (prepare) prepare();
    const double tb = seconds(baseline, clock);
    if (prepare) prepare();
    const double tj = seconds(job, clock);
    if (std::getenv("VMX_BENCH_VERBOSE"))
      std::printf("  run %d: baseline %.4f s, job %.4f s\n", i, tb, tj);
    b.push_back(tb);
    j.push_back(tj);
    r.push_back(tj / tb);
  }
  return {median(b), median(j), median(r)};
}

// One line per target: "name: job x s, baseline y s, ratio r (target: at most t) met|NOT met".
inline void print(const std::string& name, const Result& res, double target, double perUnit = 1,
                  const char* unit = "s") {
  std::printf("%-46s job %10.3f %s  baseline %10.3f %s  ratio %5.2f  (target: at most %.1f)  %s\n",
              name.c_str(), res.job / perUnit, unit, res.baseline / perUnit, unit, res.ratio,
              target, res.ratio <= target ? "met" : "NOT met");
}

}  // namespace interleaved
