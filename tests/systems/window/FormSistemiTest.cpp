// The systems window driven as a user would: hours, counts, refusals, a run on a small fixture
// (stub predictions), the list, the viewer, removing an event, the match manager and loading a
// system onto a board and slip of the test's own, or appending it there.
#include "controls/Area.h"
#include "controls/Bandiere.h"
#include "controls/CalenQuilo.h"
#include "controls/Selettori.h"
#include "core/BoardStore.h"
#include "core/Clock.h"
#include "core/Connections.h"
#include "core/Globals.h"
#include "core/Locale.h"
#include "core/PredictionSession.h"
#include "platform/widgets/FlexGrid.h"
#include "platform/widgets/MsgBox.h"
#include "platform/widgets/Twips.h"
#include "platform/widgets/WinColor.h"
#include "support/FixtureDb.h"
#include "systems/window/FormSistemi.h"
#include "systems/window/FormSistemiHost.h"
#include "systems/window/SchedaProno.h"
#include "systems/window/VisualizzaSistema.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

const QColor Misto(255, 204, 0);

// Board and slip of the test: the slip keeps one bet per match, as the real one does.
class HostProva : public FormSistemiHost {
 public:
  BoardStore tabellone;
  SchedinaStore schedina;
  QString didascalia;
  int filtroCopiato = 0, schedinaAperta = 0;

  BoardStore& board() override { return tabellone; }
  void PortaDavanti() override {}
  void Inizializza_GrigliaGiocate(int, bool) override { schedina.clear(); }
  void Abilita_Board(bool) override {}
  void Redraw(bool, bool) override {}
  void Mostra_Occupato(const QString&) override {}
  void Avanzamento(int, int) override {}
  void Nascondi_Occupato() override {}
  void SvuotaGriglia() override {
    tabellone.clear();
    didascalia.clear();
  }
  void Inizializza_Griglia(int n) override { tabellone.resize(n - 1); }
  void Ricrea_Matrice_Sel_Quote(int) override {}
  void Set_NuovoProno(bool) override {}
  void Set_Label_FileAperto(const QString& t) override { didascalia = t; }
  void Seleziona_Quota(int riga, int colonna) override {
    const int i = colonna - Prima_Col_Quote;
    tabellone.modifica(riga - 1, [&](RigaBoard& r) { r.giocata = i; });
    schedina.metti(tabellone.at(riga - 1), i);
  }
  void Elabora() override {}
  void Seleziona_Riga() override {}
  void FF_Salva_Dati_Memory() override { ++filtroCopiato; }
  void FF_Svuota_Filtro_Corrente() override {}
  void RigeneraGridSel() override {}
  void RicalcolaQuote() override {}
  void Apri_Schedina() override { ++schedinaAperta; }
  void Ricolora_Sel_Quote() override {}
};

PredictionResult singolo(int uno) {
  PredictionResult p;
  p.uno = int16_t(uno), p.ics = int16_t((100 - uno) / 2), p.due = int16_t(100 - uno - p.ics);
  p.fissa = QStringLiteral("1");
  return p;
}

class FormSistemiTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testenv::openFixtureDatabases();
    Db_Memory().CreateNewDB();
    msgbox_hook::install();
    msgbox_hook::clear();
    formsistemi_hook::reset();
    oggi = Oggi().toString(QStringLiteral("yyyy/MM/dd"));
    // Four matches of championship 10 today: single signs, fair odds rising with the home id.
    const int uno[4] = {80, 70, 60, 50};
    const double q1[4] = {1.5, 2.0, 1.8, 1.2};
    for (int i = 0; i < 4; ++i) {
      const int casa = 101 + i;
      addRow(10, casa, casa + 100, q1[i], oggi);
      stub.insert(QStringLiteral("10-%1").arg(casa), singolo(uno[i]));
    }
    Db_Res().Execute(QStringLiteral(
        "INSERT INTO zoneid (idcampionato, area, areaid, premier) VALUES (10,'EUROPA',2,1)"));
    refreshDbMainMemory();
    formsistemi_hook::setPronosticatore(
        [this](const QString& c, const QString&) { return stub.value(c); });
    f = std::make_unique<FormSistemi>(host);
    f->show();
    QCoreApplication::processEvents();
  }
  void TearDown() override {
    f.reset();
    formsistemi_hook::setPronosticatore({});
    formsistemi_hook::setDuranteGenerazione({});
    formsistemi_hook::reset();
    msgbox_hook::uninstall();
    Rilascia_Connessioni();
  }

  static void addRow(int camp, int casa, int ospite, double q1, const QString& datac,
                     const QString& gestore = QStringLiteral("G1")) {
    Db_Main().Execute(
        QStringLiteral(
            "INSERT INTO palinsesti (datac, orac, gestore, sq1c, sq2c, idcampionato, idcasa,"
            " idospite, q1, qx, q2, nazione, serie) VALUES "
            "(?,?,?,?,?,?,?,?,?,3.1,4.2,'ITALIA','A')"),
        {datac, QStringLiteral("15:00"), gestore, QStringLiteral("Casa%1").arg(casa),
         QStringLiteral("Ospite%1").arg(ospite), camp, casa, ospite, q1});
  }

  void premi(FlexGrid* g, int r, int c) {
    g->setTopRow(1);
    const QRect cella = g->cellRect(r, c);
    ASSERT_FALSE(cella.isEmpty()) << r << "," << c;
    QTest::mousePress(g->viewport(), Qt::LeftButton, Qt::NoModifier, cella.center());
    QTest::mouseRelease(g->viewport(), Qt::LeftButton, Qt::NoModifier, cella.center());
  }
  QStringList lista() const {
    QStringList righe;
    for (int r = 1; r < f->GridSis->rows(); ++r)
      righe << f->GridSis->textMatrix(r, 0) + "|" + f->GridSis->textMatrix(r, 1) + "|" +
                   f->GridSis->textMatrix(r, 2);
    return righe;
  }
  QStringList eventi() const {
    QStringList righe;
    FlexGrid* g = f->VisualizzaSistema1->Grid_Prono;
    for (int r = 1; r < g->rows(); ++r)
      righe << g->textMatrix(r, 1) + " " + g->textMatrix(r, 3) + " " + g->textMatrix(r, 4) + " " +
                   g->textMatrix(r, 5);
    return righe;
  }
  void crea() {
    f->Selettori[0]->setNumEventi(2);
    QTest::mouseClick(f->Command2, Qt::LeftButton);
  }

  HostProva host;
  QHash<QString, PredictionResult> stub;
  QString oggi;
  std::unique_ptr<FormSistemi> f;
};

TEST_F(FormSistemiTest, HourBoxesFollowEachOther) {
  struct Case {
    int da, a;            // starting items (0 = the label)
    int sceltaBox, voce;  // 0 "from" / 1 "to", the item chosen
    const char* daAtteso;
    const char* aAtteso;
  };
  const Case cases[] = {
      {0, 11, 0, 21, "20", "20"},   // "to" 10, "from" 20 chosen: "to" follows to 20
      {21, 21, 1, 11, "10", "10"},  // "from" 20, "to" 10 chosen: "from" follows to 10
      {0, 0, 0, 9, "8", "23"},      // "to" on its label: it moves to 23
      {0, 0, 1, 16, "0", "15"},     // "from" on its label: it moves to 0
  };
  for (const Case& c : cases) {
    {
      const QSignalBlocker b1(f->ComboOra1), b2(f->ComboOra2);
      f->ComboOra1->setCurrentIndex(c.da);
      f->ComboOra2->setCurrentIndex(c.a);
    }
    (c.sceltaBox == 0 ? f->ComboOra1 : f->ComboOra2)->setCurrentIndex(c.voce);
    EXPECT_EQ(f->ComboOra1->currentText(), c.daAtteso);
    EXPECT_EQ(f->ComboOra2->currentText(), c.aAtteso);
  }
  // A set bound is shown green.
  EXPECT_EQ(f->ComboOra1->palette().color(QPalette::Base), QColor(0, 192, 0));
}

// The zone selector shows its longest names whole in English too.
TEST_F(FormSistemiTest, ZoneNamesShowWholeInBothLanguages) {
  Db_Res().Execute(QStringLiteral(
      "INSERT INTO zoneid (idcampionato, area, areaid, premier) VALUES (11,'SUD AMERICA',3,1)"));
  Db_Res().Execute(QStringLiteral(
      "INSERT INTO zoneid (idcampionato, area, areaid, premier) VALUES (12,'COMPETIZIONI',4,1)"));
  for (int lingua : {1040, 9}) {
    Lingua_LCID = lingua;
    f.reset();
    f = std::make_unique<FormSistemi>(host);
    f->show();
    QCoreApplication::processEvents();
    FlexGrid* g = f->Area1->GridPaliNaz();
    ASSERT_EQ(g->textMatrix(2, 1), lingua == 9 ? "SOUTH AMERICA" : "SUD AMERICA");
    for (int r = 0; r < g->rows(); ++r)
      for (int c : {1, 2}) EXPECT_TRUE(g->cellTextFits(r, c)) << lingua << " " << g->textMatrix(r, c).toStdString();
    // The zones end before the championship list begins.
    EXPECT_LT(f->Area1->geometry().right(), f->ListNazLive->x());
    if (!qEnvironmentVariableIsEmpty("VMX_SHOT_DIR"))
      f->grab().save(qEnvironmentVariable("VMX_SHOT_DIR") + QStringLiteral("/FormSistemi-%1.png").arg(lingua));
  }
  Lingua_LCID = 1040;
}

TEST_F(FormSistemiTest, UnderOverTotalShowsAmberAndKeepsItsCount) {
  Selettore* totale = f->Selettori[2];
  Selettore* under = f->Selettori[4];
  Selettore* over = f->Selettori[5];
  QTest::mouseClick(totale->LabelEv(6), Qt::LeftButton);
  QTest::mouseClick(under->LabelEv(10), Qt::LeftButton);
  EXPECT_EQ(over->NumEventi(),
            0);  // the total's press set the splits to 0, the under press kept it
  QTest::mouseClick(over->LabelEv(8), Qt::LeftButton);
  EXPECT_EQ(under->NumEventi(), 6);  // 14 - 8
  EXPECT_EQ(totale->NumEventi(), 6);
  EXPECT_EQ(totale->LabelEv(14)->palette().color(QPalette::Window), Misto);
  // Both splits back to 0: the total's count becomes 0 as well.
  QTest::mouseClick(under->LabelEv(0), Qt::LeftButton);
  QTest::mouseClick(over->LabelEv(0), Qt::LeftButton);
  EXPECT_EQ(totale->NumEventi(), 0);
}

// A real refusal box closed over the window leaves it usable: a second press shows the box
// again and the window still answers.
TEST_F(FormSistemiTest, RealBoxClosedThenPressedAgain) {
  msgbox_hook::uninstall();
  int chiuse = 0;
  for (int volta = 0; volta < 2; ++volta) {
    QTimer::singleShot(0, [&] {
      QWidget* box = QApplication::activeModalWidget();
      ASSERT_NE(qobject_cast<QMessageBox*>(box), nullptr);
      QTest::keyClick(box, Qt::Key_Return);
      ++chiuse;
    });
    QTest::mouseClick(f->Command2, Qt::LeftButton);  // all counts 0: refused with its box
    QCoreApplication::processEvents();
  }
  EXPECT_EQ(chiuse, 2);
  EXPECT_TRUE(f->Command2->isEnabled());
  EXPECT_EQ(FormSistemi::Cls_Sis(), nullptr);
  QTest::mouseClick(f->Selettori[0]->LabelEv(2), Qt::LeftButton);
  EXPECT_EQ(f->Selettori[0]->NumEventi(), 2);
  msgbox_hook::install();
}

TEST_F(FormSistemiTest, RefusalsTouchNoTable) {
  // All counts 0.
  QTest::mouseClick(f->Command2, Qt::LeftButton);
  ASSERT_EQ(msgbox_hook::recorded().size(), 1u);
  EXPECT_EQ(msgbox_hook::recorded()[0].text,
            "E' necessario impostare almeno una delle condizioni del punto 2 \r\n(Fisse, "
            "Dop.Chance, Under-Over, Gol-NoGol)");
  EXPECT_EQ(FormSistemi::Cls_Sis(), nullptr);
  EXPECT_EQ(PredictionSession::shared().Origine_Palinsesto, "FORMSISTEMI");
  EXPECT_TRUE(f->Command2->isEnabled());

  // Nothing ticked.
  f->Selettori[0]->setNumEventi(2);
  for (int i = 0; i < f->ListNazLive->count(); ++i)
    f->ListNazLive->item(i)->setCheckState(Qt::Unchecked);
  QTest::mouseClick(f->Command2, Qt::LeftButton);
  ASSERT_EQ(msgbox_hook::recorded().size(), 2u);
  EXPECT_EQ(msgbox_hook::recorded()[1].text, "Selezionare almeno un campionato");
  EXPECT_EQ(FormSistemi::Cls_Sis(), nullptr);
  // In English the refusal is English too.
  Lingua_LCID = 9;
  QTest::mouseClick(f->Command2, Qt::LeftButton);
  Lingua_LCID = 1040;
  ASSERT_EQ(msgbox_hook::recorded().size(), 3u);
  EXPECT_EQ(msgbox_hook::recorded()[2].text, "Select at least one championship");
  msgbox_hook::clear();

  // A month change leaves no day chosen: refused like an empty date.
  f->CalenQuilo1->SetMese(Oggi().month() % 12 + 1);
  ASSERT_EQ(f->CalenQuilo1->ListaDate_MAX(), 0);
  QTest::mouseClick(f->Command2, Qt::LeftButton);
  ASSERT_EQ(msgbox_hook::recorded().size(), 1u);
  EXPECT_EQ(msgbox_hook::recorded()[0].text, "E' necessario selezionare un palinsesto");
  EXPECT_EQ(FormSistemi::Cls_Sis(), nullptr);
}

TEST_F(FormSistemiTest, RunListsTheSystemsAndTheViewerRemovesAnEvent) {
  crea();
  ASSERT_NE(FormSistemi::Cls_Sis(), nullptr);
  // Two singles per system, ranks moving down one a call: 101+102 (1,5 × 2 = 3), 102+103
  // (2 × 1,8 = 3,6), 103+104 (1,8 × 1,2 = 2,16); the fourth call is short. With two events per
  // system every total above 1 is listed, lowest first.
  EXPECT_EQ(lista(),
            QStringList({"Giocata n. 1|2,16|3", "Giocata n. 2|3,00|1", "Giocata n. 3|3,60|2"}));
  EXPECT_FALSE(f->PictureMess->isVisible());
  EXPECT_FALSE(f->VisualizzaSistema1->isVisible());

  premi(f->GridSis, 1, 0);
  EXPECT_TRUE(f->VisualizzaSistema1->isVisible());
  EXPECT_EQ(f->GridSis->property("Tag").toString(), "3");
  EXPECT_EQ(eventi(), QStringList({"Casa103 1 1,8 14", "Casa104 1 1,2 14"}));
  EXPECT_EQ(f->VisualizzaSistema1->LabelQuotaScheda->text(), "2,16");
  EXPECT_TRUE(f->SchedaProno1->isVisible());
  EXPECT_EQ(f->SchedaProno1->Labelmatch->text(), "Casa103 - Ospite203");
  EXPECT_EQ(f->SchedaProno1->Qu[0]->text(), "1,8");
  // The manager follows the first event (odds below 2, sign 1): 101 at 1,5 is offered; 102 at 2
  // is not below 2, and the system's own teams are left out.
  EXPECT_FALSE(f->filtro().quotaAlta);
  EXPECT_EQ(f->filtro().segno, "1");
  ASSERT_EQ(f->TreeView1->topLevelItemCount(), 1);
  ASSERT_EQ(f->TreeView1->topLevelItem(0)->childCount(), 1);
  EXPECT_TRUE(f->TreeView1->topLevelItem(0)->child(0)->text(0).startsWith(
      "Casa101 - Ospite201   1   (1,5)"));

  // Removing 103: the total becomes 1,2 and the system moves to the top of the list.
  premi(f->VisualizzaSistema1->Grid_Prono, 1, 0);
  EXPECT_EQ(eventi(), QStringList({"Casa104 1 1,2 14"}));
  EXPECT_EQ(f->VisualizzaSistema1->LabelQuotaScheda->text(), "1,20");
  EXPECT_EQ(lista(),
            QStringList({"Giocata n. 1|1,20|3", "Giocata n. 2|3,00|1", "Giocata n. 3|3,60|2"}));
  EXPECT_EQ(FormSistemi::RigaSelSistema, 1);

  // Adding 101 through the manager (offered again after the removal, with 103): the appended row
  // keeps the system listed; 1,5 × 1,2 = 1,8.
  QTreeWidgetItem* camp = f->TreeView1->topLevelItem(0);
  ASSERT_NE(camp, nullptr);
  QTreeWidgetItem* nodo = nullptr;
  for (int i = 0; i < camp->childCount(); ++i)
    if (camp->child(i)->text(0).startsWith("Casa101")) nodo = camp->child(i);
  ASSERT_NE(nodo, nullptr);
  f->TreeView1_NodeClick(nodo);
  EXPECT_EQ(eventi(), QStringList({"Casa101 1 1,5 14", "Casa104 1 1,2 14"}));
  EXPECT_EQ(f->VisualizzaSistema1->LabelQuotaScheda->text(), "1,80");
  EXPECT_EQ(lista(),
            QStringList({"Giocata n. 1|1,80|3", "Giocata n. 2|3,00|1", "Giocata n. 3|3,60|2"}));
}

// The match manager names each championship's nation in the interface language, as the
// championship list does, and so does the prediction card: Italian "BELGIO", English "BELGIUM";
// the flag stays the nation's.
TEST_F(FormSistemiTest, ManagerTreeNamesNationsInTheInterfaceLanguage) {
  Db_Res().Execute(
      QStringLiteral("INSERT INTO vfcalcio (idspecial, nazione, serie, squadra) VALUES"
                     " ('10-101','BELGIO','A','Casa101'), ('10-102','BELGIO','A','Casa102'),"
                     " ('10-103','BELGIO','A','Casa103'), ('10-104','BELGIO','A','Casa104')"));
  Db_Pub().Execute(QStringLiteral(
      "INSERT INTO nazioni (nazione, nazioneuk, sigla) VALUES ('BELGIO','BELGIUM','BE')"));
  struct Caso {
    int lingua;
    const char *albero, *scheda;
  };
  const Caso lingue[] = {{1040, "BELGIO (A)", "BELGIO A"}, {9, "BELGIUM (A)", "BELGIUM A"}};
  for (const Caso& c : lingue) {
    SCOPED_TRACE(c.lingua);
    Lingua_LCID = c.lingua;
    crea();
    premi(f->GridSis, 1, 0);  // system 3: 103 and 104; 101 is offered below 2 with sign 1
    ASSERT_EQ(f->TreeView1->topLevelItemCount(), 1);
    QTreeWidgetItem* camp = f->TreeView1->topLevelItem(0);
    EXPECT_EQ(camp->text(0), c.albero);
    EXPECT_EQ(camp->icon(0).pixmap(16, 11).toImage(),
              flagPicture(QStringLiteral("BE"), 16).toImage());
    // The prediction card names the championship's nation the same way, with the same flag.
    f->SchedaProno1->Scheda_Prono(QStringLiteral("10-103"), QStringLiteral("10-203"));
    EXPECT_EQ(f->SchedaProno1->LabelCamp->text(), c.scheda);
    EXPECT_EQ(f->SchedaProno1->PictureFlag->pixmap().toImage(),
              flagPicture(QStringLiteral("BE"), 24).toImage());
  }
  Lingua_LCID = 1040;
}

// The viewer marks one row at a time and the card shows that row's event: after a removal the
// last event, after an addition the added one. A new run takes the viewer, its card and the
// match manager away together.
TEST_F(FormSistemiTest, ViewerMarksOneRowAndTheCardFollowsIt) {
  // Three singles a system: 101, 102, 103 (1,5 × 2 × 1,8 = 5,4) and 102, 103, 104 (4,32).
  f->Selettori[0]->setNumEventi(3);
  QTest::mouseClick(f->Command2, Qt::LeftButton);
  ASSERT_EQ(lista(), QStringList({"Giocata n. 1|4,32|2", "Giocata n. 2|5,40|1"}));
  FlexGrid* g = f->VisualizzaSistema1->Grid_Prono;
  const auto marcate = [g] {
    QList<int> righe;
    for (int r = 1; r < g->rows(); ++r)
      if (g->cellBackColor(r, 1) == winColor(Colore_Vinta)) righe << r;
    return righe;
  };
  premi(f->GridSis, 2, 0);  // system 1
  premi(g, 3, 1);           // its third event, 103
  EXPECT_EQ(marcate(), QList<int>({3}));
  EXPECT_EQ(f->SchedaProno1->Labelmatch->text(), "Casa103 - Ospite203");

  // Removing 101: the last event (103, now row 2) is the one marked and shown.
  premi(g, 1, 0);
  ASSERT_EQ(eventi(), QStringList({"Casa102 1 2 14", "Casa103 1 1,8 14"}));
  EXPECT_EQ(marcate(), QList<int>({2}));
  EXPECT_EQ(f->VisualizzaSistema1->RigaSelg, 2);
  EXPECT_EQ(f->SchedaProno1->Labelmatch->text(), "Casa103 - Ospite203");

  // Adding 101 back through the manager (sign 1 below 2, after 103): its row is the one marked,
  // the card shows it and the manager's filter follows it.
  QTreeWidgetItem* nodo = nullptr;
  for (int i = 0; i < f->TreeView1->topLevelItemCount(); ++i)
    for (int k = 0; k < f->TreeView1->topLevelItem(i)->childCount(); ++k)
      if (f->TreeView1->topLevelItem(i)->child(k)->text(0).startsWith("Casa101"))
        nodo = f->TreeView1->topLevelItem(i)->child(k);
  ASSERT_NE(nodo, nullptr);
  f->TreeView1_NodeClick(nodo);
  ASSERT_EQ(eventi(), QStringList({"Casa101 1 1,5 14", "Casa102 1 2 14", "Casa103 1 1,8 14"}));
  EXPECT_EQ(marcate(), QList<int>({1}));
  EXPECT_EQ(f->VisualizzaSistema1->RigaSelg, 1);
  EXPECT_EQ(f->SchedaProno1->Labelmatch->text(), "Casa101 - Ospite201");
  EXPECT_EQ(f->SchedaProno1->Qu[0]->text(), "1,5");
  EXPECT_FALSE(f->filtro().quotaAlta);
  EXPECT_EQ(f->filtro().segno, "1");

  // Pressing another system shows it with its first row alone marked.
  premi(f->GridSis, 1, 0);
  EXPECT_EQ(marcate(), QList<int>({1}));
  EXPECT_EQ(f->SchedaProno1->Labelmatch->text(), "Casa102 - Ospite202");

  // A new run: the viewer goes, and its card and the match manager with it.
  ASSERT_TRUE(f->SchedaProno1->isVisible());
  ASSERT_TRUE(f->Picture10->isVisible());
  QTest::mouseClick(f->Command2, Qt::LeftButton);
  EXPECT_FALSE(f->VisualizzaSistema1->isVisible());
  EXPECT_FALSE(f->SchedaProno1->isVisible());
  EXPECT_FALSE(f->TreeView1->isVisible());
  EXPECT_FALSE(f->Picture10->isVisible());
  EXPECT_FALSE(f->Label22->isVisible());
  EXPECT_EQ(lista().size(), 2);
}

// Nothing shown is cut, in either language, at the design size and on a 1366 × 768 screen: the
// list's "Prediction n.10" and its totals, the manager's long match names with their odds, the
// card's row heads and its odds (with room on both sides). VMX_SHOTS=<folder> saves each view.
TEST_F(FormSistemiTest, NothingCutInEitherLanguage) {
  // Twelve more matches with long names, one single each: twelve one-event systems, all listed.
  for (int i = 0; i < 12; ++i) {
    const int casa = 111 + i;
    Db_Main().Execute(
        QStringLiteral(
            "INSERT INTO palinsesti (datac, orac, gestore, sq1c, sq2c, idcampionato, idcasa,"
            " idospite, q1, qx, q2, qunder, qover, qsigol, qnogol, qds1x, qdsx2, qds12, nazione,"
            " serie) VALUES (?,'20:45','G1',?,?,10,?,?,?,26.91,13.5,1.91,1.89,100.5,1.95,1.25,"
            "12.75,1.333,'ITALIA','A')"),
        {oggi, QStringLiteral("Borussia Mönchengladbach %1").arg(i),
         QStringLiteral("Wolverhampton Wanderers %1").arg(i), casa, casa + 100, 1.05 + 0.01 * i});
    stub.insert(QStringLiteral("10-%1").arg(casa), singolo(40));
  }
  refreshDbMainMemory();
  const auto elidedTree = [this] {
    QStringList tagliati;
    QTreeWidget* t = f->TreeView1;
    for (int i = 0; i < t->topLevelItemCount(); ++i) {
      QTreeWidgetItem* camp = t->topLevelItem(i);
      QList<QTreeWidgetItem*> voci{camp};
      for (int k = 0; k < camp->childCount(); ++k) voci << camp->child(k);
      for (QTreeWidgetItem* v : voci) {
        const QRect r = t->visualItemRect(v);
        const int serve = t->fontMetrics().horizontalAdvance(v->text(0)) + t->iconSize().width();
        if (serve > t->columnWidth(0) - (r.left() + t->horizontalScrollBar()->value()))
          tagliati << v->text(0);
      }
    }
    return tagliati;
  };
  const auto labelCut = [](QLabel* l, int margine) {
    return l->fontMetrics().horizontalAdvance(l->text()) + 2 * margine > l->contentsRect().width();
  };
  for (int lingua : {1040, 9}) {
    SCOPED_TRACE(lingua);
    f.reset();
    Lingua_LCID = lingua;
    f = std::make_unique<FormSistemi>(host);
    f->show();
    QCoreApplication::processEvents();
    f->Selettori[0]->setNumEventi(1);
    QTest::mouseClick(f->Command2, Qt::LeftButton);
    ASSERT_GE(f->GridSis->rows(), 13);
    // The last listed system is a long match at odds of 1 or more; the first of the short ones.
    premi(f->GridSis, 1, 0);
    ASSERT_TRUE(f->SchedaProno1->isVisible());
    for (int altezza : {f->height(), 768 - twips::toPx(645)}) {
      SCOPED_TRACE(altezza);
      f->resize(f->width(), altezza);
      QCoreApplication::processEvents();
      for (int r = 0; r < f->GridSis->rows(); ++r)
        for (int c = 0; c < 2; ++c)
          EXPECT_TRUE(f->GridSis->cellTextFits(r, c)) << qPrintable(f->GridSis->textMatrix(r, c));
      // The manager after the card of a long match: sign 1 at odds below 2.
      premi(f->VisualizzaSistema1->Grid_Prono, 1, 1);
      ASSERT_GT(f->TreeView1->topLevelItemCount(), 0);
      f->TreeView1->expandAll();
      QCoreApplication::processEvents();
      EXPECT_EQ(elidedTree(), QStringList());
      // The card of a long match with odds of five characters.
      f->SchedaProno1->Scheda_Prono(QStringLiteral("10-111"), QStringLiteral("10-211"));
      for (QLabel* l : f->SchedaProno1->findChildren<QLabel*>()) {
        if (l->text().isEmpty() || l == f->SchedaProno1->PictureFlag) continue;
        const bool valore = l->objectName().startsWith("Qu") || l->objectName().startsWith("Pr");
        EXPECT_FALSE(labelCut(l, valore ? 2 : 0)) << qPrintable(l->text());
      }
      if (qEnvironmentVariableIsSet("VMX_SHOTS"))
        f->grab().save(QStringLiteral("%1/sistemi-%2-%3.png")
                           .arg(qEnvironmentVariable("VMX_SHOTS"))
                           .arg(lingua)
                           .arg(altezza));
    }
  }
  Lingua_LCID = 1040;
}

TEST_F(FormSistemiTest, LoadPairsRowsByIdsAndLeavesTheBoardWhenNothingLoads) {
  // Match 101 also in a second bookmaker's schedule (without 1X2 odds above 1, so no candidate of
  // its own): a multiple holds a match once, so the board takes its first schedule row (G1, odds
  // 1,5) and each match gets the sign of its own event.
  addRow(10, 101, 201, 1.0, oggi, QStringLiteral("G2"));
  Db_Main().Execute(QStringLiteral("UPDATE palinsesti SET qx=NULL, q2=NULL WHERE gestore='G2'"));
  refreshDbMainMemory();
  crea();
  premi(f->GridSis, 2, 0);  // system 1: 101 and 102
  ASSERT_EQ(f->GridSis->property("Tag").toString(), "1");
  QTest::mouseClick(f->VisualizzaSistema1->Command1, Qt::LeftButton);
  ASSERT_EQ(host.tabellone.size(), 2);
  QStringList board;
  for (const RigaBoard& r : host.tabellone.righe())
    board << r.casa + " " + QString::number(r.giocata) + " " + r.pali.section('|', 0, 0) + " " +
                 QString::number(r.quota(0));
  EXPECT_EQ(board, QStringList({"Casa101 0 G1 1.5", "Casa102 0 G1 2"}));
  EXPECT_EQ(host.schedina.size(), 2);
  EXPECT_EQ(host.schedina.at(0).giocata, "1");
  EXPECT_EQ(host.schedina.at(1).giocata, "1");
  EXPECT_EQ(host.filtroCopiato, 1);
  EXPECT_EQ(host.schedinaAperta, 1);
  EXPECT_TRUE(host.didascalia.startsWith("Giocata automatica del  "));
  EXPECT_FALSE(PredictionSession::shared().Usa_VFCalcio);

  // No day chosen any more: the board and the slip stay as they are.
  f->CalenQuilo1->SetMese(Oggi().month() % 12 + 1);
  ASSERT_EQ(f->CalenQuilo1->ListaDate_MAX(), 0);
  msgbox_hook::clear();
  QTest::mouseClick(f->VisualizzaSistema1->Command1, Qt::LeftButton);
  EXPECT_EQ(host.tabellone.size(), 2);
  EXPECT_EQ(host.schedina.size(), 2);
  ASSERT_EQ(msgbox_hook::recorded().size(), 1u);
  EXPECT_EQ(msgbox_hook::recorded()[0].text, "E' necessario selezionare un palinsesto");
}

// The viewer's hidden button appends the shown system after the rows already on the board: they
// stay with their bets, the system's matches follow in ascending home-team id with the bets of
// their own events, and a match already on the board is appended again, its one slip row taking
// the system's sign.
TEST_F(FormSistemiTest, HiddenAppendAddsTheSystemAfterTheBoardsRows) {
  // Home team 101 also plays at home today in championship 20: paired by championship, that row
  // is not one of the system's (no prediction for it, so no candidate either).
  addRow(20, 101, 301, 1.9, oggi);
  // Each team in its own nation; a national side's nation stands for itself by name.
  Db_Res().Execute(QStringLiteral(
      "INSERT INTO vfcalcio (idspecial, nazione, squadra) VALUES ('10-101','ITALIA','Casa101'),"
      " ('10-201','NAZIONI','Ospite201'), ('10-102','ITALIA','Casa102'),"
      " ('10-202','SPAGNA','Ospite202')"));
  Db_Pub().Execute(
      QStringLiteral("INSERT INTO nazioni (nazione, sigla) VALUES ('ITALIA','IT'), ('SPAGNA','ES');"
                     "INSERT INTO flags (nazione, sigla) VALUES ('OSPITE201','XN')"));
  refreshDbMainMemory();
  crea();
  premi(f->GridSis, 2, 0);  // system 1: 101 and 102, both "1"
  ASSERT_EQ(f->GridSis->property("Tag").toString(), "1");

  // The board before: a match of its own played "2" and match 102 played "X".
  auto partita = [](const QString& casa, const QString& ospite, int giocata) {
    RigaBoard r;
    r.casa = casa;
    r.ospite = ospite;
    for (int q = 0; q < 3; ++q) r.setQuota(q, QStringLiteral("2,5"));
    r.giocata = giocata;
    return r;
  };
  host.tabellone.append(partita(QStringLiteral("Vecchia"), QStringLiteral("Altra"), 2));
  host.tabellone.append(partita(QStringLiteral("Casa102"), QStringLiteral("Ospite202"), 1));
  for (int i = 0; i < 2; ++i)
    host.schedina.metti(host.tabellone.at(i), host.tabellone.at(i).giocata);
  PredictionSession::shared().Usa_VFCalcio = true;
  f->CalenQuilo1->setProperty("Tag", LocaleService::formatDate(QDate(2024, 3, 5)));
  msgbox_hook::clear();

  QPushButton* accoda = f->VisualizzaSistema1->Command2;
  EXPECT_FALSE(accoda->isVisible());
  EXPECT_EQ(accoda->text(), "accoda");
  accoda->click();

  QStringList board;
  for (const RigaBoard& r : host.tabellone.righe())
    board << r.numero + " " + r.casa + " " + QString::number(r.giocata) + " " + r.siglaCasa + " " +
                 r.siglaOspite;
  EXPECT_EQ(board, QStringList(
                       {" Vecchia 2  ", " Casa102 1  ", "3 Casa101 0 IT XN", "4 Casa102 0 IT ES"}));
  QStringList schedina;
  for (const RigaSchedina& r : host.schedina.righe()) schedina << r.partita.casa + " " + r.giocata;
  EXPECT_EQ(schedina, QStringList({"Vecchia 2", "Casa102 1", "Casa101 1"}));
  EXPECT_EQ(host.filtroCopiato, 0);  // the filter panel keeps its copy
  EXPECT_EQ(host.schedinaAperta, 1);
  EXPECT_EQ(host.didascalia, "Giocata automatica del  " + LocaleService::formatDate(Oggi()));
  EXPECT_EQ(Note_Prono, "Giocata automatica del 05/03/2024");
  EXPECT_TRUE(PredictionSession::shared().Usa_VFCalcio);
  EXPECT_TRUE(msgbox_hook::recorded().empty());
  EXPECT_FALSE(f->occupato());

  // No day chosen any more: refused before the board is touched.
  f->CalenQuilo1->SetMese(Oggi().month() % 12 + 1);
  ASSERT_EQ(f->CalenQuilo1->ListaDate_MAX(), 0);
  accoda->click();
  EXPECT_EQ(host.tabellone.size(), 4);
  EXPECT_EQ(host.schedina.size(), 3);
  ASSERT_EQ(msgbox_hook::recorded().size(), 1u);
  EXPECT_EQ(msgbox_hook::recorded()[0].text, "E' necessario selezionare un palinsesto");
}

TEST_F(FormSistemiTest, RunHoldsBackClicksAndKeepsPainting) {
  int giri = 0, scatti = 0;
  QTimer timer;
  QObject::connect(&timer, &QTimer::timeout, [&] { ++scatti; });
  timer.start(0);
  formsistemi_hook::setDuranteGenerazione([&] {
    if (giri++ > 0) return;
    // A press on a list row and on a filter picture, delivered while the run lets events run.
    QCoreApplication::postEvent(
        f->Picv[3], new QMouseEvent(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5),
                                    Qt::LeftButton, Qt::LeftButton, Qt::NoModifier));
    QTest::mouseClick(f->Command1, Qt::LeftButton);  // closing waits too
  });
  crea();
  EXPECT_GT(giri, 1);
  EXPECT_GT(scatti, 0);  // the window's events ran meanwhile
  EXPECT_TRUE(f->isVisible());
  EXPECT_TRUE(f->filtro().segno.isEmpty());  // the picture press was not taken
  EXPECT_EQ(lista().size(), 3);
}

}  // namespace
