#include "core/Settings.h"

#include "platform/IniFile.h"
#include "support/TestEnv.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUuid>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

#include <cstdlib>
#include <sys/wait.h>
#include <unistd.h>

namespace {
// The system's words for an error number, as the program shows them.
QString systemText(int e) { return QString::fromLocal8Bit(std::strerror(e)); }
}  // namespace

TEST(Settings, SettingsFileLivesInTheUsersConfigFolder) {
  EXPECT_EQ(Get_Cartella_DatiComuni(), testenv::root() + "/config/velmorandixtesk");
  EXPECT_EQ(File_Ini(), testenv::root() + "/config/velmorandixtesk/configvmx.ini");
  EXPECT_EQ(Leggi_Ini(File_Ini(), "Licenza", "ultaggDATI", "none"), "none");
  Scrivi_Ini(File_Ini(), "Licenza", "ultaggDATI", "01/02/2024 10:00:00");
  EXPECT_TRUE(QFileInfo::exists(File_Ini()));
  EXPECT_EQ(Leggi_Ini(File_Ini(), "licenza", "ULTAGGDATI"), "01/02/2024 10:00:00");
}

TEST(Settings, WrittenLineBreaksComeBackAsBlanks) {
  Scrivi_Ini(File_Ini(), "netcfg", "proxy", "1|host:8080\r\nextra");
  EXPECT_EQ(Leggi_Ini(File_Ini(), "netcfg", "proxy"), "1|host:8080  extra");
}

TEST(Settings, CompressionIsOffOnlyWhenTheValueBeginsWithZero) {
  EXPECT_TRUE(Leggi_Gzip_Ini());  // no file at all
  const struct {
    const char* value;
    bool on;
  } cases[] = {{"0", false}, {"00", false}, {"0 and more", false}, {"", true},
               {"1", true},  {"yes", true}, {" ", true},           {"10", true}};
  for (const auto& c : cases) {
    Scrivi_Ini(File_Ini(), "netcfg", "httpgzip", c.value);
    EXPECT_EQ(Leggi_Gzip_Ini(), c.on) << '"' << c.value << '"';
  }
}

TEST(Settings, DataFolderIsCreatedOnFirstCall) {
  const QString expected = testenv::root() + "/data/velmorandixtesk";
  EXPECT_FALSE(QFileInfo::exists(expected));
  EXPECT_EQ(Get_Cartella_Database(), expected);
  EXPECT_TRUE(QFileInfo(expected).isDir());
  EXPECT_EQ(Get_Cartella_Programma(), expected);
}

TEST(Settings, DataFolderIsNeverAnotherFolderAndWhyItCannotBeMadeIsTold) {
  // A file where the data folder's parent should be: the folder cannot be created.
  const QString blocker = testenv::root() + "/blocker";
  QFile f(blocker);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.close();
  const QByteArray before = qgetenv("XDG_DATA_HOME");
  setenv("XDG_DATA_HOME", blocker.toUtf8().constData(), 1);
  const QString folder = Get_Cartella_Database();
  setenv("XDG_DATA_HOME", before.constData(), 1);
  EXPECT_EQ(folder, blocker + "/velmorandixtesk");
  EXPECT_NE(folder, QCoreApplication::applicationDirPath());
  EXPECT_EQ(Problema_Cartella_Database(folder), systemText(ENOTDIR));

  // A file in the data folder's own place.
  const QString inPlace = testenv::makeDir("inplace") + "/velmorandixtesk";
  QFile g(inPlace);
  ASSERT_TRUE(g.open(QIODevice::WriteOnly));
  g.close();
  EXPECT_EQ(Problema_Cartella_Database(inPlace), systemText(ENOTDIR));

  // A folder that can be made and written: nothing to tell, and no trace left in it.
  const QString good = testenv::makeDir("good") + "/deeper/velmorandixtesk";
  EXPECT_EQ(Problema_Cartella_Database(good), "");
  EXPECT_TRUE(QFileInfo(good).isDir());
  EXPECT_TRUE(testenv::filesUnder(good).isEmpty());
}

TEST(Settings, ADataFolderWithoutTheRightToWriteIsTold) {
  const QString folder = testenv::makeDir("nowrite") + "/velmorandixtesk";
  ASSERT_TRUE(QDir().mkpath(folder));
  // Every folder above it can be passed through: only the folder itself refuses new files.
  const auto passable = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther;
  for (const QString& above : {testenv::root(), testenv::root() + "/nowrite"})
    ASSERT_TRUE(QFile::setPermissions(above, passable));
  ASSERT_TRUE(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther |
                                                QFile::ExeOther | QFile::ReadGroup | QFile::ExeGroup));
  // The permission bits do not stop the superuser: the check then runs in a child process
  // that has given up the superuser's rights, as an ordinary user would run the program.
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(2);
    _exit(Problema_Cartella_Database(folder) == systemText(EACCES) ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  QFile::setPermissions(testenv::root(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

TEST(Settings, ServerAddressDefaultsToTheLocalServerAndCanBeSet) {
  EXPECT_EQ(Server_Base(), "http://127.0.0.1:8631");
  Scrivi_Ini(File_Ini(), "netcfg", "server", "https://data.example.org/");
  EXPECT_EQ(Server_Base(), "https://data.example.org");
  Scrivi_Ini(File_Ini(), "netcfg", "server", "  ");
  EXPECT_EQ(Server_Base(), "http://127.0.0.1:8631");
}

TEST(Settings, BuiltInSecretsHaveTheirFormAndSettingsReplaceThem) {
  const QString password = Password_Database();
  EXPECT_EQ(password.size(), 21);
  EXPECT_EQ(password.count('_'), 1);
  for (QChar c : password) {
    EXPECT_TRUE((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_');
  }
  const QString key = Testo_Chiave_Cifratura();
  EXPECT_EQ(key.size(), 22);
  for (QChar c : key) {
    EXPECT_TRUE((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || QString("-_^").contains(c));
  }

  Scrivi_Ini(File_Ini(), "security", "dbpassword", "another_password");
  Scrivi_Ini(File_Ini(), "security", "cipherkey", "another-key");
  EXPECT_EQ(Password_Database(), "another_password");
  EXPECT_EQ(Testo_Chiave_Cifratura(), "another-key");

  // A key the cipher cannot take (over 56 bytes) leaves the built-in one.
  Scrivi_Ini(File_Ini(), "security", "cipherkey", QString(57, 'k'));
  EXPECT_EQ(Testo_Chiave_Cifratura(), key);
}

TEST(Settings, ClientIdIsMadeOnceAndKept) {
  const QString first = Id_Client();
  EXPECT_FALSE(QUuid::fromString(first).isNull());
  EXPECT_EQ(Id_Client(), first);
  EXPECT_EQ(Leggi_Ini(File_Ini(), "netcfg", "idclient"), first);
}
