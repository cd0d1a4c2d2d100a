// The international competitions picker: a grid of the competitions (stored names beginning
// with "WORLD", "CHAMP" or "UEFA"), a strip of up to ten series that slides open under it when
// a competition is pressed, and a grid of the chosen series' teams from the standings, each
// team cell coloured by its state. Reads velmopub.db only.
#pragma once

#include "platform/widgets/FlexGrid.h"

#include <QLabel>
#include <QWidget>

#include <array>

class NazioniExtra : public QWidget {
  Q_OBJECT

 public:
  static constexpr int SeriesLabels = 10;
  static constexpr int TeamsPerRow = 8;

  explicit NazioniExtra(QWidget* parent = nullptr);

  QString Nazione_Scelta;
  QString Serie_Scelta;
  int Tot_Nazioni = 0;
  int Naz_Pagina = 0;
  int Idnaz = 0;
  int Cur_Sel = 0;

  QString Squadra_Scelta() const { return squadraScelta_; }
  void setSquadra_Scelta(const QString& Sq) { squadraScelta_ = Sq; }

  void Inizializza_Nazioni_Extra();
  void InizializzaGridNazioni_Extra();
  void InizializzaGridSquadre_Extra(const QString& Nazione, const QString& Serie);
  // States: 0 greyed, 1 plain, 2 chosen; shown in the teams cell numbered `id` (row × 8 +
  // column). A cell number outside 0 to 24 stores and shows nothing; a competition index
  // outside 0 to 100 throws std::out_of_range.
  void Set_Stato(int pIdnaz, int id, int Stato);
  // The state of every team cell 0 to 23 whose name matches `Testo` in any case.
  void Set_StatobyTxt(const QString& Testo, int Idnaz, int Stato);
  int Get_Stato(int pIdnaz, int id) const;
  // The name in the teams cell numbered id − 1; empty when there is none.
  QString Squadra(int id) const;

  FlexGrid* MSFlexGrid1() const { return gridComp_; }
  FlexGrid* MSFlexGrid2() const { return gridTeams_; }
  QWidget* Picture1() const { return strip_; }
  QLabel* labelserie(int i) const { return labels_.at(size_t(i - 1)); }  // 1 to 10

 signals:
  void ClicSquadra(int& id, QString& Nazione, QString& Serie, QString& Squadra, int& Idnaz);
  void MouseMoveSquadra(int& id, QString& Nazione, QString& Serie, QString& Squadra);  // never raised
  void ClicSerie(int& id, QString& Nazione, QString& Serie, int& Idnaz);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* e) override;

 private:
  void showState(int id, int state);
  void competitionPressed();
  void seriesClicked(int i);
  void teamPressed();
  static void checkIndexes(int pIdnaz, int id);

  FlexGrid* gridComp_;
  FlexGrid* gridTeams_;
  QWidget* strip_;
  std::array<QLabel*, SeriesLabels> labels_{};
  std::array<QWidget*, SeriesLabels> frames_{};
  QString squadraScelta_;
  std::array<std::array<qint16, 25>, 101> stati_{};
};
