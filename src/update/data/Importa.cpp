#include "update/data/Importa.h"

#include "core/Connections.h"
#include "core/FileErrors.h"
#include "core/Texts.h"
#include "core/ImportSql.h"
#include "update/data/Protocollo.h"

#include <QCoreApplication>

#include <optional>
#include <string>
#include <vector>

namespace {

struct Tabella {
  QString nome;
  QStringList colonne;  // the columns of the table's INSERT head, in order
};

QStringList cols(const char* list) {
  QStringList out;
  for (const QString& c : QString::fromLatin1(list).split(','))
    out << c.trimmed();
  return out;
}

const Tabella& tabellone() {
  static const Tabella t{QStringLiteral("tabellone"),
                         cols("AnnoCampionato,Nazione,Serie,squadra,vintec,PariC,PerseC,fattic,"
                              "subitic,vintef,PariF,PerseF,fattif,subitif,disputate,vintet,parit,"
                              "perset,fattit,subitit,PUNTI,Forza,forzaca,forzafu,forzastor,forzamy,"
                              "idtext,idcampionato,idsquadra,fase,girone")};
  return t;
}
const Tabella& calendario() {
  static const Tabella t{QStringLiteral("calendario"),
                         cols("nazionec,seriec,turnoc,datac,sq1c,sq2c,gol1c,gol2c,segnoc,gol1pt,"
                              "gol2pt,segno1t,fase,girone,idcampionato,idsq1,idsq2")};
  return t;
}
const Tabella& nazioni() {
  static const Tabella t{QStringLiteral("nazioni"),
                         cols("nazione,nazioneuk,serie,annocampionato,demo,sigla,adegua")};
  return t;
}
const Tabella& flags() {
  static const Tabella t{QStringLiteral("flags"), cols("nazione,sigla")};
  return t;
}
const Tabella& vfcalcio() {
  static const Tabella t{
      QStringLiteral("vfcalcio"),
      cols("IDCampionato,IDSquadra,IDSpecial,Squadra,TipoCamp,Nazione,Serie,Fase,Girone,AnnoCamp,"
           "VF,VFCA,VFFU,VF1T,VF2T,VFcasa1T,VFcasa2T,VFfuori1T,VFfuori2T,VFrec6,VFgol,VFgol1T,"
           "VFgol2T,VFgolcasa1T,VFgolcasa2T,VFgolfuori1T,VFgolfuori2T,MediaGol,StatUnder,"
           "IdRetiCasa,IdRetiFuori,IdReti")};
  return t;
}
const Tabella& zoneid() {
  static const Tabella t{QStringLiteral("zoneid"),
                         cols("nazione,serie,idcampionato,area,premier,areaid")};
  return t;
}
const Tabella& palinsesti() {
  static const Tabella t{
      QStringLiteral("palinsesti"),
      cols("datac,gestore,palinsestonum,numeroev,nazione,serie,orac,sq1c,sq2c,q1,qx,q2,qunder,"
           "qover,qsigol,qnogol,qds1x,qdsx2,qds12,idcampionato,idcasa,idospite,demo,vfsq1,vfsq2,"
           "vfcasa1,vffuori1,vfcasa2,vffuori2,mediagol1,statunder1,idreti1,idreticasa1,"
           "idretifuori1,mediagol2,statunder2,idreti2,idreticasa2,idretifuori2")};
  return t;
}

// `schema`: empty for the connection's own file, else the name its file is attached under.
QString nomeCompleto(const QString& schema, const Tabella& t) {
  return schema.isEmpty() ? t.nome : schema + QLatin1Char('.') + t.nome;
}

QString insertSql(const Tabella& t, const QString& schema = QString()) {
  QStringList marks;
  for (int i = 0; i < t.colonne.size(); ++i) marks << QStringLiteral("?");
  return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
      .arg(nomeCompleto(schema, t), t.colonne.join(','), marks.join(','));
}

// The columns a server DELETE may name: those of the INSERT head and any other the file's
// table has.
AllowedTable consentita(DbConnection& db, const Tabella& t) {
  AllowedTable a{t.nome, t.colonne};
  try {
    Recordset rs = db.OpenRecordset(QStringLiteral("SELECT * FROM %1 LIMIT 0").arg(t.nome));
    for (int i = 0; i < rs.FieldCount(); ++i) {
      const QString name = rs.FieldName(i);
      bool known = false;
      for (const QString& c : a.columns) known = known || c.compare(name, Qt::CaseInsensitive) == 0;
      if (!known) a.columns << name;
    }
  } catch (const DbError&) {
    // The head's columns are enough; a missing table fails at the first statement anyway.
  }
  return a;
}

// The items of a list as views into the downloaded text (no copy per row).
QList<QStringView> itemsOf(QStringView lista) {
  QList<QStringView> items = lista.split(u'|');
  items.removeLast();  // the text after the last "|" (all of it when there is none)
  return items;
}

QStringView sectionOf(const QList<QStringView>& sezioni, int i) {
  if (i >= sezioni.size()) throw SezioneMancante(i);
  return sezioni[i];
}

void letEventsRun() {
  if (QCoreApplication::instance()) QCoreApplication::processEvents();
}

// Between rows, every few hundred: the window keeps painting and its bar moves, while the one
// transaction stays open (the controls that could start a download again are disabled).
constexpr int kRigheTraEventi = 250;
void ogniTantoEventi(long fatte) {
  if (fatte % kRigheTraEventi == 0) letEventsRun();
}

std::function<void(const QString&)>& dopoScrittura() {
  static std::function<void(const QString&)> f;
  return f;
}
void fase(const QString& nome) {
  if (dopoScrittura()) dopoScrittura()(nome);
}

// A table's INSERT, prepared once for a whole list, with each item's values bound straight
// from the downloaded text as they are read: texts turned into UTF-8 in buffers kept from row
// to row, no list of values in between.
class Inserimento : public TupleSink {
 public:
  Inserimento(DbConnection& db, const Tabella& t, const QString& schema = QString())
      : db_(db),
        t_(t),
        schema_(schema),
        count_(static_cast<int>(t.colonne.size())),
        buffers_(size_t(count_)) {}

  // Runs one value item as a row of the table.
  void inserisci(QStringView item, bool parentesi, int numero) {
    QString why;
    try {
      // Prepared at the first row, failing as that row's statement did.
      if (!query_) query_.emplace(db_, insertSql(t_, schema_));
      if (!readValueTuple(item, parentesi, count_, *this, &why))
        throw ErroreImport(t_.nome, numero, why);
      query_->run();
    } catch (const DbError& e) {
      throw ErroreImport(t_.nome, numero, e);
    }
  }

  void text(int i, QStringView v) override {
    if (i >= count_) return;  // too many values: refused at the end of the item
    std::string& b = buffers_[size_t(i)];
    b.resize(size_t(v.size()));
    bool ascii = true;
    for (qsizetype k = 0; k < v.size() && ascii; ++k) {
      const char16_t u = v[k].unicode();
      ascii = u < 0x80;
      b[size_t(k)] = static_cast<char>(u);
    }
    if (!ascii) b = v.toUtf8().toStdString();
    query_->bindUtf8(i + 1, b.data(), int(b.size()));
  }
  void integer(int i, qlonglong v) override {
    if (i < count_) query_->bind(i + 1, qint64(v));
  }
  void real(int i, double v) override {
    if (i < count_) query_->bind(i + 1, v);
  }
  void null(int i) override {
    if (i < count_) query_->bindNull(i + 1);
  }

 private:
  DbConnection& db_;
  const Tabella& t_;
  QString schema_;
  int count_;
  std::optional<DbQuery> query_;
  std::vector<std::string> buffers_;
};

void elimina(DbConnection& db, const std::vector<AllowedTable>& allowed, const QString& tabella,
             QStringView item, int numero) {
  QString why;
  const auto st = parseDeleteStatement(item, allowed, &why);
  if (!st) throw ErroreImport(tabella, numero, why);
  try {
    db.Execute(st->sql, st->params);
  } catch (const DbError& e) {
    throw ErroreImport(tabella, numero, e);
  }
}

// The import switch of the connection: off for the bulk write, back on however it ends.
class SenzaSincronia {
 public:
  explicit SenzaSincronia(DbConnection& db) : db_(db) { db_.SetSynchronous(false); }
  ~SenzaSincronia() {
    try {
      db_.SetSynchronous(true);
    } catch (const DbError&) {
    }
  }

 private:
  DbConnection& db_;
};

// Inside the caller's transaction: empties a whole table, then fills it with the list's rows.
void riempiTabella(DbConnection& db, const QString& schema, const Tabella& t,
                   const QList<QStringView>& items) {
  try {
    db.Execute(QStringLiteral("DELETE FROM ") + nomeCompleto(schema, t));
  } catch (const DbError& e) {
    throw ErroreImport(t.nome, 0, e);
  }
  Inserimento insert(db, t, schema);
  for (int i = 0; i < items.size(); ++i) {
    insert.inserisci(items[i], true, i + 1);
    ogniTantoEventi(i + 1);
  }
  fase(t.nome);
}

// Empties a whole table, then fills it with the list's rows, in one transaction of its own.
void sostituisciTabella(DbConnection& db, const Tabella& t, const QString& dati) {
  const QList<QStringView> items = itemsOf(dati);
  SenzaSincronia switchOff(db);
  DbTransaction tr(db);
  riempiTabella(db, QString(), t, items);
  tr.commit();
}

const Tabella& tabellaPub(int s) {
  const Tabella* const tabelle[] = {&tabellone(), &calendario(), &nazioni(), &flags()};
  return *tabelle[s];
}

// The four lists of velmopub.db, split before anything is written.
struct ListePub {
  QList<QStringView> liste[4];
  long totale = 0;
};
ListePub listePub(const QList<QStringView>& sezioni, int prima) {
  ListePub l;
  for (int s = 0; s < 4; ++s) {
    l.liste[s] = itemsOf(sectionOf(sezioni, prima + s));
    l.totale += static_cast<long>(l.liste[s].size());
  }
  return l;
}

// Inside the caller's transaction on Db_Pub: the four lists in order, the server's DELETEs in
// their places, the bar one step per item.
void scriviListePub(DbConnection& db, const ListePub& l, IAvanzamento* pbar) {
  std::vector<AllowedTable> allowed;
  for (int s = 0; s < 4; ++s) allowed.push_back(consentita(db, tabellaPub(s)));
  long i = 0;
  for (int s = 0; s < 4; ++s) {
    const Tabella& t = tabellaPub(s);
    Inserimento insert(db, t);
    for (int k = 0; k < l.liste[s].size(); ++k) {
      const QStringView item = l.liste[s][k];
      // The server's own removals come as whole statements among the rows.
      if (item.contains(QLatin1String("DELETE FROM"), Qt::CaseSensitive))
        elimina(db, allowed, t.nome, item, k + 1);
      else
        insert.inserisci(item, true, k + 1);
      ++i;
      if (pbar) {
        long max = l.totale;
        long valore = i;
        pbar->Avanzamento(max, valore);
      }
      ogniTantoEventi(i);
    }
  }
  fase(QStringLiteral("velmopub"));
}

// velmores.db attached to Db_Pub for one transaction, detached however it ends.
class ResAgganciato {
 public:
  static inline const QString kNome = QStringLiteral("res");
  explicit ResAgganciato(DbConnection& db) : db_(db) { db_.Attach(kNome, Db_Res()); }
  ~ResAgganciato() {
    try {
      db_.Detach(kNome);
    } catch (const DbError&) {
    }
  }

 private:
  DbConnection& db_;
};

}  // namespace

ErroreImport::ErroreImport(const QString& tabella, int elemento, const QString& motivo)
    : std::runtime_error(QStringLiteral("%1 item %2: %3").arg(tabella).arg(elemento).arg(motivo)
                             .toStdString()),
      tabella_(tabella),
      elemento_(elemento),
      motivo_(motivo) {}

ErroreImport::ErroreImport(const QString& tabella, int elemento, const DbError& e)
    : ErroreImport(tabella, elemento, e.description()) {
  causa_ = fileFaultText(e);
}

QString ErroreImport::messaggio() const {
  const bool it = Lingua_LCID == 1040;
  QString where;
  if (!tabella_.isEmpty())
    where = it ? QStringLiteral("Tabella %1, elemento %2: ").arg(tabella_).arg(elemento_)
               : QStringLiteral("Table %1, item %2: ").arg(tabella_).arg(elemento_);
  if (!causa_.isEmpty()) return causa_ + QStringLiteral("\n\n") + where + motivo_;
  return (it ? QStringLiteral("I dati scaricati non sono validi e non sono stati importati; "
                              "i dati precedenti sono rimasti invariati.")
             : QStringLiteral("The downloaded data are not valid and were not imported; "
                              "the previous data are unchanged.")) +
         QStringLiteral("\n\n") + where + motivo_;
}

QStringList Elementi_Lista(const QString& lista) {
  QStringList items = lista.split('|');
  items.removeLast();  // the text after the last "|" (all of it when there is none)
  return items;
}

void Importa_Dati_Pub(const QString& dati, IAvanzamento* pbar) {
  letEventsRun();
  const ListePub liste = listePub(QStringView(dati).split(u'#'), 0);
  DbConnection& db = Db_Pub();
  SenzaSincronia switchOff(db);
  DbTransaction tr(db);
  scriviListePub(db, liste, pbar);
  letEventsRun();
  tr.commit();
}

void Importa_Dati(const QStringList& sezioni, bool conZone, IAvanzamento* pbar) {
  letEventsRun();
  // Every section is found before anything is written: a short reply changes nothing.
  QList<QStringView> viste;
  for (const QString& s : sezioni) viste << QStringView(s);
  const ListePub liste = listePub(viste, 7);
  const QList<QStringView> forze = itemsOf(sectionOf(viste, 11));
  const QList<QStringView> zone = conZone ? itemsOf(sectionOf(viste, 12)) : QList<QStringView>();

  DbConnection& db = Db_Pub();
  ResAgganciato res(db);
  SenzaSincronia switchOff(db);
  DbTransaction tr(db);
  scriviListePub(db, liste, pbar);
  riempiTabella(db, ResAgganciato::kNome, vfcalcio(), forze);
  if (conZone) riempiTabella(db, ResAgganciato::kNome, zoneid(), zone);
  letEventsRun();
  fase(QStringLiteral("commit"));
  tr.commit();
}

void Importa_VfCalcio(const QString& dati) { sostituisciTabella(Db_Res(), vfcalcio(), dati); }

void Importa_Zone(const QString& dati) { sostituisciTabella(Db_Res(), zoneid(), dati); }

void Importa_Palinsesti(const QString& dati) {
  letEventsRun();
  const QList<QStringView> sezioni = QStringView(dati).split(u'#');
  const QList<QStringView> istruzioni = itemsOf(sectionOf(sezioni, 0));
  const QList<QStringView> righe = itemsOf(sectionOf(sezioni, 1));

  DbConnection& db = Db_Main();
  const std::vector<AllowedTable> allowed = {consentita(db, palinsesti())};
  {
    DbTransaction tr(db);
    for (int k = 0; k < istruzioni.size(); ++k) {
      elimina(db, allowed, palinsesti().nome, istruzioni[k], k + 1);
      ogniTantoEventi(k + 1);
    }
    Inserimento insert(db, palinsesti());
    for (int k = 0; k < righe.size(); ++k) {
      insert.inserisci(righe[k], false, k + 1);
      ogniTantoEventi(k + 1);
    }
    tr.commit();
  }
  Set_Db_MainMemory(db.CopyDatabaseToMemory());
  letEventsRun();
}

void Importa_Risposta_Palinsesti(const QStringList& sezioni) {
  const QString testo = Testo_Palinsesti(sezioni);
  // A reply without a single schedule row is no schedule update: the server always sends the
  // schedules of the coming days whole, so an empty one is a broken reply, not news.
  if (Elementi_Lista(Sezione(sezioni, 7)).isEmpty())
    throw ErroreImport(QString(), 0,
                       Lingua_LCID == 1040 ? QStringLiteral("la risposta non contiene alcun palinsesto.")
                                           : QStringLiteral("the reply holds no schedule."));
  Importa_Palinsesti(testo);
}

void importa_hook::setDopoScrittura(std::function<void(const QString&)> f) { dopoScrittura() = std::move(f); }

void compactDatabaseFiles(const QDate& today, IAvanzamento* pbar) {
  auto show = [pbar](long valore) {
    if (!pbar) return;
    long max = 5;
    pbar->Avanzamento(max, valore);
  };
  letEventsRun();
  show(1);
  if (today.day() % 2 == 0) {
    Db_Res().Vacuum();
    show(3);
    Db_Main().Vacuum();
    show(4);
  } else {
    show(4);
    Db_Pub().Vacuum();
  }
  show(5);
  letEventsRun();
}
