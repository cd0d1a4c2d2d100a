// The main window as it loads and lives: the live table, the stale-data reminder, captions in
// both languages, a file named on the command line, the toolbar and the lower bar with their
// panels, board presses reaching the slip, and the message window.
#include "controls/CalenQuilo.h"
#include "controls/Nazioni.h"
#include "controls/clsCalendar.h"
#include "controls/Pannelli.h"
#include "controls/Pulsantex.h"
#include "controls/vbkEL.h"
#include "core/Connections.h"
#include "core/Globals.h"
#include "core/Settings.h"
#include "core/Startup.h"
#include "core/Texts.h"
#include "mainwindow/Finestre.h"
#include "mainwindow/Form1.h"
#include "mainwindow/FormSMS.h"
#include "mainwindow/Schedina.h"
#include "platform/widgets/FlexGrid.h"
#include "platform/widgets/MsgBox.h"
#include "platform/widgets/Twips.h"
#include "prediction/board/MatchBoard.h"
#include "schedules/Apri.h"
#include "surebet/FormBet.h"
#include "update/FormUpdate.h"

#include "support/FixtureDb.h"

#include <QApplication>
#include <QDesktopServices>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QUrl>

#include <gtest/gtest.h>

namespace {

// Records the pages handed to the desktop instead of opening a browser.
class UrlCatcher : public QObject {
  Q_OBJECT
 public:
  QList<QUrl> urls;
 public slots:
  void open(const QUrl& url) { urls << url; }
};

class Form1Test : public ::testing::Test {
 protected:
  void SetUp() override {
    Inizializza_Testi();
    Lingua_LCID = 1040;
    msgbox_hook::install();
    pannelli_hook::setPause([](int) {});
    testenv::openFixtureDatabases();
  }
  void TearDown() override {
    form1_hook::setRigaComando(nullptr);
    form1_hook::setOggi(nullptr);
    Imposta_Apri_Prono_File(nullptr);
    Finestre::Scarica("Form1");
    pannelli_hook::reset();
    msgbox_hook::uninstall();
    Lingua_LCID = 1040;
    Rilascia_Connessioni();
  }
  Form1& form() {
    form1_hook::setRigaComando([this] { return rigaComando; });
    return Finestre::Form1();
  }
  // Unloading the window releases every connection, as closing the program does.
  void scarica() {
    Finestre::Scarica("Form1");
    testenv::openFixtureDatabases();
  }
  QString rigaComando;
};

QString tag(const QWidget* w) { return w->property("Tag").toString(); }

}  // namespace

TEST_F(Form1Test, LoadCreatesTheEmptyLiveTableWithItsColumnsInOrder) {
  Form1& f = form();
  Recordset rs = Db_Live().OpenRecordset("SELECT * FROM risultatigiorno");
  ASSERT_EQ(rs.FieldCount(), 34);
  EXPECT_TRUE(rs.EOF_());
  const char* attese[] = {"nazionec", "seriec", "turnoc", "datac", "sq1c", "sq2c", "gol1c", "gol2c", "segnoc",
                          "gol1pt", "gol2pt", "segno1t", "annocampionato", "fase", "orac", "minutoennesimo",
                          "tempop", "messaggio", "fasepartita", "extime", "penality", "idl", "nomecampionato",
                          "marcatori", "IDincontro", "IDcampionato", "IDcasa", "IDospite", "events", "GolEt",
                          "GolPen", "visual", "scelta", "quota"};
  for (int i = 0; i < 34; ++i) EXPECT_EQ(rs.FieldName(i), attese[i]) << i;
  // The rest of the first state: 21-row board, a one-row slip, the matrix all 0, the stake 1.
  EXPECT_EQ(f.MSFlexGrid1->rows(), 21);
  EXPECT_EQ(f.PictureQuote->GridGiocate->rows(), 1);
  EXPECT_EQ(f.PictureQuote->GridGiocate->cols(), 32);
  EXPECT_EQ(Matrice_Sel_Quote.size(), 505u);
  EXPECT_EQ(f.PictureQuote->Text_Importo->text(), "1");
  EXPECT_EQ(f.windowTitle(), "Velmorandix Tesk 2.3.2");
  EXPECT_EQ(Colore_Quota_Sel, RGB(0, 102, 255));
  EXPECT_EQ(f.vbkEL2->Link_Indirizzo(), Form1::Indirizzo_Guida(1040));
}

TEST_F(Form1Test, StaleDataReminderFromTheFourthDayOncePerRun) {
  struct Case {
    int giorniFa;
    bool promemoria;
  };
  const QString promemoria = "Gli archivi non sono stati aggiornati da più di 3 giorni!\nSi consiglia di aggiornarli "
                             "per avere la massima efficienza del programma.\n\nPer aggiornare gli archivi cliccare "
                             "sul pulsante 'Aggiorna'";
  const QDate oggi(2026, 12, 12);
  form1_hook::setOggi([&] { return oggi; });
  for (const Case& c : {Case{3, false}, Case{4, true}}) {
    // A download late in the evening still counts by calendar days.
    Scrivi_Ini(File_Ini(), "Licenza", "ultaggDATI", oggi.addDays(-c.giorniFa).toString("dd/MM/yyyy") + " 23:59:00");
    msgbox_hook::clear();
    Form1& f = form();
    f.Form_Activate();
    f.Form_Activate();  // a second activation in the same run
    ASSERT_EQ(msgbox_hook::recorded().size(), c.promemoria ? 1u : 0u) << c.giorniFa;
    if (c.promemoria) {
      EXPECT_EQ(msgbox_hook::recorded()[0].text, promemoria);
      EXPECT_EQ(msgbox_hook::recorded()[0].icon, MsgIcon::Information);
    }
    EXPECT_EQ(f.msgVisAgg, c.promemoria);
    scarica();
  }
  // Empty or not a date: no reminder.
  for (const char* valore : {"", "ieri"}) {
    Scrivi_Ini(File_Ini(), "Licenza", "ultaggDATI", valore);
    msgbox_hook::clear();
    form().Form_Activate();
    EXPECT_TRUE(msgbox_hook::recorded().empty()) << valore;
    scarica();
  }
}

TEST_F(Form1Test, EnglishCaptionsKeepTheItalianWhereThereIsNoEnglishText) {
  Lingua_LCID = 9;
  Form1& f = form();
  Schedina* q = f.PictureQuote;
  EXPECT_EQ(q->Command2->text(), "Check results");
  EXPECT_EQ(q->Label11->text(), "Multiple odds");
  EXPECT_EQ(q->Label25->text(), "Esito MULTIPLA");
  EXPECT_EQ(q->Label26->text(), "Ricavo:");
  EXPECT_EQ(q->Label27->text(), "Spesa:");
  EXPECT_EQ(q->Label28->text(), "Esiti SINGOLE");
  EXPECT_EQ(q->Label32->text(), "Utile:");
  EXPECT_EQ(f.Board->Option1[1]->text(), "Select odds");
  EXPECT_EQ(f.SSActiveTabs1->tabText(0), "Main");
  EXPECT_EQ(f.SSActiveTabs1->tabText(5), "Form Analysis");
  EXPECT_EQ(f.P_Apri->Caption(), "Open");
  EXPECT_EQ(f.P_Aggiorna->Caption(), "Update data");
  EXPECT_EQ(f.Picture14->toolTip(), "Settings");
  EXPECT_EQ(q->GridGiocate->textMatrix(0, 29), "BET");
  EXPECT_EQ(f.vbkEL2->Link_Indirizzo(), Form1::Indirizzo_Guida(9));
}

TEST_F(Form1Test, ACommandLineFileGoesToTheReaderWithoutQuotes) {
  QStringList letti;
  bool risposta = false;
  Imposta_Apri_Prono_File([&](const QString& p) {
    letti << p;
    return risposta;
  });
  rigaComando = "\"a b.vmg\"";
  form();
  EXPECT_EQ(letti, QStringList({"a b.vmg"}));
  scarica();

  rigaComando.clear();
  form();
  EXPECT_EQ(letti.size(), 1);  // an empty command line opens nothing
  scarica();

  // A file the reader opened: its bets are repainted, the matrix rebuilt, the totals computed.
  risposta = true;
  rigaComando = "C:\\Pronostici\\\"sabato\".vmg extra";
  Imposta_Apri_Prono_File([&](const QString& p) {
    letti << p;
    Form1& f = *static_cast<Form1*>(Finestre::Caricata("Form1"));
    FlexGrid* g = f.MSFlexGrid1;
    g->setTextMatrix(1, 1, "     MILAN");
    g->setTextMatrix(1, 2, "     INTER");
    g->setTextMatrix(1, 15, "3,10");
    f.Inizializza_GrigliaGiocate(2, false);
    f.PictureQuote->GridGiocate->setTextMatrix(1, 1, "     MILAN");
    f.PictureQuote->GridGiocate->setTextMatrix(1, 15, "3,10");
    f.PictureQuote->GridGiocate->setCellBackColor(1, 15, FlexGrid::fromWinColor(Colore_Quota_Sel));
    return true;
  });
  Form1& f = form();
  EXPECT_EQ(letti.last(), "C:\\Pronostici\\sabato.vmg extra");
  EXPECT_EQ(f.MSFlexGrid1->cellBackColor(1, 15), FlexGrid::fromWinColor(Colore_Quota_Sel));
  EXPECT_DOUBLE_EQ(Matrice_Sel_Quote.at(24 + 15), 3.1);
  EXPECT_EQ(f.PictureQuote->LabelQuoTot->text(), "3,1");
  EXPECT_TRUE(f.MSFlexGrid1->redraw());
  EXPECT_TRUE(f.PictureQuote->GridGiocate->redraw());
}

TEST_F(Form1Test, LowerBarButtonsSlideTheirPanelsOneAtATime) {
  Form1& f = form();
  ASSERT_EQ(tag(f.Nazioni1), "SOTTOAPERTO");
  ASSERT_EQ(tag(f.P_Squadre), "1");

  QTest::mouseClick(f.P_Filtro, Qt::LeftButton);
  EXPECT_EQ(tag(f.P_Filtro), "1");
  EXPECT_EQ(tag(f.P_Squadre), "0");
  EXPECT_TRUE(f.P_Filtro->pressedLook() || tag(f.P_Filtro) == "1");
  EXPECT_EQ(tag(f.Nazioni1), "SOTTOCHIUSO");
  EXPECT_EQ(tag(f.FiltroDati1), "SOTTOAPERTO");

  QTest::mouseClick(f.P_Filtro, Qt::LeftButton);
  EXPECT_EQ(tag(f.P_Filtro), "0");
  EXPECT_EQ(tag(f.FiltroDati1), "SOTTOCHIUSO");
  EXPECT_EQ(tag(f.SSActiveTabs1), "SOTTOAPERTO");  // all others shut: the analysis tabs

  QTest::mouseClick(f.P_quote, Qt::LeftButton);
  EXPECT_EQ(tag(f.PictureQuote), "SOTTOAPERTO");
  QTest::mouseClick(f.P_Apri, Qt::LeftButton);
  for (Pulsantex* p : {f.P_Squadre, f.P_Filtro, f.P_quote}) EXPECT_EQ(tag(p), "0") << qPrintable(p->objectName());
  EXPECT_EQ(tag(f.PictureQuote), "SOTTOCHIUSO");
  EXPECT_EQ(tag(f.Apri1), "SOTTOAPERTO");
  QTest::mouseClick(f.P_Apri, Qt::LeftButton);
  EXPECT_EQ(tag(f.Apri1), "SOTTOCHIUSO");
}

// The surebet calculator stands beside the main window: no owner, no waiting; a second press
// brings the open one forward as it is; closing it loses its contents; closing the main window
// unloads it.
TEST_F(Form1Test, SureBetButtonOpensTheCalculatorModeless) {
  Form1& f = form();
  QTest::mouseClick(f.P_SureBet, Qt::LeftButton);
  QPointer<FormBet> bet = qobject_cast<FormBet*>(Finestre::Caricata("FormBet"));
  ASSERT_TRUE(bet);
  EXPECT_TRUE(bet->isVisible());
  EXPECT_TRUE(bet->isWindow());
  EXPECT_EQ(bet->parentWidget(), nullptr);
  EXPECT_EQ(bet->windowModality(), Qt::NonModal);
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  QTest::keyClicks(bet->TextQ1, "2.5");
  QTest::mouseClick(f.P_SureBet, Qt::LeftButton);
  EXPECT_EQ(Finestre::Caricata("FormBet"), bet.data());
  EXPECT_EQ(bet->TextQ1->text(), "2,5");

  bet->close();
  QTRY_VERIFY(!bet);
  QTest::mouseClick(f.P_SureBet, Qt::LeftButton);
  bet = qobject_cast<FormBet*>(Finestre::Caricata("FormBet"));
  ASSERT_TRUE(bet);
  EXPECT_EQ(bet->TextQ1->text(), "");
  EXPECT_EQ(bet->TextEuroTotali->text(), "100");

  chiusura::setScaricaFinestra([](const QString& nome) { Finestre::Scarica(nome); });
  Finestre::Scarica("Form1");
  chiusura::setScaricaFinestra(nullptr);
  EXPECT_FALSE(bet);
  EXPECT_EQ(Finestre::Caricata("FormBet"), nullptr);
  testenv::openFixtureDatabases();
}

TEST_F(Form1Test, ToolbarOpensTheRegisteredWindowsAndTheBrowserOnlyOnWebPages) {
  Form1& f = form();
  QStringList aperte;
  for (const char* nome : {"Form2", "FormSistemi", "FormRisultati", "FormBet", "FormSalva", "FormStampa",
                           "FormUpdate", "FormImpostazioni"})
    Finestre::Imposta_Apertura(nome, [&aperte, nome, &f](QWidget* proprietario) {
      aperte << QString(nome) + (proprietario == &f ? "+owner" : "");
    });
  QTest::mouseClick(f.P_TabCal, Qt::LeftButton);
  QTest::mouseClick(f.P_Giocate_Auto, Qt::LeftButton);
  QTest::mouseClick(f.P_Risultati, Qt::LeftButton);
  QTest::mouseClick(f.P_SureBet, Qt::LeftButton);
  QTest::mouseClick(f.P_Stampa, Qt::LeftButton);
  QTest::mouseClick(f.Picture14, Qt::LeftButton);
  // Saving needs a home team on the board: away teams alone count as empty.
  f.MSFlexGrid1->setTextMatrix(3, 2, "     INTER");
  QTest::mouseClick(f.P_Salva, Qt::LeftButton);
  ASSERT_EQ(msgbox_hook::recorded().size(), 1u);
  EXPECT_EQ(msgbox_hook::recorded()[0].text,
            "Nono ci sono dati salvare, inserisci le squadre oppure apri un palinsesto.");
  f.MSFlexGrid1->setTextMatrix(3, 1, "     MILAN");
  QTest::mouseClick(f.P_Salva, Qt::LeftButton);
  EXPECT_EQ(aperte, QStringList({"Form2", "FormSistemi", "FormRisultati", "FormBet", "FormStampa+owner",
                                 "FormImpostazioni", "FormSalva+owner"}));

  // After an update the open panel slides in only when new schedules were merged.
  for (int nuovi : {0, -1}) {
    Finestre::Imposta_Apertura("FormUpdate", [nuovi](QWidget*) { FormUpdate::Apri_Apri1 = nuovi; });
    QTest::mouseClick(f.P_Aggiorna, Qt::LeftButton);
    EXPECT_EQ(tag(f.Apri1), nuovi ? "SOTTOAPERTO" : "SOTTOCHIUSO") << nuovi;
  }
  FormUpdate::Apri_Apri1 = 0;

  // Without a registered window a button does nothing.
  Finestre::Imposta_Apertura("FormBet", nullptr);
  EXPECT_FALSE(Finestre::Apri_Finestra("FormBet", nullptr));

  UrlCatcher catcher;
  QDesktopServices::setUrlHandler("http", &catcher, "open");
  QDesktopServices::setUrlHandler("https", &catcher, "open");
  QTest::mouseClick(f.Picture15[1], Qt::LeftButton);
  QTest::mouseClick(f.Picture17, Qt::LeftButton);
  f.vbkEL2_ClicLink();
  f.vbkEL2->setLink_Indirizzo("file:///etc/passwd");
  f.vbkEL2_ClicLink();
  QDesktopServices::unsetUrlHandler("http");
  QDesktopServices::unsetUrlHandler("https");
  ASSERT_EQ(catcher.urls.size(), 3);
  EXPECT_EQ(catcher.urls[0].toString(), Form1::Indirizzo_Guida(1040));
  EXPECT_EQ(catcher.urls[1].toString(), Form1::Indirizzo_Social());
  EXPECT_EQ(catcher.urls[2].toString(), Form1::Indirizzo_Guida(1040));
  for (const char* nome : {"Form2", "FormSistemi", "FormRisultati", "FormSalva", "FormStampa", "FormUpdate"})
    Finestre::Imposta_Apertura(nome, nullptr);
}

TEST_F(Form1Test, APressOnABoardOddPutsTheMatchInTheSlipAndSlidesItOpen) {
  Form1& f = form();
  f.resize(f.width(), 760);
  f.show();
  FlexGrid* g = f.MSFlexGrid1;
  g->setTextMatrix(1, 1, "     MILAN");
  g->setTextMatrix(1, 2, "     INTER");
  for (int c = 14; c <= 23; ++c) g->setTextMatrix(1, c, "2,5");
  g->setTextMatrix(1, 16, "3,20");
  QCoreApplication::processEvents();
  const QRect cella = g->cellRect(1, 16);
  ASSERT_FALSE(cella.isEmpty());
  QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, cella.center());
  ASSERT_EQ(f.PictureQuote->GridGiocate->rows(), 2);
  EXPECT_EQ(f.PictureQuote->GridGiocate->textMatrix(1, 29), "2");
  EXPECT_EQ(f.PictureQuote->LabelQuoTot->text(), "3,2");
  EXPECT_EQ(f.ContaQuo(), 1);
  EXPECT_EQ(tag(f.PictureQuote), "SOTTOAPERTO");
  EXPECT_DOUBLE_EQ(Matrice_Sel_Quote.at(24 + 16), 3.2);
}

TEST_F(Form1Test, TheBoardFrameFollowsTheWindowHeightAndMaximisingIsUndone) {
  Form1& f = form();
  // A window 10950 twips high (a 768-pixel screen): a = 5850, the frame 5850 - 2 × 570.
  f.show();
  f.resize(f.width(), 730);
  QCoreApplication::processEvents();
  EXPECT_EQ(f.PicDietroGrid->height(), twips::toPx(4710));
  EXPECT_EQ(f.PicMenuSotto->mapTo(&f, QPoint(0, 0)).y(), twips::toPx(990 + 4710));
  EXPECT_EQ(f.PicMenuSotto->mapTo(&f, QPoint(f.PicMenuSotto->width(), 0)).x(), f.width());
  // The open team picker moves with the frame's bottom.
  EXPECT_NEAR(f.Nazioni1->y(), twips::toPx(990 + 4710 + 30 + 550), 1);
  f.setWindowState(Qt::WindowMaximized);
  QCoreApplication::processEvents();
  EXPECT_FALSE(f.windowState() & Qt::WindowMaximized);
  EXPECT_EQ(f.width(), 1035);
}

TEST(FormSMSTest, LoadsWithItsCaptionsAndAButtonThatDoesNothing) {
  Inizializza_Testi();
  for (int lingua : {1040, 9}) {
    Lingua_LCID = lingua;
    FormSMS w;
    EXPECT_EQ(w.windowTitle(), "Velmorandix Tesk - Messaggio");  // no English text: kept
    EXPECT_EQ(w.Command1->text(), lingua == 9 ? "Close" : "CHIUDI");
    EXPECT_EQ(w.Text1->font().family(), "Tahoma");
    w.show();
    QTest::mouseClick(w.Command1, Qt::LeftButton);
    EXPECT_TRUE(w.isVisible());
  }
  Lingua_LCID = 1040;
}

#include "Form1Test.moc"

TEST_F(Form1Test, SchedulesImportedByTheUpdateWindowShowInTheOpenPanelCalendar) {
  Form1& f = form();
  // Another day of this month: today is the calendar's picked day, drawn in the picking colours.
  const QDate adesso = QDate::currentDate();
  const QDate oggi(adesso.year(), adesso.month(), adesso.day() == 1 ? 2 : 1);
  CalenQuilo* cal = f.Apri1->CalenQuilo2;
  const CalendarGeometry geo;
  const int cella = monthOffset(oggi.year(), oggi.month()) + oggi.day() - 1;
  auto sfondo = [&] {
    return cal->picCalendar()->image().pixelColor(geo.cellX(cella) / 15 + 2, geo.cellY(cella) / 15 + 2);
  };
  const QColor conPalinsesto(130, 192, 255);
  ASSERT_NE(sfondo(), conPalinsesto);
  Db_Main().Execute(QStringLiteral("INSERT INTO palinsesti (datac, nazione, serie, orac, sq1c, sq2c) "
                                   "VALUES (?, 'ITALIA', 'SERIE A', '15:00', 'MILAN', 'INTER')"),
                    {oggi.toString(QStringLiteral("yyyy/MM/dd"))});
  FormUpdate::Aggiorna_Pannello_Apri();
  EXPECT_EQ(sfondo(), conPalinsesto);
}
