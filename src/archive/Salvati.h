// The archive of saved predictions, table `salvati` of velmo.db: a saved prediction is the set of
// rows sharing one date `datac` ("yyyy/mm/dd") and one number `id`, one row per match. Here are
// its statements: saving (the old rows replaced in one transaction), the years and months that
// hold predictions, the predictions of a month or a year, deleting, and reading predictions back
// as board and slip rows. Every value reaches SQL bound: numbers as integers or reals, ids as
// integers or NULL, texts as texts.
#pragma once

#include "core/BoardStore.h"
#include "platform/Database.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <vector>

// One saved prediction: its date as stored and its number.
struct ChiavePronostico {
  QString datac;
  qint64 id = 0;
  bool operator==(const ChiavePronostico&) const = default;
};

// Makes `salvati` and its indexes when the file has none.
void Assicura_Salvati(DbConnection& db);

// The program's version as stored in `versione`: the digits of `Versione_Programma` (232).
int Versione_Salvati();

// How many rows are stored under the pair.
int Conta_Pronostico(DbConnection& db, const ChiavePronostico& chiave);

// Replaces the prediction stored under the pair with the board rows to write ("Tutti": every
// row with both teams; otherwise the rows with a chosen bet), in one transaction: on any failure
// nothing changes and the error goes to the caller (DbError, or HelperError for a cell that is
// no number or a percentage beyond what its column holds). Returns the number of rows written.
int Salva_Pronostico_Archivio(DbConnection& db, const BoardStore& board,
                              const SchedinaStore& schedina, bool tutti,
                              const ChiavePronostico& chiave, const QString& note);

// --- browsing ----------------------------------------------------------------------------------

// The years holding saved predictions, most recent first, each with its months (1..12), most
// recent first; dates that are no date are left out.
struct AnnoArchivio {
  int anno = 0;
  QList<int> mesi;
};
QList<AnnoArchivio> Albero_Archivio(DbConnection& db);
// The same from dates (as read, most recent first).
QList<AnnoArchivio> Albero_Da_Date(const QStringList& date);

// The predictions of a month (`mese` 1..12) or of a whole year (`mese` 0), newest date first and,
// within a date, highest number first; with the number of matches of each.
struct VoceArchivio {
  ChiavePronostico chiave;
  QString note;
  int partite = 0;
};
QList<VoceArchivio> Elenco_Pronostici(DbConnection& db, int anno, int mese);

void Elimina_Pronostico(DbConnection& db, const ChiavePronostico& chiave);
void Elimina_Mese(DbConnection& db, int anno, int mese);
void Elimina_Anno(DbConnection& db, int anno);

// --- opening -----------------------------------------------------------------------------------

struct PronosticoArchiviato {
  std::vector<RigaBoard> board;
  std::vector<RigaSchedina> schedina;
  QString note;  // of the first row read
};
// The rows of the given predictions, one after another in the order given (a prediction named
// twice is read once; a match in two predictions gives two rows). Raises DbError, or HelperError
// for a stored value that is no number where one is read.
PronosticoArchiviato Leggi_Pronostici_Archivio(DbConnection& db,
                                               const QList<ChiavePronostico>& chiavi);
