// A small set of championship and schedule files made through the project's own DDL, with
// helpers that add the rows the engine reads: `vfcalcio` teams, schedule rows, results.
#pragma once

#include "core/Connections.h"
#include "core/Globals.h"
#include "core/PredictionSession.h"
#include "core/Schema.h"
#include "core/Texts.h"
#include "support/TestEnv.h"

#include <QDate>
#include <QVariant>

#include "support/FixtureDb.h"

#include <gtest/gtest.h>

class EngineFixture : public ::testing::Test {
 protected:
  static constexpr int kChamp = 10;

  // The program's prediction session, which the shared engine and the windows use.
  static PredictionSession& session() { return PredictionSession::shared(); }

  void SetUp() override {
    Inizializza_Testi();
    Lingua_LCID = 1040;
    testenv::openFixtureDatabases();
    session().Usa_VFCalcio = true;
    session().Origine_Palinsesto.clear();
    session().Tipo_Prono = QStringLiteral("STANDARD");
    session().DateSelezionate = QString();
    session().ListaDate_Qry.reset();
    session().DataElaborazione = QDateTime();
  }

  void TearDown() override { Rilascia_Connessioni(); }

  static QString key(int team, int champ = kChamp) { return QStringLiteral("%1-%2").arg(champ).arg(team); }

  // A `vfcalcio` team with its strength and goal statistics (a null QVariant stores Null).
  static void addTeam(int team, const QVariant& vf, const QVariant& statUnder = 55.0, const QVariant& idReti = 1.0,
                      const QVariant& mediaGol = 2.6, int champ = kChamp) {
    Db_Res().Execute(
        QStringLiteral("INSERT INTO vfcalcio (IDCampionato, IDSquadra, IDSpecial, Squadra, Nazione, Serie, VF, VFCA, VFFU,"
                       " StatUnder, IdReti, MediaGol) VALUES (?,?,?,?,?,?,?,?,?,?,?,?)"),
        {champ, team, key(team, champ), QStringLiteral("Team %1").arg(team), QStringLiteral("ITALIA"),
         QStringLiteral("SERIE A"), vf, vf, vf, statUnder, idReti, mediaGol});
  }

  struct ScheduleRow {
    QString datac;  // "yyyy/MM/dd"
    int home, away;
    QVariant vfsq1, vfsq2;
    QVariant statunder1 = 50.0, statunder2 = 60.0, idreti1 = 1.2, idreti2 = 0.8, mediagol1 = 2.6, mediagol2 = 2.6;
  };

  static void addScheduleRow(const ScheduleRow& r) {
    Db_Main().Execute(
        QStringLiteral("INSERT INTO palinsesti (datac, sq1c, sq2c, IDcampionato, IDcasa, IDospite, vfsq1, vfsq2,"
                       " vfcasa1, vffuori1, vfcasa2, vffuori2, statunder1, statunder2, idreti1, idreti2, mediagol1,"
                       " mediagol2) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"),
        {r.datac, QStringLiteral("Team %1").arg(r.home), QStringLiteral("Team %1").arg(r.away), kChamp, r.home, r.away,
         r.vfsq1, r.vfsq2, r.vfsq1, r.vfsq1, r.vfsq2, r.vfsq2, r.statunder1, r.statunder2, r.idreti1, r.idreti2,
         r.mediagol1, r.mediagol2});
  }

  // A played (or, with an empty sign, unplayed) match of `calendario`.
  static void addResult(const QString& datac, int home, int away, const QVariant& gol1, const QVariant& gol2,
                        const QString& segno) {
    Db_Pub().Execute(
        QStringLiteral("INSERT INTO calendario (datac, idcampionato, idsq1, idsq2, gol1c, gol2c, segnoc)"
                       " VALUES (?,?,?,?,?,?,?)"),
        {datac, kChamp, home, away, gol1, gol2, segno});
  }
};
