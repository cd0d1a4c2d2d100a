#include "archive/FilePronostico.h"
#include "archive/PronosticiFixture.h"
#include "archive/Salvati.h"
#include "archive/widgets/FormSalva.h"
#include "archive/widgets/TestHost.h"
#include "controls/Pulsantex.h"
#include "core/Clock.h"
#include "core/Connections.h"
#include "core/Texts.h"
#include "platform/widgets/FileDialog.h"
#include "platform/widgets/MsgBox.h"
#include "support/FixtureDb.h"

#include <QApplication>
#include <QFile>
#include <QFocusEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using namespace pronostici;

class FormSalvaTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testenv::openFixtureDatabases();
    clock_hook::setAdesso([] { return QDateTime(QDate(2015, 3, 5), QTime(10, 0)); });
    Data_Prono.clear();
    Num_Prono = 0;
    Note_Prono.clear();
    host.tavola.replaceAll(treMatch());
    msgbox_hook::install([this](const MsgRecord&) { return risposta; });
  }
  void TearDown() override {
    Imposta_Lingua(1040);
    msgbox_hook::uninstall();
    filedialog_hook::uninstall();
    clock_hook::setAdesso(nullptr);
    Rilascia_Connessioni();
  }
  void clicData(FormSalva& f) {
    QFocusEvent e(QEvent::FocusIn, Qt::MouseFocusReason);
    QApplication::sendEvent(f.TextDataProno, &e);
  }
  void scriviData(FormSalva& f, const QString& cifre) {
    for (QChar c : cifre) QTest::keyClick(f.TextDataProno, c.toLatin1());
  }
  QStringList messaggi() const {
    QStringList t;
    for (const MsgRecord& r : msgbox_hook::recorded()) t << r.text;
    return t;
  }

  TestHost host;
  MsgResult risposta = MsgResult::Yes;
};

}  // namespace

// Opening without a current prediction: today's date, number 0, "Tutti" chosen and "Selezionati"
// off while the slip holds no bet; with a current prediction its date, number and note.
TEST_F(FormSalvaTest, OpensSeeded) {
  {
    FormSalva f(host);
    EXPECT_EQ(f.TextDataProno->text(), "05/03/2015");
    EXPECT_EQ(Data_Prono, "05/03/2015");
    EXPECT_EQ(f.TextNumProno->text(), "0");
    EXPECT_TRUE(f.Option1[0]->isChecked());
    EXPECT_FALSE(f.Option1[1]->isEnabled());
    EXPECT_EQ(f.Option1[0]->palette().color(QPalette::Window), QColor(128, 255, 128));
    EXPECT_EQ(f.TextDataProno->focusPolicy(), Qt::ClickFocus);  // Tab never enters it
  }
  {
    // A slip whose only bet is on "1", the first odds column, has a bet to save.
    host.giocate.metti(host.tavola.at(0), 0);
    FormSalva f(host);
    EXPECT_TRUE(f.Option1[1]->isEnabled());
    host.giocate.clear();
  }
  dueGiocate(host.tavola.righe(), host.giocate);
  Data_Prono = "21/03/2015";
  Num_Prono = 12;
  Note_Prono = "nota";
  FormSalva f(host);
  EXPECT_EQ(f.TextDataProno->text(), "21/03/2015");
  EXPECT_EQ(f.TextNumProno->text(), "12");
  EXPECT_EQ(f.Text1->toPlainText(), "nota");
  EXPECT_TRUE(f.Option1[1]->isEnabled());
  f.Option1_Click(1);
  EXPECT_EQ(f.Option1[1]->palette().color(QPalette::Window), QColor(128, 255, 128));
  EXPECT_EQ(f.Option1[0]->palette().color(QPalette::Window), QColor(Qt::white));
}

// The date box: a click empties it; digits fill "dd/mm/yyyy" with the slashes put in; Backspace
// takes a slash with its digit; other keys do nothing. The number box takes digits only and
// Backspace empties it.
TEST_F(FormSalvaTest, TypingRules) {
  FormSalva f(host);
  clicData(f);
  EXPECT_EQ(f.TextDataProno->text(), "");
  scriviData(f, "2103x2015");
  EXPECT_EQ(f.TextDataProno->text(), "21/03/2015");
  QTest::keyClick(f.TextDataProno, Qt::Key_Backspace);
  EXPECT_EQ(f.TextDataProno->text(), "21/03/201");
  for (int i = 0; i < 3; ++i) QTest::keyClick(f.TextDataProno, Qt::Key_Backspace);
  EXPECT_EQ(f.TextDataProno->text(), "21/03/");
  QTest::keyClick(f.TextDataProno, Qt::Key_Backspace);
  EXPECT_EQ(f.TextDataProno->text(), "21/0");
  scriviData(f, "3201512");  // past ten characters the buffer starts again
  EXPECT_EQ(f.TextDataProno->text(), "12/");

  f.TextNumProno->clear();
  QTest::keyClicks(f.TextNumProno, "0a07-12345");
  EXPECT_EQ(f.TextNumProno->text(), "007123");
  QTest::keyClick(f.TextNumProno, Qt::Key_Backspace);
  EXPECT_EQ(f.TextNumProno->text(), "");
}

// Saving into the archive: the date and the number are checked; an existing prediction is asked
// about first, and No leaves the archive unchanged with the window open.
TEST_F(FormSalvaTest, ArchiveSaveAsksBeforeOverwriting) {
  {
    FormSalva f(host);
    clicData(f);
    f.P_SalvaProno_Click();
    f.TextDataProno->setText("21/03/2015");
    f.TextNumProno->clear();
    f.P_SalvaProno_Click();
    EXPECT_EQ(messaggi(),
              (QStringList{
                  "E' necessario inserire una data in un formato corretto",
                  "E' necessario inserire un numero da attribuire all'elaborazione da salvare."}));
    QTest::keyClicks(f.TextNumProno, "007");
    f.Text1->setPlainText("prima");
    f.P_SalvaProno_Click();
    EXPECT_EQ(f.result(), QDialog::Accepted);
    EXPECT_EQ(Conta_Pronostico(Db_Main(), {"2015/03/21", 7}), 3);
    EXPECT_EQ(host.calls, QStringList{"Archivio_Salvato"});
    EXPECT_EQ(Num_Prono, 7);
    EXPECT_EQ(Data_Prono, "21/03/2015");
    EXPECT_EQ(Note_Prono, "prima");
  }
  msgbox_hook::clear();
  host.tavola.replaceAll({treMatch()[0]});
  FormSalva f(host);
  f.Text1->setPlainText("dopo");
  risposta = MsgResult::No;
  f.P_SalvaProno_Click();
  ASSERT_EQ(messaggi().size(), 1);
  EXPECT_EQ(messaggi()[0], Get_Testo(558) + "7 - 21/03/2015 ?");
  EXPECT_EQ(f.result(), QDialog::Rejected);
  EXPECT_EQ(Conta_Pronostico(Db_Main(), {"2015/03/21", 7}), 3);
  EXPECT_EQ(Db_Main().Scalar("SELECT DISTINCT note FROM salvati").toString(), "prima");
  risposta = MsgResult::Yes;
  f.P_SalvaProno_Click();
  EXPECT_EQ(Conta_Pronostico(Db_Main(), {"2015/03/21", 7}), 1);
  EXPECT_EQ(f.result(), QDialog::Accepted);
}

// Saving into a file: the dialog proposes the name, a cancelled dialog writes nothing, an existing
// file is asked about (No shows the dialog again), and the file reads back to the board.
TEST_F(FormSalvaTest, FileSave) {
  const QString dir = testenv::makeDir("file");
  const QString path = dir + "/mio.vmg";
  QList<std::optional<QString>> risposte = {std::nullopt};
  filedialog_hook::install([&](const FileDialogRecord&) {
    return risposte.isEmpty() ? std::nullopt : risposte.takeFirst();
  });
  Data_Prono = "21/03/2015";
  Num_Prono = 5;
  FormSalva f(host);
  f.P_SalvaFile_Click();
  ASSERT_EQ(filedialog_hook::recorded().size(), 1u);
  EXPECT_EQ(filedialog_hook::recorded()[0].nomeProposto, "velmo-21-03-2015-n5.vmg");
  EXPECT_EQ(filedialog_hook::recorded()[0].filtro, "Velmorandix Tesk File (*.vmg)|*.vmg");
  EXPECT_FALSE(QFile::exists(path));
  EXPECT_EQ(f.result(), QDialog::Rejected);

  risposte = {path};
  f.P_SalvaFile_Click();
  EXPECT_EQ(f.result(), QDialog::Accepted);
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const PronosticoLetto l = Leggi_Pronostico(file.readAll(), {});
  EXPECT_EQ(l.board.size(), 3u);
  EXPECT_EQ(l.dataProno, "21/03/2015");

  msgbox_hook::clear();
  risposta = MsgResult::No;
  risposte = {path, std::nullopt};
  FormSalva g(host);
  g.P_SalvaFile_Click();
  EXPECT_EQ(
      messaggi(),
      QStringList{QString::fromUtf8("Il file mio.vmg è già esistente, sostituire il file ?")});
  EXPECT_EQ(filedialog_hook::recorded().size(), 4u);
  EXPECT_EQ(g.result(), QDialog::Rejected);
}

// In the English interface every caption of the window and every message it shows is English:
// the captions, the empty-number message and the file overwrite question with its title.
TEST_F(FormSalvaTest, EnglishInterface) {
  Imposta_Lingua(9);
  FormSalva f(host);
  EXPECT_EQ(f.windowTitle(), "Save");
  EXPECT_EQ(f.Label3->text(),
            "The processing is identified by a date and a number of your choice.");
  EXPECT_EQ(f.Label6->text(), "Data and number:");
  EXPECT_EQ(f.Label2->text(), "Save option");
  EXPECT_EQ(f.Option1[0]->text(), "All");
  EXPECT_EQ(f.Option1[1]->text(), "Selected");
  EXPECT_EQ(f.Label1->text(), "Note (optional)");
  EXPECT_EQ(f.P_SalvaProno->Caption(), "Save");
  EXPECT_EQ(f.P_SalvaFile->Caption(), "Save file...");
  EXPECT_EQ(f.P_Annulla->Caption(), "Cancel");

  f.TextNumProno->clear();
  f.P_SalvaProno_Click();
  EXPECT_EQ(messaggi(), QStringList{"Enter a number to identify the processing to save."});

  const QString dir = testenv::makeDir("file-en");
  const QString path = dir + "/mine.vmg";
  {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  }
  QList<std::optional<QString>> risposte = {path, std::nullopt};
  filedialog_hook::install([&](const FileDialogRecord&) {
    return risposte.isEmpty() ? std::nullopt : risposte.takeFirst();
  });
  msgbox_hook::clear();
  risposta = MsgResult::No;
  f.P_SalvaFile_Click();
  ASSERT_EQ(msgbox_hook::recorded().size(), 1u);
  EXPECT_EQ(msgbox_hook::recorded()[0].text, "The file mine.vmg already exists, overwrite?");
  EXPECT_EQ(msgbox_hook::recorded()[0].title, "Save file");
}
