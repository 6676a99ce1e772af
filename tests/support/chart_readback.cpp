/*
 * Finds the black dot in each band of a chart picture and turns its horizontal centre back into a
 * reading. A picture asked for by number goes through the same path as one passed in. Problems are
 * reported through the fault string, which is written only on failure, and the readings are
 * returned either way.
 */
#include "tests/support/chart_readback.h"

#include "chart/layout.h"
#include "content/content.h"

#include <QImage>

using namespace chart;

namespace {

// The bounds start inside out, so the first pixel found sets all four.
struct Dot {
    int count = 0; // black pixels found in the band
    int left = 9999, right = -1, top = 9999, bottom = -1;
    double cx = 0, cy = 0;
};

// The dot of one band: the pure-black pixels right of the row labels, in a
// picture drawn at `scale` times the sheet's size.
Dot findDot(const QImage& image, const chart::Band& band, int scale) {
    Dot d;
    const int x0 = (static_cast<int>(chart::xOf(chart::kNorm - chart::kMaxDeviation)) - 6) * scale;
    // The band's bottom row is included: at scale 2 a bottom of 10 ends at y = 21.
    for (int y = band.top * scale; y < (band.bottom + 1) * scale; ++y)
        for (int x = x0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) == 0) {
                ++d.count;
                // Half a pixel gives the pixel's centre and makes scales agree: sheet column 10
                // covers 20 and 21 at scale 2, mean 21, which is 10.5 on the sheet, as at scale 1.
                d.cx += x + 0.5;
                d.cy += y + 0.5;
                d.left = std::min(d.left, x);
                d.right = std::max(d.right, x);
                d.top = std::min(d.top, y);
                d.bottom = std::max(d.bottom, y);
            }
    if (d.count) {
        d.cx /= d.count;
        d.cy /= d.count;
    }
    return d;
}

} // namespace

Readings readBack(int n, int scale, QString* fault) {
    QString bad;
    const Readings r = readBackImage(
        scale == 1 ? content::chartPicture(n) : content::sharpChartPicture(n), scale, &bad);
    if (!bad.isEmpty())
        *fault = QStringLiteral("chart %1: %2").arg(n).arg(bad);
    return r;
}

Readings readBackImage(const QImage& image, int scale, QString* fault) {
    Readings r{};
    for (int row = 0; row < chart::kRows; ++row)
        for (int side = 0; side < 2; ++side) {
            const chart::Row& cr = chart::kChartRows[static_cast<std::size_t>(row)];
            const chart::Band band = side ? cr.lower : cr.upper;
            const Dot d = findDot(image, band, scale);
            // one round dot, whole inside the band (not cut by its edges)
            const int size = 9 * scale;
            // At scale 2 this asks for at least 120 pixels and a span of at most 18. A band
            // without black pixels fails on the count.
            if (d.count < 30 * scale * scale || d.right - d.left > size ||
                d.bottom - d.top > size || d.top == band.top * scale ||
                d.bottom == (band.bottom + 1) * scale - 1)
                *fault = QStringLiteral("at %1x, %2 side %3: no single dot in the band")
                             .arg(scale)
                             .arg(QString::fromUtf8(cr.label))
                             .arg(side);
            r[static_cast<std::size_t>(cellOf(row, side))] = chart::readingAt(d.cx / scale);
        }
    return r;
}
