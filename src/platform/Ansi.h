// Bytes <-> text in the server's code page (Windows-1252), one character per byte.
// The five bytes the code page leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the
// control characters of the same number, as Windows does, so every byte survives a round trip.
#pragma once

#include <QByteArray>
#include <QString>

QString ansiToText(const QByteArray& bytes);
// Characters outside the code page become "?".
QByteArray textToAnsi(const QString& text);
