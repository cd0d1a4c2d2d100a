// The month calendar's engine: the display state of each day, the picked days, the grid
// geometry with its hit test, the date condition the hosts query `palinsesti` with, and the
// drawing of a month into the calendar's picture. The widget `CalenQuilo` only adds the month
// and year lists around it.
//
// Sizes and positions are in twips (15 to a pixel). Colours are Windows colour values.
#pragma once

#include "core/Globals.h"  // RGB

#include <QDate>
#include <QImage>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <memory>
#include <vector>

// The display state of one day.
class clsDayInfo {
 public:
  QDate DateTime;
  bool Bold = false;
  quint32 RectColor = RGB(255, 255, 255);
  quint32 ForeColor = RGB(0, 0, 0);
  quint32 BackColor = RGB(255, 255, 255);

  bool Selected() const { return selected_; }
  // Also sets the three colours: the selection's, or plain white with a black label.
  void setSelected(bool value);

 private:
  bool selected_ = false;
};

// Days kept in insertion order, each under the key of its date. Adding a key already present
// and asking for a missing position or key throw std::out_of_range.
class clsDayInfoCol {
 public:
  clsDayInfo& Add(const QDate& dtDateTime, bool bSelected, quint32 lBackColor, quint32 lForeColor,
                  quint32 lRectColor, bool bBold);
  clsDayInfo& Item(int position);  // from 1
  clsDayInfo& Item(const QString& key);
  const clsDayInfo& Item(int position) const;
  int Count() const { return int(items_.size()); }
  void Remove(int position);
  void Remove(const QString& key);
  bool Exists(const QString& key) const;
  void Clear() { items_.clear(); }
  static QString FormatKey(const QDate& dtDate);

 private:
  int indexOf(const QString& key) const;
  std::vector<std::pair<QString, std::unique_ptr<clsDayInfo>>> items_;
};

// Where the 42 day cells lie (Monday first, 7 to a row, 6 rows) and which cell a point hits.
struct CalendarGeometry {
  int cellWidth = 20 * 15;   // 20 screen pixels
  int cellHeight = 15 * 15;  // 15 screen pixels
  int left = 150;
  int top = 15 * 15 + 360;
  static constexpr int Gap = 60;

  int pitchX() const { return cellWidth + Gap; }
  int pitchY() const { return cellHeight + Gap; }
  int cellX(int cell) const { return left + (cell % 7) * pitchX(); }
  int cellY(int cell) const { return top + (cell / 7) * pitchY(); }
  // The cell under a point of the picture, -1 when none (the weekday header included). The gap
  // right of and below a cell counts for that cell.
  int hitTest(double x, double y) const;
};

// The shown month's facts: its first weekday counted from Monday = 0, and its length.
int monthOffset(int year, int month);
int monthLength(int year, int month);

// The condition on `datac` for the days, in the given order: "(datac='yyyy/mm/dd')" terms
// joined by " OR "; empty for no day.
QString dateCondition(const QList<QDate>& days);
// The dates of a condition of that form, in order, as the "yyyy/mm/dd" texts it compares
// `datac` with; empty for an empty condition. A text of any other form throws DbError, as the
// query it would have made is not one the program makes.
QStringList datesOfCondition(const QString& condition);

// The calendar's picture: a persistent drawing that stays until drawn over, and mouse presses
// reported in twips.
class CalendarPicture : public QWidget {
  Q_OBJECT

 public:
  explicit CalendarPicture(QWidget* parent = nullptr);
  // The drawing, kept the size of the widget (shown or not).
  QImage& image();
  const QImage& image() const { return const_cast<CalendarPicture*>(this)->image(); }
  // The drawn colour at a point in twips.
  QColor pixelAt(int xTwips, int yTwips) const;

 signals:
  void mouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);

 protected:
  void paintEvent(QPaintEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;

 private:
  QImage image_;
};

class clsCalendar : public QObject {
  Q_OBJECT

 public:
  explicit clsCalendar(QObject* parent = nullptr);

  int ShownMonth() const { return shownMonth_; }
  int ShownYear() const { return shownYear_; }
  // Store the value and rebuild the month data (the selection empties); nothing is redrawn.
  void setShownMonth(int iNewValue);
  void setShownYear(int iNewValue);

  // Attaches the picture (its presses become day picks) and makes it white.
  void setPictureBox(CalendarPicture* picAny);
  CalendarPicture* PictureBox() const { return pic_; }

  void RefreshCalendar();
  void DrawDay(int iLocation, const QString& sLabel, quint32 lForeColor, quint32 lBackColor, bool bBold,
               quint32 lSelRectColor, bool bSelect = false, bool Pieno = false);
  void RefreshMonthData();
  void SelectDay(const QDate& dtDate);
  void UnSelectDay(const QDate& dtDate);

  clsDayInfoCol& MonthDataCol() { return monthData_; }
  clsDayInfoCol& SelectedDays() { return selectedDays_; }
  const clsDayInfoCol& SelectedDays() const { return selectedDays_; }
  bool MultiSelect = true;
  static QString FormatKey(const QDate& dtDate) { return clsDayInfoCol::FormatKey(dtDate); }
  const CalendarGeometry& geometry() const { return geo_; }

  // A mouse press on the picture at (x, y) twips: picks, adds or removes a day by the keys held.
  void pressAt(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);

 signals:
  void DateClicked(int Button, const QDate& dtDateClicked, int iPos);

 private:
  QDate firstDay() const { return QDate(shownYear_, shownMonth_, 1); }

  CalendarGeometry geo_;
  CalendarPicture* pic_ = nullptr;
  int shownMonth_;
  int shownYear_;
  clsDayInfoCol monthData_;
  clsDayInfoCol selectedDays_;
};
