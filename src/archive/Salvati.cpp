/*
 * Keeps the `salvati` archive and reads it back. A save deletes the rows under a date/id pair and
 * then inserts one row for each board row it writes, all inside one transaction. Percentages are
 * stored as integers, odds as reals and team keys as integers or NULL. Browsing groups the stored
 * dates into a year/month tree and lists the predictions of a year or month, with the same year
 * and month SQL fragments also driving the deletes. Reading walks the given pairs in order,
 * rebuilding board rows through rigaDaSalvati and adding a slip row when a row's stored column is
 * an odds column.
 */
#include "archive/Salvati.h"

#include "archive/FilePronostico.h"
#include "core/Globals.h"
#include "core/Helpers.h"
#include "core/Locale.h"
#include "core/Schema.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace {

// Thirty placeholders for thirty columns, and the save binds its values in exactly this order:
// fourteen in the initializer, then the odds loop, then pali, sel, orac and the three ids.
const QString kInsert = QStringLiteral(
    "INSERT INTO salvati (versione,id,note,datac,casa,ospite,uno,ics,due,trip,dop,fis,gol,und"
    ",q1,qx,q2,qunder,qover,qsigol,qnogol,qds1x,qdsx2,qds12,pali,sel,orac,idcampionato,idcasa,"
    "idospite)"
    " VALUES(?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)");

// Stored dates are "yyyy/mm/dd"; swapping the slashes for dashes gives the form strftime reads. %Y
// yields four-digit text and %m two-digit text, which is why callers pad the bound value.
const QString kAnno = QStringLiteral("strftime('%Y',replace(datac,'/','-'))=?");
const QString kMese = QStringLiteral("strftime('%m',replace(datac,'/','-'))=?");

// A team key cell as an integer, or NULL when it holds none.
QVariant idONull(const QString& testo) {
  // Up to eighteen digits always fit a qlonglong, and surrounding blanks are allowed. Empty text,
  // decimals or any other character bind as NULL.
  static const QRegularExpression intero(QStringLiteral("^\\s*-?\\d{1,18}\\s*$"));
  if (!intero.match(testo).hasMatch()) return QVariant();
  return testo.trimmed().toLongLong();
}

// A whole number the integer column holds; a cell beyond it fails the save, never stored as
// another number.
qlonglong percentuale(const QString& cella) {
  // The cell is rounded to the nearest whole number under the current rounding mode (ties to even
  // by default). The negated test also rejects NaN, so a non-number that parses to NaN fails the
  // save.
  const double v = std::nearbyint(Valore_Double(Punto_Decimale(cella, false)));
  if (!(std::fabs(v) < 1e15)) throw HelperError(6, QStringLiteral("Overflow"));
  return qlonglong(v);
}

QString testoCampo(const QVariant& v) { return Valore_Stringa(v); }

// A stored number shown as the board shows numbers: in the program's format.
QString numeroCampo(const QVariant& v) {
  // A NULL column shows as empty. A numeric value goes through the program's number format, while
  // text stored in the column is returned unchanged.
  if (v.isNull()) return QString();
  bool ok = false;
  const double d = v.toDouble(&ok);
  if (v.typeId() != QMetaType::QString && ok) return LocaleService::formatNumber(d);
  return v.toString();
}

QString idCampo(const QVariant& v) {
  if (v.isNull()) return QString();
  // An id read back as a real is shown as a whole number, with any fraction truncated.
  if (v.typeId() == QMetaType::Double) return QString::number(qlonglong(v.toDouble()));
  return v.toString();
}

// Under or goal: the percentage without "%", "0" when empty, "-" or 0.
QString percentualeSalvata(const QVariant& v) {
  // For example "45%" becomes "45"; an empty cell, "-" or any value equal to 0 becomes "0".
  QString u = testoCampo(v).remove(QLatin1Char('%'));
  if (u.trimmed().isEmpty() || u == QLatin1String("-") || Valore_Double(u) == 0)
    u = QStringLiteral("0");
  return u;
}

// Builds board row `i` (numbered from 1) from the recordset's current record.
RigaBoard rigaDaSalvati(const Recordset& rs, int i) {
  RigaBoard r;
  r.numero = QString::number(i);
  r.casa = testoCampo(rs.Field(QStringLiteral("casa"))).trimmed();
  r.ospite = testoCampo(rs.Field(QStringLiteral("ospite"))).trimmed();
  const QString orac = testoCampo(rs.Field(QStringLiteral("orac")));
  const auto oraNumero = LocaleService::parseNumber(orac);
  // A blank hour, or one that parses to zero, leaves the board's hour empty; any other value is
  // kept as stored text.
  r.ora = (orac.trimmed().isEmpty() || (oraNumero && *oraNumero == 0)) ? QString() : orac;

  const QVariant p[3] = {rs.Field(QStringLiteral("uno")), rs.Field(QStringLiteral("ics")),
                         rs.Field(QStringLiteral("due"))};
  // When all three 1X2 values are zero, the three cells stay blank instead of showing zeros.
  const bool zero =
      Valore_Double(p[0]) == 0 && Valore_Double(p[1]) == 0 && Valore_Double(p[2]) == 0;
  for (int k = 0; k < 3; ++k) r.previsioni[size_t(k)] = zero ? QString() : numeroCampo(p[k]);
  r.previsioni[3] = testoCampo(rs.Field(QStringLiteral("trip")));
  r.previsioni[4] = testoCampo(rs.Field(QStringLiteral("dop")));
  r.previsioni[5] = testoCampo(rs.Field(QStringLiteral("fis")));
  const QString u = percentualeSalvata(rs.Field(QStringLiteral("und")));
  const QString g = percentualeSalvata(rs.Field(QStringLiteral("gol")));
  // Over and no goal are not stored: they are what under and goal leave of 100.
  r.previsioni[6] = u + QLatin1Char('%');
  // For example, under "45" gives over "55%"; nearbyint keeps the result whole when under has a
  // fraction.
  r.previsioni[7] =
      LocaleService::formatNumber(std::nearbyint(100 - Valore_Double(u))) + QLatin1Char('%');
  r.previsioni[8] = g + QLatin1Char('%');
  r.previsioni[9] =
      LocaleService::formatNumber(std::nearbyint(100 - Valore_Double(g))) + QLatin1Char('%');

  // The column names are listed in setQuota's index order; the odds loop in the save binds them in
  // the same order.
  static const char* const quote[kNumQuote] = {"q1",     "qx",     "q2",    "qunder", "qover",
                                               "qsigol", "qnogol", "qds1x", "qdsx2",  "qds12"};
  for (int k = 0; k < kNumQuote; ++k)
    r.setQuota(k, numeroCampo(rs.Field(QString::fromLatin1(quote[k]))));
  r.pali = testoCampo(rs.Field(QStringLiteral("pali")));
  r.idCampionato = idCampo(rs.Field(QStringLiteral("idcampionato")));
  r.idCasa = idCampo(rs.Field(QStringLiteral("idcasa")));
  r.idOspite = idCampo(rs.Field(QStringLiteral("idospite")));

  // Rows of releases before 200 count the bet's column three higher.
  double sel = Valore_Double(rs.Field(QStringLiteral("sel")));
  // Only a positive sel is shifted. For example, sel 15 in a row whose versione is below 200
  // becomes 12 before the range check.
  if (sel > 0 && Valore_Double(rs.Field(QStringLiteral("versione"))) < 200) sel -= 3;
  // Only a whole value within the odds columns sets giocata, as an offset from the first odds
  // column; otherwise giocata keeps the value RigaBoard starts with.
  if (sel == std::floor(sel) && sel >= Prima_Col_Quote && sel <= Ultima_Col_Quote)
    r.giocata = int(sel) - Prima_Col_Quote;
  return r;
}

}  // namespace

void Assicura_Salvati(DbConnection& db) { db.Execute(schemaSalvati()); }

// Keeps only the digits of Versione_Programma, so "x.y.z" gives xyz; with no digits, toInt of the
// empty text gives 0.
int Versione_Salvati() {
  QString cifre;
  for (QChar c : Versione_Programma)
    if (c.isDigit()) cifre += c;
  return cifre.toInt();
}

int Conta_Pronostico(DbConnection& db, const ChiavePronostico& chiave) {
  Assicura_Salvati(db);
  return db
      .Scalar(QStringLiteral("SELECT count(1) FROM salvati WHERE id=? AND datac=?"),
              {chiave.id, chiave.datac})
      .toInt();
}

int Salva_Pronostico_Archivio(DbConnection& db, const BoardStore& board,
                              const SchedinaStore& schedina, bool tutti,
                              const ChiavePronostico& chiave, const QString& note) {
  using namespace board_col;
  Assicura_Salvati(db);
  // The transaction commits only after every insert, so an exception thrown by the delete, a
  // percentage or an insert leaves before commit.
  DbTransaction t(db);
  // Deleting first makes a save under an existing pair replace its rows instead of adding to them.
  db.Execute(QStringLiteral("DELETE FROM salvati WHERE id=? AND datac=?"),
             {chiave.id, chiave.datac});
  const int versione = Versione_Salvati();
  int scritte = 0;
  for (const RigaScritta& w : Righe_Da_Scrivere(board, schedina, tutti)) {
    const RigaBoard& r = board.at(w.riga);
    // Unlike the file, the archive takes a team cell of blanks alone as empty.
    if (!r.haSquadre()) continue;
    DbParams v{versione,
               chiave.id,
               note,
               chiave.datac,
               r.cella(Casa),
               r.cella(Ospite),
               percentuale(r.cella(4)),
               percentuale(r.cella(5)),
               percentuale(r.cella(6)),
               r.cella(7),
               r.cella(8),
               r.cella(9),
               r.cella(12),
               r.cella(10)};
    // Odds are bound as reals, after Punto_Decimale has normalised the decimal separator.
    for (int i = 0; i < kNumQuote; ++i) v << Valore_Double(Punto_Decimale(r.testoQuota(i), true));
    // A column of 0 or below stores empty text in sel, which on reading converts to 0 and sets no
    // bet.
    v << Punto_Decimale(r.pali, true) << (w.colonna > 0 ? QString::number(w.colonna) : QString())
      << Punto_Decimale(r.cella(Ora), true) << idONull(r.idCampionato) << idONull(r.idCasa)
      << idONull(r.idOspite);
    db.Execute(kInsert, v);
    ++scritte;
  }
  t.commit();
  return scritte;
}

// Years and months keep the order in which they first appear, so input sorted most recent first
// gives a tree sorted the same way. A repeated month is added once.
QList<AnnoArchivio> Albero_Da_Date(const QStringList& date) {
  QList<AnnoArchivio> anni;
  for (const QString& d : date) {
    const auto data = LocaleService::parseDate(d);
    if (!data) continue;
    auto it = std::find_if(anni.begin(), anni.end(),
                           [&](const AnnoArchivio& a) { return a.anno == data->year(); });
    if (it == anni.end()) {
      anni.append(AnnoArchivio{data->year(), {}});
      it = anni.end() - 1;
    }
    if (!it->mesi.contains(data->month())) it->mesi.append(data->month());
  }
  return anni;
}

QList<AnnoArchivio> Albero_Archivio(DbConnection& db) {
  Assicura_Salvati(db);
  QStringList date;
  // Because stored dates are "yyyy/mm/dd", sorting the text descending is also chronological;
  // GROUP BY passes each date once.
  for (Recordset rs = db.OpenRecordset(
           QStringLiteral("SELECT datac FROM salvati GROUP BY datac ORDER BY datac DESC"));
       !rs.EOF_(); rs.MoveNext())
    date << Valore_Stringa(rs.Field(0));
  return Albero_Da_Date(date);
}

QList<VoceArchivio> Elenco_Pronostici(DbConnection& db, int anno, int mese) {
  // One grouped statement: each prediction with its number of matches.
  QString sql = QStringLiteral("SELECT datac, id, note, count(1) FROM salvati WHERE ") + kAnno;
  // The year is padded to four digits to match strftime's %Y text. The month is padded to two
  // digits, so 5 is bound as "05".
  DbParams p{QString::number(anno).rightJustified(4, QLatin1Char('0'))};
  if (mese > 0) {
    sql += QStringLiteral(" AND ") + kMese;
    p << QString::number(mese).rightJustified(2, QLatin1Char('0'));
  }
  // Grouping by date and id yields one line per prediction, with count(1) giving its number of
  // matches.
  sql += QStringLiteral(" GROUP BY datac,id ORDER BY datac DESC,id DESC");
  QList<VoceArchivio> out;
  for (Recordset rs = db.OpenRecordset(sql, p); !rs.EOF_(); rs.MoveNext()) {
    VoceArchivio v;
    v.chiave.datac = Valore_Stringa(rs.Field(0));
    v.chiave.id = rs.Field(1).toLongLong();
    v.note = Valore_Stringa(rs.Field(2));
    v.partite = rs.Field(3).toInt();
    out.append(v);
  }
  return out;
}

void Elimina_Pronostico(DbConnection& db, const ChiavePronostico& chiave) {
  db.Execute(QStringLiteral("DELETE FROM salvati WHERE id=? AND datac=?"),
             {chiave.id, chiave.datac});
}

void Elimina_Mese(DbConnection& db, int anno, int mese) {
  // The parameters follow the fragment order: month first, then year.
  db.Execute(QStringLiteral("DELETE FROM salvati WHERE ") + kMese + QStringLiteral(" AND ") + kAnno,
             {QString::number(mese).rightJustified(2, QLatin1Char('0')), QString::number(anno)});
}

void Elimina_Anno(DbConnection& db, int anno) {
  db.Execute(QStringLiteral("DELETE FROM salvati WHERE ") + kAnno, {QString::number(anno)});
}

// `lette` skips a pair that was already read. `prima` takes the note from the first row read
// across all pairs. Board rows are numbered on from those of earlier pairs, and ORDER BY rowid
// returns a prediction's rows in insertion order.
PronosticoArchiviato Leggi_Pronostici_Archivio(DbConnection& db,
                                               const QList<ChiavePronostico>& chiavi) {
  PronosticoArchiviato out;
  QList<ChiavePronostico> lette;
  bool prima = true;
  for (const ChiavePronostico& k : chiavi) {
    if (lette.contains(k)) continue;
    lette.append(k);
    for (Recordset rs = db.OpenRecordset(
             QStringLiteral("SELECT * FROM salvati WHERE datac=? AND id=? ORDER BY rowid"),
             {k.datac, k.id});
         !rs.EOF_(); rs.MoveNext()) {
      if (prima) out.note = Valore_Stringa(rs.Field(QStringLiteral("note")));
      prima = false;
      RigaBoard r = rigaDaSalvati(rs, int(out.board.size()) + 1);
      // Only a row with a recognised bet gets a slip row, labelled by Etichetta_Quota from its
      // odds index.
      if (r.giocata >= 0) {
        RigaSchedina s;
        s.partita = r;
        s.giocata = Etichetta_Quota(r.giocata);
        out.schedina.push_back(std::move(s));
      }
      out.board.push_back(std::move(r));
    }
  }
  return out;
}
