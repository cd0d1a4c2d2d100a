// Makes gzip streams for the tests (the program itself only inflates).
#pragma once

#include <QByteArray>
#include <QRandomGenerator>

#include <zlib.h>

namespace testgzip {

inline QByteArray compress(const QByteArray& in) {
  z_stream zs{};
  deflateInit2(&zs, Z_BEST_COMPRESSION, Z_DEFLATED, 16 + MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
  QByteArray out(static_cast<qsizetype>(deflateBound(&zs, in.size())) + 64, Qt::Uninitialized);
  zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.constData()));
  zs.avail_in = static_cast<uInt>(in.size());
  zs.next_out = reinterpret_cast<Bytef*>(out.data());
  zs.avail_out = static_cast<uInt>(out.size());
  deflate(&zs, Z_FINISH);
  out.resize(static_cast<qsizetype>(zs.total_out));
  deflateEnd(&zs);
  return out;
}

// Text-like bytes that do not compress to nothing: words chosen at random from a fixed seed.
inline QByteArray sampleText(int size, quint32 seed = 7) {
  static const char* words[] = {"Milan", "Inter", "(1,'ITA','Serie A',", "2.35", "|", "#",
                                "NULL", "'O''Neil'", "\xE8", "\x80", "x"};
  QRandomGenerator rng(seed);
  QByteArray out;
  while (out.size() < size) out.append(words[rng.bounded(11)]);
  out.resize(size);
  return out;
}

}  // namespace testgzip
