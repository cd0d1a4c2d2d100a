// Flag pictures by code: every code of the built-in nation list gives a picture, from the flag
// set or the drawn "noflag", and "noflag" is drawn in grey tones, never like a broken picture.
#include "controls/Bandiere.h"
#include "core/Nazioni_Predefinite.h"

#include <QImage>

#include <gtest/gtest.h>

namespace {

bool sameImage(const QPixmap& a, const QPixmap& b) { return a.toImage() == b.toImage(); }

}  // namespace

TEST(Bandiere, EveryCodeOfTheBuiltInListGivesARealPictureOrNoflag) {
  for (const NazionePredefinita& r : Nazioni_Predefinite()) {
    for (int size : {16, 24}) {
      const QPixmap pm = flagPicture(r.sigla, size);
      ASSERT_FALSE(pm.isNull()) << r.nazione.toStdString();
      EXPECT_EQ(pm.size(), size == 16 ? QSize(16, 11) : QSize(24, 16)) << r.nazione.toStdString();
      // A code of a nation is a picture of the set; "noflag" and the competitions' "WC" are drawn.
      const bool disegnata = r.sigla == "noflag" || r.sigla == "WC";
      EXPECT_EQ(flagExists(r.sigla), !disegnata) << r.nazione.toStdString() << " " << r.sigla.toStdString();
      EXPECT_EQ(sameImage(pm, noFlagPicture(size)), disegnata) << r.nazione.toStdString();
    }
  }
}

TEST(Bandiere, HomeNationsOfGreatBritainShowTheirOwnFlags) {
  // Wales (WA) is a red dragon on white over green: its picture has green in the lower half;
  // Scotland (SS) a white saltire on blue: blue in the middle of the top edge; England (GB) a red cross on white:
  // white at a corner, where the Union flag is blue.
  const QImage galles = flagPicture("WA", 16).toImage();
  const QImage scozia = flagPicture("SS", 16).toImage();
  const QImage inghilterra = flagPicture("GB", 16).toImage();
  const QColor basso = galles.pixelColor(2, 9), angoloS = scozia.pixelColor(8, 1), angoloE = inghilterra.pixelColor(2, 1);
  EXPECT_GT(basso.green(), basso.red() + 40) << basso.name().toStdString();
  EXPECT_GT(angoloS.blue(), angoloS.red() + 60) << angoloS.name().toStdString();
  EXPECT_GT(angoloE.red(), 200);
  EXPECT_GT(angoloE.blue(), 200);
  EXPECT_FALSE(sameImage(flagPicture("WA", 16), noFlagPicture(16)));
}

TEST(Bandiere, NoflagIsDrawnInGreyTonesAndUnsafeCodesGetIt) {
  for (int size : {16, 24}) {
    const QImage img = noFlagPicture(size).toImage();
    for (int y = 0; y < img.height(); ++y)
      for (int x = 0; x < img.width(); ++x) {
        const QColor c = img.pixelColor(x, y);
        ASSERT_TRUE(c.red() == c.green() && c.green() == c.blue()) << x << "," << y;
      }
  }
  for (const char* code : {"noflag", "XQ", "../it", "", "a b"})
    EXPECT_TRUE(sameImage(flagPicture(code, 16), noFlagPicture(16))) << code;
}
