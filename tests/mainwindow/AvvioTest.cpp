#include "core/Connections.h"
#include "core/Globals.h"
#include "core/Startup.h"
#include "core/Texts.h"
#include "mainwindow/Avvio.h"
#include "mainwindow/Finestre.h"
#include "mainwindow/Form1.h"
#include "platform/widgets/MsgBox.h"
#include "update/frmSplash.h"
#include "filters/FiltriNominati.h"
#include "core/Schema.h"
#include "platform/widgets/FlexGrid.h"
#include "controls/CalenQuilo.h"
#include "controls/Nazioni.h"
#include "controls/clsCalendar.h"
#include "controls/Pannelli.h"
#include "controls/Pulsantex.h"
#include "mainwindow/Schedina.h"
#include "schedules/Apri.h"
#include <QTabWidget>
#include "platform/widgets/Twips.h"

#include "support/DamagedFiles.h"
#include "support/FixtureDb.h"
#include "support/TestEnv.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QDate>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

class AvvioTest : public ::testing::Test {
 protected:
  void SetUp() override { msgbox_hook::install(); }
  void TearDown() override {
    msgbox_hook::uninstall();
    avvio_hook::uninstall();
    connessioni_hook::uninstall();
    chiusura::setFineProcesso(nullptr);
    Imposta_Aggancia_Rotella(nullptr);
    frmSplash::setAggiornamentoAvvio(nullptr);
    for (const char* nome : {"Form1", "frmSplash", "FormBet", "FormSistemi"}) Finestre::Scarica(nome);
    Rilascia_Connessioni();
  }
};

// A secondary window that notes when its unload handler runs.
class FinestraSecondaria : public QWidget {
 public:
  static inline QStringList* diario = nullptr;

 protected:
  void closeEvent(QCloseEvent* e) override {
    if (diario) *diario << objectName();
    e->accept();
  }
};

}  // namespace

TEST_F(AvvioTest, StartShowsTheMainWindowAfterTheSplashWithTheWheelOnlyUnderTheProgramsName) {
  struct Case {
    const char* nome;
    bool rotella;
  };
  for (const Case& c : {Case{"velmorandixtesk", true}, Case{"test_mainwindow", false}}) {
    QStringList visti;
    frmSplash::setAggiornamentoAvvio([&](frmSplash& s) {
      visti << "aggiornamento" << s.Errore;
      EXPECT_TRUE(s.isVisible());
    });
    QWidget* agganciata = nullptr;
    Imposta_Aggancia_Rotella([&](QWidget* w) { agganciata = w; });
    ASSERT_TRUE(Main_Con_Nome(c.nome));
    EXPECT_TRUE(msgbox_hook::recorded().empty());
    EXPECT_EQ(visti, QStringList({"aggiornamento", "5"}));  // once, on the upgraded schema
    EXPECT_EQ(Finestre::Caricata("frmSplash"), nullptr);
    QWidget* principale = Finestre::Caricata("Form1");
    ASSERT_NE(principale, nullptr);
    EXPECT_TRUE(principale->isVisible());
    EXPECT_EQ(agganciata, c.rotella ? principale : nullptr) << c.nome;
    Finestre::Scarica("Form1");
    Rilascia_Connessioni();
  }
}

TEST_F(AvvioTest, NoInTheStartUpBoxEndsWithoutTheMainWindow) {
  msgbox_hook::install([](const MsgRecord&) { return MsgResult::No; });
  avvio_hook::install([](const QString& m) {
    if (m == "4") throw std::runtime_error("guasto");
  });
  bool aggiornato = false;
  frmSplash::setAggiornamentoAvvio([&](frmSplash&) { aggiornato = true; });
  EXPECT_FALSE(Main_Con_Nome("velmorandixtesk"));
  ASSERT_EQ(msgbox_hook::recorded().size(), 1u);
  EXPECT_TRUE(msgbox_hook::recorded()[0].text.contains("\n\nID:4\n\n"));
  EXPECT_EQ(Finestre::Caricata("Form1"), nullptr);
  EXPECT_EQ(Finestre::Caricata("frmSplash"), nullptr);
  EXPECT_FALSE(aggiornato);
}

TEST_F(AvvioTest, ADamagedStrengthsFileEndsInTheMainWindowOrInNoWindowAtAll) {
  ASSERT_TRUE(Main_Con_Nome("test_mainwindow"));
  // Strengths of a season, so that the file has pages beyond its first.
  Db_Res().Execute("WITH RECURSIVE c(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM c WHERE i < 300) "
                   "INSERT INTO vfcalcio (IDCampionato, IDSquadra, IDSpecial, Squadra, VF) "
                   "SELECT 12, i, '12-' || i, 'Squadra ' || i, 64.5 FROM c");
  Finestre::Scarica("Form1");
  Rilascia_Connessioni();
  testenv::damagePagesAfterFirst(testenv::dataFile("velmores.db"));
  msgbox_hook::install();  // Yes to every start-up box
  const bool aperto = Main_Con_Nome("test_mainwindow");
  QWidget* principale = Finestre::Caricata("Form1");
  if (aperto) {
    ASSERT_NE(principale, nullptr);
    EXPECT_TRUE(principale->isVisible());
  } else {
    EXPECT_EQ(principale, nullptr);
    EXPECT_EQ(Finestre::Caricata("frmSplash"), nullptr);
  }
  // Wherever the damage was met, the box names the file and tells what to do.
  ASSERT_FALSE(msgbox_hook::recorded().empty());
  for (const MsgRecord& box : msgbox_hook::recorded()) {
    EXPECT_FALSE(box.text.contains("ID:\n")) << qPrintable(box.text);
    if (box.buttons == MsgButtons::YesNo) {
      EXPECT_TRUE(box.text.contains(testenv::dataFile("velmores.db") + "\nè danneggiato")) << qPrintable(box.text);
    }
  }
}

TEST_F(AvvioTest, SplashShowsItsLookAndRunsItsActivationWorkOnce) {
  frmSplash& s = Finestre::frmSplash();
  EXPECT_EQ(s.size(), QSize(502, 290));  // 7530 x 4350 twips
  EXPECT_TRUE(s.windowFlags() & Qt::FramelessWindowHint);
  EXPECT_EQ(s.Label_Ver->text(), "Velmorandix Tesk Versione  2.3.2");
  EXPECT_EQ(s.Label2->text(), "Avvio Velmorandix Tesk in corso....");
  EXPECT_EQ(s.Label4->text(), "®");
  EXPECT_EQ(s.Label_Ver->geometry(), QRect(149, 229, 327, 23));
  EXPECT_TRUE(s.Errore.isEmpty());
  int volte = 0;
  frmSplash::setAggiornamentoAvvio([&](frmSplash&) { ++volte; });
  s.Form_Activate();
  s.Form_Activate();
  EXPECT_EQ(volte, 1);
  EXPECT_EQ(s.Tag, "-");
}

TEST_F(AvvioTest, MainWindowLoadsWithItsFrameAndOnlyTheTeamPickerOpen) {
  testenv::openFixtureDatabases();
  pannelli_hook::setPause([](int) {});
  ::Form1& f = Finestre::Form1();
  EXPECT_EQ(&f, &Finestre::Form1());  // one instance
  EXPECT_EQ(f.width(), 1035);         // 15525 twips
  EXPECT_EQ(f.Label13->text(), "INCONTRI");
  EXPECT_EQ(f.Label12->text(), "ELABORAZIONI");
  EXPECT_EQ(f.Label10->text(), "QUOTE");
  EXPECT_EQ(f.Command4->text(), "cancella selezioni");
  for (QWidget* p : std::initializer_list<QWidget*>{(QWidget*)f.Apri1, f.FiltroDati1, (QWidget*)f.SSActiveTabs1, (QWidget*)f.PictureQuote}) {
    EXPECT_EQ(panelTag(p), "SOTTOCHIUSO") << qPrintable(p->objectName());
    EXPECT_GE(p->y() * 15, f.Height()) << qPrintable(p->objectName());
  }
  // The team picker starts open under the lower button bar, its button pressed.
  EXPECT_EQ(panelTag(f.Nazioni1), "SOTTOAPERTO");
  // (the lower bar sits on the frame's bottom edge; the picker 30 + 550 twips below it)
  EXPECT_NEAR(f.Nazioni1->y(), f.PicMenuSotto->mapTo(&f, QPoint(0, 0)).y() + twips::toPx(30 + 550), 1);
  EXPECT_EQ(f.P_Squadre->property("Tag").toString(), "1");
  for (const char* nome : {"Apri1", "FiltroDati1", "Nazioni1", "SSActiveTabs1", "PictureQuote"})
    EXPECT_TRUE(f.Controlli().contains(nome)) << nome;
  // The lower button bar meets the right edge.
  EXPECT_EQ(f.PicMenuSotto->mapTo(&f, QPoint(f.PicMenuSotto->width(), 0)).x(), f.width());
  pannelli_hook::reset();
}

TEST_F(AvvioTest, RimuoviIncontriRemovesBothMatchListsAndNothingElse) {
  testenv::openFixtureDatabases();
  ::Form1& f = Finestre::Form1();
  Rimuovi_Incontri();  // none there: nothing happens
  const QStringList prima = f.Controlli();
  for (const char* nome : {"Incontri1", "Incontri2"}) (new QWidget(f.Panel_Inco))->setObjectName(nome);
  Rimuovi_Incontri();
  EXPECT_EQ(f.Controlli(), prima);
  (new QWidget(f.Panel_Inco))->setObjectName("Incontri2");
  Rimuovi_Incontri();
  EXPECT_FALSE(f.Controlli().contains("Incontri2"));
}

TEST_F(AvvioTest, ClosingUnloadsTheLoadedSecondaryWindowsThenReleasesTheConnections) {
  ASSERT_TRUE(Main_Con_Nome("test_mainwindow"));
  QStringList diario;
  FinestraSecondaria::diario = &diario;
  Finestre::Istanza<FinestraSecondaria>("FormSistemi").setObjectName("FormSistemi");
  Finestre::Istanza<FinestraSecondaria>("FormBet").setObjectName("FormBet");
  connessioni_hook::install([&](const char* slot) { diario << slot; });
  int codice = -1;
  chiusura::setFineProcesso([&](int c) { codice = c; });
  Chiudi_Programma();
  EXPECT_EQ(codice, 0);
  EXPECT_EQ(diario, QStringList({"FormBet", "FormSistemi", "Db_Pub", "Db_Live", "Db_Res", "Db_Memory", "Db_Main",
                                 "Db_FiltroApplicato", "Db_TabFiltro", "Db_MainMemory"}));
  EXPECT_EQ(Finestre::Caricata("FormBet"), nullptr);
  EXPECT_EQ(Finestre::Caricata("FormSistemi"), nullptr);

  // The main window's own unload does the same, without ending the program.
  diario.clear();
  Finestre::Istanza<FinestraSecondaria>("FormBet").setObjectName("FormBet");
  Finestre::Form1().close();
  EXPECT_EQ(diario.first(), "FormBet");
  EXPECT_EQ(diario.size(), 9);
  EXPECT_EQ(diario.last(), "Db_MainMemory");
  FinestraSecondaria::diario = nullptr;
}

// Closing the main window takes it and every other window off the screen at once: by the time
// the end unloads the secondary windows and releases the connections, none is visible (before,
// the main window stood frozen on the screen while all that ran).
TEST_F(AvvioTest, ClosingTakesEveryWindowOffTheScreenBeforeTheRestOfTheEnd) {
  ASSERT_TRUE(Main_Con_Nome("test_mainwindow"));
  ::Form1& f = Finestre::Form1();
  ASSERT_TRUE(f.isVisible());
  auto& bet = Finestre::Istanza<FinestraSecondaria>("FormBet");
  bet.setObjectName("FormBet");
  bet.show();
  QStringList visibili;
  bool visto = false;
  auto annota = [&] {
    if (visto) return;
    visto = true;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->isVisible()) visibili << w->objectName();
  };
  QStringList diario;
  FinestraSecondaria::diario = &diario;
  connessioni_hook::install([&](const char*) { annota(); });
  f.close();
  FinestraSecondaria::diario = nullptr;
  EXPECT_TRUE(visto);
  EXPECT_TRUE(visibili.isEmpty()) << qPrintable(visibili.join(", "));
  EXPECT_EQ(diario, QStringList{"FormBet"});  // the secondary window's unload still ran
  EXPECT_FALSE(f.isVisible());
}

TEST(Avvio, MessageBoxButtonsSpeakTheInterfaceLanguage) {
  Collega_Lingua_Messaggi();  // as the start-up does before its first box
  struct Case {
    int lingua;
    MsgButtons pulsanti;
    QStringList attesi;  // captions of the box's buttons, in the order of the table below
  };
  const Case cases[] = {
      {1040, MsgButtons::YesNo, {QString::fromUtf8("Sì"), "No"}},
      {9, MsgButtons::YesNo, {"Yes", "No"}},
      {1040, MsgButtons::OkCancel, {"OK", "Annulla"}},
      {9, MsgButtons::YesNoCancel, {"Yes", "No", "Cancel"}},
  };
  for (const Case& c : cases) {
    Imposta_Lingua(c.lingua);
    QStringList visti;
    // The box is modal: read it and answer it from the event loop it runs.
    QTimer::singleShot(0, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      ASSERT_NE(box, nullptr);
      for (QMessageBox::StandardButton b : {QMessageBox::Yes, QMessageBox::Ok, QMessageBox::No, QMessageBox::Cancel})
        if (QAbstractButton* p = box->button(b)) visti << p->text();
      box->button(box->standardButtons() & QMessageBox::No ? QMessageBox::No : QMessageBox::Cancel)->click();
    });
    const MsgResult r = MsgBox(QStringLiteral("?"), c.pulsanti, MsgIcon::Question);
    EXPECT_EQ(visti, c.attesi) << c.lingua;
    EXPECT_EQ(r, c.pulsanti == MsgButtons::OkCancel ? MsgResult::Cancel : MsgResult::No);
  }
  Imposta_Lingua(1040);
}

// Every box is captioned with the program's title: a box whose caller names no title (it used to
// carry the executable's name, "velmorandixtesk"), and the boxes Qt's own dialogs raise with a
// caption of theirs; a box whose caller names its title keeps it.
TEST(Avvio, EveryMessageBoxCarriesTheProgramsTitle) {
  Collega_Lingua_Messaggi();
  const struct {
    const char* titoloDato;
    bool daQt;
    const char* atteso;
  } casi[] = {
      {"", false, "Velmorandix Tesk"},
      {"Print", true, "Velmorandix Tesk"},
      {"Salva file", false, "Salva file"},
  };
  for (const auto& c : casi) {
    QString visto;
    QTimer::singleShot(0, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      ASSERT_NE(box, nullptr);
      visto = box->windowTitle();
      box->button(QMessageBox::Ok)->click();
    });
    if (c.daQt)
      QMessageBox::warning(nullptr, QString::fromLatin1(c.titoloDato), QStringLiteral("?"));
    else
      MsgBox(QStringLiteral("?"), MsgButtons::Ok, MsgIcon::Information,
             QString::fromLatin1(c.titoloDato));
    EXPECT_EQ(visto, c.atteso) << c.titoloDato;
  }
  msgbox_hook::install();
  MsgBox(QStringLiteral("?"));
  ASSERT_EQ(msgbox_hook::recorded().size(), 1u);
  EXPECT_EQ(msgbox_hook::recorded()[0].title, "Velmorandix Tesk");
  msgbox_hook::uninstall();
}

namespace {

// The program's own windows with no parent, whether the registry knows them or not.
QStringList finestreSenzaGenitore() {
  QStringList nomi;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->objectName() == "Form1" || w->objectName() == "frmSplash") nomi << w->objectName();
  nomi.sort();
  return nomi;
}

}  // namespace

TEST_F(AvvioTest, AFileThePasswordDoesNotOpenStopsWithItsNameAndLeavesNoWindowBuilt) {
  ASSERT_TRUE(Main_Con_Nome("test_mainwindow"));
  Finestre::Scarica("Form1");
  Rilascia_Connessioni();
  // velmo.db keyed with another password: it opens, and its first read fails.
  QFile::remove(testenv::dataFile(kVelmoFile));
  {
    DbConnection altro;
    altro.OpenDB(testenv::dataFile(kVelmoFile), "another_password_here", true);
    altro.Execute("CREATE TABLE t (x)");
  }
  QStringList mentreIlBox;
  msgbox_hook::install([&](const MsgRecord&) {
    mentreIlBox = finestreSenzaGenitore();
    return MsgResult::Ok;
  });
  EXPECT_FALSE(Main_Con_Nome("test_mainwindow"));
  ASSERT_EQ(msgbox_hook::recorded().size(), 1u);
  const MsgRecord& box = msgbox_hook::recorded()[0];
  EXPECT_EQ(box.icon, MsgIcon::Critical);
  EXPECT_EQ(box.buttons, MsgButtons::Ok);
  EXPECT_EQ(box.text, Get_Testo(3108).arg(testenv::dataFile(kVelmoFile)));
  // The splash and the main window were built while the files opened, shown to nobody, and
  // go with the start-up that stopped: neither is loaded nor left behind.
  EXPECT_EQ(mentreIlBox, QStringList({"Form1", "frmSplash"}));
  EXPECT_TRUE(finestreSenzaGenitore().isEmpty());
  EXPECT_EQ(Finestre::Caricata("Form1"), nullptr);
  EXPECT_EQ(Finestre::Caricata("frmSplash"), nullptr);
}

TEST_F(AvvioTest, TheMainWindowBuiltWhileTheFilesOpenShowsWhatTheFilesHold) {
  ASSERT_TRUE(Main_Con_Nome("test_mainwindow"));
  Salva_Filtro(Db_Main(), "Quote alte", "dati");
  // Schedules on another day of this month (today is the calendar's picked day).
  const QDate adesso = QDate::currentDate();
  const QDate giorno(adesso.year(), adesso.month(), adesso.day() == 1 ? 2 : 1);
  Db_Main().Execute(
      QStringLiteral("INSERT INTO palinsesti (datac, nazione, serie, orac, sq1c, sq2c) "
                     "VALUES (?, 'ITALIA', 'SERIE A', '15:00', 'MILAN', 'INTER')"),
      {giorno.toString(QStringLiteral("yyyy/MM/dd"))});
  Finestre::Scarica("Form1");
  Rilascia_Connessioni();

  ASSERT_TRUE(Main_Con_Nome("test_mainwindow"));
  EXPECT_TRUE(msgbox_hook::recorded().empty());
  auto* f = qobject_cast<::Form1*>(Finestre::Caricata("Form1"));
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(finestreSenzaGenitore(), QStringList({"Form1"}));  // one main window, no spare one
  // The named filters of the main file, read once it was open.
  ASSERT_EQ(f->FiltroDati1->GridFiltriDB->rows(), 1);
  EXPECT_EQ(f->FiltroDati1->GridFiltriDB->textMatrix(0, 1), "Quote alte");
  // The open panel's calendar marks the day with schedules, and its lists' in-memory copy of
  // the main file holds them.
  const CalendarGeometry geo;
  const int cella = monthOffset(giorno.year(), giorno.month()) + giorno.day() - 1;
  EXPECT_EQ(f->Apri1->CalenQuilo2->picCalendar()->image().pixelColor(geo.cellX(cella) / 15 + 2,
                                                                     geo.cellY(cella) / 15 + 2),
            QColor(130, 192, 255));
  ASSERT_TRUE(Db_MainMemory().IsOpen());
  EXPECT_EQ(Db_MainMemory().Scalar("SELECT count(*) FROM palinsesti").toLongLong(), 1);
  // The lower panels stack in the order the window has always made them.
  QStringList ordine;
  for (QObject* o : f->children())
    if (QStringList{"SSActiveTabs1", "Apri1", "Nazioni1", "FiltroDati1", "PictureQuote"}.contains(
            o->objectName()))
      ordine << o->objectName();
  EXPECT_EQ(ordine,
            QStringList({"SSActiveTabs1", "Apri1", "Nazioni1", "FiltroDati1", "PictureQuote"}));
}

TEST_F(AvvioTest, ALanguageChosenOnTheSplashIsTheMainWindowsLanguage) {
  // The settings window opened on the splash switches the language at once.
  frmSplash::setAggiornamentoAvvio([](frmSplash&) { Lingua_LCID = 9; });
  ASSERT_TRUE(Main_Con_Nome("test_mainwindow"));
  auto* f = qobject_cast<::Form1*>(Finestre::Caricata("Form1"));
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->Label13->text(), "MATCHES");
  // Captions that only the building of a panel sets, not the window's captions routine.
  EXPECT_EQ(f->FiltroDati1->LabApri->text(), "DATABASE");
  EXPECT_EQ(f->FiltroDati1->Command_Salva_Filtro->text(), "Save");
  EXPECT_EQ(finestreSenzaGenitore(), QStringList({"Form1"}));
  Imposta_Lingua(1040);
}
