/*
 * Builds three selector controls from bordered labels. A Selettore is a row of 15 cells, numbered
 * 0–14, with one cell highlighted green (amber when mixed). Its event filter turns a press into
 * press(), which stores the count, lets pending events run, repaints and emits ClicIndice; a
 * release emits MouseUp. A QuiloSel has three symbol cells: pressing a cell selects it, and
 * pressing the selected cell clears it. A QuiloOption is a rounded pill that flips Stato and its
 * colours on each press.
 */
#include "controls/Selettori.h"

#include "core/Texts.h"
#include "platform/widgets/Twips.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPainter>

#include <stdexcept>

namespace {

// Only the palette and weight change; the background shows because makeCell turns on auto-fill.
void paintCell(QLabel* l, QColor back, QColor text, bool bold) {
  QPalette p = l->palette();
  p.setColor(QPalette::Window, back);
  p.setColor(QPalette::WindowText, text);
  l->setPalette(p);
  QFont f = l->font();
  f.setBold(bold);
  l->setFont(f);
}

QLabel* makeCell(QWidget* parent, const QString& caption, int x, bool bold) {
  auto* l = new QLabel(caption, parent);
  // Each cell is 300 twips wide. Spacing them at 315 twips in Selettore leaves a 15-twip gap;
  // spacing them at 330 in QuiloSel leaves a 30-twip gap.
  l->setGeometry(twips::rect(x, 0, 300, 285));
  l->setFrameShape(QFrame::Box);
  l->setAlignment(Qt::AlignCenter);
  l->setAutoFillBackground(true);
  QFont f("Tahoma");
  f.setPointSizeF(9.75);
  f.setBold(bold);
  l->setFont(f);
  return l;
}

// Valid indexes run from 0 to last inclusive. The check comes before any state changes.
void checkIndex(int index, int last) {
  if (index < 0 || index > last) throw std::out_of_range("Control array element does not exist");
}

const QColor Normale(245, 245, 245), TestoNormale(50, 50, 50);
const QColor Scelto(0, 255, 0), Misto(255, 204, 0);

}  // namespace

// --- Selettore ----------------------------------------------------------------------------------

Selettore::Selettore(QWidget* parent) : QWidget(parent) {
  setFixedSize(twips::toPx(4710), twips::toPx(285));
  setAutoFillBackground(true);
  QPalette p = palette();
  p.setColor(QPalette::Window, Qt::white);
  setPalette(p);
  for (int i = 0; i < 15; ++i) {
    // The last cell starts at 315 * 14 = 4410 and ends at 4710, the control's fixed width.
    cells_[i] = makeCell(this, QString::number(i), 315 * i, false);
    cells_[i]->installEventFilter(this);
  }
  paintAll(0, false);
}

void Selettore::paintAll(int highlighted, bool mixed) {
  for (QLabel* l : cells_) paintCell(l, Normale, TestoNormale, false);
  // All cells are reset first, so exactly one cell stays highlighted.
  paintCell(cells_[highlighted], mixed ? Misto : Scelto, Qt::black, true);
}

void Selettore::press(int index) {
  checkIndex(index, 14);
  numEventi_ = index;
  // Host handlers may run here, between the new count and the repaint.
  QCoreApplication::processEvents();
  paintAll(index, false);
  emit ClicIndice(index);
}

// Repaints in amber but leaves numEventi_ unchanged and emits nothing.
void Selettore::SelezMixed(int Index) {
  checkIndex(Index, 14);
  QCoreApplication::processEvents();
  paintAll(Index, true);
}

// Does what press does, minus the ClicIndice signal.
void Selettore::SelezNoClic(int Index) {
  checkIndex(Index, 14);
  numEventi_ = Index;
  QCoreApplication::processEvents();
  paintAll(Index, false);
}

void Selettore::setNumEventi(int NumEv) {
  checkIndex(NumEv, 14);
  numEventi_ = NumEv;
  // press stores the value again and emits ClicIndice, so setting the count in code also signals.
  press(NumEv);
}

void Selettore::Abilita(bool Stato) {
  for (QLabel* l : cells_) l->setEnabled(Stato);
}

bool Selettore::eventFilter(QObject* watched, QEvent* event) {
  for (int i = 0; i < 15; ++i) {
    if (watched != cells_[i]) continue;
    // A disabled cell swallows presses, releases and double-clicks so they reach nothing behind
    // it; its other events pass through.
    if (!cells_[i]->isEnabled()) return event->type() == QEvent::MouseButtonPress ||
                                        event->type() == QEvent::MouseButtonRelease ||
                                        event->type() == QEvent::MouseButtonDblClick;
    // A double-click counts as another press.
    if (event->type() == QEvent::MouseButtonPress ||
        event->type() == QEvent::MouseButtonDblClick) {
      press(i);
      return true;
    }
    if (event->type() == QEvent::MouseButtonRelease) {
      emit MouseUp();
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

// --- QuiloSel -----------------------------------------------------------------------------------

QuiloSel::QuiloSel(QWidget* parent) : QWidget(parent) {
  setFixedSize(twips::toPx(975), twips::toPx(300));
  const char* symbols[] = {"<", "=", ">"};
  const int tips[] = {308, 304, 306};
  const char* designTips[] = {"minore", "uguale", "maggiore"};
  for (int i = 0; i < 3; ++i) {
    cells_[i] = makeCell(this, symbols[i], 330 * i, true);
    paintCell(cells_[i], QColor(240, 240, 240), QColor(64, 64, 64), true);
    // Tooltips come from numbered texts; an empty text falls back to the built-in word.
    const QString tip = Get_Testo(tips[i]);
    cells_[i]->setToolTip(tip.isEmpty() ? QString(designTips[i]) : tip);
    cells_[i]->installEventFilter(this);
  }
}

// Records the choice without highlighting it, since all three cells are painted neutral. A later
// press on that same index therefore takes the clearing branch in press.
void QuiloSel::setOpzione(int OpSel) {
  opzione_ = OpSel;
  for (QLabel* l : cells_) paintCell(l, Normale, TestoNormale, true);
}

void QuiloSel::press(int index) {
  QString simbolo;
  // Clearing paints only this cell white, sets opzione_ to -1 and emits an empty symbol.
  if (index == opzione_) {
    paintCell(cells_[index], Qt::white, Qt::black, true);
    opzione_ = -1;
  } else {
    opzione_ = index;
    for (QLabel* l : cells_) paintCell(l, Normale, TestoNormale, true);
    paintCell(cells_[index], Scelto, Qt::black, true);
    simbolo = QStringList{"<", "=", ">"}.at(index);
  }
  emit ClicSimbolo(simbolo);
}

bool QuiloSel::eventFilter(QObject* watched, QEvent* event) {
  // Releases are not filtered here, and presses count whether or not the control is enabled.
  if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick) {
    for (int i = 0; i < 3; ++i)
      if (watched == cells_[i]) {
        press(i);
        return true;
      }
  }
  return QWidget::eventFilter(watched, event);
}

// --- QuiloOption ----------------------------------------------------------------------------------

QuiloOption::QuiloOption(QWidget* parent) : QWidget(parent) {
  label_ = new QLabel("...", this);
  label_->setAlignment(Qt::AlignCenter);
  label_->setAttribute(Qt::WA_TransparentForMouseEvents);  // a press on it toggles the pill
  QFont f("Verdana");
  f.setPointSizeF(8.25);
  label_->setFont(f);
  resize(twips::toPx(1500), twips::toPx(300));
  // Created on, then toggled once: the pill starts off.
  Stato = true;
  toggle();
}

void QuiloOption::toggle() {
  Stato = !Stato;
  fill_ = Stato ? QColor(0, 128, 0) : QColor(224, 224, 224);
  QPalette p = label_->palette();
  p.setColor(QPalette::WindowText, Stato ? QColor(255, 255, 255) : QColor(64, 64, 64));
  label_->setPalette(p);
  update();
}

void QuiloOption::Tappa(const QString& Testo, bool SetStato) {
  // Stato is set to the opposite first so that toggle lands on SetStato. For example, true becomes
  // false, then toggles back to true, which paints the pill green.
  Stato = !SetStato;
  if (!Testo.isEmpty()) label_->setText(Testo);
  toggle();
}

void QuiloOption::mousePressEvent(QMouseEvent*) {
  toggle();
  emit ClicStato(Stato);
}

void QuiloOption::resizeEvent(QResizeEvent*) {
  // The height is pinned at 300 twips. The resize re-enters this handler once, after which the
  // heights match; the label is centred vertically.
  const int h = twips::toPx(300);
  if (height() != h) resize(width(), h);
  label_->setGeometry(0, (h - label_->sizeHint().height()) / 2, width(),
                      label_->sizeHint().height());
}

void QuiloOption::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QColor(0, 192, 0));
  p.setBrush(fill_);
  const QRectF shape(0.5, 1.5, width() - 1, twips::toPx(285) - 1);
  // A radius of half the height makes the ends semicircles; the half-pixel offsets keep the
  // one-pixel pen sharp.
  p.drawRoundedRect(shape, shape.height() / 2, shape.height() / 2);
}
