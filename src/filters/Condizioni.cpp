#include "filters/Condizioni.h"

#include "core/Helpers.h"

#include <QHash>
#include <QRegularExpression>

#include <algorithm>

namespace {

struct Voce {
  const char* codice;
  const char* colonna;
};

// Each code's column of the copy. E5 and E7 are tested on "und" and "gol" (reversed).
constexpr Voce kVocabolario[] = {
    {"E1", "uno"},    {"E2", "ics"},     {"E3", "due"},      {"E4", "und"},     {"E5", "und"},
    {"E6", "gol"},    {"E7", "gol"},     {"Q1", "q1"},       {"Q2", "qx"},      {"Q3", "q2"},
    {"Q4", "qunder"}, {"Q5", "qover"},   {"Q6", "qsigol"},   {"Q7", "qnogol"},  {"Q8", "qds1x"},
    {"Q9", "qdsx2"},  {"Q10", "qds12"},  {"V1", "vf1"},      {"V2", "vfcasa1"}, {"V3", "vffuori1"},
    {"V4", "vf2"},    {"V5", "vfcasa2"}, {"V6", "vffuori2"},
};

constexpr const char* kForze[] = {"vf1", "vfcasa1", "vffuori1", "vf2", "vfcasa2", "vffuori2"};

bool invertito(const QString& idcampo) {
  return idcampo == QLatin1String("E5") || idcampo == QLatin1String("E7");
}

QString operatoreInverso(const QString& segno) {
  if (segno == QLatin1String("<")) return QStringLiteral(">");
  if (segno == QLatin1String(">")) return QStringLiteral("<");
  return segno;
}

// Under and goal percentages are kept as the board shows them ("45", or "-" for no prediction):
// they compare as numbers, and a cell that is no number matches nothing.
QString espressioneColonna(const QString& colonna) {
  if (colonna == QLatin1String("und") || colonna == QLatin1String("gol"))
    return QStringLiteral("(%1 GLOB '[0-9]*' AND CAST(%1 AS REAL)").arg(colonna);
  return colonna;
}

}  // namespace

QString Colonna_Condizione(const QString& idcampo) {
  for (const Voce& v : kVocabolario)
    if (idcampo == QLatin1String(v.codice)) return QString::fromLatin1(v.colonna);
  return {};
}

QString Colonna_Forza(const QString& valore) {
  const QString v = valore.trimmed().toLower();
  for (const char* f : kForze)
    if (v == QLatin1String(f)) return QString::fromLatin1(f);
  return {};
}

std::optional<double> Numero_Condizione(const QString& valore) {
  static const QRegularExpression numero(QStringLiteral(R"(^(\d{1,15}(\.\d{0,15})?|\.\d{1,15})$)"));
  QString v = valore;
  v.remove(QLatin1Char('%'));
  v = v.trimmed();
  if (!numero.match(v).hasMatch()) return std::nullopt;
  bool ok = false;
  const double d = v.toDouble(&ok);
  if (!ok) return std::nullopt;
  return d;
}

bool Condizione_Valida(const Condizione& c) {
  if (Colonna_Condizione(c.idcampo).isEmpty()) return false;
  if (c.segno != QLatin1String("<") && c.segno != QLatin1String("=") &&
      c.segno != QLatin1String(">"))
    return false;
  // Label and value go back into the filter text between separators, one record a line.
  for (const QString* campo : {&c.val1, &c.val2})
    for (QChar ch : *campo)
      if (ch == QLatin1Char('|') || ch == QLatin1Char('#') || ch == QLatin1Char('\r') ||
          ch == QLatin1Char('\n'))
        return false;
  if (Numero_Condizione(c.val2)) return true;
  // E5 and E7 stand for 100 minus a number; the other codes may compare with a strength column.
  return !invertito(c.idcampo) && !Colonna_Forza(c.val2).isEmpty();
}

FiltroSql Testo_Filtro(const std::vector<Condizione>& condizioni) {
  // One comparison per condition, each in its own parentheses, joined flat with AND: the text
  // never nests deeper as conditions are added. The database still bounds a filter (its parser
  // stack, the depth of an AND chain, 999 bound values), so conditions that cannot change the
  // result are folded into one: the same comparison twice, and of several bounds on one column
  // the tightest (x < a AND x < b keeps the rows x < min(a, b), whatever x holds; two different
  // "=" values on one column already keep nothing). What is left has at most four comparisons
  // with a number and eighteen with a strength column per column, and keeps the same rows.
  struct Termine {
    QString colonna, segno, forza;  // `forza` empty: compared with the number `valore`
    double valore = 0;
  };
  std::vector<Termine> termini;
  for (const Condizione& c : condizioni) {
    if (!Condizione_Valida(c)) continue;
    const bool inv = invertito(c.idcampo);
    Termine t{Colonna_Condizione(c.idcampo), inv ? operatoreInverso(c.segno) : c.segno, {}, 0};
    if (const auto n = Numero_Condizione(c.val2))
      t.valore = inv ? 100.0 - *n : *n;
    else
      t.forza = Colonna_Forza(c.val2);
    const bool numero = t.forza.isEmpty();
    const bool uguale = t.segno == QLatin1String("=");
    int uguali = 0;  // "=" numbers already kept on this column
    bool assorbito = false;
    for (Termine& k : termini) {
      if (k.colonna != t.colonna || k.segno != t.segno || k.forza != t.forza) continue;
      if (!numero || k.valore == t.valore) {
        assorbito = true;
      } else if (!uguale) {
        k.valore = t.segno == QLatin1String("<") ? std::min(k.valore, t.valore)
                                                 : std::max(k.valore, t.valore);
        assorbito = true;
      } else if (++uguali >= 2) {
        assorbito = true;
      }
      if (assorbito) break;
    }
    if (!assorbito) termini.push_back(std::move(t));
  }

  FiltroSql out;
  QStringList confronti;
  for (const Termine& t : termini) {
    QString valore = t.forza;
    if (valore.isEmpty()) {
      valore = QStringLiteral("?");
      out.params << t.valore;
    }
    QString confronto = QStringLiteral("( ") + espressioneColonna(t.colonna) + QLatin1Char(' ') +
                        t.segno + QLatin1Char(' ') + valore;
    if (t.colonna == QLatin1String("und") || t.colonna == QLatin1String("gol"))
      confronto += QLatin1Char(')');
    confronti << confronto + QLatin1Char(')');
  }
  out.where = confronti.join(QStringLiteral(" AND "));
  return out;
}

QString Dati_Filtro(const std::vector<Condizione>& condizioni) {
  QString t;
  for (const Condizione& c : condizioni)
    t += c.idcampo + QLatin1Char('|') + c.val1 + QLatin1Char('|') + c.segno + QLatin1Char('|') +
         c.val2 + QStringLiteral("|#");
  return t;
}

std::vector<Condizione> Leggi_Dati_Filtro(const QString& testo) {
  std::vector<Condizione> out;
  QStringList pezzi = testo.split(QLatin1Char('#'));
  pezzi.removeLast();
  for (const QString& p : pezzi) {
    const QStringList f = p.split(QLatin1Char('|'));
    if (f.size() < 4) continue;
    out.push_back({f[0], f[1], f[2], f[3]});
  }
  return out;
}

std::vector<Condizione> Leggi_Dati_Filtro_Vecchio(const QString& testo) {
  static const QHash<QString, std::pair<QString, QString>> codici = {
      {"1", {"E1", "1%"}},        {"2", {"E2", "X%"}},    {"3", {"E3", "2%"}},
      {"4", {"E4", "UND"}},       {"5", {"E5", "OVE"}},   {"6", {"E6", "GOL"}},
      {"7", {"E7", "NOG"}},       {"8", {"V1", "VF1"}},   {"9", {"V2", "VFCASA1"}},
      {"10", {"V3", "VFFUORI1"}}, {"14", {"Q1", "1%"}},   {"15", {"Q2", "X%"}},
      {"16", {"Q3", "2%"}},       {"17", {"Q4", "UND"}},  {"18", {"Q5", "OVE"}},
      {"19", {"Q6", "GOL"}},      {"20", {"Q7", "NOG"}},  {"21", {"Q8", "1-X"}},
      {"22", {"Q9", "X-2"}},      {"23", {"Q10", "1-2"}},
  };
  QString t = testo;
  t.replace(QLatin1Char('<'), QStringLiteral("<|"));
  t.replace(QLatin1Char('='), QStringLiteral("=|"));
  t.replace(QLatin1Char('>'), QStringLiteral(">|"));
  std::vector<Condizione> out;
  QStringList pezzi = t.split(QLatin1Char('#'));
  pezzi.removeLast();
  for (const QString& p : pezzi) {
    QStringList f = p.split(QLatin1Char('|'));
    if (f.size() < 4) continue;
    if (const auto it = codici.constFind(f[0]); it != codici.cend()) {
      f[0] = it->first;
      f[1] = it->second;
    }
    QString v = f[3];
    if (v == QLatin1String("VFF(OSPITE)"))
      v = QStringLiteral("VFFUORI2");
    else if (v == QLatin1String("VF(OSPITE)"))
      v = QStringLiteral("VF2");
    else if (v == QLatin1String("VFC(OSPITE)"))
      v = QStringLiteral("VFCASA2");
    out.push_back({f[0], f[1], f[2], Punto_Decimale(v, false)});
  }
  return out;
}

int Versione_Filtro(const QVariant& versione) {
  if (versione.isNull()) return 0;
  QString v = versione.toString();
  v.remove(QLatin1Char('.'));
  bool ok = false;
  const int n = v.trimmed().toInt(&ok);
  return ok ? n : 0;
}
