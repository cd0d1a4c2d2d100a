// A whole live-results reply as the live-score window reads it: the pieces, then the payload
// stored and turned into the grid's rows, the slip check and the events of every match.
// The bytes are read as the window reads them (cut at a NUL, then the server's code page).
// Invariants: the error page is told by its marker alone; a countdown is a whole number written
// as such; a refused payload leaves the table as it was; a stored one holds at least one row and
// gives one grid match row per stored row (under a league row), each rated without a fault.
#include "core/BoardStore.h"
#include "core/Connections.h"
#include "live/GrigliaLive.h"
#include "live/ProtocolloLive.h"
#include "live/TabellaLive.h"
#include "mainwindow/data/RisultatiLive.h"
#include "platform/Database.h"
#include "update/data/DravoHttp.h"

#include <cstdint>

// Last: its check() macro must not meet the names of the headers above.
#include "support/Invariant.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool ready = [] {
    Db_Live().CreateNewDB();
    Crea_Risultatigiorno(Db_Live());
    return true;
  }();
  (void)ready;
  DbConnection& db = Db_Live();
  db.Execute(QStringLiteral("DELETE FROM risultatigiorno"));
  Salva_Payload_Live(db,
                     QStringLiteral("('ITALIA','SERIE A',1,'2025/03/15','Roma','Lazio','1','0','',0,0,'','',"
                                    "'','15:00','37','','Roma|10|A','','','',1,'',100,10,1,2,'','','')") +
                         QChar(0x00A7),
                     QString());

  const QString testo = Converti_Byte_Testo(
      QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
  const RispostaLive r = Leggi_Risposta_Live(testo);
  check((r.tipo == RispostaLive::Tipo::PaginaErrore) == testo.contains(QLatin1String("<font face")));
  if (r.secondi) check(Secondi_Attesa(QString::number(*r.secondi)) == r.secondi);
  if (r.tipo != RispostaLive::Tipo::Dati) return 0;

  int salvate = -1;
  try {
    salvate = Salva_Payload_Live(db, r.payload, QString());
  } catch (const PayloadLiveError&) {
  } catch (const DbError&) {
  }
  check(!db.InTransaction());
  const int righe = db.Scalar(QStringLiteral("SELECT count(*) FROM risultatigiorno")).toInt();
  check(salvate < 0 ? righe == 1 : (salvate > 0 && righe == salvate));

  FiltriLive filtri;
  filtri.fase = 3;
  SchedinaStore slip;
  Passo_Visibilita(db, filtri, BoardStore(), slip);
  UltimiGol gol;
  const std::vector<RigaLive> lette = Righe_Live(db, QStringLiteral("2025/03/15"));
  check(int(lette.size()) ==
        db.Scalar(QStringLiteral("SELECT count(*) FROM risultatigiorno WHERE visual='SI' AND "
                                 "(datac='2025/03/15' OR datac='2025/03/14')"))
            .toInt());
  const GrigliaLive g = Costruisci_Griglia_Live(lette, gol, {});
  check(g.partite == int(lette.size()));
  check(lette.empty() || g.righe.front().lega);
  for (const RigaGrigliaLive& riga : g.righe) {
    if (riga.lega) continue;
    check(riga.celle[6].contains(QLatin1String(" - ")));
    (void)Esito_Cella_Live(riga.celle[2], riga.celle[6], QStringLiteral("1-X"));
    (void)Leggi_Eventi(riga.celle[13], QStringLiteral("c.rosso"), QStringLiteral("c.giallo"));
  }
  VerificaEsitiLIVE(db, slip);
  return 0;
}
