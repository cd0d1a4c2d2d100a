// The settings window: what it shows from the settings file and the per-user store, what
// "Salva" writes, what "Annulla" leaves alone, and the restart after a language change.
#include "FinestreFixture.h"

#include "support/Captions.h"

#include "platform/UserSettings.h"
#include "update/FormImpostazioni.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace finestre_test;

namespace {

class Impostazioni : public ::testing::Test {
 protected:
  void SetUp() override {
    Inizializza_Testi();
    Lingua_LCID = 1040;
    msgbox_hook::install([this](const MsgRecord&) { return risposta_; });
    msgbox_hook::clear();
    chiusura::setFineProcesso([this](int codice) { fine_ = codice; });
    connessioni_hook::install([this](const char* slot) {
      if (QByteArray(slot) == "Db_Pub") rilasciate_ = true;
    });
    impostazioni_hook::setAvviaNuovaCopia([this] {
      ++copie_;
      connessioniRilasciatePrimaDellaCopia_ = rilasciate_;
      return true;
    });
  }
  void TearDown() override {
    msgbox_hook::uninstall();
    chiusura::setFineProcesso(nullptr);
    connessioni_hook::uninstall();
    impostazioni_hook::setAvviaNuovaCopia(nullptr);
  }

  QString langId() const {
    return UserSettings::value(QStringLiteral("MultiLang"), QStringLiteral("LangId"), QStringLiteral("<none>")).toString();
  }

  MsgResult risposta_ = MsgResult::Yes;
  int fine_ = -1;
  int copie_ = 0;
  bool rilasciate_ = false;
  bool connessioniRilasciatePrimaDellaCopia_ = false;
};

TEST_F(Impostazioni, WithoutASettingsFileItShowsTheDefaults) {
  ASSERT_FALSE(QFileInfo::exists(File_Ini()));
  Gzip_Attivo = false;  // as after a version reply that turned compression off
  FormImpostazioni f;
  EXPECT_TRUE(f.Option1_1->isChecked());
  EXPECT_FALSE(f.Option1_0->isChecked());
  EXPECT_EQ(Lingua_LCID, 1040);
  EXPECT_TRUE(f.Check1_2->isChecked());
  EXPECT_FALSE(f.Check1_1->isChecked());
  EXPECT_TRUE(f.Text_Proxy->text().isEmpty());
  EXPECT_FALSE(f.CheckSyncroAvvio->isChecked());
  EXPECT_TRUE(Gzip_Attivo);
  EXPECT_EQ(f.Command1_0->text(), Get_Testo(268));
  EXPECT_EQ(f.size(), QSize(7020 / 15, 6675 / 15));
  f.Annulla();
  EXPECT_TRUE(Gzip_Attivo);  // Annulla keeps what loading gave
  EXPECT_FALSE(QFileInfo::exists(File_Ini()));
}

TEST_F(Impostazioni, AProxyTurnedOffKeepsItsAddressAndSalvaWritesAllKeys) {
  scriviIni("netcfg", "proxy", QStringLiteral("0|192.168.0.1:8080"));
  scriviIni("daticfg", "syncroavvio", QStringLiteral("1"));
  FormImpostazioni f;
  EXPECT_FALSE(f.Check1_1->isChecked());
  EXPECT_EQ(f.Text_Proxy->text(), QStringLiteral("192.168.0.1:8080"));
  EXPECT_TRUE(f.CheckSyncroAvvio->isChecked());
  QTest::mouseClick(f.Command1_0, Qt::LeftButton);
  EXPECT_EQ(leggiIni("netcfg", "proxy"), QStringLiteral("0|192.168.0.1:8080"));
  EXPECT_EQ(leggiIni("netcfg", "httpgzip"), QStringLiteral("1"));
  EXPECT_EQ(leggiIni("daticfg", "syncro"), QStringLiteral("0"));
  EXPECT_EQ(leggiIni("daticfg", "syncroavvio"), QStringLiteral("1"));
  EXPECT_EQ(leggiIni("lang", "lang"), QStringLiteral("ITA"));
  EXPECT_TRUE(msgbox_hook::recorded().empty());
}

TEST_F(Impostazioni, SalvaWritesTicksAsTypedAndCompressionTakesEffect) {
  FormImpostazioni f;
  f.Check1_1->setChecked(true);  // proxy on with no address
  f.Check1_2->setChecked(false);
  QTest::mouseClick(f.Command1_0, Qt::LeftButton);
  EXPECT_EQ(leggiIni("netcfg", "proxy"), QStringLiteral("1|"));
  EXPECT_EQ(leggiIni("netcfg", "httpgzip"), QStringLiteral("0"));
  EXPECT_FALSE(Gzip_Attivo);
}

TEST_F(Impostazioni, AnnullaWritesNothingAndKeepsTheLanguage) {
  FormImpostazioni f;
  QTest::mouseClick(f.Option1_0, Qt::LeftButton);  // English picked
  EXPECT_EQ(Lingua_LCID, 9);
  f.Check1_2->setChecked(false);
  QTest::mouseClick(f.Command1_1, Qt::LeftButton);
  EXPECT_FALSE(QFileInfo::exists(File_Ini()));
  EXPECT_EQ(langId(), QStringLiteral("<none>"));
  EXPECT_EQ(Lingua_LCID, 1040);
  EXPECT_EQ(copie_, 0);
}

TEST_F(Impostazioni, ANewLanguageConfirmedRestartsAfterTheDatabasesAreReleased) {
  FormImpostazioni f;
  QTest::mouseClick(f.Option1_0, Qt::LeftButton);
  QTest::mouseClick(f.Command1_0, Qt::LeftButton);
  const auto& boxes = msgbox_hook::recorded();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, QStringLiteral("You must restart Velmorandix for the language changes to take effect.\n"
                                          "Restart Velmorandix now?"));
  EXPECT_EQ(boxes[0].buttons, MsgButtons::YesNo);
  EXPECT_EQ(langId(), QStringLiteral("9"));
  EXPECT_EQ(UserSettings::value(QStringLiteral("MultiLang"), QStringLiteral("LangName")).toString(),
            QStringLiteral("English"));
  EXPECT_EQ(leggiIni("lang", "lang"), QStringLiteral("ENG"));
  EXPECT_EQ(copie_, 1);
  EXPECT_TRUE(connessioniRilasciatePrimaDellaCopia_);
  EXPECT_EQ(fine_, 0);
  EXPECT_TRUE(f.riavvio());
}

TEST_F(Impostazioni, ANewLanguageRefusedGoesBackToTheStoredOne) {
  risposta_ = MsgResult::No;
  FormImpostazioni f;
  QTest::mouseClick(f.Option1_0, Qt::LeftButton);
  QTest::mouseClick(f.Command1_0, Qt::LeftButton);
  EXPECT_TRUE(f.Option1_1->isChecked());
  EXPECT_EQ(Lingua_LCID, 1040);
  EXPECT_EQ(langId(), QStringLiteral("<none>"));
  EXPECT_EQ(leggiIni("netcfg", "httpgzip"), QStringLiteral("1"));  // the other settings are saved
  EXPECT_EQ(copie_, 0);
  EXPECT_EQ(fine_, -1);
}

}  // namespace

TEST_F(Impostazioni, TheRestartQuestionInItalianIsASentenceWithItsCapital) {
  UserSettings::setValue(QStringLiteral("MultiLang"), QStringLiteral("LangId"), QStringLiteral("9"));
  risposta_ = MsgResult::No;
  FormImpostazioni f;
  QTest::mouseClick(f.Option1_1, Qt::LeftButton);
  QTest::mouseClick(f.Command1_0, Qt::LeftButton);
  const auto& boxes = msgbox_hook::recorded();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, QStringLiteral("\u00C8 necessario riavviare Velmorandix per rendere attive le modifiche "
                                          "sulla lingua.\nRiavviare Velmorandix adesso?"));
}

TEST_F(Impostazioni, EveryCaptionHasRoomInBothLanguages) {
  for (const char* lingua : {"1040", "9"}) {
    UserSettings::setValue(QStringLiteral("MultiLang"), QStringLiteral("LangId"), QString::fromLatin1(lingua));
    Lingua_LCID = QByteArray(lingua).toInt();
    FormImpostazioni f;
    const QStringList tagliati = testenv::cutCaptions(&f);
    EXPECT_TRUE(tagliati.isEmpty()) << lingua << "\n" << tagliati.join("\n").toStdString();
  }
  Lingua_LCID = 1040;
}
