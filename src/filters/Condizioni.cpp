#include "filters/Condizioni.h"

#include "core/Helpers.h"

#include <QHash>
#include <QRegularExpression>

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
  FiltroSql out;
  QString w;
  for (const Condizione& c : condizioni) {
    if (!Condizione_Valida(c)) continue;
    const QString colonna = Colonna_Condizione(c.idcampo);
    const bool inv = invertito(c.idcampo);
    const QString segno = inv ? operatoreInverso(c.segno) : c.segno;
    QString valore;
    if (const auto n = Numero_Condizione(c.val2)) {
      valore = QStringLiteral("?");
      out.params << (inv ? 100.0 - *n : *n);
    } else {
      valore = Colonna_Forza(c.val2);
    }
    QString confronto = QLatin1Char(' ') + espressioneColonna(colonna) + QLatin1Char(' ') + segno +
                        QLatin1Char(' ') + valore;
    if (colonna == QLatin1String("und") || colonna == QLatin1String("gol"))
      confronto += QLatin1Char(')');
    w = QLatin1Char('(') + w + confronto + QStringLiteral(") AND ");
  }
  if (!w.isEmpty()) w.chop(5);
  out.where = w;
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
