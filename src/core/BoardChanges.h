// Which rows of the board changed since a moment the owner marks, kept from the board's change
// notices: work that follows the board row by row (the prediction pass, the filter's copy) then
// redoes only those rows. Rows are told by their place now: a removal moves the later ones up.
// Anything the notices do not tell row by row (the board cleared, replaced, sorted, bets taken
// off) counts as every row changed.
#pragma once

#include "core/BoardStore.h"

#include <QObject>

#include <climits>
#include <set>

// A child of the board it follows: it goes with the board (owners hold it through a QPointer).
class BoardChanges : public QObject {
 public:
  explicit BoardChanges(BoardStore& board);

  const BoardStore& board() const { return board_; }
  // From now on nothing has changed.
  void reset();
  // Every row counts as changed (the owner's work failed half-way, say).
  void setAll() { all_ = true; }
  void add(int row);

  // Every row may have changed: the owner redoes everything.
  bool all() const { return all_; }
  // The rows edited or added since the mark, by their place now, in board order.
  const std::set<int>& rows() const { return rows_; }
  // The lowest place a row was removed from since the mark (as the board stood at each removal),
  // INT_MAX when none was: rows above it kept their places all along.
  int lowestRemoved() const { return lowestRemoved_; }

  // While it lives, the owner's own writes to one row are not counted.
  class Ignoring {
   public:
    Ignoring(BoardChanges& changes, int row) : c_(changes), was_(changes.ignored_) {
      c_.ignored_ = row;
    }
    ~Ignoring() { c_.ignored_ = was_; }
    Ignoring(const Ignoring&) = delete;
    Ignoring& operator=(const Ignoring&) = delete;

   private:
    BoardChanges& c_;
    int was_;
  };

 private:
  void changed(int row);

  BoardStore& board_;
  std::set<int> rows_;
  bool all_ = true;  // nothing marked yet
  int lowestRemoved_ = INT_MAX;
  int ignored_ = -1;
};
