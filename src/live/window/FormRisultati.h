// The live-score window "Live Score": the day's results by league with minutes, scores, flags,
// the user's bets and their odds, refreshed on the server's countdown while today is chosen.
// New goals are marked (bold team, goal picture, the token in column 9) and, when "Attiva
// suoni" is ticked, whistled. Phase tabs, league ticks and the two view options choose the
// rows; the slip's bets are rated at the current scores; a click on a match opens its events.
//
// The request runs on a worker thread (the window keeps working while the server answers) and
// its reply is handled here, on the window's thread, in the order the exchange gives; while it
// runs the countdown is stopped and no second request starts (a new choice of date is asked
// for once the reply is in).
#pragma once

#include "live/GrigliaLive.h"

#include <QPointer>
#include <QThread>
#include <QString>
#include <QWidget>

#include <vector>

class BoardStore;
class FlexGrid;
class PBar;
class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class QTabWidget;
class QThread;
class QTimer;
class SchedinaStore;
class WindowActivation;
class vbkEL;

// What the window reads of the main window: its match board and its bet slip.
class FormRisultatiHost {
 public:
  virtual ~FormRisultatiHost() = default;
  virtual const BoardStore& boardLive() const = 0;
  virtual const SchedinaStore& schedinaLive() const = 0;
};

class FormRisultati : public QWidget {
  Q_OBJECT

 public:
  explicit FormRisultati(const FormRisultatiHost& host, QWidget* parent = nullptr);
  ~FormRisultati() override;

  // --- download and countdown -----------------------------------------------------------------
  void Get_Risultati();
  void DravoHttp1_DatiRicevuti(const QByteArray& dati);
  void Timer2_Timer();
  void ComboDataLive_Click();
  bool richiestaInCorso() const { return richiesta_ != nullptr; }
  int risposteGestite() const { return risposte_; }  // replies and failures handled so far

  // --- grid -------------------------------------------------------------------------------------
  void Inizializza_Griglia_Live(int righe);
  void Live_CaricaDati();
  void PlayMp3();
  void Esito_Live();
  void VerificaEsitiLIVE();
  const QString& UltimiGol_Testo() const { return ultimiGol_.testo(); }
  int partiteMostrate() const { return partite_; }

  // --- filters ------------------------------------------------------------------------------------
  QString Get_QryFaseScelta() const;
  void InizializzaListNazioni();
  void SelezionaTutti();
  void SelezionaSelezionati();
  void TabStrip1_Click();
  void CheckAll_Click();
  void Check_Pali_Click();
  void Check_Giocate_Click();
  void Command1_Click();

  // --- events panel -------------------------------------------------------------------------------
  void GridLive_MouseDown(int riga);
  void Vedi_Eventi(const QString& eventi);
  void PicChiudidet_Click();

  // --- window -------------------------------------------------------------------------------------
  void Form_Activate();
  void Resiza();
  void Visualizza_Messaggi();
  QString tag() const { return tag_; }
  QString tabTag() const { return tabTag_; }
  QString timerTag() const { return timerTag_; }

  bool FormLoad = false;
  bool CicloSelAll = false;

  // --- controls -------------------------------------------------------------------------------
  QLabel* Picture1 = nullptr;
  QLabel* Label3 = nullptr;
  QComboBox* ComboDataLive = nullptr;
  QLabel* Label_Conta = nullptr;
  QLabel* Label_Stato = nullptr;
  QWidget* Line1 = nullptr;
  QCheckBox* Check_Pali = nullptr;
  QCheckBox* Check_Giocate = nullptr;
  QPushButton* Command1 = nullptr;
  QWidget* PictureOPT = nullptr;
  QCheckBox* CheckAll = nullptr;
  QListWidget* ListNazLive = nullptr;
  QWidget* Picture_Esiti = nullptr;
  QLabel* Label4 = nullptr;
  QLabel* Label5 = nullptr;
  QLabel* Label6 = nullptr;
  QLabel* Label_Pe_Corso = nullptr;
  QLabel* Label_Vi_Corso = nullptr;
  QLabel* Label_Pe_Fine = nullptr;
  QLabel* Label_Vi_Fine = nullptr;
  QLabel* Label_EsTot = nullptr;
  QCheckBox* CheckPiano = nullptr;
  QCheckBox* CheckSuoni = nullptr;
  QLabel* Picture2 = nullptr;
  vbkEL* vbkEL1 = nullptr;
  QTabWidget* TabStrip1 = nullptr;
  FlexGrid* GridLive = nullptr;
  QWidget* PictureAlert = nullptr;
  QLabel* LabelAlert = nullptr;
  QWidget* PicEventi = nullptr;
  QLabel* Label_Sq1 = nullptr;
  QLabel* Label_Sq2 = nullptr;
  QWidget* PicDIV = nullptr;
  QLabel* PicChiudidet = nullptr;
  FlexGrid* GridEventi = nullptr;
  QWidget* PicMessNoDet = nullptr;
  QLabel* Label1 = nullptr;
  PBar* PBar1 = nullptr;
  QWidget* StatusBar1 = nullptr;
  QTimer* Timer2 = nullptr;

 protected:
  void resizeEvent(QResizeEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Form_Load();
  void costruisci();
  void didascalie();
  void ListNazLive_ItemCheck(int indice);
  void richiestaFinita(bool ricevuta, const QByteArray& dati, const QString& errore);
  void erroreCarica(const std::exception& e, bool* continua);
  template <class F> bool passo(F f);
  void posizionaGriglia(int top);
  void svuotaGriglia();

  const FormRisultatiHost& host_;
  WindowActivation* attivazione_ = nullptr;
  QString tag_;
  QString tabTag_ = QStringLiteral("0");
  QString timerTag_;
  QString listTag_, checkAllTag_;
  UltimiGol ultimiGol_;
  int partite_ = 0;
  int rigaEvidenziata_ = 0;
  bool giaSegnalato_ = false;
  bool aggiorna_ = true;  // redraw switch of the window's own layout pass
  QPointer<QThread> richiesta_;
  bool richiestaPerOggi_ = false;
  bool richiestaPendente_ = false;
  int risposte_ = 0;
  QString statoRifiuto_;
};
