/*
 * Checks named filters and filter files. Salva_Filtro stores a name with its condition text,
 * Leggi_Filtro reads it back, and Condizioni_Filtro splits it into conditions; text with a missing
 * or empty version is read in an older layout. Testo_File_Filtro writes a header line and then one
 * enciphered line per condition. Leggi_File_Filtro reads such a file back, and a key must be set
 * with Imposta_Chiave before either is used.
 */
#include "core/Cipher.h"
#include "filters/FileFiltro.h"
#include "filters/FiltriNominati.h"

#include <gtest/gtest.h>

namespace {

// Each Db is a new database holding only the filters table, so ids start at 1 in every test.
struct Db {
  DbConnection db;
  Db() {
    db.CreateNewDB();
    Crea_Tabella_Filtri(db);
  }
};

// Three conditions, each as code, name, operator and value: one each of the E, Q and V kinds, the
// last comparing two strengths.
const std::vector<Condizione> kTre = {
    {"E1", "1%", ">", "45"}, {"Q1", "1", "<", "2.10"}, {"V1", "VF1", ">", "VF2"}};

}  // namespace

TEST(FiltriNominati, SaveOverwriteOpenDelete) {
  Db d;
  Salva_Filtro(d.db, "Primo", "E1|1%|>|50|#");
  Recordset rs = d.db.OpenRecordset(QStringLiteral("SELECT * FROM filtri"));
  EXPECT_EQ(rs.Field(QStringLiteral("id")).toInt(), 1);
  EXPECT_EQ(rs.Field(QStringLiteral("nomefiltro")).toString(), QStringLiteral("Primo"));
  EXPECT_EQ(rs.Field(QStringLiteral("datifiltro")).toString(), QStringLiteral("E1|1%|>|50|#"));
  // Every save writes the current version; a NULL or empty one marks the old form read below.
  EXPECT_EQ(rs.Field(QStringLiteral("versione")).toString(), QStringLiteral("2.3.2"));

  // Quotes in the name check that names are stored as data.
  const QString apice = QStringLiteral("L'Aquila 'x'");
  Salva_Filtro(d.db, apice, Dati_Filtro(kTre));
  EXPECT_EQ(Nomi_Filtri(d.db), QStringList({apice, "Primo"}));
  const auto f = Leggi_Filtro(d.db, apice);
  ASSERT_TRUE(f);
  EXPECT_EQ(Condizioni_Filtro(*f), kTre);
  // Overwriting keeps the id and so the place in the list.
  Salva_Filtro(d.db, "Primo", "Q2|X|=|3|#");
  EXPECT_EQ(d.db.Scalar(QStringLiteral("SELECT id FROM filtri WHERE nomefiltro='Primo'")).toInt(),
            1);
  EXPECT_EQ(Leggi_Filtro(d.db, "Primo")->testo, QStringLiteral("Q2|X|=|3|#"));
  Elimina_Filtro(d.db, apice);
  EXPECT_EQ(Nomi_Filtri(d.db), QStringList({"Primo"}));
  EXPECT_FALSE(Leggi_Filtro(d.db, apice));
  // Names differing in case are different filters.
  EXPECT_FALSE(Esiste_Filtro(d.db, "primo"));
}

TEST(FiltriNominati, OldFormWithoutVersionOpens) {
  Db d;
  d.db.Execute(
      QStringLiteral("INSERT INTO filtri (id,nomefiltro,datifiltro,versione) VALUES "
                     "(1,'a','5|OVE|>60|#8|VF1|<VF(OSPITE)|#17|UND|=2,5|#11|X|>3|#',NULL),"
                     "(2,'b','E1|1%|>|50|#',''),(3,'c','E1|1%|>|50|#','2.3.2')"));
  // In the old form the operator leads the value: code 5 with ">60" becomes E5, ">" and "60";
  // VF(OSPITE) becomes VF2, and "2,5" becomes "2.5".
  const std::vector<Condizione> attese = {{"E5", "OVE", ">", "60"},
                                          {"V1", "VF1", "<", "VF2"},
                                          {"Q4", "UND", "=", "2.5"},
                                          {"11", "X", ">", "3"}};
  EXPECT_EQ(Condizioni_Filtro(*Leggi_Filtro(d.db, "a")), attese);
  // Code 11 has no conversion and is refused before it is stored.
  EXPECT_FALSE(Condizione_Valida(attese[3]));
  // An empty version is the old form too: the separator put after ">" leaves the value empty.
  const auto b = Condizioni_Filtro(*Leggi_Filtro(d.db, "b"));
  ASSERT_EQ(b.size(), 1u);
  EXPECT_FALSE(Condizione_Valida(b[0]));
  EXPECT_EQ(Condizioni_Filtro(*Leggi_Filtro(d.db, "c")),
            std::vector<Condizione>({{"E1", "1%", ">", "50"}}));
}

TEST(FileFiltro, ExportThenImportGivesTheSameConditions) {
  // Enciphering and deciphering both need the key set first.
  ASSERT_TRUE(Imposta_Chiave("chiave-di-prova-filtri"));
  const QByteArray file = Testo_File_Filtro(kTre);
  const QList<QByteArray> righe = file.split('\n');
  ASSERT_EQ(righe.size(), 5);  // four lines, the last empty, each ended by CR LF
  EXPECT_TRUE(righe[0].startsWith("VMTESKF111EN"));
  EXPECT_TRUE(file.endsWith("\r\n\r\n"));
  EXPECT_EQ(Decripta_Stringa(QString::fromLatin1(righe[1].trimmed())),
            QStringLiteral("Q1|1|<|2.10|#"));
  const LetturaFiltro l = Leggi_File_Filtro(file);
  EXPECT_EQ(l.esito, LetturaFiltro::Esito::Ok);
  EXPECT_EQ(Leggi_Dati_Filtro(l.testo), kTre);
  // No conditions give the header line alone.
  EXPECT_EQ(Testo_File_Filtro({}), QByteArray("VMTESKF111EN\r\n"));
}

TEST(FileFiltro, RefusedFiles) {
  ASSERT_TRUE(Imposta_Chiave("chiave-di-prova-filtri"));
  const QByteArray record = Cripta_Stringa(QStringLiteral("E1|1%|>|45|#")).toLatin1();
  using E = LetturaFiltro::Esito;
  struct Caso {
    QByteArray file;
    E esito;
  };
  // A version of 110 is refused and 999 is read, while a version that is not a number gets its own
  // result. The magic and the language mark must match exactly, and a file longer than
  // kMaxFileFiltro is refused.
  const Caso casi[] = {
      {"VMTESKF110EN" + record + "\r\n\r\n", E::NonValido},  // version 110
      {"VMTESKF111IT" + record + "\r\n\r\n", E::NonValido},  // another language mark
      {"VMTESKX111EN" + record + "\r\n\r\n", E::NonValido},  // another magic
      {"VMTESKF111EN\r\n", E::NonValido},                    // header alone: under 20 characters
      {"", E::NonValido},
      {"VMTESKF111EN!!!!!!!!!!\r\n!!!!\r\nAAAA\r\n\r\n", E::NonValido},  // nothing deciphers
      {"VMTESKF999EN" + record + "\r\n\r\n", E::Ok},
      {"VMTESKF1x1EN" + record + "\r\n\r\n", E::VersioneNonNumero},
      {"VMTESKF111EN" + record + "\n" + QByteArray(kMaxFileFiltro, 'A'), E::NonValido},
  };
  // The first 20 bytes name the failing case.
  for (const Caso& c : casi)
    EXPECT_EQ(Leggi_File_Filtro(c.file).esito, c.esito) << c.file.left(20).toStdString();
}
