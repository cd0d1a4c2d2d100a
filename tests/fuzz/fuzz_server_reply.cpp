// A reply of the data server is read as it arrives: the CUT header joined in front, the error
// page recognised, the sections split at "#", the import sections picked out, and the server's
// dates read from the enciphered section 3. Whatever the bytes, none of it may crash, lose or
// invent text: the sections join back to the reply, a missing section is reported as missing.
#include "core/Cipher.h"
#include "core/Globals.h"
#include "platform/Ansi.h"
#include "update/data/Protocollo.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

// Last: its check() macro must not meet the names of the headers above.
#include "support/Invariant.h"

namespace {

// The dates text is "data|palinsesti" with anything after a second "|" ignored.
void checkDates(const QString& text) {
  const DateServer d = Leggi_Date_Server(text);
  check(!d.dati.contains('|') && !d.palinsesti.contains('|'));
  if (!text.contains('|')) {
    check(d.dati == text && d.palinsesti.isEmpty());
  } else {
    check(text.startsWith(d.dati + '|' + d.palinsesti));
    if (text.count('|') == 1) check(text == d.dati + '|' + d.palinsesti);
  }
}

// Picks sections [first, first+count) the way the imports get them, or reports a missing one.
template <typename Pick>
void checkPick(const QStringList& s, int first, int count, Pick pick) {
  const int last = first + count - 1;
  try {
    const QString joined = pick(s);
    check(s.size() > last);
    check(Sezioni_Risposta(joined) == s.mid(first, count));
  } catch (const SezioneMancante& e) {
    check(s.size() <= last);
    check(e.indice() >= std::max<int>(first, s.size()) && e.indice() <= last);
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  Imposta_Chiave("fuzzing-key-0123456789");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QByteArray all(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  // The CUT header's bytes, then a NUL, then the body.
  const qsizetype nul = all.indexOf('\0');
  const QByteArray cutBytes = nul < 0 ? QByteArray() : all.left(nul);
  const QByteArray body = nul < 0 ? all : all.mid(nul + 1);

  // One character per byte, and every byte comes back.
  const QString text = Testo_Risposta(body, false);
  check(text.size() == body.size() && textToAnsi(text) == body);
  (void)Testo_Risposta(body, true);  // a body that is not gzip where gzip was asked

  const QString cut = ansiToText(cutBytes);
  const QString reply = Unisci_CUT(cut, text);
  check(reply.size() == cut.size() + text.size() && reply.startsWith(cut) && reply.endsWith(text));

  // The marker is exact, and a header in front never hides it.
  const bool errorPage = E_Pagina_Errore(reply);
  check(errorPage == reply.contains(QLatin1String("<font face")));
  if (E_Pagina_Errore(text)) check(errorPage);

  const QStringList s = Sezioni_Risposta(reply);
  check(s.size() == reply.count('#') + 1);
  check(s.join('#') == reply);
  for (const QString& one : s) check(!one.contains('#'));
  for (int i = -1; i <= s.size() + 1; ++i) {
    try {
      const QString one = Sezione(s, i);
      check(i >= 0 && i < s.size() && one == s[i]);
    } catch (const SezioneMancante& e) {
      check((i < 0 || i >= s.size()) && e.indice() == i);
    }
  }
  checkPick(s, 7, 4, Testo_Dati_Pub);
  checkPick(s, 6, 2, Testo_Palinsesti);

  // Section 0 of a version reply, section 2 its gzip switch.
  if (Nuova_Versione(s[0], Versione_Programma)) check(s[0].size() == 5);
  if (s.size() > 2) {
    const auto g = Gzip_Da_Versione(s[2], true);
    check(g.has_value() == (s[2] == QLatin1String("SI") || s[2] == QLatin1String("NO")));
  }

  checkDates(reply);
  if (s.size() > 3) checkDates(Decripta_Stringa(s[3]));
  return 0;
}
