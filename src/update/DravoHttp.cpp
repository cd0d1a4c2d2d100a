#include "update/DravoHttp.h"

#include "core/Globals.h"
#include "core/Settings.h"
#include "core/Texts.h"
#include "platform/Ansi.h"
#include "platform/Gzip.h"
#include "platform/HttpTransport.h"
#include "platform/widgets/MsgBox.h"

namespace {

QByteArray cutAtNul(const QByteArray& block) {
  const qsizetype nul = block.indexOf('\0');
  return nul < 0 ? block : block.left(nul);
}

}  // namespace

DravoHttp::DravoHttp(QObject* parent) : QObject(parent) {}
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
  if (Metodo.isEmpty()) Metodo = QStringLiteral("POST");
  const bool silenzioso = ConnTimeout > 0;

  HttpTransport req;
  req.setTimeouts(60000, ConnTimeout > 0 ? ConnTimeout : 20000, 60000, 60000);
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
      avanza(totaleAtteso_, totaleAtteso_);
      emit DatiRicevuti(req.responseBody());
    } else {
      datiRicevuti_ = ansiToText(raccolto_);
      emit DatiRicevuti(raccolto_);
    }
  };

  const bool ok = Metodo != QLatin1String("GET") ? req.send(textToAnsi(Dati)) : req.send();
  if (ok) return;

  datiRicevuti_ = QStringLiteral("ERRORE");
  if (silenzioso) return;
  // A failed send ends the request whatever the answer: there is no retry.
  const HttpTransport::Error& e = req.error();
  MsgBox(Get_Testo(658) + QStringLiteral("\n\n") + Get_Testo(403) + QString::number(e.number) +
             QStringLiteral("\n") + e.description + QStringLiteral("\n\n") + Get_Testo(659),
         MsgButtons::YesNo, MsgIcon::Exclamation, Titolo_Programma);
}

QString Converti_Byte_Testo(const QByteArray& bytes) { return ansiToText(cutAtNul(bytes)); }

QString Decomprimi_Gzip(const QByteArray& dati) { return ansiToText(gzipInflate(dati)); }
