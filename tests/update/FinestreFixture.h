// Shared set-up of the window tests: the local data server on a free port with the settings
// pointed at it, the three database files of the program's data folder opened, message boxes
// recorded and answered, and the end of the process replaced by a flag.
#pragma once

#include "core/Connections.h"
#include "core/Globals.h"
#include "core/Schema.h"
#include "core/Settings.h"
#include "core/Startup.h"
#include "core/Texts.h"
#include "platform/widgets/MsgBox.h"
#include "tools/LocalServer.h"
#include "update/Importa.h"

#include "support/TestEnv.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace finestre_test {

inline localserver::ServerOptions opzioniServer() {
  localserver::ServerOptions o;
  o.championships = 3;
  o.scheduleDays = 2;
  return o;
}

inline void scriviIni(const char* sezione, const char* chiave, const QString& valore) {
  Scrivi_Ini(File_Ini(), QString::fromLatin1(sezione), QString::fromLatin1(chiave), valore);
}
inline QString leggiIni(const char* sezione, const char* chiave) {
  return Leggi_Ini(File_Ini(), QString::fromLatin1(sezione), QString::fromLatin1(chiave), QStringLiteral("<none>"));
}

inline qlonglong righe(DbConnection& db, const char* tabella) {
  return db.Scalar(QStringLiteral("SELECT COUNT(*) FROM ") + QString::fromLatin1(tabella)).toLongLong();
}

// The rows a list section ("item|item|…") brings: its items but the server's own DELETEs.
inline qlonglong elementi(const QString& risposta, int sezione) {
  qlonglong n = 0;
  for (const QString& item : Elementi_Lista(risposta.split(QLatin1Char('#')).value(sezione)))
    if (!item.contains(QLatin1String("DELETE FROM"))) ++n;
  return n;
}

// Requests whose path ends with `script` (and whose body holds `nelCorpo`).
inline int conta(const QList<localserver::LoggedRequest>& log, const char* script, const char* nelCorpo = "") {
  int n = 0;
  for (const auto& r : log)
    if (r.path.endsWith(QLatin1String(script)) && r.body.contains(nelCorpo)) ++n;
  return n;
}

class FinestreFixture : public ::testing::Test {
 protected:
  explicit FinestreFixture(localserver::ServerOptions o = opzioniServer()) : srv_(std::move(o)) {}

  void SetUp() override {
    Inizializza_Testi();
    Lingua_LCID = 1040;
    Gzip_Attivo = true;
    msgbox_hook::install([this](const MsgRecord& r) { return rispondi_ ? rispondi_(r) : MsgResult::Ok; });
    msgbox_hook::clear();
    chiusura::setFineProcesso([this](int codice) { fine_ = codice; });
    QString errore;
    ASSERT_TRUE(srv_.start(0, &errore)) << errore.toStdString();
    scriviIni("netcfg", "server", srv_.baseUrl());
  }

  void apriDatabase() {
    const QString cartella = Get_Cartella_Database();
    Crea_Database(cartella, Password_Database());
    Db_Pub().OpenDB(QDir(cartella).filePath(QStringLiteral("velmopub.db")), Password_Database());
    Db_Main().OpenDB(QDir(cartella).filePath(QStringLiteral("velmo.db")), Password_Database());
    Db_Res().OpenDB(QDir(cartella).filePath(QStringLiteral("velmores.db")), Password_Database());
  }

  void TearDown() override {
    Rilascia_Connessioni();
    srv_.stop();
    msgbox_hook::uninstall();
    chiusura::setFineProcesso(nullptr);
  }

  std::vector<MsgRecord> scatole() const { return msgbox_hook::recorded(); }

  localserver::LocalServer srv_;
  std::function<MsgResult(const MsgRecord&)> rispondi_;
  int fine_ = -1;
};

}  // namespace finestre_test
