// The sliding panels of the main window. A lower panel (analysis tabs, open panel, team
// picker, bet slip, filter) rests outside the window while closed and slides up under the
// board when opened; `Apri_Chiudi_Pannello` opens a closed panel or closes an open one, keeps
// at most one lower panel open and brings the analysis tabs back when the last one closes.
//
// A panel is any child widget of its host window; what the slides use of it is its object
// name, its state text `Tag` (a dynamic property), its `Top`/`Left` in twips and its
// visibility. The host holds the frame behind the board, `PicDietroGrid`, and the panels by
// name; panels the host does not have count as closed.
#pragma once

#include <QString>

#include <array>
#include <functional>

class QWidget;

// Panel properties in the units the slides work in.
QString panelTag(const QWidget* w);
void setPanelTag(QWidget* w, const QString& tag);
int panelTop(const QWidget* w);  // twips
void setPanelTop(QWidget* w, int top);
int panelLeft(const QWidget* w);
void setPanelLeft(QWidget* w, int left);
int panelHeight(const QWidget* w);
void setPanelHeight(QWidget* w, int height);

// Opens or closes `pannello`; `posizione` is "SOTTO" (below the board) or "SOPRA".
// A panel that is not at rest (already sliding, or a foreign Tag) is left alone.
void Apri_Chiudi_Pannello(QWidget* pannello, const QString& posizione);

// While one lives, Apri_Chiudi_Pannello puts a panel straight in its place, with no slide:
// for the panels a window opens while it is being built (nobody sees a window not yet shown
// slide, and each slide lets events run and waits between its ten steps).
class SenzaScorrimento {
 public:
  SenzaScorrimento();
  ~SenzaScorrimento();
  SenzaScorrimento(const SenzaScorrimento&) = delete;
  SenzaScorrimento& operator=(const SenzaScorrimento&) = delete;
};

// The older family, with position-free state texts ("CHIUSO", "APERTO", ...).
void Scorri_Pannello(QWidget* pannello, int inizio, int fine);
void Scorri_Pannello_Griglia(QWidget* pannello, int soglia, int aperto, int passo);
void Scorri_Pannello_Semplice(QWidget* pannello, int soglia, int aperto);

// The register of the panel the older family last opened; actions "AGGIUNGI", "ELIMINA",
// anything else is a query.
extern std::array<QString, 10> Registro_Pannelli;
QString Pannello_Aperto(const QString& nome, const QString& azione);

namespace pannelli_hook {
// Replaces the pause of each step (6 ms, 10 ms in the older family); tests pass a no-op.
void setPause(std::function<void(int ms)> pause);
// Called after every timed step has moved a panel, with its new Top in twips.
void setStepObserver(std::function<void(QWidget* panel, int top)> observer);
void reset();
}  // namespace pannelli_hook
