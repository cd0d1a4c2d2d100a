// The set-up a window's test starts from: the texts in Italian, every message box recorded and
// answered instead of shown (by `answer`, or the hook's default answer), and the three fixture
// databases open. Returns the databases' folder.
#pragma once

#include "core/Globals.h"
#include "core/Texts.h"
#include "platform/widgets/MsgBox.h"
#include "support/FixtureDb.h"

#include <utility>

namespace testenv {

inline QString openWindowFixture(msgbox_hook::Answer answer = {}) {
  Inizializza_Testi();
  Lingua_LCID = 1040;
  msgbox_hook::install(std::move(answer));
  return openFixtureDatabases();
}

}  // namespace testenv
