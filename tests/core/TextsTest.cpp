#include "core/Texts.h"

#include "core/Settings.h"
#include "platform/MsgBox.h"
#include "platform/UserSettings.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include <gtest/gtest.h>

TEST(Texts, TextsComeInTheCurrentLanguage) {
  Inizializza_Testi();
  Imposta_Lingua(1040);
  EXPECT_EQ(Get_Testo(403, "Errore n°"), QString::fromUtf8("Errore n°"));
  EXPECT_EQ(Get_Testo(622), "E' stato riscontrato un errore durante l'avvio");
  Imposta_Lingua(9);
  EXPECT_EQ(Get_Testo(403, "Errore n°"), "Error n.");
  EXPECT_EQ(Get_Testo(622, "E' stato riscontrato un errore durante l'avvio"), "");
  EXPECT_EQ(Get_Testo(404), "ignore error and continue?");
  Imposta_Lingua(1040);
}

TEST(Texts, OnlySupportedLanguagesAreSet) {
  const struct {
    int id;
    int lcid;
  } cases[] = {{1033, 1040}, {9, 9}, {1040, 1040}, {0, 1040}, {16, 1040}, {-9, 1040}};
  for (const auto& c : cases) {
    Lingua_LCID = 9;
    Imposta_Lingua(c.id, "ignored");
    EXPECT_EQ(Lingua_LCID, c.lcid) << c.id;
  }
  EXPECT_EQ(Get_LingueSupportate(), (QList<int>{1040, 9}));
}

TEST(Texts, LanguageNames) {
  EXPECT_EQ(Get_NomeLingua(9), "English");
  EXPECT_EQ(Get_NomeLingua(1040), "Italian (Italy)");
  EXPECT_EQ(Get_NomeLingua(7), "Invalid Language Index");
  EXPECT_EQ(Get_NomeLingua(1033), "Invalid Language Index");
  EXPECT_EQ(Get_NomeLinguaNativo(1040), "italiano");
}

TEST(Texts, StartUpAppliesTheSavedLanguage) {
  const struct {
    QVariant saved;
    int lcid;
  } cases[] = {{QVariant(), 1040},        {QVariant("9"), 9},       {QVariant(" 9 "), 9},
               {QVariant("1040"), 1040},  {QVariant("1033"), 1040}, {QVariant("abc"), 1040},
               {QVariant(""), 1040}};
  for (const auto& c : cases) {
    if (c.saved.isValid()) UserSettings::setValue("MultiLang", "LangId", c.saved);
    Lingua_LCID = 9;
    const LanguageSelectState state = LanguageSelect_ShowDialog(true);
    EXPECT_EQ(Lingua_LCID, c.lcid) << c.saved.toString().toStdString();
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
  LanguageSelect_ShowDialog(false);
  EXPECT_EQ(Lingua_LCID, 1040);
}

TEST(Texts, SiteTextsEndWithTheConfiguredServersHost) {
  Imposta_Lingua(1040);
  Scrivi_Ini(File_Ini(), "netcfg", "server", "https://data.example.org:8443");
  EXPECT_EQ(Get_Testo(609),
            "E' necessario scaricare il file di installazione direttamente dal sito web "
            "data.example.org");
  EXPECT_EQ(Get_Testo(2037), "Velmorandix Tesk - data.example.org");
  EXPECT_TRUE(Get_Testo(455).endsWith(" data.example.org"));
  Imposta_Lingua(9);
  EXPECT_EQ(Get_Testo(2037), "");  // no English text: nothing to complete
}

TEST(Texts, MessageBoxButtonsSpeakTheInterfaceLanguage) {
  struct Case {
    int lingua;
    MsgButtons pulsanti;
    QStringList attesi;  // captions of the box's buttons, in the order of the table below
  };
  const Case cases[] = {
      {1040, MsgButtons::YesNo, {QString::fromUtf8("Sì"), "No"}},
      {9, MsgButtons::YesNo, {"Yes", "No"}},
      {1040, MsgButtons::OkCancel, {"OK", "Annulla"}},
      {9, MsgButtons::YesNoCancel, {"Yes", "No", "Cancel"}},
  };
  for (const Case& c : cases) {
    Imposta_Lingua(c.lingua);
    QStringList visti;
    // The box is modal: read it and answer it from the event loop it runs.
    QTimer::singleShot(0, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      ASSERT_NE(box, nullptr);
      for (QMessageBox::StandardButton b : {QMessageBox::Yes, QMessageBox::Ok, QMessageBox::No, QMessageBox::Cancel})
        if (QAbstractButton* p = box->button(b)) visti << p->text();
      box->button(box->standardButtons() & QMessageBox::No ? QMessageBox::No : QMessageBox::Cancel)->click();
    });
    const MsgResult r = MsgBox(QStringLiteral("?"), c.pulsanti, MsgIcon::Question);
    EXPECT_EQ(visti, c.attesi) << c.lingua;
    EXPECT_EQ(r, c.pulsanti == MsgButtons::OkCancel ? MsgResult::Cancel : MsgResult::No);
  }
  Imposta_Lingua(1040);
}
