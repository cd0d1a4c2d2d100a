// The designed faces drawn with free faces of the same metrics, and captions that still do
// not fit drawn elided with their whole text in the tooltip.
#include "platform/widgets/Fonts.h"

#include <QCheckBox>
#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

TEST(Fonts, EachDesignedFaceIsDrawnWithItsMetricCompatibleFace) {
  struct Case {
    const char* designed;
    const char* drawn;
  };
  const Case cases[] = {
      {"Arial", "Liberation Sans"},         {"Microsoft Sans Serif", "Liberation Sans"},
      {"MS Sans Serif", "Liberation Sans"}, {"Times New Roman", "Liberation Serif"},
      {"Courier New", "Liberation Mono"},   {"Verdana", "DejaVu Sans"},
      {"Tahoma", "DejaVu Sans Condensed"},
  };
  for (const Case& c : cases) {
    QFont f(QString::fromLatin1(c.designed));
    f.setPointSizeF(8.25);
    EXPECT_EQ(QFontInfo(f).family(), QString::fromLatin1(c.drawn)) << c.designed;
    EXPECT_EQ(substituteFace(QString::fromLatin1(c.designed)), QString::fromLatin1(c.drawn)) << c.designed;
  }
  EXPECT_EQ(substituteFace("Wingdings"), "Wingdings");
}

TEST(Fonts, TheDesignedSizeKeepsTheDesignedPixelHeight) {
  // At 96 dots per inch (15 twips to a pixel) 8.25 points are 11 pixels and 9.75 are 13.
  QFont a(QStringLiteral("Arial"));
  a.setPointSizeF(8.25);
  EXPECT_EQ(QFontInfo(a).pixelSize(), 11);
  QFont v(QStringLiteral("Verdana"));
  v.setPointSizeF(9.75);
  EXPECT_EQ(QFontInfo(v).pixelSize(), 13);
  // Liberation Sans has Arial's advance widths: at 11 pixels a digit is 0.556 em, 6.1 pixels,
  // so "12/12 12:30" (8 digits, two "/" or ":" and a blank of 0.278 em) takes 56 to 58 pixels.
  const int w = QFontMetrics(a).horizontalAdvance(QStringLiteral("12/12 12:30"));
  EXPECT_GE(w, 54);
  EXPECT_LE(w, 58);
}

TEST(Fonts, ACaptionThatDoesNotFitIsElidedWithTheWholeTextInItsTooltip) {
  const QString lungo = QStringLiteral("Seleziona singoli incontri da aggiungere al pronostico");
  QWidget w;
  w.resize(400, 120);
  auto* label = new QLabel(lungo, &w);
  label->setGeometry(0, 0, 120, 20);
  auto* corto = new QLabel(QStringLiteral("Apri"), &w);
  corto->setGeometry(0, 30, 120, 20);
  auto* radio = new QRadioButton(lungo, &w);
  radio->setGeometry(0, 60, 120, 20);
  auto* bottone = new QPushButton(lungo, &w);
  bottone->setGeometry(130, 0, 100, 30);
  auto* proprio = new QLabel(lungo, &w);
  proprio->setGeometry(130, 60, 100, 20);
  proprio->setToolTip(QStringLiteral("a tip of the window's own"));
  w.show();
  const QImage img = w.grab().toImage();  // paints every control once
  ASSERT_FALSE(img.isNull());

  for (QWidget* c : std::initializer_list<QWidget*>{label, radio, bottone}) {
    EXPECT_GT(captionWidth(c), captionRoom(c)) << c->metaObject()->className();
    EXPECT_EQ(c->toolTip(), lungo) << c->metaObject()->className();
  }
  EXPECT_EQ(label->text(), lungo);  // the text itself stays whole
  EXPECT_EQ(corto->toolTip(), QString());
  EXPECT_EQ(proprio->toolTip(), "a tip of the window's own");

  // Elided, the text ends inside the label ("…" and no letter cut at the edge): its last two
  // pixel columns hold no ink, where the whole text would run on beyond it.
  const QImage li = label->grab().toImage();
  int inchiostro = 0;
  for (int x = li.width() - 2; x < li.width(); ++x)
    for (int y = 0; y < li.height(); ++y)
      if (qGray(li.pixel(x, y)) < 128) ++inchiostro;
  EXPECT_EQ(inchiostro, 0);

  // Wide enough again: the tooltip of ours goes.
  label->setGeometry(0, 0, 390, 20);
  label->grab();
  EXPECT_EQ(label->toolTip(), QString());
}

// The "&" that marks a shortcut letter (on a button; on a label that is some control's buddy,
// as in Qt's print dialog: "Output &file:") is not drawn, so it takes no room: a control just
// wide enough for its caption as drawn shows it whole. On a label with no buddy it is drawn.
TEST(Fonts, AShortcutMarkTakesNoRoom) {
  QWidget w;
  w.resize(400, 120);
  auto* campo = new QLineEdit(&w);
  campo->setGeometry(300, 0, 80, 20);
  auto* etichetta = new QLabel(QStringLiteral("Output &file:"), &w);
  etichetta->setBuddy(campo);
  etichetta->setGeometry(
      0, 0, etichetta->fontMetrics().horizontalAdvance(QStringLiteral("Output file:")), 20);
  auto* casella = new QCheckBox(QStringLiteral("Print to &file && preview"), &w);
  casella->resize(casella->sizeHint());
  casella->move(0, 30);
  auto* senzaCompagno = new QLabel(QStringLiteral("Tom & Jerry"), &w);
  senzaCompagno->setGeometry(
      0, 60, senzaCompagno->fontMetrics().horizontalAdvance(QStringLiteral("Tom  Jerry")), 20);
  w.show();
  ASSERT_FALSE(w.grab().toImage().isNull());
  for (QWidget* c : std::initializer_list<QWidget*>{etichetta, casella}) {
    EXPECT_TRUE(captionFits(c)) << qPrintable(c->objectName()) << captionWidth(c) << " > "
                                << captionRoom(c);
    EXPECT_EQ(c->toolTip(), QString()) << c->metaObject()->className();
  }
  EXPECT_FALSE(captionFits(senzaCompagno));
}

TEST(Fonts, TheWidestOfManyTextsIsNeverNarrowerThanItsDrawnWidth) {
  QFont f(QStringLiteral("Verdana"));
  f.setPointSizeF(9);
  const QFontMetrics fm(f);
  // Kerning pairs, accented Latin, a joined script and a text made of one wide letter.
  const QStringList texts = {QStringLiteral("12/12/2026: ITALIA - SERIE A (10)"),
                             QStringLiteral("AVAVAVAVAVAVAVAV To Ty Wa"),
                             QString::fromUtf8("Österreich - Bundesliga Frauen (5)"),
                             QString::fromUtf8("Россия - Премьер-лига (8)"),
                             QString::fromUtf8("مصر - الدوري الممتاز"),
                             QStringLiteral("WWWWWWWWWWWWWWWWWWWWWWWWWWWWW")};
  int widest = -2;
  const int width = widestTextWidth(fm, texts, &widest);
  int exactWidest = 0, exactIndex = -1;
  for (int i = 0; i < texts.size(); ++i) {
    const int exact = fm.horizontalAdvance(texts[i]);
    EXPECT_GE(width, exact) << texts[i].toStdString();
    if (exact > exactWidest) {
      exactWidest = exact;
      exactIndex = i;
    }
  }
  // The row of W's is clearly the widest; its kerning-free sum is its width.
  EXPECT_EQ(widest, exactIndex);
  EXPECT_LE(width, exactWidest + exactWidest / 20);

  int none = 7;
  EXPECT_EQ(widestTextWidth(fm, {}, &none), -1);
  EXPECT_EQ(none, -1);
}
