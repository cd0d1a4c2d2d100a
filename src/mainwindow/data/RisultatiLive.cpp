/*
 * Keeps the day's live results in the table risultatigiorno and decides bets from stored scores.
 * Salva_Payload_Live splits a live payload into rows and reads every one as a tuple before
 * touching the table, then clears the old rows and inserts the new ones in one transaction. Each
 * lookup reads the first matching row of calendario or risultatigiorno dated from the day before
 * the given date, and leggiRiga turns it into an EsitoTrovato through Esito_Da_Risultato, whose
 * throw on a Null goal the lookups absorb as not found.
 */
#include "mainwindow/data/RisultatiLive.h"

#include "core/Cipher.h"
#include "core/Clock.h"
#include "core/Locale.h"
#include "platform/Database.h"
#include "core/ImportSql.h"

#include <QDate>
#include <QRegularExpression>

// Defined outside the unnamed namespace because the header declares it extern. Of its 34 columns,
// marcatori, visual, scelta and quota are not among those kInsertLive fills.
const char* const kCreaRisultatigiorno =
    "CREATE TABLE risultatigiorno (nazionec VARCHAR(25), seriec VARCHAR(20), turnoc INTEGER, "
    "datac DATE, sq1c VARCHAR(40), sq2c VARCHAR(40), gol1c INTEGER, gol2c INTEGER, "
    "segnoc VARCHAR(30), gol1pt INTEGER, gol2pt INTEGER, segno1t VARCHAR(30), "
    "annocampionato VARCHAR(15), fase VARCHAR(25), orac VARCHAR(10), minutoennesimo VARCHAR(15), "
    "tempop VARCHAR(50), messaggio VARCHAR(50), fasepartita VARCHAR(50), extime VARCHAR(10), "
    "penality VARCHAR(10), idl INTEGER, nomecampionato VARCHAR(150), marcatori TEXT, "
    "IDincontro INTEGER, IDcampionato INTEGER, IDcasa INTEGER, IDospite INTEGER, events TEXT, "
    "GolEt VARCHAR(50), GolPen VARCHAR(50), visual TEXT, scelta TEXT, quota TEXT)";

namespace {

const QString kInsertLive = QStringLiteral(
    "INSERT INTO risultatigiorno (nazionec,seriec,turnoc,datac,sq1c,sq2c,gol1c,gol2c,segnoc,"
    "GOL1PT,GOL2PT,SEGNO1T,annocampionato,FASE,orac,minutoennesimo,tempop,messaggio,fasepartita,"
    "extime,penality,IDL,NomeCampionato,idincontro,idcampionato,idcasa,idospite,events,golet,"
    "golpen) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)");
constexpr int kValoriRiga = 30;

// The number at the start of a goal text, blanks skipped; an empty text counts 0.
int golDa(const QVariant& v) {
  if (v.isNull()) throw std::invalid_argument("Null score");
  if (v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::Int) return v.toInt();
  if (v.typeId() == QMetaType::Double) {
    // A goal count the server sent as a huge or odd real must not overflow the conversion.
    const double d = v.toDouble();
    // The negated test also sends NaN to 0, since every comparison with NaN is false; 2.9
    // truncates to 2.
    if (!(d > -1e6 && d < 1e6)) return 0;
    return static_cast<int>(d);
  }
  QString t = v.toString();
  // Blanks go before matching, so " 1 - 0" becomes "1-0" and the pattern takes 1; "abc" or an
  // empty text gives 0.
  t.remove(QLatin1Char(' '));
  static const QRegularExpression numero(QStringLiteral("^[+-]?\\d+"));
  const auto m = numero.match(t);
  return m.hasMatch() ? m.captured(0).toInt() : 0;
}

std::optional<qlonglong> idIntero(const QString& testo) {
  bool ok = false;
  // " 12 " gives 12; "12a" or an empty text gives no value, and the lookup then reports not found.
  const qlonglong v = testo.trimmed().toLongLong(&ok);
  if (!ok) return std::nullopt;
  return v;
}

}  // namespace

void Crea_Risultatigiorno(DbConnection& db) { db.Execute(QString::fromLatin1(kCreaRisultatigiorno)); }

QString Giorno_Prima(const QString& data) {
  const auto d = LocaleService::parseDate(data.trimmed());
  if (!d) return QString();
  return d->addDays(-1).toString(QStringLiteral("yyyy/MM/dd"));
}

int Salva_Payload_Live(DbConnection& db, const QString& payload, const QString& daData) {
  QString testo = payload;
  if (testo.startsWith(QLatin1String("ENCRSI"))) testo = Decripta_Stringa(testo.mid(6));
  // "a§b§" splits into a, b and an empty piece, and dropping the last leaves two rows; "a§b"
  // leaves only a, since b has no closing §.
  QStringList righe = testo.split(QChar(0x00A7));
  righe.removeLast();  // the piece after the last "§" is no row

  // Every row is read before anything changes, so a bad row leaves the table as it was.
  std::vector<QVariantList> valori;
  valori.reserve(righe.size());
  for (const QString& riga : righe) {
    QString errore;
    // One refused row aborts the whole payload with the parser's reason, before the table is
    // touched.
    auto tupla = parseValueTuple(QStringView(riga).trimmed(), true, kValoriRiga, &errore);
    if (!tupla) throw PayloadLiveError(("live row refused: " + errore).toStdString());
    valori.push_back(std::move(*tupla));
  }
  // A server with no results says "NO"; a payload that yields no row (empty, not deciphered,
  // cut short before its first "§") is a broken reply, and must not empty the table.
  if (valori.empty()) throw PayloadLiveError("live payload holds no row");
  // The limit is worked out before the transaction, so a date that is no date fails with nothing
  // deleted.
  QString limite;
  if (!daData.isEmpty()) {
    limite = Giorno_Prima(daData);
    if (limite.isEmpty()) throw PayloadLiveError("live date is not a date");
  }

  // The delete and every insert run inside this one transaction, made permanent only by the commit
  // after the last insert.
  DbTransaction t(db);
  // With daData on day D, rows dated D-1 or later are replaced and older rows are kept.
  if (daData.isEmpty())
    db.Execute(QStringLiteral("DELETE FROM risultatigiorno"), {});
  else
    db.Execute(QStringLiteral("DELETE FROM risultatigiorno WHERE datac>=?"), {limite});
  for (const QVariantList& v : valori) db.Execute(kInsertLive, v);
  t.commit();
  return static_cast<int>(valori.size());
}

QString Esito_Da_Risultato(int colonna, const QVariant& gol1, const QVariant& gol2,
                           const QString& segnoTesto) {
  const int g1 = golDa(gol1);
  const int g2 = golDa(gol2);
  QString segno = segnoTesto;
  if (segno.contains(QLatin1Char('('))) segno = segno.left(1);
  const auto se = [](bool vinta) { return vinta ? QStringLiteral("OK") : QStringLiteral("KO"); };
  switch (colonna) {
    case 14: return se(segno == QLatin1String("1"));
    case 15: return se(segno == QLatin1String("X"));
    case 16: return se(segno == QLatin1String("2"));
    // With 2 and 1 goals the total is 3: column 17 gives KO and column 18 gives OK.
    case 17: return se(g1 + g2 < 3);
    case 18: return se(g1 + g2 > 2);
    case 19: return se(g1 > 0 && g2 > 0);
    case 20: return se(g1 == 0 || g2 == 0);
    case 21: return se(segno == QLatin1String("X") || segno == QLatin1String("1"));
    case 22: return se(segno == QLatin1String("2") || segno == QLatin1String("X"));
    case 23: return se(segno == QLatin1String("2") || segno == QLatin1String("1"));
    default: return QString();
  }
}

namespace {

EsitoTrovato leggiRiga(const Recordset& rs, int colonna) {
  EsitoTrovato e;
  // Only the first row of the recordset is read; no row means not found.
  if (rs.EOF_()) return e;
  const QVariant segno = rs.Field(QStringLiteral("segnoc"));
  // A row whose sign is Null or empty is a match not yet decided and counts as not found.
  if (segno.isNull() || segno.toString().isEmpty()) return e;
  const QVariant g1 = rs.Field(QStringLiteral("gol1c"));
  const QVariant g2 = rs.Field(QStringLiteral("gol2c"));
  // May throw for a Null goal value; both callers catch it and report not found.
  e.esito = Esito_Da_Risultato(colonna, g1, g2, segno.toString());
  // Built from the raw field texts, so goals 2 and 1 give "2-1".
  e.punteggio = g1.toString() + QLatin1Char('-') + g2.toString();
  e.segno = segno.toString();
  e.trovato = true;
  return e;
}

}  // namespace

EsitoTrovato Cerca_Esito_Calendario(DbConnection& db, const QString& casa, const QString& ospite,
                                    const QString& data, int colonna) {
  try {
    const QString giorno =
        data.trimmed().isEmpty() ? Oggi().toString(QStringLiteral("yyyy/MM/dd")) : data;
    const QString limite = Giorno_Prima(giorno);
    if (limite.isEmpty()) return {};
    const Recordset rs = db.OpenRecordset(
        QStringLiteral("SELECT * FROM calendario WHERE sq1c=? AND sq2c=? AND datac>=? AND segnoc<>''"),
        {casa, ospite, limite});
    return leggiRiga(rs, colonna);
  } catch (const std::exception&) {
    return {};  // a lookup that cannot be made counts as not found
  }
}

EsitoTrovato Cerca_Esito_Live(DbConnection& db, const QString& idCasa, const QString& idOspite,
                              const QString& data, int colonna) {
  try {
    const auto casa = idIntero(idCasa);
    const auto ospite = idIntero(idOspite);
    const QString limite = Giorno_Prima(data);
    if (!casa || !ospite || limite.isEmpty()) return {};
    const Recordset rs = db.OpenRecordset(
        QStringLiteral("SELECT * FROM risultatigiorno WHERE idcasa=? AND idospite=? AND datac>=?"),
        {*casa, *ospite, limite});
    EsitoTrovato e = leggiRiga(rs, colonna);
    // The minute is taken only from a row that leggiRiga accepted.
    if (e.trovato) e.minuto = rs.Field(QStringLiteral("minutoennesimo")).toString();
    return e;
  } catch (const std::exception&) {
    return {};
  }
}
