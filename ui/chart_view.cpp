#include "ui/chart_view.h"

#include <QMouseEvent>
#include <QPainter>

#include <cmath>

namespace {

// Within this of 1:1 the picture is drawn pixel for pixel: sharper than any
// resampling, and at most 2 of its 492 x 574 pixels, blank margin, fall
// outside the control.
constexpr double kNaturalTolerance = 0.004;

} // namespace

ChartView::ChartView(QWidget* parent) : QWidget(parent) {
    setMouseTracking(true);
}

void ChartView::setImage(const QImage& image) {
    image_ = image;
    source_ = QImage();
    rescale();
    update();
}

double ChartView::fitScale() const {
    if (image_.isNull() || width() <= 0 || height() <= 0)
        return 0;
    return std::min(double(width()) / image_.width(), double(height()) / image_.height());
}

bool ChartView::natural() const {
    const double deviceScale = fitScale() * devicePixelRatioF();
    return std::abs(deviceScale - 1.0) <= kNaturalTolerance;
}

QRectF ChartView::pictureRect() const {
    const double scale = fitScale();
    if (scale <= 0)
        return {};
    if (natural())
        return QRectF(QPointF(0, 0), QSizeF(image_.size()) / devicePixelRatioF());
    // Where the height limits the scale the picture fills it exactly.
    if (double(height()) / image_.height() <= double(width()) / image_.width())
        return QRectF(0, 0, image_.width() * scale, height());
    return QRectF(0, 0, width(), image_.height() * scale);
}

void ChartView::rescale() {
    const qreal dpr = devicePixelRatioF();
    const QSize device = (pictureRect().size() * dpr).toSize();
    if (image_.isNull() || device.isEmpty() || natural()) {
        scaled_ = QImage();
        return;
    }
    // Scaled once per picture and size, smoothly (bilinear) and at the
    // screen's own resolution, so the dots and labels stay crisp on
    // high-density screens and a repaint only copies pixels. The source is
    // converted once per picture to the raster engine's own format, its
    // fastest path.
    if (source_.isNull())
        source_ = image_.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (scaled_.size() != device)
        scaled_ = QImage(device, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&scaled_);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(QRect(QPoint(0, 0), device), source_);
    p.end();
    scaled_.setDevicePixelRatio(dpr);
}

void ChartView::paintEvent(QPaintEvent*) {
    if (image_.isNull())
        return;
    QPainter p(this);
    if (scaled_.isNull()) {
        QImage natural = image_;
        natural.setDevicePixelRatio(devicePixelRatioF());
        p.drawImage(QPointF(0, 0), natural);
    } else {
        p.drawImage(QPointF(0, 0), scaled_);
    }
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
