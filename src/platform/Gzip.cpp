#include "platform/Gzip.h"

#include <zlib.h>

namespace {

// Runs the inflater step by step and hands each step's output to `take`; false when the output
// passed `maxOutput` (the work stops there).
template <class Take>
bool inflateSteps(const QByteArray& input, qsizetype maxOutput, Take&& take) {
  if (input.isEmpty()) return true;

  z_stream zs{};
  if (inflateInit2(&zs, 16 + MAX_WBITS) != Z_OK) return true;

  constexpr int kChunk = 65536;
  QByteArray chunk(kChunk, Qt::Uninitialized);
  zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(input.constData()));
  zs.avail_in = static_cast<uInt>(input.size());

  // Keep stepping while the inflater makes progress: stopping as soon as the input is used up
  // would lose whatever output was still held back for lack of room in the last step.
  qsizetype total = 0;
  bool within = true;
  for (;;) {
    zs.next_out = reinterpret_cast<Bytef*>(chunk.data());
    zs.avail_out = kChunk;
    const uInt inBefore = zs.avail_in;
    const int rc = inflate(&zs, Z_NO_FLUSH);
    if (rc != Z_OK && rc != Z_STREAM_END) break;  // this step's output is not used
    const int written = kChunk - static_cast<int>(zs.avail_out);
    total += written;
    if (total > maxOutput) {
      within = false;
      break;
    }
    take(chunk.constData(), written);
    if (rc == Z_STREAM_END) break;
    if (written == 0 && zs.avail_in == inBefore) break;  // truncated input: nothing more to get
  }
  inflateEnd(&zs);
  return within;
}

}  // namespace

QByteArray gzipInflate(const QByteArray& input, qsizetype maxOutput, bool* tooLarge) {
  QByteArray result;
  const bool within =
      inflateSteps(input, maxOutput, [&](const char* data, int n) { result.append(data, n); });
  if (tooLarge) *tooLarge = !within;
  if (!within) result.clear();
  return result;
}

qint64 gzipInflatedSize(const QByteArray& input, qsizetype maxOutput) {
  qint64 total = 0;
  const bool within = inflateSteps(input, maxOutput, [&](const char*, int n) { total += n; });
  return within ? total : -1;
}
