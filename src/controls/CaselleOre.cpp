#include "controls/CaselleOre.h"

#include "core/Locale.h"
#include "core/Texts.h"

#include <QApplication>
#include <QComboBox>
#include <QPalette>
#include <QPointer>
#include <QProxyStyle>
#include <QSignalBlocker>
#include <QStyleFactory>

namespace {

// The boxes keep their designed width, in which the heading ("dalle", "from") is a few pixels
// wider than the style's text field: the arrow, centred in its button, leaves blank room on
// either side. The button gives the field kSpazio pixels of its left; the arrow moves half as
// far and stays clear of the text.
class StileOra : public QProxyStyle {
 public:
  using QProxyStyle::QProxyStyle;
  static constexpr int kSpazio = 4;
  QRect subControlRect(ComplexControl cc, const QStyleOptionComplex* opt, SubControl sc,
                       const QWidget* w) const override {
    QRect r = QProxyStyle::subControlRect(cc, opt, sc, w);
    if (cc == CC_ComboBox && sc == SC_ComboBoxArrow) r.setLeft(r.left() + kSpazio);
    if (cc == CC_ComboBox && sc == SC_ComboBoxEditField) r.setRight(r.right() + kSpazio);
    return r;
  }
};

// One for every hour box, on the program's own style; it lives as long as the application
// (a widget does not own its style, and a style must outlive the widgets that use it).
QStyle* stileOra() {
  static QPointer<StileOra> stile;
  if (!stile) {
    stile = new StileOra(QStyleFactory::create(QApplication::style()->name()));
    stile->setParent(qApp);
  }
  return stile;
}

}  // namespace

QComboBox* Casella_Ora(QWidget* parent, const char* nome, const QRect& posto) {
  auto* box = new QComboBox(parent);
  box->setObjectName(QString::fromLatin1(nome));
  box->setStyle(stileOra());
  box->setGeometry(posto);
  QFont f(QStringLiteral("Verdana"));
  f.setPointSizeF(8.25);
  box->setFont(f);
  box->setAutoFillBackground(true);
  return box;
}

void Riempi_Ore(QComboBox* da, QComboBox* a) {
  {
    const QSignalBlocker b1(da), b2(a);
    da->clear();
    a->clear();
    da->addItem(Get_Testo(579, QStringLiteral("dalle")));
    a->addItem(Get_Testo(580, QStringLiteral("alle")));
    for (int h = 0; h < 24; ++h) {
      da->addItem(QString::number(h));
      a->addItem(QString::number(h));
    }
    da->setCurrentIndex(0);
    a->setCurrentIndex(0);
  }
  Colora_Ora(da);
  Colora_Ora(a);
}

void Colora_Ora(QComboBox* box) {
  QPalette pal = box->palette();
  const bool ora = LocaleService::parseNumber(box->currentText()).has_value();
  const QColor sfondo = ora ? QColor(0, 192, 0) : QColor(Qt::white);
  const QColor testo = ora ? QColor(Qt::white) : QColor(Qt::black);
  for (QPalette::ColorRole r : {QPalette::Base, QPalette::Button, QPalette::Window})
    pal.setColor(r, sfondo);
  for (QPalette::ColorRole r : {QPalette::Text, QPalette::ButtonText, QPalette::WindowText})
    pal.setColor(r, testo);
  box->setPalette(pal);
}

void Segui_Ora(QComboBox* da, QComboBox* a, int index, bool giornoScelto,
               const std::function<void()>& riclicca) {
  QComboBox* box = index == 0 ? da : a;
  QComboBox* altro = index == 0 ? a : da;
  Colora_Ora(box);
  if (!giornoScelto) return;
  if (altro->currentIndex() == 0) altro->setCurrentIndex(index == 0 ? altro->count() - 1 : 1);
  riclicca();
  const std::optional<double> inizio = LocaleService::parseNumber(da->currentText());
  const std::optional<double> fine = LocaleService::parseNumber(a->currentText());
  if (inizio && fine && *fine < *inizio) {
    // The window never runs past midnight: the other box follows this one.
    const int i = altro->findText(box->currentText());
    if (i >= 0) altro->setCurrentIndex(i);
  }
}
