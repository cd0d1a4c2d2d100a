// The program's own pictures, drawn in code: the bodies and right edges of the picture
// buttons ("b_<name>_0" released, "b_<name>_1" pressed, "base_0dx", "base_1dx") and the
// sort arrows of grid headers ("ord_asc", "ord_desc", "ord_asc2", "ord_desc2"). Names are
// matched without regard to letter case; an unknown name gives a null pixmap.
#pragma once

#include <QPixmap>
#include <QString>

QPixmap resourcePicture(const QString& name);
