#include "platform/Gzip.h"

#include <zlib.h>

QByteArray gzipInflate(const QByteArray& input) {
  QByteArray result;
  if (input.isEmpty()) return result;

  z_stream zs{};
  if (inflateInit2(&zs, 16 + MAX_WBITS) != Z_OK) return result;

  constexpr int kChunk = 65536;
  QByteArray chunk(kChunk, Qt::Uninitialized);
  zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(input.constData()));
  zs.avail_in = static_cast<uInt>(input.size());

  // Keep stepping while the inflater makes progress: stopping as soon as the input is used up
  // would lose whatever output was still held back for lack of room in the last step.
  for (;;) {
    zs.next_out = reinterpret_cast<Bytef*>(chunk.data());
    zs.avail_out = kChunk;
    const uInt inBefore = zs.avail_in;
    const int rc = inflate(&zs, Z_NO_FLUSH);
    if (rc != Z_OK && rc != Z_STREAM_END) break;  // this step's output is not used
    const int written = kChunk - static_cast<int>(zs.avail_out);
    result.append(chunk.constData(), written);
    if (rc == Z_STREAM_END) break;
    if (written == 0 && zs.avail_in == inBefore) break;  // truncated input: nothing more to get
  }
  inflateEnd(&zs);
  return result;
}
