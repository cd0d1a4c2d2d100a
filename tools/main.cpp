// vmx-localserver: the project's data server on 127.0.0.1. With --launch it starts the server,
// points the program's settings at it, runs the program and stops when the program exits.
#include "core/Settings.h"
#include "tools/LocalServer.h"

#include <QCoreApplication>
#include <QProcess>

#include <csignal>
#include <cstdio>
#include <pthread.h>

using localserver::LocalServer;
using localserver::Mode;
using localserver::pointSettingsAt;

namespace {

// Prints the option summary to stderr; main calls it for any unknown option, missing value or
// rejected value, then exits with status 2.
void usage() {
  std::fputs(
      "usage: vmx-localserver [--port N] [--seed N] [--championships N] [--mode MODE]\n"
      "                       [--latest-version X.Y.Z] [--no-gzip] [--cut TEXT] [--cut-preamble]\n"
      "                       [--live-enciphered] [--live-refresh SECONDS] [--live-from HH:MM]\n"
      "                       [--live-speed FACTOR] [--update-at-start] [--launch PROGRAM [ARGS...]]\n"
      "  --live-from, --live-speed  the live clock starts at HH:MM today and runs FACTOR\n"
      "                  times as fast (goals arrive while one watches)\n"
      "  --port N        port on 127.0.0.1 (0 picks a free one); without it 8631, or a\n"
      "                  free one when 8631 is taken\n"
      "  --mode MODE     normal, error-page, short-reply, not-found, plain-despite-gzip,\n"
      "                  hostile, large, slow, first-item-not-tuple, trickle, endless,\n"
      "                  silent, gzip-bomb\n"
      "  --update-at-start  with --launch: turn the program's update at start on unless the\n"
      "                  settings already say yes or no, so a first start downloads everything\n"
      "  --launch        run PROGRAM against the server and stop when it exits\n",
      stderr);
}

// Looks the name up in a fixed table of exact, case-sensitive names; on an unknown name it returns
// false and leaves *mode unchanged.
bool parseMode(const QString& name, Mode* mode) {
  const struct { const char* name; Mode mode; } modes[] = {
      {"normal", Mode::Normal},       {"error-page", Mode::ErrorPage},
      {"short-reply", Mode::ShortReply}, {"not-found", Mode::NotFound},
      {"plain-despite-gzip", Mode::PlainDespiteGzip}, {"hostile", Mode::Hostile},
      {"large", Mode::Large},         {"slow", Mode::Slow},
      {"first-item-not-tuple", Mode::FirstItemNotTuple},
      {"trickle", Mode::Trickle},     {"endless", Mode::Endless},
      {"silent", Mode::Silent},       {"gzip-bomb", Mode::GzipBomb}};
  for (const auto& m : modes)
    if (name == QLatin1String(m.name)) {
      *mode = m.mode;
      return true;
    }
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QStringList args = app.arguments();
  localserver::ServerOptions options;
  int port = LocalServer::kDefaultPort;
  bool portGiven = false;
  Mode mode = Mode::Normal;
  QString program;
  QStringList programArgs;
  bool updateAtStart = false;
  // Each option with a value needs a following argument, so a trailing "--seed" with nothing after
  // it falls to the final else and is rejected like an unknown option.
  for (int i = 1; i < args.size(); ++i) {
    const QString& a = args[i];
    const bool hasValue = i + 1 < args.size();
    bool ok = true;
    if (a == QLatin1String("--port") && hasValue) {
      port = args[++i].toInt(&ok);
      portGiven = true;
      // Port 0 passes the range check and lets the server pick a free port.
      ok = ok && port >= 0 && port <= 65535;
    } else if (a == QLatin1String("--seed") && hasValue) {
      options.seed = args[++i].toULongLong(&ok);
    } else if (a == QLatin1String("--championships") && hasValue) {
      options.championships = args[++i].toInt(&ok);
    } else if (a == QLatin1String("--mode") && hasValue) {
      ok = parseMode(args[++i], &mode);
    } else if (a == QLatin1String("--latest-version") && hasValue) {
      options.latestVersion = args[++i];
    } else if (a == QLatin1String("--no-gzip")) {
      options.gzipAllowed = false;
    } else if (a == QLatin1String("--cut") && hasValue) {
      options.cut = args[++i];
    } else if (a == QLatin1String("--cut-preamble")) {
      options.cutPreamble = true;
    } else if (a == QLatin1String("--live-enciphered")) {
      options.liveEnciphered = true;
    } else if (a == QLatin1String("--live-refresh") && hasValue) {
      options.liveRefreshSeconds = args[++i].toInt(&ok);
    } else if (a == QLatin1String("--live-from") && hasValue) {
      options.liveFrom = QTime::fromString(args[++i], QStringLiteral("HH:mm"));
      // Anything that does not parse as HH:mm, such as "9:5" or "25:00", gives an invalid time and
      // stops the program.
      ok = options.liveFrom.isValid();
    } else if (a == QLatin1String("--live-speed") && hasValue) {
      options.liveSpeed = args[++i].toDouble(&ok);
      // The speed must be above 0 and at most 3600; for example, 60 runs a whole 90-minute match
      // in 90 real seconds.
      ok = ok && options.liveSpeed > 0 && options.liveSpeed <= 3600;
    } else if (a == QLatin1String("--update-at-start")) {
      updateAtStart = true;
    } else if (a == QLatin1String("--launch") && hasValue) {
      program = args[++i];
      // Every argument after PROGRAM goes to the program unchanged, and the break keeps the server
      // from reading the program's own options as its own.
      programArgs = args.mid(i + 1);
      break;
    } else {
      ok = false;
    }
    if (!ok) {
      usage();
      return 2;
    }
  }

  // Ctrl-C and TERM are taken by sigwait below, not by the server's threads.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGINT);
  sigaddset(&stopSignals, SIGTERM);
  // The mask is set before the server is built so that threads it starts inherit it; with --launch
  // the signals stay unblocked, because no sigwait follows.
  if (program.isEmpty()) pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

  LocalServer server(options);
  server.setMode(mode);
  QString error;
  // A port asked for must be that one; the default gives way to another server already there.
  if (!(portGiven ? server.start(port, &error) : server.startPreferring(port, &error))) {
    std::fprintf(stderr, "vmx-localserver: %s\n", qPrintable(error));
    return 1;
  }
  // The seed is printed because the same seed always gives the same data, so a run can be
  // repeated.
  std::fprintf(stderr, "vmx-localserver: listening on %s (seed %llu)\n", qPrintable(server.baseUrl()),
               static_cast<unsigned long long>(options.seed));

  if (program.isEmpty()) {
    int signal = 0;
    // The main thread sleeps here until SIGINT or SIGTERM arrives, then stops the server and exits
    // with status 0.
    sigwait(&stopSignals, &signal);
    server.stop();
    return 0;
  }

  // The settings are rewritten before the child starts, so the program reads the server's address
  // when it launches.
  pointSettingsAt(server.baseUrl());
  // Only an empty "syncroavvio" value is set to "1"; an explicit yes or no already in the settings
  // is kept.
  if (updateAtStart &&
      Leggi_Ini(File_Ini(), QStringLiteral("daticfg"), QStringLiteral("syncroavvio")).isEmpty())
    Scrivi_Ini(File_Ini(), QStringLiteral("daticfg"), QStringLiteral("syncroavvio"), QStringLiteral("1"));
  QProcess child;
  // The child writes to this process's stdout and stderr and reads its stdin, so it can be used
  // interactively from the same terminal.
  child.setProcessChannelMode(QProcess::ForwardedChannels);
  child.setInputChannelMode(QProcess::ForwardedInputChannel);
  child.start(program, programArgs);
  // With no timeout, this waits until the start succeeds or fails; on failure the server is
  // stopped before the function returns 1.
  if (!child.waitForStarted(-1)) {
    std::fprintf(stderr, "vmx-localserver: cannot start %s\n", qPrintable(program));
    server.stop();
    return 1;
  }
  child.waitForFinished(-1);
  server.stop();
  // The exit status passes on the child's exit code after a normal exit and is 1 if the child
  // crashed.
  return child.exitStatus() == QProcess::NormalExit ? child.exitCode() : 1;
}
