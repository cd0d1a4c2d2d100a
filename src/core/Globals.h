// Program-wide state that many windows and engines share, kept in one place.
#pragma once

#include <QByteArray>
#include <QString>

// Version text sent to the server and shown in the title (note the leading blank).
inline const QString Versione_Programma = QStringLiteral(" 2.3.2");

// Interface language: 1040 Italian, 9 English. Italian until the saved language is applied.
inline int Lingua_LCID = 1040;

// True when the program's short date holds "/" and begins with two digits; with the
// program's own formats it is always true (start-up sets it from the locale service).
inline bool Date_Con_Slash = true;

// The cipher key as bytes (the key text in Windows-1252), made once at start-up.
inline QByteArray Chiave_Cifratura;

// --- Shared colours ----------------------------------------------------------------------
// Windows colour values (red in the low byte). The main window sets them as it loads, to
// these same values; the pickers and the zone selector paint their chosen cells with them.
inline quint32 Colore_Testo_Sel = 0xFFFFFF;  // white: text on a chosen cell, plain cell fill
inline quint32 Colore_Vinta = 0x009900;      // RGB(0,153,0)
inline quint32 Colore_Quota_Sel = 0xFF6600;  // RGB(0,102,255)
