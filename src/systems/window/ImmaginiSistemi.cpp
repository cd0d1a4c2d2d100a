/*
 * Draws the systems window's pictures in code at each call, with nothing cached. Bitmap_Sistemi
 * checks the name against the three round signs first, then against a table of filter pictures,
 * each named by a base plus "_0" or "_1". tonda paints a disc with a minus or plus stroke; filtro
 * paints a rounded badge with centred text.
 */
#include "systems/window/ImmaginiSistemi.h"

#include <QHash>
#include <QPainter>

namespace {

// Paints a d×d square of fondo with a disc inset 1.5 px and a bar over its middle half: for d=24,
// m=12 and l=6, so the bar runs from 6 to 18 and is 3 px thick; piu adds the upright bar.
QPixmap tonda(int d, const QColor& fondo, const QColor& disco, const QColor& segno, bool piu) {
  QPixmap p(d, d);
  p.fill(fondo);
  QPainter g(&p);
  g.setRenderHint(QPainter::Antialiasing);
  g.setPen(QPen(disco.darker(130), 1));
  g.setBrush(disco);
  g.drawEllipse(QRectF(1.5, 1.5, d - 3, d - 3));
  g.setPen(QPen(segno, d / 8.0, Qt::SolidLine, Qt::RoundCap));
  const double m = d / 2.0, l = d * 0.25;
  g.drawLine(QPointF(m - l, m), QPointF(m + l, m));
  if (piu) g.drawLine(QPointF(m, m - l), QPointF(m, m + l));
  return p;
}

// A filter picture: a disc (or an oval for the wider ones) with its text, green when on.
QPixmap filtro(int w, int h, const QString& testo, bool acceso) {
  QPixmap p(w, h);
  p.fill(Qt::white);
  QPainter g(&p);
  g.setRenderHint(QPainter::Antialiasing);
  const QColor fondo = acceso ? QColor(0, 153, 0) : QColor(200, 200, 200);
  g.setPen(QPen(fondo.darker(140), 1));
  g.setBrush(fondo);
  // A radius of half the inner height rounds the ends fully, so 34×34 gives a circle and 46×34 an
  // oval.
  g.drawRoundedRect(QRectF(1.5, 1.5, w - 3, h - 3), (h - 3) / 2.0, (h - 3) / 2.0);
  QFont f(QStringLiteral("Liberation Sans"));
  f.setBold(true);
  // Two-line texts and texts longer than three characters get 10 px, so "UNDER" fits; "1X" or
  // ">=2" get 13 px.
  f.setPixelSize(testo.contains(QLatin1Char('\n')) ? 10 : (testo.size() > 3 ? 10 : 13));
  g.setFont(f);
  g.setPen(acceso ? Qt::white : QColor(80, 80, 80));
  g.drawText(QRect(0, 0, w, h), Qt::AlignCenter, testo);
  return p;
}

}  // namespace

QPixmap Bitmap_Sistemi(const QString& nome) {
  if (nome == QLatin1String("sisminus"))
    return tonda(24, Qt::white, QColor(255, 235, 235), QColor(200, 0, 0), false);
  // Same sign as sisminus but on a green ground.
  if (nome == QLatin1String("sisminus-sel"))
    return tonda(24, QColor(0, 128, 0), QColor(255, 235, 235), QColor(200, 0, 0), false);
  if (nome == QLatin1String("sisplus"))
    return tonda(16, Qt::white, QColor(220, 255, 220), QColor(0, 128, 0), true);
  struct Filtro {
    const char* nome;
    int w, h;
    const char* testo;
  };
  static const Filtro filtri[] = {
      {"BSIS_PLUS2", 48, 31, ">=2"},    {"BSIS_MIN2", 48, 31, "<2"},
      {"BSIS_1", 34, 34, "1"},          {"BSIS_X", 34, 34, "X"},
      {"BSIS_2", 34, 34, "2"},          {"BSIS_1X", 34, 34, "1X"},
      {"BSIS_X2", 34, 34, "X2"},        {"BSIS_UNDER", 46, 34, "UNDER"},
      {"BSIS_OVER", 46, 34, "OVER"},    {"BSIS_SIGOL", 46, 34, "SI\nGOL"},
      {"BSIS_NOGOL", 46, 34, "NO\nGOL"}};
  for (const Filtro& f : filtri) {
    const QString base = QString::fromLatin1(f.nome);
    // Only the exact suffixes match; a bare base such as "BSIS_1" falls through to the empty
    // picture.
    if (nome == base + QLatin1String("_0") || nome == base + QLatin1String("_1"))
      return filtro(f.w, f.h, QString::fromLatin1(f.testo), nome.endsWith(QLatin1String("_1")));
  }
  return QPixmap();
}
