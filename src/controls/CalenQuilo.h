// The month calendar the open panel and the systems window pick schedule days with: a month
// list, a year list and the day grid of `clsCalendar` (days with schedules marked, one day
// picked by a click, several with CTRL). The host reads the picked days as dates
// (`ListaDate`) or as the condition on `datac` (`ListaDate_Qry`).
#pragma once

#include "controls/clsCalendar.h"
#include "platform/widgets/FilledPanel.h"

#include <QComboBox>
#include <QLabel>
#include <QWidget>

class CalenQuilo : public FilledPanel {
  Q_OBJECT

 public:
  // The years offered start here and end one year after the current one.
  static constexpr int FirstYear = 2009;

  explicit CalenQuilo(QWidget* parent = nullptr);

  clsCalendar* m_oCalendar = nullptr;

  // Shows month `MeseNum` (1 to 12) as if the user had chosen it (MeseClic is raised).
  void SetMese(int MeseNum);
  bool Abilita() const;
  void setAbilita(bool Xvar);
  // The idx-th picked day (from 1, in the order of picking) in the short date format; an index
  // outside 1 to ListaDate_MAX throws std::out_of_range.
  QString ListaDate(int idx) const;
  int ListaDate_MAX() const;
  QString ListaDate_Qry() const;

  QComboBox* cboMonth() const { return cboMonth_; }
  QComboBox* cboYear() const { return cboYear_; }
  CalendarPicture* picCalendar() const { return picCalendar_; }
  QLabel* Label5() const { return label5_; }

 signals:
  void DateClicked(int Button, const QDate& dtDateClicked, int iPos);
  void MeseClic();
  void AnnoClic();

 private:
  void monthChosen(int index);
  void yearChosen(int index);
  QList<QDate> pickedDays() const;

  QComboBox* cboMonth_;
  QComboBox* cboYear_;
  CalendarPicture* picCalendar_;
  QLabel* label5_;
};
