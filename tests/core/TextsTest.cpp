/*
 * Checks the program's text table and language switching. Imposta_Lingua sets the global
 * Lingua_LCID; afterwards Get_Testo returns the numbered text in that language, and Qt's own
 * translations follow it too. Only 1040 and 9 are ever put in force, and any other request ends in
 * 1040. At start-up the language saved in user settings is applied, and some texts end with the
 * host of the server written in the ini file. The tests share global state, so several of them set
 * Italian back before they end.
 */
#include "core/Texts.h"

#include "core/Settings.h"
#include "platform/UserSettings.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

TEST(Texts, TextsComeInTheCurrentLanguage) {
  // Inizializza_Testi loads the table before any lookup. The second argument is a default, but
  // under English the table's text wins over the Italian default passed in.
  Inizializza_Testi();
  Imposta_Lingua(1040);
  EXPECT_EQ(Get_Testo(403, "Errore n°"), QString::fromUtf8("Errore n°"));
  EXPECT_EQ(Get_Testo(622), "E' stato riscontrato un errore durante l'avvio");
  Imposta_Lingua(9);
  EXPECT_EQ(Get_Testo(403, "Errore n°"), "Error n.");
  EXPECT_EQ(Get_Testo(622, "E' stato riscontrato un errore durante l'avvio"),
            "An error occurred during start-up");
  EXPECT_EQ(Get_Testo(404), "ignore error and continue?");
  // Restores Italian, so later tests start from the language they expect.
  Imposta_Lingua(1040);
}

// Qt's own dialogs follow the interface language: the print dialog's title and the standard
// buttons' captions come from Qt's translations of the language set.
TEST(Texts, QtsOwnTextsFollowTheInterfaceLanguage) {
  // translate needs a running application, so the test stops here if there is none.
  ASSERT_NE(QCoreApplication::instance(), nullptr);
  // The cases end on Italian again, so switching back from English is checked too.
  const struct {
    int lingua;
    const char* stampa;
    const char* annulla;
  } casi[] = {{1040, "Stampa", "Annulla"}, {9, "Print", "Cancel"}, {1040, "Stampa", "Annulla"}};
  for (const auto& c : casi) {
    Imposta_Lingua(c.lingua);
    EXPECT_EQ(QCoreApplication::translate("QPrintDialog", "Print"), c.stampa) << c.lingua;
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), c.annulla) << c.lingua;
  }
}

TEST(Texts, OnlySupportedLanguagesAreSet) {
  const struct {
    int id;
    int lcid;
  } cases[] = {{1033, 1040}, {9, 9}, {1040, 1040}, {0, 1040}, {16, 1040}, {-9, 1040}};
  for (const auto& c : cases) {
    // Starting from 9 shows that an unsupported request falls back to 1040 and does not keep the
    // previous language.
    Lingua_LCID = 9;
    Imposta_Lingua(c.id, "ignored");
    EXPECT_EQ(Lingua_LCID, c.lcid) << c.id;
  }
  // Italian is listed first.
  EXPECT_EQ(Get_LingueSupportate(), (QList<int>{1040, 9}));
}

TEST(Texts, LanguageNames) {
  EXPECT_EQ(Get_NomeLingua(9), "English");
  EXPECT_EQ(Get_NomeLingua(1040), "Italian (Italy)");
  EXPECT_EQ(Get_NomeLingua(7), "Invalid Language Index");
  // 1033 is not one of the two languages and has no name here, although Get_NomeLinguaNativo still
  // names identifiers outside them, such as 0x0407.
  EXPECT_EQ(Get_NomeLingua(1033), "Invalid Language Index");
  EXPECT_EQ(Get_NomeLinguaNativo(1040), "italiano");
  EXPECT_EQ(Get_NomeLinguaNativo(9), "English");
  EXPECT_EQ(Get_NomeLinguaNativo(0x0407), "Deutsch");
  EXPECT_EQ(Get_NomeLinguaNativo(0x03FF), "");
}

// Locale items come from the system's locale data, whatever the machine's own locale is.
TEST(Texts, LocaleItemsOfALocaleIdentifier) {
  const struct {
    int lcid;
    int item;
    QString text;
  } cases[] = {
      {1040, 0x04, "italiano"},  {1040, 0x08, "Italia"},     {1040, 0x0E, ","},
      {1040, 0x0F, "."},         {1040, 0x14, "€"},          {1040, 0x15, "EUR"},
      {1040, 0x59, "it"},        {1040, 0x5A, "IT"},         {1040, 0x1001, "Italian"},
      {1040, 0x1002, "Italy"},   {1040, 0x2A, "lunedì"},     {1040, 0x30, "domenica"},
      {1040, 0x38, "gennaio"},   {1040, 0x43, "dicembre"},   {0x0407, 0x2A, "Montag"},
      {0x0407, 0x08, "Deutschland"}, {0x0409, 0x0E, "."},    {0x0409, 0x5A, "US"},
      {0x0809, 0x14, "£"},       {0x0809, 0x5A, "GB"},       {0x0807, 0x5A, "CH"},
      {0x0810, 0x1002, "Switzerland"}, {9, 0x59, "en"},
      // No such item, no such language, no such variant, no identifier at all.
      {1040, 0x7777, ""},        {1040, 0x01, ""},           {0x03FF, 0x04, ""},
      {0x7C10, 0x04, ""},        {0x10410, 0x04, ""},        {0, 0x04, ""},
      {-1, 0x04, ""}};
  // An unknown item, a language or variant with no locale data, zero or a negative identifier
  // gives an empty string, not a failure.
  for (const auto& c : cases)
    EXPECT_EQ(Get_InfoLocale(c.lcid, c.item), c.text) << std::hex << c.lcid << " " << c.item;
}

TEST(Texts, StartUpAppliesTheSavedLanguage) {
  // A missing value, an unsupported 1033, text that is not a number and an empty string all end in
  // 1040. Spaces around the number are tolerated.
  const struct {
    QVariant saved;
    int lcid;
  } cases[] = {{QVariant(), 1040},        {QVariant("9"), 9},       {QVariant(" 9 "), 9},
               {QVariant("1040"), 1040},  {QVariant("1033"), 1040}, {QVariant("abc"), 1040},
               {QVariant(""), 1040}};
  for (const auto& c : cases) {
    if (c.saved.isValid()) UserSettings::setValue("MultiLang", "LangId", c.saved);
    // Set to 9 first, so a result of 1040 can only come from the saved value or from the fallback.
    Lingua_LCID = 9;
    const LanguageSelectState state = LanguageSelect_ShowDialog(true);
    EXPECT_EQ(Lingua_LCID, c.lcid) << c.saved.toString().toStdString();
    // The dialog state lists both languages, Italian first, and selected points at the one now in
    // force.
    ASSERT_EQ(state.items.size(), 2);
    EXPECT_EQ(state.items[0].second, 1040);
    EXPECT_EQ(state.items[1].second, 9);
    EXPECT_EQ(state.items[state.selected].second, c.lcid);
    EXPECT_TRUE(state.showOnStartup);
  }
}

TEST(Texts, OutsideStartUpTheSavedLanguageIsNotApplied) {
  UserSettings::setValue("MultiLang", "LangId", "9");
  Lingua_LCID = 1040;
  // With false, the saved English is not applied and Italian stays.
  LanguageSelect_ShowDialog(false);
  EXPECT_EQ(Lingua_LCID, 1040);
}

TEST(Texts, SiteTextsEndWithTheConfiguredServersHost) {
  Imposta_Lingua(1040);
  // Only the URL's host appears in the texts, without the scheme or the port.
  Scrivi_Ini(File_Ini(), "netcfg", "server", "https://data.example.org:8443");
  EXPECT_EQ(Get_Testo(609),
            "E' necessario scaricare il file di installazione direttamente dal sito web "
            "data.example.org");
  EXPECT_EQ(Get_Testo(2037), "Velmorandix Tesk - data.example.org");
  EXPECT_TRUE(Get_Testo(455).endsWith(" data.example.org"));
  Imposta_Lingua(9);
  // Text 2037 is the same in both languages.
  EXPECT_EQ(Get_Testo(2037), "Velmorandix Tesk - data.example.org");
  EXPECT_EQ(Get_Testo(2036), "Standings printed with Velmorandix Tesk - data.example.org");
  Imposta_Lingua(1040);
}
