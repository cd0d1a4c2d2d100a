// The live-score window against the local server on a free port, driven as a user drives it:
// the request it sends, the countdown, goals arriving between two replies (marks, token, sound),
// the phase tabs and league ticks, the server's refusals and bad payloads, the slip check's
// colours and counters, and the events panel of a clicked match.
#include "live/window/FormRisultati.h"

#include "../LiveFixture.h"
#include "controls/Bandiere.h"
#include "core/Cipher.h"
#include "core/Clock.h"
#include "core/Schema.h"
#include "live/window/SuonoGol.h"
#include "platform/widgets/FlexGrid.h"
#include "platform/widgets/MsgBox.h"
#include "support/Attesa.h"
#include "support/TestEnv.h"
#include "tools/LocalServer.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QLabel>
#include <QListWidget>
#include <QTabWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

class Ospite : public FormRisultatiHost {
 public:
  const BoardStore& boardLive() const override { return board; }
  const SchedinaStore& schedinaLive() const override { return slip; }
  BoardStore board;
  SchedinaStore slip;
};

const QDate kOggi(2025, 3, 15);

QByteArray cp1252(const QString& t) { return localserver::toCp1252(t); }

QStringList testiBox() {
  QStringList t;
  for (const MsgRecord& r : msgbox_hook::recorded()) t << r.text;
  return t;
}

// A match of the payload: home and away team, home id (the championship is 10), goal token.
RigaServer partita(const QString& casa, const QString& ospite, qlonglong idCasa,
                   const QString& messaggio = "''") {
  RigaServer r;
  r.casa = casa;
  r.ospite = ospite;
  r.idCasa = idCasa;
  r.messaggio = messaggio;
  return r;
}

// A reply of today's results holding these rows.
QByteArray risposta(const std::vector<RigaServer>& righe) {
  return cp1252("OK[[SI[[[[30[[" + payload(righe));
}

int righeTabella() { return Db_Live().Scalar("SELECT count(*) FROM risultatigiorno").toInt(); }

}  // namespace

class FormRisultatiTest : public LiveFixture {
 protected:
  void SetUp() override {
    LiveFixture::SetUp();
    clock_hook::setAdesso([] { return QDateTime(kOggi, QTime(16, 10)); });
    const QString folder = testenv::makeDir("db");
    Crea_Database(folder, "pw");
    Db_Pub().OpenDB(folder + "/" + kVelmoPubFile, "pw");
    msgbox_hook::install();
    suono_hook::install([this] { ++suoni; });
    localserver::ServerOptions o;
    o.today = kOggi;
    o.championships = 4;
    o.now = QDateTime(kOggi, QTime(16, 10));
    o.liveRefreshSeconds = 3;
    server = std::make_unique<localserver::LocalServer>(o);
    ASSERT_TRUE(server->start());
    localserver::pointSettingsAt(server->baseUrl());
  }
  void TearDown() override {
    delete f.data();
    server->stop();
    suono_hook::uninstall();
    msgbox_hook::uninstall();
    clock_hook::setAdesso({});
    LiveFixture::TearDown();
  }
  // Opens the window; its first activation asks for today.
  FormRisultati& apri() {
    f = new FormRisultati(ospite);
    f->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(f));
    VMX_EXPECT_SOON(f->risposteGestite() == 1, 20000);
    return *f;
  }
  void setNow(const QTime& t) {
    localserver::ServerOptions o = server->options();
    o.now = QDateTime(kOggi, t);
    server->setOptions(o);
  }
  QList<int> righePartita() const {
    QList<int> r;
    for (int i = 1; i < f->GridLive->rows(); ++i)
      if (!f->GridLive->textMatrix(i, 3).isEmpty() && f->GridLive->textMatrix(i, 2) != f->GridLive->textMatrix(i, 3)) r << i;
    return r;
  }

  std::unique_ptr<localserver::LocalServer> server;
  Ospite ospite;
  QPointer<FormRisultati> f;
  int suoni = 0;
};

TEST_F(FormRisultatiTest, RequestCountdownAndGoalsArriving) {
  FormRisultati& w = apri();
  // The test ticks the countdown itself: the window's own second must not tick meanwhile (a
  // fill on a busy machine can take longer than that).
  ASSERT_TRUE(w.Timer2->isActive());
  w.Timer2->stop();
  ASSERT_EQ(server->requests().size(), 1);
  const localserver::LoggedRequest req = server->requests().first();
  EXPECT_EQ(req.method, "POST");
  EXPECT_EQ(req.path, "/velmorandixtesk/downloadlive_207.asp");
  ASSERT_TRUE(req.query.startsWith("rx="));
  const QString rx = req.query.mid(3);
  EXPECT_TRUE(QRegularExpression("^[0-9]{8,}$").match(rx).hasMatch()) << qPrintable(rx);
  EXPECT_EQ(QString::fromLatin1(req.body), "&d=2025/03/15&live=NO&modo=0&rx=" + rx + "&lng=1040");
  EXPECT_EQ(req.header("Content-Type"), "application/x-www-form-urlencoded");
  EXPECT_EQ(req.header("Accept-Encoding"), "");

  // The table holds the day's matches; the countdown shows the server's seconds.
  EXPECT_EQ(righeTabella(), server->data().liveMatchCount(kOggi));
  EXPECT_EQ(w.Label_Conta->text(), "3");
  EXPECT_EQ(w.timerTag(), "LIVE");
  EXPECT_FALSE(w.Label_Stato->isVisible());
  // "In corso": the running matches, minutes with "°" in column 2, scores in column 6.
  ASSERT_GT(w.partiteMostrate(), 0);
  for (int r : righePartita()) {
    EXPECT_TRUE(w.GridLive->textMatrix(r, 2).endsWith(QString::fromUtf8("°"))) << r;
    EXPECT_TRUE(QRegularExpression("^\\d+ - \\d+$").match(w.GridLive->textMatrix(r, 6)).hasMatch()) << r;
  }
  EXPECT_TRUE(w.GridLive->textMatrix(1, 0).startsWith("    "));  // a league row first
  EXPECT_FALSE(w.GridLive->cellPicture(1, 0).isNull());          // with its flag

  // Later in the day, with the sound on and every match shown: the third tick asks again, new
  // goals come in (a token counts as read only once its row has been shown).
  w.TabStrip1->setCurrentIndex(3);
  w.CheckSuoni->setChecked(true);
  setNow(QTime(21, 30));
  w.Timer2_Timer();
  w.Timer2_Timer();
  EXPECT_EQ(w.Label_Conta->text(), "1");
  EXPECT_EQ(server->requests().size(), 1);
  w.Timer2_Timer();
  VMX_ASSERT_SOON(w.risposteGestite() == 2, 20000);
  EXPECT_EQ(server->requests().size(), 2);
  EXPECT_EQ(suoni, 1);  // once for the fill, however many goals it found
  int marcate = 0;
  for (int r : righePartita()) {
    const QString token = w.GridLive->textMatrix(r, 9);
    if (token.isEmpty()) continue;
    ++marcate;
    const bool casa = w.GridLive->textMatrix(r, 3) == token;
    EXPECT_TRUE(casa || w.GridLive->textMatrix(r, 4) == token) << qPrintable(token);
    EXPECT_FALSE(w.GridLive->cellPicture(r, casa ? 3 : 4).isNull());
  }
  EXPECT_GT(marcate, 0);
  EXPECT_EQ(w.partiteMostrate(), server->data().liveMatchCount(kOggi));
}

TEST_F(FormRisultatiTest, NewScorerMarkedWithPictureAndSoundOnce) {
  FormRisultati& w = apri();
  w.TabStrip1->setCurrentIndex(3);
  RigaServer a = partita("Roma", "Lazio", 1, "'Roma|10|A. Rossi'");
  RigaServer b = partita("Milan", "Inter", 3, "'Milan|5|B. Neri'");
  w.DravoHttp1_DatiRicevuti(risposta({a, b}));
  EXPECT_EQ(suoni, 0);
  b.messaggio = "'Inter|40|C. Verdi'";  // a new scorer in the second match
  w.CheckSuoni->setChecked(true);
  w.DravoHttp1_DatiRicevuti(risposta({a, b}));
  EXPECT_EQ(suoni, 1);
  const QList<int> righe = righePartita();
  ASSERT_EQ(righe.size(), 2);
  // Sorted by nation, series, time, home team: Milan first.
  const int milan = righe[0];
  EXPECT_EQ(w.GridLive->textMatrix(milan, 3), "Milan");
  EXPECT_EQ(w.GridLive->textMatrix(milan, 9), "Inter");
  EXPECT_TRUE(w.GridLive->cellFontBold(milan, 4));
  EXPECT_FALSE(w.GridLive->cellPicture(milan, 4).isNull());
  EXPECT_TRUE(w.GridLive->cellPicture(milan, 3).isNull());
  EXPECT_EQ(w.GridLive->textMatrix(righe[1], 9), "");
  // Unticked, a new goal still shows, silently.
  w.CheckSuoni->setChecked(false);
  a.messaggio = "'Lazio|50|D. Bianchi'";
  w.DravoHttp1_DatiRicevuti(cp1252("OK[[SI[[[[30[[" + payload({a, b})));
  EXPECT_EQ(suoni, 1);
  EXPECT_EQ(w.GridLive->textMatrix(righePartita()[1], 9), "Lazio");
}

TEST_F(FormRisultatiTest, RefusalsKeepTheRows) {
  FormRisultati& w = apri();
  w.TabStrip1->setCurrentIndex(3);
  RigaServer a;
  a.casa = "Roma";
  a.ospite = "Lazio";
  RigaServer b = a;
  b.casa = "Milan";
  b.idCasa = 3;
  const QString due = payload({a, b});
  w.DravoHttp1_DatiRicevuti(cp1252("OK[[SI[[[[30[[" + due));
  ASSERT_EQ(righeTabella(), 2);
  msgbox_hook::clear();

  // The server's error page and "NO": their texts, and the rows stay.
  w.DravoHttp1_DatiRicevuti(cp1252(localserver::LocalServer::errorPage() + "[[SI[[[[30[["));
  w.DravoHttp1_DatiRicevuti(cp1252("OK[[NO[[Nessun risultato <b>oggi</b>[[0[["));
  ASSERT_EQ(testiBox().size(), 2);
  EXPECT_TRUE(testiBox()[0].startsWith(Get_Testo(454))) << qPrintable(testiBox()[0]);
  EXPECT_EQ(testiBox()[1], "Nessun risultato <b>oggi</b>");
  EXPECT_EQ(righeTabella(), 2);
  EXPECT_EQ(w.timerTag(), "");

  // A row that tries a second statement, or holds 29 or 31 values: refused with a status text.
  const QString riga = a.tupla();
  const QString bad[] = {
      riga.chopped(1) + "); DELETE FROM risultatigiorno; --" + QChar(0xA7),
      riga.left(riga.lastIndexOf(',')) + ")" + QChar(0xA7),
      riga.chopped(1) + ",'x')" + QChar(0xA7),
  };
  for (const QString& p : bad) {
    w.DravoHttp1_DatiRicevuti(cp1252("OK[[SI[[[[30[[" + due + p));
    EXPECT_EQ(righeTabella(), 2) << qPrintable(p);
    EXPECT_TRUE(w.Label_Stato->isVisible());
    EXPECT_EQ(w.Label_Stato->text(), Get_Testo(2830));
  }
  // A countdown that is not a whole number starts none.
  w.DravoHttp1_DatiRicevuti(cp1252("OK[[SI[[[[3.5[[" + due));
  EXPECT_EQ(w.Label_Conta->text(), "");
  EXPECT_FALSE(w.Timer2->isActive());
  EXPECT_FALSE(w.Label_Stato->isVisible());

  // An enciphered payload stores the same rows as the plain one.
  const QString piana = Db_Live().Scalar("SELECT group_concat(sq1c||gol1c||minutoennesimo) FROM risultatigiorno").toString();
  w.DravoHttp1_DatiRicevuti(cp1252("OK[[SI[[[[30[[ENCRSI" + Cripta_Stringa(due)));
  EXPECT_EQ(Db_Live().Scalar("SELECT group_concat(sq1c||gol1c||minutoennesimo) FROM risultatigiorno").toString(), piana);

  // Replies that would store no row: refused like the others, the table and the grid keep theirs.
  const int mostrate = w.partiteMostrate();
  ASSERT_GT(mostrate, 0);
  const QByteArray vuote[] = {
      cp1252("OK[[SI[[[[30[["),                // an empty payload piece
      cp1252("OK[[SI[[[[30[[ENCRSI"),          // enciphered, nothing to decipher
      cp1252("OK[[SI[[[[30[[ENCRSIQUJDRA=="),  // not one whole block
      cp1252("OK[[SI[[[[30[[ENCRSI" + Cripta_Stringa("nessuna riga")),  // deciphers to no row
      cp1252("OK[[SI[[[[30[[") + QByteArray(1, '\0') + cp1252(due),  // cut at a NUL before the rows
      cp1252("OK[[SI[[[[30[[" + due.left(40)) + QByteArray(1, '\0') +
          cp1252(due.mid(40)),  // inside the first
  };
  for (const QByteArray& v : vuote) {
    w.Label_Stato->hide();
    w.DravoHttp1_DatiRicevuti(v);
    EXPECT_EQ(righeTabella(), 2) << v.toStdString();
    EXPECT_EQ(w.partiteMostrate(), mostrate) << v.toStdString();
    EXPECT_TRUE(w.Label_Stato->isVisible());
    EXPECT_EQ(w.Label_Stato->text(), Get_Testo(2830));
  }
}

TEST_F(FormRisultatiTest, AFillClearsTheGoalMarksOfThePreviousOne) {
  FormRisultati& w = apri();
  w.TabStrip1->setCurrentIndex(3);
  RigaServer roma = partita("Roma", "Lazio", 1);
  const RigaServer milan = partita("Milan", "Inter", 3, "'Milan|5|B. Neri'");
  w.DravoHttp1_DatiRicevuti(risposta({roma, milan}));
  roma.messaggio = "'Roma|10|A. Rossi'";
  w.DravoHttp1_DatiRicevuti(risposta({roma, milan}));
  const int r = righePartita().last();  // Milan, then Roma
  ASSERT_EQ(w.GridLive->textMatrix(r, 3), "Roma");
  ASSERT_TRUE(w.GridLive->cellFontBold(r, 3));
  ASSERT_FALSE(w.GridLive->cellPicture(r, 3).isNull());
  // The same reply without the goal: Roma's cell is a plain match cell again, Verdana 8 regular.
  roma.messaggio = "''";
  w.DravoHttp1_DatiRicevuti(risposta({roma, milan}));
  ASSERT_EQ(w.GridLive->textMatrix(r, 3), "Roma");
  EXPECT_EQ(w.GridLive->textMatrix(r, 9), "");
  EXPECT_TRUE(w.GridLive->cellPicture(r, 3).isNull());
  for (int c : {0, 1, 3, 4, 5, 7, 8, 9}) {
    EXPECT_FALSE(w.GridLive->cellFontBold(r, c)) << c;
    EXPECT_EQ(w.GridLive->cellFontName(r, c), "Verdana") << c;
    EXPECT_EQ(w.GridLive->cellFontSize(r, c), 8) << c;
  }
}

TEST_F(FormRisultatiTest, PastDateAsksNoMore) {
  FormRisultati& w = apri();
  w.ComboDataLive->setCurrentIndex(7);
  w.ComboDataLive_Click();
  VMX_ASSERT_SOON(w.risposteGestite() == 2, 20000);
  EXPECT_TRUE(server->requests().last().body.contains("&d=2025/03/08&"));
  EXPECT_EQ(w.Label_Conta->text(), "");
  EXPECT_FALSE(w.Timer2->isActive());
  EXPECT_EQ(w.tabTag(), "3");  // a past day opens on "Tutti"
  EXPECT_EQ(w.partiteMostrate(), server->data().liveMatchCount(QDate(2025, 3, 8)));
  for (int r : righePartita()) EXPECT_EQ(w.GridLive->textMatrix(r, 2), "FINE");
}

TEST_F(FormRisultatiTest, PhaseTabsAndLeagueTicks) {
  FormRisultati& w = apri();
  RigaServer corso;
  corso.casa = "Corso";
  corso.ospite = "C2";
  RigaServer fine = corso;
  fine.casa = "Fine";
  fine.minuto = "'FINE'";
  fine.idCasa = 3;
  RigaServer dopo = corso;
  dopo.casa = "Dopo";
  dopo.minuto = "''";
  dopo.gol1 = dopo.gol2 = "''";
  dopo.idCasa = 5;
  RigaServer altra = corso;
  altra.naz = "SPAGNA";
  altra.serie = "LIGA";
  altra.casa = "Altra";
  altra.camp = 20;
  altra.idCasa = 7;
  w.DravoHttp1_DatiRicevuti(cp1252("OK[[SI[[[[30[[" + payload({corso, fine, dopo, altra})));
  auto squadre = [&] {
    QStringList s;
    for (int r : righePartita()) s << w.GridLive->textMatrix(r, 3);
    return s;
  };
  const QStringList attesi[] = {{"Corso", "Altra"}, {"Fine"}, {"Dopo"}, {"Corso", "Dopo", "Fine", "Altra"}};
  for (int t = 0; t < 4; ++t) {
    w.TabStrip1->setCurrentIndex(t);
    QStringList s = squadre();
    QStringList a = attesi[t];
    s.sort();
    a.sort();
    EXPECT_EQ(s, a) << t;
  }
  // Unticking "SPAGNA - LIGA" hides its match in every tab and clears "select all".
  QTest::mouseClick(w.Command1, Qt::LeftButton);
  EXPECT_TRUE(w.PictureOPT->isVisible());
  ASSERT_EQ(w.ListNazLive->count(), 2);
  EXPECT_EQ(w.ListNazLive->item(1)->text(), "SPAGNA - LIGA");
  w.ListNazLive->item(1)->setCheckState(Qt::Unchecked);
  EXPECT_FALSE(w.CheckAll->isChecked());
  for (int t = 0; t < 4; ++t) {
    w.TabStrip1->setCurrentIndex(t);
    EXPECT_FALSE(squadre().contains("Altra")) << t;
  }
  // The tick is kept through the next download.
  w.DravoHttp1_DatiRicevuti(cp1252("OK[[SI[[[[30[[" + payload({corso, fine, dopo, altra})));
  EXPECT_EQ(w.ListNazLive->item(1)->checkState(), Qt::Unchecked);
  EXPECT_FALSE(squadre().contains("Altra"));
  // "Select all" again: every league, one reload.
  QTest::mouseClick(w.CheckAll, Qt::LeftButton);
  EXPECT_TRUE(squadre().contains("Altra"));
}

TEST_F(FormRisultatiTest, SlipCheckColoursAndCounters) {
  FormRisultati& w = apri();
  RigaServer corso;
  corso.casa = "Corso";
  corso.ospite = "C2";
  corso.gol1 = "'1'";
  corso.gol2 = "'1'";
  RigaServer fine = corso;
  fine.casa = "Fine";
  fine.minuto = "'FINE'";
  fine.gol1 = "'2'";
  fine.gol2 = "'0'";
  fine.segno = "'1'";
  fine.idCasa = 3;
  ospite.slip.replaceAll({giocata("10", "1", 3, "1,70"), giocata("10", "3", 1, "3'10"), giocata("77", "1", 0)});
  w.DravoHttp1_DatiRicevuti(cp1252("OK[[SI[[[[30[[" + payload({corso, fine})));
  w.TabStrip1->setCurrentIndex(3);
  int rCorso = -1, rFine = -1;
  for (int r : righePartita()) (w.GridLive->textMatrix(r, 3) == "Corso" ? rCorso : rFine) = r;
  ASSERT_GT(rCorso, 0);
  ASSERT_GT(rFine, 0);
  EXPECT_EQ(w.GridLive->textMatrix(rCorso, 7), "UND");
  EXPECT_EQ(w.GridLive->textMatrix(rCorso, 8), "1,70");
  EXPECT_EQ(w.GridLive->cellBackColor(rCorso, 7), QColor(0, 255, 0));  // 1 - 1: under, won so far
  EXPECT_TRUE(w.GridLive->cellFontBold(rCorso, 7));
  EXPECT_EQ(w.GridLive->textMatrix(rFine, 8), "3'10");
  EXPECT_EQ(w.GridLive->cellBackColor(rFine, 7), QColor(255, 0, 0));  // X at 2 - 0: lost
  EXPECT_EQ(w.GridLive->cellForeColor(rFine, 7), QColor(Qt::white));
  const QStringList contatori = {w.Label_Pe_Corso->text(), w.Label_Vi_Corso->text(), w.Label_Pe_Fine->text(),
                                 w.Label_Vi_Fine->text(), w.Label_EsTot->text()};
  EXPECT_EQ(contatori, (QStringList{"0", "1", "1", "0", "3"}));
  // Only the slip's matches; with an empty slip the four-line message and a bare grid.
  QTest::mouseClick(w.Check_Giocate, Qt::LeftButton);
  EXPECT_EQ(w.partiteMostrate(), 2);
  ospite.slip.clear();
  w.TabStrip1_Click();
  EXPECT_TRUE(w.PictureAlert->isVisible());
  EXPECT_TRUE(w.LabelAlert->text().startsWith(Get_Testo(553)));
  EXPECT_EQ(w.GridLive->rows(), 2);
}

TEST_F(FormRisultatiTest, EventsPanelOfAMatch) {
  FormRisultati& w = apri();
  RigaServer m;
  m.casa = "Roma";
  m.ospite = "Lazio";
  m.eventi = "'goal|12|A. Rossi||casa|1-0#yellowcard|30|B. Neri||ospite|1-0#goal|55|A. Rossi||casa|2-0#'";
  w.DravoHttp1_DatiRicevuti(cp1252("OK[[SI[[[[30[[" + payload({m})));
  w.TabStrip1->setCurrentIndex(3);
  FlexGrid* g = w.GridLive;
  ASSERT_EQ(righePartita(), QList<int>{2});
  // A click on the league row changes nothing.
  g->setTopRow(1);
  QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->cellRect(1, 1).center());
  EXPECT_FALSE(w.PicEventi->isVisible());
  EXPECT_EQ(g->cellBackColor(2, 1), QColor(Qt::white));
  QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->cellRect(2, 1).center());
  ASSERT_TRUE(w.PicEventi->isVisible());
  EXPECT_EQ(w.Label_Sq1->text(), "Roma");
  EXPECT_EQ(w.Label_Sq2->text(), "Lazio");
  EXPECT_EQ(g->cellBackColor(2, 1), QColor(0, 153, 0));
  FlexGrid* e = w.GridEventi;
  ASSERT_EQ(e->rows(), 4);
  EXPECT_EQ(e->textMatrix(1, 0), "    goal");
  EXPECT_EQ(e->textMatrix(1, 1), QString::fromUtf8("12°"));
  EXPECT_FALSE(e->cellPicture(1, 0).isNull());
  EXPECT_EQ(e->textMatrix(2, 0), "");
  EXPECT_EQ(e->textMatrix(2, 5), "    c.giallo");
  EXPECT_EQ(e->textMatrix(2, 7), "B. Neri");
  EXPECT_FALSE(e->cellPicture(2, 5).isNull());
  EXPECT_EQ(e->textMatrix(3, 1), QString::fromUtf8("55°"));
  EXPECT_EQ(e->textMatrix(3, 3), "2-0");
  EXPECT_FALSE(w.PicMessNoDet->isVisible());
  EXPECT_GT(g->y(), w.PicEventi->y());  // the grid moved below the panel
  w.PicChiudidet_Click();
  EXPECT_FALSE(w.PicEventi->isVisible());
}

// The grid's headings and the alert are numbered texts: in English they read in English.
TEST_F(FormRisultatiTest, GridHeadingsInEnglish) {
  Lingua_LCID = 9;
  FormRisultati& w = apri();
  const char* atteso[] = {"League",   "Time",     "Minute", "Home", "Away",
                          "1st Half", "2nd Half", "Pick",   "Odd"};
  for (int c = 0; c < 9; ++c) EXPECT_EQ(w.GridLive->textMatrix(0, c), atteso[c]) << c;
  // With no match in progress (only a finished one) the first tab says so, in English.
  w.Check_Pali->setChecked(false);
  RigaServer fine = partita("Roma", "Lazio", 1);
  fine.minuto = "'FINE'";
  w.DravoHttp1_DatiRicevuti(risposta({fine}));
  w.Visualizza_Messaggi();
  EXPECT_TRUE(w.PictureAlert->isVisible());
  EXPECT_EQ(w.LabelAlert->text(), "There are no matches in progress.");
  Lingua_LCID = 1040;
}

TEST_F(FormRisultatiTest, LongTeamNamesStopBeforeTheGoalMarkAndTheLeaguePanelReads) {
  // Both languages; VMX_LIVE_SHOTS names a folder for the window's pictures, to look at.
  const QString cartella = qEnvironmentVariable("VMX_LIVE_SHOTS");
  for (int lingua : {1040, 9}) {
    SCOPED_TRACE(lingua);
    Lingua_LCID = lingua;
    FormRisultati& w = apri();
    w.TabStrip1->setCurrentIndex(3);
    RigaServer lunga = partita(QString::fromUtf8("Borussia Mönchengladbach Amateure"),
                               QString::fromUtf8("Deportivo Independiente Medellín"), 1);
    RigaServer corta =
        partita("Milan", "Internazionale Milano Primavera Under 19", 3, "'Lazio|5|B. Neri'");
    w.DravoHttp1_DatiRicevuti(risposta({lunga, corta}));
    // New goals: a long home name, a long away name and a short home name marked.
    lunga.messaggio = "'" + lunga.casa + "|10|A. Rossi'";
    corta.messaggio = "'" + corta.ospite + "|50|C. Verdi'";
    const RigaServer breve = partita("Qwz", "Lecce", 5, "'Qwz|20|D. Bianchi'");
    w.DravoHttp1_DatiRicevuti(risposta({lunga, corta, breve}));
    FlexGrid* g = w.GridLive;
    g->setColWidth(4, g->colWidth(3));  // the away column in view too
    g->setLeftCol(3);
    QApplication::processEvents();
    const QImage vista = g->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    int marcate = 0;
    for (int r : righePartita()) {
      for (int c : {3, 4}) {
        const QPixmap gol = g->cellPicture(r, c);
        if (gol.isNull()) continue;
        ++marcate;
        const QString nome = g->textMatrix(r, c);
        const QRect cella = g->cellRect(r, c);
        ASSERT_FALSE(cella.isEmpty()) << qPrintable(nome);
        // The name as drawn ends before the mark: shortened when it has no room, whole otherwise.
        const QString mostrato = g->cellShownText(r, c);
        const int larghezza = QFontMetrics(g->cellFont(r, c)).horizontalAdvance(mostrato);
        EXPECT_LE(2 + larghezza + 2 + gol.width(), cella.width()) << qPrintable(mostrato);
        if (nome.size() > 10)
          EXPECT_TRUE(mostrato.endsWith(QChar(0x2026))) << qPrintable(mostrato);
        else
          EXPECT_EQ(mostrato, nome);
        // And the mark is painted whole: no letter drawn over it (up to the cell's grid lines).
        QImage marchio(gol.size(), QImage::Format_RGB32);
        marchio.fill(g->cellBackColor(r, c));
        QPainter(&marchio).drawPixmap(0, 0, gol);
        const QPoint origine(cella.right() + 1 - marchio.width(),
                             cella.top() + (cella.height() - marchio.height()) / 2);
        int diversi = 0;
        for (int y = 0; y < std::min(marchio.height(), cella.bottom() - origine.y()); ++y)
          for (int x = 0; x < marchio.width() - 1; ++x)
            diversi += vista.pixel(origine + QPoint(x, y)) != marchio.pixel(x, y);
        EXPECT_EQ(diversi, 0) << qPrintable(nome);
      }
    }
    EXPECT_EQ(marcate, 3);
    // The league panel's "select all" reads white on the panel's own blue.
    QTest::mouseClick(w.Command1, Qt::LeftButton);
    ASSERT_TRUE(w.PictureOPT->isVisible());
    EXPECT_EQ(w.CheckAll->text(), Get_Testo(1016));
    const QImage casella = w.CheckAll->grab().toImage();
    EXPECT_EQ(QColor(casella.pixel(casella.width() - 3, casella.height() / 2)),
              QColor(0, 102, 255));
    EXPECT_EQ(w.CheckAll->palette().color(w.CheckAll->foregroundRole()), QColor(Qt::white));
    if (!cartella.isEmpty()) w.grab().save(cartella + QString("/live_%1.png").arg(lingua));
    delete f.data();
  }
  Lingua_LCID = 1040;
}
