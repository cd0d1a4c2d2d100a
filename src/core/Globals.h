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

// --- Set once at start-up ------------------------------------------------------------------
// Name of the server script for data and schedule downloads.
inline QString Pagina_Download;
// The program's title: captions of the splash and the main window, the start-up error box.
inline QString Titolo_Programma;
// Compression wanted for server replies (the settings file's choice).
inline bool Gzip_Attivo = true;
// Calculation mode of the prediction engine: "NOVANTAGE", or anything else for the standard one.
inline QString Tipo_Prono = QStringLiteral("STANDARD");
