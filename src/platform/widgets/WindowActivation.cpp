/*
 * Runs a window's activation callback on its first Show, and on each regain of focus that the
 * previous loss marked as a return. A loss sets the mark from the window that is now active; the
 * regain consumes the mark and posts the callback queued.
 */
#include "platform/widgets/WindowActivation.h"

#include <QApplication>
#include <QEvent>
#include <QMessageBox>
#include <QWidget>

WindowActivation::WindowActivation(QWidget* window, std::function<void()> activate)
    : QObject(window), window_(window), activate_(std::move(activate)) {
  window_->installEventFilter(this);
}

bool WindowActivation::eventFilter(QObject* watched, QEvent* event) {
  if (watched != window_) return false;
  if (event->type() == QEvent::Show && !shown_) {
    shown_ = true;
    runQueued();
  } else if (event->type() == QEvent::ActivationChange && shown_) {
    if (!window_->isActiveWindow()) {
      const QWidget* other = QApplication::activeWindow();
      // `other` is null when the focus has left the program, so that return does not count.
      returnCounts_ = other && other != window_ && !qobject_cast<const QMessageBox*>(other) &&
                      !(ignored_ && ignored_(other));
    } else {
      const bool counts = returnCounts_ && !suspended_;
      // Cleared even while suspended, so each loss yields at most one activation.
      returnCounts_ = false;
      if (counts) runQueued();
    }
  }
  return false;
}

void WindowActivation::runQueued() {
  QMetaObject::invokeMethod(
      this, [this] { activate_(); }, Qt::QueuedConnection);
}
