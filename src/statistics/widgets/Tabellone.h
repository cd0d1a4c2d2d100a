// `Tabellone`, the standings control: a title with nation and series, the three block headings
// (home, away, total), the 19-column standings grid with a title row per group, the list of the
// phases and groups a team played in, and the print button, which composes the standings as one
// A4 page and prints it on a printer chosen in the print dialog. The statistics window fills it
// with a championship's standings (`Carica_Tabellone`); the main window's standings tab with the
// standings of a match, both teams painted (`Inizializza_Tabellone`).
#pragma once

#include <QString>
#include <QWidget>

#include <functional>

#include <memory>
#include <vector>

class FlexGrid;
class PageDocument;
class Recordset;
class QComboBox;
class QLabel;
class QPushButton;

namespace statistiche {
class Passi;
}  // namespace statistiche

class Tabellone : public QWidget {
  Q_OBJECT

 public:
  explicit Tabellone(QWidget* parent = nullptr);
  ~Tabellone() override;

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
  // Composes the page of the standings shown, then prints it.
  void Command1_Click();

  // A fresh document with the page's fonts, brush and pens, replacing the last one.
  void AnteprimaStampa();
  // The one page of what the grid shows, titled with that nation and series; prints nothing.
  void CreaPaginaStampa(const QString& Nazione, const QString& Serie);
  // The print dialog, then the page as one job named "Pronostico".
  void Stampa_Tabellone();
  // The document last composed; null before the first composition.
  const PageDocument* documento() const { return documento_.get(); }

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
  // The rows of a fill read in one step, then the grid emptied with its redrawing off; false when
  // the rows could not be read.
  bool preparaRiempimento(statistiche::Passi& passo, Recordset& rs,
                          const std::function<Recordset()>& righe);
  // Columns 0 to 17 of grid row r from the standings row, the strength of the team in 18.
  void scriviSquadra(statistiche::Passi& passo, const Recordset& rs, int r);
  // The rows of the two teams of a match, the home team's and the away team's, in their colours.
  void evidenziaSquadre(const QString& casa, const QString& ospite);

  std::vector<QString> chiavi_;
  QString chiaveMatch_, sq2Match_;  // the last match shown, for the list's click
  bool riempieLista_ = false;       // the list is being refilled by a match fill
  std::unique_ptr<PageDocument> documento_;
};
