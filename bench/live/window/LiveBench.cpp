// The live-score window's speed: a reply of 2,000 rows read, stored and shown in the grid (flags
// included), and the slip check of 20 bets against those rows. The baseline, measured in the
// same run: the same 2,000 rows inserted with one prepared statement through the raw SQLite C
// API into the same table. Prints the times, the ratio and the targets (200 ms, 20 ms).
#include "../../BenchOutput.h"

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

#include <cstdio>
#include <map>

namespace {

constexpr int kRighe = 2000;
const char* const kNazioni[] = {"ITALIA", "INGHILTERRA", "SPAGNA", "GERMANIA", "FRANCIA", "OLANDA"};
const char* const kMinuti[] = {"37", "1°T", "FINE", "", "78", "FINE(R)", "Suppl.", "12"};

QString tupla(int i) {
  const int lega = i / 20;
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

QByteArray risposta() {
  QString p = QStringLiteral("OK[[SI[[[[60[[");
  for (int i = 0; i < kRighe; ++i) p += tupla(i) + QChar(0x00A7);
  return textToAnsi(p);
}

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
FormRisultati*& finestra() {
  static FormRisultati* f = nullptr;
  return f;
}

void BM_RispostaInGriglia(benchmark::State& state) {
  const QByteArray r = risposta();
  for (auto _ : state) {
    finestra()->DravoHttp1_DatiRicevuti(r);
    benchmark::DoNotOptimize(finestra()->GridLive->grab());  // the rows in view painted once
    if (finestra()->partiteMostrate() != kRighe) state.SkipWithError("not every row shown");
  }
}

void BM_InserimentiSqlite(benchmark::State& state) {
  std::vector<QVariantList> valori;
  for (int i = 0; i < kRighe; ++i) valori.push_back(*parseValueTuple(tupla(i), true, 30, nullptr));
  sqlite3* db = nullptr;
  sqlite3_open(":memory:", &db);
  sqlite3_exec(db, kCreaRisultatigiorno, nullptr, nullptr, nullptr);
  QString segnaposto = QStringLiteral("?");
  for (int i = 1; i < 30; ++i) segnaposto += QStringLiteral(",?");
  const QByteArray sql =
      ("INSERT INTO risultatigiorno (nazionec,seriec,turnoc,datac,sq1c,sq2c,gol1c,gol2c,segnoc,GOL1PT,GOL2PT,"
       "SEGNO1T,annocampionato,FASE,orac,minutoennesimo,tempop,messaggio,fasepartita,extime,penality,IDL,"
       "NomeCampionato,idincontro,idcampionato,idcasa,idospite,events,golet,golpen) VALUES (" + segnaposto + ")")
          .toUtf8();
  sqlite3_stmt* st = nullptr;
  sqlite3_prepare_v2(db, sql.constData(), -1, &st, nullptr);
  for (auto _ : state) {
    sqlite3_exec(db, "BEGIN; DELETE FROM risultatigiorno;", nullptr, nullptr, nullptr);
    for (const QVariantList& v : valori) {
      for (int c = 0; c < 30; ++c) {
        const QVariant& x = v[c];
        if (x.isNull()) {
          sqlite3_bind_null(st, c + 1);
        } else if (x.typeId() == QMetaType::LongLong) {
          sqlite3_bind_int64(st, c + 1, x.toLongLong());
        } else {
          const QByteArray t = x.toString().toUtf8();
          sqlite3_bind_text(st, c + 1, t.constData(), int(t.size()), SQLITE_TRANSIENT);
        }
      }
      sqlite3_step(st);
      sqlite3_reset(st);
    }
    sqlite3_exec(db, "COMMIT;", nullptr, nullptr, nullptr);
  }
  sqlite3_finalize(st);
  sqlite3_close(db);
}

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

BENCHMARK(BM_RispostaInGriglia)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_InserimentiSqlite)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_ControlloSchedina)->Unit(benchmark::kMillisecond)->Iterations(10);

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
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QTemporaryDir dir;
  qputenv("XDG_CONFIG_HOME", (dir.path() + "/config").toUtf8());
  Inizializza_Testi();
  Crea_Database(dir.path(), "bench");
  Db_Pub().OpenDB(dir.path() + "/" + kVelmoPubFile, "bench");
  Db_Live().CreateNewDB();
  Crea_Risultatigiorno(Db_Live());
  Data_Live = QStringLiteral("2025/03/15");
  std::vector<RigaSchedina> bets;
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
  finestra() = new FormRisultati(ospite());
  finestra()->TabStrip1->setCurrentIndex(3);
  // Not shown: its first activation would ask the server; the grid is painted by grab().
  finestra()->resize(finestra()->size());

  benchout::Arguments args(argc, argv);
  Tempi tempi(benchout::consoleOptions(argc, argv));
  benchmark::RunSpecifiedBenchmarks(&tempi);
  const double griglia = tempi.ms["BM_RispostaInGriglia/iterations:5"];
  const double base = tempi.ms["BM_InserimentiSqlite/iterations:5"];
  const double slip = tempi.ms["BM_ControlloSchedina/iterations:10"];
  std::printf("\nreply of %d rows read, stored and shown (flags included): %.1f ms (target: under 200 ms)\n"
              "raw SQLite prepared inserts of the same rows:               %.1f ms\n"
              "ratio (window / raw inserts):                              %.1f\n"
              "slip check, 20 bets against %d rows:                      %.2f ms (target: under 20 ms)\n",
              kRighe, griglia, base, base > 0 ? griglia / base : 0.0, kRighe, slip);
  delete finestra();
  Rilascia_Connessioni();
  benchmark::Shutdown();
  return 0;
}
