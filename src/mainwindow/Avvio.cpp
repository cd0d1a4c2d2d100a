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

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QFileInfo>

#include <memory>

namespace {

std::function<void(QWidget*)>& rotella() {
  static std::function<void(QWidget*)> f = &Aggancia_Rotella;
  return f;
}

class FinestreReali : public AvvioFinestre {
 public:
  // While the files open: the splash window and the main window as far as it goes without
  // them. A part that fails is built at its own step instead.
  void preparaFinestre() override {
    try {
      splash_ = std::make_unique<::frmSplash>();
    } catch (...) {
      splash_.reset();
    }
    try {
      linguaPreparata_ = Lingua_LCID;
      principale_ = ::Form1::Prepara();
    } catch (...) {
      principale_.reset();
    }
    // Polished now, so that showing the splash window later has only itself to paint, not
    // the style of every control built here to apply.
    if (splash_) splash_->ensurePolished();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::PolishRequest);
  }
  void mostraSplash() override {
    if (splash_ && !Finestre::Caricata(QStringLiteral("frmSplash")))
      Finestre::Registra(QStringLiteral("frmSplash"), splash_.release());
    splash_.reset();
    Finestre::frmSplash().show();
  }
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

 private:
  // The main window, loaded on first use with the panels it opens while loading put in place
  // at once: a window not yet shown has nothing to show sliding. The one built ahead is taken
  // up unless a main window is loaded already, or the language changed since (on the splash
  // window's settings): its captions would be in the other one.
  ::Form1& principaleCostruita() {
    const SenzaScorrimento subito;
    std::unique_ptr<::Form1> preparata = std::move(principale_);
    if (preparata && !Finestre::Caricata(QStringLiteral("Form1")) &&
        linguaPreparata_ == Lingua_LCID) {
      ::Form1* f = preparata.release();
      try {
        f->Carica();
      } catch (...) {
        delete f;  // as a window whose load fails: nothing half-loaded stays registered
        throw;
      }
      return *f;
    }
    preparata.reset();
    return Finestre::Form1();
  }

  std::unique_ptr<::frmSplash> splash_;
  std::unique_ptr<::Form1> principale_;
  int linguaPreparata_ = 0;
};

class ChiusuraReale : public ChiusuraFinestre {
 public:
  // The windows leave the screen before anything else of the end runs (the secondary windows'
  // unload, the connections, the threads and files that must finish), and the display is told
  // so at once rather than when the end is over.
  void nascondiFinestre() override {
    bool nascoste = false;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->isVisible()) {
        w->hide();
        nascoste = true;
      }
    if (nascoste) QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  }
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
  MsgBox_SetTitle(Titolo_Programma);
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
