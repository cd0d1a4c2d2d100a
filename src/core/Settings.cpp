#include "core/Settings.h"

#include "platform/Codepage.h"
#include "platform/IniFile.h"

#include <QDir>
#include <QStandardPaths>
#include <QUuid>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString kAppFolder = QStringLiteral("velmorandixtesk");
const QString kDefaultServer = QStringLiteral("http://127.0.0.1:8631");

// Built-in secrets; the settings file may replace them. Not to be logged or shown.
const QString kBuiltInDbPassword = QStringLiteral("k7vq2m_w9rx4tp8nzd3hc");
const QString kBuiltInCipherKey = QStringLiteral("v4t^mq8-zr2k_x7pn5hd9w");

QString withoutFinalSlash(QString path) {
  path = path.trimmed();
  while (path.size() > 1 && path.endsWith(QLatin1Char('/'))) path.chop(1);
  return path;
}

// A value of the settings file, or `def` when it is missing or blank.
QString setting(const QString& section, const QString& key, const QString& def) {
  const QString value = Leggi_Ini(File_Ini(), section, key).trimmed();
  return value.isEmpty() ? def : value;
}

}  // namespace

QString Leggi_Ini(const QString& file, const QString& section, const QString& key,
                  const QString& def) {
  return IniFile::read(file, section, key, def);
}

void Scrivi_Ini(const QString& file, const QString& section, const QString& key,
                const QString& value) {
  QString oneLine = value;
  oneLine.replace(QLatin1Char('\r'), QLatin1Char(' '));
  oneLine.replace(QLatin1Char('\n'), QLatin1Char(' '));
  IniFile::write(file, section, key, oneLine);
}

bool Leggi_Gzip_Ini() {
  const QString value = Leggi_Ini(File_Ini(), QStringLiteral("netcfg"), QStringLiteral("httpgzip"));
  return !value.startsWith(QLatin1Char('0'));
}

QString Get_Cartella_Speciale(int folder) {
  switch (folder) {
    case 35:
      return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    case 28:
      return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    default:
      return QString();
  }
}

QString Get_Cartella_DatiComuni() {
  return withoutFinalSlash(Get_Cartella_Speciale(35) + QLatin1Char('/') + kAppFolder);
}

QString Get_Cartella_Database() {
  const QString folder = withoutFinalSlash(Get_Cartella_Speciale(28) + QLatin1Char('/') + kAppFolder);
  QDir().mkpath(folder);
  return folder;
}

QString Problema_Cartella_Database(const QString& cartella) {
  auto reason = [](int e) { return QString::fromLocal8Bit(std::strerror(e)); };
  const QByteArray dir = QFile::encodeName(cartella);
  if (!QDir().mkpath(cartella)) {
    struct stat st {};
    if (::stat(dir.constData(), &st) == 0 && !S_ISDIR(st.st_mode)) return reason(ENOTDIR);
    // mkpath does not say why: try the last step again to learn it.
    if (::mkdir(dir.constData(), 0700) != 0 && errno != EEXIST) return reason(errno);
    return reason(ENOTDIR);
  }
  // A file made and removed again: the only sure test that the folder can be written (the
  // permission bits alone do not tell a read-only disk).
  const QByteArray probe = QFile::encodeName(QDir(cartella).filePath(QStringLiteral(".vmx-write-test")));
  const int fd = ::open(probe.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) return reason(errno);
  ::close(fd);
  ::unlink(probe.constData());
  return QString();
}

QString Get_Cartella_Programma() { return Get_Cartella_Database(); }

QString File_Ini() { return Get_Cartella_DatiComuni() + QStringLiteral("/configvmx.ini"); }

QString Server_Base() {
  return withoutFinalSlash(setting(QStringLiteral("netcfg"), QStringLiteral("server"), kDefaultServer));
}

QString Password_Database() {
  return setting(QStringLiteral("security"), QStringLiteral("dbpassword"), kBuiltInDbPassword);
}

QString Testo_Chiave_Cifratura() {
  const QString key =
      setting(QStringLiteral("security"), QStringLiteral("cipherkey"), kBuiltInCipherKey);
  // The cipher takes 1 to 56 key bytes, one per character: anything else cannot key it.
  if (key.size() > 56 || fromWindows1252(toWindows1252(key)) != key) {
    return kBuiltInCipherKey;
  }
  return key;
}

QString Id_Client() {
  const QString section = QStringLiteral("netcfg");
  const QString key = QStringLiteral("idclient");
  const QString stored = Leggi_Ini(File_Ini(), section, key).trimmed();
  if (!QUuid::fromString(stored).isNull()) return stored;
  const QString made = QUuid::createUuid().toString(QUuid::WithoutBraces);
  Scrivi_Ini(File_Ini(), section, key, made);
  return made;
}
