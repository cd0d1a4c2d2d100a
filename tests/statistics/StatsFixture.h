// Small fixture championships for the statistics tests: fixtures in `calendario`, standings in
// `tabellone`, championships in `nazioni`, strengths in `vfcalcio`, through the program's own
// schema and connection layer in a folder of the test's own.
#pragma once

#include "core/Connections.h"
#include "support/FixtureDb.h"

#include <QString>
#include <QVariant>

namespace statsfixture {

struct Incontro {
  const char* nazione;
  const char* serie;
  int casa, ospite;  // team ids
  QVariant gol1, gol2;
  const char* segno;
  const char* segno1t;
  const char* fase = "REGOLARE";
  const char* girone = "NORMALE";
  const char* data = "2024/03/10";
  int campionato = 1;
};

inline void aggiungi(const Incontro& i) {
  Db_Pub().Execute(QStringLiteral("INSERT INTO calendario (nazionec, seriec, turnoc, datac, sq1c, sq2c, gol1c, gol2c, "
                                  "segnoc, gol1pt, gol2pt, segno1t, fase, girone, idcampionato, idsq1, idsq2) VALUES "
                                  "(?,?,1,?,?,?,?,?,?,0,0,?,?,?,?,?,?)"),
                   {QString::fromUtf8(i.nazione), QString::fromUtf8(i.serie), QString::fromLatin1(i.data),
                    QStringLiteral("TEAM %1").arg(i.casa), QStringLiteral("TEAM %1").arg(i.ospite), i.gol1, i.gol2,
                    QString::fromLatin1(i.segno), QString::fromLatin1(i.segno1t), QString::fromLatin1(i.fase),
                    QString::fromLatin1(i.girone), i.campionato, i.casa, i.ospite});
}

// Championship 1, ITALIA / A: team 10's matches and one of others; team 10 plays rows 1 to 6.
inline void italia() {
  const Incontro righe[] = {
      {"ITALIA", "A", 10, 11, 2, 1, "1", "1"},   // 1
      {"ITALIA", "A", 12, 10, 0, 0, "X", "X"},   // 2
      {"ITALIA", "A", 10, 13, 4, 2, "1", "2"},   // 3: a score of no exact-score variable
      {"ITALIA", "A", 14, 10, 3, 3, "X", "1"},   // 4
      {"ITALIA", "A", 10, 12, 0, 1, "2", "X"},   // 5
      {"ITALIA", "A", 11, 10, QString(), QString(), "", "1"},  // 6: not played, half-time sign only
      {"ITALIA", "A", 13, 14, 1, 1, "X", "X"},   // 7
  };
  for (const Incontro& r : righe) aggiungi(r);
}

}  // namespace statsfixture

namespace statsfixture {

// A standings row: team, points, group, phase; counts derived from the points so that every
// column has a known value (vintec = punti / 3 etc. are not needed: the cells show what is stored).
struct Squadra {
  const char* nazione;
  const char* serie;
  const char* squadra;
  int punti;
  int idcampionato, idsquadra;
  const char* girone = "NORMALE";
  const char* fase = "REGOLARE";
};

inline void classifica(const Squadra& s) {
  Db_Pub().Execute(
      QStringLiteral("INSERT INTO tabellone (annocampionato, nazione, serie, squadra, vintec, paric, persec, fattic, "
                     "subitic, vintef, parif, persef, fattif, subitif, disputate, vintet, parit, perset, fattit, subitit,"
                     " punti, forza, idcampionato, idsquadra, fase, girone) VALUES ('2023/2024',?,?,?,1,2,3,4,5,6,7,8,9,"
                     "10,30,11,12,13,14,15,?,55.5,?,?,?,?)"),
      {QString::fromUtf8(s.nazione), QString::fromUtf8(s.serie), QString::fromUtf8(s.squadra), s.punti, s.idcampionato,
       s.idsquadra, QString::fromLatin1(s.fase), QString::fromLatin1(s.girone)});
}

inline void forza(int idcampionato, int idsquadra, const char* squadra, const char* nazione, const char* serie,
                  double vf) {
  Db_Res().Execute(QStringLiteral("INSERT INTO vfcalcio (IDCampionato, IDSquadra, IDSpecial, Squadra, Nazione, Serie, "
                                  "VF, VFCA, VFFU) VALUES (?,?,?,?,?,?,?,0,0)"),
                   {idcampionato, idsquadra, QStringLiteral("%1-%2").arg(idcampionato).arg(idsquadra),
                    QString::fromUtf8(squadra), QString::fromUtf8(nazione), QString::fromUtf8(serie), vf});
}

}  // namespace statsfixture
