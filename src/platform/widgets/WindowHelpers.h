// Small helpers every window uses: placing a window on the screen as it loads, keeping it
// above the others, finding a grid row by a text. They take any window or grid type (a
// QWidget, the FlexGrid), so that it needs no widget header of its own.
#pragma once

#include <QGuiApplication>
#include <QPoint>
#include <QRect>
#include <QScreen>
#include <QSize>
#include <QString>

// Where a window of `finestra` size stands centred on `schermo`; halves are kept (rounded
// down), and a window larger than the screen gets a negative left or top.
inline QPoint posizioneCentrata(const QSize& finestra, const QRect& schermo) {
  const auto meta = [](int spazio) { return spazio >= 0 ? spazio / 2 : -((-spazio + 1) / 2); };
  return {schermo.left() + meta(schermo.width() - finestra.width()),
          schermo.top() + meta(schermo.height() - finestra.height())};
}

inline QRect geometriaSchermo() {
  const QScreen* s = QGuiApplication::primaryScreen();
  return s ? s->geometry() : QRect(0, 0, 1024, 768);
}

// Centres the window on the screen.
template <class Finestra>
void Centra_Form(Finestra& form) {
  form.move(posizioneCentrata(form.size(), geometriaSchermo()));
}

// Centred across, its top edge at the top of the screen.
template <class Finestra>
void Centra_Form_Alto(Finestra& form) {
  const QRect schermo = geometriaSchermo();
  form.move(posizioneCentrata(form.size(), schermo).x(), schermo.top());
}

// Yes: the window stays above every window that is not itself kept on top; no: it loses that
// place. Either way it is shown, without taking the focus, where it was and as large as it was.
template <class Finestra>
void Imposta_PrimoPiano(Finestra& form, bool attiva) {
  const QRect dove = form.geometry();
  form.setWindowFlag(Qt::WindowStaysOnTopHint, attiva);  // hides the window
  form.setAttribute(Qt::WA_ShowWithoutActivating, true);
  form.setGeometry(dove);
  form.show();
}

// The number, as text, of the first data row (from row 1) whose cell in `colonna1` or else in
// `colonna2`, trimmed, equals the trimmed `testo` without regard to case; "-1" when none
// matches or `testo` is blank. Works on any grid with rows() and textMatrix(row, col).
template <class Griglia>
QString Cerca_Riga_Griglia(const Griglia& griglia, int colonna1, int colonna2, const QString& testo) {
  const QString cercato = testo.trimmed();
  if (cercato.isEmpty()) return QStringLiteral("-1");
  for (int riga = 1; riga < griglia.rows(); ++riga) {
    for (int colonna : {colonna1, colonna2})
      if (griglia.textMatrix(riga, colonna).trimmed().compare(cercato, Qt::CaseInsensitive) == 0)
        return QString::number(riga);
  }
  return QStringLiteral("-1");
}
