// The championships the statistics and analysis benchmarks read: the program's three encrypted
// files, made with its own schema, and the matches of `calendario` written as the data download
// writes them.
#pragma once

#include "core/Connections.h"
#include "core/Schema.h"

#include <QDate>
#include <QString>
#include <QVariant>

#include <optional>
#include <utility>

namespace fixture {

// Makes the three files in `folder` and opens them.
inline void creaFile(const QString& folder) {
  const QString password = QStringLiteral("bench-password");
  Crea_Database(folder, password);
  Db_Pub().OpenDB(folder + "/" + kVelmoPubFile, password);
  Db_Main().OpenDB(folder + "/" + kVelmoFile, password);
  Db_Res().OpenDB(folder + "/" + kVelmoResFile, password);
}

inline QString segno(int casa, int ospite) {
  return casa > ospite    ? QStringLiteral("1")
         : casa == ospite ? QStringLiteral("X")
                          : QStringLiteral("2");
}

// A match between "TEAM <idCasa>" and "TEAM <idOspite>"; its half-time goals are half the final
// ones.
struct Partita {
  QString nazione, serie;
  int giorno = 0;  // days after 1 August 2023
  int campionato = 0, idCasa = 0, idOspite = 0;
  std::optional<std::pair<int, int>> gol;  // none: still to be played, no goals and no signs
  QString fase = QStringLiteral("REGOLARE"), girone;
  bool segno1tFinale = false;  // the half-time sign is written as the final one
};

inline void aggiungiPartita(const Partita& p) {
  const bool giocata = p.gol.has_value();
  const int g1 = giocata ? p.gol->first : 0, g2 = giocata ? p.gol->second : 0;
  const QString finale = giocata ? segno(g1, g2) : QString();
  const QString primoTempo = p.segno1tFinale || !giocata ? finale : segno(g1 / 2, g2 / 2);
  const auto numero = [giocata](int n) { return giocata ? QVariant(n) : QVariant(); };
  Db_Pub().Execute(
      QStringLiteral("INSERT INTO calendario (nazionec, seriec, datac, sq1c, sq2c, gol1c, gol2c, "
                     "segnoc, gol1pt,"
                     " gol2pt, segno1t, fase, girone, idcampionato, idsq1, idsq2)"
                     " VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"),
      {p.nazione, p.serie,
       QDate(2023, 8, 1).addDays(p.giorno).toString(QStringLiteral("yyyy/MM/dd")),
       QStringLiteral("TEAM %1").arg(p.idCasa), QStringLiteral("TEAM %1").arg(p.idOspite),
       numero(g1), numero(g2), finale, numero(g1 / 2), numero(g2 / 2), primoTempo, p.fase, p.girone,
       p.campionato, p.idCasa, p.idOspite});
}

}  // namespace fixture
