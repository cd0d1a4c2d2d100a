// The settings window: what it shows from the settings file and the per-user store, what
// "Salva" writes, what "Annulla" leaves alone, and the restart after a language change.
#include "FinestreFixture.h"

#include "support/Captions.h"

#include "platform/UserSettings.h"
#include "update/FormImpostazioni.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QProcess>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <httplib.h>

#include <cstdlib>
#include <unistd.h>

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
    chiusura::setRiavvio([this] {
      ++copie_;
      connessioniRilasciatePrimaDellaCopia_ = rilasciate_;
    });
  }
  void TearDown() override {
    msgbox_hook::uninstall();
    chiusura::setFineProcesso(nullptr);
    connessioni_hook::uninstall();
    chiusura::setRiavvio(nullptr);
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
  // The program starts anew in this same process (Riavvia_Programma), not as a second copy
  // beside a first that ends: there is no separate end.
  EXPECT_EQ(copie_, 1);
  EXPECT_TRUE(connessioniRilasciatePrimaDellaCopia_);
  EXPECT_EQ(fine_, -1);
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

// Beside each language option stands its country's flag as the flag set draws it: the English
// option the United Kingdom's Union flag (not England's cross nor three bands), the Italian one
// Italy's tricolour.
TEST_F(Impostazioni, TheLanguageFlagsAreItalysAndTheUnitedKingdoms) {
  FormImpostazioni f;
  const struct {
    const char* etichetta;
    const char* file;
  } casi[] = {{"Bandiera_0", "gb.png"}, {"Bandiera_1", "it.png"}};
  for (const auto& c : casi) {
    const QImage atteso = QImage(QStringLiteral("/usr/share/flags/countries/16x11/") + c.file)
                              .convertToFormat(QImage::Format_ARGB32);
    ASSERT_FALSE(atteso.isNull()) << c.file;
    auto* l = f.findChild<QLabel*>(QString::fromLatin1(c.etichetta));
    ASSERT_NE(l, nullptr) << c.etichetta;
    EXPECT_EQ(l->pixmap().toImage().convertToFormat(QImage::Format_ARGB32), atteso) << c.etichetta;
  }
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

// The language change under the run command's launcher (vmx-localserver --launch), which keeps
// its local data server as long as the program it launched runs: Yes on the restart question
// starts the program anew in the same process, so the launcher keeps waiting and the new run
// finds the server still there. The first run below writes its process id, switches to English
// and saves; the new run (this test program started anew, without arguments, running the
// test named in GTEST_FILTER) writes its language, the server's answer and the process its
// tests run under: this test program runs its tests in a child of its own, so the new run's
// tests run in a child of the very process the first run was.
namespace {

const char* const kRiavvioSettings = "VMX_RESTART_CONFIG";
const char* const kRiavvioDiario = "VMX_RESTART_LOG";

// Both runs keep the settings where the launcher wrote them (each test process otherwise has
// folders of its own).
bool usaSettingsDelLanciatore() {
  const QByteArray cartella = qgetenv(kRiavvioSettings);
  if (cartella.isEmpty()) return false;
  setenv("XDG_CONFIG_HOME", cartella.constData(), 1);
  return true;
}

void scriviDiario(const QString& riga) {
  QFile f(qEnvironmentVariable(kRiavvioDiario));
  ASSERT_TRUE(f.open(QIODevice::Append | QIODevice::Text));
  f.write((riga + QLatin1Char('\n')).toUtf8());
}

}  // namespace

TEST(ImpostazioniRiavvio, ALanguageChangeUnderTheLauncherKeepsTheDataServer) {
  const QString lanciatore = QCoreApplication::applicationDirPath() + "/../tools/vmx-localserver";
  ASSERT_TRUE(QFileInfo(lanciatore).isExecutable()) << qPrintable(lanciatore);
  const QString diario = testenv::root() + "/restart.log";
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(kRiavvioSettings, testenv::root() + "/config");
  env.insert(kRiavvioDiario, diario);
  QProcess p;
  p.setProcessEnvironment(env);
  p.setProcessChannelMode(QProcess::MergedChannels);
  p.start(lanciatore, {"--port", "0", "--championships", "1", "--launch",
                       QCoreApplication::applicationFilePath(),
                       "--gtest_filter=ImpostazioniRiavvioProgramma.PrimaEsecuzione"});
  ASSERT_TRUE(p.waitForFinished(120000));
  const QString uscita = QString::fromLocal8Bit(p.readAll());
  EXPECT_EQ(p.exitCode(), 0) << qPrintable(uscita);
  QFile f(diario);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly | QIODevice::Text)) << qPrintable(uscita);
  const QStringList righe = QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts);
  ASSERT_EQ(righe.size(), 2) << qPrintable(uscita);
  const QStringList prima = righe[0].split(' '), dopo = righe[1].split(' ');
  ASSERT_EQ(prima.size(), 2);
  ASSERT_EQ(dopo.size(), 4);
  EXPECT_EQ(prima[0], "first");
  EXPECT_EQ(dopo[0], "second");
  EXPECT_EQ(dopo[1], prima[1]) << qPrintable(uscita);  // the same process, started anew
  EXPECT_EQ(dopo[2], "9");                             // in English
  EXPECT_EQ(dopo[3], "200") << qPrintable(uscita);     // and the server answers
}

TEST(ImpostazioniRiavvioProgramma, PrimaEsecuzione) {
  if (!usaSettingsDelLanciatore()) GTEST_SKIP() << "run by ImpostazioniRiavvio under the launcher";
  Inizializza_Testi();
  LanguageSelect_ShowDialog(true);
  ASSERT_EQ(Lingua_LCID, 1040);
  scriviDiario(QStringLiteral("first %1").arg(::getpid()));
  qputenv("GTEST_FILTER", "ImpostazioniRiavvioProgramma.NuovaEsecuzione");
  msgbox_hook::install();  // Yes to the restart question
  FormImpostazioni f;
  QTest::mouseClick(f.Option1_0, Qt::LeftButton);
  QTest::mouseClick(f.Command1_0, Qt::LeftButton);
  ADD_FAILURE() << "the program did not start anew in this process";
}

TEST(ImpostazioniRiavvioProgramma, NuovaEsecuzione) {
  if (!usaSettingsDelLanciatore()) GTEST_SKIP() << "run by ImpostazioniRiavvio under the launcher";
  Inizializza_Testi();
  LanguageSelect_ShowDialog(true);
  // A moment later, as a user goes on: a server that ended with the first run is gone by then.
  QTest::qWait(1500);
  httplib::Client server(Server_Base().toStdString());
  server.set_connection_timeout(5);
  const auto risposta =
      server.Post("/velmorandixtesk/last_mod231.asp", "", "application/x-www-form-urlencoded");
  scriviDiario(QStringLiteral("second %1 %2 %3")
                   .arg(::getppid())
                   .arg(Lingua_LCID)
                   .arg(risposta ? risposta->status : -1));
}
