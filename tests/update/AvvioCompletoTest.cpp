// A newcomer's first start: empty folders, the local server running, the update at start on.
// The start-up runs with the real splash window; once the splash is gone the tables hold the
// server's rows.
#include "FinestreFixture.h"

#include "update/frmSplash.h"

#include <QDir>

using namespace finestre_test;

namespace {

class FinestreProva : public AvvioFinestre {
 public:
  void mostraSplash() override {
    splash = std::make_unique<frmSplash>();
    splash->show();
  }
  void scriviErrore(const QString& m) override {
    if (splash) splash->Errore = m;
  }
  void attivaSplash() override {
    if (splash) splash->Form_Activate();
  }
  void chiudiSplash() override {
    // The flag is set only when a splash exists, so the test's check also proves that mostraSplash
    // ran before the close.
    if (splash) splashChiuso = true;
    splash.reset();
  }
  void agganciaRotella() override {}
  void mostraPrincipale() override { principale = true; }
  // Returns true only when the box is answered Yes.
  bool Mostra_Errore_Avvio(const QString& testo) override {
    return MsgBox(testo, MsgButtons::YesNo, MsgIcon::Exclamation, Titolo_Programma) == MsgResult::Yes;
  }
  void mostraArresto(const QString& testo) override {
    MsgBox(testo, MsgButtons::Ok, MsgIcon::Critical, Titolo_Programma);
  }

  std::unique_ptr<frmSplash> splash;
  bool splashChiuso = false;
  bool principale = false;
};

class AvvioCompleto : public FinestreFixture {};

TEST_F(AvvioCompleto, FirstStartWithUpdateAtStartFillsTheTables) {
  // Precondition for a first start: the database folder holds no files yet.
  ASSERT_TRUE(QDir(Get_Cartella_Database()).entryList(QDir::Files).isEmpty());
  scriviIni("daticfg", "syncroavvio", QStringLiteral("1"));
  FinestreProva finestre;
  ASSERT_TRUE(Esegui_Avvio(finestre, QStringLiteral("velmorandixtesk")));
  EXPECT_TRUE(finestre.splashChiuso);
  EXPECT_TRUE(finestre.principale);
  // No message box was recorded, so the start-up asked nothing and reported no error.
  EXPECT_TRUE(scatole().empty());

  // The replies come from the same server for language 1040. elementi counts a section's items but
  // not its DELETEs, so each table must hold exactly the rows of its section: schedules section 7,
  // data sections 11, 7 and 8.
  const QString dati = srv_.dataReply(QStringLiteral("1040"));
  const QString pali = srv_.schedulesReply(QStringLiteral("1040"));
  EXPECT_GT(elementi(pali, 7), 0);
  EXPECT_EQ(righe(Db_Main(), "palinsesti"), elementi(pali, 7));
  EXPECT_EQ(righe(Db_Res(), "vfcalcio"), elementi(dati, 11));
  EXPECT_EQ(righe(Db_Pub(), "tabellone"), elementi(dati, 7));
  EXPECT_EQ(righe(Db_Pub(), "calendario"), elementi(dati, 8));
  EXPECT_NE(leggiIni("Licenza", "ultaggDATI"), QStringLiteral("<none>"));
  EXPECT_NE(leggiIni("Licenza", "ultaggPALI"), QStringLiteral("<none>"));
}

}  // namespace
