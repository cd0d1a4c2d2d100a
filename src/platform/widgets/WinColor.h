// Colours held as Windows colour values: one number with red in the low byte, then green, then
// blue (0x00BBGGRR). The shared colours, the calendar's day states and the balloon tips keep
// their colours this way; what paints them turns them into QColor here, and only here.
#pragma once

#include <QColor>

// The QColor of a Windows colour value; the byte above blue is ignored.
inline QColor winColor(quint32 value) {
  return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}

// The Windows colour value of a colour (its alpha is dropped).
inline quint32 winColorValue(const QColor& colour) {
  const QRgb rgb = colour.rgb();
  return quint32(qRed(rgb)) | (quint32(qGreen(rgb)) << 8) | (quint32(qBlue(rgb)) << 16);
}
