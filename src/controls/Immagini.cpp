#include "controls/Immagini.h"

#include <QHash>
#include <QLinearGradient>
#include <QPainter>

namespace {

// Body colour of each picture button, by the names the windows use.
QColor buttonColour(const QString& key) {
  static const QHash<QString, QColor> colours = {
      {"aggiorna", QColor(0, 128, 64)},     {"annulla", QColor(176, 32, 32)},
      {"apri", QColor(0, 102, 255)},        {"filtrox", QColor(96, 64, 160)},
      {"giocate_auto", QColor(0, 140, 140)}, {"quote", QColor(255, 102, 0)},
      {"risultati", QColor(0, 153, 0)},      {"salva", QColor(0, 90, 200)},
      {"squadre", QColor(40, 110, 200)},     {"stampa", QColor(90, 90, 90)},
      {"statcamp", QColor(150, 100, 20)},    {"sure", QColor(200, 150, 0)},
  };
  return colours.value(key);
}

// A 124 x 34 body: a rounded band with a soft vertical gradient; the pressed look is darker
// and lit from below, so the button seems pushed in.
QPixmap body(const QColor& c, bool pressed, int width) {
  QPixmap pm(width, 34);
  pm.fill(Qt::white);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  QLinearGradient g(0, 0, 0, 34);
  const QColor light = pressed ? c.darker(130) : c.lighter(125);
  const QColor dark = pressed ? c.lighter(105) : c.darker(115);
  g.setColorAt(0, light);
  g.setColorAt(1, dark);
  p.setPen(c.darker(150));
  p.setBrush(g);
  p.drawRoundedRect(QRectF(0.5, 0.5, width + 8, 33), 6, 6);  // right end hidden under the edge
  return pm;
}

QPixmap edge(bool pressed) {
  QPixmap pm(8, 34);
  pm.fill(Qt::white);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  const QColor c = pressed ? QColor(70, 70, 70) : QColor(120, 120, 120);
  p.setPen(c.darker(130));
  p.setBrush(c);
  p.drawRoundedRect(QRectF(-8.5, 0.5, 16, 33), 6, 6);
  return pm;
}

// 6 x 10 arrows: yellow triangle on the header's grey (or the odds header's orange).
QPixmap arrow(bool ascending, bool odds) {
  QPixmap pm(6, 10);
  pm.fill(odds ? QColor(255, 102, 0) : QColor(102, 102, 102));
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(255, 221, 0));
  const QPointF up[] = {{3, 2}, {6, 8}, {0, 8}};
  const QPointF down[] = {{0, 2}, {6, 2}, {3, 8}};
  p.drawPolygon(ascending ? up : down, 3);
  return pm;
}

}  // namespace

QPixmap resourcePicture(const QString& name) {
  const QString key = name.toLower();
  if (key == "base_0dx") return edge(false);
  if (key == "base_1dx") return edge(true);
  if (key == "ord_asc") return arrow(true, false);
  if (key == "ord_desc") return arrow(false, false);
  if (key == "ord_asc2") return arrow(true, true);
  if (key == "ord_desc2") return arrow(false, true);
  if (key.startsWith("b_") && (key.endsWith("_0") || key.endsWith("_1"))) {
    const QColor c = buttonColour(key.mid(2, key.size() - 4));
    if (c.isValid()) return body(c, key.endsWith("_1"), 124);
  }
  return QPixmap();
}
