// Program-wide state that many windows and engines share, kept in one place.
#pragma once

#include <QString>

// Version text sent to the server and shown in the title (note the leading blank).
inline const QString Versione_Programma = QStringLiteral(" 2.3.2");
