#include "content/content.h"

#include <QFile>
#include <QImageReader>
#include <QStringDecoder>

namespace content {

namespace {

// Resource names are stored in upper case; looking them up in upper case
// makes the match case-blind.
QString resourcePath(const QString& name, const char* suffix) {
    return QStringLiteral(":/content/") + name.toUpper() + QLatin1String(suffix);
}

} // namespace

QString fromWindows1251(std::string_view bytes) {
    QStringDecoder decode("windows-1251");
    return decode(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
}

QByteArray findingsText() {
    QFile file(resourcePath(QStringLiteral("ans"), ".txt"));
    if (!file.open(QIODevice::ReadOnly))
        throw ContentError("the findings text ANS is missing from the content");
    return file.readAll();
}

namespace {

// Stored as resource bitmaps are: a DIB without the file header.
QImage readPicture(const QString& path, const QString& name) {
    QImageReader reader(path, "dib");
    QImage image = reader.read();
    if (image.isNull())
        throw ContentError(
            "picture \"" + name.toStdString() +
            "\" cannot be read from the content: " + reader.errorString().toStdString());
    return image;
}

} // namespace

QImage picture(const QString& name) {
    return readPicture(resourcePath(name, ".bmp"), name);
}

QImage sharpPicture(const QString& name) {
    return readPicture(resourcePath(name, "@2x.bmp"), name + QStringLiteral("@2x"));
}

} // namespace content
