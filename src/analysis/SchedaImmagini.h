// The team card's own pictures, drawn in code: the eight backgrounds "scheda1" to "scheda8"
// (450 x 165, one per band of the overall strength, paler to richer), the result tiles
// "inco-verde", "inco-giallo" and "inco-rosso" (45 x 18) and the stand-in for a crest file
// that exists but cannot be read.
#pragma once

#include <QPixmap>
#include <QSize>
#include <QString>

// The picture of that name (any letter case); a null pixmap for an unknown name.
QPixmap immagineScheda(const QString& nome);
// A plain shield outline of the given size.
QPixmap stemmaSegnaposto(const QSize& size);
