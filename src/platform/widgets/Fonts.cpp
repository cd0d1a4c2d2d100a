#include "platform/widgets/Fonts.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QCheckBox>
#include <QEvent>
#include <QFont>
#include <QFontMetrics>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStylePainter>

#include <algorithm>
#include <vector>

namespace {

struct Mapping {
  const char* designed;
  const char* free;
};

// Liberation has the metrics of the Monotype faces; DejaVu Sans those of Verdana's design,
// and its condensed cut is the closest to Tahoma's narrower letters.
constexpr Mapping kMappings[] = {
    {"Arial", "Liberation Sans"},
    {"Microsoft Sans Serif", "Liberation Sans"},
    {"MS Sans Serif", "Liberation Sans"},
    {"Times New Roman", "Liberation Serif"},
    {"Courier New", "Liberation Mono"},
    {"Verdana", "DejaVu Sans"},
    {"Tahoma", "DejaVu Sans Condensed"},
};

}  // namespace

QString substituteFace(const QString& designed) {
  for (const Mapping& m : kMappings)
    if (designed.compare(QLatin1String(m.designed), Qt::CaseInsensitive) == 0) return QLatin1String(m.free);
  return designed;
}

void installFontSubstitutions() {
  for (const Mapping& m : kMappings) {
    QFont::removeSubstitutions(QLatin1String(m.designed));
    QFont::insertSubstitution(QLatin1String(m.designed), QLatin1String(m.free));
  }
}

namespace {

// Only plain one-line captions are elided: word-wrapped labels, pictures, rich text and texts
// of several lines are left as their windows lay them out.
bool elidable(const QWidget* w) {
  if (auto* l = qobject_cast<const QLabel*>(w)) {
    if (l->wordWrap() || l->text().isEmpty() || l->text().contains(QLatin1Char('\n'))) return false;
    if (l->textFormat() == Qt::RichText) return false;
    if (l->textFormat() == Qt::AutoText && Qt::mightBeRichText(l->text())) return false;
    return true;
  }
  if (auto* b = qobject_cast<const QAbstractButton*>(w))
    return !b->text().isEmpty() && !b->text().contains(QLatin1Char('\n')) &&
           (qobject_cast<const QPushButton*>(w) || qobject_cast<const QRadioButton*>(w) ||
            qobject_cast<const QCheckBox*>(w));
  return false;
}

const char* const kAutoTip = "vmxElidedCaptionTip";

// A caption as the control shows it: on a button, and on a label that is some control's buddy,
// "&" marks the shortcut letter and is not drawn ("&&" draws one "&"). Measured with its "&"
// a caption such as the print dialog's "Output &file:" seemed too wide and was cut.
QString shownCaption(const QWidget* w, const QString& text) {
  const auto* l = qobject_cast<const QLabel*>(w);
  if ((l && !l->buddy()) || !text.contains(QLatin1Char('&'))) return text;
  QString shown;
  shown.reserve(text.size());
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (text[i] == QLatin1Char('&') && i + 1 < text.size())
      ++i;
    else if (text[i] == QLatin1Char('&'))
      continue;
    shown += text[i];
  }
  return shown;
}

// Keeps the tooltip in step: the whole text while the caption is elided, and nothing of ours
// once it fits again (a tooltip the window set itself is never touched).
void syncTip(QWidget* w, const QString& text, bool elided) {
  const bool ours = w->property(kAutoTip).toBool();
  if (elided && (w->toolTip().isEmpty() || ours)) {
    if (w->toolTip() != text) w->setToolTip(text);
    w->setProperty(kAutoTip, true);
  } else if (!elided && ours) {
    w->setToolTip(QString());
    w->setProperty(kAutoTip, false);
  }
}

// The style option a button paints itself with; reached through a member pointer, which is
// how a protected member may be called from outside without a cast to a type it is not.
template <class Button, class Option>
Option optionOf(const Button* b) {
  struct Access : Button {
    using Button::initStyleOption;
  };
  Option opt;
  (b->*(&Access::initStyleOption))(&opt);
  return opt;
}

bool paintLabel(QLabel* l) {
  const QString text = shownCaption(l, l->text());
  const int room = captionRoom(l);
  const bool elided = l->fontMetrics().horizontalAdvance(text) > room;
  syncTip(l, text, elided);
  if (!elided) return false;
  QPainter p(l);
  QRect r = l->contentsRect().adjusted(l->margin(), l->margin(), -l->margin(), -l->margin());
  if (l->indent() > 0) {
    if (l->alignment() & Qt::AlignRight) r.setRight(r.right() - l->indent());
    else r.setLeft(r.left() + l->indent());
  }
  const QString shown = l->fontMetrics().elidedText(text, Qt::ElideRight, room);
  // Elided text always starts at the left: centred or right-aligned it would look cut anyway.
  const Qt::Alignment a = (l->alignment() & Qt::AlignVertical_Mask) | Qt::AlignLeft;
  l->style()->drawItemText(&p, r, int(a), l->palette(), l->isEnabled(), shown, l->foregroundRole());
  return true;
}

// The rectangle a push button's caption takes when broken over lines; invalid when it has
// no room for that (a word wider than the button, or more lines than its height holds).
QRect wrappedCaption(const QPushButton* b, QRect* contents = nullptr) {
  const auto opt = optionOf<QPushButton, QStyleOptionButton>(b);
  const QRect r = b->style()->subElementRect(QStyle::SE_PushButtonContents, &opt, b);
  if (contents) *contents = r;
  if (!b->icon().isNull()) return QRect();
  for (const QString& word : b->text().split(QLatin1Char(' '), Qt::SkipEmptyParts))
    if (b->fontMetrics().horizontalAdvance(word) > r.width()) return QRect();
  const QRect need = b->fontMetrics().boundingRect(r, Qt::AlignCenter | Qt::TextWordWrap, b->text());
  return need.height() <= r.height() ? need : QRect();
}

bool paintButton(QAbstractButton* b) {
  const QString text = b->text();
  const int room = captionRoom(b);
  if (b->fontMetrics().horizontalAdvance(shownCaption(b, text)) <= room) {
    syncTip(b, text, false);
    return false;
  }
  QStylePainter p(b);
  if (auto* push = qobject_cast<QPushButton*>(b)) {
    QStyleOptionButton opt = optionOf<QPushButton, QStyleOptionButton>(push);
    QRect contents;
    if (wrappedCaption(push, &contents).isValid()) {
      syncTip(b, text, false);
      opt.text.clear();
      p.drawControl(QStyle::CE_PushButton, opt);
      if (opt.state & (QStyle::State_Sunken | QStyle::State_On))
        contents.translate(b->style()->pixelMetric(QStyle::PM_ButtonShiftHorizontal, &opt, b),
                           b->style()->pixelMetric(QStyle::PM_ButtonShiftVertical, &opt, b));
      b->style()->drawItemText(&p, contents, Qt::AlignCenter | Qt::TextWordWrap, b->palette(), b->isEnabled(),
                               text, QPalette::ButtonText);
      return true;
    }
    syncTip(b, text, true);
    opt.text = b->fontMetrics().elidedText(text, Qt::ElideRight, room);
    p.drawControl(QStyle::CE_PushButton, opt);
  } else if (auto* radio = qobject_cast<QRadioButton*>(b)) {
    syncTip(b, text, true);
    QStyleOptionButton opt = optionOf<QRadioButton, QStyleOptionButton>(radio);
    opt.text = b->fontMetrics().elidedText(text, Qt::ElideRight, room);
    p.drawControl(QStyle::CE_RadioButton, opt);
  } else {
    syncTip(b, text, true);
    QStyleOptionButton opt = optionOf<QCheckBox, QStyleOptionButton>(static_cast<QCheckBox*>(b));
    opt.text = b->fontMetrics().elidedText(text, Qt::ElideRight, room);
    p.drawControl(QStyle::CE_CheckBox, opt);
  }
  return true;
}

class CaptionElision : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() != QEvent::Paint || !o->isWidgetType()) return false;
    auto* w = static_cast<QWidget*>(o);
    if (!elidable(w)) return false;
    if (auto* l = qobject_cast<QLabel*>(w)) return paintLabel(l);
    return paintButton(static_cast<QAbstractButton*>(w));
  }
};

}  // namespace

void installCaptionElision() {
  static CaptionElision* filter = nullptr;
  if (filter || !QCoreApplication::instance()) return;
  filter = new CaptionElision(QCoreApplication::instance());
  QCoreApplication::instance()->installEventFilter(filter);
}

bool captionFits(const QWidget* w) {
  if (!qobject_cast<const QLabel*>(w) && !qobject_cast<const QAbstractButton*>(w)) return true;
  if (captionWidth(w) <= captionRoom(w)) return true;
  if (auto* push = qobject_cast<const QPushButton*>(w))
    return !push->text().contains(QLatin1Char('\n')) && wrappedCaption(push).isValid();
  return false;
}

int captionWidth(const QWidget* w) {
  QString text;
  if (auto* l = qobject_cast<const QLabel*>(w)) text = l->text();
  else if (auto* b = qobject_cast<const QAbstractButton*>(w)) text = b->text();
  else return -1;
  int widest = 0;
  for (const QString& line : shownCaption(w, text).split(QLatin1Char('\n')))
    widest = std::max(widest, w->fontMetrics().horizontalAdvance(line));
  return widest;
}

int captionRoom(const QWidget* w) {
  if (auto* l = qobject_cast<const QLabel*>(w)) {
    int room = l->contentsRect().width() - 2 * l->margin();
    if (l->indent() > 0) room -= l->indent();
    return room;
  }
  if (auto* b = qobject_cast<const QAbstractButton*>(w)) {
    if (auto* r = qobject_cast<const QRadioButton*>(b)) {
      const auto opt = optionOf<QRadioButton, QStyleOptionButton>(r);
      return b->style()->subElementRect(QStyle::SE_RadioButtonContents, &opt, b).width();
    }
    if (auto* c = qobject_cast<const QCheckBox*>(b)) {
      const auto opt = optionOf<QCheckBox, QStyleOptionButton>(c);
      return b->style()->subElementRect(QStyle::SE_CheckBoxContents, &opt, b).width();
    }
    if (auto* p = qobject_cast<const QPushButton*>(b)) {
      const auto opt = optionOf<QPushButton, QStyleOptionButton>(p);
      return b->style()->subElementRect(QStyle::SE_PushButtonContents, &opt, b).width();
    }
    return b->contentsRect().width();
  }
  return -1;
}

int widestTextWidth(const QFontMetrics& metrics, const QStringList& texts, int* widest) {
  // Latin letters and their accented forms; past them, scripts whose shaping joins or reorders
  // characters.
  constexpr char16_t kLatinEnd = 0x0250;
  std::vector<int> advance(kLatinEnd, -1);
  int best = -1, bestIndex = -1;
  for (int i = 0; i < texts.size(); ++i) {
    const QString& t = texts[i];
    int width = 0;
    for (const QChar c : t) {
      if (c.unicode() >= kLatinEnd) {
        width = metrics.horizontalAdvance(t);
        break;
      }
      int& a = advance[c.unicode()];
      if (a < 0) a = metrics.horizontalAdvance(c);
      width += a;
    }
    if (width > best) {
      best = width;
      bestIndex = i;
    }
  }
  if (widest) *widest = bestIndex;
  return std::max(best, bestIndex < 0 ? -1 : metrics.horizontalAdvance(texts[bestIndex]));
}
