// The filter panel driven as a user would: operators picked on the selectors, values typed into
// the boxes, the add buttons, the conditions grid's bin, the save box, the archive grid, import
// and export through the file dialogs; the board is a store of the test's own.
#include "filters/panel/FiltroDati.h"

#include "../FiltroFixture.h"
#include "controls/Selettori.h"
#include "core/Cipher.h"
#include "core/Connections.h"
#include "core/Globals.h"
#include "core/Texts.h"
#include "filters/FileFiltro.h"
#include "platform/widgets/FlexGrid.h"
#include "platform/widgets/MsgBox.h"
#include "support/Captions.h"
#include "support/FixtureDb.h"
#include "support/TestEnv.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using namespace filtro_test;

namespace {

class Ospite : public FiltroHost {
 public:
  BoardStore b;
  SchedinaStore s;
  QStringList passi;  // what the panel asked, in order
  bool abilitata = true;
  BoardStore& board() override { return b; }
  SchedinaStore& schedina() override { return s; }
  void Abilita_Board(bool on) override { abilitata = on; }
  void Mostra_Occupato(const QString&) override {}
  void Avanzamento(int, int) override {}
  void Nascondi_Occupato() override {}
  void SSActiveTabs1_Tab(int) override {}
  void Rimuovi_Incontri() override {}
  void Set_NuovoProno(bool) override {}
  void RigeneraGridSel() override { passi << QStringLiteral("matrice:%1").arg(s.size()); }
  void RicalcolaQuote() override { passi << QStringLiteral("totali:%1").arg(s.size()); }
  ForzaSquadra Forza() override { return durante ? durante : forzaFinta(); }
  ForzaSquadra durante;  // a test's own lookup, to watch the copy from inside
};

class PannelloFiltro : public ::testing::Test {
 protected:
  void SetUp() override {
    testenv::openFixtureDatabases();
    Imposta_Chiave("chiave-di-prova-filtri");
    msgbox_hook::install();
    msgbox_hook::clear();
    riempi(ospite.b);
    p = std::make_unique<FiltroDati>(ospite);
    p->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(p.get()));
    p->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(p.get()));
    p->FF_Salva_Dati_Memory();
  }
  void TearDown() override {
    p.reset();
    filtro_test_dialogo(nullptr);
    msgbox_hook::uninstall();
    Lingua_LCID = 1040;
  }
  static void filtro_test_dialogo(const char* percorso) {
    if (!percorso) return filtro_hook::setDialogo({});
    const QString q = QString::fromUtf8(percorso);
    filtro_hook::setDialogo([q](bool, const QString&, const QString&) { return q; });
  }

  void scegli(QuiloSel* s, int cella) { QTest::mouseClick(s->LabelEv(cella), Qt::LeftButton); }
  void digita(QComboBox* box, const QString& testo) {
    box->lineEdit()->setFocus();
    QTest::keyClicks(box->lineEdit(), testo);
  }
  QStringList righeGriglia() {
    QStringList out;
    for (int r = 0; r < p->GridListaF->rows(); ++r)
      out << p->GridListaF->textMatrix(r, 1) + " " + p->GridListaF->textMatrix(r, 2) + " " +
                 p->GridListaF->textMatrix(r, 3);
    return out;
  }
  void premi(FlexGrid* g, int riga, int colonna) {
    const QRect c = g->cellRect(riga, colonna);
    ASSERT_FALSE(c.isEmpty());
    QTest::mousePress(g->viewport(), Qt::LeftButton, {}, c.center());
  }
  QStringList testiBox() {
    QStringList out;
    for (const MsgRecord& r : msgbox_hook::recorded()) out << r.text;
    return out;
  }

  Ospite ospite;
  std::unique_ptr<FiltroDati> p;
};

}  // namespace

TEST_F(PannelloFiltro, SameCodeAndOperatorTwiceKeepsOneConditionWithTheNewValue) {
  scegli(p->QuiloSel1[1], 2);
  digita(p->Combo1[1], "40");
  QTest::mouseClick(p->Command_AddElab, Qt::LeftButton);
  EXPECT_EQ(caseDi(ospite.b.righe()), QStringList({"Alfa", "Gamma", "Epsilon", "Eta"}));
  scegli(p->QuiloSel1[1], 2);
  digita(p->Combo1[1], "50");
  QTest::mouseClick(p->Command_AddElab, Qt::LeftButton);
  EXPECT_EQ(righeGriglia(), QStringList({"1% > 50%"}));
  EXPECT_EQ(caseDi(ospite.b.righe()), QStringList({"Gamma", "Eta"}));
  EXPECT_TRUE(Filtro_Applicato);
  // The inputs were emptied.
  EXPECT_EQ(p->QuiloSel1[1]->Opzione(), -1);
  EXPECT_EQ(p->Combo1[1]->currentText(), QString());

  // The same for the odds, where the old update also needed the label: one condition stays.
  scegli(p->QuiloSel3[2], 2);
  digita(p->Combo2[2], "3.1");
  QTest::mouseClick(p->Command_AddQuote, Qt::LeftButton);
  scegli(p->QuiloSel3[2], 2);
  digita(p->Combo2[2], "2.9");
  QTest::mouseClick(p->Command_AddQuote, Qt::LeftButton);
  EXPECT_EQ(righeGriglia(), QStringList({"1% > 50%", "X > 2.9"}));

  // The bin of the first row removes exactly it: every match with X above 2.9 comes back.
  premi(p->GridListaF, 0, 2);
  EXPECT_EQ(p->GridListaF->rows(), 2);
  premi(p->GridListaF, 0, 0);
  EXPECT_EQ(righeGriglia(), QStringList({"X > 2.9"}));
  EXPECT_EQ(ospite.b.size(), 8);
  premi(p->GridListaF, 0, 0);
  EXPECT_EQ(p->GridListaF->rows(), 0);
  EXPECT_FALSE(Filtro_Applicato);
  EXPECT_TRUE(testiBox().isEmpty()) << qPrintable(testiBox().join("\n"));
}

TEST_F(PannelloFiltro, TypingRulesOfTheValueBoxes) {
  QComboBox* quota = p->Combo2[1];
  digita(quota, "1,85");
  EXPECT_EQ(quota->currentText(), QStringLiteral("1.85"));
  digita(quota, "5");
  EXPECT_EQ(quota->currentText(), QStringLiteral("1.85"));  // a fifth character
  quota->setEditText("1.");
  digita(quota, ".,a'");
  EXPECT_EQ(quota->currentText(), QStringLiteral("1."));  // a second point, a letter, a quote
  QComboBox* perc = p->Combo1[1];
  digita(perc, "4a.'57");
  EXPECT_EQ(perc->currentText(), QStringLiteral("45"));  // two digits only
  // Pasting: a quote or a statement never gets in.
  for (QComboBox* box : {quota, perc}) {
    box->setEditText(QString());
    box->lineEdit()->insert(QStringLiteral("1'"));
    box->lineEdit()->insert(QStringLiteral("' OR 1=1"));
    EXPECT_EQ(box->currentText(), QString());
  }
  // The list of a box holds the board's values, without "-".
  p->Combo1[4]->lineEdit()->setFocus();
  QCoreApplication::processEvents();
  QStringList lista;
  for (int i = 0; i < p->Combo1[4]->count(); ++i) lista << p->Combo1[4]->itemText(i);
  EXPECT_EQ(lista, QStringList({"8%", "35%", "45%", "50%", "55%", "60%", "100%"}));
}

TEST_F(PannelloFiltro, AGroupWithoutOperatorGivesItsMessageAndClearsTheInputs) {
  digita(p->Combo1[2], "30");
  digita(p->Combo2[1], "2");
  QTest::mouseClick(p->Command_AddElab, Qt::LeftButton);
  EXPECT_EQ(testiBox(), QStringList({Get_Testo(662)}));
  EXPECT_EQ(p->Combo1[2]->currentText(), QString());
  EXPECT_EQ(p->GridListaF->rows(), 0);
  EXPECT_EQ(ospite.b.size(), 8);
  // The strength group: a ticked box and no operator anywhere, the same message; the box cleared.
  msgbox_hook::clear();
  p->Check1[1]->click();
  EXPECT_FALSE(p->Combo3[1]->isEnabled());
  QTest::mouseClick(p->Command_AddVF, Qt::LeftButton);
  EXPECT_EQ(testiBox(), QStringList({Get_Testo(662)}));
  EXPECT_FALSE(p->Check1[1]->isChecked());
  EXPECT_TRUE(p->Combo3[1]->isEnabled());
  // A ticked box with an operator compares the two teams.
  msgbox_hook::clear();
  p->Check1[1]->click();
  scegli(p->QuiloSel2[1], 2);
  QTest::mouseClick(p->Command_AddVF, Qt::LeftButton);
  EXPECT_EQ(righeGriglia(), QStringList({"VF1 > VF2"}));
  EXPECT_EQ(caseDi(ospite.b.righe()), QStringList({"Alfa", "Gamma", "Eta"}));
}

// A filter empties the slip; the matrix of selected odds and the totals are made again after it.
TEST_F(PannelloFiltro, AFilterEmptiesTheSlipAndRecomputesItsTotals) {
  ospite.s.metti(ospite.b.at(0), 0);
  ospite.s.metti(ospite.b.at(2), 1);
  scegli(p->QuiloSel1[1], 0);
  digita(p->Combo1[1], "60");
  QTest::mouseClick(p->Command_AddElab, Qt::LeftButton);
  EXPECT_TRUE(ospite.s.empty());
  EXPECT_EQ(ospite.passi, QStringList({"matrice:0", "totali:0"}));
  EXPECT_TRUE(ospite.abilitata);
  for (const RigaBoard& r : ospite.b.righe()) EXPECT_EQ(r.giocata, -1);
}

// A filter of many conditions (as a named filter or a file brings them) applies like a few; a
// filter the database cannot run says so in plain words and leaves the board as it was.
TEST_F(PannelloFiltro, ManyConditionsApplyAndAFailureKeepsTheBoard) {
  std::vector<Condizione> c(150, Condizione{"E1", "1%", ">", "30"});
  c.push_back({"E1", "1%", "<", "50"});
  Sostituisci_Condizioni(Db_FiltroApplicato(), c);
  p->FF_Applica_Filtro_NEW();
  EXPECT_EQ(caseDi(ospite.b.righe()), QStringList({"Delta", "Epsilon", "Theta"}));
  EXPECT_TRUE(Filtro_Applicato);
  EXPECT_TRUE(testiBox().isEmpty()) << testiBox().join("|").toStdString();

  Db_TabFiltro().Execute("ALTER TABLE tabfiltro RENAME TO altra");
  Sostituisci_Condizioni(Db_FiltroApplicato(), {{"E1", "1%", ">", "40"}});
  p->FF_Applica_Filtro_NEW();
  EXPECT_EQ(testiBox(), QStringList({"Il filtro non può essere applicato: il tabellone resta "
                                     "com'era."}));
  EXPECT_EQ(caseDi(ospite.b.righe()), QStringList({"Delta", "Epsilon", "Theta"}));
  EXPECT_TRUE(ospite.abilitata);
  Db_TabFiltro().Execute("ALTER TABLE altra RENAME TO tabfiltro");
}

// While the copy looks strengths up the board stays disabled and no window event runs.
TEST_F(PannelloFiltro, CopyKeepsTheBoardDisabledAndLetsNoEventRun) {
  int scattati = 0, chiamate = 0, abilitataDentro = 0, eventiDentro = 0;
  ospite.durante = [&](const QString& k, int c, int l) {
    if (chiamate++ == 0) QTimer::singleShot(0, [&] { ++scattati; });
    abilitataDentro += ospite.abilitata;
    eventiDentro += scattati;
    return forzaFinta()(k, c, l);
  };
  // An odd typed on a copied match since the copy of the set-up: the whole board is copied.
  ospite.b.modifica(0, [](RigaBoard& x) { x.setQuota(0, QStringLiteral("1,95")); });
  p->FF_Salva_Dati_Memory();
  EXPECT_GT(chiamate, 40);
  EXPECT_EQ(abilitataDentro, 0);
  EXPECT_EQ(eventiDentro, 0);
  EXPECT_TRUE(ospite.abilitata);
  EXPECT_EQ(scattati, 1);  // it runs once the copy has ended
}

TEST_F(PannelloFiltro, NamedFiltersSaveOpenAndDelete) {
  // Saving with no condition, or without a name.
  QTest::mouseClick(p->Command_Salva_Filtro, Qt::LeftButton);
  EXPECT_TRUE(p->Picture_Filtro_Salva->isVisible());
  p->Text_NomeFiltro->setText("L'Aquila");
  QTest::mouseClick(p->Command_Salva_Filtro_Archivio, Qt::LeftButton);
  EXPECT_EQ(testiBox(), QStringList({Get_Testo(663)}));
  EXPECT_TRUE(p->Picture_Filtro_Salva->isVisible());

  scegli(p->QuiloSel1[1], 2);
  digita(p->Combo1[1], "50");
  QTest::mouseClick(p->Command_AddElab, Qt::LeftButton);
  msgbox_hook::clear();
  QTest::mouseClick(p->Command_Salva_Filtro, Qt::LeftButton);
  p->Text_NomeFiltro->clear();
  Lingua_LCID = 9;
  QTest::mouseClick(p->Command_Salva_Filtro_Archivio, Qt::LeftButton);
  EXPECT_EQ(testiBox(), QStringList({"Give the filter a name"}));
  Lingua_LCID = 1040;
  QTest::keyClicks(p->Text_NomeFiltro, "L'Aquila");
  QTest::mouseClick(p->Command_Salva_Filtro_Archivio, Qt::LeftButton);
  EXPECT_FALSE(p->Picture_Filtro_Salva->isVisible());
  Recordset rs = Db_Main().OpenRecordset(QStringLiteral("SELECT * FROM filtri"));
  ASSERT_FALSE(rs.EOF_());
  EXPECT_EQ(rs.Field(QStringLiteral("id")).toInt(), 1);
  EXPECT_EQ(rs.Field(QStringLiteral("datifiltro")).toString(), QStringLiteral("E1|1%|>|50|#"));
  EXPECT_EQ(rs.Field(QStringLiteral("versione")).toString(), QStringLiteral("2.3.2"));
  EXPECT_EQ(p->GridFiltriDB->textMatrix(0, 1), QStringLiteral("L'Aquila"));

  // Clear the conditions, then open the filter from the archive grid.
  p->FF_Svuota_Filtro_Corrente();
  p->FF_Applica_Filtro_NEW();
  EXPECT_EQ(ospite.b.size(), 8);
  QTest::mouseClick(p->LabApri, Qt::LeftButton);
  EXPECT_TRUE(p->PicApri->isVisible());
  premi(p->GridFiltriDB, 0, 1);
  EXPECT_TRUE(p->PicSalva->isVisible());
  EXPECT_EQ(righeGriglia(), QStringList({"1% > 50"}));
  EXPECT_EQ(p->Text_NomeFiltro->text(), QStringLiteral("L'Aquila"));
  EXPECT_EQ(caseDi(ospite.b.righe()), QStringList({"Gamma", "Eta"}));

  // Delete: No keeps it, Yes removes it and empties the name box; the conditions stay.
  p->TabFiltro(1);
  msgbox_hook::install([](const MsgRecord&) { return MsgResult::No; });
  premi(p->GridFiltriDB, 0, 0);
  EXPECT_EQ(p->GridFiltriDB->rows(), 1);
  msgbox_hook::install();
  premi(p->GridFiltriDB, 0, 0);
  EXPECT_EQ(p->GridFiltriDB->rows(), 0);
  EXPECT_EQ(p->Text_NomeFiltro->text(), QString());
  EXPECT_EQ(p->GridListaF->rows(), 1);
  EXPECT_TRUE(Db_Main().Scalar(QStringLiteral("SELECT count(*) FROM filtri")).toInt() == 0);
}

TEST_F(PannelloFiltro, FilesExportImportAndRefusals) {
  const QString dir = testenv::makeDir("filtri");
  const QString file = dir + "/tre.fvmg";
  Sostituisci_Condizioni(
      Db_FiltroApplicato(),
      {{"E1", "1%", ">", "30"}, {"Q1", "1", "<", "2.10"}, {"V1", "VF1", ">", "VF2"}});
  const auto prima = Leggi_Condizioni(Db_FiltroApplicato());
  filtro_test_dialogo(file.toUtf8().constData());
  QTest::mouseClick(p->Command_Esporta_Filtro, Qt::LeftButton);
  ASSERT_TRUE(QFileInfo::exists(file));
  p->FF_Svuota_Filtro_Corrente();
  QTest::mouseClick(p->Command_Importa_Filtro, Qt::LeftButton);
  EXPECT_EQ(Leggi_Condizioni(Db_FiltroApplicato()), prima);
  EXPECT_EQ(caseDi(ospite.b.righe()), QStringList({"Alfa", "Gamma", "Eta"}));
  EXPECT_TRUE(testiBox().isEmpty()) << qPrintable(testiBox().join("\n"));

  // A record that tries to reach SQL is dropped with one message; the others apply; no file
  // appears where it pointed.
  const QString bersaglio = dir + "/preso.db";
  QFile f(dir + "/ostile.fvmg");
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(
      "VMTESKF111EN" + Cripta_Stringa("E1|1%|>|30|#").toLatin1() + "\r\n" +
      Cripta_Stringa("Q1|1|<|1; ATTACH DATABASE '" + bersaglio + "' AS x; CREATE TABLE x.t(a)|#")
          .toLatin1() +
      "\r\n" + Cripta_Stringa("V1|VF1|>|vf2) OR (1=1|#").toLatin1() + "\r\n\r\n");
  f.close();
  p->Importa_Filtro(f.fileName());
  EXPECT_EQ(testiBox().size(), 1);
  EXPECT_FALSE(QFileInfo::exists(bersaglio));
  EXPECT_EQ(righeGriglia(), QStringList({"1% > 30"}));

  // Refused files: text 632, conditions and name box unchanged.
  p->Text_NomeFiltro->setText("Serie A");
  struct Rifiuto {
    const char* nome;
    QByteArray contenuto;
  };
  const Rifiuto rifiuti[] = {
      {"v110.fvmg", "VMTESKF110EN" + Cripta_Stringa("E2|X%|<|20|#").toLatin1() + "\r\n\r\n"},
      {"it.fvmg", "VMTESKF111IT" + Cripta_Stringa("E2|X%|<|20|#").toLatin1() + "\r\n\r\n"},
      {"solo.fvmg", "VMTESKF111EN\r\n"},
      {"illeggibile.fvmg", "VMTESKF111EN%%%%%%%%%%%%\r\n%%%%\r\n\r\n"},
  };
  for (const Rifiuto& r : rifiuti) {
    msgbox_hook::clear();
    QFile g(dir + "/" + r.nome);
    ASSERT_TRUE(g.open(QIODevice::WriteOnly));
    g.write(r.contenuto);
    g.close();
    p->Importa_Filtro(g.fileName());
    EXPECT_EQ(testiBox(), QStringList({Get_Testo(632)})) << r.nome;
    EXPECT_EQ(righeGriglia(), QStringList({"1% > 30"})) << r.nome;
    EXPECT_EQ(p->Text_NomeFiltro->text(), QStringLiteral("Serie A"));
  }
  msgbox_hook::clear();
  p->Importa_Filtro(dir + "/manca.fvmg");
  EXPECT_EQ(testiBox(), QStringList({Get_Testo(632)}));

  // A cancelled dialog ends the import and the export silently.
  msgbox_hook::clear();
  filtro_test_dialogo("");
  QTest::mouseClick(p->Command_Importa_Filtro, Qt::LeftButton);
  QTest::mouseClick(p->Command_Esporta_Filtro, Qt::LeftButton);
  EXPECT_TRUE(testiBox().isEmpty());
}

TEST_F(PannelloFiltro, ExportProposesTheFilterNameAndAsksBeforeOverwriting) {
  const QString dir = testenv::makeDir("esporta");
  const QString file = dir + "/c.fvmg";
  QFile(file).open(QIODevice::WriteOnly);
  QStringList proposti;
  int volte = 0;
  filtro_hook::setDialogo([&](bool salva, const QString& filtro, const QString& proposto) {
    EXPECT_TRUE(salva);
    EXPECT_EQ(filtro, Get_Testo(2104) + " (*.fvmg)");
    proposti << proposto;
    return ++volte < 3 ? file : QString();
  });
  p->Text_NomeFiltro->setText("Serie A");
  msgbox_hook::install([](const MsgRecord&) { return MsgResult::No; });
  QTest::mouseClick(p->Command_Esporta_Filtro, Qt::LeftButton);
  // No to the overwrite question shows the dialog again; cancelling it ends the export.
  EXPECT_EQ(proposti, QStringList({"Serie A.fvmg", "Serie A.fvmg", "Serie A.fvmg"}));
  EXPECT_EQ(testiBox(), QStringList({Get_Testo(560) + "c.fvmg" + Get_Testo(561),
                                     Get_Testo(560) + "c.fvmg" + Get_Testo(561)}));
  EXPECT_EQ(QFileInfo(file).size(), 0);
}

TEST_F(PannelloFiltro, CaptionsInEnglishAndTheLookOfThePanel) {
  Lingua_LCID = 9;
  Ospite altro;
  riempi(altro.b);
  FiltroDati e(altro);
  EXPECT_EQ(e.LabSalva->text(), QStringLiteral("FILTER"));
  EXPECT_EQ(e.LabApri->text(), QStringLiteral("DATABASE"));
  EXPECT_EQ(e.Command_AddElab->text(), QStringLiteral("< Add"));
  EXPECT_EQ(e.Label1[1]->text(), QStringLiteral("1%"));
  Lingua_LCID = 1040;
  // After start every slot entry reads empty.
  for (int i = 0; i <= 23; ++i) EXPECT_TRUE(p->Filtro_Campo(i).isEmpty());
  // "Salva..." then the ARCHIVIO head hides the save box.
  QTest::mouseClick(p->Command_Salva_Filtro, Qt::LeftButton);
  QTest::mouseClick(p->LabApri, Qt::LeftButton);
  QTest::mouseClick(p->LabSalva, Qt::LeftButton);
  EXPECT_FALSE(p->Picture_Filtro_Salva->isVisible());
  EXPECT_TRUE(p->GridListaF->isVisible());

  scegli(p->QuiloSel1[1], 2);
  digita(p->Combo1[1], "30");
  QTest::mouseClick(p->Command_AddElab, Qt::LeftButton);
  scegli(p->QuiloSel3[1], 0);
  digita(p->Combo2[1], "2.5");
  QTest::mouseClick(p->Command_AddQuote, Qt::LeftButton);
  const QStringList tagliati = testenv::cutCaptions(p.get());
  EXPECT_TRUE(tagliati.isEmpty()) << qPrintable(tagliati.join("\n"));
  const QString shot = QDir::cleanPath(QCoreApplication::applicationDirPath() +
                                       "/../screenshots/FiltroDati-pannello.png");
  QDir().mkpath(QFileInfo(shot).absolutePath());
  ASSERT_TRUE(p->grab().toImage().save(shot));
}
