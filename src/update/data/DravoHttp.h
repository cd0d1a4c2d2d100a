// The download control every window that talks to the server holds: one synchronous request
// per ScaricaDati, the reply handed to the host through DatiRicevuti before the call returns,
// a progress bar moved on the way, the reply header "CUT" kept for the host. A failure is put
// to the window the control works for through DownloadHost; the control shows nothing itself.
#pragma once

#include "update/data/Avanzamento.h"

#include <QByteArray>
#include <QDeadlineTimer>
#include <QObject>
#include <QString>

class HttpTransport;

// How long a download may take and how large its reply may be; the README's "Downloads"
// section gives the reasons for each value.
struct DownloadLimits {
  // A transfer slower than this many bytes a second, over `slowSeconds` in a row, is given up
  // (a server that sends nothing while composing its reply counts as slow).
  int minimumBytesPerSecond = 1024;
  int slowSeconds = 15;
  // One request, connecting included.
  int requestMs = 300000;
  // The splash window's whole automatic update at start: latest dates, data and schedules.
  int updateAtStartMs = 90000;
  // A reply body, and the text a compressed body inflates to.
  qint64 maxReplyBytes = qint64(32) << 20;
};
const DownloadLimits& downloadLimits();
// Tests make the limits small; the program keeps the defaults.
void setDownloadLimits(const DownloadLimits& limits);

// What a download asks of the window it works for.
class DownloadHost {
 public:
  virtual ~DownloadHost() = default;
  // A request that is not silent failed; `message` says why and asks whether to go on (the
  // windows show it with the warning icon, Yes and No). True (Yes) lets the operation the
  // request belongs to go on; false (No) stops it. Asked before ScaricaDati returns.
  virtual bool continueAfterFailure(const QString& message) = 0;
};

class DravoHttp : public QObject {
  Q_OBJECT

 public:
  explicit DravoHttp(DownloadHost& host, QObject* parent = nullptr);
  ~DravoHttp() override;

  // Sends one request and returns once the reply has been handed over (or the request failed).
  // Metodo empty means "POST"; ConnTimeout 0 or less means 20000 ms, and a value above 0 also
  // makes every network failure silent. Without it a failure is put to the host.
  void ScaricaDati(const QString& Indirizzo, IAvanzamento* pbar, const QString& Dati,
                   bool VisualPbar = true, QString Metodo = QString(), int ConnTimeout = 0);

  // The finished uncompressed reply, "ERRORE" after a failed request, empty while a call runs
  // and after a compressed reply.
  QString Dati_Ricevuti() const { return datiRicevuti_; }

  bool AttivaGzip() const { return attivaGzip_; }
  void setAttivaGzip(bool on) { attivaGzip_ = on; }

  // Value of the reply header "CUT" of the last reply that carried one; kept between calls.
  QString CUT;

  // Requests of this control give up at this moment at the latest (on top of the limit of one
  // request); never, unless set.
  void setDeadline(QDeadlineTimer deadline) { deadline_ = deadline; }
  // True when the last call failed and the host answered No: the operation the call belonged
  // to stops there.
  bool stoppedByUser() const { return stoppedByUser_; }

 signals:
  // The reply body whatever the HTTP status. With AttivaGzip off: the reply's bytes in the
  // server's code page, each received block cut at its first NUL byte (Converti_Byte_Testo
  // turns them into text). With AttivaGzip on: the raw body, ready for Decomprimi_Gzip.
  void DatiRicevuti(const QByteArray& Dati);

 private:
  DownloadHost& host_;
  IAvanzamento* pbar_ = nullptr;
  bool visualPbar_ = true;
  bool attivaGzip_ = false;
  long totaleAtteso_ = 0;
  long conteggio_ = 0;
  QByteArray raccolto_;
  QString datiRicevuti_;
  QDeadlineTimer deadline_{QDeadlineTimer::Forever};
  bool stoppedByUser_ = false;

  void avanza(long max, long valore);
};

// Received bytes to text in the server's code page, cut before the first NUL.
QString Converti_Byte_Testo(const QByteArray& bytes);
// Inflates a gzip body into text; an empty text when it is not gzip or would inflate beyond
// the reply limit, the part inflated before the failure when it is corrupt.
QString Decomprimi_Gzip(const QByteArray& dati);
