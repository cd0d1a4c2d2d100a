// Saved prediction files (*.vmg): the board with its predictions, odds and chosen bets, carried
// out of the program. Line 1 is the header "VELMORANDIXTESK", the record layout version and "EN",
// followed directly by the first record; every further line is one record; the file ends with
// an empty line. A record is one enciphered line (core/Cipher.h) of 29 TAB-separated fields.
// The program writes version 200 and reads every version from 100 on.
//
// A file comes from outside: the reader checks every field it uses (numbers, ids, lengths,
// counts) and builds the rows apart; the board and the slip change only once a whole file has
// been read.
#pragma once

#include "core/BoardStore.h"

#include <QByteArray>
#include <QString>

#include <exception>
#include <functional>
#include <string>
#include <vector>

inline const QString kMagicPronostico = QStringLiteral("VELMORANDIXTESK");
inline const QString kIntestazionePronostico = QStringLiteral("VELMORANDIXTESK200EN");
// The dialog filter of the save and open dialogs.
inline const QString kFiltroFilePronostico = QStringLiteral("Velmorandix Tesk File (*.vmg)|*.vmg");

// A file that cannot be written or read: the error number and text the error boxes show.
class ErroreFile : public std::exception {
 public:
  ErroreFile(int numero, QString descrizione);
  int numero() const { return numero_; }
  const QString& descrizione() const { return descrizione_; }
  const char* what() const noexcept override { return what_.c_str(); }

 private:
  int numero_;
  QString descrizione_;
  std::string what_;
};

// --- writing ---------------------------------------------------------------------------------

// The chosen bet column of a board row (14 to 23): the bet of the match's slip row, found by
// the row's home team as the slip finds a team; 0 when the match has no bet.
int Colonna_Giocata(const RigaBoard& riga, const SchedinaStore& schedina);

// The record text of a board row, version 200. Percentages and odds are read as numbers (an
// empty cell or "-" is 0); a cell that is no number raises HelperError 13.
QString Riga_Pronostico(const RigaBoard& riga, const QString& dataProno, int colonnaGiocata);

// The rows that become records: every row whose two team cells are filled as they stand, a
// cell of blanks alone included ("Tutti"), or only those with a chosen bet ("Selezionati"), in
// board order, each with its chosen bet column.
struct RigaScritta {
  int riga;     // index in the board
  int colonna;  // chosen bet column, 0 none
};
std::vector<RigaScritta> Righe_Da_Scrivere(const BoardStore& board, const SchedinaStore& schedina,
                                           bool tutti);

// The whole file: header, one enciphered record per written row, each ended by CR LF, and the
// closing CR LF. Raises HelperError when a cell is no number.
QByteArray Testo_File_Pronostico(const BoardStore& board, const SchedinaStore& schedina, bool tutti,
                                 const QString& dataProno);

// Writes the bytes through a temporary file beside the path, renamed over it only once complete:
// a failed write leaves an existing file whole. Raises ErroreFile.
void Scrivi_File(const QString& percorso, const QByteArray& contenuto);

// "velmo-" + the date with "/" as "-" + ("-n" + number when it is not 0) + ".vmg".
QString Nome_File_Proposto(const QString& dataProno, int numProno);

// --- reading ---------------------------------------------------------------------------------

enum class EsitoLettura {
  Letto,        // rows ready
  NonVmg,       // no file, empty, or not a prediction file: text 632
  Illeggibile,  // the first record is neither dated nor numbered: text 633
  Interrotto,   // an error the user stopped at (or one that leaves nothing to go on with)
  Incompleto,   // a file cut short before its first whole record: text 3500
};

// What the reader asks the user.
enum class DomandaLettura {
  Errore,          // "ignore the error and continue?" (error number and description)
  FileIncompleto,  // the file was cut short: load its whole records?
};
struct ErroreLettura {
  int numero;
  QString descrizione;
  DomandaLettura domanda = DomandaLettura::Errore;
};
// Answers a question: true goes on, false stops the read.
using ContinuaLettura = std::function<bool(const ErroreLettura&)>;

struct PronosticoLetto {
  EsitoLettura esito = EsitoLettura::NonVmg;
  int versione = 0;
  QString dataProno;  // field 0 of the first record
  std::vector<RigaBoard> board;
  std::vector<RigaSchedina> schedina;
};

// At most this many records (the counters of the file format are 16-bit) and bytes.
constexpr int kMaxRecordPronostico = 32766;
constexpr qsizetype kMaxBytePronostico = 16 * 1024 * 1024;
constexpr int kMaxCampoPronostico = 255;  // characters kept of a text field

// Reads the file's bytes into rows. A file cut short (no closing line, or a last line with no
// line end) asks FileIncompleto first: Yes reads its whole records. At the first malformed
// field, count or number out of range `continua` is asked once for the whole file: Yes goes on
// with every bad field made harmless (empty, or the bet dropped), No ends the read.
PronosticoLetto Leggi_Pronostico(const QByteArray& contenuto, const ContinuaLettura& continua);
// The same for a file on disk: a missing file is NonVmg; a file that cannot be read or is
// too large asks `continua` and ends Interrotto.
PronosticoLetto Leggi_File_Pronostico(const QString& percorso, const ContinuaLettura& continua);
