/*
 * Tests the NazioniExtra picker for international competitions against a database the fixture
 * fills. SetUp installs the message-box hook and replaces the panel pause with a no-op so sliding
 * panels take no time, then inserts four competition series rows, one domestic row that must not
 * appear, and four teams across two groups. TearDown undoes the hooks in reverse order. Tests
 * press grid cells at their centre and check the chosen competition, the series strip, the teams
 * grid and the ClicSerie and ClicSquadra signals.
 */
#include "ControlsFixture.h"

#include "controls/Bandiere.h"
#include "controls/NazioniExtra.h"
#include "controls/Pannelli.h"
#include "platform/widgets/MsgBox.h"

#include <QTest>

namespace {

class NazioniExtraTest : public ControlsFixture {
 protected:
  // The hooks must be in place before any widget slides a panel or shows a message, so they come
  // right after the base SetUp.
  void SetUp() override {
    ControlsFixture::SetUp();
    msgbox_hook::install();
    // Every pause does nothing, so the series strip's slide finishes within the press that starts
    // it.
    pannelli_hook::setPause([](int) {});
    addCompetition("CHAMPIONS LEAGUE", "GIRONE A", "EU");
    addCompetition("CHAMPIONS LEAGUE", "GIRONE B", "EU");
    addCompetition("UEFA EUROPA LEAGUE", "GIRONE A", "EU");
    addCompetition("WORLD CUP", "GROUP 1", "WC");
    addCompetition("ITALIA", "SERIE A", "IT");  // not a competition
    addStanding("CHAMPIONS LEAGUE", "GIRONE B", "REAL MADRID");
    addStanding("CHAMPIONS LEAGUE", "GIRONE B", "JUVENTUS");
    addStanding("CHAMPIONS LEAGUE", "GIRONE B", "PORTO");
    // AJAX keeps GIRONE A from being empty; the GIRONE B teams are inserted out of name order so
    // the sorted grid can be checked.
    addStanding("CHAMPIONS LEAGUE", "GIRONE A", "AJAX");
  }
  // Undone in the reverse order of SetUp, before the fixture's own teardown.
  void TearDown() override {
    pannelli_hook::reset();
    msgbox_hook::uninstall();
    ControlsFixture::TearDown();
  }
  // The same text goes into nazione and nazioneuk, so the picker shows the same name in either
  // language.
  static void addCompetition(const QString& nazione, const QString& serie, const QString& sigla) {
    Db_Pub().Execute("INSERT INTO nazioni (nazione, nazioneuk, serie, sigla) VALUES (?,?,?,?)",
                     {nazione, nazione, serie, sigla});
  }
  static void addStanding(const QString& nazione, const QString& serie, const QString& squadra) {
    Db_Pub().Execute("INSERT INTO tabellone (nazione, serie, squadra) VALUES (?,?,?)", {nazione, serie, squadra});
  }
  // Mouse input goes to the grid's viewport; an empty rectangle means the cell cannot be pressed,
  // and the ASSERT leaves this helper without pressing.
  static void press(FlexGrid* g, int r, int c) {
    const QRect rect = g->cellRect(r, c);
    ASSERT_FALSE(rect.isEmpty());
    QTest::mousePress(g->viewport(), Qt::LeftButton, {}, rect.center());
  }
};

}  // namespace

TEST_F(NazioniExtraTest, CompetitionSeriesAndTeams) {
  NazioniExtra x;
  x.show();
  x.Inizializza_Nazioni_Extra();
  FlexGrid* comps = x.MSFlexGrid1();
  // A 7 by 5 grid holding three competitions; unused cells such as (0, 3) stay empty.
  EXPECT_EQ(comps->rows(), 7);
  EXPECT_EQ(comps->cols(), 5);
  // Distinct competition names in name order, each padded with eight leading blanks; the cell's
  // picture is the 24-pixel EU flag.
  EXPECT_EQ(comps->textMatrix(0, 0), "        CHAMPIONS LEAGUE");
  EXPECT_EQ(comps->textMatrix(0, 1), "        UEFA EUROPA LEAGUE");
  EXPECT_EQ(comps->textMatrix(0, 2), "        WORLD CUP");
  EXPECT_EQ(comps->textMatrix(0, 3), "");
  EXPECT_EQ(comps->cellPicture(0, 0).toImage(), flagPicture("EU", 24).toImage());
  // Tot_Nazioni counts competitions, not series: CHAMPIONS LEAGUE has two series but counts once,
  // and ITALIA is left out.
  EXPECT_EQ(x.Tot_Nazioni, 3);
  EXPECT_FALSE(x.Picture1()->isVisible());

  std::vector<QPair<int, QString>> seriesEvents;
  QObject::connect(&x, &NazioniExtra::ClicSerie, &x, [&](int& id, QString&, QString& serie, int&) {
    seriesEvents.push_back({id, serie});
  });
  // Pressing CHAMPIONS LEAGUE sets Idnaz to 0 for cell (0, 0), opens the series strip at Top 2550
  // with tag APERTO and fills one label per series, hiding the rest.
  press(comps, 0, 0);
  EXPECT_EQ(x.Nazione_Scelta, "CHAMPIONS LEAGUE");
  EXPECT_EQ(x.Idnaz, 0);
  EXPECT_TRUE(x.Picture1()->isVisible());
  EXPECT_EQ(panelTop(x.Picture1()), 2550);
  EXPECT_EQ(panelTag(x.Picture1()), "APERTO");
  EXPECT_EQ(x.labelserie(1)->text(), "GIRONE A");
  EXPECT_EQ(x.labelserie(2)->text(), "GIRONE B");
  EXPECT_FALSE(x.labelserie(3)->isVisible());

  // Pressing the second label emits ClicSerie with id 2 and the series name, and fills the teams
  // grid sorted by name.
  QTest::mousePress(x.labelserie(2), Qt::LeftButton);
  ASSERT_EQ(seriesEvents.size(), 1u);
  EXPECT_EQ(seriesEvents[0].first, 2);
  EXPECT_EQ(seriesEvents[0].second, "GIRONE B");
  FlexGrid* teams = x.MSFlexGrid2();
  EXPECT_EQ(teams->textMatrix(0, 0), "JUVENTUS");
  EXPECT_EQ(teams->textMatrix(0, 1), "PORTO");
  EXPECT_EQ(teams->textMatrix(0, 2), "REAL MADRID");
  // Squadra counts from 1 here: index 1 is the first team, and index 0 gives an empty string.
  EXPECT_EQ(x.Squadra(1), "JUVENTUS");
  EXPECT_EQ(x.Squadra(0), "");
  // The chosen series label is painted in the selection blue.
  EXPECT_EQ(x.labelserie(2)->palette().color(QPalette::Window), QColor(0, 102, 255));

  std::vector<QPair<int, QString>> teamEvents;
  QObject::connect(&x, &NazioniExtra::ClicSquadra, &x, [&](int& id, QString&, QString&, QString& sq, int&) {
    teamEvents.push_back({id, sq});
  });
  // Cell (0, 2) holds REAL MADRID; ClicSquadra carries id 2 and the team, and Squadra_Scelta
  // follows it.
  press(teams, 0, 2);
  ASSERT_EQ(teamEvents.size(), 1u);
  EXPECT_EQ(teamEvents[0].first, 2);
  EXPECT_EQ(teamEvents[0].second, "REAL MADRID");
  EXPECT_EQ(x.Squadra_Scelta(), "REAL MADRID");
}

TEST_F(NazioniExtraTest, StatesColourTheTeamCells) {
  NazioniExtra x;
  x.show();
  x.Inizializza_Nazioni_Extra();
  x.InizializzaGridSquadre_Extra("CHAMPIONS LEAGUE", "GIRONE B");
  FlexGrid* teams = x.MSFlexGrid2();

  // Set_Stato takes row, column and state: state 2 paints the cell blue with white text, state 0
  // gives grey text.
  x.Set_Stato(0, 1, 2);
  EXPECT_EQ(x.Get_Stato(0, 1), 2);
  EXPECT_EQ(teams->cellBackColor(0, 1), QColor(0, 102, 255));
  EXPECT_EQ(teams->cellForeColor(0, 1), QColor(Qt::white));
  x.Set_Stato(0, 2, 0);
  EXPECT_EQ(teams->cellForeColor(0, 2), QColor(150, 150, 150));
  // Column 25 is past the states kept: Set_Stato ignores it, yet Get_Stato throws out_of_range, as
  // does Set_Stato for row 101.
  x.Set_Stato(0, 25, 2);  // beyond the states kept: nothing
  EXPECT_THROW(x.Get_Stato(0, 25), std::out_of_range);
  EXPECT_THROW(x.Set_Stato(101, 3, 1), std::out_of_range);

  // The name is matched without regard to case; the state is stored under (4, 2) while the cell
  // showing the name, (0, 2), is painted.
  x.Set_StatobyTxt("real madrid", 4, 2);
  EXPECT_EQ(x.Get_Stato(4, 2), 2);
  EXPECT_EQ(teams->cellBackColor(0, 2), QColor(0, 102, 255));
}

TEST_F(NazioniExtraTest, SeriesLabelWithoutCompetitionDoesNothing) {
  NazioniExtra x;
  x.show();
  x.Inizializza_Nazioni_Extra();
  int events = 0;
  // Pressing a series label before any competition is chosen must emit nothing.
  QObject::connect(&x, &NazioniExtra::ClicSerie, &x, [&](int&, QString&, QString&, int&) { ++events; });
  QTest::mousePress(x.labelserie(1), Qt::LeftButton);
  EXPECT_EQ(events, 0);

  // An empty competition cell: the strip opens with no label and the teams grid empties.
  press(x.MSFlexGrid1(), 1, 1);
  // Nothing is chosen and no message box is shown.
  EXPECT_EQ(x.Nazione_Scelta, "");
  EXPECT_TRUE(x.Picture1()->isVisible());
  EXPECT_FALSE(x.labelserie(1)->isVisible());
  EXPECT_EQ(x.MSFlexGrid2()->textMatrix(0, 0), "");
  EXPECT_TRUE(msgbox_hook::recorded().empty());
}
