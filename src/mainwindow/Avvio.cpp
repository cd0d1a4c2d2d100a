#include "mainwindow/Avvio.h"

#include "controls/Pannelli.h"
#include "controls/Rotella.h"
#include "core/FileErrors.h"
#include "core/Globals.h"
#include "core/Startup.h"
#include "mainwindow/Finestre.h"
#include "mainwindow/Form1.h"
#include "platform/widgets/MsgBox.h"
#include "update/frmSplash.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace {

std::function<void(QWidget*)>& rotella() {
  static std::function<void(QWidget*)> f = &Aggancia_Rotella;
  return f;
}

// The main window, built on first use with the panels it opens while loading put in place at
// once: a window not yet shown has nothing to show sliding.
::Form1& principaleCostruita() {
  const SenzaScorrimento subito;
  return Finestre::Form1();
}

class FinestreReali : public AvvioFinestre {
 public:
  void mostraSplash() override { Finestre::frmSplash().show(); }
  void scriviErrore(const QString& marcatore) override { Finestre::frmSplash().Errore = marcatore; }
  void attivaSplash() override { Finestre::frmSplash().Form_Activate(); }
  void chiudiSplash() override { Finestre::Scarica(QStringLiteral("frmSplash")); }
  void agganciaRotella() override {
    ::Form1& principale = principaleCostruita();
    if (rotella()) rotella()(&principale);
  }
  void mostraPrincipale() override { principaleCostruita().show(); }
  bool Mostra_Errore_Avvio(const QString& testo) override {
    return MsgBox(testo, MsgButtons::YesNo, MsgIcon::Exclamation, Titolo_Programma) == MsgResult::Yes;
  }
  void mostraArresto(const QString& testo) override {
    MsgBox(testo, MsgButtons::Ok, MsgIcon::Critical, Titolo_Programma);
  }
};

class ChiusuraReale : public ChiusuraFinestre {
 public:
  void scaricaFinestra(const QString& nome) override { Finestre::Scarica(nome); }
  // The charts draw on image surfaces that their windows own and free: cairo holds nothing
  // that must be handed back before the process ends.
  void puliziaGrafica() override {}
};

}  // namespace

ChiusuraFinestre& Chiusura_Finestre_Programma() {
  static ChiusuraReale chiusura;
  return chiusura;
}

bool Main() { return Main_Con_Nome(QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName()); }

void Collega_Lingua_Messaggi() {
  MsgBox_SetLanguage([] { return Lingua_LCID; });
}

bool Main_Con_Nome(const QString& nomeEseguibile) {
  Collega_Lingua_Messaggi();
  installDamagedFileNotice(
      [](const QString& testo) { MsgBox(testo, MsgButtons::Ok, MsgIcon::Critical, Titolo_Programma); });
  Imposta_Chiusura_Finestre(&Chiusura_Finestre_Programma());
  FinestreReali finestre;
  return Esegui_Avvio(finestre, nomeEseguibile);
}

void Imposta_Aggancia_Rotella(std::function<void(QWidget*)> aggancia) {
  rotella() = aggancia ? std::move(aggancia) : std::function<void(QWidget*)>(&Aggancia_Rotella);
}
