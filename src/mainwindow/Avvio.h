// The program's entry: the start-up with the real windows.
#pragma once

#include <functional>

class ChiusuraFinestre;
class QString;
class QWidget;

// The start-up procedure (splash, databases, schema, main window). True when the main window
// is shown and the program goes on in its event loop; false when start-up stopped.
bool Main();
// The same under a given executable name (without extension): the name decides the wheel routing.
bool Main_Con_Nome(const QString& nomeEseguibile);

// The window layer's part in the program's end: windows unloaded through the registry. The
// start-up installs it.
ChiusuraFinestre& Chiusura_Finestre_Programma();

// Message boxes caption their standard buttons in the interface language of the moment
// (Lingua_LCID) and carry the program's title (Titolo_Programma) when their caller names none,
// as do the boxes of Qt's own dialogs; done by the start-up before its first box.
void Collega_Lingua_Messaggi();

// Tests: replaces the mouse-wheel routing that start-up installs on the main window when the
// executable's name asks for it (nullptr puts Aggancia_Rotella back).
void Imposta_Aggancia_Rotella(std::function<void(QWidget* finestraPrincipale)> aggancia);
