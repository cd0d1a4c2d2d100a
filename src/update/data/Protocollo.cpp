/*
 * Builds the requests sent to the data server and reads its replies. Each Richiesta_* function
 * fills a Richiesta with an address, a body, a connect timeout and the progress-bar switch. Every
 * address starts from radice(base), and the data and schedules bodies share corpoDownload. A reply
 * is turned into text by Testo_Risposta, split at "#" by Sezioni_Risposta, and read through
 * Sezione, which throws SezioneMancante when the reply is short. The other functions turn server
 * texts into values: dates, version check, gzip switch and the texts of the message boxes.
 */
#include "update/data/Protocollo.h"

#include "core/Clock.h"
#include "core/Globals.h"
#include "core/Locale.h"
#include "core/Texts.h"
#include "platform/Ansi.h"
#include "platform/Gzip.h"
#include "update/data/DravoHttp.h"

#include <QDateTime>

namespace {

QString radice(const QString& base) {
  QString b = base.trimmed();
  while (b.endsWith('/')) b.chop(1);
  return b;
}

QString lng(int lingua) { return QString::number(lingua); }

QString indirizzoDownload(const QString& base, const QString& pagina, const QString& rx) {
  return radice(base) + Cartella_Script + pagina + QStringLiteral("?rx=") + rx;
}

// Body order is client id, then "md" and the optional "im=ttt" for the update window only, then
// rx, tipodl and lng. For the splash window with rx "0701" and language 1040 a DATI body is id +
// "&rx=0701&tipodl=DATI&lng=1040".
QString corpoDownload(const QString& idClient, const QString& rx, int lingua, Mittente da,
                      bool ttt, const char* md, const char* tipo) {
  QString corpo = idClient;
  if (da == Mittente::FormUpdate) {
    corpo += QLatin1String(md);
    if (ttt) corpo += QStringLiteral("&im=ttt");
  }
  corpo += QStringLiteral("&rx=") + rx + QStringLiteral("&tipodl=") + QLatin1String(tipo) +
           QStringLiteral("&lng=") + lng(lingua);
  return corpo;
}

}  // namespace

// The removals change t in place; for example "07/01/24 10:30" gives "0701241030". The final
// trimmed() only strips other whitespace at the ends, such as tabs.
QString Valore_Rx(const QString& dataOraTesto) {
  QString t = dataOraTesto;
  t.remove('.').remove(':').remove('/').remove(' ');
  return t.trimmed();
}

QString Valore_Rx() { return Valore_Rx(LocaleService::formatDateTime(Adesso())); }

Richiesta Richiesta_Versione(const QString& base, const QString& idClient,
                             const QString& versioneCifrata, int lingua) {
  Richiesta r;
  // The version check sends a fixed "soft=1&" prefix, has a 5-second connect timeout and never
  // shows the bar.
  r.indirizzo = radice(base) + Cartella_Script + Script_Versione;
  r.corpo = QStringLiteral("soft=1&") + idClient + QStringLiteral("&v=") + versioneCifrata +
            QStringLiteral("&t=ST232B&lng=") + lng(lingua);
  r.connTimeout = 5000;
  r.visualPbar = false;
  return r;
}

Richiesta Richiesta_UltimeDate(const QString& base, const QString& rx, int lingua) {
  Richiesta r;
  // The latest-dates request carries rx and language in the query and has an empty body, with a
  // 2-second connect timeout.
  r.indirizzo = radice(base) + Cartella_Script + Script_UltimeDate + QStringLiteral("?rx=") + rx +
                QStringLiteral("&lng=") + lng(lingua);
  r.connTimeout = 2000;
  r.visualPbar = false;
  return r;
}

Richiesta Richiesta_DATI(const QString& base, const QString& paginaDownload,
                         const QString& idClient, const QString& rx, int lingua, Mittente da,
                         bool ttt) {
  Richiesta r;
  r.indirizzo = indirizzoDownload(base, paginaDownload, rx);
  r.corpo = corpoDownload(idClient, rx, lingua, da, ttt, "&md=2", "DATI");
  return r;
}

Richiesta Richiesta_PALI(const QString& base, const QString& paginaDownload,
                         const QString& idClient, const QString& rx, int lingua, Mittente da,
                         bool ttt) {
  Richiesta r;
  r.indirizzo = indirizzoDownload(base, paginaDownload, rx);
  r.corpo = corpoDownload(idClient, rx, lingua, da, ttt, "&md=5", "PALI");
  // The splash window moves its own bar around this download.
  r.visualPbar = da == Mittente::FormUpdate;
  return r;
}

Richiesta Richiesta_ElencoPalinsesti(const QString& base, const QString& paginaDownload,
                                     const QString& idClient, int lingua, bool ttt) {
  Richiesta r;
  r.indirizzo = radice(base) + Cartella_Script + paginaDownload;
  // The schedules list sends "md=4" whatever the sender and carries no rx.
  r.corpo = idClient + QStringLiteral("&md=4") + (ttt ? QStringLiteral("&im=ttt") : QString()) +
            QStringLiteral("&lng=") + lng(lingua);
  r.visualPbar = false;
  return r;
}

Richiesta Richiesta_Installatore(const QString& base) {
  Richiesta r;
  r.indirizzo = radice(base) + Pagina_Installatore;
  // The installer is the one GET request, with a 60-second connect timeout.
  r.metodo = QStringLiteral("GET");
  r.connTimeout = 60000;
  return r;
}

Richiesta Richiesta_Live_Schedina(const QString& base, const QString& idClient,
                                  const QString& oraTesto, const QString& dataLive, int lingua) {
  Richiesta r;
  r.indirizzo = radice(base) + Cartella_Script + Script_Live + QStringLiteral("?idr=") + oraTesto;
  r.corpo = idClient + QStringLiteral("&d=") + dataLive + QStringLiteral("&live=NO&modo=8&lng=") +
            lng(lingua);
  return r;
}

QString Testo_Risposta(const QByteArray& dati, bool gzip) {
  return ansiToText(gzip ? gzipInflate(dati, downloadLimits().maxReplyBytes) : dati);
}

QString Unisci_CUT(const QString& cut, const QString& testo) { return cut + testo; }

bool E_Pagina_Errore(const QString& testo) {
  return testo.contains(QLatin1String("<font face"), Qt::CaseSensitive);
}

QStringList Sezioni_Risposta(const QString& testo) { return testo.split('#'); }

SezioneMancante::SezioneMancante(int indice)
    : std::out_of_range("reply section " + std::to_string(indice) + " missing"), indice_(indice) {}

QString Sezione(const QStringList& sezioni, int indice) {
  // A negative index is refused in the same way as one past the end.
  if (indice < 0 || indice >= sezioni.size()) throw SezioneMancante(indice);
  return sezioni[indice];
}

QString Testo_Dati_Pub(const QStringList& sezioni) {
  // A reply with fewer than 11 sections throws from one of these Sezione calls, so no partial text
  // is returned.
  return Sezione(sezioni, 7) + '#' + Sezione(sezioni, 8) + '#' + Sezione(sezioni, 9) + '#' +
         Sezione(sezioni, 10);
}

QString Testo_Palinsesti(const QStringList& sezioni) {
  return Sezione(sezioni, 6) + '#' + Sezione(sezioni, 7);
}

DateServer Leggi_Date_Server(const QString& decifrato) {
  // The appended "||" ensures the split gives at least two fields: "A|B" gives dates "A" and "B",
  // while "A" alone gives "A" and an empty schedules date.
  const QStringList campi = (decifrato + QStringLiteral("||")).split('|');
  return {campi.value(0), campi.value(1)};
}

bool Nuova_Versione(const QString& sezione0, const QString& versioneProgramma) {
  return sezione0.size() == 5 && sezione0.trimmed() != versioneProgramma.trimmed();
}

std::optional<bool> Gzip_Da_Versione(const QString& sezione2, bool gzipDaIni) {
  // The comparisons are exact: "si" or "SI " leave the setting unchanged.
  if (sezione2 == QLatin1String("SI")) return gzipDaIni;
  if (sezione2 == QLatin1String("NO")) return false;
  return std::nullopt;
}

QString Testo_Errore_Server() { return Get_Testo(454) + '\n' + Get_Testo(455); }

QString Testo_Risposta_Incompleta(bool palinsesti) {
  QString r1, r2, r3;
  if (palinsesti) {
    r1 = Get_Testo(2105);
    r2 = Get_Testo(2106);
    r3 = Get_Testo(2107);
  } else {
    // The data reply's box is in Italian whatever the interface language.
    r1 = QStringLiteral("Il download non \u00E8 stato completato correttamente, verificare :");
    r2 = QStringLiteral("1) la stabilit\u00E0 della propria connessione internet ");
    r3 = QStringLiteral("2) eventuali blocchi o interferenze causati da antivirus/firewall");
  }
  // This closing advice is in Italian for both kinds of reply, and it follows a blank line, as the
  // first line does.
  const QString r4 = QStringLiteral(
      "Se il problema persite provare a disattivare la 'compressione dati' cliccando sulla "
      "ruota dentata in alto a destra.");
  return r1 + QStringLiteral("\n\n") + r2 + '\n' + r3 + QStringLiteral("\n\n") + r4;
}
