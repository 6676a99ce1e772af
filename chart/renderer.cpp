#include "chart/renderer.h"

#include "chart/font.h"
#include "chart/grey_bitmap.h"
#include "chart/layout.h"

#include <QPainter>

#include <cmath>

namespace chart {

namespace {

const QColor kInk(0, 0, 0);
const QColor kRule(0x88, 0x88, 0x88);
const QColor kCorridor(0xEE, 0xEE, 0xEE);
const char* const kScaleHeads[] = {"Н2", "Н1", "Ср.", "В1", "В2"};
constexpr int kLeft = 2, kRight = 489;
constexpr int kLabelX = 6;
constexpr double kDotRadius = 4.0;
constexpr int kDots = kRows * 2;

} // namespace

ChartRenderer::ChartRenderer(int scale) : scale_(scale), font_(sheetFontFamily()) {
    font_.setPixelSize(11);
    font_.setHintingPreference(QFont::PreferFullHinting);
    sheet_ = drawSheet();
    greySheet_ = QImage(sheet_.size(), QImage::Format_ARGB32_Premultiplied);
    grey16Into(sheet_, greySheet_, QPoint(0, 0));
}

QImage ChartRenderer::drawSheet() const {
    QImage image(kWidth * scale_, kHeight * scale_, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.scale(scale_, scale_);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setRenderHint(QPainter::TextAntialiasing, true);

    QFont heading = font_;
    heading.setPixelSize(15);
    heading.setBold(true);
    p.setFont(heading);
    p.setPen(kInk);
    p.drawText(QRect(0, 2, kWidth, 20), Qt::AlignCenter, QStringLiteral("Диагностическая карта"));

    auto block = [&](int top, int bottom, const char* side, int headTop, bool lower) {
        // the corridor between Н1 and В1
        const int x1 = qRound(xOf(kNorm - kPercentPerZone)),
                  x2 = qRound(xOf(kNorm + kPercentPerZone));
        p.fillRect(QRect(x1, top, x2 - x1 + 1, bottom - top + 1), kCorridor);

        QFont f = font_;
        f.setBold(true);
        p.setFont(f);
        p.setPen(kInk);
        p.drawText(QRect(kLabelX, headTop, 160, 16), Qt::AlignLeft | Qt::AlignVCenter,
                   QString::fromUtf8(side));
        for (int i = 0; i < 5; ++i) {
            const int x = qRound(xOf(kNorm + (i - 2) * kPercentPerZone));
            p.drawText(QRect(x - 20, headTop, 40, 16), Qt::AlignCenter,
                       QString::fromUtf8(kScaleHeads[i]));
        }

        p.setFont(font_);
        for (const Row& row : kChartRows) {
            const Band band = lower ? row.lower : row.upper;
            p.setPen(kRule);
            p.drawLine(kLeft, band.top, kRight, band.top);
            p.setPen(kInk);
            p.drawText(QRect(kLabelX, band.top + 1, 160, band.bottom - band.top),
                       Qt::AlignLeft | Qt::AlignVCenter,
                       QString::fromUtf8(lower ? row.lowerLabel : row.label));
        }
        p.setPen(kRule);
        p.drawLine(kLeft, bottom + 1, kRight, bottom + 1);
        p.drawLine(kLeft, top, kLeft, bottom + 1);
        p.drawLine(kRight, top, kRight, bottom + 1);
        for (int i = 0; i < 5; ++i) {
            const int x = qRound(xOf(kNorm + (i - 2) * kPercentPerZone));
            p.drawLine(x, top, x, bottom + 1);
        }
    };
    block(kChartRows.front().upper.top, kChartRows.back().upper.bottom, "Левая сторона", 24, false);
    block(kChartRows.front().lower.top, kChartRows.back().lower.bottom, "Правая сторона", 226,
          true);

    // captions for the derived values, left empty for the student
    p.setFont(font_);
    for (const Caption& c : kCaptions) {
        p.setPen(kInk);
        p.drawText(QRect(c.x, c.y, kCaptionLabelWidth, kCaptionHeight),
                   Qt::AlignLeft | Qt::AlignVCenter, QString::fromUtf8(c.label));
        p.setPen(kRule);
        p.drawRect(c.x + kCaptionBoxOffset, c.y, kCaptionBoxWidth, kCaptionHeight);
    }
    return image;
}

QImage ChartRenderer::render(const Readings& readings) const {
    QImage image = sheet_.copy();
    QPainter p(&image);
    p.scale(scale_, scale_);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(Qt::NoPen);
    p.setBrush(kInk);
    for (int dot = 0; dot < kDots; ++dot)
        p.drawEllipse(dotCentre(readings, dot), kDotRadius, kDotRadius);
    return image;
}

QImage ChartRenderer::renderGrey(const Readings& readings) const {
    QImage out = greySheet_.copy();
    // Each dot's square, widened by a pixel for the antialiased rim, is drawn
    // on a piece of the empty sheet with every dot that reaches into it, then
    // quantized into place. A whole-pixel shift of the painter rasterizes
    // exactly as the whole sheet would, so the pixels are render()'s.
    for (int dot = 0; dot < kDots; ++dot) {
        const QRect square = dotSquare(readings, dot) & out.rect();
        if (square.isEmpty())
            continue;
        QImage piece = sheet_.copy(square);
        {
            QPainter p(&piece);
            p.translate(-square.topLeft());
            p.scale(scale_, scale_);
            p.setRenderHint(QPainter::Antialiasing, true);
            p.setPen(Qt::NoPen);
            p.setBrush(kInk);
            // in render()'s order, as overlapping rims blend in that order
            for (int other = 0; other < kDots; ++other)
                if (dotSquare(readings, other).intersects(square))
                    p.drawEllipse(dotCentre(readings, other), kDotRadius, kDotRadius);
        }
        grey16Into(piece, out, square.topLeft());
    }
    return out;
}

// Dot k is row k / 2 on side k % 2: rows in the sheet's order, left side first.
QPointF ChartRenderer::dotCentre(const Readings& readings, int dot) {
    const int row0 = dot / 2, side = dot % 2;
    const Row& row = kChartRows[static_cast<std::size_t>(row0)];
    const Band band = side == 0 ? row.upper : row.lower;
    const double x = xOf(readings[static_cast<std::size_t>(cellOf(row0, side))]);
    // pixel centres lie at +0.5; the dot centres on the band's middle
    return QPointF(x + 0.5, band.middle2() / 2.0 + 0.5);
}

QRect ChartRenderer::dotSquare(const Readings& readings, int dot) const {
    const QPointF c = dotCentre(readings, dot) * scale_;
    const double r = kDotRadius * scale_ + 2;
    return QRect(
        QPoint(static_cast<int>(std::floor(c.x() - r)), static_cast<int>(std::floor(c.y() - r))),
        QPoint(static_cast<int>(std::ceil(c.x() + r)), static_cast<int>(std::ceil(c.y() + r))));
}

namespace {

// One renderer for each scale, its empty sheet drawn at the first chart.
const ChartRenderer& rendererAt(int scale) {
    static const ChartRenderer single(1);
    if (scale == 1)
        return single;
    static const ChartRenderer sharp(2);
    return sharp;
}

} // namespace

QImage renderedChart(const Readings& readings, int scale) {
    return grey16(rendererAt(scale).render(readings));
}

QImage renderedGreyChart(const Readings& readings, int scale) {
    return rendererAt(scale).renderGrey(readings);
}

} // namespace chart
