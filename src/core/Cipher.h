// The enciphered text line: one text, in Windows-1252, padded to whole 8-byte blocks
// (PKCS#5), enciphered with Blowfish in ECB mode under the program's key and written as one
// line of Base64. The server writes and reads the same lines, so every byte is fixed.
//
// The key is set once with Imposta_Chiave; a line enciphered or deciphered before that keys
// the cipher from the cipherkey setting (Testo_Chiave_Cifratura).
#pragma once

#include <QByteArray>
#include <QString>

// Keys the cipher with 1 to 56 bytes; false (and the key left as it was) otherwise.
bool Imposta_Chiave(const QByteArray& chiave);
// The enciphered line of `testo`; characters outside Windows-1252 go in as "?".
QString Cripta_Stringa(const QString& testo);
// The text of an enciphered line. Characters outside the Base64 alphabet (blanks, line breaks)
// are skipped; a line that yields no whole block gives "", and so does any failure.
QString Decripta_Stringa(const QString& riga);

// The steps, for the few callers and tests that need them one by one.
QByteArray Cifra_Byte(const QByteArray& bytes);     // pad, then encipher every block
QByteArray Decifra_Byte(const QByteArray& bytes);   // decipher whole blocks, then unpad
void Cifra_Blocco(unsigned char block[8]);          // one block, in place
void Decifra_Blocco(unsigned char block[8]);
QString Codifica_Base64(const QByteArray& bytes);
QByteArray Decodifica_Base64(const QString& text);
