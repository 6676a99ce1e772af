// kvorinta-icon DRAWING.svg SIZE OUT.png: a square PNG of the drawing, for
// the icon sizes a window and a desktop theme ask for. Run by the build.
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <cstdio>

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen"); // drawing needs no screen
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    bool ok = false;
    const int size = args.size() == 3 ? args[1].toInt(&ok) : 0;
    if (!ok || size < 1 || size > 4096) {
        std::fputs("usage: kvorinta-icon DRAWING.svg SIZE(1..4096) OUT.png\n", stderr);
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
    if (!image.save(args[2], "PNG")) {
        std::fprintf(stderr, "kvorinta-icon: cannot write %s\n", qPrintable(args[2]));
        return 1;
    }
    return 0;
}
