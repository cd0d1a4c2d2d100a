// Import of a large data reply (>= 100,000 rows) into the encrypted files against the same
// rows written with the bare SQLite C API: one prepared INSERT per table, the values already
// parsed and bound as they are, on the same file, with the same flush setting (synchronous
// NORMAL, as the import sets it) and in one transaction, as the import's. That is the cost of
// reading every item as a tuple of literals and binding it. The same for a whole reply with
// team strengths, applied to velmopub.db and velmores.db in one transaction over both files.
// The ratios come from runs interleaved with their baseline (medians of several).
#include "core/Connections.h"
#include "core/Schema.h"
#include "update/data/Importa.h"
#include "core/ImportSql.h"
#include "update/data/Protocollo.h"

#include "../../BenchOutput.h"
#include "../../Interleaved.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlcipher/sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

const QString kPassword = QStringLiteral("bench_password_21char");

constexpr int kTabellone = 20000;
constexpr int kCalendario = 60000;
constexpr int kNazioni = 10000;
constexpr int kFlags = 10000;
constexpr int kVfCalcio = 20000;

// One value ready for the C API.
struct RawValue {
  int type;  // SQLITE_INTEGER, SQLITE_FLOAT, SQLITE_TEXT, SQLITE_NULL
  qint64 integer = 0;
  double real = 0;
  std::string text;  // UTF-8
};

struct TableRows {
  QString insert;             // the plain prepared statement
  int count;                  // values per row
  QStringList items;          // the rows as the server sends them
  std::vector<QVariantList> values;  // the same rows, already as values
  std::vector<std::vector<RawValue>> raw;  // and as the C API binds them
};

std::vector<RawValue> rawValues(const QVariantList& values) {
  std::vector<RawValue> out;
  for (const QVariant& v : values) {
    RawValue r;
    if (v.isNull()) {
      r.type = SQLITE_NULL;
    } else if (v.typeId() == QMetaType::LongLong) {
      r.type = SQLITE_INTEGER;
      r.integer = v.toLongLong();
    } else if (v.typeId() == QMetaType::Double) {
      r.type = SQLITE_FLOAT;
      r.real = v.toDouble();
    } else {
      r.type = SQLITE_TEXT;
      r.text = v.toString().toStdString();
    }
    out.push_back(std::move(r));
  }
  return out;
}

// The rows of the tables with the bare C API on the connection's handle: one statement
// prepared per table, each row bound and stepped. Inside the caller's transaction.
void rawInserts(sqlite3* db, const std::vector<const TableRows*>& tables) {
  for (const TableRows* t : tables) {
    sqlite3_stmt* st = nullptr;
    const QByteArray sql = t->insert.toUtf8();
    if (sqlite3_prepare_v2(db, sql.constData(), -1, &st, nullptr) != SQLITE_OK) std::abort();
    for (const std::vector<RawValue>& row : t->raw) {
      for (size_t i = 0; i < row.size(); ++i) {
        const RawValue& v = row[i];
        const int k = int(i) + 1;
        switch (v.type) {
          case SQLITE_INTEGER: sqlite3_bind_int64(st, k, v.integer); break;
          case SQLITE_FLOAT: sqlite3_bind_double(st, k, v.real); break;
          case SQLITE_TEXT:
            sqlite3_bind_text(st, k, v.text.data(), int(v.text.size()), SQLITE_STATIC);
            break;
          default: sqlite3_bind_null(st, k);
        }
      }
      if (sqlite3_step(st) != SQLITE_DONE) std::abort();
      sqlite3_reset(st);
    }
    sqlite3_finalize(st);
  }
}

void rawExec(sqlite3* db, const char* sql) {
  if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK) std::abort();
}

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
    t.raw.push_back(rawValues(t.values.back()));
  }
  return t;
}

struct Fixture {
  // In memory-backed storage when there is one: the disk's flushes take the same time for
  // the import and its baseline and, on a shared machine, vary far more than either; without
  // them the ratio shows the import's own cost alone (a stricter ratio, not a kinder one).
  QTemporaryDir dir{QDir(QStringLiteral("/dev/shm")).exists()
                        ? QStringLiteral("/dev/shm/vmx-bench-XXXXXX")
                        : QDir::tempPath() + QStringLiteral("/vmx-bench-XXXXXX")};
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

// The baseline of the data reply: the same rows with the C API, same flush setting, one
// transaction.
void plainPub() {
  std::vector<const TableRows*> tables;
  for (const TableRows& t : fx->tables) tables.push_back(&t);
  Db_Pub().SetSynchronous(false);
  sqlite3* db = Db_Pub().handle();
  rawExec(db, "BEGIN");
  rawInserts(db, tables);
  rawExec(db, "COMMIT");
  Db_Pub().SetSynchronous(true);
}

// The baseline of the whole reply: velmores.db attached, its table emptied and every row
// written with the C API in one transaction over both files.
void plainBoth() {
  std::vector<const TableRows*> tables;
  for (const TableRows& t : fx->tables) tables.push_back(&t);
  tables.push_back(&fx->vfcalcio);
  Db_Pub().Attach(QStringLiteral("res"), Db_Res());
  Db_Pub().SetSynchronous(false);
  sqlite3* db = Db_Pub().handle();
  rawExec(db, "BEGIN");
  rawExec(db, "DELETE FROM res.vfcalcio");
  rawExec(db, "DELETE FROM res.zoneid");  // the reply's zones, empty here
  rawInserts(db, tables);
  rawExec(db, "COMMIT");
  Db_Pub().SetSynchronous(true);
  Db_Pub().Detach(QStringLiteral("res"));
}

void BM_PlainPreparedInserts(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    fx->empty();
    state.ResumeTiming();
    plainPub();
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
    plainBoth();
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
  const int kRepetitions =
      std::getenv("VMX_BENCH_RUNS") ? std::atoi(std::getenv("VMX_BENCH_RUNS")) : 7;
  std::printf(
      "\nImport against bare C-API prepared inserts (same file, same synchronous setting,\n"
      "same transaction), %d runs interleaved, medians of the CPU time:\n",
      kRepetitions);
  // The four lists as Importa_Dati_Pub takes them, joined before the timing (the program itself
  // imports whole replies through Importa_Dati, measured next).
  const QString datiPub = Testo_Dati_Pub(Sezioni_Risposta(fx->reply));
  const auto pub = interleaved::measure(
      kRepetitions, plainPub, [&] { Importa_Dati_Pub(datiPub); }, [] { fx->empty(); });
  interleaved::print(
      "data reply, " + std::to_string(kTabellone + kCalendario + kNazioni + kFlags) + " rows", pub,
      1.2);
  // The reply split into its sections as the update windows hand it over.
  const QStringList sezioniWhole = Sezioni_Risposta(fx->wholeReply);
  const auto whole = interleaved::measure(
      kRepetitions, plainBoth, [&] { Importa_Dati(sezioniWhole, true); }, [] { fx->empty(); });
  interleaved::print("whole reply, both files, " +
                         std::to_string(kTabellone + kCalendario + kNazioni + kFlags + kVfCalcio) +
                         " rows",
                     whole, 1.2);
  Rilascia_Connessioni();
  return 0;
}
