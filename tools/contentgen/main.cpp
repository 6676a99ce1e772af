// Builds the content set from its sources. Run by the build; every fault in a
// source stops it with a message naming the file and line.
//
//   kvorinta-contentgen ans FINDINGS.tsv OUT.txt
//   kvorinta-contentgen values FINDINGS.tsv PATTERNS.tsv OUT.csv
//       the readings of every chart, drawn from its finding's pattern
//   kvorinta-contentgen charts VALUES.csv OUTDIR
//       writes OUTDIR/IMG0.bmp ... IMG175.bmp
//   kvorinta-contentgen points POINTS.tsv VIEWSDIR OUTDIR
//       writes OUTDIR/HIMG1.bmp ... HIMG12.bmp
//   kvorinta-contentgen check DIR STAMP
//       checks the finished set before it is embedded; writes STAMP when sound
//   kvorinta-contentgen png DRAWING.svg SIZE OUT.png
//       a square PNG of the drawing, e.g. the program's icon
#include "chart_renderer.h"
#include "chart_values.h"
#include "content_check.h"
#include "dib_writer.h"
#include "findings_source.h"
#include "pattern_model.h"
#include "point_pictures.h"
#include "source_error.h"

#include <QBuffer>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QPainter>
#include <QSaveFile>
#include <QSvgRenderer>

#include <cstdio>

namespace {

constexpr int kCharts = 176;
constexpr std::uint64_t kSeed = 1751; // changing it redraws every chart

void writeFile(const QString& path, const QByteArray& bytes) {
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.commit())
        throw SourceError(path, 0, QStringLiteral("cannot write: %1").arg(out.errorString()));
}

// The pictures' text uses a font we ship with the build's dependencies, so
// every machine draws the same pixels.
QString loadFont() {
    const QString dir = QStringLiteral("/usr/share/fonts/truetype/dejavu/");
    QString family;
    for (const char* file : {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf"}) {
        const int id = QFontDatabase::addApplicationFont(dir + QLatin1String(file));
        if (id < 0)
            throw SourceError(dir + QLatin1String(file), 0,
                              QStringLiteral("font missing (Debian package fonts-dejavu-core)"));
        family = QFontDatabase::applicationFontFamilies(id).value(0);
    }
    return family;
}

void makeValues(const QString& findingsPath, const QString& patternsPath, const QString& out) {
    const QStringList findings = readFindings(findingsPath, kCharts);
    writeFile(out, readingsCsv(makeReadings(readPatterns(patternsPath, findings), kSeed)));
}

void makeCharts(const QString& valuesPath, const QString& outDir) {
    const std::vector<Readings> readings = parseReadingsCsv(valuesPath);
    if (readings.size() != kCharts)
        throw SourceError(
            valuesPath, 0,
            QStringLiteral("%1 charts, expected %2").arg(readings.size()).arg(kCharts));
    const ChartRenderer renderer(loadFont());
    for (int n = 0; n < kCharts; ++n)
        writeFile(outDir + QStringLiteral("/IMG%1.bmp").arg(n),
                  dib4Grey(renderer.render(readings[static_cast<std::size_t>(n)])));
}

void makePoints(const QString& pointsPath, const QString& viewsDir, const QString& outDir) {
    const QFont font(loadFont());
    for (const PointPicture& picture : readPointPictures(pointsPath))
        writeFile(outDir + QStringLiteral("/HIMG%1.bmp").arg(picture.number),
                  dib24(renderPointPicture(picture, viewsDir, font)));
}

void makePng(const QString& svgPath, const QString& sizeText, const QString& out) {
    bool ok = false;
    const int size = sizeText.toInt(&ok);
    if (!ok || size < 1 || size > 4096)
        throw SourceError(sizeText, 0, QStringLiteral("not a size in 1..4096"));
    QSvgRenderer renderer(svgPath);
    if (!renderer.isValid())
        throw SourceError(svgPath, 0, QStringLiteral("missing or not a valid SVG drawing"));
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    renderer.render(&p);
    p.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    writeFile(out, bytes);
}

int usage() {
    std::fputs("usage: kvorinta-contentgen ans FINDINGS.tsv OUT.txt\n"
               "       kvorinta-contentgen values FINDINGS.tsv PATTERNS.tsv OUT.csv\n"
               "       kvorinta-contentgen charts VALUES.csv OUTDIR\n"
               "       kvorinta-contentgen points POINTS.tsv VIEWSDIR OUTDIR\n"
               "       kvorinta-contentgen check DIR STAMP\n"
               "       kvorinta-contentgen png DRAWING.svg SIZE OUT.png\n",
               stderr);
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    // Drawing text needs a GUI application, never a screen.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.isEmpty())
        return usage();
    try {
        const QString& cmd = args[0];
        if (cmd == QLatin1String("ans") && args.size() == 3)
            writeFile(args[2], encodeFindings(readFindings(args[1], kCharts)));
        else if (cmd == QLatin1String("values") && args.size() == 4)
            makeValues(args[1], args[2], args[3]);
        else if (cmd == QLatin1String("charts") && args.size() == 3)
            makeCharts(args[1], args[2]);
        else if (cmd == QLatin1String("points") && args.size() == 4)
            makePoints(args[1], args[2], args[3]);
        else if (cmd == QLatin1String("check") && args.size() == 3) {
            checkContentSet(args[1]);
            writeFile(args[2], "checked\n");
        } else if (cmd == QLatin1String("png") && args.size() == 4)
            makePng(args[1], args[2], args[3]);
        else
            return usage();
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "kvorinta-contentgen: %s\n", e.what());
        return 1;
    }
}
