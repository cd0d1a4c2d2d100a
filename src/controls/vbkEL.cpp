/*
 * Shows a caption styled as a link on a panel and reports the pointer and clicks on it.
 * Link_Titolo sizes the control to the caption; real mouse moves and those fed through
 * FireMouseMove both go to track, which keeps inside_, raises enter, move and leave, and
 * underlines the text while the pointer is inside. A release on the caption or the control's
 * surface raises ClicLink.
 */
#include "controls/vbkEL.h"

#include "platform/widgets/Twips.h"

#include <QMouseEvent>

vbkEL::vbkEL(QWidget* parent) : FilledPanel(parent) {
  label_ = new QLabel(this);
  label_->setTextFormat(Qt::PlainText);
  fillBackground(label_, Qt::white);
  QFont f("Tahoma");
  f.setPointSizeF(9.75);
  f.setBold(true);
  label_->setFont(f);
  label_->move(0, 0);
  // The label passes the mouse to the control, which tells label and surface apart.
  label_->setAttribute(Qt::WA_TransparentForMouseEvents);
  setMouseTracking(true);
  Link_Spento();
}

void vbkEL::Link_Titolo(const QString& Titolo) {
  label_->setText(Titolo);
  label_->adjustSize();
  // After this the control is exactly the caption's size.
  resize(label_->size());
}

void vbkEL::Allinea(int allineamento) {
  // 1 is right, 2 centre, any other value left.
  const Qt::Alignment h = allineamento == 1   ? Qt::AlignRight
                          : allineamento == 2 ? Qt::AlignHCenter
                                              : Qt::AlignLeft;
  label_->setAlignment(h | Qt::AlignVCenter);
}

void vbkEL::setTransparent(bool on) {
  for (QWidget* w : {static_cast<QWidget*>(this), static_cast<QWidget*>(label_)}) {
    if (on)
      w->setAutoFillBackground(false);
    else
      fillBackground(w, Qt::white);
  }
}

void vbkEL::Link_Spento() {
  QPalette p = label_->palette();
  // Both states use the same blue; only the underline tells them apart.
  p.setColor(QPalette::WindowText, QColor(0, 136, 228));
  label_->setPalette(p);
  QFont f = label_->font();
  f.setUnderline(false);
  label_->setFont(f);
}

void vbkEL::Link_Acceso() {
  QPalette p = label_->palette();
  p.setColor(QPalette::WindowText, QColor(0, 136, 228));
  label_->setPalette(p);
  QFont f = label_->font();
  f.setUnderline(true);
  label_->setFont(f);
}

void vbkEL::track(Qt::MouseButtons button, Qt::KeyboardModifiers shift, int x, int y,
                  bool overSurface) {
  if (overSurface) {
    // The caption sits at 0, 0, so its width and height in twips bound it.
    const bool onLabel = x < twips::fromPx(label_->width()) && y < twips::fromPx(label_->height());
    setCursor(onLabel ? Qt::PointingHandCursor : Qt::ArrowCursor);
  }
  // Bounds are inclusive; entering raises only OnMouseEnter, not a move for that first point.
  const bool inside =
      x >= 0 && x <= twips::fromPx(width()) && y >= 0 && y <= twips::fromPx(height());
  if (inside) {
    if (inside_) {
      emit OnMouseMove(button, shift, x, y);
    } else {
      emit OnMouseEnter();
      inside_ = true;
    }
    Link_Acceso();
  } else {
    // Any outside point raises OnMouseLeave, even when the pointer was not inside; leaveEvent
    // calls track only when inside_ and passes -1, -1 to land here.
    emit OnMouseLeave();
    inside_ = false;
    Link_Spento();
  }
}

void vbkEL::FireMouseMove(Qt::MouseButtons Button, Qt::KeyboardModifiers Shift, int X, int Y) {
  track(Button, Shift, X, Y, true);
}

void vbkEL::mouseMoveEvent(QMouseEvent* e) {
  const QPoint pos = e->position().toPoint();
  track(e->buttons(), e->modifiers(), twips::fromPx(pos.x()), twips::fromPx(pos.y()), true);
}

void vbkEL::leaveEvent(QEvent*) {
  if (inside_) track(Qt::NoButton, Qt::NoModifier, -1, -1, false);
}

void vbkEL::mouseReleaseEvent(QMouseEvent* e) {
  const QPoint pos = e->position().toPoint();
  // A release on the caption raises only ClicLink; on the rest of the surface it also raises
  // OnMouseClick; outside, nothing.
  if (label_->geometry().contains(pos)) {
    emit ClicLink();  // a click on the label
  } else if (rect().contains(pos)) {
    emit ClicLink();  // a release on the control's own surface
    emit OnMouseClick();
  }
}
