// A small board of three matches for the saved-prediction tests, written as the board shows it
// (odds in the program's number format, percentages as whole numbers), and the bets of a slip.
#pragma once

#include "core/BoardStore.h"

#include <QStringList>

namespace pronostici {

inline RigaBoard partita(int n, const QString& casa, const QString& ospite,
                         const QStringList& previsioni, const QStringList& quote,
                         const QString& pali, const QString& ora, const QStringList& id) {
  RigaBoard r;
  r.numero = QString::number(n);
  r.casa = casa;
  r.ospite = ospite;
  r.ora = ora;
  for (int i = 0; i < kNumPrevisioni; ++i) r.previsioni[size_t(i)] = previsioni.value(i);
  for (int i = 0; i < kNumQuote; ++i) r.setQuota(i, quote.value(i));
  r.pali = pali;
  r.idCampionato = id.value(0);
  r.idCasa = id.value(1);
  r.idOspite = id.value(2);
  return r;
}

inline std::vector<RigaBoard> treMatch() {
  return {
      partita(1, "MILAN", "INTER", {"45", "30", "25", "1X", "1", "1", "45%", "55%", "60%", "40%"},
              {"1,85", "3,4", "4,1", "1,9", "1,8", "1,7", "2,05", "1,2", "1,75", "1,3"},
              "SNAI|21/03/2015|20:45|3|12|", "21/03 20:45", {"12", "101", "102"}),
      partita(2, "L'AQUILA", "TERAMO",
              {"50", "28", "22", "1X2", "1X", "1", "52%", "48%", "55%", "45%"},
              {"1,6", "3,6", "5,5", "2", "1,75", "1,8", "1,95", "1,1", "2,2", "1,25"},
              "SNAI|21/03/2015|15:00|3|13|", "21/03 15:00", {"30", "301", "302"}),
      partita(3, "JUVENTUS", "ROMA",
              {"40", "32", "28", "1X", "1X", "X", "49%", "51%", "58%", "42%"},
              {"2,1", "3,2", "3,5", "1,95", "1,85", "1,72", "2", "1,3", "1,7", "1,33"},
              "SNAI|21/03/2015|18:00|3|14|", "21/03 18:00", {"12", "103", "104"}),
  };
}

// A slip with the first match's 1 selected and the second match's under won.
inline void dueGiocate(const VistaRighe<RigaBoard>& board, SchedinaStore& s) {
  s.metti(board[0], 0);
  s.metti(board[1], 3);
  s.setStato(1, StatoGiocata::Vinta, "2-0", "1");
}

}  // namespace pronostici
