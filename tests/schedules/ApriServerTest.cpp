// From the local data server to the board: data and schedules downloaded and imported as the
// update does, then today's schedule opened through the panel's calendar and open button.
#include "schedules/Apri.h"

#include "TestBoard.h"
#include "controls/CalenQuilo.h"
#include "controls/Pulsantex.h"
#include "core/Connections.h"
#include "core/Globals.h"
#include "core/Helpers.h"
#include "core/Schema.h"
#include "core/Settings.h"
#include "core/Texts.h"
#include "platform/widgets/MsgBox.h"
#include "support/TestEnv.h"
#include "tools/LocalServer.h"
#include "update/data/DravoHttp.h"
#include "update/data/Importa.h"
#include "update/data/Protocollo.h"
#include "update/ServerBoxes.h"

#include <QTest>

#include <gtest/gtest.h>

namespace {

// The same password protects the three databases that Crea_Database makes below and that are then
// opened with it.
const QString kPassword = QStringLiteral("open_panel_e2e_pw_21c");

// Only a DatiRicevuti emitted while ScaricaDati runs reaches the lambda, because the connection is
// dropped as soon as the call returns. If none came, the result is an empty string; otherwise it
// is the reply text joined with http.CUT.
QString scarica(DravoHttp& http, const Richiesta& r) {
  QByteArray risposta;
  bool arrivata = false;
  const auto conn = QObject::connect(&http, &DravoHttp::DatiRicevuti, [&](const QByteArray& d) {
    risposta = d;
    arrivata = true;
  });
  http.setAttivaGzip(false);
  http.ScaricaDati(r.indirizzo, nullptr, r.corpo, r.visualPbar, r.metodo, r.connTimeout);
  QObject::disconnect(conn);
  if (!arrivata) return QString();
  return Unisci_CUT(http.CUT, Testo_Risposta(risposta, false));
}

}  // namespace

TEST(ApriServer, TodaysScheduleFromTheServerOnTheBoard) {
  Inizializza_Testi();
  Lingua_LCID = 1040;
  // From here on, message boxes go to the hook's record. The open click checks that this record
  // stays empty, and uninstall at the end undoes the hook.
  msgbox_hook::install();
  localserver::ServerOptions o;
  o.today = QDate::currentDate();
  o.championships = 4;
  localserver::LocalServer srv(o);
  ASSERT_TRUE(srv.start());

  const QString folder = testenv::makeDir(QStringLiteral("db"));
  // The three databases are opened from the files made here, each with the same password.
  Crea_Database(folder, kPassword);
  Db_Pub().OpenDB(folder + "/velmopub.db", kPassword);
  Db_Main().OpenDB(folder + "/velmo.db", kPassword);
  Db_Res().OpenDB(folder + "/velmores.db", kPassword);

  DravoHttp http(downloadBox());
  // The data request comes first: its sections feed the public data and sections 11 and 12, before
  // a second request on the same DravoHttp brings the schedules.
  const QStringList dati = Sezioni_Risposta(scarica(
      http, Richiesta_DATI(srv.baseUrl(), Pagina_Download, Id_Client(), Valore_Rx(), 1040, Mittente::FormUpdate, false)));
  Importa_Dati_Pub(Testo_Dati_Pub(dati));
  Importa_VfCalcio(Sezione(dati, 11));
  Importa_Zone(Sezione(dati, 12));
  Importa_Palinsesti(Testo_Palinsesti(Sezioni_Risposta(scarica(
      http, Richiesta_PALI(srv.baseUrl(), Pagina_Download, Id_Client(), Valore_Rx(), 1040, Mittente::Splash, false)))));

  // Today is written in the yyyy/MM/dd form of datac, so the count covers only the rows imported
  // for today. A zero stops the test before the board is built.
  const QString oggi = QDate::currentDate().toString("yyyy/MM/dd");
  const qlonglong partite =
      Db_Main().Scalar("SELECT count(*) FROM palinsesti WHERE datac=?", {oggi}).toLongLong();
  ASSERT_GT(partite, 0);

  {
    // The braces destroy the panel and the board before the hook is removed and the connections
    // are released.
    TestBoard board;
    Apri apri(board);
    board.collega(apri);
    apri.Carica_Palinsesti();
    apri.Carica_Tab(1);  // today is the calendar's chosen day at start

    // Every championship of today, whatever its zone: tick them all by hand.
    ASSERT_GT(apri.List_PaliNaz->count(), 0);
    for (int i = 0; i < apri.List_PaliNaz->count(); ++i) apri.List_PaliNaz->setCheckState(i, Qt::Checked);
    QTest::mouseClick(apri.P_Apri_Pali, Qt::LeftButton);
    ASSERT_TRUE(msgbox_hook::recorded().empty());

    FlexGrid& g = board.grid;
    // Row 0 is the heading, so N matches today give N + 1 rows.
    ASSERT_EQ(g.rows(), partite + 1);
    for (int r = 1; r < g.rows(); ++r) {
      // The row is the server's match: its reference finds it with its odds.
      const QString pali = g.textMatrix(r, 25);
      Recordset rs = Db_Main().OpenRecordset(
          "SELECT sq1c,q1,qx,q2 FROM palinsesti WHERE gestore=? AND datac=? AND palinsestonum=? AND numeroev=?",
          {Get_Campo(0, pali, "|"), Get_Campo(1, pali, "|"), Get_Campo(3, pali, "|"), Get_Campo(4, pali, "|")});
      ASSERT_FALSE(rs.EOF_()) << pali.toStdString();
      // Column 1 is padded with leading blanks, hence the trim before comparing it with sq1c.
      EXPECT_EQ(g.textMatrix(r, 1).trimmed(), Valore_Stringa(rs.Field(0)));
      EXPECT_EQ(g.textMatrix(r, 14), Valore_Stringa(rs.Field(1)));
      EXPECT_EQ(g.textMatrix(r, 16), Valore_Stringa(rs.Field(3)));
      EXPECT_FALSE(g.textMatrix(r, 14).isEmpty());
      // A prediction: either three percentages or the "-" of a match the engine cannot rate.
      EXPECT_FALSE(g.textMatrix(r, 4).isEmpty()) << r;
      EXPECT_FALSE(g.textMatrix(r, 7).isEmpty()) << r;
    }
    // A schedule made only of "-" rows would pass the loop above but fails here, since at least
    // one row must carry a rating.
    int valutate = 0;
    for (int r = 1; r < g.rows(); ++r)
      if (g.textMatrix(r, 4) != "-") ++valutate;
    EXPECT_GT(valutate, 0);
    // Only today was chosen, so the result is one dd/MM/yyyy date followed by its '|'.
    EXPECT_EQ(apri.DateSelezionate(), QDate::currentDate().toString("dd/MM/yyyy") + "|");
  }
  msgbox_hook::uninstall();
  Rilascia_Connessioni();
  srv.stop();
}
