// The team card on a fixture team, offscreen: name, series and nation, the three strengths, the
// background of the strength band, the last nine results as tiles with their balloons, the
// championship line, the crest moving the name, and the steps that fail passing over.
#include "analysis/SchedaSquadra.h"

#include "analysis/SchedaImmagini.h"
#include "controls/Bandiere.h"
#include "controls/CBalloonToolTip.h"
#include "core/Connections.h"
#include "core/Globals.h"
#include "core/PredictionSession.h"
#include "core/Settings.h"
#include "core/Texts.h"
#include "platform/widgets/MsgBox.h"
#include "support/FinestraFixture.h"

#include "ChartPixels.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// A GIF of one colour, w × h, written without compression: a clear code before every pixel
// keeps every code three bits wide.
QByteArray gifPieno(int w, int h, QColor colore) {
  QByteArray g("GIF89a");
  const auto parola = [&](int v) { g.append(char(v & 0xFF)).append(char((v >> 8) & 0xFF)); };
  parola(w);
  parola(h);
  g.append(char(0x81)).append(char(0)).append(char(0));  // global table of 4 colours
  for (int i = 0; i < 4; ++i) g.append(char(colore.red())).append(char(colore.green())).append(char(colore.blue()));
  g.append(',');
  parola(0);
  parola(0);
  parola(w);
  parola(h);
  g.append(char(0));
  g.append(char(2));  // minimum code size
  QByteArray dati;
  quint32 accumulo = 0;
  int bit = 0;
  const auto codice = [&](int c) {
    accumulo |= quint32(c) << bit;
    bit += 3;
    while (bit >= 8) {
      dati.append(char(accumulo & 0xFF));
      accumulo >>= 8;
      bit -= 8;
    }
  };
  for (int i = 0; i < w * h; ++i) {
    codice(4);  // clear
    codice(0);  // colour 0
  }
  codice(5);  // end
  if (bit > 0) dati.append(char(accumulo & 0xFF));
  for (int i = 0; i < dati.size(); i += 255) {
    const QByteArray blocco = dati.mid(i, 255);
    g.append(char(blocco.size())).append(blocco);
  }
  g.append(char(0)).append(';');
  return g;
}

// Team 5 "Casale" of championship 10 (Italy, Serie C) and its opponents.
class SchedaSquadraTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testenv::openWindowFixture();
    // Strengths from the standings of vfcalcio, whatever the side.
    PredictionSession::shared().Usa_VFCalcio = true;

    team(10, 5, "Casale", "ITALIA", "Serie C", "REGOLARE", "NORMALE", 61.5, 70.25, 52);
    team(10, 7, "Bari", "ITALIA", "Serie C", "REGOLARE", "NORMALE", 44, 50, 38);
    Db_Pub().Execute(QStringLiteral("INSERT INTO nazioni (nazione, nazioneuk, serie, sigla) VALUES ('ITALIA','ITALY','Serie C','IT')"));
    Db_Pub().Execute(QStringLiteral("INSERT INTO flags (nazione, sigla) VALUES ('ITALIA','IT')"));

    // Newest first as the tiles show them; rows stored out of order.
    match("2024/04/14", 10, 5, 7, "CASALE", "BARI", 0, 1, "2");   // tile 5: lost at home, red
    match("2024/05/12", 10, 5, 7, "CASALE", "BARI", 2, 0, "1");   // tile 1: won at home, green
    match("2024/05/05", 10, 7, 5, "BARI", "CASALE", 1, 3, "2");   // tile 2: won away, green
    match("2024/04/28", 10, 5, 8, "CASALE", "ENNA", 1, 1, "X");   // tile 3: draw, yellow
    match("2024/04/21", 10, 8, 5, "ENNA", "CASALE", 2, 2, "X");   // tile 4: draw away, yellow
    match("2024/04/07", 10, 7, 5, "BARI", "CASALE", 1, 0, "1");   // tile 6: lost away, red
    match("2024/03/31", 20, 9, 5, "AJAX", "CASALE", 0, 2, "2 (dts)");  // tile 7: cup, won away
    match("2024/03/24", 10, 5, 9, "CASALE", "AJAX", 3, 1, "1");   // tile 8: green
    match("2024/03/17", 10, 5, 8, "CASALE", "ENNA", 0, 0, "X");   // tile 9: yellow
    match("2024/03/10", 10, 5, 8, "CASALE", "ENNA", 4, 0, "1");   // tenth: not shown
    match("2024/05/19", 10, 5, 8, "CASALE", "ENNA", QVariant(), QVariant(), "");  // not played yet
    match("2024/05/30", 10, 7, 8, "BARI", "ENNA", 1, 0, "1");     // another team's match
  }
  void TearDown() override {
    msgbox_hook::uninstall();
    PredictionSession::shared().Usa_VFCalcio = false;
    Lingua_LCID = 1040;
    Rilascia_Connessioni();
    QDir(QDir(Get_Cartella_Programma()).filePath("redim")).removeRecursively();
  }

  static void team(int campionato, int id, const QString& squadra, const QString& nazione, const QString& serie,
                   const QString& fase, const QString& girone, double vf, double vfca, double vffu,
                   const QString& anno = QStringLiteral("2023/2024")) {
    Db_Res().Execute(QStringLiteral("INSERT INTO vfcalcio (IDCampionato, IDSquadra, IDSpecial, Squadra, Nazione, Serie,"
                                    " Fase, Girone, AnnoCamp, VF, VFCA, VFFU) VALUES (?,?,?,?,?,?,?,?,?,?,?,?)"),
                     {campionato, id, QStringLiteral("%1-%2").arg(campionato).arg(id), squadra, nazione, serie, fase,
                      girone, anno, vf, vfca, vffu});
  }
  static void match(const char* datac, int campionato, int home, int away, const char* sq1, const char* sq2,
                    const QVariant& g1, const QVariant& g2, const char* segno) {
    Db_Pub().Execute(QStringLiteral("INSERT INTO calendario (datac, idcampionato, idsq1, idsq2, sq1c, sq2c, gol1c, gol2c,"
                                    " segnoc, fase) VALUES (?,?,?,?,?,?,?,?,?,'REGOLARE')"),
                     {QString::fromLatin1(datac), campionato, home, away, QString::fromLatin1(sq1),
                      QString::fromLatin1(sq2), g1, g2, QString::fromLatin1(segno)});
  }
  static void crest(const QString& id, const QByteArray& bytes) {
    const QString dir = QDir(Get_Cartella_Programma()).filePath("redim");
    QDir().mkpath(dir);
    QFile f(dir + "/" + id + ".gif");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
  }
  // The colour of a point of a tile's picture, beside the score, on the rendered card.
  static QColor tileColour(SchedaSquadra& s, int n) {
    const QImage img = s.grab().toImage();
    return img.pixelColor(s.PicColorC[n]->pos() + QPoint(2, 9));
  }
};

TEST_F(SchedaSquadraTest, FillShowsNameSeriesStrengthsBandTilesAndChampionship) {
  SchedaSquadra s;
  s.show();
  // Before the first fill: the design caption of the championship line, nothing else.
  EXPECT_EQ(s.LabelCampionato->text(), "--");
  EXPECT_EQ(s.Label1->text(), "VF CASA");
  EXPECT_EQ(s.Label2->text(), "VF FUORI");
  EXPECT_EQ(s.Lblsquadra->text(), "NOME SQUADRA");
  EXPECT_FALSE(s.Lblsquadra->isVisible());
  EXPECT_FALSE(s.Label_VF->isVisible());
  for (int n = 1; n <= 9; ++n) EXPECT_FALSE(s.PicColorC[n]->isVisible()) << n;
  chartpx::save(s.grab().toImage(), "team-card-empty");

  s.Scheda_Squadra("10-5", "5", QString(), 1);
  EXPECT_EQ(s.Lblsquadra->text(), "Casale");
  EXPECT_EQ(s.Lblsquadra->textFormat(), Qt::PlainText);
  EXPECT_EQ(s.Label_Serie->text(), "ITALY\nSerie C");  // the English nation name in either language
  EXPECT_EQ(s.Label_VF->text(), "61,5");
  EXPECT_EQ(s.Label_VFC->text(), "70,25");
  EXPECT_EQ(s.Label_VFF->text(), "52");
  EXPECT_EQ(s.LabelCampionato->text(), "2023/2024");  // regular season without groups
  EXPECT_EQ(s.Pic_Scheda->nomeImmagine(), "scheda4");  // 61 lies in 60 to 79
  for (QWidget* w : {(QWidget*)s.Lblsquadra, (QWidget*)s.Label_Serie, (QWidget*)s.Label_VF, (QWidget*)s.Label_VFC,
                     (QWidget*)s.Label_VFF, (QWidget*)s.Picture1})
    EXPECT_TRUE(w->isVisible());
  EXPECT_EQ(s.Picture1->pixmap().toImage(), flagPicture("IT", 24).toImage());
  ASSERT_TRUE(flagExists("IT"));
  EXPECT_NE(s.Picture1->pixmap().toImage(), noFlagPicture(24).toImage());

  // The background on screen is the band's picture: a point no caption covers.
  const QImage card = s.grab().toImage();
  const QPoint libero(440, 100);
  EXPECT_EQ(card.pixelColor(s.Pic_Scheda->pos() + libero), immagineScheda("scheda4").toImage().pixelColor(libero));
  EXPECT_NE(immagineScheda("scheda3").toImage().pixelColor(libero), immagineScheda("scheda4").toImage().pixelColor(libero));

  struct Tile { const char* punteggio; const char* data; const char* immagine; QColor colore; };
  const QColor verde(0, 153, 0), giallo(255, 204, 0), rosso(204, 0, 0);
  const Tile tiles[10] = {{},
                          {"2-0", "12/05", "inco-verde", verde},
                          {"1-3", "05/05", "inco-verde", verde},   // won away
                          {"1-1", "28/04", "inco-giallo", giallo},
                          {"2-2", "21/04", "inco-giallo", giallo},  // a draw away is yellow too
                          {"0-1", "14/04", "inco-rosso", rosso},    // lost at home
                          {"1-0", "07/04", "inco-rosso", rosso},    // lost away
                          {"0-2", "31/03", "inco-verde", verde},    // "2 (dts)": its first character
                          {"3-1", "24/03", "inco-verde", verde},
                          {"0-0", "17/03", "inco-giallo", giallo}};
  for (int n = 1; n <= 9; ++n) {
    SCOPED_TRACE(n);
    EXPECT_TRUE(s.PicColorC[n]->isVisible());
    EXPECT_EQ(s.PicColorC[n]->LabelEs_C->text(), tiles[n].punteggio);
    EXPECT_EQ(s.PicColorC[n]->Labelc->text(), tiles[n].data);
    EXPECT_EQ(s.PicColorC[n]->nomeImmagine(), tiles[n].immagine);
    EXPECT_EQ(tileColour(s, n), tiles[n].colore);
  }
  // Tiles left to right, newest first.
  EXPECT_EQ(s.PicColorC[1]->x(), 5);
  EXPECT_EQ(s.PicColorC[9]->x(), 400);
  EXPECT_EQ(s.PicColorC[1]->y(), 169);

  EXPECT_EQ(s.Dettaglio(1), "2024/05/12\nCASALE (VF: 61,5) - BARI (VF: 44)\nEsito incontro: 2 - 0");
  // The cup's teams have no strength row: 0.
  EXPECT_EQ(s.Dettaglio(7), "2024/03/31\nAJAX (VF: 0) - CASALE (VF: 0)\nEsito incontro: 0 - 2");
  chartpx::save(s.grab().toImage(), "team-card");
  EXPECT_TRUE(msgbox_hook::recorded().empty());
}

TEST_F(SchedaSquadraTest, BandOfTheOverallStrength) {
  struct Case { double vf; const char* nome; };
  const Case cases[] = {
      {0, "scheda1"},      {20.9, "scheda1"},   // the whole part decides
      {21, "scheda2"},     {39.99, "scheda2"},  {40, "scheda3"},  {59.5, "scheda3"}, {60, "scheda4"},
      {79.9, "scheda4"},   {80, "scheda5"},     {99, "scheda5"},  {100, "scheda6"},  {119.5, "scheda6"},
      {120, "scheda7"},    {139.99, "scheda7"}, {140, "scheda8"}, {250, "scheda8"},  {-0.5, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(SchedaSquadra::immagineFascia(c.vf), c.nome) << c.vf;

  // A team with no strength row gets 0 and the first band; a negative value keeps the picture.
  team(10, 11, "Nuova", "ITALIA", "Serie C", "REGOLARE", "NORMALE", 150, 0, 0);
  team(10, 12, "Negativa", "ITALIA", "Serie C", "REGOLARE", "NORMALE", -3, 0, 0);
  SchedaSquadra s;
  s.Scheda_Squadra("10-11", "11", QString(), 2);
  EXPECT_EQ(s.Pic_Scheda->nomeImmagine(), "scheda8");
  s.Scheda_Squadra("10-12", "12", QString(), 2);
  EXPECT_EQ(s.Pic_Scheda->nomeImmagine(), "scheda8");
  EXPECT_EQ(s.Label_VF->text(), "-3");
  s.Scheda_Squadra("10-40", "40", QString(), 2);
  EXPECT_EQ(s.Pic_Scheda->nomeImmagine(), "scheda1");
  EXPECT_EQ(s.Label_VF->text(), "0");
  EXPECT_EQ(s.Lblsquadra->text(), "");
  EXPECT_EQ(s.LabelCampionato->text(), "");
}

TEST_F(SchedaSquadraTest, CrestPresentOrAbsentMovesTheName) {
  SchedaSquadra s;
  s.show();
  s.Scheda_Squadra("10-5", "5", QString(), 1);
  // No crest: the name starts at 195 twips; the series and the flag keep their places.
  EXPECT_FALSE(s.PicStemma->isVisible());
  EXPECT_EQ(s.Lblsquadra->x(), 13);
  EXPECT_EQ(s.Label_Serie->x(), 121);
  EXPECT_EQ(s.Picture1->x(), 91);

  crest("5", gifPieno(30, 40, QColor(200, 30, 30)));
  s.Scheda_Squadra("10-5", "5", QString(), 1);
  EXPECT_TRUE(s.PicStemma->isVisible());
  EXPECT_EQ(s.Lblsquadra->x(), 89);  // 1335 twips
  EXPECT_EQ(s.Label_Serie->x(), 121);
  EXPECT_EQ(s.Picture1->x(), 91);
  EXPECT_EQ(s.PicStemma->size(), QSize(30, 40));  // sized to its picture
  const QImage card = s.grab().toImage();
  EXPECT_EQ(card.pixelColor(s.Pic_Scheda->pos() + s.PicStemma->pos() + QPoint(15, 20)), QColor(200, 30, 30));
  chartpx::save(card, "team-card-crest");

  // A crest file that is no picture gets the drawn stand-in, and the name stays beside it.
  crest("7", "not a picture");
  s.Scheda_Squadra("10-7", "7", QString(), 2);
  EXPECT_TRUE(s.PicStemma->isVisible());
  EXPECT_EQ(s.Lblsquadra->x(), 89);
  EXPECT_EQ(s.PicStemma->pixmap().toImage(), stemmaSegnaposto(QSize(77, 100)).toImage());

  // Back to a team without crest.
  s.Scheda_Squadra("10-8", "8", QString(), 2);
  EXPECT_FALSE(s.PicStemma->isVisible());
  EXPECT_EQ(s.Lblsquadra->x(), 13);
}

TEST_F(SchedaSquadraTest, FewerMatchesHideTheTilesBeyondThem) {
  SchedaSquadra s;
  s.show();
  s.Scheda_Squadra("10-5", "5", QString(), 1);
  // BARI (7) has played five matches.
  s.Scheda_Squadra("10-7", "7", QString(), 2);
  for (int n = 1; n <= 9; ++n) EXPECT_EQ(s.PicColorC[n]->isVisible(), n <= 5) << n;
  EXPECT_EQ(s.PicColorC[1]->LabelEs_C->text(), "1-0");  // BARI-ENNA 30/05, won at home
  EXPECT_EQ(s.PicColorC[1]->nomeImmagine(), "inco-verde");
  EXPECT_EQ(s.PicColorC[2]->nomeImmagine(), "inco-rosso");  // CASALE-BARI 2-0: lost away
  EXPECT_EQ(s.Lblsquadra->text(), "Bari");
  EXPECT_EQ(s.Label_VF->text(), "44");
  EXPECT_EQ(s.Pic_Scheda->nomeImmagine(), "scheda3");
}

TEST_F(SchedaSquadraTest, TeamIdWithoutLeadingNumberChangesNothing) {
  SchedaSquadra s;
  s.Scheda_Squadra("10-5", "5", QString(), 1);
  for (const char* id : {"0", "", "abc", " 0x7"}) {
    s.Scheda_Squadra("10-7", id, QString(), 2);
    EXPECT_EQ(s.Lblsquadra->text(), "Casale") << id;
    EXPECT_EQ(s.PicColorC[1]->LabelEs_C->text(), "2-0") << id;
  }
  // "0007" is team 7: its tiles are read by the number.
  s.Scheda_Squadra("10-7", "0007", QString(), 2);
  EXPECT_EQ(s.Lblsquadra->text(), "Bari");
  EXPECT_EQ(s.PicColorC[1]->LabelEs_C->text(), "1-0");
}

TEST_F(SchedaSquadraTest, ChampionshipLineByPhaseAndGroup) {
  struct Case { const char* fase; const char* girone; const char* riga; };
  const Case cases[] = {
      {"REGOLARE", "NORMALE", "2023/2024"},
      {"REGOLARE", "GIRONE B", "2023/2024 - GIRONE B"},
      {"PLAYOFF", "FINALE", "Fase - PLAYOFF - FINALE"},
      {"COPPA", "PRELIMINARE 2", ""},
  };
  int id = 20;
  for (const Case& c : cases) {
    team(10, id, "Squadra", "ITALIA", "Serie C", c.fase, c.girone, 30, 30, 30);
    SchedaSquadra s;
    s.Scheda_Squadra(QStringLiteral("10-%1").arg(id), QString::number(id), QString(), 1);
    EXPECT_EQ(s.LabelCampionato->text(), c.riga) << c.fase << " " << c.girone;
    ++id;
  }
}

TEST_F(SchedaSquadraTest, NationalTeamsFindTheirFlagByName) {
  team(50, 3, "ITALIA U21", "NAZIONI", "Europei U21", "REGOLARE", "NORMALE", 70, 70, 70);
  team(51, 4, "Atlantis", "ATLANTIDE", "Lega", "REGOLARE", "NORMALE", 70, 70, 70);
  SchedaSquadra s;
  s.Scheda_Squadra("50-3", "3", QString(), 1);
  EXPECT_EQ(s.Picture1->pixmap().toImage(), flagPicture("IT", 24).toImage());
  EXPECT_EQ(s.Label_Serie->text(), "NAZIONI\nEuropei U21");  // no nazioni row: the name unchanged
  s.Scheda_Squadra("51-4", "4", QString(), 1);
  EXPECT_EQ(s.Picture1->pixmap().toImage(), noFlagPicture(24).toImage());
}

TEST_F(SchedaSquadraTest, BalloonOfATileFromTheTileOrItsScoreNotItsDate) {
  SchedaSquadra s;
  s.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&s));
  s.Scheda_Squadra("10-5", "5", QString(), 1);
  const QString blanks(65, QLatin1Char(' '));

  QTest::mousePress(s.PicColorC[2], Qt::LeftButton, {}, QPoint(1, 8));
  ASSERT_NE(s.Balloon(), nullptr);
  CBalloonToolTip* b = s.Balloon();
  EXPECT_EQ(b->TipText(), "2024/05/05\nBARI (VF: 44) - CASALE (VF: 61,5)\nEsito incontro: 1 - 3\n\n" + blanks);
  EXPECT_EQ(b->Title(), "Dettaglio Incontro " + blanks);
  EXPECT_EQ(b->Style(), 1);
  EXPECT_EQ(b->Icon(), 1);
  EXPECT_EQ(b->ForeColor(), RGB(255, 255, 255));
  EXPECT_EQ(b->BackColor(), RGB(16, 113, 206));
  EXPECT_EQ(b->DelayTime(), 10);
  EXPECT_EQ(b->VisibleTime(), 5000);
  EXPECT_TRUE(b->Centered());
  ASSERT_NE(b->tipWindow(), nullptr);

  // The date of tile 3 does nothing; its score opens tile 3's balloon.
  QTest::mousePress(s.PicColorC[3]->Labelc, Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_TRUE(b->TipText().startsWith("2024/05/05\n"));
  QTest::mousePress(s.PicColorC[3]->LabelEs_C, Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_TRUE(b->TipText().startsWith("2024/04/28\nCASALE (VF: 61,5) - ENNA (VF: 0)\n")) << qPrintable(b->TipText());
  ASSERT_NE(b->tipWindow(), nullptr);

  // A move over the score keeps the balloon; a move over the tile's own surface closes it.
  QTest::mouseMove(s.PicColorC[3]->LabelEs_C, QPoint(8, 8));
  EXPECT_NE(b->tipWindow(), nullptr);
  QTest::mouseMove(s.PicColorC[3], QPoint(1, 8));
  QTRY_COMPARE(b->tipWindow(), nullptr);

  // In English the title is English, followed by the same blanks.
  Lingua_LCID = 9;
  QTest::mousePress(s.PicColorC[1], Qt::LeftButton, {}, QPoint(1, 8));
  EXPECT_EQ(b->Title(), "Match Details " + blanks);
  EXPECT_TRUE(msgbox_hook::recorded().empty());
}

TEST_F(SchedaSquadraTest, FailingStepsArePassedOverSilently) {
  // Without the results database the name, series, strengths and championship line fail; the
  // tiles come from the public database all the same.
  Db_Res().Close();
  SchedaSquadra s;
  s.show();
  s.Scheda_Squadra("10-5", "5", QString(), 1);
  EXPECT_EQ(s.Lblsquadra->text(), "NOME SQUADRA");
  EXPECT_EQ(s.Label_VF->text(), "");
  EXPECT_EQ(s.Pic_Scheda->nomeImmagine(), "scheda1");
  for (int n = 1; n <= 9; ++n) EXPECT_TRUE(s.PicColorC[n]->isVisible()) << n;
  EXPECT_EQ(s.PicColorC[1]->LabelEs_C->text(), "2-0");
  EXPECT_EQ(s.PicColorC[1]->nomeImmagine(), "inco-verde");
  EXPECT_TRUE(msgbox_hook::recorded().empty());
}

TEST_F(SchedaSquadraTest, NamesAreShownAsPlainText) {
  team(10, 30, "<b>Hellas</b> &amp;", "ITALIA", "<i>C</i>", "REGOLARE", "NORMALE", 10, 10, 10);
  SchedaSquadra s;
  s.show();
  s.Scheda_Squadra("10-30", "30", QString(), 1);
  EXPECT_EQ(s.Lblsquadra->text(), "<b>Hellas</b> &amp;");
  EXPECT_EQ(s.Lblsquadra->textFormat(), Qt::PlainText);
  EXPECT_EQ(s.Label_Serie->text(), "ITALY\n<i>C</i>");
  EXPECT_EQ(s.Label_Serie->textFormat(), Qt::PlainText);
}

TEST_F(SchedaSquadraTest, RegularityIndexWithoutMatchesIsZero) {
  SchedaSquadra s;
  s.Indice_Regolarita("44", "10");
  EXPECT_EQ(s.Label3->text(), "0 - 0 - 0");
  EXPECT_FALSE(s.Label3->isVisibleTo(&s));
}

}  // namespace
