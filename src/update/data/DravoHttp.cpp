#include "update/data/DravoHttp.h"

#include "core/Globals.h"
#include "core/Settings.h"
#include "core/Texts.h"
#include "platform/Ansi.h"
#include "platform/Gzip.h"
#include "platform/HttpTransport.h"

#include <algorithm>

namespace {

DownloadLimits& limits() {
  static DownloadLimits l;
  return l;
}

// "32 MB", or the kilobytes for a limit below one megabyte.
QString testoLimite(qint64 bytes) {
  if (bytes >= (qint64(1) << 20)) return QString::number(bytes >> 20) + QStringLiteral(" MB");
  return QString::number((bytes + 1023) >> 10) + QStringLiteral(" KB");
}

QByteArray cutAtNul(const QByteArray& block) {
  const qsizetype nul = block.indexOf('\0');
  return nul < 0 ? block : block.left(nul);
}

}  // namespace

const DownloadLimits& downloadLimits() { return limits(); }
void setDownloadLimits(const DownloadLimits& l) { limits() = l; }

DravoHttp::DravoHttp(DownloadHost& host, QObject* parent) : QObject(parent), host_(host) {}
DravoHttp::~DravoHttp() = default;

void DravoHttp::avanza(long max, long valore) {
  if (visualPbar_ && pbar_) pbar_->Avanzamento(max, valore);
}

void DravoHttp::ScaricaDati(const QString& Indirizzo, IAvanzamento* pbar, const QString& Dati,
                            bool VisualPbar, QString Metodo, int ConnTimeout) {
  pbar_ = pbar;
  visualPbar_ = VisualPbar;
  datiRicevuti_.clear();
  raccolto_.clear();
  stoppedByUser_ = false;
  if (Metodo.isEmpty()) Metodo = QStringLiteral("POST");
  const bool silenzioso = ConnTimeout > 0;
  const DownloadLimits& lim = downloadLimits();

  HttpTransport req;
  req.setTimeouts(60000, ConnTimeout > 0 ? ConnTimeout : 20000, 60000, 60000);
  // Neither a trickle nor silence holds the caller for long, nor an endless reply for ever,
  // nor does any reply grow past the limit in memory.
  req.setMinimumSpeed(lim.minimumBytesPerSecond, lim.slowSeconds);
  qint64 totale = lim.requestMs;
  if (!deadline_.isForever()) totale = std::clamp<qint64>(deadline_.remainingTime(), 1, totale);
  req.setTotalTimeout(static_cast<int>(totale));
  req.setMaxReplySize(lim.maxReplyBytes);
  req.open(Metodo, Indirizzo);
  if (Metodo != QLatin1String("GET"))
    req.setRequestHeader("Content-Type", "application/x-www-form-urlencoded");
  if (attivaGzip_) req.setRequestHeader("Accept-Encoding", "gzip, deflate");

  // The proxy key is read afresh at every call: "1|host:port" goes through that proxy,
  // anything else connects directly.
  const QString proxy =
      Leggi_Ini(File_Ini(), QStringLiteral("netcfg"), QStringLiteral("proxy"), QString()) +
      QStringLiteral("     ");
  if (proxy.startsWith('1'))
    req.setProxy(proxy.section('|', 1, 1).trimmed());
  else
    req.setProxyDirect();

  const bool gzip = attivaGzip_;
  bool gonfiaTroppo = false;  // a compressed body that would inflate past the limit
  req.onResponseStart = [&](int status, const QString&) {
    if (status != 200) return;  // an error reply still arrives, with nothing reset
    conteggio_ = 0;
    if (gzip) {
      totaleAtteso_ = 200;
    } else {
      totaleAtteso_ = req.responseHeader(QStringLiteral("Content-Length")).toLong();
    }
    // Only a header written "CUT" counts (a "Cut" header does not). Its bytes are in the
    // server's code page like the body it is joined to (the transport hands them over as
    // Latin-1, one character per byte).
    if (req.allResponseHeaders().contains(QLatin1String("CUT:")) &&
        req.hasResponseHeader(QStringLiteral("CUT")))
      CUT = ansiToText(req.responseHeader(QStringLiteral("CUT")).toLatin1());
    if (!gzip) raccolto_.clear();
  };
  req.onDataAvailable = [&](const QByteArray& block) {
    if (gzip) {
      conteggio_ += 1;
      avanza(totaleAtteso_, conteggio_);
    } else {
      conteggio_ += static_cast<long>(block.size());
      avanza(totaleAtteso_, conteggio_);
      raccolto_ += cutAtNul(block);
    }
  };
  req.onResponseFinished = [&] {
    if (gzip) {
      // Counted before the host sees it: a few kilobytes may stand for gigabytes of text.
      if (gzipInflatedSize(req.responseBody(), lim.maxReplyBytes) < 0) {
        gonfiaTroppo = true;
        return;
      }
      avanza(totaleAtteso_, totaleAtteso_);
      emit DatiRicevuti(req.responseBody());
    } else {
      datiRicevuti_ = ansiToText(raccolto_);
      emit DatiRicevuti(raccolto_);
    }
  };

  const bool ok = Metodo != QLatin1String("GET") ? req.send(textToAnsi(Dati)) : req.send();
  if (ok && !gonfiaTroppo) return;

  datiRicevuti_ = QStringLiteral("ERRORE");
  if (silenzioso) return;
  // A failed send ends the request whatever the answer: there is no retry. The answer tells
  // the caller whether its operation goes on.
  const HttpTransport::Error& e = req.error();
  QString messaggio;
  if (gonfiaTroppo || e.number == HttpTransport::kReplyTooLarge) {
    // Nothing of the reply reached the host, so nothing stored has changed.
    messaggio = Get_Testo(3160).arg(testoLimite(lim.maxReplyBytes)) + QStringLiteral("\n\n") +
                Get_Testo(659);
  } else {
    const QString descrizione = e.number == HttpTransport::kTimedOut
                                    ? Get_Testo(3161) + QStringLiteral("\n") + e.description
                                    : e.description;
    messaggio = Get_Testo(658) + QStringLiteral("\n\n") + Get_Testo(403) +
                QString::number(e.number) + QStringLiteral("\n") + descrizione +
                QStringLiteral("\n\n") + Get_Testo(659);
  }
  stoppedByUser_ = !host_.continueAfterFailure(messaggio);
}

QString Converti_Byte_Testo(const QByteArray& bytes) { return ansiToText(cutAtNul(bytes)); }

QString Decomprimi_Gzip(const QByteArray& dati) {
  return ansiToText(gzipInflate(dati, downloadLimits().maxReplyBytes));
}
