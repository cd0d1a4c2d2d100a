// The live-score window's speed: a reply of 2,000 rows read, stored and shown in the grid (flags
// included), and the slip check of 20 bets against those rows. The baseline, measured in the
// same run: the same 2,000 rows inserted with one prepared statement through the raw SQLite C
// API into the same table. Prints the times, the ratio and the targets (200 ms, 20 ms).
// Then the growth from 2,000 to 20,000 rows: the window's (a reply read, stored and shown, each
// size in a window of its own that has seen that reply before, as at a refresh) beside the raw
// inserts' growth, runs interleaved, medians (`VMX_BENCH_RUNS`, 5 by default). Target: the
// window grows no faster than the raw inserts.
#include "../../BenchOutput.h"
#include "../../Interleaved.h"

#include "core/BoardStore.h"
#include "core/Connections.h"
#include "core/Globals.h"
#include "core/Schema.h"
#include "core/Texts.h"
#include "core/ImportSql.h"
#include "live/TabellaLive.h"
#include "live/window/FormRisultati.h"
#include "mainwindow/data/RisultatiLive.h"
#include "platform/Ansi.h"
#include "platform/Database.h"
#include "platform/widgets/FlexGrid.h"

#include <sqlcipher/sqlite3.h>

#include <QApplication>
#include <QTabWidget>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>

namespace {

constexpr int kRighe = 2000;
// Row i uses nation (i / 20) % 6 and minute text i % 8.
const char* const kNazioni[] = {"ITALIA", "INGHILTERRA", "SPAGNA", "GERMANIA", "FRANCIA", "OLANDA"};
const char* const kMinuti[] = {"37", "1°T", "FINE", "", "78", "FINE(R)", "Suppl.", "12"};

QString tupla(int i) {
  // 20 matches a league; every match's goal token is its home team's name.
  const int lega = i / 20;
  // %3, the row index, fills the team names, the goal token, idincontro and idcasa. %4 and %5 fill
  // gol1c and gol2c as i % 4 and i % 3. %7 is idcampionato 1000 + league and %8 is idospite 100000
  // + i. Row 45 is league 2, nation SPAGNA, idcampionato 1002.
  return QStringLiteral("('%1','SERIE %2',1,'2025/03/15','Casa%3','Ospite%3','%4','%5','',0,0,'','2024/2025','',"
                        "'15:00','%6','','Casa%3|10|A. Rossi','','','',1,'',%3,%7,%3,%8,"
                        "'goal|10|A. Rossi||casa|1-0#yellowcard|30|B. Neri||ospite|1-0#','2-1','4-3')")
      .arg(QLatin1String(kNazioni[lega % 6]))
      .arg(lega)
      .arg(i)
      .arg(i % 4)
      .arg(i % 3)
      .arg(QString::fromUtf8(kMinuti[i % 8]))
      .arg(1000 + lega)
      .arg(100000 + i);
}

// A fixed header, then each tuple followed by the separator character, converted by textToAnsi.
// The default builds the 2,000-row reply, and risposta(20000) builds the large one.
QByteArray risposta(int righe = kRighe) {
  QString p = QStringLiteral("OK[[SI[[[[60[[");
  for (int i = 0; i < righe; ++i) p += tupla(i) + QChar(0x00A7);
  return textToAnsi(p);
}

// The same rows inserted through the bare SQLite C API: one prepared statement, one transaction.
class InserimentiGrezzi {
 public:
  // Parses every tuple into 30 values once, outside any timing. It then creates the table in a new
  // in-memory database and prepares one INSERT, so only operator() does timed work.
  explicit InserimentiGrezzi(int righe) {
    for (int i = 0; i < righe; ++i)
      valori_.push_back(*parseValueTuple(tupla(i), true, 30, nullptr));
    sqlite3_open(":memory:", &db_);
    sqlite3_exec(db_, kCreaRisultatigiorno, nullptr, nullptr, nullptr);
    // One '?' plus 29 ",?" give the 30 placeholders for the 30 columns and the 30 parsed values.
    QString segnaposto = QStringLiteral("?");
    for (int i = 1; i < 30; ++i) segnaposto += QStringLiteral(",?");
    const QByteArray sql =
        ("INSERT INTO risultatigiorno "
         "(nazionec,seriec,turnoc,datac,sq1c,sq2c,gol1c,gol2c,segnoc,GOL1PT,GOL2PT,"
         "SEGNO1T,annocampionato,FASE,orac,minutoennesimo,tempop,messaggio,fasepartita,extime,"
         "penality,IDL,"
         "NomeCampionato,idincontro,idcampionato,idcasa,idospite,events,golet,golpen) VALUES (" +
         segnaposto + ")")
            .toUtf8();
    sqlite3_prepare_v2(db_, sql.constData(), -1, &st_, nullptr);
  }
  ~InserimentiGrezzi() {
    sqlite3_finalize(st_);
    sqlite3_close(db_);
  }
  // Each call empties the table and reinserts every row in one transaction, so repeated calls
  // repeat the same work.
  void operator()() {
    sqlite3_exec(db_, "BEGIN; DELETE FROM risultatigiorno;", nullptr, nullptr, nullptr);
    for (const QVariantList& v : valori_) {
      for (int c = 0; c < 30; ++c) {
        const QVariant& x = v[c];
        // Values bind by their type: null as NULL, 64-bit integers as integers, and anything else
        // as UTF-8 text that SQLITE_TRANSIENT copies before t goes out of scope.
        if (x.isNull()) {
          sqlite3_bind_null(st_, c + 1);
        } else if (x.typeId() == QMetaType::LongLong) {
          sqlite3_bind_int64(st_, c + 1, x.toLongLong());
        } else {
          const QByteArray t = x.toString().toUtf8();
          sqlite3_bind_text(st_, c + 1, t.constData(), int(t.size()), SQLITE_TRANSIENT);
        }
      }
      // All 30 placeholders are rebound for every row, so reset only needs to rewind the
      // statement.
      sqlite3_step(st_);
      sqlite3_reset(st_);
    }
    sqlite3_exec(db_, "COMMIT;", nullptr, nullptr, nullptr);
  }

 private:
  std::vector<QVariantList> valori_;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* st_ = nullptr;
};

// The host every window reads its live board and slip from. Through ospite(), the slip filled in
// main is the one every check reads.
class Ospite : public FormRisultatiHost {
 public:
  const BoardStore& boardLive() const override { return board; }
  const SchedinaStore& schedinaLive() const override { return slip; }
  BoardStore board;
  SchedinaStore slip;
};

Ospite& ospite() {
  static Ospite o;
  return o;
}
// A reference to a static pointer, so main can set and clear the window the benchmarks share. It
// must be set before BM_RispostaInGriglia and BM_ControlloSchedina run.
FormRisultati*& finestra() {
  static FormRisultati* f = nullptr;
  return f;
}

// Each iteration feeds the same 2,000-row reply to the shared window, paints the grid offscreen
// and checks that every row is shown.
void BM_RispostaInGriglia(benchmark::State& state) {
  const QByteArray r = risposta();
  for (auto _ : state) {
    finestra()->DravoHttp1_DatiRicevuti(r);
    benchmark::DoNotOptimize(finestra()->GridLive->grab());  // the rows in view painted once
    if (finestra()->partiteMostrate() != kRighe) state.SkipWithError("not every row shown");
  }
}

// Parsing and preparing happen in the constructor, outside the timed loop.
void BM_InserimentiSqlite(benchmark::State& state) {
  InserimentiGrezzi inserisci(kRighe);
  for (auto _ : state) inserisci();
}

// The reply is loaded once, untimed. Each iteration then times the visibility step and the slip
// check on Db_Live, and expects all 20 bets to be read.
void BM_ControlloSchedina(benchmark::State& state) {
  finestra()->DravoHttp1_DatiRicevuti(risposta());
  FiltriLive f;
  f.fase = 3;
  for (auto _ : state) {
    Passo_Visibilita(Db_Live(), f, ospite().board, ospite().slip);
    const ContatoriLive c = VerificaEsitiLIVE(Db_Live(), ospite().slip);
    if (c.totale != 20) state.SkipWithError("slip not read");
  }
}

// With fixed iteration counts, the benchmark names become "BM_RispostaInGriglia/iterations:5" and
// so on, which are the keys main reads.
BENCHMARK(BM_RispostaInGriglia)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_InserimentiSqlite)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_ControlloSchedina)->Unit(benchmark::kMillisecond)->Iterations(10);

// Stores each benchmark's mean real time under its full name, in the run's unit (milliseconds
// here), for main to read after the run.
class Tempi : public benchmark::ConsoleReporter {
 public:
  using ConsoleReporter::ConsoleReporter;
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& r : runs)
      if (r.run_type == Run::RT_Iteration) ms[r.benchmark_name()] = r.GetAdjustedRealTime();
  }
  std::map<std::string, double> ms;
};

}  // namespace

int main(int argc, char** argv) {
  // Set before QApplication is built, since the platform plugin is chosen at construction.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QTemporaryDir dir;
  qputenv("XDG_CONFIG_HOME", (dir.path() + "/config").toUtf8());
  Inizializza_Testi();
  Crea_Database(dir.path(), "bench");
  Db_Pub().OpenDB(dir.path() + "/" + kVelmoPubFile, "bench");
  Db_Live().CreateNewDB();
  Crea_Risultatigiorno(Db_Live());
  // Matches the datac '2025/03/15' that every tuple carries.
  Data_Live = QStringLiteral("2025/03/15");
  std::vector<RigaSchedina> bets;
  // Bet i names home team Casa(i*97) with idCampionato 1000 + i*97/20 and idCasa i*97, the values
  // row i*97 carries. Bet 19 points at row 1843, league id 1092. Each bet plays quote i % 10 at
  // 1,85.
  for (int i = 0; i < 20; ++i) {
    RigaSchedina s;
    s.partita.casa = QStringLiteral("Casa%1").arg(i * 97);
    s.partita.idCampionato = QString::number(1000 + i * 97 / 20);
    s.partita.idCasa = QString::number(i * 97);
    s.partita.setQuota(i % 10, QStringLiteral("1,85"));
    s.partita.giocata = i % 10;
    s.giocata = Etichetta_Quota(i % 10);
    bets.push_back(s);
  }
  ospite().slip.replaceAll(bets);
  // The window is built only after the slip is filled.
  finestra() = new FormRisultati(ospite());
  finestra()->TabStrip1->setCurrentIndex(3);
  // Not shown: its first activation would ask the server; the grid is painted by grab().
  finestra()->resize(finestra()->size());

  benchout::Arguments args(argc, argv);
  Tempi tempi(benchout::consoleOptions(argc, argv));
  benchmark::RunSpecifiedBenchmarks(&tempi);
  // A name that is missing reads 0. Only base is checked before dividing, and the ratio then
  // prints 0.
  const double griglia = tempi.ms["BM_RispostaInGriglia/iterations:5"];
  const double base = tempi.ms["BM_InserimentiSqlite/iterations:5"];
  const double slip = tempi.ms["BM_ControlloSchedina/iterations:10"];
  // The shared window is deleted before the growth part builds its own windows.
  delete finestra();
  finestra() = nullptr;

  // Growth 2,000 -> 20,000 rows, the window's and the raw inserts', interleaved.
  constexpr int kPoche = kRighe, kMolte = 10 * kRighe;
  // VMX_BENCH_RUNS sets the number of runs, with a minimum of 1. Unset gives 5, and a value atoi
  // reads as 0 or less gives 1.
  const int giri =
      std::getenv("VMX_BENCH_RUNS") ? std::max(1, std::atoi(std::getenv("VMX_BENCH_RUNS"))) : 5;
  // One timed refresh: feeds its reply to its own window, paints the grid, and clears bene for
  // good once any run shows fewer than righe rows.
  struct Misura {
    std::unique_ptr<FormRisultati> finestra;
    QByteArray risposta;
    int righe;
    bool bene = true;
    void operator()() {
      finestra->DravoHttp1_DatiRicevuti(risposta);
      benchmark::DoNotOptimize(finestra->GridLive->grab());
      bene = bene && finestra->partiteMostrate() == righe;
    }
  };
  // Each size gets its own window on the shared host, with the same tab selected, before measuring
  // starts.
  auto finestraPer = [](int righe) {
    Misura m{std::make_unique<FormRisultati>(ospite()), risposta(righe), righe};
    m.finestra->TabStrip1->setCurrentIndex(3);
    m();  // a refresh: the window has seen this reply (its goal tokens) before
    return m;
  };
  Misura poche = finestraPer(kPoche), molte = finestraPer(kMolte);
  InserimentiGrezzi grezziPoche(kPoche), grezziMolte(kMolte);
  std::vector<double> crescitaFinestra, crescitaGrezzi, tPoche, tMolte, gPoche, gMolte;
  // Within each run, raw and window measurements alternate, small before large, so drift affects
  // both sides alike. Each run yields its own pair of growth ratios.
  for (int i = 0; i < giri; ++i) {
    gPoche.push_back(interleaved::seconds([&] { grezziPoche(); }));
    tPoche.push_back(interleaved::seconds([&] { poche(); }));
    gMolte.push_back(interleaved::seconds([&] { grezziMolte(); }));
    tMolte.push_back(interleaved::seconds([&] { molte(); }));
    // Growth is the 20,000-row time over the 2,000-row time; 1.2 s over 0.1 s gives 12.
    crescitaFinestra.push_back(tMolte.back() / tPoche.back());
    crescitaGrezzi.push_back(gMolte.back() / gPoche.back());
    if (std::getenv("VMX_BENCH_VERBOSE"))
      std::printf("  run %d: window %.1f / %.1f ms, raw %.2f / %.2f ms\n", i, tPoche.back() * 1e3,
                  tMolte.back() * 1e3, gPoche.back() * 1e3, gMolte.back() * 1e3);
  }
  if (!poche.bene || !molte.bene) std::printf("NOT every row shown\n");
  // Medians of the per-run growths, not growths of median times.
  const double cf = interleaved::median(crescitaFinestra), cg = interleaved::median(crescitaGrezzi);

  std::printf("\nreply of %d rows read, stored and shown (flags included): %.1f ms (target: under 200 ms)\n"
              "raw SQLite prepared inserts of the same rows:               %.1f ms\n"
              "ratio (window / raw inserts):                              %.1f\n"
              "slip check, 20 bets against %d rows:                      %.2f ms (target: under 20 ms)\n",
              kRighe, griglia, base, base > 0 ? griglia / base : 0.0, kRighe, slip);
  // The target counts as met when the window's growth is at most 15% above the raw growth. cf 11
  // against cg 10 gives 1.10, which is met.
  std::printf(
      "\ngrowth %d -> %d rows (medians of %d interleaved runs, process CPU time):\n"
      "  window, reply read, stored and shown: %8.1f ms -> %8.1f ms  growth %5.1fx\n"
      "  raw SQLite prepared inserts:          %8.1f ms -> %8.1f ms  growth %5.1fx\n"
      "  window growth / raw inserts' growth:  %.2f (target: at most 1, noise allowed)  %s\n",
      kPoche, kMolte, giri, interleaved::median(tPoche) * 1e3, interleaved::median(tMolte) * 1e3,
      cf, interleaved::median(gPoche) * 1e3, interleaved::median(gMolte) * 1e3, cg, cf / cg,
      cf <= cg * 1.15 ? "met" : "NOT met");
  // Both windows are destroyed before the connections are released.
  poche.finestra.reset();
  molte.finestra.reset();
  Rilascia_Connessioni();
  benchmark::Shutdown();
  return 0;
}
