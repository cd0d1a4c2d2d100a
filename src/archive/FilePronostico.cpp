#include "archive/FilePronostico.h"

#include "core/Cipher.h"
#include "core/Helpers.h"
#include "core/Locale.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStringList>

#include <cmath>
#include <optional>

namespace {

const QString kTab = QStringLiteral("\t");
const QString kCrLf = QStringLiteral("\r\n");

// A whole number as the program writes one: halves go to the even number.
QString interoPari(double v) { return LocaleService::formatNumber(std::nearbyint(v)); }

QString senzaPercento(QString t) { return t.remove(QLatin1Char('%')); }

// Error numbers and texts the reader's question shows.
ErroreLettura tipoErrato() { return {13, QStringLiteral("Type mismatch")}; }
ErroreLettura fuoriIntervallo() { return {9, QStringLiteral("Subscript out of range")}; }
ErroreLettura troppoGrande() { return {6, QStringLiteral("Overflow")}; }

// A number of a file a field can hold: below 10^15 once rounded to the 15 digits the program
// writes numbers with, so that a whole number is kept exactly as it is written, by the board,
// the file and the archive's integer columns alike.
bool numeroAmmesso(double v) { return std::isfinite(v) && std::fabs(v) < 999999999999999.5; }

}  // namespace

ErroreFile::ErroreFile(int numero, QString descrizione)
    : numero_(numero), descrizione_(std::move(descrizione)), what_(descrizione_.toStdString()) {}

// --- writing ---------------------------------------------------------------------------------

int Colonna_Giocata(const RigaBoard& riga, const SchedinaStore& schedina) {
  const int s = schedina.trovaSquadra(riga.casa);
  if (s < 0) return 0;
  const int g = schedina.at(s).partita.giocata;
  return (g >= 0 && g < kNumQuote) ? Prima_Col_Quote + g : 0;
}

QString Riga_Pronostico(const RigaBoard& riga, const QString& dataProno, int colonnaGiocata) {
  using namespace board_col;
  QStringList f;
  f.reserve(Colonne);
  f << dataProno << riga.cella(Casa).trimmed() << riga.cella(Ospite).trimmed();
  for (int c = Uno; c <= Uno + 2; ++c) f << interoPari(Valore_Double(riga.cella(c)));
  for (int c = 7; c <= 9; ++c) f << riga.cella(c);
  f << senzaPercento(riga.cella(10)) << senzaPercento(riga.cella(11));
  for (int c = 12; c <= 13; ++c)
    f << LocaleService::formatNumber(Valore_Double(senzaPercento(riga.cella(c))));
  for (int i = 0; i < kNumQuote; ++i)
    f << LocaleService::formatNumber(Valore_Double(riga.testoQuota(i)));
  const int bar = riga.pali.indexOf(QLatin1Char('|'));
  f << (bar < 0 ? riga.pali : riga.pali.mid(bar + 1));
  f << (colonnaGiocata > 0 ? QString::number(colonnaGiocata) : QString());
  f << riga.cella(Ora) << riga.idCampionato << riga.idCasa << riga.idOspite;
  return f.join(kTab);
}

std::vector<RigaScritta> Righe_Da_Scrivere(const BoardStore& board, const SchedinaStore& schedina,
                                           bool tutti) {
  std::vector<RigaScritta> out;
  for (int r = 0; r < board.size(); ++r) {
    const RigaBoard& riga = board.at(r);
    const int colonna = Colonna_Giocata(riga, schedina);
    if ((tutti || colonna > 0) && riga.celleSquadrePiene()) out.push_back({r, colonna});
  }
  return out;
}

QByteArray Testo_File_Pronostico(const BoardStore& board, const SchedinaStore& schedina, bool tutti,
                                 const QString& dataProno) {
  QString testo = kIntestazionePronostico;
  for (const RigaScritta& w : Righe_Da_Scrivere(board, schedina, tutti))
    testo += Cripta_Stringa(Riga_Pronostico(board.at(w.riga), dataProno, w.colonna)) + kCrLf;
  testo += kCrLf;
  return testo.toLatin1();  // Base64 and the header: plain ASCII
}

void Scrivi_File(const QString& percorso, const QByteArray& contenuto) {
  QSaveFile file(percorso);
  if (!file.open(QIODevice::WriteOnly)) throw ErroreFile(75, file.errorString());
  if (file.write(contenuto) != contenuto.size()) {
    const QString motivo = file.errorString();
    file.cancelWriting();
    throw ErroreFile(75, motivo);
  }
  if (!file.commit()) throw ErroreFile(75, file.errorString());
}

QString Nome_File_Proposto(const QString& dataProno, int numProno) {
  QString data = dataProno;
  // Only the date's own characters reach the name: a date taken from a file cannot name a folder.
  data.replace(QLatin1Char('/'), QLatin1Char('-'));
  data.remove(QRegularExpression(QStringLiteral("[^0-9A-Za-z.\\-]")));
  QString nome = QStringLiteral("velmo-") + data;
  if (numProno != 0) nome += QStringLiteral("-n") + QString::number(numProno);
  return nome + QStringLiteral(".vmg");
}

// --- reading ---------------------------------------------------------------------------------

namespace {

enum class Layout { Attuale, V114, Ridotto, V100 };

Layout layoutDi(int versione) {
  if (versione >= 119) return Layout::Attuale;
  if (versione == 114) return Layout::V114;
  if (versione == 100) return Layout::V100;
  return Layout::Ridotto;
}

// The highest field a layout reads.
int ultimoCampo(Layout l) { return (l == Layout::Attuale || l == Layout::V114) ? 28 : 24; }

// Thrown out of a record when the user stops at a question.
struct Interruzione {};

class LettoreRecord {
 public:
  LettoreRecord(Layout layout, const ContinuaLettura& continua)
      : layout_(layout), continua_(continua) {}

  void leggi(const QString& record, int k, std::vector<RigaBoard>& board,
             std::vector<RigaSchedina>& schedina) {
    // Six blank fields behind: a record short of up to six fields reads them as empty.
    f_ = (record + QString(6, QLatin1Char('\t'))).split(QLatin1Char('\t'));
    if (f_.size() <= ultimoCampo(layout_)) {
      chiedi(fuoriIntervallo());
      while (f_.size() <= ultimoCampo(layout_)) f_ << QString();
    }
    RigaBoard r;
    r.numero = QString::number(k);
    r.previsioni[3] = testo(6).trimmed().left(3).trimmed();
    r.previsioni[4] = testo(7).trimmed().left(2).trimmed();
    r.previsioni[5] = testo(8).trimmed().left(1).trimmed();

    if (layout_ == Layout::Attuale || layout_ == Layout::V114) {
      squadre(r);
      r.ora = layout_ == Layout::V114 ? testo(25) : oraDaRiferimento(testo(23));
      r.previsioni[6] = percentualeTestuale(9);
      r.previsioni[7] = percentualeTestuale(10);
      r.previsioni[8] = percentualeNumerica(11);
      r.previsioni[9] = percentualeNumerica(12);
      for (int i = 0; i < kNumQuote; ++i) r.setQuota(i, quota(13 + i));
      r.pali = QStringLiteral("|") + testo(23);
      r.idCampionato = id(26);
      r.idCasa = id(27);
      r.idOspite = id(28);
    } else if (layout_ == Layout::V100) {
      squadre(r);
      r.ora = testo(23);
      // Over and no goal are what under and goal leave of 100.
      r.previsioni[6] = percentualeTestuale(9);
      // A bad under was asked about just above and left the cell its "%" alone: it counts as 0.
      const double u = LocaleService::parseNumber(r.previsioni[6].chopped(1)).value_or(0);
      const double g = numeroOZero(10);
      r.previsioni[8] = LocaleService::formatNumber(g) + QLatin1Char('%');
      r.previsioni[7] = resto(u);
      r.previsioni[9] = resto(g);
      for (int i = 0; i < kNumQuote; ++i) r.setQuota(i, quota(11 + i));
      r.pali = QStringLiteral("|") + testo(21);
    }
    percentuali1X2(r);

    const int g = giocata();
    r.giocata = g;
    board.push_back(r);
    if (g >= 0) {
      RigaSchedina s;
      s.partita = r;
      s.giocata = Etichetta_Quota(g);
      schedina.push_back(std::move(s));
    }
  }

 private:
  void chiedi(const ErroreLettura& e) {
    if (!continua_ || !continua_(e)) throw Interruzione{};
  }

  // A text field, cut to the length the program keeps.
  QString testo(int i) const { return f_.at(i).left(kMaxCampoPronostico); }

  // Each team cell is five blanks and the trimmed name: an empty or blank name leaves a cell of
  // blanks, which the file writer still counts as filled.
  void squadre(RigaBoard& r) {
    r.casa = testo(1).trimmed();
    r.ospite = testo(2).trimmed();
    r.setSoloSpazi(r.casa.isEmpty(), r.ospite.isEmpty());
  }

  // The board's time column from a schedule reference "date|time|...": the date's day and
  // month (a year-first date written the other way round) and the time.
  static QString oraDaRiferimento(const QString& rif) {
    const QString data = Get_Campo(0, rif, QStringLiteral("|"));
    const QString ora = Get_Campo(1, rif, QStringLiteral("|"));
    QString giorno = data.left(5);
    static const QRegularExpression annoPrima(QStringLiteral("^\\d{4}[/.\\-]"));
    if (annoPrima.match(data).hasMatch())
      if (const auto d = LocaleService::parseDate(data))
        giorno = d->toString(QStringLiteral("dd/MM"));
    return giorno + QLatin1Char(' ') + ora;
  }

  // A field that must be a number the field can hold; the question when it is no number or
  // out of range. Nothing for an empty field or "-", and for a bad one the user let through.
  std::optional<double> numero(int i) {
    const QString t = testo(i);
    if (t.trimmed().isEmpty() || t == QLatin1String("-")) return std::nullopt;
    const auto v = LocaleService::parseNumber(t);
    if (!v) {
      chiedi(tipoErrato());
      return std::nullopt;
    }
    if (!numeroAmmesso(*v)) {
      chiedi(troppoGrande());
      return std::nullopt;
    }
    return v;
  }

  // A number, or 0 when empty, "-" or bad.
  double numeroOZero(int i) { return numero(i).value_or(0); }

  // Under and over: the text as written ("-" stays), once it is seen to be a number; a bad
  // one leaves the cell its "%" alone.
  QString percentualeTestuale(int i) {
    const QString t = testo(i);
    if (!numero(i) && !t.trimmed().isEmpty() && t != QLatin1String("-")) return QStringLiteral("%");
    return t + QLatin1Char('%');
  }

  // What a percentage leaves of 100, a whole number; one beyond what a field holds is a bad
  // field, its cell left its "%" alone.
  QString resto(double percentuale) {
    const double v = 100 - std::nearbyint(percentuale);
    if (numeroAmmesso(v)) return interoPari(v) + QLatin1Char('%');
    chiedi(troppoGrande());
    return QStringLiteral("%");
  }

  // Goal and no goal: the number, as the writer writes it back.
  QString percentualeNumerica(int i) {
    return LocaleService::formatNumber(numeroOZero(i)) + QLatin1Char('%');
  }

  QString quota(int i) { return LocaleService::formatNumber(numeroOZero(i)); }

  QString id(int i) {
    const QString t = testo(i);
    static const QRegularExpression intero(QStringLiteral("^-?\\d{1,18}$"));
    if (t.isEmpty() || intero.match(t).hasMatch()) return t;
    chiedi(tipoErrato());
    return QString();
  }

  // 1, X and 2 as whole numbers; all three 0 leave the cells empty.
  void percentuali1X2(RigaBoard& r) {
    const bool scritte =
        layout_ == Layout::Attuale || layout_ == Layout::V114 || layout_ == Layout::V100;
    double v[3];
    bool numeri = true;
    bool ammessi = true;
    for (int i = 0; i < 3; ++i) {
      const QString t = testo(3 + i);
      v[i] = 0;
      if (t.trimmed().isEmpty() || t == QLatin1String("-")) continue;
      if (const auto n = LocaleService::parseNumber(t)) {
        if (numeroAmmesso(*n))
          v[i] = std::nearbyint(*n);
        else
          ammessi = false;
      } else {
        numeri = false;
      }
    }
    // Going on, the test counts as met: the three cells empty.
    if (!numeri)
      chiedi(tipoErrato());
    else if (!ammessi)
      chiedi(troppoGrande());
    numeri = numeri && ammessi;
    const bool zero = !numeri || (v[0] == 0 && v[1] == 0 && v[2] == 0);
    for (int i = 0; i < 3; ++i)
      r.previsioni[size_t(i)] = (zero || !scritte) ? QString() : LocaleService::formatNumber(v[i]);
  }

  // The chosen bet as an odds index, -1 none.
  int giocata() {
    const QString t = testo(24);
    if (t.trimmed().isEmpty()) return -1;
    const auto v = LocaleService::parseNumber(t);
    if (!v) {
      chiedi(tipoErrato());
      return -1;
    }
    if (*v <= 0) return -1;
    if (*v != std::floor(*v) || *v < Prima_Col_Quote || *v > Ultima_Col_Quote) {
      // Only an odds column is a bet; anything else is no column of the slip.
      chiedi(fuoriIntervallo());
      return -1;
    }
    return int(*v) - Prima_Col_Quote;
  }

  Layout layout_;
  const ContinuaLettura& continua_;
  QStringList f_;
};

}  // namespace

PronosticoLetto Leggi_Pronostico(const QByteArray& contenuto, const ContinuaLettura& continua) {
  PronosticoLetto out;
  // Lines ended by CR LF (a lone LF is taken as well). What follows the last line end is a line
  // cut short: only the header is looked at in it, it is never a record.
  QList<QByteArray> righe = contenuto.split('\n');
  const QByteArray tronca = righe.takeLast();
  for (QByteArray& l : righe)
    if (l.endsWith('\r')) l.chop(1);

  QByteArray prima = righe.isEmpty() ? tronca : righe.first();
  if (prima.endsWith('\r')) prima.chop(1);
  static const QRegularExpression cifre(QStringLiteral("^\\d{3}$"));
  const QString versione = QString::fromLatin1(prima.mid(15, 3));
  if (prima.size() < 20 || prima.left(15) != kMagicPronostico.toLatin1() ||
      !cifre.match(versione).hasMatch() || versione.toInt() < 100 || prima.mid(18, 2) != "EN")
    return out;
  out.versione = versione.toInt();

  // A whole file ends with its closing empty line, or is the header line alone. Anything else
  // was cut short: its whole records can still be loaded, when the user wants them.
  const bool chiusa = tronca.isEmpty() && ((righe.size() >= 2 && righe.last().isEmpty()) ||
                                           (righe.size() == 1 && righe.first().size() == 20));
  if (!chiusa) {
    if (!righe.isEmpty() && righe.last().isEmpty()) righe.removeLast();
    if (righe.isEmpty() || (righe.size() == 1 && righe.first().size() == 20)) {
      out.esito = EsitoLettura::Incompleto;  // not one whole record
      return out;
    }
  }

  // Yes to the error question goes on with every bad field emptied: the user is asked once.
  bool giaSi = false;
  const ContinuaLettura unaVolta = [&](const ErroreLettura& e) {
    if (!giaSi) giaSi = continua && continua(e);
    return giaSi;
  };
  try {
    if (!chiusa && (!continua || !continua({0, QString(), DomandaLettura::FileIncompleto})))
      throw Interruzione{};
    // Every line but the closing one is a record; the first one follows the header.
    qsizetype n = chiusa ? righe.size() - 1 : righe.size();
    if (n > kMaxRecordPronostico) {
      if (!unaVolta({6, QStringLiteral("Overflow")})) throw Interruzione{};
      n = kMaxRecordPronostico;
    }
    QStringList record;
    record.reserve(n);
    for (qsizetype i = 0; i < n; ++i) {
      const QByteArray riga = i == 0 ? prima.mid(20) : righe.at(i);
      record << Decripta_Stringa(QString::fromLatin1(riga)).remove(QLatin1Char('%'));
    }

    // The first record must be dated, or carry a number among the 1, X and 2 percentages.
    if (record.isEmpty() || record.first().isEmpty()) {
      if (!unaVolta(fuoriIntervallo())) throw Interruzione{};
      out.esito = EsitoLettura::Illeggibile;
      return out;
    }
    const QStringList primo = record.first().split(QLatin1Char('\t'));
    bool valido = LocaleService::parseDate(primo.at(0)).has_value();
    for (int i = 3; i <= 5 && !valido; ++i)
      valido = i < primo.size() && LocaleService::parseNumber(primo.at(i)).has_value();
    if (!valido) {
      out.esito = EsitoLettura::Illeggibile;
      return out;
    }
    out.dataProno = primo.at(0).left(kMaxCampoPronostico);

    LettoreRecord lettore(layoutDi(out.versione), unaVolta);
    out.board.reserve(size_t(record.size()));
    for (int k = 0; k < record.size(); ++k)
      lettore.leggi(record.at(k), k + 1, out.board, out.schedina);
    out.esito = EsitoLettura::Letto;
  } catch (const Interruzione&) {
    out = PronosticoLetto{};
    out.esito = EsitoLettura::Interrotto;
  }
  return out;
}

PronosticoLetto Leggi_File_Pronostico(const QString& percorso, const ContinuaLettura& continua) {
  PronosticoLetto out;
  const QFileInfo info(percorso);
  if (percorso.isEmpty() || !info.exists() || !info.isFile()) return out;
  const auto ferma = [&](int numero, const QString& descrizione) {
    if (continua) continua({numero, descrizione});
    out.esito = EsitoLettura::Interrotto;
    return out;
  };
  if (info.size() > kMaxBytePronostico)
    return ferma(7,
                 QStringLiteral("Out of memory: the file is larger than a prediction file can be"));
  QFile file(percorso);
  if (!file.open(QIODevice::ReadOnly)) return ferma(75, file.errorString());
  const QByteArray contenuto = file.read(kMaxBytePronostico + 1);
  if (file.error() != QFileDevice::NoError) return ferma(75, file.errorString());
  if (contenuto.size() > kMaxBytePronostico)
    return ferma(7,
                 QStringLiteral("Out of memory: the file is larger than a prediction file can be"));
  return Leggi_Pronostico(contenuto, continua);
}
