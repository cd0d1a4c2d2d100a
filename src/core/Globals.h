// Program-wide state that many windows and engines share, kept in one place.
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include "core/BoardStore.h"

#include <vector>

// Version text sent to the server and shown in the title (note the leading blank).
inline const QString Versione_Programma = QStringLiteral(" 2.3.2");

// Interface language: 1040 Italian, 9 English. Italian until the saved language is applied.
inline int Lingua_LCID = 1040;

// True when the program's short date holds "/" and begins with two digits; with the
// program's own formats it is always true (start-up sets it from the locale service).
inline bool Date_Con_Slash = true;

// The cipher key as bytes (the key text in Windows-1252), made once at start-up.
inline QByteArray Chiave_Cifratura;

// --- The prediction session ----------------------------------------------------------------
// `Tipo_Prono`, `Usa_VFCalcio`, `Origine_Palinsesto`, the chosen dates and the reference date
// are one object passed to the engine and the lookups: core/PredictionSession.h.

// The date of the prediction on the board, as the schedule row's `datac`: set by the open panel's
// loader, team search and single-match picker; the save, print and live-score windows take it.
inline QString Data_Prono;
// The number and the note of the prediction sheet on the board (0 and empty at start): set by the
// save window and by the opening of an archived prediction (the file reader empties the note);
// they seed the save window and the printed pages show them.
inline int Num_Prono = 0;
inline QString Note_Prono;

// --- Update protocol -----------------------------------------------------------------------
// The program's title: captions of the splash and the main window, of message boxes.
inline QString Titolo_Programma = QStringLiteral("Velmorandix Tesk");
// File name of the server's download script (data, schedule list, schedules).
inline QString Pagina_Download = QStringLiteral("dlagg_231_ITA_ENG.asp");
// Whether downloads ask for compressed replies: from the settings file at start-up, then the
// settings window and each version reply.
inline bool Gzip_Attivo = true;

// --- Shared colours, the match board and the bet slip ------------------------------------------
// Windows colour values (red in the low byte), fixed for the whole program: the board and the
// slip paint their bets and the selected row with them, the pickers and the zone selector their
// chosen cells.
constexpr quint32 RGB(int r, int g, int b) {
  return quint32(r & 0xFF) | (quint32(g & 0xFF) << 8) | (quint32(b & 0xFF) << 16);
}
constexpr quint32 Colore_Testo_Sel = RGB(255, 255, 255);       // text on a chosen cell, plain fill
constexpr quint32 Colore_Vinta = RGB(0, 153, 0);               // a won bet
constexpr quint32 Colore_Quota_Sel = RGB(0, 102, 255);         // a selected odd (a bet)
constexpr quint32 Colore_Sfondo_Griglia = RGB(255, 241, 221);  // an odds cell without a bet
constexpr quint32 Colore_Riga_Sel = RGB(0, 153, 0);            // the selected row
constexpr quint32 Colore_Persa = RGB(255, 0, 0);               // a lost bet; the selected away cell
constexpr quint32 Colore_Sfondo_Riga = 0;  // a row that stops being selected: the grid's default
// The colours are constants now; kept for the callers that set them up as they load.
inline void Inizializza_Colori() {}
// The odds column bounds and the matrix width are constants of the row layout: core/BoardStore.h.
// The odds of the selected cells of the board, entry row × 24 + column, 0 where no bet;
// rebuilt from the board's colours by `RigeneraGridSel`.
inline std::vector<double> Matrice_Sel_Quote;

// --- Live results ----------------------------------------------------------------------------
// The date of the last live download, "yyyy/mm/dd" (the bet slip's check sets it to the
// checked schedule date); the live table is read from the day before it on.
inline QString Data_Live;
