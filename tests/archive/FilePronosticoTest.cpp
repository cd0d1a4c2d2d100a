#include "archive/FilePronostico.h"
#include "archive/PronosticiFixture.h"
#include "core/Cipher.h"
#include "support/TestEnv.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

using namespace pronostici;

// Every board column a file carries back as it was written (25, the schedule reference, keeps
// only what follows its first bar).
void expectStessaRiga(const RigaBoard& letta, const RigaBoard& scritta) {
  for (int c = 1; c <= 28; ++c) {
    if (c != board_col::Pali) {
      EXPECT_EQ(letta.cella(c), scritta.cella(c))
          << "column " << c << " of " << qPrintable(scritta.casa);
    }
  }
  EXPECT_EQ(letta.pali, scritta.pali.mid(scritta.pali.indexOf('|')));
}

QByteArray file(const QString& versione, const QStringList& record, bool chiusura = true) {
  QByteArray out = ("VELMORANDIXTESK" + versione + "EN").toLatin1();
  for (const QString& r : record) out += Cripta_Stringa(r).toLatin1() + "\r\n";
  if (chiusura) out += "\r\n";
  return out;
}

// A record of 29 fields, each naming itself unless given.
QString record(std::initializer_list<std::pair<int, QString>> campi) {
  QStringList f;
  const QStringList base = {"21/03/2015", " CASA ", "OSPITE", "45",  "30", "25",
                            " 1X2 ",      "1X",     "1",      "45",  "55", "60",
                            "40",         "1",      "2",      "3",   "4",  "5",
                            "6",          "7",      "8",      "9",   "10", "2015/03/21|20:45|3|12|",
                            "17",         "T25",    "12",     "101", "102"};
  f = base;
  for (const auto& [i, v] : campi) f[i] = v;
  return f.join('\t');
}

ContinuaLettura risponde(bool si, QList<int>* domande = nullptr) {
  return [si, domande](const ErroreLettura& e) {
    if (domande) domande->append(e.numero);
    return si;
  };
}

}  // namespace

// A board of three matches, two with bets, written as "Selezionati" and as "Tutti", reads back
// to the same cells and the same bets; the first record is the record text field by field.
TEST(FilePronostico, RoundTripOfSelectedAndAllRows) {
  BoardStore board;
  board.replaceAll(treMatch());
  SchedinaStore slip;
  dueGiocate(board.righe(), slip);

  const QByteArray selezionati = Testo_File_Pronostico(board, slip, false, "21/03/2015");
  const QList<QByteArray> righe = selezionati.split('\n');
  ASSERT_EQ(righe.size(), 4);  // header and record 1, record 2, the empty line, after its CR LF
  EXPECT_TRUE(righe[0].startsWith("VELMORANDIXTESK200EN"));
  EXPECT_EQ(righe[2], "\r");
  EXPECT_EQ(righe[3], "");
  EXPECT_EQ(Decripta_Stringa(QString::fromLatin1(righe[0].mid(20))),
            "21/03/2015\tMILAN\tINTER\t45\t30\t25\t1X\t1\t1\t45\t55\t60\t40\t"
            "1,85\t3,4\t4,1\t1,9\t1,8\t1,7\t2,05\t1,2\t1,75\t1,3\t"
            "21/03/2015|20:45|3|12|\t14\t21/03 20:45\t12\t101\t102");

  for (bool tutti : {false, true}) {
    SCOPED_TRACE(tutti ? "Tutti" : "Selezionati");
    const PronosticoLetto l =
        Leggi_Pronostico(Testo_File_Pronostico(board, slip, tutti, "21/03/2015"), {});
    ASSERT_EQ(l.esito, EsitoLettura::Letto);
    EXPECT_EQ(l.versione, 200);
    EXPECT_EQ(l.dataProno, "21/03/2015");
    ASSERT_EQ(l.board.size(), tutti ? 3u : 2u);
    for (size_t i = 0; i < l.board.size(); ++i) expectStessaRiga(l.board[i], board.at(int(i)));
    EXPECT_EQ(l.board[0].giocata, 0);
    EXPECT_EQ(l.board[1].giocata, 3);
    if (tutti) {
      EXPECT_EQ(l.board[2].giocata, -1);
    }
    // A won bet comes back selected.
    ASSERT_EQ(l.schedina.size(), 2u);
    EXPECT_EQ(l.schedina[0].giocata, "1");
    EXPECT_EQ(l.schedina[1].giocata, "UND");
    EXPECT_EQ(l.schedina[1].stato, StatoGiocata::Selezionata);
    expectStessaRiga(l.schedina[1].partita, board.at(1));
  }
}

// Cells the writer turns into numbers, and the rows it leaves out.
TEST(FilePronostico, WriterFieldsAndRows) {
  RigaBoard r =
      partita(1, "MILAN", "INTER", {"-", "30", "25,5", "1X", "1", "1", "-", "-", "55%", "45%"},
              {"", "3,4"}, "nobar", "", {"", "", ""});
  const QStringList f = Riga_Pronostico(r, "", 0).split('\t');
  ASSERT_EQ(f.size(), 29);
  EXPECT_EQ(f[3], "0");   // "-" is 0
  EXPECT_EQ(f[5], "26");  // 25,5: halves to the even number
  EXPECT_EQ(f[9], "-");   // under "-" stays
  EXPECT_EQ(f[11], "55");
  EXPECT_EQ(f[13], "0");  // an empty odd
  EXPECT_EQ(f[23], "nobar");
  EXPECT_EQ(f[24], "");

  r.previsioni[0] = "abc";
  EXPECT_THROW(Riga_Pronostico(r, "", 0), std::exception);

  BoardStore board;
  SchedinaStore slip;
  EXPECT_EQ(Testo_File_Pronostico(board, slip, true, "x"), "VELMORANDIXTESK200EN\r\n");
  board.append(partita(1, "MILAN", "", {}, {}, "", "", {}));  // one team only: never written
  EXPECT_TRUE(Righe_Da_Scrivere(board, slip, true).empty());

  EXPECT_EQ(Nome_File_Proposto("21/03/2015", 5), "velmo-21-03-2015-n5.vmg");
  EXPECT_EQ(Nome_File_Proposto("21/03/2015", 0), "velmo-21-03-2015.vmg");
  EXPECT_EQ(Nome_File_Proposto("2015/03/21", 5), "velmo-2015-03-21-n5.vmg");
  EXPECT_EQ(Nome_File_Proposto("../../etc/x", 0), "velmo-..-..-etc-x.vmg");
}

// The file is replaced whole, through a temporary file that does not stay behind; a path that
// cannot be written is an error, not a silent success.
TEST(FilePronostico, WritesThroughATemporaryFile) {
  const QString dir = testenv::makeDir("vmg");
  const QString path = dir + "/a.vmg";
  Scrivi_File(path, "old content that is longer");
  Scrivi_File(path, "new");
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), "new");
  EXPECT_EQ(QDir(dir).entryList(QDir::Files | QDir::Hidden), QStringList{"a.vmg"});
  EXPECT_THROW(Scrivi_File(dir + "/missing/b.vmg", "x"), ErroreFile);
}

// Each accepted version puts its fields in the columns its layout gives.
TEST(FilePronostico, ReaderVersionsMapTheirFields) {
  struct Case {
    const char* versione;
    const char* casa;
    const char* ora;
    const char* uno;
    const char* un;
    const char* nog;
    const char* q1;
    const char* pali;
    const char* idCasa;
  };
  const Case cases[] = {
      // the current layout: the time from the reference, a year-first date turned day-first
      {"200", "CASA", "21/03 20:45", "45", "45%", "40%", "1", "|2015/03/21|20:45|3|12|", "101"},
      {"119", "CASA", "21/03 20:45", "45", "45%", "40%", "1", "|2015/03/21|20:45|3|12|", "101"},
      {"114", "CASA", "T25", "45", "45%", "40%", "1", "|2015/03/21|20:45|3|12|",
       "101"},                                  // time from field 25
      {"115", "", "", "", "", "", "", "", ""},  // signs and bet only
      {"101", "", "", "", "", "", "", "", ""},
      // under from 9, goal from 10 with the rest to 100, odds from 11, reference from 21
      {"100", "CASA", "2015/03/21|20:45|3|12|", "45", "45%", "45%", "60", "|9", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.versione);
    const PronosticoLetto l = Leggi_Pronostico(file(c.versione, {record({})}), {});
    ASSERT_EQ(l.esito, EsitoLettura::Letto);
    ASSERT_EQ(l.board.size(), 1u);
    const RigaBoard& r = l.board[0];
    EXPECT_EQ(r.casa, c.casa);
    EXPECT_EQ(r.ora, c.ora);
    EXPECT_EQ(r.cella(4), c.uno);
    EXPECT_EQ(r.cella(10), c.un);
    EXPECT_EQ(r.cella(13), c.nog);
    EXPECT_EQ(r.cella(14), c.q1);
    EXPECT_EQ(r.pali, c.pali);
    EXPECT_EQ(r.idCasa, c.idCasa);
    EXPECT_EQ(r.cella(7), "1X2");  // every version: the signs, trimmed and cut
    ASSERT_EQ(l.schedina.size(), 1u);
    EXPECT_EQ(l.schedina[0].giocata, "UND");
  }
  // A day-first reference keeps its first five characters.
  const PronosticoLetto l =
      Leggi_Pronostico(file("200", {record({{23, "21/03/2015|20:45|3|12|"}})}), {});
  EXPECT_EQ(l.board.at(0).ora, "21/03 20:45");
}

// Files refused, each with its outcome; a missing closing line loses the last record.
TEST(FilePronostico, ReaderRefusals) {
  struct Case {
    const char* nome;
    QByteArray contenuto;
    EsitoLettura esito;
  };
  const Case cases[] = {
      {"version 099", file("099", {record({})}), EsitoLettura::NonVmg},
      {"lower-case en",
       QByteArray("VELMORANDIXTESK200en") + Cripta_Stringa(record({})).toLatin1() + "\r\n\r\n",
       EsitoLettura::NonVmg},
      {"another magic", file("200", {record({})}).replace("VELMORANDIX", "VELMORANDIY"),
       EsitoLettura::NonVmg},
      {"short first line", "VELMORANDIXTESK200\r\n", EsitoLettura::NonVmg},
      {"empty", "", EsitoLettura::NonVmg},
      {"not a version", file("2a0", {record({})}), EsitoLettura::NonVmg},
      {"first record neither dated nor numbered",
       file("200", {record({{0, "x"}, {3, ""}, {4, "-"}, {5, "a"}})}), EsitoLettura::Illeggibile},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.nome);
    EXPECT_EQ(Leggi_Pronostico(c.contenuto, risponde(true)).esito, c.esito);
  }
  // A dated first record with empty percentages passes.
  EXPECT_EQ(Leggi_Pronostico(file("200", {record({{3, ""}, {4, ""}, {5, ""}})}), {}).esito,
            EsitoLettura::Letto);

  // Header only: the question first; Yes ends with text 633, No at once.
  QList<int> domande;
  EXPECT_EQ(Leggi_Pronostico("VELMORANDIXTESK200EN\r\n", risponde(true, &domande)).esito,
            EsitoLettura::Illeggibile);
  EXPECT_EQ(domande, QList<int>{9});
  EXPECT_EQ(Leggi_Pronostico("VELMORANDIXTESK200EN\r\n", risponde(false)).esito,
            EsitoLettura::Interrotto);

  EXPECT_EQ(Leggi_File_Pronostico(testenv::makeDir("none") + "/missing.vmg", {}).esito,
            EsitoLettura::NonVmg);

  const QByteArray tre =
      file("200", {record({{1, "A"}}), record({{1, "B"}}), record({{1, "C"}})}, false);
  EXPECT_EQ(Leggi_Pronostico(tre, {}).board.size(), 2u);
  EXPECT_EQ(Leggi_Pronostico(tre + "\r\n", {}).board.size(), 3u);
}

// Malformed fields ask; Yes goes on with the field made harmless, No reads nothing.
TEST(FilePronostico, MalformedFieldsAsk) {
  struct Case {
    const char* nome;
    QString record;
    int numero;
    std::function<void(const PronosticoLetto&)> dopoSi;
  };
  const Case cases[] = {
      {"percentages no numbers", record({{3, "abc"}}), 13,
       [](const PronosticoLetto& l) {
         EXPECT_EQ(l.board[0].cella(4), "");
         EXPECT_EQ(l.board[0].cella(5), "");
       }},
      {"bet outside the odds", record({{24, "7"}}), 9,
       [](const PronosticoLetto& l) {
         EXPECT_TRUE(l.schedina.empty());
         EXPECT_EQ(l.board[0].giocata, -1);
       }},
      {"bet no number", record({{24, "x"}}), 13,
       [](const PronosticoLetto& l) { EXPECT_TRUE(l.schedina.empty()); }},
      {"id with a statement", record({{27, "1 OR 1=1"}}), 13,
       [](const PronosticoLetto& l) { EXPECT_EQ(l.board[0].idCasa, ""); }},
      {"odd no number", record({{13, "1,8,5"}}), 13,
       [](const PronosticoLetto& l) { EXPECT_EQ(l.board[0].cella(14), "0"); }},
      {"short record", record({}).section(QLatin1Char(0x09), 0, 15), 9,
       [](const PronosticoLetto& l) { EXPECT_EQ(l.board[0].idCasa, ""); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.nome);
    QList<int> domande;
    const PronosticoLetto si = Leggi_Pronostico(file("200", {c.record}), risponde(true, &domande));
    ASSERT_EQ(si.esito, EsitoLettura::Letto);
    EXPECT_EQ(domande.value(0), c.numero);
    c.dopoSi(si);
    const PronosticoLetto no = Leggi_Pronostico(file("200", {c.record}), risponde(false));
    EXPECT_EQ(no.esito, EsitoLettura::Interrotto);
    EXPECT_TRUE(no.board.empty());
  }
  // A "%" anywhere disappears; a field longer than the program keeps is cut.
  const PronosticoLetto l =
      Leggi_Pronostico(file("200", {record({{1, "MI%LAN"}, {2, QString(400, 'x')}})}), {});
  EXPECT_EQ(l.board.at(0).casa, "MILAN");
  EXPECT_EQ(l.board.at(0).ospite.size(), kMaxCampoPronostico);
  // All three percentages 0: the cells stay empty.
  EXPECT_EQ(Leggi_Pronostico(file("200", {record({{3, "0"}, {4, "0"}, {5, "0"}})}), {})
                .board.at(0)
                .cella(4),
            "");
}
