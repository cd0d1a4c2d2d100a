// The main window as the host of the save window and of the open panel's archive page, and as
// the reader of a saved prediction file named on the command line.
#pragma once

#include "archive/widgets/ArchivioHost.h"
#include "mainwindow/Form1.h"

class OspiteArchivio : public ArchivioHost, public LettorePronostici {
 public:
  explicit OspiteArchivio(Form1& f) : f_(f) {}

  // The board's and the slip's rows; their grids repaint themselves from them.
  BoardStore& board() override;
  SchedinaStore& schedina() override;

  void Inizio_Caricamento(const QString& testo) override;
  void Fine_Caricamento() override;
  void Label_FileAperto(const QString& testo) override;
  void TipoProno_Salvato() override;
  void Set_Riga_Sel(int riga) override;
  void Set_NuovoProno(bool nuovo) override;
  void Azzera_Totali_Schedina() override;
  void Resiza1() override { f_.Resiza1(); }
  void Ricolora_Sel_Quote() override { f_.Ricolora_Sel_Quote(); }
  void RigeneraGridSel() override { f_.RigeneraGridSel(); }
  void RicalcolaQuote() override { f_.RicalcolaQuote(); }
  void Mostra_Schedina() override;
  void Seleziona_Riga() override { f_.Seleziona_Riga(); }
  void FF_Salva_Dati_Memory() override;
  void FF_Svuota_Filtro_Corrente() override;
  void Chiudi_Pannello_Apri() override;
  void Archivio_Salvato() override;

  bool Apri_Prono_File(const QString& percorso) override;

 private:
  Form1& f_;
};
