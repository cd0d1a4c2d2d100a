// The main window `Form1`, the work surface of the whole program: the toolbar along its top,
// the strip that names what the board holds, the match board in its frame with the lower
// button bar, and the five lower panels that slide in below the board one at a time (the open
// panel `Apri1`, the team picker `Nazioni1`, the filter panel `FiltroDati1`, the bet slip
// `PictureQuote` and the analysis tabs `SSActiveTabs1`). One instance lives for the whole run;
// closing it ends the program.
#pragma once

#include "live/window/FormRisultati.h"
#include "filters/panel/FiltroDati.h"

#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>

class Apri;
class ApriHost;
class ArchivioPronostici;
class FormUpdate;
class CBalloonToolTip;
class FlexGrid;
class MatchBoard;
class Nazioni;
class OspiteFiltro;
class PBar;
class Pulsantex;
class QLabel;
class QPushButton;
class QTabWidget;
class Schedina;
class SchedeAnalisi;
class vbkEL;

// The reader of saved prediction files.
class LettorePronostici {
 public:
  virtual ~LettorePronostici() = default;
  // `Apri_Prono_File` of the open panel: opens the file onto the board and the slip, reports
  // its own failures, and says whether it did.
  virtual bool Apri_Prono_File(const QString& percorso) = 0;
};
// The saved-predictions side installs its reader (nullptr takes it away); without one a file
// named on the command line opens nothing.
void Imposta_Lettore_Pronostici(LettorePronostici* lettore);

// The path of the saved prediction file a command line names: the whole line with every double
// quote removed (extra words stay part of the path); empty when it names none.
QString Percorso_Da_Riga_Comando(const QString& riga);

namespace form1_hook {
// Tests: the command line the window reads as it loads (unset: the program's own arguments).
void setRigaComando(std::function<QString()> riga);
}  // namespace form1_hook

class Form1 : public QWidget, public FormRisultatiHost {
  Q_OBJECT

 public:
  // Builds and loads the window (registered as "Form1").
  explicit Form1(QWidget* parent = nullptr);
  ~Form1() override;
  // The window built as far as it goes without reading the database files: not registered,
  // not loaded, not shown. Carica then registers and loads it; thrown away unloaded, it leaves
  // nothing behind.
  static std::unique_ptr<Form1> Prepara();
  void Carica();

  // --- the window's own operations ----------------------------------------------------------
  void Resiza1();  // the lower button bar to the window's right edge (from 2840 twips high)
  // Activation: the stale-data reminder (once per run) and the two balloon tooltips.
  void Form_Activate();
  void Carica_Didascalie();  // the captions routine: texts of the current language
  // Schedules the update window imports show at once in the open panel's calendar and
  // championship list, while that window is still open.
  void Collega_Aggiornamento(FormUpdate& finestra);

  // The window's control collection: every control's name, and removal of one by name.
  QStringList Controlli() const;
  void Rimuovi_Controllo(const QString& nome);

  int Height() const;  // twips

  // --- the board (the board's own operations, reached through the window) -------------------
  void Inizializza_Griglia(int Num_Righe);
  void SvuotaGriglia();
  void Elabora();
  void Seleziona_Riga();
  QString Cerca_sq_Riga(FlexGrid* QualeGrid, QString& Nome_Squadra);
  void RigeneraGridSel();
  int& Pub_ColSq1();
  int& Pub_ColSq2();
  int& Riga_Sel();
  bool& NuovoProno();
  int Col_Sorted_id = -1;
  int Riga_Puntata = -1, Col_Puntata = -1;

  // --- the bet slip ----------------------------------------------------------------------------
  void Inizializza_GrigliaGiocate(int Num_Righe, bool RedrawG);
  void Quote_AddCanc(int modo01AddCanc, int RigaToAdd, bool RedrawX);
  void RicalcolaQuote();
  void Ricolora_Sel_Quote();
  void Seleziona_Quota(int riga, int colonna);
  void Verifica_Giocate();
  void Live_SalvaInDb(const QString& payload);
  int ContaQuo() const;
  // The board and the slip the live-score window reads.
  const BoardStore& boardLive() const override;
  const SchedinaStore& schedinaLive() const override;

  // --- toolbar, lower bar, links ---------------------------------------------------------------
  void P_Apri_Click();
  void P_Salva_Click();
  void P_Stampa_Click();
  void P_Aggiorna_Click();
  void P_TabCal_Click();
  void P_Giocate_Auto_Click();
  void P_Risultati_Click();
  void P_SureBet_Click();
  void P_Squadre_Click();
  void P_Filtro_Click();
  void P_quote_Click();
  void Picture14_Click();
  void Picture15_Click(int Index);
  void Picture17_Click();
  void vbkEL2_ClicLink();

  // Web pages opened in the browser.
  static QString Indirizzo_Guida(int lingua);
  static QString Indirizzo_Social();

  bool msgVisAgg = false;  // the stale-data reminder was shown in this run

  // --- controls -----------------------------------------------------------------------------------
  QWidget* PicBaseMenu = nullptr;
  Pulsantex* P_Apri = nullptr;
  Pulsantex* P_Salva = nullptr;
  Pulsantex* P_Stampa = nullptr;
  Pulsantex* P_Aggiorna = nullptr;
  Pulsantex* P_TabCal = nullptr;
  Pulsantex* P_Giocate_Auto = nullptr;
  Pulsantex* P_Risultati = nullptr;
  Pulsantex* P_SureBet = nullptr;
  QLabel* Picture14 = nullptr;  // settings
  QLabel* Picture15[2] = {nullptr, nullptr};  // help
  QLabel* Picture17 = nullptr;  // social page
  vbkEL* vbkEL2 = nullptr;      // help link

  QWidget* Picture6 = nullptr;
  QLabel* Label_FileAperto = nullptr;
  QLabel* Label34 = nullptr;

  MatchBoard* Board = nullptr;  // the board and its frame, its busy panel and lower bar
  QWidget* PicDietroGrid = nullptr;
  QLabel* Label13 = nullptr;
  QLabel* Label12 = nullptr;
  QLabel* Label10 = nullptr;
  QPushButton* Command4 = nullptr;
  FlexGrid* MSFlexGrid1 = nullptr;
  QWidget* PicMenuSotto = nullptr;
  Pulsantex* P_Squadre = nullptr;
  Pulsantex* P_Filtro = nullptr;
  Pulsantex* P_quote = nullptr;
  QWidget* PictureBar = nullptr;
  QLabel* Label4 = nullptr;
  PBar* PBarElab = nullptr;
  CBalloonToolTip* TTOption[2] = {nullptr, nullptr};

  Apri* Apri1 = nullptr;
  ArchivioPronostici* Archivio = nullptr;  // the open panel's archive page
  Nazioni* Nazioni1 = nullptr;
  FiltroDati* FiltroDati1 = nullptr;
  Schedina* PictureQuote = nullptr;
  QTabWidget* SSActiveTabs1 = nullptr;
  SchedeAnalisi* Schede = nullptr;  // the analysis tabs' pages and loads
  QWidget* Panel_Inco = nullptr;  // the match-list tab's panel, inside the analysis tabs
  QLabel* Lbl_Pali = nullptr;
  QLabel* Label_Nota = nullptr;
  QWidget* Pic_Nota = nullptr;

 protected:
  void changeEvent(QEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  // Unload: the secondary windows, the connections and the drawing library are released.
  void closeEvent(QCloseEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct Preparazione {};
  Form1(QWidget* parent, Preparazione);
  void Form_Load();
  void buildToolbar();
  void buildPanels();
  void buildPanelsFile();
  void collegaTabellone();
  void collegaApri();
  void Imposta_Pulsanti();
  void Toggle_Pulsante(Pulsantex* cliccato);
  void Apri_File_Riga_Comando();
  void layoutDimensioni();

  // The open panel's host: the board, the slip and the filter of this window.
  class OspiteApri;
  std::unique_ptr<OspiteApri> ospiteApri_;
  // The host of the save window and of the archive page, and the saved-prediction file reader.
  std::unique_ptr<class OspiteArchivio> ospiteArchivio_;
  // The board's and the slip's host: this window's slip, filter, open panel and board.
  class OspiteTabellone;
  std::unique_ptr<OspiteTabellone> ospiteTabellone_;
  class OspiteSchedina;
  std::unique_ptr<OspiteSchedina> ospiteSchedina_;
  std::unique_ptr<OspiteFiltro> ospiteFiltro_;  // the filter panel's host
  class OspiteSchede;
  std::unique_ptr<OspiteSchede> ospiteSchede_;  // the analysis tabs' host
  QWidget* frameProxy_ = nullptr;  // the board frame's place among the window's own children
  bool fileDaLeggere_ = false;     // the panels were built while the main file was closed
};

// Removes the run-time match-list controls "Incontri1" and "Incontri2" from the main window.
void Rimuovi_Incontri();
