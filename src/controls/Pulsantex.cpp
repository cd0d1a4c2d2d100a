/*
 * Builds two controls whose sizes are worked out in twips. A Pulsantex recomputes its width from
 * the caption in widthRule each time the caption or picture changes, and on show or resize. It
 * sets its caption top in captionTopRule. Toggle swaps the body and edge pictures and drops the
 * caption while the button is held; the mouse handlers drive Toggle and emit Click. A PBar keeps
 * three widths. The container width follows resizes, the full width is fixed when the bar is
 * shown, and Avanzamento scales the green bar to Valore / Max of the full width.
 */
#include "controls/Pulsantex.h"

#include "controls/Immagini.h"
#include "platform/widgets/Twips.h"

#include <QMouseEvent>
#include <QPainter>
#include <QVariant>

#include <climits>
#include <cmath>

// --- Pulsantex ----------------------------------------------------------------------------------

Pulsantex::Pulsantex(QWidget* parent) : QWidget(parent) {
  setAutoFillBackground(true);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, Qt::white);
  setPalette(pal);

  picture1_ = new QLabel(this);
  picture1_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  QFont bodyFont("Arial");
  bodyFont.setPointSize(9);
  bodyFont.setBold(true);
  picture1_->setFont(bodyFont);
  picture1_->setGeometry(twips::rect(0, 0, 945, 510));

  label1_ = new QLabel("-", picture1_);
  QPalette lp = label1_->palette();
  lp.setColor(QPalette::WindowText, Qt::white);
  label1_->setPalette(lp);
  label1_->setAttribute(Qt::WA_TranslucentBackground);
  label1_->setWordWrap(true);
  label1_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  QFont captionFont("Arial");
  captionFont.setPointSizeF(8.25);
  captionFont.setBold(true);
  label1_->setFont(captionFont);
  label1_->setGeometry(twips::rect(480, 105, 1110, 435));

  picture2_ = new QLabel(this);
  picture2_->setGeometry(twips::rect(960, 0, 120, 510));

  // The press is the control's own, wherever on it the pointer is.
  for (QLabel* l : {picture1_, label1_, picture2_}) l->setAttribute(Qt::WA_TransparentForMouseEvents);

  // The starting caption "-" has one character, so both tops start at 150 twips. Later captions go
  // through captionTopRule, which tests for a space rather than for length.
  captionTop_ = restTop_ = label1_->text().size() > 13 ? 45 : 150;
  placeCaption();
  widthRule();
}

void Pulsantex::showBody(const QPixmap& pm) {
  // The body shows its picture from the left edge, cut at its own width.
  picture1_->setPixmap(pm);
}

void Pulsantex::Set_Picture(const QString& Picture, int Risorsa, int Align021,
                            const QString& Testo) {
  bodyPicture_ = resourcePicture(Picture);
  // A picture that fails to load leaves the body showing what it had.
  if (!bodyPicture_.isNull()) showBody(bodyPicture_);
  const QPixmap edge = resourcePicture("base_0dx");
  picture2_->setPixmap(edge);
  // The order matters: Risorsa > 0 empties the caption first, so a non-empty Testo still wins.
  if (Risorsa > 0) label1_->setText(QString());
  if (!Testo.isEmpty()) label1_->setText(Testo);
  widthRule();
  const Qt::Alignment h = Align021 == 1   ? Qt::AlignRight
                          : Align021 == 2 ? Qt::AlignHCenter
                                          : Qt::AlignLeft;
  label1_->setAlignment(h | Qt::AlignTop);
  captionTopRule();
}

void Pulsantex::setCaption(const QString& Testo) {
  label1_->setText(Testo);
  widthRule();
  captionTopRule();
}

// Worked widths: "Gioca" has no space, so 5 * 100 + 600 = 1100 twips. "Nuova partita" takes its
// longer word "partita", so 7 * 85 + 600 = 1195.
void Pulsantex::widthRule() {
  const QString caption = label1_->text();
  if (!caption.contains(u' ')) {
    bodyWidth_ = static_cast<int>(caption.size()) * 100 + 600;
  } else {
    // Only the first two words count.
    const QStringList words = caption.split(u' ');
    const qsizetype longer = std::max(words.value(0).size(), words.value(1).size());
    bodyWidth_ = static_cast<int>(longer) * 85 + 600;
  }
  // The resize() calls below raise resizeEvent, which would run this rule again; the flag stops
  // that re-entry.
  sizing_ = true;
  picture1_->resize(twips::toPx(bodyWidth_), picture1_->height());
  // The edge starts 15 twips before the body ends, so the two overlap by that much.
  picture2_->move(twips::toPx(bodyWidth_ - 15), 0);
  // With no edge picture, the edge is 120 twips wide and as tall as the body.
  const int edgeWidth = picture2_->pixmap().isNull() ? twips::toPx(120) : picture2_->pixmap().width();
  picture2_->resize(edgeWidth, picture2_->pixmap().isNull() ? picture1_->height()
                                                            : picture2_->pixmap().height());
  resize(picture1_->width() + picture2_->width(), picture1_->height());
  sizing_ = false;
}

void Pulsantex::captionTopRule() {
  // The press offset in Toggle is measured from restTop_, so this resets the pressed position as
  // well.
  captionTop_ = restTop_ = label1_->text().contains(u' ') ? 45 : 150;
  placeCaption();
}

void Pulsantex::placeCaption() {
  label1_->move(twips::toPx(captionLeft_), twips::toPx(captionTop_));
}

void Pulsantex::Toggle(int Modo_01) {
  const bool press = Modo_01 == 1;
  const QPixmap b = resourcePicture("b_" + Pic_Nome + (press ? "_1" : "_0"));
  // A missing picture keeps the current look.
  if (b.isNull()) return;
  showBody(b);
  picture2_->setPixmap(resourcePicture(press ? "base_1dx" : "base_0dx"));
  // Example: a rest top of 150 gives 165 twips while pressed.
  captionTop_ = press ? restTop_ + 15 : restTop_;
  pressed_ = press;
  placeCaption();
}

void Pulsantex::mousePressEvent(QMouseEvent*) { Toggle(1); }

void Pulsantex::mouseReleaseEvent(QMouseEvent* e) {
  Toggle(0);
  // The released look always comes back, but Click is emitted only if the pointer is still on the
  // control, so dragging off before release cancels it.
  if (rect().contains(e->position().toPoint())) emit Click();
}

void Pulsantex::showEvent(QShowEvent*) {
  widthRule();
  // The caption spans from its left offset to the body end: with a body of 1100 twips, that is
  // 1100 - 480 = 620 twips.
  label1_->resize(twips::toPx(bodyWidth_ - captionLeft_), label1_->height());
}

void Pulsantex::resizeEvent(QResizeEvent*) {
  if (!sizing_) widthRule();
}

// --- PBar ---------------------------------------------------------------------------------------

PBar::PBar(QWidget* parent) : QWidget(parent) {
  bar_ = new QWidget(this);
  bar_->setAutoFillBackground(true);
  QPalette p = bar_->palette();
  p.setColor(QPalette::Window, QColor(0, 170, 0));
  bar_->setPalette(p);
  bar_->setGeometry(twips::rect(15, 15, 15, 255));
  resize(twips::toPx(5325), twips::toPx(360));
}

void PBar::resizeEvent(QResizeEvent*) {
  // The container is 7 twips narrower than the widget.
  containerWidth_ = twips::fromPx(width()) - 7;
}

// The full width is fixed at show; later resizes change only the container width, which still caps
// the bar.
void PBar::showEvent(QShowEvent*) { fullWidth_ = containerWidth_; }

void PBar::Min(const QVariant&) {
  barWidth_ = 0;
  bar_->resize(0, bar_->height());
  repaint();
}

void PBar::Avanzamento(int& Max, int& Valore) {
  // This prevents a division by zero below.
  if (Max < 1) Max = 1;
  // Halves to even; a result that does not fit leaves the width at 0.
  const double exact = std::nearbyint(double(fullWidth_) / Max * Valore);
  int width = (exact > INT_MAX || exact < INT_MIN) ? 0 : static_cast<int>(exact);
  // Example: with a full width of 5318 and Max 4, Valore 1 gives 1329.5, which rounds to 1330.
  // Valore 4 gives 5318, which is capped at the container width minus 30.
  width = std::min(width, containerWidth_ - 30);
  // A negative width cannot be given to the bar: it stays as it was.
  if (width < 0) return;
  barWidth_ = width;
  bar_->resize(twips::toPx(width), bar_->height());
  repaint();
}

void PBar::paintEvent(QPaintEvent*) {
  QPainter p(this);
  // The trough fills the container width; its border is 285 twips tall.
  const int w = twips::toPx(containerWidth_);
  p.fillRect(QRect(0, 0, w, height()), QColor(224, 224, 224));
  p.setPen(QColor(128, 128, 128));
  p.drawRect(QRect(0, 0, w - 1, twips::toPx(285) - 1));
}
