// Team strengths looked up once per fill, however many rows name the team: the analysis tab's
// match lists and the filter's board copy write a strength beside every team of every row, and
// each lookup costs at least one query. The memo lives as long as one fill, so what it keeps
// never outlives the data it was read from.
#pragma once

#include <QHash>
#include <QString>

#include <array>
#include <functional>

class MemoForze {
 public:
  // One strength of the team a row names (a team key, or a name where the caller knows no key):
  // `colonna` 0 at home, 1 away, 2 overall; `lato` 0 no side, 1 the home team, 2 the away team.
  using Cerca = std::function<double(const QString& squadra, int colonna, int lato)>;

  // By default the program's lookup on the shared prediction session, not from the standings.
  MemoForze();
  explicit MemoForze(Cerca cerca);

  // A lookup's failure goes back to the caller and leaves nothing in the memo.
  double forza(const QString& squadra, int colonna, int lato);
  // The three strengths as the lists and the copy write them: overall, at home, away.
  std::array<double, 3> forze(const QString& squadra, int lato);

 private:
  struct Chiave {
    QString squadra;
    int colonna, lato;
    bool operator==(const Chiave&) const = default;
    friend size_t qHash(const Chiave& k, size_t seed = 0) {
      return qHashMulti(seed, k.squadra, k.colonna, k.lato);
    }
  };
  Cerca cerca_;
  QHash<Chiave, double> memo_;
};
