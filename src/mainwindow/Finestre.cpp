/*
 * Keeps two tables keyed by name: the registry of loaded windows and the table of openers. Each
 * table is built on first use and never freed. Istanza, Registra, Caricata and Scarica work on the
 * registry. Its QPointer entries go null by themselves when a window is destroyed, so a window
 * closed with WA_DeleteOnClose reads as not loaded, and the next opening builds it again.
 * Apri_Finestra looks a name up in the opener table and runs its function; Imposta_Apertura adds,
 * replaces or removes an opener.
 */
#include "mainwindow/Finestre.h"

#include "mainwindow/Form1.h"
#include "live/window/FormRisultati.h"
#include "mainwindow/OspiteSistemi.h"
#include "mainwindow/StampaPrincipale.h"
#include "statistics/widgets/Form2.h"
#include "surebet/FormBet.h"
#include "systems/window/FormSistemi.h"
#include "update/FormImpostazioni.h"
#include "update/FormUpdate.h"
#include "update/frmSplash.h"

#include <QPointer>

namespace {

// Never destroyed: windows still loaded at the end of the run go with the process.
QHash<QString, QPointer<QWidget>>& registro() {
  static auto* r = new QHash<QString, QPointer<QWidget>>();
  return *r;
}

QHash<QString, Finestre::Apertura>& aperture() {
  static auto* a = new QHash<QString, Finestre::Apertura>{
      {QStringLiteral("FormUpdate"),
       [](QWidget* proprietario) {
         // Modal and on the stack: exec returns when the window closes, and the window goes with
         // the lambda's scope. When the main window is loaded, it is linked first, so its open
         // panel reloads on the update window's signal.
         FormUpdate finestra(proprietario);
         if (auto* principale = qobject_cast<::Form1*>(Finestre::Caricata(QStringLiteral("Form1"))))
           principale->Collega_Aggiornamento(finestra);
         finestra.exec();
       }},
      {QStringLiteral("FormImpostazioni"), [](QWidget*) { Mostra_FormImpostazioni(nullptr); }},
      {QStringLiteral("FormStampa"), [](QWidget* proprietario) { Apri_FormStampa(proprietario); }},
      // Without owner and without waiting; an open one comes forward as it is.
      {QStringLiteral("FormBet"),
       [](QWidget*) {
         auto& finestra = Finestre::Istanza<FormBet>(QStringLiteral("FormBet"));
         finestra.show();
         finestra.raise();
         finestra.activateWindow();
       }},
      // The same; closed, it is unloaded, and the next opening loads it afresh.
      {QStringLiteral("FormRisultati"),
       [](QWidget*) {
         // Caricata gives nullptr both when the window was never opened and when the last one
         // closed and deleted itself, so either case builds a new window.
         auto* finestra = qobject_cast<FormRisultati*>(Finestre::Caricata(QStringLiteral("FormRisultati")));
         if (!finestra) {
           finestra = new FormRisultati(Finestre::Form1());
           finestra->setAttribute(Qt::WA_DeleteOnClose);
           Finestre::Registra(QStringLiteral("FormRisultati"), finestra);
         }
         finestra->show();
         finestra->raise();
         finestra->activateWindow();
       }},
      // Without owner; closed, it is unloaded (its engine and tables stay), reopened it loads afresh.
      {QStringLiteral("FormSistemi"),
       [](QWidget*) {
         // Null both on the first opening and after a closed one deleted itself; either way a new
         // window is built over the same host.
         auto* finestra = qobject_cast<FormSistemi*>(Finestre::Caricata(QStringLiteral("FormSistemi")));
         if (!finestra) {
           // Built once, at the first opening, with the main window, and kept for every later
           // FormSistemi.
           static OspiteSistemi ospite(Finestre::Form1());
           finestra = new FormSistemi(ospite);
           finestra->setAttribute(Qt::WA_DeleteOnClose);
           Finestre::Registra(QStringLiteral("FormSistemi"), finestra);
         }
         finestra->show();
         finestra->raise();
         finestra->activateWindow();
       }},
      {QStringLiteral("Form2"),
       [](QWidget*) {
         auto& finestra = Finestre::Istanza<Form2>(QStringLiteral("Form2"));
         finestra.show();
         finestra.raise();
         finestra.activateWindow();
       }},
  };
  return *a;
}

}  // namespace

void Finestre::Imposta_Apertura(const QString& nome, Apertura apertura) {
  // An empty function removes the name, so Apri_Finestra then returns false for it.
  if (apertura)
    aperture().insert(nome, std::move(apertura));
  else
    aperture().remove(nome);
}

bool Finestre::Apri_Finestra(const QString& nome, QWidget* proprietario) {
  const auto it = aperture().constFind(nome);
  if (it == aperture().constEnd()) return false;
  const Apertura apri = *it;  // a copy: the window may register others while it is open
  apri(proprietario);
  return true;
}

QWidget* Finestre::Caricata(const QString& nome) {
  const auto it = registro().constFind(nome);
  // A registered window that has since been destroyed yields nullptr through its QPointer.
  return it == registro().constEnd() ? nullptr : it->data();
}

void Finestre::Scarica(const QString& nome) {
  // take removes the entry first, so the name already reads as unloaded while close runs.
  QPointer<QWidget> w = registro().take(nome);
  if (!w) return;
  w->close();
  delete w.data();
}

void Finestre::Registra(const QString& nome, QWidget* finestra) { registro().insert(nome, finestra); }

::frmSplash& Finestre::frmSplash() { return Istanza<::frmSplash>(QStringLiteral("frmSplash")); }

::Form1& Finestre::Form1() { return Istanza<::Form1>(QStringLiteral("Form1")); }
