/*
 * Encodes through Qt's "dib" writer, which omits the file header; converting to Format_RGB32 first
 * is what makes it write 24 bits.
 */
#include "tools/contentgen/dib_writer.h"

#include <QBuffer>
#include <QImageWriter>

#include <stdexcept>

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
