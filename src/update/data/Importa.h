// Downloaded data into the local tables. Every value item becomes one bound INSERT;
// anything that is not a plain literal tuple or an allowed DELETE fails the whole import.
// Each import runs in one transaction: on any failure it is rolled back, the previous data
// stay as they were, and ErroreImport tells what went wrong.
#pragma once

#include "platform/Database.h"
#include "update/data/Avanzamento.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <functional>
#include <stdexcept>

class ErroreImport : public std::runtime_error {
 public:
  // `tabella` and `elemento` (1-based within its list) locate the failing item when there is one.
  ErroreImport(const QString& tabella, int elemento, const QString& motivo);
  // The database refused the item: when the cause is the file (full disk, read-only folder,
  // damaged file) the message tells that cause instead of blaming the downloaded data.
  ErroreImport(const QString& tabella, int elemento, const DbError& e);
  const QString& tabella() const { return tabella_; }
  int elemento() const { return elemento_; }
  const QString& motivo() const { return motivo_; }
  // A message for the user, in the interface language.
  QString messaggio() const;

 private:
  QString tabella_;
  int elemento_;
  QString motivo_;
  QString causa_;  // the file's fault, in the interface language; empty when the data were at fault
};

// The items of a list: each item is followed by "|"; the text after the last "|" is ignored.
QStringList Elementi_Lista(const QString& lista);

// Four lists joined with "#": tabellone, calendario, nazioni, flags rows, into velmopub.db.
// An item containing "DELETE FROM" (exact case) is a statement of the allowed DELETE shape on
// one of these four tables. The bar shows the item count done of the total. A text with fewer
// than four lists raises SezioneMancante before anything is written.
void Importa_Dati_Pub(const QString& dati, IAvanzamento* pbar = nullptr);
// One list of vfcalcio rows into velmores.db; the table is emptied first.
void Importa_VfCalcio(const QString& dati);
// One list of zoneid rows into velmores.db; the table is emptied first.
void Importa_Zone(const QString& dati);
// Two lists joined with "#": DELETE statements on palinsesti, then palinsesti rows (bare value
// lists), into velmo.db; then the in-memory copy of velmo.db is made anew.
void Importa_Palinsesti(const QString& dati);

// A whole data reply (its sections, split at "#"): sections 7 to 10 into velmopub.db as
// Importa_Dati_Pub does, section 11 into vfcalcio and, when `conZone`, section 12 into zoneid
// of velmores.db, all in one transaction over both files: either the whole reply is applied,
// or (a missing section, a refused item, a failing write, a crash) no table of it changes.
void Importa_Dati(const QStringList& sezioni, bool conZone, IAvanzamento* pbar = nullptr);
// A whole schedules reply: sections 6 and 7 through Importa_Palinsesti; a reply without any
// schedule row is refused (ErroreImport) and changes nothing.
void Importa_Risposta_Palinsesti(const QStringList& sezioni);

// Compacts the files after a data download: on an even day of the month velmores.db and
// velmo.db, on an odd day velmopub.db; the bar goes through 1, (3,) 4 and 5 of 5.
void compactDatabaseFiles(const QDate& today, IAvanzamento* pbar = nullptr);

namespace importa_hook {
// Tests: called inside the import's transaction right after each step is written
// ("velmopub", "vfcalcio", "zoneid") and just before the commit ("commit").
void setDopoScrittura(std::function<void(const QString& fase)> f);
}  // namespace importa_hook
