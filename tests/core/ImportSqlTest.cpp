/*
 * Tests the two parsers that turn imported SQL text into something bound rather than executed.
 * parseValueTuple reads a list of literal values. parseDeleteStatement rebuilds a DELETE on an
 * allowed table into fixed SQL, with every literal moved to a bound parameter. Both return an
 * empty optional for any text outside their narrow grammar and, when given a pointer, fill in a
 * reason. kPub is the allow-list of tables and columns that parseDeleteStatement checks names
 * against and whose spelling it writes back.
 */
#include "core/ImportSql.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

// Names are matched without regard to case and rebuilt in the spelling listed here, so
// 'annocampionato' comes out as 'AnnoCampionato'; a column not listed, such as rowid, makes the
// statement refused.
const std::vector<AllowedTable> kPub = {
    {"calendario", {"nazionec", "seriec", "datac", "idcampionato", "sq1c"}},
    {"tabellone", {"AnnoCampionato", "Nazione", "idcampionato"}},
};

}  // namespace

TEST(ParseValueTuple, ReadsLiteralsWithTheirTypes) {
  // The second argument asks for enclosing parentheses and the third is the exact number of
  // values; blanks around items are ignored.
  const auto v = parseValueTuple(
      u" ( 'O''Neil' , -12, 3.50,1e3, NULL ,null, '', 'a|#;--x', +7, 99999999999999999999 ) ",
      true, 10);
  ASSERT_TRUE(v.has_value());
  // A doubled quote inside text stands for one quote, so 'O''Neil' reads as O'Neil.
  EXPECT_EQ((*v)[0], QVariant(QStringLiteral("O'Neil")));
  EXPECT_EQ((*v)[1], QVariant(qlonglong(-12)));
  EXPECT_EQ((*v)[2], QVariant(3.5));
  EXPECT_EQ((*v)[3], QVariant(1000.0));
  // NULL is recognised in any case and gives a null value, while '' below is an empty, non-null
  // string.
  EXPECT_TRUE((*v)[4].isNull());
  EXPECT_TRUE((*v)[5].isNull());
  EXPECT_EQ((*v)[6], QVariant(QString("")));
  EXPECT_FALSE((*v)[6].isNull());
  EXPECT_EQ((*v)[7], QVariant(QStringLiteral("a|#;--x")));  // inside text nothing is special
  // A leading plus is dropped and the value stays an integer.
  EXPECT_EQ((*v)[8], QVariant(qlonglong(7)));
  EXPECT_EQ((*v)[9].typeId(), QMetaType::Double);  // past 64 bits, read as the database would

  struct Number {
    const char16_t* item;
    QVariant value;
  };
  // Values that fit in 64 bits stay qlonglong, and one past the largest becomes a double.
  // -9223372036854775808 stays an integer because that magnitude fits only with the minus sign,
  // and leading zeros do not change this.
  const Number numbers[] = {
      {u"9223372036854775807", QVariant(qlonglong(9223372036854775807LL))},  // largest integer
      {u"-9223372036854775807", QVariant(qlonglong(-9223372036854775807LL))},
      {u"9223372036854775808", QVariant(9223372036854775808.0)},  // one past: a real
      // ...but its negative is the smallest integer, as the database reads it.
      {u"-9223372036854775808", QVariant(qlonglong(std::numeric_limits<qlonglong>::min()))},
      {u"-009223372036854775808", QVariant(qlonglong(std::numeric_limits<qlonglong>::min()))},
      {u"-9223372036854775809", QVariant(-9223372036854775809.0)},
      {u"5.", QVariant(5.0)},
      {u".5", QVariant(0.5)},
      {u"+.5e-1", QVariant(0.05)},
      {u"007", QVariant(qlonglong(7))},
      {u"'it''s'''", QVariant(QStringLiteral("it's'"))},
      {u"''''", QVariant(QStringLiteral("'"))},
  };
  // Each item is parsed alone, without parentheses and with a count of 1; the type check catches a
  // double that equals the expected integer.
  for (const Number& n : numbers) {
    const auto one = parseValueTuple(n.item, false, 1);
    ASSERT_TRUE(one.has_value()) << QString::fromUtf16(n.item).toStdString();
    EXPECT_EQ((*one)[0], n.value) << QString::fromUtf16(n.item).toStdString();
    EXPECT_EQ((*one)[0].typeId(), n.value.typeId()) << QString::fromUtf16(n.item).toStdString();
  }

  // The schedule rows come without their parentheses.
  const auto bare = parseValueTuple(u"'2024/05/01','SNAI',1", false, 3);
  ASSERT_TRUE(bare.has_value());
  EXPECT_EQ((*bare)[2], QVariant(qlonglong(1)));
}

TEST(ParseValueTuple, RefusesAnythingButOneTupleOfLiterals) {
  struct Case {
    const char16_t* item;
    bool parenthesised;
    int count;
  };
  // Anything beyond plain literals is refused: comments, sub-selects, function calls, arithmetic,
  // blobs, double-quoted names, TRUE, empty items, a wrong count, and parentheses that do not
  // match the flag.
  const Case cases[] = {
      {u"(1,2)", true, 3},                           // too few values
      {u"(1,2,3,4)", true, 3},                       // too many
      {u"(1,2,3),(4,5,6)", true, 3},                 // a second row
      {u"(1,2,3); DROP TABLE calendario", true, 3},  // a second statement
      {u"(1,2,3) -- note", true, 3},                 // a comment
      {u"(1,/*x*/2,3)", true, 3},
      {u"(1,(SELECT 2),3)", true, 3},                // a sub-select
      {u"(1,abs(2),3)", true, 3},                    // a function
      {u"(1,sqlite_version(),3)", true, 3},
      {u"(1,2+1,3)", true, 3},                       // an expression
      {u"(1,X'00',3)", true, 3},                     // blobs are not sent
      {u"(1,\"two\",3)", true, 3},                   // quoted names are not values
      {u"(1,'open,3)", true, 3},                     // unterminated text
      {u"(1,2,3", true, 3},
      {u"1,2,3", true, 3},
      {u"(1,2,3)", false, 3},
      {u"(1,,3)", true, 3},
      {u"(1,--2,3)", true, 3},
      {u"(1,12abc,3)", true, 3},
      {u"(1,1e,3)", true, 3},
      {u"(1,-,3)", true, 3},
      {u"(1,.,3)", true, 3},
      {u"(1,TRUE,3)", true, 3},
      {u"", false, 1},
      {u"delete from calendario", true, 1},
  };
  for (const Case& c : cases) {
    QString why;
    EXPECT_FALSE(parseValueTuple(c.item, c.parenthesised, c.count, &why).has_value())
        << QString::fromUtf16(c.item).toStdString();
    // Every refusal must come with a reason filled into why.
    EXPECT_FALSE(why.isEmpty()) << QString::fromUtf16(c.item).toStdString();
  }
}

TEST(ParseDeleteStatement, RebuildsAllowedDeletesWithBoundValues) {
  struct Case {
    const char16_t* item;
    const char* sql;
    QVariantList params;
  };
  // Each literal becomes a '?' with its value appended to params in left-to-right order, every
  // comparison is wrapped in parentheses, and keywords and the table name are rewritten in a fixed
  // case; even '1=1' binds both of its sides.
  const Case cases[] = {
      {u"DELETE FROM calendario", "DELETE FROM calendario", {}},
      {u"  delete  from  CALENDARIO ; ", "DELETE FROM calendario", {}},
      {u"DELETE FROM calendario WHERE idcampionato=12",
       "DELETE FROM calendario WHERE (idcampionato = ?)", {qlonglong(12)}},
      // AND binds tighter than OR; the rebuilt text keeps that grouping explicitly.
      {u"DELETE FROM calendario WHERE nazionec='ITALIA' OR seriec='A' AND datac>='2024/01/01'",
       "DELETE FROM calendario WHERE ((nazionec = ?) OR ((seriec = ?) AND (datac >= ?)))",
       {QString("ITALIA"), QString("A"), QString("2024/01/01")}},
      {u"DELETE FROM tabellone WHERE NOT (annocampionato IN ('2023/2024', 2024) AND nazione IS NOT NULL)",
       "DELETE FROM tabellone WHERE (NOT ((AnnoCampionato IN (?,?)) AND (Nazione IS NOT NULL)))",
       {QString("2023/2024"), qlonglong(2024)}},
      {u"DELETE FROM calendario WHERE datac NOT BETWEEN '2024/01/01' AND '2024/12/31' AND sq1c LIKE 'Mil%'",
       "DELETE FROM calendario WHERE ((datac NOT BETWEEN ? AND ?) AND (sq1c LIKE ?))",
       {QString("2024/01/01"), QString("2024/12/31"), QString("Mil%")}},
      {u"DELETE FROM calendario WHERE idcampionato <> -3 AND 1=1",
       "DELETE FROM calendario WHERE ((idcampionato <> ?) AND (? = ?))",
       {qlonglong(-3), qlonglong(1), qlonglong(1)}},
      {u"DELETE FROM calendario WHERE idcampionato = -9223372036854775808",
       "DELETE FROM calendario WHERE (idcampionato = ?)",
       {qlonglong(std::numeric_limits<qlonglong>::min())}},
      {u"DELETE FROM calendario WHERE sq1c IS NULL", "DELETE FROM calendario WHERE (sq1c IS NULL)", {}},
      // The negated forms keep their NOT: without it they delete the rows meant to stay.
      {u"DELETE FROM calendario WHERE idcampionato NOT IN (3, 4)",
       "DELETE FROM calendario WHERE (idcampionato NOT IN (?,?))", {qlonglong(3), qlonglong(4)}},
      {u"DELETE FROM calendario WHERE idcampionato IN (5)", "DELETE FROM calendario WHERE (idcampionato IN (?))",
       {qlonglong(5)}},
      {u"DELETE FROM calendario WHERE sq1c not like 'Mil%'", "DELETE FROM calendario WHERE (sq1c NOT LIKE ?)",
       {QString("Mil%")}},
      {u"DELETE FROM calendario WHERE datac BETWEEN '2024/01/01' AND '2024/12/31'",
       "DELETE FROM calendario WHERE (datac BETWEEN ? AND ?)", {QString("2024/01/01"), QString("2024/12/31")}},
  };
  for (const Case& c : cases) {
    QString why;
    const auto st = parseDeleteStatement(c.item, kPub, &why);
    // A parse failure stops this case with its reason, since the checks after it read through st.
    ASSERT_TRUE(st.has_value()) << QString::fromUtf16(c.item).toStdString() << ": " << why.toStdString();
    EXPECT_EQ(st->sql.toStdString(), c.sql);
    EXPECT_EQ(st->params, c.params) << c.sql;
  }
}

TEST(ParseDeleteStatement, RefusesEverythingElse) {
  // Refused: more than one statement, comments, sub-selects, function calls, tables not in kPub or
  // named with a schema or quotes, unlisted or quoted columns, a bare column with no comparison,
  // arithmetic, unbalanced or empty parentheses, ESCAPE, and any statement that is not DELETE
  // FROM.
  const char16_t* cases[] = {
      u"DELETE FROM calendario; DELETE FROM tabellone",
      u"DELETE FROM calendario; DROP TABLE tabellone",
      u"DELETE FROM calendario -- all",
      u"DELETE FROM calendario /* all */",
      u"DELETE FROM calendario WHERE idcampionato IN (SELECT idcampionato FROM tabellone)",
      u"DELETE FROM calendario WHERE idcampionato = (SELECT 1)",
      u"DELETE FROM calendario WHERE datac < date('now')",
      u"DELETE FROM salvati",
      u"DELETE FROM sqlite_master",
      u"DELETE FROM main.calendario",
      u"DELETE FROM \"calendario\"",
      u"DELETE FROM [calendario]",
      u"DELETE FROM calendario WHERE \"datac\" = 1",
      u"DELETE FROM calendario WHERE rowid = 1",            // not a listed column
      u"DELETE FROM calendario WHERE idcampionato",         // no comparison
      u"DELETE FROM calendario WHERE idcampionato = 1 +1",
      u"DELETE FROM calendario WHERE (idcampionato = 1",
      u"DELETE FROM calendario WHERE idcampionato IN ()",
      u"DELETE FROM calendario WHERE sq1c LIKE 'a' ESCAPE '!'",
      u"DROP TABLE calendario",
      u"ATTACH DATABASE '/tmp/x.db' AS x",
      u"PRAGMA writable_schema=1",
      u"UPDATE calendario SET gol1c=1",
      u"INSERT INTO calendario VALUES (1)",
      u"DELETE calendario",
      u"DELETE FROM",
      u"",
  };
  for (const char16_t* item : cases) {
    QString why;
    // An empty optional alone is not enough; a reason must be set as well.
    EXPECT_FALSE(parseDeleteStatement(item, kPub, &why).has_value())
        << QString::fromUtf16(item).toStdString();
    EXPECT_FALSE(why.isEmpty()) << QString::fromUtf16(item).toStdString();
  }
}

TEST(ParseDeleteStatement, DeepNestingFailsCleanly) {
  QString item = QStringLiteral("DELETE FROM calendario WHERE ");
  // 100000 nested 'NOT (' with no closing parenthesis; the test needs only that the call returns
  // an empty optional, so depth has to be bounded by the parser and not by the stack.
  for (int i = 0; i < 100000; ++i) item += QStringLiteral("NOT (");
  EXPECT_FALSE(parseDeleteStatement(item, kPub).has_value());
}
