#include "chart_view.h"

#include <QMouseEvent>
#include <QPainter>

ChartView::ChartView(QWidget* parent) : QWidget(parent) {
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent, false);
}

void ChartView::setImage(const QImage& image) {
    image_ = image;
    scaled_ = QPixmap();
    update();
}

QRectF ChartView::pictureRect() const {
    if (image_.isNull() || width() <= 0 || height() <= 0)
        return {};
    const double sx = double(width()) / image_.width();
    const double sy = double(height()) / image_.height();
    // Where the height limits the scale the picture fills it exactly.
    if (sy <= sx)
        return QRectF(0, 0, image_.width() * sy, height());
    return QRectF(0, 0, width(), image_.height() * sx);
}

void ChartView::paintEvent(QPaintEvent*) {
    if (image_.isNull())
        return;
    const QRectF target = pictureRect();
    const qreal dpr = devicePixelRatioF();
    const QSize device = (target.size() * dpr).toSize();
    if (device.isEmpty())
        return;
    if (scaled_.isNull() || scaled_.size() != device) {
        // Smooth scaling at the screen's own resolution keeps the dots and
        // labels crisp on high-density screens.
        scaled_ = QPixmap::fromImage(image_.convertToFormat(QImage::Format_RGB32)
                                         .scaled(device, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
        scaled_.setDevicePixelRatio(dpr);
    }
    QPainter p(this);
    p.drawPixmap(QPointF(0, 0), scaled_);
}

void ChartView::mouseMoveEvent(QMouseEvent* event) {
    const QPoint pos = event->position().toPoint();
    emit pointerMoved(pos.x(), pos.y());
    QWidget::mouseMoveEvent(event);
}

void ChartView::resizeEvent(QResizeEvent* event) {
    scaled_ = QPixmap();
    QWidget::resizeEvent(event);
}
