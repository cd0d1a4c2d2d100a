// `CBalloonToolTip`: one tip window attached to one other window. The host sets the
// properties, then `CreateToolTip(owner)`; the tip shows by itself when the pointer rests on
// the owner for `DelayTime` ms and hides after `VisibleTime` ms, or, with `PopupOnDemand`,
// where `Show` puts it. `Destroy` removes it. Colours are Windows colour values (red in the
// low byte); 0 keeps the platform's colour.
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

class QWidget;
class BalloonTipWindow;

class CBalloonToolTip : public QObject {
  Q_OBJECT

 public:
  explicit CBalloonToolTip(QObject* parent = nullptr);
  ~CBalloonToolTip() override;

  int VisibleTime() const { return visibleTime_; }
  void setVisibleTime(int ms) { visibleTime_ = ms; }
  int DelayTime() const { return delayTime_; }
  void setDelayTime(int ms) { delayTime_ = ms; }
  int Icon() const { return icon_; }  // 0 none, 1 information, 2 warning, 3 error
  void setIcon(int icon);
  quint32 ForeColor() const { return foreColor_; }
  void setForeColor(quint32 color);
  QString Title() const { return title_; }
  void setTitle(const QString& title);
  bool PopupOnDemand() const { return popupOnDemand_; }
  void setPopupOnDemand(bool on) { popupOnDemand_ = on; }
  quint32 BackColor() const { return backColor_; }
  void setBackColor(quint32 color);
  QString TipText() const { return tipText_; }
  void setTipText(const QString& text);
  int Style() const { return style_; }  // 1 balloon, anything else rectangular
  void setStyle(int style) { style_ = style; }
  bool Centered() const { return centered_; }
  void setCentered(bool on) { centered_ = on; }

  // Shows an on-demand tip at a screen position (pixels); without a tip window, nothing.
  void Show(int X, int Y);
  void CreateToolTip(QWidget* ParentHwnd);
  void Destroy();

  // The tip window, when one exists (for hosts and tests).
  QWidget* tipWindow() const;
  bool tipShown() const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void popUp();
  void applyLook();

  int visibleTime_ = 5000, delayTime_ = 500, icon_ = 0, style_ = 0;
  quint32 foreColor_ = 0, backColor_ = 0;
  QString title_, tipText_;
  bool popupOnDemand_ = false, centered_ = false;
  // The title and icon the tip window shows: they change on an existing tip only together.
  QString shownTitle_;
  int shownIcon_ = 0;
  BalloonTipWindow* tip_ = nullptr;
  QPointer<QWidget> owner_;
  QTimer delay_, autoPop_;
};
