// What the user is told when a database statement fails because of the file under it rather
// than the statement: a damaged file, a full disk, a read-only file or folder, an input/output
// error. Each is named with the file and with what the user can do; any other failure keeps
// the engine's own message.
#pragma once

#include "platform/Database.h"

#include <QString>

#include <exception>
#include <functional>

enum class FileFault { None, Damaged, DiskFull, ReadOnly, InputOutput };

// The file-level cause of a failure, None when the error names no file or has another cause.
// A file that opened but whose pages the engine cannot read (corrupt, or "not a database"
// after it had opened) is Damaged; a file the password does not open is told at open time by
// the start-up, not here.
FileFault fileFault(const DbError& e);

// The message of a file-level failure in the interface language; empty when there is none.
QString fileFaultText(const DbError& e);

// The text an error box shows for a failure: for a database error with a file-level cause its
// message, for another database or helper error its description, for anything else what().
QString Descrizione_Errore(const std::exception& e);

// From now on a damaged database file met by any statement is told once per file and run,
// with its message, as soon as the program is back in its event loop: also where the caller
// of the statement passes failures over in silence. A box that already showed the message
// (through fileFaultText) counts as telling it. `tell` shows the message (the window layer's
// box).
void installDamagedFileNotice(std::function<void(const QString& testo)> tell);
