// Compressed replies come from the network: the inflater must give back exactly what was
// compressed, a cut stream must give a beginning of it, and any other bytes must give at most
// what deflate can expand them to and never more than the bound it is given (a stream that
// would pass it gives nothing and says so), without a crash.
#include "platform/Gzip.h"

#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace {

QByteArray gzip(const QByteArray& in, int level, int strategy) {
  z_stream zs{};
  if (deflateInit2(&zs, level, Z_DEFLATED, 16 + MAX_WBITS, 8, strategy) != Z_OK) std::abort();
  QByteArray out(static_cast<qsizetype>(deflateBound(&zs, in.size())) + 64, Qt::Uninitialized);
  zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.constData()));
  zs.avail_in = static_cast<uInt>(in.size());
  zs.next_out = reinterpret_cast<Bytef*>(out.data());
  zs.avail_out = static_cast<uInt>(out.size());
  if (deflate(&zs, Z_FINISH) != Z_STREAM_END) std::abort();
  out.resize(static_cast<qsizetype>(zs.total_out));
  deflateEnd(&zs);
  return out;
}

// Deflate turns at most 258 bytes into about two bits: no stream expands more than 1032 times.
constexpr qsizetype kMaxRatio = 1032;
// The bound of the raw case: small enough that a bomb in the corpus meets it at once.
constexpr qsizetype kBound = 1 << 20;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const uint8_t mode = data[0];
  const QByteArray rest(reinterpret_cast<const char*>(data + 1), static_cast<qsizetype>(size - 1));

  // Anything at all: no crash, never more than deflate could have made of it nor than the
  // bound, nothing at all when the bound was passed, and the count agrees with the inflating.
  bool tooLarge = false;
  const QByteArray raw = gzipInflate(rest, kBound, &tooLarge);
  if (raw.size() > kMaxRatio * rest.size()) std::abort();
  if (raw.size() > kBound) std::abort();
  if (tooLarge && !raw.isEmpty()) std::abort();
  if (gzipInflatedSize(rest, kBound) != (tooLarge ? -1 : raw.size())) std::abort();

  // The rest as a body the server compressed: inflating gives it back, and a stream cut
  // anywhere gives a beginning of it. A body repeated many times makes long outputs that
  // cross the inflater's output steps.
  QByteArray body = rest;
  if ((mode & 0x80) && !rest.isEmpty()) {
    constexpr qsizetype kMaxBody = 300 * 1024;  // several output steps, still quick to deflate
    body = rest.repeated(std::min<qsizetype>(1 + (mode & 0x3f) * 64, kMaxBody / rest.size() + 1));
  }
  static const int strategies[] = {Z_DEFAULT_STRATEGY, Z_FILTERED, Z_HUFFMAN_ONLY, Z_RLE, Z_FIXED};
  const QByteArray packed = gzip(body, (mode & 0x0f) % 10, strategies[(mode >> 4) % 5]);
  if (gzipInflate(packed, kBound) != body) std::abort();
  // A bound of exactly the body's size still gives it whole; one byte less gives nothing.
  if (gzipInflate(packed, body.size()) != body) std::abort();
  if (!body.isEmpty()) {
    tooLarge = false;
    if (!gzipInflate(packed, body.size() - 1, &tooLarge).isEmpty() || !tooLarge) std::abort();
  }
  const qsizetype cut = packed.isEmpty() ? 0 : static_cast<qsizetype>(mode) * 131 % packed.size();
  const QByteArray partial = gzipInflate(packed.left(cut), kBound);
  if (!body.startsWith(partial)) std::abort();
  // Whatever follows the end of the stream is not read.
  if (gzipInflate(packed + rest, kBound) != body) std::abort();
  return 0;
}
