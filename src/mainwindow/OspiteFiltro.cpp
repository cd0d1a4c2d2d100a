#include "mainwindow/OspiteFiltro.h"

#include "controls/Bandiere.h"
#include "controls/Pulsantex.h"
#include "mainwindow/Form1.h"
#include "mainwindow/Schedina.h"
#include "platform/widgets/FlexGrid.h"
#include "prediction/board/MatchBoard.h"

#include <QLabel>
#include <QSignalBlocker>
#include <QTabWidget>

OspiteFiltro::OspiteFiltro(Form1& f) : f_(f) {
  QObject::connect(&board_, &BoardStore::cambiato, [this](int) { scriviGriglia(); });
  QObject::connect(&schedina_, &SchedinaStore::cambiato, [this](int) {
    f_.Inizializza_GrigliaGiocate(1, false);
    f_.PictureQuote->GridGiocate->setRedraw(true);
  });
}

BoardStore& OspiteFiltro::board() {
  FlexGrid* g = f_.MSFlexGrid1;
  std::vector<RigaBoard> righe;
  for (int r = 1; r < g->rows(); ++r) {
    RigaBoard riga;
    for (int c = 0; c < board_col::Colonne && c < g->cols(); ++c)
      riga.setCella(c, g->textMatrix(r, c));
    righe.push_back(std::move(riga));
  }
  const QSignalBlocker zitto(&board_);
  board_.replaceAll(std::move(righe));
  return board_;
}

void OspiteFiltro::scriviGriglia() {
  FlexGrid* g = f_.MSFlexGrid1;
  g->setRedraw(false);
  f_.Inizializza_Griglia(board_.size() + 1);
  for (int r = 0; r < board_.size(); ++r) {
    const RigaBoard& riga = board_.at(r);
    for (int c = 1; c < board_col::Colonne; ++c) g->setTextMatrix(r + 1, c, riga.cella(c));
    const std::pair<int, const QString*> bandiere[] = {{board_col::Casa, &riga.siglaCasa},
                                                       {board_col::Ospite, &riga.siglaOspite}};
    for (const auto& [c, sigla] : bandiere) {
      if (sigla->isEmpty()) continue;
      g->setCellPicture(r + 1, c, flagPicture(*sigla, 16));
      g->setCellPictureAlignment(r + 1, c, Qt::AlignLeft | Qt::AlignVCenter);
    }
  }
  g->setRedraw(true);
}

void OspiteFiltro::Abilita_Board(bool abilitato) { f_.MSFlexGrid1->setEnabled(abilitato); }

void OspiteFiltro::Mostra_Occupato(const QString& testo) {
  f_.PBarElab->Min();
  if (!testo.isEmpty()) f_.Label4->setText(testo);
  f_.PictureBar->show();
  f_.PictureBar->raise();
}

void OspiteFiltro::Avanzamento(int Max, int Valore) { f_.PBarElab->Avanzamento(Max, Valore); }
void OspiteFiltro::Nascondi_Occupato() { f_.PictureBar->hide(); }

void OspiteFiltro::SSActiveTabs1_Tab(int tab) {
  f_.SSActiveTabs1->setCurrentIndex(std::clamp(tab, 0, f_.SSActiveTabs1->count() - 1));
}

void OspiteFiltro::Rimuovi_Incontri() { ::Rimuovi_Incontri(); }
void OspiteFiltro::Set_NuovoProno(bool nuovo) { f_.NuovoProno() = nuovo; }
void OspiteFiltro::RigeneraGridSel() { f_.RigeneraGridSel(); }
void OspiteFiltro::RicalcolaQuote() { f_.RicalcolaQuote(); }
