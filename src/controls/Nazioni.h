// The nation and team picker with which matches are entered by hand: a grid of nations with
// their flags, the chosen nation's series, the teams of the chosen series, and a search box
// that finds a team by the beginning of its name and jumps to its nation and series. A press
// on a team raises `ClicSquadra`; the host puts the team on the board.
//
// Nations come from `nazioni` (velmopub.db), series and teams from `vfcalcio` (velmores.db).
#pragma once

#include "core/PredictionSession.h"
#include "platform/widgets/FlexGrid.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

#include <array>
#include <optional>

class Recordset;

// The search box's text after a key: `typed` is the character typed (empty for Backspace);
// nothing for Enter and Escape, which change nothing and search nothing. A second "," is
// refused, a "," may be followed by two characters at most, "%" is never taken.
std::optional<QString> nextSearchText(const QString& text, bool wholeSelected, const QString& typed,
                                      bool backspace, bool enterOrEscape = false);

// The number of a grid cell as the hosts know it: the column's digits, then the row's.
int cellNumber(int row, int col);

// `LIKE` pattern matching the names that begin with `prefix` ("%", "_" and "\" taken
// literally; the statement says ESCAPE '\').
QString likePrefix(const QString& prefix);

// Lays out a grid of nations (rows × cols cells colWidth twips wide, 345 high, white with
// black "Arial" 8, growing by whole rows and scrolling when the nations need more) and places
// the nations of `rs` row by row, 8 blanks and the `nameField` text in a cell, with the
// 24-pixel flag (or "noflag") at its left edge. With `skipFailures` a failing step is passed
// over; otherwise it ends the fill with the error. The grid draws again either way.
void fillNationsGrid(FlexGrid& g, const QString& sql, int rows, int cols, int colWidth,
                     const QString& nameField, bool skipFailures);
// Every cell of a grid back to plain (Colore_Testo_Sel, black, not bold), and one cell chosen
// (Colore_Quota_Sel, Colore_Testo_Sel, bold).
void unpaintGrid(FlexGrid& g);
void paintChosenCell(FlexGrid& g, int row, int col);

class Nazioni : public QWidget {
  Q_OBJECT

 public:
  // Picking a team for a manual match turns `session`'s strengths to `vfcalcio`.
  explicit Nazioni(QWidget* parent = nullptr,
                   PredictionSession& session = PredictionSession::shared());

  QString Nazione_Scelta;  // always the stored (Italian) name
  QString Serie_Scelta;
  int Tot_Nazioni = 0;
  int Naz_Pagina = 0;
  int Idnaz = 0;
  int Cur_Sel = 0;
  int contax = 0;

  QString Squadra_Scelta() const { return squadraScelta_; }
  void setSquadra_Scelta(const QString& Sq) { squadraScelta_ = Sq; }

  void Inizializza_Grid_Squ();
  // The host's entry point: the nations, no team, all states 1, and the search for "NAPOLI"
  // in "ITALIA".
  void Inizializza_Nazioni();
  void Inizializza_Internazionali();
  void InizializzaGridNazioni();
  void InizializzaGridInternazionali();
  void InizializzaGridSquadre(const QString& Nazione, const QString& Idcampionato, const QString& Serie);
  void Set_Stato(int pIdnaz, int id, int Stato);
  void Set_StatobyTxt(const QString& Testo, int Idnaz, int Stato);
  int Get_Stato(int pIdnaz, int id) const;
  // The team search: the first team whose name begins with `Squadra` (in nation `xNAZIONE`
  // when given) of a listed nation decides the nation and series shown.
  void SimulaCliccaNazione(const QString& Squadra, const QString& xNAZIONE);
  QString Squadra(int id) const;

  QLineEdit* TextCercaSq() const { return textCercaSq_; }
  QComboBox* ComboSerie() const { return comboSerie_; }
  FlexGrid* GridSqu() const { return gridSqu_; }
  FlexGrid* MSFlexGrid1() const { return gridNaz_; }
  QPushButton* Command1() const { return command1_; }
  QPushButton* Command2() const { return command2_; }

 signals:
  // Arguments by reference, as the hosts' handlers may change `Nazione` and `Serie` (the
  // picker's own variables); connect directly.
  void ClicSquadra(int& id, QString& Nazione, QString& Serie, QString& Squadra, QString& IDcamp,
                   QString& IDsquadra, bool& Stato);
  void MouseMoveSquadra(int& id, QString& Nazione, QString& Serie, QString& Squadra);  // never raised
  void ClicSerie(int& id, QString& Nazione, QString& Serie, int& Idnaz);              // never raised

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  PredictionSession& session_;

  void fillSeries(Recordset& rs);
  void selectSeries(int index);
  void nationPressed();
  void teamPressed();
  void searchKey(const QString& typed, bool backspace);

  QLineEdit* textCercaSq_;
  QComboBox* comboSerie_;
  FlexGrid* gridSqu_;
  FlexGrid* gridNaz_;
  QPushButton* command1_;
  QPushButton* command2_;
  QString squadraScelta_;
  std::array<std::array<qint16, 101>, 101> stati_{};
};
