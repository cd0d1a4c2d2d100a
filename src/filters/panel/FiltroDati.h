// The filter panel `FiltroDati` (`Form1.FiltroDati1`): the lower panel that narrows the match
// board to the matches meeting conditions on prediction percentages, odds and team strengths.
// Left, two pages: FILTRO (the current conditions, with the save box, import and export) and
// ARCHIVIO (the named filters). Right, the three condition groups, each a column of rows with a
// label, an operator selector and a value box, and its "< Aggiungi" button.
//
// The panel keeps the board's copy (`FF_Salva_Dati_Memory`, taken by whoever fills the board) and
// refills the board from it after every change of the conditions. It reaches the board, the slip
// and the busy frame of the main window through its host.
#pragma once

#include "core/BoardStore.h"
#include "filters/TabFiltro.h"

#include <QString>
#include <QWidget>

#include <array>
#include <functional>

class FlexGrid;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QuiloSel;

// What the panel needs of the window that holds it.
class FiltroHost {
 public:
  virtual ~FiltroHost() = default;
  virtual BoardStore& board() = 0;
  virtual SchedinaStore& schedina() = 0;
  virtual void Abilita_Board(bool abilitato) = 0;  // the board's Enabled
  // The busy frame `PictureBar` shown with its progress bar reset and `Label4` set to the text.
  virtual void Mostra_Occupato(const QString& testo) = 0;
  virtual void Avanzamento(int Max, int Valore) = 0;
  virtual void Nascondi_Occupato() = 0;
  virtual void SSActiveTabs1_Tab(int tab) = 0;
  virtual void Rimuovi_Incontri() = 0;
  virtual void Set_NuovoProno(bool nuovo) = 0;
  // The matrix of selected odds from the board, and the slip totals.
  virtual void RigeneraGridSel() = 0;
  virtual void RicalcolaQuote() = 0;
  // Where the copy reads the teams' strengths: the program's lookup unless a host says otherwise.
  virtual ForzaSquadra Forza() { return Forza_Da_Lookup(); }
};

namespace filtro_hook {
// Tests: the file dialogs. Called with save (true) or open, the dialog's filter and the proposed
// name; returns the chosen path, empty when cancelled. Unset: the system's dialogs.
void setDialogo(
    std::function<QString(bool salva, const QString& filtro, const QString& proposto)> d);
}  // namespace filtro_hook

// The current filter has at least one condition (set by each application of the filter).
inline bool Filtro_Applicato = false;

class FiltroDati : public QWidget {
  Q_OBJECT

 public:
  explicit FiltroDati(FiltroHost& host, QWidget* parent = nullptr);

  // --- public members ---
  void FF_Salva_Dati_Memory();
  void FF_Svuota_Filtro_Corrente();
  void FF_Applica_Filtro_NEW();
  void FF_ApriFiltro(const QString& NomeFiltro, bool DaFile, const QString& Dati_da_File);
  void Inizializza_Grid_ListaF();
  void Inizializza_GridFiltriDb();
  void TabFiltro(int QualeTab);
  void ApriCombo(QComboBox* NomeCombo);
  void Esporta_Filtro(const QString& Nome_File_Filtro);
  int Importa_Filtro(const QString& NomeFileFiltro);
  QString Filtro_Campo(int i) const { return campi_.at(size_t(i)); }
  QString Filtro_Formula(int i) const { return formule_.at(size_t(i)); }
  void Set_F_Campo(int i, const QString& v) { campi_.at(size_t(i)) = v; }
  void Set_F_Formula(int i, const QString& v) { formule_.at(size_t(i)) = v; }
  void SvuotaFiltroDati();
  void Inizializza_Griglia_Filtro1() {}
  void Inizializza_Griglia_Filtro2() {}
  int Filtro_Slot(int id, bool Svuota);

  // --- event handlers (public so that tests reach them as the controls' events do) ---
  void Command_AddElab_Click();
  void Command_AddQuote_Click();
  void Command_AddVF_Click();
  void Command_Salva_Filtro_Click();
  void Command_Salva_Filtro_Archivio_Click();
  void Command_Annulla_Salvafiltro_Click();
  void Command_Importa_Filtro_Click();
  void Command_Esporta_Filtro_Click();
  void GridListaF_MouseDown();
  void GridFiltriDB_MouseDown();
  void Check1_Click(int i);

  // --- controls (index 0 of the row arrays is unused, as the rows count from 1) ---
  QWidget* Picture1 = nullptr;
  QWidget* Picture2 = nullptr;
  QFrame* ShapeSalva = nullptr;
  QFrame* ShapeApri = nullptr;
  QLabel* LabSalva = nullptr;
  QLabel* LabApri = nullptr;
  QWidget* PicSalva = nullptr;
  QWidget* PicApri = nullptr;
  QPushButton* Command_Salva_Filtro = nullptr;
  QPushButton* Command_Importa_Filtro = nullptr;
  QPushButton* Command_Esporta_Filtro = nullptr;
  FlexGrid* GridListaF = nullptr;
  QWidget* Picture_Filtro_Salva = nullptr;
  QLabel* Label7 = nullptr;
  QLabel* Label6 = nullptr;
  QLineEdit* Text_NomeFiltro = nullptr;
  QPushButton* Command_Salva_Filtro_Archivio = nullptr;
  QPushButton* Command_Annulla_Salvafiltro = nullptr;
  QLabel* Label4 = nullptr;
  FlexGrid* GridFiltriDB = nullptr;
  QWidget* PicPic = nullptr;
  QWidget* PicQuote = nullptr;
  QWidget* PicValori = nullptr;
  std::array<QLabel*, 8> Label1{};
  std::array<QuiloSel*, 8> QuiloSel1{};
  std::array<QComboBox*, 8> Combo1{};
  QLabel* Label13 = nullptr;
  std::array<QLabel*, 11> Label2{};
  std::array<QuiloSel*, 11> QuiloSel3{};
  std::array<QComboBox*, 11> Combo2{};
  QLabel* Label24 = nullptr;
  QLabel* Label31 = nullptr;
  QLabel* Label32 = nullptr;
  std::array<QLabel*, 7> Label3{};
  std::array<QuiloSel*, 7> QuiloSel2{};
  std::array<QComboBox*, 7> Combo3{};
  std::array<QCheckBox*, 7> Check1{};
  QPushButton* Command_AddElab = nullptr;
  QPushButton* Command_AddQuote = nullptr;
  QPushButton* Command_AddVF = nullptr;
  QPushButton* Command1 = nullptr;

  int Riga_ListaF = 0;
  int Riga_Sel_FiltriDB = -1;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  enum class Gruppo { Previsioni, Quote, Forze };
  void buildTabs();
  void buildGroups();
  void Carica_Testi_Filtro();
  void riempiLista(QComboBox* box, Gruppo g, const QString& colonna);
  bool tastoAmmesso(QComboBox* box, Gruppo g, QChar& c);
  // One row of a condition group as read: whether the user wrote or ticked a value, the
  // condition it makes (no value: none; the operator is filled in by the group) and how it is
  // stored.
  struct VoceCondizione {
    bool scritta = false;
    Condizione c;
    bool aggiorna = false;
    QString mostrato;
  };
  // Stores the rows of a group whose operator and value are both set, empties the group's boxes,
  // then tells what was missing or refused.
  void aggiungiGruppo(int righe, QuiloSel* const* selettori, QComboBox* const* caselle,
                      const std::function<VoceCondizione(int i, const QString& testo)>& leggi);
  void fineAggiunta(bool operatore, bool valore, const std::vector<Condizione>& rifiutate);
  void FF_VisualizzaDati(const FiltroSql& filtro);
  void FF_SalvaFiltro(const QString& nome);
  void dipingiRigaArchivio(int riga, bool selezionata);
  // A database or data error that no step handles: told, the board enabled again.
  void segnalaErrore(const QString& descrizione);

  FiltroHost& host_;
  CopiaBoard copia_;  // the board's copy, kept in step
  CacheBandiere bandiere_;
  std::array<QString, 24> campi_{};
  std::array<QString, 24> formule_{};
};
