// The filter panel's host: the main window's board, slip, busy frame and analysis tabs.
#pragma once

#include "filters/panel/FiltroDati.h"

class Form1;

class OspiteFiltro : public FiltroHost {
 public:
  explicit OspiteFiltro(Form1& f);

  BoardStore& board() override;        // the board's own store
  SchedinaStore& schedina() override;  // the slip's own store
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
  Form1& f_;
};
