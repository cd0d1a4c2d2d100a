// The filter panel's host: the main window's board, slip, busy frame and analysis tabs.
//
// Until the board and the slip grids are views of their stores, the host keeps a store of each
// as a bridge: the board's is read from the grid when the panel asks for it, and what the panel
// writes there is put back onto the grid; the slip's empties the slip grid.
#pragma once

#include "filters/panel/FiltroDati.h"

class Form1;

class OspiteFiltro : public FiltroHost {
 public:
  explicit OspiteFiltro(Form1& f);

  BoardStore& board() override;
  SchedinaStore& schedina() override { return schedina_; }
  void Abilita_Board(bool abilitato) override;
  void Mostra_Occupato(const QString& testo) override;
  void Avanzamento(int Max, int Valore) override;
  void Nascondi_Occupato() override;
  void SSActiveTabs1_Tab(int tab) override;
  void Rimuovi_Incontri() override;
  void Set_NuovoProno(bool nuovo) override;
  void RigeneraGridSel() override;
  void RicalcolaQuote() override;

 private:
  void scriviGriglia();

  Form1& f_;
  BoardStore board_;
  SchedinaStore schedina_;
};
