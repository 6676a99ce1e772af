#pragma once

// Device-independent bitmaps as the program's resources hold them: a 40-byte
// info header, the colour table, then pixel rows bottom-up, each padded to
// four bytes; no file header. Qt writes the 24-bit kind; the 4-bit kind with
// its 16-entry table is ours.

#include <QByteArray>
#include <QImage>

// 4 bits per pixel, 16 grey levels (index i is grey i * 17), uncompressed.
// Each pixel takes the grey level nearest to its own brightness.
QByteArray dib4Grey(const QImage& image);

// 24 bits per pixel, uncompressed.
QByteArray dib24(const QImage& image);
