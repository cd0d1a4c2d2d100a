// Boards and slips for the printing tests, filled straight into the stores: every match has
// its teams, time, predictions, odds and schedule reference, numbered so that a page's rows can
// be told apart in the printed text.
#pragma once

#include "core/BoardStore.h"
#include "core/Globals.h"
#include "core/Texts.h"

#include <QString>

#include <vector>

namespace stampa_test {

// "SQUADRA007" at home against "RIVALE007", in championship 7, schedule 900, event n.
inline RigaBoard partita(int n) {
  RigaBoard r;
  const QString nn = QStringLiteral("%1").arg(n, 3, 10, QLatin1Char('0'));
  r.numero = QString::number(n);
  r.casa = QStringLiteral("SQUADRA") + nn;
  r.ospite = QStringLiteral("RIVALE") + nn;
  r.ora = QStringLiteral("28/03 20:45");
  r.previsioni = {QStringLiteral("45"),  QStringLiteral("30"),  QStringLiteral("25"),
                  QStringLiteral("1X2"), QStringLiteral("1X"),  QStringLiteral("1"),
                  QStringLiteral("55%"), QStringLiteral("45%"), QStringLiteral("60%"),
                  QStringLiteral("40%")};
  const char* quote[] = {"1,85", "3,40", "4,20", "1,70", "2,05",
                         "1,75", "1,95", "1,22", "1,80", "1,30"};
  for (int i = 0; i < kNumQuote; ++i) r.setQuota(i, QString::fromLatin1(quote[i]));
  r.pali = QStringLiteral("SNAI|2024/03/28|20:45|900|%1|").arg(n);
  r.idCampionato = QStringLiteral("7");
  r.idCasa = QString::number(1000 + n);
  r.idOspite = QString::number(2000 + n);
  return r;
}

inline void riempiBoard(BoardStore& board, int righe) {
  std::vector<RigaBoard> v;
  for (int n = 1; n <= righe; ++n) v.push_back(partita(n));
  board.replaceAll(std::move(v));
}

// The first `giocate` matches of the board into the slip, each on its odd 1 (index 0).
inline void riempiSchedina(SchedinaStore& schedina, const BoardStore& board, int giocate) {
  schedina.clear();
  for (int n = 0; n < giocate; ++n) schedina.metti(board.at(n), 0);
}

}  // namespace stampa_test
