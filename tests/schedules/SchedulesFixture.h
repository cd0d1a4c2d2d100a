// Championship and schedule files made through the project's own DDL, with a small schedule of
// two chosen days (and one day that is not chosen), zones and a fixture calendar.
#pragma once

#include "core/Connections.h"
#include "core/Globals.h"
#include "core/PredictionSession.h"
#include "core/Schema.h"
#include "core/Texts.h"
#include "platform/widgets/MsgBox.h"
#include "support/TestEnv.h"

#include <QVariant>

#include <gtest/gtest.h>

// Each test gets a new database folder made and opened through the program's own connections, with
// the shared prediction session reset and message boxes captured; TearDown reverses the hook and
// releases the connections.
class SchedulesFixture : public ::testing::Test {
 protected:
  // The program's prediction session, which the shared engine and the windows use.
  static PredictionSession& session() { return PredictionSession::shared(); }

  // Dates use the same year/month/day text as the datac column, so these constants can be compared
  // directly with stored rows.
  static inline const QString D1 = QStringLiteral("2015/03/14");
  static inline const QString D2 = QStringLiteral("2015/03/15");
  static inline const QString D3 = QStringLiteral("2015/03/16");

  void SetUp() override {
    Inizializza_Testi();
    Lingua_LCID = 1040;
    const QString folder = testenv::makeDir("db");
    const QString password = QStringLiteral("fixture-password");
    // The three files must exist before any OpenDB call, and all three open with the password they
    // were created with.
    Crea_Database(folder, password);
    Db_Pub().OpenDB(folder + "/" + kVelmoPubFile, password);
    Db_Main().OpenDB(folder + "/" + kVelmoFile, password);
    Db_Res().OpenDB(folder + "/" + kVelmoResFile, password);
    // The session is a process-wide singleton, so every field a test may change is reset here;
    // otherwise one test's origin, type, dates or processing time would leak into the next.
    session().Usa_VFCalcio = true;
    session().Origine_Palinsesto.clear();
    session().Tipo_Prono = QStringLiteral("STANDARD");
    session().DateSelezionate = QString();
    session().DataElaborazione = QDateTime();
    // Clearing right after install means each test sees only the message boxes raised during its
    // own run.
    msgbox_hook::install();
    msgbox_hook::clear();
  }

  void TearDown() override {
    // The hook is removed before the connections are released, the reverse of the order in SetUp.
    msgbox_hook::uninstall();
    Rilascia_Connessioni();
  }

  static void addPali(const QString& datac, const QString& orac, const QString& nazione, const QString& serie,
                      int champ, int home, int away, const QString& sq1, const QString& sq2,
                      double q1 = 1.85, const QString& gestore = QStringLiteral("SNAI")) {
    // Only the teams, championship, date, time, q1 and operator vary. The other odds and
    // palinsestonum are fixed, and numeroev is home*100+away, e.g. 11 and 12 give "1112", so every
    // row of the standard schedule has its own event number.
    Db_Main().Execute(
        QStringLiteral("INSERT INTO palinsesti (datac, orac, nazione, serie, IDcampionato, IDcasa, IDospite, sq1c, sq2c,"
                       " q1, qx, q2, qunder, qover, qsigol, qnogol, qds1x, qdsx2, qds12, gestore, palinsestonum,"
                       " numeroev) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"),
        {datac, orac, nazione, serie, champ, home, away, sq1, sq2, q1, 3.2, 4.5, 1.7, 2.1, 1.8, 1.9, 1.25, 1.9, 1.3,
         gestore, QStringLiteral("77"), QString::number(home * 100 + away)});
  }

  static void addZone(int champ, const QString& area, int areaid, int premier) {
    // Zones are matched by championship id alone; nation and series stay empty.
    Db_Res().Execute(QStringLiteral("INSERT INTO zoneid (nazione, serie, idcampionato, area, premier, areaid)"
                                    " VALUES ('', '', ?, ?, ?, ?)"),
                     {champ, area, premier, areaid});
  }

  static void addTeam(int champ, int team, const QString& name, double vf = 60) {
    // IDSpecial is "champ-team", e.g. "1-11", the key form built from championship and team ids.
    // VF also fills VFCA and VFFU.
    Db_Res().Execute(QStringLiteral("INSERT INTO vfcalcio (IDCampionato, IDSquadra, IDSpecial, Squadra, Nazione, Serie,"
                                    " VF, VFCA, VFFU, StatUnder, IdReti, MediaGol) VALUES (?,?,?,?,?,?,?,?,?,?,?,?)"),
                     {champ, team, QStringLiteral("%1-%2").arg(champ).arg(team), name, QStringLiteral("ITALIA"),
                      QStringLiteral("A"), vf, vf, vf, 55.0, 1.0, 2.6});
  }

  static void addFixture(const QString& naz, const QString& ser, int turno, const QString& datac, const QString& sq1,
                         const QString& sq2, int champ = 1) {
    Db_Pub().Execute(QStringLiteral("INSERT INTO calendario (nazionec, seriec, turnoc, datac, sq1c, sq2c, idcampionato)"
                                    " VALUES (?,?,?,?,?,?,?)"),
                     {naz, ser, turno, datac, sq1, sq2, champ});
  }

  // The schedule used by most tests. With the hours 14 to 20 on D1 and D2:
  //   INGHILTERRA - PREMIER on D1 (1), ITALIA - A on D1 (3), ITALIA - B on D1 (1), ITALIA - A on D2 (2).
  static void addStandardSchedule() {
    addPali(D1, "15:00", "ITALIA", "A", 1, 11, 12, "ALFA FC", "BETA");
    addPali(D1, "18:00", "ITALIA", "A", 1, 13, 14, "GAMMA", "DELTA");
    // 20:45 is inside the 14-to-20 range because its hour is 20. This makes three ITALIA - A
    // matches on D1: 15:00, 18:00 and 20:45.
    addPali(D1, "20:45", "ITALIA", "A", 1, 15, 16, "EPSILON", "ZETA");
    addPali(D1, "21:00", "ITALIA", "A", 1, 17, 18, "ETA", "THETA");    // after 20
    addPali(D1, "12:30", "ITALIA", "A", 1, 19, 20, "IOTA", "KAPPA");   // before 14
    addPali(D1, "16:00", "ITALIA", "B", 2, 21, 22, "BARI", "BRESCIA");
    addPali(D1, "14:00", "INGHILTERRA", "PREMIER", 3, 31, 32, "ARSENAL", "CHELSEA");
    addPali(D2, "14:30", "ITALIA", "A", 1, 12, 11, "BETA", "ALFA FC");
    addPali(D2, "19:00", "ITALIA", "A", 1, 14, 13, "DELTA", "GAMMA");
    addPali(D3, "15:00", "ITALIA", "A", 1, 16, 15, "ZETA", "EPSILON");  // a day not chosen
    // Championships 1 and 2 share area ITALIA with areaid 1, but only 1 is premier. Championship 3
    // is alone in EUROPA with areaid 2.
    addZone(1, "ITALIA", 1, 1);
    addZone(2, "ITALIA", 1, 0);
    addZone(3, "EUROPA", 2, 1);
  }
};
