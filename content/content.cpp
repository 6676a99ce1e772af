#include "content/content.h"

#include "chart/renderer.h"
#include "content/chart_sources.h"
#include "content/facts.h"
#include "language/language.h"

#include <QFile>
#include <QGuiApplication>
#include <QResource>
#include <QStringDecoder>

#include <algorithm>
#include <deque>
#include <mutex>
#include <string>
#include <utility>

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

QString findingText(std::string_view cp1251) {
    const QString russian = fromWindows1251(cp1251);
    if (language::current() == language::Language::Russian)
        return russian;
    // the engine's bytes are the findings text's own; the trimmed match
    // covers a caller that trimmed them
    for (const chart::FindingPattern& f : patterns().findings)
        if (f.text == russian || f.text.trimmed() == russian.trimmed())
            return f.english.text;
    return russian;
}

QByteArray findingsText() {
    QFile file(resourcePath(QStringLiteral("ans"), ".txt"));
    if (!file.open(QIODevice::ReadOnly))
        throw ContentError("the findings text ANS is missing from the content");
    return file.readAll();
}

namespace {

quint32 le32(const uchar* p) {
    return quint32(p[0]) | quint32(p[1]) << 8 | quint32(p[2]) << 16 | quint32(p[3]) << 24;
}

// A resource bitmap: a DIB without the file header, as the content generator
// writes them: an info header of 40 bytes, uncompressed, rows bottom-up,
// either 4 bits a pixel with a colour table (an 8-bit indexed image, as Qt's
// own reader gives) or 24 (an RGB32 image). Decoded here rather than through
// QImageReader, which would load every image plugin to ask about the format.
QImage decodeDib(const QByteArray& bytes) {
    const auto* d = reinterpret_cast<const uchar*>(bytes.constData());
    const qsizetype size = bytes.size();
    if (size < 40 || le32(d) != 40)
        return {};
    const auto width = static_cast<qint32>(le32(d + 4)), height = static_cast<qint32>(le32(d + 8));
    const int bits = d[14] | d[15] << 8;
    if (width <= 0 || width > 16384 || height <= 0 || height > 16384 || le32(d + 16) != 0 ||
        (bits != 4 && bits != 24))
        return {};
    const quint32 used = le32(d + 32);
    const qsizetype colours = bits == 4 ? (used == 0 ? 16 : used) : 0;
    if (colours > 16)
        return {};
    const qsizetype stride = (qsizetype(width) * bits + 31) / 32 * 4;
    const qsizetype pixels = 40 + 4 * colours;
    if (size < pixels + stride * height)
        return {};
    QImage image(width, height, bits == 4 ? QImage::Format_Indexed8 : QImage::Format_RGB32);
    if (image.isNull())
        return {};
    if (bits == 4) {
        QList<QRgb> table;
        for (qsizetype i = 0; i < colours; ++i) {
            const uchar* c = d + 40 + 4 * i; // blue, green, red, reserved
            table << qRgb(c[2], c[1], c[0]);
        }
        image.setColorTable(table);
    }
    for (int y = 0; y < height; ++y) {
        const uchar* in = d + pixels + stride * (height - 1 - y);
        uchar* out = image.scanLine(y);
        if (bits == 4) {
            for (int x = 0; x + 1 < width; x += 2) {
                out[x] = in[x / 2] >> 4;
                out[x + 1] = in[x / 2] & 0x0F;
            }
            if (width % 2)
                out[width - 1] = in[width / 2] >> 4;
            if (colours < 16 &&
                std::any_of(out, out + width, [&](uchar i) { return i >= colours; }))
                return {};
        } else {
            auto* rgb = reinterpret_cast<QRgb*>(out);
            for (int x = 0; x < width; ++x)
                rgb[x] = qRgb(in[3 * x + 2], in[3 * x + 1], in[3 * x]);
        }
    }
    return image;
}

QImage readPicture(const QString& path, const QString& name) {
    const QResource resource(path);
    const QImage image = resource.isValid() ? decodeDib(resource.uncompressedData()) : QImage();
    if (image.isNull())
        throw ContentError(
            "picture \"" + name.toStdString() + "\" cannot be read from the content: " +
            (resource.isValid() ? "not a bitmap of the content's format" : "missing"));
    return image;
}

} // namespace

QImage picture(const QString& name) {
    return readPicture(resourcePath(name, ".bmp"), name);
}

QImage sharpPicture(const QString& name) {
    return readPicture(resourcePath(name, "@2x.bmp"), name + QStringLiteral("@2x"));
}

namespace {

// Chart n drawn at `scale` in the language shown now, the last few kept, so
// going back to a question draws nothing.
QImage drawnChart(int n, int scale) {
    if (n < 0 || n >= facts::kChartCount)
        throw ContentError("chart " + std::to_string(n) + " is not in the content");
    // the sheet's text needs a GUI application's font database
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        throw ContentError("a chart is drawn only in a GUI application");
    struct Kept {
        int n, scale;
        language::Language lang;
        QImage image;
    };
    // the most recent first; the window's thread is the only caller, but a
    // lock costs nothing beside a drawing
    static std::mutex lock;
    static std::deque<Kept> kept;
    const language::Language lang = language::current();
    const std::lock_guard<std::mutex> hold(lock);
    const auto found = std::find_if(kept.begin(), kept.end(), [&](const Kept& k) {
        return k.n == n && k.scale == scale && k.lang == lang;
    });
    if (found != kept.end()) {
        std::rotate(kept.begin(), found, found + 1);
        return kept.front().image;
    }
    kept.push_front({n, scale, lang,
                     scale == 1 ? chart::renderedChart(readings(n))
                                : chart::renderedGreyChart(readings(n), scale)});
    // kSharpChartsKept of each size
    const auto sameSize = [scale](const Kept& k) { return k.scale == scale; };
    if (std::count_if(kept.begin(), kept.end(), sameSize) > kSharpChartsKept)
        kept.erase(std::find_if(kept.rbegin(), kept.rend(), sameSize).base() - 1);
    return kept.front().image;
}

} // namespace

QImage chartPicture(int n) {
    if (language::current() == language::Language::Russian)
        return picture(QStringLiteral("img%1").arg(n));
    return drawnChart(n, 1);
}

QImage sharpChartPicture(int n) {
    return drawnChart(n, facts::kSharpScale);
}

} // namespace content
