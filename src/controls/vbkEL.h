// `vbkEL`, a one-line web link: bold blue text that underlines itself under the pointer and
// raises `ClicLink` when clicked; the host decides what the click opens, as a rule with
// `openWebLink` (platform/Desktop.h).
#pragma once

#include "platform/widgets/FilledPanel.h"

#include <QLabel>
#include <QWidget>

class vbkEL : public FilledPanel {
  Q_OBJECT

 public:
  explicit vbkEL(QWidget* parent = nullptr);

  QString Link_Indirizzo() const { return indirizzo_; }
  void setLink_Indirizzo(const QString& IndirizzoWeb) { indirizzo_ = IndirizzoWeb; }
  void Link_Titolo(const QString& Titolo);
  void Allinea(int allineamento);  // 0 left, 1 right, 2 centre
  // The link is white behind its text; on a coloured bar it shows the bar instead.
  void setTransparent(bool on);
  void Link_Spento();
  void Link_Acceso();
  // Runs the control's own hover tracking with these arguments (x, y in twips).
  void FireMouseMove(Qt::MouseButtons Button, Qt::KeyboardModifiers Shift, int X, int Y);

  QLabel* Label1() const { return label_; }

 signals:
  void OnMouseEnter();
  void OnMouseLeave();
  void OnMouseMove(Qt::MouseButtons Button, Qt::KeyboardModifiers Shift, int X, int Y);
  void OnMouseClick();
  void ClicLink();

 protected:
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void leaveEvent(QEvent* e) override;

 private:
  void track(Qt::MouseButtons button, Qt::KeyboardModifiers shift, int x, int y, bool overSurface);

  QLabel* label_;
  QString indirizzo_;
  bool inside_ = false;
};
