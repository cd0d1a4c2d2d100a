// Windows-1252, the code page of the settings file, of enciphered lines and of the server's
// replies and request bodies. Our own table so every one of the 256 bytes has a character
// and comes back as the same byte.
#pragma once

#include <QByteArray>
#include <QString>

// Each character becomes one byte; a character that Windows-1252 cannot hold becomes "?".
QByteArray toWindows1252(const QString& text);
// Each byte becomes one character. The five bytes Windows-1252 leaves undefined (0x81, 0x8D,
// 0x8F, 0x90, 0x9D) become the control characters of the same number, as Windows does.
QString fromWindows1252(const QByteArray& bytes);
