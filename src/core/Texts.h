// Numbered texts in the interface language, and the language itself.
#pragma once

#include "core/Globals.h"  // Lingua_LCID

#include <QList>
#include <QPair>
#include <QString>

// Text `id` in the language Lingua_LCID; empty when it has no text in that language.
// `defaultText` is not used: callers write the Italian text there to be readable. The few
// texts that end with the vendor's site get the host of the server setting appended.
QString Get_Testo(int id, const QString& defaultText = QString());
// Binds the text lookup to the program's string table; later calls do nothing.
void Inizializza_Testi();
// Lingua_LCID = `id` when it is a supported language, else 1040. `name` is not used.
void Imposta_Lingua(int id, const QString& name = QString());
// 1040, then 9.
QList<int> Get_LingueSupportate();
// "English", "Italian (Italy)" or "Invalid Language Index".
QString Get_NomeLingua(int id);
// A language's own name ("italiano", "English"); empty for another language.
QString Get_NomeLinguaNativo(int id);

// What the language dialog would have shown; the dialog itself is never displayed.
struct LanguageSelectState {
  bool showOnStartup = true;
  QList<QPair<QString, int>> items;  // native name, language id; in supported order
  int selected = -1;                 // index of the item of Lingua_LCID
};
// At start-up (IsStartup true) reads the saved language ("MultiLang" LangId, LangName) and
// applies it; a saved value that is not a number counts as 1040.
LanguageSelectState LanguageSelect_ShowDialog(bool IsStartup);
