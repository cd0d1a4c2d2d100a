// The live-score window's request and the pieces of a reply.
#include "live/ProtocolloLive.h"

#include <gtest/gtest.h>

TEST(ProtocolloLive, RequestPathAndBody) {
  // The address is the base plus the fixed page with the stamp as "rx"; the body repeats that
  // stamp after the date and ends with the language code, here 9.
  const Richiesta r = Richiesta_Live("http://127.0.0.1:8631/", "15032025130000", "2025/03/15", 9);
  EXPECT_EQ(r.indirizzo, "http://127.0.0.1:8631/velmorandixtesk/downloadlive_207.asp?rx=15032025130000");
  EXPECT_EQ(r.corpo, "&d=2025/03/15&live=NO&modo=0&rx=15032025130000&lng=9");
  EXPECT_TRUE(r.metodo.isEmpty());  // POST
}

// Each case is a reply split at "[[": the second piece "NO" gives the third as message, the fourth
// gives the seconds, the fifth the payload.
TEST(ProtocolloLive, ReplyPieces) {
  using T = RispostaLive::Tipo;
  struct Case {
    const char* risposta;
    T tipo;
    const char* messaggio;
    // Empty when the fourth piece is no whole number that fits an int, as with "3.5", "1e3" or
    // "9999999999".
    std::optional<int> secondi;
    const char* payload;
  };
  const Case cases[] = {
      {"OK[[SI[[[[30[[(a)\xC2\xA7(b)\xC2\xA7", T::Dati, "", 30, "(a)\xC2\xA7(b)\xC2\xA7"},
      {"<font face=arial>err</font>[[SI[[[[30[[x", T::PaginaErrore, "", {}, ""},  // error page wins
      {"OK[[NO[[Nessun risultato[[0[[", T::No, "Nessun risultato", {}, ""},
      {"OK[[no[[x[[1[[p", T::Dati, "", 1, "p"},      // "NO" is exact
      {"OK[[SI[[[[ 3 [[p", T::Dati, "", 3, "p"},
      {"OK[[SI[[[[-2[[p", T::Dati, "", -2, "p"},     // asks again at the first tick
      {"OK[[SI[[[[3.5[[p", T::Dati, "", {}, "p"},    // not a whole number: no countdown
      {"OK[[SI[[[[1e3[[p", T::Dati, "", {}, "p"},
      {"OK[[SI[[[[9999999999[[p", T::Dati, "", {}, "p"},
      {"OK[[SI[[[[60", T::Incompleta, "", {}, ""},   // no payload piece
      {"", T::Incompleta, "", {}, ""},
  };
  for (const Case& c : cases) {
    // Reading as UTF-8 turns each "\xC2\xA7" into the one section sign that ends a row.
    const RispostaLive r = Leggi_Risposta_Live(QString::fromUtf8(c.risposta));
    SCOPED_TRACE(c.risposta);
    EXPECT_EQ(r.tipo, c.tipo);
    EXPECT_EQ(r.messaggio, QString::fromUtf8(c.messaggio));
    EXPECT_EQ(r.secondi, c.secondi);
    EXPECT_EQ(r.payload, QString::fromUtf8(c.payload));
  }
}
