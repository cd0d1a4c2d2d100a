// The open panel `Apri` (`Form1.Apri1`): the lower panel that slides up under the match board
// to open something. Tab 1 "Palinsesti" picks dates, zone, hours and championships of the
// downloaded schedules and loads them onto the board, holds the team search and the
// single-match picker; tab 2 "Archivio" holds the saved predictions (filled by the archive
// side through its host); tab 3 "Calendario" opens a round of a championship from the
// fixture calendar.
//
// The panel works on the main window's board, bet slip and filter through its host
// (`ApriHost`, given when the panel is made); what it only tells (the caption of what the board
// holds, the busy panel and its progress, the slip figures, the filter button) it says through
// its signals.
#pragma once

#include "core/BoardStore.h"
#include "platform/widgets/ListaSpunte.h"
#include "prediction/cls_PronosticiEngine.h"
#include "schedules/PalinsestiDati.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <array>
#include <functional>

class Area;
class CalenQuilo;
class FlexGrid;
class Pulsantex;
class QCheckBox;
class QLabel;
class QTabWidget;

// What the panel needs of the window that holds it: the match board, the bet slip, the filter
// and the archive page it works on. The main window implements it; a test stands in with a
// small board of its own. Every member must be given: the panel relies on each of them.
class ApriHost {
 public:
  virtual ~ApriHost() = default;

  // --- the match board (`Form1.MSFlexGrid1` and its operations) ---
  // The board's matches: the loaders write them here, the grid shows them.
  virtual BoardStore& board() = 0;
  // The board's grid, the view: switched off and on around a load, scrolled to an added match.
  virtual FlexGrid* MSFlexGrid1() = 0;
  virtual int Pub_ColSq1() const = 0;
  virtual int Pub_ColSq2() const = 0;
  virtual void Inizializza_Griglia(int Num_Righe) = 0;
  virtual void SvuotaGriglia() = 0;
  virtual void Elabora() = 0;  // the prediction pass over every row
  virtual void Seleziona_Riga() = 0;
  virtual void Resiza1() = 0;
  virtual void Font_Griglia() = 0;
  virtual int Riga_Libera() = 0;
  virtual QString Cerca_sq(QString& Nome_Squadra, bool Sovrascrivi, const QString& Rewrite_Str) = 0;
  virtual void Set_Riga_Sel(int riga) = 0;
  virtual void Set_Riga01234_Sel(int riga) = 0;
  virtual void Set_NuovoProno(bool nuovo) = 0;
  // `Matrice_Sel_Quote` recreated all 0 for a board of that many match rows (no odds selected).
  virtual void Ricrea_Matrice_Sel_Quote(int righe) = 0;
  // The calculation-mode switch to its standard picture: Tag "0", "B-TIPO-PRONO0".
  virtual void TipoProno_Standard() = 0;

  // --- main window ---
  virtual void Rimuovi_Incontri() = 0;
  virtual void SSActiveTabs1_Tab(int tab) = 0;  // switches the analysis tabs to a tab
  // Slides the panel shut (`Apri_Chiudi_Pannello` with `Form1.Apri1` and "SOTTO").
  virtual void ChiudiPannello() = 0;

  // --- bet slip ---
  virtual void Inizializza_GrigliaGiocate(int Num_Righe, bool Redraw) = 0;

  // --- filter panel ---
  virtual void FF_Salva_Dati_Memory() = 0;
  virtual void FF_Svuota_Filtro_Corrente() = 0;

  // --- archive page (saved predictions) ---
  virtual void CaricaAlberoArchivio() = 0;
};

// The team search box: every key is handled by the panel, which always edits at the end.
class CercaIncoEdit : public QLineEdit {
  Q_OBJECT
 public:
  using QLineEdit::QLineEdit;
 signals:
  void KeyPress(int KeyAscii);
  void MouseDown();
  void LostFocus();
 protected:
  void keyPressEvent(QKeyEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void focusOutEvent(QFocusEvent* e) override;
};

class Apri : public QWidget {
  Q_OBJECT

 public:
  // The panel writes its choices (mode, source, origin, dates) into the session of `engine`, the
  // engine whose reference date it sets: the board's.
  explicit Apri(ApriHost& host, QWidget* parent = nullptr,
                cls_PronosticiEngine& engine = cls_PronosticiEngine::shared());

  // --- public variables ---
  QString DateSelezionate() const;  // kept in the session for the engine and the strength lookup
  void setDateSelezionate(const QString& testo);
  QString ListClic;
  QString Qry_ApriID;
  QString A_RSelSplit;

  // --- public methods ---
  void CaricaAlberoArchivio();
  void Cerca_Squadra_Pali(const QString& NomeSq);
  void ContaSelezionati();
  QString Get_Query_Date() const;
  void Apri_Data_Pali(const QString& Dtsel, const QString& Area);
  void Apri_Da_Calendario(const QString& Naz, const QString& Ser, const QVariant& Turno);
  void Apri_Palinsesto();
  void Carica_Apri_Calendario();
  void Carica_Palinsesti();
  void Carica_Tab(int id, bool SaltaCaleRefresh = false);
  void Inizializza_GridPalinco();
  void Selez_Premier();
  void Seleziona_Zona(int ZonaID);

  // --- controls ---
  QTabWidget* SSActiveTabs1 = nullptr;
  std::array<QWidget*, 3> PicTab{};
  CalenQuilo* CalenQuilo2 = nullptr;
  QLabel* Label1 = nullptr;
  Area* Area1 = nullptr;
  QLabel* Label6 = nullptr;
  QCheckBox* Check1 = nullptr;
  QLabel* Label7 = nullptr;
  QLabel* LabelPaliSel = nullptr;
  ListaSpunte* List_PaliNaz = nullptr;
  Pulsantex* P_Apri_Pali = nullptr;
  CercaIncoEdit* TextCercaInco = nullptr;
  QLabel* Label4 = nullptr;
  FlexGrid* GridPalinco = nullptr;
  QLabel* Label8 = nullptr;
  QComboBox* ComboOra1 = nullptr;
  QComboBox* ComboOra2 = nullptr;
  Pulsantex* P_Apri_Pref = nullptr;
  Pulsantex* P_ApriFile = nullptr;
  QLabel* Label9 = nullptr;
  QListWidget* List1 = nullptr;
  QListWidget* List2 = nullptr;
  QLabel* Label2 = nullptr;
  QLabel* Label3 = nullptr;
  Pulsantex* P_Apri_Turno = nullptr;

  // The list's two row tables, indexed like its items.
  QStringList Righe_PaliNaz;
  QStringList Righe_PaliNazSel;

  // The calendar's tag: the last clicked date.
  QString calendarioTag() const;

 signals:
  // The caption of what the board now holds (`Form1.Label_FileAperto`).
  void Label_FileAperto(const QString& testo);
  // The filter button off while a schedule loads, on again afterwards.
  void P_Filtro_Abilita(bool abilitato);
  // The four figures of the slip panel (Label8, Label6, LabelQuoTot, LabelQuoSel) to one text.
  void CifreSchedina(const QString& testo);
  // The busy panel `PictureBar` with its status text `Label4`, and its progress bar `PBarElab`.
  void MostraOccupato(const QString& testo);
  void NascondiOccupato();
  void PBarElab_Min();
  void PBarElab_Avanzamento(int Max, int Valore);

 public:

  // --- handlers (public so that hosts and tests reach them as the controls' events do) ---
  void CalenQuilo2_DateClicked(int Button, const QDate& dtDateClicked, int iPos);
  void Area1_ClicZona(int Riga, const QString& Area, int AreaiD);
  void Check1_Click();
  void ComboOra_Click(int index);  // 0 the from-hour box, 1 the to-hour box
  void List_PaliNaz_ItemCheck(int Item);
  void P_Apri_Pali_Click();
  void GridPalinco_MouseDown();
  void TextCercaInco_KeyPress(int KeyAscii);
  void List1_Click();
  void P_Apri_Turno_Click();

 private:
  cls_PronosticiEngine& engine_;
  PredictionSession& session_;  // the engine's

  void buildControls();
  void setCalendarioTag(const QString& tag);
  void impostaGridPalinco(int righe);
  // Shows the single-match grid laid out with `righe` rows, redraw off, for the championship
  // under the list's cursor; hides it and answers -1 when there is none, else that list row.
  int apriGridPalinco(int righe);
  void mostraPalinco(bool visibile);
  void scriviRigaPalinco(int n, const RigaPalinsesto& r);
  bool cellaTesto(int riga, int col, QString& out) const;
  void spuntaCampionati(const QSet<qlonglong>& ids);
  void mostraSelezionati(qlonglong somma);
  // The matches of each line of the list, as its line of Righe_PaliNaz gives them.
  QList<qlonglong> conteggiPaliNaz_;
  QList<SceltaCampionato> sceltePalinsesto() const;
  void chiudiPannello();
  // Runs a handler; a failure that reaches here is shown in the module error box.
  void protetto(const char* modulo, const std::function<void()>& fn);

  struct CampCal {
    QString nazionec, seriec;
  };
  QList<CampCal> campiList1_;
  QList<QVariant> turniList2_;
  bool inCaricamento_ = false;
  ApriHost& host_;
};
