/*
 * Walks a window and all its descendants and collects one line for each caption that cannot be
 * shown whole, appending every finding to one shared QStringList. cutCaptions checks the root,
 * then every child widget through check, then every FlexGrid through checkGrid. check hands combo
 * boxes to checkCombo and skips rich-text labels and any widget that is neither a label nor a
 * button. It measures single-line captions with the platform's caption helpers and word-wrapped
 * labels with a wrapped bounding rectangle. A hidden widget is skipped unless it is the root
 * itself.
 */
#include "support/Captions.h"

#include "platform/widgets/FlexGrid.h"
#include "platform/widgets/Fonts.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTextDocument>
#include <QWidget>

#include <climits>

namespace testenv {

namespace {

// Falls back to the nearest named ancestor plus the class, so an unnamed QLabel under "panel"
// reads "panel/<QLabel>"; the loop stops at the first named ancestor because it tests
// name.isEmpty().
QString nameOf(const QWidget* w) {
  QString name = w->objectName();
  for (const QWidget* p = w->parentWidget(); p && name.isEmpty(); p = p->parentWidget())
    if (!p->objectName().isEmpty()) name = p->objectName() + QStringLiteral("/<") + w->metaObject()->className() + '>';
  return name.isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : name;
}

// A drop-down list shows its item in the style's field left of the arrow, one pixel in, clipped
// at the field's edge and never elided.
void checkCombo(QComboBox* c, QStringList& out) {
  const QString text = c->currentText();
  // Editable lists draw their own line edit, and a zero width means the widget was never laid out,
  // so neither can be judged.
  if (c->isEditable() || text.trimmed().isEmpty() || c->width() <= 0) return;
  QStyleOptionComboBox opt;
  opt.initFrom(c);
  opt.currentText = text;
  const QRect field =
      c->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, c);
  // One pixel is taken off for the inset: in an 80 px field a text of 80 px is reported, one of 79
  // px is not.
  const int need = c->fontMetrics().horizontalAdvance(text), room = field.width() - 1;
  if (need > room)
    out << QStringLiteral("%1 \"%2\": needs %3 px, has %4")
               .arg(nameOf(c), text)
               .arg(need)
               .arg(room);
}

void check(QWidget* w, QWidget* window, QStringList& out) {
  // The root is checked even when it is not shown yet, because isVisibleTo would reject it.
  if (!w->isVisibleTo(window) && w != window) return;
  if (auto* c = qobject_cast<QComboBox*>(w)) return checkCombo(c, out);
  QString text;
  bool wrap = false;
  if (auto* l = qobject_cast<QLabel*>(w)) {
    // Rich text is skipped because font metrics of the raw markup do not measure what is drawn.
    if (l->textFormat() == Qt::RichText || (l->textFormat() == Qt::AutoText && Qt::mightBeRichText(l->text())))
      return;
    text = l->text();
    wrap = l->wordWrap();
  } else if (auto* b = qobject_cast<QAbstractButton*>(w)) {
    text = b->text();
  } else {
    return;
  }
  if (text.trimmed().isEmpty() || w->width() <= 0) return;
  if (!wrap) {
    // The two widths only feed the message; the verdict comes from captionFits.
    const int need = captionWidth(w), room = captionRoom(w);
    if (!captionFits(w))
      out << QStringLiteral("%1 \"%2\": needs %3 px, has %4").arg(nameOf(w), text).arg(need).arg(room);
    return;
  }
  // wrap is set only in the QLabel branch, so w is a QLabel here.
  auto* l = static_cast<QLabel*>(w);
  const QRect r = l->contentsRect();
  // The width is fixed to the label's contents and the height left unbounded, so the result gives
  // the height the wrapped text needs, and a width over the limit when one word cannot be broken.
  const QRect need = l->fontMetrics().boundingRect(QRect(0, 0, r.width(), INT_MAX),
                                                   int(l->alignment()) | Qt::TextWordWrap, text);
  if (need.height() > r.height() || need.width() > r.width())
    out << QStringLiteral("%1 \"%2\": needs %3x%4 px, has %5x%6")
               .arg(nameOf(w), text)
               .arg(need.width())
               .arg(need.height())
               .arg(r.width())
               .arg(r.height());
}

void checkGrid(FlexGrid* g, QWidget* window, QStringList& out) {
  if (!g->isVisibleTo(window) && g != window) return;
  for (int r = 0; r < g->rows(); ++r)
    for (int c = 0; c < g->cols(); ++c)
      if (g->colWidth(c) > 0 && !g->cellTextFits(r, c) && FlexGrid::isFigure(g->textMatrix(r, c)))
        out << QStringLiteral("%1(%2,%3) \"%4\": column %5 twips").arg(nameOf(g)).arg(r).arg(c).arg(
                   g->textMatrix(r, c)).arg(g->colWidth(c));
}

}  // namespace

QStringList cutCaptions(QWidget* root) {
  QStringList out;
  check(root, root, out);
  // findChildren is recursive, so this reaches every descendant; the root was checked on the line
  // before.
  for (QWidget* w : root->findChildren<QWidget*>()) check(w, root, out);
  for (FlexGrid* g : root->findChildren<FlexGrid*>()) checkGrid(g, root, out);
  return out;
}

}  // namespace testenv
