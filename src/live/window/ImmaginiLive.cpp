/*
 * Draws each picture of the live-score window at run time with QPainter on transparent pixmaps, so
 * no image file is read. immagineLive matches the name without regard to case and builds the
 * picture from small helpers: tela gives the empty canvas, palla the ball, fondo and scritta the
 * badges' ground and white lettering, icona the four tab icons in a given colour. A name it does
 * not know gives a null QPixmap.
 */
#include "live/window/ImmaginiLive.h"

#include <QPainter>
#include <QPainterPath>

namespace {

// A new QPixmap's pixels are undefined, so the canvas is cleared to transparent before anything is
// drawn on it.
QPixmap tela(int w, int h) {
  QPixmap p(w, h);
  p.fill(Qt::transparent);
  return p;
}

// A white disc with a 1-pixel black outline and a black spot at its centre whose radius is a fifth
// of the width: a 13-wide ball gets a spot of radius 2.6.
void palla(QPainter& p, const QRectF& r) {
  p.setPen(QPen(Qt::black, 1));
  p.setBrush(Qt::white);
  p.drawEllipse(r);
  p.setBrush(Qt::black);
  const QPointF c = r.center();
  const double s = r.width() / 5;
  p.drawEllipse(c, s, s);
}

// The badges' filled ground: smooth edges, no outline.
void fondo(QPainter& p, const QColor& colore) {
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(colore);
}

// The badges' white bold lettering.
void scritta(QPainter& p, int pixel, const QRectF& r, int allinea, const QString& testo) {
  QFont f(QStringLiteral("DejaVu Sans"));
  f.setPixelSize(pixel);
  f.setBold(true);
  p.setFont(f);
  p.setPen(Qt::white);
  p.drawText(r, allinea, testo);
}

// Draws tab icon n with a round-capped 2.4-pixel pen in the given colour on a 24 x 24 canvas; any
// n other than 1, 2 or 3 draws the globe.
QPixmap icona(int n, const QColor& colore) {
  QPixmap px = tela(24, 24);
  QPainter p(&px);
  p.setRenderHint(QPainter::Antialiasing);
  QPen pen(colore, 2.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
  p.setPen(pen);
  switch (n) {
    case 1: {  // two circular arrows: running
      // QPainter angles count sixteenths of a degree: the two 140-degree arcs start at 30 and 210
      // degrees, leaving two gaps where the arrow heads sit.
      p.drawArc(QRectF(4, 4, 16, 16), 30 * 16, 140 * 16);
      p.drawArc(QRectF(4, 4, 16, 16), 210 * 16, 140 * 16);
      // With the brush set, the two triangles come out filled as arrow heads.
      p.setBrush(colore);
      p.drawPolygon(QPolygonF({QPointF(2, 10), QPointF(7, 10), QPointF(4.5, 14)}));
      p.drawPolygon(QPolygonF({QPointF(22, 14), QPointF(17, 14), QPointF(19.5, 10)}));
      break;
    }
    case 2:  // a tick: finished
      p.drawPolyline(QPolygonF({QPointF(4, 13), QPointF(10, 19), QPointF(20, 5)}));
      break;
    case 3:  // an arrow leaving a ring: to be played
      p.drawArc(QRectF(3, 5, 14, 14), 60 * 16, 240 * 16);
      p.drawLine(QPointF(10, 12), QPointF(21, 12));
      p.drawPolyline(QPolygonF({QPointF(17, 8), QPointF(21, 12), QPointF(17, 16)}));
      break;
    default:  // a globe: all
      p.drawEllipse(QRectF(3, 3, 18, 18));
      p.drawEllipse(QRectF(8, 3, 8, 18));
      p.drawLine(QPointF(3, 12), QPointF(21, 12));
      break;
  }
  return px;
}

}  // namespace

// Upper-casing lets "3s" or "gol" match as well. For i from 1 to 4, "i" gives the grey icon and
// "iS" the green one: "3s" becomes "3S" and gives the green to-be-played arrow.
QPixmap immagineLive(const QString& nome) {
  const QString n = nome.toUpper();
  static const QColor grigio(128, 128, 128), verde(0, 150, 0);
  for (int i = 1; i <= 4; ++i) {
    if (n == QString::number(i)) return icona(i, grigio);
    if (n == QString::number(i) + QLatin1Char('S')) return icona(i, verde);
  }
  if (n == QLatin1String("GOL")) {
    QPixmap px = tela(39, 17);
    QPainter p(&px);
    fondo(p, QColor(0, 128, 0));
    p.drawRoundedRect(QRectF(0.5, 0.5, 38, 16), 4, 4);
    palla(p, QRectF(2, 2, 13, 13));
    // The lettering fills the badge to the right of the ball, from x 15 to the edge.
    scritta(p, 10, QRectF(15, 0, 24, 17), Qt::AlignCenter, QStringLiteral("GOL"));
    return px;
  }
  if (n == QLatin1String("EV-GOAL")) {
    QPixmap px = tela(20, 16);
    QPainter p(&px);
    p.setRenderHint(QPainter::Antialiasing);
    palla(p, QRectF(3, 1, 14, 14));
    return px;
  }
  if (n == QLatin1String("EV-REDCARD") || n == QLatin1String("EV-YELLOWCARD")) {
    QPixmap px = tela(20, 16);
    QPainter p(&px);
    p.setPen(QPen(Qt::black, 1));
    // Both cards share one shape; only the fill tells red from yellow.
    p.setBrush(n == QLatin1String("EV-REDCARD") ? QColor(220, 0, 0) : QColor(250, 210, 0));
    p.drawRect(QRect(6, 1, 9, 13));
    return px;
  }
  if (n == QLatin1String("LOGO")) {
    QPixmap px = tela(258, 69);
    QPainter p(&px);
    fondo(p, QColor(0, 102, 255));
    p.drawRoundedRect(QRectF(1, 6, 256, 56), 10, 10);
    palla(p, QRectF(10, 14, 40, 40));
    scritta(p, 30, QRectF(58, 6, 196, 56), Qt::AlignVCenter | Qt::AlignLeft,
            QStringLiteral("Live Score"));
    return px;
  }
  if (n == QLatin1String("GUIDA")) {
    QPixmap px = tela(19, 19);
    QPainter p(&px);
    fondo(p, QColor(0, 102, 255));
    p.drawEllipse(QRectF(1, 1, 17, 17));
    scritta(p, 13, QRectF(1, 1, 17, 17), Qt::AlignCenter, QStringLiteral("?"));
    return px;
  }
  if (n == QLatin1String("CHIUDI")) {
    QPixmap px = tela(16, 16);
    QPainter p(&px);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::white, 2.5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(3, 3), QPointF(13, 13));
    p.drawLine(QPointF(13, 3), QPointF(3, 13));
    return px;
  }
  if (n == QLatin1String("ATTESA")) {
    QPixmap px = tela(64, 64);
    QPainter p(&px);
    p.setRenderHint(QPainter::Antialiasing);
    palla(p, QRectF(4, 4, 56, 56));
    return px;
  }
  // Callers can tell an unknown name by the result's isNull().
  return QPixmap();
}
