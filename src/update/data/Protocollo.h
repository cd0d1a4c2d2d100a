// The update protocol with the data server: the requests the update and splash windows send
// (address, body and how the transport is called) and the reading of their replies. Pure
// functions: callers pass the values (server base, client id, language, rx…) they hold.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>
#include <stdexcept>

// Script folder and scripts on the server.
inline const QString Cartella_Script = QStringLiteral("/velmorandixtesk/");
inline const QString Script_Versione = QStringLiteral("checksoft231.asp");
inline const QString Script_UltimeDate = QStringLiteral("last_mod231.asp");
inline const QString Pagina_Installatore = QStringLiteral("/downloadvelmorandixtesk.asp");
inline const QString Script_Live = QStringLiteral("downloadlive_207.asp");

// One request as the sender hands it to DravoHttp::ScaricaDati.
struct Richiesta {
  QString indirizzo;     // full address: base, path and query
  QString corpo;         // body, sent as written
  QString metodo;        // empty: POST
  int connTimeout = 0;   // 0: the transport's default, and network errors are shown
  bool visualPbar = true;
};

// Which window sends a data or schedules download: the update window's bodies carry "md"
// (and "im=ttt" when that switch is on), the splash window's do not.
enum class Mittente { FormUpdate, Splash };

// The rx value: the date-and-time text with every ".", ":", "/" and blank removed, trimmed.
QString Valore_Rx(const QString& dataOraTesto);
// The same for now, written in the program's date and time format.
QString Valore_Rx();

// `base` is the server's scheme and host ("http://127.0.0.1:8631"); a trailing "/" is dropped.
Richiesta Richiesta_Versione(const QString& base, const QString& idClient,
                             const QString& versioneCifrata, int lingua);
Richiesta Richiesta_UltimeDate(const QString& base, const QString& rx, int lingua);
Richiesta Richiesta_DATI(const QString& base, const QString& paginaDownload,
                         const QString& idClient, const QString& rx, int lingua, Mittente da,
                         bool ttt);
Richiesta Richiesta_PALI(const QString& base, const QString& paginaDownload,
                         const QString& idClient, const QString& rx, int lingua, Mittente da,
                         bool ttt);
Richiesta Richiesta_ElencoPalinsesti(const QString& base, const QString& paginaDownload,
                                     const QString& idClient, int lingua, bool ttt);
Richiesta Richiesta_Installatore(const QString& base);
// The bet slip's one-off live check: "?idr=" and the time as written, "modo=8".
Richiesta Richiesta_Live_Schedina(const QString& base, const QString& idClient,
                                  const QString& oraTesto, const QString& dataLive, int lingua);

// Reading a reply.

// The reply body as text: inflated when gzip was asked (an empty text when it would inflate
// past the reply limit of downloadLimits()), otherwise the server's code page.
QString Testo_Risposta(const QByteArray& dati, bool gzip);
// The "CUT" header value goes in front of a data or schedules reply before anything is read.
QString Unisci_CUT(const QString& cut, const QString& testo);
// The server's error page, recognised by its marker (exact case).
bool E_Pagina_Errore(const QString& testo);
QStringList Sezioni_Risposta(const QString& testo);  // split at "#"

// A section the reply lacks: the short-reply case of the data and schedules replies.
class SezioneMancante : public std::out_of_range {
 public:
  explicit SezioneMancante(int indice);
  int indice() const { return indice_; }

 private:
  int indice_;
};
QString Sezione(const QStringList& sezioni, int indice);  // raises SezioneMancante

// Sections 7 to 10 of a data reply joined with "#", for Importa_Dati_Pub.
QString Testo_Dati_Pub(const QStringList& sezioni);
// Sections 6 and 7 of a schedules reply joined with "#", for Importa_Palinsesti.
QString Testo_Palinsesti(const QStringList& sezioni);

// The server's newest data and schedules dates, from the deciphered Date_Server text.
struct DateServer {
  QString dati;
  QString palinsesti;
};
DateServer Leggi_Date_Server(const QString& decifrato);

// The text the windows show for an error page (texts 454 and 455).
QString Testo_Errore_Server();
// The text the windows show for a short reply: the data reply's fixed lines, or texts 2105 to
// 2107 for the schedules reply, then the advice on compression.
QString Testo_Risposta_Incompleta(bool palinsesti);

// A new version is on offer when section 0 is exactly five characters and, trimmed, differs
// from the program's version trimmed (older counts too).
bool Nuova_Versione(const QString& sezione0, const QString& versioneProgramma);

// The gzip switch of a version reply: "SI" gives the user's setting, "NO" off, anything else
// leaves Gzip_Attivo as it is (nullopt).
std::optional<bool> Gzip_Da_Versione(const QString& sezione2, bool gzipDaIni);
