// The systems window's host: the main window's board, slip, busy panel and filter panel.
#pragma once

#include "systems/window/FormSistemiHost.h"

class Form1;

// Holds only a reference to the main window, so that window must outlive the host. Each override
// acts on the window's controls as they stand when it is called.
class OspiteSistemi : public FormSistemiHost {
 public:
  explicit OspiteSistemi(Form1& f) : f_(f) {}

  BoardStore& board() override;
  void PortaDavanti() override;
  void Inizializza_GrigliaGiocate(int Num_Righe, bool Redraw) override;
  void Abilita_Board(bool abilitato) override;
  // One flag per grid: false stops its repainting and true resumes it, each grid set on its own.
  void Redraw(bool board, bool schedina) override;
  void Mostra_Occupato(const QString& testo) override;
  void Avanzamento(int Max, int Valore) override;
  void Nascondi_Occupato() override;
  void SvuotaGriglia() override;
  void Inizializza_Griglia(int Num_Righe) override;
  void Ricrea_Matrice_Sel_Quote(int righe) override;
  void Set_NuovoProno(bool nuovo) override;
  void Set_Label_FileAperto(const QString& testo) override;
  void Seleziona_Quota(int riga, int colonna) override;
  void Elabora() override;
  void Seleziona_Riga() override;
  void FF_Salva_Dati_Memory() override;
  void FF_Svuota_Filtro_Corrente() override;
  void RigeneraGridSel() override;
  void RicalcolaQuote() override;
  void Apri_Schedina() override;
  void Ricolora_Sel_Quote() override;

 private:
  Form1& f_;
};
