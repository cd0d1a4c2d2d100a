// `Tabellone`, the standings control: a title with nation and series, the three block headings
// (home, away, total), the 19-column standings grid with a title row per group, the list of the
// phases and groups a team played in, and the print button. The statistics window fills it with
// a championship's standings (`Carica_Tabellone`); the main window's standings tab with the
// standings of a match, both teams painted (`Inizializza_Tabellone`).
#pragma once

#include <QString>
#include <QWidget>

#include <functional>
#include <vector>

class FlexGrid;
class QComboBox;
class QLabel;
class QPushButton;

class Tabellone : public QWidget {
  Q_OBJECT

 public:
  explicit Tabellone(QWidget* parent = nullptr);

  // Written by the fills; the print button reads them.
  QString Sel_Naz, Sel_Ser, Sel_Sq1, Sel_Sq2;
  int Sel_Modo12 = 0;  // 1 a championship's standings, 2 the standings of a match

  void Carica_Tabellone(const QString& Naz, const QString& Serie);
  // The standings of the championship of the home team's key, restricted to the phase and group
  // picked in the list; `Sq2` is the away team's name. `Inizializza` refills the list first.
  void Inizializza_Tabellone(const QString& idSpecial, const QString& Sq2, bool Inizializza);
  void Inizializza_ComboFaGir(const QString& idSpecial, int Tipo);
  // One list of every team by points, with the stored strength.
  void Init_GridTab1(const QString& Squadra, const QString& Sq2);

  void ComboFaGir_Click();
  void Command1_Click();
  // What the print button does after the page is composed (the page composition and printing);
  // unset: the button composes nothing.
  static void setStampa(std::function<void(Tabellone&)> stampa);

  // The key of entry `i` of the phase/group list ("fase#girone"; empty for entry 0).
  QString chiaveFaGir(int i) const;

  QWidget* Picture1 = nullptr;
  QLabel* Label1 = nullptr;
  QComboBox* ComboFaGir = nullptr;
  QPushButton* Command1 = nullptr;
  QWidget* Picture2 = nullptr;
  QWidget* Picture3 = nullptr;
  QLabel* Label2 = nullptr;
  QLabel* Label3 = nullptr;
  QLabel* Label4 = nullptr;
  QLabel* Label5 = nullptr;
  QLabel* Label6 = nullptr;
  QLabel* Label7 = nullptr;
  FlexGrid* MSFlexGrid1 = nullptr;

 protected:
  void resizeEvent(QResizeEvent* e) override;

 private:
  void impostaGriglia();
  void intestazioni(int larghezza1_15, int larghezza16, int larghezza17, int larghezza18);
  void stileSquadre(bool match);
  void rigaTitolo(int r, const QString& testo);

  std::vector<QString> chiavi_;
  QString chiaveMatch_, sq2Match_;  // the last match shown, for the list's click
  bool riempieLista_ = false;       // the list is being refilled by a match fill
};
