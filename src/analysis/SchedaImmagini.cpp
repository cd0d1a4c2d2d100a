/*
 * Draws the card's pictures in code and hands them out by name. immagineScheda lowercases the name
 * and returns a cached pixmap when it has one. Otherwise it draws a band background through sfondo
 * or a result tile through tessera, keeping the non-null results in a static table that every
 * caller shares. stemmaSegnaposto draws a shield at whatever size it is asked for, with no cache.
 */
#include "analysis/SchedaImmagini.h"

#include <QHash>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace {

// One hue per strength band, weakest first: grey, sand, sky, teal, green, gold, orange, crimson.
const QColor kTinte[8] = {{150, 150, 150}, {190, 160, 110}, {90, 150, 210}, {40, 160, 150},
                          {60, 160, 60},   {210, 170, 30},  {230, 120, 30}, {190, 40, 60}};

QColor schiarita(const QColor& c, double quota) {  // mixed with white: 0 the hue, 1 white
  return QColor(int(c.red() + (255 - c.red()) * quota), int(c.green() + (255 - c.green()) * quota),
                int(c.blue() + (255 - c.blue()) * quota));
}

QPixmap sfondo(int fascia) {
  const QColor tinta = kTinte[fascia - 1];
  QPixmap pm(450, 165);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  // The top is the hue 88% toward white and the bottom 55%, so every band fades from pale above to
  // richer below.
  QLinearGradient g(0, 0, 0, 165);
  g.setColorAt(0, schiarita(tinta, 0.88));
  g.setColorAt(1, schiarita(tinta, 0.55));
  p.fillRect(pm.rect(), g);
  // A broad pale sweep across the name, and a light panel behind the overall value.
  QPainterPath onda;
  onda.moveTo(0, 70);
  onda.cubicTo(150, 40, 300, 100, 450, 55);
  onda.lineTo(450, 0);
  onda.lineTo(0, 0);
  onda.closeSubpath();
  p.fillPath(onda, QColor(255, 255, 255, 90));
  p.setPen(QPen(schiarita(tinta, 0.2), 1));
  p.setBrush(QColor(255, 255, 255, 150));
  p.drawRoundedRect(QRectF(282.5, 106.5, 145, 54), 8, 8);
  // The band as pips in the top right corner: as many filled as the band's number.
  for (int i = 0; i < 8; ++i) {
    p.setPen(QPen(tinta.darker(130), 1));
    p.setBrush(i < fascia ? tinta : QColor(255, 255, 255, 160));
    p.drawEllipse(QRectF(333.5 + i * 13, 6.5, 8, 8));
  }
  p.setPen(QPen(schiarita(tinta, 0.3), 2));
  p.setBrush(Qt::NoBrush);
  p.drawRect(QRectF(1, 1, 448, 163));
  return pm;
}

QPixmap tessera(const QColor& colore) {
  QPixmap pm(45, 18);
  pm.fill(colore);
  QPainter p(&pm);
  p.setPen(colore.darker(140));
  p.drawRect(0, 0, 44, 17);
  p.setPen(colore.lighter(125));
  p.drawLine(1, 1, 43, 1);
  return pm;
}

}  // namespace

QPixmap immagineScheda(const QString& nome) {
  static QHash<QString, QPixmap> cache;
  const QString chiave = nome.toLower();
  auto it = cache.find(chiave);
  if (it != cache.end()) return *it;
  QPixmap pm;
  // Only "scheda" plus one digit from 1 to 8 draws a background. "Scheda3" lowercases to "scheda3"
  // and draws band 3 in teal, while "scheda9" or "scheda10" falls through to a null pixmap.
  if (chiave.size() == 7 && chiave.startsWith(QLatin1String("scheda")) && chiave[6] >= QLatin1Char('1') &&
      chiave[6] <= QLatin1Char('8'))
    pm = sfondo(chiave[6].digitValue());
  else if (chiave == QLatin1String("inco-verde"))
    pm = tessera(QColor(0, 153, 0));
  else if (chiave == QLatin1String("inco-giallo"))
    pm = tessera(QColor(255, 204, 0));
  else if (chiave == QLatin1String("inco-rosso"))
    pm = tessera(QColor(204, 0, 0));
  // Null results stay out of the cache, so an unknown name is checked again on every call.
  if (!pm.isNull()) cache.insert(chiave, pm);
  return pm;
}

QPixmap stemmaSegnaposto(const QSize& size) {
  QPixmap pm(size);
  pm.fill(Qt::white);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  const double w = size.width(), h = size.height();
  QPainterPath scudo;
  // The outline runs through fractions of the size: for 100 x 100 the top edge spans x 15 to 85 at
  // y 15, and the point sits at (50, 88).
  scudo.moveTo(w * 0.15, h * 0.15);
  scudo.lineTo(w * 0.85, h * 0.15);
  scudo.lineTo(w * 0.85, h * 0.5);
  scudo.quadTo(w * 0.85, h * 0.75, w * 0.5, h * 0.88);
  scudo.quadTo(w * 0.15, h * 0.75, w * 0.15, h * 0.5);
  scudo.closeSubpath();
  p.setPen(QPen(QColor(160, 160, 160), 2));
  p.setBrush(QColor(235, 235, 235));
  p.drawPath(scudo);
  return pm;
}
