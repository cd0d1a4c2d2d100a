// The three database files made through the project's own DDL in the test's own folder, opened
// on their connections, with the shared state the controls read reset.
#pragma once

#include "core/Connections.h"
#include "core/Globals.h"
#include "core/Schema.h"
#include "core/Texts.h"
#include "support/TestEnv.h"

#include <QVariant>

#include "support/FixtureDb.h"

#include <gtest/gtest.h>

class ControlsFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    Inizializza_Testi();
    Lingua_LCID = 1040;
    Date_Con_Slash = true;
    testenv::openFixtureDatabases();
  }

  void TearDown() override {
    Lingua_LCID = 1040;
    Date_Con_Slash = true;
    Rilascia_Connessioni();
  }

  // A schedule row of `palinsesti` on velmo.db (or on the connection given).
  static void addSchedule(const QString& datac, const QString& orac, int idCampionato,
                          DbConnection& db = Db_Main()) {
    db.Execute(QStringLiteral("INSERT INTO palinsesti (datac, orac, idcampionato, sq1c, sq2c) VALUES (?,?,?,?,?)"),
               {datac, orac, idCampionato, QStringLiteral("Home"), QStringLiteral("Away")});
  }

  static void addZone(const QString& area, int areaId, int idCampionato) {
    Db_Res().Execute(QStringLiteral("INSERT INTO zoneid (area, areaid, idcampionato) VALUES (?,?,?)"),
                     {area, areaId, idCampionato});
  }

  static void addNation(const QString& nazione, const QString& nazioneuk, const QString& sigla) {
    Db_Pub().Execute(QStringLiteral("INSERT INTO nazioni (nazione, nazioneuk, sigla) VALUES (?,?,?)"),
                     {nazione, nazioneuk, sigla});
  }

  static void addTeam(const QString& nazione, const QString& serie, int idCampionato, int idSquadra,
                      const QString& squadra) {
    Db_Res().Execute(QStringLiteral("INSERT INTO vfcalcio (IDCampionato, IDSquadra, IDSpecial, Squadra, Nazione, Serie)"
                                    " VALUES (?,?,?,?,?,?)"),
                     {idCampionato, idSquadra, QStringLiteral("%1-%2").arg(idCampionato).arg(idSquadra), squadra,
                      nazione, serie});
  }
};
