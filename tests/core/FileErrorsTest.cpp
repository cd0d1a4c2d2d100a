/*
 * Checks how database failures become causes the user can act on. fileFault classifies a DbError
 * from its engine code, the system error number and whether a file is named. fileFaultText words
 * that cause in the language set by Lingua_LCID. Descrizione_Errore picks between that text and
 * the error's own message. The last test wires installDamagedFileNotice to MsgBox and checks three
 * things: a damaged file met while errors are swallowed is reported once, only after the event
 * loop runs, and not again when an error box already carried the damage text.
 */
#include "core/FileErrors.h"

#include "core/Globals.h"
#include "core/Helpers.h"
#include "platform/widgets/MsgBox.h"
#include "support/DamagedFiles.h"
#include "support/TestEnv.h"

#include <QCoreApplication>
#include <QFile>

#include <gtest/gtest.h>

#include <cerrno>
#include <stdexcept>

namespace {

// Every expected text embeds this path between newlines; the first three tests only build DbError
// values and never open it.
const QString kFile = QStringLiteral("/home/u/.local/share/velmorandixtesk/velmores.db");

// Sets the global interface language for one scope and restores the previous value on destruction,
// so the language chosen here does not reach later tests.
struct LinguaScelta {
  explicit LinguaScelta(int lcid) : prima(Lingua_LCID) { Lingua_LCID = lcid; }
  ~LinguaScelta() { Lingua_LCID = prima; }
  int prima;
};

}  // namespace

TEST(FileErrors, TheCauseComesFromTheEnginesCodeAndTheSystemsErrorNumber) {
  struct Case {
    int code;
    int sysErrno;
    bool withFile;
    FileFault fault;
    const char* why;
  };
  // The same engine code can land on different causes depending on the errno: 14 with EACCES is
  // ReadOnly, while 14 with ENOENT is None. The extended write-error code is expected to map like
  // plain 10 when ENOSPC is set. With no file named, every code gives None.
  const Case cases[] = {
      {11, 0, true, FileFault::Damaged, "corrupt page"},
      {26, 0, true, FileFault::Damaged, "not a database after it had opened"},
      {13, 0, true, FileFault::DiskFull, "disk full"},
      {10 | (3 << 8), ENOSPC, true, FileFault::DiskFull, "write error (extended code) with no space left"},
      {10, EDQUOT, true, FileFault::DiskFull, "quota exceeded"},
      {8, 0, true, FileFault::ReadOnly, "read-only file"},
      {14, EACCES, true, FileFault::ReadOnly, "journal not creatable: folder not writable"},
      {14, EROFS, true, FileFault::ReadOnly, "read-only file system"},
      {10, EROFS, true, FileFault::ReadOnly, "write error on a read-only file system"},
      {10, EIO, true, FileFault::InputOutput, "input/output error"},
      {14, ENOENT, true, FileFault::None, "missing file: its own message"},
      {14, EISDIR, true, FileFault::None, "a folder in the file's place"},
      {1, 0, true, FileFault::None, "no such table"},
      {19, 0, true, FileFault::None, "constraint"},
      {11, 0, false, FileFault::None, "no file named: in-memory database"},
      {8, 0, false, FileFault::None, "the layer's own read-only recordset"},
  };
  // An empty text is what marks None, so callers can fall back on the error's own message; for
  // every other cause the path must stand on its own line.
  for (const Case& c : cases) {
    const DbError e(c.code, QStringLiteral("engine text"), c.withFile ? kFile : QString(), c.sysErrno);
    EXPECT_EQ(fileFault(e), c.fault) << c.why;
    EXPECT_EQ(fileFaultText(e).isEmpty(), c.fault == FileFault::None) << c.why;
    if (c.fault != FileFault::None) {
      EXPECT_TRUE(fileFaultText(e).contains("\n" + kFile + "\n")) << c.why;
    }
  }
}

TEST(FileErrors, EachCauseSaysWhatTheUserCanDoInTheInterfaceLanguage) {
  const DbError danneggiato(11, "database disk image is malformed", kFile);
  const DbError pieno(13, "database or disk is full", kFile);
  const DbError solaLettura(8, "attempt to write a readonly database", kFile);
  const DbError io(10, "disk I/O error", kFile, EIO);
  {
    // With 1040 the texts are Italian and with 9 English; each names the file, the cause and what
    // to do, and the damaged case points to the file's .bak copy.
    LinguaScelta it(1040);
    EXPECT_EQ(fileFaultText(danneggiato),
              "Il file di database\n" + kFile +
                  "\nè danneggiato: una parte del suo contenuto non si può leggere.\n\nCosa fare: chiudere il "
                  "programma e rimettere al suo posto una copia di sicurezza del file (per esempio " +
                  kFile +
                  ".bak, se c'è). Senza una copia, spostare o rinominare il file: al prossimo avvio il programma ne "
                  "crea uno nuovo, vuoto, e i dati si possono scaricare di nuovo (quello che era stato salvato "
                  "soltanto in quel file si ritrova solo in una copia).");
    EXPECT_EQ(fileFaultText(pieno), "Il disco che contiene il file\n" + kFile +
                                        "\nè pieno: i dati non sono stati scritti e quelli di prima sono rimasti "
                                        "invariati.\n\nLiberare spazio sul disco e riprovare.");
    EXPECT_TRUE(fileFaultText(solaLettura).startsWith("Il file\n" + kFile + "\no la sua cartella è di sola lettura"));
    // The system's own words for the error number.
    EXPECT_EQ(fileFaultText(io), "Errore di lettura o di scrittura sul file\n" + kFile +
                                     "\n(Input/output error): i dati di prima sono rimasti invariati.");
  }
  {
    LinguaScelta en(9);
    EXPECT_TRUE(fileFaultText(danneggiato).startsWith("The database file\n" + kFile + "\nis damaged"));
    EXPECT_TRUE(fileFaultText(danneggiato).contains("(for example " + kFile + ".bak, when there is one)"));
    EXPECT_TRUE(fileFaultText(pieno).startsWith("The disk holding the file\n" + kFile + "\nis full"));
    EXPECT_TRUE(fileFaultText(solaLettura).startsWith("The file\n" + kFile + "\nor its folder is read-only"));
  }
}

TEST(FileErrors, ErrorBoxesShowTheCauseOrElseTheErrorsOwnText) {
  LinguaScelta it(1040);
  // An error with a file named but no file cause keeps the engine's text; a HelperError or any
  // std::exception gives its own message whatever its number.
  EXPECT_EQ(Descrizione_Errore(DbError(1, "no such table: x", kFile)), "no such table: x");
  EXPECT_TRUE(Descrizione_Errore(DbError(13, "database or disk is full", kFile)).startsWith("Il disco"));
  EXPECT_EQ(Descrizione_Errore(HelperError(13, "Type mismatch")), "Type mismatch");
  EXPECT_EQ(Descrizione_Errore(std::runtime_error("guasto")), "guasto");
}

TEST(FileErrors, ADamagedFileMetInSilenceIsToldOnceWhenTheProgramIsBackInItsLoop) {
  LinguaScelta it(1040);
  const QString path = testenv::makeDir("notice") + "/velmores.db";
  {
    DbConnection db;
    db.OpenDB(path, "notice_password", true);
    db.Execute("CREATE TABLE big (b BLOB)");
    // Forty rows of 500 random bytes spread the table over many pages, so damaging every page
    // after the first leaves the file openable but makes the sum over the blobs fail.
    db.Execute("WITH RECURSIVE c(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM c WHERE i < 40) "
               "INSERT INTO big SELECT randomblob(500) FROM c");
  }
  testenv::damagePagesAfterFirst(path);
  // From here MsgBox calls are recorded instead of shown, which is what recorded() reads back.
  msgbox_hook::install();
  installDamagedFileNotice(
      [](const QString& testo) { MsgBox(testo, MsgButtons::Ok, MsgIcon::Critical, Titolo_Programma); });
  DbConnection db;
  db.OpenDB(path, "notice_password");
  // Catches and drops the error, as code that meets the damage without showing any box would.
  auto inSilence = [&] {
    try {
      db.Scalar("SELECT sum(length(b)) FROM big");
    } catch (const DbError&) {
    }
  };
  inSilence();
  inSilence();
  EXPECT_TRUE(msgbox_hook::recorded().empty());  // never from inside the failing statement
  // Only running the queued events delivers the notice, and the two failures before it still yield
  // a single box.
  QCoreApplication::processEvents();
  ASSERT_EQ(msgbox_hook::recorded().size(), 1u);
  EXPECT_TRUE(msgbox_hook::recorded()[0].text.startsWith("Il file di database\n" + path + "\nè danneggiato"));
  EXPECT_EQ(msgbox_hook::recorded()[0].icon, MsgIcon::Critical);
  inSilence();
  QCoreApplication::processEvents();
  EXPECT_EQ(msgbox_hook::recorded().size(), 1u);  // once per file and run

  // A failure whose box already told the damage is not told a second time.
  const QString other = testenv::makeDir("notice2") + "/velmo.db";
  // A second file with the same damage has not been told yet, so its failure would raise a notice
  // of its own.
  QFile::copy(path, other);
  DbConnection db2;
  db2.OpenDB(other, "notice_password");
  msgbox_hook::clear();
  try {
    db2.Scalar("SELECT count(*) FROM big WHERE length(b) > 0");
    FAIL();
  } catch (const DbError& e) {
    // This box text already names the damaged file, so the pending notice must be dropped: the
    // count below stays at one, the box itself.
    MsgBox(Descrizione_Errore(e), MsgButtons::Ok);
  }
  QCoreApplication::processEvents();
  ASSERT_EQ(msgbox_hook::recorded().size(), 1u);
  EXPECT_TRUE(msgbox_hook::recorded()[0].text.contains(other + "\nè danneggiato"));
  // Clears the damaged-file handler and stops recording boxes, so later tests meet neither.
  db_hook::setOnDamagedFile(nullptr);
  msgbox_hook::uninstall();
}
