/*
 * Checks three pickers through their cells and signals. Selettore is a row of fifteen count cells:
 * a press, or setNumEventi, sets the count, recolours the cells and raises ClicIndice with the
 * index. QuiloSel has three comparison cells that toggle a pick and raise ClicSimbolo with its
 * symbol. QuiloOption is an on/off box that raises ClicStato. The tests read a cell's look only
 * from its palette and count signals with QSignalSpy, so the silent setters (SelezMixed,
 * SelezNoClic, setOpzione, Tappa) pass only while the spy count stays the same.
 */
#include "controls/Selettori.h"

#include "core/Texts.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>

namespace {

// The tests judge a cell's look only by these two palette roles, background and text, compared as
// exact colours.
QColor back(QLabel* l) { return l->palette().color(QPalette::Window); }
QColor text(QLabel* l) { return l->palette().color(QPalette::WindowText); }

// These are the three backgrounds a Selettore cell can show: plain, picked, and the mixed look
// from SelezMixed.
const QColor Normale(245, 245, 245), Scelto(0, 255, 0), Misto(255, 204, 0);

}  // namespace

TEST(Selettore, PressPicksTheCountAndRaisesItsIndex) {
  Selettore s;
  // 4710 twips at 15 twips per pixel is 314 pixels.
  EXPECT_EQ(s.width(), 314);  // 4710 twips
  EXPECT_EQ(s.NumEventi(), 0);
  // A new selector already shows cell 0 as picked, matching its count of 0.
  EXPECT_EQ(back(s.LabelEv(0)), Scelto);
  QSignalSpy clic(&s, &Selettore::ClicIndice);
  QSignalSpy up(&s, &Selettore::MouseUp);

  QTest::mouseClick(s.LabelEv(7), Qt::RightButton);  // any button
  EXPECT_EQ(s.NumEventi(), 7);
  ASSERT_EQ(clic.size(), 1);
  EXPECT_EQ(clic[0][0].toInt(), 7);
  EXPECT_EQ(up.size(), 1);
  for (int i = 0; i < 15; ++i) {
    EXPECT_EQ(back(s.LabelEv(i)), i == 7 ? Scelto : Normale) << i;
    EXPECT_EQ(s.LabelEv(i)->font().bold(), i == 7);
  }
  EXPECT_EQ(text(s.LabelEv(7)), QColor(Qt::black));
  EXPECT_EQ(text(s.LabelEv(6)), QColor(50, 50, 50));

  // Setting the count acts as a press, even to the value it already has.
  s.setNumEventi(7);
  // Together with the call just above, this is the second call to setNumEventi, so the spy goes
  // from 1 to 3 entries and entry 2 holds the 3 passed here.
  s.setNumEventi(3);
  ASSERT_EQ(clic.size(), 3);
  EXPECT_EQ(clic[2][0].toInt(), 3);
  // Valid indexes are 0 to 14, so 15 throws, and SelezMixed rejects -1 the same way.
  EXPECT_THROW(s.setNumEventi(15), std::out_of_range);
  EXPECT_THROW(s.SelezMixed(-1), std::out_of_range);
}

TEST(Selettore, MixedLookLeavesTheCountAndRaisesNothing) {
  Selettore s;
  s.setNumEventi(4);
  QSignalSpy clic(&s, &Selettore::ClicIndice);
  s.SelezMixed(9);
  EXPECT_EQ(s.NumEventi(), 4);
  EXPECT_EQ(clic.size(), 0);
  for (int i = 0; i < 15; ++i) EXPECT_EQ(back(s.LabelEv(i)), i == 9 ? Misto : Normale) << i;
  s.SelezNoClic(2);
  EXPECT_EQ(s.NumEventi(), 2);
  EXPECT_EQ(clic.size(), 0);
  EXPECT_EQ(back(s.LabelEv(2)), Scelto);
}

TEST(Selettore, HostHandlerChainsIntoAnotherSelector) {
  Selettore a, b;
  // The handler on a sets b to the mirror index, so 5 on a gives 14 - 5 = 9 on b. This also raises
  // b's own signal once.
  QObject::connect(&a, &Selettore::ClicIndice, &b, [&](int i) { b.setNumEventi(14 - i); });
  QSignalSpy clicB(&b, &Selettore::ClicIndice);
  a.setNumEventi(5);
  EXPECT_EQ(b.NumEventi(), 9);
  EXPECT_EQ(clicB.size(), 1);
  a.Abilita(false);
  QTest::mouseClick(a.LabelEv(1), Qt::LeftButton);
  EXPECT_EQ(a.NumEventi(), 5);  // disabled cells take no press
}

TEST(QuiloSel, PickUnpickAndSilentReset) {
  // The tooltips come from the text tables, so those tables must be loaded before the picker is
  // built.
  Inizializza_Testi();
  QuiloSel q;
  EXPECT_EQ(q.Opzione(), -1);
  EXPECT_EQ(q.LabelEv(0)->toolTip(), "minore");
  EXPECT_EQ(q.LabelEv(1)->toolTip(), "uguale");
  EXPECT_EQ(q.LabelEv(2)->toolTip(), "maggiore");
  // The middle cell starts on its own grey (240), not the plain 245 of the other cells.
  EXPECT_EQ(back(q.LabelEv(1)), QColor(240, 240, 240));
  QSignalSpy spy(&q, &QuiloSel::ClicSimbolo);

  QTest::mouseClick(q.LabelEv(2), Qt::LeftButton);
  EXPECT_EQ(q.Opzione(), 2);
  EXPECT_EQ(spy.last()[0].toString(), ">");
  EXPECT_EQ(back(q.LabelEv(2)), Scelto);
  EXPECT_EQ(back(q.LabelEv(0)), Normale);

  QTest::mouseClick(q.LabelEv(0), Qt::LeftButton);
  EXPECT_EQ(spy.last()[0].toString(), "<");
  EXPECT_EQ(back(q.LabelEv(2)), Normale);

  // The picked cell again: no pick, the cell white, an empty symbol.
  QTest::mouseClick(q.LabelEv(0), Qt::LeftButton);
  EXPECT_EQ(q.Opzione(), -1);
  // Unpicking still raises the signal, with an empty symbol, as the third of three entries.
  EXPECT_EQ(spy.last()[0].toString(), "");
  EXPECT_EQ(back(q.LabelEv(0)), QColor(Qt::white));
  EXPECT_EQ(text(q.LabelEv(0)), QColor(Qt::black));
  EXPECT_EQ(spy.size(), 3);

  // Setting the option stores it but shows nothing picked, and raises nothing.
  q.setOpzione(1);
  EXPECT_EQ(q.Opzione(), 1);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(back(q.LabelEv(i)), Normale);
  EXPECT_EQ(spy.size(), 3);
}

TEST(QuiloSel, EnglishTooltips) {
  Inizializza_Testi();
  // The language is set before the picker is built, because the tooltips are read at that point.
  Imposta_Lingua(9);
  QuiloSel q;
  EXPECT_EQ(q.LabelEv(0)->toolTip(), "less");
  EXPECT_EQ(q.LabelEv(1)->toolTip(), "equal");
  EXPECT_EQ(q.LabelEv(2)->toolTip(), "greater");
  // This restores 1040 so that later tests in the same process start from it.
  Imposta_Lingua(1040);
}

TEST(QuiloOption, StartsOffTogglesOnPressAndTappaIsSilent) {
  QuiloOption o;
  EXPECT_FALSE(o.Stato);
  EXPECT_EQ(o.fillColor(), QColor(224, 224, 224));
  EXPECT_EQ(o.Label34()->text(), "...");
  QSignalSpy spy(&o, &QuiloOption::ClicStato);

  QTest::mouseClick(&o, Qt::LeftButton);
  EXPECT_TRUE(o.Stato);
  EXPECT_EQ(o.fillColor(), QColor(0, 128, 0));
  EXPECT_EQ(o.Label34()->palette().color(QPalette::WindowText), QColor(255, 255, 255));
  ASSERT_EQ(spy.size(), 1);
  EXPECT_TRUE(spy[0][0].toBool());

  // Tappa sets the state and the caption without any signal. An empty caption keeps the one
  // already shown.
  o.Tappa("Casa", false);
  EXPECT_FALSE(o.Stato);
  EXPECT_EQ(o.Label34()->text(), "Casa");
  o.Tappa("", true);
  EXPECT_TRUE(o.Stato);
  EXPECT_EQ(o.Label34()->text(), "Casa");
  EXPECT_EQ(spy.size(), 1);

  o.show();
  o.resize(200, 50);
  // The height stays at 300 / 15 = 20 pixels, while the label takes the full width it is given.
  EXPECT_EQ(o.height(), 20);  // 300 twips whatever the host asks
  EXPECT_EQ(o.Label34()->width(), 200);
}
