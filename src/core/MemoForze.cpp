#include "core/MemoForze.h"

#include "core/Lookups.h"
#include "core/PredictionSession.h"

MemoForze::MemoForze()
    : MemoForze([](const QString& squadra, int colonna, int lato) {
        return Get_VF_Squadra(PredictionSession::shared(), squadra, colonna, false, lato);
      }) {}

MemoForze::MemoForze(Cerca cerca) : cerca_(std::move(cerca)) {}

double MemoForze::forza(const QString& squadra, int colonna, int lato) {
  const Chiave k{squadra, colonna, lato};
  const auto it = memo_.constFind(k);
  if (it != memo_.cend()) return *it;
  const double v = cerca_(squadra, colonna, lato);
  memo_.insert(k, v);
  return v;
}

std::array<double, 3> MemoForze::forze(const QString& squadra, int lato) {
  // Braced, so read left to right: overall first, as the lists and the copy always read them.
  return {forza(squadra, 2, lato), forza(squadra, 0, lato), forza(squadra, 1, lato)};
}
