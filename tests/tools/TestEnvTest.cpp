// The test programs' own temporary folder is removed however a test process ends: this test
// runs its own program again on a test that ends as asked (a failed assertion, an abort, a
// kill) and looks for the folder that run used.
#include "support/TestEnv.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>

#include <csignal>
#include <cstdio>
#include <cstdlib>

TEST(TestEnv, TheTemporaryFolderGoesWhateverTheOutcome) {
  const struct {
    const char* fine;
    bool riuscito;
    bool segnale;  // the program ends by the child's signal, as the child did
  } cases[] = {{"pass", true, false}, {"fail", false, false}, {"abort", false, true}, {"kill", false, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fine);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("VMX_TESTENV_END", c.fine);
    env.remove("VMX_KEEP_TEST_DIR");
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=TestEnvChild.EndsAsAsked"});
    ASSERT_TRUE(p.waitForFinished(60000));
    const QString out = QString::fromLocal8Bit(p.readAllStandardOutput());
    const QRegularExpressionMatch m = QRegularExpression("child root: (\\S+)").match(out);
    ASSERT_TRUE(m.hasMatch()) << qPrintable(out);
    const QString root = m.captured(1);
    EXPECT_TRUE(root.startsWith("/tmp/vmxtest-")) << qPrintable(root);
    EXPECT_NE(root, testenv::root());
    EXPECT_EQ(p.exitStatus(), c.segnale ? QProcess::CrashExit : QProcess::NormalExit);
    if (!c.segnale) {
      EXPECT_EQ(p.exitCode() == 0, c.riuscito) << p.exitCode();
    }
    EXPECT_FALSE(QFileInfo::exists(root)) << qPrintable(root);
  }
}

// The other side, run by the test above.
TEST(TestEnvChild, EndsAsAsked) {
  const QByteArray fine = qgetenv("VMX_TESTENV_END");
  if (fine.isEmpty()) GTEST_SKIP() << "run by TestEnv.TheTemporaryFolderGoesWhateverTheOutcome";
  // Something on disk, so that the folder is not empty when it has to go.
  QFile f(testenv::makeDir("work") + "/file.db");
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("data");
  f.close();
  std::printf("child root: %s\n", qPrintable(testenv::root()));
  std::fflush(stdout);
  if (fine == "fail") FAIL() << "failing as asked";
  if (fine == "abort") std::abort();
  if (fine == "kill") std::raise(SIGKILL);
}
