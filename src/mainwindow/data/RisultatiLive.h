// The day's live results as the bet slip's check and the live-score window keep them: the
// in-memory table `risultatigiorno`, the storing of a live payload, the lookups of a match in
// the stored results (`calendario`) and in the live table, and the rules that decide a bet
// from a score. No widgets: the slip paints what these return.
#pragma once

#include <QString>
#include <QVariant>

#include <stdexcept>

class DbConnection;

// The statement that creates the live table (34 columns, no key, no index).
extern const char* const kCreaRisultatigiorno;
// Creates `risultatigiorno` on a fresh in-memory connection.
void Crea_Risultatigiorno(DbConnection& db);

// A live payload that cannot be stored: a row that is not a plain tuple of 30 literals, or no
// row at all.
class PayloadLiveError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Stores a live payload: "ENCRSI" in front means an enciphered line; rows end with "§" (the
// piece after the last one is no row). Every row is read as a tuple of 30 literals and bound
// to the program's own INSERT; one row that is not, or a payload of no row, fails the whole
// payload before anything changes. The old rows go in the same transaction: all of them when
// `daData` is empty (the live-score window), otherwise those dated on or after the day before
// `daData` ("yyyy/mm/dd", the slip's check). Returns the number of rows stored.
int Salva_Payload_Live(DbConnection& db, const QString& payload, const QString& daData);

// "yyyy/mm/dd" of the day before a date text (read by the locale service, year first when it
// starts with four digits); empty when the text is no date.
QString Giorno_Prima(const QString& data);

// A match found in a results table.
struct EsitoTrovato {
  QString esito;       // "OK", "KO"; empty: not decided (not found, no sign, a Null score)
  QString punteggio;   // home goals, "-", away goals
  QString segno;       // the whole sign text
  QString minuto;      // `minutoennesimo` of a live row
  bool trovato = false;  // a row with a sign was found and read
};

// Whether the bet of an odds column (14 "1" … 23 "1-2") is won ("OK") or lost ("KO") with this
// score and sign. The sign is cut to its first character when it holds "("; goals are the
// number at the start of their text (blanks skipped, empty 0). Throws std::invalid_argument for
// a Null goal value (a result that cannot be judged).
QString Esito_Da_Risultato(int colonna, const QVariant& gol1, const QVariant& gol2,
                           const QString& segno);

// The stored result of a match on or after the day before `data` (empty: today), looked up in
// `calendario` of `db` by home and away name with bound values. Any failure is "not found".
EsitoTrovato Cerca_Esito_Calendario(DbConnection& db, const QString& casa, const QString& ospite,
                                    const QString& data, int colonna);
// The live result of a match by team ids (whole numbers) on or after the day before `data`
// ("yyyy/mm/dd"). An id that is no whole number, or a date that is no date, is "not found".
EsitoTrovato Cerca_Esito_Live(DbConnection& db, const QString& idCasa, const QString& idOspite,
                              const QString& data, int colonna);
