// The live-score window's side of the live-results exchange: the request for one day and the
// reading of the reply into its pieces (the server's error page, "NO" with the server's
// message, the seconds to the next request, the payload of rows). Pure functions.
#pragma once

#include "update/data/Protocollo.h"

#include <QString>

#include <optional>

// The window's request: path "/velmorandixtesk/downloadlive_207.asp?rx=" rx, body "&d=" date
// "&live=NO&modo=0&rx=" rx "&lng=" language, sent as written (no escaping).
Richiesta Richiesta_Live(const QString& base, const QString& rx, const QString& dataLive, int lingua);

struct RispostaLive {
  enum class Tipo {
    PaginaErrore,  // holds "<font face": the server's error page, nothing else is read
    No,            // piece 1 is "NO": `messaggio` is for the user
    Dati,          // results: `secondi` and `payload`
    Incompleta,    // neither "NO" nor a payload piece: nothing to store
  };
  Tipo tipo = Tipo::Incompleta;
  QString messaggio;           // piece 2 after "NO", unchanged
  std::optional<int> secondi;  // piece 3 when it is a whole number written in decimal
  QString payload;             // piece 4, unchanged
};

// Reads a reply already turned into text from the server's code page.
RispostaLive Leggi_Risposta_Live(const QString& testo);
// A countdown text as a whole number (blanks around it allowed, an optional sign, at most nine
// digits); nothing for any other text.
std::optional<int> Secondi_Attesa(const QString& testo);
