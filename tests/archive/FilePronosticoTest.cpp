#include "archive/FilePronostico.h"
#include "archive/PronosticiFixture.h"
#include "core/Cipher.h"
#include "support/TestEnv.h"

#include <QDir>
#include <QFile>

#include <tuple>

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

// Answers every question alike, noting each error number (-1 for the question on a file cut
// short).
ContinuaLettura risponde(bool si, QList<int>* domande = nullptr) {
  return [si, domande](const ErroreLettura& e) {
    if (domande) domande->append(e.domanda == DomandaLettura::FileIncompleto ? -1 : e.numero);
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

  // The chosen bet: an odds column from 14 ("1") to 23 ("1-2") reads with no question.
  const std::tuple<const char*, int, const char*> giocate[] = {
      {"14", 0, "1"}, {"17", 3, "UND"}, {"22", 8, "X-2"}, {"23", 9, "1-2"}};
  for (const auto& [campo, indice, etichetta] : giocate) {
    SCOPED_TRACE(campo);
    QList<int> domande;
    const PronosticoLetto g =
        Leggi_Pronostico(file("200", {record({{24, campo}})}), risponde(false, &domande));
    ASSERT_EQ(g.esito, EsitoLettura::Letto);
    EXPECT_TRUE(domande.isEmpty());
    EXPECT_EQ(g.board.at(0).giocata, indice);
    ASSERT_EQ(g.schedina.size(), 1u);
    EXPECT_EQ(g.schedina[0].giocata, etichetta);
  }
}

// Files refused, each with its outcome.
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
}

// A file cut short is told before anything is read: Yes loads its whole records (a line with
// its line end), No nothing. A file cut before its first whole record has nothing to load.
TEST(FilePronostico, AFileCutShortIsTold) {
  const QByteArray tre =
      file("200", {record({{1, "A"}}), record({{1, "B"}}), record({{1, "C"}})}, false);
  const qsizetype fineB = tre.indexOf("\r\n", tre.indexOf("\r\n") + 2) + 2;
  struct Case {
    const char* nome;
    QByteArray contenuto;
    int righe;  // read after Yes
  };
  const Case cases[] = {
      {"closing line missing", tre, 3},
      {"last record cut", tre.left(tre.size() - 10), 2},
      {"last record without its line end", tre.chopped(2), 2},
      {"closing line without its LF", tre + "\r", 3},
      {"cut after the second record", tre.left(fineB), 2},
      {"one record, no closing line", file("200", {record({{1, "A"}})}, false), 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.nome);
    QList<int> domande;
    const PronosticoLetto si = Leggi_Pronostico(c.contenuto, risponde(true, &domande));
    ASSERT_EQ(si.esito, EsitoLettura::Letto);
    EXPECT_EQ(domande, QList<int>{-1});
    ASSERT_EQ(si.board.size(), size_t(c.righe));
    EXPECT_EQ(si.board.back().casa, QString(QChar('A' + c.righe - 1)));
    domande.clear();
    const PronosticoLetto no = Leggi_Pronostico(c.contenuto, risponde(false, &domande));
    EXPECT_EQ(no.esito, EsitoLettura::Interrotto);
    EXPECT_TRUE(no.board.empty());
    EXPECT_EQ(domande, QList<int>{-1});
  }
  // Whole files ask nothing.
  QList<int> domande;
  EXPECT_EQ(Leggi_Pronostico(tre + "\r\n", risponde(true, &domande)).board.size(), 3u);
  EXPECT_EQ(Leggi_Pronostico(file("200", {record({})}), risponde(true, &domande)).board.size(), 1u);
  EXPECT_TRUE(domande.isEmpty());
  // Nothing whole to load: told, with no question.
  for (const QByteArray& nulla : {QByteArray("VELMORANDIXTESK200EN"), tre.left(tre.indexOf("\r\n")),
                                  tre.left(tre.indexOf("\r\n") - 5)}) {
    const PronosticoLetto l = Leggi_Pronostico(nulla, risponde(true, &domande));
    EXPECT_EQ(l.esito, EsitoLettura::Incompleto);
    EXPECT_TRUE(l.board.empty());
  }
  EXPECT_TRUE(domande.isEmpty());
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
      // 22 fields: six more read as empty, the last one is missing
      {"22 fields", record({}).section(QLatin1Char(0x09), 0, 21), 9,
       [](const PronosticoLetto& l) {
         const RigaBoard& r = l.board[0];
         EXPECT_EQ(r.cella(22), "9");  // field 21, the last one there
         EXPECT_EQ(r.cella(23), "0");  // field 22: an empty odd
         EXPECT_EQ(r.pali, "|");
         EXPECT_EQ(r.giocata, -1);
         EXPECT_TRUE(l.schedina.empty());
         EXPECT_EQ(r.idCampionato, "");
         EXPECT_EQ(r.idCasa, "");
         EXPECT_EQ(r.idOspite, "");
       }},
      // A number beyond what its field holds is a bad field, never another number.
      {"1% of 1e308", record({{3, "1e308"}}), 6,
       [](const PronosticoLetto& l) {
         EXPECT_EQ(l.board[0].cella(4), "");
         EXPECT_EQ(l.board[0].cella(5), "");
         EXPECT_EQ(l.board[0].cella(6), "");
       }},
      {"1% of 23 digits", record({{3, "99999999999999999999999"}}), 6,
       [](const PronosticoLetto& l) { EXPECT_EQ(l.board[0].cella(4), ""); }},
      {"odd of 1e308", record({{13, "1e308"}}), 6,
       [](const PronosticoLetto& l) { EXPECT_EQ(l.board[0].cella(14), "0"); }},
      {"goal of 10^15", record({{11, "1000000000000000"}}), 6,
       [](const PronosticoLetto& l) { EXPECT_EQ(l.board[0].cella(12), "0%"); }},
      {"under of 1e308", record({{9, "1e308"}}), 6,
       [](const PronosticoLetto& l) { EXPECT_EQ(l.board[0].cella(10), "%"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.nome);
    QList<int> domande;
    const PronosticoLetto si = Leggi_Pronostico(file("200", {c.record}), risponde(true, &domande));
    ASSERT_EQ(si.esito, EsitoLettura::Letto);
    EXPECT_EQ(domande, QList<int>{c.numero});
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
  // What an old file's under leaves of 100 is a field too: beyond what one holds, it asks.
  QList<int> domande;
  const PronosticoLetto resto =
      Leggi_Pronostico(file("100", {record({{9, "-999999999999999"}})}), risponde(true, &domande));
  EXPECT_EQ(domande, QList<int>{6});
  EXPECT_EQ(resto.board.at(0).cella(10), "-999999999999999%");
  EXPECT_EQ(resto.board.at(0).cella(11), "%");
  // The largest numbers a field holds read as they are written.
  const PronosticoLetto grandi = Leggi_Pronostico(
      file("200", {record({{3, "999999999999999"}, {13, "-999999999999999"}})}), risponde(false));
  ASSERT_EQ(grandi.esito, EsitoLettura::Letto);
  EXPECT_EQ(grandi.board.at(0).cella(4), "999999999999999");
  EXPECT_EQ(grandi.board.at(0).cella(14), "-999999999999999");
  // All three percentages 0: the cells stay empty.
  EXPECT_EQ(Leggi_Pronostico(file("200", {record({{3, "0"}, {4, "0"}, {5, "0"}})}), {})
                .board.at(0)
                .cella(4),
            "");
}

// The error question is asked once for a file: Yes goes on with every bad field emptied (a file
// of 33,000 lines, one good record and the rest empty, is more lines than a file holds and an
// empty record on each), No stops at the first.
TEST(FilePronostico, OneQuestionForAFile) {
  QByteArray contenuto = file("200", {record({{3, "abc"}, {24, "99"}})}, false);
  for (int i = 0; i < 33000; ++i) contenuto += "\r\n";
  QList<int> domande;
  const PronosticoLetto si = Leggi_Pronostico(contenuto, risponde(true, &domande));
  ASSERT_EQ(si.esito, EsitoLettura::Letto);
  EXPECT_EQ(domande, QList<int>{6});  // more lines than a file holds
  ASSERT_EQ(si.board.size(), size_t(kMaxRecordPronostico));
  EXPECT_EQ(si.board.front().cella(4), "");
  EXPECT_EQ(si.board.front().giocata, -1);
  EXPECT_EQ(si.board.back().cella(1), "     ");
  EXPECT_EQ(si.board.back().idOspite, "");
  EXPECT_TRUE(si.schedina.empty());

  // Bad fields in every record of a short file: one question.
  QStringList record3;
  const char* quote[] = {"x", "1e999", "1,2,3"};
  const char* giocate[] = {"x", "1e999", "7"};
  for (int i = 0; i < 3; ++i) record3 << record({{13, quote[i]}, {27, "a"}, {24, giocate[i]}});
  domande.clear();
  const PronosticoLetto tre = Leggi_Pronostico(file("200", record3), risponde(true, &domande));
  ASSERT_EQ(tre.board.size(), 3u);
  EXPECT_EQ(domande.size(), 1);
  for (const RigaBoard& r : tre.board) {
    EXPECT_EQ(r.cella(14), "0");
    EXPECT_EQ(r.idCasa, "");
  }
  domande.clear();
  EXPECT_EQ(Leggi_Pronostico(file("200", record3), risponde(false, &domande)).esito,
            EsitoLettura::Interrotto);
  EXPECT_EQ(domande.size(), 1);
}

// A team field of blanks, or an empty one, reads as a cell of five blanks (the trimmed name
// after the board's blanks). The file writer counts such a cell as filled: "Tutti" writes the
// row back, its field empty, and it reads back the same.
TEST(FilePronostico, ATeamCellOfBlanksIsKept) {
  const QByteArray f = file("200", {record({{1, "A"}, {24, ""}}), record({{1, "   "}, {24, ""}}),
                                    record({{1, "C"}, {2, ""}, {24, ""}})});
  const PronosticoLetto l = Leggi_Pronostico(f, {});
  ASSERT_EQ(l.esito, EsitoLettura::Letto);
  ASSERT_EQ(l.board.size(), 3u);
  EXPECT_EQ(l.board[1].cella(1), "     ");
  EXPECT_EQ(l.board[1].cella(2), "     OSPITE");
  EXPECT_EQ(l.board[2].cella(2), "     ");

  BoardStore board;
  board.replaceAll(l.board);
  SchedinaStore slip;
  const QByteArray scritto = Testo_File_Pronostico(board, slip, true, "21/03/2015");
  const QList<QByteArray> righe = scritto.split('\n');
  ASSERT_EQ(righe.size(), 5);  // three records, the closing line, the empty text after it
  const QStringList campi = Decripta_Stringa(QString::fromLatin1(righe[1].chopped(1))).split('\t');
  ASSERT_EQ(campi.size(), 29);
  EXPECT_EQ(campi[1], "");
  EXPECT_EQ(campi[2], "OSPITE");
  const PronosticoLetto r = Leggi_Pronostico(scritto, {});
  ASSERT_EQ(r.board.size(), 3u);
  for (int i = 0; i < 3; ++i) expectStessaRiga(r.board[size_t(i)], board.at(i));

  // A cell written with blanks alone is filled as well; a cell with nothing is not.
  BoardStore fatta;
  fatta.replaceAll(treMatch());
  fatta.modifica(0, [](RigaBoard& x) { x.setCella(board_col::Ospite, "       "); });
  fatta.modifica(2, [](RigaBoard& x) { x.setCella(board_col::Casa, ""); });
  const std::vector<RigaScritta> scritte = Righe_Da_Scrivere(fatta, slip, true);
  ASSERT_EQ(scritte.size(), 2u);
  EXPECT_EQ(scritte[0].riga, 0);
  EXPECT_EQ(scritte[1].riga, 1);
}
