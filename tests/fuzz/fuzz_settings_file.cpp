// The settings file can hold anything a user or another program wrote into it: reading must
// never crash nor give more than 254 characters, and a write must read back.
#include "platform/IniFile.h"

#include <QFile>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>

namespace {
QString filePath() {
  static QTemporaryDir dir;
  return dir.path() + "/configvmx.ini";
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QString path = filePath();
  {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return 0;
    f.write(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  }
  for (const char* key : {"httpgzip", "proxy", "server"}) {
    if (IniFile::read(path, "netcfg", key, "default").size() > IniFile::kMaxValueLength) std::abort();
  }
  if (!IniFile::write(path, "NetCfg", "Proxy", "1|host:8080")) return 0;
  if (IniFile::read(path, "netcfg", "proxy") != "1|host:8080") std::abort();
  return 0;
}
