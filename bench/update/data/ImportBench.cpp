// Import of a large data reply (>= 100,000 rows) into the encrypted files against the same
// rows written with plain prepared INSERTs in one transaction: the cost of reading every item
// as a tuple of literals instead of running it as SQL text. Prints both times and the ratio.
// The same for a whole reply with team strengths, applied to velmopub.db and velmores.db in one
// transaction over both files, against plain INSERTs in one such transaction.
#include "core/Connections.h"
#include "core/Schema.h"
#include "update/data/Importa.h"
#include "core/ImportSql.h"
#include "update/data/Protocollo.h"

#include "../../BenchOutput.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

const QString kPassword = QStringLiteral("bench_password_21char");

constexpr int kTabellone = 20000;
constexpr int kCalendario = 60000;
constexpr int kNazioni = 10000;
constexpr int kFlags = 10000;
constexpr int kVfCalcio = 20000;

struct TableRows {
  QString insert;             // the plain prepared statement
  int count;                  // values per row
  QStringList items;          // the rows as the server sends them
  std::vector<QVariantList> values;  // the same rows, already as values
};

QString numbers(int n, int seed) {
  QStringList v;
  for (int i = 0; i < n; ++i) v << QString::number((seed * 31 + i * 7) % 100) + ".25";
  return v.join(',');
}

TableRows make(const QString& table, const QString& columns, int count, int rows,
               const std::function<QString(int)>& item) {
  TableRows t;
  QStringList marks;
  for (int i = 0; i < count; ++i) marks << QStringLiteral("?");
  t.insert = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table, columns, marks.join(','));
  t.count = count;
  for (int i = 0; i < rows; ++i) {
    t.items << item(i);
    t.values.push_back(*parseValueTuple(t.items.back(), true, count));
  }
  return t;
}

struct Fixture {
  QTemporaryDir dir;
  std::vector<TableRows> tables;
  TableRows vfcalcio;
  QString reply, wholeReply;
  double importSeconds = 0, plainSeconds = 0, wholeSeconds = 0, plainBothSeconds = 0;

  Fixture() {
    Crea_Database(dir.path(), kPassword);
    Db_Pub().OpenDB(dir.path() + "/velmopub.db", kPassword);
    Db_Res().OpenDB(dir.path() + "/velmores.db", kPassword);

    tables.push_back(make(
        "tabellone",
        "AnnoCampionato,Nazione,Serie,squadra,vintec,PariC,PerseC,fattic,subitic,vintef,PariF,"
        "PerseF,fattif,subitif,disputate,vintet,parit,perset,fattit,subitit,PUNTI,Forza,forzaca,"
        "forzafu,forzastor,forzamy,idtext,idcampionato,idsquadra,fase,girone",
        31, kTabellone, [](int i) {
          return QStringLiteral("('2023/2024','ITALIA','SERIE A','Squadra %1',%2,'%3','A')")
              .arg(i).arg(numbers(25, i)).arg(i % 7);
        }));
    tables.push_back(make(
        "calendario",
        "nazionec,seriec,turnoc,datac,sq1c,sq2c,gol1c,gol2c,segnoc,gol1pt,gol2pt,segno1t,fase,"
        "girone,idcampionato,idsq1,idsq2",
        17, kCalendario, [](int i) {
          return QStringLiteral("('ITALIA','SERIE A',%1,'2024/05/%2','O''Higgins %3','Inter',"
                                "%4,%5,'1',1,0,'1',1,'A',%6,%7,%8)")
              .arg(i % 38).arg(1 + i % 28, 2, 10, QChar('0')).arg(i).arg(i % 5).arg(i % 3)
              .arg(i % 90).arg(i).arg(i + 1);
        }));
    tables.push_back(make("nazioni", "nazione,nazioneuk,serie,annocampionato,demo,sigla,adegua", 7,
                          kNazioni, [](int i) {
                            return QStringLiteral("('NAZIONE %1','NATION %1','SERIE A','2023/2024',0,'IT',NULL)")
                                .arg(i);
                          }));
    tables.push_back(make("flags", "nazione,sigla", 2, kFlags,
                          [](int i) { return QStringLiteral("('NAZIONE %1','it')").arg(i); }));

    vfcalcio = make(
        "res.vfcalcio",
        "IDCampionato,IDSquadra,IDSpecial,Squadra,TipoCamp,Nazione,Serie,Fase,Girone,AnnoCamp,VF,VFCA,"
        "VFFU,VF1T,VF2T,VFcasa1T,VFcasa2T,VFfuori1T,VFfuori2T,VFrec6,VFgol,VFgol1T,VFgol2T,VFgolcasa1T,"
        "VFgolcasa2T,VFgolfuori1T,VFgolfuori2T,MediaGol,StatUnder,IdRetiCasa,IdRetiFuori,IdReti",
        32, kVfCalcio, [](int i) {
          return QStringLiteral("(%1,%2,'%1-%2','Squadra %2','C','ITALIA','SERIE A','','','2023/2024',%3)")
              .arg(i % 90).arg(i).arg(numbers(22, i));
        });

    QStringList lists;
    for (const TableRows& t : tables) lists << t.items.join('|') + '|';
    reply = QStringLiteral("0#1#2#3#4#5#6#") + lists.join('#') + QStringLiteral("#|#|");
    wholeReply = QStringLiteral("0#1#2#3#4#5#6#") + lists.join('#') + '#' + vfcalcio.items.join('|') +
                 QStringLiteral("|#");
  }

  void empty() {
    for (const TableRows& t : tables) Db_Pub().Execute("DELETE FROM " + t.insert.section(' ', 2, 2));
    Db_Res().Execute(QStringLiteral("DELETE FROM vfcalcio"));
  }
};

Fixture* fx = nullptr;

void BM_ImportDatiReply(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    fx->empty();
    state.ResumeTiming();
    const QStringList sezioni = Sezioni_Risposta(fx->reply);
    Importa_Dati_Pub(Testo_Dati_Pub(sezioni));
  }
  state.counters["rows"] = kTabellone + kCalendario + kNazioni + kFlags;
}

void BM_PlainPreparedInserts(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    fx->empty();
    state.ResumeTiming();
    DbTransaction tr(Db_Pub());
    for (const TableRows& t : fx->tables)
      for (const QVariantList& v : t.values) Db_Pub().Execute(t.insert, v);
    tr.commit();
  }
  state.counters["rows"] = kTabellone + kCalendario + kNazioni + kFlags;
}

void BM_ImportWholeDataReply(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    fx->empty();
    state.ResumeTiming();
    Importa_Dati(Sezioni_Risposta(fx->wholeReply), true);
  }
  state.counters["rows"] = kTabellone + kCalendario + kNazioni + kFlags + kVfCalcio;
}

void BM_PlainInsertsBothFiles(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    fx->empty();
    state.ResumeTiming();
    Db_Pub().Attach(QStringLiteral("res"), Db_Res());
    {
      DbTransaction tr(Db_Pub());
      for (const TableRows& t : fx->tables)
        for (const QVariantList& v : t.values) Db_Pub().Execute(t.insert, v);
      for (const QVariantList& v : fx->vfcalcio.values) Db_Pub().Execute(fx->vfcalcio.insert, v);
      tr.commit();
    }
    Db_Pub().Detach(QStringLiteral("res"));
  }
  state.counters["rows"] = kTabellone + kCalendario + kNazioni + kFlags + kVfCalcio;
}

// The reading of the items alone, for locating the import's own cost.
void BM_ParseItemsOnly(benchmark::State& state) {
  for (auto _ : state) {
    for (const TableRows& t : fx->tables)
      for (const QString& item : t.items) benchmark::DoNotOptimize(parseValueTuple(item, true, t.count));
  }
}

// Keeps each run's mean time so that main can print the ratio.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  using ConsoleReporter::ConsoleReporter;
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& r : runs) {
      if (r.run_type != Run::RT_Iteration) continue;
      const double seconds = r.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(r.time_unit);
      const std::string name = r.benchmark_name();
      if (name.find("ImportWhole") != std::string::npos) fx->wholeSeconds = seconds;
      else if (name.find("PlainInsertsBoth") != std::string::npos) fx->plainBothSeconds = seconds;
      else if (name.find("Import") != std::string::npos) fx->importSeconds = seconds;
      else if (name.find("Plain") != std::string::npos) fx->plainSeconds = seconds;
    }
  }
};

}  // namespace

BENCHMARK(BM_ImportDatiReply)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_PlainPreparedInserts)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ParseItemsOnly)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ImportWholeDataReply)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_PlainInsertsBothFiles)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  benchout::Arguments arguments(argc, argv);
  Fixture fixture;
  fx = &fixture;
  RatioReporter reporter(benchout::consoleOptions(argc, argv));
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  if (fx->importSeconds > 0 && fx->plainSeconds > 0) {
    std::printf("\nrows: %d\nimport of the data reply: %.3f s\nplain prepared inserts:   %.3f s\n"
                "ratio (import / plain):   %.2f (target: at most 1.5)\n",
                kTabellone + kCalendario + kNazioni + kFlags, fx->importSeconds, fx->plainSeconds,
                fx->importSeconds / fx->plainSeconds);
  }
  if (fx->wholeSeconds > 0 && fx->plainBothSeconds > 0) {
    std::printf("\nrows with the strengths: %d\nwhole reply, both files in one transaction: %.3f s\n"
                "plain prepared inserts, same transaction:   %.3f s\nratio (import / plain):   %.2f\n",
                kTabellone + kCalendario + kNazioni + kFlags + kVfCalcio, fx->wholeSeconds,
                fx->plainBothSeconds, fx->wholeSeconds / fx->plainBothSeconds);
  }
  Rilascia_Connessioni();
  return 0;
}
