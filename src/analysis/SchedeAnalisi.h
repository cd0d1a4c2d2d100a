// The analysis tabs under the match board: the prediction note with the two team cards, the two
// teams' match lists, the standings, the form charts, the indirect comparison and the form
// analysis of the selected match. Only the tab in view is loaded: selecting a match reloads it,
// picking a tab loads that tab for the board row last pressed, and the form analysis is worked
// out only from its tab and only for a pair of teams it has not shown last.
//
// The main window keeps the strip's place among its lower panels and hands it in; the tabs read
// the board through `SchedeAnalisiHost`. Whatever a tab loads (keys, names, the schedule
// reference) comes from one and the same board row.
#pragma once

#include "analysis/AnalisiForma.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <array>
#include <optional>

class BoardStore;
class Grafico;
class Incontri;
class QLabel;
class QTabWidget;
class SchedaSquadra;
class ScontriNew;
class Tabellone;
class cls_PronosticiEngine;

// What the tabs read of the match board: its rows and the rows it marks.
class SchedeAnalisiHost {
 public:
  virtual ~SchedeAnalisiHost() = default;
  virtual const BoardStore& board() const = 0;  // grid row r is store row r - 1
  virtual int& Riga_Sel() = 0;                  // the selected row, 0 when none
  virtual int X_Row() const = 0;                // the row under the pointer
  virtual int Riga_Cliccata() const = 0;        // the row of the last press on the board
};

class SchedeAnalisi : public QObject, private AnalisiForma::Host {
  Q_OBJECT

 public:
  // Tabs, as the strip numbers them (the widget's index + 1).
  enum Scheda { Principale = 1, Analisi, TabelloneScheda, GraficoVF, Confronto, Forma };

  // Builds the six pages into `SSActiveTabs1` (which must be empty) and answers its tab changes.
  SchedeAnalisi(SchedeAnalisiHost& host, QTabWidget* SSActiveTabs1, cls_PronosticiEngine& engine);
  ~SchedeAnalisi() override;

  // Loads the tab in view for the match of those keys and team ids. Failures go back to the caller.
  void Carica_Tab(const QString& Idspecial1, const QString& Idspecial2, const QString& IDsqx1,
                  const QString& IDsqx2);
  // Loads both match lists, creating them when the match-list tab has not yet done so.
  void Carica_Incontri_Squadra(const QString& Idspecial1, const QString& Idspecial2);
  // The strip's notices, with the tab as it numbers them (1 to 6): a tab is being selected, and a
  // tab was clicked. Selecting the match-list tab builds both lists anew; a click loads the tab for
  // the board row last pressed. Failures go back to the caller.
  void SSActiveTabs1_Change(int tab);
  void SSActiveTabs1_Click(int tab);
  // The team captions over the form charts (the board's press on a data row).
  void Imposta_Label30(const QString& casa, const QString& ospite);
  // Removes both match lists (they are made again the next time their tab is chosen).
  void Rimuovi_Incontri();
  // Captions by language (a caption is replaced only by a non-empty text).
  void Applica_Testi();

  // The schedule caption of a `pali` reference, or nothing when it does not split into the five
  // fields and the empty piece after the last "|".
  static std::optional<QString> Didascalia_Pali(const QString& pali);

  int schedaInVista() const;  // 1 to 6
  // How many times tab n (1 to 6) has been loaded; the others are left alone.
  int caricamenti(int tab) const { return caricamenti_[size_t(tab)]; }

  // --- controls ------------------------------------------------------------------------------
  QTabWidget* SSActiveTabs1 = nullptr;
  QLabel* Lbl_Pali = nullptr;
  SchedaSquadra* SchedaSquadra1 = nullptr;
  SchedaSquadra* SchedaSquadra2 = nullptr;
  QWidget* Pic_Nota = nullptr;
  QLabel* Label_Nota = nullptr;
  QWidget* Panel_Inco = nullptr;
  QPointer<Incontri> Incontri1, Incontri2;
  Tabellone* Tabellone1 = nullptr;
  Grafico* Grafico1[3] = {nullptr, nullptr, nullptr};
  QLabel* Label30[2] = {nullptr, nullptr};
  QLabel* Label1 = nullptr;  // titles of the three charts
  QLabel* Label2 = nullptr;
  QLabel* Label3 = nullptr;
  ScontriNew* ScontriNew1 = nullptr;
  AnalisiForma* AnalisiForma1 = nullptr;

 private:
  struct Riga {
    int numero = 0;  // the grid row, 0 when the board has no such row
    QString casa, ospite, pali, campionato, idCasa, idOspite;
  };
  Riga riga(int r) const;
  // The board row the keys belong to: the selected row, else the row under the pointer, else the
  // row last pressed, else the first row holding those keys.
  Riga rigaDelleChiavi(const QString& Idspecial1, const QString& Idspecial2) const;
  AnalisiForma::RigaPartita Riga_Cliccata() const override;

  void caricaPrincipale(const QString& k1, const QString& k2, const QString& id1,
                        const QString& id2, const QString& pali);
  void caricaGrafici(const QString& casa, const QString& ospite);
  void caricaConfronto(const QString& k1, const QString& k2);
  void creaIncontri();
  void buildPages();
  void misuraPagina(int indice);
  bool eventFilter(QObject* o, QEvent* e) override;

  SchedeAnalisiHost& host_;
  cls_PronosticiEngine& engine_;
  std::array<int, 7> caricamenti_{};
  std::array<QWidget*, 6> pagine_{};  // the page of each tab, inside its scroll area
  QString coppiaForma_;      // the pair the form analysis last loaded: home key & away key
  QString coppiaConfronto_;  // the pair the comparison shows while its tab stays in view
};
