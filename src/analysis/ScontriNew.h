// `ScontriNew`: the indirect comparison panel of the analysis tabs. The left half sets the two
// teams of the selected match side by side through their common opponents (names, strengths,
// the grid of results with their marks, and the 1X2 estimate drawn from them); a click on a
// row of the grid fills the right half with the detail of that opponent: three strength bar
// charts, a revised estimate with its commentary, and the common matches below.
#pragma once

#include "analysis/ConfrontoIndiretto.h"
#include "platform/widgets/FilledPanel.h"

#include <QLabel>
#include <QPixmap>
#include <QWidget>

class FlexGrid;
class GraficoDiretti;

class ScontriNew : public FilledPanel {
  Q_OBJECT

 public:
  explicit ScontriNew(QWidget* parent = nullptr);

  // Recomputes and redraws the left half for the two team keys and clears the detail. Errors of
  // the database go back to the caller; what was already written stays.
  void ElaboraScontri(const QString& idsp1, const QString& idsp2);
  // The comparison grid's layout, headers and fonts.
  void Inizializza_Griglia_Scontri();
  // The detail of data row `RigaX` of the comparison grid: new percentages and commentary.
  void ElaboraScontriDettaglio(int RigaX);
  // The played matches of either team against the opponent `IdSqCom` (`Tipo` 2: both teams).
  void Inizializza_Griglia_Incontri_Comuni(const QString& idsp1, const QString& idsp2, const QString& IdSqCom,
                                           int Tipo = 2);
  // Nothing calls it and it does nothing.
  void cccc() {}

  // The marks of the result cells, 20 × 13 pixels on a transparent background: a green
  // triangle pointing up (win), an orange rectangle (draw), a red disc (loss).
  static QPixmap Pic_VI();
  static QPixmap Pic_PA();
  static QPixmap Pic_PE();
  static QPixmap marca(confronto::Segno segno);

  // The grid's `Tag`: the data row the detail last highlighted ("1" at design).
  QString MSFlexGrid1Tag = QStringLiteral("1");

  // Left half.
  QWidget* Picture1 = nullptr;
  QLabel *Label3 = nullptr, *Label4 = nullptr, *Label5 = nullptr, *Label7 = nullptr, *Label8 = nullptr,
         *Label9 = nullptr;
  QLabel *LabelSq1VF = nullptr, *LabelSq2VF = nullptr;
  QLabel *Label1 = nullptr, *Labelx = nullptr, *Label2 = nullptr;
  FlexGrid* MSFlexGrid1 = nullptr;
  // Right half.
  QWidget* Picture5 = nullptr;
  QLabel* Label6 = nullptr;
  QLabel *Label1d = nullptr, *LabelXd = nullptr, *Label2d = nullptr;
  GraficoDiretti *GraficoDiretti1 = nullptr, *GraficoDiretti2 = nullptr, *GraficoDiretti3 = nullptr;
  QLabel* LabelCommScontri = nullptr;
  FlexGrid* MSFlexGrid2 = nullptr;

 private:
  void MSFlexGrid1_MouseDown();
  void MSFlexGrid1_SelChange();
  void dipingiRiga(int riga, const QColor& sfondo, const QColor& testo);
};
