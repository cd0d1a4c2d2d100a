// The boxes the windows show for what the server sent and for a failed download: the protocol
// and the download control give the texts and the questions, these show them.
#pragma once

#include "update/data/DravoHttp.h"

// The server-error box for an error page: warning icon, Ok.
void Mostra_Errore_Server();
// The short-reply box of the data or the schedules reply: information icon, Ok.
void Mostra_Risposta_Incompleta(bool palinsesti);

// The download host of the windows: a failed download's question in a box with the warning
// icon, Yes and No; Yes goes on.
class DownloadBox final : public DownloadHost {
 public:
  bool continueAfterFailure(const QString& message) override;
};
// One box host serves every download control (it holds nothing).
DownloadHost& downloadBox();
