// Inflating a gzip stream (RFC 1952) as the server sends it when asked for compression.
#pragma once

#include <QByteArray>

// Inflates one gzip stream in output steps of 65536 bytes until the stream ends. A step that
// fails (not gzip, corrupt data) ends the work quietly: the result holds what the earlier steps
// produced, so a plain body gives an empty result. Input that stops before the stream's end
// gives everything that could be inflated from it.
QByteArray gzipInflate(const QByteArray& input);
