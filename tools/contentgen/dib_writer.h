#pragma once

// 24-bit device-independent bitmaps as the program's resources hold them,
// without a file header, for the point pictures; the charts' 4-bit kind is
// the chart library's (chart/grey_bitmap.h).

#include <QByteArray>
#include <QImage>

// 24 bits per pixel, uncompressed.
QByteArray dib24(const QImage& image);
