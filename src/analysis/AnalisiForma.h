// The form-analysis tab: the user picks a period of the match's championship, from one match
// date to another, and sees the home team's form strength over it, a home/draw/away split from
// the two teams' form strengths, the number of fixtures read and the home team's home matches and
// the away team's away matches of the period. The strengths come from a private prediction engine
// made for each calculation; the board's shared engine is not touched.
#pragma once

#include <QString>
#include <QWidget>

#include <functional>

class FlexGrid;
class QComboBox;
class QFrame;
class QLabel;

// The home, draw and away percentages from the two teams' form strengths.
struct PicchettoForma {
  int casa = 0, pareggio = 0, ospite = 0;
};

class AnalisiForma : public QWidget {
  Q_OBJECT

 public:
  explicit AnalisiForma(QWidget* parent = nullptr);

  // The ids of a board row (its championship, home team and away team columns), as the board
  // holds them.
  struct RigaPartita {
    QString campionato, idsq1, idsq2;
  };
  // The board the analysis reads its match from.
  class Host {
   public:
    virtual ~Host() = default;
    // The board row last clicked.
    virtual RigaPartita Riga_Cliccata() const = 0;
  };
  // The window that shows the panel beside a board sets it (nullptr: none). Without a board
  // the teams of the keys given to the last `Inizializza_Scheda_Forma` are analysed.
  void setHost(const Host* host) { host_ = host; }

  // Refills the two period lists with the match dates of the championship of `Idspecial1`
  // (`Idspecial2` plays no part) and selects both placeholders, which empties the split and the
  // strength line. Errors go to the caller.
  void Inizializza_Scheda_Forma(const QString& Idspecial1, const QString& Idspecial2);
  // Computes and shows the period's results for the teams of the board row last clicked; with either
  // list on its placeholder it only empties the split and the strength line. Errors go to the caller.
  void Elabora_NewPicc_Forma();
  // Fills the grid with the played matches of the period from `d1` to `d2` (list items: only their
  // first ten characters count) in which the home team `IDS1` played at home or the away team
  // `IDS2` away, newest first. Errors go to the caller.
  void Inizializza_GridForma1(const QString& d1, const QString& d2, const QString& IDS1, const QString& IDS2);

  // Captions by language (each kept when its text is empty).
  void Applica_Testi();

  // F1 and F2 are the two teams' overall form strengths (0 counts as 1); r = F1 / F2, at most 2.
  static PicchettoForma picchetto(double F1, double F2);

  QLabel* Label17 = nullptr;
  QComboBox* Combo1 = nullptr;
  QComboBox* Combo2 = nullptr;
  QLabel* Label14 = nullptr;
  QLabel* Label_TotInco = nullptr;
  QFrame* Shape9 = nullptr;
  QLabel* Label16 = nullptr;
  QLabel* Label18 = nullptr;
  QLabel* Label19 = nullptr;
  QLabel* Label_VF1 = nullptr;
  QLabel* Label_VFC1 = nullptr;
  QLabel* Label_VFF1 = nullptr;
  QFrame* Shape8 = nullptr;
  QLabel* Label15 = nullptr;
  QLabel* LabelPiccForma = nullptr;
  QFrame* Shape10 = nullptr;
  QLabel* Label22 = nullptr;
  QLabel* Label21 = nullptr;
  QLabel* Label20 = nullptr;
  QLabel* Label_VF2 = nullptr;
  QLabel* Label_VFC2 = nullptr;
  QLabel* Label_VFF2 = nullptr;
  FlexGrid* GridF1 = nullptr;

 protected:
  void paintEvent(QPaintEvent* e) override;

 private:
  void Combo_Click();
  // Selects an item from the program; like the user's choice, it runs the list's click.
  void seleziona(QComboBox* combo, int index);
  // The grid's settings, widths, header look and header texts, for that many rows.
  void impostaGriglia(int righe);

  QString chiave1_, chiave2_;
  const Host* host_ = nullptr;
};
