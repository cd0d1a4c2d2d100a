// The open panel driven through its controls: calendar clicks, hour boxes, zones, ticks, the
// open button, the team search box, the single-match picker and the round opener, read back
// from the panel and from the board it fills.
#include "schedules/Apri.h"

#include "SchedulesFixture.h"
#include "TestBoard.h"
#include "controls/Area.h"
#include "controls/CalenQuilo.h"
#include "controls/Pulsantex.h"
#include "core/Locale.h"
#include "support/Captions.h"
#include "support/Spunte.h"

#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTest>

#include <memory>

namespace {

class Panel : public SchedulesFixture {
 protected:
  void SetUp() override {
    SchedulesFixture::SetUp();
    addStandardSchedule();
    // Every team of the schedule has a strength, so each match gets a prediction.
    const int teams[][2] = {{1, 11}, {1, 12}, {1, 13}, {1, 14}, {1, 15}, {1, 16}, {1, 17}, {1, 18}, {1, 19},
                            {1, 20}, {2, 21}, {2, 22}, {3, 31}, {3, 32}};
    for (const auto& t : teams) addTeam(t[0], t[1], QStringLiteral("T%1").arg(t[1]), 50 + t[1]);
    apri = std::make_unique<Apri>(board);
    board.collega(*apri);
    apri->Carica_Palinsesti();
    apri->Carica_Tab(1);
  }
  void TearDown() override {
    apri.reset();
    SchedulesFixture::TearDown();
  }

  // A left click on a day of the calendar, with CTRL to add or remove it.
  void clicca(const QString& yyyymmdd, bool ctrl = false) {
    const QDate d = QDate::fromString(yyyymmdd, "yyyy/MM/dd");
    clsCalendar* cal = apri->CalenQuilo2->m_oCalendar;
    // Changing the shown month drops the chosen days, so only when needed.
    if (cal->ShownYear() != d.year()) cal->setShownYear(d.year());
    if (cal->ShownMonth() != d.month()) cal->setShownMonth(d.month());
    const int cell = monthOffset(d.year(), d.month()) + d.day() - 1;
    const CalendarGeometry& g = cal->geometry();
    cal->pressAt(Qt::LeftButton, ctrl ? Qt::ControlModifier : Qt::NoModifier, g.cellX(cell) + 30, g.cellY(cell) + 30);
  }

  QStringList voci() const {
    QStringList out;
    for (int i = 0; i < apri->List_PaliNaz->count(); ++i) out << apri->List_PaliNaz->text(i);
    return out;
  }
  QStringList spuntate() const {
    QStringList out;
    for (int i = 0; i < apri->List_PaliNaz->count(); ++i)
      if (apri->List_PaliNaz->checkState(i) == Qt::Checked) out << apri->List_PaliNaz->text(i);
    return out;
  }
  void ora(QComboBox* box, const QString& testo) { box->setCurrentIndex(box->findText(testo)); }
  // The panel made anew in a language, shown with its schedule tab prepared.
  void riapri(int lingua) {
    apri.reset();
    Lingua_LCID = lingua;
    apri = std::make_unique<Apri>(board);
    board.collega(*apri);
    apri->Carica_Palinsesti();
    apri->Carica_Tab(1);
    apri->show();
  }

  TestBoard board;  // the panel's host outlives it
  std::unique_ptr<Apri> apri;
};

}  // namespace

TEST_F(Panel, SetUpShowsHeadingsAndTodayEmptyList) {
  EXPECT_EQ(apri->ComboOra1->currentText(), "dalle");
  EXPECT_EQ(apri->ComboOra2->currentText(), "alle");
  EXPECT_EQ(apri->ComboOra1->count(), 25);
  EXPECT_EQ(apri->ComboOra2->itemText(24), "23");
  EXPECT_EQ(apri->SSActiveTabs1->tabText(0), "Palinsesti");
  EXPECT_EQ(apri->TextCercaInco->text(), "Cerca squadra...");
  EXPECT_EQ(apri->List_PaliNaz->count(), 0);  // nothing scheduled today
  EXPECT_EQ(apri->List_PaliNaz->currentRow(), -1);
  EXPECT_EQ(apri->calendarioTag(), QDate::currentDate().toString("yyyy/MM/dd"));
  EXPECT_TRUE(session().Usa_VFCalcio);
  EXPECT_TRUE(Db_MainMemory().IsOpen());
}

TEST_F(Panel, TwoDaysAndHoursListChampionshipsWithCounts) {
  clicca(D1);
  clicca(D2, true);
  ora(apri->ComboOra1, "14");
  ora(apri->ComboOra2, "20");
  QStringList items = voci();
  ASSERT_EQ(items.size(), 4);
  EXPECT_EQ(items[0], "14/03: INGHILTERRA - PREMIER (1)");
  std::sort(items.begin() + 1, items.end());
  EXPECT_EQ(items.mid(1), QStringList({"14/03: ITALIA - A (3)", "14/03: ITALIA - B (1)", "15/03: ITALIA - A (2)"}));
  EXPECT_EQ(apri->Label7->text(), "7 totali");
  // A date click ticks every zone's championships.
  EXPECT_EQ(spuntate().size(), 4);
  EXPECT_EQ(apri->LabelPaliSel->text(), "/ 7 selezionati");
  EXPECT_EQ(apri->List_PaliNaz->currentRow(), 0);
  EXPECT_FALSE(session().Usa_VFCalcio);  // a day in the past: strengths from the schedule rows
  EXPECT_EQ(cls_PronosticiEngine::shared().DataElaborazione().date(), QDate(2015, 3, 15));
}

TEST_F(Panel, HourBoxesCorrectEachOther) {
  clicca(D1);
  struct Step {
    int box;  // 1 from-hour, 2 to-hour
    const char* scelta;
    const char* da;
    const char* a;
  };
  const Step steps[] = {
      {1, "14", "14", "23"},     // the other box on its heading goes to 23
      {2, "alle", "14", "alle"},
      {1, "dalle", "0", "23"},   // both headings end as the whole day
      {1, "15", "15", "23"},
      {2, "10", "10", "10"},     // a to-hour below the from-hour drags it down
      {1, "18", "18", "18"},     // and the other way round
      {2, "20", "18", "20"},
  };
  for (const Step& s : steps) {
    ora(s.box == 1 ? apri->ComboOra1 : apri->ComboOra2, s.scelta);
    EXPECT_EQ(apri->ComboOra1->currentText(), s.da) << s.box << " " << s.scelta;
    EXPECT_EQ(apri->ComboOra2->currentText(), s.a) << s.box << " " << s.scelta;
  }
  EXPECT_EQ(apri->ComboOra1->palette().color(QPalette::Base), QColor(0, 192, 0));
  EXPECT_EQ(apri->ComboOra1->palette().color(QPalette::Text), QColor(Qt::white));
  // The window 18 to 20 on D1: 18:00 and 20:45 of ITALIA - A.
  EXPECT_EQ(voci(), QStringList({"14/03: ITALIA - A (2)"}));

  ora(apri->ComboOra2, "alle");
  EXPECT_EQ(apri->ComboOra2->palette().color(QPalette::Base), QColor(Qt::white));
}

// In either language the panel shows its captions whole, and each hour box every item it can
// show: its heading ("dalle" is the widest) and the hours.
TEST_F(Panel, CaptionsAndHourItemsShowWholeInBothLanguages) {
  for (int lingua : {1040, 9}) {
    riapri(lingua);
    QStringList tagliati = testenv::cutCaptions(apri.get());
    for (QComboBox* box : {apri->ComboOra1, apri->ComboOra2}) {
      const QSignalBlocker quieto(box);
      for (int i = 0; i < box->count(); ++i) {
        box->setCurrentIndex(i);
        tagliati += testenv::cutCaptions(box);
      }
    }
    EXPECT_EQ(apri->ComboOra1->itemText(0), lingua == 9 ? "from" : "dalle");
    EXPECT_TRUE(tagliati.isEmpty()) << lingua << ": " << qPrintable(tagliati.join("\n"));
  }
  Lingua_LCID = 1040;
}

TEST_F(Panel, ZonesAndPremierTick) {
  clicca(D1);
  apri->Area1_ClicZona(2, "EUROPA", 2);
  EXPECT_EQ(spuntate(), QStringList({"14/03: INGHILTERRA - PREMIER (1)"}));
  EXPECT_EQ(apri->LabelPaliSel->text(), "/ 1 selezionati");

  // A zone whose championships are not listed ticks nothing and leaves no current item.
  apri->Area1_ClicZona(3, "ALTRE", 9);
  EXPECT_TRUE(spuntate().isEmpty());
  EXPECT_EQ(apri->List_PaliNaz->currentRow(), -1);
  EXPECT_EQ(apri->LabelPaliSel->text(), "/ 0 selezionati");

  // With no current item a later ticking is still recorded (the loader reads the record).
  apri->Seleziona_Zona(0);
  EXPECT_EQ(apri->LabelPaliSel->text(), "/ 7 selezionati");

  // Premier/A: a date click ticks only the premier championships of every zone.
  apri->Check1->setChecked(true);
  clicca(D1);
  QStringList t = spuntate();
  t.sort();
  EXPECT_EQ(t, QStringList({"14/03: INGHILTERRA - PREMIER (1)", "14/03: ITALIA - A (5)"}));
}

TEST_F(Panel, NoChosenDateClearsTheList) {
  clicca(D1);
  ASSERT_GT(apri->List_PaliNaz->count(), 0);
  clicca(D1, true);  // CTRL takes the only day away
  EXPECT_EQ(apri->CalenQuilo2->ListaDate_MAX(), 0);
  EXPECT_EQ(apri->List_PaliNaz->count(), 0);
  EXPECT_TRUE(apri->Righe_PaliNazSel.isEmpty());
  EXPECT_EQ(apri->Label7->text(), "0 totali");
  EXPECT_EQ(apri->LabelPaliSel->text(), "/ 0 selezionati");
  EXPECT_TRUE(msgbox_hook::recorded().empty());
}

TEST_F(Panel, OpenLoadsTwoDatesOrderedWithPredictions) {
  clicca(D1);
  clicca(D2, true);
  QTest::mouseClick(apri->P_Apri_Pali, Qt::LeftButton);
  ASSERT_TRUE(msgbox_hook::recorded().empty()) << msgbox_hook::recorded().front().text.toStdString();

  FlexGrid& g = board.grid;
  const QStringList atteso = {"ARSENAL", "ALFA FC", "GAMMA", "EPSILON", "ETA", "IOTA", "BARI", "BETA", "DELTA"};
  ASSERT_EQ(g.rows(), atteso.size() + 1);
  for (int r = 1; r < g.rows(); ++r) {
    EXPECT_EQ(g.textMatrix(r, 1).trimmed(), atteso[r - 1]);
    EXPECT_TRUE(g.textMatrix(r, 1).startsWith("     "));
    EXPECT_EQ(g.textMatrix(r, 0), QString::number(r));
    EXPECT_FALSE(g.cellPicture(r, 1).isNull());
    // A prediction on every row: three percentages that add up to about 100.
    bool ok1, ok2, ok3;
    const int somma = g.textMatrix(r, 4).toInt(&ok1) + g.textMatrix(r, 5).toInt(&ok2) + g.textMatrix(r, 6).toInt(&ok3);
    EXPECT_TRUE(ok1 && ok2 && ok3) << r;
    EXPECT_NEAR(somma, 100, 2) << r;
    EXPECT_TRUE(g.textMatrix(r, 10).endsWith("%"));
  }
  EXPECT_EQ(g.textMatrix(1, 3), "14/03 14:00");
  EXPECT_EQ(g.textMatrix(8, 3), "15/03 14:30");
  EXPECT_EQ(g.textMatrix(1, 14), "1,85");
  EXPECT_EQ(g.textMatrix(1, 23), "1,3");
  EXPECT_EQ(g.textMatrix(1, 25), "SNAI|2015/03/14|14:00|77|3132|");
  EXPECT_EQ(g.textMatrix(1, 26), "3");
  EXPECT_EQ(g.textMatrix(1, 27), "31");
  EXPECT_EQ(g.textMatrix(1, 28), "32");

  EXPECT_EQ(apri->DateSelezionate(), "14/03/2015|15/03/2015|");
  EXPECT_EQ(board.caption, "Palinsesto del  - 14/03/2015 - 15/03/2015");
  EXPECT_EQ(Data_Prono, "2015/03/15");
  EXPECT_EQ(session().Origine_Palinsesto, "APRI1");
  EXPECT_EQ(session().Tipo_Prono, "STANDARD");
  EXPECT_EQ(board.cifre, "0");
  EXPECT_EQ(board.rigaSel, 1);
  EXPECT_FALSE(board.nuovoProno);
  EXPECT_EQ(board.matrice, 9);
  EXPECT_FALSE(board.busyShown);
  EXPECT_TRUE(g.isEnabled());
  EXPECT_TRUE(g.redraw());
  const QStringList ordine = {"P_Filtro off", "ChiudiPannello", "Inizializza_GrigliaGiocate", "Rimuovi_Incontri",
                              "TipoProno_Standard", "SvuotaGriglia", "Resiza1", "Seleziona_Riga", "Elabora",
                              "FF_Salva_Dati_Memory", "FF_Svuota_Filtro_Corrente", "P_Filtro on"};
  EXPECT_EQ(board.calls, ordine);
}

TEST_F(Panel, OpenWithHoursAndOneDateOfATwoDayChampionship) {
  clicca(D1);
  clicca(D2, true);
  ora(apri->ComboOra1, "18");
  ora(apri->ComboOra2, "20");
  apri->Area1_ClicZona(3, "ALTRE", 9);  // untick everything
  const int d2 = int(voci().indexOf("15/03: ITALIA - A (1)"));
  ASSERT_GE(d2, 0);
  apri->List_PaliNaz->setCheckState(d2, Qt::Checked);
  apri->P_Apri_Pali_Click();
  ASSERT_EQ(board.grid.rows(), 2);
  EXPECT_EQ(board.grid.textMatrix(1, 3), "15/03 19:00");
}

TEST_F(Panel, OpenWithNothingTickedChangesNothing) {
  clicca(D1);
  apri->Area1_ClicZona(3, "ALTRE", 9);
  board.put(1, 1, "     KEEP");
  QTest::mouseClick(apri->P_Apri_Pali, Qt::LeftButton);
  ASSERT_EQ(msgbox_hook::recorded().size(), 1u);
  EXPECT_EQ(msgbox_hook::recorded()[0].text, "Selezionare una data e i campionati da aprire");
  EXPECT_EQ(msgbox_hook::recorded()[0].icon, MsgIcon::Information);
  EXPECT_TRUE(board.calls.isEmpty());
  EXPECT_EQ(board.grid.textMatrix(1, 1), "     KEEP");
  EXPECT_TRUE(apri->DateSelezionate().isEmpty());

  // The message closed, the list answers: a click on a line's box ticks it and "Apri" opens it.
  ListaSpunte* lista = apri->List_PaliNaz;
  ASSERT_GT(lista->count(), 0);
  const int riga = lista->count() - 1;
  lista->scrollTo(lista->model()->index(riga, 0));
  QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, casellaSpunta(*lista, riga));
  EXPECT_EQ(spuntate(), QStringList({voci().last()}));
  QTest::mouseClick(apri->P_Apri_Pali, Qt::LeftButton);
  EXPECT_EQ(msgbox_hook::recorded().size(), 1u);
  EXPECT_TRUE(board.calls.contains("Elabora")) << board.calls.join(',').toStdString();
}

TEST_F(Panel, AFailingLoadLeavesTheBoardUsable) {
  clicca(D1);
  board.erroreElabora = "no such column: vfsq1";
  QTest::mouseClick(apri->P_Apri_Pali, Qt::LeftButton);
  ASSERT_EQ(msgbox_hook::recorded().size(), 1u);
  EXPECT_TRUE(msgbox_hook::recorded()[0].text.contains("no such column: vfsq1"));
  EXPECT_TRUE(board.grid.isEnabled());
  EXPECT_TRUE(board.grid.redraw());
  EXPECT_FALSE(board.busyShown);
  EXPECT_EQ(board.calls.last(), "P_Filtro on");
}

TEST_F(Panel, TeamSearchByTyping) {
  clicca(D1);
  apri->TextCercaInco->setFocus();
  QTest::mouseClick(apri->TextCercaInco, Qt::LeftButton);
  EXPECT_TRUE(apri->TextCercaInco->text().isEmpty());  // the placeholder went away
  QTest::keyClicks(apri->TextCercaInco, "al'f a");      // the apostrophe and the blank bring nothing
  EXPECT_EQ(apri->TextCercaInco->text(), "alfa");
  ASSERT_EQ(apri->GridPalinco->rows(), 1);
  EXPECT_EQ(apri->GridPalinco->textMatrix(0, 0), "ALFA FC");
  EXPECT_EQ(apri->GridPalinco->textMatrix(0, 13), "SNAI|2015/03/14|15:00|77|1112|");

  QTest::keyClick(apri->TextCercaInco, Qt::Key_Return);  // no search: the grid stays
  EXPECT_EQ(apri->GridPalinco->rows(), 1);
  for (int i = 0; i < 4; ++i) QTest::keyClick(apri->TextCercaInco, Qt::Key_Backspace);
  EXPECT_TRUE(apri->TextCercaInco->text().isEmpty());
  // An empty text lists every match of the date by time, outside the hours and the ticks.
  EXPECT_EQ(apri->GridPalinco->rows(), 7);
  EXPECT_EQ(apri->GridPalinco->textMatrix(0, 2), "12:30");

  // Pasted text reaches the search as it stands and matches literally.
  apri->Cerca_Squadra_Pali("A' OR '1'='1");
  EXPECT_EQ(apri->GridPalinco->rows(), 0);

  // Leaving the box empty brings the placeholder back.
  QFocusEvent uscita(QEvent::FocusOut, Qt::TabFocusReason);
  QCoreApplication::sendEvent(apri->TextCercaInco, &uscita);
  EXPECT_EQ(apri->TextCercaInco->text(), "Cerca squadra...");
}

TEST_F(Panel, SingleMatchPickerAddsOnceAndGreysAfterRefill) {
  clicca(D1);
  const int a = int(voci().indexOf("14/03: ITALIA - A (5)"));
  apri->List_PaliNaz->setCurrentRow(a);
  apri->Inizializza_GridPalinco();
  FlexGrid* p = apri->GridPalinco;
  ASSERT_EQ(p->rows(), 5);
  EXPECT_EQ(p->textMatrix(0, 2), "12:30");

  board.inizializza(1);
  board.store.resize(0);
  board.inizializza(3);
  p->resize(300, 300);
  p->show();
  const auto premi = [&](int riga) {
    const QRect cell = p->cellRect(riga, 0);
    ASSERT_FALSE(cell.isEmpty());
    QTest::mousePress(p->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    QTest::mouseRelease(p->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
  };
  session().Origine_Palinsesto = "FORMSISTEMI";
  premi(1);
  EXPECT_EQ(session().Origine_Palinsesto, "APRI1");
  FlexGrid& g = board.grid;
  EXPECT_EQ(g.textMatrix(1, 1), "     ALFA FC");
  EXPECT_EQ(g.textMatrix(1, 3), "14/03 15:00");
  EXPECT_EQ(g.textMatrix(1, 25), "SNAI|2015/03/14|15:00|77|1112|");
  EXPECT_EQ(g.textMatrix(1, 27), "11");
  EXPECT_FALSE(g.textMatrix(1, 4).isEmpty());
  EXPECT_TRUE(board.calls.contains("FF_Salva_Dati_Memory"));

  const int righe = g.rows();
  premi(1);  // both teams already on the board
  EXPECT_EQ(g.rows(), righe);
  EXPECT_TRUE(g.textMatrix(2, 1).isEmpty());

  premi(0);
  premi(2);  // the board is full: one row is appended
  EXPECT_EQ(g.rows(), righe + 1);
  EXPECT_EQ(g.textMatrix(3, 1), "     GAMMA");

  apri->Inizializza_GridPalinco();
  EXPECT_EQ(p->cellForeColor(1, 0), QColor(150, 150, 150));
  EXPECT_EQ(p->cellForeColor(3, 0), QColor(Qt::black));
}

TEST_F(Panel, RoundOpener) {
  addFixture("ITALIA", "A", 2, "2015/03/08", "ROMA", "LAZIO");
  addFixture("ITALIA", "A", 2, "2015/03/08", "T11", "T12");
  addFixture("INGHILTERRA", "PREMIER", 1, "2015/03/01", "ARSENAL", "CHELSEA", 3);
  apri->Carica_Tab(3);
  ASSERT_EQ(apri->List1->count(), 2);
  EXPECT_EQ(apri->List1->item(1)->text(), "ITALIA - A");

  // No round chosen: text 654 and nothing else.
  apri->List1->setCurrentRow(1);
  apri->List1_Click();
  ASSERT_EQ(apri->List2->count(), 1);
  EXPECT_EQ(apri->List2->item(0)->text(), "N. 2 del 2015/03/08");
  apri->P_Apri_Turno_Click();
  ASSERT_EQ(msgbox_hook::recorded().size(), 1u);
  EXPECT_EQ(msgbox_hook::recorded()[0].text, "Selezionare il campionato ed il turno");
  EXPECT_TRUE(board.calls.isEmpty());

  board.put(3, 3, "old");
  apri->List2->setCurrentRow(0);
  apri->P_Apri_Turno_Click();
  FlexGrid& g = board.grid;
  ASSERT_EQ(g.rows(), 3);
  EXPECT_EQ(board.caption, "ITALIA - A N. 2 del 2015/03/08");
  EXPECT_EQ(board.cifre, "-");
  // Unknown teams get the id "0"; known ones their vfcalcio ids.
  EXPECT_EQ(g.textMatrix(1, 1), "     ROMA");
  EXPECT_EQ(g.textMatrix(1, 26), "0");
  EXPECT_EQ(g.textMatrix(1, 27), "0");
  EXPECT_EQ(g.textMatrix(2, 26), "1");
  EXPECT_EQ(g.textMatrix(2, 27), "11");
  EXPECT_EQ(g.textMatrix(2, 28), "12");
  EXPECT_TRUE(g.textMatrix(2, 3).isEmpty());
  EXPECT_FALSE(g.textMatrix(2, 4).isEmpty());  // the prediction pass ran
  EXPECT_EQ(board.calls,
            QStringList({"Inizializza_GrigliaGiocate", "ChiudiPannello", "FF_Svuota_Filtro_Corrente", "Elabora",
                         "Seleziona_Riga", "FF_Salva_Dati_Memory"}));

  // A long championship name is cut to 18 characters in the caption.
  apri->List1->setCurrentRow(0);
  apri->List1_Click();
  apri->List2->setCurrentRow(0);
  apri->P_Apri_Turno_Click();
  EXPECT_EQ(board.caption, "INGHILTERRA - PREM N. 1 del 2015/03/01");
}

TEST_F(Panel, EveryLineOfALongChampionshipListCanBeReadWhole) {
  // The list lays its lines out from one size: a long name in the middle must still be reachable
  // whole, with short names before and after it.
  const QString lunga = QStringLiteral("REPUBBLICA DEMOCRATICA DEL CONGO");
  const QString serie = QStringLiteral("LIGUE 1 - GIRONE DI QUALIFICAZIONE NAZIONALE");
  addPali(D1, "15:00", lunga, serie, 40, 401, 402, "AS VITA", "TP MAZEMBE");
  addPali(D1, "15:00", "ZAMBIA", "1", 41, 411, 412, "ZESCO", "POWER");
  refreshDbMainMemory();  // the panel's lists read the copy it made when it opened
  clicca(D1);
  const QStringList items = voci();
  const int riga = int(items.indexOf(QStringLiteral("14/03: ") + lunga + QStringLiteral(" - ") + serie + QStringLiteral(" (1)")));
  ASSERT_GT(riga, 0) << items.join(QLatin1Char(';')).toStdString();
  ASSERT_LT(riga, items.size() - 1);
  ListaSpunte* lista = apri->List_PaliNaz;
  // The line's own size: its tick box and its whole text.
  const QSize serve = lista->sizeHintForIndex(lista->model()->index(riga, 0));
  EXPECT_GT(serve.width(), QFontMetrics(lista->font()).horizontalAdvance(items[riga]));
  const QRect linea = lista->visualRect(lista->model()->index(riga, 0));
  EXPECT_GE(linea.width(), serve.width());
  // Wider than the list: the scroll bar reaches its end.
  EXPECT_GT(lista->horizontalScrollBar()->maximum(), 0);
  EXPECT_GE(lista->viewport()->width() + lista->horizontalScrollBar()->maximum(), serve.width());
}

// A busy day, in both languages: three-figure counts over the list and every zone name whole
// in the zone selector.
TEST_F(Panel, CountsAndZoneNamesShowWholeOnABusyDay) {
  const char* zone[] = {"SUD AMERICA", "COMPETIZIONI", "ALTRE"};
  for (int z = 0; z < 3; ++z) {
    addZone(10 + z, zone[z], 3 + z, 0);
    for (int i = 0; i < 64; ++i)
      addPali(D1, "17:00", zone[z], "A", 10 + z, 1000 + 2 * i, 1001 + 2 * i, "Casa", "Ospite");
  }
  refreshDbMainMemory();
  for (int lingua : {1040, 9}) {
    riapri(lingua);
    clicca(D1);
    // 7 rows of the standard day and 3 × 64.
    EXPECT_EQ(apri->Label7->text(), lingua == 9 ? "199 in total" : "199 totali");
    QStringList tagliati = testenv::cutCaptions(apri.get());
    FlexGrid* g = apri->Area1->GridPaliNaz();
    // Column 0 holds the pictures; the label of the first row spans it and the name column.
    for (int r = 0; r < g->rows(); ++r)
      for (int c : {1, 2})
        if (!g->cellTextFits(r, c)) tagliati << g->textMatrix(r, c);
    // Four-figure counts fit as well.
    apri->Label7->setText(QStringLiteral("1234") + Get_Testo(631));
    apri->LabelPaliSel->setText(QStringLiteral("/ 1234") + Get_Testo(630));
    tagliati += testenv::cutCaptions(apri.get());
    if (!qEnvironmentVariableIsEmpty("VMX_SHOT_DIR"))
      apri->grab().save(qEnvironmentVariable("VMX_SHOT_DIR") + QStringLiteral("/Apri-%1.png").arg(lingua));
    EXPECT_TRUE(tagliati.isEmpty()) << lingua << ": " << qPrintable(tagliati.join("\n"));
  }
  Lingua_LCID = 1040;
}
