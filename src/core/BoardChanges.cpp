/*
 * Turns the board's notices into changed rows: a row number is added as it stands, and -1 is read
 * through the board's last-change record.
 */
#include "core/BoardChanges.h"

#include <algorithm>

BoardChanges::BoardChanges(BoardStore& board) : QObject(&board), board_(board) {
  connect(&board, &BoardStore::cambiato, this, [this](int row) { changed(row); });
}

void BoardChanges::reset() {
  rows_.clear();
  all_ = false;
  lowestRemoved_ = INT_MAX;
}

void BoardChanges::add(int row) {
  if (all_) return;
  rows_.insert(row);
  // Past a quarter of the board a set of places costs more than redoing every row.
  if (rows_.size() > size_t(board_.size() / 4 + 64)) {
    // With 400 rows the limit is 164, so the 165th distinct row switches to all.
    all_ = true;
    rows_.clear();
  }
}

void BoardChanges::changed(int row) {
  if (all_) return;
  if (row >= 0) {
    if (row != ignored_) add(row);
    return;
  }
  const UltimaModifica& m = board_.ultimaModifica();
  switch (m.tipo) {
    case UltimaModifica::Aggiunte:
      for (int r = std::max(0, m.riga); r < board_.size() && !all_; ++r) add(r);
      break;
    case UltimaModifica::Rimossa: {
      std::set<int> moved;
      // Places after the removed row move up one: {2, 5, 7} after removing 5 becomes {2, 6};
      // rising input keeps the end inserts in order.
      for (int r : rows_)
        if (r != m.riga) moved.insert(moved.end(), r < m.riga ? r : r - 1);
      rows_.swap(moved);
      lowestRemoved_ = std::min(lowestRemoved_, m.riga);
      break;
    }
    default:
      all_ = true;
      rows_.clear();
      break;
  }
}
