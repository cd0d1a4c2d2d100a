/*
 * Drives the program's start-up routine Esegui_Avvio through a fake window layer that records
 * every request, then checks the steps it asked for, the message boxes it showed and the three
 * database files it left in the data folder. Each test builds an Avvio, which runs one start in
 * its constructor. The StartupTest fixture installs the message-box hook before each test;
 * afterwards it removes every hook, clears the close-down callbacks and releases all connections.
 * Helpers dump a file's schema and rows as text so two starts can be compared, and read a file's
 * first 16 bytes to tell a plain SQLite file from an encrypted one. Tests that start twice call
 * Rilascia_Connessioni in between so that the next start opens the files again.
 */
#include "core/Connections.h"
#include "core/Globals.h"
#include "core/Schema.h"
#include "core/Settings.h"
#include "core/Startup.h"
#include "core/Locale.h"
#include "platform/widgets/MsgBox.h"
#include "platform/UserSettings.h"
#include "platform/IniFile.h"
#include "support/DamagedFiles.h"
#include "support/TestEnv.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <unistd.h>

namespace {

// Records what the start-up asks of the windows, in order.
class FinestreFinte : public AvvioFinestre {
 public:
  // Every request in arrival order; step markers are stored as "ID" plus the marker, so a whole
  // start compares against one expected list such as {"splash", "ID0", ...}.
  QStringList passi;
  // Only the latest marker: each call to scriviErrore overwrites it.
  QString errore;
  void mostraSplash() override { passi << "splash"; }
  void scriviErrore(const QString& m) override {
    errore = m;
    passi << "ID" + m;
  }
  void attivaSplash() override { passi << "aggiornamento"; }
  void chiudiSplash() override { passi << "chiudi splash"; }
  void agganciaRotella() override { passi << "rotella"; }
  void mostraPrincipale() override { passi << "Form1"; }
  // The boxes as the window layer shows them.
  bool Mostra_Errore_Avvio(const QString& testo) override {
    // Goes through MsgBox so that msgbox_hook records the box and its scripted answer decides the
    // outcome; only Yes lets the start go on.
    return MsgBox(testo, MsgButtons::YesNo, MsgIcon::Exclamation, Titolo_Programma) == MsgResult::Yes;
  }
  // The answer is not read: this box only tells why the start stops.
  void mostraArresto(const QString& testo) override {
    MsgBox(testo, MsgButtons::Ok, MsgIcon::Critical, Titolo_Programma);
  }
};

// Every row of every table and every entry of sqlite_master of one file, as text.
QStringList contenuto(DbConnection& db) {
  // Holds the sqlite_master lines first, then the rows of each table prefixed with "table:", so
  // two dumps of unchanged files come out equal.
  QStringList out;
  QStringList tables;
  // Ordering by type and name, and the rows by rowid, keeps the dump independent of the order in
  // which the start created objects or inserted rows.
  auto rs = db.OpenRecordset("SELECT type, name, tbl_name, sql FROM sqlite_master ORDER BY type, name");
  for (; !rs.EOF_(); rs.MoveNext()) {
    // tbl_name is selected but left out: each line is type|name|sql.
    out << rs.Field(0).toString() + "|" + rs.Field(1).toString() + "|" + rs.Field(3).toString();
    // Only tables have their rows dumped; indexes and other entries show up just as their
    // sqlite_master line.
    if (rs.Field(0).toString() == "table") tables << rs.Field(1).toString();
  }
  for (const QString& t : tables) {
    // The table names come from the same file's sqlite_master.
    auto rows = db.OpenRecordset("SELECT * FROM " + t + " ORDER BY rowid");
    for (; !rows.EOF_(); rows.MoveNext()) {
      QStringList cells;
      for (int i = 0; i < rows.FieldCount(); ++i) cells << rows.Field(i).toString();
      out << t + ":" + cells.join('|');
    }
  }
  return out;
}

QByteArray contenutoFile(const QString& path) {
  QFile f(path);
  // A file that cannot be opened yields an empty array, so it compares unequal to any saved
  // non-empty content.
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The fixed order pub, main, res makes the concatenated dumps of two starts directly comparable.
QStringList contenutoDeiTreFile() { return contenuto(Db_Pub()) + contenuto(Db_Main()) + contenuto(Db_Res()); }

// A plain SQLite file begins with kPlainHeader, so a different first 16 bytes shows that the file
// is not stored plain.
QByteArray inizio(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.read(16) : QByteArray();
}

// The explicit length keeps the trailing NUL, which the const char* constructor alone would stop
// before.
const QByteArray kPlainHeader("SQLite format 3\0", 16);

QString sqlDi(DbConnection& db, const QString& name) {
  // Returns the CREATE statement text; a missing name gives an empty string, so contains() checks
  // on it fail.
  return db.Scalar("SELECT sql FROM sqlite_master WHERE name=?", {name}).toString();
}

bool haIndice(DbConnection& db, const QString& name) {
  // True only when exactly one index has this name.
  return db.Scalar("SELECT count(*) FROM sqlite_master WHERE type='index' AND name=?", {name}).toLongLong() == 1;
}

// One start as the program makes it, then the end of the run.
struct Avvio {
  // Lives inside the Avvio, so the recorded steps stay readable after the start returns.
  FinestreFinte finestre;
  bool esito = false;
  // The default name "test_core" is not one that turns on the wheel routing, so "rotella" stays
  // out of the steps.
  explicit Avvio(const QString& nome = QStringLiteral("test_core")) { esito = Esegui_Avvio(finestre, nome); }
};

class StartupTest : public ::testing::Test {
 protected:
  // With no answer given, the hook records each box and answers Yes.
  void SetUp() override { msgbox_hook::install(); }
  // The close-down callbacks are cleared because a test may point them at its own locals;
  // connections are released last so that the next test opens its files fresh.
  void TearDown() override {
    msgbox_hook::uninstall();
    avvio_hook::uninstall();
    connessioni_hook::uninstall();
    chiusura::setFineProcesso(nullptr);
    Imposta_Chiusura_Finestre(nullptr);
    Rilascia_Connessioni();
  }
};

}  // namespace

// The expected steps put the markers 0 to 7, with 2A between 2 and 3, around the splash calls,
// with "aggiornamento" between markers 5 and 6.
TEST_F(StartupTest, FirstStartCreatesSeedsAndASecondStartChangesNothing) {
  Avvio primo;
  ASSERT_TRUE(primo.esito);
  EXPECT_TRUE(msgbox_hook::recorded().empty());
  EXPECT_EQ(primo.finestre.passi,
            QStringList({"splash", "ID0", "ID1", "ID2", "ID2A", "ID3", "ID4", "ID5", "aggiornamento", "ID6", "ID7",
                         "chiudi splash", "Form1"}));

  // Each file must exist and must not begin with the plain SQLite header.
  for (const QString& name : {kVelmoPubFile, kVelmoFile, kVelmoResFile}) {
    const QString path = testenv::dataFile(name);
    ASSERT_TRUE(QFileInfo::exists(path)) << qPrintable(name);
    EXPECT_NE(inizio(path), kPlainHeader) << qPrintable(name);
  }
  EXPECT_TRUE(QFileInfo::exists(testenv::root() + "/config/velmorandixtesk/configvmx.ini"));
  // "y" under updnaz records that the championship list has been written.
  EXPECT_EQ(Leggi_Ini(File_Ini(), "Licenza", "updnaz"), "y");

  DbConnection& pub = Db_Pub();
  // The seeded list has 182 rows; the checks below pin its first row, the number of rows without a
  // flag and the sum of adegua.
  EXPECT_EQ(pub.Scalar("SELECT count(*) FROM nazioni").toLongLong(), 182);
  auto first = pub.OpenRecordset(
      "SELECT nazione, nazioneuk, serie, annocampionato, demo, sigla, adegua FROM nazioni ORDER BY rowid LIMIT 1");
  QStringList row;
  for (int i = 0; i < 7; ++i) row << first.Field(i).toString();
  EXPECT_EQ(row, QStringList({"AFRICA", "AFRICA", "CUP", "2015/2015", "", "noflag", "100"}));
  EXPECT_EQ(pub.Scalar("SELECT count(*) FROM nazioni WHERE sigla='noflag'").toLongLong(), 35);
  EXPECT_EQ(pub.Scalar("SELECT sum(adegua) FROM nazioni").toLongLong(), 17075);
  EXPECT_TRUE(Db_Memory().IsMemory());
  EXPECT_EQ(Titolo_Programma, "Velmorandix Tesk");
  EXPECT_EQ(Pagina_Download, "dlagg_231_ITA_ENG.asp");

  // Dumped, then released, so that the second start reopens the same files; it must change nothing
  // in them and show no box.
  const QStringList prima = contenutoDeiTreFile();
  Rilascia_Connessioni();
  Avvio secondo;
  ASSERT_TRUE(secondo.esito);
  EXPECT_EQ(contenutoDeiTreFile(), prima);
  EXPECT_TRUE(msgbox_hook::recorded().empty());
}

// Rows are cut and a foreign one added; emptying updnaz makes the next start write the list again,
// and the counts show the list replaces the rows rather than filling the gaps.
TEST_F(StartupTest, DeletingTheSeedingKeyWritesTheListAgainInPlaceOfTheRows) {
  ASSERT_TRUE(Avvio().esito);
  Db_Pub().Execute("DELETE FROM nazioni WHERE rowid > 10; INSERT INTO nazioni (nazione) VALUES ('MIA')");
  Rilascia_Connessioni();
  // An empty value counts as a missing key.
  Scrivi_Ini(File_Ini(), "Licenza", "updnaz", "");
  ASSERT_TRUE(Avvio().esito);
  EXPECT_EQ(Db_Pub().Scalar("SELECT count(*) FROM nazioni").toLongLong(), 182);
  EXPECT_EQ(Db_Pub().Scalar("SELECT count(*) FROM nazioni WHERE nazione='MIA'").toLongLong(), 0);
  EXPECT_EQ(Leggi_Ini(File_Ini(), "Licenza", "updnaz"), "y");
}

TEST_F(StartupTest, PlainFilesOfAnOldReleaseAreEncryptedAndUpgraded) {
  // dataFile("") is the data folder itself, made here because no start has run yet.
  QDir().mkpath(testenv::dataFile(""));
  {
    // No password: plain files, as an old release left them.
    DbConnection pub, main, res;
    // An empty password makes plain files, as an old release left them, with older column sets
    // than the current schema.
    pub.OpenDB(testenv::dataFile(kVelmoPubFile), QString(), true);
    pub.Execute("CREATE TABLE tabellone (AnnoCampionato, Nazione, Serie, squadra, PUNTI, Forza);"
                "INSERT INTO tabellone VALUES ('2014', 'ITALIA', 'A', 'Roma', 50, 70.5);"
                "CREATE TABLE nazioni (nazione, serie, annocampionato, demo, sigla);"
                "CREATE TABLE flags (nazione, sigla);");
    main.OpenDB(testenv::dataFile(kVelmoFile), QString(), true);
    main.Execute("CREATE TABLE palinsesti (datac, gestore, palinsestonum, numeroev, nazione, serie, orac,"
                 " sq1c, sq2c, q1, qx, q2);"
                 "INSERT INTO palinsesti (datac, sq1c) VALUES ('2014/05/01', 'Roma');"
                 "CREATE TABLE salvati (casa, ospite, id, note, datac, uno, ics, due);"
                 "CREATE TABLE filtri (id, nomefiltro, datifiltro);");
    res.OpenDB(testenv::dataFile(kVelmoResFile), QString(), true);
    res.Execute("CREATE TABLE vfcalcio (IDCampionato, IDSquadra, IDSpecial, Squadra, VF, VFCA, VFFU)");
  }
  // Precondition: all three begin with the plain header before the start.
  for (const QString& name : {kVelmoPubFile, kVelmoFile, kVelmoResFile})
    ASSERT_EQ(inizio(testenv::dataFile(name)), kPlainHeader);

  // One start must encrypt all three files, add the missing columns, tables and indexes, seed
  // nazioni, keep the existing rows and show no box.
  ASSERT_TRUE(Avvio().esito);
  EXPECT_TRUE(msgbox_hook::recorded().empty());
  for (const QString& name : {kVelmoPubFile, kVelmoFile, kVelmoResFile})
    EXPECT_NE(inizio(testenv::dataFile(name)), kPlainHeader) << qPrintable(name);
  DbConnection& main = Db_Main();
  // Columns are checked as substrings of the table's CREATE statement.
  const QString palinsesti = sqlDi(main, "palinsesti");
  for (const char* column : {"IDincontro INTEGER", "IDcampionato INTEGER", "IDcasa INTEGER", "IDospite INTEGER",
                             "demo TEXT", "mediagol1 REAL", "idretifuori2 REAL", "vfsq1 REAL", "vffuori2 REAL"})
    EXPECT_TRUE(palinsesti.contains(column)) << column;
  EXPECT_TRUE(sqlDi(main, "salvati").contains("versione INTEGER"));
  EXPECT_TRUE(sqlDi(main, "filtri").contains("versione TEXT"));
  const QString tabellone = sqlDi(Db_Pub(), "tabellone");
  for (const char* column : {"IDtext TEXT", "IDcampionato INTEGER", "IDsquadra INTEGER"})
    EXPECT_TRUE(tabellone.contains(column)) << column;
  EXPECT_TRUE(sqlDi(Db_Pub(), "nazioni").contains("adegua INTEGER"));
  EXPECT_EQ(Db_Pub().Scalar("SELECT count(*) FROM nazioni").toLongLong(), 182);
  EXPECT_FALSE(sqlDi(Db_Res(), "zoneid").isEmpty());
  for (const char* index : {"zidcamp", "znazione", "zpremier", "zserie", "zarea", "zareaid"})
    EXPECT_TRUE(haIndice(Db_Res(), index)) << index;
  EXPECT_EQ(main.Scalar("SELECT sq1c FROM palinsesti").toString(), "Roma");
  // The strength column came only in the later step: its index waits for the next start.
  EXPECT_FALSE(haIndice(main, "idpalivfsq1"));

  // The index on the strength column appears only at the second start; a third start must then
  // leave the dump unchanged.
  Rilascia_Connessioni();
  ASSERT_TRUE(Avvio().esito);
  EXPECT_TRUE(haIndice(Db_Main(), "idpalivfsq1"));
  const QStringList seconda = contenutoDeiTreFile();
  Rilascia_Connessioni();
  ASSERT_TRUE(Avvio().esito);
  EXPECT_EQ(contenutoDeiTreFile(), seconda);
  EXPECT_TRUE(msgbox_hook::recorded().empty());
}

TEST_F(StartupTest, AFailureInTheLaterUpgradeShowsItsMarkerYesGoesOnNoStops) {
  // A plain exception carries no error number, so the box shows "0" and then the exception's text;
  // ID:4 is the marker of the step that failed.
  const QString italiano =
      "E' stato riscontrato un errore durante l'avvio\n\nID:4\n\nErrore n°0\nguasto\n\nIgnorare l'errore e continuare?";
  const QString inglese =
      "An error occurred during start-up\n\nID:4\n\nError n.0\nguasto\n\nignore error and "
      "continue?";
  struct Case {
    const char* lingua;  // saved language
    MsgResult risposta;
    bool esito;
    QString atteso;
    QStringList coda;  // the windows' steps after the failure
  };
  // Language 1040 gives the Italian text and 9 the English; No stops with only "chiudi splash"
  // after ID4, and Yes continues with the rest of the start.
  const Case cases[] = {
      {"1040", MsgResult::No, false, italiano, {"chiudi splash"}},
      {"1040", MsgResult::Yes, true, italiano, {"ID5", "aggiornamento", "ID6", "ID7", "chiudi splash", "Form1"}},
      {"9", MsgResult::No, false, inglese, {"chiudi splash"}},
  };
  for (const Case& c : cases) {
    // The language comes from the user settings, read at each start.
    UserSettings::setValue("MultiLang", "LangId", c.lingua);
    // Captures c by reference, so each case's hook gives that case's answer.
    msgbox_hook::install([&](const MsgRecord&) { return c.risposta; });
    // The hook receives each step marker; throwing at "4" makes that step fail with "guasto".
    avvio_hook::install([](const QString& m) {
      if (m == "4") throw std::runtime_error("guasto");
    });
    Avvio avvio;
    EXPECT_EQ(avvio.esito, c.esito);
    ASSERT_EQ(msgbox_hook::recorded().size(), 1u);
    const MsgRecord& box = msgbox_hook::recorded()[0];
    EXPECT_EQ(box.text, c.atteso);
    EXPECT_EQ(box.icon, MsgIcon::Exclamation);
    EXPECT_EQ(box.buttons, MsgButtons::YesNo);
    EXPECT_EQ(box.title, "Velmorandix Tesk");
    // If ID4 were missing, indexOf gives -1 and dopo 0, so the whole list is compared and the
    // check fails visibly.
    const int dopo = avvio.finestre.passi.indexOf("ID4") + 1;
    EXPECT_EQ(avvio.finestre.passi.mid(dopo), c.coda);
    EXPECT_FALSE(avvio.finestre.passi.contains("rotella"));
    // Released per case so that the next case starts again from the files as they are.
    Rilascia_Connessioni();
  }
}

// The file is keyed with the program's password but holds no table; the start must make its schema
// again and seed the other two files.
TEST_F(StartupTest, AFileLeftWithoutItsSchemaIsMadeAgainAndOthersOpenAsTheyAre) {
  // A first start's velmo.db whose making was cut short: the journal took it back to a keyed
  // file without a table (as a crash in the middle of its one transaction leaves it).
  QDir().mkpath(testenv::dataFile(""));
  {
    DbConnection db;
    db.OpenDB(testenv::dataFile(kVelmoFile), Password_Database(), true);
    // Creating and dropping a table makes the file non-empty, which the size check below confirms,
    // while its schema stays empty.
    db.Execute("CREATE TABLE x (a INTEGER); DROP TABLE x");
  }
  ASSERT_GT(QFileInfo(testenv::dataFile(kVelmoFile)).size(), 0);
  Avvio avvio;
  ASSERT_TRUE(avvio.esito);
  EXPECT_TRUE(msgbox_hook::recorded().empty());
  // The tables now exist, empty, in velmo.db and velmores, and nazioni is seeded.
  EXPECT_EQ(Db_Main().Scalar("SELECT count(*) FROM palinsesti").toLongLong(), 0);
  EXPECT_EQ(Db_Res().Scalar("SELECT count(*) FROM vfcalcio").toLongLong(), 0);
  EXPECT_EQ(Db_Pub().Scalar("SELECT count(*) FROM nazioni").toLongLong(), 182);
  // No file is made beside its place any more, and none is left there.
  for (const QString& name : {kVelmoPubFile, kVelmoFile, kVelmoResFile})
    EXPECT_FALSE(QFileInfo::exists(testenv::dataFile(name) + ".vmxnew")) << qPrintable(name);
}

TEST_F(StartupTest, AFileThePasswordDoesNotOpenStopsTheStartUpAndStaysAsItWas) {
  // Makes a full set of files in the data folder under a password that the program's own does not
  // open.
  Crea_Database(testenv::dataFile(""), "another_password_here");
  QFile f(testenv::dataFile(kVelmoPubFile));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray bytes = f.readAll();
  f.close();

  Avvio avvio;
  // The start stops with one critical Ok box that names the file but never shows the program's
  // password.
  EXPECT_FALSE(avvio.esito);
  ASSERT_EQ(msgbox_hook::recorded().size(), 1u);
  const MsgRecord& box = msgbox_hook::recorded()[0];
  EXPECT_EQ(box.icon, MsgIcon::Critical);
  EXPECT_EQ(box.buttons, MsgButtons::Ok);
  EXPECT_TRUE(box.text.contains(testenv::dataFile(kVelmoPubFile))) << qPrintable(box.text);
  EXPECT_FALSE(box.text.contains(Password_Database()));
  // The failure comes before the splash, so no window step is recorded.
  EXPECT_TRUE(avvio.finestre.passi.isEmpty());  // no splash, no main window
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), bytes);
  // The file keeps its exact bytes, and no backup copy is made beside it.
  EXPECT_FALSE(QFileInfo::exists(testenv::dataFile(kVelmoPubFile) + ".bak"));
}

// A folder, with a subfolder inside it, takes the place of velmo.db, so the file can be neither
// created nor opened there.
TEST_F(StartupTest, AFileThatCannotBeOpenedIsNamedAndTheBoxHasNoEmptyMarker) {
  // A folder where velmo.db should be: it can be neither created nor opened.
  QDir().mkpath(testenv::dataFile(kVelmoFile));
  QDir(testenv::dataFile(kVelmoFile)).mkpath("x");
  // No stops the start after its one box.
  msgbox_hook::install([](const MsgRecord&) { return MsgResult::No; });
  Avvio avvio;
  EXPECT_FALSE(avvio.esito);
  ASSERT_EQ(msgbox_hook::recorded().size(), 1u);
  const QString text = msgbox_hook::recorded()[0].text;
  // Before the splash window there is no marker: the box leaves the "ID:" line out.
  EXPECT_TRUE(text.startsWith("E' stato riscontrato un errore durante l'avvio\n\nErrore n°-2147221504\n"))
      << qPrintable(text);
  // Before the splash there is no marker, so the "ID:" line is left out entirely rather than shown
  // empty.
  EXPECT_FALSE(text.contains("ID:")) << qPrintable(text);
  EXPECT_TRUE(text.contains("velmo.db")) << qPrintable(text);
  EXPECT_TRUE(avvio.finestre.passi.isEmpty());
}

TEST_F(StartupTest, ADamagedFileIsNamedWithWhatToDo) {
  ASSERT_TRUE(Avvio().esito);
  Rilascia_Connessioni();
  // The championship list is written again at this start: its pages are read, and damaged.
  Scrivi_Ini(File_Ini(), "Licenza", "updnaz", "");
  // The pages after the first are damaged; the list rewrite then reads them and fails.
  testenv::damagePagesAfterFirst(testenv::dataFile(kVelmoPubFile));
  const QByteArray danneggiato = contenutoFile(testenv::dataFile(kVelmoPubFile));
  msgbox_hook::install([](const MsgRecord&) { return MsgResult::No; });
  Avvio avvio;
  EXPECT_FALSE(avvio.esito);
  ASSERT_EQ(msgbox_hook::recorded().size(), 1u);
  const QString text = msgbox_hook::recorded()[0].text;
  const QString file = testenv::dataFile(kVelmoPubFile);
  // The box names the damaged file and suggests its .bak copy as an example of what to do.
  EXPECT_TRUE(text.contains("\nErrore n°-2147221504\nIl file di database\n" + file +
                            "\nè danneggiato: una parte del suo contenuto non si può leggere."))
      << qPrintable(text);
  EXPECT_TRUE(text.contains("(per esempio " + file + ".bak, se c'è)")) << qPrintable(text);
  EXPECT_TRUE(text.endsWith("\n\nIgnorare l'errore e continuare?")) << qPrintable(text);
  EXPECT_FALSE(avvio.finestre.passi.contains("Form1"));
  Rilascia_Connessioni();
  // The damaged bytes are still all there after the start and the release.
  EXPECT_EQ(contenutoFile(file), danneggiato);  // a damaged file is never rewritten
}

TEST_F(StartupTest, YesWithoutAMainWindowEndsTheProgramInsteadOfLeavingItWithoutWindows) {
  // The main window fails as it loads (as with a damaged file that its load reads).
  struct SenzaPrincipale : FinestreFinte {
    // Fails as a load that reads a damaged velmores would, with SQLite's error code 11 and the
    // file's path.
    void mostraPrincipale() override {
      passi << "Form1?";
      throw DbError(11, "database disk image is malformed", testenv::dataFile(kVelmoResFile));
    }
  };
  SenzaPrincipale finestre;
  // The fixture's hook answers Yes, yet the start returns false because no main window exists.
  EXPECT_FALSE(Esegui_Avvio(finestre, "test_core"));  // Yes to every box
  const auto& scatole = msgbox_hook::recorded();
  ASSERT_EQ(scatole.size(), 2u);
  // The first box carries marker 7, the main window's step, and names the damaged file; the
  // second, Ok only, announces that the program will close.
  EXPECT_TRUE(scatole[0].text.contains("\n\nID:7\n\n")) << qPrintable(scatole[0].text);
  EXPECT_TRUE(scatole[0].text.contains(testenv::dataFile(kVelmoResFile) + "\nè danneggiato"));
  EXPECT_EQ(scatole[1].text, "Non è stato possibile aprire la finestra principale: il programma verrà chiuso.");
  EXPECT_EQ(scatole[1].buttons, MsgButtons::Ok);
  EXPECT_EQ(finestre.passi.mid(finestre.passi.size() - 2), QStringList({"chiudi splash", "Form1?"}));
}

// Three files that are not settings files: binary bytes, text without any section, and text one
// byte over the size limit.
TEST_F(StartupTest, ASettingsFileThatIsNotOneIsToldAsSuchAndNothingIsWritten) {
  QByteArray binario;
  // Since 7 and 256 share no factor, each run of 256 bytes holds every byte value once, NUL
  // included.
  for (int i = 0; i < 4096; ++i) binario.append(char((i * 7) % 256));
  QByteArray grande = "[netcfg]\nhttpgzip=1\n";
  // The header is 20 bytes, so padding with ';' to kMaxFileSize + 1 gives 1048577 bytes, one over
  // the 1048576 the message quotes as the limit.
  grande += QByteArray(IniFile::kMaxFileSize + 1 - grande.size(), ';');
  struct Case {
    const char* nome;
    QByteArray contenuto;
    QString detto;
  };
  const QString file = File_Ini();
  const Case cases[] = {
      {"binary", binario,
       "Il file delle impostazioni\n" + file +
           "\nnon è un file di impostazioni: contiene dati che non si possono leggere (forse è danneggiato o è stato "
           "sostituito da un altro file).\n\nSpostarlo o rinominarlo: al prossimo avvio il programma riparte con "
           "le impostazioni predefinite. Il file non è stato modificato.\n\nIl programma verrà chiuso."},
      {"text without sections", "velmo\nnot a settings file\n",
       "Il file delle impostazioni\n" + file + "\nnon è un file di impostazioni"},
      {"over 1 MiB", grande,
       "Il file delle impostazioni\n" + file +
           "\nè troppo grande per essere un file di impostazioni (1048577 byte; il programma ne legge al massimo "
           "1048576)."},
  };
  for (const Case& c : cases) {
    // The settings folder may not exist yet in this fresh environment.
    QDir().mkpath(QFileInfo(file).absolutePath());
    {
      QFile f(file);
      ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
      f.write(c.contenuto);
    }
    // Installed again for each case, so that recorded() holds only this start's box.
    msgbox_hook::install();
    Avvio avvio;
    EXPECT_FALSE(avvio.esito) << c.nome;
    ASSERT_EQ(msgbox_hook::recorded().size(), 1u) << c.nome;
    const MsgRecord& box = msgbox_hook::recorded()[0];
    // startsWith lets the shorter cases check only the message's opening words.
    EXPECT_TRUE(box.text.startsWith(c.detto)) << c.nome << "\n" << qPrintable(box.text);
    EXPECT_FALSE(box.text.contains("password")) << c.nome;
    EXPECT_EQ(box.icon, MsgIcon::Critical);
    EXPECT_EQ(box.buttons, MsgButtons::Ok);
    EXPECT_TRUE(avvio.finestre.passi.isEmpty()) << c.nome;
    // The settings file keeps its bytes and nothing is created under the data root: the check
    // happens before any database file is made.
    EXPECT_EQ(contenutoFile(file), c.contenuto) << c.nome;
    EXPECT_TRUE(testenv::filesUnder(testenv::root() + "/data").isEmpty()) << c.nome;
    Rilascia_Connessioni();
  }
}

TEST_F(StartupTest, ADataFolderThatCannotBeMadeIsNamedAndNothingIsCreatedElsewhere) {
  // A file in the place of the data folder's parent.
  const QString blocker = testenv::root() + "/blocker";
  QFile f(blocker);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.close();
  const QByteArray before = qgetenv("XDG_DATA_HOME");
  // XDG_DATA_HOME now points at a file, so the data folder under it cannot be made; it is restored
  // right after the start.
  setenv("XDG_DATA_HOME", blocker.toUtf8().constData(), 1);
  const QString programma = QCoreApplication::applicationDirPath();
  // Snapshot of the executable's folder, so that database files placed there instead could be
  // caught.
  const QStringList primaNelProgramma = QDir(programma).entryList(QDir::Files);
  // English is chosen so the English text of this message is checked.
  UserSettings::setValue("MultiLang", "LangId", "9");
  Avvio avvio;
  setenv("XDG_DATA_HOME", before.constData(), 1);
  // Set back to 1040, the Italian that the other tests' texts expect.
  UserSettings::setValue("MultiLang", "LangId", "1040");
  const QStringList dopoNelProgramma = QDir(programma).entryList(QDir::Files);
  // Any database file that appeared is removed for later tests; the comparison still uses the list
  // taken before removal.
  for (const QString& name : {kVelmoPubFile, kVelmoFile, kVelmoResFile})
    if (!primaNelProgramma.contains(name)) QFile::remove(QDir(programma).filePath(name));
  EXPECT_EQ(dopoNelProgramma, primaNelProgramma);
  EXPECT_FALSE(avvio.esito);
  ASSERT_EQ(msgbox_hook::recorded().size(), 1u);
  const MsgRecord& box = msgbox_hook::recorded()[0];
  EXPECT_TRUE(box.text.startsWith("The data folder cannot be created or written:\n" + blocker +
                                  "/velmorandixtesk\n(" + QString::fromLocal8Bit(std::strerror(ENOTDIR)) +
                                  ")\n\nThe program keeps its database files there and puts them nowhere else."))
      << qPrintable(box.text);
  EXPECT_TRUE(box.text.endsWith("\n\nThe program will now close."));
  EXPECT_EQ(box.icon, MsgIcon::Critical);
  EXPECT_TRUE(avvio.finestre.passi.isEmpty());
}

// Links in the data folder that lead outside it must stop the start, untouched, while a link to a
// file inside the folder still opens.
TEST_F(StartupTest, ADatabasePathLinkedOutOfTheDataFolderIsNotFollowed) {
  // A complete set of files elsewhere, and links to them in the data folder.
  const QString fuori = testenv::makeDir("elsewhere");
  Crea_Database(fuori, Password_Database());
  const QByteArray fuoriPub = contenutoFile(fuori + "/" + kVelmoPubFile);
  QDir().mkpath(testenv::dataFile(""));
  struct Case {
    const char* perche;
    QString meta;  // where the link leads
    QString detto;  // the target as the message names it
  };
  // An absolute link to an existing file, a link to a file that does not exist, and a relative
  // link that climbs out of the folder; the message names the resolved target.
  const Case cases[] = {
      {"a file elsewhere", fuori + "/" + kVelmoPubFile, fuori + "/" + kVelmoPubFile},
      {"a link that leads nowhere", fuori + "/missing.db", fuori + "/missing.db"},
      {"out through a relative path", "../../elsewhere/" + kVelmoPubFile, fuori + "/" + kVelmoPubFile},
  };
  for (const Case& c : cases) {
    const QString link = testenv::dataFile(kVelmoPubFile);
    // Removes the previous case's link itself, not what it points to.
    QFile::remove(link);
    ASSERT_EQ(symlink(c.meta.toUtf8().constData(), link.toUtf8().constData()), 0) << c.perche;
    msgbox_hook::install();
    Avvio avvio;
    EXPECT_FALSE(avvio.esito) << c.perche;
    ASSERT_EQ(msgbox_hook::recorded().size(), 1u) << c.perche;
    const MsgRecord& box = msgbox_hook::recorded()[0];
    EXPECT_TRUE(box.text.startsWith("Il file di database\n" + link +
                                    "\nè un collegamento che porta fuori dalla cartella dei dati (a " + c.detto +
                                    "): il programma non lo apre e non lo modifica."))
        << c.perche << "\n" << qPrintable(box.text);
    EXPECT_EQ(box.icon, MsgIcon::Critical);
    EXPECT_TRUE(avvio.finestre.passi.isEmpty()) << c.perche;
    // The link is left in place, the outside file keeps its bytes, and the missing target is not
    // created.
    EXPECT_TRUE(QFileInfo(link).isSymLink()) << c.perche;
    EXPECT_EQ(contenutoFile(fuori + "/" + kVelmoPubFile), fuoriPub) << c.perche;
    EXPECT_FALSE(QFileInfo::exists(fuori + "/missing.db")) << c.perche;
    Rilascia_Connessioni();
  }

  // A link to a file inside the data folder is followed as before.
  const QString link = testenv::dataFile(kVelmoPubFile);
  QFile::remove(link);
  ASSERT_TRUE(QFile::copy(fuori + "/" + kVelmoPubFile, testenv::dataFile("velmopub-2024.db")));
  // The relative target resolves next to the link, inside the data folder, so this start succeeds
  // and reads the copied list.
  ASSERT_EQ(symlink("velmopub-2024.db", link.toUtf8().constData()), 0);
  msgbox_hook::install();
  Avvio dentro;
  EXPECT_TRUE(dentro.esito);
  EXPECT_TRUE(msgbox_hook::recorded().empty());
  EXPECT_EQ(Db_Pub().Scalar("SELECT count(*) FROM nazioni").toLongLong(), 182);
}

TEST_F(StartupTest, TheWheelRoutingFollowsTheExecutableName) {
  struct Case {
    const char* nome;
    bool rotella;
  };
  // The match ignores case but not extra characters: "velmorandixtesk2" gets no wheel routing.
  const Case cases[] = {{"velmorandixtesk", true}, {"VelmorandixTesk", true}, {"velmorandixtesk2", false},
                        {"test_core", false}};
  for (const Case& c : cases) {
    Avvio avvio(c.nome);
    ASSERT_TRUE(avvio.esito);
    const QStringList& passi = avvio.finestre.passi;
    if (c.rotella)
      EXPECT_EQ(passi.mid(passi.size() - 3), QStringList({"chiudi splash", "rotella", "Form1"})) << c.nome;
    else
      EXPECT_EQ(passi.mid(passi.size() - 2), QStringList({"chiudi splash", "Form1"})) << c.nome;
    Rilascia_Connessioni();
  }
}

TEST_F(StartupTest, ChiudiProgrammaUnloadsReleasesInOrderCleansUpAndExitsZero) {
  ASSERT_TRUE(Avvio().esito);
  // Opens Db_Live, so that its release shows up in the recorded order.
  Db_Live().CreateNewDB();
  QStringList passi;
  // The window layer as the end sees it: each request written down.
  struct Registro : ChiusuraFinestre {
    QStringList& passi;
    explicit Registro(QStringList& p) : passi(p) {}
    void scaricaFinestra(const QString& nome) override { passi << nome; }
    void puliziaGrafica() override { passi << "pulizia"; }
  } finestre(passi);
  // Points at a local; TearDown clears it before the local goes out of scope.
  Imposta_Chiusura_Finestre(&finestre);
  // Replaces the process end with a recorder, so the test survives and sees the exit code 0.
  chiusura::setFineProcesso([&](int codice) { passi << "fine " + QString::number(codice); });
  // Each released connection is written down by its name.
  connessioni_hook::install([&](const char* slot) { passi << slot; });
  Chiudi_Programma();
  // Five windows are unloaded first, then eight connections in this order, then the graphic
  // cleanup, and the process end comes last.
  EXPECT_EQ(passi, QStringList({"Form2", "FormBet", "FormRisultati", "FormImpostazioni", "FormSistemi", "Db_Pub",
                                "Db_Live", "Db_Res", "Db_Memory", "Db_Main", "Db_FiltroApplicato", "Db_TabFiltro",
                                "Db_MainMemory", "pulizia", "fine 0"}));
  // Removed before the IsOpen checks so that they add no lines.
  connessioni_hook::uninstall();
  EXPECT_FALSE(Db_Pub().IsOpen());
  EXPECT_FALSE(Db_Live().IsOpen());
}

TEST_F(StartupTest, DateConSlashFollowsHowTheSystemWritesTodaysDate) {
  // True only when today's short date holds "/" and begins with two digits.
  const struct {
    const char* formato;
    bool slash;
  } cases[] = {{"dd/MM/yyyy", true}, {"dd.MM.yyyy", false}, {"yyyy-MM-dd", false}, {"MMM/dd/yyyy", false},
               {"yyyy/MM/dd", true}, {"MM/dd/yyyy", true}};
  for (const auto& c : cases) {
    // The locale's short date, time format and decimal separator hold only for this scope.
    ScopedLocale locale(LocaleFormats{c.formato, "HH:mm:ss", ','});
    // Set to the opposite first, so the check proves that the start itself wrote the value.
    Date_Con_Slash = !c.slash;
    ASSERT_TRUE(Avvio().esito) << c.formato;
    EXPECT_EQ(Date_Con_Slash, c.slash) << c.formato;
    Rilascia_Connessioni();
  }
  // Set back to true for later tests.
  Date_Con_Slash = true;
}

TEST_F(StartupTest, WhatTheWindowsBuildWhileTheFilesOpenFindsNoFileOpenAndItsFailureStopsNothing) {
  ASSERT_TRUE(Avvio().esito);  // the three files made
  Rilascia_Connessioni();
  // The window-building hook runs with and without failing; neither case may stop the start or
  // show a box.
  for (const bool fallisce : {false, true}) {
    struct FinestrePreparate : FinestreFinte {
      bool fallisce = false;
      QStringList aperti;  // the program-wide connections found open while building
      // Notes which program-wide connections are open while the windows are built; the files are
      // then on their own connections.
      void preparaFinestre() override {
        passi << "prepara";
        for (DbConnection* db : {&Db_Pub(), &Db_Main(), &Db_Res()})
          if (db->IsOpen()) aperti << db->FileName();
        if (fallisce) throw std::runtime_error("guasto");
      }
    } finestre;
    finestre.fallisce = fallisce;
    // A failure in preparaFinestre is swallowed: the start still succeeds and ends with the main
    // window.
    EXPECT_TRUE(Esegui_Avvio(finestre, "test_core")) << fallisce;
    EXPECT_TRUE(msgbox_hook::recorded().empty()) << fallisce;
    // Once, before the splash window; the files are each on their own connection meanwhile.
    EXPECT_EQ(finestre.passi.count("prepara"), 1);
    EXPECT_EQ(finestre.passi.first(), "prepara");
    EXPECT_EQ(finestre.passi.last(), "Form1");
    EXPECT_TRUE(finestre.aperti.isEmpty()) << qPrintable(finestre.aperti.join(','));
    // Then the program's connections hold the three files, read and current.
    for (DbConnection* db : {&Db_Pub(), &Db_Main(), &Db_Res()}) {
      EXPECT_TRUE(db->IsOpen());
      EXPECT_GT(db->Scalar("SELECT count(*) FROM sqlite_master").toLongLong(), 0);
    }
    EXPECT_EQ(Db_Main().FileName(), testenv::dataFile(kVelmoFile));
    Rilascia_Connessioni();
  }
}
