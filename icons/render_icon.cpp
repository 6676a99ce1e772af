// kvorinta-icon DRAWING.svg SIZE OUT.png: a square PNG of the drawing, for
// the icon sizes a window and a desktop theme ask for. Run by the build.
// With OUT.argb it writes the raw pixels the program embeds for its window
// icon instead (window_icon.h), which it shows without decoding anything.
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSaveFile>
#include <QSvgRenderer>
#include <QtEndian>

#include <cstdio>

namespace {

// The width and height, then every pixel, ARGB32 premultiplied, each a
// little-endian 32-bit word.
bool saveRaw(const QImage& image, const QString& path) {
    QByteArray bytes;
    const auto word = [&bytes](quint32 v) {
        char b[4];
        qToLittleEndian(v, b);
        bytes.append(b, 4);
    };
    word(static_cast<quint32>(image.width()));
    word(static_cast<quint32>(image.height()));
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const quint32*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            word(line[x]);
    }
    QSaveFile out(path);
    return out.open(QIODevice::WriteOnly) && out.write(bytes) == bytes.size() && out.commit();
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen"); // drawing needs no screen
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    bool ok = false;
    const int size = args.size() == 3 ? args[1].toInt(&ok) : 0;
    if (!ok || size < 1 || size > 4096) {
        std::fputs("usage: kvorinta-icon DRAWING.svg SIZE(1..4096) OUT.png|OUT.argb\n", stderr);
        return 2;
    }
    QSvgRenderer renderer(args[0]);
    if (!renderer.isValid()) {
        std::fprintf(stderr, "kvorinta-icon: %s: missing or not a valid SVG drawing\n",
                     qPrintable(args[0]));
        return 1;
    }
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    renderer.render(&p);
    p.end();
    const bool raw = args[2].endsWith(QLatin1String(".argb"));
    if (!(raw ? saveRaw(image, args[2]) : image.save(args[2], "PNG"))) {
        std::fprintf(stderr, "kvorinta-icon: cannot write %s\n", qPrintable(args[2]));
        return 1;
    }
    return 0;
}
