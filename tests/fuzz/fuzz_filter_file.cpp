// Filter files and filter texts come from other installations and from the user's archive. The
// input is read as a filter file and as a filter text in both of its forms. Whatever is accepted
// must export to a file that imports to the same conditions, and no accepted condition may put
// anything into SQL but the program's own words and "?": the condition it makes runs on a copy.
#include "core/Cipher.h"
#include "filters/FileFiltro.h"
#include "filters/TabFiltro.h"
#include "platform/Codepage.h"

#include <QRegularExpression>
#include <QSet>

#include <cstdint>

// Last: its check() macro must not meet the names of the headers above.
#include "support/Invariant.h"

namespace {

DbConnection& copia() {
  static DbConnection* c = [] {
    auto* d = new DbConnection;
    d->CreateNewDB();
    DbConnection fa;
    fa.CreateNewDB();
    Crea_Tabelle_Filtro(fa, *d);
    d->Execute(QStringLiteral(
        "INSERT INTO tabfiltro (casa,ospite,uno,ics,due,und,gol,q1,qx,vf1,vf2,vfcasa1,orac) VALUES"
        " ('A','B',50,30,20,'45','60',1.85,3.1,70,60,71,'0'),('C','D',0,0,0,'-','-',0,0,0,0,0,'x'),"
        " ('E','F',20,30,50,'8','100',4.5,3.3,40,80,41,'12/03 20:45')"));
    return d;
  }();
  return *c;
}

std::vector<Condizione> accettate(const std::vector<Condizione>& lette) {
  std::vector<Condizione> out;
  for (const Condizione& c : lette)
    if (Condizione_Valida(c)) out.push_back(c);
  return out;
}

// The SQL of accepted conditions: only the program's words, operators, "?" and the fixed quoted
// pattern of the percentage check; one bound value per "?".
void controllaSql(const std::vector<Condizione>& cond) {
  const FiltroSql f = Testo_Filtro(cond);
  static const QSet<QString> parole = {
      "uno",   "ics",     "due",      "und",   "gol",   "q1",    "qx",  "q2",      "qunder",
      "qover", "qsigol",  "qnogol",   "qds1x", "qdsx2", "qds12", "vf1", "vfcasa1", "vffuori1",
      "vf2",   "vfcasa2", "vffuori2", "AND",   "GLOB",  "CAST",  "AS",  "REAL",    "'[0-9]*'"};
  static const QRegularExpression token(
      QStringLiteral(R"(\s+|'\[0-9\]\*'|[A-Za-z_][A-Za-z0-9_]*|.)"));
  int segnaposto = 0;
  for (auto it = token.globalMatch(f.where); it.hasNext();) {
    const QString t = it.next().captured();
    if (t.trimmed().isEmpty()) continue;
    if (t == QLatin1String("?"))
      ++segnaposto;
    else if (t.size() > 1 || t[0].isLetter())
      check(parole.contains(t));
    else
      check(QStringLiteral("()<=>").contains(t));
  }
  check(segnaposto == f.params.size());
  check(f.where.isEmpty() == cond.empty());
  for (const QVariant& v : f.params) check(v.typeId() == QMetaType::Double);
  CacheBandiere bandiere([](const QString&, const QString&) { return QStringLiteral("noflag"); });
  try {
    Righe_Filtrate(copia(), f, bandiere);
  } catch (const DbError&) {
    check(false);
  }
}

void giroCompleto(const std::vector<Condizione>& cond) {
  controllaSql(cond);
  const LetturaFiltro l = Leggi_File_Filtro(Testo_File_Filtro(cond));
  if (cond.empty()) {
    check(l.esito == LetturaFiltro::Esito::NonValido);
    return;
  }
  check(l.esito == LetturaFiltro::Esito::Ok);
  check(accettate(Leggi_Dati_Filtro(l.testo)) == cond);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  Imposta_Chiave("fuzzing-key-0123456789");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  const LetturaFiltro l = Leggi_File_Filtro(bytes);
  if (l.esito != LetturaFiltro::Esito::NonValido)
    giroCompleto(accettate(Leggi_Dati_Filtro(l.testo)));
  const QString testo = fromWindows1252(bytes);
  giroCompleto(accettate(Leggi_Dati_Filtro(testo)));
  giroCompleto(accettate(Leggi_Dati_Filtro_Vecchio(testo)));
  return 0;
}
