// The match board and the bet slip as data. The board's grid and the slip's grid are views of
// these stores: what the windows once read from "column N" of a row is a field here, and a bet is
// a value (the odds index and its state) from which the grids paint their colours. Printing,
// saving, filtering, the systems and the live check read and write the stores, never the grids.
//
// Both stores are plain values with one change notice each; the grid views listen to it and
// repaint. Finding a team, appending, removing a match from the slip and clearing every bet cost
// O(1) amortised; sorting O(n log n).
#pragma once

#include "platform/BackgroundRelease.h"

#include <QHash>
#include <QObject>
#include <QString>

#include <algorithm>
#include <array>
#include <atomic>
#include <compare>
#include <functional>
#include <iterator>
#include <numeric>
#include <type_traits>
#include <utility>
#include <vector>

// Sorts (key, row) pairs by key with <, stably (equal keys keep their order), ascending or
// descending.
template <class Chiave>
void ordinaCoppieStabile(std::vector<std::pair<Chiave, int>>& coppie, bool crescente) {
  using Coppia = std::pair<Chiave, int>;
  if (crescente)
    std::stable_sort(coppie.begin(), coppie.end(),
                     [](const Coppia& a, const Coppia& b) { return a.first < b.first; });
  else
    std::stable_sort(coppie.begin(), coppie.end(),
                     [](const Coppia& a, const Coppia& b) { return b.first < a.first; });
}

// Sorts (number, row) pairs by number, stably (equal numbers keep their order), ascending or
// descending, in time linear in their count: a radix sort on the numbers' bits, so that sorting
// a large board grows no faster than the board. Orders as < does, with -0 equal to 0.
void ordinaNumeriStabile(std::vector<std::pair<double, int>>& coppie, bool crescente);
// The same for an order of rows: `ordine` (storage positions, as shown) is sorted stably by each
// position's number in `chiavi`, indexed by storage position.
void ordinaIndiciPerNumeri(std::vector<int>& ordine, const double* chiavi, bool crescente);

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

  // The number board column c sorts by, exactly the leading number of its shown text (as the
  // grid's numeric sort reads it). The odds give it without reading their text: that reader
  // sums the decimals one by one, so its value may sit a few steps of the last binary digit
  // from the held number; the row keeps those steps beside the number (the text is read only
  // when they are more than a few, or the text is not a plain number).
  double chiaveNumero(int c) const;

  bool haSquadre() const { return !casa.isEmpty() && !ospite.isEmpty(); }
  // A team cell may hold blanks alone (a saved file's team field of blanks): it shows its five
  // blanks and no name. Meaningful while the name is empty; setCella keeps it.
  bool casaSoloSpazi() const { return (chiavi_ & kCasaSpazi) != 0; }
  bool ospiteSoloSpazi() const { return (chiavi_ & kOspiteSpazi) != 0; }
  void setSoloSpazi(bool casaSpazi, bool ospiteSpazi);
  // Both team cells hold something as they stand, a name or blanks alone.
  bool celleSquadrePiene() const {
    return (!casa.isEmpty() || casaSoloSpazi()) && (!ospite.isEmpty() || ospiteSoloSpazi());
  }
  // The text of board column c (0..28), as the grid shows it; the team cells get their blanks.
  QString cella(int c) const;
  // Writes board column c from its grid text (team cells are trimmed; a text of blanks alone
  // leaves a cell of blanks).
  void setCella(int c, const QString& testo);

 private:
  void segnaChiave(int i);
  // Three bits per odd: 3 + the steps from quote_[i] to the leading number of testoQuote_[i],
  // or 7 when the text must be read. Empty text and 0: no steps. Kept in the padding after
  // `giocata`, so a row grows by nothing. Its two high bits mark the team cells of blanks alone.
  static constexpr quint32 kChiaviVuote = 03333333333;
  static constexpr quint32 kCasaSpazi = 1u << 30, kOspiteSpazi = 1u << 31;
  quint32 chiavi_ = kChiaviVuote;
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

// The rows of a store in the order they are shown, read-only: what `righe()` gives. It reads
// the store's rows through their shown order, so range-for, indexing and `begin() + k` work as
// on a vector; like a reference to one, it follows the store's later changes, and its iterators
// are good until the next change. A caller that keeps rows copies them (`copia()`).
template <class Riga>
class VistaRighe {
 public:
  class const_iterator {
   public:
    using iterator_category = std::random_access_iterator_tag;
    using iterator_concept = std::random_access_iterator_tag;
    using value_type = Riga;
    using difference_type = std::ptrdiff_t;
    using pointer = const Riga*;
    using reference = const Riga&;

    const_iterator() = default;
    const_iterator(const Riga* base, const int* pos) : base_(base), pos_(pos) {}
    reference operator*() const { return base_[*pos_]; }
    pointer operator->() const { return base_ + *pos_; }
    reference operator[](difference_type k) const { return base_[pos_[k]]; }
    const_iterator& operator++() { return ++pos_, *this; }
    const_iterator operator++(int) { return {base_, pos_++}; }
    const_iterator& operator--() { return --pos_, *this; }
    const_iterator operator--(int) { return {base_, pos_--}; }
    const_iterator& operator+=(difference_type k) { return pos_ += k, *this; }
    const_iterator& operator-=(difference_type k) { return pos_ -= k, *this; }
    friend const_iterator operator+(const_iterator i, difference_type k) { return i += k; }
    friend const_iterator operator+(difference_type k, const_iterator i) { return i += k; }
    friend const_iterator operator-(const_iterator i, difference_type k) { return i -= k; }
    friend difference_type operator-(const const_iterator& a, const const_iterator& b) {
      return a.pos_ - b.pos_;
    }
    friend bool operator==(const const_iterator& a, const const_iterator& b) {
      return a.pos_ == b.pos_;
    }
    friend auto operator<=>(const const_iterator& a, const const_iterator& b) {
      return a.pos_ <=> b.pos_;
    }

   private:
    const Riga* base_ = nullptr;
    const int* pos_ = nullptr;
  };
  using iterator = const_iterator;
  using value_type = Riga;
  using size_type = size_t;

  VistaRighe(const std::vector<Riga>& righe, const std::vector<int>& ordine)
      : righe_(&righe), ordine_(&ordine) {}

  size_t size() const { return ordine_->size(); }
  bool empty() const { return ordine_->empty(); }
  const Riga& operator[](size_t i) const { return (*righe_)[size_t((*ordine_)[i])]; }
  const Riga& front() const { return (*this)[0]; }
  const Riga& back() const { return (*this)[size() - 1]; }
  const_iterator begin() const { return {righe_->data(), ordine_->data()}; }
  const_iterator end() const { return {righe_->data(), ordine_->data() + ordine_->size()}; }
  std::vector<Riga> copia() const { return std::vector<Riga>(begin(), end()); }

 private:
  const std::vector<Riga>* righe_;
  const std::vector<int>* ordine_;
};

// Values worked out from each row and kept beside the rows in storage order, for passes that
// read one small value of every row: a large board's rows fill tens of megabytes, and reading one
// field out of each costs a cache miss per row, where a column of those values is read straight
// through. A store without such columns uses this one, which keeps nothing.
template <class Riga>
struct NessunaColonna {
  void aggiungi(const Riga&) {}
  void aggiorna(size_t, const Riga&) {}
  void sposta(size_t, size_t) {}
  void tronca(size_t) {}
  void ricostruisci(const std::vector<Riga>&) {}
};

// The rows themselves, read-only from outside. They stay where they were stored, and a vector
// of indexes gives the order they are shown in: a sort or a reorder moves indexes, never the
// large rows (moving them in a random order costs far more than the sort once the board
// outgrows the cache). Storage positions are private; every index outside is a shown position.
// `Colonne` keeps its values in step with every change of the rows.
template <class Riga, class Colonne = NessunaColonna<Riga>>
class ElencoRighe : public StoreRighe {
 public:
  using StoreRighe::StoreRighe;

  int size() const { return int(ordine_.size()); }
  bool empty() const { return ordine_.empty(); }
  const Riga& at(int i) const { return righe_[size_t(ordine_[size_t(i)])]; }
  VistaRighe<Riga> righe() const { return {righe_, ordine_}; }

 protected:
  // Changes shown row i through f; the columns beside the rows follow.
  template <class F>
  void cambia(int i, F f) {
    const size_t k = size_t(ordine_[size_t(i)]);
    f(righe_[k]);
    colonne_.aggiorna(k, righe_[k]);
  }
  void aggiungiRiga(Riga r) {
    ordine_.push_back(int(righe_.size()));
    colonne_.aggiungi(r);
    righe_.push_back(std::move(r));
  }
  // Takes shown row i out: the last stored row fills its place, so only indexes move.
  void togliRiga(int i) {
    const int posto = ordine_[size_t(i)];
    const int ultimo = int(righe_.size()) - 1;
    if (posto != ultimo) {
      righe_[size_t(posto)] = std::move(righe_[size_t(ultimo)]);
      colonne_.sposta(size_t(ultimo), size_t(posto));
      for (int& k : ordine_)
        if (k == ultimo) {
          k = posto;
          break;
        }
    }
    righe_.pop_back();
    colonne_.tronca(righe_.size());
    ordine_.erase(ordine_.begin() + i);
  }
  void sostituisci(std::vector<Riga> righe) {
    lascia();
    righe_ = std::move(righe);
    ordine_.resize(righe_.size());
    std::iota(ordine_.begin(), ordine_.end(), 0);
    colonne_.ricostruisci(righe_);
  }
  // Every row goes. A large store's rows take long to free (each holds some twenty strings
  // shared with copies elsewhere), so they are destroyed on the background releaser's thread
  // while the window goes on.
  void lascia() {
    if (!righe_.empty()) releaseInBackground(std::move(righe_));
    righe_.clear();  // a moved-from vector is empty in practice; this makes it certain
    ordine_.clear();
    colonne_.tronca(0);
  }
  // The rows out of the store, in their shown order, leaving it empty.
  std::vector<Riga> estrai() {
    std::vector<Riga> fuori;
    if (inOrdine()) {
      fuori.swap(righe_);
    } else {
      fuori.reserve(righe_.size());
      for (int k : ordine_) fuori.push_back(std::move(righe_[size_t(k)]));
      righe_.clear();
    }
    ordine_.clear();
    colonne_.tronca(0);
    return fuori;
  }
  // n rows: empty rows added at the end, or the last shown rows dropped.
  void ridimensiona(int n) {
    if (n >= size()) {
      while (size() < n) aggiungiRiga(Riga());
      return;
    }
    if (!inOrdine()) sostituisci(estrai());
    righe_.resize(size_t(n));
    ordine_.resize(size_t(n));
    colonne_.tronca(size_t(n));
  }
  // Stable: rows that compare equal keep their shown order.
  template <class Prima>
  void ordinaIndici(Prima prima) {
    std::stable_sort(ordine_.begin(), ordine_.end(), prima);
  }
  // The keys are read in storage order (sequential memory), then (key, row) pairs in the shown
  // order are sorted: the comparisons read neighbouring memory, not the keys through indexes.
  template <class Chiave, class F>
  void ordinaPerChiave(F chiave, bool crescente) {
    // Kept between sorts (emptied after each): a large board's buffers, made anew, cost the
    // system more than the sort itself.
    static thread_local std::vector<Chiave> k;
    k.clear();
    k.reserve(righe_.size());
    for (const Riga& r : righe_) k.push_back(chiave(r));
    if constexpr (std::is_same_v<Chiave, double>) {
      ordinaIndiciPerNumeri(ordine_, k.data(), crescente);
    } else {
      static thread_local std::vector<std::pair<Chiave, int>> coppie;
      coppie.clear();
      coppie.reserve(ordine_.size());
      for (const int i : ordine_) coppie.emplace_back(std::move(k[size_t(i)]), i);
      ordinaCoppieStabile(coppie, crescente);
      for (size_t i = 0; i < coppie.size(); ++i) ordine_[i] = coppie[i].second;
      coppie.clear();
    }
    k.clear();
  }
  void ordina(const std::function<bool(const Riga&, const Riga&)>& prima) {
    ordinaIndici([&](int a, int b) { return prima(righe_[size_t(a)], righe_[size_t(b)]); });
  }
  // Shown row i becomes the old shown row ordine[i].
  void componi(const std::vector<int>& ordine) {
    std::vector<int> nuovo(ordine.size());
    for (size_t i = 0; i < ordine.size(); ++i) nuovo[i] = ordine_[size_t(ordine[i])];
    ordine_.swap(nuovo);
  }
  bool inOrdine() const {
    for (size_t i = 0; i < ordine_.size(); ++i)
      if (ordine_[i] != int(i)) return false;
    return true;
  }

  std::vector<Riga> righe_;  // in storage order
  std::vector<int> ordine_;  // shown row i is righe_[ordine_[i]]
  Colonne colonne_;          // in storage order, as righe_
};

// Beside the board's rows: the sort key of each odds column and the chosen odds, so that sorting
// by an odds column and redrawing the chosen odds read a few contiguous bytes per row.
struct ColonneBoard {
  std::array<std::vector<double>, kNumQuote> chiavi;  // chiavi[i][k]: row k's key of odds i
  std::vector<qint8> giocate;  // row k's `giocata`, -1 for none or one outside the odds

  static qint8 giocata(const RigaBoard& r) {
    return r.giocata >= 0 && r.giocata < kNumQuote ? qint8(r.giocata) : qint8(-1);
  }

  void aggiungi(const RigaBoard& r) {
    for (int i = 0; i < kNumQuote; ++i)
      chiavi[size_t(i)].push_back(r.chiaveNumero(board_col::PrimaQuota + i));
    giocate.push_back(giocata(r));
  }
  void aggiorna(size_t k, const RigaBoard& r) {
    for (int i = 0; i < kNumQuote; ++i)
      chiavi[size_t(i)][k] = r.chiaveNumero(board_col::PrimaQuota + i);
    giocate[k] = giocata(r);
  }
  void sposta(size_t da, size_t a) {
    for (std::vector<double>& c : chiavi) c[a] = c[da];
    giocate[a] = giocate[da];
  }
  void tronca(size_t n) {
    for (std::vector<double>& c : chiavi) c.resize(n);
    giocate.resize(n);
  }
  void ricostruisci(const std::vector<RigaBoard>& righe) {
    tronca(0);
    for (std::vector<double>& c : chiavi) c.reserve(righe.size());
    giocate.reserve(righe.size());
    for (const RigaBoard& r : righe) aggiungi(r);
  }
};

class BoardStore : public ElencoRighe<RigaBoard, ColonneBoard> {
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
  // Stable sorts by one key per row, rising or falling (equal keys keep their order either way);
  // texts compare by their UTF-16 code units, case-sensitive.
  void ordinaNumeri(const std::function<double(const RigaBoard&)>& chiave, bool crescente);
  void ordinaTesti(const std::function<QString(const RigaBoard&)>& chiave, bool crescente);
  // Stable sort by odds i (0..9) as `ordinaNumeri` by `chiaveNumero` of its column, from the
  // keys kept beside the rows.
  void ordinaQuota(int i, bool crescente);
  // f(shown position, row) for every row with a bet (a `giocata` of 0..9), top to bottom.
  template <class F>
  void perOgniGiocata(F f) const {
    for (size_t i = 0; i < ordine_.size(); ++i) {
      const size_t k = size_t(ordine_[i]);
      if (colonne_.giocate[k] >= 0) f(int(i), righe_[k]);
    }
  }
  // Takes every bet off the board.
  void clearGiocate();
  // n rows: empty rows are added at the end, or the last rows dropped.
  void resize(int n);
  // Rows in a new order: row i becomes the old row ordine[i] (a permutation of 0..size-1).
  void riordina(const std::vector<int>& ordine);
  // The row of a grid row number (the grids have their header in row 0), nullptr outside.
  const RigaBoard* riga(int rigaGriglia) const {
    return rigaGriglia >= 1 && rigaGriglia <= size() ? &at(rigaGriglia - 1) : nullptr;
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
