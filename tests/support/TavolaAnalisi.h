// A match board for the analysis tabs to read, without the board's window: its rows, and the
// selected row, the row under the pointer and the row last pressed, each set by the caller.
// Shared by the tabs' test and their benchmark.
#pragma once

#include "analysis/SchedeAnalisi.h"
#include "core/BoardStore.h"

class TavolaAnalisi : public SchedeAnalisiHost {
 public:
  BoardStore store;
  int sel = 0, x = 0, cliccata = 0;
  const BoardStore& board() const override { return store; }
  int& Riga_Sel() override { return sel; }
  int X_Row() const override { return x; }
  int Riga_Cliccata() const override { return cliccata; }
};
