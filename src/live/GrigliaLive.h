// What the live grid shows, worked out without a widget: the league and match rows with their
// texts, flags and goal marks; the goal tokens seen so far (`UltimiGol`); the rating of a bet
// at the current score; a match's events; the dates to choose from and the team columns' width.
#pragma once

#include "live/TabellaLive.h"

#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <optional>
#include <vector>

// --- bets -------------------------------------------------------------------------------------

// Whether a bet ("1", "X", "2", "UND", "OVE", "GOL", "NOG", "1-X", "X-2", "1-2", any case) is
// won at a score; any other label is lost.
bool Esito_Gol_Live(const QString& scelta, double casa, double ospite);
// The same from a final sign for the sign bets (1, X, 2 and the double chances).
bool Esito_Segno_Live(const QString& scelta, const QString& segno, int casa, int ospite);
// The whole number at the start of a goal text, 0 when it does not begin with one.
int Gol_Iniziali(const QString& testo);

enum class StatoPartita { InCorso, Finita, Altro };
// A stored minute: running (a number above 0, "1°T", "Rigori..."), finished ("FINE",
// "FINE(R)", "Suppl."), or neither.
StatoPartita Stato_Minuto(const QString& minuto);
// The rating of a grid row from its minute (column 2), score (column 6) and bet (column 7):
// nothing when the row is not rated (not started, no bet, a league or blank row).
std::optional<bool> Esito_Cella_Live(const QString& minuto, const QString& punteggio, const QString& scelta);

// --- goal tokens ------------------------------------------------------------------------------

// The goal tokens read so far. A token is new when it is not empty, something was read before,
// and it occurs nowhere in the text of the tokens read (a part of an earlier token, or one
// spanning two, is not new). A token is kept once; when the kept text passes `limite`
// characters the tokens not seen at the latest fill go, oldest first, so a window open for
// weeks keeps a bounded list and never announces a goal still on the table twice.
// Whether a token occurs in the kept text is answered from an index of every part of that text,
// in time that grows with the token's length only: a fill of many rows reads each token as
// quickly however long the kept text has grown.
class UltimiGol {
 public:
  explicit UltimiGol(qsizetype limite = 256 * 1024) : limite_(limite) {}
  // Reads one row's token at the current fill: true when it is new.
  bool leggi(const QString& token);
  // Ends a fill (drops old tokens when past the limit).
  void fineLettura();
  const QString& testo() const { return testo_; }

 private:
  struct Voce {
    QString token;
    quint64 lettura;
  };
  // Every part of a text that grows at its end (a suffix automaton): states with their longest
  // part's length and suffix link, the arcs of each state in a list of their own.
  class Parti {
   public:
    Parti() { azzera(); }
    void azzera();
    void aggiungi(const QString& testo);
    bool contiene(const QString& parte) const;

   private:
    struct Stato {
      int lunghezza, collegamento, primoArco;
    };
    struct Arco {
      char16_t carattere;
      int verso, prossimo;
    };
    int arco(int stato, char16_t c) const;
    void nuovoArco(int stato, char16_t c, int verso);
    void aggiungi(char16_t c);
    std::vector<Stato> stati_;
    std::vector<Arco> archi_;
    int ultimo_ = 0;
  };
  std::vector<Voce> voci_;
  Parti parti_;
  QHash<QString, size_t> indice_;
  QString testo_;
  qsizetype limite_;
  quint64 lettura_ = 0;
  bool letto_ = false;  // a token has been read since the window was made
};

// --- the grid ---------------------------------------------------------------------------------

constexpr int kColonneLive = 14;

struct RigaGrigliaLive {
  bool lega = false;
  std::array<QString, kColonneLive> celle;
  QString sigla;  // flag code of a league row
  bool golCasa = false, golOspite = false;  // goal marks of a match row
};

struct GrigliaLive {
  std::vector<RigaGrigliaLive> righe;  // league and match rows, from grid row 1
  int partite = 0;
  bool visGol = false;  // a new goal token was read
};

// The rows of the fill in reading order: a league row before each run of one championship's
// matches (a championship whose rows are not together gets a heading for each run). `sigla`
// gives a nation's flag code (called once per nation).
GrigliaLive Costruisci_Griglia_Live(const std::vector<RigaLive>& righe, UltimiGol& gol,
                                    const std::function<QString(const QString& nazione)>& sigla);
// Column 2 of a match row: the minute, with "°" after a number.
QString Testo_Minuto(const QString& minuto);

// --- events of a match --------------------------------------------------------------------------

struct EventoLive {
  QString tipo;       // the kind, red and yellow cards named in the interface language
  QString minuto;     // with "°" when there is one
  QString giocatore;
  QString esito;
  bool casa = false;  // side "casa": the home half
  QString figura;     // "EV-GOAL", "EV-REDCARD", "EV-YELLOWCARD" or empty
};
struct EventiPartita {
  std::vector<EventoLive> eventi;
  bool nessunDettaglio = false;  // the events text was empty: the notice shows
};
// Records ended by "#", fields split at "|" (missing fields are empty); the text after the last
// "#" is no record. `cartellinoRosso` and `cartellinoGiallo` are texts 2075 and 2076.
EventiPartita Leggi_Eventi(const QString& testo, const QString& cartellinoRosso,
                           const QString& cartellinoGiallo);

// --- window ------------------------------------------------------------------------------------

// The 30 days to choose from, today first, in the program's short date form.
QStringList Date_Live(const QDate& oggi);
// The width in twips of the two team columns for a window `larghezza` twips wide.
int Larghezza_Squadre(int larghezza);
