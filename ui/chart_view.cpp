#include "ui/chart_view.h"

#include <QMouseEvent>
#include <QPainter>

#include <cmath>

namespace {

// Within this of 1:1 the picture keeps its own size: sharper than any
// resampling, and at most 2 of its 492 x 574 pixels, blank margin, fall
// outside the control.
constexpr double kNaturalTolerance = 0.004;

bool near(double a, double b) {
    return std::abs(a - b) <= kNaturalTolerance * b;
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
        drawn_ = source.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    } else {
        // Scaled once per picture, size and density, smoothly and in the
        // raster engine's own format, so a repaint only copies pixels. A new
        // image each time: one that still carried an earlier pixel ratio
        // would scale the painting inside it.
        drawn_ = QImage(device.toSize(), QImage::Format_ARGB32_Premultiplied);
        QPainter p(&drawn_);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawImage(QRect(QPoint(0, 0), drawn_.size()),
                    source.convertToFormat(QImage::Format_ARGB32_Premultiplied));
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
