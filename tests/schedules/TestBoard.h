// A stand-in for the main window while the panel is tested alone: a board store shown in a
// 29-column grid, with the board operations the panel calls, written from what those operations
// do (rebuild with n rows and their numbers, empty, first free row, team search, selection of the
// first row, and the prediction pass through the shared engine), and a record of the other calls
// and notices.
#pragma once

#include "controls/Bandiere.h"
#include "core/Globals.h"
#include "platform/Database.h"
#include "platform/widgets/FlexGrid.h"
#include "prediction/cls_PronosticiEngine.h"
#include "schedules/Apri.h"

#include <QStringList>

#include <optional>

struct TestBoard : ApriHost {
  BoardStore store;
  FlexGrid grid;            // the view: every change of the store repaints it whole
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
    QObject::connect(&store, &BoardStore::cambiato, [this](int) { mostra(); });
    inizializza(21);
  }

  void mostra() {
    grid.setRows(store.size() + 1);
    if (grid.rows() > 1) grid.setFixedRows(1);
    for (int r = 1; r < grid.rows(); ++r) {
      const RigaBoard& x = store.at(r - 1);
      for (int c = 0; c < 29; ++c) grid.setTextMatrix(r, c, x.cella(c));
      grid.setCellPicture(
          r, 1,
          x.casa.isEmpty() || x.siglaCasa.isEmpty() ? QPixmap() : flagPicture(x.siglaCasa, 16));
      grid.setCellPicture(r, 2,
                          x.ospite.isEmpty() || x.siglaOspite.isEmpty()
                              ? QPixmap()
                              : flagPicture(x.siglaOspite, 16));
    }
  }

  // One cell of board row r, written into the store.
  void put(int r, int c, const QString& text) {
    store.modifica(r - 1, [&](RigaBoard& x) { x.setCella(c, text); });
  }

  void inizializza(int n) {
    std::vector<RigaBoard> righe(size_t(std::max(0, n - 1)));
    for (size_t i = 0; i < righe.size(); ++i) righe[i].numero = QString::number(i + 1);
    store.replaceAll(std::move(righe));
    grid.setRedraw(true);
  }

  void elabora() {
    auto& engine = cls_PronosticiEngine::shared();
    for (int i = 0; i < store.size(); ++i) {
      std::array<QString, kNumPrevisioni> p;
      const RigaBoard& x = store.at(i);
      if (x.haSquadre()) {
        engine.ElaboraPronostico(x.idCampionato + "-" + x.idCasa,
                                 x.idCampionato + "-" + x.idOspite);
        if (engine.P_Uno() == "0" && engine.P_Ics() == "0" && engine.P_Due() == "0") {
          p.fill("-");
        } else {
          p = {engine.P_Uno(),         engine.P_Ics(),        engine.P_Due(),
               engine.P_Tripla(),      engine.P_Doppia(),     engine.P_Fissa(),
               engine.p_Under() + "%", engine.p_Over() + "%", engine.P_SiGol() + "%",
               engine.P_Nogol() + "%"};
        }
      }
      store.modifica(i, [&](RigaBoard& r) { r.previsioni = p; });
    }
    grid.setRedraw(true);
  }

  QString cercaSq(QString& nome) {
    nome = nome.trimmed();
    if (nome.isEmpty()) return "-1";
    for (int i = 0; i < store.size(); ++i) {
      if (store.at(i).casa == nome.toUpper()) return "1|" + QString::number(i + 1);
      if (store.at(i).ospite == nome.toUpper()) return "2|" + QString::number(i + 1);
    }
    return "-1";
  }

  int rigaLibera() {
    for (int i = 0; i < store.size(); ++i)
      if (!store.at(i).haSquadre()) return i + 1;
    store.resize(store.size() + 1);
    grid.setTopRow(grid.rows() - 1);
    grid.setRedraw(true);
    return store.size();
  }

  // --- the host ---
  BoardStore& board() override { return store; }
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
    busyShown = busyShown && store.riga(1) && !store.riga(1)->casa.isEmpty() ? false : busyShown;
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
