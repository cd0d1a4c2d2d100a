// What the update and splash windows decide from dates: reading a recorded or server date and
// time, counting minute boundaries between two of them, which download the update window
// preselects, and whether the splash downloads a kind at start. No widgets here.
#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

// A date and time as the program writes it ("dd/MM/yyyy HH:mm:ss"; the date in the program's
// short-date order, time with ":" or "." and optional seconds); a date alone is midnight.
// Nothing when the text holds no valid date.
std::optional<QDateTime> Leggi_DataOra(const QString& testo);

// The current date and time as the program writes it into the settings file.
QString Testo_DataOra(const QDateTime& quando);

// Minute boundaries crossed from `da` to `a` (seconds ignored): positive when `a` is later.
qint64 Minuti_Tra(const QDateTime& da, const QDateTime& a);

// The update window's preselection, exactly one option.
enum class Preselezione { DatiEPalinsesti, Dati, Palinsesti };
Preselezione Preseleziona(qint64 minutiDati, qint64 minutiPalinsesti);

// Where the short date is not written with "/": a recorded date gets its first two "." turned
// into "/", a server date every "." into ":".
QString Adatta_Data_Registrata(const QString& testo);
QString Adatta_Data_Server(const QString& testo);

// The difference in minutes from a recorded download date to the server's date. A recorded
// date that is missing or not a date counts as `adesso` less `giorniSenzaData` days; nothing
// when the server's date is not a date.
std::optional<qint64> Minuti_Da_Registrata(const QString& registrata, const QString& server,
                                           const QDateTime& adesso, int giorniSenzaData);
