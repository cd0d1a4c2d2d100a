// The championship statistics window `Form2` ("Statistiche Campionato"): above, the grid of
// every championship with its outcome shares (or counts), restricted to up to three nations
// with "Confronta"; below, three tabs for the championship pressed in it: its standings, its
// fixtures by month and by team, and the outcome shares of each of its teams. A header press
// sorts either grid by that column, ascending and descending in turn.
#pragma once

#include <QString>
#include <QWidget>

class FlexGrid;
class PBar;
class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTabWidget;
class Tabellone;
class WindowActivation;

class Form2 : public QWidget {
  Q_OBJECT

 public:
  explicit Form2(QWidget* parent = nullptr);
  ~Form2() override;

  // --- window state ----------------------------------------------------------------------------
  QString Naz_Sce, Ser_Sce;  // the chosen championship (Italian nation name, series)
  bool Ord_Desc = false;     // the direction of the next header sort, both grids
  int Riga_Evid_Naz = 0;     // highlighted row of GridNaz, 0 none
  int Riga_Evid_Sq = 0;      // highlighted row of GridStatSq, 0 none
  QString Tag;               // "ZZ" once the first activation filled both grids

  // --- procedures -------------------------------------------------------------------------------
  void Form_Activate();
  void Sort_Colonna(FlexGrid* QualeGrid, int XCol, const QString& AscDesc);
  void Inizializza_GridNaz(QString Naz1, QString Naz2, QString Naz3);
  void Inizializza_GridStatSq(int Tipo012);
  void Inizializza_Calendario(const QString& Nazione, const QString& Serie);
  void Inizializza_Squadre_Cal(const QString& Serie, const QString& Nazione);
  void Apri_Calendario();
  void ApriCaleSquadra(const QString& Sq);

  // --- handlers ---------------------------------------------------------------------------------
  void Check1_Click();
  void Check2_Click();
  void Check3_Click();
  void Check4_Click();
  void Combo1_Click(int Index);
  void Command1_Click();
  void GridNaz_MouseDown(int riga, int colonna);
  void GridNaz_MouseUp(int riga);
  void GridNaz_SelChange();
  void SSActiveTabs1_TabClick(int tab);  // 1, 2 or 3
  void Option1_Click(int Index);
  void GridStatSq_MouseDown(int riga, int colonna);
  void List1_Click();
  void List2_Click();

  // The window's outer height in twips (the frame included), and setting it.
  int Height() const;
  void setHeight(int twipsAltezza);
  bool riempiendo() const { return riempimenti_ > 0; }

  // --- controls ---------------------------------------------------------------------------------
  QCheckBox* Check1 = nullptr;
  QCheckBox* Check2 = nullptr;
  QCheckBox* Check3 = nullptr;
  QCheckBox* Check4 = nullptr;
  QComboBox* Combo1[3] = {};
  QPushButton* Command1 = nullptr;
  FlexGrid* GridNaz = nullptr;
  QWidget* Shape1 = nullptr;
  QWidget* Picture2 = nullptr;
  PBar* PBar1 = nullptr;
  QLabel* Label4 = nullptr;
  QTabWidget* SSActiveTabs1 = nullptr;
  Tabellone* Tabellone1 = nullptr;
  QListWidget* List1 = nullptr;
  QListWidget* List2 = nullptr;
  QWidget* Line1 = nullptr;
  FlexGrid* MSFlexGrid1 = nullptr;
  QRadioButton* Option1[3] = {};
  QLabel* Label1 = nullptr;
  FlexGrid* GridStatSq = nullptr;

 protected:
  void resizeEvent(QResizeEvent* e) override;

 private:
  void costruisci();
  void Form_Load();
  void Form_Resize();
  void riempiGrigliaIncontri(class Recordset& rs, bool vistaSquadra, const QString& Sq, const QString& primaRiga);
  void aspettoDatiSq(int riga);

  QString evidNaz1_, evidNaz2_, evidSq1_, evidSq2_;  // texts of columns 1 and 2 of the highlighted rows
  int generazione_ = 0;   // a newer championship-grid fill ends the one it interrupted
  int riempimenti_ = 0;
  int altezza_ = 0;
  int altezzaGriglia_ = 2170;  // twips         // the outer height in twips, exact while the pixels agree with it
  bool selezionando_ = false;
  WindowActivation* attivazione_ = nullptr;
};
