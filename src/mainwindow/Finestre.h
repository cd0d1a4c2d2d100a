// The program's windows: each a single instance, created (loaded) on first use and kept until
// it is unloaded. Every window is reached through here by its name.
#pragma once

#include <QHash>
#include <QString>
#include <QWidget>

#include <functional>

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

// How a window the main window opens is shown: modal ones return when closed. Windows that
// later parts of the program bring register their own; a name with none opens nothing.
using Apertura = std::function<void(QWidget* proprietario)>;
void Imposta_Apertura(const QString& nome, Apertura apertura);
// Shows the named window (owned by `proprietario` when given); false when there is none.
bool Apri_Finestra(const QString& nome, QWidget* proprietario);

::frmSplash& frmSplash();
::Form1& Form1();

}  // namespace Finestre
