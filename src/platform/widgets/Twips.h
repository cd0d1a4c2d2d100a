// Windows are laid out in twips, as their designs give them: 15 twips to a pixel.
#pragma once

#include <QRect>

#include <cmath>

namespace twips {

constexpr int PerPixel = 15;

// Nearest pixel (halves away from zero): 1000 twips are 67 pixels.
inline int toPx(int tw) { return static_cast<int>(std::lround(tw / double(PerPixel))); }
inline int fromPx(int px) { return px * PerPixel; }
inline QRect rect(int left, int top, int width, int height) {
  return QRect(toPx(left), toPx(top), toPx(width), toPx(height));
}

}  // namespace twips
