/*
 * Imports server replies into three database files that each test creates in a fresh folder and
 * opens with kPassword: velmopub.db (tabellone, calendario, nazioni, flags), velmores.db
 * (vfcalcio, zoneid) and velmo.db (palinsesti, with salvati and filtri). Replies are built here as
 * text: sections split by '#', each list holding items that end in '|', made by the row helpers.
 * The tests check which column each value reaches, that a failing or disallowed item leaves every
 * table as before with no transaction left open, the language of refusal messages, the in-memory
 * schedules copy, compaction by day of the month, the flushing level, event processing during long
 * writes, and a child process killed mid-import. dump() turns all tables into sorted text so whole
 * states can be compared.
 */
#include "update/data/Importa.h"

#include "core/Connections.h"
#include "core/Globals.h"
#include "core/Schema.h"
#include "core/Texts.h"
#include "update/data/Protocollo.h"

#include "support/TestEnv.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTimer>

#include <gtest/gtest.h>

#include <csignal>

namespace {

const QString kPassword = QStringLiteral("import_test_pw_21char");

// Keeps each (Max, Valore) progress pair in call order.
struct Bar : IAvanzamento {
  std::vector<std::pair<long, long>> calls;
  void Avanzamento(long& Max, long& Valore) override { calls.emplace_back(Max, Valore); }
};

// The first value as given, then 1 to n-1: values(3, "x") gives "x,1,2".
QString values(int n, const QString& first) {
  QStringList v{first};
  for (int i = 1; i < n; ++i) v << QString::number(i);
  return v.join(',');
}

QString tabRow(const QString& squadra) {
  // Four fixed values plus 27 gives 31, the column count of tabellone.
  return "('2023/2024','ITALIA','SERIE A','" + squadra + "'," + values(27, "1") + ")";
}
// 17 values; the last two fill idsq1 and idsq2, so calRow(1) gives idsq1 1 and idsq2 101, and
// deletes can pick rows by id.
QString calRow(int id) {
  return QStringLiteral("('ITALIA','SERIE A',1,'2024/05/01','Milan','Inter',2,1,'1',1,0,'1',1,'A',12,%1,%2)")
      .arg(id).arg(100 + id);
}
// Seven values for nazioni; the second is the name with "UK" appended.
QString nazRow(const QString& n) { return "('" + n + "','" + n + "UK','SERIE A','2023/2024',0,'IT',0)"; }
QString flagRow(const QString& n) { return "('" + n + "','it')"; }
// Ten fixed values plus 22 gives the 32 columns of vfcalcio; IDSpecial becomes "12-" plus the id,
// and VF is 64.5.
QString vfRow(int idSquadra) {
  return QStringLiteral("(12,%1,'12-%1','Squadra %1','C','ITALIA','SERIE A','',''," ).arg(idSquadra) +
         "'2023/2024'," + values(22, "64.5") + ")";
}
QString zoneRow() { return QStringLiteral("('ITALIA','SERIE A',12,'EUROPA',1,3)"); }
// Nine fixed values plus 30 gives 39, with no parentheses, since schedule items come bare.
QString paliRow(int ev) {
  return QStringLiteral("'2024/05/01','SNAI','101','%1','ITALIA','SERIE A','20:45','Milan','Inter',").arg(ev) +
         values(30, "1.85");
}

// Every item, the last included, ends in '|'; an empty list gives empty text.
QString list(const QStringList& items) {
  QString out;
  for (const QString& i : items) out += i + '|';
  return out;
}

// Every row of every table of the three files, in a stable order.
QString dump(const QString& skip = QString()) {
  QString out;
  // Tables grouped by the connection that opens their file.
  const std::pair<DbConnection*, QStringList> files[] = {
      {&Db_Pub(), {"tabellone", "calendario", "nazioni", "flags"}},
      {&Db_Main(), {"palinsesti", "salvati", "filtri"}},
      {&Db_Res(), {"vfcalcio", "zoneid"}},
  };
  for (const auto& [db, tables] : files) {
    for (const QString& t : tables) {
      // Lets a caller leave out a table that no longer exists.
      if (t == skip) continue;
      out += "[" + t + "]\n";
      Recordset rs = db->OpenRecordset("SELECT * FROM " + t);
      QStringList rows;
      for (; !rs.EOF_(); rs.MoveNext()) {
        QStringList f;
        for (int i = 0; i < rs.FieldCount(); ++i) {
          const QVariant v = rs.Field(i);
          // NULL is written as <null> so it differs from empty text.
          f << (v.isNull() ? QStringLiteral("<null>") : v.toString());
        }
        rows << f.join(',');
      }
      // Sorted so that the order rows are stored in does not change the text.
      rows.sort();
      out += rows.join('\n') + '\n';
    }
  }
  return out;
}

// Each test gets new files in a new folder; TearDown releases the three connections so the next
// SetUp can open its own.
class Importa : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = testenv::makeDir(QStringLiteral("db"));
    Crea_Database(folder_, kPassword);
    Db_Pub().OpenDB(folder_ + "/velmopub.db", kPassword);
    Db_Main().OpenDB(folder_ + "/velmo.db", kPassword);
    Db_Res().OpenDB(folder_ + "/velmores.db", kPassword);
  }
  void TearDown() override { Rilascia_Connessioni(); }

  qlonglong count(DbConnection& db, const QString& table) {
    return db.Scalar("SELECT COUNT(*) FROM " + table).toLongLong();
  }

  QString folder_;
};

}  // namespace

TEST_F(Importa, DataReplyWithOneRowInEachListFillsEachTable) {
  // Seven sections 0 to 6 come before the lists, so the lists are sections 7 to 12: four public
  // ones, then vfcalcio at 11 and zoneid at 12.
  const QString reply = "0#1#2#3#4#5#6#" + list({tabRow("Milan")}) + "#" + list({calRow(1)}) + "#" +
                        list({nazRow("ITALIA")}) + "#" + list({flagRow("ITALIA")}) + "#" +
                        list({vfRow(7)}) + "#" + list({zoneRow()});
  const QStringList s = Sezioni_Risposta(reply);
  Bar bar;
  // Testo_Dati_Pub(s) gives the text Importa_Dati_Pub reads; the other two lists are imported by
  // their own calls.
  Importa_Dati_Pub(Testo_Dati_Pub(s), &bar);
  Importa_VfCalcio(Sezione(s, 11));
  Importa_Zone(Sezione(s, 12));

  for (const char* t : {"tabellone", "calendario", "nazioni", "flags"})
    EXPECT_EQ(count(Db_Pub(), t), 1) << t;
  EXPECT_EQ(count(Db_Res(), "vfcalcio"), 1);
  EXPECT_EQ(count(Db_Res(), "zoneid"), 1);
  // One progress step per public table, on a scale of 4.
  const std::vector<std::pair<long, long>> steps = {{4, 1}, {4, 2}, {4, 3}, {4, 4}};
  EXPECT_EQ(bar.calls, steps);

  EXPECT_EQ(Db_Pub().Scalar("SELECT squadra FROM tabellone").toString(), QStringLiteral("Milan"));
  // From calRow(1): idsq2 is 100 + 1.
  EXPECT_EQ(Db_Pub().Scalar("SELECT idsq2 FROM calendario").toLongLong(), 101);
  EXPECT_EQ(Db_Res().Scalar("SELECT IDSpecial FROM vfcalcio").toString(), QStringLiteral("12-7"));
  EXPECT_DOUBLE_EQ(Db_Res().Scalar("SELECT VF FROM vfcalcio").toDouble(), 64.5);
  EXPECT_EQ(Db_Res().Scalar("SELECT area FROM zoneid").toString(), QStringLiteral("EUROPA"));

  // vfcalcio and zoneid are replaced whole, even by an empty list.
  Importa_VfCalcio(list({vfRow(8), vfRow(9)}));
  EXPECT_EQ(count(Db_Res(), "vfcalcio"), 2);
  Importa_VfCalcio(QString());
  EXPECT_EQ(count(Db_Res(), "vfcalcio"), 0);
  // The text after the last "|" is not an item.
  Importa_Zone(list({zoneRow()}) + "('not','an','item')");
  EXPECT_EQ(count(Db_Res(), "zoneid"), 1);
}

// Every column of every import head, in the order the server writes its values: value k of an
// item must land in the k-th column named here.
TEST_F(Importa, EachValueLandsInItsColumn) {
  struct Head {
    const char* table;
    const char* columns;
    bool bare;  // schedule rows come without their parentheses
  };
  const Head heads[] = {
      {"tabellone",
       "AnnoCampionato,Nazione,Serie,squadra,vintec,PariC,PerseC,fattic,subitic,vintef,PariF,PerseF,"
       "fattif,subitif,disputate,vintet,parit,perset,fattit,subitit,PUNTI,Forza,forzaca,forzafu,"
       "forzastor,forzamy,idtext,idcampionato,idsquadra,fase,girone",
       false},
      {"calendario",
       "nazionec,seriec,turnoc,datac,sq1c,sq2c,gol1c,gol2c,segnoc,gol1pt,gol2pt,segno1t,fase,girone,"
       "idcampionato,idsq1,idsq2",
       false},
      {"nazioni", "nazione,nazioneuk,serie,annocampionato,demo,sigla,adegua", false},
      {"flags", "nazione,sigla", false},
      {"vfcalcio",
       "IDCampionato,IDSquadra,IDSpecial,Squadra,TipoCamp,Nazione,Serie,Fase,Girone,AnnoCamp,VF,VFCA,"
       "VFFU,VF1T,VF2T,VFcasa1T,VFcasa2T,VFfuori1T,VFfuori2T,VFrec6,VFgol,VFgol1T,VFgol2T,"
       "VFgolcasa1T,VFgolcasa2T,VFgolfuori1T,VFgolfuori2T,MediaGol,StatUnder,IdRetiCasa,IdRetiFuori,"
       "IdReti",
       false},
      {"zoneid", "nazione,serie,idcampionato,area,premier,areaid", false},
      {"palinsesti",
       "datac,gestore,palinsestonum,numeroev,nazione,serie,orac,sq1c,sq2c,q1,qx,q2,qunder,qover,"
       "qsigol,qnogol,qds1x,qdsx2,qds12,idcampionato,idcasa,idospite,demo,vfsq1,vfsq2,vfcasa1,"
       "vffuori1,vfcasa2,vffuori2,mediagol1,statunder1,idreti1,idreticasa1,idretifuori1,mediagol2,"
       "statunder2,idreti2,idreticasa2,idretifuori2",
       true},
  };
  // Each column list is checked against its count first, so a slip in a list fails here rather
  // than as a wrong column.
  const int counts[] = {31, 17, 7, 2, 32, 6, 39};
  for (size_t h = 0; h < std::size(heads); ++h) {
    const QStringList cols = QString::fromLatin1(heads[h].columns).split(',');
    ASSERT_EQ(cols.size(), counts[h]) << heads[h].table;
    // Value k is 'v<k>': a text no column type turns into anything else.
    QStringList v;
    // 'v0', 'v1' and so on: value k names its own position.
    for (int k = 0; k < cols.size(); ++k) v << QStringLiteral("'v%1'").arg(k);
    const QString item = heads[h].bare ? v.join(',') : '(' + v.join(',') + ')';
    const QString table = QString::fromLatin1(heads[h].table);
    DbConnection* db = &Db_Pub();
    // Importa_Dati_Pub reads four '#'-separated lists in the order tabellone, calendario, nazioni,
    // flags, so the item's place among the '#' picks the table; Importa_Palinsesti's first list
    // holds statements, hence its leading '#'.
    if (table == "tabellone") Importa_Dati_Pub(list({item}) + "###");
    else if (table == "calendario") Importa_Dati_Pub("#" + list({item}) + "##");
    else if (table == "nazioni") Importa_Dati_Pub("##" + list({item}) + "#");
    else if (table == "flags") Importa_Dati_Pub("###" + list({item}));
    else if (table == "vfcalcio") Importa_VfCalcio(list({item})), db = &Db_Res();
    else if (table == "zoneid") Importa_Zone(list({item})), db = &Db_Res();
    else Importa_Palinsesti("#" + list({item})), db = &Db_Main();
    // Each column is read on its own, so two swapped columns fail under both names.
    for (int k = 0; k < cols.size(); ++k)
      EXPECT_EQ(db->Scalar("SELECT " + cols[k] + " FROM " + table).toString(), QStringLiteral("v%1").arg(k))
          << table.toStdString() << "." << cols[k].toStdString();
  }
}

TEST_F(Importa, ServerDeletesRunInTheirPlaceAmongTheRows) {
  // Two calendario rows with idsq1 1 and 2; the tabellone list is empty.
  Importa_Dati_Pub(list({}) + "#" + list({calRow(1), calRow(2)}) + "##");
  // Items run in order: row 3 goes in, the delete removes rows 1, 2 and 3, then row 4 goes in.
  Importa_Dati_Pub("#" + list({calRow(3), "DELETE FROM calendario WHERE idsq1 <= 2 OR idsq1 = 3",
                               calRow(4)}) + "##");
  Recordset rs = Db_Pub().OpenRecordset("SELECT idsq1 FROM calendario");
  ASSERT_FALSE(rs.EOF_());
  // Only row 4, written after the delete, is left.
  EXPECT_EQ(rs.Field(0).toLongLong(), 4);
  rs.MoveNext();
  EXPECT_TRUE(rs.EOF_());
}

TEST_F(Importa, FailingRowLeavesEverythingAsBeforeAndNextImportWorks) {
  Importa_Dati_Pub(list({tabRow("Roma")}) + "#" + list({calRow(1)}) + "#" + list({nazRow("SPAGNA")}) + "#");
  const QString before = dump();

  // Three values where calendario needs 17.
  const QString bad = "('ITALIA','SERIE A',1)";  // too few values
  try {
    Importa_Dati_Pub(list({tabRow("Lazio")}) + "#" + list({calRow(2), bad, calRow(3)}) + "#" +
                     list({nazRow("FRANCIA")}) + "#" + list({flagRow("FRANCIA")}));
    FAIL() << "the import went through";
  } catch (const ErroreImport& e) {
    EXPECT_EQ(e.tabella(), QStringLiteral("calendario"));
    // elemento counts from 1 within its list: bad is the second calendario item.
    EXPECT_EQ(e.elemento(), 2);
    EXPECT_FALSE(e.messaggio().isEmpty());
  }
  EXPECT_FALSE(Db_Pub().InTransaction());
  // The Lazio row in tabellone, written before the failure, is gone as well.
  EXPECT_EQ(dump(), before);

  // One row from before plus this one gives 2.
  Importa_Dati_Pub("#" + list({calRow(5)}) + "##");
  EXPECT_EQ(count(Db_Pub(), "calendario"), 2);

  // A statement the database itself refuses, after rows already written in the same import,
  // is rolled back the same way.
  Db_Pub().Execute("DROP TABLE flags");
  // dump must skip flags, which no longer exists.
  const QString pubBefore = dump("flags");
  EXPECT_THROW(Importa_Dati_Pub(list({tabRow("Lazio")}) + "#" + list({calRow(6)}) + "##" +
                                list({flagRow("ITALIA")})),
               ErroreImport);
  EXPECT_FALSE(Db_Pub().InTransaction());
  EXPECT_EQ(dump("flags"), pubBefore);
}

// Strengths and zones are replaced whole: a bad row after good ones (or after the deletion of
// the old rows) leaves the table as it was.
TEST_F(Importa, FailingStrengthOrZoneRowKeepsTheOldTable) {
  Importa_VfCalcio(list({vfRow(7)}));
  Importa_Zone(list({zoneRow()}));
  const QString before = dump();

  struct Case {
    void (*import)(const QString&);
    const char* table;
    QString items;
  };
  // Cases: too few values after a good row; a DELETE where only rows are taken; a zone row with
  // two values; a subquery in place of a value.
  const Case cases[] = {
      {Importa_VfCalcio, "vfcalcio", list({vfRow(8), "(12,9,'12-9')", vfRow(10)})},  // too few values
      {Importa_VfCalcio, "vfcalcio", list({"DELETE FROM vfcalcio"})},                // no statements here
      {Importa_Zone, "zoneid", list({"('FRANCIA','LIGUE 1',20,'EUROPA',1,3)", "('x',1)"})},
      {Importa_Zone, "zoneid", list({"('FRANCIA','LIGUE 1',20,'EUROPA',1,(SELECT 3))"})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.items.toStdString());
    try {
      c.import(c.items);
      ADD_FAILURE() << "the import went through";
    } catch (const ErroreImport& e) {
      EXPECT_EQ(e.tabella(), QString::fromLatin1(c.table));
    }
    EXPECT_FALSE(Db_Res().InTransaction());
    EXPECT_EQ(dump(), before);
  }
  // The old rows themselves survive, not only their counts.
  EXPECT_EQ(Db_Res().Scalar("SELECT IDSpecial FROM vfcalcio").toString(), QStringLiteral("12-7"));
  EXPECT_EQ(Db_Res().Scalar("SELECT nazione FROM zoneid").toString(), QStringLiteral("ITALIA"));
}

TEST_F(Importa, HostileItemsFailAndChangeNothing) {
  Importa_Dati_Pub(list({tabRow("Roma")}) + "#" + list({calRow(1)}) + "#" + list({nazRow("ITALIA")}) +
                   "#" + list({flagRow("ITALIA")}));
  // A schedules row and a salvati row, so a delete reaching either table would show in dump.
  Importa_Palinsesti("#" + list({paliRow(1)}));
  Db_Main().Execute("INSERT INTO salvati (casa, ospite) VALUES (?, ?)", {QString("A"), QString("B")});
  const QString before = dump();
  // The files under the test root, to catch any file an ATTACH would create.
  const QStringList filesBefore = testenv::filesUnder(testenv::root());
  const QString evil = folder_ + "/evil.db";

  // Items handed to the data import (calendario list) ...
  const QStringList pub = {
      calRow(2) + "; DROP TABLE calendario",
      "DELETE FROM calendario; DROP TABLE tabellone",
      "DELETE FROM calendario -- everything",
      "DELETE FROM calendario WHERE idsq1 IN (SELECT idsq1 FROM calendario)",
      "DELETE FROM salvati",
      "DELETE FROM calendario WHERE 1=1; ATTACH DATABASE '" + evil + "' AS x",
      "('a',(SELECT sqlite_version()),1,'d','e','f',1,1,'1',1,1,'1',1,'A',1,1,1)",
      "delete from calendario",  // not the marker: read as values, which it is not
      "DROP TABLE calendario",
      "ATTACH DATABASE '" + evil + "' AS x",
      "PRAGMA writable_schema=ON",
      "UPDATE calendario SET gol1c=9",
  };
  // Each item follows a valid row, so a refusal must also undo that row.
  for (const QString& item : pub) {
    EXPECT_THROW(Importa_Dati_Pub("#" + list({calRow(9), item}) + "##"), ErroreImport)
        << item.toStdString();
  }
  // ... and to the schedules import, whose first list holds only statements.
  const QStringList pali = {
      "DELETE FROM salvati",
      "DELETE FROM palinsesti; DELETE FROM salvati",
      "ATTACH DATABASE '" + evil + "' AS x",
      "DROP TABLE palinsesti",
      "PRAGMA key='x'",
      "UPDATE palinsesti SET q1=1",
      "DELETE FROM palinsesti WHERE datac IN (SELECT datac FROM salvati)",
  };
  // A plain delete from palinsesti by a column value is accepted elsewhere in these tests; each of
  // these statements must be refused.
  for (const QString& item : pali) {
    EXPECT_THROW(Importa_Palinsesti(list({item}) + "#" + list({paliRow(2)})), ErroreImport)
        << item.toStdString();
  }
  EXPECT_FALSE(Db_Pub().InTransaction());
  EXPECT_FALSE(Db_Main().InTransaction());
  EXPECT_EQ(dump(), before);
  // No file was created or removed anywhere under the root.
  EXPECT_EQ(testenv::filesUnder(testenv::root()), filesBefore);
  EXPECT_FALSE(QFileInfo::exists(evil));
}

TEST_F(Importa, TheReasonOfARefusalIsInTheInterfaceLanguage) {
  struct Case {
    int lingua;
    QString voce;
    QString messaggio;
  };
  // The message is a fixed sentence in the interface language, a blank line, then the table, the
  // item number and the reason; the third case is a delete cut off after OR.
  const Case cases[] = {
      {1040, "DELETE FROM salvati",
       "I dati scaricati non sono validi e non sono stati importati; i dati precedenti sono rimasti invariati."
       "\n\nTabella palinsesti, elemento 1: la cancellazione da \"salvati\" non \u00E8 ammessa qui"},
      {9, "DELETE FROM salvati",
       "The downloaded data are not valid and were not imported; the previous data are unchanged."
       "\n\nTable palinsesti, item 1: deleting from \"salvati\" is not allowed here"},
      {1040, "DELETE FROM palinsesti WHERE datac = 'x' OR", "I dati scaricati non sono validi e non sono stati "
       "importati; i dati precedenti sono rimasti invariati.\n\nTabella palinsesti, elemento 1: attesa una "
       "colonna o un valore"},
  };
  for (const Case& c : cases) {
    Lingua_LCID = c.lingua;
    try {
      Importa_Palinsesti(list({c.voce}) + "#" + list({paliRow(2)}));
      ADD_FAILURE() << "the import went through";
    } catch (const ErroreImport& e) {
      EXPECT_EQ(e.messaggio(), c.messaggio);
    }
  }
  // Values where a list expects 17 of them.
  Lingua_LCID = 1040;
  try {
    Importa_Dati_Pub("#" + list({"('ITALIA','SERIE A',1)"}) + "##");
    ADD_FAILURE() << "the import went through";
  } catch (const ErroreImport& e) {
    // Only the end is checked; the message starts with the same fixed sentence as the cases above.
    EXPECT_TRUE(e.messaggio().endsWith("Tabella calendario, elemento 1: 3 valori dove ne sono attesi 17"))
        << e.messaggio().toStdString();
  }
}

TEST_F(Importa, SchedulesRenewTheInMemoryCopy) {
  // Two rows into the file; the in-memory copy holds both once the call returns.
  Importa_Palinsesti("#" + list({paliRow(1), paliRow(2)}));
  EXPECT_EQ(count(Db_MainMemory(), "palinsesti"), 2);

  // Lower case is fine here: every item of this list is a statement.
  Importa_Palinsesti(list({"delete from palinsesti where numeroev = '1'"}) + "#" + list({paliRow(3)}));
  // Two rows, one deleted by the statement list and one added, leave 2.
  EXPECT_EQ(count(Db_Main(), "palinsesti"), 2);
  EXPECT_EQ(count(Db_MainMemory(), "palinsesti"), 2);
  EXPECT_EQ(Db_MainMemory().Scalar("SELECT COUNT(*) FROM palinsesti WHERE numeroev='1'").toLongLong(), 0);

  // Two empty lists import nothing but still give a fresh copy of the file as it stands.
  Db_Main().Execute("DELETE FROM palinsesti");
  // "#" is two empty lists.
  Importa_Palinsesti(QStringLiteral("#"));
  EXPECT_EQ(count(Db_MainMemory(), "palinsesti"), 0);

  // One section where two are needed throws SezioneMancante; "#|#" splits into three sections
  // where four are needed.
  EXPECT_THROW(Importa_Palinsesti(QStringLiteral("only one list|")), SezioneMancante);
  EXPECT_THROW(Importa_Dati_Pub(QStringLiteral("#|#")), SezioneMancante);
}

TEST_F(Importa, CompactionFollowsTheDayOfTheMonth) {
  // Fill and empty a table in each file, so that each has free pages a compaction gives back.
  auto bloat = [&] {
    QStringList cal, vf, pali;
    // 1500 rows per table, so deleting them leaves many free pages.
    for (int i = 0; i < 1500; ++i) {
      cal << calRow(i);
      vf << vfRow(i);
      pali << paliRow(i);
    }
    Importa_Dati_Pub("#" + list(cal) + "##");
    Importa_VfCalcio(list(vf));
    Importa_Palinsesti("#" + list(pali));
    Db_Pub().Execute("DELETE FROM calendario");
    Db_Res().Execute("DELETE FROM vfcalcio");
    Db_Main().Execute("DELETE FROM palinsesti");
  };
  auto size = [&](const char* file) { return QFileInfo(folder_ + "/" + file).size(); };

  bloat();
  const qint64 pub = size("velmopub.db"), main = size("velmo.db"), res = size("velmores.db");
  Bar even;
  // On day 14 velmo.db and velmores.db shrink while velmopub.db keeps its size; on day 15 it is
  // the other way round.
  compactDatabaseFiles(QDate(2024, 5, 14), &even);
  EXPECT_EQ(size("velmopub.db"), pub);
  EXPECT_LT(size("velmo.db"), main);
  EXPECT_LT(size("velmores.db"), res);
  // A scale of 5 in both runs; step 2 is missing on day 14, steps 2 and 3 on day 15, and steps 4
  // and 5 are reported each time.
  const std::vector<std::pair<long, long>> evenSteps = {{5, 1}, {5, 3}, {5, 4}, {5, 5}};
  EXPECT_EQ(even.calls, evenSteps);

  bloat();
  const qint64 pub2 = size("velmopub.db"), main2 = size("velmo.db"), res2 = size("velmores.db");
  Bar odd;
  compactDatabaseFiles(QDate(2024, 5, 15), &odd);
  EXPECT_LT(size("velmopub.db"), pub2);
  EXPECT_EQ(size("velmo.db"), main2);
  EXPECT_EQ(size("velmores.db"), res2);
  const std::vector<std::pair<long, long>> oddSteps = {{5, 1}, {5, 4}, {5, 5}};
  EXPECT_EQ(odd.calls, oddSteps);
}

namespace {

// A data reply: the seven sections before the lists, then the six lists.
QStringList rispostaDati(const QStringList& tab, const QStringList& cal, const QStringList& naz,
                         const QStringList& flg, const QStringList& vf, const QStringList& zone) {
  // Seven leading sections 0 to 6, then the six lists in the order tabellone, calendario, nazioni,
  // flags, vfcalcio, zoneid.
  return Sezioni_Risposta("0#1#2#3#4#5#6#" + list(tab) + "#" + list(cal) + "#" + list(naz) + "#" + list(flg) +
                          "#" + list(vf) + "#" + list(zone));
}

QStringList rispostaVecchia() {
  return rispostaDati({tabRow("Vecchia")}, {calRow(1)}, {nazRow("ITALIA")}, {flagRow("ITALIA")}, {vfRow(7)},
                      {zoneRow()});
}
// Differs from the old reply in every list; zoneid is empty and vfcalcio has two rows.
QStringList rispostaNuova() {
  return rispostaDati({tabRow("Nuova")}, {calRow(2)}, {nazRow("SPAGNA")}, {flagRow("SPAGNA")},
                      {vfRow(8), vfRow(9)}, {});
}

}  // namespace

// One data reply goes into both files in one transaction: everything, or (whichever part is
// refused) nothing at all.
TEST_F(Importa, DataReplyIsAppliedWholeOrNotAtAll) {
  // true: zoneid is imported too.
  Importa_Dati(rispostaVecchia(), true);
  const QString vecchio = dump();
  EXPECT_EQ(count(Db_Res(), "vfcalcio"), 1);
  EXPECT_EQ(count(Db_Res(), "zoneid"), 1);

  const QString bad = QStringLiteral("(1,2)");  // too few values for any table
  struct Case {
    const char* nome;
    QStringList risposta;
    bool conZone;
  };
  // The last two cases end the reply early: without section 12 when zones are wanted, and without
  // section 11 even when they are not.
  const Case cases[] = {
      {"refused standings row", rispostaDati({bad}, {calRow(2)}, {}, {}, {vfRow(8)}, {}), true},
      {"refused strengths row after good standings",
       rispostaDati({tabRow("Nuova")}, {calRow(2)}, {}, {}, {vfRow(8), bad}, {}), true},
      {"refused zone row after good standings and strengths",
       rispostaDati({tabRow("Nuova")}, {calRow(2)}, {}, {}, {vfRow(8)}, {zoneRow(), bad}), true},
      {"zones missing", Sezioni_Risposta("0#1#2#3#4#5#6#" + list({tabRow("Nuova")}) + "####" + list({vfRow(8)})),
       true},
      {"strengths missing", Sezioni_Risposta("0#1#2#3#4#5#6#" + list({tabRow("Nuova")}) + "###"), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.nome);
    // The first three fail on a row and the last two on a missing section, so any exception type
    // is accepted.
    EXPECT_ANY_THROW(Importa_Dati(c.risposta, c.conZone));
    EXPECT_EQ(dump(), vecchio);
    EXPECT_FALSE(Db_Pub().InTransaction());
    EXPECT_FALSE(Db_Res().InTransaction());
  }

  // Without zones (the splash's road) zoneid is not touched; the rest is applied.
  Importa_Dati(rispostaNuova(), false);
  EXPECT_EQ(count(Db_Pub(), "tabellone"), 2);  // the server's rows are added
  EXPECT_EQ(Db_Res().Scalar("SELECT group_concat(IDSpecial) FROM (SELECT IDSpecial FROM vfcalcio ORDER BY 1)")
                .toString(),
            "12-8,12-9");  // replaced whole
  // zoneid still holds the old row.
  EXPECT_EQ(count(Db_Res(), "zoneid"), 1);
  // With zones an empty list empties zoneid.
  Importa_Dati(rispostaNuova(), true);
  EXPECT_EQ(count(Db_Res(), "zoneid"), 0);
  // The other file is attached only for the import.
  EXPECT_THROW(Db_Pub().Scalar("SELECT COUNT(*) FROM res.vfcalcio"), DbError);
}

// A file connection never runs an import with flushing turned off.
TEST_F(Importa, ImportsNeverTurnFlushingOff) {
  // Starts above any level, so the first look lowers it.
  int lowest = 99;
  int attachedSeen = 0;
  auto look = [&] {
    lowest = std::min({lowest, Db_Pub().SynchronousLevel(), Db_Res().SynchronousLevel(), Db_Main().SynchronousLevel()});
    // The res schema exists only while a whole data reply is imported; at other times the query
    // throws and is skipped.
    try {  // velmores.db as attached for a whole data reply
      lowest = std::min(lowest, Db_Pub().SynchronousLevel("res"));
      ++attachedSeen;
    } catch (const DbError&) {
    }
  };
  struct Look : IAvanzamento {
    std::function<void()> f;
    void Avanzamento(long&, long&) override { f(); }
  } bar;
  bar.f = look;
  // Also looks after each write step the import reports, not only on progress calls.
  importa_hook::setDopoScrittura([&](const QString&) { look(); });
  Importa_Dati_Pub(list({tabRow("Milan")}) + "###", &bar);
  Importa_Dati(rispostaVecchia(), true, &bar);
  Importa_VfCalcio(list({vfRow(1)}));
  Importa_Zone(list({zoneRow()}));
  Importa_Palinsesti("#" + list({paliRow(1)}));
  importa_hook::setDopoScrittura(nullptr);
  // Once more after all imports, with the hook removed.
  look();
  EXPECT_GE(lowest, 1);  // 0 is off
  EXPECT_LT(lowest, 99);
  // Shows the attached file was checked at least once.
  EXPECT_GT(attachedSeen, 0);
}

// Window events run every few hundred rows while the one transaction is open, not only
// before and after it.
TEST_F(Importa, WindowEventsRunWhileALargeImportWrites) {
  const int n = 1000;
  QStringList cal, pali, vf;
  for (int i = 0; i < n; ++i) {
    cal << calRow(i);
    pali << paliRow(i);
    vf << vfRow(i);
  }
  // Rows already written (inside the open transaction) each time the event loop ran.
  std::vector<qlonglong> seenPub, seenRes, seenMain;
  QTimer tick;
  // Interval 0: the slot runs each time the event loop gets control, so counts taken inside an
  // open transaction prove rows were written while events ran.
  tick.setInterval(0);
  QObject::connect(&tick, &QTimer::timeout, [&] {
    if (Db_Pub().InTransaction()) seenPub.push_back(count(Db_Pub(), "calendario"));
    // vfcalcio, attached as res on the same connection, is counted only once calendario is
    // complete, so a partial count shows it being written while events run.
    if (Db_Pub().InTransaction() && count(Db_Pub(), "calendario") == n)
      seenRes.push_back(count(Db_Pub(), "res.vfcalcio"));
    if (Db_Main().InTransaction()) seenMain.push_back(count(Db_Main(), "palinsesti"));
  });
  tick.start();
  // Only the calendario and vfcalcio lists are filled; false leaves zoneid out.
  Importa_Dati(rispostaDati({}, cal, {}, {}, vf, {}), false);
  Importa_Palinsesti("#" + list(pali));
  tick.stop();
  auto midway = [&](const std::vector<qlonglong>& seen) {
    // A count strictly between 0 and n was seen mid-write.
    return std::any_of(seen.begin(), seen.end(), [&](qlonglong k) { return k > 0 && k < n; });
  };
  EXPECT_TRUE(midway(seenPub));
  EXPECT_TRUE(midway(seenRes));
  EXPECT_TRUE(midway(seenMain));
  EXPECT_EQ(count(Db_Pub(), "calendario"), n);
  EXPECT_EQ(count(Db_Res(), "vfcalcio"), n);
  EXPECT_EQ(count(Db_Main(), "palinsesti"), n);
}

// Run by the test below in a child process: the new reply imported over the old files, the
// process killed right after the chosen step was written (or left to finish with "none").
TEST(ImportaCrashChild, ImportsAndIsKilledAtTheChosenStep) {
  // Empty unless set by the parent test, so a normal run skips this test.
  const QString dir = qEnvironmentVariable("VMX_IMPORT_CRASH_DIR");
  if (dir.isEmpty()) GTEST_SKIP() << "run by Importa.KilledDuringAnImportLeavesAllFilesOld";
  const QString at = qEnvironmentVariable("VMX_IMPORT_CRASH_AT");
  Db_Pub().OpenDB(dir + "/velmopub.db", kPassword);
  Db_Main().OpenDB(dir + "/velmo.db", kPassword);
  Db_Res().OpenDB(dir + "/velmores.db", kPassword);
  // Dies by SIGKILL right after the step named in VMX_IMPORT_CRASH_AT, so no cleanup or destructor
  // runs.
  importa_hook::setDopoScrittura([at](const QString& fase) {
    if (fase == at) std::raise(SIGKILL);
  });
  Importa_Dati(rispostaNuova(), true);
  importa_hook::setDopoScrittura(nullptr);
  Rilascia_Connessioni();
}

TEST_F(Importa, KilledDuringAnImportLeavesAllFilesOld) {
  Importa_Dati(rispostaVecchia(), true);
  const QString vecchio = dump();
  // Connections released so the files can be copied whole.
  Rilascia_Connessioni();

  auto run = [&](const QString& at, QString* after) {
    const QString dir = testenv::makeDir("kill-" + at);
    // Each step gets its own copy of the old files.
    for (const char* f : {"velmopub.db", "velmo.db", "velmores.db"})
      EXPECT_TRUE(QFile::copy(folder_ + "/" + f, dir + "/" + f));
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("VMX_IMPORT_CRASH_DIR", dir);
    env.insert("VMX_IMPORT_CRASH_AT", at);
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    // Runs this same test program, limited to the child test.
    child.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=ImportaCrashChild.*"});
    EXPECT_TRUE(child.waitForFinished(120000));
    // A process ended by SIGKILL shows as CrashExit; a normal end must have code 0.
    const bool killed = child.exitStatus() == QProcess::CrashExit;
    if (!killed) {
      EXPECT_EQ(child.exitCode(), 0) << child.readAll().toStdString();
    }
    Db_Pub().OpenDB(dir + "/velmopub.db", kPassword);
    Db_Main().OpenDB(dir + "/velmo.db", kPassword);
    Db_Res().OpenDB(dir + "/velmores.db", kPassword);
    *after = dump();
    Rilascia_Connessioni();
    return killed;
  };
  // Even after the step named commit the files still read as old.
  for (const char* at : {"velmopub", "vfcalcio", "zoneid", "commit"}) {
    SCOPED_TRACE(at);
    QString after;
    EXPECT_TRUE(run(QString::fromLatin1(at), &after));
    EXPECT_EQ(after, vecchio);  // the new standings never stand beside the old strengths
  }
  // Left to finish, the same child applies the whole reply.
  QString after;
  // "none" matches no step, so the child runs to the end.
  EXPECT_FALSE(run(QStringLiteral("none"), &after));
  EXPECT_NE(after, vecchio);
  EXPECT_TRUE(after.contains("Nuova,")) << after.toStdString();
  EXPECT_TRUE(after.contains("12-9,")) << after.toStdString();
  // vfcalcio was replaced: 12-9 is present, 12-7 gone, and "Nuova," comes from tabellone.
  EXPECT_FALSE(after.contains("12-7,")) << after.toStdString();
}
