// A stand-in for the main window's board while the panel is tested alone: a 29-column grid with
// the board operations the panel calls, written from what those operations do (rebuild with n
// rows and their numbers, empty, first free row, team search, selection of the first row, and
// the prediction pass through the shared engine), and a record of the other services' calls.
#pragma once

#include "core/Globals.h"
#include "platform/widgets/FlexGrid.h"
#include "prediction/cls_PronosticiEngine.h"
#include "schedules/Apri.h"

#include <QStringList>

struct TestBoard {
  FlexGrid grid;
  QStringList calls;        // services called, in order
  QString caption;          // Label_FileAperto
  QString cifre;            // the bet-slip figures
  bool busyShown = false;
  QString busyText;
  int rigaSel = -1;
  bool nuovoProno = true;
  int matrice = -1;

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

  void collega(Apri& apri) {
    ApriServizi& s = apri.servizi;
    s.MSFlexGrid1 = &grid;
    s.Inizializza_Griglia = [this](int n) { inizializza(n); };
    s.SvuotaGriglia = [this] {
      calls << "SvuotaGriglia";
      grid.setRows(1);
      inizializza(21);
      caption.clear();
    };
    s.Elabora = [this] {
      calls << "Elabora";
      elabora();
    };
    s.Seleziona_Riga = [this] {
      calls << "Seleziona_Riga";
      rigaSel = 1;
    };
    s.Resiza1 = [this] { calls << "Resiza1"; };
    s.Font_Griglia = [] {};
    s.Riga_Libera = [this] { return rigaLibera(); };
    s.Cerca_sq = [this](QString& nome, bool, const QString&) { return cercaSq(nome); };
    s.Set_Riga_Sel = [this](int r) { rigaSel = r; };
    s.Set_Riga01234_Sel = [](int) {};
    s.Set_NuovoProno = [this](bool v) { nuovoProno = v; };
    s.Ricrea_Matrice_Sel_Quote = [this](int n) { matrice = n; };
    s.TipoProno_Standard = [this] { calls << "TipoProno_Standard"; };
    s.MostraOccupato = [this](const QString& t) {
      busyShown = true;
      busyText = t;
    };
    s.NascondiOccupato = [this] { busyShown = false; };
    s.Label_FileAperto = [this](const QString& t) { caption = t; };
    s.P_Filtro_Abilita = [this](bool on) { calls << (on ? "P_Filtro on" : "P_Filtro off"); };
    s.Rimuovi_Incontri = [this] { calls << "Rimuovi_Incontri"; };
    s.ChiudiPannello = [this] { calls << "ChiudiPannello"; };
    s.Inizializza_GrigliaGiocate = [this](int, bool) { calls << "Inizializza_GrigliaGiocate"; };
    s.CifreSchedina = [this](const QString& t) { cifre = t; };
    s.FF_Salva_Dati_Memory = [this] {
      calls << "FF_Salva_Dati_Memory";
      busyShown = busyShown && !grid.textMatrix(1, 1).trimmed().isEmpty() ? false : busyShown;
    };
    s.FF_Svuota_Filtro_Corrente = [this] { calls << "FF_Svuota_Filtro_Corrente"; };
  }
};
