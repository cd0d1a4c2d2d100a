// A second start of the program to its painted main window (the three files already there and
// current, no update at start), against the bare cost of that start: the three keyed files
// opened with the SQLite C API one after the other, each read once (which derives its key), and
// an empty window shown and painted. Runs interleaved, medians of the wall time (the start-up
// opens the files on three threads at once and builds the splash and main windows meanwhile).
// Any box the start-up would show is answered No (it would stop the start-up) and counted.
#include "core/Connections.h"
#include "core/Globals.h"
#include "core/Schema.h"
#include "core/Settings.h"
#include "mainwindow/Avvio.h"
#include "mainwindow/Finestre.h"
#include "platform/widgets/Fonts.h"
#include "platform/widgets/MsgBox.h"
#include "update/frmSplash.h"

#include "../Interleaved.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QMainWindow>
#include <QTemporaryDir>

#include <sqlcipher/sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <thread>
#include <vector>

namespace {

struct PaintWatch : QObject {
  bool painted = false;
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Paint) painted = true;
    return false;
  }
};

// Lets events run until the window has painted (at most 20 s).
void waitPainted(QWidget& w, PaintWatch& watch) {
  QElapsedTimer t;
  t.start();
  while (!watch.painted && t.elapsed() < 20000)
    QApplication::processEvents(QEventLoop::AllEvents, 5);
  if (!watch.painted) {
    std::fprintf(stderr, "the window %s never painted\n", qPrintable(w.objectName()));
    std::exit(1);
  }
}

QString dataFolder() { return Get_Cartella_Database(); }

void secondStart() {
  if (!Main_Con_Nome(QStringLiteral("bench_mainwindow"))) {
    std::fprintf(stderr, "the start-up stopped\n");
    std::exit(1);
  }
  QWidget* principale = Finestre::Caricata(QStringLiteral("Form1"));
  if (!principale) std::exit(1);
  PaintWatch watch;
  principale->installEventFilter(&watch);
  // Painted already while the start-up let events run, or at the next round.
  principale->update();
  waitPainted(*principale, watch);
  principale->removeEventFilter(&watch);
}

void closeProgram() {
  Finestre::Scarica(QStringLiteral("Form1"));
  Rilascia_Connessioni();
  QApplication::processEvents();
}

void openBare(sqlite3*& db, const QString& name, const QByteArray& password) {
  const QByteArray path = QFile::encodeName(QDir(dataFolder()).filePath(name));
  if (sqlite3_open_v2(path.constData(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK ||
      sqlite3_key(db, password.constData(), int(password.size())) != SQLITE_OK ||
      sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr) !=
          SQLITE_OK) {
    std::fprintf(stderr, "cannot open %s\n", path.constData());
    std::exit(1);
  }
}

// The bare start: the three files with the C API (one after another, or on three threads at
// once), then an empty window.
void bareStart(bool parallel) {
  const QByteArray password = Password_Database().toUtf8();
  sqlite3* dbs[3] = {};
  const QString names[3] = {kVelmoPubFile, kVelmoFile, kVelmoResFile};
  if (parallel) {
    std::vector<std::thread> threads;
    for (int i = 0; i < 3; ++i)
      threads.emplace_back([&, i] { openBare(dbs[i], names[i], password); });
    for (std::thread& t : threads) t.join();
  } else {
    for (int i = 0; i < 3; ++i) openBare(dbs[i], names[i], password);
  }
  {
    QMainWindow w;
    w.resize(1035, 700);
    PaintWatch watch;
    w.installEventFilter(&watch);
    w.show();
    waitPainted(w, watch);
  }
  for (sqlite3* db : dbs) sqlite3_close_v2(db);
  QApplication::processEvents();
}

}  // namespace

int main(int argc, char** argv) {
  QTemporaryDir dir;
  qputenv("XDG_CONFIG_HOME", (dir.path() + "/config").toUtf8());
  qputenv("XDG_DATA_HOME", (dir.path() + "/data").toUtf8());
  QDir().mkpath(dir.path() + "/runtime");
  QFile::setPermissions(dir.path() + "/runtime",
                        QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  qputenv("XDG_RUNTIME_DIR", (dir.path() + "/runtime").toUtf8());
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QApplication::setApplicationName("velmorandixtesk");
  installFontSubstitutions();
  installCaptionElision();
  int boxes = 0;
  msgbox_hook::install([&](const MsgRecord&) {
    ++boxes;
    return MsgResult::No;
  });
  frmSplash::setAggiornamentoAvvio([](frmSplash&) {});  // no download at start

  // The first start makes the three files and brings them up to date.
  QElapsedTimer first;
  first.start();
  secondStart();
  const double firstSeconds = first.elapsed() / 1000.0;
  closeProgram();

  const int runs = std::getenv("VMX_BENCH_RUNS") ? std::atoi(std::getenv("VMX_BENCH_RUNS")) : 7;
  const auto r = interleaved::measure(
      runs, [] { bareStart(false); }, [] { secondStart(); }, [] { closeProgram(); },
      interleaved::Clock::Wall);
  closeProgram();
  const auto rp = interleaved::measure(
      runs, [] { bareStart(true); }, [] { secondStart(); }, [] { closeProgram(); },
      interleaved::Clock::Wall);
  closeProgram();
  std::printf(
      "Start-up: first start (files made) %.3f s; boxes shown: %d\n"
      "A second start to the painted main window against opening the three keyed files with the\n"
      "C API one after another and painting an empty window; %d runs interleaved, medians of the\n"
      "wall time:\n",
      firstSeconds, boxes, runs);
  interleaved::print("second start to the painted main window", r, 1.3, 1e-3, "ms");
  std::printf(
      "The same against the bare files keyed on three threads at once (the least any start can "
      "take):\n");
  interleaved::print("second start, bare keys in parallel", rp, 1.3, 1e-3, "ms");
  msgbox_hook::uninstall();
  return 0;
}
