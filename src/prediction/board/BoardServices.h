// What the match board asks of the windows around it: the bet slip and the main window's
// captions, the filter panel, the analysis tabs, the open panel and the team picker. The main
// window fills these in as it builds the board; a service left empty does nothing, so the
// board works on its own (and in tests) before its neighbours exist.
#pragma once

#include <QString>

#include <functional>

class FlexGrid;

struct BoardServices {
  // --- bet slip (main window) ---
  // modo01AddCanc 1 takes the bet of board row RigaToAdd out of the slip; 0 adds it, or puts the
  // odd of cell (RigaToAdd, Col_Down), painted selected, in place of the match's old one.
  std::function<void(int modo01AddCanc, int RigaToAdd, bool RedrawX)> Quote_AddCanc;
  std::function<void()> RicalcolaQuote;      // recomputes the slip totals
  std::function<void()> Svuota_Schedina;     // lays the slip out empty (its header row only)
  std::function<void()> Ricolora_Sel_Quote;  // repaints the slip's bets onto the board

  // --- filter panel ---
  std::function<void()> FF_Salva_Dati_Memory;     // copies the board into tabfiltro
  std::function<QString(int slot)> Filtro_Campo;  // field of condition 0..20, empty when none

  // --- analysis tabs ---
  std::function<void(const QString& Idspecial1, const QString& Idspecial2, const QString& IDsqx1,
                     const QString& IDsqx2)>
      Carica_Tab;

  // Team captions over the form charts of the analysis tabs (home, away as the board shows them).
  std::function<void(const QString& casa, const QString& ospite)> Label30;

  // --- main window ---
  std::function<void(const QString&)> Label_FileAperto;  // caption of what the board holds
  // The three picture buttons under the board (team picker, filter, slip) shown released.
  std::function<void()> Rilascia_Pulsanti;
  // Other grids of the window that the wheel pages (the slip, the form-analysis grid).
  std::function<void(int MouseKeys, int Rotation, int Xpos, int Ypos)> MouseWheel_Altre;

  // --- open panel and team picker ---
  std::function<void()> Inizializza_GridPalinco;  // refills the single-match picker
  // Enables or disables the team picker while the prediction pass runs.
  std::function<void(bool)> Abilita_Picker;
};
