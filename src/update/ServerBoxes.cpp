/*
 * Puts the protocol's server-error and short-reply texts, and a failed download's question, into
 * message boxes under the program title; DownloadBox goes on only when Yes is chosen.
 */
#include "update/ServerBoxes.h"

#include "core/Globals.h"
#include "platform/widgets/MsgBox.h"
#include "update/data/Protocollo.h"

void Mostra_Errore_Server() {
  MsgBox(Testo_Errore_Server(), MsgButtons::Ok, MsgIcon::Exclamation, Titolo_Programma);
}

void Mostra_Risposta_Incompleta(bool palinsesti) {
  MsgBox(Testo_Risposta_Incompleta(palinsesti), MsgButtons::Ok, MsgIcon::Information,
         Titolo_Programma);
}

bool DownloadBox::continueAfterFailure(const QString& message) {
  return MsgBox(message, MsgButtons::YesNo, MsgIcon::Exclamation, Titolo_Programma) ==
         MsgResult::Yes;
}

DownloadHost& downloadBox() {
  // A function-local static, built at the first call; the returned reference stays valid until the
  // program ends.
  static DownloadBox box;
  return box;
}
