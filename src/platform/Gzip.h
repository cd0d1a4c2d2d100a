// Inflating a gzip stream (RFC 1952) as the server sends it when asked for compression.
#pragma once

#include <QByteArray>

// Inflates one gzip stream in output steps of 65536 bytes until the stream ends. A step that
// fails (not gzip, corrupt data) ends the work quietly: the result holds what the earlier steps
// produced, so a plain body gives an empty result. Input that stops before the stream's end
// gives everything that could be inflated from it.
//
// A few kilobytes of deflate can stand for gigabytes, so the output is bounded: a stream that
// would give more than `maxOutput` bytes gives an empty result and sets *tooLarge (never a
// part of it, which a caller could mistake for the whole).
QByteArray gzipInflate(const QByteArray& input, qsizetype maxOutput, bool* tooLarge = nullptr);

// What gzipInflate would give, counted without keeping it: its size, or -1 when that would be
// more than `maxOutput`.
qint64 gzipInflatedSize(const QByteArray& input, qsizetype maxOutput);
