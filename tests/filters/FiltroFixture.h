// An eight-match board and the filter's two in-memory tables, shared by the filter tests.
#pragma once

#include "core/BoardStore.h"
#include "filters/TabFiltro.h"
#include "platform/Database.h"

#include <QStringList>

#include <memory>

namespace filtro_test {

struct Partita {
  const char* casa;
  const char* uno;  // 1%, X%, 2% as the board shows them
  const char* ics;
  const char* due;
  const char* und;  // "45" shows "45%"; "-" shows "-" in all four goal columns
  const char* gol;
  const char* q1;
  double vf1, vf2;  // overall strengths; at home +1, away -1
};

// Under and Gol chosen so that text order and number order disagree (8, 100).
inline const Partita kPartite[] = {
    {"Alfa", "50", "30", "20", "45", "60", "1,85", 70, 60},
    {"Beta", "30", "30", "40", "8", "40", "2,50", 55, 65},
    {"Gamma", "65", "20", "15", "60", "100", "1,40", 80, 50},
    {"Delta", "40", "35", "25", "-", "-", "2,10", 62, 62},
    {"Epsilon", "45", "30", "25", "55", "50", "2,00", 58, 61},
    {"Zeta", "20", "25", "55", "35", "70", "4,50", 45, 75},
    {"Eta", "55", "25", "20", "100", "30", "1,70", 66, 59},
    {"Theta", "35", "35", "30", "50", "45", "2,90", 60, 60.5},
};

inline QString percento(const char* v, bool complemento) {
  const QString t = QString::fromLatin1(v);
  if (t == QLatin1String("-")) return t;
  return QString::number(complemento ? 100 - t.toInt() : t.toInt()) + QLatin1Char('%');
}

inline RigaBoard riga(const Partita& p, int n) {
  RigaBoard r;
  r.numero = QString::number(n);
  r.casa = QString::fromLatin1(p.casa);
  r.ospite = QStringLiteral("Ospite ") + r.casa;
  r.ora = QStringLiteral("12/03 20:45");
  r.setCella(4, QString::fromLatin1(p.uno));
  r.setCella(5, QString::fromLatin1(p.ics));
  r.setCella(6, QString::fromLatin1(p.due));
  r.setCella(7, QStringLiteral("1X2"));
  r.setCella(8, QStringLiteral("1X"));
  r.setCella(9, QStringLiteral("1"));
  r.setCella(10, percento(p.und, false));
  r.setCella(11, percento(p.und, true));
  r.setCella(12, percento(p.gol, false));
  r.setCella(13, percento(p.gol, true));
  r.setQuota(0, QString::fromLatin1(p.q1));
  for (int i = 1; i < kNumQuote; ++i) r.setQuota(i, QStringLiteral("3,10"));
  r.pali = QStringLiteral("SNAI|2024/03/12|20:45|412|%1|").arg(n);
  r.idCampionato = QStringLiteral("7");
  r.idCasa = QString::number(100 + n);
  r.idOspite = QString::number(200 + n);
  return r;
}

// Strengths by team id, as the lookup gives them for the key "7-<id>".
inline ForzaSquadra forzaFinta() {
  return [](const QString& chiave, int colonna, int lato) {
    const int id = chiave.section(QLatin1Char('-'), 1).toInt();
    const int n = id % 100;
    if (n < 1 || n > 8) return 0.0;
    const double vf = lato == 1 ? kPartite[n - 1].vf1 : kPartite[n - 1].vf2;
    return colonna == 2 ? vf : colonna == 0 ? vf + 1 : vf - 1;
  };
}

struct Tabelle {
  DbConnection fa, tab;
  Tabelle() {
    fa.CreateNewDB();
    tab.CreateNewDB();
    Crea_Tabelle_Filtro(fa, tab);
  }
};

inline void riempi(BoardStore& b) {
  std::vector<RigaBoard> righe;
  int n = 1;
  for (const Partita& p : kPartite) righe.push_back(riga(p, n++));
  b.replaceAll(std::move(righe));
}

template <class Righe>  // a vector of rows or a store's rows
inline QStringList caseDi(const Righe& righe) {
  QStringList out;
  for (const RigaBoard& r : righe) out << r.casa;
  return out;
}

}  // namespace filtro_test
