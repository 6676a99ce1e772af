/*
 * Reduces pictures to 16 greys in three forms: an indexed image, pixels written straight into a
 * 32-bit target, and a packed 4-bit bitmap. All three convert the source to RGB32 first, so that a
 * scan line can be read as QRgb values, and take their levels from levelOf, which keeps screen and
 * stored picture in step.
 */
#include "chart/grey_bitmap.h"

#include <QtEndian>

#include <array>

namespace chart {

namespace {

void put32(QByteArray& out, quint32 v) {
    char b[4];
    qToLittleEndian(v, b);
    out.append(b, 4);
}

void put16(QByteArray& out, quint16 v) {
    char b[2];
    qToLittleEndian(v, b);
    out.append(b, 2);
}

int levelOf(QRgb pixel) {
    // Adding 127 before the division rounds to the nearest level: grey 8 gives 247 / 255 = 0, grey
    // 9 gives 262 / 255 = 1, and 255 gives 15, so the result stays in 0..15.
    return (qGray(pixel) * 15 + 127) / 255;
}

} // namespace

QImage grey16(const QImage& source) {
    const QImage image = source.convertToFormat(QImage::Format_RGB32);
    QImage out(image.size(), QImage::Format_Indexed8);
    QList<QRgb> table;
    for (int i = 0; i < 16; ++i)
        table << qRgb(i * 17, i * 17, i * 17);
    out.setColorTable(table);
    out.setDevicePixelRatio(source.devicePixelRatio());
    for (int y = 0; y < image.height(); ++y) {
        const auto* in = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        uchar* line = out.scanLine(y);
        for (int x = 0; x < image.width(); ++x)
            line[x] = static_cast<uchar>(levelOf(in[x]));
    }
    return out;
}

void grey16Into(const QImage& source, QImage& target, QPoint at) {
    const QImage image = source.convertToFormat(QImage::Format_RGB32);
    std::array<QRgb, 16> greys;
    for (int i = 0; i < 16; ++i)
        greys[static_cast<std::size_t>(i)] = qRgb(i * 17, i * 17, i * 17);
    // Clipping to the target keeps both scan line accesses in range. With `at` at x = -3, the loop
    // starts at target column 0 and reads source column 3; without overlap the area is empty and
    // nothing is written.
    const QRect area = QRect(at, image.size()) & target.rect();
    for (int y = area.top(); y <= area.bottom(); ++y) {
        const auto* in = reinterpret_cast<const QRgb*>(image.constScanLine(y - at.y()));
        auto* out = reinterpret_cast<QRgb*>(target.scanLine(y));
        for (int x = area.left(); x <= area.right(); ++x)
            out[x] = greys[static_cast<std::size_t>(levelOf(in[x - at.x()]))];
    }
}

QByteArray dib4Grey(const QImage& source) {
    const QImage image = source.convertToFormat(QImage::Format_RGB32);
    const int w = image.width(), h = image.height();
    // Rounds the row's bits up to whole 32-bit words: 9 pixels are 36 bits, so (36 + 31) / 32 = 2
    // words, or 8 bytes.
    const int stride = ((w * 4 + 31) / 32) * 4;
    QByteArray out;
    out.reserve(40 + 64 + stride * h);
    put32(out, 40);
    put32(out, static_cast<quint32>(w));
    put32(out, static_cast<quint32>(h)); // positive: rows bottom-up
    put16(out, 1);
    put16(out, 4);
    put32(out, 0); // BI_RGB, uncompressed
    put32(out, static_cast<quint32>(stride * h));
    put32(out, 3780); // 96 dpi
    put32(out, 3780);
    put32(out, 16);
    put32(out, 0);
    for (int i = 0; i < 16; ++i) {
        const char g = static_cast<char>(i * 17);
        out.append(g).append(g).append(g).append('\0'); // blue, green, red, reserved
    }
    for (int y = h - 1; y >= 0; --y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        QByteArray row(stride, '\0');
        for (int x = 0; x < w; ++x) {
            const int index = levelOf(line[x]);
            // The left pixel of a pair takes the high half of the byte: levels 3 and 12 become
            // 0x3C. The OR relies on the row starting zeroed.
            row[x / 2] = static_cast<char>(row[x / 2] | (x % 2 ? index : index << 4));
        }
        out += row;
    }
    return out;
}

} // namespace chart
