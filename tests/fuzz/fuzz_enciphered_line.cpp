// Enciphered lines come from files and from the server: any text must decipher to some text
// or to "" without a crash, and whatever comes out must survive a round trip.
#include "core/Cipher.h"
#include "platform/Codepage.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  Imposta_Chiave("fuzzing-key-0123456789");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QString line =
      fromWindows1252(QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
  const QString text = Decripta_Stringa(line);
  if (Decripta_Stringa(Cripta_Stringa(text)) != text) std::abort();
  return 0;
}
