// Mouse-wheel routing. A hooked window gets every wheel turn made while the pointer lies on
// it as a call of its `MouseWheel(int MouseKeys, int Rotation, int Xpos, int Ypos)` (a slot
// or Q_INVOKABLE method, called by name so any window may offer it), before any widget under
// the pointer scrolls on its own; the turn is then consumed, so a grid pages once per notch.
// A window without the method is unaffected. The window pages its grids with
// `Punto_In_Finestra` and `Rotella_Griglia`.
#pragma once

class QWidget;
class FlexGrid;

// MouseKeys bits, as the window receives them.
enum : int { MK_LBUTTON = 0x1, MK_RBUTTON = 0x2, MK_SHIFT = 0x4, MK_CONTROL = 0x8,
             MK_MBUTTON = 0x10 };

// Installs the routing on a window (for the window and everything inside it). Installing it
// twice on one window changes nothing. A child widget may be hooked too: a turn made outside
// it but inside its parent goes to the parent window's MouseWheel.
void Aggancia_Rotella(QWidget* finestra);

// Whether the screen point (pixels) lies on the widget's rectangle, edges included.
bool Punto_In_Finestra(const QWidget* finestra, int x, int y);

// The program window a widget belongs to, or none.
QWidget* Trova_Form(QWidget* finestra);

// Pages the grid by one visible page: back toward row 1 when `rotazione` > 0, on toward the
// last row otherwise.
void Rotella_Griglia(FlexGrid* griglia, int tasti, int rotazione, int x, int y);
