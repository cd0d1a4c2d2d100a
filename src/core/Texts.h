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
// Lingua_LCID = `id` when it is a supported language, else 1040. `name` is not used. Qt's own
// dialogs (print, file, standard buttons) then speak that language too (Carica_Traduzioni_Qt).
void Imposta_Lingua(int id, const QString& name = QString());
// Installs Qt's own translations of the language (1040 Italian; 9 English, Qt's own texts),
// taken from Qt's translations folder, in place of those of the language before. Without an
// application object, or without the translations installed, Qt's texts stay English.
void Carica_Traduzioni_Qt(int lingua);
// 1040, then 9.
QList<int> Get_LingueSupportate();
// "English", "Italian (Italy)" or "Invalid Language Index".
QString Get_NomeLingua(int id);
// Item `item` of the locale `lcid` (a Windows locale identifier: language in the low 10 bits,
// its variant above), from the system's locale data; empty when the system has none. Items:
// 4 the language's own name, 8 the country's own name, 0x0E decimal and 0x0F thousands
// separator, 0x14 currency symbol and 0x15 its ISO code, 0x28/0x29 the AM and PM texts, 0x2A-0x30
// the day names from Monday and 0x31-0x37 abbreviated, 0x38-0x43 the month names and 0x44-0x4F
// abbreviated, 0x59 the ISO 639 language and 0x5A the ISO 3166 country code, 0x1001 and 0x1002
// the language and the country in English.
QString Get_InfoLocale(int lcid, int item);
// A language's own name as the system gives it (Get_InfoLocale item 4): "italiano" for 1040,
// "English" for 9.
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
