#include "content/content.h"

#include "chart/renderer.h"
#include "content/chart_sources.h"
#include "content/facts.h"
#include "language/language.h"

#include <QFile>
#include <QGuiApplication>
#include <QResource>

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

namespace {

// Windows-1251's upper half, 0x80 to 0xFF, as Qt's decoder (ICU) reads it,
// 0x98 to U+0098 too; the lower half is ASCII. Decoded here, since Qt's
// decoder for it opens ICU's converter data at start-up.
constexpr char16_t kUpper1251[128] = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, 0x20AC, 0x2030, 0x0409, 0x2039,
    0x040A, 0x040C, 0x040B, 0x040F, 0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x0098, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, 0x00A0, 0x040E, 0x045E, 0x0408,
    0x00A4, 0x0490, 0x00A6, 0x00A7, 0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7, 0x0451, 0x2116, 0x0454, 0x00BB,
    0x0458, 0x0405, 0x0455, 0x0457, 0x0410, 0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417,
    0x0418, 0x0419, 0x041A, 0x041B, 0x041C, 0x041D, 0x041E, 0x041F, 0x0420, 0x0421, 0x0422, 0x0423,
    0x0424, 0x0425, 0x0426, 0x0427, 0x0428, 0x0429, 0x042A, 0x042B, 0x042C, 0x042D, 0x042E, 0x042F,
    0x0430, 0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436, 0x0437, 0x0438, 0x0439, 0x043A, 0x043B,
    0x043C, 0x043D, 0x043E, 0x043F, 0x0440, 0x0441, 0x0442, 0x0443, 0x0444, 0x0445, 0x0446, 0x0447,
    0x0448, 0x0449, 0x044A, 0x044B, 0x044C, 0x044D, 0x044E, 0x044F,
};

} // namespace

QString fromWindows1251(std::string_view bytes) {
    QString out(static_cast<qsizetype>(bytes.size()), Qt::Uninitialized);
    QChar* to = out.data();
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        *to++ = QChar(b < 0x80 ? char16_t(b) : kUpper1251[b - 0x80]);
    }
    return out;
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
            for (int i = 0; i < width / 2; ++i) { // a byte, two pixels
                out[2 * i] = in[i] >> 4;
                out[2 * i + 1] = in[i] & 0x0F;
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
