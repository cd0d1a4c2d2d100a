// What the systems window needs of the main window to load a system: the board and the bet
// slip with their operations, the busy panel and the filter panel. The main window implements
// it; a test stands in with stores of its own.
#pragma once

#include <QString>

class BoardStore;

class FormSistemiHost {
 public:
  virtual ~FormSistemiHost() = default;

  virtual BoardStore& board() = 0;
  virtual void PortaDavanti() = 0;  // the main window to the front
  virtual void Inizializza_GrigliaGiocate(int Num_Righe, bool Redraw) = 0;
  virtual void Abilita_Board(bool abilitato) = 0;
  virtual void Redraw(bool board, bool schedina) = 0;
  virtual void Mostra_Occupato(const QString& testo) = 0;
  virtual void Avanzamento(int Max, int Valore) = 0;
  virtual void Nascondi_Occupato() = 0;
  virtual void SvuotaGriglia() = 0;
  virtual void Inizializza_Griglia(int Num_Righe) = 0;
  // `Matrice_Sel_Quote` recreated all 0 for a board of that many match rows.
  virtual void Ricrea_Matrice_Sel_Quote(int righe) = 0;
  virtual void Set_NuovoProno(bool nuovo) = 0;
  virtual void Set_Label_FileAperto(const QString& testo) = 0;
  virtual void Seleziona_Quota(int riga, int colonna) = 0;
  virtual void Elabora() = 0;
  virtual void Seleziona_Riga() = 0;
  virtual void FF_Salva_Dati_Memory() = 0;
  virtual void FF_Svuota_Filtro_Corrente() = 0;
  virtual void RigeneraGridSel() = 0;
  virtual void RicalcolaQuote() = 0;
  virtual void Apri_Schedina() = 0;  // slides the bet-slip panel open when it is shut
  virtual void Ricolora_Sel_Quote() = 0;
};
