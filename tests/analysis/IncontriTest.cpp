// A team's match list on a fixture `calendario`: numbering, pictures and bold rows, the side
// options, the championship list (phases and groups with apostrophes found as stored), the
// strength line, and the statistics panel with the counts and percentages worked out by hand.
#include "analysis/Incontri.h"

#include "core/Connections.h"
#include "core/Globals.h"
#include "core/PredictionSession.h"
#include "core/Texts.h"
#include "platform/widgets/FlexGrid.h"
#include "platform/widgets/MsgBox.h"
#include "platform/widgets/Twips.h"
#include "support/Captions.h"
#include "support/FinestraFixture.h"

#include "ChartPixels.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

namespace {

bool stessaImmagine(const QPixmap& a, const QPixmap& b) {
  return !a.isNull() && !b.isNull() && a.toImage() == b.toImage();
}

class IncontriTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testenv::openWindowFixture();
    PredictionSession::shared().Usa_VFCalcio = true;
    forza(1, 10, "ALFA", "SERIE A", 87.8, 90.1, 85.5);
    forza(1, 11, "BORUSSIA MOENCHENGLADBACH", "SERIE A", 70, 71, 69);
    forza(1, 12, "GAMMA", "SERIE A", 0, 0, 0);  // no strength: the name alone
    forza(1, 13, "EPSILON", "SERIE A", 50, 50, 50);
    forza(2, 20, "DELTA", "CHAMPIONS", 75.5, 76, 75);
    // ALFA (id 10): home win 2-1 (HT 1-0), away defeat 1-2 as GAMMA wins 2-1 (HT 0-0), home draw
    // 0-0, then a cup win away 1-2 (HT 1-1) in a phase and group with apostrophes; a home match
    // still to be played.
    partita("2024/01/07", "ITALIA", "SERIE A", "ALFA", "BORUSSIA MOENCHENGLADBACH", 2, 1, "1", 1, 0,
            "1", "REGOLARE", "", 1, 10, 11);
    partita("2024/01/14", "ITALIA", "SERIE A", "GAMMA", "ALFA", 2, 1, "1", 0, 0, "X", "REGOLARE",
            "", 1, 12, 10);
    partita("2024/01/21", "ITALIA", "SERIE A", "ALFA", "GAMMA", 0, 0, "X", 0, 0, "X", "REGOLARE",
            "", 1, 10, 12);
    partita("2024/02/01", "EUROPA", "CHAMPIONS", "DELTA", "ALFA", 1, 2, "2", 1, 1, "X",
            "QUARTI D'ANDATA", "A'", 2, 20, 10);
    partita("2024/02/10", "ITALIA", "SERIE A", "ALFA", "GAMMA", QVariant(), QVariant(), "",
            QVariant(), QVariant(), "", "REGOLARE", "", 1, 10, 12);
  }
  void TearDown() override {
    PredictionSession::shared().Usa_VFCalcio = false;
    Lingua_LCID = 1040;
    msgbox_hook::uninstall();
    Rilascia_Connessioni();
  }

  static void forza(int camp, int id, const char* nome, const char* serie, double vf, double vfca,
                    double vffu) {
    Db_Res().Execute(
        QStringLiteral(
            "INSERT INTO vfcalcio (IDCampionato, IDSquadra, IDSpecial, Squadra, Nazione, Serie,"
            " VF, VFCA, VFFU) VALUES (?,?,?,?,'ITALIA',?,?,?,?)"),
        {camp, id, QStringLiteral("%1-%2").arg(camp).arg(id), QString::fromLatin1(nome),
         QString::fromLatin1(serie), vf, vfca, vffu});
  }
  static void partita(const char* datac, const char* naz, const char* serie, const char* sq1,
                      const char* sq2, const QVariant& g1, const QVariant& g2, const char* segno,
                      const QVariant& h1, const QVariant& h2, const char* segno1t, const char* fase,
                      const char* girone, int camp, int id1, int id2) {
    Db_Pub().Execute(
        QStringLiteral("INSERT INTO calendario (datac, nazionec, seriec, sq1c, sq2c, gol1c, gol2c, "
                       "segnoc, gol1pt,"
                       " gol2pt, segno1t, fase, girone, idcampionato, idsq1, idsq2) VALUES "
                       "(?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"),
        {QString::fromLatin1(datac), QString::fromLatin1(naz), QString::fromLatin1(serie),
         QString::fromLatin1(sq1), QString::fromLatin1(sq2), g1, g2, QString::fromLatin1(segno), h1,
         h2, QString::fromLatin1(segno1t), QString::fromLatin1(fase), QString::fromLatin1(girone),
         camp, id1, id2});
  }
  // The calls the analysis tabs make for the home team.
  static void carica(Incontri& w, const QString& chiave) {
    w.Inizializza_ComboFaGir(chiave, 2, 1);
    w.CasaOspite = 1;
    w.Inizializza_Griglia_Incontri(chiave, 2, 1);
  }
  static QStringList colonna(const Incontri& w, int c) {
    QStringList l;
    for (int r = 1; r < w.MSFlexGrid1->rows(); ++r) l << w.MSFlexGrid1->textMatrix(r, c);
    return l;
  }
  static QString v(const Incontri& w, const char* nome) {
    return w.valore(QString::fromLatin1(nome))->text();
  }
  static std::vector<MsgRecord> box() { return msgbox_hook::recorded(); }
};

TEST_F(IncontriTest, AllMatchesNewestFirstWithNumbersPicturesAndBoldTeam) {
  Incontri w;
  carica(w, "1-10");
  EXPECT_TRUE(box().empty()) << (box().empty() ? "" : qPrintable(box().front().text));
  const FlexGrid* g = w.MSFlexGrid1;
  EXPECT_EQ(w.Label_Sq->text(), "ALFA");
  EXPECT_EQ(w.LabelForza->text(), "VF: 87,8 (casa: 90,1 - fuori: 85,5)");
  ASSERT_EQ(g->rows(), 5);  // the header and the four played matches; the unplayed one is left out
  EXPECT_EQ(g->cols(), 9);
  EXPECT_EQ(colonna(w, 0), QStringList({"4", "3", "2", "1"}));
  EXPECT_EQ(colonna(w, 1), QStringList({"2024/02/01", "2024/01/21", "2024/01/14", "2024/01/07"}));
  EXPECT_EQ(colonna(w, 2), QStringList({"CHAMPIONS", "SERIE A", "SERIE A", "SERIE A"}));
  // Names shortened to 11 with the strength of their championship's key; 0 shows no brackets.
  EXPECT_EQ(colonna(w, 3), QStringList({"DELTA (75,5)", "ALFA (87,8)", "GAMMA", "ALFA (87,8)"}));
  EXPECT_EQ(colonna(w, 4), QStringList({"ALFA", "GAMMA", "ALFA (87,8)", "BORUSSIA M. (70)"}));
  EXPECT_EQ(colonna(w, 5), QStringList({"1-1", "0-0", "0-0", "1-0"}));
  EXPECT_EQ(colonna(w, 7), QStringList({"1-2", "0-0", "2-1", "2-1"}));
  EXPECT_EQ(colonna(w, 8), QStringList({"2", "X", "1", "1"}));
  // The team's own cell is bold, on whichever side it played.
  for (auto [r, c, bold] :
       {std::tuple{1, 4, true}, std::tuple{1, 3, false}, std::tuple{2, 3, true},
        std::tuple{3, 4, true}, std::tuple{3, 3, false}, std::tuple{4, 3, true}})
    EXPECT_EQ(g->cellFontBold(r, c), bold) << r << "," << c;
  // Full time: cup win away (sign 2), home draw, away defeat (sign 1), home win.
  EXPECT_TRUE(stessaImmagine(g->cellPicture(1, 7), Incontri::Pic_VI()));
  EXPECT_TRUE(stessaImmagine(g->cellPicture(2, 7), Incontri::Pic_PA()));
  EXPECT_TRUE(stessaImmagine(g->cellPicture(3, 7), Incontri::Pic_PE()));
  EXPECT_TRUE(stessaImmagine(g->cellPicture(4, 7), Incontri::Pic_VI()));
  EXPECT_TRUE(stessaImmagine(g->cellPicture(4, 5), Incontri::Pic_VI()));  // half time 1-0 at home
  EXPECT_TRUE(stessaImmagine(g->cellPicture(1, 5), Incontri::Pic_PA()));
  EXPECT_EQ(g->textMatrix(0, 1), "Data");
  EXPECT_EQ(g->textMatrix(0, 3), "Casa");
}

TEST_F(IncontriTest, SideOptionsAndChampionshipListRestrictTheList) {
  Incontri w;
  carica(w, "1-10");
  // The list: every match first, then each phase and group by nation and series.
  ASSERT_EQ(w.ComboFaGir->count(), 3);
  EXPECT_EQ(w.ComboFaGir->itemText(0), "Visualizza tutti gli incontri");
  EXPECT_EQ(w.ComboFaGir->itemText(1), "EUROPA (CHAMPIONS) - QUARTI D'ANDATA - A'");
  EXPECT_EQ(w.ComboFaGir->itemText(2), "ITALIA (SERIE A) - REGOLARE - ");
  EXPECT_EQ(w.Elenco_Fase_Girone(1), "QUARTI D'ANDATA#A'");
  EXPECT_EQ(w.Elenco_IdCampionato(2), "1");

  // Home only: the two home matches, numbered 2 and 1.
  QTest::mouseClick(w.Option1[0], Qt::LeftButton, {}, QPoint(5, w.Option1[0]->height() / 2));
  EXPECT_EQ(w.Option012, 0);
  EXPECT_EQ(colonna(w, 0), QStringList({"2", "1"}));
  EXPECT_EQ(colonna(w, 1), QStringList({"2024/01/21", "2024/01/07"}));
  // Away only.
  QTest::mouseClick(w.Option1[1], Qt::LeftButton, {}, QPoint(5, w.Option1[1]->height() / 2));
  EXPECT_EQ(colonna(w, 1), QStringList({"2024/02/01", "2024/01/14"}));
  // All again, then the cup's phase and group: its one match, though both texts hold an apostrophe.
  QTest::mouseClick(w.Option1[2], Qt::LeftButton, {}, QPoint(5, w.Option1[2]->height() / 2));
  w.ComboFaGir->setCurrentIndex(1);
  w.ComboFaGir_Click();
  EXPECT_EQ(colonna(w, 1), QStringList({"2024/02/01"}));
  EXPECT_EQ(v(w, "Label_VI"), "100%");
  EXPECT_EQ(w.Label_Tot->text(), "1");
  // The league's item with an empty group: its championship only, every phase of it.
  w.ComboFaGir->setCurrentIndex(2);
  w.ComboFaGir_Click();
  EXPECT_EQ(colonna(w, 1), QStringList({"2024/01/21", "2024/01/14", "2024/01/07"}));
  EXPECT_TRUE(box().empty()) << (box().empty() ? "" : qPrintable(box().front().text));
  // The side option stays in force for the next team loaded.
  QTest::mouseClick(w.Option1[0], Qt::LeftButton, {}, QPoint(5, w.Option1[0]->height() / 2));
  carica(w, "1-12");
  EXPECT_EQ(w.Label_Sq->text(), "GAMMA");
  EXPECT_EQ(colonna(w, 1), QStringList({"2024/01/14"}));
}

TEST_F(IncontriTest, StatisticsPanelShowsTheCountsAndSharesOfTheListedMatches) {
  Incontri w;
  carica(w, "1-10");
  // Four played: won 2 (home 2-1, cup 1-2 away), drawn 1, lost 1; goals 5 scored, 4 conceded
  // (5/9 = 55.6 -> 56); signs 1 1 X 2; half time 1 X X X; totals 3 3 0 3.
  const std::pair<const char*, const char*> percentuali[] = {
      {"Label_VI", "50%"},    {"Label_PA", "25%"},    {"Label_PE", "25%"},
      {"Label_GF", "56%"},    {"Label_GS", "44%"},    {"Label_1", "50%"},
      {"Label_X", "25%"},     {"Label_2", "25%"},     {"Label_1t", "25%"},
      {"Label_Xt", "75%"},    {"Label_2t", "-"},      {"Label_UN", "25%"},
      {"Label_OV", "75%"},    {"Label_UN35", "100%"}, {"Label_OV35", "-"},
      {"Label_GOL", "75%"},   {"Label_NGOL", "25%"},  {"Label_Pari", "25%"},
      {"Label_Disp", "75%"},  {"Label_G0(0)", "25%"}, {"Label_G3(0)", "75%"},
      {"Label_G4(0)", "-"},   {"Label_21(0)", "50%"}, {"Label_12(0)", "25%"},
      {"Label_00(0)", "25%"}, {"Label_10(0)", "-"},
  };
  for (auto [nome, atteso] : percentuali) EXPECT_EQ(v(w, nome), atteso) << nome;
  EXPECT_EQ(w.Label_Tot->text(), "4");
  // The same figures as the statistics give for those rows.
  Stats s;
  s.Statistiche("1-10", 2, true);
  EXPECT_EQ(v(w, "Label_VI"), QString::number(s.S_Vi) + "%");

  // "%" off: counts, and the list is not read again.
  const int prima = w.riempimenti();
  QTest::mouseClick(w.Check1, Qt::LeftButton);
  EXPECT_FALSE(w.Check1->isChecked());
  EXPECT_EQ(w.riempimenti(), prima);
  const std::pair<const char*, const char*> conteggi[] = {
      {"Label_VI", "2"},    {"Label_PA", "1"}, {"Label_GF", "5"}, {"Label_GS", "4"},
      {"Label_21(0)", "2"}, {"Label_2t", "-"}, {"Label_OV", "3"},
  };
  for (auto [nome, atteso] : conteggi) EXPECT_EQ(v(w, nome), atteso) << nome;
  EXPECT_EQ(w.Label_Tot->text(), "4");
  EXPECT_EQ(colonna(w, 0), QStringList({"4", "3", "2", "1"}));
  // A later reload counts as counts too.
  QTest::mouseClick(w.Option1[0], Qt::LeftButton, {}, QPoint(5, w.Option1[0]->height() / 2));
  EXPECT_EQ(v(w, "Label_VI"), "1");
  EXPECT_EQ(w.Label_Tot->text(), "2");
}

TEST_F(IncontriTest, ATeamWithoutMatchesAndAnUnknownKey) {
  Incontri w;
  carica(w, "1-13");  // EPSILON: known, nothing played
  ASSERT_EQ(w.MSFlexGrid1->rows(), 2);
  for (int c = 0; c < 9; ++c) {
    EXPECT_EQ(w.MSFlexGrid1->textMatrix(1, c), "") << c;
    EXPECT_TRUE(w.MSFlexGrid1->cellPicture(1, c).isNull()) << c;
  }
  EXPECT_EQ(w.Label_Tot->text(), "0");
  EXPECT_EQ(v(w, "Label_VI"), "-");
  EXPECT_EQ(v(w, "Label_05(0)"), "-");
  QTest::mouseClick(w.Check1, Qt::LeftButton);
  EXPECT_EQ(v(w, "Label_VI"), "-");
  EXPECT_EQ(w.Label_Tot->text(), "0");

  // A key of no team: the list is emptied, header included; the strip stays as it was.
  carica(w, "1-10");
  w.Inizializza_Griglia_Incontri("1-99", 2, 1);
  EXPECT_EQ(w.Label_Sq->text(), "ALFA");
  EXPECT_EQ(w.MSFlexGrid1->rows(), 5);
  EXPECT_EQ(w.MSFlexGrid1->textMatrix(0, 1), "");
  EXPECT_EQ(w.MSFlexGrid1->textMatrix(1, 3), "");
  EXPECT_TRUE(w.MSFlexGrid1->cellPicture(1, 7).isNull());
  EXPECT_TRUE(box().empty());
}

TEST_F(IncontriTest, PanelCaptionsTabsAndTheHalfTimeMark) {
  Incontri w;
  EXPECT_EQ(w.Label_Sq->text(), "-");
  EXPECT_EQ(w.Option012, 2);
  EXPECT_TRUE(w.Option1[2]->isChecked());
  EXPECT_TRUE(w.Check1->isChecked());
  EXPECT_EQ(v(w, "Label_VI"), "-");
  EXPECT_EQ(Incontri::prc("0"), "-");
  EXPECT_EQ(Incontri::prc("0%"), "-");
  EXPECT_EQ(Incontri::prc("-%"), "-");
  EXPECT_EQ(Incontri::prc("10%"), "10%");
  // The goals page to the front: its tab white, the bar under it.
  w.show();
  QTest::mouseClick(w.Label19[1], Qt::LeftButton);
  EXPECT_EQ(w.Label19[1]->palette().color(QPalette::Window), QColor(Qt::white));
  EXPECT_EQ(w.Label19[0]->palette().color(QPalette::Window), QColor(224, 224, 224));
  EXPECT_EQ(w.PicLine->x(), twips::toPx(2160 + 45));  // 15 twips inside the tab's left end
  EXPECT_TRUE(w.valore("Label_00(0)")->isVisibleTo(&w));
  carica(w, "1-10");
  EXPECT_FALSE(w.LabelHT->isVisibleTo(&w));

  Lingua_LCID = 9;
  Incontri e;
  EXPECT_EQ(e.Label19[0]->text(), "Final result");
  EXPECT_EQ(e.Option1[0]->text(), "HOME");
  EXPECT_EQ(e.Option1[2]->text(), "All");
  EXPECT_EQ(e.didascalia("Label11")->text(), "ODD");
  carica(e, "1-10");
  EXPECT_TRUE(e.LabelHT->isVisibleTo(&e));
  EXPECT_EQ(e.ComboFaGir->itemText(0), "show all matches");
  EXPECT_EQ(e.LabelForza->text(), "VF: 87,8 (home: 90,1 - away: 85,5)");
}

TEST_F(IncontriTest, AFailingLoadShowsTheModuleBox) {
  Incontri w;
  carica(w, "1-10");
  // The list's table gone: the load stops with the INCO3 box and its fixed question.
  Db_Pub().Execute(QStringLiteral("DROP TABLE calendario"));
  msgbox_hook::clear();
  w.Inizializza_Griglia_Incontri("1-10", 2, 1);
  ASSERT_FALSE(box().empty());
  EXPECT_TRUE(box().front().text.startsWith("E' stato riscontrato un errore nel modulo INCO3."))
      << qPrintable(box().front().text);
  EXPECT_TRUE(box().front().text.endsWith("Ignorare l'errore e continuare?"));
  EXPECT_EQ(box().front().icon, MsgIcon::Exclamation);
}

}  // namespace

namespace {

TEST_F(IncontriTest, EveryCaptionAndFigureHasRoomInBothLanguages) {
  for (int lingua : {1040, 9}) {
    Lingua_LCID = lingua;
    Incontri w;
    w.show();
    carica(w, "1-10");
    QStringList tagliati = testenv::cutCaptions(&w);
    w.Label19_Click(1);
    tagliati += testenv::cutCaptions(&w);
    QTest::mouseClick(w.Check1, Qt::LeftButton);
    tagliati += testenv::cutCaptions(&w);
    EXPECT_TRUE(tagliati.isEmpty()) << lingua << ": " << qPrintable(tagliati.join("\n"));
    chartpx::save(w.grab().toImage(), QStringLiteral("match-list-%1").arg(lingua));
    // The list's headings are shown whole, never elided ("League" is the widest).
    const FlexGrid* g = w.MSFlexGrid1;
    for (int c = 0; c < g->cols(); ++c) {
      const QString t = g->textMatrix(0, c);
      EXPECT_TRUE(g->cellTextFits(0, c)) << lingua << " \"" << qPrintable(t) << "\" needs "
                                         << QFontMetrics(g->cellFont(0, c)).horizontalAdvance(t)
                                         << " px in " << g->colWidth(c) << " twips";
    }
    // The columns together still fit the list beside its scroll bar, when a long list has one.
    int larghezza = 0;
    for (int c = 0; c < g->cols(); ++c) larghezza += g->colWidth(c);
    const QScrollBar* barra = g->verticalScrollBar();
    EXPECT_LE(twips::toPx(larghezza),
              g->viewport()->width() - (barra->isVisible() ? 0 : barra->sizeHint().width()));
  }
}

}  // namespace
