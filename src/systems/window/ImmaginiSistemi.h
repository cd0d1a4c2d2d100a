// The systems window's own pictures, drawn in code: the remove buttons `sisminus` and
// `sisminus-sel`, the add sign `sisplus` and the match manager's filter pictures `BSIS_*_0`
// (off, grey) and `BSIS_*_1` (on, green).
#pragma once

#include <QPixmap>
#include <QString>

// The picture of that name; an empty picture for an unknown name.
QPixmap Bitmap_Sistemi(const QString& nome);
