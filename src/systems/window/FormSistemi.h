// The automatic systems window `FormSistemi`: step 1 the choice of schedules (days, hours, zone,
// championships), step 2 the counts per bet type, step 3 the run and its systems list, with the
// viewer of one system, its prediction card and the match manager that adds candidates to it.
// "Load bet" puts the shown system onto the main window's board and slip through the host; the
// viewer's hidden append button adds it after the rows already there.
//
// The engine, the rows of its tables and the highlighted list row outlive the window: closing it
// destroys the controls only, and the next opening builds them anew. While a run or a load works,
// the user's input to the window is held back (painting goes on) and the in-memory copy of the
// schedules is left as it is.
#pragma once

#include "schedules/PalinsestiDati.h"
#include "systems/cls_SitemiEngine.h"
#include "systems/window/SistemiDati.h"

#include <QStringList>
#include <QWidget>

#include <array>
#include <functional>
#include <memory>
#include <optional>

class Area;
class CalenQuilo;
class FlexGrid;
class FormSistemiHost;
class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTreeWidget;
class QTreeWidgetItem;
class SchedaProno;
class Selettore;
class VisualizzaSistema;
class WindowActivation;

class FormSistemi : public QWidget {
  Q_OBJECT

 public:
  explicit FormSistemi(FormSistemiHost& host, QWidget* parent = nullptr);
  ~FormSistemi() override;

  // --- fields that outlive the window ---
  // The window's own engine, made at the first run and kept for the whole program run.
  static cls_SitemiEngine* Cls_Sis();
  static int RigaSelSistema;  // row of GridSis painted as the current system, -1 none
  int NumEventi = 0;
  int NumDelCTRL = 0;
  int TipoElab = 1;
  int NumRigaSelLista = 0;

  // --- choice of schedules ---
  void CaricaListNazioni(const QString& Area);
  void Seleziona_Zona(int ZonaID);
  void Selez_Premier();
  void CalenQuilo1_DateClicked(int Button, const QDate& dtDateClicked, int iPos);
  void ComboOra_Click(int index);  // 0 "from", 1 "to"
  // The chosen days as "yyyy/mm/dd", in the order chosen.
  QStringList dateScelte() const;

  // --- counts ---
  void Salva_Unde_Over();
  void Salva_Gol_Nogol();
  void Abilita_ControlliBase(bool Abilita);
  void Controlli_OnOff(bool Abilita);

  // --- run and list ---
  void Command2_Click();
  void Visualizza_Gruppo_Sistemi();
  void Scegli_Sistemi_Velmo();
  void Visualizza_Sistemi_Velmo();
  void Selez_Riga_Sx(int xSisIs);
  QString Aggiorna_QuotaTot_Lista_Sx(int Xsisid);
  // The system last pressed in the list, nothing when the tag holds none.
  std::optional<int> sistemaCorrente() const;

  // --- match manager ---
  void Selez_FiltroSIS(const QString& F_Quota, const QString& F_Segno);
  void Inizializza_TreeSisCambia();
  void Picv_Click(int Index);
  void TreeView1_NodeClick(QTreeWidgetItem* nodo);
  const FiltroGestione& filtro() const { return filtro_; }

  // --- loading onto the board (the viewer's "Load bet" and its hidden append) ---
  void Carica_Giocata();  // replaces the board's rows and the slip
  void Accoda_Giocata();  // appends after the board's rows; the slip keeps its bets

  bool occupato() const { return occupato_; }
  FormSistemiHost& host() { return host_; }

  // --- controls ---
  CalenQuilo* CalenQuilo1 = nullptr;
  QWidget* Pic_Data = nullptr;
  QLabel* Label_TotInco = nullptr;
  QLabel* Label_Data = nullptr;
  QLabel* Label24 = nullptr;
  QComboBox* ComboOra1 = nullptr;
  QComboBox* ComboOra2 = nullptr;
  std::array<QRadioButton*, 2> Opt_Tipo{};
  std::array<Selettore*, 8> Selettori{};  // Selettore1 .. Selettore8
  Area* Area1 = nullptr;
  QCheckBox* Check1 = nullptr;
  QListWidget* ListNazLive = nullptr;
  QPushButton* Command2 = nullptr;  // "Create bets"
  QWidget* Picture_Avanz = nullptr;
  QCheckBox* CheckPredef = nullptr;
  QPushButton* Command6 = nullptr;
  QWidget* Picture5 = nullptr;
  std::array<QComboBox*, 10> ComboSoglie{};  // ComboPicc(1..3), Under, Over, Gol, NoGol, Q1, QX, Q2
  QLabel* Label9 = nullptr;
  FlexGrid* GridSis = nullptr;
  QWidget* PictureMess = nullptr;
  QLabel* Label1 = nullptr;
  VisualizzaSistema* VisualizzaSistema1 = nullptr;
  SchedaProno* SchedaProno1 = nullptr;
  QWidget* Shape9 = nullptr;
  QLabel* Label22 = nullptr;
  QWidget* Shape13 = nullptr;
  QWidget* Picture10 = nullptr;
  std::array<QLabel*, 12> Picv{};  // 1..11
  QLabel* Label19 = nullptr;
  QLabel* Label20 = nullptr;
  QWidget* Shape14 = nullptr;
  QLabel* Label23 = nullptr;
  QTreeWidget* TreeView1 = nullptr;
  QPushButton* Command1 = nullptr;  // "Close"

 protected:
  void resizeEvent(QResizeEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void buildControls();
  void Form_Load();
  void Form_Activate();
  void GridSis_MouseDown();
  void aggiornaCondizioneDate();
  void spunta(const QSet<qlonglong>& ids);
  void dipingiFiltro();
  void mostraGestione();
  void nascondiSistema();  // the viewer with its card and the match manager's title and filter
  void dipingiRiga(int r, bool corrente);
  void adattaColonneLista();
  void caricaSistema(bool accoda);
  // Runs fn with the window's input held back; painting goes on.
  void occupa(const std::function<void()>& fn);
  void protetto(const char* modulo, const std::function<void()>& fn);

  FormSistemiHost& host_;
  WindowActivation* attivazione_ = nullptr;
  FiltroGestione filtro_;
  bool occupato_ = false;
};

namespace formsistemi_hook {
// Tests: predictions for the engine the window makes (applied also to one already made).
void setPronosticatore(cls_SitemiEngine::Pronosticatore p);
// Tests: called before each generator call of a run, after the window events ran.
void setDuranteGenerazione(std::function<void()> fn);
// Tests: drops the window's engine (the next run makes a new one).
void reset();
}  // namespace formsistemi_hook
