// The DDL of the three database files and the start-up schema upgrade.
//
// Column order follows the import heads (and, where older releases added columns later, the
// order in which they were added). Declared types keep the comparisons the program makes:
// ids INTEGER (a quoted id such as idcampionato='12' still matches, the column's affinity
// turns the literal into a number), names, dates "yyyy/mm/dd", times and reference numbers
// TEXT, odds and strengths REAL, counts of matches and goals INTEGER.
#include "core/Schema.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

QString schemaVelmoPub() {
  return QStringLiteral(
      "CREATE TABLE tabellone (AnnoCampionato TEXT, Nazione TEXT, Serie TEXT, squadra TEXT,"
      " vintec INTEGER, PariC INTEGER, PerseC INTEGER, fattic INTEGER, subitic INTEGER,"
      " vintef INTEGER, PariF INTEGER, PerseF INTEGER, fattif INTEGER, subitif INTEGER,"
      " disputate INTEGER, vintet INTEGER, parit INTEGER, perset INTEGER, fattit INTEGER, subitit INTEGER,"
      " PUNTI INTEGER, Forza REAL, forzaca REAL, forzafu REAL, forzastor REAL, forzamy REAL,"
      " IDtext TEXT, IDcampionato INTEGER, IDsquadra INTEGER, fase TEXT, girone TEXT);"
      "CREATE INDEX IF NOT EXISTS tabidsquadra ON tabellone (idcampionato, idsquadra);"
      "CREATE INDEX IF NOT EXISTS tabnazserie ON tabellone (nazione, serie);"
      "CREATE INDEX IF NOT EXISTS tabsquadra ON tabellone (squadra);"
      "CREATE TABLE calendario (nazionec TEXT, seriec TEXT, turnoc INTEGER, datac TEXT,"
      " sq1c TEXT, sq2c TEXT, gol1c INTEGER, gol2c INTEGER, segnoc TEXT,"
      " gol1pt INTEGER, gol2pt INTEGER, segno1t TEXT, fase TEXT, girone TEXT,"
      " idcampionato INTEGER, idsq1 INTEGER, idsq2 INTEGER);"
      "CREATE INDEX IF NOT EXISTS calnazserie ON calendario (nazionec, seriec, turnoc);"
      "CREATE INDEX IF NOT EXISTS calidcamp ON calendario (idcampionato, datac);"
      "CREATE INDEX IF NOT EXISTS calidsq1 ON calendario (idsq1);"
      "CREATE INDEX IF NOT EXISTS calidsq2 ON calendario (idsq2);"
      "CREATE INDEX IF NOT EXISTS calsq1c ON calendario (sq1c);"
      "CREATE INDEX IF NOT EXISTS calsq2c ON calendario (sq2c);"
      "CREATE TABLE nazioni (nazione TEXT, nazioneuk TEXT, serie TEXT, annocampionato TEXT,"
      " demo TEXT, sigla TEXT, adegua INTEGER);"
      "CREATE INDEX IF NOT EXISTS siglaidx ON nazioni (sigla ASC);"
      "CREATE INDEX IF NOT EXISTS naznazione ON nazioni (nazione);"
      "CREATE INDEX IF NOT EXISTS naznazioneuk ON nazioni (nazioneuk);"
      "CREATE TABLE flags (nazione TEXT, sigla TEXT);"
      "CREATE INDEX IF NOT EXISTS flagsnazione ON flags (nazione);");
}

QString schemaVelmo() {
  return QStringLiteral(
      "CREATE TABLE palinsesti (datac TEXT, gestore TEXT, palinsestonum TEXT, numeroev TEXT,"
      " nazione TEXT, serie TEXT, orac TEXT, sq1c TEXT, sq2c TEXT,"
      " q1 REAL, qx REAL, q2 REAL, qunder REAL, qover REAL, qsigol REAL, qnogol REAL,"
      " qds1x REAL, qdsx2 REAL, qds12 REAL,"
      " IDcampionato INTEGER, IDcasa INTEGER, IDospite INTEGER, demo TEXT,"
      " vfsq1 REAL, vfsq2 REAL, vfcasa1 REAL, vffuori1 REAL, vfcasa2 REAL, vffuori2 REAL,"
      " mediagol1 REAL, statunder1 REAL, idreti1 REAL, idreticasa1 REAL, idretifuori1 REAL,"
      " mediagol2 REAL, statunder2 REAL, idreti2 REAL, idreticasa2 REAL, idretifuori2 REAL,"
      " IDincontro INTEGER);"
      "CREATE INDEX IF NOT EXISTS idxdemo ON palinsesti (demo ASC);"
      "CREATE INDEX IF NOT EXISTS idxidcasa ON palinsesti (idcasa ASC);"
      "CREATE INDEX IF NOT EXISTS idxidospite ON palinsesti (idospite ASC);"
      "CREATE INDEX IF NOT EXISTS idxidcamp ON palinsesti (idcampionato ASC);"
      "CREATE INDEX IF NOT EXISTS idxpnaz ON palinsesti (nazione ASC);"
      "CREATE INDEX IF NOT EXISTS idxpser ON palinsesti (serie ASC);"
      "CREATE INDEX IF NOT EXISTS idxpdatac ON palinsesti (datac ASC);"
      "CREATE INDEX IF NOT EXISTS idpalivfsq1 ON palinsesti (vfsq1 ASC);"
      "CREATE INDEX IF NOT EXISTS idxpdatagruppo ON palinsesti (datac, nazione, serie, idcampionato, orac);") +
         schemaSalvati() +
         QStringLiteral(
      "CREATE TABLE filtri (id INTEGER, nomefiltro TEXT, datifiltro TEXT, versione TEXT);"
      "CREATE INDEX IF NOT EXISTS nomfi ON filtri (nomefiltro ASC);"
      "CREATE INDEX IF NOT EXISTS idx ON filtri (id ASC);");
}

QString schemaSalvati() {
  return QStringLiteral(
      "CREATE TABLE IF NOT EXISTS salvati (casa TEXT, ospite TEXT, id INTEGER, note TEXT, datac TEXT,"
      " uno INTEGER, ics INTEGER, due INTEGER, trip TEXT, dop TEXT, fis TEXT, gol TEXT, und TEXT,"
      " nomeprono TEXT,"
      " q1 REAL, qx REAL, q2 REAL, qunder REAL, qover REAL, qsigol REAL, qnogol REAL,"
      " qds1x REAL, qdsx2 REAL, qds12 REAL,"
      " orac TEXT, pali TEXT, sel TEXT,"
      " IDincontro INTEGER, IDcampionato INTEGER, IDcasa INTEGER, IDospite INTEGER, versione INTEGER);"
      "CREATE INDEX IF NOT EXISTS saldatac ON salvati (datac DESC);"
      "CREATE INDEX IF NOT EXISTS idsalvati ON salvati (id DESC);"
      "CREATE INDEX IF NOT EXISTS saldatacb ON salvati (datac);");
}

QString schemaVelmoRes() {
  return QStringLiteral(
      "CREATE TABLE vfcalcio (IDCampionato INTEGER, IDSquadra INTEGER, IDSpecial TEXT, Squadra TEXT,"
      " TipoCamp TEXT, Nazione TEXT, Serie TEXT, Fase TEXT, Girone TEXT, AnnoCamp TEXT,"
      " VF REAL, VFCA REAL, VFFU REAL, VF1T REAL, VF2T REAL, VFcasa1T REAL, VFcasa2T REAL,"
      " VFfuori1T REAL, VFfuori2T REAL, VFrec6 REAL, VFgol REAL, VFgol1T REAL, VFgol2T REAL,"
      " VFgolcasa1T REAL, VFgolcasa2T REAL, VFgolfuori1T REAL, VFgolfuori2T REAL,"
      " MediaGol REAL, StatUnder REAL, IdRetiCasa REAL, IdRetiFuori REAL, IdReti REAL);"
      "CREATE INDEX IF NOT EXISTS vfidspecial ON vfcalcio (idspecial);"
      "CREATE INDEX IF NOT EXISTS vfidsquadra ON vfcalcio (idsquadra, idcampionato);"
      "CREATE INDEX IF NOT EXISTS vfsquadra ON vfcalcio (squadra);"
      "CREATE TABLE IF NOT EXISTS zoneid (nazione TEXT, serie TEXT, idcampionato INTEGER, area TEXT,"
      " premier INTEGER,areaid INTEGER);"
      "CREATE INDEX IF NOT EXISTS zidcamp ON zoneid (idcampionato ASC);"
      "CREATE INDEX IF NOT EXISTS znazione ON zoneid (nazione ASC);"
      "CREATE INDEX IF NOT EXISTS zpremier ON zoneid (premier ASC);"
      "CREATE INDEX IF NOT EXISTS zserie ON zoneid (serie ASC);"
      "CREATE INDEX IF NOT EXISTS zarea ON zoneid (area ASC);"
      "CREATE INDEX IF NOT EXISTS zareaid ON zoneid (areaid ASC);");
}

namespace {

void syncFile(const QString& path) {
  const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY);
  if (fd >= 0) {
    ::fsync(fd);
    ::close(fd);
  }
}

void createFile(const QString& path, const QString& password, const QString& ddl) {
  const QString tmp = path + QStringLiteral(".vmxnew");
  QFile::remove(tmp);
  try {
    DbConnection db;
    db.OpenDB(tmp, password, true);
    DbTransaction t(db);
    db.Execute(ddl);
    t.commit();
  } catch (...) {
    QFile::remove(tmp);
    throw;
  }
  syncFile(tmp);
  if (std::rename(QFile::encodeName(tmp).constData(), QFile::encodeName(path).constData()) != 0) {
    const int e = errno;
    QFile::remove(tmp);
    throw DbError(14 /* SQLITE_CANTOPEN */, QStringLiteral("cannot create %1").arg(QFileInfo(path).fileName()),
                  path, e);
  }
}

}  // namespace

void Crea_Database(const QString& folder, const QString& password) {
  if (!QDir().mkpath(folder))
    throw DbError(14 /* SQLITE_CANTOPEN */, QStringLiteral("cannot create the folder %1").arg(folder));
  const struct {
    const QString& name;
    QString (*ddl)();
  } files[] = {{kVelmoPubFile, &schemaVelmoPub}, {kVelmoFile, &schemaVelmo}, {kVelmoResFile, &schemaVelmoRes}};
  for (const auto& f : files) {
    const QString path = QDir(folder).filePath(f.name);
    const QFileInfo info(path);
    if (info.exists() && info.size() > 0) continue;
    createFile(path, password, f.ddl());
  }
}

namespace {

// The failures a statement of the upgrade meets on a schema that already has what it adds.
bool alreadyThere(const DbError& e) {
  return e.description().contains(QLatin1String("duplicate column name")) ||
         e.description().contains(QLatin1String("already exists"));
}

// Two statements fail on files of older releases until a later step or a later start
// supplies what they need: the index on vfsq1 before U8 has added the column, and the
// filters' version column while the filter panel has not yet made its table.
bool missingUntilLater(const DbError& e) {
  const QString& d = e.description();
  return d.contains(QLatin1String("no such column")) || d.contains(QLatin1String("has no column named")) ||
         d.contains(QLatin1String("no such table"));
}

}  // namespace

bool Aggiorna_Schema(DbConnection& pub, DbConnection& main, DbConnection& res,
                     const SchemaUpgradeHooks& hooks) {
  enum class Outcome { Done, Failed, Stop };
  // A failure asks the caller whether to go on (the start-up's Yes/No box), except a database
  // error that only says the schema already holds what the statement adds.
  auto attempt = [&](const std::function<void()>& step, bool (*silent)(const DbError&)) -> Outcome {
    try {
      step();
      return Outcome::Done;
    } catch (const DbError& e) {
      if (alreadyThere(e) || (silent && silent(e))) return Outcome::Failed;
      return hooks.onError && hooks.onError(e) ? Outcome::Failed : Outcome::Stop;
    } catch (const std::exception& e) {
      return hooks.onError && hooks.onError(e) ? Outcome::Failed : Outcome::Stop;
    }
  };
  auto guarded = [&](const std::function<void()>& step, bool (*silent)(const DbError&) = nullptr) -> bool {
    return attempt(step, silent) != Outcome::Stop;
  };
  auto run = [&](DbConnection& db, std::initializer_list<const char*> statements,
                 bool (*silent)(const DbError&) = nullptr) -> bool {
    for (const char* sql : statements)
      if (!guarded([&] { db.Execute(QString::fromLatin1(sql)); }, silent)) return false;
    return true;
  };
  auto mark = [&](const char* m) -> bool {
    return !hooks.marker || guarded([&] { hooks.marker(QString::fromLatin1(m)); });
  };

  // U1: the identifier columns are missing when this probe fails.
  if (!mark("3")) return false;
  bool idsMissing = false;
  try {
    pub.Scalar(QStringLiteral("SELECT idsquadra FROM tabellone"));
  } catch (const DbError&) {
    idsMissing = true;
  }
  if (idsMissing) {
    // U2, U3
    if (!run(main, {"ALTER TABLE palinsesti ADD COLUMN IDincontro INTEGER",
                    "ALTER TABLE palinsesti ADD COLUMN IDcampionato INTEGER",
                    "ALTER TABLE palinsesti ADD COLUMN IDcasa INTEGER",
                    "ALTER TABLE palinsesti ADD COLUMN IDospite INTEGER"}))
      return false;
    if (!mark("3A")) return false;
    if (!run(main, {"ALTER TABLE salvati ADD COLUMN IDincontro INTEGER",
                    "ALTER TABLE salvati ADD COLUMN IDcampionato INTEGER",
                    "ALTER TABLE salvati ADD COLUMN IDcasa INTEGER",
                    "ALTER TABLE salvati ADD COLUMN IDospite INTEGER"}))
      return false;
    if (!run(pub, {"ALTER TABLE tabellone ADD COLUMN IDtext TEXT",
                   "ALTER TABLE tabellone ADD COLUMN IDcampionato INTEGER",
                   "ALTER TABLE tabellone ADD COLUMN IDsquadra INTEGER"}))
      return false;
  }

  // U4
  if (!mark("4")) return false;
  if (!run(pub, {"CREATE INDEX IF NOT EXISTS siglaidx ON nazioni (sigla ASC);"})) return false;
  if (!run(main, {"ALTER TABLE salvati ADD COLUMN versione INTEGER"})) return false;
  if (!run(pub, {"ALTER TABLE nazioni ADD COLUMN adegua INTEGER", "ALTER TABLE nazioni ADD COLUMN nazioneuk TEXT"}))
    return false;
  if (!run(main,
           {"CREATE INDEX IF NOT EXISTS saldatac ON salvati (datac DESC); CREATE INDEX IF NOT EXISTS idsalvati ON "
            "salvati (id DESC);",
            "CREATE INDEX IF NOT EXISTS saldatacb ON salvati (datac);",
            "ALTER TABLE palinsesti ADD COLUMN demo TEXT",
            "CREATE INDEX IF NOT EXISTS idxdemo ON palinsesti (demo ASC);",
            "CREATE INDEX IF NOT EXISTS idxidcasa ON palinsesti (idcasa ASC);",
            "CREATE INDEX IF NOT EXISTS idxidospite ON palinsesti (idospite ASC);",
            "CREATE INDEX IF NOT EXISTS idxidcamp ON palinsesti (idcampionato ASC);",
            "CREATE INDEX IF NOT EXISTS idxpnaz ON palinsesti (nazione ASC);",
            "CREATE INDEX IF NOT EXISTS idxpser ON palinsesti (serie ASC);",
            "CREATE INDEX IF NOT EXISTS idxpdatac ON palinsesti (datac ASC);"}))
    return false;
  if (!run(main, {"CREATE INDEX IF NOT EXISTS idpalivfsq1 ON palinsesti (vfsq1 ASC);",
                  "ALTER TABLE filtri ADD COLUMN versione TEXT"},
           &missingUntilLater))
    return false;
  if (!run(main, {"ALTER TABLE palinsesti ADD COLUMN mediagol1 REAL",
                  "ALTER TABLE palinsesti ADD COLUMN statunder1 REAL",
                  "ALTER TABLE palinsesti ADD COLUMN idreti1 REAL",
                  "ALTER TABLE palinsesti ADD COLUMN idreticasa1 REAL",
                  "ALTER TABLE palinsesti ADD COLUMN idretifuori1 REAL",
                  "ALTER TABLE palinsesti ADD COLUMN mediagol2 REAL",
                  "ALTER TABLE palinsesti ADD COLUMN statunder2 REAL",
                  "ALTER TABLE palinsesti ADD COLUMN idreti2 REAL",
                  "ALTER TABLE palinsesti ADD COLUMN idreticasa2 REAL",
                  "ALTER TABLE palinsesti ADD COLUMN idretifuori2 REAL"}))
    return false;

  // U5
  if (!run(res, {"CREATE TABLE IF NOT EXISTS zoneid (nazione TEXT, serie TEXT, idcampionato INTEGER, area TEXT, "
                 "premier INTEGER,areaid INTEGER);",
                 "CREATE INDEX IF NOT EXISTS zidcamp ON zoneid (idcampionato ASC);",
                 "CREATE INDEX IF NOT EXISTS znazione ON zoneid (nazione ASC);",
                 "CREATE INDEX IF NOT EXISTS zpremier ON zoneid (premier ASC);",
                 "CREATE INDEX IF NOT EXISTS zserie ON zoneid (serie ASC);",
                 "CREATE INDEX IF NOT EXISTS zarea ON zoneid (area ASC);",
                 "CREATE INDEX IF NOT EXISTS zareaid ON zoneid (areaid ASC);"}))
    return false;

  // U6: the built-in championship list, once per settings file. Emptying the table and
  // writing the list is one transaction, and the key is written only once it has committed:
  // a failed seeding leaves the previous rows and is tried again at the next start.
  QString updnaz;
  if (hooks.readUpdnaz && !guarded([&] { updnaz = hooks.readUpdnaz(); })) return false;
  if (updnaz != QLatin1String("y") && hooks.caricaNazioniPredefinite) {
    const Outcome seeded = attempt(
        [&] {
          DbTransaction t(pub);
          hooks.caricaNazioniPredefinite();
          t.commit();
        },
        nullptr);
    if (seeded == Outcome::Stop) return false;
    if (seeded == Outcome::Done && hooks.writeUpdnaz &&
        !guarded([&] { hooks.writeUpdnaz(QStringLiteral("y")); }))
      return false;
  }

  // U7, U8: the strength columns are missing when this probe fails.
  bool strengthsMissing = false;
  try {
    main.Scalar(QStringLiteral("SELECT vfsq1 FROM palinsesti"));
  } catch (const DbError&) {
    strengthsMissing = true;
  }
  if (strengthsMissing &&
      !run(main, {"ALTER TABLE palinsesti ADD COLUMN vfsq1 REAL", "ALTER TABLE palinsesti ADD COLUMN vfsq2 REAL",
                  "ALTER TABLE palinsesti ADD COLUMN vfcasa1 REAL", "ALTER TABLE palinsesti ADD COLUMN vffuori1 REAL",
                  "ALTER TABLE palinsesti ADD COLUMN vfcasa2 REAL", "ALTER TABLE palinsesti ADD COLUMN vffuori2 REAL"}))
    return false;

  // The board's pass reads a championship's strengths by the range of their keys: a file made
  // before the key had its index gets it too (an index changes no result).
  if (!run(res, {"CREATE INDEX IF NOT EXISTS vfidspecial ON vfcalcio (idspecial);"},
           &missingUntilLater))
    return false;
  // A day's championships and their counts (the open panel's list and zones) are read from this
  // index alone, in the list's order, instead of from every column of every row of the day.
  if (!run(main,
           {"CREATE INDEX IF NOT EXISTS idxpdatagruppo ON palinsesti "
            "(datac, nazione, serie, idcampionato, orac);"},
           &missingUntilLater))
    return false;
  return true;
}
