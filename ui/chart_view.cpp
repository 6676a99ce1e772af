#include "ui/chart_view.h"

#include <QMouseEvent>
#include <QPainter>

#include <cmath>
#include <cstring>

namespace {

// Within this of 1:1 the picture keeps its own size: sharper than any
// resampling, and at most 2 of its 492 x 574 pixels, blank margin, fall
// outside the control.
constexpr double kNaturalTolerance = 0.004;

bool near(double a, double b) {
    return std::abs(a - b) <= kNaturalTolerance * b;
}

// The picture in the raster engine's own format. Its 16 indexed greys are
// looked up here as Qt's conversion gives them, two pixels a lookup, at
// under half its cost; any other format is Qt's.
QImage rasterCopy(const QImage& source) {
    if (source.format() != QImage::Format_Indexed8)
        return source.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // Qt's own conversion of every index, so each pixel is what it would give
    QImage every(256, 1, QImage::Format_Indexed8);
    every.setColorTable(source.colorTable());
    for (int i = 0; i < 256; ++i)
        every.scanLine(0)[i] = uchar(i);
    const QImage converted = every.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QRgb table[256];
    std::memcpy(table, converted.constScanLine(0), sizeof table);
    // every pair of the first 16, the left one in the lower address
    quint64 pairs[256];
    for (int i = 0; i < 256; ++i) {
        const QRgb two[2] = {table[i & 15], table[i >> 4]};
        std::memcpy(&pairs[i], two, sizeof two);
    }
    QImage out(source.size(), QImage::Format_ARGB32_Premultiplied);
    if (out.isNull())
        return out;
    out.setDevicePixelRatio(source.devicePixelRatio());
    out.setDotsPerMeterX(source.dotsPerMeterX());
    out.setDotsPerMeterY(source.dotsPerMeterY());
    const int width = source.width(), height = source.height();
    for (int y = 0; y < height; ++y) {
        // apart: a store to the line never changes the indices read
        const uchar* __restrict from = source.constBits() + y * source.bytesPerLine();
        uchar* __restrict to = out.bits() + y * out.bytesPerLine();
        uchar any = 0;
        for (int x = 0; x < width; ++x)
            any |= from[x];
        int x = 0;
        if (any < 16) {
            for (; x + 2 <= width; x += 2) {
                const quint64 two = pairs[from[x] | from[x + 1] << 4];
                std::memcpy(to + 4 * x, &two, sizeof two);
            }
        }
        for (; x < width; ++x) {
            const QRgb one = table[from[x]];
            std::memcpy(to + 4 * x, &one, sizeof one);
        }
    }
    return out;
}

} // namespace

ChartView::ChartView(QWidget* parent) : QWidget(parent) {
    setMouseTracking(true);
}

void ChartView::setImage(const QImage& image, std::function<QImage()> sharp) {
    image_ = image;
    fetchSharp_ = std::move(sharp);
    sharp_ = QImage();
    rescale();
    update();
}

double ChartView::fitScale() const {
    if (image_.isNull() || width() <= 0 || height() <= 0)
        return 0;
    return std::min(double(width()) / image_.width(), double(height()) / image_.height());
}

QRectF ChartView::pictureRect() const {
    const double scale = fitScale();
    if (scale <= 0)
        return {};
    if (near(scale, 1.0))
        return QRectF(QPointF(0, 0), QSizeF(image_.size()));
    // Where the height limits the scale the picture fills it exactly.
    if (double(height()) / image_.height() <= double(width()) / image_.width())
        return QRectF(0, 0, image_.width() * scale, height());
    return QRectF(0, 0, width(), image_.height() * scale);
}

void ChartView::rescale() {
    const qreal dpr = devicePixelRatioF();
    const QSizeF device = pictureRect().size() * dpr;
    if (image_.isNull() || device.isEmpty()) {
        drawn_ = QImage();
        usesSharp_ = false;
        return;
    }
    usesSharp_ = fetchSharp_ && device.width() > image_.width() * (1 + kNaturalTolerance);
    if (usesSharp_ && sharp_.isNull())
        sharp_ = fetchSharp_();
    const QImage& source = usesSharp_ ? sharp_ : image_;
    const bool natural =
        near(device.width(), source.width()) && near(device.height(), source.height());
    // made already from this picture at this size and ratio (the first
    // resize after a set-up often keeps the size)
    if (!drawn_.isNull() && drawnFrom_ == source.cacheKey() && drawnRatio_ == dpr &&
        drawn_.size() == (natural ? source.size() : device.toSize()))
        return;
    drawnFrom_ = source.cacheKey();

    if (natural) {
        // Pixel for pixel, converted here once into the raster engine's own
        // format: drawn from 16 indexed greys, every paint would convert
        // every pixel again. A picture already in that format is shared.
        drawn_ = rasterCopy(source);
    } else {
        // Scaled once per picture, size and density, smoothly and in the
        // raster engine's own format, so a repaint only copies pixels. A new
        // image each time: one that still carried an earlier pixel ratio
        // would scale the painting inside it.
        drawn_ = QImage(device.toSize(), QImage::Format_ARGB32_Premultiplied);
        QPainter p(&drawn_);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawImage(QRect(QPoint(0, 0), drawn_.size()), rasterCopy(source));
    }
    drawnRatio_ = dpr;
}

void ChartView::setOverlay(int layer, Overlay overlay) {
    if (overlay)
        overlays_[layer] = std::move(overlay);
    else
        overlays_.erase(layer);
    update();
}

void ChartView::paintEvent(QPaintEvent*) {
    if (image_.isNull())
        return;
    // moved to a screen of another density since the last rescale
    if (drawn_.isNull() || drawnRatio_ != devicePixelRatioF())
        rescale();
    // the drawn image holds device pixels: its logical size is theirs / the ratio
    QPainter p(this);
    p.drawImage(QRectF(QPointF(0, 0), QSizeF(drawn_.size()) / drawnRatio_), drawn_);
    for (const auto& [layer, overlay] : overlays_)
        overlay(p, pictureRect());
    emit painted();
}

void ChartView::mouseMoveEvent(QMouseEvent* event) {
    const QPoint pos = event->position().toPoint();
    emit pointerMoved(pos.x(), pos.y());
    QWidget::mouseMoveEvent(event);
}

void ChartView::resizeEvent(QResizeEvent* event) {
    rescale();
    QWidget::resizeEvent(event);
}
