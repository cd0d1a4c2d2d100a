// End to end under a virtual X display: the run command's launcher starts the local data server,
// points the settings at it with the update at start on, and runs the program's start-up (here
// inside this test program, so that it can drive the real windows as a newcomer would): the
// splash downloads data and schedules, the main window opens, today's schedule is opened from
// the open panel, predictions fill the board and two odds go into the slip; the toolbar opens the
// surebet calculator beside it. Screenshots of the main window and of the calculator are saved in
// the build folder for review (build-test/screenshots/main.png, FormBet.png).
#include "controls/Pulsantex.h"
#include "core/Globals.h"
#include "core/Settings.h"
#include "mainwindow/Avvio.h"
#include "mainwindow/Finestre.h"
#include "mainwindow/Form1.h"
#include "mainwindow/Schedina.h"
#include "platform/widgets/FlexGrid.h"
#include "platform/widgets/MsgBox.h"
#include "schedules/Apri.h"
#include "surebet/FormBet.h"

#include "support/TestEnv.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTest>

#include <gtest/gtest.h>

namespace {

void attendi(int ms) {
  QElapsedTimer t;
  t.start();
  while (t.elapsed() < ms) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    QTest::qWait(10);
  }
}

}  // namespace

TEST(EndToEnd, RunCommandUnderXvfbOpensTodaysScheduleWithPredictions) {
  const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("xvfb-run"));
  if (xvfb.isEmpty()) GTEST_SKIP() << "xvfb-run is not installed";
  const QString dir = QCoreApplication::applicationDirPath();
  const QString launcher = dir + "/../tools/vmx-localserver";
  ASSERT_TRUE(QFileInfo(launcher).isExecutable()) << qPrintable(launcher);
  const QString shot = QDir::cleanPath(dir + "/../screenshots/main.png");
  QDir().mkpath(QFileInfo(shot).absolutePath());
  QFile::remove(shot);
  const QString shotBet = QFileInfo(shot).absolutePath() + "/FormBet.png";
  QFile::remove(shotBet);

  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("VMX_E2E_SCREENSHOT", shot);
  env.insert("VMX_E2E_CONFIG", testenv::root() + "/config");
  env.insert("QT_QPA_PLATFORM", "xcb");
  QProcess p;
  p.setProcessEnvironment(env);
  p.setProcessChannelMode(QProcess::MergedChannels);
  p.start(xvfb, {"-a", "-s", "-screen 0 1280x1024x24", launcher, "--port", "0", "--championships", "6",
                 "--update-at-start", "--launch", QCoreApplication::applicationFilePath(),
                 "--gtest_filter=EndToEndProgram.*"});
  ASSERT_TRUE(p.waitForFinished(600000));
  const QString out = QString::fromLocal8Bit(p.readAll());
  EXPECT_EQ(p.exitCode(), 0) << qPrintable(out);
  EXPECT_TRUE(out.contains("[  PASSED  ] 1 test")) << qPrintable(out);
  const QImage img(shot);
  ASSERT_FALSE(img.isNull()) << qPrintable(shot);
  EXPECT_GE(img.width(), 1000);
  const QImage bet(shotBet);
  ASSERT_FALSE(bet.isNull()) << qPrintable(shotBet);
  EXPECT_EQ(bet.size(), QSize(544, 534));
}

// The program side, run by the test above through the launcher.
TEST(EndToEndProgram, TodaysScheduleOnTheBoard) {
  const QString shot = qEnvironmentVariable("VMX_E2E_SCREENSHOT");
  if (shot.isEmpty()) GTEST_SKIP() << "run by EndToEnd under Xvfb";
  // The settings the launcher wrote: the server's address and the update at start.
  const QString launched = qEnvironmentVariable("VMX_E2E_CONFIG") + "/velmorandixtesk/configvmx.ini";
  QDir().mkpath(QFileInfo(File_Ini()).absolutePath());
  ASSERT_TRUE(QFile::copy(launched, File_Ini())) << qPrintable(launched);

  msgbox_hook::install();
  ASSERT_TRUE(Main_Con_Nome("velmorandixtesk"));
  auto* f = static_cast<Form1*>(Finestre::Caricata("Form1"));
  ASSERT_NE(f, nullptr);
  attendi(500);
  QStringList boxes;
  for (const MsgRecord& r : msgbox_hook::recorded()) boxes << r.text;
  EXPECT_TRUE(boxes.isEmpty()) << qPrintable(boxes.join("\n"));

  // Open: the open panel slides in with today chosen; tick today's championships and open them.
  QTest::mouseClick(f->P_Apri, Qt::LeftButton);
  attendi(300);
  Apri* apri = f->Apri1;
  ASSERT_GT(apri->List_PaliNaz->count(), 0) << "no schedule for today";
  for (int i = 0; i < apri->List_PaliNaz->count(); ++i) apri->List_PaliNaz->item(i)->setCheckState(Qt::Checked);
  QTest::mouseClick(apri->P_Apri_Pali, Qt::LeftButton);
  attendi(500);

  FlexGrid* g = f->MSFlexGrid1;
  ASSERT_GT(g->rows(), 2);
  int valutate = 0;
  for (int r = 1; r < g->rows(); ++r) {
    EXPECT_FALSE(g->textMatrix(r, 1).trimmed().isEmpty()) << r;
    EXPECT_FALSE(g->textMatrix(r, 14).isEmpty()) << r;
    if (!g->textMatrix(r, 4).isEmpty() && g->textMatrix(r, 4) != "-") ++valutate;
  }
  EXPECT_GT(valutate, 0);

  // Two odds into the slip.
  g->setTopRow(1);
  attendi(100);
  for (auto [r, c] : {std::pair{1, 14}, std::pair{2, 18}}) {
    const QRect cella = g->cellRect(r, c);
    ASSERT_FALSE(cella.isEmpty());
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, cella.center());
    attendi(300);
  }
  EXPECT_EQ(f->ContaQuo(), 2);
  attendi(500);

  const QImage img = f->grab().toImage();
  ASSERT_TRUE(img.save(shot)) << qPrintable(shot);

  // The surebet calculator from the toolbar, with a three-way and a two-way surebet worked out.
  QTest::mouseClick(f->P_SureBet, Qt::LeftButton);
  attendi(300);
  auto* bet = qobject_cast<FormBet*>(Finestre::Caricata("FormBet"));
  ASSERT_NE(bet, nullptr);
  EXPECT_TRUE(bet->isVisible());
  for (auto [box, odd] : {std::pair{bet->TextQ1, "2.10"}, std::pair{bet->TextQX, "3.60"}, std::pair{bet->TextQ2, "4.50"},
                          std::pair{bet->Text_Ev1, "2.20"}, std::pair{bet->Text_Ev2, "2.10"}})
    QTest::keyClicks(box, odd);
  QTest::mouseClick(bet->Command1, Qt::LeftButton);
  QTest::mouseClick(bet->Command2, Qt::LeftButton);
  attendi(300);
  EXPECT_EQ(bet->LabelRicavo1->text(), QString::fromUtf8("€ 102,44"));
  EXPECT_EQ(bet->LabelE_Utilepc1->text(), "7,44%");
  ASSERT_TRUE(bet->grab().toImage().save(QFileInfo(shot).absolutePath() + "/FormBet.png"));
  f->close();
  msgbox_hook::uninstall();
}
