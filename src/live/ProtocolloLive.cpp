/*
 * Builds the live request and reads the reply by splitting it at "[[" and taking pieces by
 * position. The error page is checked first, then "NO" in piece 1, then a payload in piece 4.
 */
#include "live/ProtocolloLive.h"

#include <QRegularExpression>

Richiesta Richiesta_Live(const QString& base, const QString& rx, const QString& dataLive, int lingua) {
  QString radice = base.trimmed();
  while (radice.endsWith(QLatin1Char('/'))) radice.chop(1);
  Richiesta r;
  r.indirizzo = radice + Cartella_Script + Script_Live + QStringLiteral("?rx=") + rx;
  r.corpo = QStringLiteral("&d=") + dataLive + QStringLiteral("&live=NO&modo=0&rx=") + rx +
            QStringLiteral("&lng=") + QString::number(lingua);
  return r;
}

std::optional<int> Secondi_Attesa(const QString& testo) {
  // The pattern covers the whole trimmed text and allows at most nine digits, so `toInt` fits.
  static const QRegularExpression intero(QStringLiteral("^[+-]?[0-9]{1,9}$"));
  const QString t = testo.trimmed();
  if (!intero.match(t).hasMatch()) return std::nullopt;
  return t.toInt();
}

RispostaLive Leggi_Risposta_Live(const QString& testo) {
  RispostaLive r;
  if (E_Pagina_Errore(testo)) {
    r.tipo = RispostaLive::Tipo::PaginaErrore;
    return r;
  }
  // Piece 0, before the first "[[", is never read: "x[[OK[[y[[30[[rows" gives 30 seconds and the
  // payload "rows".
  const QStringList parti = testo.split(QStringLiteral("[["));
  if (parti.value(1) == QLatin1String("NO")) {
    r.tipo = RispostaLive::Tipo::No;
    r.messaggio = parti.value(2);
    return r;
  }
  if (parti.size() < 5) return r;  // no payload piece: nothing is stored, nothing deleted
  r.tipo = RispostaLive::Tipo::Dati;
  r.secondi = Secondi_Attesa(parti.at(3));
  r.payload = parti.at(4);
  return r;
}
