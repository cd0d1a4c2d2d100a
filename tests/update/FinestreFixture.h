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
#include "update/data/Importa.h"

#include "support/TestEnv.h"

#include <QDate>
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

// Rows of an earlier download, one in each table a download writes (the schedule dated today,
// which a schedules reply's own DELETE removes): what a refused download must leave as it is.
inline void datiPrecedenti() {
  Db_Pub().Execute(QStringLiteral("INSERT INTO tabellone (squadra, idsquadra) VALUES ('Vecchia', 1)"));
  Db_Pub().Execute(QStringLiteral("INSERT INTO calendario (sq1c, sq2c) VALUES ('Antica', 'Vecchia')"));
  Db_Res().Execute(QStringLiteral("INSERT INTO vfcalcio (IDSpecial, Squadra, VF) VALUES ('old-1', 'Vecchia', 50)"));
  Db_Res().Execute(QStringLiteral("INSERT INTO zoneid (nazione, area) VALUES ('ITALIA', 'VECCHIA')"));
  Db_Main().Execute(QStringLiteral("INSERT INTO palinsesti (datac, sq1c, sq2c) VALUES (?, 'Antica', 'Vecchia')"),
                    {QDate::currentDate().toString(QStringLiteral("yyyy/MM/dd"))});
}

// One column of every row of the tables a download writes, table by table.
inline QString contenuto() {
  const struct {
    DbConnection& db;
    const char* sql;
  } tabelle[] = {
      {Db_Pub(), "SELECT 'tabellone:' || ifnull(group_concat(squadra), '') FROM tabellone"},
      {Db_Pub(), "SELECT 'calendario:' || ifnull(group_concat(sq1c), '') FROM calendario"},
      {Db_Res(), "SELECT 'vfcalcio:' || ifnull(group_concat(IDSpecial), '') FROM vfcalcio"},
      {Db_Res(), "SELECT 'zoneid:' || ifnull(group_concat(area), '') FROM zoneid"},
      {Db_Main(), "SELECT 'palinsesti:' || ifnull(group_concat(sq1c), '') FROM palinsesti"},
  };
  QStringList out;
  for (const auto& t : tabelle) out << t.db.Scalar(QString::fromLatin1(t.sql)).toString();
  return out.join(QLatin1Char(' '));
}
inline const QString kDatiPrecedenti =
    QStringLiteral("tabellone:Vecchia calendario:Antica vfcalcio:old-1 zoneid:VECCHIA palinsesti:Antica");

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
