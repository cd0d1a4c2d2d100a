#include "archive/FilePronostico.h"
#include "archive/PronosticiFixture.h"
#include "archive/Salvati.h"
#include "archive/widgets/ArchivioPronostici.h"
#include "archive/widgets/TestHost.h"
#include "core/Connections.h"
#include "core/Texts.h"
#include "platform/widgets/FileDialog.h"
#include "platform/widgets/FlexGrid.h"
#include "platform/widgets/MsgBox.h"
#include "support/FixtureDb.h"

#include <QPushButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

using namespace pronostici;

class Archivio : public ::testing::Test {
 protected:
  void SetUp() override {
    testenv::openFixtureDatabases();
    Lingua_LCID = 1040;
    board.replaceAll(treMatch());
    dueGiocate(board.righe(), slip);
    // Over two years; July 2015 holds three predictions.
    const std::tuple<const char*, int, const char*> salvati[] = {
        {"2015/07/12", 3, "tre"},   {"2015/07/19", 4, "quattro"}, {"2015/07/19", 1, "uno"},
        {"2015/03/02", 1, "marzo"}, {"2014/12/30", 2, ""},        {"2014/07/01", 1, "vecchio"}};
    for (const auto& [d, n, nota] : salvati)
      Salva_Pronostico_Archivio(Db_Main(), board, slip, n != 4, {d, n}, nota);
    msgbox_hook::install([this](const MsgRecord&) { return risposta; });
    host.tavola.replaceAll({treMatch()[2]});
  }
  void TearDown() override {
    msgbox_hook::uninstall();
    filedialog_hook::uninstall();
    Rilascia_Connessioni();
  }
  bool dipinta(const ArchivioPronostici& a, int r) const {
    return a.MSFlexGrid1->cellBackColor(r, 1) == QColor(255, 204, 0);
  }
  QStringList messaggi() const {
    QStringList t;
    for (const MsgRecord& r : msgbox_hook::recorded()) t << r.text;
    return t;
  }

  BoardStore board;
  SchedinaStore slip;
  TestHost host;
  QWidget pagina;
  MsgResult risposta = MsgResult::Yes;
};

}  // namespace

// The tree lists the years newest first, each with its months newest first; the newest month is
// selected and its predictions fill the grid, newest date and highest number first.
TEST_F(Archivio, TreeAndGrid) {
  ArchivioPronostici a(host, &pagina, nullptr, nullptr);
  a.CaricaAlberoArchivio();
  QTreeWidget* t = a.TreeView1;
  ASSERT_EQ(t->topLevelItemCount(), 2);
  EXPECT_EQ(t->topLevelItem(0)->text(0), "2015");
  EXPECT_EQ(t->topLevelItem(1)->text(0), "2014");
  QStringList mesi;
  for (int y = 0; y < 2; ++y)
    for (int m = 0; m < t->topLevelItem(y)->childCount(); ++m)
      mesi << t->topLevelItem(y)->child(m)->text(0);
  EXPECT_EQ(mesi, (QStringList{"luglio", "marzo", "dicembre", "luglio"}));
  EXPECT_EQ(t->currentItem(), t->topLevelItem(0)->child(0));
  EXPECT_EQ(a.Command1->text(), "Elimina luglio-2015");

  FlexGrid* g = a.MSFlexGrid1;
  ASSERT_EQ(g->rows(), 4);
  const char* attese[3][3] = {{"19/07/2015", "4", "quattro (2)"},
                              {"19/07/2015", "1", "uno (3)"},
                              {"12/07/2015", "3", "tre (3)"}};
  for (int r = 1; r <= 3; ++r)
    for (int c = 1; c <= 3; ++c)
      EXPECT_EQ(g->textMatrix(r, c), attese[r - 1][c - 1]) << r << "," << c;
  EXPECT_EQ(g->textMatrix(0, 1), Get_Testo(643));
  EXPECT_FALSE(g->cellPicture(1, 0).isNull());
  // Every header shows whole in both languages, within the grid's designed width.
  for (int lingua : {1040, 9}) {
    Lingua_LCID = lingua;
    a.Inizializza_Griglia_Apri();
    EXPECT_EQ(g->textMatrix(0, 2), lingua == 9 ? "  Number " : "  Numero ");
    for (int c = 1; c <= 3; ++c) EXPECT_TRUE(g->cellTextFits(0, c)) << lingua << " " << c;
    EXPECT_EQ(g->colWidth(0) + g->colWidth(1) + g->colWidth(2) + g->colWidth(3), 13200);
  }
  Lingua_LCID = 1040;
  a.Inizializza_Griglia_Apri();

  // A year node lists the whole year.
  t->setCurrentItem(t->topLevelItem(1));
  a.TreeView1_NodeClick();
  EXPECT_EQ(g->rows(), 3);
  EXPECT_EQ(a.Command1->text(), "Elimina 2014");
  EXPECT_EQ(g->textMatrix(2, 3), "vecchio (3)");
}

// Presses: the header row does nothing; a first CTRL press acts as a plain one; a plain press
// leaves one row painted, CTRL adds; a refill clears the selection.
TEST_F(Archivio, Selection) {
  ArchivioPronostici a(host, &pagina, nullptr, nullptr);
  a.CaricaAlberoArchivio();
  a.MSFlexGrid1_MouseDown(0, 1, false);
  EXPECT_TRUE(a.Selezione().isEmpty());
  a.MSFlexGrid1_MouseDown(2, 2, true);
  EXPECT_EQ(a.Selezione(), (QList<ChiavePronostico>{{"2015/07/19", 1}}));
  a.MSFlexGrid1_MouseDown(3, 2, false);
  EXPECT_EQ(a.Selezione(), (QList<ChiavePronostico>{{"2015/07/12", 3}}));
  EXPECT_FALSE(dipinta(a, 2));
  EXPECT_TRUE(dipinta(a, 3));
  a.MSFlexGrid1_MouseDown(1, 3, true);
  EXPECT_EQ(a.Selezione().size(), 2);
  EXPECT_TRUE(dipinta(a, 1) && dipinta(a, 3));
  a.MSFlexGrid1_MouseDown(2, 1, false);
  EXPECT_TRUE(dipinta(a, 2));
  EXPECT_FALSE(dipinta(a, 1) || dipinta(a, 3));
  a.TreeView1_NodeClick();
  EXPECT_TRUE(a.Selezione().isEmpty());
  EXPECT_FALSE(dipinta(a, 2));
  EXPECT_TRUE(messaggi().isEmpty());
}

// The bin asks; No keeps everything and the row selected; Yes deletes that prediction only and
// rebuilds the tree. The month button deletes the month after its own question.
TEST_F(Archivio, Deleting) {
  ArchivioPronostici a(host, &pagina, nullptr, nullptr);
  a.CaricaAlberoArchivio();
  risposta = MsgResult::No;
  a.MSFlexGrid1_MouseDown(2, 0, false);
  EXPECT_EQ(messaggi(), QStringList{Get_Testo(641)});
  EXPECT_EQ(msgbox_hook::recorded()[0].buttons, MsgButtons::YesNo);
  EXPECT_EQ(msgbox_hook::recorded()[0].defaultButton, MsgResult::No);  // Enter keeps the row
  EXPECT_TRUE(dipinta(a, 2));
  EXPECT_EQ(Db_Main().Scalar("SELECT count(1) FROM salvati").toInt(), 17);

  risposta = MsgResult::Yes;
  a.MSFlexGrid1_MouseDown(2, 0, false);
  EXPECT_EQ(Conta_Pronostico(Db_Main(), {"2015/07/19", 1}), 0);
  EXPECT_EQ(Db_Main().Scalar("SELECT count(1) FROM salvati").toInt(), 14);
  EXPECT_EQ(a.MSFlexGrid1->rows(), 3);
  EXPECT_EQ(a.TreeView1->currentItem()->text(0), "luglio");

  msgbox_hook::clear();
  a.Command1_Click();
  EXPECT_EQ(messaggi(), QStringList{Get_Testo(646) + "LUGLIO 2015  ?"});
  EXPECT_EQ(msgbox_hook::recorded()[0].defaultButton, MsgResult::No);
  EXPECT_EQ(a.TreeView1->topLevelItem(0)->childCount(), 1);
  EXPECT_EQ(a.TreeView1->currentItem()->text(0), "marzo");
}

// Opening the selection puts its rows on the board and the slip through the host; the sheet is
// the first selected prediction, and its note survives the board copy.
TEST_F(Archivio, OpeningTheSelection) {
  ArchivioPronostici a(host, &pagina, nullptr, nullptr);
  a.CaricaAlberoArchivio();
  a.MSFlexGrid1_MouseDown(3, 1, false);
  a.MSFlexGrid1_MouseDown(1, 1, true);
  a.P_Apri_Pref_Click();
  ASSERT_EQ(host.tavola.size(), 5);  // three rows, then the two of the "Selezionati" prediction
  EXPECT_EQ(host.tavola.at(0).cella(1), "     MILAN");
  EXPECT_EQ(host.tavola.at(0).cella(14), "1,85");
  EXPECT_EQ(host.tavola.at(0).giocata, 0);
  EXPECT_EQ(host.giocate.size(), 4);
  EXPECT_EQ(Data_Prono, "2015/07/12");
  EXPECT_EQ(Num_Prono, 3);
  EXPECT_EQ(Note_Prono, "tre");
  EXPECT_EQ(host.caption, Get_Testo(640) + " 2015/07/12");
  EXPECT_FALSE(host.occupato);
  EXPECT_TRUE(host.boardAbilitato);
  EXPECT_EQ(host.calls.indexOf("Ricolora") + 1, host.calls.indexOf("Rigenera"));
  EXPECT_LT(host.calls.indexOf("Fine"), host.calls.indexOf("Ricolora"));
  EXPECT_TRUE(host.calls.contains("FF_Svuota"));

  // Without a press, the grid's current row (the last) is opened; an empty period says so.
  host.calls.clear();
  a.TreeView1_NodeClick();
  a.P_Apri_Pref_Click();
  EXPECT_EQ(Num_Prono, 3);
  Db_Main().Execute("DELETE FROM salvati");
  a.CaricaAlberoArchivio();
  host.calls.clear();
  a.P_Apri_Pref_Click();
  EXPECT_EQ(messaggi().last(), Get_Testo(653));
  EXPECT_TRUE(host.calls.isEmpty());
}

// The file reader: a refused file, or a read the user stops, leaves the board and the slip as
// they were; a good file replaces them and names itself in the caption.
TEST_F(Archivio, OpeningAFile) {
  ArchivioPronostici a(host, &pagina, nullptr, nullptr);
  const QString dir = testenv::makeDir("vmg");
  Scrivi_File(dir + "/bad.vmg", "VELMORANDIXTESK099EN\r\n");
  EXPECT_FALSE(a.Apri_Prono_File(dir + "/bad.vmg"));
  EXPECT_EQ(messaggi(), QStringList{Get_Testo(632)});
  EXPECT_EQ(host.tavola.size(), 1);
  EXPECT_TRUE(host.calls.isEmpty());

  msgbox_hook::clear();
  risposta = MsgResult::No;
  Scrivi_File(dir + "/header.vmg", "VELMORANDIXTESK200EN\r\n");
  EXPECT_FALSE(a.Apri_Prono_File(dir + "/header.vmg"));
  ASSERT_EQ(messaggi().size(), 1);
  EXPECT_TRUE(messaggi()[0].startsWith(Get_Testo(636) + "\n\n" + Get_Testo(403) + "9\n"));
  EXPECT_EQ(host.tavola.size(), 1);

  // A file cut short is told: No keeps the board; cut before its first whole record, it is
  // told with nothing to choose.
  const QByteArray intero = Testo_File_Pronostico(board, slip, true, "21/03/2015");
  const QString taglio = Get_Testo(3500) + "\n\n" + Get_Testo(3501);
  Scrivi_File(dir + "/tagliato.vmg", intero.chopped(4));  // the third record's line end too
  msgbox_hook::clear();
  EXPECT_FALSE(a.Apri_Prono_File(dir + "/tagliato.vmg"));
  EXPECT_EQ(messaggi(), QStringList{taglio});
  EXPECT_TRUE(taglio.startsWith(QString::fromUtf8("Il file è incompleto")));
  ASSERT_EQ(msgbox_hook::recorded().size(), 1u);
  EXPECT_EQ(msgbox_hook::recorded()[0].buttons, MsgButtons::YesNo);
  EXPECT_EQ(host.tavola.size(), 1);
  Scrivi_File(dir + "/inizio.vmg", intero.left(40));
  msgbox_hook::clear();
  EXPECT_FALSE(a.Apri_Prono_File(dir + "/inizio.vmg"));
  EXPECT_EQ(messaggi(), QStringList{Get_Testo(3500) + "\n\n" + Get_Testo(3502)});
  EXPECT_EQ(host.tavola.size(), 1);
  EXPECT_TRUE(host.calls.isEmpty());
  // Yes loads its whole records: the first two matches.
  risposta = MsgResult::Yes;
  msgbox_hook::clear();
  EXPECT_TRUE(a.Apri_Prono_File(dir + "/tagliato.vmg"));
  EXPECT_EQ(messaggi(), QStringList{taglio});
  EXPECT_EQ(host.tavola.size(), 2);
  EXPECT_EQ(host.tavola.at(1).casa, "L'AQUILA");
  host.tavola.replaceAll({treMatch()[2]});
  host.calls.clear();

  Note_Prono = "vecchia";
  Scrivi_File(dir + "/buono.vmg", Testo_File_Pronostico(board, slip, true, "21/03/2015"));
  filedialog_hook::install([&](const FileDialogRecord&) { return dir + "/buono.vmg"; });
  a.P_ApriFile_Click();
  EXPECT_EQ(host.tavola.size(), 3);
  EXPECT_EQ(host.giocate.size(), 2);
  EXPECT_EQ(host.caption, Get_Testo(635) + "buono.vmg");
  EXPECT_EQ(Data_Prono, "21/03/2015");
  EXPECT_EQ(Note_Prono, "");
  EXPECT_TRUE(host.calls.contains("Seleziona_Riga"));
  EXPECT_FALSE(host.occupato);
}
