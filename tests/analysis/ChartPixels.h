// Pixel helpers for the chart tests: colours with a tolerance for antialiasing, searches for a
// colour in a rectangle, and a PNG copy of a picture when VMX_PNG_DIR names a folder.
#pragma once

#include <QColor>
#include <QDir>
#include <QImage>
#include <QRect>
#include <QString>

#include <cstdlib>

namespace chartpx {

inline QColor at(const QImage& img, int x, int y) { return img.pixelColor(x, y); }

inline bool near(const QColor& a, const QColor& b, int tol = 3) {
  return std::abs(a.red() - b.red()) <= tol && std::abs(a.green() - b.green()) <= tol &&
         std::abs(a.blue() - b.blue()) <= tol;
}

// A colour over white with an alpha, as the chart blends it.
inline QColor over(const QColor& c, double alpha, const QColor& under = Qt::white) {
  return QColor(int(c.red() * alpha + under.red() * (1 - alpha) + 0.5),
                int(c.green() * alpha + under.green() * (1 - alpha) + 0.5),
                int(c.blue() * alpha + under.blue() * (1 - alpha) + 0.5));
}

template <class Pred>
int count(const QImage& img, const QRect& r, Pred pred) {
  int n = 0;
  const QRect area = r.intersected(img.rect());
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x)
      if (pred(img.pixelColor(x, y))) ++n;
  return n;
}

inline bool bluish(const QColor& c) { return c.blue() > 120 && c.red() < 120 && c.blue() > c.red() + 60; }
inline bool reddish(const QColor& c) { return c.red() > 150 && c.green() < 120 && c.blue() < 120; }
inline bool dark(const QColor& c) { return c.red() < 120 && c.green() < 120 && c.blue() < 120; }
inline bool white(const QColor& c) { return c.red() == 255 && c.green() == 255 && c.blue() == 255; }

inline void save(const QImage& img, const QString& name) {
  const QString dir = qEnvironmentVariable("VMX_PNG_DIR");
  if (dir.isEmpty()) return;
  QDir().mkpath(dir);
  img.save(dir + "/" + name + ".png");
}

}  // namespace chartpx
