// Pictures of the match board, drawn in code: the calculation-mode switch ("B-TIPO-PRONO0"
// standard in force, "B-TIPO-PRONO1" strength mode in force, "B-TIPO-PRONO2" neither, for
// reopened predictions), the paging buttons ("paggiu_0"/"paggiu_1", "pagsu_0"/"pagsu_1"),
// and the head-to-head picture of a row ("ICOSCONTRI").
#pragma once

#include <QPixmap>
#include <QString>

// A board picture by name (letter case ignored); a null pixmap for an unknown name.
QPixmap boardPicture(const QString& name);

