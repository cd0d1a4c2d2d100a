// The system viewer: the events of one system with its total odds, the remove picture in front
// of each event, and the "Load bet" button that puts the system onto the main window's board and
// bet slip, with a hidden button that appends it after the board's rows instead.
#pragma once

#include <QWidget>

#include <optional>

class FlexGrid;
class FormSistemi;
class QLabel;
class QPushButton;

class VisualizzaSistema : public QWidget {
  Q_OBJECT

 public:
  VisualizzaSistema(FormSistemi& finestra, QWidget* parent);

  int RigaSelg = 0;  // the data row marked as selected, 0 none

  void Selez_UltimaRiga_Prono();
  void Selez_Riga_Prono(int QualeRig);
  void Selez_Riga_Prono_Squadra(const QString& QualeSq);
  void Richiama_SchedaProno(const QString& QualeRiga);  // "prima" or "ultima"
  // The card (and the manager's filter) of the marked row; the last row when none is marked.
  void Richiama_SchedaProno_Selezionata();
  void Visualizza_Sistema_Db(int Xsisid);

  // The shown system, nothing before one is shown.
  std::optional<int> sisid() const;

  FlexGrid* Grid_Prono = nullptr;
  QPushButton* Command1 = nullptr;  // "Load bet"
  QPushButton* Command2 = nullptr;  // append ("accoda"), hidden
  QLabel* LabelQuotaScheda = nullptr;
  QLabel* Label2 = nullptr;

 protected:
  void resizeEvent(QResizeEvent* e) override;

 private:
  void Grid_Prono_MouseDown();
  void rimuovi(int r);
  void marca(int r, bool selezionata);
  void schedaDi(int r);

  FormSistemi& f_;
};
