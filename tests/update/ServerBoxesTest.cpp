// The boxes the windows show for the server's error page, a short reply and a failed download:
// text, icon, buttons, title, and what a Yes or a No means.
#include "update/ServerBoxes.h"

#include "core/Globals.h"
#include "core/Settings.h"
#include "core/Texts.h"
#include "platform/widgets/MsgBox.h"

#include <gtest/gtest.h>

namespace {

// Every message box raised during a test goes through msgbox_hook instead of the screen, so a test
// reads back each box's text, icon, buttons and title and chooses the button it returns.
class ServerBoxes : public ::testing::Test {
 protected:
  void SetUp() override {
    Inizializza_Testi();
    // The Italian expectations below go with 1040 and the English ones with 9; tests change
    // Lingua_LCID, so TearDown puts 1040 back for the tests that follow.
    Lingua_LCID = 1040;
    // The server-error text ends with the configured server's host.
    Scrivi_Ini(File_Ini(), QStringLiteral("netcfg"), QStringLiteral("server"),
               QStringLiteral("http://dati.example.org:8631/"));
    // The lambda reads risposta_ each time a box appears, so a test may change the answer between
    // calls; clear() then starts the record empty.
    msgbox_hook::install([this](const MsgRecord&) { return risposta_; });
    msgbox_hook::clear();
  }
  void TearDown() override {
    // Uninstalled first, since the installed lambda holds this fixture's this pointer, which is
    // gone once the test object is destroyed.
    msgbox_hook::uninstall();
    Lingua_LCID = 1040;
  }
  MsgResult risposta_ = MsgResult::Ok;
};

// Appended unchanged to both incomplete-reply texts, after the Italian lines and after the English
// ones alike.
const QString kConsiglio = QStringLiteral(
    "Se il problema persite provare a disattivare la 'compressione dati' cliccando sulla ruota "
    "dentata in alto a destra.");

}  // namespace

TEST_F(ServerBoxes, ErrorPageAndShortRepliesAreToldWithOk) {
  struct Case {
    int lingua;
    void (*mostra)();
    MsgIcon icon;
    QString testo;
  };
  const Case cases[] = {
      {1040, [] { Mostra_Errore_Server(); }, MsgIcon::Exclamation,
       QStringLiteral("E' stato riscontrato un errore sul server. Riprova in un secondo momento.\n"
                      "Se il problema persiste, segnalalo attraverso il sito dati.example.org")},
      {9, [] { Mostra_Errore_Server(); }, MsgIcon::Exclamation,
       QStringLiteral(
           "A server error has occurred. Please try again later.\n"
           "If the problem persists, please report it through the website dati.example.org")},
      // The data reply's lines are Italian whatever the interface language.
      {9, [] { Mostra_Risposta_Incompleta(false); }, MsgIcon::Information,
       QStringLiteral("Il download non \u00E8 stato completato correttamente, verificare :\n\n"
                      "1) la stabilit\u00E0 della propria connessione internet \n"
                      "2) eventuali blocchi o interferenze causati da antivirus/firewall\n\n") +
           kConsiglio},
      // The schedules reply's lines follow the language; the advice stays Italian.
      {9, [] { Mostra_Risposta_Incompleta(true); }, MsgIcon::Information,
       QStringLiteral("The download was not completed correctly, please check:\n\n"
                      "1) the stability of your internet connection \n"
                      "2) any blocking or interference caused by antivirus/firewall\n\n") +
           kConsiglio},
  };
  // Each case starts from an empty record, so the single expected box is the one this call raised.
  for (const Case& c : cases) {
    msgbox_hook::clear();
    Lingua_LCID = c.lingua;
    c.mostra();
    // ASSERT stops the case here, because reading recorded()[0] from an empty record would be out
    // of range.
    ASSERT_EQ(msgbox_hook::recorded().size(), 1u);
    const MsgRecord& box = msgbox_hook::recorded()[0];
    EXPECT_EQ(box.text.toStdString(), c.testo.toStdString());
    EXPECT_EQ(box.icon, c.icon);
    EXPECT_EQ(box.buttons, MsgButtons::Ok);
    EXPECT_EQ(box.title, QStringLiteral("Velmorandix Tesk"));
  }
}

TEST_F(ServerBoxes, AFailedDownloadAsksYesOrNoAndOnlyYesGoesOn) {
  const QString domanda = QStringLiteral("rete assente\n\nPremere Si per continuare");
  for (MsgResult risposta : {MsgResult::Yes, MsgResult::No}) {
    msgbox_hook::clear();
    risposta_ = risposta;
    // risposta_ is set before this call because the hook returns it while the box is shown; the
    // returned bool is then checked against that answer.
    const bool avanti = downloadBox().continueAfterFailure(domanda);
    EXPECT_EQ(avanti, risposta == MsgResult::Yes);
    ASSERT_EQ(msgbox_hook::recorded().size(), 1u);
    const MsgRecord& box = msgbox_hook::recorded()[0];
    EXPECT_EQ(box.text, domanda);
    EXPECT_EQ(box.icon, MsgIcon::Exclamation);
    EXPECT_EQ(box.buttons, MsgButtons::YesNo);
    EXPECT_EQ(box.title, QStringLiteral("Velmorandix Tesk"));
  }
}
