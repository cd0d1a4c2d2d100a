/*
 * Builds the month calendar as a composite widget: a month list and a year list above a picture in
 * which `clsCalendar` draws the days, with a dotted rule and a one-line hint over the picture's
 * lower part. Choosing a list item sets the calendar's shown month or year and raises `MeseClic`
 * or `AnnoClic`. Day clicks come back from the calendar through `DateClicked`. Picked days are
 * read from the calendar's 1-based `SelectedDays` collection. Positions are given in twips and
 * converted to pixels.
 */
#include "controls/CalenQuilo.h"

#include "core/Globals.h"
#include "core/Locale.h"
#include "core/Texts.h"
#include "platform/widgets/Twips.h"

#include <QFontMetrics>
#include <QLocale>
#include <QPainter>

#include <stdexcept>

namespace {

// The dotted line above the hint, drawn over the picture as a line control would be.
class DottedLine : public QWidget {
 public:
  using QWidget::QWidget;

 protected:
  // The rule is a widget 1 pixel high, so only its top row is drawn.
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setPen(QPen(QColor(128, 128, 128), 0, Qt::DotLine));
    p.drawLine(0, 0, width(), 0);
  }
};

}  // namespace

CalenQuilo::CalenQuilo(QWidget* parent) : QWidget(parent) {
  resize(twips::toPx(2715), twips::toPx(3045));
  setAutoFillBackground(true);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, QColor(192, 192, 192));
  setPalette(pal);

  // Both lists share this font and the dark green text.
  QFont listFont(QStringLiteral("Verdana"));
  listFont.setPointSizeF(8.25);
  QPalette listPal;
  listPal.setColor(QPalette::Text, QColor(0, 64, 0));
  listPal.setColor(QPalette::ButtonText, QColor(0, 64, 0));

  cboMonth_ = new QComboBox(this);
  cboMonth_->setObjectName(QStringLiteral("cboMonth"));
  cboMonth_->setGeometry(twips::rect(30, 0, 1650, 315));
  cboYear_ = new QComboBox(this);
  cboYear_->setObjectName(QStringLiteral("cboYear"));
  cboYear_->setGeometry(twips::rect(1725, 0, 990, 315));
  for (QComboBox* box : {cboMonth_, cboYear_}) {
    box->setEditable(false);
    box->setFont(listFont);
    box->setPalette(listPal);
  }

  picCalendar_ = new CalendarPicture(this);
  picCalendar_->setObjectName(QStringLiteral("picCalendar"));
  picCalendar_->setGeometry(twips::rect(0, 315, 2745, 2700));

  // The rule and the hint are children of the picture, so they are drawn over it.
  auto* line1 = new DottedLine(picCalendar_);
  line1->setGeometry(0, twips::toPx(2295), twips::toPx(2715), 1);
  label5_ = new QLabel(QStringLiteral("CTRL+CLIC per selezionare più date"), picCalendar_);
  label5_->setObjectName(QStringLiteral("Label5"));
  // The hint has one line under the dotted rule, above the bottom edge of the control as the
  // open panel places it (a second line would fall under the hours row). A language whose hint
  // is longer than the line gets a slightly smaller type rather than a cut text.
  label5_->setGeometry(twips::rect(45, 2310, 2685, 270));
  label5_->setTextFormat(Qt::PlainText);
  label5_->setWordWrap(false);
  label5_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  // Clicks on the hint pass through to the calendar picture beneath it.
  label5_->setAttribute(Qt::WA_TransparentForMouseEvents);
  const QString hint = Get_Testo(205, QStringLiteral("CTRL+CLIC per selezionare più date"));
  if (!hint.isEmpty()) label5_->setText(hint);
  QFont labelFont(QStringLiteral("Arial"));
  // Tries sizes from 8.25 down to 6.5 in steps of 0.25 and keeps the first at which the hint fits
  // the label's width. If none fits, the loop ends with 6.5 set, because the font still holds the
  // last size tried when pt drops to 6.25.
  for (double pt = 8.25; pt >= 6.5; pt -= 0.25) {
    labelFont.setPointSizeF(pt);
    if (QFontMetrics(labelFont).horizontalAdvance(label5_->text()) <= label5_->width()) break;
  }
  label5_->setFont(labelFont);

  m_oCalendar = new clsCalendar(this);
  m_oCalendar->setPictureBox(picCalendar_);
  connect(m_oCalendar, &clsCalendar::DateClicked, this, &CalenQuilo::DateClicked);

  // The years run to the one after the current year, so the list never ends in the past.
  const QDate today = QDate::currentDate();
  // The year's list index is the year minus FirstYear. In 2025, for example, the list runs from
  // 2009 to 2026, which is 18 items.
  for (int y = FirstYear; y <= today.year() + 1; ++y) cboYear_->addItem(QString::number(y));
  // Lingua_LCID 9 gives English month names; any other value gives Italian ones.
  const QLocale names(Lingua_LCID == 9 ? QLocale::English : QLocale::Italian);
  for (int m = 1; m <= 12; ++m) cboMonth_->addItem(names.standaloneMonthName(m, QLocale::LongFormat));

  {
    // While today's month and year are selected, neither list sends change signals.
    const QSignalBlocker byear(cboYear_), bmonth(cboMonth_);
    cboYear_->setCurrentIndex(today.year() - FirstYear);
    cboMonth_->setCurrentIndex(today.month() - 1);
  }
  // The calendar is set directly, because the lists' activated handlers are connected only
  // afterwards.
  m_oCalendar->setShownYear(today.year());
  m_oCalendar->setShownMonth(today.month());
  connect(cboMonth_, &QComboBox::activated, this, &CalenQuilo::monthChosen);
  connect(cboYear_, &QComboBox::activated, this, &CalenQuilo::yearChosen);

  // Today starts as the picked day; RefreshCalendar then draws the grid.
  m_oCalendar->SelectDay(today);
  m_oCalendar->RefreshCalendar();
}

// A list index from 0 to 11 becomes month 1 to 12. A negative index, meaning no item, is ignored.
void CalenQuilo::monthChosen(int index) {
  if (index < 0) return;
  m_oCalendar->setShownMonth(index + 1);
  emit MeseClic();
}

void CalenQuilo::yearChosen(int index) {
  if (index < 0) return;
  // The year comes from the item's text, not its index; index 3, for example, is "2012".
  m_oCalendar->setShownYear(cboYear_->itemText(index).toInt());
  emit AnnoClic();
}

// Setting the index does not emit activated, so monthChosen is called directly; it updates the
// calendar and raises MeseClic.
void CalenQuilo::SetMese(int MeseNum) {
  if (MeseNum < 1 || MeseNum > 12) throw std::out_of_range("Invalid property value");
  cboMonth_->setCurrentIndex(MeseNum - 1);
  monthChosen(MeseNum - 1);
}

bool CalenQuilo::Abilita() const { return picCalendar_->isEnabled(); }

// Abilita reads the enabled state back from the picture only.
void CalenQuilo::setAbilita(bool Xvar) {
  picCalendar_->setEnabled(Xvar);
  cboMonth_->setEnabled(Xvar);
  cboYear_->setEnabled(Xvar);
}

QList<QDate> CalenQuilo::pickedDays() const {
  QList<QDate> days;
  const clsDayInfoCol& picked = m_oCalendar->SelectedDays();
  // The calendar's collection counts from 1, so the loop runs from 1 to Count().
  for (int i = 1; i <= picked.Count(); ++i) days << picked.Item(i).DateTime;
  return days;
}

QString CalenQuilo::ListaDate(int idx) const {
  const QList<QDate> days = pickedDays();
  // Every call copies the whole list of picked days before checking the index.
  if (idx < 1 || idx > days.size()) throw std::out_of_range("Subscript out of range");
  return LocaleService::formatDate(days[idx - 1]);
}

int CalenQuilo::ListaDate_MAX() const { return m_oCalendar->SelectedDays().Count(); }

// The query condition is built by dateCondition from the picked dates, in picking order.
QString CalenQuilo::ListaDate_Qry() const { return dateCondition(pickedDays()); }
