// `Incontri`: one team's played matches, newest first, with its name and strengths above them, a
// choice of side (home, away, all) and of championship, phase and group, and the outcome
// statistics of the same matches as counts or percentages on two sub-panels (final result and
// goals). The analysis tabs hold two, the home team's and the away team's.
//
// Every value of the list's statements is bound: a phase, group or championship id with an
// apostrophe is found as stored. The list's loads trap their errors and show the INCO3 box.
#pragma once

#include "platform/widgets/FilledPanel.h"
#include "statistics/Stats.h"

#include <QPixmap>
#include <QString>
#include <QStringList>

#include <vector>

class FlexGrid;
class QCheckBox;
class QComboBox;
class QLabel;
class QRadioButton;

class Incontri : public FilledPanel {
  Q_OBJECT

 public:
  explicit Incontri(QWidget* parent = nullptr);

  // --- public state ----------------------------------------------------------------------------
  QString Xserie;      // series of the team last loaded
  int CasaOspite = 0;  // the team's side in the selected match: 1 home, 2 away
  int Option012 = 2;   // side filter of the list: 0 home, 1 away, 2 all
  int Pagine() const { return pagine_; }
  void NumPag(int n) { pagine_ = n; }

  // --- loads -----------------------------------------------------------------------------------
  // The championships, phases and groups the team of `idSpecial` played in; selects the first
  // item, which reloads the list with the key then shown. `Tipo` is not used. Errors go back to
  // the caller.
  void Inizializza_ComboFaGir(const QString& idSpecial, int Tipo, int CasaOspite);
  // Header strip, list and statistics for the team of `idSpecial`; the side filter is always
  // `Option012` (`Tipo` is overwritten). `CasaOspite` picks where the header's strengths are read.
  void Inizializza_Griglia_Incontri(const QString& idSpecial, int Tipo, int CasaOspite);
  // The same list with the date column headed by text 417; the error box ends with text 404.
  void Inizializza_Griglia_Incontri_NEW(const QString& idSpecial, int Tipo, int CasaOspite);
  // The list of a team known only by its name, in every championship, eight columns.
  void Inizializza_Griglia_Altri_Incontri(QString Sq1, int Tipo);

  // --- statistics panel --------------------------------------------------------------------------
  // The last `Statistiche` of `Stats1` onto the panel's labels.
  void Visualizza_Stats();
  // Counts again for the team shown, the side option, "%" and the chosen item; the list stays.
  void RicaricaStatistiche();
  // "-" for a value that reads "0", "0%" or "-%"; the value otherwise.
  static QString prc(const QString& Dato);

  // Captions by language (a caption is replaced only by a non-empty text).
  void Applica_Testi();

  // --- handlers ---------------------------------------------------------------------------------
  void ComboFaGir_Click();
  void Option1_Click(int Index);
  void Check1_Click();
  void Label19_Click(int Index);

  // The result pictures of the list: green triangle, amber square, orange-red disc (20 x 13).
  static QPixmap Pic_VI();
  static QPixmap Pic_PA();
  static QPixmap Pic_PE();

  // The phase-and-group text ("fase#girone") and championship id of combo item k.
  QString Elenco_Fase_Girone(int k) const;
  QString Elenco_IdCampionato(int k) const;
  // The control's own tag: the side handed to the last `Inizializza_ComboFaGir`, as text.
  QString Tag() const { return tag_; }
  // The key kept by `Label_Sq` (the team shown).
  QString chiaveSquadra() const { return chiave_; }
  // How many times the list was filled from the database (tests, benchmark).
  int riempimenti() const { return riempimenti_; }

  Stats Stats1;

  // --- controls ---------------------------------------------------------------------------------
  QWidget* Picture3 = nullptr;
  QLabel* Picture6 = nullptr;
  QLabel* Label_Sq = nullptr;
  QLabel* LabelForza = nullptr;
  QWidget* Picture5 = nullptr;
  QLabel* Label19[2] = {nullptr, nullptr};
  QRadioButton* Option1[3] = {nullptr, nullptr, nullptr};
  QCheckBox* Check1 = nullptr;
  QWidget* PicLine = nullptr;
  QWidget* Picture1[2] = {nullptr, nullptr};
  QComboBox* ComboFaGir = nullptr;
  QLabel* Label20 = nullptr;
  QLabel* Label1 = nullptr;
  QLabel* Label_Tot = nullptr;
  QWidget* Picture2 = nullptr;
  QLabel* LabelHT = nullptr;
  QWidget* Picture4 = nullptr;
  FlexGrid* MSFlexGrid1 = nullptr;

  // Value labels by name ("Label_VI", "Label_21(0)", ...) and header captions by name
  // ("Label2", "Label24", ...).
  QLabel* valore(const QString& nome) const;
  QLabel* didascalia(const QString& nome) const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  enum class Variante { Normale, New };
  void caricaLista(const QString& idSpecial, int Tipo, int CasaOspite, Variante v);
  void buildControls();
  void buildRisultati();
  void buildGol();
  void svuotaGriglia();
  void impostaGriglia(int righe, int colonne);
  QString faseGirone(int campo) const;

  QString tag_;
  QString chiave_;  // Label_Sq's tag
  std::vector<QString> faseGirone_, idCampionato_;
  std::vector<std::pair<QString, QLabel*>> valori_, didascalie_;
  int pagine_ = 0;
  int riempimenti_ = 0;
};
