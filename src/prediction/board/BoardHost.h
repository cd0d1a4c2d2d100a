// What the match board asks of the windows around it: the bet slip, the filter panel and the
// open panel's single-match picker. The main window implements it; a test stands in with a small
// host of its own. Every member must be given. What the board only tells (captions, the analysis
// tabs, the picker's and the buttons' state, the wheel) it says through its signals.
#pragma once

#include <QString>

class BoardHost {
 public:
  virtual ~BoardHost() = default;

  // --- bet slip ---
  // modo01AddCanc 1 takes the bet of board row RigaToAdd out of the slip; 0 adds it, or puts the
  // match's bet (the board row's `giocata`) in place of its old one.
  virtual void Quote_AddCanc(int modo01AddCanc, int RigaToAdd, bool RedrawX) = 0;
  virtual void RicalcolaQuote() = 0;      // recomputes the slip totals
  virtual void Svuota_Schedina() = 0;     // every bet out of the slip, its figures cleared
  virtual void Ricolora_Sel_Quote() = 0;  // the slip's bets back onto the board

  // --- filter panel ---
  virtual void FF_Salva_Dati_Memory() = 0;           // copies the board into tabfiltro
  virtual QString Filtro_Campo(int slot) const = 0;  // field of condition 0..20, empty when none

  // --- open panel ---
  virtual void Inizializza_GridPalinco() = 0;  // refills the single-match picker
};
