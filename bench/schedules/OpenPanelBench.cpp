// The open panel on a day with many championships, driven through the real main window
// (offscreen) as a user drives it: a click on the day in the calendar (which lists and ticks its
// championships), the panel's "Apri" (which loads every match onto the board and predicts it),
// a click on a championship of the list (the single-match picker fills) and a click on one of
// its matches (added to the board). Days of 1,000, 10,000 and 50,000 matches, five matches a
// championship. Prints, per size, the time of the day's click plus the opening against the
// raw C-API read of the same rows (prepared, the loader's columns, one read transaction),
// interleaved, medians of the CPU time; then the growth per ×10 of the day's click (also with
// each click in units of a fixed read timed just before it) and of the picker. The slide of the panel is a fixed animation and is left out (no pauses).
#include "controls/CalenQuilo.h"
#include "controls/Pannelli.h"
#include "controls/Pulsantex.h"
#include "controls/clsCalendar.h"
#include "core/Connections.h"
#include "core/Globals.h"
#include "core/Schema.h"
#include "core/Texts.h"
#include "filters/panel/FiltroDati.h"
#include "mainwindow/Finestre.h"
#include "mainwindow/Form1.h"
#include "platform/BackgroundRelease.h"
#include "platform/widgets/FlexGrid.h"
#include "platform/widgets/MsgBox.h"
#include "prediction/board/MatchBoard.h"
#include "schedules/Apri.h"

#include "../Interleaved.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTest>

#include <sqlcipher/sqlite3.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>

namespace {

const QDate kGiorno(2030, 3, 15);
const QString kData = QStringLiteral("2030/03/15");
constexpr int kPartitePerCampionato = 5;

[[noreturn]] void fallito(const char* cosa) {
  std::fprintf(stderr, "open panel bench: %s\n", cosa);
  std::exit(1);
}

// The three files of a day with `n` matches: n / 5 championships (each its own nation and
// series, in one of six zones), ten teams each with a strength, and the schedule rows with
// odds and the teams' goal statistics.
void costruisciFile(const QString& cartella, int n) {
  const QString password = QStringLiteral("bench-open-panel");
  QDir().mkpath(cartella);
  Crea_Database(cartella, password);
  Db_Pub().OpenDB(cartella + "/" + kVelmoPubFile, password);
  Db_Main().OpenDB(cartella + "/" + kVelmoFile, password);
  Db_Res().OpenDB(cartella + "/" + kVelmoResFile, password);
  const int campionati = n / kPartitePerCampionato;
  {
    DbTransaction t(Db_Res());
    for (int c = 0; c < campionati; ++c) {
      const QString nazione = QStringLiteral("NAZIONE %1").arg(c / 8, 4, 10, QLatin1Char('0'));
      const QString serie = QStringLiteral("SERIE %1").arg(c % 8);
      for (int s = 0; s < 2 * kPartitePerCampionato; ++s) {
        const int squadra = c * 2 * kPartitePerCampionato + s;
        const double vf = 40 + squadra % 60;
        Db_Res().Execute(
            QStringLiteral(
                "INSERT INTO vfcalcio (IDCampionato, IDSquadra, IDSpecial, Squadra, Nazione, "
                "Serie, VF,"
                " VFCA, VFFU, StatUnder, IdReti, MediaGol) VALUES (?,?,?,?,?,?,?,?,?,?,?,?)"),
            {c + 1, squadra, QStringLiteral("%1-%2").arg(c + 1).arg(squadra),
             QStringLiteral("SQUADRA %1").arg(squadra), nazione, serie, vf, vf, vf,
             45.0 + squadra % 20, 0.8 + (squadra % 7) / 10.0, 2.1 + (squadra % 9) / 10.0});
      }
      const int zona = c % 6 + 1;
      Db_Res().Execute(
          QStringLiteral("INSERT INTO zoneid (nazione, serie, idcampionato, area, premier, areaid)"
                         " VALUES (?,?,?,?,?,?)"),
          {nazione, serie, c + 1, QStringLiteral("ZONA %1").arg(zona), c % 2, zona});
    }
    t.commit();
  }
  {
    DbTransaction t(Db_Main());
    for (int i = 0; i < n; ++i) {
      const int c = i / kPartitePerCampionato;
      const int casa = c * 2 * kPartitePerCampionato + 2 * (i % kPartitePerCampionato);
      Db_Main().Execute(
          QStringLiteral(
              "INSERT INTO palinsesti (datac, orac, nazione, serie, IDcampionato, IDcasa, "
              "IDospite, sq1c,"
              " sq2c, q1, qx, q2, qunder, qover, qsigol, qnogol, qds1x, qdsx2, qds12, gestore,"
              " palinsestonum, numeroev, vfsq1, vfsq2, statunder1, statunder2, idreti1, idreti2,"
              " mediagol1, mediagol2, vfcasa1, vffuori1, vfcasa2, vffuori2, idreticasa1, "
              "idretifuori1,"
              " idreticasa2, idretifuori2) VALUES "
              "(?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,"
              "?,?,?,?,?,?,?,?,?,?)"),
          {kData,
           QStringLiteral("%1:%2").arg(12 + i % 10).arg(i % 4 * 15, 2, 10, QLatin1Char('0')),
           QStringLiteral("NAZIONE %1").arg(c / 8, 4, 10, QLatin1Char('0')),
           QStringLiteral("SERIE %1").arg(c % 8),
           c + 1,
           casa,
           casa + 1,
           QStringLiteral("SQUADRA %1").arg(casa),
           QStringLiteral("SQUADRA %1").arg(casa + 1),
           1.5 + i % 7 / 10.0,
           3.2,
           4.5,
           1.7,
           2.1,
           1.8,
           1.9,
           1.25,
           1.9,
           1.3,
           QStringLiteral("SNAI"),
           QStringLiteral("77"),
           QString::number(i),
           50.0 + casa % 40,
           50.0 + (casa + 7) % 40,
           55.0,
           48.0,
           1.1,
           0.9,
           2.4,
           2.6,
           52.0 + casa % 30,
           47.0 + casa % 30,
           51.0 + (casa + 3) % 30,
           46.0 + (casa + 3) % 30,
           1.2,
           1.0,
           0.8,
           1.0});
    }
    t.commit();
  }
}

// A left click on the day in the panel's calendar.
void cliccaGiorno(Apri& apri) {
  clsCalendar* cal = apri.CalenQuilo2->m_oCalendar;
  if (cal->ShownYear() != kGiorno.year()) cal->setShownYear(kGiorno.year());
  if (cal->ShownMonth() != kGiorno.month()) cal->setShownMonth(kGiorno.month());
  const int cella = monthOffset(kGiorno.year(), kGiorno.month()) + kGiorno.day() - 1;
  const CalendarGeometry& g = cal->geometry();
  cal->pressAt(Qt::LeftButton, Qt::NoModifier, g.cellX(cella) + 30, g.cellY(cella) + 30);
}

// A click on the text of a line of the championship list (not on its tick box).
void cliccaCampionato(Apri& apri, int riga) {
  ListaSpunte* lista = apri.List_PaliNaz;
  lista->scrollTo(lista->model()->index(riga, 0));
  const QRect r = lista->visualRect(lista->model()->index(riga, 0));
  QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, QPoint(r.right() - 4, r.center().y()));
}

// The panel slid open, as the toolbar's "Apri" does it.
void apriPannello(Form1& f) {
  if (f.Apri1->property("Tag").toString() != QLatin1String("SOTTOAPERTO"))
    QTest::mouseClick(f.P_Apri, Qt::LeftButton);
}

double sink = 0;
const char* fase = "start";

// The same rows read with the bare C API from velmo.db: prepared, the columns the loader
// puts on the board, one read transaction, in the loader's order.
void letturaGrezza() {
  sqlite3* db = Db_Main().handle();
  static sqlite3* preparatoSu = nullptr;
  static sqlite3_stmt* st = nullptr;
  if (preparatoSu != db) {
    if (st) sqlite3_finalize(st);
    preparatoSu = db;
    if (sqlite3_prepare_v2(
            db,
            "SELECT datac,orac,sq1c,sq2c,nazione,serie,gestore,palinsestonum,numeroev,q1,qx,q2,"
            "qunder,qover,qsigol,qnogol,qds1x,qdsx2,qds12,idcampionato,idcasa,idospite FROM "
            "palinsesti WHERE datac=? AND nazione IS NOT NULL AND serie IS NOT NULL "
            "ORDER BY datac,nazione,idcampionato,idcasa",
            -1, &st, nullptr) != SQLITE_OK)
      fallito("the raw statement does not prepare");
  }
  const QByteArray data = kData.toUtf8();
  sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
  sqlite3_bind_text(st, 1, data.constData(), int(data.size()), SQLITE_STATIC);
  while (sqlite3_step(st) == SQLITE_ROW) {
    for (int c = 0; c < 9; ++c) sink += sqlite3_column_bytes(st, c);
    for (int c = 9; c < 22; ++c) sink += sqlite3_column_double(st, c);
  }
  sqlite3_reset(st);
  sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
}

// A fixed amount of the click's kind of work, timed just before every click: the bare C-API
// read of every schedule row of a day of 1,000 matches, from a file and a connection of its own
// kept open through the run (its pages stay in that connection's cache, so it reads the same
// way at every size). The clicks of the three sizes are also compared in units of it: a machine
// that runs slower for a while between two sizes slows the unit alike.
class LetturaFissa {
 public:
  void apri(const QString& file, const QString& password) {
    if (sqlite3_open_v2(QFile::encodeName(file).constData(), &db_, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
      fallito("the fixed read's file does not open");
    const QByteArray chiave = password.toUtf8();
    sqlite3_key(db_, chiave.constData(), int(chiave.size()));
    if (sqlite3_prepare_v2(db_,
                           "SELECT datac,orac,sq1c,sq2c,nazione,serie,gestore,palinsestonum,numeroev,"
                           "q1,qx,q2,qunder,qover,qsigol,qnogol,qds1x,qdsx2,qds12,idcampionato,idcasa,"
                           "idospite FROM palinsesti WHERE datac=? AND nazione IS NOT NULL AND serie "
                           "IS NOT NULL ORDER BY datac,nazione,idcampionato,idcasa",
                           -1, &st_, nullptr) != SQLITE_OK)
      fallito("the fixed read does not prepare");
    if (leggi() != 1000) fallito("the fixed read does not read 1,000 rows");
  }
  int leggi() {
    const QByteArray data = kData.toUtf8();
    sqlite3_exec(db_, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_bind_text(st_, 1, data.constData(), int(data.size()), SQLITE_STATIC);
    int righe = 0;
    while (sqlite3_step(st_) == SQLITE_ROW) {
      ++righe;
      for (int c = 0; c < 9; ++c) sink_ += sqlite3_column_bytes(st_, c);
      for (int c = 9; c < 22; ++c) sink_ += sqlite3_column_double(st_, c);
    }
    sqlite3_reset(st_);
    sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
    return righe;
  }
  ~LetturaFissa() {
    sqlite3_finalize(st_);
    sqlite3_close(db_);
  }

 private:
  sqlite3* db_ = nullptr;
  sqlite3_stmt* st_ = nullptr;
  double sink_ = 0;
};

struct Misure {
  interleaved::Result apertura;  // the day's click and the opening, against the raw read
  double clic = 0, picker = 0, aggiunta = 0;
  double clicInUnita = 0;  // the day's click in units of the fixed read (median of the runs')
  double unita = 0;        // the fixed read, ms
};

Misure misura(const QString& cartella, int n, int ripetizioni, LetturaFissa& fissa) {
  costruisciFile(cartella, n);
  fase = "form1";
  Form1& f = Finestre::Form1();
  f.show();
  QApplication::processEvents();
  Apri& apri = *f.Apri1;
  MatchBoard& board = *f.Board;

  Misure m;
  std::vector<double> clic, inUnita, unitaMs;
  const auto giornoEApertura = [&] {
    fase = "click";
    fissa.leggi();  // read once untimed: its memory is in the processor's caches at every size
    const double unita = interleaved::seconds([&] { fissa.leggi(); });
    unitaMs.push_back(unita * 1e3);
    clic.push_back(interleaved::seconds([&] { cliccaGiorno(apri); }));
    inUnita.push_back(clic.back() / unita);
    fase = "open";
    QTest::mouseClick(apri.P_Apri_Pali, Qt::LeftButton);
    // The board before is freed on the background thread; its time is the opening's (the CPU
    // time of every thread is counted), not the next click's or the next raw read's.
    drainBackgroundRelease();
  };
  m.apertura =
      interleaved::measure(ripetizioni, letturaGrezza, giornoEApertura, [&] { apriPannello(f); });
  if (board.store().size() != n || apri.List_PaliNaz->count() != n / kPartitePerCampionato)
    fallito("the board does not hold every match of the day");
  if (board.store().at(n - 1).previsioni[0].isEmpty()) fallito("the last match has no prediction");
  m.clic = interleaved::median(clic);
  m.clicInUnita = interleaved::median(inUnita);
  m.unita = interleaved::median(unitaMs);

  // The picker: a click on a championship in the middle of the list, then on its first match.
  std::vector<double> picker, aggiunta;
  for (int i = 0; i < ripetizioni; ++i) {
    apriPannello(f);
    const int riga = (n / kPartitePerCampionato) / 2 + i;
    picker.push_back(interleaved::seconds([&] { cliccaCampionato(apri, riga); }));
    FlexGrid* p = apri.GridPalinco;
    if (p->rows() != kPartitePerCampionato)
      fallito("the picker does not show the championship's matches");
    // Its matches are on the board already: one of them comes off so that a click adds it.
    const QString casa = p->textMatrix(0, 0).trimmed();
    const int r = board.store().trovaSquadra(casa);
    if (r < 0) fallito("the picker's match is not on the board");
    board.store().remove(r);
    // The filter's copy follows the board as it is now, as after an opening or an earlier pick:
    // the click is timed on a board whose copy is in step.
    f.FiltroDati1->FF_Salva_Dati_Memory();
    p->setTopRow(0);
    QApplication::processEvents();
    const QRect cella = p->cellRect(0, 0);
    aggiunta.push_back(interleaved::seconds(
        [&] { QTest::mouseClick(p->viewport(), Qt::LeftButton, {}, cella.center()); }));
    if (board.store().trovaSquadra(casa) < 0) fallito("the picked match did not reach the board");
  }
  m.picker = interleaved::median(picker);
  m.aggiunta = interleaved::median(aggiunta);

  if (!msgbox_hook::recorded().empty())
    fallito(qPrintable(QStringLiteral("a message box: ") + msgbox_hook::recorded().front().text));
  Finestre::Scarica(QStringLiteral("Form1"));
  Rilascia_Connessioni();
  return m;
}

}  // namespace

int main(int argc, char** argv) {
  QTemporaryDir dir;
  qputenv("XDG_CONFIG_HOME", (dir.path() + "/config").toUtf8());
  qputenv("XDG_DATA_HOME", (dir.path() + "/data").toUtf8());
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  Inizializza_Testi();
  Lingua_LCID = 1040;
  pannelli_hook::setPause([](int) {});
  msgbox_hook::install([](const MsgRecord& r) {
    std::fprintf(stderr, "BOX at %s: %s\n", fase, qPrintable(r.text));
    return MsgResult::Ok;
  });
  const int ripetizioni = qEnvironmentVariableIsSet("VMX_BENCH_RUNS")
                              ? qEnvironmentVariableIntValue("VMX_BENCH_RUNS")
                              : 5;

  std::printf(
      "Open panel: the day's click plus the opening of every match, against the raw C-API read of\n"
      "the same rows; %d runs interleaved, medians of the CPU time.\n",
      ripetizioni);
  // VMX_BENCH_SIZES=10000 (for a profiler): that size alone.
  QList<int> taglie = {1000, 10000, 50000};
  if (qEnvironmentVariableIsSet("VMX_BENCH_SIZES"))
    taglie = {qEnvironmentVariableIntValue("VMX_BENCH_SIZES")};
  LetturaFissa fissa;
  costruisciFile(dir.path() + QStringLiteral("/fissa"), 1000);
  Rilascia_Connessioni();
  fissa.apri(dir.path() + QStringLiteral("/fissa/") + kVelmoFile, QStringLiteral("bench-open-panel"));
  std::map<int, Misure> misure;
  for (int n : taglie) {
    const Misure m = misura(dir.path() + QStringLiteral("/db%1").arg(n), n, ripetizioni, fissa);
    misure[n] = m;
    const double limite = n <= 10000 ? 1.0 : 5.0;
    std::printf(
        "%6d matches, %5d championships: day's click + opening %7.3f s (target: under %.0f s) %s;"
        " raw read %.4f s, ratio %.1f\n",
        n, n / kPartitePerCampionato, m.apertura.job, limite,
        m.apertura.job < limite ? "met" : "NOT met", m.apertura.baseline, m.apertura.ratio);
    std::fflush(stdout);
  }

  if (taglie.size() < 3) return 0;
  std::printf("\n%-32s %10s %10s %10s   %s\n", "operation (ms)", "1,000", "10,000", "50,000",
              "growth per x10 (1k->10k, 10k->50k; target: at most 12)");
  const auto riga = [&](const char* nome, double Misure::*campo) {
    const double a = misure[1000].*campo, b = misure[10000].*campo, c = misure[50000].*campo;
    const double g1 = b / a, g2 = std::pow(c / b, 1.0 / std::log10(5.0));
    std::printf("%-32s %10.2f %10.2f %10.2f   %6.2f %6.2f  %s\n", nome, a * 1e3, b * 1e3, c * 1e3,
                g1, g2, g1 <= 12 && g2 <= 12 ? "met" : "NOT met");
  };
  riga("day's click", &Misure::clic);
  // The same growth with each click taken in units of the fixed read timed just before it, and
  // the fixed read's own time: how much of the growth the process's state at each size brings
  // to any work. For comparison; the target is the growth of the time itself.
  const auto r = [&](int n) { return misure[n].clicInUnita; };
  const double g1 = r(10000) / r(1000), g2 = std::pow(r(50000) / r(10000), 1.0 / std::log10(5.0));
  std::printf("%-32s %10.2f %10.2f %10.2f   %6.2f %6.2f\n", "  in units of the fixed read", r(1000),
              r(10000), r(50000), g1, g2);
  std::printf("%-32s %10.2f %10.2f %10.2f\n", "  the fixed read (ms)", misure[1000].unita,
              misure[10000].unita, misure[50000].unita);
  riga("single-match picker (list click)", &Misure::picker);
  riga("single-match picker (add match)", &Misure::aggiunta);
  msgbox_hook::uninstall();
  return 0;
}
