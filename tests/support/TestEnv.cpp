/*
 * Gives each test process a private temporary folder and points the XDG folders and HOME into it.
 * It defaults Qt to the offscreen platform and removes the folder at the end unless
 * VMX_KEEP_TEST_DIR is set. setUp must run before root, makeDir or dataFile, or every path starts
 * at "/".
 */
#include "support/TestEnv.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace testenv {
namespace {

// The path is kept in a function-local static, shared by setUp, tearDown and root.
std::string& rootPath() {
  static std::string path;
  return path;
}

}  // namespace

void setUp() {
  char tmpl[] = "/tmp/vmxtest-XXXXXX";
  const char* made = mkdtemp(tmpl);
  // With no folder, every later path would point outside the test's own area, so the process
  // stops.
  if (!made) std::abort();
  rootPath() = made;
  const std::string config = rootPath() + "/config";
  const std::string data = rootPath() + "/data";
  const std::string runtime = rootPath() + "/runtime";
  mkdir(config.c_str(), 0700);
  mkdir(data.c_str(), 0700);
  mkdir(runtime.c_str(), 0700);
  setenv("XDG_CONFIG_HOME", config.c_str(), 1);
  setenv("XDG_DATA_HOME", data.c_str(), 1);
  setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
  setenv("HOME", rootPath().c_str(), 1);
  // A platform the caller already chose is kept.
  if (!getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
}

void tearDown() {
  // An empty path means setUp never ran, so nothing is removed.
  if (!rootPath().empty() && !getenv("VMX_KEEP_TEST_DIR")) {
    std::error_code ec;
    // The error_code overload does not throw, so a failed removal still lets the process exit with
    // the tests' code.
    std::filesystem::remove_all(rootPath(), ec);
  }
}

QString root() { return QString::fromStdString(rootPath()); }

QString makeDir(const QString& name) {
  const QString path = root() + "/" + name;
  // The folder is emptied first, so a name used twice still gives an empty folder.
  QDir(path).removeRecursively();
  QDir().mkpath(path);
  return path;
}

QString dataFile(const QString& name) {
  return root() + "/data/velmorandixtesk/" + name;
}

QStringList filesUnder(const QString& dir) {
  QStringList out;
  QDirIterator it(dir, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
  while (it.hasNext()) out << it.next();
  out.sort();
  return out;
}

}  // namespace testenv
