#include "filters/FileFiltro.h"

#include "core/Cipher.h"

#include <QStringList>

QByteArray Testo_File_Filtro(const std::vector<Condizione>& condizioni) {
  QByteArray out(kIntestazioneFiltro);
  for (const Condizione& c : condizioni) {
    out += Cripta_Stringa(Dati_Filtro({c})).toLatin1();
    out += "\r\n";
  }
  out += "\r\n";
  return out;
}

LetturaFiltro Leggi_File_Filtro(const QByteArray& contenuto) {
  LetturaFiltro out;
  if (contenuto.size() > kMaxFileFiltro) return out;
  // Lines end at CR LF, CR or LF; nothing follows the last line break.
  QByteArray t = contenuto;
  t.replace("\r\n", "\n");
  t.replace('\r', '\n');
  QList<QByteArray> righe = t.split('\n');
  if (righe.size() > 1 && righe.last().isEmpty()) righe.removeLast();
  const QByteArray prima = righe.value(0);
  if (prima.size() < 20 || !prima.startsWith("VMTESKF") || prima.mid(10, 2) != "EN") return out;
  const QByteArray cifre = prima.mid(7, 3);
  bool numero = true;
  for (char c : cifre) numero = numero && c >= '0' && c <= '9';
  if (numero && cifre.toInt() <= 110) return out;
  righe[0] = prima.mid(12);
  int decifrati = 0;
  for (const QByteArray& r : righe) {
    const QString testo = Decripta_Stringa(QString::fromLatin1(r));
    if (!testo.isEmpty()) ++decifrati;
    out.testo += testo;
  }
  // A file none of whose records deciphers holds no filter (and must not open one by its name).
  if (decifrati == 0) return {LetturaFiltro::Esito::NonValido, QString()};
  out.testo.remove(QStringLiteral("\r\n"));
  out.esito = numero ? LetturaFiltro::Esito::Ok : LetturaFiltro::Esito::VersioneNonNumero;
  return out;
}
