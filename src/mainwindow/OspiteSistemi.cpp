/*
 * Lets the systems window act on the main window. Most calls go straight to the main window's
 * board and slip operations or set one of its controls. Busy display works like the filter host's:
 * Mostra_Occupato resets the bar and changes its caption only for non-empty text, Avanzamento
 * moves it and Nascondi_Occupato hides it. Redraw switches drawing in the board grid and the slip
 * grid separately. Apri_Schedina opens the slip only from one tag state.
 */
#include "mainwindow/OspiteSistemi.h"

#include "controls/Pannelli.h"
#include "controls/Pulsantex.h"
#include "core/Globals.h"
#include "mainwindow/Form1.h"
#include "mainwindow/Schedina.h"
#include "platform/widgets/FlexGrid.h"
#include "prediction/board/MatchBoard.h"

#include <QLabel>

BoardStore& OspiteSistemi::board() { return f_.Board->store(); }

void OspiteSistemi::PortaDavanti() {
  // raise puts the window on top of its siblings; activateWindow also gives it the keyboard focus.
  f_.raise();
  f_.activateWindow();
}

void OspiteSistemi::Inizializza_GrigliaGiocate(int n, bool redraw) {
  f_.Inizializza_GrigliaGiocate(n, redraw);
}
void OspiteSistemi::Abilita_Board(bool abilitato) { f_.MSFlexGrid1->setEnabled(abilitato); }

void OspiteSistemi::Redraw(bool board, bool schedina) {
  f_.MSFlexGrid1->setRedraw(board);
  f_.PictureQuote->GridGiocate->setRedraw(schedina);
}

void OspiteSistemi::Mostra_Occupato(const QString& testo) {
  f_.PBarElab->Min();
  if (!testo.isEmpty()) f_.Label4->setText(testo);
  f_.PictureBar->show();
  f_.PictureBar->raise();
}

void OspiteSistemi::Avanzamento(int Max, int Valore) { f_.PBarElab->Avanzamento(Max, Valore); }
void OspiteSistemi::Nascondi_Occupato() { f_.PictureBar->hide(); }
void OspiteSistemi::SvuotaGriglia() { f_.SvuotaGriglia(); }
void OspiteSistemi::Inizializza_Griglia(int n) { f_.Inizializza_Griglia(n); }

void OspiteSistemi::Ricrea_Matrice_Sel_Quote(int righe) {
  // Rebuilds the global matrix with every cell zero. Example: if Num_Col_Matrice were 10, then 20
  // rows give 10 × 25 + 1 = 251 cells. The cast makes the multiplication use size_t.
  Matrice_Sel_Quote.assign(static_cast<size_t>(Num_Col_Matrice) * (righe + 5) + 1, 0.0);
}

void OspiteSistemi::Set_NuovoProno(bool nuovo) { f_.NuovoProno() = nuovo; }
void OspiteSistemi::Set_Label_FileAperto(const QString& testo) {
  f_.Label_FileAperto->setText(testo);
}
void OspiteSistemi::Seleziona_Quota(int riga, int colonna) { f_.Seleziona_Quota(riga, colonna); }
void OspiteSistemi::Elabora() { f_.Elabora(); }
void OspiteSistemi::Seleziona_Riga() { f_.Seleziona_Riga(); }
void OspiteSistemi::FF_Salva_Dati_Memory() { f_.FiltroDati1->FF_Salva_Dati_Memory(); }
void OspiteSistemi::FF_Svuota_Filtro_Corrente() { f_.FiltroDati1->FF_Svuota_Filtro_Corrente(); }
void OspiteSistemi::RigeneraGridSel() { f_.RigeneraGridSel(); }
void OspiteSistemi::RicalcolaQuote() { f_.RicalcolaQuote(); }

void OspiteSistemi::Apri_Schedina() {
  // The Tag property is read directly, and only a slip tagged "SOTTOCHIUSO" is opened, with
  // "SOTTO"; any other tag leaves the panel as it is.
  if (f_.PictureQuote->property("Tag").toString() == QLatin1String("SOTTOCHIUSO"))
    Apri_Chiudi_Pannello(f_.PictureQuote, QStringLiteral("SOTTO"));
}

void OspiteSistemi::Ricolora_Sel_Quote() { f_.Ricolora_Sel_Quote(); }
