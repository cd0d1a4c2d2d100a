// The bet slip of the main window: the panel `PictureQuote` with its bets (`SchedinaStore`, one
// row per match: the match as it was on the board, the chosen odd and its state) shown in the
// grid `GridGiocate` (one `Riga_Giocata` of 32 columns per match, the bet state painted in the
// background of its odds cell), the totals of the multiple and of the singles for the stake
// typed in `Text_Importo`, and the outcome check "Verifica esiti" against the stored results and
// one live download.
//
// The slip works on the main window's board through `SchedinaHost`; the board's own
// operations (the matrix of selected odds, its painting) stay the board's.
#pragma once

#include "core/BoardStore.h"

#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QString>
#include <QWidget>

class DravoHttp;
class FlexGrid;
class PBar;
class QLabel;
class QPushButton;

// What the slip asks of the window that hosts it. The main window implements it; a test stands
// in with a small board of its own. Every member must be given.
class SchedinaHost {
 public:
  virtual ~SchedinaHost() = default;
  // The board's matches: a bet is set on them and the board paints it.
  virtual BoardStore& Tabellone() = 0;
  virtual int Col_Down() const = 0;                            // the board column last pressed
  virtual QString Label_FileAperto() const = 0;                // caption of what the board holds
  virtual QPixmap Bandiera16(const QString& sigla) const = 0;  // 16-pixel flag of a code
};

// The stake box: builds its text itself from every key (see Text_Importo_KeyPress).
class CasellaImporto : public QLineEdit {
  Q_OBJECT
 public:
  using QLineEdit::QLineEdit;
 signals:
  void KeyPress(int KeyAscii);
 protected:
  void keyPressEvent(QKeyEvent* e) override;
  void focusInEvent(QFocusEvent* e) override;
};

// A label whose text is never cut (the slip's figures and amounts, its status line): a text
// wider than the label is drawn in a smaller type, down to a floor, and only past that elided;
// whenever it does not fit at the label's own type the whole text is its tooltip.
class EtichettaIntera : public QLabel {
  Q_OBJECT
 public:
  using QLabel::QLabel;
  // Whether the text fits at the label's own type.
  bool testoIntero() const;
  static constexpr double kCorpoMinimo = 6.5;  // points
 protected:
  void paintEvent(QPaintEvent* e) override;
};

// The largest stake the box admits: whole part of six digits at most.
constexpr double kImportoMassimo = 999999.99;
// Amounts are shown to the cent; from this value on a double no longer holds every cent of them
// (15 significant digits), so no stake may bring an amount of the slip there.
constexpr double kImportoEsatto = 1e13;

class Schedina : public QWidget {
  Q_OBJECT

 public:
  explicit Schedina(SchedinaHost& host, QWidget* parent = nullptr);
  ~Schedina() override;

  // The bets; `GridGiocate` is their view (grid row s is store row s-1), repainted on each change.
  SchedinaStore& store() { return store_; }
  const SchedinaStore& store() const { return store_; }

  // --- controls ---------------------------------------------------------------------------
  FlexGrid* GridGiocate = nullptr;
  QLabel* Label_ListaIncoQuo = nullptr;
  QPushButton* Command2 = nullptr;  // "Verifica esiti"
  QLabel* LabelVerEs = nullptr;
  QLabel* Label11 = nullptr;
  QLabel* LabelQuoTot = nullptr;
  QLabel* Label24 = nullptr;
  QLabel* Label_SommaSingole = nullptr;
  QLabel* Label23 = nullptr;
  CasellaImporto* Text_Importo = nullptr;
  QLabel* Label5 = nullptr;
  QLabel* LabelQuoSel = nullptr;
  QLabel* Label7 = nullptr;
  QLabel* Label6 = nullptr;
  QLabel* Label25 = nullptr;
  QLabel* Label9 = nullptr;
  QLabel* Label8 = nullptr;
  QLabel* LabelNote = nullptr;
  QLabel* Label28 = nullptr;
  QLabel* Label26 = nullptr;
  QLabel* Label_Ricavo = nullptr;
  QLabel* Label27 = nullptr;
  QLabel* Label_Spesa = nullptr;
  QLabel* Label32 = nullptr;
  QLabel* Label_Utile = nullptr;
  DravoHttp* DravoHttp1 = nullptr;
  PBar* PBar1 = nullptr;

  int ContaQuo = 0;  // bets counted by the last recalculation

  // --- the slip ----------------------------------------------------------------------------
  // Lays the grid out; the slip keeps at most Num_Righe - 1 bets (its first ones): 1 empties it.
  void Inizializza_GrigliaGiocate(int Num_Righe, bool RedrawG);
  void Font_GrigliaGiocate();
  // 0: puts the bet of board row RigaToAdd on the board column Col_Down into the slip; 1: takes
  // the match out.
  void Quote_AddCanc(int modo01AddCanc, int RigaToAdd, bool RedrawX);
  void RicalcolaQuote();
  void Ricolora_Sel_Quote();
  // Every bet out of the slip at once ("cancella selezioni"), its figures cleared.
  void Svuota_Schedina();
  // Board cell (riga, colonna) becomes a bet, and the match's slip row is added or rewritten.
  void Seleziona_Quota(int riga, int colonna);
  void Text_Importo_KeyPress(int KeyAscii);
  // Places the captions and the figures of the bar and of the box after the captions' texts,
  // so that every caption and every figure shows whole. Called when the panel is shown.
  void collocaEtichette();

  // --- the outcome check -----------------------------------------------------------------------
  void Command2_Click();
  void Verifica_Giocate();
  QString GetEsitoIncontro(const QString& casa, const QString& ospite, const QString& data,
                           int colonna, int riga);
  QString GetEsitoIncontroDaLiveres(const QString& idCasa, const QString& idOspite,
                                    const QString& data, int colonna, int riga);
  // Replaces the live rows dated from the day before `Data_Live` with those of the payload.
  void Live_SalvaInDb(const QString& payload);
  // The reply of the live download (handler of DravoHttp1's DatiRicevuti).
  void DravoHttp1_DatiRicevuti(const QByteArray& dati);

 private:
  void buildControls();
  // The bet of a board match on odds index i: added, or written over the match's slip row.
  void mettiPartita(const RigaBoard& partita, int i);
  void scriviEsito(int riga, const struct EsitoTrovato& e);
  void azzeraCifre();  // the figures a change of the bets makes stale, and the note
  // The view: one grid row from its bet, or every row (-1), following an append or a removal.
  void ridisegna(int riga);
  void formattaRighe(int da, int a);
  void formattaCelle(int da, int a);
  struct Ricolorato {  // the versions the last Ricolora_Sel_Quote left in step
    const BoardStore* board = nullptr;
    quint64 versioneBoard = 0, versioneSchedina = 0;
  } ricolorato_;
  void dipingiRiga(int s);
  struct Totali {
    int conta = 0;
    double prodotto = 0, somma = 0;
  };
  Totali totali() const;  // the bets of the slip: count, multiple odds (unrounded), sum
  bool importoCalcolabile(double importo) const;
  QLabel* euro_[4] = {};  // the euro signs beside Label8, Label_Ricavo, Label_Spesa, Label_Utile

 protected:
  void showEvent(QShowEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;

 private:
  SchedinaHost& host_;
  SchedinaStore store_;
  bool scaricando_ = false;
};
