// Saved prediction files come from anywhere. Whatever the bytes, the reader either refuses them
// with no rows at all (so the board and the slip stay as they were), or gives rows that the
// writer writes back to a file which reads to the same rows: the same cells, the same bets and
// the same slip (the time of layouts older than 119 comes from another field, so it is left out
// for them). Every question of the reader is answered Yes; a file the program wrote asks none.
#include "archive/FilePronostico.h"
#include "core/Cipher.h"
#include "support/Invariant.h"

#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  Imposta_Chiave("fuzzing-key-0123456789");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  const PronosticoLetto no = Leggi_Pronostico(bytes, [](const ErroreLettura&) { return false; });
  if (no.esito != EsitoLettura::Letto) check(no.board.empty() && no.schedina.empty());

  const PronosticoLetto a = Leggi_Pronostico(bytes, [](const ErroreLettura&) { return true; });
  if (a.esito != EsitoLettura::Letto) {
    check(a.board.empty() && a.schedina.empty());
    return 0;
  }
  check(!a.board.empty());
  BoardStore board;
  board.replaceAll(a.board);
  SchedinaStore slip;
  slip.replaceAll(a.schedina);
  const std::vector<RigaScritta> scritte = Righe_Da_Scrivere(board, slip, true);
  const QByteArray riscritto = Testo_File_Pronostico(board, slip, true, a.dataProno);

  bool domanda = false;
  const PronosticoLetto b = Leggi_Pronostico(riscritto, [&](const ErroreLettura&) {
    domanda = true;
    return true;
  });
  if (scritte.empty()) {  // no row with both teams: the header alone
    check(b.esito == EsitoLettura::Illeggibile);
    return 0;
  }
  check(!domanda);
  check(b.esito == EsitoLettura::Letto);
  check(b.versione == 200);
  check(b.dataProno == a.dataProno);
  check(b.board.size() == scritte.size());
  size_t giocate = 0;
  for (size_t i = 0; i < scritte.size(); ++i) {
    const RigaBoard& prima = board.at(scritte[i].riga);
    const RigaBoard& dopo = b.board[i];
    for (int c = 1; c <= 28; ++c)
      if (c != board_col::Ora || a.versione >= 119) check(dopo.cella(c) == prima.cella(c));
    const int attesa = scritte[i].colonna > 0 ? scritte[i].colonna - Prima_Col_Quote : -1;
    check(dopo.giocata == attesa);
    if (attesa >= 0) {
      check(giocate < b.schedina.size());
      check(b.schedina[giocate].giocata == Etichetta_Quota(attesa));
      check(b.schedina[giocate].partita.casa == prima.casa);
      ++giocate;
    }
  }
  check(giocate == b.schedina.size());
  return 0;
}
