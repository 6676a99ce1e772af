#include "icons/window_icon.h"

#include <QImage>
#include <QPixmap>
#include <QResource>
#include <QString>
#include <QtEndian>

namespace icons {

namespace {

// A size's raw pixels as kvorinta-icon writes them: width, height, then
// ARGB32 premultiplied words, all little-endian. Null when the resource
// is missing or not of that shape.
QImage rawIcon(const QString& path) {
    const QByteArray bytes = QResource(path).uncompressedData();
    if (bytes.size() < 8)
        return {};
    const auto* d = bytes.constData();
    const quint32 w = qFromLittleEndian<quint32>(d), h = qFromLittleEndian<quint32>(d + 4);
    if (w == 0 || w > 1024 || h == 0 || h > 1024 || bytes.size() != qsizetype(8 + 4 * w * h))
        return {};
    QImage image(static_cast<int>(w), static_cast<int>(h), QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<quint32*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            line[x] = qFromLittleEndian<quint32>(d + 8 + 4 * (qsizetype(y) * w + x));
    }
    return image;
}

} // namespace

QIcon windowIcon() {
    // Every size given here is loaded at start-up; the large ones serve the
    // desktop's theme only and are installed, not embedded. Raw pixels: no
    // image format to decode, so no image plugin is asked about one.
    QIcon icon;
    for (const QString& size : QStringLiteral(KVORINTA_WINDOW_ICON_SIZES).split(QLatin1Char(','))) {
        const QImage image = rawIcon(QStringLiteral(":/icons/%1/kvorinta.argb").arg(size));
        if (!image.isNull())
            icon.addPixmap(QPixmap::fromImage(image));
    }
    return icon;
}

} // namespace icons
