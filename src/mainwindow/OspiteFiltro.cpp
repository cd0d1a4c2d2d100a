#include "mainwindow/OspiteFiltro.h"

#include "controls/Pulsantex.h"
#include "mainwindow/Form1.h"
#include "mainwindow/Schedina.h"
#include "platform/widgets/FlexGrid.h"
#include "prediction/board/MatchBoard.h"

#include <QLabel>
#include <QTabWidget>

OspiteFiltro::OspiteFiltro(Form1& f) : f_(f) {}

BoardStore& OspiteFiltro::board() { return f_.Board->store(); }
SchedinaStore& OspiteFiltro::schedina() { return f_.PictureQuote->store(); }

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
  // Tabs count from 1, as the strip numbers them: tab 1 is the prediction note.
  f_.SSActiveTabs1->setCurrentIndex(std::clamp(tab - 1, 0, f_.SSActiveTabs1->count() - 1));
}

void OspiteFiltro::Rimuovi_Incontri() { ::Rimuovi_Incontri(); }
void OspiteFiltro::Set_NuovoProno(bool nuovo) { f_.NuovoProno() = nuovo; }
// The matrix is rebuilt with the board's drawing off; the refilled board is drawn again.
void OspiteFiltro::RigeneraGridSel() {
  f_.RigeneraGridSel();
  f_.MSFlexGrid1->setRedraw(true);
}
void OspiteFiltro::RicalcolaQuote() { f_.RicalcolaQuote(); }
