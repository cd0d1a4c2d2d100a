// The open panel `Apri` (`Form1.Apri1`): the lower panel that slides up under the match board
// to open something. Tab 1 "Palinsesti" picks dates, zone, hours and championships of the
// downloaded schedules and loads them onto the board, holds the team search and the
// single-match picker; tab 2 "Archivio" holds the saved predictions (filled by the archive
// side through `servizi`); tab 3 "Calendario" opens a round of a championship from the
// fixture calendar.
//
// The panel raises no events: it works on the main window's board, bet slip, filter and
// captions through `servizi`, which the main window fills as it builds the panel. A service
// left empty does nothing, so the panel works on its own in tests.
#pragma once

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

struct ApriServizi {
  // --- the match board (`Form1.MSFlexGrid1` and its operations) ---
  FlexGrid* MSFlexGrid1 = nullptr;
  int Pub_ColSq1 = 1;
  int Pub_ColSq2 = 2;
  std::function<void(int Num_Righe)> Inizializza_Griglia;
  std::function<void()> SvuotaGriglia;
  std::function<void()> Elabora;  // the prediction pass over every row
  std::function<void()> Seleziona_Riga;
  std::function<void()> Resiza1;
  std::function<void()> Font_Griglia;
  std::function<int()> Riga_Libera;
  std::function<QString(QString& Nome_Squadra, bool Sovrascrivi, const QString& Rewrite_Str)> Cerca_sq;
  std::function<void(int)> Set_Riga_Sel;
  std::function<void(int)> Set_Riga01234_Sel;
  std::function<void(bool)> Set_NuovoProno;
  // `Matrice_Sel_Quote` recreated all 0 for a board of that many match rows (no odds selected).
  std::function<void(int righe)> Ricrea_Matrice_Sel_Quote;
  // The calculation-mode switch to its standard picture: Tag "0", "B-TIPO-PRONO0".
  std::function<void()> TipoProno_Standard;
  // The busy panel `PictureBar` with its status text `Label4` and progress bar `PBarElab`.
  std::function<void(const QString& testo)> MostraOccupato;
  std::function<void()> NascondiOccupato;
  std::function<void()> PBarElab_Min;
  std::function<void(int Max, int Valore)> PBarElab_Avanzamento;

  // --- main window ---
  std::function<void(const QString&)> Label_FileAperto;
  std::function<void(bool)> P_Filtro_Abilita;
  std::function<void()> Rimuovi_Incontri;
  std::function<void(int tab)> SSActiveTabs1_Tab;  // switches the analysis tabs to a tab
  // Slides the panel shut (`Apri_Chiudi_Pannello` with `Form1.Apri1` and "SOTTO"); empty: the
  // panel slides itself when its host holds it as "Apri1".
  std::function<void()> ChiudiPannello;

  // --- bet slip ---
  std::function<void(int Num_Righe, bool Redraw)> Inizializza_GrigliaGiocate;
  // The four figures of the slip panel (Label8, Label6, LabelQuoTot, LabelQuoSel) to one text.
  std::function<void(const QString&)> CifreSchedina;

  // --- filter panel ---
  std::function<void()> FF_Salva_Dati_Memory;
  std::function<void()> FF_Svuota_Filtro_Corrente;

  // --- archive page (saved predictions) ---
  std::function<void()> CaricaAlberoArchivio;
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

// A list with a check box per item that tells its host of mouse presses and key releases after
// the list has handled them.
class ListaSpunte : public QListWidget {
  Q_OBJECT
 public:
  using QListWidget::QListWidget;
 signals:
  void MouseDown();
  void KeyUp();
 protected:
  void mousePressEvent(QMouseEvent* e) override;
  void keyReleaseEvent(QKeyEvent* e) override;
};

class Apri : public QWidget {
  Q_OBJECT

 public:
  // The panel writes its choices (mode, source, origin, dates) into the session of `engine`, the
  // engine whose reference date it sets: the board's.
  explicit Apri(QWidget* parent = nullptr,
                cls_PronosticiEngine& engine = cls_PronosticiEngine::shared());

  ApriServizi servizi;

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
  void coloraOra(QComboBox* box);
  void impostaGridPalinco(int righe);
  // Shows the single-match grid laid out with `righe` rows, redraw off, for the championship
  // under the list's cursor; hides it and answers -1 when there is none, else that list row.
  int apriGridPalinco(int righe);
  void mostraPalinco(bool visibile);
  void scriviRigaPalinco(int n, const RigaPalinsesto& r);
  bool cellaTesto(int riga, int col, QString& out) const;
  void bandiera(int riga, int col, const QString& nazione, const QString& squadra);
  void spuntaCampionati(const QSet<qlonglong>& ids);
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
};
