/*
 * Draws and times a tooltip window for one owner widget. `BalloonTipWindow` is a frameless
 * tool-tip window that paints either a rounded balloon with a tail or a rectangle, with an
 * optional bold title line and icon above plain wrapped text. `CBalloonToolTip` keeps the
 * properties and creates that window in `CreateToolTip`, then pushes title, icon and text into it
 * through `applyLook`. Unless popup-on-demand is set, it filters the owner's events: pointer
 * movement restarts `delay_`, whose timeout calls `popUp`, and `popUp` starts `autoPop_`, which
 * hides the tip again. Leaving the owner, pressing on it or hiding it stops both timers, and
 * `Destroy` undoes everything `CreateToolTip` set up.
 */
#include "controls/CBalloonToolTip.h"

#include "platform/widgets/WinColor.h"

#include <QCursor>
#include <QEvent>
#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <QWidget>

// The tip window itself: a rounded balloon with a tail (style 1) or a plain rectangle, an
// optional bold title with its icon, and the text. Texts are plain, never markup.
class BalloonTipWindow : public QWidget {
 public:
  BalloonTipWindow()
      : QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
    setObjectName("tooltips_class32");
    // Showing the tip does not take focus or activation from the window the user is working in.
    setAttribute(Qt::WA_ShowWithoutActivating);
    // Outside the painted path, that is the rounded corners and the area beside the tail, the
    // window stays see-through.
    setAttribute(Qt::WA_TranslucentBackground);
  }

  bool balloon = false;
  QColor back, fore;  // invalid: the platform's tooltip colours
  QString title, text;
  // drawIcon draws 2 and 3 specially; any other non-zero value gets the blue "i" circle.
  int icon = 0;

  // Tail is the height of the strip above the body that holds the balloon's tail, Pad is the inner
  // margin on every side, and IconSize is the side of the icon square.
  static constexpr int Tail = 10, Pad = 8, IconSize = 16;

  // Measures the window from the same numbers paintEvent lays out with, so the two must change
  // together. For example, text measuring 200 x 30 with no title and no icon gives 217 x 47, or
  // 217 x 57 as a balloon.
  void relayout() {
    QFont bold = font();
    bold.setBold(true);
    const QFontMetrics fm(font()), fb(bold);
    // Lines wrap at 320 pixels; the 2000-pixel height only keeps long texts from being clipped
    // while they are measured.
    const QRect textBox = fm.boundingRect(QRect(0, 0, 320, 2000), Qt::TextWordWrap, text);
    int w = textBox.width(), h = textBox.height();
    if (!title.isEmpty() || icon != 0) {
      const int titleW = fb.horizontalAdvance(title) + (icon ? IconSize + 4 : 0);
      w = std::max(w, titleW);
      h += std::max(fb.height(), icon ? IconSize : 0) + 4;
    }
    // The extra pixel leaves room for the outline, which paintEvent draws on half-pixel
    // coordinates.
    resize(w + 2 * Pad + 1, h + 2 * Pad + (balloon ? Tail : 0) + 1);
    update();
  }

 protected:
  // Paints the outline and fill first, then the title line, then the wrapped text below it, using
  // the same margins, gaps and tail height as relayout.
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor bg = back.isValid() ? back : palette().color(QPalette::ToolTipBase);
    const QColor fg = fore.isValid() ? fore : palette().color(QPalette::ToolTipText);
    // With the half-pixel offset, the 1-pixel antialiased pen lands on whole pixels, so the edge
    // stays sharp.
    const QRectF body(0.5, (balloon ? Tail : 0) + 0.5, width() - 1.0,
                      height() - (balloon ? Tail : 0) - 1.0);
    QPainterPath path;
    if (balloon) {
      path.addRoundedRect(body, 8, 8);
      QPainterPath tail;
      // The tail's base runs from x 16 to 30, 1 pixel inside the body so the united path has no
      // seam, and its tip is at (20, 0.5).
      tail.moveTo(16, body.top() + 1);
      tail.lineTo(20, 0.5);
      tail.lineTo(30, body.top() + 1);
      path = path.united(tail);
    } else {
      path.addRect(body);
    }
    p.setPen(fg);
    p.setBrush(bg);
    p.drawPath(path);

    int y = int(body.top()) + Pad;
    int x = Pad;
    if (!title.isEmpty() || icon != 0) {
      QFont bold = font();
      bold.setBold(true);
      const QFontMetrics fb(bold);
      const int lineH = std::max(fb.height(), icon ? IconSize : 0);
      if (icon != 0) {
        // The icon is centred vertically in the title line, which is at least IconSize high.
        drawIcon(p, QRect(x, y + (lineH - IconSize) / 2, IconSize, IconSize));
        x += IconSize + 4;
      }
      p.setFont(bold);
      p.setPen(fg);
      p.drawText(QRect(x, y, width() - x - Pad, lineH), Qt::AlignVCenter | Qt::TextSingleLine,
                 title);
      y += lineH + 4;
    }
    p.setFont(font());
    p.setPen(fg);
    p.drawText(QRect(Pad, y, width() - 2 * Pad, height() - y - Pad), Qt::TextWordWrap, text);
  }

 private:
  // Saving and restoring the painter keeps this method's pens and brushes from reaching the title
  // and text that are drawn after it.
  void drawIcon(QPainter& p, const QRect& r) {
    p.save();
    p.setPen(Qt::NoPen);
    if (icon == 2) {  // warning: yellow triangle, black "!"
      const QPointF tri[] = {{r.center().x() + 0.5, double(r.top())},
                             {double(r.right()), double(r.bottom())},
                             {double(r.left()), double(r.bottom())}};
      p.setBrush(QColor(255, 204, 0));
      p.drawPolygon(tri, 3);
      p.setPen(Qt::black);
      // The "!" is pushed 3 pixels down so that it sits in the wider lower part of the triangle.
      p.drawText(r.adjusted(0, 3, 0, 0), Qt::AlignCenter, "!");
    } else {
      p.setBrush(icon == 3 ? QColor(204, 0, 0) : QColor(0, 90, 200));
      p.drawEllipse(r);
      p.setPen(QPen(Qt::white, 2));
      if (icon == 3) {
        p.drawLine(r.topLeft() + QPoint(5, 5), r.bottomRight() - QPoint(5, 5));
        p.drawLine(r.topRight() + QPoint(-5, 5), r.bottomLeft() + QPoint(5, -5));
      } else {
        p.drawText(r, Qt::AlignCenter, "i");
      }
    }
    p.restore();
  }
};

// Both timers fire once. The delay's timeout opens the tip, and the auto-pop timeout hides it
// without deleting it.
CBalloonToolTip::CBalloonToolTip(QObject* parent) : QObject(parent) {
  delay_.setSingleShot(true);
  delay_.setTimerType(Qt::PreciseTimer);
  autoPop_.setTimerType(Qt::PreciseTimer);
  autoPop_.setSingleShot(true);
  connect(&delay_, &QTimer::timeout, this, [this] { popUp(); });
  connect(&autoPop_, &QTimer::timeout, this, [this] {
    if (tip_) tip_->hide();
  });
}

// The tip window has no Qt parent, so it is deleted here through Destroy, which also takes the
// event filter off the owner.
CBalloonToolTip::~CBalloonToolTip() { Destroy(); }

QWidget* CBalloonToolTip::tipWindow() const { return tip_; }
bool CBalloonToolTip::tipShown() const { return tip_ && tip_->isVisible(); }

// Uses the shown title and icon, not title_ and icon_. A title set on an existing tip without an
// icon therefore does not appear.
void CBalloonToolTip::applyLook() {
  if (!tip_) return;
  tip_->title = shownTitle_;
  tip_->icon = shownIcon_;
  tip_->text = tipText_;
  tip_->relayout();
}

void CBalloonToolTip::setForeColor(quint32 color) {
  foreColor_ = color;
  if (tip_) {
    tip_->fore = winColor(color);
    tip_->update();
  }
}

void CBalloonToolTip::setBackColor(quint32 color) {
  backColor_ = color;
  if (tip_) {
    tip_->back = winColor(color);
    tip_->update();
  }
}

void CBalloonToolTip::setTipText(const QString& text) {
  tipText_ = text;
  applyLook();
}

// On an existing tip, title and icon change together, and only with an icon and a title.
void CBalloonToolTip::setTitle(const QString& title) {
  title_ = title;
  if (tip_ && icon_ != 0 && !title_.isEmpty()) {
    shownTitle_ = title_;
    shownIcon_ = icon_;
    applyLook();
  }
}

void CBalloonToolTip::setIcon(int icon) {
  icon_ = icon;
  if (tip_ && icon_ != 0 && !title_.isEmpty()) {
    shownTitle_ = title_;
    shownIcon_ = icon_;
    applyLook();
  }
}

// Destroy runs first, so at most one window and one filter exist at a time. The style, the colours
// and popupOnDemand_ are read only here, so later changes to them take effect at the next call. A
// title or an icon on its own is shown here, although the setters need both. A colour of 0 leaves
// the window's colour invalid, and painting then uses the palette.
void CBalloonToolTip::CreateToolTip(QWidget* ParentHwnd) {
  Destroy();
  if (!ParentHwnd) return;
  tip_ = new BalloonTipWindow;
  tip_->balloon = style_ == 1;
  // owner_ is a QPointer, so it becomes null when the owner is deleted; popUp and Destroy rely on
  // that.
  owner_ = ParentHwnd;
  shownTitle_.clear();
  shownIcon_ = 0;
  if (!title_.isEmpty() || icon_ != 0) {
    shownTitle_ = title_;
    shownIcon_ = icon_;
  }
  if (foreColor_ != 0) tip_->fore = winColor(foreColor_);
  if (backColor_ != 0) tip_->back = winColor(backColor_);
  applyLook();
  if (!popupOnDemand_) owner_->installEventFilter(this);
}

void CBalloonToolTip::Destroy() {
  delay_.stop();
  autoPop_.stop();
  if (owner_) owner_->removeEventFilter(this);
  owner_ = nullptr;
  delete tip_;
  tip_ = nullptr;
}

// When centred, the tip's top edge sits at the middle of the owner's bottom edge. For example, an
// owner at (300, 200) that is 100 x 20, with a tip 150 wide, gives (275, 220). Otherwise the
// offset (-20, 16) puts the tail's tip, which is at x 20 in the window, right under the cursor and
// 16 pixels below it.
void CBalloonToolTip::popUp() {
  if (!tip_ || !owner_) return;
  QPoint at;
  if (centered_) {
    const QPoint below = owner_->mapToGlobal(QPoint(owner_->width() / 2, owner_->height()));
    at = QPoint(below.x() - tip_->width() / 2, below.y());
  } else {
    at = QCursor::pos() + QPoint(-20, 16);
  }
  tip_->move(at);
  tip_->show();
  tip_->raise();
  // Restarting the timer gives every popup the full visible time.
  autoPop_.start(visibleTime_);
}

// No hide timer is started here.
void CBalloonToolTip::Show(int X, int Y) {
  if (!tip_) return;
  tip_->move(centered_ ? QPoint(X - tip_->width() / 2, Y) : QPoint(X, Y));
  tip_->show();
  tip_->raise();
}

// The filter always returns the base result, so the owner still receives every event.
bool CBalloonToolTip::eventFilter(QObject* watched, QEvent* event) {
  if (watched == owner_ && tip_) {
    switch (event->type()) {
      case QEvent::Enter:
      case QEvent::MouseMove:
      case QEvent::HoverMove:
        // The pointer must rest: each move starts the wait again, until the tip is up.
        if (!tip_->isVisible()) delay_.start(delayTime_);
        break;
      case QEvent::Leave:
      case QEvent::MouseButtonPress:
      case QEvent::Hide:
        // Stopping the delay as well keeps a pending wait from opening the tip again after the
        // pointer has left.
        delay_.stop();
        autoPop_.stop();
        tip_->hide();
        break;
      default:
        break;
    }
  }
  return QObject::eventFilter(watched, event);
}
