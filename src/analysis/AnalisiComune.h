// What the analysis panels share: their designed faces, plain-text labels placed in twips, and
// the Yes/No error box their handlers show when a step fails.
#pragma once

#include <QColor>
#include <QFont>
#include <QLabel>
#include <QString>

#include <exception>
#include <functional>

namespace analisi {

// A designed face at its designed size, as the metric-compatible free font: Arial → Liberation
// Sans, Verdana → DejaVu Sans.
QFont carattere(const QString& faccia, double punti, bool grassetto = false);

// A label that shows its text as plain text (never as HTML), at a place and size in twips.
QLabel* etichetta(QWidget* parent, int left, int top, int width, int height, const QString& testo = QString());
void coloraEtichetta(QLabel* l, const QColor& testo, const QColor& sfondo = QColor());

// The number and description of a failure, for the error box.
int numeroErrore(const std::exception& e);
QString descrizioneErrore(const std::exception& e);

// The shared error box: `primaRiga`, then "Errore n°" (text 403) with the number, the
// description, and "Ignorare l'errore e continuare?" (text 404). True for Yes.
bool boxErrore(const QString& primaRiga, const std::exception& e);

// Runs one step of a procedure that traps its errors: a failure shows the box; the answer
// says whether the procedure goes on (Yes) or ends (No).
bool passo(const QString& primaRiga, const std::function<void()>& fn);

// An event handler: any failure shows the box with the module's first line and the handler
// ends; nothing escapes into the event loop.
void gestore(const QString& primaRiga, const std::function<void()>& fn);

}  // namespace analisi
