// Program start and end.
//
// The start-up runs its steps under one error trap: a failing step shows the start-up error
// box with the marker of its stretch, Yes goes on with the next step and No stops. Where the
// older behaviour passed database errors over in silence, here only the schema upgrade's
// "already there" failures stay silent: a database file that cannot be opened is shown like
// any other failure, and one that the password does not open stops the start-up with a
// message naming it (it is never rewritten).
#include "core/Startup.h"

#include "core/Cipher.h"
#include "core/Connections.h"
#include "core/Globals.h"
#include "core/PredictionSession.h"
#include "core/Helpers.h"
#include "core/Locale.h"
#include "core/Nazioni_Predefinite.h"
#include "core/Schema.h"
#include "core/Settings.h"
#include "core/Texts.h"
#include "platform/Codepage.h"
#include "platform/Database.h"
#include "platform/MsgBox.h"

#include <QCoreApplication>
#include <QDir>

#include <cstdio>
#include <cstdlib>
#include <stdexcept>

namespace {

// SQLite's "file is not a database": an encrypted file that the password does not open.
constexpr int kNotADatabase = 26;

struct Hooks {
  std::function<void(const QString&)> onMarker;
  std::function<void()> semina;
  std::function<void(const QString&)> scaricaFinestra;
  std::function<void()> puliziaGrafica;
  std::function<void(int)> fineProcesso;
};

Hooks& hooks() {
  static Hooks h;
  return h;
}

// A database file that is encrypted with another password (or is no database at all).
struct FileNonApribile {
  QString percorso;
};

// Opens one of the three files and reads its schema once, so that a file the password does
// not open is found here, by name, and not at some later statement.
void apriFile(DbConnection& db, const QString& cartella, const QString& nome) {
  const QString percorso = QDir(cartella).filePath(nome);
  db.OpenDB(percorso, Password_Database());
  try {
    db.Scalar(QStringLiteral("SELECT count(*) FROM sqlite_master"));
  } catch (const DbError& e) {
    if (e.sqliteCode() != kNotADatabase) throw;
    db.Close();
    throw FileNonApribile{QDir::toNativeSeparators(percorso)};
  }
}

void mostraFileNonApribile(const FileNonApribile& f) {
  const QString testo =
      Lingua_LCID == 9
          ? QStringLiteral("The database file\n%1\nis encrypted with another password or is not a database, "
                           "so it cannot be opened. The file has not been changed.\n\nThe program will now close.")
          : QStringLiteral("Il file di database\n%1\nè cifrato con un'altra password o non è un database, "
                           "quindi non si può aprire. Il file non è stato modificato.\n\nIl programma verrà chiuso.");
  MsgBox(testo.arg(f.percorso), MsgButtons::Ok, MsgIcon::Critical, Titolo_Programma);
}

}  // namespace

bool Inizializza_Controlli_Comuni() { return true; }

bool Mostra_Errore_Avvio(const QString& marcatore, int numero, const QString& descrizione) {
  const QString testo = Get_Testo(622, QStringLiteral("E' stato riscontrato un errore durante l'avvio")) +
                        QStringLiteral("\n\nID:") + marcatore + QStringLiteral("\n\n") +
                        Get_Testo(403, QStringLiteral("Errore n°")) + QString::number(numero) +
                        QLatin1Char('\n') + descrizione + QStringLiteral("\n\n") +
                        Get_Testo(404, QStringLiteral("Ignorare l'errore e continuare?"));
  return MsgBox(testo, MsgButtons::YesNo, MsgIcon::Exclamation, Titolo_Programma) == MsgResult::Yes;
}

void Semina_Nazioni_Predefinite() {
  if (hooks().semina) {
    hooks().semina();
    return;
  }
  DbConnection& pub = Db_Pub();
  Carica_Nazioni_Predefinite(pub);
  // The writer skips a failing row in silence; a list written in part must not count as done.
  const qlonglong scritte = pub.Scalar(QStringLiteral("SELECT count(*) FROM nazioni")).toLongLong();
  if (scritte != Nazioni_Predefinite().size())
    throw std::runtime_error("the built-in championship list could not be written whole");
}

bool Esegui_Avvio(AvvioFinestre& finestre, const QString& nomeEseguibile) {
  // The language steps run before the error trap.
  Lingua_LCID = 1040;
  Inizializza_Testi();
  LanguageSelect_ShowDialog(true);

  QString marcatore;
  bool splashAperto = false;

  // The error trap: true goes on with the next step, false stops the start-up.
  auto errore = [&](int numero, const QString& descrizione) {
    return Mostra_Errore_Avvio(marcatore, numero, descrizione);
  };
  auto fallimento = [&](const std::exception& e) -> bool {
    if (auto* db = dynamic_cast<const DbError*>(&e)) return errore(db->number(), db->description());
    if (auto* h = dynamic_cast<const HelperError*>(&e)) return errore(h->number(), h->description());
    return errore(0, QString::fromLocal8Bit(e.what()));
  };
  bool fermato = false;
  auto passo = [&](const std::function<void()>& fn) -> bool {
    if (fermato) return false;
    try {
      fn();
      return true;
    } catch (const FileNonApribile& f) {
      mostraFileNonApribile(f);
      fermato = true;
    } catch (const std::exception& e) {
      if (fallimento(e)) return true;
      fermato = true;
    }
    return false;
  };
  auto segna = [&](const QString& m) {
    marcatore = m;
    if (splashAperto) finestre.scriviErrore(m);
    if (hooks().onMarker) hooks().onMarker(m);
  };
  auto stop = [&] {
    if (splashAperto) finestre.chiudiSplash();
    return false;
  };

  passo([] { Pagina_Download = QStringLiteral("dlagg_231_ITA_ENG.asp"); });
  // Versione_Programma and Titolo_Programma are fixed when the program is built.
  passo([] { Chiave_Cifratura = toWindows1252(Testo_Chiave_Cifratura()); });
  passo([] { PredictionSession::shared().Tipo_Prono = QStringLiteral("STANDARD"); });
  if (fermato) return stop();

  // The three files: those missing are created with the full schema, then each is opened
  // (a plain file of an older release is encrypted in place on opening).
  const QString cartella = Get_Cartella_Database();
  passo([&] { Crea_Database(cartella, Password_Database()); });
  passo([&] { apriFile(Db_Pub(), cartella, kVelmoPubFile); });
  passo([&] { apriFile(Db_Main(), cartella, kVelmoFile); });
  passo([&] { apriFile(Db_Res(), cartella, kVelmoResFile); });
  passo([] { Imposta_Chiave(Chiave_Cifratura); });
  passo([] { Gzip_Attivo = Leggi_Gzip_Ini(); });
  passo([] { Inizializza_Controlli_Comuni(); });
  passo([&] {
    finestre.mostraSplash();
    splashAperto = true;
    QCoreApplication::processEvents();
  });
  if (fermato) return stop();

  passo([&] {
    segna(QStringLiteral("0"));
    QCoreApplication::processEvents();
  });
  passo([] { Date_Con_Slash = LocaleService::dateHasSlash(); });
  passo([&] { segna(QStringLiteral("1")); });
  passo([&] { segna(QStringLiteral("2")); });
  passo([] { Db_Memory().CreateNewDB(); });
  passo([&] { segna(QStringLiteral("2A")); });
  if (fermato) return stop();

  // The schema upgrade; its markers "3", "3A" and "4" are set inside.
  SchemaUpgradeHooks upgrade;
  upgrade.marker = segna;
  upgrade.readUpdnaz = [] { return Leggi_Ini(File_Ini(), QStringLiteral("Licenza"), QStringLiteral("updnaz")); };
  upgrade.writeUpdnaz = [](const QString& v) {
    Scrivi_Ini(File_Ini(), QStringLiteral("Licenza"), QStringLiteral("updnaz"), v);
  };
  upgrade.caricaNazioniPredefinite = &Semina_Nazioni_Predefinite;
  upgrade.onError = fallimento;
  try {
    if (!Aggiorna_Schema(Db_Pub(), Db_Main(), Db_Res(), upgrade)) fermato = true;
  } catch (const std::exception& e) {
    if (!fallimento(e)) fermato = true;
  }
  if (fermato) return stop();

  // The splash's automatic update runs only now, on the current schema.
  passo([&] { segna(QStringLiteral("5")); });
  passo([&] { finestre.attivaSplash(); });
  passo([&] { segna(QStringLiteral("6")); });
  passo([&] { segna(QStringLiteral("7")); });
  if (fermato) return stop();

  passo([&] {
    finestre.chiudiSplash();
    splashAperto = false;
  });
  passo([&] {
    if (nomeEseguibile.toUpper() == kNomeEseguibileRotella) finestre.agganciaRotella();
  });
  passo([&] { finestre.mostraPrincipale(); });
  if (fermato) return stop();
  return true;
}

void Rilascia_Risorse_Programma() {
  if (hooks().scaricaFinestra)
    for (const char* nome : {"Form2", "FormBet", "FormRisultati", "FormImpostazioni", "FormSistemi"})
      hooks().scaricaFinestra(QString::fromLatin1(nome));
  Rilascia_Connessioni();
  if (hooks().puliziaGrafica) hooks().puliziaGrafica();
}

void Chiudi_Programma() {
  Rilascia_Risorse_Programma();
  if (hooks().fineProcesso) {
    hooks().fineProcesso(0);
    return;
  }
  std::fflush(nullptr);
  std::exit(0);
}

void chiusura::setScaricaFinestra(std::function<void(const QString&)> scarica) {
  hooks().scaricaFinestra = std::move(scarica);
}

void chiusura::setPuliziaGrafica(std::function<void()> pulizia) { hooks().puliziaGrafica = std::move(pulizia); }

void chiusura::setFineProcesso(std::function<void(int)> fine) { hooks().fineProcesso = std::move(fine); }

void avvio_hook::install(std::function<void(const QString&)> onMarker) { hooks().onMarker = std::move(onMarker); }

void avvio_hook::uninstall() {
  hooks().onMarker = nullptr;
  hooks().semina = nullptr;
}

void avvio_hook::setSemina(std::function<void()> semina) { hooks().semina = std::move(semina); }
