#include "ControlsFixture.h"

#include "controls/Area.h"
#include "controls/ZoneCounts.h"

#include "platform/widgets/Twips.h"

#include <QCoreApplication>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

namespace {

class AreaTest : public ControlsFixture {
 protected:
  static void press(Area& area, int row) {
    FlexGrid* g = area.GridPaliNaz();
    const QRect cell = g->cellRect(row, 1);
    ASSERT_FALSE(cell.isEmpty()) << "row " << row << " not in view";
    QTest::mousePress(g->viewport(), Qt::LeftButton, {}, cell.center());
  }
  static QString cell(const Area& area, int r, int c) { return area.GridPaliNaz()->textMatrix(r, c); }
};

const QString kDay = "(datac='2015/03/05')";

}  // namespace

TEST_F(AreaTest, HourWindowBoundsAreInclusiveOnTheHour) {
  addZone("ITALIA", 1, 10);
  addSchedule("2015/03/05", "14:30", 10);
  addSchedule("2015/03/05", "15:00", 10);
  addSchedule("2015/03/05", "21:45", 10);
  addSchedule("2015/03/06", "15:00", 10);  // another date

  struct Case { const char* from; const char* to; int count; };
  const Case cases[] = {
      {"15", "", 2},     // 15:00 and 21:45
      {"", "15", 2},     // 14:30 and 15:00
      {"15", "15", 1},
      {"xx", "--", 3},   // unreadable hours bound nothing
      {"", "", 3},
  };
  Area area;
  for (const Case& c : cases) {
    area.Inizializza_Zone(kDay, 0, c.from, c.to);
    EXPECT_EQ(cell(area, 0, 2), QString::number(c.count)) << c.from << "-" << c.to;
    EXPECT_EQ(cell(area, 1, 2), QString::number(c.count)) << c.from << "-" << c.to;
  }
}

TEST_F(AreaTest, ZonesCountTheirChampionshipsAndTheTotalCountsAll) {
  addZone("ITALIA", 1, 10);
  addZone("ITALIA", 1, 11);
  addZone("EUROPA", 2, 20);
  addZone("D'OLTREMARE", 5, 30);  // an apostrophe in the name lists like any other
  addSchedule("2015/03/05", "15:00", 10);
  addSchedule("2015/03/05", "16:00", 11);
  addSchedule("2015/03/05", "16:00", 30);
  addSchedule("2015/03/05", "16:00", 99);  // in no zone
  addSchedule("2015/03/07", "16:00", 20);

  Area area;
  area.Inizializza_Zone(kDay + " OR (datac='2015/03/07')");
  ASSERT_EQ(area.GridPaliNaz()->rows(), 5);
  EXPECT_EQ(cell(area, 0, 1), " TUTTE");
  EXPECT_EQ(cell(area, 0, 2), "5");
  EXPECT_EQ(cell(area, 0, 3), "0");
  struct Row { const char* name; const char* count; const char* id; };
  const Row rows[] = {{"ITALIA", "2", "1"}, {"EUROPA", "1", "2"}, {"D'OLTREMARE", "1", "5"}};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(cell(area, i + 1, 1), rows[i].name);
    EXPECT_EQ(cell(area, i + 1, 2), rows[i].count) << rows[i].name;
    EXPECT_EQ(cell(area, i + 1, 3), rows[i].id);
  }
  FlexGrid* g = area.GridPaliNaz();
  EXPECT_EQ(g->cellPicture(1, 0).toImage(), zonePicture("ZONE_IT").toImage());
  EXPECT_EQ(g->cellPicture(2, 0).toImage(), zonePicture("ZONE_EU").toImage());
  EXPECT_EQ(g->cellPicture(3, 0).toImage(), zonePicture("other").toImage());
  EXPECT_NE(zonePicture("ZONE_IT").toImage(), zonePicture("other").toImage());
  EXPECT_EQ(g->rowHeight(1), 345);

  area.Inizializza_Zone(kDay, 20);
  EXPECT_EQ(g->rowHeight(1), 300);
  area.Inizializza_Zone(kDay, -3);
  EXPECT_EQ(g->rowHeight(1), 345);
}

TEST_F(AreaTest, EnglishNamesOnlyForExactMatches) {
  const char* names[] = {"ITALIA", "EUROPA", "SUD AMERICA", "COMPETIZIONI", "ALTRE", "Italia", "ALTRE ASIA"};
  for (int i = 0; i < 7; ++i) addZone(names[i], i + 1, 10 + i);
  Lingua_LCID = 9;
  Area area;
  area.Inizializza_Zone(kDay);
  const char* shown[] = {"ITALY", "EUROPE", "SOUTH AMERICA", "COMPETITIONS", "OTHER", "Italia", "ALTRE ASIA"};
  for (int i = 0; i < 7; ++i) EXPECT_EQ(cell(area, i + 1, 1), shown[i]);
  EXPECT_EQ(cell(area, 0, 1), " ALL");  // with the Italian's leading blank
  // Seven zones: the ninth row is the "no zone" row.
  ASSERT_EQ(area.GridPaliNaz()->rows(), 9);
  EXPECT_EQ(cell(area, 8, 0), "NONE");
  EXPECT_EQ(cell(area, 8, 1), "NONE");
  EXPECT_EQ(cell(area, 8, 2), "0");
  EXPECT_EQ(cell(area, 8, 3), "-2");
  // The Italian interface names the same row in Italian.
  Lingua_LCID = 1040;
  area.Inizializza_Zone(kDay);
  EXPECT_EQ(cell(area, 8, 0), "NESSUNA");
  EXPECT_EQ(cell(area, 8, 1), "NESSUNA");
}

// The list fills the control its host sizes, and the zone names take what the picture and
// count columns leave: nothing lies past the list's edge or under its scroll bar.
TEST_F(AreaTest, ListFillsTheControlAndNamesTakeTheRest) {
  const char* names[] = {"ITALIA", "EUROPA", "SUD AMERICA", "COMPETIZIONI", "ALTRE", "ASIA", "AFRICA",
                         "OCEANIA", "NORD AMERICA", "MONDO"};
  {
    DbTransaction t(Db_Main());
    for (int i = 0; i < 1234; ++i) addSchedule("2015/03/05", "15:00", 12);
    t.commit();
  }
  Lingua_LCID = 9;
  Area area;
  area.resize(178, 217);  // the open panel's 2670 × 3255 twips
  area.show();
  FlexGrid* g = area.GridPaliNaz();
  EXPECT_EQ(g->geometry(), QRect(1, 1, 176, 215));
  // Seven zones: nine rows of 345 twips fit; ten: twelve rows do not, and the list scrolls.
  for (int zones : {7, 10}) {
    SCOPED_TRACE(zones);
    for (int i = zones == 7 ? 0 : 7; i < zones; ++i) addZone(names[i], i + 1, 10 + i);
    area.Inizializza_Zone(kDay);
    QCoreApplication::processEvents();
    const bool scrolls = zones == 10;
    ASSERT_EQ(g->verticalScrollBar()->isVisible(), scrolls);
    EXPECT_EQ(twips::toPx(g->colWidth(0) + g->colWidth(1) + g->colWidth(2)), g->viewport()->width());
    EXPECT_EQ(g->viewport()->width(), 176 - (scrolls ? g->verticalScrollBar()->width() : 0));
    EXPECT_EQ(g->colWidth(0), 360);
    EXPECT_GE(g->colWidth(2), 450);
    EXPECT_EQ(g->textMatrix(3, 1), "SOUTH AMERICA");
    EXPECT_EQ(g->textMatrix(3, 2), "1234");
    // Every count shows whole; with no scroll bar every name does too.
    for (int r = 0; r < g->rows(); ++r) {
      EXPECT_TRUE(g->cellTextFits(r, 2)) << g->textMatrix(r, 2).toStdString();
      if (!scrolls) EXPECT_TRUE(g->cellTextFits(r, 1)) << g->textMatrix(r, 1).toStdString();
    }
  }
}

TEST_F(AreaTest, NoChosenDateGivesZeroCountsWithoutQuerying) {
  addZone("ITALIA", 1, 10);
  addSchedule("2015/03/05", "15:00", 10);
  Db_Main().Close();  // a count query would now fail
  Area area;
  area.Inizializza_Zone("");
  EXPECT_EQ(cell(area, 0, 2), "0");
  EXPECT_EQ(cell(area, 1, 1), "ITALIA");
  EXPECT_EQ(cell(area, 1, 2), "0");
  // Anything but the calendar's own condition is refused rather than run.
  EXPECT_THROW(area.Inizializza_Zone("1=1) OR (1=1"), DbError);
}

TEST_F(AreaTest, InMemoryCopyIsReadWhenOpen) {
  addZone("ITALIA", 1, 10);
  addSchedule("2015/03/05", "15:00", 10);
  Set_Db_MainMemory(Db_Main().CopyDatabaseToMemory());
  addSchedule("2015/03/05", "16:00", 10);  // only in the file
  Area area;
  area.Inizializza_Zone(kDay);
  EXPECT_EQ(cell(area, 1, 2), "1");
}

TEST_F(AreaTest, PressHighlightsTheZoneAndAPressOnItAgainRaisesItAgain) {
  addZone("ITALIA", 1, 10);
  addZone("EUROPA", 2, 20);
  Area area;
  area.show();
  area.Inizializza_Zone(kDay);
  area.Selez_Riga(0);
  FlexGrid* g = area.GridPaliNaz();
  EXPECT_EQ(g->cellBackColor(0, 2), QColor(0, 153, 0));
  QSignalSpy spy(&area, &Area::ClicZona);

  press(area, 2);
  ASSERT_EQ(spy.size(), 1);
  EXPECT_EQ(spy[0][0].toInt(), 2);
  EXPECT_EQ(spy[0][1].toString(), "EUROPA");
  EXPECT_EQ(spy[0][2].toInt(), 2);
  EXPECT_EQ(g->cellBackColor(2, 1), QColor(0, 153, 0));
  EXPECT_EQ(g->cellForeColor(2, 1), QColor(Qt::white));
  EXPECT_EQ(g->cellBackColor(0, 1), QColor(Qt::white));

  press(area, 2);
  ASSERT_EQ(spy.size(), 2);
  EXPECT_EQ(spy[1], spy[0]);

  press(area, 0);
  ASSERT_EQ(spy.size(), 3);
  EXPECT_EQ(spy[2][2].toInt(), 0);
  EXPECT_EQ(area.IDArea_selezionata, 0);

  // A refill followed by Selez_Riga(0) highlights the first row and keeps the last zone.
  press(area, 1);
  area.Inizializza_Zone(kDay);
  area.Selez_Riga(0);
  EXPECT_EQ(area.RigaSelN, 0);
  EXPECT_EQ(area.IDArea_selezionata, 1);
  EXPECT_EQ(g->cellBackColor(1, 1), QColor(Qt::white));
  EXPECT_EQ(spy.size(), 4);

  // The spare last row holds no zone: a press there changes nothing.
  press(area, 3);
  EXPECT_EQ(spy.size(), 4);
  EXPECT_EQ(area.RigaSelN, 0);
}

TEST_F(AreaTest, WithNoZoneAPressHighlightsNothingButTellsTheRememberedRow) {
  Area area;
  area.show();
  area.Inizializza_Zone(kDay);
  area.Selez_Riga(0);
  FlexGrid* g = area.GridPaliNaz();
  ASSERT_EQ(g->rows(), 2);
  QSignalSpy spy(&area, &Area::ClicZona);

  press(area, 1);  // the spare row: the highlight goes, none comes, row 0 is told
  ASSERT_EQ(spy.size(), 1);
  EXPECT_EQ(spy[0][0].toInt(), 0);
  EXPECT_EQ(spy[0][1].toString(), " TUTTE");
  EXPECT_EQ(spy[0][2].toInt(), 0);
  EXPECT_EQ(area.RigaSelN, 0);
  EXPECT_EQ(g->cellBackColor(0, 1), QColor(Qt::white));
  EXPECT_EQ(g->cellBackColor(1, 1), QColor(Qt::white));
}

TEST_F(AreaTest, ZonesAreListedByTheIdOfTheirLastRow) {
  // Stored in this order: a zone's rows need not agree on its id, a row may lack a name or a
  // championship.
  const struct {
    QVariant area;
    int areaId;
    QVariant champ;
  } stored[] = {
      {QStringLiteral("EUROPA"), 5, 20}, {QStringLiteral("ITALIA"), 1, 10}, {QStringLiteral("EUROPA"), 2, 21},
      {QVariant(), 3, 30},               {QStringLiteral("ALTRE"), 4, QVariant()},
  };
  for (const auto& s : stored)
    Db_Res().Execute(QStringLiteral("INSERT INTO zoneid (area, areaid, idcampionato) VALUES (?,?,?)"),
                     {s.area, s.areaId, s.champ});
  for (int champ : {10, 20, 20, 21, 30}) addSchedule("2015/03/05", "15:00", champ);

  Area area;
  area.Inizializza_Zone(kDay);
  ASSERT_EQ(area.GridPaliNaz()->rows(), 6);
  EXPECT_EQ(cell(area, 0, 2), "5");
  // By the id of each zone's last row, the id it shows: ITALIA 1, EUROPA 2, the nameless rows 3
  // (listed without a name, so with no championship of their own), ALTRE 4. A zone without a
  // championship counts every row.
  const char* rows[][3] = {{"ITALIA", "1", "1"}, {"EUROPA", "3", "2"}, {"", "5", "0"}, {"ALTRE", "5", "4"}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(cell(area, i + 1, 1), rows[i][0]) << i;
    EXPECT_EQ(cell(area, i + 1, 2), rows[i][1]) << i;
    EXPECT_EQ(cell(area, i + 1, 3), rows[i][2]) << i;
  }
}
