// The archive page of the open panel (`Apri.PicTab(2)`): the tree of the years and months that
// hold saved predictions with its delete button, the grid of the predictions of the chosen
// period (a bin in the first column deletes one), and behind the panel's two buttons the opening
// of the selected predictions and the reading of a saved prediction file onto the board and the
// slip. A plain press selects one prediction, CTRL adds more.
//
// The page's controls are made on the panel's page beside the panel's own buttons; the page
// reaches the board and the slip through its host.
#pragma once

#include "archive/FilePronostico.h"
#include "archive/Salvati.h"

#include <QList>
#include <QObject>
#include <QSet>
#include <QString>

class ArchivioHost;
class FlexGrid;
class Pulsantex;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;

class ArchivioPronostici : public QObject {
  Q_OBJECT

 public:
  // `pagina` is the panel's archive page; `apriPref` and `apriFile` its open and open-file
  // buttons.
  ArchivioPronostici(ArchivioHost& host, QWidget* pagina, Pulsantex* apriPref, Pulsantex* apriFile);

  // Rebuilds the tree, selects the most recent month and fills the grid for it.
  void CaricaAlberoArchivio();
  // Fills the grid for the tree's selected node; the selection is cleared.
  void Inizializza_Griglia_Apri();
  // Reads a saved prediction file onto the board and the slip (an empty path asks for one);
  // false when the dialog was cancelled, the file was refused, it was cut short and not loaded,
  // or the user stopped the read: then the board and the slip are as they were.
  bool Apri_Prono_File(const QString& NomeFileVMG);

  // Handlers, public so that tests reach them as the controls' events do.
  void TreeView1_NodeClick();
  void MSFlexGrid1_MouseDown(int riga, int colonna, bool ctrl);
  void Command1_Click();
  void P_Apri_Pref_Click();
  void P_ApriFile_Click();

  // The predictions selected for opening, in the order they were pressed.
  const QList<ChiavePronostico>& Selezione() const { return selezione_; }
  // The prediction of a grid row (from 1).
  ChiavePronostico Chiave_Riga(int riga) const { return voci_.at(riga - 1).chiave; }
  int Riga_Corrente() const { return rigaCorrente_; }

  QTreeWidget* TreeView1 = nullptr;
  QPushButton* Command1 = nullptr;
  FlexGrid* MSFlexGrid1 = nullptr;

 private:
  void didascaliaElimina();
  void Elimina_Pronostico();
  void Apri_Prono();
  void dipingi(int riga, bool selezionata);
  // Puts read rows on the board and the slip: the common part of the two loaders.
  void carica(std::vector<RigaBoard> board, std::vector<RigaSchedina> schedina);
  static QString nomeMese(int mese);

  ArchivioHost& host_;
  QWidget* pagina_;
  QList<VoceArchivio> voci_;  // the grid's predictions, row r at r - 1
  QList<ChiavePronostico> selezione_;
  QSet<int> dipinte_;  // rows painted as selected
  int rigaCorrente_ = 0;
};
