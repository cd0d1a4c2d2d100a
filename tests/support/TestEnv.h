// Per-process test environment: every test process gets XDG folders of its own under a
// fresh temporary folder, so tests that ctest runs in parallel never share a settings file
// or a database.
#pragma once

#include <QString>
#include <QStringList>

namespace testenv {

// The temporary root of this test process (holds config/, data/, runtime/).
QString root();
// A fresh empty folder below root(), for a test's own files.
QString makeDir(const QString& name);
// Path of a file below the test data folder ($XDG_DATA_HOME/velmorandixtesk).
QString dataFile(const QString& name);
// Every file below a folder (hidden ones too), sorted: to see that nothing appeared on disk.
QStringList filesUnder(const QString& dir);

}  // namespace testenv
