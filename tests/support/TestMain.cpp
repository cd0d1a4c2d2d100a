// Shared test main. The tests run in a child process; this process only waits for it and then
// removes the temporary folder, however the child ended: passed, failed, aborted, stopped by
// a sanitizer report or killed by a signal.
#include <gtest/gtest.h>

#include "platform/widgets/Fonts.h"

#include <QApplication>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace testenv {
void setUp();
void tearDown();
}  // namespace testenv

namespace {

volatile sig_atomic_t childPid = 0;

// A stop asked of this process (ctest's timeout, Ctrl-C) is passed on to the tests; the folder
// is removed once they have ended.
void forward(int sig) {
  if (childPid > 0) kill(childPid, sig);
}

int runTests(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName("velmorandixtesk");
  // As the program does, so that windows measure and draw their texts alike.
  installFontSubstitutions();
  installCaptionElision();
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}

}  // namespace

int main(int argc, char** argv) {
  testenv::setUp();
  const pid_t parent = getpid();
  const pid_t child = fork();
  if (child < 0) {  // no second process: run here, and clean up only on a normal end
    const int rc = runTests(argc, argv);
    testenv::tearDown();
    return rc;
  }
  if (child == 0) {
    // Never outlive the waiting process (it may be killed outright).
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() != parent) _exit(1);
    return runTests(argc, argv);
  }

  childPid = child;
  struct sigaction sa {};
  sa.sa_handler = forward;
  sigemptyset(&sa.sa_mask);
  for (int sig : {SIGTERM, SIGINT, SIGHUP, SIGQUIT}) sigaction(sig, &sa, nullptr);

  int status = 0;
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  testenv::tearDown();
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  if (WIFSIGNALED(status)) {
    const int sig = WTERMSIG(status);
    std::fprintf(stderr, "test process ended by signal %d (%s)\n", sig, strsignal(sig));
    // End the same way, so that whoever started this program (ctest, a test that kills its
    // child on purpose) sees the signal and not an ordinary exit code.
    std::signal(sig, SIG_DFL);
    std::raise(sig);
    return 128 + sig;
  }
  return 1;
}
