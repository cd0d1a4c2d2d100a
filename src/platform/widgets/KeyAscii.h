// The character code a key press carries to the program's key handlers: Esc 27, Enter 13,
// Backspace 8, Tab 9, a printable character of the ANSI range its own code; -1 for any other key.
#pragma once

#include <QKeyEvent>

inline int keyAscii(const QKeyEvent* e) {
  switch (e->key()) {
    case Qt::Key_Escape: return 27;
    case Qt::Key_Return:
    case Qt::Key_Enter: return 13;
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Tab: return 9;
    default: break;
  }
  const QString t = e->text();
  if (!t.isEmpty() && t[0].unicode() < 256 && t[0].isPrint()) return t[0].unicode();
  return -1;
}
