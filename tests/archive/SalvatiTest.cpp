#include "archive/PronosticiFixture.h"
#include "archive/Salvati.h"
#include "core/Connections.h"
#include "core/Helpers.h"
#include "support/FixtureDb.h"

#include <gtest/gtest.h>

namespace {

using namespace pronostici;

class Salvati : public ::testing::Test {
 protected:
  void SetUp() override {
    cartella = testenv::openFixtureDatabases();
    board.replaceAll(treMatch());
    dueGiocate(board.righe(), slip);
  }
  void TearDown() override { Rilascia_Connessioni(); }

  QVariant valore(const QString& sql, const DbParams& p = {}) { return Db_Main().Scalar(sql, p); }

  QString cartella;
  BoardStore board;
  SchedinaStore slip;
  const ChiavePronostico sette{"2015/03/21", 7};
};

}  // namespace

// Three rows under number 7 with the kinds the archive keeps; saving again replaces, another
// number on the same date adds.
TEST_F(Salvati, SaveStoresKindsAndReplaces) {
  EXPECT_EQ(Salva_Pronostico_Archivio(Db_Main(), board, slip, true, sette, "nota d'autore"), 3);
  EXPECT_EQ(Conta_Pronostico(Db_Main(), sette), 3);
  const QString riga1 = "SELECT %1 FROM salvati WHERE id=7 AND casa='     MILAN'";
  const std::pair<const char*, QVariant> attesi[] = {
      {"typeof(q1)", "real"},
      {"q1", 1.85},
      {"typeof(idcampionato)", "integer"},
      {"idcasa", 101},
      {"typeof(id)", "integer"},
      {"datac", "2015/03/21"},
      {"typeof(uno)", "integer"},
      {"uno", 45},
      {"gol", "60%"},
      {"und", "45%"},
      {"sel", "14"},
      {"orac", "21/03 20:45"},
      {"pali", "SNAI|21/03/2015|20:45|3|12|"},
      {"versione", 232},
      {"note", "nota d'autore"},
  };
  for (const auto& [colonna, atteso] : attesi)
    EXPECT_EQ(valore(QString(riga1).arg(colonna)).toString(), atteso.toString()) << colonna;
  EXPECT_EQ(valore("SELECT sel FROM salvati WHERE casa='     L''AQUILA'").toString(),
            "17");  // won counts
  EXPECT_EQ(valore("SELECT sel FROM salvati WHERE casa='     JUVENTUS'").toString(), "");

  // The same pair again: only the new rows.
  BoardStore uno;
  uno.append(board.at(2));
  EXPECT_EQ(Salva_Pronostico_Archivio(Db_Main(), uno, slip, true, sette, ""), 1);
  EXPECT_EQ(Conta_Pronostico(Db_Main(), sette), 1);
  // Another number on the same date, and "Selezionati": a second prediction of two rows.
  EXPECT_EQ(Salva_Pronostico_Archivio(Db_Main(), board, slip, false, {"2015/03/21", 8}, ""), 2);
  EXPECT_EQ(valore("SELECT count(1) FROM salvati").toInt(), 3);
}

// Cells and notes that hold SQL are stored as plain text; a row that cannot be written rolls the
// whole save back and the previous prediction stays.
TEST_F(Salvati, HostileValuesAndFailuresLeaveTheArchiveWhole) {
  Salva_Pronostico_Archivio(Db_Main(), board, slip, true, {"2015/03/20", 1}, "");
  BoardStore ostile;
  RigaBoard r = board.at(0);
  r.casa = "x'); DROP TABLE salvati; --";
  r.idCasa = "1 OR 1=1";
  r.pali = "'||(SELECT 1)||'";
  r.ospite = "'); ATTACH DATABASE 'nuovo.db' AS x; CREATE TABLE x.t(a); --";
  ostile.append(r);
  const QStringList file = testenv::filesUnder(cartella);
  Salva_Pronostico_Archivio(Db_Main(), ostile, slip, true, sette, "'); DELETE FROM salvati; --");
  EXPECT_EQ(valore("SELECT casa FROM salvati WHERE id=7").toString(),
            "     x'); DROP TABLE salvati; --");
  EXPECT_TRUE(valore("SELECT idcasa FROM salvati WHERE id=7").isNull());
  EXPECT_EQ(valore("SELECT pali FROM salvati WHERE id=7").toString(), "'||(SELECT 1)||'");
  EXPECT_EQ(Conta_Pronostico(Db_Main(), {"2015/03/20", 1}), 3);
  EXPECT_EQ(valore("SELECT count(1) FROM sqlite_master WHERE type='table'").toInt(), 3);
  EXPECT_EQ(testenv::filesUnder(cartella), file);

  // The third row's 1% is no number: the delete and the first inserts are undone.
  BoardStore rotta;
  rotta.replaceAll(treMatch());
  rotta.modifica(2, [](RigaBoard& x) { x.previsioni[0] = "abc"; });
  EXPECT_THROW(Salva_Pronostico_Archivio(Db_Main(), rotta, slip, true, {"2015/03/20", 1}, ""),
               HelperError);
  EXPECT_EQ(Conta_Pronostico(Db_Main(), {"2015/03/20", 1}), 3);
  EXPECT_FALSE(Db_Main().InTransaction());

  // A 1% beyond what the integer column holds fails the save in the same way, never stored as
  // another number.
  for (const char* troppo : {"1E+308", "99999999999999999999999", "1000000000000000"}) {
    rotta.modifica(2, [&](RigaBoard& x) { x.previsioni[0] = troppo; });
    EXPECT_THROW(Salva_Pronostico_Archivio(Db_Main(), rotta, slip, true, {"2015/03/20", 1}, ""),
                 HelperError)
        << troppo;
    EXPECT_EQ(Conta_Pronostico(Db_Main(), {"2015/03/20", 1}), 3);
  }
  // Unlike the file writer, the archive takes a home cell of blanks alone as empty.
  rotta.replaceAll(treMatch());
  rotta.modifica(1, [](RigaBoard& x) { x.setCella(board_col::Casa, "     "); });
  EXPECT_EQ(Salva_Pronostico_Archivio(Db_Main(), rotta, slip, true, {"2015/03/22", 1}, ""), 2);
}

// The tree: years newest first, each with its months newest first; the list of a month or year
// with the matches of each prediction from one grouped statement; deleting a prediction, a month
// and a year.
TEST_F(Salvati, TreeListAndDeletes) {
  const std::pair<const char*, int> salvati[] = {{"2015/07/12", 3}, {"2015/07/19", 4},
                                                 {"2015/07/19", 1}, {"2015/03/02", 1},
                                                 {"2014/12/30", 2}, {"2014/07/01", 1}};
  for (const auto& [d, n] : salvati)
    Salva_Pronostico_Archivio(Db_Main(), board, slip, n != 4, {d, n}, "n");
  const QList<AnnoArchivio> albero = Albero_Archivio(Db_Main());
  ASSERT_EQ(albero.size(), 2);
  EXPECT_EQ(albero[0].anno, 2015);
  EXPECT_EQ(albero[0].mesi, (QList<int>{7, 3}));
  EXPECT_EQ(albero[1].anno, 2014);
  EXPECT_EQ(albero[1].mesi, (QList<int>{12, 7}));

  const QList<VoceArchivio> luglio = Elenco_Pronostici(Db_Main(), 2015, 7);
  ASSERT_EQ(luglio.size(), 3);
  EXPECT_EQ(luglio[0].chiave, (ChiavePronostico{"2015/07/19", 4}));
  EXPECT_EQ(luglio[0].partite, 2);  // saved with "Selezionati"
  EXPECT_EQ(luglio[1].chiave, (ChiavePronostico{"2015/07/19", 1}));
  EXPECT_EQ(luglio[1].partite, 3);
  EXPECT_EQ(luglio[2].chiave, (ChiavePronostico{"2015/07/12", 3}));
  EXPECT_EQ(Elenco_Pronostici(Db_Main(), 2014, 0).size(), 2);

  Elimina_Pronostico(Db_Main(), {"2015/07/19", 4});
  EXPECT_EQ(Elenco_Pronostici(Db_Main(), 2015, 7).size(), 2);
  Elimina_Mese(Db_Main(), 2015, 7);
  EXPECT_EQ(Albero_Archivio(Db_Main())[0].mesi, QList<int>{3});
  Elimina_Anno(Db_Main(), 2014);
  EXPECT_EQ(Albero_Archivio(Db_Main()).size(), 1);
  EXPECT_EQ(Albero_Da_Date({"2015/07/12", "rubbish", "2015/07/01"}).value(0).mesi, QList<int>{7});
}

// Reading predictions back: board cells from the columns, the bet column of older releases three
// higher, empty percentages, an empty time, two predictions one after another.
TEST_F(Salvati, OpeningRowsFromTheArchive) {
  Salva_Pronostico_Archivio(Db_Main(), board, slip, true, sette, "la nota");
  Salva_Pronostico_Archivio(Db_Main(), board, slip, false, {"2015/03/22", 2}, "altra");
  const PronosticoArchiviato p =
      Leggi_Pronostici_Archivio(Db_Main(), {sette, {"2015/03/22", 2}, sette});
  ASSERT_EQ(p.board.size(), 5u);  // the first read once, then the second's two rows
  EXPECT_EQ(p.note, "la nota");
  EXPECT_EQ(p.board[0].numero, "1");
  for (int c : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 23, 25, 26, 27, 28})
    EXPECT_EQ(p.board[0].cella(c), board.at(0).cella(c)) << c;
  EXPECT_EQ(p.board[3].casa, "MILAN");
  ASSERT_EQ(p.schedina.size(), 4u);
  EXPECT_EQ(p.schedina[1].giocata, "UND");

  struct Case {
    QVariant versione, sel, und, orac, uno;
    int giocata;
    const char *c3, *c4, *c10, *c11;
  };
  const Case cases[] = {
      {150, "17", "55%", "15:30", 45, 0, "15:30", "45", "55%", "45%"},  // before 200: 17 is the 1
      {200, "17", "", "0", 0, 3, "", "", "0%", "100%"},                 // all three 0: empty cells
      {QVariant(), "17", "-", "", 10, 0, "", "10", "0%", "100%"},  // no version counts as older
      {232, "", "45", "x", 10, -1, "x", "10", "45%", "55%"},
  };
  for (const Case& c : cases) {
    Db_Main().Execute("DELETE FROM salvati");
    Db_Main().Execute(
        "INSERT INTO salvati (versione,id,datac,casa,ospite,uno,ics,due,sel,und,gol,orac,q1)"
        " VALUES(?,1,'2015/01/01','     A','     B',?,0,0,?,?,'',?,1.5)",
        {c.versione, c.uno, c.sel, c.und, c.orac});
    const PronosticoArchiviato a = Leggi_Pronostici_Archivio(Db_Main(), {{"2015/01/01", 1}});
    ASSERT_EQ(a.board.size(), 1u);
    const RigaBoard& r = a.board[0];
    EXPECT_EQ(r.giocata, c.giocata);
    EXPECT_EQ(a.schedina.size(), c.giocata >= 0 ? 1u : 0u);
    EXPECT_EQ(r.cella(3), c.c3);
    EXPECT_EQ(r.cella(4), c.c4);
    EXPECT_EQ(r.cella(10), c.c10);
    EXPECT_EQ(r.cella(11), c.c11);
    EXPECT_EQ(r.cella(14), "1,5");
    EXPECT_EQ(r.idCasa, "");  // NULL
  }
}

// A file that came without the archive gets it at the first use.
TEST_F(Salvati, MadeWhenMissing) {
  Db_Main().Execute("DROP TABLE salvati");
  EXPECT_TRUE(Albero_Archivio(Db_Main()).isEmpty());
  EXPECT_EQ(Salva_Pronostico_Archivio(Db_Main(), board, slip, true, sette, ""), 3);
}
