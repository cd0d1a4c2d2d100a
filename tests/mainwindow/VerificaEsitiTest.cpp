// The outcome check: bets decided from the stored results first, then from one live download
// from the local server; the verdict, the totals and the boxes; the live table's storing.
#include "SchedinaFixture.h"

#include "core/Cipher.h"

namespace {

// Colour constants go through the same conversion the grid uses, so an expected colour and a
// cell's colour compare in one form.
QColor wc(quint32 c) { return FlexGrid::fromWinColor(c); }
// The server's fixed "today"; the dates 2025/03/14 and 2025/03/15 in these tests are the day
// before and this day.
const QDate kToday(2025, 3, 15);

// Server options with a fixed clock at kToday and the given hour, so which synthetic fixtures
// count as finished depends only on `now`: at 23:00 yesterday's matches are over, at 12:00 some of
// today's may still be running.
localserver::ServerOptions serverOptions(QTime now) {
  localserver::ServerOptions o;
  o.today = kToday;
  o.now = QDateTime(kToday, now);
  o.championships = 3;
  return o;
}

// Writes one finished result into calendario, the table the check reads before it asks the server;
// the goals are QVariant so callers can pass plain ints.
void storeResult(const QString& casa, const QString& ospite, const QString& data, const QVariant& g1,
                 const QVariant& g2, const QString& segno) {
  Db_Pub().Execute("INSERT INTO calendario (sq1c, sq2c, datac, gol1c, gol2c, segnoc) VALUES (?,?,?,?,?,?)",
                   {casa, ospite, data, g1, g2, segno});
}

// Builds one payload tuple of 30 values, all empty strings except the date (3), home and away
// goals (6, 7, split from "h-a", left unquoted), sign (8), minute (15) and the two ids (25, 26).
// For example, "2-2" gives 2 and 2.
QString liveRow(int idCasa, int idOspite, const QString& data, const QString& gol, const QString& segno,
                const QString& minuto) {
  QStringList v(30, QStringLiteral("''"));
  v[3] = "'" + data + "'";
  v[6] = gol.section('-', 0, 0);
  v[7] = gol.section('-', 1, 1);
  v[8] = "'" + segno + "'";
  v[15] = "'" + minuto + "'";
  v[25] = QString::number(idCasa);
  v[26] = QString::number(idOspite);
  return "(" + v.join(',') + ")";
}

// Rows in the live table created in SetUp.
int liveCount() { return Db_Live().Scalar("SELECT count(*) FROM risultatigiorno").toInt(); }

// Texts of the boxes the hook recorded, in the order they were shown; tests count them to check
// that a box appeared, and how many times.
QStringList boxTexts() {
  QStringList t;
  for (const MsgRecord& r : msgbox_hook::recorded()) t << r.text;
  return t;
}

}  // namespace

TEST_F(SchedinaTest, OutcomeRulesByBetColumn) {
  struct Case {
    int colonna;
    int g1, g2;
    const char* segno;
    const char* esito;
  };
  // Read from these cases: 14, 15 and 16 are the signs 1, X and 2; 17 wins on at most 2 goals and
  // 18 on 3 or more; 19 needs both sides to score and 20 needs one side on 0; 21, 22 and 23 win on
  // 1 or X, X or 2, and 1 or 2.
  const Case cases[] = {
      {14, 1, 0, "1", "OK"}, {15, 1, 0, "1", "KO"}, {16, 0, 2, "2", "OK"},
      {17, 2, 0, "1", "OK"}, {17, 2, 1, "1", "KO"}, {18, 2, 1, "1", "OK"},
      {19, 1, 0, "1", "KO"}, {19, 1, 1, "X", "OK"}, {20, 0, 0, "X", "OK"},
      {21, 0, 0, "X", "OK"}, {22, 1, 0, "1", "KO"}, {23, 1, 1, "X", "KO"},
      // Each rule at its edge. Over / under: 2 goals is under, 3 is over, however they fall.
      {17, 1, 1, "X", "OK"}, {17, 0, 3, "2", "KO"}, {18, 2, 0, "1", "KO"}, {18, 1, 1, "X", "KO"},
      {18, 0, 3, "2", "OK"},
      // Goal needs both teams to score; no goal needs either side on 0.
      {19, 0, 1, "2", "KO"}, {19, 0, 0, "X", "KO"}, {20, 1, 0, "1", "OK"}, {20, 0, 1, "2", "OK"},
      {20, 1, 1, "X", "KO"}, {20, 3, 2, "1", "KO"},
      // Double chances: won on either of their two signs, lost on the third.
      {21, 1, 0, "1", "OK"}, {21, 0, 1, "2", "KO"}, {22, 0, 1, "2", "OK"}, {22, 1, 1, "X", "OK"},
      {23, 1, 0, "1", "OK"}, {23, 0, 1, "2", "OK"},
      // The single signs lose on the two others.
      {14, 1, 1, "X", "KO"}, {14, 0, 1, "2", "KO"}, {15, 0, 1, "2", "KO"}, {16, 1, 0, "1", "KO"},
      {16, 1, 1, "X", "KO"},
      {15, 1, 1, "X (d.t.s.)", "OK"},  // a bracketed addition: judged on its first character
      {14, 1, 0, "x", "KO"},           // sign tests are case-sensitive
  };
  for (const Case& c : cases)
    EXPECT_EQ(Esito_Da_Risultato(c.colonna, c.g1, c.g2, c.segno), c.esito)
        << c.colonna << " " << c.g1 << "-" << c.g2 << " " << c.segno;
  // Goals given as text are read as numbers and an empty one as 0, so " 2" and "" make 2 goals,
  // which is under.
  EXPECT_EQ(Esito_Da_Risultato(17, QString(" 2"), QString(""), "1"), "OK");  // text goals, empty 0
  // A null goal is not taken as 0: the call throws.
  EXPECT_THROW(Esito_Da_Risultato(17, QVariant(), 1, "1"), std::invalid_argument);
}

// Both bets are decided from calendario, so the running server must get no request; the sign "X
// (d.t.s.)" still wins the X bet on column 15.
TEST_F(SchedinaTest, BetsFoundInCalendarioNeedNoLiveRequestAndAllWonGiveCompliments) {
  startServer(serverOptions(QTime(13, 0)));
  storeResult("MILAN", "INTER", "2025/03/15", 2, 1, "1");
  storeResult("ROMA", "LAZIO", "2025/03/15", 1, 1, "X (d.t.s.)");
  press(addMatch("MILAN", "INTER", {"1,50"}), 14);
  press(addMatch("ROMA", "LAZIO", {"1,10", "2,00"}), 15);
  slip->Text_Importo->setText("2");
  slip->RicalcolaQuote();
  // Runs the check over every slip row.
  slip->Command2_Click();

  EXPECT_TRUE(server->requests().isEmpty());
  EXPECT_EQ(cell(1, 30), "2-1");
  EXPECT_EQ(cell(2, 31), "X (d.t.s.)");
  // The long sign text in column 31 is drawn in a 7.5 type.
  EXPECT_DOUBLE_EQ(slip->GridGiocate->cellFontSize(2, 31), 7.5);
  EXPECT_EQ(slipBack(1, 14), wc(Colore_Vinta));
  EXPECT_EQ(slipBack(2, 30), wc(Colore_Vinta));
  EXPECT_FALSE(slip->LabelNote->isHidden());
  EXPECT_EQ(slip->LabelNote->text(), "COMPLIMENTI !");
  // Label6 counts the lost bets: 0 here, and 1 in each test below that has one loss.
  EXPECT_EQ(slip->Label6->text(), "0");
  EXPECT_EQ(slip->Label8->text(), "6,00");       // multiple 3 × stake 2
  EXPECT_EQ(slip->Label_Ricavo->text(), "7,00");  // (1,50 + 2,00) × 2
  EXPECT_EQ(slip->Label_Spesa->text(), "4,00");
  EXPECT_EQ(slip->Label_Utile->text(), "3,00");
  // Every result was found, so no box at all.
  EXPECT_TRUE(boxTexts().isEmpty()) << boxTexts().join("|").toStdString();
  EXPECT_TRUE(slip->Command2->isEnabled());
}

// Stake 2 on three bets: A wins at 1,50, C wins X at 2,00, E loses. The return is (1,50 + 2,00) ×
// 2 = 7,00, the cost is 3 × 2 = 6,00 and the profit is 1,00.
TEST_F(SchedinaTest, TwoWonAndOneLostGiveReturnCostProfitAndNotWinning) {
  startServer(serverOptions(QTime(13, 0)));
  storeResult("A", "B", "2025/03/14", 2, 0, "1");
  storeResult("C", "D", "2025/03/14", 0, 0, "X");
  storeResult("E", "F", "2025/03/14", 0, 1, "2");
  press(addMatch("A", "B", {"1,50"}, "SNAI|2025/03/14|15:00|1|1|"), 14);
  press(addMatch("C", "D", {"1,1", "2,00"}, "SNAI|2025/03/14|15:00|1|2|"), 15);
  press(addMatch("E", "F", {"1,70"}, "SNAI|2025/03/14|15:00|1|3|"), 14);
  slip->Text_Importo->setText("2");
  slip->Command2_Click();
  EXPECT_EQ(slip->Label_Ricavo->text(), "7,00");
  EXPECT_EQ(slip->Label_Spesa->text(), "6,00");
  EXPECT_EQ(slip->Label_Utile->text(), "1,00");
  EXPECT_EQ(slip->LabelNote->text(), "NON VINCENTE");
  EXPECT_FALSE(slip->LabelNote->isHidden());
  EXPECT_EQ(slip->Label6->text(), "1");
  // A lost bet turns both its odds cell and its result cell red.
  EXPECT_EQ(slipBack(3, 14), wc(Colore_Persa));
  EXPECT_EQ(slipBack(3, 30), wc(Colore_Persa));
}

// The check visits every odds column of a row, the last ("1-2") too: its bets are judged like
// the others, from the stored result.
TEST_F(SchedinaTest, BetsOnTheLastOddsColumnAreJudged) {
  struct Case {
    const char* casa;
    int g1, g2;
    const char* segno;
    quint32 colore;
    const char* esito;
  };
  const Case cases[] = {
      {"A", 1, 0, "1", Colore_Vinta, "1-0"},
      {"C", 1, 1, "X", Colore_Persa, "1-1"},
      {"E", 0, 2, "2", Colore_Vinta, "0-2"},
  };
  startServer(serverOptions(QTime(13, 0)));
  int n = 0;
  for (const Case& c : cases) {
    const QString ospite = QString::fromLatin1(c.casa) + "2";
    storeResult(c.casa, ospite, "2025/03/14", c.g1, c.g2, c.segno);
    // With no odds given, all ten columns hold 1,10; each match gets its own schedule reference
    // through n.
    const int r = addMatch(c.casa, ospite, {}, QString("SNAI|2025/03/14|15:00|1|%1|").arg(++n));
    press(r, 23);
  }
  slip->Command2_Click();
  for (int r = 1; r <= int(std::size(cases)); ++r) {
    EXPECT_EQ(slipBack(r, 23), wc(cases[r - 1].colore)) << cases[r - 1].casa;
    // Column 29 shows the label of the bet's column, here "1-2".
    EXPECT_EQ(cell(r, 29), "1-2");
    EXPECT_EQ(cell(r, 30), cases[r - 1].esito);
  }
  EXPECT_EQ(slip->Label6->text(), "1");
  EXPECT_EQ(slip->LabelNote->text(), "NON VINCENTE");
  EXPECT_TRUE(server->requests().isEmpty());
}

TEST_F(SchedinaTest, ThreeMissingBetsSendOneLiveRequestWithTheFirstMissingDate) {
  // At 23:00 the fixtures of the day before are finished in the server's data.
  startServer(serverOptions(QTime(23, 0)));
  const auto& data = server->data();
  // Three fixtures of yesterday: finished at 23:00 of today.
  QList<const localserver::Fixture*> ieri;
  for (const auto& f : data.fixtures())
    if (f.date == kToday.addDays(-1) && ieri.size() < 3) ieri << &f;
  ASSERT_EQ(ieri.size(), 3);
  for (int i = 0; i < 3; ++i) {
    const auto& f = *ieri[i];
    // The three references are dated the day before, today and tomorrow (i added in days), and the
    // first is the earliest missing date.
    const QString pali = QStringLiteral("SNAI|%1|%2|1|%3|").arg(f.date.addDays(i).toString("yyyy/MM/dd"), f.time).arg(i);
    const int r = addMatch(data.teams()[f.home].name, data.teams()[f.away].name, {"1,5", "3", "4"}, pali,
                           QString::number(data.championships()[f.champ].id),
                           QString::number(data.teams()[f.home].id), QString::number(data.teams()[f.away].id));
    // Bets on the sign the fixture ended with, so each bet wins once it is decided.
    const int col = f.goalsHome > f.goalsAway ? 14 : f.goalsHome == f.goalsAway ? 15 : 16;
    press(r, col);
  }
  slip->Command2_Click();

  const auto req = server->requests();
  ASSERT_EQ(req.size(), 1);
  EXPECT_EQ(req[0].path, "/velmorandixtesk/downloadlive_207.asp");
  EXPECT_TRUE(req[0].query.startsWith("idr=")) << req[0].query.toStdString();
  EXPECT_TRUE(req[0].body.contains("&d=2025/03/14&live=NO&modo=8&lng=1040")) << req[0].body.toStdString();
  // The request carries only the first missing date, and Data_Live keeps it.
  EXPECT_EQ(Data_Live, "2025/03/14");
  // Only the first match's date is on the server; it is decided, the later-dated ones too
  // (the live table holds their rows from the day before their dates on).
  const auto& f0 = *ieri[0];
  EXPECT_EQ(cell(1, 30), QStringLiteral("%1-%2").arg(f0.goalsHome).arg(f0.goalsAway));
  EXPECT_EQ(slipBack(1, 14 + (f0.goalsHome > f0.goalsAway ? 0 : f0.goalsHome == f0.goalsAway ? 1 : 2)),
            wc(Colore_Vinta));
  // After the download the live table holds exactly the server's live rows for that day.
  EXPECT_EQ(liveCount(), data.liveMatchCount(kToday.addDays(-1)));
}

TEST_F(SchedinaTest, AFinishedAfterPenaltiesRowDecidesAndARefusalIsShownOnce) {
  // The server has no match on 2024/01/10, so it refuses; the two rows inserted by hand must
  // survive that refusal.
  startServer(serverOptions(QTime(13, 0)));
  // No match on that date: the server refuses; the live table keeps its rows and decides.
  Db_Live().Execute("INSERT INTO risultatigiorno (datac, gol1c, gol2c, segnoc, minutoennesimo, idcasa, idospite)"
                    " VALUES ('2024/01/10', 1, 1, 'X', 'FINE(R)', 900, 901)");
  Db_Live().Execute("INSERT INTO risultatigiorno (datac, gol1c, gol2c, segnoc, minutoennesimo, idcasa, idospite)"
                    " VALUES ('2024/01/10', 0, 0, '', '75', 902, 903)");
  // P-Q matches the 'FINE(R)' row, which counts as finished: 1-1 on X wins. R-S matches the row at
  // minute 75, which is unfinished; T-U (904, 905) has no row at all.
  press(addMatch("P", "Q", {"2", "3"}, "SNAI|2024/01/10|20:00|1|1|", "1", "900", "901"), 15);
  press(addMatch("R", "S", {"2", "3"}, "SNAI|2024/01/10|20:00|1|2|", "1", "902", "903"), 14);
  press(addMatch("T", "U", {"2", "3"}, "SNAI|2024/01/10|20:00|1|3|", "1", "904", "905"), 14);
  slip->Command2_Click();

  EXPECT_EQ(server->requests().size(), 1);
  const QStringList boxes = boxTexts();
  EXPECT_EQ(boxes.count("Nessun risultato disponibile per il giorno scelto."), 1) << boxes.join("|").toStdString();
  EXPECT_EQ(liveCount(), 2);
  EXPECT_EQ(slipBack(1, 15), wc(Colore_Vinta));
  EXPECT_EQ(cell(1, 30), "1-1");
  // Unfinished and not found: "N.D." on red, the unfinished box, no verdict.
  EXPECT_EQ(cell(2, 30), "N.D.");
  EXPECT_EQ(slipBack(2, 14), wc(Colore_Persa));
  EXPECT_EQ(cell(3, 30), "N.D.");
  // Both undecided rows share one warning box rather than getting one each.
  EXPECT_EQ(boxes.count("Attenzione!\nUno o più incontri possono risultare non ancora conclusi, sospesi o posticipati."), 1);
  // With undecided bets there is no verdict, so the note stays hidden.
  EXPECT_TRUE(slip->LabelNote->isHidden());
}

TEST_F(SchedinaTest, AnUnfinishedLiveMatchIsNotDecided) {
  // At 12:00 the test takes the first of today's fixtures that the server's own live state reports
  // as unfinished; the assertion makes sure one exists.
  startServer(serverOptions(QTime(12, 0)));
  const auto& data = server->data();
  const localserver::Fixture* inCorso = nullptr;
  for (const auto& f : data.fixtures())
    if (f.date == kToday && !localserver::SyntheticData::liveState(f, QDateTime(kToday, QTime(12, 0))).finished) {
      inCorso = &f;
      break;
    }
  ASSERT_NE(inCorso, nullptr);
  press(addMatch(data.teams()[inCorso->home].name, data.teams()[inCorso->away].name, {"2"},
                 "SNAI|2025/03/15|" + inCorso->time + "|1|1|", QString::number(data.championships()[inCorso->champ].id),
                 QString::number(data.teams()[inCorso->home].id), QString::number(data.teams()[inCorso->away].id)),
        14);
  slip->Command2_Click();
  EXPECT_EQ(cell(1, 30), "N.D.");
  EXPECT_EQ(slipBack(1, 14), wc(Colore_Persa));
  // The bet label stays as it was; only the result column shows N.D.
  EXPECT_EQ(cell(1, 29), "1");
  const QStringList boxes = boxTexts();
  EXPECT_TRUE(boxes.contains("Attenzione!\nUno o più incontri possono risultare non ancora conclusi, sospesi o posticipati."));
  EXPECT_TRUE(boxes.contains("Nessun esito è stato trovato!\n"));
  EXPECT_TRUE(slip->LabelNote->isHidden());
}

TEST_F(SchedinaTest, EmptySlipAndRowsWithoutIdsGiveTheirBoxes) {
  // An empty slip shows these two boxes, in this order.
  slip->Command2_Click();
  EXPECT_EQ(boxTexts(), QStringList({"Nessun esito è stato trovato!\n", "Non ci sono incontri da verificare"}));

  msgbox_hook::clear();
  startServer(serverOptions(QTime(13, 0)));
  // Empty championship, home and away ids: the row cannot be looked up live, so it gets N.D. and
  // the box about the live check, not the unfinished warning.
  press(addMatch("X1", "Y1", {"2"}, "SNAI|2025/03/15|15:00|1|1|", "", "", ""), 14);
  slip->Command2_Click();
  EXPECT_EQ(cell(1, 30), "N.D.");
  const QStringList boxes = boxTexts();
  EXPECT_FALSE(boxes.contains("Attenzione!\nUno o più incontri possono risultare non ancora conclusi, sospesi o posticipati."));
  EXPECT_TRUE(boxes.contains("La verifica degli esiti in tempo reale è attiva solo per i palinsesti scaricati ed "
                             "elaborati con la nuova versione di Velmorandix Tesk."));
}

TEST_F(SchedinaTest, LivePayloadsAreBoundOrRefusedWhole) {
  // Salva_Payload_Live is given no date here, so it deletes nothing; rows are ended by the 0xA7
  // character.
  Data_Live = "2026/12/10";
  const QString vecchia = liveRow(1, 2, "2026/12/08", "0-0", "X", "FINE");
  const QString recente = liveRow(3, 4, "2026/12/09", "1-0", "1", "FINE");
  Salva_Payload_Live(Db_Live(), vecchia + QChar(0xA7) + recente + QChar(0xA7), QString());
  ASSERT_EQ(liveCount(), 2);

  // Deletes from the day before the checked date on; an enciphered payload is deciphered.
  const QString nuova = liveRow(5, 6, "2026/12/10", "2-2", "X", "FINE");
  // Data_Live is 2026/12/10, so rows from 2026/12/09 on are deleted: id 3 goes, id 1 (2026/12/08)
  // stays, and id 5 is added. The text after the last separator adds no row.
  slip->Live_SalvaInDb("ENCRSI" + Cripta_Stringa(nuova + QChar(0xA7) + "ignored"));
  EXPECT_EQ(Db_Live().Scalar("SELECT group_concat(idcasa) FROM risultatigiorno").toString(), "1,5");

  // A row that is not a plain tuple (here an injected statement) refuses the whole payload.
  const QString ostile = "('a','b',1,'2026/12/10','x','y',1,1,'X',0,0,'X','s','f','o','FINE','t','m','fp','e','p',1,"
                         "'n',1,1,7,8,'ev','',''); DELETE FROM risultatigiorno; --";
  // The valid row before the bad one is not stored either: the batch fails as a whole.
  EXPECT_THROW(Salva_Payload_Live(Db_Live(), nuova + QChar(0xA7) + ostile + QChar(0xA7), "2026/12/10"),
               PayloadLiveError);
  EXPECT_EQ(liveCount(), 2);
  // No transaction is left open after the throw.
  EXPECT_FALSE(Db_Live().InTransaction());

  // A reply without its payload part stores nothing and deletes nothing; a bad payload shows a box.
  slip->DravoHttp1_DatiRicevuti("OK[[SI[[[[60");
  EXPECT_EQ(liveCount(), 2);
  // A tuple of two values instead of thirty is refused with one box.
  slip->DravoHttp1_DatiRicevuti(QByteArray("OK[[SI[[[[60[[(1,2)\xA7"));
  EXPECT_EQ(liveCount(), 2);
  EXPECT_EQ(msgbox_hook::recorded().size(), 1u);
  EXPECT_FALSE(Db_Live().InTransaction());
  // The server's error page: the server-error texts in the interface language.
  msgbox_hook::clear();
  // The language is switched for this one call and put back, so the later checks read the default
  // texts.
  Lingua_LCID = 9;
  slip->DravoHttp1_DatiRicevuti("<html><font face=arial>error</font>");
  Lingua_LCID = 1040;
  ASSERT_EQ(msgbox_hook::recorded().size(), 1u);
  EXPECT_TRUE(msgbox_hook::recorded()[0].text.startsWith(
      "A server error has occurred. Please try again later.\nIf the problem persists"));
  EXPECT_EQ(liveCount(), 2);
}

// A live row's 30 values fill columns 1 to 23 and 25 to 31 in order; `marcatori` and the three
// columns of the live grid stay Null.
TEST_F(SchedinaTest, LiveRowValuesLandInTheirColumns) {
  // The thirty columns in payload order; a value's position picks its column.
  const QStringList cols = QStringLiteral(
      "nazionec,seriec,turnoc,datac,sq1c,sq2c,gol1c,gol2c,segnoc,gol1pt,gol2pt,segno1t,annocampionato,"
      "fase,orac,minutoennesimo,tempop,messaggio,fasepartita,extime,penality,idl,nomecampionato,"
      "IDincontro,IDcampionato,IDcasa,IDospite,events,GolEt,GolPen").split(',');
  ASSERT_EQ(cols.size(), 30);
  QStringList v;
  for (int k = 0; k < 30; ++k) v << QStringLiteral("'v%1'").arg(k);
  // The call returns the number of rows stored.
  EXPECT_EQ(Salva_Payload_Live(Db_Live(), "(" + v.join(',') + ")" + QChar(0xA7), QString()), 1);
  for (int k = 0; k < 30; ++k)
    EXPECT_EQ(Db_Live().Scalar("SELECT " + cols[k] + " FROM risultatigiorno").toString(),
              QStringLiteral("v%1").arg(k))
        << cols[k].toStdString();
  // Columns the payload does not carry are left Null.
  EXPECT_EQ(Db_Live().Scalar("SELECT count(*) FROM risultatigiorno WHERE marcatori IS NULL AND "
                             "visual IS NULL AND scelta IS NULL AND quota IS NULL").toInt(), 1);
}

TEST_F(SchedinaTest, LiveLookupsTakeIdsAndDatesOnlyAsValues) {
  Db_Live().Execute("INSERT INTO risultatigiorno (datac, gol1c, gol2c, segnoc, minutoennesimo, idcasa, idospite)"
                    " VALUES ('2026/12/10', 3, 0, '1', 'FINE', 1, 2)");
  EXPECT_TRUE(Cerca_Esito_Live(Db_Live(), "1", "2", "2026/12/10", 14).trovato);
  EXPECT_EQ(Cerca_Esito_Live(Db_Live(), "1", "2", "2026/12/10", 14).esito, "OK");
  // Text that would widen a built query matches nothing, so the ids are compared as whole values;
  // an empty id matches nothing too.
  EXPECT_FALSE(Cerca_Esito_Live(Db_Live(), "1 OR 1=1", "2", "2026/12/10", 14).trovato);
  EXPECT_FALSE(Cerca_Esito_Live(Db_Live(), "1", "", "2026/12/10", 14).trovato);
  EXPECT_FALSE(Cerca_Esito_Live(Db_Live(), "1", "2", "2026/12/12", 14).trovato);
  // A date that is not a stored date finds nothing, whatever it contains.
  EXPECT_FALSE(Cerca_Esito_Live(Db_Live(), "1", "2", "x' OR '1'='1", 14).trovato);
  // An apostrophe in a team name needs no escaping from the caller.
  storeResult("O'HIGGINS", "B", "2026/12/10", 1, 0, "1");
  // The calendar lookup takes the date as dd/MM/yyyy and matches the stored yyyy/MM/dd; text that
  // does not parse as a date finds nothing.
  EXPECT_EQ(Cerca_Esito_Calendario(Db_Pub(), "O'HIGGINS", "B", "10/12/2026", 14).esito, "OK");
  EXPECT_FALSE(Cerca_Esito_Calendario(Db_Pub(), "O'HIGGINS", "B", "not a date", 14).trovato);
}
