// The main window as it loads and lives: the live table, the stale-data reminder, captions in
// both languages, a file named on the command line, the toolbar and the lower bar with their
// panels, board presses reaching the slip, and the message window.
#include "support/Attesa.h"
#include "analysis/Grafico.h"
#include "analysis/SchedeAnalisi.h"
#include "statistics/widgets/Tabellone.h"
#include "controls/CalenQuilo.h"
#include "controls/Nazioni.h"
#include "controls/clsCalendar.h"
#include "controls/Pannelli.h"
#include "controls/Pulsantex.h"
#include "controls/vbkEL.h"
#include "core/Clock.h"
#include "core/Connections.h"
#include "core/Globals.h"
#include "core/Settings.h"
#include "core/Startup.h"
#include "core/Texts.h"
#include "mainwindow/Avvio.h"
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
#include "tools/LocalServer.h"

#include "support/Captions.h"
#include "support/FinestraFixture.h"

#include <QApplication>
#include <QAbstractButton>
#include <QDesktopServices>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QUrl>

#include <gtest/gtest.h>

namespace {

// One cell of board row r, written into the board's store as a loader would.
void scriviTabellone(Form1& f, int r, int c, const QString& t) {
  f.Board->store().modifica(r - 1, [&](RigaBoard& x) { x.setCella(c, t); });
}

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
    testenv::openWindowFixture();
    pannelli_hook::setPause([](int) {});
  }
  void TearDown() override {
    form1_hook::setRigaComando(nullptr);
    clock_hook::setAdesso(nullptr);
    Imposta_Lettore_Pronostici(nullptr);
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

// Today's schedule of three matches, with team names in mixed case as the server's data have
// them. Written before the main window exists: its open panel copies the schedules as it loads.
void palinsestoDiOggi(int altri = 0) {
  const QString oggi = QDate::currentDate().toString(QStringLiteral("yyyy/MM/dd"));
  const struct {
    const char* ora;
    int casa, ospite;
    const char *sq1, *sq2;
    double q1;
  } righe[] = {
      {"15:00", 11, 12, "Sant'Ilario", "Borgo Verde", 1.55},
      {"18:00", 13, 14, "Castel Nuovo", "Riva Alta", 2.10},
      {"20:45", 15, 16, "Porto Vecchio", "Monte Rosso", 3.40},
  };
  for (const auto& r : righe)
    Db_Main().Execute(
        QStringLiteral("INSERT INTO palinsesti (datac, orac, nazione, serie, IDcampionato, IDcasa, IDospite, sq1c, sq2c,"
                       " q1, qx, q2, qunder, qover, qsigol, qnogol, qds1x, qdsx2, qds12, gestore, palinsestonum,"
                       " numeroev) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"),
        {oggi, QString::fromLatin1(r.ora), QStringLiteral("ITALIA"), QStringLiteral("A"), 1, r.casa, r.ospite,
         QString::fromUtf8(r.sq1), QString::fromUtf8(r.sq2), r.q1, 3.2, 4.5, 1.7, 10.37, 1.8, 1.9, 1.25, 1.9, 1.3,
         QStringLiteral("SNAI"), QStringLiteral("77"), QString::number(r.casa * 100 + r.ospite)});
  // More matches, enough to page the board.
  for (int i = 0; i < altri; ++i)
    Db_Main().Execute(
        QStringLiteral("INSERT INTO palinsesti (datac, orac, nazione, serie, IDcampionato, IDcasa, IDospite, sq1c, sq2c,"
                       " q1, qx, q2, gestore, palinsestonum, numeroev) VALUES (?,'21:00','ITALIA','A',1,?,?,?,?,"
                       "2.5,3.1,2.8,'SNAI','77',?)"),
        {oggi, 100 + 2 * i, 101 + 2 * i, QStringLiteral("Casa %1").arg(i, 2, 10, QLatin1Char('0')),
         QStringLiteral("Ospite %1").arg(i, 2, 10, QLatin1Char('0')), QString::number(1000 + i)});
  Db_Res().Execute(QStringLiteral("INSERT INTO zoneid (nazione, serie, idcampionato, area, premier, areaid)"
                                  " VALUES ('', '', 1, 'ITALIA', 1, 1)"));
}

// Opens today's schedule as a user does: "Apri", every championship of today ticked, then the
// panel's own "Apri".
void apriPalinsesto(Form1& f) {
  QTest::mouseClick(f.P_Apri, Qt::LeftButton);
  ASSERT_EQ(tag(f.Apri1), "SOTTOAPERTO");
  ListaSpunte* lista = f.Apri1->List_PaliNaz;
  ASSERT_GT(lista->count(), 0);
  for (int i = 0; i < lista->count(); ++i) lista->setCheckState(i, Qt::Checked);
  QTest::mouseClick(f.Apri1->P_Apri_Pali, Qt::LeftButton);
  ASSERT_EQ(f.MSFlexGrid1->textMatrix(1, 1).trimmed(), "Sant'Ilario");
}

// A press on a board cell where the user would click it.
void premi(Form1& f, int r, int c) {
  FlexGrid* g = f.MSFlexGrid1;
  g->setTopRow(1);
  QCoreApplication::processEvents();
  const QRect cella = g->cellRect(r, c);
  ASSERT_FALSE(cella.isEmpty()) << r << "," << c;
  QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, cella.center());
}

// Answers the real message boxes as a user would, keeping their texts, and closes the update
// window with "Chiudi" once its version check is over.
class Risponditore : public QObject {
 public:
  explicit Risponditore(std::function<bool()> aggiornamentoFinito) : finito_(std::move(aggiornamentoFinito)) {
    timer_.setInterval(20);
    QObject::connect(&timer_, &QTimer::timeout, this, [this] { rispondi(); });
    timer_.start();
  }
  QStringList testi;
  int aggiornamentiChiusi = 0;

 private:
  void rispondi() {
    QWidget* modale = QApplication::activeModalWidget();
    if (auto* box = qobject_cast<QMessageBox*>(modale)) {
      testi << box->text();
      QAbstractButton* b = box->defaultButton() ? box->defaultButton() : box->buttons().value(0);
      if (b) b->click();
    } else if (auto* u = qobject_cast<FormUpdate*>(modale)) {
      if (u->isVisible() && !u->occupata() && finito_()) {
        QTest::mouseClick(u->Command2, Qt::LeftButton);
        ++aggiornamentiChiusi;
      }
    }
  }
  QTimer timer_;
  std::function<bool()> finito_;
};

// Waits, events running, until `fatto` holds or the deadline passes; says whether it held.
bool attendi(const std::function<bool()>& fatto, int ms = 5000) {
  QElapsedTimer t;
  t.start();
  while (!fatto()) {
    if (t.elapsed() > ms) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    QThread::msleep(5);
  }
  return true;
}

// The user clicks the window: it becomes the active one.
void attiva(QWidget& w) {
  w.activateWindow();
  ASSERT_TRUE(attendi([&] { return w.isActiveWindow(); }));
  QCoreApplication::processEvents();
}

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
  clock_hook::setAdesso([&] { return QDateTime(oggi, QTime(10, 0)); });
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

TEST_F(Form1Test, EnglishCaptionsLeaveNoItalian) {
  Lingua_LCID = 9;
  Form1& f = form();
  Schedina* q = f.PictureQuote;
  EXPECT_EQ(q->Command2->text(), "Check results");
  EXPECT_EQ(q->Label11->text(), "Multiple odds");
  EXPECT_EQ(q->Label25->text(), "MULTIPLE result");
  EXPECT_EQ(q->Label26->text(), "Return:");
  EXPECT_EQ(q->Label27->text(), "Cost:");
  EXPECT_EQ(q->Label28->text(), "SINGLE results");
  EXPECT_EQ(q->Label32->text(), "Profit:");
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
  // Writes down each path; when it answers yes, it has put one bet on the board and the slip
  // as an opened file would.
  struct Lettore : LettorePronostici {
    QStringList letti;
    bool risposta = false;
    bool Apri_Prono_File(const QString& p) override {
      letti << p;
      if (!risposta) return false;
      Form1& f = *static_cast<Form1*>(Finestre::Caricata("Form1"));
      scriviTabellone(f, 1, 1, "     MILAN");
      scriviTabellone(f, 1, 2, "     INTER");
      scriviTabellone(f, 1, 15, "3,10");
      f.PictureQuote->store().metti(f.Board->store().at(0), 1);
      return true;
    }
  } lettore;
  QStringList& letti = lettore.letti;
  Imposta_Lettore_Pronostici(&lettore);
  rigaComando = "\"a b.vmg\"";
  form();
  EXPECT_EQ(letti, QStringList({"a b.vmg"}));
  scarica();

  rigaComando.clear();
  form();
  EXPECT_EQ(letti.size(), 1);  // an empty command line opens nothing
  scarica();

  // A file the reader opened: its bets are repainted, the matrix rebuilt, the totals computed.
  lettore.risposta = true;
  rigaComando = "C:\\Pronostici\\\"sabato\".vmg extra";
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
  VMX_ASSERT_SOON(!bet);
  QTest::mouseClick(f.P_SureBet, Qt::LeftButton);
  bet = qobject_cast<FormBet*>(Finestre::Caricata("FormBet"));
  ASSERT_TRUE(bet);
  EXPECT_EQ(bet->TextQ1->text(), "");
  EXPECT_EQ(bet->TextEuroTotali->text(), "100");

  Imposta_Chiusura_Finestre(&Chiusura_Finestre_Programma());
  Finestre::Scarica("Form1");
  Imposta_Chiusura_Finestre(nullptr);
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
  scriviTabellone(f, 3, 2, "     INTER");
  QTest::mouseClick(f.P_Salva, Qt::LeftButton);
  ASSERT_EQ(msgbox_hook::recorded().size(), 1u);
  EXPECT_EQ(msgbox_hook::recorded()[0].text,
            "Non ci sono dati da salvare: inserisci le squadre oppure apri un palinsesto.");
  scriviTabellone(f, 3, 1, "     MILAN");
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
  scriviTabellone(f, 1, 1, "     MILAN");
  scriviTabellone(f, 1, 2, "     INTER");
  for (int c = 14; c <= 23; ++c) scriviTabellone(f, 1, c, "2,5");
  scriviTabellone(f, 1, 16, "3,20");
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
  // A window 10950 twips high (a 768-pixel screen): a = 5850, and the frame would be
  // 5850 - 2 × 570 = 4710, but leaves room under the lower bar for the slip's grid (450 + 4500
  // twips): 10950 - 990 - 30 - 550 - 4950 = 4430.
  f.show();
  f.resize(f.width(), 730);
  QCoreApplication::processEvents();
  EXPECT_EQ(f.PicDietroGrid->height(), twips::toPx(4430));
  EXPECT_EQ(f.PicMenuSotto->mapTo(&f, QPoint(0, 0)).y(), twips::toPx(990 + 4430));
  EXPECT_EQ(f.PicMenuSotto->mapTo(&f, QPoint(f.PicMenuSotto->width(), 0)).x(), f.width());
  // The open team picker moves with the frame's bottom.
  EXPECT_NEAR(f.Nazioni1->y(), twips::toPx(990 + 4430 + 30 + 550), 1);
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
    EXPECT_EQ(w.windowTitle(), lingua == 9 ? "Velmorandix Tesk - Message" : "Velmorandix Tesk - Messaggio");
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
  FormUpdate aggiornamento(&f);
  f.Collega_Aggiornamento(aggiornamento);
  emit aggiornamento.Aggiorna_Pannello_Apri();
  EXPECT_EQ(sfondo(), conPalinsesto);
}

TEST_F(Form1Test, EveryCaptionOfTheWindowAndItsPanelsHasRoomInBothLanguages) {
  for (int lingua : {1040, 9}) {
    Lingua_LCID = lingua;
    Form1& f = form();
    f.show();
    // The time column holds "dd/MM HH:mm" in Arial 8: 57 pixels in a 64-pixel column.
    scriviTabellone(f, 1, 3, QStringLiteral("12/12 12:30"));
    QStringList tagliati = testenv::cutCaptions(&f);
    // The closed panels and what the open panel shows once a day has schedules.
    f.Apri1->Label4->show();
    for (QWidget* pannello : std::initializer_list<QWidget*>{f.Apri1, f.Nazioni1, f.PictureQuote, f.SSActiveTabs1}) {
      const bool nascosto = pannello->isHidden();
      pannello->show();
      tagliati += testenv::cutCaptions(pannello);
      if (nascosto) pannello->hide();
    }
    tagliati.removeDuplicates();
    EXPECT_TRUE(tagliati.isEmpty()) << lingua << "\n" << tagliati.join("\n").toStdString();
    scarica();
  }
}

// The help link stands on the dark toolbar with no box of its own, its caption whole, in both
// languages.
TEST_F(Form1Test, TheHelpLinkStandsOnTheToolbarWithoutABox) {
  const QColor barra(0, 51, 153), blu(0, 136, 228);
  for (int lingua : {1040, 9}) {
    SCOPED_TRACE(lingua);
    Lingua_LCID = lingua;
    Form1& f = form();
    f.show();
    vbkEL* link = f.vbkEL2;
    const QString testo = link->Label1()->text();
    EXPECT_EQ(testo, lingua == 9 ? "Help" : "Guida");
    EXPECT_TRUE(testenv::cutCaptions(link).isEmpty());
    const QRect r = link->geometry();
    EXPECT_TRUE(f.PicBaseMenu->rect().contains(r));
    const QImage img = f.PicBaseMenu->grab().toImage();
    if (!qEnvironmentVariableIsEmpty("VMX_SHOT_DIR"))
      img.save(qEnvironmentVariable("VMX_SHOT_DIR") + QStringLiteral("/PicBaseMenu-%1.png").arg(lingua));
    // Every pixel of the link is the bar's colour or ink of the blue text (antialiased between).
    int sfondo = 0, inchiostro = 0, chiari = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
      for (int x = r.left(); x <= r.right(); ++x) {
        const QColor c = img.pixelColor(x, y);
        if (c == barra) ++sfondo;
        if (c == blu) ++inchiostro;
        if (c.red() > 5) ++chiari;  // white or grey: a box behind the text
      }
    EXPECT_EQ(chiari, 0);
    EXPECT_GT(sfondo, r.width() * r.height() / 2);
    EXPECT_GT(inchiostro, 0);
    scarica();
  }
}

// The real path of the program: a schedule opened, two odds in the slip, "Verifica esiti" twice
// with its boxes answered, the main window clicked again; then the update window closed with
// "Chiudi" and the main window clicked again. Every box and the update window are gone by then
// (made on the stack), so nothing may remember them.
TEST_F(Form1Test, ActivationAfterMessageBoxesAndTheUpdateWindowAreGone) {
  localserver::ServerOptions opzioni;
  opzioni.championships = 1;
  opzioni.scheduleDays = 1;
  localserver::LocalServer srv(opzioni);
  QString errore;
  ASSERT_TRUE(srv.start(0, &errore)) << qPrintable(errore);
  Scrivi_Ini(File_Ini(), "netcfg", "server", srv.baseUrl());
  palinsestoDiOggi();
  Form1& f = form();
  f.resize(f.width(), 760);
  f.show();
  attiva(f);
  apriPalinsesto(f);
  premi(f, 1, 14);
  premi(f, 2, 18);
  ASSERT_EQ(f.ContaQuo(), 2);

  // A reminder due from now on tells whether a later return to the window counts as an activation.
  Scrivi_Ini(File_Ini(), "Licenza", "ultaggDATI", QDate::currentDate().addDays(-10).toString("dd/MM/yyyy"));
  const QString promemoria = Get_Testo(456);
  msgbox_hook::uninstall();
  Risponditore risposte([&] {
    for (const auto& r : srv.requests())
      if (r.path.endsWith(QLatin1String("checksoft231.asp"))) return true;
    return false;
  });
  for (int volta = 0; volta < 2; ++volta) {
    QTest::mouseClick(f.PictureQuote->Command2, Qt::LeftButton);
    attiva(f);
  }
  EXPECT_FALSE(risposte.testi.isEmpty());  // the check told its outcome in boxes
  // A message box closing over the window is no activation: no reminder yet.
  EXPECT_FALSE(risposte.testi.join('\n').contains(promemoria)) << qPrintable(risposte.testi.join('\n'));
  EXPECT_EQ(f.ContaQuo(), 2);

  QTest::mouseClick(f.P_Aggiorna, Qt::LeftButton);
  EXPECT_EQ(risposte.aggiornamentiChiusi, 1);
  // Back from the update window: an activation, so the reminder is shown (and its box answered).
  f.activateWindow();
  EXPECT_TRUE(attendi([&] { return !risposte.testi.filter(promemoria).isEmpty(); }));
  EXPECT_EQ(risposte.testi.filter(promemoria).size(), 1);
  EXPECT_TRUE(f.msgVisAgg);
  EXPECT_EQ(f.PictureQuote->GridGiocate->rows(), 3);
  msgbox_hook::install();
}

// With a schedule open the analysis tabs fill the space under the board; every button of the
// lower bar stays in sight and a click where it shows reaches it.
TEST_F(Form1Test, TheLowerBarStaysReachableOverTheAnalysisTabs) {
  palinsestoDiOggi(40);
  Form1& f = form();
  f.resize(f.width(), 760);
  f.show();
  apriPalinsesto(f);
  if (tag(f.SSActiveTabs1) != "SOTTOAPERTO") QTest::mouseClick(f.P_Apri, Qt::LeftButton);
  ASSERT_EQ(tag(f.SSActiveTabs1), "SOTTOAPERTO");
  ASSERT_TRUE(f.SSActiveTabs1->isVisible());

  // The widget a click at the middle of `w` reaches, as the window dispatches it.
  auto bersaglio = [&f](QWidget* w) -> QWidget* {
    if (!w->isVisible()) return nullptr;
    const QPoint centro = w->mapTo(&f, w->rect().center());
    if (!f.rect().contains(centro)) return nullptr;
    QWidget* colpito = f.childAt(centro);
    return colpito == w || (colpito && w->isAncestorOf(colpito)) ? colpito : nullptr;
  };
  auto clic = [&](QWidget* w) {
    QWidget* colpito = bersaglio(w);
    ASSERT_NE(colpito, nullptr) << qPrintable(w->objectName()) << " is covered";
    QTest::mouseClick(colpito, Qt::LeftButton, {}, colpito->mapFrom(w, w->rect().center()));
  };
  auto tuttiRaggiungibili = [&](const char* quando) {
    for (QWidget* w : std::initializer_list<QWidget*>{f.P_Squadre, f.P_Filtro, f.P_quote, f.Board->Option1[0],
                                                      f.Board->Option1[1], f.Board->Pic_pag_giu, f.Board->Pic_pag_su})
      EXPECT_NE(bersaglio(w), nullptr) << qPrintable(w->objectName()) << " covered " << quando;
  };
  tuttiRaggiungibili("with the tabs open");
  // The tabs themselves are not under the bar either.
  for (int i = 0; i < f.SSActiveTabs1->count(); ++i) {
    QTabBar* schede = f.SSActiveTabs1->tabBar();
    const QPoint centro = schede->mapTo(&f, schede->tabRect(i).center());
    EXPECT_EQ(f.childAt(centro), schede) << i;
  }

  // Each slide button opens its panel and, pressed again, gives the tabs back.
  const struct {
    Pulsantex* pulsante;
    QWidget* pannello;
  } scorrevoli[] = {{f.P_Squadre, f.Nazioni1}, {f.P_Filtro, f.FiltroDati1}, {f.P_quote, f.PictureQuote}};
  for (const auto& s : scorrevoli) {
    clic(s.pulsante);
    EXPECT_EQ(tag(s.pannello), "SOTTOAPERTO") << qPrintable(s.pulsante->objectName());
    EXPECT_EQ(tag(s.pulsante), "1");
    EXPECT_EQ(tag(f.SSActiveTabs1), "SOTTOCHIUSO");
    tuttiRaggiungibili(qPrintable(s.pannello->objectName()));
    clic(s.pulsante);
    EXPECT_EQ(tag(s.pannello), "SOTTOCHIUSO") << qPrintable(s.pulsante->objectName());
    EXPECT_EQ(tag(f.SSActiveTabs1), "SOTTOAPERTO");
    tuttiRaggiungibili("after the panel closed");
  }

  // The odds mode: edit, then select again.
  clic(f.Board->Option1[0]);
  EXPECT_EQ(f.Board->GridMod, 1);
  EXPECT_TRUE(f.Board->Option1[0]->isChecked());
  clic(f.Board->Option1[1]);
  EXPECT_EQ(f.Board->GridMod, 0);

  // Paging: 43 rows do not fit, so page down leaves the top and page up comes back.
  FlexGrid* g = f.MSFlexGrid1;
  ASSERT_EQ(g->rows(), 44);
  g->setTopRow(1);
  clic(f.Board->Pic_pag_giu);
  EXPECT_GT(g->topRow(), 1);
  clic(f.Board->Pic_pag_su);
  EXPECT_EQ(g->topRow(), 1);
  if (!qEnvironmentVariableIsEmpty("VMX_SHOT")) f.grab().save(qEnvironmentVariable("VMX_SHOT"));
}

// "cancella selezioni" on a schedule whose team names are in mixed case: the slip empties, the
// matrix and the totals follow at once, and later bets count from nothing.
TEST_F(Form1Test, ClearSelectionsEmptiesTheSlipAndLaterBetsCountAlone) {
  palinsestoDiOggi();
  Form1& f = form();
  f.resize(f.width(), 760);
  f.show();
  apriPalinsesto(f);
  Schedina* q = f.PictureQuote;
  FlexGrid* slip = q->GridGiocate;
  premi(f, 1, 14);  // Sant'Ilario - Borgo Verde "1" at 1,55
  premi(f, 2, 18);  // Castel Nuovo - Riva Alta "OVE" at 10,37
  ASSERT_EQ(slip->rows(), 3);
  EXPECT_EQ(q->LabelQuoTot->text(), "16,07");  // 1,55 × 10,37 = 16,0735

  // Another odd of a match in the slip moves its bet; the same odd again takes the match out.
  premi(f, 1, 15);
  ASSERT_EQ(slip->rows(), 3);
  EXPECT_EQ(slip->textMatrix(1, 29), "X");
  premi(f, 1, 15);
  ASSERT_EQ(slip->rows(), 2);
  EXPECT_EQ(slip->textMatrix(1, 1).trimmed(), "Castel Nuovo");
  premi(f, 1, 14);
  ASSERT_EQ(slip->rows(), 3);
  EXPECT_EQ(f.ContaQuo(), 2);

  QTest::mouseClick(f.Command4, Qt::LeftButton);
  EXPECT_EQ(slip->rows(), 1);
  EXPECT_EQ(f.ContaQuo(), 0);
  EXPECT_EQ(q->LabelQuoTot->text(), "0");
  EXPECT_EQ(q->Label_SommaSingole->text(), "0");
  EXPECT_EQ(q->Label_Spesa->text(), "0");
  EXPECT_EQ(q->Label8->text(), "0,00");
  for (double v : Matrice_Sel_Quote) ASSERT_EQ(v, 0);
  const QColor scelta = FlexGrid::fromWinColor(Colore_Quota_Sel);
  for (int r = 1; r < f.MSFlexGrid1->rows(); ++r)
    for (int c = 14; c <= 23; ++c) ASSERT_NE(f.MSFlexGrid1->cellBackColor(r, c), scelta) << r << "," << c;

  // A later bet is the slip's only one: multiple, sum, cost and win all of it alone.
  premi(f, 3, 14);  // Porto Vecchio - Monte Rosso "1" at 3,4
  ASSERT_EQ(slip->rows(), 2);
  EXPECT_EQ(slip->textMatrix(1, 1).trimmed(), "Porto Vecchio");
  EXPECT_EQ(f.ContaQuo(), 1);
  EXPECT_EQ(q->LabelQuoTot->text(), "3,4");
  EXPECT_EQ(q->Label_SommaSingole->text(), "3,4");
  EXPECT_EQ(q->Label_Spesa->text(), "1");
  EXPECT_EQ(q->Label8->text(), "3,40");
  EXPECT_DOUBLE_EQ(Matrice_Sel_Quote.at(3 * 24 + 14), 3.4);
}

// A team that plays in two matches of the board (the slip keeps one row for both): clearing the
// selections still leaves no bet anywhere.
TEST_F(Form1Test, ClearSelectionsLeavesNoBetWhenMatchesShareATeam) {
  Form1& f = form();
  f.resize(f.width(), 760);
  f.show();
  FlexGrid* g = f.MSFlexGrid1;
  const char* squadre[][2] = {{"ALFA", "BETA"}, {"BETA", "GAMMA"}, {"DELTA", "EPSILON"}};
  for (int r = 1; r <= 3; ++r) {
    scriviTabellone(f, r, 1, QStringLiteral("     ") + squadre[r - 1][0]);
    scriviTabellone(f, r, 2, QStringLiteral("     ") + squadre[r - 1][1]);
    for (int c = 14; c <= 23; ++c) scriviTabellone(f, r, c, QStringLiteral("2,%1").arg(r));
  }
  premi(f, 3, 16);
  premi(f, 1, 14);
  premi(f, 2, 15);
  ASSERT_GT(f.ContaQuo(), 0);
  QTest::mouseClick(f.Command4, Qt::LeftButton);
  EXPECT_EQ(f.PictureQuote->GridGiocate->rows(), 1);
  EXPECT_EQ(f.ContaQuo(), 0);
  EXPECT_EQ(f.PictureQuote->LabelQuoTot->text(), "0");
  const QColor scelta = FlexGrid::fromWinColor(Colore_Quota_Sel);
  for (int r = 1; r <= 3; ++r)
    for (int c = 14; c <= 23; ++c) EXPECT_NE(g->cellBackColor(r, c), scelta) << r << "," << c;
  for (double v : Matrice_Sel_Quote) ASSERT_EQ(v, 0);
}

// The slip's figures show whole in the window: every caption and figure of the bar and the box
// fits its label at the label's own type, inside the panel, for a 4-fold at stake 1000 and a
// 10-fold at stake 10.
TEST_F(Form1Test, TheSlipShowsItsLargestFiguresWhole) {
  struct Case {
    const char* nome;
    QStringList quote;
    const char* importo;
    const char *multipla, *somma, *vincita, *ricavo, *spesa, *utile;
  };
  const Case cases[] = {
      // 1,09 × 1,70 × 4,00 × 60,00 = 444,72; × 1000 = 444 720; the sum 66,79 × 1000 = 66 790.
      {"4-fold at 1000", {"1,09", "1,70", "4,00", "60,00"}, "1000", "444,72", "66,79", "444720,00", "66790",
       "4000", "62790"},
      // 5^10 = 9 765 625; × 10 = 97 656 250; the sum 50 × 10 = 500.
      {"10-fold at 10", QStringList(10, "5,00"), "10", "9765625", "50", "97656250,00", "500", "100", "400"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.nome);
    Form1& f = form();
    f.resize(f.width(), 760);
    f.show();
    for (int r = 1; r <= c.quote.size(); ++r) {
      scriviTabellone(f, r, 1, QStringLiteral("     CASA %1").arg(r));
      scriviTabellone(f, r, 2, QStringLiteral("     OSPITE %1").arg(r));
      for (int col = 14; col <= 23; ++col) scriviTabellone(f, r, col, c.quote[r - 1]);
    }
    for (int r = 1; r <= c.quote.size(); ++r) premi(f, r, 14 + (r % 10));
    Schedina* q = f.PictureQuote;
    ASSERT_EQ(q->ContaQuo, c.quote.size());
    ASSERT_EQ(tag(q), "SOTTOAPERTO");
    QTest::mouseClick(q->Text_Importo, Qt::LeftButton);
    q->Text_Importo->selectAll();
    QTest::keyClicks(q->Text_Importo, QString::fromLatin1(c.importo));
    QTest::keyClick(q->Text_Importo, Qt::Key_Return);
    EXPECT_EQ(q->Text_Importo->text(), c.importo);
    EXPECT_EQ(q->LabelQuoTot->text(), c.multipla);
    EXPECT_EQ(q->Label_SommaSingole->text(), c.somma);
    EXPECT_EQ(q->Label8->text(), c.vincita);
    EXPECT_EQ(q->Label_Ricavo->text(), c.ricavo);
    EXPECT_EQ(q->Label_Spesa->text(), c.spesa);
    EXPECT_EQ(q->Label_Utile->text(), c.utile);

    // Each text fits its label at the label's own type, and each label lies inside the panel,
    // clear of its neighbours on the same line.
    const QRect pannello = q->rect().intersected(QRect(q->mapFrom(&f, QPoint(0, 0)), f.size()));
    QList<QWidget*> mostrati;
    for (QLabel* l : q->findChildren<QLabel*>()) {
      if (!l->isVisibleTo(q) || l->text().isEmpty()) continue;
      EXPECT_LE(l->fontMetrics().horizontalAdvance(l->text()), l->contentsRect().width())
          << qPrintable(l->objectName() + ": " + l->text());
      mostrati << l;
    }
    mostrati << q->Text_Importo;
    EXPECT_LE(q->Text_Importo->fontMetrics().horizontalAdvance("999999,99"), q->Text_Importo->width() - 6);
    for (QWidget* a : mostrati) {
      const QRect ra(a->mapTo(q, QPoint(0, 0)), a->size());
      EXPECT_TRUE(pannello.contains(ra)) << qPrintable(a->objectName());
      for (QWidget* b : mostrati) {
        const QRect rb(b->mapTo(q, QPoint(0, 0)), b->size());
        if (a != b && a->objectName() < b->objectName()) {
          EXPECT_FALSE(ra.intersects(rb)) << qPrintable(a->objectName() + " over " + b->objectName());
        }
      }
    }
    if (!qEnvironmentVariableIsEmpty("VMX_SHOT")) q->grab().save(qEnvironmentVariable("VMX_SHOT"));
    scarica();
  }
}

namespace {
// The teams of today's schedule in the standings, by the names the fixtures write.
void squadreDiOggi() {
  const struct {
    int id;
    const char* nome;
  } squadre[] = {{11, "SANT'ILARIO"}, {12, "BORGO VERDE"},   {13, "CASTEL NUOVO"},
                 {14, "RIVA ALTA"},   {15, "PORTO VECCHIO"}, {16, "MONTE ROSSO"}};
  for (const auto& s : squadre)
    Db_Res().Execute(
        QStringLiteral(
            "INSERT INTO vfcalcio (IDCampionato, IDSquadra, IDSpecial, Squadra, Nazione, Serie,"
            " Fase, Girone, VF, VFCA, VFFU) VALUES (1,?,?,?,'ITALIA','A','REGOLARE','',60,61,59)"),
        {s.id, QStringLiteral("1-%1").arg(s.id), QString::fromLatin1(s.nome)});
  Db_Res().Execute(QStringLiteral(
      "UPDATE vfcalcio SET TipoCamp='C', AnnoCamp='2024', VF1T=0, VF2T=0, VFcasa1T=0,"
      " VFcasa2T=0, VFfuori1T=0, VFfuori2T=0, VFrec6=0, VFgol=0, VFgol1T=0, VFgol2T=0,"
      " VFgolcasa1T=0, VFgolcasa2T=0, VFgolfuori1T=0, VFgolfuori2T=0, MediaGol=0,"
      " StatUnder=0, IdRetiCasa=0, IdRetiFuori=0, IdReti=0"));
  Db_Main().Execute(QStringLiteral(
      "UPDATE palinsesti SET vfcasa1=61, vffuori1=59, vfsq1=60, vfcasa2=61, vffuori2=59,"
      " vfsq2=60"));
  // SANT'ILARIO won at home, BORGO VERDE drew away.
  Db_Pub().Execute(QStringLiteral(
      "INSERT INTO calendario (datac, nazionec, seriec, sq1c, sq2c, gol1c, gol2c, segnoc,"
      " gol1pt, gol2pt, segno1t, fase, girone, idcampionato, idsq1, idsq2) VALUES"
      " ('2024/01/07','ITALIA','A','SANT''ILARIO','RIVA "
      "ALTA',2,0,'1',1,0,'1','REGOLARE','',1,11,14),"
      " ('2024/01/08','ITALIA','A','CASTEL NUOVO','BORGO "
      "VERDE',1,1,'X',0,0,'X','REGOLARE','',1,13,12)"));
}
}  // namespace

// A schedule opens onto the prediction note of its first match; with the standings in view a press
// on a board row loads that match's standings and nothing else; the comparison is worked out
// once for a pair pressed twice.
TEST_F(Form1Test, ABoardPressLoadsTheAnalysisTabInViewForThatMatchOnly) {
  palinsestoDiOggi();
  squadreDiOggi();
  Form1& f = form();
  f.show();
  f.SSActiveTabs1->setCurrentIndex(2);
  apriPalinsesto(f);
  SchedeAnalisi* s = f.Schede;
  EXPECT_EQ(f.SSActiveTabs1->currentIndex(), 0);  // opening a schedule shows the first tab
  EXPECT_TRUE(f.Lbl_Pali->text().endsWith(" ore: 15:00 - Pal.77 ev.1112"))
      << qPrintable(f.Lbl_Pali->text());

  f.SSActiveTabs1->setCurrentIndex(2);
  std::array<int, 7> prima{};
  for (int t = 1; t <= 6; ++t) prima[size_t(t)] = s->caricamenti(t);
  premi(f, 2, 1);
  EXPECT_EQ(tag(f.SSActiveTabs1), "SOTTOAPERTO");
  for (int t = 1; t <= 6; ++t)
    EXPECT_EQ(s->caricamenti(t), prima[size_t(t)] + (t == 3 ? 1 : 0)) << t;
  EXPECT_EQ(s->Tabellone1->Sel_Sq1, "CASTEL NUOVO");
  EXPECT_EQ(s->Tabellone1->Sel_Sq2, "RIVA ALTA");
  EXPECT_EQ(s->Label30[0]->text(), "Castel Nuovo");  // the press names the teams over the charts

  f.SSActiveTabs1->setCurrentIndex(4);
  const int confronti = s->caricamenti(5);
  premi(f, 3, 1);
  EXPECT_EQ(s->caricamenti(5), confronti + 1);
  premi(f, 3, 2);
  EXPECT_EQ(s->caricamenti(5), confronti + 1);
  EXPECT_EQ(s->caricamenti(3), prima[3] + 1);
  QStringList boxes;
  for (const MsgRecord& r : msgbox_hook::recorded()) boxes << r.text;
  EXPECT_TRUE(boxes.isEmpty()) << qPrintable(boxes.join("\n"));
}

// The board selects its first row by itself after a fill: with the form charts in view they show
// that row's two teams.
TEST_F(Form1Test, TheFirstRowSelectedAfterAFillDrawsItsTeamsOnTheFormCharts) {
  palinsestoDiOggi();
  squadreDiOggi();
  Form1& f = form();
  f.show();
  apriPalinsesto(f);
  premi(f, 3, 1);
  f.SSActiveTabs1->setCurrentIndex(3);
  Serie_Forma() = SerieForma();
  f.Seleziona_Riga();
  // SANT'ILARIO: a home win, 6 × 100 / 5; BORGO VERDE: an away draw, 4 × 100 / 5.
  EXPECT_EQ(Serie_Forma().Forma_Generale1, (std::vector<double>{0, 120}));
  EXPECT_EQ(Serie_Forma().Forma_Generale2, (std::vector<double>{0, 80}));
  EXPECT_EQ(Serie_Forma().Forma_Casa1, (std::vector<double>{0, 120}));
}

namespace {

// Every control shown inside `w`, as a rectangle of `radice`.
std::vector<std::pair<QString, QRect>> controlliVisibili(QWidget* w, QWidget* radice) {
  std::vector<std::pair<QString, QRect>> v;
  for (QWidget* c : w->findChildren<QWidget*>()) {
    if (!c->isVisibleTo(w) || c->isWindow()) continue;
    v.emplace_back(QString::fromLatin1(c->metaObject()->className()) + " " + c->objectName(),
                   QRect(c->mapTo(radice, QPoint(0, 0)), c->size()));
  }
  return v;
}

// Each analysis tab in turn: what every control shows of itself inside the controls holding it
// lies on its page, and the frames as large as the page (the match lists' panel, the form
// analysis) cut nothing either; a page larger than its view scrolls by exactly the part that is
// out of view. Returns the tabs that scroll.
QStringList ogniSchedaIntera(Form1& f) {
  QStringList scorrono;
  for (int i = 0; i < f.SSActiveTabs1->count(); ++i) {
    SCOPED_TRACE(qPrintable(f.SSActiveTabs1->tabText(i)));
    f.SSActiveTabs1->setCurrentIndex(i);
    QCoreApplication::processEvents();
    auto* area = qobject_cast<QScrollArea*>(f.SSActiveTabs1->widget(i));
    if (!area) {
      ADD_FAILURE() << "no scroll area";
      continue;
    }
    QWidget* pagina = area->widget();
    const std::vector<const QWidget*> cornici{pagina, f.Schede->Panel_Inco,
                                              f.Schede->AnalisiForma1};
    for (QWidget* c : pagina->findChildren<QWidget*>()) {
      if (!c->isVisibleTo(pagina) || c->isWindow()) continue;
      QRect mostrato(c->mapTo(pagina, QPoint(0, 0)), c->size());
      for (const QWidget* su = c->parentWidget(); su != pagina; su = su->parentWidget())
        if (std::find(cornici.begin(), cornici.end(), su) == cornici.end())
          mostrato &= QRect(su->mapTo(pagina, QPoint(0, 0)), su->size());
      for (const QWidget* k : cornici) {
        if (k != pagina && !k->isAncestorOf(c)) continue;
        EXPECT_TRUE(QRect(k->mapTo(pagina, QPoint(0, 0)), k->size()).contains(mostrato))
            << c->metaObject()->className() << " " << qPrintable(c->objectName()) << " shows "
            << mostrato.x() << "," << mostrato.y() << " " << mostrato.width() << "x"
            << mostrato.height() << " out of " << qPrintable(k->objectName()) << " " << k->width()
            << "x" << k->height();
      }
    }
    const QSize vista = area->viewport()->size();
    struct Verso {
      QScrollBar* barra;
      int pagina, vista;
    } versi[] = {{area->verticalScrollBar(), pagina->height(), vista.height()},
                 {area->horizontalScrollBar(), pagina->width(), vista.width()}};
    for (const Verso& v : versi) {
      EXPECT_EQ(v.barra->isVisible(), v.pagina > v.vista);
      if (v.pagina > v.vista) {
        EXPECT_EQ(v.barra->maximum(), v.pagina - v.vista);
      }
    }
    EXPECT_GE(pagina->width(), vista.width());
    EXPECT_GE(pagina->height(), vista.height());
    if (pagina->height() > vista.height() || pagina->width() > vista.width())
      scorrono << f.SSActiveTabs1->tabText(i);
  }
  return scorrono;
}

}  // namespace

// A 1024-pixel screen gives the window 1024 - 38 pixels. The board's frame leaves room under the
// lower bar for the slip's grid (450 + 4500 twips), the tallest thing a panel there shows, and the
// analysis tabs reach down to the window's edge: every tab shows its page whole, and every panel
// ends inside the window. A window too low for them lets the pages scroll in their tabs.
TEST_F(Form1Test, OnA1024PixelScreenEveryTabAndPanelIsWhole) {
  palinsestoDiOggi();
  squadreDiOggi();
  Form1& f = form();
  f.resize(f.width(), 1024 - 38);
  f.show();
  apriPalinsesto(f);
  premi(f, 1, 1);
  if (tag(f.SSActiveTabs1) != "SOTTOAPERTO") QTest::mouseClick(f.P_Apri, Qt::LeftButton);
  ASSERT_EQ(tag(f.SSActiveTabs1), "SOTTOAPERTO");
  // 986 × 15 = 14790 twips: the frame 14790 - 990 - 30 - 550 - 4950 = 8270 high (the design's
  // a - 2 × 570 would be 8550); the tabs from 990 + 8270 + 30 + 550 = 9840 down to 14790 - 30.
  EXPECT_EQ(f.PicDietroGrid->height(), twips::toPx(8270));
  EXPECT_EQ(f.SSActiveTabs1->y(), twips::toPx(9840));
  EXPECT_EQ(f.SSActiveTabs1->height(), twips::toPx(14790 - 30 - 9840));
  EXPECT_EQ(ogniSchedaIntera(f), QStringList());
  f.SSActiveTabs1->setCurrentIndex(0);
  QCoreApplication::processEvents();
  if (!qEnvironmentVariableIsEmpty("VMX_SHOT")) f.grab().save(qEnvironmentVariable("VMX_SHOT"));

  // The panels the lower bar slides in end inside the window too.
  const struct {
    Pulsantex* pulsante;
    QWidget* pannello;
  } scorrevoli[] = {
      {f.P_Squadre, f.Nazioni1}, {f.P_Filtro, f.FiltroDati1}, {f.P_quote, f.PictureQuote}};
  for (const auto& s : scorrevoli) {
    SCOPED_TRACE(qPrintable(s.pannello->objectName()));
    if (tag(s.pannello) != "SOTTOAPERTO") QTest::mouseClick(s.pulsante, Qt::LeftButton);
    ASSERT_EQ(tag(s.pannello), "SOTTOAPERTO");
    for (const auto& [nome, r] : controlliVisibili(s.pannello, &f))
      EXPECT_LE(r.bottom(), f.height() - 1) << qPrintable(nome);
  }
  QTest::mouseClick(f.P_quote, Qt::LeftButton);
  ASSERT_EQ(tag(f.SSActiveTabs1), "SOTTOAPERTO");

  // 400 pixels: no room for the frame, the tabs from 1570 twips down to 6000 - 30 (295 pixels
  // with their bar): the first page, 291 pixels high, scrolls, and its note comes into view.
  f.resize(f.width(), 400);
  QCoreApplication::processEvents();
  EXPECT_EQ(f.PicDietroGrid->height(), 0);
  EXPECT_TRUE(ogniSchedaIntera(f).contains(f.SSActiveTabs1->tabText(0)));
  f.SSActiveTabs1->setCurrentIndex(0);
  auto* area = qobject_cast<QScrollArea*>(f.SSActiveTabs1->widget(0));
  ASSERT_NE(area, nullptr);
  QScrollBar* barra = area->verticalScrollBar();
  ASSERT_TRUE(barra->isVisible());
  const auto nota = [&] {
    return QRect(f.Schede->Pic_Nota->mapTo(area->viewport(), QPoint(0, 0)),
                 f.Schede->Pic_Nota->size());
  };
  EXPECT_FALSE(area->viewport()->rect().contains(nota()));
  barra->setValue(barra->maximum());
  area->horizontalScrollBar()->setValue(area->horizontalScrollBar()->maximum());
  QCoreApplication::processEvents();
  EXPECT_TRUE(area->viewport()->rect().contains(nota()));
}
