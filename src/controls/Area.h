// The zone selector: the zones of the championships with how many schedule rows each has on
// the chosen dates and hours, below a row for all zones together. A press on a row highlights
// it and tells the host the zone (`ClicZona`).
#pragma once

#include "platform/widgets/FilledPanel.h"
#include "platform/widgets/FlexGrid.h"

#include <QPixmap>
#include <QString>
#include <QWidget>

// The zone pictures (18 x 14 pixels): "ZONE_IT", "ZONE_EU", and the default one for any other
// name.
QPixmap zonePicture(const QString& name);

class Area : public FilledPanel {
  Q_OBJECT

 public:
  static constexpr int AllZones = 0;
  static constexpr int NoZone = -2;

  explicit Area(QWidget* parent = nullptr);

  int RigaSelN = 0;
  QString Area_selezionata;
  int IDArea_selezionata = 0;

  // Refills the list for the dates of `Query_date` (the calendar's condition on `datac`; an
  // empty one gives zero counts), rows `Altezza_Riga` pixels high (0: the default height) and
  // the hours Ora1 to Ora2 (empty or not a number: no bound). A condition of any other form
  // throws DbError; database errors go to the caller.
  void Inizializza_Zone(const QString& Query_date, int Altezza_Riga = 0, const QString& Ora1 = QString(),
                        const QString& Ora2 = QString());
  // Highlights a row without telling the host.
  void Selez_Riga(int QualeRiga);

  FlexGrid* GridPaliNaz() const { return grid_; }

 signals:
  void ClicZona(int Riga, const QString& Area, int AreaiD);

 protected:
  void resizeEvent(QResizeEvent* e) override;

 private:
  void paintRow(int r);
  void gridPressed();
  void layColumns();

  FlexGrid* grid_;
};
