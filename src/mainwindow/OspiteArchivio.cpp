/*
 * Lets the archive code and the command-line reader act on the main window by reaching straight
 * into its public controls: the board and slip stores, the board grid, the busy bar, the open-file
 * caption, the filter panel and the open panel. Inizio_Caricamento and Fine_Caricamento bracket a
 * load. The first disables the grid and shows the bar. The second enables the grid, turns drawing
 * back on in both grids and hides the bar. Apri_Prono_File opens a file only through the archive
 * page.
 */
#include "mainwindow/OspiteArchivio.h"

#include "archive/widgets/ArchivioPronostici.h"
#include "controls/Pannelli.h"
#include "filters/panel/FiltroDati.h"
#include "controls/Pulsantex.h"
#include "mainwindow/Schedina.h"
#include "platform/widgets/FlexGrid.h"
#include "prediction/board/MatchBoard.h"
#include "schedules/Apri.h"

#include <QCoreApplication>
#include <QLabel>

BoardStore& OspiteArchivio::board() { return f_.Board->store(); }
SchedinaStore& OspiteArchivio::schedina() { return f_.PictureQuote->store(); }

// An opened prediction is the filter's new unfiltered board; its old conditions are dropped.
void OspiteArchivio::FF_Salva_Dati_Memory() { f_.FiltroDati1->FF_Salva_Dati_Memory(); }
void OspiteArchivio::FF_Svuota_Filtro_Corrente() { f_.FiltroDati1->FF_Svuota_Filtro_Corrente(); }

void OspiteArchivio::Inizio_Caricamento(const QString& testo) {
  // Lets pending events run before the grid is disabled.
  QCoreApplication::processEvents();
  f_.MSFlexGrid1->setEnabled(false);
  f_.PBarElab->Min();
  f_.Label4->setText(testo);
  f_.PictureBar->show();
  f_.PictureBar->raise();
  // Paints the bar and its text before the load holds the event loop.
  QCoreApplication::processEvents();
}

void OspiteArchivio::Fine_Caricamento() {
  f_.MSFlexGrid1->setEnabled(true);
  // Drawing is switched on in both grids whatever state the load left it in, so the reloaded rows
  // appear.
  f_.MSFlexGrid1->setRedraw(true);
  f_.PictureQuote->GridGiocate->setRedraw(true);
  f_.PictureBar->hide();
}

void OspiteArchivio::Label_FileAperto(const QString& testo) { f_.Label_FileAperto->setText(testo); }

void OspiteArchivio::TipoProno_Salvato() {
  f_.Board->setTipoProno(QStringLiteral("B-TIPO-PRONO2"), QStringLiteral("0"));
}

void OspiteArchivio::Set_Riga_Sel(int riga) { f_.Board->Riga_Sel = riga; }
void OspiteArchivio::Set_NuovoProno(bool nuovo) { f_.Board->NuovoProno = nuovo; }

void OspiteArchivio::Azzera_Totali_Schedina() {
  Schedina* q = f_.PictureQuote;
  for (QLabel* l : {q->Label8, q->Label6, q->LabelQuoTot, q->LabelQuoSel})
    l->setText(QStringLiteral("-"));
}

void OspiteArchivio::Mostra_Schedina() {
  // Only a slip tagged exactly "CHIUSO" is slid into view and recalculated; an open slip, or one
  // in any other state, keeps its totals.
  if (panelTag(f_.PictureQuote) != QLatin1String("CHIUSO")) return;
  Scorri_Pannello(f_.PictureQuote, 0, 0);
  f_.RicalcolaQuote();
}

void OspiteArchivio::Chiudi_Pannello_Apri() {
  Apri_Chiudi_Pannello(f_.Apri1, QStringLiteral("SOTTO"));
}

void OspiteArchivio::Archivio_Salvato() {
  f_.Apri1->CaricaAlberoArchivio();
  f_.Apri1->Carica_Palinsesti();
}

bool OspiteArchivio::Apri_Prono_File(const QString& percorso) {
  // Without an archive page nothing is read, and the result is false.
  return f_.Archivio && f_.Archivio->Apri_Prono_File(percorso);
}
