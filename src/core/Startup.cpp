// Program start and end.
//
// The start-up runs its steps under one error trap: a failing step shows the start-up error
// box with the marker of its stretch, Yes goes on with the next step and No stops. Where the
// older behaviour passed database errors over in silence, here only the schema upgrade's
// "already there" failures stay silent: a database file that cannot be opened is shown like
// any other failure, and one that the password does not open stops the start-up with a
// message naming it (it is never rewritten). So do a settings file that is no settings file,
// a data folder that cannot be created or written, and a database path that is a link out
// of the data folder: each is named, nothing is written, and the program ends. When the main
// window cannot be shown the program ends too, never staying alive without a window.
#include "core/Startup.h"

#include "core/Cipher.h"
#include "core/Connections.h"
#include "core/FileErrors.h"
#include "core/Globals.h"
#include "core/Helpers.h"
#include "core/Locale.h"
#include "core/Nazioni_Predefinite.h"
#include "core/PredictionSession.h"
#include "core/Schema.h"
#include "core/Settings.h"
#include "core/Texts.h"
#include "platform/Codepage.h"
#include "platform/Database.h"
#include "platform/IniFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <exception>
#include <thread>
#include <vector>
#include <cstdlib>
#include <stdexcept>

namespace {

// SQLite's "file is not a database": an encrypted file that the password does not open.
constexpr int kNotADatabase = 26;

struct Hooks {
  std::function<void(const QString&)> onMarker;
  std::function<void()> semina;
  ChiusuraFinestre* finestre = nullptr;
  std::function<void(int)> fineProcesso;
  std::function<void()> riavvio;
};

Hooks& hooks() {
  static Hooks h;
  return h;
}

// A start-up that cannot go on: its message names the file or folder, is shown with Ok only,
// and the start-up stops with every file left as it was.
struct ArrestoAvvio {
  QString testo;
};

QString nativo(const QString& percorso) { return QDir::toNativeSeparators(percorso); }

// The settings file is read at every look-up; one that is not a settings file would give
// wrong values without a word (or, far too large, slow every look-up down).
void verificaFileImpostazioni() {
  const QString file = File_Ini();
  switch (IniFile::examine(file)) {
    case IniFile::Condition::TooLarge:
      throw ArrestoAvvio{Get_Testo(3106)
                             .arg(nativo(file))
                             .arg(QFileInfo(file).size())
                             .arg(IniFile::kMaxFileSize)};
    case IniFile::Condition::NotSettings:
    case IniFile::Condition::Unreadable:
      throw ArrestoAvvio{Get_Testo(3105).arg(nativo(file))};
    case IniFile::Condition::Missing:
    case IniFile::Condition::Usable:
      break;
  }
}

void verificaCartellaDati(const QString& cartella) {
  const QString perche = Problema_Cartella_Database(cartella);
  if (!perche.isEmpty()) throw ArrestoAvvio{Get_Testo(3104).arg(nativo(cartella), perche)};
}

// A database path that is a symbolic link is followed only to a file inside the data folder:
// the program never opens, converts or upgrades a file elsewhere through it.
void verificaCollegamento(const QString& cartella, const QString& nome) {
  const QString percorso = QDir(cartella).filePath(nome);
  const QFileInfo info(percorso);
  if (!info.isSymLink()) return;
  const QString dentro = QFileInfo(cartella).canonicalFilePath() + QLatin1Char('/');
  const QString meta = info.canonicalFilePath();  // empty when the link leads nowhere
  if (!meta.isEmpty() && meta.startsWith(dentro)) return;
  throw ArrestoAvvio{Get_Testo(3107).arg(nativo(percorso), nativo(meta.isEmpty() ? info.symLinkTarget() : meta))};
}

// A file that the password does not open, found on an opening thread: its message is made
// on the main thread, in the interface language of the moment.
struct PasswordRifiutata {
  QString percorso;
};

// Opens one of the three files and reads its schema once, so that a file the password does
// not open is found here, by name, and not at some later statement. A file that is missing
// (or empty) is made here, through the connection that keeps it: its key is derived once, not
// once to write it and again to open it. Its schema goes in one transaction: a crash in the
// middle leaves an empty file (the journal takes the rest back), which the next start makes
// again. Runs on a thread of its own: it touches nothing but `db` and its own file.
void apriFile(DbConnection& db, const QString& percorso, QString (*ddl)(),
              const QString& password) {
  const QFileInfo info(percorso);
  db.OpenDB(percorso, password, !info.exists() || info.size() == 0);
  qlonglong oggetti = 0;
  try {
    oggetti = db.Scalar(QStringLiteral("SELECT count(*) FROM sqlite_master")).toLongLong();
  } catch (const DbError& e) {
    if (e.sqliteCode() != kNotADatabase) throw;
    db.Close();
    throw PasswordRifiutata{percorso};
  }
  if (oggetti == 0) {
    DbTransaction t(db);
    db.Execute(ddl());
    t.commit();
  }
}

// The three files opened side by side, one thread each: deriving a file's key from the
// password is the slow part of opening it, and the three are independent. Meanwhile the main
// thread runs `intanto` (building what of the windows needs no open file). Each thread works
// on a connection of its own; once all are joined, each connection is handed to its
// program-wide slot, so that `intanto` and the threads share nothing: a slot is never read
// while a thread is filling it. What each opening raised is kept, to be told in the files'
// order.
std::array<std::exception_ptr, 3> apriFileInParallelo(const QString& cartella,
                                                      const std::function<void()>& intanto) {
  struct File {
    DbConnection& (*slot)();
    const QString& nome;
    QString (*ddl)();
  };
  const File files[] = {{&Db_Pub, kVelmoPubFile, &schemaVelmoPub},
                        {&Db_Main, kVelmoFile, &schemaVelmo},
                        {&Db_Res, kVelmoResFile, &schemaVelmoRes}};
  const QString password = Password_Database();
  std::array<QString, 3> percorsi;
  for (size_t i = 0; i < 3; ++i) percorsi[i] = QDir(cartella).filePath(files[i].nome);
  std::array<DbConnection, 3> aperte;
  std::array<std::exception_ptr, 3> errori;
  std::vector<std::thread> fili;
  for (size_t i = 0; i < 3; ++i)
    fili.emplace_back([&, i] {
      try {
        apriFile(aperte[i], percorsi[i], files[i].ddl, password);
      } catch (...) {
        errori[i] = std::current_exception();
      }
    });
  // What runs meanwhile is a head start only: whatever it fails to build is built again at
  // its own step, so a failure here must neither stop the start-up nor leave a thread unjoined.
  try {
    if (intanto) intanto();
  } catch (...) {
  }
  for (std::thread& f : fili) f.join();
  // A file that failed keeps the state its opening left, as it would on the slot itself.
  for (size_t i = 0; i < 3; ++i) files[i].slot().swap(aperte[i]);
  return errori;
}

}  // namespace

bool Inizializza_Controlli_Comuni() { return true; }

QString Testo_Errore_Avvio(const QString& marcatore, int numero, const QString& descrizione) {
  // Before the splash window the stretch has no marker: an empty "ID:" would tell nothing.
  const QString id = marcatore.isEmpty() ? QString() : QStringLiteral("\n\nID:") + marcatore;
  return Get_Testo(622, QStringLiteral("E' stato riscontrato un errore durante l'avvio")) + id +
                        QStringLiteral("\n\n") +
                        Get_Testo(403, QStringLiteral("Errore n°")) + QString::number(numero) +
                        QLatin1Char('\n') + descrizione + QStringLiteral("\n\n") +
                        Get_Testo(404, QStringLiteral("Ignorare l'errore e continuare?"));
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
    return finestre.Mostra_Errore_Avvio(Testo_Errore_Avvio(marcatore, numero, descrizione));
  };
  auto fallimento = [&](const std::exception& e) -> bool {
    int numero = 0;
    if (auto* db = dynamic_cast<const DbError*>(&e)) numero = db->number();
    if (auto* h = dynamic_cast<const HelperError*>(&e)) numero = h->number();
    return errore(numero, Descrizione_Errore(e));
  };
  bool fermato = false;
  auto passo = [&](const std::function<void()>& fn) -> bool {
    if (fermato) return false;
    try {
      fn();
      return true;
    } catch (const ArrestoAvvio& a) {
      finestre.mostraArresto(a.testo);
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

  passo(&verificaFileImpostazioni);
  if (fermato) return stop();
  passo([] { Pagina_Download = QStringLiteral("dlagg_231_ITA_ENG.asp"); });
  // Versione_Programma and Titolo_Programma are fixed when the program is built.
  passo([] { Chiave_Cifratura = toWindows1252(Testo_Chiave_Cifratura()); });
  passo([] { PredictionSession::shared().Tipo_Prono = QStringLiteral("STANDARD"); });
  if (fermato) return stop();

  // The three files: those missing are created with the full schema, then each is opened
  // (a plain file of an older release is encrypted in place on opening).
  const QString cartella = Get_Cartella_Database();
  passo([&] { verificaCartellaDati(cartella); });
  for (const QString& nome : {kVelmoPubFile, kVelmoFile, kVelmoResFile})
    passo([&] { verificaCollegamento(cartella, nome); });
  if (fermato) return stop();
  passo([&] {
    if (!QDir().mkpath(cartella))
      throw DbError(14 /* SQLITE_CANTOPEN */,
                    QStringLiteral("cannot create the folder %1").arg(cartella));
  });
  if (!fermato) {
    const std::array<std::exception_ptr, 3> errori =
        apriFileInParallelo(cartella, [&] { finestre.preparaFinestre(); });
    for (const std::exception_ptr& e : errori)
      passo([&] {
        if (!e) return;
        try {
          std::rethrow_exception(e);
        } catch (const PasswordRifiutata& p) {
          throw ArrestoAvvio{Get_Testo(3108).arg(nativo(p.percorso))};
        }
      });
  }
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
  bool principale = false;
  passo([&] {
    finestre.mostraPrincipale();
    principale = true;
  });
  if (fermato) return stop();
  if (!principale) {
    // Yes on the error box, but there is no window to go on with: the program ends.
    finestre.mostraArresto(Get_Testo(3109));
    return stop();
  }
  return true;
}

void Rilascia_Risorse_Programma() {
  ChiusuraFinestre* finestre = hooks().finestre;
  if (finestre) finestre->nascondiFinestre();
  if (finestre)
    for (const char* nome : {"Form2", "FormBet", "FormRisultati", "FormImpostazioni", "FormSistemi"})
      finestre->scaricaFinestra(QString::fromLatin1(nome));
  Rilascia_Connessioni();
  if (finestre) finestre->puliziaGrafica();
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

namespace {

// Everything this run has open, but the standard streams, closes as the process image is
// replaced: the display connection (the windows go), the database files, the network.
void chiudiAllaSostituzione() {
  DIR* d = opendir("/proc/self/fd");
  if (!d) return;
  const int proprio = dirfd(d);
  while (const dirent* e = readdir(d)) {
    char* fine = nullptr;
    const long fd = std::strtol(e->d_name, &fine, 10);
    if (fine == e->d_name || *fine != '\0' || fd <= 2 || fd == proprio) continue;
    const int flags = fcntl(static_cast<int>(fd), F_GETFD);
    if (flags >= 0) fcntl(static_cast<int>(fd), F_SETFD, flags | FD_CLOEXEC);
  }
  closedir(d);
}

}  // namespace

void Riavvia_Programma() {
  Rilascia_Risorse_Programma();
  if (hooks().riavvio) {
    hooks().riavvio();
    return;
  }
  std::fflush(nullptr);
  const QString programma = QCoreApplication::applicationFilePath();
  const QByteArray percorso = QFile::encodeName(programma);
  chiudiAllaSostituzione();
  char* const argomenti[] = {const_cast<char*>(percorso.constData()), nullptr};
  ::execv(percorso.constData(), argomenti);
  // The image could not be replaced (the executable gone or no longer runnable): a copy of its
  // own, and this one ends.
  QProcess::startDetached(programma, {});
  Chiudi_Programma();
}

void Imposta_Chiusura_Finestre(ChiusuraFinestre* finestre) { hooks().finestre = finestre; }

void chiusura::setFineProcesso(std::function<void(int)> fine) { hooks().fineProcesso = std::move(fine); }

void chiusura::setRiavvio(std::function<void()> riavvio) { hooks().riavvio = std::move(riavvio); }

void avvio_hook::install(std::function<void(const QString&)> onMarker) { hooks().onMarker = std::move(onMarker); }

void avvio_hook::uninstall() {
  hooks().onMarker = nullptr;
  hooks().semina = nullptr;
}

void avvio_hook::setSemina(std::function<void()> semina) { hooks().semina = std::move(semina); }
