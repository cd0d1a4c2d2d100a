// Flag pictures by flag code. The 16-pixel flags (16 x 11) come from the flag set installed
// with the program (by lower-case code); the 24-pixel ones are scaled from them. "noflag", a
// missing code and a code that is no plain name are drawn here: a code from the data becomes
// a file name only when it is 1 to 16 letters, digits, "_" or "-".
#pragma once

#include <QPixmap>
#include <QString>

bool flagCodeIsSafe(const QString& sigla);
// True when a picture file exists for the code (never for "noflag" or an unsafe code).
bool flagExists(const QString& sigla);
// The flag at 16 or 24 pixels wide; the "noflag" picture when there is none.
QPixmap flagPicture(const QString& sigla, int size);
QPixmap noFlagPicture(int size);
