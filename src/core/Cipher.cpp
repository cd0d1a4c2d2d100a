/*
 * Enciphers and deciphers text lines with a single process-wide Blowfish handle from libgcrypt.
 * state() opens the handle once, Imposta_Chiave keys it, and keyedHandle keys it from the settings
 * the first time a block or byte routine needs it. Cripta_Stringa converts to Windows-1252, pads
 * and enciphers, then writes Base64; Decripta_Stringa runs the same steps backwards. If the handle
 * failed to open or no key could be set, each routine returns an empty result or leaves the block
 * unchanged.
 */
#include "core/Cipher.h"

#include "core/Settings.h"
#include "platform/Codepage.h"

#include <gcrypt.h>

namespace {

struct CipherState {
  gcry_cipher_hd_t handle = nullptr;
  bool keyed = false;
};

CipherState& state() {
  // The lambda runs once, on the first call, and its result lasts for the whole run; the language
  // makes that first initialisation happen on one thread only.
  static CipherState s = [] {
    // Another part of the program may have set the library up already.
    if (!gcry_control(GCRYCTL_INITIALIZATION_FINISHED_P)) {
      gcry_check_version(GCRYPT_VERSION);
      gcry_control(GCRYCTL_DISABLE_SECMEM, 0);
      gcry_control(GCRYCTL_INITIALIZATION_FINISHED, 0);
    }
    CipherState st;
    // On failure the handle stays null, so Imposta_Chiave refuses every key and every routine that
    // needs keyedHandle yields nothing.
    if (gcry_cipher_open(&st.handle, GCRY_CIPHER_BLOWFISH, GCRY_CIPHER_MODE_ECB, 0) != 0) {
      st.handle = nullptr;
    } else {
      // Blowfish knows no weak keys; every key of 1 to 56 bytes must serve.
      gcry_cipher_ctl(st.handle, GCRYCTL_SET_ALLOW_WEAK_KEY, nullptr, 1);
    }
    return st;
  }();
  return s;
}

// The keyed cipher, keyed from the settings when nobody has keyed it yet.
gcry_cipher_hd_t keyedHandle() {
  CipherState& s = state();
  // If the settings key is empty or longer than 56 bytes, `keyed` stays false and keying is tried
  // again on the next call.
  if (!s.keyed) Imposta_Chiave(toWindows1252(Testo_Chiave_Cifratura()));
  return s.keyed ? s.handle : nullptr;
}

int base64Value(char16_t c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+') return 62;
  if (c == '/') return 63;
  // '=' counts as zero so a padded final group still builds a full 24-bit word; Decodifica_Base64
  // then drops the padded bytes through its keep count.
  if (c == '=') return 0;
  return -1;
}

}  // namespace

bool Imposta_Chiave(const QByteArray& chiave) {
  if (chiave.isEmpty() || chiave.size() > 56) return false;
  CipherState& s = state();
  if (!s.handle) return false;
  const gcry_error_t err = gcry_cipher_setkey(s.handle, chiave.constData(), chiave.size());
  // A weak-key report still leaves the key in place, so it counts as success.
  if (err != 0 && gcry_err_code(err) != GPG_ERR_WEAK_KEY) return false;
  s.keyed = true;
  return true;
}

void Cifra_Blocco(unsigned char block[8]) {
  if (gcry_cipher_hd_t h = keyedHandle()) gcry_cipher_encrypt(h, block, 8, nullptr, 0);
}

void Decifra_Blocco(unsigned char block[8]) {
  if (gcry_cipher_hd_t h = keyedHandle()) gcry_cipher_decrypt(h, block, 8, nullptr, 0);
}

QByteArray Cifra_Byte(const QByteArray& bytes) {
  gcry_cipher_hd_t h = keyedHandle();
  if (!h) return QByteArray();
  // Example: 5 bytes give pad 3, so one 8-byte block ends in three 0x03 bytes; 16 bytes give pad
  // 8, so 24 bytes are enciphered.
  const int pad = 8 - static_cast<int>(bytes.size() % 8);  // 1..8, a whole block when even
  QByteArray data = bytes;
  data.append(pad, static_cast<char>(pad));
  if (gcry_cipher_encrypt(h, data.data(), data.size(), nullptr, 0) != 0) return QByteArray();
  return data;
}

QByteArray Decifra_Byte(const QByteArray& bytes) {
  gcry_cipher_hd_t h = keyedHandle();
  if (!h) return QByteArray();
  // Example: 20 input bytes are cut to 16, and only those two blocks are deciphered.
  QByteArray data = bytes.left(bytes.size() - bytes.size() % 8);  // whole blocks only
  if (data.isEmpty()) return data;
  if (gcry_cipher_decrypt(h, data.data(), data.size(), nullptr, 0) != 0) return QByteArray();
  // Only the last byte is looked at; the other padding bytes are not checked.
  const int v = static_cast<unsigned char>(data.back());
  // A last byte of 0 or above 8 leaves the data as it is.
  if (v >= 1 && v <= 8) data.chop(v);
  return data;
}

QString Codifica_Base64(const QByteArray& bytes) {
  return QString::fromLatin1(bytes.toBase64(QByteArray::Base64Encoding));
}

QByteArray Decodifica_Base64(const QString& text) {
  QByteArray out;
  // The check counts raw characters, including blanks that the loop later skips.
  if (text.size() < 4) return out;
  QString group;
  for (QChar c : text) {
    if (base64Value(c.unicode()) < 0) continue;  // blanks, line breaks, anything else
    group += c;
    if (group.size() < 4) continue;
    const quint32 word = (quint32(base64Value(group[0].unicode())) << 18) |
                         (quint32(base64Value(group[1].unicode())) << 12) |
                         (quint32(base64Value(group[2].unicode())) << 6) |
                         quint32(base64Value(group[3].unicode()));
    int keep = 3;
    // A group such as "xx==" keeps one byte and "xxx=" keeps two.
    if (group[3] == QLatin1Char('=')) --keep;
    if (group[2] == QLatin1Char('=')) --keep;
    const char bytes[3] = {char(word >> 16), char(word >> 8), char(word)};
    out.append(bytes, keep);
    group.clear();
  }
  return out;  // characters after the last full group are dropped
}

QString Cripta_Stringa(const QString& testo) {
  return Codifica_Base64(Cifra_Byte(toWindows1252(testo)));
}

QString Decripta_Stringa(const QString& riga) {
  const QByteArray bytes = Decifra_Byte(Decodifica_Base64(riga));
  // Every failure gives empty bytes, so it cannot be told apart from an enciphered empty text.
  return bytes.isEmpty() ? QString() : fromWindows1252(bytes);
}
