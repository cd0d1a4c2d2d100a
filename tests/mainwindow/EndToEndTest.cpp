// End to end under a virtual X display: the run command's launcher starts the local data server,
// points the settings at it with the update at start on, and runs the program's start-up (here
// inside this test program, so that it can drive the real windows as a newcomer would): the
// splash downloads data and schedules, the main window opens, today's schedule is opened from
// the open panel, predictions fill the board and two odds go into the slip; the toolbar opens the
// surebet calculator beside it, the print button the print preview on the board and the slip,
// then the live-score window, where goals come in (the server's live clock runs fast); the
// analysis tabs of a match are clicked one by one; last, a filter narrows the board. Screenshots
// of the main window, the open panel, the save window, the archive page, the calculator, the
// print preview, the live window, the championship statistics, the automatic systems and the
// filter panel are saved in the build folder for review (build-test/screenshots/main.png,
// Apri.png, FormSalva.png, Archivio.png, FormBet.png, FormStampa.png, FormRisultati.png,
// Form2.png, FormSistemi.png, FiltroDati.png, Form1-tab-<name>.png for each analysis tab, and
// Form1-1024.png).
#include "archive/Salvati.h"
#include "archive/widgets/ArchivioPronostici.h"
#include "archive/widgets/FormSalva.h"
#include "controls/Pannelli.h"
#include "controls/Pulsantex.h"
#include "core/Connections.h"
#include "core/Globals.h"
#include "core/Settings.h"
#include "filters/panel/FiltroDati.h"
#include "analysis/Incontri.h"
#include "analysis/SchedeAnalisi.h"
#include "mainwindow/Avvio.h"
#include "mainwindow/Finestre.h"
#include "mainwindow/Form1.h"
#include "mainwindow/Schedina.h"
#include "mainwindow/printing/FormStampa.h"
#include "platform/widgets/FlexGrid.h"
#include "platform/widgets/MsgBox.h"
#include "live/window/FormRisultati.h"
#include "schedules/Apri.h"
#include "statistics/widgets/Form2.h"
#include "controls/Selettori.h"
#include "surebet/FormBet.h"
#include "systems/window/FormSistemi.h"
#include "systems/window/VisualizzaSistema.h"

#include "support/Captions.h"
#include "support/TestEnv.h"

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Lets window events run until `fatto` holds, for at most `ms`; tells whether it held.
template <class Condizione>
bool attendiChe(Condizione fatto, int ms = 20000) {
  return QTest::qWaitFor(fatto, ms);
}

int righeValutate(const FlexGrid* g) {
  int n = 0;
  for (int r = 1; r < g->rows(); ++r)
    if (!g->textMatrix(r, 4).isEmpty() && g->textMatrix(r, 4) != "-") ++n;
  return n;
}

// Saves the modal window a click opens, once it has shown for a moment, then closes it with
// Escape as a user would; tells the window's object name ("" when none came up).
QString salvaFinestraModale(const std::function<void()>& apri, const QString& cartella) {
  QString nome;
  QTimer guarda;
  guarda.setInterval(50);
  QObject::connect(&guarda, &QTimer::timeout, [&] {
    QWidget* w = QApplication::activeModalWidget();
    if (!w || !w->isVisible()) return;
    guarda.stop();
    QTimer::singleShot(400, w, [&, w] {
      nome = w->objectName();
      w->grab().toImage().save(cartella + "/" + nome + ".png");
      QTest::keyClick(w, Qt::Key_Escape);
    });
  });
  guarda.start();
  apri();
  guarda.stop();
  return nome;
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
  const QString shotStampa = QFileInfo(shot).absolutePath() + "/FormStampa.png";
  QFile::remove(shotStampa);
  const QString shotLive = QFileInfo(shot).absolutePath() + "/FormRisultati.png";
  QFile::remove(shotLive);
  const QString shotStat = QFileInfo(shot).absolutePath() + "/Form2.png";
  QFile::remove(shotStat);
  for (const char* scheda :
       {"Principale", "Analisi", "Tabellone", "GraficoVF", "Confronto", "Forma"})
    QFile::remove(QFileInfo(shot).absolutePath() + "/Form1-tab-" + scheda + ".png");
  QFile::remove(QFileInfo(shot).absolutePath() + "/Form1-1024.png");
  const QStringList finestre = {"frmSplash", "FormUpdate", "FormImpostazioni"};
  for (const QString& nome : finestre)
    QFile::remove(QFileInfo(shot).absolutePath() + "/" + nome + ".png");

  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("VMX_E2E_SCREENSHOT", shot);
  env.insert("VMX_E2E_CONFIG", testenv::root() + "/config");
  env.insert("QT_QPA_PLATFORM", "xcb");
  QProcess p;
  p.setProcessEnvironment(env);
  p.setProcessChannelMode(QProcess::MergedChannels);
  p.start(xvfb, {"-a", "-s", "-screen 0 1280x1024x24", launcher, "--port", "0", "--championships", "6",
                 "--update-at-start", "--live-from", "12:25", "--live-speed", "300", "--live-refresh", "1", "--launch", QCoreApplication::applicationFilePath(),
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
  const QImage stampa(shotStampa);
  ASSERT_FALSE(stampa.isNull()) << qPrintable(shotStampa);
  EXPECT_EQ(stampa.size(), QSize(599, 496));
  EXPECT_FALSE(QImage(shotLive).isNull()) << qPrintable(shotLive);
  EXPECT_FALSE(QImage(shotStat).isNull()) << qPrintable(shotStat);
  for (const char* scheda :
       {"Principale", "Analisi", "Tabellone", "GraficoVF", "Confronto", "Forma"}) {
    const QString file = QFileInfo(shot).absolutePath() + "/Form1-tab-" + scheda + ".png";
    EXPECT_FALSE(QImage(file).isNull()) << qPrintable(file);
  }
  EXPECT_EQ(QImage(QFileInfo(shot).absolutePath() + "/Form1-1024.png").height(), 1024 - 38);
  for (const QString& nome : finestre) {
    const QString file = QFileInfo(shot).absolutePath() + "/" + nome + ".png";
    EXPECT_FALSE(QImage(file).isNull()) << qPrintable(file);
  }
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
  // The splash, while the start-up downloads behind it (frmSplash.png beside main.png).
  bool splashSalvato = false;
  QTimer guardaSplash;
  guardaSplash.setInterval(50);
  QObject::connect(&guardaSplash, &QTimer::timeout, [&] {
    QWidget* s = Finestre::Caricata("frmSplash");
    if (!s || !s->isVisible() || splashSalvato) return;
    splashSalvato = s->grab().toImage().save(QFileInfo(shot).absolutePath() + "/frmSplash.png");
  });
  guardaSplash.start();
  ASSERT_TRUE(Main_Con_Nome("velmorandixtesk"));
  guardaSplash.stop();
  EXPECT_TRUE(splashSalvato);
  auto* f = static_cast<Form1*>(Finestre::Caricata("Form1"));
  ASSERT_NE(f, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(f));
  QCoreApplication::sendPostedEvents();
  QCoreApplication::processEvents();
  QStringList boxes;
  for (const MsgRecord& r : msgbox_hook::recorded()) boxes << r.text;
  EXPECT_TRUE(boxes.isEmpty()) << qPrintable(boxes.join("\n"));

  // Open: the open panel slides in with today chosen; tick today's championships and open them.
  QTest::mouseClick(f->P_Apri, Qt::LeftButton);
  Apri* apri = f->Apri1;
  ASSERT_TRUE(attendiChe([&] { return panelTag(apri) == "SOTTOAPERTO"; })) << qPrintable(panelTag(apri));
  ASSERT_GT(apri->List_PaliNaz->count(), 0) << "no schedule for today";
  for (int i = 0; i < apri->List_PaliNaz->count(); ++i) apri->List_PaliNaz->setCheckState(i, Qt::Checked);
  // The main window with the open panel in, for review (Apri.png beside main.png).
  ASSERT_TRUE(f->grab().toImage().save(QFileInfo(shot).absolutePath() + "/Apri.png"));
  QTest::mouseClick(apri->P_Apri_Pali, Qt::LeftButton);

  FlexGrid* g = f->MSFlexGrid1;
  EXPECT_TRUE(attendiChe([&] { return g->rows() > 2 && righeValutate(g) > 0; }));
  ASSERT_GT(g->rows(), 2);
  for (int r = 1; r < g->rows(); ++r) {
    EXPECT_FALSE(g->textMatrix(r, 1).trimmed().isEmpty()) << r;
    EXPECT_FALSE(g->textMatrix(r, 14).isEmpty()) << r;
  }
  EXPECT_GT(righeValutate(g), 0);

  // Two odds into the slip, which slides open below the board.
  g->setTopRow(1);
  int giocate = 0;
  for (auto [r, c] : {std::pair{1, 14}, std::pair{2, 18}}) {
    const QRect cella = g->cellRect(r, c);
    ASSERT_FALSE(cella.isEmpty());
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, cella.center());
    ++giocate;
    EXPECT_TRUE(attendiChe([&] { return f->ContaQuo() == giocate; })) << f->ContaQuo();
  }
  EXPECT_EQ(f->ContaQuo(), 2);
  EXPECT_TRUE(attendiChe([&] { return panelTag(f->PictureQuote) == "SOTTOAPERTO"; }))
      << qPrintable(panelTag(f->PictureQuote));

  // On a real display too every caption of the window, the open panel and the slip has room.
  QStringList tagliati = testenv::cutCaptions(f);
  tagliati += testenv::cutCaptions(f->Apri1);
  tagliati += testenv::cutCaptions(f->PictureQuote);
  tagliati.removeDuplicates();
  EXPECT_TRUE(tagliati.isEmpty()) << qPrintable(tagliati.join("\n"));

  const QImage img = f->grab().toImage();
  ASSERT_TRUE(img.save(shot)) << qPrintable(shot);

  // The print preview from the toolbar: modal, on the bets of the slip since it holds some; the
  // board's preview beside it. Looked at and closed from inside its own event loop.
  bool vista = false;
  QTimer guarda;
  guarda.setInterval(50);
  QObject::connect(&guarda, &QTimer::timeout, [&] {
    auto* st = f->findChild<FormStampa*>();
    if (!st || !st->isVisible() || vista) return;
    vista = true;
    guarda.stop();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(st));
    EXPECT_EQ(st->sceltaCorrente(), 1);
    EXPECT_EQ(st->Label1->text(), "Pagine: 1");
    EXPECT_EQ(st->documento().PageCount(), 1);
    EXPECT_FALSE(st->picPreview->immagine().isNull());
    const QStringList tagliatiStampa = testenv::cutCaptions(st);
    EXPECT_TRUE(tagliatiStampa.isEmpty()) << qPrintable(tagliatiStampa.join("\n"));
    EXPECT_TRUE(st->grab().toImage().save(QFileInfo(shot).absolutePath() + "/FormStampa.png"));
    QTest::mouseClick(st->P_Annulla, Qt::LeftButton);
  });
  guarda.start();
  QTest::mouseClick(f->P_Stampa, Qt::LeftButton);
  EXPECT_TRUE(vista);

  // The save window from the toolbar (modal: looked at from inside its own loop), then Cancel.
  QStringList salvaTagliati;
  bool vistaSalva = false;
  QTimer guardaSalva;
  QObject::connect(&guardaSalva, &QTimer::timeout, [&] {
    auto* w = qobject_cast<FormSalva*>(QApplication::activeModalWidget());
    if (!w || !w->isVisible()) return;
    guardaSalva.stop();
    salvaTagliati = testenv::cutCaptions(w);
    vistaSalva = w->grab().toImage().save(QFileInfo(shot).absolutePath() + "/FormSalva.png");
    w->P_Annulla_Click();
  });
  guardaSalva.start(50);
  QTest::mouseClick(f->P_Salva, Qt::LeftButton);
  EXPECT_TRUE(vistaSalva);
  EXPECT_TRUE(salvaTagliati.isEmpty()) << qPrintable(salvaTagliati.join("\n"));

  // The board saved into the archive; the open panel's archive page lists it.
  BoardStore tavola;
  for (int r = 1; r < g->rows(); ++r) {
    RigaBoard x;
    for (int c = 0; c < board_col::Colonne; ++c) x.setCella(c, g->textMatrix(r, c));
    tavola.append(x);
  }
  Salva_Pronostico_Archivio(Db_Main(), tavola, SchedinaStore(), true, {"2015/07/12", 3}, "E2E");
  QTest::mouseClick(f->P_Apri, Qt::LeftButton);
  ASSERT_TRUE(attendiChe([&] { return panelTag(apri) == "SOTTOAPERTO"; })) << qPrintable(panelTag(apri));
  apri->SSActiveTabs1->setCurrentIndex(1);
  ASSERT_EQ(f->Archivio->MSFlexGrid1->rows(), 2);
  EXPECT_EQ(f->Archivio->MSFlexGrid1->textMatrix(1, 1), "12/07/2015");
  EXPECT_EQ(f->Archivio->TreeView1->topLevelItem(0)->text(0), "2015");
  QStringList archivioTagliati = testenv::cutCaptions(apri);
  EXPECT_TRUE(archivioTagliati.isEmpty()) << qPrintable(archivioTagliati.join("\n"));
  ASSERT_TRUE(f->grab().toImage().save(QFileInfo(shot).absolutePath() + "/Archivio.png"));

  // The surebet calculator from the toolbar, with a three-way and a two-way surebet worked out.
  QTest::mouseClick(f->P_SureBet, Qt::LeftButton);
  FormBet* bet = nullptr;
  ASSERT_TRUE(attendiChe([&] {
    bet = qobject_cast<FormBet*>(Finestre::Caricata("FormBet"));
    return bet && bet->isVisible();
  }));
  for (auto [box, odd] : {std::pair{bet->TextQ1, "2.10"}, std::pair{bet->TextQX, "3.60"}, std::pair{bet->TextQ2, "4.50"},
                          std::pair{bet->Text_Ev1, "2.20"}, std::pair{bet->Text_Ev2, "2.10"}})
    QTest::keyClicks(box, odd);
  QTest::mouseClick(bet->Command1, Qt::LeftButton);
  QTest::mouseClick(bet->Command2, Qt::LeftButton);
  EXPECT_TRUE(attendiChe([&] { return bet->LabelRicavo1->text() == QString::fromUtf8("€ 102,44"); }))
      << qPrintable(bet->LabelRicavo1->text());
  EXPECT_EQ(bet->LabelE_Utilepc1->text(), "7,44%");
  ASSERT_TRUE(bet->grab().toImage().save(QFileInfo(shot).absolutePath() + "/FormBet.png"));

  // The live-score window from the toolbar: today's matches, and goals marked as they come in.
  QTest::mouseClick(f->P_Risultati, Qt::LeftButton);
  FormRisultati* live = nullptr;
  ASSERT_TRUE(attendiChe([&] {
    live = qobject_cast<FormRisultati*>(Finestre::Caricata("FormRisultati"));
    return live && live->isVisible() && live->risposteGestite() >= 1;
  }));
  auto golMarcato = [&] {
    for (int r = 1; r < live->GridLive->rows(); ++r)
      if (!live->GridLive->textMatrix(r, 9).isEmpty()) return true;
    return false;
  };
  EXPECT_TRUE(attendiChe(golMarcato, 150000));
  EXPECT_GT(live->partiteMostrate(), 0);
  ASSERT_TRUE(live->grab().toImage().save(QFileInfo(shot).absolutePath() + "/FormRisultati.png"));
  live->close();
  // The championship statistics from the toolbar, once its first fill has ended.
  QTest::mouseClick(f->P_TabCal, Qt::LeftButton);
  Form2* stat = nullptr;
  ASSERT_TRUE(attendiChe([&] {
    stat = qobject_cast<Form2*>(Finestre::Caricata("Form2"));
    return stat && stat->Tag == "ZZ";
  }));
  EXPECT_GT(stat->GridNaz->rows(), 2);
  EXPECT_TRUE(msgbox_hook::recorded().empty());
  ASSERT_TRUE(stat->grab().toImage().save(QFileInfo(shot).absolutePath() + "/Form2.png"));

  // The automatic systems from the toolbar: systems of two single signs over today's schedule,
  // the first listed one shown in the viewer (FormSistemi.png).
  QTest::mouseClick(f->P_Giocate_Auto, Qt::LeftButton);
  FormSistemi* sis = nullptr;
  ASSERT_TRUE(attendiChe([&] {
    sis = qobject_cast<FormSistemi*>(Finestre::Caricata("FormSistemi"));
    return sis && sis->isVisible();
  }));
  QTest::mouseClick(sis->Selettori[0]->LabelEv(2), Qt::LeftButton);
  QTest::mouseClick(sis->Command2, Qt::LeftButton);
  ASSERT_GT(sis->GridSis->rows(), 1);
  {
    const QRect cella = sis->GridSis->cellRect(1, 0);
    QTest::mousePress(sis->GridSis->viewport(), Qt::LeftButton, Qt::NoModifier, cella.center());
    QTest::mouseRelease(sis->GridSis->viewport(), Qt::LeftButton, Qt::NoModifier, cella.center());
  }
  EXPECT_TRUE(sis->VisualizzaSistema1->isVisible());
  EXPECT_TRUE(msgbox_hook::recorded().empty());
  const QStringList tagliatiSistemi = testenv::cutCaptions(sis);
  EXPECT_TRUE(tagliatiSistemi.isEmpty()) << qPrintable(tagliatiSistemi.join("\n"));
  ASSERT_TRUE(sis->grab().toImage().save(QFileInfo(shot).absolutePath() + "/FormSistemi.png"));
  sis->close();

  // The analysis tabs: a press on a match slides them in; each tab, clicked as a user does, loads
  // for that match (Form1-tab-<name>.png beside main.png).
  g->setTopRow(1);
  QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->cellRect(2, 1).center());
  ASSERT_TRUE(attendiChe([&] { return panelTag(f->SSActiveTabs1) == "SOTTOAPERTO"; }))
      << qPrintable(panelTag(f->SSActiveTabs1));
  msgbox_hook::clear();
  const char* schede[] = {"Principale", "Analisi", "Tabellone", "GraficoVF", "Confronto", "Forma"};
  QTabBar* barra = f->SSActiveTabs1->tabBar();
  for (int i = 5; i >= 0; --i) {
    QTest::mouseClick(barra, Qt::LeftButton, {}, barra->tabRect(i).center());
    EXPECT_EQ(f->SSActiveTabs1->currentIndex(), i);
    QCoreApplication::processEvents();
    ASSERT_TRUE(f->grab().toImage().save(QFileInfo(shot).absolutePath() + "/Form1-tab-" +
                                         schede[i] + ".png"));
  }
  // On this 1024-pixel screen every tab shows its page whole, without scrolling (Form1-1024.png).
  for (int i = 0; i < f->SSActiveTabs1->count(); ++i) {
    auto* area = qobject_cast<QScrollArea*>(f->SSActiveTabs1->widget(i));
    ASSERT_NE(area, nullptr);
    f->SSActiveTabs1->setCurrentIndex(i);
    QCoreApplication::processEvents();
    EXPECT_FALSE(area->verticalScrollBar()->isVisible()) << schede[i];
    EXPECT_FALSE(area->horizontalScrollBar()->isVisible()) << schede[i];
  }
  f->SSActiveTabs1->setCurrentIndex(0);
  QCoreApplication::processEvents();
  ASSERT_EQ(f->height(), 1024 - 38);
  ASSERT_TRUE(f->grab().toImage().save(QFileInfo(shot).absolutePath() + "/Form1-1024.png"));
  // Both match lists name their team and list its matches.
  for (Incontri* lista : {f->Schede->Incontri1.data(), f->Schede->Incontri2.data()}) {
    ASSERT_NE(lista, nullptr);
    EXPECT_NE(lista->Label_Sq->text(), "-");
    EXPECT_GT(lista->MSFlexGrid1->rows(), 1);
  }
  EXPECT_EQ(f->Schede->Label30[1]->text(), g->textMatrix(2, 2).trimmed());
  QStringList boxSchede;
  for (const MsgRecord& r : msgbox_hook::recorded()) boxSchede << r.text;
  EXPECT_TRUE(boxSchede.isEmpty()) << qPrintable(boxSchede.join("\n"));
  const QStringList tagliatiSchede = testenv::cutCaptions(f->SSActiveTabs1);
  EXPECT_TRUE(tagliatiSchede.isEmpty()) << qPrintable(tagliatiSchede.join("\n"));

  // The filter: the lower bar's button slides its panel in; "1%" above 40 leaves on the board only
  // the matches above it, and empties the slip (FiltroDati.png beside main.png).
  QTest::mouseClick(f->P_Filtro, Qt::LeftButton);
  FiltroDati* filtro = f->FiltroDati1;
  ASSERT_TRUE(attendiChe([&] { return panelTag(filtro) == "SOTTOAPERTO"; }))
      << qPrintable(panelTag(filtro));
  const int prima = g->rows();
  msgbox_hook::clear();
  QTest::mouseClick(filtro->QuiloSel1[1]->LabelEv(2), Qt::LeftButton);
  QTest::keyClicks(filtro->Combo1[1]->lineEdit(), "40");
  QTest::mouseClick(filtro->Command_AddElab, Qt::LeftButton);
  EXPECT_EQ(filtro->GridListaF->rows(), 1);
  QStringList boxFiltro;
  for (const MsgRecord& r : msgbox_hook::recorded()) boxFiltro << r.text;
  EXPECT_TRUE(boxFiltro.isEmpty()) << qPrintable(boxFiltro.join("\n"));
  EXPECT_GT(g->rows(), 1);
  EXPECT_LT(g->rows(), prima);
  EXPECT_TRUE(g->redraw());
  for (int r = 1; r < g->rows(); ++r) EXPECT_GT(g->textMatrix(r, 4).toInt(), 40) << r;
  EXPECT_EQ(f->ContaQuo(), 0);
  const QStringList tagliatiFiltro = testenv::cutCaptions(filtro);
  EXPECT_TRUE(tagliatiFiltro.isEmpty()) << qPrintable(tagliatiFiltro.join("\n"));
  ASSERT_TRUE(f->grab().toImage().save(QFileInfo(shot).absolutePath() + "/FiltroDati.png"));

  // The update window and the settings, each opened from the main window and closed with Escape;
  // the main window answers again after each (FormUpdate.png, FormImpostazioni.png).
  const QString cartella = QFileInfo(shot).absolutePath();
  EXPECT_EQ(
      salvaFinestraModale([&] { QTest::mouseClick(f->P_Aggiorna, Qt::LeftButton); }, cartella),
      "FormUpdate");
  EXPECT_EQ(salvaFinestraModale([&] { f->Picture14_Click(); }, cartella), "FormImpostazioni");
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  const int primaRiga = g->rows();
  QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->cellRect(1, 1).center());
  EXPECT_EQ(g->rows(), primaRiga);
  EXPECT_TRUE(g->isEnabled());
  f->close();
  msgbox_hook::uninstall();
}
