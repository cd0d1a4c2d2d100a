// A stand-in for the main window: the board and the slip as stores, and a record of the calls.
#pragma once

#include "archive/widgets/ArchivioHost.h"
#include "core/Globals.h"

#include <QStringList>

struct TestHost : ArchivioHost {
  BoardStore tavola;
  SchedinaStore giocate;
  QStringList calls;
  QString caption;
  bool occupato = false;
  bool boardAbilitato = true;

  BoardStore& board() override { return tavola; }
  SchedinaStore& schedina() override { return giocate; }
  void Inizio_Caricamento(const QString& testo) override {
    calls << "Inizio:" + testo;
    occupato = true;
    boardAbilitato = false;
  }
  void Fine_Caricamento() override {
    calls << "Fine";
    occupato = false;
    boardAbilitato = true;
  }
  void Label_FileAperto(const QString& t) override { caption = t; }
  void TipoProno_Salvato() override { calls << "TipoProno_Salvato"; }
  void Set_Riga_Sel(int) override {}
  void Set_NuovoProno(bool n) override { calls << (n ? "NuovoProno" : "NonNuovoProno"); }
  void Azzera_Totali_Schedina() override { calls << "Azzera"; }
  void Resiza1() override {}
  void Ricolora_Sel_Quote() override { calls << "Ricolora"; }
  void RigeneraGridSel() override { calls << "Rigenera"; }
  void RicalcolaQuote() override { calls << "Ricalcola"; }
  void Mostra_Schedina() override { calls << "Mostra_Schedina"; }
  void Seleziona_Riga() override { calls << "Seleziona_Riga"; }
  // The board copy empties the sheet's note, as the filter panel's copy does.
  void FF_Salva_Dati_Memory() override {
    calls << "FF_Salva";
    Note_Prono.clear();
  }
  void FF_Svuota_Filtro_Corrente() override { calls << "FF_Svuota"; }
  void Chiudi_Pannello_Apri() override { calls << "Chiudi"; }
  void Archivio_Salvato() override { calls << "Archivio_Salvato"; }
};
