#include "tools/contentgen/dib_writer.h"

#include <QBuffer>
#include <QImageWriter>
#include <QtEndian>

#include <stdexcept>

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

} // namespace

QByteArray dib4Grey(const QImage& source) {
    const QImage image = source.convertToFormat(QImage::Format_RGB32);
    const int w = image.width(), h = image.height();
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
            const int index = (qGray(line[x]) * 15 + 127) / 255;
            row[x / 2] = static_cast<char>(row[x / 2] | (x % 2 ? index : index << 4));
        }
        out += row;
    }
    return out;
}

QByteArray dib24(const QImage& image) {
    QByteArray out;
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "dib");
    if (!writer.write(image.convertToFormat(QImage::Format_RGB32)))
        throw std::runtime_error("cannot encode a 24-bit bitmap: " +
                                 writer.errorString().toStdString());
    return out;
}
