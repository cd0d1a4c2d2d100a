// A stand-in for the main window while the panel is tested alone: a 29-column grid with the
// board operations the panel calls, written from what those operations do (rebuild with n rows
// and their numbers, empty, first free row, team search, selection of the first row, and the
// prediction pass through the shared engine), and a record of the other calls and notices.
#pragma once

#include "core/Globals.h"
#include "platform/Database.h"
#include "platform/widgets/FlexGrid.h"
#include "prediction/cls_PronosticiEngine.h"
#include "schedules/Apri.h"

#include <QStringList>

#include <optional>

struct TestBoard : ApriHost {
  FlexGrid grid;
  QStringList calls;        // services called, in order
  QString caption;          // Label_FileAperto
  QString cifre;            // the bet-slip figures
  bool busyShown = false;
  QString busyText;
  int rigaSel = -1;
  bool nuovoProno = true;
  int matrice = -1;
  // When set, the prediction pass fails with this database error.
  std::optional<QString> erroreElabora;

  TestBoard() {
    grid.setCols(29);
    grid.setRows(21);
    grid.setFixedRows(1);
  }

  void inizializza(int n) {
    grid.setRows(n);
    grid.setCols(29);
    if (n > 1) grid.setFixedRows(1);
    for (int r = 1; r < n; ++r) grid.setTextMatrix(r, 0, QString::number(r));
    grid.setRedraw(true);
  }

  void elabora() {
    auto& engine = cls_PronosticiEngine::shared();
    for (int r = 1; r < grid.rows(); ++r) {
      for (int c = 4; c <= 13; ++c) grid.setTextMatrix(r, c, QString());
      if (grid.textMatrix(r, 1).trimmed().isEmpty() || grid.textMatrix(r, 2).trimmed().isEmpty()) continue;
      const QString camp = grid.textMatrix(r, 26);
      engine.ElaboraPronostico(camp + "-" + grid.textMatrix(r, 27), camp + "-" + grid.textMatrix(r, 28));
      if (engine.P_Uno() == "0" && engine.P_Ics() == "0" && engine.P_Due() == "0") {
        for (int c = 4; c <= 13; ++c) grid.setTextMatrix(r, c, "-");
        continue;
      }
      const QString v[10] = {engine.P_Uno(),          engine.P_Ics(),         engine.P_Due(),
                             engine.P_Tripla(),       engine.P_Doppia(),      engine.P_Fissa(),
                             engine.p_Under() + "%",  engine.p_Over() + "%",  engine.P_SiGol() + "%",
                             engine.P_Nogol() + "%"};
      for (int c = 0; c < 10; ++c) grid.setTextMatrix(r, 4 + c, v[c]);
    }
    grid.setRedraw(true);
  }

  QString cercaSq(QString& nome) {
    nome = nome.trimmed();
    if (nome.isEmpty()) return "-1";
    for (int r = 1; r < grid.rows(); ++r)
      for (int c : {1, 2})
        if (grid.textMatrix(r, c).trimmed() == nome.toUpper()) return QString::number(c) + "|" + QString::number(r);
    return "-1";
  }

  int rigaLibera() {
    for (int r = 1; r < grid.rows(); ++r)
      if (grid.textMatrix(r, 1).trimmed().isEmpty() || grid.textMatrix(r, 2).trimmed().isEmpty()) return r;
    grid.setRows(grid.rows() + 1);
    grid.setTopRow(grid.rows() - 1);
    grid.setRedraw(true);
    return grid.rows() - 1;
  }

  // --- the host ---
  FlexGrid* MSFlexGrid1() override { return &grid; }
  int Pub_ColSq1() const override { return 1; }
  int Pub_ColSq2() const override { return 2; }
  void Inizializza_Griglia(int n) override { inizializza(n); }
  void SvuotaGriglia() override {
    calls << "SvuotaGriglia";
    grid.setRows(1);
    inizializza(21);
    caption.clear();
  }
  void Elabora() override {
    calls << "Elabora";
    if (erroreElabora) throw DbError(1, *erroreElabora);
    elabora();
  }
  void Seleziona_Riga() override {
    calls << "Seleziona_Riga";
    rigaSel = 1;
  }
  void Resiza1() override { calls << "Resiza1"; }
  void Font_Griglia() override {}
  int Riga_Libera() override { return rigaLibera(); }
  QString Cerca_sq(QString& nome, bool, const QString&) override { return cercaSq(nome); }
  void Set_Riga_Sel(int r) override { rigaSel = r; }
  void Set_Riga01234_Sel(int) override {}
  void Set_NuovoProno(bool v) override { nuovoProno = v; }
  void Ricrea_Matrice_Sel_Quote(int n) override { matrice = n; }
  void TipoProno_Standard() override { calls << "TipoProno_Standard"; }
  void Rimuovi_Incontri() override { calls << "Rimuovi_Incontri"; }
  void SSActiveTabs1_Tab(int) override {}
  void ChiudiPannello() override { calls << "ChiudiPannello"; }
  void Inizializza_GrigliaGiocate(int, bool) override { calls << "Inizializza_GrigliaGiocate"; }
  void FF_Salva_Dati_Memory() override {
    calls << "FF_Salva_Dati_Memory";
    busyShown = busyShown && !grid.textMatrix(1, 1).trimmed().isEmpty() ? false : busyShown;
  }
  void FF_Svuota_Filtro_Corrente() override { calls << "FF_Svuota_Filtro_Corrente"; }
  void CaricaAlberoArchivio() override { calls << "CaricaAlberoArchivio"; }

  // The panel's notices, recorded as the main window would show them.
  void collega(Apri& apri) {
    QObject::connect(&apri, &Apri::MostraOccupato, [this](const QString& t) {
      busyShown = true;
      busyText = t;
    });
    QObject::connect(&apri, &Apri::NascondiOccupato, [this] { busyShown = false; });
    QObject::connect(&apri, &Apri::Label_FileAperto, [this](const QString& t) { caption = t; });
    QObject::connect(&apri, &Apri::P_Filtro_Abilita, [this](bool on) { calls << (on ? "P_Filtro on" : "P_Filtro off"); });
    QObject::connect(&apri, &Apri::CifreSchedina, [this](const QString& t) { cifre = t; });
  }
};
