/*
 * Checks how the three encrypted database files are created and upgraded: Crea_Database makes
 * them, and Aggiorna_Schema brings old or unusual layouts up to date. Files opens one connection
 * per file with the shared password. schemaOf, columnsOf and hasIndex read back what the engine
 * recorded, and insertNulls proves that a column list exists by running it. quietHooks ties the
 * upgrade's settings key, seeding, markers and error prompts to local variables, so each test can
 * see what the upgrade read, wrote and reported. The upgrade tests compare these readings before
 * and after one or more runs on the same folder.
 */
#include "core/Schema.h"
#include "support/TestEnv.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// The same password creates every folder and reopens it, so Files and each Crea_Database call must
// use this value.
const QString kPassword = QStringLiteral("schema_password_21chr");

// One connection per file of a folder, opened in the constructor; the tests scope it in a block
// when the folder's files must be written or replaced between two openings.
struct Files {
  DbConnection pub, main, res;
  explicit Files(const QString& folder) {
    pub.OpenDB(QDir(folder).filePath(kVelmoPubFile), kPassword);
    main.OpenDB(QDir(folder).filePath(kVelmoFile), kPassword);
    res.OpenDB(QDir(folder).filePath(kVelmoResFile), kPassword);
  }
};

// Everything the schema holds, as the engine records it.
QStringList schemaOf(DbConnection& db) {
  QStringList out;
  // Ordering by type and name makes two snapshots equal as lists whenever nothing changed; the sql
  // column makes any altered definition, such as an added column, show up as a difference.
  auto rs = db.OpenRecordset("SELECT type, name, tbl_name, sql FROM sqlite_master ORDER BY type, name");
  for (; !rs.EOF_(); rs.MoveNext())
    out << rs.Field(0).toString() + "|" + rs.Field(1).toString() + "|" + rs.Field(2).toString() + "|" +
               rs.Field(3).toString();
  return out;
}

QStringList columnsOf(DbConnection& db, const QString& table) {
  // LIMIT 0 yields no rows but still carries the column names; they are lower-cased because the
  // DDL mixes cases such as IDCampionato and idincontro.
  auto rs = db.OpenRecordset("SELECT * FROM " + table + " LIMIT 0");
  QStringList cols;
  for (int i = 0; i < rs.FieldCount(); ++i) cols << rs.FieldName(i).toLower();
  return cols;
}

bool hasIndex(DbConnection& db, const QString& name) {
  // Index names are unique in a schema, so the count is 1 when the index exists and 0 otherwise.
  return db.Scalar("SELECT count(*) FROM sqlite_master WHERE type='index' AND name=?", {name}).toLongLong() == 1;
}

// A statement head with one bound value per column: it prepares only when every column exists.
void insertNulls(DbConnection& db, const QString& head, int columns) {
  // For columns = 7, the statement ends in "(?,?,?,?,?,?,?)" with seven Null values; the count
  // must match the names in the head, or it fails on the count rather than on a missing column.
  QStringList marks;
  DbParams values;
  for (int i = 0; i < columns; ++i) {
    marks << "?";
    values << QVariant();
  }
  db.Execute(head + "(" + marks.join(',') + ")", values);
}

// Each hook reads or writes the caller's variables, so a test sees the key value the upgrade
// stores and how often seeding ran; marker is set only when a list is given, and onError is left
// for the tests that expect errors.
SchemaUpgradeHooks quietHooks(QString* updnaz, int* seeded, QStringList* markers = nullptr) {
  SchemaUpgradeHooks h;
  h.readUpdnaz = [updnaz] { return *updnaz; };
  h.writeUpdnaz = [updnaz](const QString& v) { *updnaz = v; };
  h.caricaNazioniPredefinite = [seeded] { ++*seeded; };
  if (markers) h.marker = [markers](const QString& m) { *markers << m; };
  return h;
}

}  // namespace

TEST(Schema, CreatesThreeEncryptedFilesHoldingEveryImportedColumn) {
  const QString folder = testenv::root() + "/fresh/data";  // made by Crea_Database
  Crea_Database(folder, kPassword);
  for (const QString& name : {kVelmoPubFile, kVelmoFile, kVelmoResFile}) {
    QFile f(QDir(folder).filePath(name));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << name.toStdString();
    // The first 16 bytes are not the plain SQLite header, so the file on disk is encrypted.
    EXPECT_NE(f.read(16), QByteArray("SQLite format 3\0", 16));
  }
  // Exactly the three database files: anything else left in the folder would raise the count.
  EXPECT_EQ(QDir(folder).entryList(QDir::Files).size(), 3);  // no temporary file left

  Files db(folder);
  // The import heads, the archive writer and the named filters, as the program writes them.
  insertNulls(db.pub,
              "INSERT INTO tabellone (AnnoCampionato,Nazione, Serie, squadra, vintec, PariC, PerseC,"
              "fattic, subitic, vintef, PariF, PerseF, fattif, subitif, disputate, vintet, parit,"
              "perset, fattit, subitit, PUNTI, Forza, forzaca, forzafu, forzastor, forzamy,idtext,idcampionato,"
              "idsquadra,fase,girone)VALUES",
              31);
  insertNulls(db.pub,
              "INSERT INTO calendario (nazionec,seriec,turnoc,datac,sq1c,sq2c,gol1c,gol2c,segnoc,gol1pt,gol2pt,"
              "segno1t,fase,girone,idcampionato,idsq1,idsq2) VALUES",
              17);
  insertNulls(db.pub, "INSERT INTO nazioni (nazione,nazioneuk,serie,annocampionato,demo,sigla,adegua) VALUES", 7);
  insertNulls(db.pub, "INSERT INTO flags (nazione,sigla) VALUES", 2);
  insertNulls(db.res,
              "INSERT INTO vfcalcio (IDCampionato, IDSquadra, IDSpecial, Squadra, TipoCamp, Nazione,"
              "Serie, Fase, Girone, AnnoCamp, VF, VFCA, VFFU, VF1T, VF2T, VFcasa1T, VFcasa2T,"
              "VFfuori1T, VFfuori2T, VFrec6, VFgol, VFgol1T, VFgol2T, VFgolcasa1T, VFgolcasa2T,"
              "VFgolfuori1T, VFgolfuori2T, MediaGol, StatUnder, IdRetiCasa, IdRetiFuori, IdReti) VALUES ",
              32);
  insertNulls(db.res, "INSERT INTO zoneid (nazione,serie,idcampionato,area,premier,areaid) VALUES ", 6);
  insertNulls(db.main,
              "INSERT INTO palinsesti (datac,gestore,palinsestonum,numeroev,nazione,serie,orac,sq1c,sq2c,q1,qx,q2,"
              "qunder,qover,qsigol,qnogol,qds1x,qdsx2,qds12,idcampionato,idcasa,idospite,demo,vfsq1,vfsq2,vfcasa1,"
              "vffuori1,vfcasa2,vffuori2,mediagol1,statunder1,idreti1,idreticasa1,idretifuori1,mediagol2,"
              "statunder2,idreti2,idreticasa2,idretifuori2) VALUES",
              39);
  insertNulls(db.main,
              "INSERT INTO salvati (versione,id,note,datac,casa,ospite,uno,ics,due,trip,dop,fis,gol,und"
              ",q1,qx,q2,qunder,qover,qsigol,qnogol,qds1x,qdsx2,qds12,pali,sel,orac,idcampionato,idcasa,idospite)"
              " VALUES",
              30);
  insertNulls(db.main, "INSERT INTO filtri (id,nomefiltro,datifiltro,versione) VALUES", 4);
  // idincontro appears in none of the insert heads above, so its presence is checked by name.
  EXPECT_TRUE(columnsOf(db.main, "palinsesti").contains("idincontro"));
  EXPECT_TRUE(columnsOf(db.main, "salvati").contains("idincontro"));
  EXPECT_TRUE(columnsOf(db.main, "salvati").contains("nomeprono"));
  // The lookups by team key and by team/championship are served by an index.
  EXPECT_TRUE(hasIndex(db.res, "vfidspecial"));
  EXPECT_TRUE(hasIndex(db.res, "vfidsquadra"));
}

TEST(Schema, QuotedIdsStillMatchIntegerColumns) {
  // The lookups compare ids both as quoted texts and as bare numbers.
  const QString folder = testenv::makeDir("ids");
  Crea_Database(folder, kPassword);
  Files db(folder);
  // The text ids '12' and '345' are stored in integer columns, and both the quoted and the bare
  // comparisons below must find the row.
  db.pub.Execute("INSERT INTO tabellone (idcampionato, idsquadra, forza) VALUES ('12', '345', 61.5)");
  EXPECT_DOUBLE_EQ(db.pub.Scalar("SELECT forza FROM tabellone WHERE idcampionato='12' AND idsquadra='345'").toDouble(),
                   61.5);
  EXPECT_DOUBLE_EQ(db.pub.Scalar("SELECT forza FROM tabellone WHERE idcampionato=12 AND idsquadra=345").toDouble(),
                   61.5);
  db.res.Execute("INSERT INTO vfcalcio (IDCampionato, IDSquadra, IDSpecial, Squadra) VALUES (12, 345, '12-345', 'Roma')");
  EXPECT_EQ(db.res.Scalar("SELECT squadra FROM vfcalcio WHERE idspecial='12-345'").toString(), "Roma");
}

TEST(Schema, ExistingFilesAreLeftAlone) {
  const QString folder = testenv::makeDir("keep");
  Crea_Database(folder, kPassword);
  {
    Files db(folder);
    // The row is written inside the block, so this connection to the main file is gone before the
    // folder is created again.
    db.main.Execute("INSERT INTO filtri (id, nomefiltro) VALUES (1, 'mio')");
  }
  // Only the results file is removed: the second Crea_Database must make it anew and empty while
  // keeping the main file and its filter.
  QFile::remove(QDir(folder).filePath(kVelmoResFile));
  Crea_Database(folder, kPassword);
  Files db(folder);
  EXPECT_EQ(db.main.Scalar("SELECT nomefiltro FROM filtri WHERE id=1").toString(), "mio");
  EXPECT_EQ(db.res.Scalar("SELECT count(*) FROM vfcalcio").toLongLong(), 0);
}

TEST(Schema, UpgradeOfAFreshSchemaChangesNothing) {
  const QString folder = testenv::makeDir("upfresh");
  Crea_Database(folder, kPassword);
  Files db(folder);
  // These snapshots, taken before the upgrade, must equal the ones taken after it.
  const QStringList pub = schemaOf(db.pub), main = schemaOf(db.main), res = schemaOf(db.res);
  // Key already "y": the championship list must not be seeded.
  QString updnaz = "y";
  int seeded = 0;
  QStringList markers;
  EXPECT_TRUE(Aggiorna_Schema(db.pub, db.main, db.res, quietHooks(&updnaz, &seeded, &markers)));
  EXPECT_EQ(schemaOf(db.pub), pub);
  EXPECT_EQ(schemaOf(db.main), main);
  EXPECT_EQ(schemaOf(db.res), res);
  EXPECT_EQ(seeded, 0);
  EXPECT_EQ(markers, QStringList({"3", "4"}));  // the identifier probe succeeded
  EXPECT_FALSE(db.main.InTransaction());
}

TEST(Schema, ChampionshipListIsSeededOncePerSettingsFile) {
  const QString folder = testenv::makeDir("seed");
  Crea_Database(folder, kPassword);
  Files db(folder);
  // An empty value stands for a key that was never written, so the first run seeds and writes "y".
  QString updnaz;  // missing key
  int seeded = 0;
  Aggiorna_Schema(db.pub, db.main, db.res, quietHooks(&updnaz, &seeded));
  EXPECT_EQ(seeded, 1);
  EXPECT_EQ(updnaz, "y");
  Aggiorna_Schema(db.pub, db.main, db.res, quietHooks(&updnaz, &seeded));
  EXPECT_EQ(seeded, 1);
  updnaz = "Y";  // only exactly "y" counts as done
  Aggiorna_Schema(db.pub, db.main, db.res, quietHooks(&updnaz, &seeded));
  EXPECT_EQ(seeded, 2);
}

TEST(Schema, SeedingIsOneTransactionMarkedDoneOnlyAfterItsCommit) {
  const QString folder = testenv::makeDir("seedfail");
  Crea_Database(folder, kPassword);
  Files db(folder);
  db.pub.Execute("INSERT INTO nazioni (nazione, serie) VALUES ('VECCHIA', 'A')");
  QString updnaz;
  int seeded = 0;
  SchemaUpgradeHooks h = quietHooks(&updnaz, &seeded);
  QStringList asked;
  // Returning true lets the upgrade go on after the error, so Aggiorna_Schema still returns true.
  h.onError = [&](const std::exception& e) {
    asked << e.what();
    return true;
  };
  // A database error half way: shown, everything rolled back, the key left unset.
  h.caricaNazioniPredefinite = [&] {
    db.pub.Execute("DELETE FROM nazioni");
    db.pub.Execute("INSERT INTO nazioni (nazione) VALUES ('NUOVA')");
    // Inserting into a table that does not exist throws halfway through the seeding; the delete
    // and insert before it must be undone, leaving only VECCHIA.
    db.pub.Execute("INSERT INTO nowhere VALUES (1)");
  };
  EXPECT_TRUE(Aggiorna_Schema(db.pub, db.main, db.res, h));
  // The key stays unset, so the seeding is tried again at the next run.
  EXPECT_EQ(updnaz, "");
  ASSERT_EQ(asked.size(), 1);
  EXPECT_TRUE(asked[0].contains("nowhere"));
  EXPECT_EQ(db.pub.Scalar("SELECT group_concat(nazione) FROM nazioni").toString(), "VECCHIA");
  EXPECT_FALSE(db.pub.InTransaction());

  // Another error and No: the upgrade stops before the key is written.
  h.caricaNazioniPredefinite = [] { throw std::runtime_error("boom"); };
  h.onError = [&](const std::exception& e) {
    asked << e.what();
    return false;
  };
  // onError returned false, so the upgrade stops and reports false.
  EXPECT_FALSE(Aggiorna_Schema(db.pub, db.main, db.res, h));
  EXPECT_EQ(updnaz, "");

  // A seeding that commits marks itself done.
  h.caricaNazioniPredefinite = [&] {
    db.pub.Execute("DELETE FROM nazioni");
    db.pub.Execute("INSERT INTO nazioni (nazione) VALUES ('NUOVA')");
  };
  EXPECT_TRUE(Aggiorna_Schema(db.pub, db.main, db.res, h));
  EXPECT_EQ(updnaz, "y");
  EXPECT_EQ(db.pub.Scalar("SELECT group_concat(nazione) FROM nazioni").toString(), "NUOVA");
  // One question from the failed database step and one from "boom"; the committing run adds none.
  EXPECT_EQ(asked.size(), 2);
}

TEST(Schema, UnexpectedDatabaseErrorsOfTheUpgradeAreShown) {
  // A salvati that is a view: adding its columns and indexes fails with errors that are no
  // "already there" and must be asked about, each under the marker of its stretch.
  const QString folder = testenv::makeDir("strange");
  Crea_Database(folder, kPassword);
  {
    Files db(folder);
    // Replacing the table with a view makes each later column addition fail with an error other
    // than a column already being present.
    db.main.Execute("DROP TABLE salvati; CREATE VIEW salvati AS SELECT 1 AS id, '' AS datac");
  }
  Files db(folder);
  QString updnaz = "y";
  int seeded = 0;
  QStringList markers;
  SchemaUpgradeHooks h = quietHooks(&updnaz, &seeded, &markers);
  QStringList asked;
  h.onError = [&](const std::exception& e) {
    // markers.last() is the stretch under way when the error arose, so each question is tagged
    // with it.
    asked << markers.last() + ": " + e.what();
    return true;
  };
  EXPECT_TRUE(Aggiorna_Schema(db.pub, db.main, db.res, h));
  ASSERT_FALSE(asked.isEmpty());
  for (const QString& a : asked) EXPECT_TRUE(a.startsWith("4: ")) << qPrintable(a);
  EXPECT_TRUE(asked.contains("4: Cannot add a column to a view")) << qPrintable(asked.join('\n'));
}

TEST(Schema, UpgradeOfAnOldSetAddsTheMissingColumnsIndexesAndZones) {
  const QString folder = testenv::makeDir("old");
  {
    // Files of an old release: no identifier, strength or statistics columns, no zones,
    // no filters table.
    DbConnection pub, main, res;
    pub.OpenDB(QDir(folder).filePath(kVelmoPubFile), kPassword, true);
    // The old layout is built with raw DDL, without Crea_Database, so the upgrade finds neither
    // the identifier columns nor zoneid nor filtri.
    pub.Execute("CREATE TABLE tabellone (AnnoCampionato, Nazione, Serie, squadra, PUNTI, Forza);"
                "INSERT INTO tabellone VALUES ('2014', 'ITALIA', 'A', 'Roma', 50, 70.5);"
                "CREATE TABLE nazioni (nazione, serie, annocampionato, demo, sigla);"
                "CREATE TABLE flags (nazione, sigla);");
    main.OpenDB(QDir(folder).filePath(kVelmoFile), kPassword, true);
    main.Execute("CREATE TABLE palinsesti (datac, gestore, palinsestonum, numeroev, nazione, serie, orac,"
                 " sq1c, sq2c, q1, qx, q2);"
                 "INSERT INTO palinsesti (datac, sq1c) VALUES ('2014/05/01', 'Roma');"
                 "CREATE TABLE salvati (casa, ospite, id, note, datac, uno, ics, due);");
    res.OpenDB(QDir(folder).filePath(kVelmoResFile), kPassword, true);
    res.Execute("CREATE TABLE vfcalcio (IDCampionato, IDSquadra, IDSpecial, Squadra, VF, VFCA, VFFU)");
  }
  Files db(folder);
  QString updnaz = "y";
  int seeded = 0;
  QStringList markers;
  EXPECT_TRUE(Aggiorna_Schema(db.pub, db.main, db.res, quietHooks(&updnaz, &seeded, &markers)));
  // "3A" runs only on this old set; on a fresh schema the markers are "3" and "4".
  EXPECT_EQ(markers, QStringList({"3", "3A", "4"}));

  const QStringList tab = columnsOf(db.pub, "tabellone");
  for (const char* c : {"idtext", "idcampionato", "idsquadra"}) EXPECT_TRUE(tab.contains(c)) << c;
  const QStringList pal = columnsOf(db.main, "palinsesti");
  for (const char* c : {"idincontro", "idcampionato", "idcasa", "idospite", "demo", "mediagol1", "idretifuori2",
                        "vfsq1", "vfsq2", "vfcasa1", "vffuori1", "vfcasa2", "vffuori2"})
    EXPECT_TRUE(pal.contains(c)) << c;
  const QStringList sal = columnsOf(db.main, "salvati");
  for (const char* c : {"idincontro", "idcampionato", "idcasa", "idospite", "versione"})
    EXPECT_TRUE(sal.contains(c)) << c;
  const QStringList naz = columnsOf(db.pub, "nazioni");
  EXPECT_TRUE(naz.contains("adegua"));
  EXPECT_TRUE(naz.contains("nazioneuk"));
  EXPECT_EQ(columnsOf(db.res, "zoneid"), QStringList({"nazione", "serie", "idcampionato", "area", "premier", "areaid"}));
  EXPECT_TRUE(hasIndex(db.res, "zareaid"));
  EXPECT_TRUE(hasIndex(db.main, "idxidcamp"));
  EXPECT_TRUE(hasIndex(db.pub, "siglaidx"));
  EXPECT_TRUE(hasIndex(db.res, "vfidspecial"));  // the teams' keys, read a championship at a time
  // The rows are kept.
  EXPECT_EQ(db.pub.Scalar("SELECT squadra FROM tabellone").toString(), "Roma");
  // A column added to existing rows holds Null in them.
  EXPECT_TRUE(db.pub.Scalar("SELECT idsquadra FROM tabellone").isNull());
  EXPECT_EQ(db.main.Scalar("SELECT sq1c FROM palinsesti").toString(), "Roma");

  // The strength index could only be made once its column existed: at the next start.
  EXPECT_FALSE(hasIndex(db.main, "idpalivfsq1"));
  markers.clear();
  // A second run on the same files makes the index whose column the first run added.
  EXPECT_TRUE(Aggiorna_Schema(db.pub, db.main, db.res, quietHooks(&updnaz, &seeded, &markers)));
  EXPECT_TRUE(hasIndex(db.main, "idpalivfsq1"));
  // Once the identifier columns exist, the "3A" stretch no longer runs.
  EXPECT_EQ(markers, QStringList({"3", "4"}));
  // A filters table made later without its version column gets it at the following start.
  db.main.Execute("CREATE TABLE filtri (id INTEGER, nomefiltro TEXT, datifiltro TEXT)");
  Aggiorna_Schema(db.pub, db.main, db.res, quietHooks(&updnaz, &seeded));
  // The following run adds the missing version column to the table created above.
  EXPECT_TRUE(columnsOf(db.main, "filtri").contains("versione"));
}
