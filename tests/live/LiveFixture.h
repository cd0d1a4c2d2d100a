// The in-memory live table and rows written the way the server sends them.
#pragma once

#include "core/BoardStore.h"
#include "core/Connections.h"
#include "core/Globals.h"
#include "core/Texts.h"
#include "mainwindow/data/RisultatiLive.h"
#include "platform/Database.h"

#include <QStringList>

#include <gtest/gtest.h>

// One live row as a value tuple of the payload (30 values). Texts are quoted with doubled
// apostrophes; "NULL" and bare numbers go as they are.
struct RigaServer {
  QString naz = "ITALIA", serie = "SERIE A", data = "2025/03/15", ora = "15:00", casa, ospite;
  QString gol1 = "'0'", gol2 = "'0'", segno = "''", minuto = "'37'", messaggio = "''", eventi = "''";
  QString golet = "''", golpen = "''";
  qlonglong camp = 10, idCasa = 1, idOspite = 2;

  QString tupla() const {
    auto q = [](const QString& t) { return "'" + QString(t).replace("'", "''") + "'"; };
    const QStringList v = {q(naz), q(serie), "1", q(data), q(casa), q(ospite), gol1, gol2, segno, "0", "0", "''",
                           "'2024/2025'", "'REGOLARE'", q(ora), minuto, "''", messaggio, "''", "''", "''", "1",
                           q(naz + " " + serie), "100", QString::number(camp), QString::number(idCasa),
                           QString::number(idOspite), eventi, golet, golpen};
    return "(" + v.join(',') + ")";
  }
};

inline QString payload(const std::vector<RigaServer>& righe) {
  QString p;
  for (const RigaServer& r : righe) p += r.tupla() + QChar(0x00A7);
  return p;
}

class LiveFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    Inizializza_Testi();
    Lingua_LCID = 1040;
    Db_Live().CreateNewDB();
    Crea_Risultatigiorno(Db_Live());
  }
  void TearDown() override { Rilascia_Connessioni(); }

  static void salva(const std::vector<RigaServer>& righe) { Salva_Payload_Live(Db_Live(), payload(righe), QString()); }

  // A slip row: the bet on odds index `quota` of a match with these ids.
  static RigaSchedina giocata(const QString& camp, const QString& casa, int quota, const QString& testoQuota = "1,85") {
    RigaSchedina s;
    s.partita.casa = "Casa" + casa;
    s.partita.ospite = "Ospite" + casa;
    s.partita.idCampionato = camp;
    s.partita.idCasa = casa;
    s.partita.idOspite = "9";
    s.partita.setQuota(quota, testoQuota);
    s.partita.giocata = quota;
    s.giocata = Etichetta_Quota(quota);
    return s;
  }
};
