// The live-score window's pictures, drawn by the program: the tab icons ("1" to "4" grey, "1S"
// to "4S" green, 24 x 24), the goal mark (39 x 17), the event pictures "EV-GOAL", "EV-REDCARD",
// "EV-YELLOWCARD" (20 x 16), the logo, the help sign and the close sign of the events panel.
#pragma once

#include <QPixmap>
#include <QString>

QPixmap immagineLive(const QString& nome);
