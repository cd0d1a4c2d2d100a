// The systems engine's tables and candidate builders: what a new engine leaves in the scratch
// database, which candidate rows a build writes for chosen schedules and predictions, and how a
// build behaves with missing values, failures and repeated runs.
#include "SistemiFixture.h"

#include "core/Clock.h"

#include <QRegularExpression>
#include <QStringList>

namespace {

QStringList columnsOf(const char* table) {
  QStringList out;
  Recordset rs = Db_Memory().OpenRecordset(QStringLiteral("SELECT * FROM ") + QLatin1String(table));
  for (int i = 0; i < rs.FieldCount(); ++i) out << rs.FieldName(i);
  return out;
}

// "index:columns" of every index of a table, by name, from its definition.
QStringList indexesOf(const char* table) {
  QStringList out;
  Recordset rs = Db_Memory().OpenRecordset(
      QStringLiteral(
          "SELECT name, sql FROM sqlite_master WHERE type='index' AND tbl_name=? ORDER BY name"),
      {QString::fromLatin1(table)});
  static const QRegularExpression column(QStringLiteral("\\((.*)\\)$"));
  for (; !rs.EOF_(); rs.MoveNext())
    out << rs.Field(0).toString() + QLatin1Char(':') +
               column.match(rs.Field(1).toString()).captured(1);
  return out;
}

TEST_F(SistemiFixture, NewEngineMakesEmptyTablesOverOldOnes) {
  Db_Memory().Execute(QStringLiteral(
      "CREATE TABLE sistemi (segno TEXT, casa TEXT); INSERT INTO sistemi VALUES ('1','A');"
      "CREATE TABLE sistemiok (sisid INTEGER); INSERT INTO sistemiok VALUES (7);"
      "CREATE INDEX vecchio ON sistemi (casa);"));
  cls_SitemiEngine engine(Db_Memory());

  EXPECT_EQ(columnsOf("sistemi").join(QLatin1Char(' ')),
            "usato myquota casa ospite id note datac uno ics due trip dop fis Gol und esat segno "
            "quota q1 qx q2 qunder "
            "qover qsigol qnogol qds1x qdsx2 qds12 orac pali sel IDincontro IDcampionato IDcasa "
            "IDospite versione");
  EXPECT_EQ(columnsOf("sistemiok").join(QLatin1Char(' ')),
            "visibile sisid quotatot casa ospite id note datac uno ics due trip dop fis Gol und "
            "esat segno quota q1 qx "
            "q2 qunder qover qsigol qnogol qds1x qdsx2 qds12 orac pali sel IDincontro IDcampionato "
            "IDcasa IDospite "
            "versione");
  // The fifteen indexes of the tables (three of each name `q1` twice over), and the engine's own
  // indexes of the generators' rankings.
  EXPECT_EQ(indexesOf("sistemi"),
            QStringList({"datac_a:datac ASC", "due_a:due ASC", "ics_a:ics ASC", "q1_a:q1 ASC",
                         "q2_a:q1 ASC", "qx_a:q1 ASC", "sis_rank_myquota:length(segno), myquota",
                         "sis_rank_quota:length(segno), quota", "sis_rank_segno:segno, quota",
                         "uno_a:uno ASC"}));
  EXPECT_EQ(indexesOf("sistemiok"),
            QStringList({"datac_b:datac ASC", "due_b:due ASC", "ics_b:ics ASC", "q1_b:q1 ASC",
                         "q2_b:q1 ASC", "qx_b:q1 ASC", "sisid:sisid ASC", "uno_b:uno ASC"}));
  EXPECT_EQ(count("sistemi"), 0);
  EXPECT_EQ(count("sistemiok"), 0);
  // `id` of sistemiok is the row key the database gives.
  Db_Memory().Execute(QStringLiteral("INSERT INTO sistemiok (sisid) VALUES (1)"));
  EXPECT_EQ(Db_Memory().Scalar(QStringLiteral("SELECT id FROM sistemiok")).toLongLong(), 1);

  // The lists have no size before the first build; no generator call yet.
  EXPECT_EQ(engine.Sis_Casa(0), "");
  EXPECT_EQ(engine.NumeroEventi(), "0");
  EXPECT_EQ(engine.Prossimo_SisId(), 1);
  EXPECT_EQ(engine.capacita(), -1);
  EXPECT_FALSE(engine.Genera_Sistema_Velmo(1, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0));
}

// The candidates of a small schedule: "segno quota myquota casa" per row, in row order.
QStringList candidateRows() {
  QStringList out;
  Recordset rs = Db_Memory().OpenRecordset(
      QStringLiteral("SELECT segno, quota, myquota, casa FROM sistemi ORDER BY rowid"));
  for (; !rs.EOF_(); rs.MoveNext())
    out << QStringLiteral("%1 %2 %3 %4")
               .arg(rs.Field(0).toString(),
                    rs.Field(1).isNull() ? QStringLiteral("null")
                                         : QString::number(rs.Field(1).toDouble()),
                    QString::number(rs.Field(2).toDouble()), rs.Field(3).toString());
  return out;
}

TEST_F(SistemiFixture, BuilderWritesTheCandidatesOfTheChosenRows) {
  using V = QVariant;
  const V null;
  //            1      X      2      UN     OV     GOL     NG     1X     X2     12
  addRow({1, 2, "Inter", "Milan", {1.55, 3.5, 5.0, 1.5, 2.4, 2.0, 1.7, 1.12, 1.9, 1.25}});
  addRow({3, 4, "Chievo", "Sant'Elia", {4.0, 3.1, 0.0, 1.6, 1.8, 1.41, 2.5, 1.3, 2.0, 1.35}});
  addRow({5, 6, "Nopred", "Nessuno", {1.55, 3.5, 5.0, 1.5, 2.4, 2.0, 1.7, 1.12, 1.9, 1.25}});
  addRow({7, 8, "Lazio", "Roma", {2.5, 2.9, 2.7, 2.0, 1.8, 1.9, 1.9, 1.0, 1.4, 1.3}});
  addRow({9, 10, "Senza", "Quote", {null, null, 1.9, null, null, null, null, null, null, null}});
  addRow({null, 12, "Idnullo", "X", {1.55, 3.5, 5.0, 1.5, 2.4, 2.0, 1.7, 1.12, 1.9, 1.25}});
  addRow({13,
          QStringLiteral("14 OR 1=1"),
          "Idtesto",
          "X",
          {1.55, 3.5, 5.0, 1.5, 2.4, 2.0, 1.7, 1.12, 1.9, 1.25}});
  Row otherDay{15, 16, "Altro", "Giorno", {1.55, 3.5, 5.0, 1.5, 2.4, 2.0, 1.7, 1.12, 1.9, 1.25}};
  otherDay.datac = QStringLiteral("2024/03/16");
  addRow(otherDay);
  refreshDbMainMemory();

  stub[QStringLiteral("10-1")] = prediction(60, 25, 15, "1", "1X", 55, 60);
  stub[QStringLiteral("10-3")] = prediction(20, 38, 42, "X", "X2", 54, 45);
  stub[QStringLiteral("10-7")] = prediction(30, 40, 30, "X", "X", 45, 50);
  stub[QStringLiteral("10-9")] = prediction(50, 30, 20, "1", "1X", 60, 0);
  stub[QStringLiteral("10-13")] = prediction(60, 25, 15, "1", "1X", 55, 60);
  stub[QStringLiteral("10-15")] = prediction(60, 25, 15, "1", "1X", 55, 60);
  // Rows with a null id or an id that is no number have no key: asking for one would be a fault.
  auto engine = stubbedEngine();
  QStringList asked;
  engine->setPronosticatore([&](const QString& casa, const QString& ospite) {
    asked << casa + "/" + ospite;
    return stub.value(casa);
  });
  engine->Inizializza_Sistemi_Velmo(
      {{QString::fromLatin1(kDay)}, std::nullopt, std::nullopt, std::nullopt});

  EXPECT_EQ(asked, QStringList({"10-1/10-2", "10-3/10-4", "10-5/10-6", "10-7/10-8", "10-9/10-10"}));
  EXPECT_EQ(candidateRows(), QStringList({
                                 "1 1.55 1.67 Inter",
                                 "1X 1.12 1.67 Inter",
                                 "UNDER 1.5 1.82 Inter",
                                 "NOGOL 1.7 1.67 Inter",
                                 // X turned into 2 (42 > 20 and > 34); paid 0 but X is above 1.
                                 // The double chance X2 at 2,00 has no fraction; goal 55 at 1,41.
                                 "2 0 2.38 Chievo",
                                 "GOL 1.41 1.82 Chievo",
                                 // X kept (30 is not above 30); 1X at 1,00 moved to 12 at 1,30.
                                 "X 2.9 2.5 Lazio",
                                 "12 1.3 3.33 Lazio",
                                 "OVER 1.8 1.82 Lazio",
                                 // Missing odds: stored as missing, counted as 0.
                                 "1 null 2 Senza",
                             }));

  // Every column of one candidate; the engine's own sign texts are kept beside the moved bet.
  Recordset rs =
      Db_Memory().OpenRecordset(QStringLiteral("SELECT * FROM sistemi WHERE segno='12'"));
  ASSERT_FALSE(rs.EOF_());
  EXPECT_EQ(rs.Field(QStringLiteral("ospite")).toString(), "Roma");
  EXPECT_EQ(rs.Field(QStringLiteral("datac")).toString(), kDay);
  EXPECT_EQ(rs.Field(QStringLiteral("uno")).toLongLong(), 30);
  EXPECT_EQ(rs.Field(QStringLiteral("ics")).toLongLong(), 40);
  EXPECT_EQ(rs.Field(QStringLiteral("due")).toLongLong(), 30);
  EXPECT_EQ(rs.Field(QStringLiteral("trip")).toString(), "X*");
  EXPECT_EQ(rs.Field(QStringLiteral("dop")).toString(), "X");
  EXPECT_EQ(rs.Field(QStringLiteral("fis")).toString(), "X");
  EXPECT_EQ(rs.Field(QStringLiteral("Gol")).toString(), "50");
  EXPECT_EQ(rs.Field(QStringLiteral("und")).toString(), "45");
  EXPECT_EQ(rs.Field(QStringLiteral("qds1x")).toDouble(), 1.0);
  EXPECT_EQ(rs.Field(QStringLiteral("qds12")).toDouble(), 1.3);
  EXPECT_EQ(rs.Field(QStringLiteral("IDcampionato")).toLongLong(), kChamp);
  EXPECT_EQ(rs.Field(QStringLiteral("IDcasa")).toLongLong(), 7);
  EXPECT_EQ(rs.Field(QStringLiteral("IDospite")).toLongLong(), 8);
  EXPECT_TRUE(rs.Field(QStringLiteral("usato")).isNull());
  // The apostrophe is stored once.
  EXPECT_EQ(Db_Memory()
                .Scalar(QStringLiteral("SELECT DISTINCT ospite FROM sistemi WHERE IDcasa=3"))
                .toString(),
            "Sant'Elia");
  // Missing odds stay missing in the copy of the row's odds.
  EXPECT_TRUE(Db_Memory().Scalar(QStringLiteral("SELECT q1 FROM sistemi WHERE IDcasa=9")).isNull());
  EXPECT_EQ(Db_Memory().Scalar(QStringLiteral("SELECT q2 FROM sistemi WHERE IDcasa=9")).toDouble(),
            1.9);

  // The run is reset and its lists sized.
  EXPECT_EQ(count("sistemiok"), 0);
  EXPECT_FALSE(Db_Memory().InTransaction());
  EXPECT_EQ(engine->xSis_Conta, 0);
  EXPECT_EQ(engine->capacita(), 10000);
  EXPECT_EQ(engine->Sis_Casa(0), "");
  EXPECT_EQ(engine->Sis_Casa(-1), "");
  EXPECT_EQ(engine->Sis_Casa(10001), "");
}

TEST_F(SistemiFixture, BuilderReadsTheChosenChampionshipsAndHours) {
  const std::array<QVariant, 10> odds{1.55, 3.5, 5.0, 1.5, 2.4, 2.0, 1.7, 1.12, 1.9, 1.25};
  const struct {
    int home;
    const char* orac;
    int champ;
  } rows[] = {
      {1, "08:30", 10}, {3, "14:00", 10}, {5, "21:45", 10}, {7, "14:00", 20}, {9, "14:00", 30}};
  for (const auto& r : rows) {
    Row row{r.home, r.home + 1, QStringLiteral("Team %1").arg(r.home), QStringLiteral("Opp"), odds};
    row.orac = QString::fromLatin1(r.orac);
    row.idcampionato = r.champ;
    addRow(row);
    stub[QStringLiteral("%1-%2").arg(r.champ).arg(r.home)] =
        prediction(60, 25, 15, "1", "", 50, 50);
  }
  refreshDbMainMemory();
  auto engine = stubbedEngine();
  auto homes = [] {
    QStringList h;
    Recordset rs =
        Db_Memory().OpenRecordset(QStringLiteral("SELECT IDcasa FROM sistemi ORDER BY rowid"));
    for (; !rs.EOF_(); rs.MoveNext()) h << rs.Field(0).toString();
    return h.join(QLatin1Char(' '));
  };
  const QStringList day{QString::fromLatin1(kDay)};
  engine->Inizializza_Sistemi_Velmo({day, QSet<qlonglong>{10, 30}, 9.0, 21.0});
  EXPECT_EQ(homes(), "3 5 9");
  engine->Inizializza_Sistemi_Velmo({day, std::nullopt, std::nullopt, 14.0});
  EXPECT_EQ(homes(), "1 3 7 9");
  engine->Inizializza_Sistemi_Velmo({day, QSet<qlonglong>{}, std::nullopt, std::nullopt});
  EXPECT_EQ(homes(), "");
  engine->Inizializza_Sistemi_Velmo({});
  EXPECT_EQ(homes(), "");
  EXPECT_EQ(engine->capacita(), 10000);
}

TEST_F(SistemiFixture, SecondBuildReplacesTheFirstAndRestartsNumbering) {
  const std::array<QVariant, 10> odds{1.55, 3.5, 5.0, 1.5, 2.4, 2.0, 1.7, 1.12, 1.9, 1.25};
  for (int home : {1, 3, 5}) {
    Row r{home, home + 1, QStringLiteral("Team %1").arg(home), QStringLiteral("Opp"), odds};
    if (home == 5) r.datac = QStringLiteral("2024/03/16");
    addRow(r);
    stub[QStringLiteral("10-%1").arg(home)] = prediction(60, 25, 15, "1", "", 50, 50);
  }
  refreshDbMainMemory();
  auto engine = stubbedEngine();
  engine->Inizializza_Sistemi_Velmo(
      {{QString::fromLatin1(kDay)}, std::nullopt, std::nullopt, std::nullopt});
  EXPECT_TRUE(engine->Genera_Sistema_Velmo(1, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0));
  EXPECT_TRUE(engine->Genera_Sistema_Velmo(1, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0));
  EXPECT_EQ(engine->Prossimo_SisId(), 3);

  engine->Inizializza_Sistemi_Velmo(
      {{QStringLiteral("2024/03/16")}, std::nullopt, std::nullopt, std::nullopt});
  EXPECT_EQ(candidateRows(), QStringList({"1 1.55 1.67 Team 5"}));
  EXPECT_EQ(count("sistemiok"), 0);
  EXPECT_EQ(engine->Conta_1X2(), 0);
  EXPECT_TRUE(engine->Genera_Sistema_Velmo(1, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0));
  EXPECT_EQ(systemRows(1), QStringList({"Team 5 1 1.55"}));
  EXPECT_EQ(count("sistemiok"), 1);
  EXPECT_EQ(engine->xSis_Conta, 1);
  EXPECT_EQ(engine->Sis_Casa(1), "Team 5");
}

TEST_F(SistemiFixture, RowWithNullOddsCompletesAndTheNextRunStarts) {
  Row r{1, 2, "Inter", "Milan", {}};  // every odds value Null
  addRow(r);
  addRow({3, 4, "Lazio", "Roma", {1.55, 3.5, 5.0, 1.5, 2.4, 2.0, 1.7, 1.12, 1.9, 1.25}});
  refreshDbMainMemory();
  stub[QStringLiteral("10-1")] = prediction(60, 25, 15, "1", "1X", 60, 40);
  stub[QStringLiteral("10-3")] = prediction(60, 25, 15, "1", "", 50, 50);
  auto engine = stubbedEngine();
  const ScheduleChoice day{{QString::fromLatin1(kDay)}, std::nullopt, std::nullopt, std::nullopt};
  ASSERT_NO_THROW(engine->Inizializza_Sistemi_Velmo(day));
  EXPECT_FALSE(Db_Memory().InTransaction());
  // No odds above 1 for the Null row: no candidate; the next match's is written.
  EXPECT_EQ(candidateRows(), QStringList({"1 1.55 1.67 Lazio"}));
  ASSERT_NO_THROW(engine->Inizializza_Sistemi_Velmo(day));
  EXPECT_EQ(candidateRows(), QStringList({"1 1.55 1.67 Lazio"}));
  EXPECT_FALSE(Db_Memory().InTransaction());
}

TEST_F(SistemiFixture, FailingBuildLeavesThePreviousRunWhole) {
  for (int home : {1, 3, 5}) {
    addRow({home,
            home + 1,
            QStringLiteral("Team %1").arg(home),
            QStringLiteral("Opp"),
            {1.55, 3.5, 5.0, 1.5, 2.4, 2.0, 1.7, 1.12, 1.9, 1.25}});
    stub[QStringLiteral("10-%1").arg(home)] = prediction(60, 25, 15, "1", "", 50, 50);
  }
  refreshDbMainMemory();
  auto engine = stubbedEngine();
  const ScheduleChoice day{{QString::fromLatin1(kDay)}, std::nullopt, std::nullopt, std::nullopt};
  engine->Inizializza_Sistemi_Velmo(day);
  ASSERT_TRUE(engine->Genera_Sistema_Velmo(1, 0, 0, 0, 0, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0));

  int calls = 0;
  engine->setPronosticatore([&](const QString& casa, const QString&) {
    if (++calls == 2) throw DbError(13, QStringLiteral("database or disk is full"));
    return stub.value(casa);
  });
  EXPECT_THROW(engine->Inizializza_Sistemi_Velmo(day), DbError);
  EXPECT_FALSE(Db_Memory().InTransaction());
  EXPECT_EQ(count("sistemi"), 3);
  EXPECT_EQ(systemRows(1), QStringList({"Team 1 1 1.55", "Team 3 1 1.55"}));
  EXPECT_EQ(engine->xSis_Conta, 2);
  EXPECT_EQ(engine->Conta_1X2(), 1);
  EXPECT_EQ(engine->Prossimo_SisId(), 2);
  // The run goes on where it was.
  EXPECT_TRUE(engine->Genera_Sistema_Velmo(1, 0, 0, 0, 0, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0));
  EXPECT_EQ(systemRows(2), QStringList({"Team 3 1 1.55", "Team 5 1 1.55"}));
}

// The real prediction engine behind the builder: strengths and goal statistics from the schedule
// rows of the systems window's days.
TEST_F(SistemiFixture, BuilderRunsTheRealPredictionEngine) {
  auto add = [](int home, double vf1, double vf2, double idreti,
                const std::array<QVariant, 10>& odds) {
    DbParams v{QString::fromLatin1(kDay),
               QStringLiteral("15:00"),
               QStringLiteral("Team %1").arg(home),
               QStringLiteral("Team %1").arg(home + 1),
               kChamp,
               home,
               home + 1};
    for (const QVariant& q : odds) v << q;
    v << vf1 << vf1 << vf1 << vf2 << vf2 << vf2 << 50.0 << 60.0 << idreti << idreti * 2 / 3 << 2.6
      << 2.6;
    Db_Main().Execute(
        QStringLiteral("INSERT INTO palinsesti (datac, orac, sq1c, sq2c, IDcampionato, IDcasa, "
                       "IDospite, q1, qx, q2,"
                       " qunder, qover, qsigol, qnogol, qds1x, qdsx2, qds12, vfsq1, vfcasa1, "
                       "vffuori1, vfsq2, vfcasa2,"
                       " vffuori2, statunder1, statunder2, idreti1, idreti2, mediagol1, mediagol2)"
                       " VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"),
        v);
  };
  // Strengths 70 and 50: ratio 1,4, so 1X2 46/32/22 and the signs "1". Under: the mean of 50 and
  // 60 is 55, the goal indexes 1,2 and 0,8 differ by 0,4 (0,16 × 100 = 16), the mean goals 2,6 are
  // above 2: under 55 − 16 = 39, over 61. No goal: 39 + 61 × 0,16 − 39 × 0,16 = 42,52, so 43.
  add(1, 70, 50, 1.2, {1.6, 3.4, 5.0, 2.2, 1.75, 1.65, 2.2, 1.15, 2.0, 1.3});
  // No goal statistics in the schedule row (0 and 0): the engine turns to `vfcalcio`, which does
  // not know the teams: no prediction, no candidate.
  add(3, 70, 50, 0.0, {1.6, 3.4, 5.0, 2.2, 1.75, 1.65, 2.2, 1.15, 2.0, 1.3});
  refreshDbMainMemory();

  cls_SitemiEngine engine(Db_Memory());
  engine.Inizializza_Sistemi_Velmo(
      {{QString::fromLatin1(kDay)}, std::nullopt, std::nullopt, std::nullopt});
  EXPECT_EQ(candidateRows(), QStringList({"1 1.6 2.17 Team 1", "1X 1.15 2.17 Team 1",
                                          "OVER 1.75 1.64 Team 1", "GOL 1.65 1.75 Team 1"}));
  Recordset rs =
      Db_Memory().OpenRecordset(QStringLiteral("SELECT uno, ics, due, fis, Gol, und FROM sistemi"));
  ASSERT_FALSE(rs.EOF_());
  EXPECT_EQ(rs.Field(0).toLongLong(), 46);
  EXPECT_EQ(rs.Field(1).toLongLong(), 32);
  EXPECT_EQ(rs.Field(2).toLongLong(), 22);
  EXPECT_EQ(rs.Field(3).toString(), "1");
  EXPECT_EQ(rs.Field(4).toString(), "57");
  EXPECT_EQ(rs.Field(5).toString(), "39");
}

// The one-date builder: velmo.db itself, the caller's thresholds, a progress bar.
class Barra : public BarraAvanzamento {
 public:
  QStringList calls;
  void Min() override { calls << QStringLiteral("Min"); }
  void Avanzamento(int Max, int Valore) override {
    calls << QStringLiteral("%1/%2").arg(Valore).arg(Max);
  }
};

TEST_F(SistemiFixture, OneDateBuilderReadsTheFileWithTheCallersThresholds) {
  const std::array<QVariant, 10> odds{1.55, 3.4, 5.0, 1.5, 1.8, 1.6, 1.7, 1.16, 1.9, 1.25};
  addRow({21, 22, "Primo", "A", odds});
  refreshDbMainMemory();
  // Added after the copy: only the file holds it.
  addRow({23, 24, "Secondo", "B", odds});
  Row other{25, 26, "Altro", "C", odds};
  other.datac = QStringLiteral("2024/03/16");
  addRow(other);
  for (int home : {21, 23, 25})
    stub[QStringLiteral("10-%1").arg(home)] = prediction(60, 25, 15, "1", "1X", 55, 40);

  auto engine = stubbedEngine();
  // A run of the window's builder first, whose under counter the one-date build keeps.
  engine->Inizializza_Sistemi_Velmo(
      {{QString::fromLatin1(kDay)}, std::nullopt, std::nullopt, std::nullopt});
  addCandidate("UNDER", 1.5, 0, 99);
  EXPECT_FALSE(engine->Genera_Sistema_Velmo(0, 0, 0, 0, 5, 0, 0, 0, 0, 0, 0, 0, 5, 0, 0, 0));
  EXPECT_EQ(engine->Conta_UN(), 1);

  Barra barra;
  UserThresholds t;
  t.P1 = 50, t.Punder = 99, t.Pover = 99, t.Pgol = 60, t.Pnogol = 99;
  engine->Inizializza_Sistemi_Utente(QString::fromLatin1(kDay), &barra, t);
  // Home 60 > 50: "1"; 1X paid 1,16 > 1,15; under 55 and over 45 both short of 99: no row;
  // goal 60 reaches its minimum 60: "GOL".
  EXPECT_EQ(candidateRows(),
            QStringList({"1 1.55 1.67 Primo", "1X 1.16 1.67 Primo", "GOL 1.6 1.67 Primo",
                         "1 1.55 1.67 Secondo", "1X 1.16 1.67 Secondo", "GOL 1.6 1.67 Secondo"}));
  EXPECT_EQ(barra.calls, QStringList({"Min", "1/2", "2/2"}));
  EXPECT_EQ(engine->capacita(), 1000);
  EXPECT_EQ(engine->xSis_Conta, 0);
  EXPECT_EQ(engine->Conta_UN(), 1);
  EXPECT_EQ(engine->Sis_Casa(1001), "");
  EXPECT_NO_THROW(engine->Inizializza_Sistemi_Utente(QString::fromLatin1(kDay), nullptr, t));
}

}  // namespace
