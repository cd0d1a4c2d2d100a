// The match board of the main window: the 29-column grid `MSFlexGrid1`, one row per match
// (`Riga_Griglia`: number, home and away team with flags, day and time, ten prediction
// columns, ten odds columns, then hidden storage: an empty column, the schedule reference
// `pali`, championship id, home id, away id), with the frame behind it and its captions, the
// busy panel of long operations, the odds editor, the calculation-mode switch, the paging
// buttons and the odds-mode option buttons.
//
// The widget is the frame `PicDietroGrid`; the main window places the mode switch
// (`Pic_TipoProno`) and the lower button bar (`PicMenuSotto`, which holds the option buttons
// and the paging buttons, with room for the window's own picture buttons) wherever its layout
// wants them. Everything the board asks of the bet slip, the filter and the open panel goes
// through its host (`BoardHost`); what it only tells, it says through its signals.
#pragma once

#include "core/BoardStore.h"
#include "core/PredictionInputsMark.h"
#include "prediction/board/BoardHost.h"
#include "prediction/cls_PronosticiEngine.h"

#include <QLineEdit>
#include <QPointer>
#include <QWidget>

#include <optional>

class BoardChanges;
class CBalloonToolTip;
class FlexGrid;
class PBar;
class QLabel;
class QPushButton;
class QRadioButton;


// Whether an odds cell's text can carry a bet: a number above 1. An odd of 1 or less (an odd
// typed as 0, say) would only cut the bet's win and wipe the multiple, so it never enters the slip.
bool Quota_Giocabile(const QString& testo);

// The in-place odds editor: a one-line box that never inserts a character by itself; the board
// builds its text from each key.
class OddsEditor : public QLineEdit {
  Q_OBJECT
 public:
  using QLineEdit::QLineEdit;
 signals:
  void KeyDown(int KeyCode, bool& consumed);
  void KeyPress(int KeyAscii);
 protected:
  void keyPressEvent(QKeyEvent* e) override;
};

class MatchBoard : public QWidget {
  Q_OBJECT

 public:
  // The prediction pass runs on `engine`; the mode switch writes that engine's session.
  explicit MatchBoard(BoardHost& host, QWidget* parent = nullptr,
                      cls_PronosticiEngine& engine = cls_PronosticiEngine::shared());
  ~MatchBoard() override;

  // The matches on the board; the grid `MSFlexGrid1` is their view (grid row r is store row r-1)
  // and is repainted from it on every change.
  BoardStore& store() { return store_; }
  const BoardStore& store() const { return store_; }

  // --- controls -------------------------------------------------------------------------
  QWidget* PicDietroGrid = nullptr;  // the frame behind the board, with the column-group bands
  FlexGrid* MSFlexGrid1 = nullptr;
  QLabel* Label13 = nullptr;  // "INCONTRI" band over columns 0-3
  QLabel* Label12 = nullptr;  // "ELABORAZIONI" band over columns 4-13
  QLabel* Label10 = nullptr;  // "QUOTE" band over columns 14-23
  QPushButton* Command1 = nullptr;  // "S": empties the board
  QPushButton* Command4 = nullptr;  // clears every odds selection
  QWidget* PictureBar = nullptr;    // busy panel over the board
  PBar* PBarElab = nullptr;
  QLabel* Label4 = nullptr;
  OddsEditor* Text_Edit = nullptr;
  QLabel* Picdelete = nullptr;
  QLabel* Pic_TipoProno = nullptr;  // the calculation-mode switch
  QLabel* Label_Elab[2] = {nullptr, nullptr};
  QWidget* PicMenuSotto = nullptr;  // lower button bar
  QRadioButton* Option1[2] = {nullptr, nullptr};
  QLabel* Pic_pag_giu = nullptr;
  QLabel* Pic_pag_su = nullptr;
  CBalloonToolTip* TT1 = nullptr;

  // --- public fields --------------------------------------------------------------------
  int Pub_ColSq1 = 1;
  int Pub_ColSq2 = 2;
  int Riga_Sel = 0;        // the selected row, 0 when none
  bool NuovoProno = true;  // set False by every loader; nothing depends on it
  int GridMod = 0;         // 1 edit mode (a click on an odd edits it), 0 select mode
  QString SqSel;           // home team of the selected row, trimmed
  int X_Row = 0, X_Col = 0;        // the cell under the pointer
  int Row_Down = 0, Col_Down = 0;  // the last clicked match cell; the editor's cell
  int Riga_Cliccata = 0;           // the row of the last click, 0 for the header
  int Riga01234_Sel = 0;
  int MaxR = 0;  // the rows Formatta_Righe_Su_Apri laid out

  // --- layout and formatting --------------------------------------------------------------
  // Rebuilds the board empty with Num_Righe rows (the header included).
  void Inizializza_Griglia(int Num_Righe);
  void Font_Griglia();
  // Sets the number of rows (at least 2, written back) and formats the last one as a new row.
  void Formatta_Righe(int& Num_Righe);
  // Num_Righe rows, recorded in MaxR, each row 300 twips high with the head-to-head picture in
  // column 0 ("ICOSTAT" in column 1 is no picture of the program: none); scrolled to the last.
  void Formatta_Righe_Su_Apri(int Num_Righe);
  // The board rebuilt with Num_Righe matches from texts: array[i][c] is column c (1 to 28) of
  // match i + 1 (column 0 of each list unused); both team cells get the flag of the home team's
  // nation (columns 26 and 27 its key). Shows the busy panel while it copies; nothing selected.
  void Inizializza_Griglia_Array(int Num_Righe, const QList<QStringList>& array);

  // --- filling, search, sort, paging -------------------------------------------------------
  void SvuotaGriglia();
  int Riga_Libera();
  int Col_Libera();
  // "row|col" of the first team cell showing the name, "-1" when none; trims the name.
  QString Cerca_sq(QString& Nome_Squadra, bool Sovrascrivi, const QString& Rewrite_Str);
  // The first row of a grid (the board or the slip) whose team cell shows the name, or "-1".
  static QString Cerca_sq_Riga(FlexGrid* QualeGrid, QString& Nome_Squadra);
  void Sort_Colonna(int XCol, const QString& AscDesc);
  // The row whose column 0 holds that number, -1 when none; a number column that cannot be
  // read before the match raises std::invalid_argument.
  int Get_Row_Sel(const QString& NumRiga);
  void Seleziona_Riga();
  void Grid1_Pag_GIU();
  void Grid1_Pag_SU();
  Q_INVOKABLE void MouseWheel(int MouseKeys, int Rotation, int Xpos, int Ypos);
  void Resiza1();
  // Rebuilds Matrice_Sel_Quote from the colours of the odds cells; leaves redrawing off.
  void RigeneraGridSel();
  void Command1_Click();
  void Command4_Click();
  // Kept for the windows that call them before their own work; the board has nothing left
  // to hide or restore there.
  void NascondiOpzioniElabora() {}
  void Ripristina_Array_Originale() {}
  void Tipo_Prono_Show(bool Visibile) { Q_UNUSED(Visibile); }

  // --- prediction pass ---------------------------------------------------------------------
  // Predicts the rows whose prediction is not current: every row when the session's choices,
  // the engine's date flag or the files it reads changed since the last pass, else only the
  // rows edited, added or moved since. The result is that of predicting every row.
  void Elabora();
  bool elaborando() const { return elaborando_; }

  // --- mouse and editor --------------------------------------------------------------------
  void MSFlexGrid1_MouseDown();
  void MSFlexGrid1_MouseMove();
  void MSFlexGrid1_DblClick();
  void Option1_Click(int Index);
  void apriEditor(int r, int c);

  // --- manual entry --------------------------------------------------------------------------
  // The team picker's ClicSquadra: `Nazione` is the picker's chosen nation, `Squadra` its
  // chosen team.
  void Nazioni1_ClicSquadra(int& id, QString& Nazione, QString& Serie, QString& Squadra,
                            QString& IDcamp, QString& IDsquadra, bool& Stato);
  void Picdelete_Click();  // removes the team of cell (X_Row, X_Col) after a confirmation
  QString ScegliIdCampionato(const QString& Idsq1, const QString& Idsq2);

  // --- calculation-mode switch ----------------------------------------------------------------
  void Label_Elab_MouseDown(int Index);
  void Pic_TipoProno_MouseDown(int X);  // X in twips
  // Shows one of "B-TIPO-PRONO0/1/2" with its Tag ("0" or "1"), as the loaders do.
  void setTipoProno(const QString& picture, const QString& tag);
  QString tipoPronoPicture() const { return tipoPronoPicture_; }
  QString tipoPronoTag() const;

 signals:
  // The analysis tabs to the selected match: its two team keys and team ids.
  void Carica_Tab(const QString& Idspecial1, const QString& Idspecial2, const QString& IDsqx1,
                  const QString& IDsqx2);
  // Team captions over the form charts of the analysis tabs (home, away as the board shows them).
  void Label30(const QString& casa, const QString& ospite);
  void Label_FileAperto(const QString& testo);  // caption of what the board holds
  // The three picture buttons under the board (team picker, filter, slip) to be shown released.
  void Rilascia_Pulsanti();
  // The wheel turned: the window's other grids (the slip, the form-analysis grid) may page.
  void MouseWheel_Altre(int MouseKeys, int Rotation, int Xpos, int Ypos);
  // The team picker off while the prediction pass runs, on again afterwards.
  void Abilita_Picker(bool abilitato);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* e) override;

 private:
  // The board's fonts (and its hidden columns' colour) on grid rows da..a.
  void formattaRighe(int da, int a);

  BoardHost& host_;
  cls_PronosticiEngine& engine_;
  BoardStore store_;
  int dipinta_ = 0;  // the grid row painted as the selected match, 0 none
  bool impostando_ = false;  // the grid is being laid out again: its rows are not the store's
  // Get_Row_Sel's reading of the row numbers, for one version of the board.
  struct NumeriRighe {
    quint64 versione = 0;
    int righe = -1;
    QHash<int, int> prima;    // number -> first row showing it, above primaNonNumero
    int primaNonNumero = -1;  // the first row without a number it can read, -1 none
  } numeriRighe_;

  // The view: one grid row from its store row, or every row (-1), following an append or a
  // removal without repainting the others.
  void ridisegna(int riga);
  void dipingiRiga(int r);
  void coloraQuote(int r);  // odds cells: the bet, else the selected row, else plain
  // Text of board column c of grid row r as the store holds it ("" outside the matches).
  QString testo(int r, int c) const;
  void scrivi(int r, int c, const QString& t);  // one cell of a match, into the store

  void buildControls();
  void placeControls();
  QString keyCasa(int r) const;
  QString keyOspite(int r) const;
  bool isMatch(int r) const;
  bool hasAnyMatch() const;
  void caricaTab(int r);
  void apriPannelloSeChiuso(const QString& name);
  void selezionaRigaCliccata(int r);
  void toggleQuota();
  void paintSelectedRow(int r);
  void unpaintRow(int r);
  void removeBoardRow(int r);
  void editorKeyDown(int KeyCode, bool& consumed);
  void editorKeyPress(int KeyAscii);
  bool sceltaTipoPronoConsentita();
  void ricalcolaDopoCambioModo();

  bool sortDesc_ = false;   // the direction of the next header sort
  int hoverRow_ = 0, hoverCol_ = 0;
  bool elaborando_ = false;
  QString tipoPronoPicture_;
  // The prediction pass's bookkeeping: the rows changed since it last ran, and what it ran under
  // (none before the first pass, or after one that failed).
  QPointer<BoardChanges> previsioniCambiate_;
  struct PrevistoCon {
    PredictionInputsMark inputs;
    bool ElaboraConData = false;
  };
  std::optional<PrevistoCon> previstoCon_;
};
