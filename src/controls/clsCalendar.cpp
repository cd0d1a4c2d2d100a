/*
 * Day records live in clsDayInfoCol as key/owned-pointer pairs searched linearly by the date key.
 * clsCalendar keeps two: monthData_, one entry per day of the shown month, and selectedDays_, the
 * picked days; RefreshMonthData rebuilds the first from shownMonth_ and shownYear_ and empties the
 * second. Presses on the CalendarPicture arrive in twips through mouseDown and reach pressAt,
 * which maps them to a cell with CalendarGeometry::hitTest, changes the selection, redraws the
 * whole grid with RefreshCalendar and then raises DateClicked. All drawing goes into the picture's
 * persistent QImage, so a change of month or year shows only after RefreshCalendar runs.
 */
#include "controls/clsCalendar.h"

#include "core/Clock.h"
#include "core/Globals.h"
#include "core/Helpers.h"
#include "core/Locale.h"
#include "core/LookupsPicker.h"
#include "core/Texts.h"
#include "platform/widgets/Twips.h"
#include "platform/widgets/WinColor.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QRegularExpression>

#include <cmath>
#include <stdexcept>

// --- clsDayInfo ------------------------------------------------------------------------------

void clsDayInfo::setSelected(bool value) {
  selected_ = value;
  if (value) {
    BackColor = RGB(0, 153, 0);
    ForeColor = RGB(255, 255, 255);
    RectColor = RGB(30, 80, 80);
  } else {
    BackColor = RGB(255, 255, 255);
    ForeColor = RGB(0, 0, 0);
    RectColor = RGB(255, 255, 255);
  }
}

// --- clsDayInfoCol ---------------------------------------------------------------------------

QString clsDayInfoCol::FormatKey(const QDate& dtDate) {
  // Day, abbreviated month, year: unique per date, whatever the language.
  return QLocale::c().toString(dtDate, QStringLiteral("dd MMM yyyy"));
}

int clsDayInfoCol::indexOf(const QString& key) const {
  for (size_t i = 0; i < items_.size(); ++i)
    if (items_[i].first == key) return int(i);
  return -1;
}

clsDayInfo& clsDayInfoCol::Add(const QDate& dtDateTime, bool bSelected, quint32 lBackColor,
                               quint32 lForeColor, quint32 lRectColor, bool bBold) {
  const QString key = FormatKey(dtDateTime);
  // The throw comes before anything is built, so a duplicate date leaves the collection as it was.
  if (indexOf(key) >= 0) throw std::out_of_range("This key is already associated with an element of this collection");
  auto day = std::make_unique<clsDayInfo>();
  day->DateTime = dtDateTime;
  // setSelected sets the colours first and the arguments then overwrite them; a selected day added
  // here ends up blue on white text, not the green look setSelected gives.
  day->setSelected(bSelected);
  day->BackColor = lBackColor;
  day->ForeColor = lForeColor;
  day->RectColor = lRectColor;
  day->Bold = bBold;
  if (bSelected) {
    day->BackColor = RGB(0, 0, 255);
    day->ForeColor = RGB(255, 255, 255);
  }
  items_.emplace_back(key, std::move(day));
  return *items_.back().second;
}

clsDayInfo& clsDayInfoCol::Item(int position) {
  // Positions count from 1: with 31 days Item(31) is the last and Item(0) or Item(32) throws.
  if (position < 1 || position > Count()) throw std::out_of_range("Subscript out of range");
  return *items_[size_t(position - 1)].second;
}

const clsDayInfo& clsDayInfoCol::Item(int position) const {
  if (position < 1 || position > Count()) throw std::out_of_range("Subscript out of range");
  return *items_[size_t(position - 1)].second;
}

clsDayInfo& clsDayInfoCol::Item(const QString& key) {
  const int i = indexOf(key);
  if (i < 0) throw std::out_of_range("Invalid procedure call or argument");
  return *items_[size_t(i)].second;
}

void clsDayInfoCol::Remove(int position) {
  if (position < 1 || position > Count()) throw std::out_of_range("Subscript out of range");
  // Erasing shifts later entries down, so every position after the removed one drops by one.
  items_.erase(items_.begin() + (position - 1));
}

void clsDayInfoCol::Remove(const QString& key) {
  const int i = indexOf(key);
  if (i < 0) throw std::out_of_range("Invalid procedure call or argument");
  items_.erase(items_.begin() + i);
}

bool clsDayInfoCol::Exists(const QString& key) const { return indexOf(key) >= 0; }

// --- pure parts --------------------------------------------------------------------------------

int CalendarGeometry::hitTest(double x, double y) const {
  // With the default geometry (left 150, top 585, pitches 360 and 285), the point (500, 900) gives
  // dx 350 and col 0, dy 315 and row 1, so cell 7; a point above top or left of left returns -1.
  const double dx = x - left;
  const double dy = y - top;
  if (dx < 0 || dy < 0) return -1;
  // Rounded to a whole twip the program's way: halves go to the even neighbour.
  const int row = int(std::nearbyint(dy)) / pitchY();
  if (row > 5) return -1;
  const int col = int(std::nearbyint(dx)) / pitchX();
  if (col > 6) return -1;
  return row * 7 + col;
}

// dayOfWeek runs 1 for Monday to 7 for Sunday, so the offset is 0..6; a 31-day month starting on
// Sunday ends in cell 36, inside the 42.
int monthOffset(int year, int month) { return QDate(year, month, 1).dayOfWeek() - 1; }

int monthLength(int year, int month) { return QDate(year, month, 1).daysInMonth(); }

QString dateCondition(const QList<QDate>& days) {
  QString text;
  for (const QDate& d : days) {
    // Always year/month/day with "/", whatever the separator of the short date.
    const QString sqlDate = Date_Con_Slash ? d.toString(QStringLiteral("yyyy/MM/dd"))
                                           : Normalizza_Data(LocaleService::formatDate(d), true);
    text += QStringLiteral(" OR (datac='") + sqlDate + QStringLiteral("')");
  }
  // Every term is prefixed by " OR ", and mid(4) drops the first prefix, so two days give
  // "(datac='A') OR (datac='B')".
  if (!text.isEmpty()) text = text.mid(4);
  return text;
}

QStringList datesOfCondition(const QString& condition) {
  QStringList dates;
  if (condition.trimmed().isEmpty()) return dates;
  // Only the exact form dateCondition writes with "/" passes; splitting is on " OR " exactly, and
  // any part that does not match throws.
  static const QRegularExpression term(QStringLiteral("^\\(datac='(\\d{4}/\\d{2}/\\d{2})'\\)$"));
  for (const QString& part : condition.split(QStringLiteral(" OR "))) {
    const QRegularExpressionMatch m = term.match(part.trimmed());
    if (!m.hasMatch()) throw DbError(1, QStringLiteral("unexpected date condition"));
    dates << m.captured(1);
  }
  return dates;
}

// --- CalendarPicture -------------------------------------------------------------------------

CalendarPicture::CalendarPicture(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_OpaquePaintEvent);
}

QColor CalendarPicture::pixelAt(int xTwips, int yTwips) const {
  const QPoint p = twips::point(xTwips, yTwips);
  // A point outside the drawing gives an invalid QColor instead of a read out of range.
  if (!image().valid(p)) return QColor();
  return image().pixelColor(p);
}

QImage& CalendarPicture::image() {
  // At least 1 by 1 so a zero-sized widget still has an image; on a size change the old drawing is
  // copied at the top left, new area white, and shrinking crops it.
  const QSize wanted = size().expandedTo(QSize(1, 1));
  if (image_.size() != wanted) {
    QImage grown(wanted, QImage::Format_RGB32);
    grown.fill(Qt::white);
    if (!image_.isNull()) {
      QPainter p(&grown);
      p.drawImage(0, 0, image_);
    }
    image_ = grown;
  }
  return image_;
}

void CalendarPicture::paintEvent(QPaintEvent*) {
  QPainter p(this);
  // The image always covers the widget, which is why no background is erased first.
  p.drawImage(0, 0, image());
}

void CalendarPicture::mousePressEvent(QMouseEvent* e) {
  const QPoint pos = e->position().toPoint();
  emit mouseDown(e->button(), e->modifiers(), twips::fromPx(pos.x()), twips::fromPx(pos.y()));
}

// --- clsCalendar -------------------------------------------------------------------------------

clsCalendar::clsCalendar(QObject* parent) : QObject(parent) {
  // Starts on today's month with no picture attached, so nothing is drawn yet.
  const QDate today = Oggi();
  shownMonth_ = today.month();
  shownYear_ = today.year();
  RefreshMonthData();
}

void clsCalendar::setShownMonth(int iNewValue) {
  shownMonth_ = iNewValue;
  RefreshMonthData();
}

void clsCalendar::setShownYear(int iNewValue) {
  shownYear_ = iNewValue;
  RefreshMonthData();
}

void clsCalendar::setPictureBox(CalendarPicture* picAny) {
  // The old picture's presses stop reaching this calendar before the new one is connected.
  if (pic_) disconnect(pic_, nullptr, this, nullptr);
  pic_ = picAny;
  if (!pic_) return;
  pic_->image().fill(Qt::white);
  pic_->update();
  connect(pic_, &CalendarPicture::mouseDown, this, &clsCalendar::pressAt);
}

void clsCalendar::RefreshMonthData() {
  // Every day of the month starts unselected, white with a black label.
  monthData_.Clear();
  selectedDays_.Clear();
  const QDate first = firstDay();
  const int length = first.daysInMonth();
  for (int d = 0; d < length; ++d)
    monthData_.Add(first.addDays(d), false, RGB(255, 255, 255), RGB(0, 0, 0), RGB(255, 255, 255),
                   false);
}

void clsCalendar::SelectDay(const QDate& dtDate) {
  // Days outside the shown month are ignored, so the key is always present in monthData_ and
  // Item(key) does not throw; the Exists check keeps Add from throwing on a repeat.
  if (dtDate.month() != shownMonth_ || dtDate.year() != shownYear_) return;
  const QString key = FormatKey(dtDate);
  monthData_.Item(key).setSelected(true);
  if (!selectedDays_.Exists(key))
    selectedDays_.Add(dtDate, false, RGB(255, 255, 255), RGB(0, 0, 0), RGB(255, 255, 255), false);
}

void clsCalendar::UnSelectDay(const QDate& dtDate) {
  const QString key = FormatKey(dtDate);
  // No month check here: a date outside the shown month has no entry and Item(key) throws
  // out_of_range.
  monthData_.Item(key).setSelected(false);
  if (selectedDays_.Exists(key)) selectedDays_.Remove(key);
}

void clsCalendar::DrawDay(int iLocation, const QString& sLabel, quint32 lForeColor, quint32 lBackColor,
                          bool bBold, quint32 lSelRectColor, bool, bool) {
  if (!pic_) return;
  const int x = geo_.cellX(iLocation);
  const int y = geo_.cellY(iLocation);
  // The painter ends before update, so the repaint sees the finished cell; the two trailing flags
  // are not used.
  QPainter p(&pic_->image());
  // The picture is drawn in whole pixels: every corner and size of the grid is one.
  const QRect cell = twips::rect(x, y, geo_.cellWidth, geo_.cellHeight);
  p.fillRect(cell, Qt::white);
  p.fillRect(cell, winColor(lBackColor));
  p.setPen(QPen(winColor(lSelRectColor), 0));
  p.setBrush(Qt::NoBrush);
  // Shrunk by one pixel so the outline falls inside the cell.
  p.drawRect(cell.adjusted(0, 0, -1, -1));
  QFont font(QStringLiteral("Arial"));
  font.setPixelSize(12);  // 9 points at 96 dots an inch
  font.setBold(bBold);
  p.setFont(font);
  p.setPen(winColor(lForeColor));
  p.drawText(cell, Qt::AlignCenter, sLabel);
  p.end();
  pic_->update();
}

void clsCalendar::RefreshCalendar() {
  if (!pic_) return;
  const quint32 white = RGB(255, 255, 255);
  const quint32 black = RGB(0, 0, 0);

  // Weekday header, one pitch above the first week row.
  const int top = geo_.top;
  // Moving top up one pitch lets cells 0..6 draw the weekday header (texts 407 to 413) with
  // DrawDay; top is restored after.
  geo_.top = top - geo_.pitchY();
  {
    QPainter p(&pic_->image());
    p.setPen(QPen(winColor(RGB(185, 185, 185)), 0));
    const int lineY = twips::toPx(top - 36);
    p.drawLine(twips::toPx(geo_.left - 33), lineY,
               twips::toPx(geo_.left + 7 * geo_.cellWidth + 416), lineY);
  }
  for (int i = 0; i < 7; ++i)
    DrawDay(i, Get_Testo(407 + i), black, RGB(255, 153, 0), true, RGB(64, 64, 64));
  geo_.top = top;

  const int offset = monthOffset(shownYear_, shownMonth_);
  const int length = monthLength(shownYear_, shownMonth_);
  // Blank cells before day 1.
  for (int c = 0; c < offset; ++c) DrawDay(c, QString(), black, white, false, white);

  const QList<QPair<int, int>> withSchedules = scheduleDays(shownMonth_, shownYear_);
  for (int k = 1; k <= monthData_.Count(); ++k) {
    const clsDayInfo& day = monthData_.Item(k);
    // k doubles as the day number, as monthData_ holds the days in order from day 1; scheduleDays
    // gives (day, year) pairs.
    const bool hasSchedules = withSchedules.contains(qMakePair(k, day.DateTime.year()));
    const QString label = QString::number(k);
    // Picked days keep their own colours, days with schedules get light blue, the rest grey text
    // on Colore_Testo_Sel.
    if (day.Selected())
      DrawDay(offset + k - 1, label, day.ForeColor, day.BackColor, day.Bold, day.RectColor);
    else if (hasSchedules)
      DrawDay(offset + k - 1, label, black, RGB(130, 192, 255), day.Bold, RGB(140, 140, 140));
    else
      DrawDay(offset + k - 1, label, RGB(160, 160, 160), Colore_Testo_Sel, day.Bold,
              RGB(220, 220, 220));
  }
  // Blanking through cell 41 clears what a longer month left in the persistent image.
  for (int c = offset + length; c <= 41; ++c) DrawDay(c, QString(), black, white, false, white);
}

void clsCalendar::pressAt(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y) {
  const int cell = geo_.hitTest(x, y);
  if (button != Qt::LeftButton || cell == -1) return;
  QCoreApplication::processEvents();
  const int offset = monthOffset(shownYear_, shownMonth_);
  const int length = monthLength(shownYear_, shownMonth_);
  // Blank cells are ignored: with offset 2 and length 30, cells 2..31 are days and cell 5 is day
  // 4.
  if (cell < offset || cell >= offset + length) return;
  const QDate date(shownYear_, shownMonth_, cell - offset + 1);

  const bool ctrl = shift.testFlag(Qt::ControlModifier);
  const bool shiftDown = shift.testFlag(Qt::ShiftModifier);
  // Without multi-select or any modifier the pick replaces the selection; Ctrl alone toggles the
  // day; Shift leaves the selection as it is but still redraws and raises the event.
  if (!MultiSelect || (!ctrl && !shiftDown)) {
    RefreshMonthData();
    selectedDays_.Clear();
    SelectDay(date);
  } else if (ctrl && !shiftDown) {
    if (selectedDays_.Exists(FormatKey(date)))
      UnSelectDay(date);
    else
      SelectDay(date);
  }
  RefreshCalendar();
  // The button is always reported as 1.
  emit DateClicked(1, date, cell);
}
