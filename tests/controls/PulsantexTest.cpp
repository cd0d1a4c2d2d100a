/*
 * Tests the Pulsantex picture button and the PBar progress bar, with sizes in twips converted by
 * Twips.h. The caption sets the button's body width and caption top. Pressing shows the _1 picture
 * and moves the caption one pixel down until release, and every button name must have both
 * pictures. Avanzamento sets the green bar's width from a value and a maximum passed by reference.
 */
#include "controls/Immagini.h"
#include "controls/Pulsantex.h"

#include "platform/widgets/Twips.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>

TEST(Pulsantex, WidthFollowsTheCaption) {
  struct Case { const char* caption; int body; int top; };
  // Single-word captions use 100 twips per letter plus 600 with top 150; captions with a space use
  // 85 per letter of the longer of their first two words, plus 600, with top 45.
  const Case cases[] = {
      {"Apri", 1000, 150},                    // 4 x 100 + 600
      {"Squadre", 1300, 150},
      {"Sure Bet", 940, 45},                  // longer word "Sure"/"Bet.." 4 x 85 + 600
      {"Statistiche Campionati", 1535, 45},   // 11 x 85 + 600
      {"Giocate Automatiche", 1535, 45},
      {"a bb ccccccccc", 770, 45},            // only the first two words count
  };
  for (const Case& k : cases) {
    Pulsantex b;
    b.Pic_Nome = "Apri";
    // The picture is set before the caption, and every width is checked after setCaption.
    b.Set_Picture("b_Apri_0", 0, 2);
    b.setCaption(k.caption);
    EXPECT_EQ(b.bodyWidthTwips(), k.body) << k.caption;
    EXPECT_EQ(b.captionTopTwips(), k.top) << k.caption;
    EXPECT_EQ(b.Picture1()->width(), twips::toPx(k.body));
    EXPECT_EQ(b.Picture2()->x(), twips::toPx(k.body - 15));  // the edge overlaps one pixel
    EXPECT_EQ(b.width(), b.Picture1()->width() + b.Picture2()->width());
    EXPECT_EQ(b.Caption(), k.caption);
  }
}

TEST(Pulsantex, PressedLookAndBackRestoreTheCaptionExactly) {
  Pulsantex b;
  b.Pic_Nome = "Sure";
  // The fourth argument sets the caption in the same call, so the caption top is 45.
  b.Set_Picture("b_Sure_0", 0, 0, "Sure Bet");
  b.show();
  const QPoint rest = b.Label1()->pos();
  const QImage released = b.Picture1()->pixmap().toImage();
  QSignalSpy click(&b, &Pulsantex::Click);

  // Pressing moves the caption down 15 twips, one pixel, and shows B_SURE_1; release puts back
  // position, top and picture exactly, and emits one Click.
  QTest::mousePress(&b, Qt::LeftButton, {}, QPoint(10, 10));
  EXPECT_TRUE(b.pressedLook());
  EXPECT_EQ(b.captionTopTwips(), 45 + 15);
  EXPECT_EQ(b.Label1()->y(), rest.y() + 1);
  EXPECT_NE(b.Picture1()->pixmap().toImage(), released);
  EXPECT_EQ(b.Picture1()->pixmap().toImage(), resourcePicture("B_SURE_1").toImage());
  QTest::mouseRelease(&b, Qt::LeftButton, {}, QPoint(10, 10));
  EXPECT_FALSE(b.pressedLook());
  EXPECT_EQ(b.Label1()->pos(), rest);
  EXPECT_EQ(b.captionTopTwips(), 45);
  EXPECT_EQ(b.Picture1()->pixmap().toImage(), released);
  EXPECT_EQ(click.size(), 1);

  // Disabled: no click, no pressed look.
  b.Abilita(false);
  // After Abilita(false) a click neither emits Click nor leaves the pressed look.
  QTest::mouseClick(&b, Qt::LeftButton, {}, QPoint(10, 10));
  EXPECT_EQ(click.size(), 1);
  EXPECT_FALSE(b.pressedLook());

  // A button name without pictures keeps its look.
  Pulsantex unknown;
  unknown.Pic_Nome = "nessuno";
  // Toggle on a name with no pictures leaves the released look.
  unknown.Toggle(1);
  EXPECT_FALSE(unknown.pressedLook());
}

TEST(Pulsantex, EveryButtonNameHasItsPictures) {
  for (const char* name : {"Aggiorna", "Annulla", "Apri", "filtrox", "giocate_auto", "Quote",
                           "Risultati", "Salva", "squadre", "Stampa", "statcamp", "Sure"}) {
    for (const char* look : {"_0", "_1"}) {
      // Each name's _0 and _1 pictures must be 124 by 34 pixels; a name without pictures gives a
      // null pixmap.
      const QPixmap pm = resourcePicture(QString("b_") + name + look);
      EXPECT_EQ(pm.size(), QSize(124, 34)) << name << look;
    }
  }
  EXPECT_EQ(resourcePicture("BASE_0DX").size(), QSize(8, 34));
  EXPECT_EQ(resourcePicture("ord_desc2").size(), QSize(6, 10));
  EXPECT_TRUE(resourcePicture("b_nothing_0").isNull());
}

TEST(PBar, BarShareCapAndEmpty) {
  QWidget host;
  PBar bar(&host);
  bar.resize(twips::toPx(5340), twips::toPx(360));  // 356 px = 5340 twips
  host.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
  // Both widths are 7 twips less than the control's 5340.
  EXPECT_EQ(bar.containerWidthTwips(), 5333);  // control width - 7
  EXPECT_EQ(bar.fullWidthTwips(), 5333);

  int max = 4, val = 1;
  // The bar takes the rounded share of fullWidthTwips: 5333 * 1 / 4 = 1333.25 gives 1333, and 5333
  // * 3 / 8 = 1999.875 gives 2000.
  bar.Avanzamento(max, val);
  EXPECT_EQ(bar.barWidthTwips(), 1333);  // 1333.25
  max = 8;
  val = 3;
  bar.Avanzamento(max, val);
  EXPECT_EQ(bar.barWidthTwips(), 2000);  // 1999.875

  // A maximum below 1 is taken as 1, in the caller's variable too; the bar is capped
  // 30 twips short of the trough.
  max = 0;
  val = 5;
  bar.Avanzamento(max, val);
  EXPECT_EQ(max, 1);
  EXPECT_EQ(bar.barWidthTwips(), 5333 - 30);
  max = 100;
  val = 150;
  // A value of 150 over 100 is held at the same cap of 5303, in twips and in pixels.
  bar.Avanzamento(max, val);
  EXPECT_EQ(bar.barWidthTwips(), 5303);
  EXPECT_EQ(bar.Barra_Verde()->width(), twips::toPx(5303));

  // A negative share cannot be drawn: the bar stays as it was.
  val = -5;
  bar.Avanzamento(max, val);
  EXPECT_EQ(bar.barWidthTwips(), 5303);

  // Min(0) empties the bar, in twips and in pixels.
  bar.Min(0);
  EXPECT_EQ(bar.barWidthTwips(), 0);
  EXPECT_EQ(bar.Barra_Verde()->width(), 0);
}
