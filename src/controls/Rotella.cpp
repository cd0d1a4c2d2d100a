#include "controls/Rotella.h"

#include "platform/widgets/FlexGrid.h"

#include <QApplication>
#include <QAbstractItemView>
#include <QComboBox>
#include <QHash>
#include <QPointer>
#include <QWheelEvent>

namespace {

constexpr const char* Signature = "MouseWheel(int,int,int,int)";

bool offersMouseWheel(const QObject* form) {
  return form && form->metaObject()->indexOfMethod(Signature) >= 0;
}

void callMouseWheel(QObject* form, int keys, int rotation, int x, int y) {
  QMetaObject::invokeMethod(form, "MouseWheel", Qt::DirectConnection, Q_ARG(int, keys),
                            Q_ARG(int, rotation), Q_ARG(int, x), Q_ARG(int, y));
}

int mouseKeys(const QWheelEvent* e) {
  int k = 0;
  if (e->buttons() & Qt::LeftButton) k |= MK_LBUTTON;
  if (e->buttons() & Qt::RightButton) k |= MK_RBUTTON;
  if (e->buttons() & Qt::MiddleButton) k |= MK_MBUTTON;
  if (e->modifiers() & Qt::ShiftModifier) k |= MK_SHIFT;
  if (e->modifiers() & Qt::ControlModifier) k |= MK_CONTROL;
  return k;
}

// One application-wide filter serves every hooked widget: Qt delivers a wheel turn to the
// widget under the pointer, so the filter looks for a hooked widget among its ancestors.
class WheelRouter : public QObject {
 public:
  QList<QPointer<QWidget>> hooked;
  // Turns of less than a notch (touchpads) add up to whole notches per hooked widget.
  QHash<QWidget*, int> partial;

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::Wheel || !watched->isWidgetType()) return false;
    auto* e = static_cast<QWheelEvent*>(event);
    auto* target = static_cast<QWidget*>(watched);
    const QPoint g = e->globalPosition().toPoint();
    for (const QPointer<QWidget>& h : hooked) {
      if (!h || !(h == target || h->isAncestorOf(target) || h->window() == target->window()))
        continue;
      QWidget* form = nullptr;
      if (h->isWindow()) {
        if (!Punto_In_Finestra(h, g.x(), g.y())) continue;
        form = h;
      } else {
        // A hooked child: only a turn outside it but inside its parent is passed up, unless
        // it is a combo box whose list is open.
        QWidget* parent = h->parentWidget();
        auto* combo = qobject_cast<QComboBox*>(h.data());
        const bool dropped = combo && combo->view() && combo->view()->isVisible();
        if (Punto_In_Finestra(h, g.x(), g.y()) || !parent ||
            !Punto_In_Finestra(parent, g.x(), g.y()) || dropped)
          continue;
        form = Trova_Form(parent);
      }
      if (!offersMouseWheel(form)) continue;
      int& acc = partial[h];
      acc += e->angleDelta().y();
      if (acc > -120 && acc < 120) return true;  // part of a notch: wait for the rest
      const int rotation = acc;
      acc = 0;
      callMouseWheel(form, mouseKeys(e), rotation, g.x(), g.y());
      return true;
    }
    return false;
  }
};

WheelRouter* router() {
  static QPointer<WheelRouter> r;
  if (!r) {
    r = new WheelRouter;
    r->setParent(qApp);
    qApp->installEventFilter(r);
  }
  return r;
}

}  // namespace

void Aggancia_Rotella(QWidget* finestra) {
  if (!finestra || !qApp) return;
  WheelRouter* r = router();
  for (const QPointer<QWidget>& h : r->hooked)
    if (h == finestra) return;
  r->hooked.removeAll(QPointer<QWidget>());
  r->hooked.append(finestra);
}

bool Punto_In_Finestra(const QWidget* finestra, int x, int y) {
  if (!finestra) return false;
  const QPoint tl = finestra->mapToGlobal(QPoint(0, 0));
  return tl.x() <= x && x <= tl.x() + finestra->width() && tl.y() <= y &&
         y <= tl.y() + finestra->height();
}

QWidget* Trova_Form(QWidget* finestra) { return finestra ? finestra->window() : nullptr; }

void Rotella_Griglia(FlexGrid* griglia, int tasti, int rotazione, int x, int y) {
  if (!griglia) return;
  // Each step on its own: a step the grid refuses is passed over.
  int pagina = 0;
  try {
    const int h0 = griglia->rowHeight(0);
    if (h0 > 0) pagina = griglia->heightTwips() / h0;
  } catch (const FlexGridError&) {
  }
  if (pagina > griglia->rows()) return;
  const int top = griglia->topRow();
  while (pagina > 0 && !griglia->rowIsVisible(top + pagina)) --pagina;
  const int nuova = rotazione > 0 ? std::max(top - pagina, 1)
                                  : std::min(top + pagina, griglia->rows() - 1);
  try {
    griglia->setTopRow(nuova);
  } catch (const FlexGridError&) {
  }
}
