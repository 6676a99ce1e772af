#pragma once

// The charts' pictures as the content set keeps them: 16 grey levels
// (index i is grey i * 17), each pixel at the level nearest its brightness,
// stored as a 4-bit device-independent bitmap without a file header.

#include <QByteArray>
#include <QImage>

namespace chart {

// The picture in 16 greys, as an 8-bit indexed image: what reading the
// stored bitmap back gives.
QImage grey16(const QImage& image);

// `source` in 16 greys written into `target` (ARGB32_Premultiplied, opaque)
// with its top-left corner at `at`: grey16()'s levels in the screen's format.
void grey16Into(const QImage& source, QImage& target, QPoint at);

// The 4-bit bitmap: a 40-byte info header, the 16-entry colour table, then
// pixel rows bottom-up, each padded to four bytes.
QByteArray dib4Grey(const QImage& image);

} // namespace chart
