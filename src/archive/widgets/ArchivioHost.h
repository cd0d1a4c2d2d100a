// What the save window and the archive page need of the main window: the board and the slip as
// data, and the few operations around a load. The main window implements it; tests stand in
// with small stores of their own. Every member must be given.
#pragma once

#include "core/BoardStore.h"

#include <QString>

class ArchivioHost {
 public:
  virtual ~ArchivioHost() = default;

  virtual BoardStore& board() = 0;
  virtual SchedinaStore& schedina() = 0;

  // A load begins: the board disabled, the busy panel shown with its text, its bar at 0.
  virtual void Inizio_Caricamento(const QString& testo) = 0;
  // A load ended, well or not: the board enabled, board and slip redrawn, the busy panel hidden.
  virtual void Fine_Caricamento() = 0;
  // The caption of what the board holds (`Form1.Label_FileAperto`).
  virtual void Label_FileAperto(const QString& testo) = 0;
  // The calculation-mode switch shows the mark of reopened predictions: "B-TIPO-PRONO2", Tag "0".
  virtual void TipoProno_Salvato() = 0;
  virtual void Set_Riga_Sel(int riga) = 0;
  virtual void Set_NuovoProno(bool nuovo) = 0;
  // The four totals of the slip panel read "-".
  virtual void Azzera_Totali_Schedina() = 0;
  virtual void Resiza1() = 0;
  // After a load: the board's odds painted from the slip, the selection matrix rebuilt, the
  // slip totals recomputed (`Ricolora_Sel_Quote`, `RigeneraGridSel`, `RicalcolaQuote`).
  virtual void Ricolora_Sel_Quote() = 0;
  virtual void RigeneraGridSel() = 0;
  virtual void RicalcolaQuote() = 0;
  // The slip panel slides open when its tag is "CHIUSO" (then the totals again).
  virtual void Mostra_Schedina() = 0;
  virtual void Seleziona_Riga() = 0;
  virtual void FF_Salva_Dati_Memory() = 0;
  virtual void FF_Svuota_Filtro_Corrente() = 0;
  // The open panel slides away (`Apri_Chiudi_Pannello` with `Form1.Apri1` and "SOTTO").
  virtual void Chiudi_Pannello_Apri() = 0;
  // A prediction was saved into the archive: the open panel's tree and calendar are refreshed.
  virtual void Archivio_Salvato() = 0;
};
