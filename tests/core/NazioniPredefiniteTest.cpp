// The built-in championship list: 182 rows in the given order, with the seasons and `adegua`
// values that differ from their nation's line.
#include "core/Nazioni_Predefinite.h"

#include <gtest/gtest.h>

namespace {

QStringList asList(const NazionePredefinita& r) {
  return {r.nazione, r.nazioneuk, r.serie, r.annocampionato, r.demo, r.sigla, QString::number(r.adegua)};
}

}  // namespace

TEST(NazioniPredefinite, RowsAsListed) {
  const QList<NazionePredefinita>& rows = Nazioni_Predefinite();
  ASSERT_EQ(rows.size(), 182);
  struct Case { int index; QStringList row; };
  const Case cases[] = {
      {0, {"AFRICA", "AFRICA", "CUP", "2015/2015", "", "noflag", "100"}},
      {1, {"AFRICA", "AFRICA", "N.CUP", "2015/2017", "", "noflag", "100"}},  // own season
      {3, {"ALGERIA", "ALGERIA", "P.L.", "2015/2016", "", "DZ", "70"}},       // own adegua
      {181, {"WORLD U20", "WORLD U20", "CUP", "2015/2015", "", "noflag", "100"}},
  };
  for (const Case& c : cases) EXPECT_EQ(asList(rows[c.index]), c.row) << c.index;

  // Rows found by content: mixed case series, both seasons of one pair, a nation kept Italian.
  auto find = [&](const QString& nazione, const QString& serie) {
    QList<NazionePredefinita> found;
    for (const auto& r : rows)
      if (r.nazione == nazione && r.serie == serie) found.append(r);
    return found;
  };
  ASSERT_EQ(find("GERMANIA", "R.Bayern").size(), 1);
  EXPECT_EQ(find("GERMANIA", "R.N.").first().adegua, 45);
  EXPECT_EQ(find("GERMANIA", "P.L./W").first().annocampionato, "2014/2015");
  const auto gold = find("NCA GOLD CUP", "FIFA");
  ASSERT_EQ(gold.size(), 2);
  EXPECT_EQ(gold[0].annocampionato, "2013/2013");
  EXPECT_EQ(gold[1].annocampionato, "2015/2015");
  EXPECT_EQ(find("GRECIA", "P.L.").first().annocampionato, "2015/2016");
  EXPECT_EQ(find("GRECIA", "DIV.2").first().annocampionato, "2014/2015");
  EXPECT_EQ(find("ISRAELE", "P.L.").first().adegua, 10);
  // Every nation has its English name in English (the grid shows it in the English interface).
  EXPECT_EQ(find("GIORDANIA", "P.L.").first().nazioneuk, "JORDAN");
  EXPECT_EQ(find("IRLANDA DEL NORD", "P.L.").first().nazioneuk, "NORTHERN IRELAND");
  EXPECT_EQ(find("SUD AMERICA", "U20").first().nazioneuk, "SOUTH AMERICA");
  EXPECT_EQ(find("WORLD CUP", "FIFA").first().sigla, "WC");
  EXPECT_EQ(find("SCOZIA", "DIV.3").first().sigla, "SS");
  EXPECT_EQ(find("ITALIA", "LP1/C").first().adegua, 25);
  EXPECT_EQ(find("ITALIA", "A/W").first().annocampionato, "2014/2015");

  // Nations in alphabetical order, as written.
  int nations = 1;
  for (int i = 1; i < rows.size(); ++i) {
    EXPECT_LE(rows[i - 1].nazione, rows[i].nazione);
    if (rows[i].nazione != rows[i - 1].nazione) ++nations;
  }
  EXPECT_EQ(nations, 96);
  for (const auto& r : rows) {
    EXPECT_TRUE(r.demo.isEmpty());
    EXPECT_TRUE(r.sigla == "noflag" || (r.sigla.size() == 2 && r.sigla == r.sigla.toUpper())) << qPrintable(r.sigla);
  }
}

#include "core/Schema.h"
#include "platform/Database.h"

namespace {

QList<QStringList> storedRows(DbConnection& db) {
  QList<QStringList> out;
  Recordset rs = db.OpenRecordset(QStringLiteral(
      "SELECT nazione,nazioneuk,serie,annocampionato,demo,sigla,adegua FROM nazioni ORDER BY rowid"));
  for (; !rs.EOF_(); rs.MoveNext()) {
    QStringList row;
    for (int i = 0; i < 7; ++i) row << rs.Field(i).toString();
    out << row;
  }
  return out;
}

}  // namespace

TEST(CaricaNazioniPredefinite, ReplacesTheTableWithTheList) {
  DbConnection db;
  db.CreateNewDB();
  db.Execute(schemaVelmoPub());
  db.Execute(QStringLiteral("INSERT INTO nazioni (nazione,serie) VALUES ('DOWNLOADED','X')"));
  Carica_Nazioni_Predefinite(db);
  const QList<QStringList> rows = storedRows(db);
  ASSERT_EQ(rows.size(), 182);  // the downloaded row is gone
  for (int i = 0; i < rows.size(); ++i) EXPECT_EQ(rows[i], asList(Nazioni_Predefinite()[i])) << i;
  EXPECT_EQ(db.Scalar(QStringLiteral("SELECT typeof(adegua) FROM nazioni LIMIT 1")).toString(), "integer");
  EXPECT_FALSE(db.InTransaction());

  // Run again: the same 182 rows, not twice as many.
  Carica_Nazioni_Predefinite(db);
  EXPECT_EQ(storedRows(db).size(), 182);
}

TEST(CaricaNazioniPredefinite, FailingRowIsSkipped) {
  DbConnection db;
  db.CreateNewDB();
  db.Execute(schemaVelmoPub());
  db.Execute(QStringLiteral(
      "CREATE TRIGGER refuse BEFORE INSERT ON nazioni WHEN NEW.serie='R.Bayern' "
      "BEGIN SELECT RAISE(ABORT,'refused'); END"));
  Carica_Nazioni_Predefinite(db);
  const QList<QStringList> rows = storedRows(db);
  ASSERT_EQ(rows.size(), 181);
  for (const QStringList& r : rows) EXPECT_NE(r[2], "R.Bayern");
  EXPECT_EQ(rows.last()[0], "WORLD U20");  // the rows after it were still written
  EXPECT_FALSE(db.InTransaction());

  // Without the table nothing is raised.
  DbConnection empty;
  empty.CreateNewDB();
  EXPECT_NO_THROW(Carica_Nazioni_Predefinite(empty));
  EXPECT_FALSE(empty.InTransaction());
}
