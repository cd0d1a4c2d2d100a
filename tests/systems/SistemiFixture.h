// Schedule files made through the project's own DDL and a scratch database, with helpers that add
// schedule rows, stub predictions and candidate rows for the systems engine.
#pragma once

#include "core/Connections.h"
#include "core/PredictionSession.h"
#include "support/FixtureDb.h"
#include "systems/cls_SitemiEngine.h"

#include <QHash>
#include <QVariant>

#include <gtest/gtest.h>

#include <initializer_list>

#include <array>
#include <memory>

class SistemiFixture : public ::testing::Test {
 protected:
  static constexpr int kChamp = 10;
  static constexpr const char* kDay = "2024/03/15";

  void SetUp() override {
    testenv::openFixtureDatabases();
    Db_Memory().CreateNewDB();
    PredictionSession& s = PredictionSession::shared();
    s.Usa_VFCalcio = false;
    s.Origine_Palinsesto = QStringLiteral("FORMSISTEMI");
    s.Tipo_Prono = QStringLiteral("STANDARD");
    s.ListaDate_Qry = QStringLiteral("(datac='%1')").arg(QLatin1String(kDay));
  }
  void TearDown() override { Rilascia_Connessioni(); }

  // A prediction as the engine gives it: over = 100 − under, goal = 100 − no goal (0: none).
  static PredictionResult prediction(int uno, int ics, int due, const char* fissa,
                                     const char* doppia, int under, int noGol) {
    PredictionResult p;
    p.uno = int16_t(uno), p.ics = int16_t(ics), p.due = int16_t(due);
    p.fissa = QString::fromLatin1(fissa);
    p.doppia = QString::fromLatin1(doppia);
    p.tripla = p.doppia + QStringLiteral("*");  // told apart from the double sign in the rows
    if (under > 0) p.under = int16_t(under), p.over = int16_t(100 - under);
    if (noGol > 0) p.noGol = int16_t(noGol), p.siGol = int16_t(100 - noGol);
    return p;
  }

  struct Row {
    QVariant idcasa, idospite;
    QString sq1c, sq2c;
    std::array<QVariant, 10>
        odds;  // q1, qx, q2, qunder, qover, qsigol, qnogol, qds1x, qdsx2, qds12
    QString datac = QString::fromLatin1(kDay);
    QString orac = QStringLiteral("15:00");
    QVariant idcampionato = kChamp;
  };

  static void addRow(const Row& r, DbConnection& db = Db_Main()) {
    DbParams v{r.datac, r.orac, r.sq1c, r.sq2c, r.idcampionato, r.idcasa, r.idospite};
    for (const QVariant& q : r.odds) v << q;
    db.Execute(QStringLiteral("INSERT INTO palinsesti (datac, orac, sq1c, sq2c, IDcampionato, "
                              "IDcasa, IDospite, q1, qx,"
                              " q2, qunder, qover, qsigol, qnogol, qds1x, qdsx2, qds12)"
                              " VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"),
               v);
  }

  // An engine whose predictions come from `stub` by home-team key (none for an unknown key).
  std::unique_ptr<cls_SitemiEngine> stubbedEngine() {
    auto e = std::make_unique<cls_SitemiEngine>(Db_Memory());
    e->setPronosticatore([this](const QString& casa, const QString&) { return stub.value(casa); });
    return e;
  }

  // An engine whose lists are sized by a build that found no row; candidates are then added by
  // hand.
  std::unique_ptr<cls_SitemiEngine> emptyRun() {
    refreshDbMainMemory();
    auto e = stubbedEngine();
    e->Inizializza_Sistemi_Velmo({});
    return e;
  }

  // A candidate row of home team `casa` (its names "Team <id>" and "Opp <id>").
  static void addCandidate(const char* segno, const QVariant& quota, double myquota, int casa) {
    Db_Memory().Execute(
        QStringLiteral(
            "INSERT INTO sistemi (segno, quota, myquota, casa, ospite, IDcampionato, IDcasa,"
            " IDospite) VALUES (?,?,?,?,?,?,?,?)"),
        {QString::fromLatin1(segno), quota, myquota, QStringLiteral("Team %1").arg(casa),
         QStringLiteral("Opp %1").arg(casa), kChamp, casa, casa + 1000});
  }

  // Candidate rows in the order given.
  struct Candidato {
    const char* segno;
    double quota, myquota;
    int casa;
  };
  static void addCandidates(std::initializer_list<Candidato> righe) {
    for (const Candidato& r : righe) addCandidate(r.segno, r.quota, r.myquota, r.casa);
  }

  // The rows of one system: "casa segno quota" each, in row order, and its total.
  static QStringList systemRows(int sisid) {
    QStringList out;
    Recordset rs = Db_Memory().OpenRecordset(
        QStringLiteral("SELECT casa, segno, quota FROM sistemiok WHERE sisid=? ORDER BY id"),
        {sisid});
    for (; !rs.EOF_(); rs.MoveNext())
      out << rs.Field(0).toString() + QLatin1Char(' ') + rs.Field(1).toString() + QLatin1Char(' ') +
                 (rs.Field(2).isNull() ? QStringLiteral("null")
                                       : QString::number(rs.Field(2).toDouble()));
    return out;
  }
  static QVariant systemTotal(int sisid) {
    return Db_Memory().Scalar(
        QStringLiteral("SELECT DISTINCT quotatot FROM sistemiok WHERE sisid=?"), {sisid});
  }
  static qlonglong count(const char* table) {
    return Db_Memory()
        .Scalar(QStringLiteral("SELECT count(*) FROM ") + QLatin1String(table))
        .toLongLong();
  }

  QHash<QString, PredictionResult> stub;
};
