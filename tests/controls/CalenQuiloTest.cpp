#include "ControlsFixture.h"

#include "controls/CalenQuilo.h"
#include "core/Globals.h"
#include "core/Locale.h"
#include "platform/widgets/Twips.h"

#include <QLabel>

#include <QSignalSpy>
#include <QTest>

namespace {

const CalendarGeometry kGeo;

// The middle of a day cell, in pixels of the picture.
QPoint cellCentre(int cell) { return QPoint(kGeo.cellX(cell) / 15 + 10, kGeo.cellY(cell) / 15 + 7); }

void click(CalenQuilo& cal, int cell, Qt::KeyboardModifiers mods = {}, Qt::MouseButton button = Qt::LeftButton) {
  QTest::mousePress(cal.picCalendar(), button, mods, cellCentre(cell));
}

// Shows a month through the two lists, as the user would choose them.
void show(CalenQuilo& cal, int year, int month) {
  emit cal.cboYear()->activated(year - CalenQuilo::FirstYear);
  emit cal.cboMonth()->activated(month - 1);
  cal.m_oCalendar->RefreshCalendar();
}

// Cell fill and outline as drawn.
QColor fillOf(const CalenQuilo& cal, int cell) {
  return cal.picCalendar()->image().pixelColor(kGeo.cellX(cell) / 15 + 2, kGeo.cellY(cell) / 15 + 2);
}
QColor outlineOf(const CalenQuilo& cal, int cell) {
  return cal.picCalendar()->image().pixelColor(kGeo.cellX(cell) / 15, kGeo.cellY(cell) / 15);
}

class CalenQuiloTest : public ControlsFixture {};

}  // namespace

TEST_F(CalenQuiloTest, PlainAndCtrlClicksBuildTheConditionInPickingOrder) {
  CalenQuilo cal;
  show(cal, 2015, 3);
  QSignalSpy clicked(&cal, &CalenQuilo::DateClicked);

  // March 2015 begins on a Sunday: day d lies in cell 5 + d.
  click(cal, 10);                       // 5 March
  click(cal, 12, Qt::ControlModifier);  // 7 March
  click(cal, 11, Qt::ControlModifier);  // 6 March
  EXPECT_EQ(cal.ListaDate_Qry(),
            "(datac='2015/03/05') OR (datac='2015/03/07') OR (datac='2015/03/06')");
  ASSERT_EQ(cal.ListaDate_MAX(), 3);
  EXPECT_EQ(cal.ListaDate(1), "05/03/2015");
  EXPECT_EQ(cal.ListaDate(2), "07/03/2015");
  EXPECT_EQ(cal.ListaDate(3), "06/03/2015");
  EXPECT_THROW(cal.ListaDate(4), std::out_of_range);
  ASSERT_EQ(clicked.size(), 3);
  EXPECT_EQ(clicked[2][0].toInt(), 1);
  EXPECT_EQ(clicked[2][1].toDate(), QDate(2015, 3, 6));
  EXPECT_EQ(clicked[2][2].toInt(), 11);

  // A plain click on one of them leaves only that day.
  click(cal, 12);
  EXPECT_EQ(cal.ListaDate_Qry(), "(datac='2015/03/07')");

  // CTRL+click on the only picked day leaves none, and still tells the host.
  click(cal, 12, Qt::ControlModifier);
  EXPECT_EQ(cal.ListaDate_MAX(), 0);
  EXPECT_EQ(cal.ListaDate_Qry(), "");
  EXPECT_EQ(clicked.size(), 5);
  EXPECT_EQ(clicked.last()[1].toDate(), QDate(2015, 3, 7));
}

TEST_F(CalenQuiloTest, ShiftKeepsTheSelectionAndOtherButtonsOrCellsDoNothing) {
  CalenQuilo cal;
  show(cal, 2015, 3);
  click(cal, 10);
  QSignalSpy clicked(&cal, &CalenQuilo::DateClicked);

  click(cal, 20, Qt::ShiftModifier);
  click(cal, 21, Qt::ShiftModifier | Qt::ControlModifier);
  EXPECT_EQ(cal.ListaDate_Qry(), "(datac='2015/03/05')");
  ASSERT_EQ(clicked.size(), 2);
  EXPECT_EQ(clicked[0][1].toDate(), QDate(2015, 3, 15));

  click(cal, 20, {}, Qt::RightButton);
  click(cal, 5);   // blank before the 1st
  click(cal, 37);  // blank after the 31st
  QTest::mousePress(cal.picCalendar(), Qt::LeftButton, {}, QPoint(cellCentre(3).x(), cellCentre(3).y() - 19));
  EXPECT_EQ(clicked.size(), 2);
  EXPECT_EQ(cal.ListaDate_Qry(), "(datac='2015/03/05')");
}

TEST_F(CalenQuiloTest, MonthLayoutPutsTheDaysInTheirCells) {
  CalenQuilo cal;
  show(cal, 2015, 3);
  QSignalSpy clicked(&cal, &CalenQuilo::DateClicked);
  click(cal, 6);
  click(cal, 36);
  ASSERT_EQ(clicked.size(), 2);
  EXPECT_EQ(clicked[0][1].toDate(), QDate(2015, 3, 1));
  EXPECT_EQ(clicked[1][1].toDate(), QDate(2015, 3, 31));

  struct Case { int year, month, offset, length; };
  const Case cases[] = {
      {2015, 3, 6, 31},  // begins on a Sunday: six blank cells, needs the sixth row
      {2015, 6, 0, 30},  // begins on a Monday: no blank cell
      {2016, 2, 0, 29},  // leap February
      {2015, 2, 6, 28},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(monthOffset(c.year, c.month), c.offset) << c.year << "/" << c.month;
    EXPECT_EQ(monthLength(c.year, c.month), c.length) << c.year << "/" << c.month;
  }
}

TEST_F(CalenQuiloTest, HitTestMapsPointsToCells) {
  struct Case { double x, y; int cell; };
  const Case cases[] = {
      {150, 585, 0},
      {149, 585, -1},                  // left of the grid
      {150, 584, -1},                  // the weekday header row lies above
      {150 + 299, 585 + 224, 0},       // the cell's far corner
      {150 + 359, 585 + 284, 0},       // the gap right of and below a cell is that cell's
      {150 + 360, 585, 1},
      {150, 585 + 285, 7},
      {150 + 6 * 360, 585 + 5 * 285, 41},
      {150 + 7 * 360, 585, -1},        // right of the seventh column
      {150, 585 + 6 * 285, -1},        // below the sixth row
      {150 + 359.6, 585, 1},           // rounded to a whole twip first
      {150 + 359.5, 585, 1},           // a half goes to the even twip: 360
      {150, 585 + 284.5, 0},           // ... here to 284, still the first row
      {150, 585 + 854.5, 14},          // 854.5 to 854: the third row, not the fourth
  };
  for (const Case& c : cases) EXPECT_EQ(kGeo.hitTest(c.x, c.y), c.cell) << c.x << "," << c.y;
}

TEST_F(CalenQuiloTest, DaysWithSchedulesHaveTheirColours) {
  addSchedule("2015/03/10", "15:00", 1);
  addSchedule("2015/03/10", "18:00", 1);
  addSchedule("2015/03/05", "15:00", 1);
  addSchedule("2014/03/12", "15:00", 1);  // same month, another year
  CalenQuilo cal;
  show(cal, 2015, 3);
  click(cal, 10);  // 5 March: picked, with schedules

  EXPECT_EQ(fillOf(cal, 15), QColor(130, 192, 255));  // 10 March
  EXPECT_EQ(outlineOf(cal, 15), QColor(140, 140, 140));
  EXPECT_EQ(fillOf(cal, 10), QColor(0, 153, 0));       // picked wins over schedules
  EXPECT_EQ(outlineOf(cal, 10), QColor(30, 80, 80));
  EXPECT_EQ(fillOf(cal, 17), QColor(255, 255, 255));   // 12 March: no schedule this year
  EXPECT_EQ(outlineOf(cal, 17), QColor(220, 220, 220));
  EXPECT_EQ(outlineOf(cal, 5), QColor(255, 255, 255));  // blank cell
  // Weekday header, one pitch above the first row.
  EXPECT_EQ(cal.picCalendar()->image().pixelColor(kGeo.cellX(0) / 15 + 2, (kGeo.top - kGeo.pitchY()) / 15 + 2),
            QColor(255, 153, 0));

  // Without an open velmo.db no day is marked.
  Db_Main().Close();
  cal.m_oCalendar->RefreshCalendar();
  EXPECT_EQ(fillOf(cal, 15), QColor(255, 255, 255));
  EXPECT_EQ(outlineOf(cal, 15), QColor(220, 220, 220));
}

TEST_F(CalenQuiloTest, AMonthOrYearChangeEmptiesTheSelection) {
  CalenQuilo cal;
  show(cal, 2015, 3);
  click(cal, 10);
  QSignalSpy month(&cal, &CalenQuilo::MeseClic);
  QSignalSpy year(&cal, &CalenQuilo::AnnoClic);
  QSignalSpy clicked(&cal, &CalenQuilo::DateClicked);

  emit cal.cboMonth()->activated(3);
  EXPECT_EQ(month.size(), 1);
  EXPECT_EQ(cal.m_oCalendar->ShownMonth(), 4);
  EXPECT_EQ(cal.ListaDate_MAX(), 0);
  emit cal.cboMonth()->activated(2);  // back to March: nothing picked there either
  EXPECT_EQ(cal.ListaDate_Qry(), "");

  click(cal, 10);
  emit cal.cboYear()->activated(2016 - CalenQuilo::FirstYear);
  EXPECT_EQ(year.size(), 1);
  EXPECT_EQ(cal.m_oCalendar->ShownYear(), 2016);
  EXPECT_EQ(cal.ListaDate_MAX(), 0);

  click(cal, 10);
  cal.SetMese(5);
  EXPECT_EQ(month.size(), 3);
  EXPECT_EQ(cal.cboMonth()->currentIndex(), 4);
  EXPECT_EQ(cal.ListaDate_MAX(), 0);
  EXPECT_EQ(clicked.size(), 2);  // the changes themselves raise no day click
}

TEST_F(CalenQuiloTest, OpensOnTodayWithYearsUpToNextYear) {
  CalenQuilo cal;
  const QDate today = QDate::currentDate();
  QComboBox* years = cal.cboYear();
  EXPECT_EQ(years->itemText(0), "2009");
  EXPECT_EQ(years->itemText(years->count() - 1), QString::number(today.year() + 1));
  EXPECT_EQ(years->currentText(), QString::number(today.year()));
  EXPECT_EQ(cal.cboMonth()->count(), 12);
  EXPECT_EQ(cal.cboMonth()->currentIndex(), today.month() - 1);
  EXPECT_EQ(cal.ListaDate_Qry(), "(datac='" + today.toString("yyyy/MM/dd") + "')");
  EXPECT_EQ(cal.Label5()->text(), "CTRL+CLIC per selezionare più date");

  cal.setAbilita(false);
  EXPECT_FALSE(cal.Abilita());
  EXPECT_FALSE(cal.cboYear()->isEnabled());
}

// The hint is one whole line above the control's bottom edge (the open panel puts its hours row
// right below the control), in both languages.
TEST_F(CalenQuiloTest, HintIsOneWholeLineInsideTheControl) {
  for (int lingua : {1040, 9}) {
    Lingua_LCID = lingua;
    CalenQuilo cal;
    cal.resize(twips::toPx(2715), twips::toPx(2910));  // as the open panel places it
    const QLabel* hint = cal.Label5();
    SCOPED_TRACE(hint->text().toStdString());
    EXPECT_FALSE(hint->wordWrap());
    EXPECT_LE(hint->fontMetrics().horizontalAdvance(hint->text()), hint->width());
    EXPECT_GE(hint->fontMetrics().height(), 10);
    EXPECT_LE(hint->mapTo(&cal, QPoint(0, hint->fontMetrics().height())).y(), cal.height());
  }
  Lingua_LCID = 1040;
}

TEST_F(CalenQuiloTest, ConditionWritesSlashesWhateverTheDateSeparator) {
  LocaleFormats dotted;
  dotted.shortDate = "dd.MM.yyyy";
  ScopedLocale locale(dotted);
  Date_Con_Slash = false;
  CalenQuilo cal;
  show(cal, 2015, 3);
  click(cal, 10);
  EXPECT_EQ(cal.ListaDate(1), "05.03.2015");
  EXPECT_EQ(cal.ListaDate_Qry(), "(datac='2015/03/05')");
}

TEST_F(CalenQuiloTest, ConditionReadsBackIntoItsDates) {
  EXPECT_EQ(datesOfCondition("(datac='2015/03/05') OR (datac='2015/03/07')"),
            QStringList({"2015/03/05", "2015/03/07"}));
  EXPECT_TRUE(datesOfCondition("").isEmpty());
  EXPECT_THROW(datesOfCondition("(datac='2015/03/05') OR 1=1"), DbError);
  EXPECT_THROW(datesOfCondition("(datac='2015/03/05'' OR ''x')"), DbError);
}
