// The program's windows: each a single instance, created (loaded) on first use and kept until
// it is unloaded. Every window is reached through here by its name.
#pragma once

#include <QHash>
#include <QString>
#include <QWidget>

class Form1;
class frmSplash;

namespace Finestre {

// The loaded window of that name, or nullptr.
QWidget* Caricata(const QString& nome);
// Unloads the window when it is loaded: its unload handler (close) runs, then it is
// destroyed. Not to be called from inside that window's own handlers.
void Scarica(const QString& nome);
// Registers a window just created under its name (used by Istanza).
void Registra(const QString& nome, QWidget* finestra);

// The single instance of window type W named `nome`, created on first use.
template <class W>
W& Istanza(const QString& nome) {
  if (QWidget* w = Caricata(nome)) return *static_cast<W*>(w);
  auto* w = new W();
  Registra(nome, w);
  return *w;
}

::frmSplash& frmSplash();
::Form1& Form1();

}  // namespace Finestre
