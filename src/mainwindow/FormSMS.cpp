/*
 * Builds the message window: a white top-level window, a background label painted with a vertical
 * fade from white to pale blue that carries the close button, and a frameless text box. The
 * constructor lays every control out in twips and then calls Form_Load, which swaps the built-in
 * Italian captions for the interface texts and centres the window.
 */
#include "mainwindow/FormSMS.h"

#include "core/Texts.h"
#include "platform/widgets/WindowHelpers.h"
#include "platform/widgets/Twips.h"

#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

// The window's background picture: a soft blue fade.
QPixmap sfondo(QSize size) {
  // The pixmap starts uninitialised; the fill below covers its whole rectangle, so nothing of that
  // shows.
  QPixmap pm(size);
  QPainter p(&pm);
  QLinearGradient g(0, 0, 0, size.height());
  g.setColorAt(0, QColor(255, 255, 255));
  g.setColorAt(1, QColor(200, 220, 245));
  p.fillRect(pm.rect(), g);
  return pm;
}

}  // namespace

FormSMS::FormSMS(QWidget* parent) : QWidget(parent, Qt::Window) {
  setObjectName(QStringLiteral("FormSMS"));
  setWindowTitle(QStringLiteral("Velmorandix Tesk - Messaggio"));
  setAutoFillBackground(true);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, Qt::white);
  setPalette(pal);
  setGeometry(twips::rect(5370, 4710, 9075, 4440));

  Picture1 = new QLabel(this);
  Picture1->setObjectName(QStringLiteral("Picture1"));
  // The picture starts 90 twips above the window's top edge, so its top strip is cut off.
  Picture1->setGeometry(twips::rect(45, -90, 9000, 4500));
  // The fade is sized from the label, so setGeometry must come first; otherwise it would match the
  // label's default size.
  Picture1->setPixmap(sfondo(Picture1->size()));
  Command1 = new QPushButton(QStringLiteral("CHIUDI"), Picture1);
  Command1->setObjectName(QStringLiteral("Command1"));
  Command1->setGeometry(twips::rect(6750, 3555, 2175, 645));
  Command1->setFont(QFont(QStringLiteral("Verdana"), 8));

  // The text box lies over the background picture.
  Text1 = new QPlainTextEdit(this);
  Text1->setObjectName(QStringLiteral("Text1"));
  Text1->setGeometry(twips::rect(195, 180, 8730, 2955));
  Text1->setFrameShape(QFrame::NoFrame);
  Text1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  Text1->setFont(QFont(QStringLiteral("Tahoma"), 13));
  QPalette tp = Text1->palette();
  tp.setColor(QPalette::Base, Qt::white);
  Text1->setPalette(tp);
  Text1->raise();
  Form_Load();
}

void FormSMS::Form_Load() {
  const QString titolo = Get_Testo(312);
  // An empty text keeps the built-in caption, so a missing translation never blanks the title or
  // the button.
  if (!titolo.isEmpty()) setWindowTitle(titolo);
  const QString chiudi = Get_Testo(51);
  if (!chiudi.isEmpty()) Command1->setText(chiudi);
  Centra_Form(*this);
}
