// What every benchmark program prints its figures with: colour only on a terminal. Unless the
// command line chooses (--benchmark_color=...), output to a file or a pipe gets no colour codes.
#pragma once

#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

#include <unistd.h>

namespace benchout {

inline bool colourWanted(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a.rfind("--benchmark_color=", 0) == 0) {
      const std::string v = a.substr(std::strlen("--benchmark_color="));
      if (v == "auto") break;
      return v == "true" || v == "yes" || v == "1" || v == "on";
    }
  }
  return isatty(STDOUT_FILENO) != 0;
}

// The console reporter's options: tabular, with colour only when wanted.
inline benchmark::ConsoleReporter::OutputOptions consoleOptions(int argc, char** argv) {
  return colourWanted(argc, argv) ? benchmark::ConsoleReporter::OO_ColorTabular
                                  : benchmark::ConsoleReporter::OO_Tabular;
}

// Initialises Google Benchmark with the colour decided as above (the library's own "auto"
// looks at the terminal type, not at where the output goes).
class Arguments {
 public:
  Arguments(int argc, char** argv) : colour_(colourWanted(argc, argv)) {
    for (int i = 0; i < argc; ++i)
      if (std::strncmp(argv[i], "--benchmark_color=", 18) != 0) args_.push_back(argv[i]);
    args_.push_back(colour_ ? trueFlag_ : falseFlag_);
    argc_ = static_cast<int>(args_.size());
    args_.push_back(nullptr);
    benchmark::Initialize(&argc_, args_.data());
  }
  bool colour() const { return colour_; }

 private:
  bool colour_;
  char trueFlag_[24] = "--benchmark_color=true";
  char falseFlag_[24] = "--benchmark_color=false";
  std::vector<char*> args_;
  int argc_ = 0;
};

}  // namespace benchout
