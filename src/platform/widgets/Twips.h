// Windows are laid out in twips, as their designs give them: 15 twips to a pixel. Every window
// turns twips into pixels through this one rule, so that one size gives one pixel count
// everywhere.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

namespace twips {

constexpr int PerPixel = 15;

// Nearest pixel: 1000 twips are 67 pixels (66.67), 1005 are 67, 1010 are 67 (67.33). A
// twips count never lies halfway between two pixels (15 is odd), so no tie needs breaking.
constexpr int toPx(int tw) {
  return tw >= 0 ? (tw + PerPixel / 2) / PerPixel : -((-tw + PerPixel / 2) / PerPixel);
}
constexpr int fromPx(int px) { return px * PerPixel; }
constexpr QPoint point(int left, int top) { return QPoint(toPx(left), toPx(top)); }
constexpr QSize size(int width, int height) { return QSize(toPx(width), toPx(height)); }
constexpr QRect rect(int left, int top, int width, int height) {
  return QRect(toPx(left), toPx(top), toPx(width), toPx(height));
}

}  // namespace twips
