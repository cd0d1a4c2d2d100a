// End to end under a virtual X display: the run command's launcher starts the local data server,
// points the settings at it with the update at start on, and runs the program's start-up (here
// inside this test program, so that it can drive the real windows as a newcomer would): the
// splash downloads data and schedules, the main window opens, today's schedule is opened from
// the open panel, predictions fill the board and two odds go into the slip; the toolbar opens the
// print preview (and Qt's print dialog over it), the save window, the archive page, the surebet
// calculator, the live-score window (goals come in: the server's live clock runs fast), the
// championship statistics and the automatic systems; the analysis tabs of a match are clicked
// one by one; a filter narrows the board; the update and settings windows open and close.
// Then the language is changed in the settings window, the program starts anew in the same
// process (the launcher's server stays with it) and walks the same windows in the other
// language. Two screens: 1280 x 1024 (the whole road in Italian, its checks, then English) and
// 1366 x 768 (English, then Italian). The screenshots of each walk are kept for review in
// build-test/screenshots/<language>-<screen width>/ (it-1280, en-1280, en-1366, it-1366): main.png,
// frmSplash.png, Apri.png, FormStampa.png, QPrintDialog.png, FormSalva.png, Archivio.png,
// FormBet.png, FormRisultati.png, Form2.png, FormSistemi.png, Form1-tab-<name>.png for each
// analysis tab, Form1-<screen height>.png, FiltroDati.png, FormUpdate.png, FormImpostazioni.png.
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
#include "platform/UserSettings.h"
#include "update/FormImpostazioni.h"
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
#include <QGuiApplication>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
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

// One walk through the windows: where its screenshots go, whether it is the whole road with all
// its checks (or the windows only). A caption that does not fit fails it, in either language and
// on either screen; it is also listed in the output ("E2E-CUT") for review.
struct Percorso {
  QString cartella;
  bool completo = false;
  bool italiano = true;
  void tagli(const char* finestra, QStringList tagliati) const {
    tagliati.removeDuplicates();
    if (!tagliati.isEmpty())
      std::printf("E2E-CUT %s %s: %s\n", qPrintable(QFileInfo(cartella).fileName()), finestra,
                  qPrintable(tagliati.join(" | ")));
    EXPECT_TRUE(tagliati.isEmpty()) << finestra << "\n" << qPrintable(tagliati.join("\n"));
  }
};

// Saves the modal window a click opens, once it has shown for a moment, then closes it with
// Escape as a user would (pressed again until it goes); tells the window's object name (its class
// name when it has none; "" when none came up).
QString salvaFinestraModale(const std::function<void()>& apri, const Percorso& p) {
  QString nome;
  QTimer guarda;
  guarda.setInterval(50);
  QObject::connect(&guarda, &QTimer::timeout, [&] {
    QWidget* w = QApplication::activeModalWidget();
    if (!w || !w->isVisible()) return;
    guarda.stop();
    QTimer::singleShot(400, w, [&, w] {
      nome = w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className())
                                       : w->objectName();
      p.tagli(qPrintable(nome), testenv::cutCaptions(w));
      w->grab().toImage().save(p.cartella + "/" + nome + ".png");
      // Escape, again while the window is still busy (the update window answers it only once
      // its checks with the server are over).
      auto* esc = new QTimer(w);
      QObject::connect(esc, &QTimer::timeout, w, [w, esc] {
        if (w->isVisible())
          QTest::keyClick(w, Qt::Key_Escape);
        else
          esc->deleteLater();
      });
      esc->start(300);
      QTest::keyClick(w, Qt::Key_Escape);
    });
  });
  guarda.start();
  apri();
  guarda.stop();
  return nome;
}

}  // namespace

namespace {

// The parent side: the launcher under Xvfb on a screen of `schermo`, the program side starting in
// `prima` (1040 or 9) and walking again after the language change; returns the launcher's output.
QString lanciaSottoXvfb(const QSize& schermo, int prima, bool completo) {
  const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("xvfb-run"));
  const QString dir = QCoreApplication::applicationDirPath();
  const QString launcher = dir + "/../tools/vmx-localserver";
  EXPECT_TRUE(QFileInfo(launcher).isExecutable()) << qPrintable(launcher);
  const QString cartella = QDir::cleanPath(dir + "/../screenshots");
  const int dopo = prima == 9 ? 1040 : 9;
  for (int lingua : {prima, dopo})
    QDir(cartella + "/" + (lingua == 9 ? "en-" : "it-") + QString::number(schermo.width()))
        .removeRecursively();

  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("VMX_E2E_SHOTS", cartella);
  env.insert("VMX_E2E_HOME", testenv::root());
  env.insert("VMX_E2E_LANG", QString::number(prima));
  env.insert("VMX_E2E_NEXT_LANG", QString::number(dopo));
  env.insert("VMX_E2E_WHOLE", completo ? "1" : "0");
  env.insert("QT_QPA_PLATFORM", "xcb");
  QProcess p;
  p.setProcessEnvironment(env);
  p.setProcessChannelMode(QProcess::MergedChannels);
  p.start(xvfb, {"-a", "-s",
                 QStringLiteral("-screen 0 %1x%2x24").arg(schermo.width()).arg(schermo.height()),
                 launcher, "--port", "0", "--championships", "6", "--update-at-start",
                 "--live-from", "12:25", "--live-speed", "300", "--live-refresh", "1", "--launch",
                 QCoreApplication::applicationFilePath(),
                 "--gtest_filter=EndToEndProgram.TodaysScheduleOnTheBoard"});
  EXPECT_TRUE(p.waitForFinished(600000));
  const QString out = QString::fromLocal8Bit(p.readAll());
  EXPECT_EQ(p.exitCode(), 0) << qPrintable(out);
  // The first walk never ends its test: the program starts anew in the same process, where the
  // second walk runs to its end under the same launcher, and so with the same server.
  EXPECT_TRUE(out.contains("EndToEndProgram.AfterTheLanguageChange")) << qPrintable(out);
  EXPECT_TRUE(out.contains("[  PASSED  ] 1 test")) << qPrintable(out);
  EXPECT_FALSE(out.contains("[  FAILED  ]")) << qPrintable(out);
  for (int lingua : {prima, dopo}) {
    const QString walk =
        cartella + "/" + (lingua == 9 ? "en-" : "it-") + QString::number(schermo.width());
    for (const char* nome : {"frmSplash",
                             "Apri",
                             "main",
                             "FormStampa",
                             "QPrintDialog",
                             "FormSalva",
                             "Archivio",
                             "FormBet",
                             "FormRisultati",
                             "Form2",
                             "FormSistemi",
                             "Form1-tab-Principale",
                             "Form1-tab-Analisi",
                             "Form1-tab-Tabellone",
                             "Form1-tab-GraficoVF",
                             "Form1-tab-Confronto",
                             "Form1-tab-Forma",
                             "FiltroDati",
                             "FormUpdate",
                             "FormImpostazioni"}) {
      const QString file = walk + "/" + nome + ".png";
      EXPECT_FALSE(QImage(file).isNull()) << qPrintable(file);
    }
    EXPECT_EQ(QImage(walk + "/Form1-" + QString::number(schermo.height()) + ".png").height(),
              schermo.height() - 38)
        << qPrintable(walk);
  }
  return out;
}

}  // namespace

// 1280 x 1024: the whole road in Italian with all its checks, then the windows in English.
TEST(EndToEnd, RunCommandUnderXvfbOpensTodaysScheduleWithPredictions) {
  if (QStandardPaths::findExecutable(QStringLiteral("xvfb-run")).isEmpty())
    GTEST_SKIP() << "xvfb-run is not installed";
  lanciaSottoXvfb(QSize(1280, 1024), 1040, true);
  const QString it =
      QDir::cleanPath(QCoreApplication::applicationDirPath() + "/../screenshots/it-1280");
  EXPECT_GE(QImage(it + "/main.png").width(), 1000);
  EXPECT_EQ(QImage(it + "/FormBet.png").size(), QSize(544, 534));
  EXPECT_EQ(QImage(it + "/FormStampa.png").size(), QSize(599, 496));
}

// 1366 x 768, a laptop's screen: the windows in English, then in Italian.
TEST(EndToEnd, OnALaptopScreenInEnglishThenItalian) {
  if (QStandardPaths::findExecutable(QStringLiteral("xvfb-run")).isEmpty())
    GTEST_SKIP() << "xvfb-run is not installed";
  lanciaSottoXvfb(QSize(1366, 768), 9, false);
}

namespace {

// The program side keeps its settings and databases in the folders of the test that launched it
// (the launcher wrote the server's address there), so that the run started anew after the
// language change finds what the first run downloaded and the language it stored.
bool usaCartelleDelLancio() {
  const QString casa = qEnvironmentVariable("VMX_E2E_HOME");
  if (casa.isEmpty()) return false;
  setenv("XDG_CONFIG_HOME", QFile::encodeName(casa + "/config").constData(), 1);
  setenv("XDG_DATA_HOME", QFile::encodeName(casa + "/data").constData(), 1);
  return true;
}

Percorso percorsoIn(int lingua, bool completo) {
  Percorso p;
  p.italiano = lingua != 9;
  p.completo = completo;
  const QSize schermo = QGuiApplication::primaryScreen()->size();
  p.cartella = qEnvironmentVariable("VMX_E2E_SHOTS") + "/" + (p.italiano ? "it-" : "en-") +
               QString::number(schermo.width());
  QDir().mkpath(p.cartella);
  return p;
}

// Start-up as the program does it, the splash saved while it downloads (frmSplash.png).
Form1* avvia(const Percorso& p) {
  msgbox_hook::install();
  bool splashSalvato = false;
  QTimer guardaSplash;
  guardaSplash.setInterval(50);
  QObject::connect(&guardaSplash, &QTimer::timeout, [&] {
    QWidget* s = Finestre::Caricata("frmSplash");
    if (!s || !s->isVisible() || splashSalvato) return;
    splashSalvato = s->grab().toImage().save(p.cartella + "/frmSplash.png");
  });
  guardaSplash.start();
  const bool avviato = Main_Con_Nome("velmorandixtesk");
  guardaSplash.stop();
  EXPECT_TRUE(avviato);
  EXPECT_TRUE(splashSalvato);
  auto* f = static_cast<Form1*>(Finestre::Caricata("Form1"));
  if (!f) return nullptr;
  EXPECT_TRUE(QTest::qWaitForWindowExposed(f));
  QCoreApplication::sendPostedEvents();
  QCoreApplication::processEvents();
  QStringList boxes;
  for (const MsgRecord& r : msgbox_hook::recorded()) boxes << r.text;
  EXPECT_TRUE(boxes.isEmpty()) << qPrintable(boxes.join("\n"));
  return f;
}

// The walk through the windows, as a user goes.
void percorri(Form1* f, const Percorso& p) {
  // Open: the open panel slides in with today chosen; tick today's championships and open them.
  QTest::mouseClick(f->P_Apri, Qt::LeftButton);
  Apri* apri = f->Apri1;
  ASSERT_TRUE(attendiChe([&] { return panelTag(apri) == "SOTTOAPERTO"; })) << qPrintable(panelTag(apri));
  ASSERT_GT(apri->List_PaliNaz->count(), 0) << "no schedule for today";
  for (int i = 0; i < apri->List_PaliNaz->count(); ++i) apri->List_PaliNaz->setCheckState(i, Qt::Checked);
  // The main window with the open panel in, for review (Apri.png beside main.png).
  ASSERT_TRUE(f->grab().toImage().save(p.cartella + "/Apri.png"));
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
  p.tagli("main", tagliati);

  ASSERT_TRUE(f->grab().toImage().save(p.cartella + "/main.png"));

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
    if (p.italiano) EXPECT_EQ(st->Label1->text(), "Pagine: 1");
    EXPECT_EQ(st->documento().PageCount(), 1);
    EXPECT_FALSE(st->picPreview->immagine().isNull());
    p.tagli("FormStampa", testenv::cutCaptions(st));
    EXPECT_TRUE(st->grab().toImage().save(p.cartella + "/FormStampa.png"));
    // Qt's print dialog, in the interface language, over it (QPrintDialog.png).
    EXPECT_EQ(salvaFinestraModale([&] { st->Stampa(); }, p), "QPrintDialog");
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
    vistaSalva = w->grab().toImage().save(p.cartella + "/FormSalva.png");
    w->P_Annulla_Click();
  });
  guardaSalva.start(50);
  QTest::mouseClick(f->P_Salva, Qt::LeftButton);
  EXPECT_TRUE(vistaSalva);
  p.tagli("FormSalva", salvaTagliati);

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
  ASSERT_GE(f->Archivio->MSFlexGrid1->rows(), 2);
  EXPECT_EQ(f->Archivio->MSFlexGrid1->textMatrix(1, 1), "12/07/2015");
  EXPECT_EQ(f->Archivio->TreeView1->topLevelItem(0)->text(0), "2015");
  p.tagli("Archivio", testenv::cutCaptions(apri));
  ASSERT_TRUE(f->grab().toImage().save(p.cartella + "/Archivio.png"));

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
  ASSERT_TRUE(bet->grab().toImage().save(p.cartella + "/FormBet.png"));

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
  // The goals, on the live clock that runs fast, only on the whole road; the other walks take
  // the window once it shows matches, or as it is after a while (listed for review).
  if (p.completo) EXPECT_TRUE(attendiChe(golMarcato, 150000));
  const bool mostrate =
      attendiChe([&] { return live->partiteMostrate() > 0; }, p.completo ? 60000 : 15000);
  if (p.completo) EXPECT_TRUE(mostrate);
  if (!mostrate)
    std::printf("E2E-EMPTY %s FormRisultati: no match shown\n", qPrintable(p.cartella));
  ASSERT_TRUE(live->grab().toImage().save(p.cartella + "/FormRisultati.png"));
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
  ASSERT_TRUE(stat->grab().toImage().save(p.cartella + "/Form2.png"));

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
  p.tagli("FormSistemi", testenv::cutCaptions(sis));
  ASSERT_TRUE(sis->grab().toImage().save(p.cartella + "/FormSistemi.png"));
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
    ASSERT_TRUE(f->grab().toImage().save(p.cartella + "/Form1-tab-" + schede[i] + ".png"));
  }
  // On a 1024-pixel screen every tab shows its page whole, without scrolling; on any screen the
  // window takes its height less 38 pixels (Form1-<screen height>.png).
  const int altezza = QGuiApplication::primaryScreen()->size().height();
  for (int i = 0; altezza >= 1024 && i < f->SSActiveTabs1->count(); ++i) {
    auto* area = qobject_cast<QScrollArea*>(f->SSActiveTabs1->widget(i));
    ASSERT_NE(area, nullptr);
    f->SSActiveTabs1->setCurrentIndex(i);
    QCoreApplication::processEvents();
    EXPECT_FALSE(area->verticalScrollBar()->isVisible()) << schede[i];
    EXPECT_FALSE(area->horizontalScrollBar()->isVisible()) << schede[i];
  }
  f->SSActiveTabs1->setCurrentIndex(0);
  QCoreApplication::processEvents();
  ASSERT_EQ(f->height(), altezza - 38);
  ASSERT_TRUE(f->grab().toImage().save(p.cartella + "/Form1-" + QString::number(altezza) + ".png"));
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
  p.tagli("SSActiveTabs1", testenv::cutCaptions(f->SSActiveTabs1));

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
  p.tagli("FiltroDati", testenv::cutCaptions(filtro));
  ASSERT_TRUE(f->grab().toImage().save(p.cartella + "/FiltroDati.png"));

  // The update window and the settings, each opened from the main window and closed with Escape;
  // the main window answers again after each (FormUpdate.png, FormImpostazioni.png).
  EXPECT_EQ(salvaFinestraModale([&] { QTest::mouseClick(f->P_Aggiorna, Qt::LeftButton); }, p),
            "FormUpdate");
  EXPECT_EQ(salvaFinestraModale([&] { f->Picture14_Click(); }, p), "FormImpostazioni");
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  const int primaRiga = g->rows();
  QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->cellRect(1, 1).center());
  EXPECT_EQ(g->rows(), primaRiga);
  EXPECT_TRUE(g->isEnabled());
}

// The language change as a user makes it: the settings window, the other language, Salva and Yes
// to the restart question. The program then starts anew in this process and runs the test
// named in GTEST_FILTER; were it to come back here, the restart would have failed.
void cambiaLingua(Form1* f, int lingua) {
  qputenv("GTEST_FILTER", "EndToEndProgram.AfterTheLanguageChange");
  msgbox_hook::install();
  QTimer::singleShot(300, [lingua] {
    auto* w = qobject_cast<FormImpostazioni*>(QApplication::activeModalWidget());
    ASSERT_NE(w, nullptr);
    QTest::mouseClick(lingua == 9 ? w->Option1_0 : w->Option1_1, Qt::LeftButton);
    QTest::mouseClick(w->Command1_0, Qt::LeftButton);
  });
  f->Picture14_Click();
  ADD_FAILURE() << "the program did not start anew after the language change";
}

}  // namespace

// The program side, run by the tests above through the launcher.
TEST(EndToEndProgram, TodaysScheduleOnTheBoard) {
  if (!usaCartelleDelLancio()) GTEST_SKIP() << "run by EndToEnd under Xvfb";
  const int lingua = qEnvironmentVariableIntValue("VMX_E2E_LANG");
  UserSettings::setValue(QStringLiteral("MultiLang"), QStringLiteral("LangId"),
                         QString::number(lingua));
  const Percorso p = percorsoIn(lingua, qEnvironmentVariable("VMX_E2E_WHOLE") == "1");
  Form1* f = avvia(p);
  ASSERT_NE(f, nullptr);
  percorri(f, p);
  if (::testing::Test::HasFatalFailure()) return;
  cambiaLingua(f, qEnvironmentVariableIntValue("VMX_E2E_NEXT_LANG"));
}

// The same program after the language change: the same windows in the other language, with the
// data of the first run and the same server.
TEST(EndToEndProgram, AfterTheLanguageChange) {
  if (!usaCartelleDelLancio()) GTEST_SKIP() << "run by EndToEnd under Xvfb";
  const int lingua = qEnvironmentVariableIntValue("VMX_E2E_NEXT_LANG");
  EXPECT_EQ(UserSettings::value(QStringLiteral("MultiLang"), QStringLiteral("LangId")).toString(),
            QString::number(lingua));
  const Percorso p = percorsoIn(lingua, false);
  Form1* f = avvia(p);
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(Lingua_LCID, lingua);
  percorri(f, p);
  f->close();
  msgbox_hook::uninstall();
}
