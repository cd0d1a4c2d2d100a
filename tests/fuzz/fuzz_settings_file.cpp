// The settings file can hold anything a user or another program wrote into it: judging and
// reading must never crash, a read never gives more than 254 characters, a file with a NUL
// byte is never judged a settings file, and a write must read back.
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
  // Whatever the bytes, the file is judged, and a file judged a settings file is read as one.
  const IniFile::Condition condition = IniFile::examine(path);
  if (size > static_cast<size_t>(IniFile::kMaxFileSize) && condition != IniFile::Condition::TooLarge) std::abort();
  for (size_t i = 0; i < size; ++i)
    if (data[i] == 0 && condition == IniFile::Condition::Usable) std::abort();
  for (const char* key : {"httpgzip", "proxy", "server"}) {
    if (IniFile::read(path, "netcfg", key, "default").size() > IniFile::kMaxValueLength) std::abort();
  }
  if (!IniFile::write(path, "NetCfg", "Proxy", "1|host:8080")) return 0;
  if (IniFile::read(path, "netcfg", "proxy") != "1|host:8080") std::abort();
  return 0;
}
