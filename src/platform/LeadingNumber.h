// The number a grid cell sorts by: the leading number of its text, read with either decimal
// mark. The grid's numeric sort and the board's stores both use this one reader, so a key the
// store keeps beside a cell's text is exactly the key the grid would read from that text.
#pragma once

#include <QStringView>

// "45%" -> 45, "1,85" -> 1.85, " -3" -> -3; a text without a leading number ("-", "", "1X" is
// 1) reads as 0. `whole` tells whether the entire (trimmed) text was that number.
double leadingNumber(QStringView text, bool* whole = nullptr);
