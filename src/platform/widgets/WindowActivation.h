// A window's activation: its first show, and each return to it from another window of the
// program. A message box closing over the window is no return (a window would otherwise run its
// activation again for each of its own error boxes). The activation runs queued, once the show
// or the focus change has finished, and never after the window is gone.
//
// Whether coming back will count is decided when the window loses the focus, from the window
// that takes it; no pointer to that window is kept (message boxes and dialogs live on the stack
// and are gone by the time the focus comes back).
#pragma once

#include <QObject>

#include <functional>

class QWidget;

class WindowActivation : public QObject {
 public:
  WindowActivation(QWidget* window, std::function<void()> activate);

  // Windows whose closing is no return either, besides message boxes.
  void setIgnored(std::function<bool(const QWidget* other)> ignored) {
    ignored_ = std::move(ignored);
  }
  // While suspended a return is no activation (the window runs its activation itself after).
  void setSuspended(bool suspended) { suspended_ = suspended; }

  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void runQueued();

  QWidget* window_;
  std::function<void()> activate_;
  std::function<bool(const QWidget*)> ignored_;
  bool shown_ = false;
  bool returnCounts_ = false;
  bool suspended_ = false;
};
