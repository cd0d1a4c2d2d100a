// Program start and end. The start-up sets the language and the program-wide values, creates
// and opens the three database files, keys the cipher, brings the schema up to date, and hands
// over to the windows; the windows themselves are reached through AvvioFinestre, which the
// window layer supplies (core holds no widget).
#pragma once

#include <QString>

#include <functional>

// What the start-up asks of the windows, in the order it asks.
class AvvioFinestre {
 public:
  virtual ~AvvioFinestre() = default;
  // Builds ahead, hidden and unregistered, what of the windows needs no open database file,
  // while the files are being opened on other threads; the steps below then take it up. It
  // must show nothing and touch no connection of the three files (they are not open yet).
  // What it builds and no step takes up is thrown away with this object.
  virtual void preparaFinestre() {}
  // Shows the splash window `frmSplash` (not modal).
  virtual void mostraSplash() = 0;
  // The splash's public text `Errore`: the marker of the start-up stretch under way.
  virtual void scriviErrore(const QString& marcatore) = 0;
  // The splash's activation work (the automatic update at start); run once the schema is
  // current, so that imports always meet every column.
  virtual void attivaSplash() = 0;
  // Unloads the splash window (nothing when it is not loaded).
  virtual void chiudiSplash() = 0;
  // Loads the main window and installs the mouse-wheel routing on it.
  virtual void agganciaRotella() = 0;
  // Shows the main window `Form1` (not modal), loading it first when needed.
  virtual void mostraPrincipale() = 0;
  // The start-up error box with the text of Testo_Errore_Avvio: warning icon, Yes and No.
  // True for Yes (go on with the next step).
  virtual bool Mostra_Errore_Avvio(const QString& testo) = 0;
  // Tells a failure that stops the start-up: critical icon, Ok only.
  virtual void mostraArresto(const QString& testo) = 0;
};

// The executable's name that turns the mouse-wheel routing on (compared in upper case).
inline const QString kNomeEseguibileRotella = QStringLiteral("VELMORANDIXTESK");

// The start-up procedure. `nomeEseguibile` is the executable's name without extension.
// True when the main window is shown; false when start-up stopped (No in the start-up error
// box; a settings file that is no settings file; a data folder that cannot be created or
// written; a database path linked out of the data folder; a database file that the password
// does not open; a main window that could not be shown): the splash window is then closed
// and the program should end with a non-zero exit code.
bool Esegui_Avvio(AvvioFinestre& finestre, const QString& nomeEseguibile);

// The common controls need no set-up on this platform; kept for the start-up's order.
bool Inizializza_Controlli_Comuni();

// The text of the start-up error box: text 622, "ID:" and the marker (left out while there is
// no marker), text 403 and the number, the description, text 404.
QString Testo_Errore_Avvio(const QString& marcatore, int numero, const QString& descrizione);

// The built-in championship list as the start-up writes it (inside the upgrade's transaction):
// raises when `nazioni` does not end up holding exactly the built-in rows.
void Semina_Nazioni_Predefinite();

// What the main window's unload and Chiudi_Programma share: every window leaves the screen
// first (the user sees the program gone at once, not a frozen window while the rest of the
// end runs), then unload the secondary windows
// (`Form2`, `FormBet`, `FormRisultati`, `FormImpostazioni`, `FormSistemi`, each only when
// loaded), release the eight connections in the closing order, then the drawing library's
// clean-up.
void Rilascia_Risorse_Programma();
// Ends the program from anywhere: Rilascia_Risorse_Programma, then the process ends at once
// with exit code 0 (windows still loaded go without their unload handlers).
void Chiudi_Programma();

// Ends this run and starts the program anew, as after a change of language: what
// Chiudi_Programma releases is released, then this process's image is replaced by the
// program's executable, started without arguments and with the same environment. The process
// stays the same one, so whoever started the program and waits on it (the run command's
// launcher, whose local data server lives as long as the program it launched) goes on waiting
// on the new run. Only when the image cannot be replaced is a separate copy started and this
// one ended as Chiudi_Programma ends it. Does not return.
void Riavvia_Programma();

// What the program's end asks of the window layer, in the order it asks.
class ChiusuraFinestre {
 public:
  virtual ~ChiusuraFinestre() = default;
  // Takes every window off the screen at once, before the rest of the end runs.
  virtual void nascondiFinestre() {}
  // Unloads the named window when it is loaded (its unload handler runs).
  virtual void scaricaFinestra(const QString& nome) = 0;
  // The drawing library's clean-up, run after the connections are released.
  virtual void puliziaGrafica() = 0;
};

// The window layer installs itself as the program starts (nullptr takes it away). Without it
// there is no window to unload and no drawing to clean up: the end releases the connections.
void Imposta_Chiusura_Finestre(ChiusuraFinestre* finestre);

namespace chiusura {
// Tests: replaces the end of the process (Chiudi_Programma then returns after calling it).
void setFineProcesso(std::function<void(int codice)> fine);
// Tests: replaces the new run that Riavvia_Programma starts (it then returns after calling it).
void setRiavvio(std::function<void()> riavvio);
}  // namespace chiusura

namespace avvio_hook {
// Tests: called each time the start-up sets a step marker, inside the step's error trap (so
// an exception thrown here is a failure of that stretch).
void install(std::function<void(const QString& marcatore)> onMarker);
void uninstall();
// Tests: replaces the seeding of the built-in championship list (unset: the real list).
void setSemina(std::function<void()> semina);
}  // namespace avvio_hook
