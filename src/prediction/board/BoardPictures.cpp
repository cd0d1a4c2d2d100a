#include "prediction/board/BoardPictures.h"

#include <QPainter>

namespace {

const QColor kBlue(0, 102, 255);
const QColor kGrey(150, 150, 150);

// 213 x 25: a left part of 106 pixels and a right part; the part in force is blue with a white
// tick, the other grey. Which part is on: 0 left, 1 right, 2 none.
QPixmap modeSwitch(int on) {
  QPixmap pm(213, 25);
  pm.fill(Qt::white);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  const QRect parts[] = {QRect(0, 0, 106, 25), QRect(107, 0, 106, 25)};
  for (int i = 0; i < 2; ++i) {
    p.setPen(Qt::NoPen);
    p.setBrush(i == on ? kBlue : kGrey);
    p.drawRoundedRect(parts[i].adjusted(1, 1, -1, -1), 4, 4);
    if (i == on) {
      QPen tick(Qt::white, 2.5);
      p.setPen(tick);
      const int x = parts[i].left() + 8;
      p.drawPolyline(QPolygon({QPoint(x, 12), QPoint(x + 4, 17), QPoint(x + 11, 7)}));
    }
  }
  return pm;
}

// 32 x 27: blue with a white double arrow; the pressed look has a darker border.
QPixmap pageButton(bool down, bool pressed) {
  QPixmap pm(32, 27);
  pm.fill(Qt::white);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(pressed ? QColor(0, 40, 120) : QColor(0, 80, 200), pressed ? 3 : 1));
  p.setBrush(kBlue);
  p.drawRoundedRect(QRectF(1.5, 1.5, 29, 24), 4, 4);
  p.setPen(Qt::NoPen);
  p.setBrush(Qt::white);
  for (int k = 0; k < 2; ++k) {
    const int y = down ? 7 + 7 * k : 19 - 7 * k;
    const int tip = down ? y + 5 : y - 5;
    const QPointF tri[] = {{9, double(y)}, {23, double(y)}, {16, double(tip)}};
    p.drawPolygon(tri, 3);
  }
  return pm;
}

// 16 x 16: two figures face to face, blue and red: the head-to-head of a match's teams.
QPixmap scontri() {
  QPixmap pm(16, 16);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  const QColor colori[] = {kBlue, QColor(220, 30, 30)};
  for (int i = 0; i < 2; ++i) {
    const double x = i == 0 ? 1.5 : 8.5;
    p.setBrush(colori[i]);
    p.drawEllipse(QRectF(x + 1, 1.5, 4.5, 4.5));
    p.drawRoundedRect(QRectF(x, 7, 6.5, 7.5), 2, 2);
  }
  return pm;
}

}  // namespace

QPixmap boardPicture(const QString& name) {
  const QString key = name.toLower();
  if (key == QLatin1String("b-tipo-prono0")) return modeSwitch(0);
  if (key == QLatin1String("b-tipo-prono1")) return modeSwitch(1);
  if (key == QLatin1String("b-tipo-prono2")) return modeSwitch(2);
  if (key == QLatin1String("paggiu_0")) return pageButton(true, false);
  if (key == QLatin1String("paggiu_1")) return pageButton(true, true);
  if (key == QLatin1String("pagsu_0")) return pageButton(false, false);
  if (key == QLatin1String("pagsu_1")) return pageButton(false, true);
  if (key == QLatin1String("icoscontri")) return scontri();
  return QPixmap();
}

