#include "controls/Area.h"

#include "controls/ZoneCounts.h"
#include "controls/clsCalendar.h"
#include "core/Globals.h"
#include "core/Texts.h"
#include "platform/widgets/Twips.h"
#include "platform/widgets/WinColor.h"

#include <QHash>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>

QPixmap zonePicture(const QString& name) {
  static QHash<QString, QPixmap> cache;
  const QString key = name.toUpper();
  auto it = cache.find(key);
  if (it != cache.end()) return *it;

  QPixmap pm(18, 14);
  pm.fill(Qt::white);
  QPainter p(&pm);
  if (key == QLatin1String("ZONE_IT")) {
    // Green, white and red bands.
    p.fillRect(1, 1, 5, 12, QColor(0, 146, 70));
    p.fillRect(6, 1, 6, 12, Qt::white);
    p.fillRect(12, 1, 5, 12, QColor(206, 43, 55));
    p.setPen(QColor(120, 120, 120));
    p.drawRect(0, 0, 17, 13);
  } else if (key == QLatin1String("ZONE_EU")) {
    // A ring of yellow stars on blue.
    p.fillRect(0, 0, 18, 14, QColor(0, 51, 153));
    p.setPen(QColor(255, 204, 0));
    const QPoint stars[] = {{9, 2}, {12, 3}, {14, 5}, {15, 7}, {14, 9}, {12, 11},
                            {9, 12}, {6, 11}, {4, 9}, {3, 7}, {4, 5}, {6, 3}};
    for (const QPoint& s : stars) p.drawPoint(s);
  } else {
    // A small globe.
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor(90, 150, 220));
    p.setPen(QColor(40, 80, 140));
    p.drawEllipse(QRectF(3, 1, 12, 12));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QRectF(6.5, 1, 5, 12));
    p.drawLine(QPointF(3, 7), QPointF(15, 7));
  }
  p.end();
  cache.insert(key, pm);
  return pm;
}

Area::Area(QWidget* parent) : FilledPanel(parent, QColor(192, 192, 192)) {
  resize(twips::toPx(2985), twips::toPx(3315));
  grid_ = new FlexGrid(this);
  grid_->setObjectName(QStringLiteral("GridPaliNaz"));
  grid_->setGeometry(twips::rect(15, 15, 2955, 3285));
  connect(grid_, &FlexGrid::mouseDown, this, [this] { gridPressed(); });
}

// The list fills the control inside its one-pixel edge, whatever size the host gives it: a
// grid wider than the control would hide its scroll bar and the end of its columns.
void Area::resizeEvent(QResizeEvent* e) {
  FilledPanel::resizeEvent(e);
  grid_->setGeometry(rect().adjusted(1, 1, -1, -1));
  layColumns();
}

// The picture and count columns keep their designed widths (the count's grows to its widest
// figure, which is never cut); the zone names take the rest of the list's width, beside the
// scroll bar when there is one, so that a long name such as "SOUTH AMERICA" shows whole
// wherever the control has the room (a name that still has none is elided).
void Area::layColumns() {
  FlexGrid& g = *grid_;
  if (g.cols() < 4) return;
  const QFontMetrics fm(g.cellFont(0, 2));
  int countPx = twips::toPx(450);
  for (int r = 0; r < g.rows(); ++r)
    countPx = std::max(countPx, fm.horizontalAdvance(g.textMatrix(r, 2)) + 8);
  int rowsPx = 0;
  for (int r = 0; r < g.rows(); ++r) rowsPx += twips::toPx(g.rowHeight(r));
  int viewPx = g.width() - 2 * g.frameWidth();
  if (rowsPx > g.height() - 2 * g.frameWidth()) viewPx -= g.verticalScrollBar()->sizeHint().width();
  const int picturePx = twips::toPx(360);
  const int namePx = std::max(1, viewPx - picturePx - countPx);
  g.setColWidth(0, twips::fromPx(picturePx));
  g.setColWidth(1, twips::fromPx(namePx));
  g.setColWidth(2, twips::fromPx(countPx));
}

void Area::Inizializza_Zone(const QString& Query_date, int Altezza_Riga, const QString& Ora1,
                            const QString& Ora2) {
  const QStringList dates = datesOfCondition(Query_date);
  const ZoneCounts counts = countZones(dates, Ora1, Ora2, Lingua_LCID == 9);

  FlexGrid& g = *grid_;
  g.setRedraw(false);
  g.setListLook();
  g.setBackColorSel(winColor(Colore_Testo_Sel));
  g.setForeColorSel(Qt::black);
  g.setMergeCells(FlexGrid::MergeMode::Free);
  g.setRows(2);
  g.setCols(4);
  g.setFixedRows(0);
  g.setFixedCols(0);
  const int widths[] = {360, 1650, 450, 0};
  const Qt::Alignment aligns[] = {Qt::AlignLeft | Qt::AlignVCenter, Qt::AlignLeft | Qt::AlignVCenter,
                                  Qt::AlignCenter, Qt::AlignLeft | Qt::AlignVCenter};
  for (int c = 0; c < 4; ++c) {
    g.setColWidth(c, widths[c]);
    g.setColAlignment(c, aligns[c]);
  }

  g.setRows(int(counts.zones.size()) + 2);
  for (int r = 0; r < g.rows(); ++r) g.setMergeRow(r, false);
  g.setMergeRow(0, true);
  const QString all = Get_Testo(2060, QStringLiteral(" TUTTE"));
  g.setTextMatrix(0, 0, all);
  g.setTextMatrix(0, 1, all);
  g.setTextMatrix(0, 2, QString::number(counts.total));
  g.setTextMatrix(0, 3, QStringLiteral("0"));
  g.setCellPicture(0, 0, QPixmap());

  for (int i = 0; i < counts.zones.size(); ++i) {
    const ZoneCount& z = counts.zones[i];
    const int r = i + 1;
    g.setTextMatrix(r, 0, QString());
    g.setTextMatrix(r, 1, z.nome);
    g.setTextMatrix(r, 2, QString::number(z.count));
    g.setTextMatrix(r, 3, QString::number(z.areaid));
    const QString picture = z.areaid == 1 ? QStringLiteral("ZONE_IT")
                            : z.areaid == 2 ? QStringLiteral("ZONE_EU")
                                            : QStringLiteral("default");
    g.setCellPicture(r, 0, zonePicture(picture));
    g.setCellPictureAlignment(r, 0, Qt::AlignCenter);
  }
  const int spare = g.rows() - 1;
  for (int c = 0; c < 4; ++c) g.setTextMatrix(spare, c, QString());
  g.setCellPicture(spare, 0, QPixmap());

  // The list is laid out for seven zones: the ninth row is the "no zone" row.
  if (g.rows() >= 9) {
    g.setMergeRow(8, true);
    const QString nessuna = Get_Testo(3700, QStringLiteral("NESSUNA"));
    g.setTextMatrix(8, 0, nessuna);
    g.setTextMatrix(8, 1, nessuna);
    g.setTextMatrix(8, 2, QStringLiteral("0"));
    g.setTextMatrix(8, 3, QString::number(NoZone));
    g.setCellPicture(8, 0, QPixmap());
  }

  const int height = Altezza_Riga > 0 ? twips::fromPx(Altezza_Riga) : 345;
  g.setRangeFontName(0, 0, g.rows() - 1, 3, QStringLiteral("Arial"));
  g.setRangeFontSize(0, 0, g.rows() - 1, 3, 10);
  g.setRangeFontBold(0, 0, g.rows() - 1, 3, false);
  g.setAllRowHeights(height);
  layColumns();
  g.setRedraw(true);
}

void Area::paintRow(int r) {
  FlexGrid& g = *grid_;
  g.setRangeBackColor(0, 0, g.rows() - 1, g.cols() - 1, Qt::white);
  g.setRangeForeColor(0, 0, g.rows() - 1, g.cols() - 1, Qt::black);
  g.setForeColor(Qt::black);
  g.setRangeBackColor(r, 0, r, g.cols() - 1, winColor(Colore_Vinta));
  g.setRangeForeColor(r, 0, r, g.cols() - 1, Qt::white);
  RigaSelN = r;
}

void Area::Selez_Riga(int QualeRiga) {
  if (QualeRiga < 0 || QualeRiga >= grid_->rows() || grid_->cols() == 0) {
    RigaSelN = QualeRiga;
    return;
  }
  paintRow(QualeRiga);
}

void Area::gridPressed() {
  FlexGrid& g = *grid_;
  if (g.rows() == 0 || g.cols() < 4) return;
  if (RigaSelN >= g.rows() || RigaSelN < 0) RigaSelN = g.rows() - 1;
  int r = g.mouseRow();
  if (r < 0) r = RigaSelN;  // below the last row: the highlighted row stays
  // A row without a zone id (the spare last row) is no zone to choose. With no zone listed
  // (two rows) a press moves no highlight, so the remembered row is told again.
  bool isZone = false;
  g.textMatrix(r, 3).toInt(&isZone);
  if (!isZone && g.rows() > 2) return;
  if (r != RigaSelN) {
    g.setRangeBackColor(0, 0, g.rows() - 1, g.cols() - 1, Qt::white);
    g.setRangeForeColor(0, 0, g.rows() - 1, g.cols() - 1, Qt::black);
    if (g.rows() > 2) paintRow(r);
  }
  Area_selezionata = g.textMatrix(RigaSelN, 1);
  bool ok = false;
  const int id = g.textMatrix(RigaSelN, 3).toInt(&ok);
  if (!ok) return;
  IDArea_selezionata = id;
  emit ClicZona(RigaSelN, Area_selezionata, IDArea_selezionata);
}
