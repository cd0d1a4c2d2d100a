// The surebet window driven as a user drives it: typing odds and sums, the calculate, "Auto",
// "+" and " - " buttons, the refusals and their messages, captions in both languages.
#include "support/Attesa.h"
#include "surebet/FormBet.h"

#include "core/Globals.h"
#include "core/Texts.h"
#include "platform/widgets/MsgBox.h"

#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// Each test starts in Italian (LCID 1040) with message boxes recorded instead of shown; apri
// builds and shows a new window.
class FormBetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Inizializza_Testi();
    Lingua_LCID = 1040;
    msgbox_hook::install();
  }
  void TearDown() override {
    // The QPointer is null when no window was opened or the window was already destroyed, and
    // deleting null does nothing.
    delete f.data();
    msgbox_hook::uninstall();
    // The language is reset because several tests switch to English (LCID 9).
    Lingua_LCID = 1040;
  }
  FormBet& apri() {
    f = new FormBet();
    f->show();
    return *f;
  }
  QPointer<FormBet> f;
};

// Typed key by key, so the text passes through the box's key handling; setText would bypass it.
void scrivi(QLineEdit* t, const char* testo) {
  t->clear();
  QTest::keyClicks(t, QString::fromUtf8(testo));
}

void clic(QPushButton* b) { QTest::mouseClick(b, Qt::LeftButton); }

// The texts of the recorded message boxes, in the order they were raised.
QStringList messaggi() {
  QStringList m;
  for (const MsgRecord& r : msgbox_hook::recorded()) m << r.text;
  return m;
}

void quoteTreVie(FormBet& w, const char* q1, const char* qx, const char* q2) {
  scrivi(w.TextQ1, q1);
  scrivi(w.TextQX, qx);
  scrivi(w.TextQ2, q2);
}

// Sign 1's row, in order: odds, share, stake, return, profit and profit percent.
QStringList riga1(const FormBet& w) {
  return {w.TextQ1->text(),    w.LabelGest1->text(),  w.LabelPunt1->text(),
          w.LabelRicavo1->text(), w.LabelUtile1->text(), w.LabelUtilpc1->text()};
}

QStringList campiDueVie(const FormBet& w) {
  return {w.LabelE_Gest1->text(),   w.LabelE_Gest2->text(),   w.LabelE_Punt1->text(),   w.LabelE_punt2->text(),
          w.LabelE_Ricavo1->text(), w.LabelE_Ricavo2->text(), w.LabelE_Utile1->text(), w.LabelE_Utile2->text(),
          w.LabelE_Utilepc1->text(), w.LabelE_Utilepc2->text()};
}

// All sixteen three-way output labels, the note included, so one comparison covers the whole
// section.
QStringList campiTreVie(const FormBet& w) {
  QStringList c;
  for (const QLabel* l : std::initializer_list<const QLabel*>{w.LabelGest1, w.LabelGestX, w.LabelGest2, w.LabelPunt1, w.LabelPuntX, w.LabelPunt2,
                          w.LabelRicavo1, w.LabelRicavoX, w.LabelRicavo2, w.LabelUtile1, w.LabelUtileX,
                          w.LabelUtile2, w.LabelUtilpc1, w.LabelUtilpcX, w.LabelUtilpc2, w.LabelNota})
    c << l->text();
  return c;
}

QString u(const char* s) { return QString::fromUtf8(s); }

}  // namespace

TEST_F(FormBetTest, StartsWithSumsOf100AndEverythingElseEmpty) {
  FormBet& w = apri();
  EXPECT_EQ(w.TextEuroTotali->text(), "100");
  EXPECT_EQ(w.TextEurototali2->text(), "100");
  for (const QLineEdit* t : {w.TextQ1, w.TextQX, w.TextQ2, w.Text_Ev1, w.Text_Ev2}) EXPECT_EQ(t->text(), "");
  for (const QString& c : campiTreVie(w)) EXPECT_EQ(c, "");
  for (const QString& c : campiDueVie(w)) EXPECT_EQ(c, "");
  EXPECT_EQ(w.LabelE_Nota->text(), "");
  // At 15 twips per pixel, 8160 / 15 = 544 and 8010 / 15 = 534.
  EXPECT_EQ(w.size(), QSize(544, 534));  // 8160 × 8010 twips
}

// Typed as a user types: a point becomes a comma in every odds box; the box of sign 1 swallows
// letters and signs, the others take them and the buttons then refuse the odds with their message.
TEST_F(FormBetTest, PointBecomesCommaAndOnlyTheOddOfSign1RefusesLetters) {
  FormBet& w = apri();
  for (QLineEdit* t : {w.TextQ1, w.TextQX, w.TextQ2, w.Text_Ev1, w.Text_Ev2}) {
    // In TextQ1 "2.1a0" becomes "2,10": the point turns into a comma and the letter is dropped.
    const bool filtra = t == w.TextQ1;
    scrivi(t, "2.1a0");
    EXPECT_EQ(t->text(), filtra ? "2,10" : "2,1a0") << qPrintable(t->objectName());
    scrivi(t, "x-+ e");
    EXPECT_EQ(t->text(), filtra ? "" : "x-+ e") << qPrintable(t->objectName());
    scrivi(t, "1,75");
    // Backspace must still work in the filtered box: "1,75" becomes "1,7".
    QTest::keyClick(t, Qt::Key_Backspace);
    EXPECT_EQ(t->text(), "1,7") << qPrintable(t->objectName());
  }
  // The sum boxes have no key filter.
  scrivi(w.TextEuroTotali, "12.5");
  EXPECT_EQ(w.TextEuroTotali->text(), "12.5");
  // The sum goes back to 100, so the refusals below come from the odds and not from the sum.
  w.TextEuroTotali->setText("100");

  // Letters typed into the other boxes reach the buttons, which refuse them.
  const struct {
    const char* q1;
    const char* qx;
    const char* q2;
    const char* a;
    const char* b;
    QPushButton* pulsante;
    // The Get_Testo number of the message the click must raise.
    int testo;
  } casi[] = {
      {"2.10", "3.6a0", "4.50", "2.20", "2.10", w.Command1, 527},
      {"2.10", "3.60", "4x", "2.20", "2.10", w.Command1, 527},
      {"2.10", "3.60", "4.5o", "2.20", "2.10", w.Command3[1], 532},
      {"2.10", "3.60", "4.50", "2.2O", "2.10", w.Command2, 528},
      {"2.10", "3.60", "4.50", "2.20", "2,1l", w.Command2, 528},
      {"2.10", "3.60", "4.50", "2.20", "abc", w.Command4[1], 528},
      {"2.10", "3.60", "4.50", "z", "2.10", w.ComPuntPiu, 528},
  };
  for (const auto& c : casi) {
    SCOPED_TRACE(qPrintable(c.pulsante->objectName() + " " + c.qx + c.q2 + c.a + c.b));
    quoteTreVie(w, c.q1, c.qx, c.q2);
    scrivi(w.Text_Ev1, c.a);
    scrivi(w.Text_Ev2, c.b);
    // The record is cleared so only this click's message is compared.
    msgbox_hook::clear();
    clic(c.pulsante);
    EXPECT_EQ(messaggi(), QStringList({Get_Testo(c.testo)}));
    for (const QString& campo : campiTreVie(w)) EXPECT_EQ(campo, "");
    for (const QString& campo : campiDueVie(w)) EXPECT_EQ(campo, "");
  }
}

TEST_F(FormBetTest, EnterMovesThroughTheOddsToTheCalculateButton) {
  FormBet& w = apri();
  w.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
  // Each pair gives the box where Return is pressed and the widget that must take the focus next.
  const std::pair<QLineEdit*, QWidget*> passi[] = {{w.TextQ1, w.TextQX}, {w.TextQX, w.TextQ2}, {w.TextQ2, w.Command1},
                                                  {w.Text_Ev1, w.Text_Ev2}, {w.Text_Ev2, w.Command2}};
  for (const auto& passo : passi) {
    QLineEdit* da = passo.first;
    QWidget* a = passo.second;
    da->setFocus();
    VMX_ASSERT_SOON(da->hasFocus());
    QTest::keyClick(da, Qt::Key_Return);
    VMX_ASSERT_SOON(a->hasFocus()) << qPrintable(da->objectName());
    // Return moves the focus without putting anything into the box.
    EXPECT_EQ(da->text(), "");
  }
}

TEST_F(FormBetTest, CaptionsInItalian) {
  FormBet& w = apri();
  EXPECT_EQ(w.windowTitle(), "Sure Bet");
  EXPECT_EQ(w.Command1->text(), "Calcola");
  EXPECT_EQ(w.Command2->text(), "Calcola");
  for (int i = 1; i <= 3; ++i) EXPECT_EQ(w.Command3[i]->text(), "Auto");
  for (int i = 1; i <= 2; ++i) EXPECT_EQ(w.Command4[i]->text(), "Auto");
  EXPECT_EQ(w.Label7->text(), "Puntata");
  EXPECT_EQ(w.Label3->text(), " Sure Bet  (scommessa sicura)");
  EXPECT_EQ(w.Label1->text(), "Somma");
  EXPECT_EQ(w.Label10->text(), "Somma in gioco");
  EXPECT_EQ(w.Label4->text(), u("Il pulsante \"Auto\" calcola la quota alla quale corrisponde l'utile minimo"));
  EXPECT_TRUE(w.Label2->text().startsWith(u("La Sure bet è una scommessa matematicamente sicura")));
}

// In English every caption reads in English.
TEST_F(FormBetTest, CaptionsInEnglish) {
  // The language is set before the window is built, since the captions are checked straight after
  // apri.
  Lingua_LCID = 9;
  FormBet& w = apri();
  EXPECT_EQ(w.windowTitle(), "Sure Bet");
  EXPECT_EQ(w.Command1->text(), "Calculate");
  EXPECT_EQ(w.Command2->text(), "Calculate");
  for (int i = 1; i <= 3; ++i) EXPECT_EQ(w.Command3[i]->text(), "Auto");
  EXPECT_EQ(w.Label7->text(), "Stake");
  EXPECT_EQ(w.Label3->text(), " Sure Bet  (safe bet)");
  EXPECT_EQ(w.Label1->text(), "Sum");
  EXPECT_EQ(w.Label10->text(), "Sum in play");
  EXPECT_EQ(w.Label4->text(),
            "The \"Auto\" button calculates the odds that give the minimum profit");
  EXPECT_TRUE(w.Label2->text().startsWith("A Sure bet is a mathematically safe bet"))
      << qPrintable(w.Label2->text());
}

TEST_F(FormBetTest, ThreeWayCalculation) {
  FormBet& w = apri();
  quoteTreVie(w, "2.10", "3.60", "4.50");
  clic(w.Command1);
  EXPECT_TRUE(messaggi().isEmpty());
  // 1/2.10 + 1/3.60 + 1/4.50 = 0.976190; the share of sign 1 is 0.476190 / 0.976190 = 48.78 %, and
  // each return is 100 / 0.976190 = 102.44.
  EXPECT_EQ(campiTreVie(w),
            QStringList({"48,78%", "28,46%", "22,76%", u("€ 48,78"), u("€ 28,46"), u("€ 22,76"), u("€ 102,44"),
                         u("€ 102,44"), u("€ 102,44"), u("€ 2,44"), u("€ 2,44"), u("€ 2,44"), "2,44%", "2,44%",
                         "2,44%", u("L'utile per la scommessa è del 2,44%\nUna piccola SureBet.")}));
  // The two-way section is not touched.
  for (const QString& c : campiDueVie(w)) EXPECT_EQ(c, "");
}

TEST_F(FormBetTest, TwoWayCalculationOnTheSumEntered) {
  FormBet& w = apri();
  scrivi(w.Text_Ev1, "2.20");
  scrivi(w.Text_Ev2, "2.10");
  scrivi(w.TextEurototali2, "50");
  clic(w.Command2);
  // 1/2.20 + 1/2.10 = 0.930736; A's share is 0.454545 / 0.930736 = 48.84 %, its stake on 50 is
  // 24.42, and each return is 50 / 0.930736 = 53.72, a profit of 3.72 or 7.44 %.
  EXPECT_EQ(campiDueVie(w), QStringList({"48,84%", "51,16%", u("€ 24,42"), u("€ 25,58"), u("€ 53,72"), u("€ 53,72"),
                                         u("€ 3,72"), u("€ 3,72"), "7,44%", "7,44%"}));
  EXPECT_EQ(w.LabelE_Nota->text(), u("L'utile per la scommessa è del 7,44%\nUna ottima SureBet da non perdere."));
  EXPECT_EQ(w.LabelNota->text(), "");

  // In English the rating reads in English around the same number.
  Lingua_LCID = 9;
  // The window stays open while the language changes; the next calculation writes its note in
  // English, while the amounts keep the comma.
  scrivi(w.TextEurototali2, "100");
  clic(w.Command2);
  EXPECT_EQ(w.LabelE_Punt1->text(), u("€ 48,84"));
  EXPECT_EQ(w.LabelE_Nota->text(),
            "The profit on the bet is 7,44%\nAn excellent SureBet, not to be missed.");
}

// An odd of 1, an empty box, "-" or a pasted text that is no number: refused with the button's
// message, nothing computed.
TEST_F(FormBetTest, OddsNotAboveOneAreRefused) {
  FormBet& w = apri();
  // Valid odds are written everywhere first, then one box is overwritten with setText, bypassing
  // the key filter, so the refusal can come only from that box.
  const auto prova = [&](const char* cosa, QLineEdit* box, const char* valore, QPushButton* pulsante, int testo) {
    SCOPED_TRACE(cosa);
    quoteTreVie(w, "2.10", "3.60", "4.50");
    scrivi(w.Text_Ev1, "2.20");
    scrivi(w.Text_Ev2, "2.10");
    box->setText(QString::fromUtf8(valore));
    msgbox_hook::clear();
    clic(pulsante);
    ASSERT_EQ(msgbox_hook::recorded().size(), 1u);
    EXPECT_EQ(msgbox_hook::recorded()[0].text, Get_Testo(testo));
    EXPECT_EQ(msgbox_hook::recorded()[0].icon, MsgIcon::Information);
    for (const QString& c : campiTreVie(w)) EXPECT_EQ(c, "");
    for (const QString& c : campiDueVie(w)) EXPECT_EQ(c, "");
  };
  // These lock the message numbers used below to their texts.
  ASSERT_EQ(Get_Testo(527), "Le quote 1 X 2 devono contenere un valore maggiore di 1");
  ASSERT_EQ(Get_Testo(528), "Le quote A B devono contenere un valore maggiore di 1");
  ASSERT_EQ(Get_Testo(532), "Le quote devono contenere un valore maggiore di 1");
  prova("1 su TextQ1, calcola", w.TextQ1, "1", w.Command1, 527);
  prova("1 su TextQX, calcola", w.TextQX, "1,00", w.Command1, 527);
  prova("vuota, calcola", w.TextQ2, "", w.Command1, 527);
  prova("trattino, calcola", w.TextQ2, "-", w.Command1, 527);
  prova("lettere incollate, calcola", w.TextQX, "abc", w.Command1, 527);
  prova("1 su TextQ2, ricerca", w.TextQ2, "1", w.Command3[1], 532);
  prova("lettere, ricerca", w.TextQ1, "2x", w.Command3[3], 532);
  prova("1 su A, calcola", w.Text_Ev1, "1", w.Command2, 528);
  prova("1 su B, calcola", w.Text_Ev2, "1", w.Command2, 528);
  prova("lettere su B, calcola", w.Text_Ev2, "x", w.Command2, 528);
  prova("1 su B, ricerca", w.Text_Ev2, "1", w.Command4[1], 528);
  prova("1 su A, +", w.Text_Ev1, "1", w.ComPuntPiu, 528);
  prova("1 su B, -", w.Text_Ev2, "1", w.ComPuntMeno, 528);

  // In English the boxes say it in English.
  Lingua_LCID = 9;
  const struct {
    QLineEdit* box;
    QPushButton* button;
    const char* text;
  } english[] = {{w.TextQ1, w.Command1, "The 1 X 2 odds must hold a value greater than 1"},
                 {w.TextQ2, w.Command3[1], "The odds must hold a value greater than 1"},
                 {w.Text_Ev1, w.Command2, "The A B odds must hold a value greater than 1"}};
  for (const auto& e : english) {
    quoteTreVie(w, "2.10", "3.60", "4.50");
    scrivi(w.Text_Ev1, "2.20");
    scrivi(w.Text_Ev2, "2.10");
    scrivi(e.box, "1");
    msgbox_hook::clear();
    clic(e.button);
    EXPECT_EQ(messaggi(), QStringList({e.text}));
  }
}

// A sum that is empty, 0, negative or no number would be divided by: refused with a message.
TEST_F(FormBetTest, SumInPlayMustBeANumberAboveZero) {
  FormBet& w = apri();
  quoteTreVie(w, "2.10", "3.60", "4.50");
  scrivi(w.Text_Ev1, "2.20");
  scrivi(w.Text_Ev2, "2.10");
  const QString atteso = u("La somma in gioco deve essere un numero maggiore di 0.");
  // "NaN" is included: it is no number above zero either.
  for (const char* somma : {"", "0", "0,00", "abc", "-5", "NaN"}) {
    SCOPED_TRACE(somma);
    w.TextEuroTotali->setText(QString::fromUtf8(somma));
    w.TextEurototali2->setText(QString::fromUtf8(somma));
    // Every button is checked on its own, with the record cleared before each click.
    for (QPushButton* b : {w.Command1, w.Command3[1], w.Command2, w.Command4[2], w.ComPuntPiu}) {
      msgbox_hook::clear();
      clic(b);
      ASSERT_EQ(msgbox_hook::recorded().size(), 1u) << qPrintable(b->objectName());
      EXPECT_EQ(msgbox_hook::recorded()[0].text, atteso);
      EXPECT_EQ(msgbox_hook::recorded()[0].icon, MsgIcon::Information);
    }
    for (const QString& c : campiTreVie(w)) EXPECT_EQ(c, "");
    for (const QString& c : campiDueVie(w)) EXPECT_EQ(c, "");
    // The searches leave the odds as they were.
    EXPECT_EQ(w.TextQ1->text(), "2,10");
    EXPECT_EQ(w.Text_Ev2->text(), "2,10");
  }
  Lingua_LCID = 9;
  w.TextEuroTotali->setText("0");
  msgbox_hook::clear();
  clic(w.Command1);
  EXPECT_EQ(messaggi(), QStringList({"The sum in play must be a number greater than 0."}));
}

// 1/3.6 + 1/4.5 = 0.5: sign 1 needs 1/q below 0.5 by enough to round to a profit, 2.01 (+0.25 %);
// X: 3.32 (+0.04 %); 2: 4.07 (+0.03 %).
TEST_F(FormBetTest, ThreeWaySearchFindsTheLowestProfitableOdd) {
  FormBet& w = apri();
  const struct {
    int indice;
    // A pointer to member lets one loop read a different odds box in each case.
    QLineEdit* FormBet::*box;
    const char* trovata;
    const char* utile1;
  } casi[] = {{1, &FormBet::TextQ1, "2,01", "0,25%"}, {2, &FormBet::TextQX, "3,32", "0,04%"},
              {3, &FormBet::TextQ2, "4,07", "0,03%"}};
  for (const auto& c : casi) {
    SCOPED_TRACE(c.indice);
    quoteTreVie(w, "2.10", "3.60", "4.50");
    clic(w.Command3[c.indice]);
    EXPECT_TRUE(messaggi().isEmpty());
    EXPECT_EQ((w.*c.box)->text(), c.trovata);
    EXPECT_EQ(w.LabelUtilpc1->text(), c.utile1);
    EXPECT_TRUE(w.LabelNota->text().endsWith(u("Una piccola SureBet.")));
  }
  // The search starts from 1.10 even when the entered odd already yields a profit.
  quoteTreVie(w, "2.50", "3.60", "4.50");
  clic(w.Command3[1]);
  EXPECT_EQ(w.TextQ1->text(), "2,01");
  // 1/2.01 = 0.497512; 0.497512 / 0.997512 = 49.88 %, and the return is 100 / 0.997512 = 100.25.
  EXPECT_EQ(riga1(w), QStringList({"2,01", "49,88%", u("€ 49,88"), u("€ 100,25"), u("€ 0,25"), "0,25%"}));
}

TEST_F(FormBetTest, ThreeWaySearchStopsAt51_10) {
  FormBet& w = apri();
  // Odds of 1.5 lose whatever the third one is (2/3 + 1/51.1 > 1): every candidate fails, the
  // odds come back as plain numbers and are recomputed.
  quoteTreVie(w, "1.50", "1.5", "1.5");
  clic(w.Command3[2]);
  ASSERT_EQ(msgbox_hook::recorded().size(), 1u);
  EXPECT_EQ(msgbox_hook::recorded()[0].text,
            u("Una o più quote sono troppo basse, non è possibile calcolare un minimo utile"));
  // This refusal has no icon and only an OK button, unlike the Information boxes of the input
  // checks.
  EXPECT_EQ(msgbox_hook::recorded()[0].icon, MsgIcon::None);
  EXPECT_EQ(msgbox_hook::recorded()[0].buttons, MsgButtons::Ok);
  // The odds come back without trailing zeros: "1,5", not "1,50".
  EXPECT_EQ(w.TextQ1->text(), "1,5");
  EXPECT_EQ(w.TextQX->text(), "1,5");
  EXPECT_EQ(w.TextQ2->text(), "1,5");
  EXPECT_EQ(riga1(w), QStringList({"1,5", "33,33%", u("€ 33,33"), u("€ 50"), u("€ -50"), "-50%"}));

  // Against 2.02 and 2.02 sign 1 needs an odd above 101; the bound is 51.10 whatever was entered.
  msgbox_hook::clear();
  quoteTreVie(w, "200", "2.02", "2.02");
  clic(w.Command3[1]);
  EXPECT_EQ(messaggi().size(), 1);
  // A failed search leaves the entered 200 in place.
  EXPECT_EQ(w.TextQ1->text(), "200");
  EXPECT_EQ(w.TextQX->text(), "2,02");

  // 1/2.04 + 1/2.04 = 0.980392: sign 1 needs 1/q ≤ 0.99995 − 0.980392 (for +0.01 %), q ≥ 51.14:
  // just past the bound.
  msgbox_hook::clear();
  quoteTreVie(w, "3", "2.04", "2.04");
  clic(w.Command3[1]);
  EXPECT_EQ(messaggi().size(), 1);
  EXPECT_EQ(w.TextQ1->text(), "3");
  // With 2.045 and 2.045 (0.977995) q ≥ 45.548 is inside it: 45.55 gives +0.01 %.
  msgbox_hook::clear();
  quoteTreVie(w, "3", "2.045", "2.045");
  clic(w.Command3[1]);
  EXPECT_TRUE(messaggi().isEmpty());
  EXPECT_EQ(w.TextQ1->text(), "45,55");
  EXPECT_EQ(w.LabelUtilpc1->text(), "0,01%");
}

TEST_F(FormBetTest, TwoWaySearch) {
  FormBet& w = apri();
  // A: 1/q below 1 − 1/2.10 = 0.523810: 1.91 (+0.02 %); B: below 1 − 1/2.20: 1.84 (+0.20 %).
  scrivi(w.Text_Ev1, "2.20");
  scrivi(w.Text_Ev2, "2.10");
  // Command4[1] searches A's odd against B as entered.
  clic(w.Command4[1]);
  EXPECT_EQ(w.Text_Ev1->text(), "1,91");
  EXPECT_EQ(w.LabelE_Utilepc1->text(), "0,02%");
  scrivi(w.Text_Ev1, "2.20");
  clic(w.Command4[2]);
  EXPECT_EQ(w.Text_Ev2->text(), "1,84");
  EXPECT_EQ(w.LabelE_Utilepc1->text(), "0,20%");
  EXPECT_TRUE(messaggi().isEmpty());

  // Against B 1.01 A needs 101.52: past 2 + 50, it ends with the odds as entered, recomputed.
  scrivi(w.Text_Ev1, "2.00");
  scrivi(w.Text_Ev2, "1.01");
  clic(w.Command4[1]);
  EXPECT_EQ(messaggi(), QStringList({u("Una delle è troppo bassa, non è possibile calcolare un minimo utile")}));
  EXPECT_EQ(msgbox_hook::recorded()[0].icon, MsgIcon::None);
  EXPECT_EQ(w.Text_Ev1->text(), "2");
  EXPECT_EQ(w.Text_Ev2->text(), "1,01");
  // 1/2 + 1/1.01 = 1.490099: every outcome returns 67.11, a loss of 32.89.
  EXPECT_EQ(w.LabelE_Ricavo1->text(), u("€ 67,11"));
  EXPECT_EQ(w.LabelE_Utilepc1->text(), "-32,89%");
  // From 60 the bound is 110: found.
  msgbox_hook::clear();
  scrivi(w.Text_Ev1, "60");
  clic(w.Command4[1]);
  EXPECT_TRUE(messaggi().isEmpty());
  EXPECT_EQ(w.Text_Ev1->text(), "101,52");
  EXPECT_EQ(w.LabelE_Utilepc1->text(), "0,01%");
}

// 2.20 / 2.10 on 100 after calculating (48.84 and 51.16).
TEST_F(FormBetTest, StakeButtonsMoveWholeUnits) {
  FormBet& w = apri();
  scrivi(w.Text_Ev1, "2.20");
  scrivi(w.Text_Ev2, "2.10");
  clic(w.Command2);
  // After calculating, the stakes are 48.84 and 51.16; "+" rounds them to 49 and 51, which return
  // 49 × 2.20 = 107.80 and 51 × 2.10 = 107.10.
  clic(w.ComPuntPiu);
  EXPECT_EQ(campiDueVie(w), QStringList({"48,84%", "51,16%", u("€ 49"), u("€ 51"), u("€ 107,80"), u("€ 107,10"),
                                         u("€ 7,80"), u("€ 7,10"), "7,80%", "7,10%"}));
  EXPECT_EQ(w.LabelE_Nota->text(), u("L'utile della quota A è 7,8%"));  // 7.80000000000001 rounded
  EXPECT_FALSE(w.LabelE_Nota->text().contains('\n'));
  // At 52 / 48, B still returns 48 × 2.10 = 100.80, at least the sum of 100.
  for (int i = 0; i < 3; ++i) clic(w.ComPuntPiu);
  EXPECT_EQ(w.LabelE_Punt1->text(), u("€ 52"));
  EXPECT_EQ(w.LabelE_punt2->text(), u("€ 48"));
  const QStringList prima = campiDueVie(w);
  clic(w.ComPuntPiu);  // 53 and 47: B would return 98.70
  // The losing move is refused without a message: every field stays as it was.
  EXPECT_EQ(campiDueVie(w), prima);
  EXPECT_TRUE(messaggi().isEmpty());

  clic(w.Command2);
  clic(w.ComPuntMeno);
  EXPECT_EQ(w.LabelE_Punt1->text(), u("€ 47"));
  EXPECT_EQ(w.LabelE_punt2->text(), u("€ 53"));
  // 53 × 2.10 = 111.30.
  EXPECT_EQ(w.LabelE_Ricavo2->text(), u("€ 111,30"));
  EXPECT_EQ(w.LabelE_Nota->text(), u("L'utile della quota B è 11,3%"));
  clic(w.ComPuntMeno);
  EXPECT_EQ(w.LabelE_Punt1->text(), u("€ 46"));
  clic(w.ComPuntMeno);  // 45: A would return 99
  // 45 × 2.20 = 99 is below 100, so the stakes stay at 46 / 54.
  EXPECT_EQ(w.LabelE_Punt1->text(), u("€ 46"));
  EXPECT_EQ(w.LabelE_punt2->text(), u("€ 54"));
}

// 2.02 / 2.00 on 100 stakes 49.75 on A (1/2.02 ÷ (1/2.02 + 1/2)); with the odds then changed,
// "+" moves to 50 / 50. A return equal to the sum in play is no loss: the move is made.
TEST_F(FormBetTest, StakeMoveToReturnsEqualToTheSum) {
  FormBet& w = apri();
  scrivi(w.Text_Ev1, "2.02");
  scrivi(w.Text_Ev2, "2");
  clic(w.Command2);
  ASSERT_EQ(w.LabelE_Punt1->text(), u("€ 49,75"));
  scrivi(w.Text_Ev1, "2,00");
  // With A now 2.00, "+" moves 49.75 to 50; 50 × 2.00 = 100 equals the sum and is accepted. The
  // shares still show the last calculation.
  clic(w.ComPuntPiu);
  EXPECT_TRUE(messaggi().isEmpty());
  EXPECT_EQ(campiDueVie(w), QStringList({"49,75%", "50,25%", u("€ 50"), u("€ 50"), u("€ 100,00"), u("€ 100,00"),
                                         u("€ 0,00"), u("€ 0,00"), "0,00%", "0,00%"}));
  // Equal profits name A.
  EXPECT_EQ(w.LabelE_Nota->text(), u("L'utile della quota A è 0%"));

  // The same with 2.01 on both: each returns 100.50, a profit below 1 shown with its 0.
  scrivi(w.Text_Ev1, "2.02");
  clic(w.Command2);
  scrivi(w.Text_Ev1, "2.01");
  scrivi(w.Text_Ev2, "2.01");
  clic(w.ComPuntPiu);
  // mid(2) skips the two shares, which still come from the calculation on 2.02 / 2.
  EXPECT_EQ(campiDueVie(w).mid(2), QStringList({u("€ 50"), u("€ 50"), u("€ 100,50"), u("€ 100,50"),
                                                u("€ 0,50"), u("€ 0,50"), "0,50%", "0,50%"}));
  EXPECT_EQ(w.LabelE_Nota->text(), u("L'utile della quota A è 0,5%"));  // 0.499999999999986 rounded
  // A screenshot is saved only when VMX_SHOT_DIR is set.
  if (!qEnvironmentVariableIsEmpty("VMX_SHOT_DIR"))
    w.grab().save(qEnvironmentVariable("VMX_SHOT_DIR") + QStringLiteral("/FormBet.png"));
}

// Amounts below 1 keep the digit before the separator: 2 / 2 on 1 stakes 0.50 on each.
TEST_F(FormBetTest, AmountsBelowOneShowTheirLeadingZero) {
  FormBet& w = apri();
  scrivi(w.Text_Ev1, "2");
  scrivi(w.Text_Ev2, "2");
  scrivi(w.TextEurototali2, "1");
  clic(w.Command2);
  // Shares show no decimals when they are whole ("50%"), while profit percents keep two ("0,00%").
  EXPECT_EQ(campiDueVie(w), QStringList({"50%", "50%", u("€ 0,50"), u("€ 0,50"), u("€ 1,00"), u("€ 1,00"),
                                         u("€ 0,00"), u("€ 0,00"), "0,00%", "0,00%"}));
  quoteTreVie(w, "3", "3", "3");
  scrivi(w.TextEuroTotali, "1.5");
  clic(w.Command1);
  // 1.5 / 3 = 0.5 on each sign; the three-way stake keeps its leading 0 but is not padded to two
  // decimals.
  EXPECT_EQ(w.LabelPunt1->text(), u("€ 0,5"));
}

TEST_F(FormBetTest, StakeButtonOnAFreshWindowCalculatesFirst) {
  FormBet& w = apri();
  scrivi(w.Text_Ev1, "2.20");
  scrivi(w.Text_Ev2, "2.10");
  clic(w.ComPuntPiu);
  EXPECT_EQ(w.LabelE_Gest1->text(), "48,84%");
  // The click first calculates (48.84 %), then moves the stakes to whole units, 49 and 51.
  EXPECT_EQ(w.LabelE_Punt1->text(), u("€ 49"));
  EXPECT_EQ(w.LabelE_punt2->text(), u("€ 51"));
}

// On a sum of 50 the returns must reach 50, not 100: 25 / 25 returns 55 and 52.50.
TEST_F(FormBetTest, StakeMoveIsJudgedAgainstTheSumEntered) {
  FormBet& w = apri();
  scrivi(w.Text_Ev1, "2.20");
  scrivi(w.Text_Ev2, "2.10");
  scrivi(w.TextEurototali2, "50");
  clic(w.Command2);
  clic(w.ComPuntPiu);
  // 24.42 and 25.58 become 25 / 25, which return 55.00 and 52.50: profits of 5.00 and 2.50, or 10
  // % and 5 % of 50.
  EXPECT_EQ(campiDueVie(w), QStringList({"48,84%", "51,16%", u("€ 25"), u("€ 25"), u("€ 55,00"), u("€ 52,50"),
                                         u("€ 5,00"), u("€ 2,50"), "10,00%", "5,00%"}));
  EXPECT_EQ(w.LabelE_Nota->text(), u("L'utile della quota A è 10%"));
  clic(w.ComPuntPiu);  // 26 / 24: B returns 50.40
  EXPECT_EQ(w.LabelE_Punt1->text(), u("€ 26"));
  clic(w.ComPuntPiu);  // 27 / 23: B would return 48.30
  EXPECT_EQ(w.LabelE_Punt1->text(), u("€ 26"));
}

// A search shows its end state only: no window event runs while it goes on.
TEST_F(FormBetTest, SearchLetsNoWindowEventRun) {
  FormBet& w = apri();
  scrivi(w.Text_Ev1, "60");
  scrivi(w.Text_Ev2, "1.01");
  quoteTreVie(w, "1.5", "1.5", "1.5");
  bool corso = false;
  // A zero-delay timer fires only when the event loop runs, so corso shows whether any events were
  // processed.
  QTimer::singleShot(0, [&] { corso = true; });
  // The handlers are called directly, so QTest processes no events around them.
  w.Command4_Click(1);  // 10 142 candidates
  w.Command3_Click(1);  // all 5001
  EXPECT_FALSE(corso);
  EXPECT_EQ(w.Text_Ev1->text(), "101,52");
  // The stake buttons let pending events run once before they start.
  w.ComPuntPiu_Click();
  EXPECT_TRUE(corso);
}

// A failure inside a handler is reported with the module error box and the window stays usable.
TEST_F(FormBetTest, FailureInAHandlerShowsTheErrorBox) {
  FormBet& w = apri();
  scrivi(w.Text_Ev1, "2.20");
  scrivi(w.Text_Ev2, "2.10");
  clic(w.Command2);
  // A stake that cannot be read as a number makes the handler fail with error 13.
  w.LabelE_Punt1->setText("xyz");  // a shown stake that cannot be read back
  clic(w.ComPuntPiu);
  ASSERT_EQ(msgbox_hook::recorded().size(), 1u);
  const MsgRecord& r = msgbox_hook::recorded()[0];
  EXPECT_EQ(r.text, u("E' stato riscontrato un errore nel modulo SUREBET.\nErrore n°13\nType mismatch\n\n"
                      "Ignorare l'errore e continuare?"));
  EXPECT_EQ(r.buttons, MsgButtons::YesNo);
  EXPECT_EQ(r.icon, MsgIcon::Critical);
  // B's stake keeps its calculated value, so the failed handler wrote nothing.
  EXPECT_EQ(w.LabelE_punt2->text(), u("€ 51,16"));
  clic(w.Command2);
  clic(w.ComPuntPiu);
  // After a new calculation "+" works again, and no further box is raised.
  EXPECT_EQ(w.LabelE_Punt1->text(), u("€ 49"));
  EXPECT_EQ(msgbox_hook::recorded().size(), 1u);

  Lingua_LCID = 9;
  w.LabelE_Punt1->setText("xyz");
  clic(w.ComPuntMeno);
  ASSERT_EQ(msgbox_hook::recorded().size(), 2u);
  EXPECT_EQ(msgbox_hook::recorded()[1].text,
            "An error occurred in the SUREBET module.\nError n.13\nType mismatch\n\nignore error and continue?");
}

// Every amount is shown whole: a long one gets a smaller font rather than being cut.
TEST_F(FormBetTest, LongAmountsFitTheirFields) {
  FormBet& w = apri();
  quoteTreVie(w, "2.10", "3.60", "4.50");
  scrivi(w.TextEuroTotali, "1234567");
  clic(w.Command1);
  // 1234567 / 0.976190 = 1264678.39.
  EXPECT_EQ(w.LabelRicavo1->text(), u("€ 1264678,39"));  // 1234567 / 0.976190
  for (const QLabel* l : std::initializer_list<const QLabel*>{w.LabelPunt1, w.LabelRicavo1, w.LabelUtile1, w.LabelRicavoX, w.LabelUtile2}) {
    EXPECT_LE(QFontMetrics(l->font()).horizontalAdvance(l->text()), l->width()) << qPrintable(l->objectName());
  }
  // The long amount got a font smaller than 12 points, while the short percent kept 12.
  EXPECT_LT(w.LabelRicavo1->font().pointSizeF(), 12);
  EXPECT_EQ(w.LabelUtilpc1->font().pointSizeF(), 12);
}
