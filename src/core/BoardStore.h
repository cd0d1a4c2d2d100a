// The match board and the bet slip as data. The board's grid and the slip's grid are views of
// these stores: what the windows once read from "column N" of a row is a field here, and a bet is
// a value (the odds index and its state) from which the grids paint their colours. Printing,
// saving, filtering, the systems and the live check read and write the stores, never the grids.
//
// Both stores are plain values with one change notice each; the grid views listen to it and
// repaint. Finding a team, appending, removing a match from the slip and clearing every bet cost
// O(1) amortised; sorting O(n log n).
#pragma once

#include <QHash>
#include <QObject>
#include <QString>

#include <array>
#include <atomic>
#include <functional>
#include <vector>

// Column numbers of a board row and of a slip row, as the grids lay them out. The two grids
// share columns 0 to 28; the slip adds the bet label, the outcome and the final sign.
namespace board_col {
constexpr int Numero = 0, Casa = 1, Ospite = 2, Ora = 3, Uno = 4, Nog = 13, PrimaQuota = 14,
              UltimaQuota = 23, Vuota = 24, Pali = 25, IdCampionato = 26, IdCasa = 27,
              IdOspite = 28, Colonne = 29;
constexpr int Giocata = 29, Esito = 30, Segno = 31, ColonneSchedina = 32;
}  // namespace board_col

// First and last odds column of a board row, and the columns per row of the matrix of selected
// odds: fixed by the row layout.
constexpr int Prima_Col_Quote = board_col::PrimaQuota;
constexpr int Ultima_Col_Quote = board_col::UltimaQuota;
constexpr int Num_Col_Matrice = 24;
constexpr int kNumQuote = 10;  // 1, X, 2, under, over, goal, no goal, 1-X, X-2, 1-2
constexpr int kNumPrevisioni = 10;

// The state of a bet: the colour its odds cell is painted with.
enum class StatoGiocata : quint8 { Selezionata, Vinta, Persa };

// One match of the board.
struct RigaBoard {
  QString numero;                  // the row number as shown
  QString casa, ospite;            // team names, trimmed (the grid shows them after five blanks)
  QString siglaCasa, siglaOspite;  // flag codes of the two teams ("" for none)
  QString ora;                     // "dd/mm hh:mm" as shown
  std::array<QString, kNumPrevisioni> previsioni;  // the ten prediction cells, as shown
  QString pali;  // schedule reference: gestore|datac|orac|palinsestonum|numeroev|
  QString idCampionato, idCasa, idOspite;  // the keys, as text (empty for a hand-made row)
  int giocata = -1;                        // index 0..9 of the odds chosen for the slip, -1 none

  // The odds as shown (the user may type them) and as numbers (0 when not a number).
  const QString& testoQuota(int i) const { return testoQuote_[size_t(i)]; }
  double quota(int i) const { return quote_[size_t(i)]; }
  void setQuota(int i, const QString& testo);
  // The same for a stored number: shown as the program writes numbers, held as that text reads
  // back (exactly what setQuota gives for the written text), without parsing it again as typed.
  void setQuotaNumero(int i, double valore);

  bool haSquadre() const { return !casa.isEmpty() && !ospite.isEmpty(); }
  // The text of board column c (0..28), as the grid shows it; the team cells get their blanks.
  QString cella(int c) const;
  // Writes board column c from its grid text (team cells are trimmed).
  void setCella(int c, const QString& testo);

 private:
  std::array<QString, kNumQuote> testoQuote_;
  std::array<double, kNumQuote> quote_{};
};

// One bet of the slip: the match as it was on the board when the bet was made, and the bet.
struct RigaSchedina {
  RigaBoard partita;  // partita.giocata is the chosen odds index
  StatoGiocata stato = StatoGiocata::Selezionata;
  QString giocata;  // the bet label: the heading of its odds column ("1", "X", ..., "1-2")
  QString esito;    // "2-1", "N.D." or empty before the check
  QString segno;    // the final sign, or empty
  QString cella(int c) const;  // slip column c (0..31), as the grid shows it
};

// The heading of odds index i: "1", "X", "2", "UND", "OVE", "GOL", "NoG", "1-X", "X-2", "1-2".
QString Etichetta_Quota(int i);
// Upper-case trimmed name: the key under which a team is looked up on the board and the slip.
QString Chiave_Squadra(const QString& nome);

// What the last notice for every row (-1) did: rows appended at the end from `riga` on, row
// `riga` removed, or anything else (cleared, replaced, reordered, bets taken off). A view reads it
// to follow an append or a removal without repainting every row.
struct UltimaModifica {
  enum Tipo : quint8 { Tutto, Aggiunte, Rimossa };
  Tipo tipo = Tutto;
  int riga = -1;
};

// Finds the first row whose home team, or else away team, has a name; kept in step lazily.
class IndiceSquadre {
 public:
  void invalida() { valido_ = false; }
  void aggiungi(int riga, const QString& casa, const QString& ospite);
  // The last row went: only the keys first seen on it go with it (an earlier row would own them).
  void togliUltima(int riga, const QString& casa, const QString& ospite);
  template <class F>  // F(int) -> std::pair<QString, QString>
  int trova(const QString& nome, int righe, F squadre) const {
    if (!valido_) {
      primo_.clear();
      for (int r = 0; r < righe; ++r) {
        const auto [c, o] = squadre(r);
        const_cast<IndiceSquadre*>(this)->aggiungiInterno(r, c, o);
      }
      valido_ = true;
    }
    const auto it = primo_.constFind(Chiave_Squadra(nome));
    return it == primo_.cend() ? -1 : it.value();
  }

 private:
  void aggiungiInterno(int riga, const QString& casa, const QString& ospite);
  mutable QHash<QString, int> primo_;  // key -> first row (home side checked before away)
  mutable bool valido_ = true;
};

// What the board's and the slip's stores share: the change notice, what the last notice for
// every row did, a version that every change moves on, and the team index.
class StoreRighe : public QObject {
  Q_OBJECT
 public:
  explicit StoreRighe(QObject* parent = nullptr) : QObject(parent) {}

  const UltimaModifica& ultimaModifica() const { return ultima_; }
  // Moves on with every change, and no two stores ever share one: a version seen again means
  // the same store with the same contents.
  quint64 versione() const { return versione_; }

 signals:
  // `riga` is the changed row, or -1 when rows were added, removed or reordered.
  void cambiato(int riga);

 protected:
  void tutto(UltimaModifica::Tipo tipo = UltimaModifica::Tutto, int riga = -1) {
    ultima_ = {tipo, riga};
    versione_ = nuovaVersione();
    emit cambiato(-1);
  }
  void unaRiga(int riga) {
    versione_ = nuovaVersione();
    emit cambiato(riga);
  }
  IndiceSquadre indice_;

 private:
  static quint64 nuovaVersione() {
    static std::atomic<quint64> ultima{0};
    return ++ultima;
  }
  UltimaModifica ultima_;
  quint64 versione_ = nuovaVersione();
};

// The rows themselves, read-only from outside.
template <class Riga>
class ElencoRighe : public StoreRighe {
 public:
  using StoreRighe::StoreRighe;

  int size() const { return int(righe_.size()); }
  bool empty() const { return righe_.empty(); }
  const Riga& at(int i) const { return righe_[size_t(i)]; }
  const std::vector<Riga>& righe() const { return righe_; }

 protected:
  std::vector<Riga> righe_;
};

class BoardStore : public ElencoRighe<RigaBoard> {
  Q_OBJECT
 public:
  using ElencoRighe::ElencoRighe;

  // Every change goes through these; each one sends `cambiato`.
  void clear();
  void append(RigaBoard r);
  void set(int i, RigaBoard r);
  // Changes one row in place through f, then sends the notice once.
  void modifica(int i, const std::function<void(RigaBoard&)>& f);
  void remove(int i);
  void replaceAll(std::vector<RigaBoard> righe);
  // Stable sort by a comparison of two rows.
  void sort(const std::function<bool(const RigaBoard&, const RigaBoard&)>& prima);
  // Takes every bet off the board.
  void clearGiocate();
  // n rows: empty rows are added at the end, or the last rows dropped.
  void resize(int n);
  // Rows in a new order: row i becomes the old row ordine[i] (a permutation of 0..size-1).
  void riordina(const std::vector<int>& ordine);
  // The row of a grid row number (the grids have their header in row 0), nullptr outside.
  const RigaBoard* riga(int rigaGriglia) const {
    return rigaGriglia >= 1 && rigaGriglia <= size() ? &righe_[size_t(rigaGriglia - 1)] : nullptr;
  }

  // The first row whose home team, or else away team, is that name (trimmed, any case), -1 none.
  int trovaSquadra(const QString& nome) const;
};

class SchedinaStore : public ElencoRighe<RigaSchedina> {
  Q_OBJECT
 public:
  using ElencoRighe::ElencoRighe;

  void clear();
  // Adds the bet of a board row, or rewrites the match's existing slip row (one row per match:
  // the match is found by its home team name, or else its away team name).
  int metti(const RigaBoard& partita, int indiceQuota);
  // Takes the match of a board row out of the slip; false when it held no bet.
  bool togli(const RigaBoard& partita);
  void removeAt(int i);
  void setStato(int i, StatoGiocata stato, const QString& esito, const QString& segno);
  void replaceAll(std::vector<RigaSchedina> righe);
  // Stable sort by a comparison of two rows.
  void sort(const std::function<bool(const RigaSchedina&, const RigaSchedina&)>& prima);

  // The slip row of a team, -1 none (same rule as the board's).
  int trovaSquadra(const QString& nome) const;
  // The slip row of a board row: found by its home team, or else its away team.
  int trovaPartita(const RigaBoard& partita) const;
};
