// vmx-localserver --launch: the server runs while the program runs, the program's settings
// point at it, and the program's exit code comes back.
#include "core/Settings.h"
#include "tools/LocalServer.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>

// The launcher runs a shell that exits with 3. The test waits for the launcher itself to finish,
// then checks three things: code 3 comes back, and both the netcfg/server key and Server_Base()
// equal the address the server printed on stderr.
TEST(LocalServerProgram, LaunchPointsTheSettingsAtTheServer) {
  // The tool is looked up in ../tools relative to the test binary's directory, and the assertion
  // prints that path when it is not executable.
  const QString exe = QCoreApplication::applicationDirPath() + "/../tools/vmx-localserver";
  ASSERT_TRUE(QFileInfo(exe).isExecutable()) << qPrintable(exe);
  QProcess server;
  // Port 0 lets the server pick any free port, so the address has to be read from stderr rather
  // than assumed.
  server.start(exe, {"--port", "0", "--championships", "3", "--launch", "/bin/sh", "-c",
                     "exit 3"});
  ASSERT_TRUE(server.waitForFinished(60000));
  EXPECT_EQ(server.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(server.exitCode(), 3);
  const QString err = QString::fromLocal8Bit(server.readAllStandardError());
  // The captured group is the base URL with no trailing slash, and it is compared as is with the
  // settings value.
  const QRegularExpressionMatch m = QRegularExpression("listening on (http://127\\.0\\.0\\.1:\\d+)").match(err);
  ASSERT_TRUE(m.hasMatch()) << qPrintable(err);
  EXPECT_EQ(Leggi_Ini(File_Ini(), "netcfg", "server"), m.captured(1));
  EXPECT_EQ(Server_Base(), m.captured(1));
}

TEST(LocalServerProgram, BadOptionsAndBusyPortAreRefused) {
  const QString exe = QCoreApplication::applicationDirPath() + "/../tools/vmx-localserver";
  QProcess p;
  // An unknown --mode value ends with exit code 2, which is distinct from code 1 for a port that
  // is taken.
  p.start(exe, {"--mode", "sideways"});
  ASSERT_TRUE(p.waitForFinished(20000));
  EXPECT_EQ(p.exitCode(), 2);

  // taken holds its port for the rest of the test, so the child's explicit --port cannot bind it.
  localserver::LocalServer taken;
  ASSERT_TRUE(taken.start(0));
  QProcess busy;
  busy.start(exe, {"--port", QString::number(taken.port()), "--championships", "1"});
  ASSERT_TRUE(busy.waitForFinished(20000));
  EXPECT_EQ(busy.exitCode(), 1);
  EXPECT_TRUE(QString::fromLocal8Bit(busy.readAllStandardError()).contains("not free"));
}

TEST(LocalServerProgram, UpdateAtStartIsTurnedOnOnlyWhenTheSettingsDoNotChoose) {
  const QString exe = QCoreApplication::applicationDirPath() + "/../tools/vmx-localserver";
  // lancia is true only when the child finished within a minute with code 0.
  const auto lancia = [&] {
    QProcess p;
    p.start(exe, {"--port", "0", "--championships", "1", "--update-at-start", "--launch", "/bin/sh", "-c", "exit 0"});
    return p.waitForFinished(60000) && p.exitCode() == 0;
  };
  ASSERT_TRUE(lancia());
  EXPECT_EQ(Leggi_Ini(File_Ini(), "daticfg", "syncroavvio"), QStringLiteral("1"));
  // After the first run the key holds 1. Writing 0 here makes the second run one where the
  // settings already choose, so the flag must leave 0 in place.
  Scrivi_Ini(File_Ini(), "daticfg", "syncroavvio", "0");  // the user's own choice stays
  ASSERT_TRUE(lancia());
  EXPECT_EQ(Leggi_Ini(File_Ini(), "daticfg", "syncroavvio"), QStringLiteral("0"));
}

TEST(LocalServerProgram, WithoutAPortItGivesWayToAServerAlreadyOnTheDefaultOne) {
  // Take the default port (unless something else already holds it: busy either way).
  localserver::LocalServer occupante;
  // The result of start is ignored: whether this object or another process holds the default port,
  // the port is busy for the child either way.
  occupante.start(localserver::LocalServer::kDefaultPort);
  const QString exe = QCoreApplication::applicationDirPath() + "/../tools/vmx-localserver";
  QProcess p;
  // No --port is given, so the child must fall back to another port instead of failing.
  p.start(exe, {"--championships", "1", "--launch", "/bin/sh", "-c", "exit 0"});
  ASSERT_TRUE(p.waitForFinished(60000));
  const QString err = QString::fromLocal8Bit(p.readAllStandardError());
  EXPECT_EQ(p.exitCode(), 0) << qPrintable(err);
  const QRegularExpressionMatch m = QRegularExpression("listening on (http://127\\.0\\.0\\.1:(\\d+))").match(err);
  ASSERT_TRUE(m.hasMatch()) << qPrintable(err);
  // Group 2 is the port number alone, compared as an int with kDefaultPort.
  EXPECT_NE(m.captured(2).toInt(), localserver::LocalServer::kDefaultPort);
  // The settings name the address it really listened on.
  EXPECT_EQ(Leggi_Ini(File_Ini(), "netcfg", "server"), m.captured(1));
}
