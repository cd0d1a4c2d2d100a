// The print preview window, driven as a user would: it opens on the kind the slip calls for,
// a click on a preview or an option recomposes that kind, the page label follows, and printing
// goes through the print dialog (here a stand-in) or not at all when it is cancelled.
#include "mainwindow/printing/FormStampa.h"

#include "StampaFixture.h"

#include "controls/Pulsantex.h"
#include "core/Connections.h"
#include "platform/widgets/MsgBox.h"

#include "support/FinestraFixture.h"
#include "support/DiscoPieno.h"
#include "support/Pdf.h"
#include "support/TestEnv.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPrinter>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace stampa_test;

namespace {

class Ospite : public StampaHost {
 public:
  const BoardStore& Board() const override { return board; }
  const SchedinaStore& Schedina() const override { return schedina; }
  QString LabelQuoTot() const override { return totale; }

  BoardStore board;
  SchedinaStore schedina;
  QString totale = QStringLiteral("7,77");
};

class FormStampaTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testenv::openWindowFixture();
    Inizializza_Colori();
    Db_Res().Execute(
        QStringLiteral("INSERT INTO vfcalcio (IDSpecial, Nazione, Serie) VALUES (?, ?, ?)"),
        {QStringLiteral("7-1001"), QStringLiteral("INGHILTERRA"), QStringLiteral("PREMIER")});
    Data_Prono.clear();
    Num_Prono = 0;
    Note_Prono.clear();
    riempiBoard(ospite.board, 67);
    riempiSchedina(ospite.schedina, ospite.board, 35);
  }
  void TearDown() override {
    formstampa_hook::setDialogo(nullptr);
    msgbox_hook::uninstall();
    Matrice_Sel_Quote.clear();
    Lingua_LCID = 1040;
  }

  // The matrix of selected odds of a 67-row board, with or without one selected odd.
  static void matrice(bool selezionata) {
    Matrice_Sel_Quote.assign(size_t(Num_Col_Matrice) * 67 + 6, 0.0);
    if (selezionata) Matrice_Sel_Quote[size_t(Num_Col_Matrice) * 3 + Prima_Col_Quote] = 1.85;
  }

  Ospite ospite;
};

}  // namespace

TEST_F(FormStampaTest, OpensOnSelectedExactlyWhenTheSlipHoldsABet) {
  const QColor verde(0, 153, 0), grigio(192, 192, 192);
  for (bool selezionata : {false, true}) {
    matrice(selezionata);
    FormStampa f(ospite);
    f.show();
    const int scelta = selezionata ? 1 : 0;
    EXPECT_EQ(f.sceltaCorrente(), scelta) << selezionata;
    EXPECT_TRUE(f.Option1[scelta]->isChecked());
    EXPECT_FALSE(f.Option1[1 - scelta]->isChecked());
    EXPECT_TRUE(f.Option1[scelta]->font().bold());
    EXPECT_FALSE(f.Option1[1 - scelta]->font().bold());
    EXPECT_EQ(f.Shape1->colore(), selezionata ? grigio : verde);
    EXPECT_EQ(f.Shape3->colore(), selezionata ? verde : grigio);
    // 67 board rows make 3 prediction pages, 35 bets 2 bet pages.
    EXPECT_EQ(f.Label1->text(), selezionata ? "Pagine: 2" : "Pagine: 3");
    EXPECT_EQ(f.documento().PageCount(), selezionata ? 2 : 3);
    // Both previews drawn at the box's size; the load composed each kind once.
    EXPECT_TRUE(f.picPreview->isVisible());
    EXPECT_EQ(f.picPreview->immagine().size(), QSize(265, 374));
    EXPECT_EQ(f.PicPreview2->immagine().size(), QSize(265, 374));
    EXPECT_EQ(f.composizioni(), 2);
  }
  EXPECT_TRUE(msgbox_hook::recorded().empty());
}

TEST_F(FormStampaTest, ClickingAPreviewOrAnOptionRecomposesThatKind) {
  matrice(false);
  FormStampa f(ospite);
  f.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
  ASSERT_EQ(f.sceltaCorrente(), 0);
  const QImage primaPalinsesto = f.picPreview->immagine();

  QTest::mouseClick(f.PicPreview2, Qt::LeftButton, {}, QPoint(100, 100));
  EXPECT_EQ(f.sceltaCorrente(), 1);
  EXPECT_EQ(f.composizioni(), 3);
  EXPECT_EQ(f.Label1->text(), "Pagine: 2");
  EXPECT_TRUE(f.Option1[1]->isChecked());
  EXPECT_EQ(f.Shape3->colore(), QColor(0, 153, 0));
  // The same choice again changes nothing and composes nothing.
  QTest::mouseClick(f.PicPreview2, Qt::LeftButton, {}, QPoint(10, 10));
  EXPECT_EQ(f.composizioni(), 3);

  // The option button chooses the other kind; its preview is drawn anew from the same board.
  ospite.board.modifica(0, [](RigaBoard& r) { r.casa = "CAMBIATA"; });
  QTest::mouseClick(f.Option1[0], Qt::LeftButton, {}, QPoint(6, f.Option1[0]->height() / 2));
  EXPECT_EQ(f.sceltaCorrente(), 0);
  EXPECT_EQ(f.composizioni(), 4);
  EXPECT_EQ(f.Label1->text(), "Pagine: 3");
  EXPECT_EQ(f.Shape1->colore(), QColor(0, 153, 0));
  EXPECT_EQ(f.Shape3->colore(), QColor(192, 192, 192));
  EXPECT_NE(f.picPreview->immagine(), primaPalinsesto);
  EXPECT_EQ(f.documento().PageCount(), 3);
  EXPECT_TRUE(msgbox_hook::recorded().empty());
}

TEST_F(FormStampaTest, PrintingGoesThroughTheDialogAndACancelPrintsNothing) {
  if (!pdf::toolsThere()) GTEST_SKIP() << "poppler-utils is not installed";
  matrice(true);
  Data_Prono = "28/03/2024";
  Num_Prono = 4;
  FormStampa f(ospite);
  f.show();
  const QString dir = testenv::makeDir("stampa");
  int dialoghi = 0;
  formstampa_hook::setDialogo([&](QPrinter& p, QWidget* proprietario) {
    ++dialoghi;
    EXPECT_EQ(proprietario, &f);
    p.setOutputFormat(QPrinter::PdfFormat);
    p.setOutputFileName(dir + "/annullata.pdf");
    return false;
  });
  QTest::mouseClick(f.P_Stampa, Qt::LeftButton);
  EXPECT_EQ(dialoghi, 1);
  EXPECT_FALSE(QFile::exists(dir + "/annullata.pdf"));
  EXPECT_TRUE(msgbox_hook::recorded().empty());

  // Chosen: the bet pages become one job named "Pronostico"; the window stays open.
  formstampa_hook::setDialogo([&](QPrinter& p, QWidget*) {
    p.setOutputFormat(QPrinter::PdfFormat);
    p.setOutputFileName(dir + "/giocate.pdf");
    return true;
  });
  QTest::mouseClick(f.P_Stampa, Qt::LeftButton);
  const QString file = dir + "/giocate.pdf";
  ASSERT_TRUE(QFile::exists(file));
  EXPECT_EQ(pdf::info(file, "Pages"), "2");
  EXPECT_EQ(pdf::info(file, "Title"), "Pronostico");
  const QString p1 = pdf::pageText(file, 1);
  EXPECT_TRUE(p1.contains("Pronostico del 28/03/2024 N.4")) << qPrintable(p1);
  EXPECT_TRUE(p1.contains("Quota totale: 7,77"));
  EXPECT_TRUE(p1.contains("INGHILTERRA"));  // from the results database
  EXPECT_TRUE(p1.contains("PREMIER"));
  EXPECT_TRUE(f.isVisible());
  EXPECT_TRUE(msgbox_hook::recorded().empty());

  // A file printed to that cannot be written, in a folder that is not there or on a full disk:
  // the yes/no question of the print routine names the file, and nothing of it is left.
  QString bersaglio;
  formstampa_hook::setDialogo([&](QPrinter& p, QWidget*) {
    p.setOutputFormat(QPrinter::PdfFormat);
    p.setOutputFileName(bersaglio);
    return true;
  });
  for (const QString& nome : {QString("/no/such/folder/x.pdf"), QString("/pieno.pdf")}) {
    msgbox_hook::clear();
    bersaglio = dir + nome;
    {
      const testenv::DiscoPieno pieno(4096);
      f.Stampa();
    }
    ASSERT_EQ(msgbox_hook::recorded().size(), 1u) << qPrintable(nome);
    const MsgRecord& box = msgbox_hook::recorded()[0];
    EXPECT_EQ(box.buttons, MsgButtons::YesNo);
    EXPECT_EQ(box.icon, MsgIcon::Exclamation);
    EXPECT_TRUE(
        box.text.startsWith("E' stato riscontrato un errore nel modulo STAMPA 001P.\n\n"
                            "Errore n°75\nIl file non è stato scritto: " +
                            bersaglio + " ("))
        << qPrintable(box.text);
    EXPECT_TRUE(box.text.endsWith(")\n\nIgnorare l'errore e continuare?"));
    EXPECT_FALSE(QFile::exists(bersaglio));
  }
  EXPECT_EQ(QDir(dir).entryList(QDir::Files), QStringList({"giocate.pdf"}));
  Stampante_Corrente().setOutputFileName(QString());
}

TEST_F(FormStampaTest, CaptionsInEnglishAndCancelClosesTheWindow) {
  Lingua_LCID = 9;
  matrice(false);
  FormStampa f(ospite);
  f.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
  EXPECT_EQ(f.windowTitle(), "Print preview");
  EXPECT_EQ(f.Option1[0]->text(), "Matches");
  EXPECT_EQ(f.Option1[1]->text(), "Selected");
  EXPECT_EQ(f.P_Stampa->Caption(), "Print");
  EXPECT_EQ(f.P_Annulla->Caption(), "Cancel");
  EXPECT_EQ(f.size(), QSize(599, 496));
  // Both page labels are the English text.
  EXPECT_EQ(f.Label1->text(), "Pag: 3");
  QTest::mouseClick(f.Option1[1], Qt::LeftButton, {}, QPoint(6, f.Option1[1]->height() / 2));
  EXPECT_EQ(f.Label1->text(), "Pag: 2");
  QTest::mouseClick(f.P_Annulla, Qt::LeftButton);
  EXPECT_FALSE(f.isVisible());
  EXPECT_EQ(f.result(), QDialog::Rejected);
}

TEST_F(FormStampaTest, AFailingCompositionIsToldAndTheWindowStillOpens) {
  // The results database is gone: the country of a bet cannot be looked up.
  Db_Res().Close();
  matrice(true);
  FormStampa f(ospite);
  f.show();
  ASSERT_GE(msgbox_hook::recorded().size(), 1u);
  EXPECT_EQ(msgbox_hook::recorded()[0].icon, MsgIcon::Critical);
  EXPECT_TRUE(msgbox_hook::recorded()[0].text.startsWith(
      "E' stato riscontrato un errore nel modulo STAMPA 001P."));
  // The prediction pages need no lookup and still come.
  msgbox_hook::clear();
  QTest::mouseClick(f.picPreview, Qt::LeftButton, {}, QPoint(50, 50));
  EXPECT_EQ(f.Label1->text(), "Pagine: 3");
  EXPECT_TRUE(msgbox_hook::recorded().empty());
}
