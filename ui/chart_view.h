#pragma once

#include <QImage>
#include <QWidget>

#include <functional>
#include <map>

class QPainter;

// The chart image: the picture scaled to fit with its proportions kept,
// drawn from the top-left corner. Reports pointer moves for the hover help.
//
// Within 0.4 % of the design size the picture keeps its own 492 x 574
// logical pixels, at every screen density. Where the screen needs more device
// pixels than the picture has (a high-density screen, or a window enlarged
// past the design size) it is drawn from the picture's double-resolution
// variant, fetched once per picture; where the pixels match, pixel for pixel;
// otherwise scaled smoothly. Either way the picture is put into the raster
// engine's format once per picture, size and density, so a paint only copies.
class ChartView : public QWidget {
    Q_OBJECT
  public:
    explicit ChartView(QWidget* parent = nullptr);

    // `sharp` fetches the double-resolution variant of `image`; it is called
    // at most once per picture, and only when the screen needs it.
    void setImage(const QImage& image, std::function<QImage()> sharp = {});
    const QImage& image() const { return image_; }

    // The rectangle the picture covers now, in this widget's pixels.
    QRectF pictureRect() const;
    // Whether the picture on the screen comes from the double-resolution variant.
    bool drawsSharp() const { return usesSharp_; }
    // What a paint copies to the screen, in device pixels and the raster
    // engine's format; made once per picture, size and pixel ratio.
    const QImage& drawnImage() const { return drawn_; }

    // Marks painted over the picture after it, given the rectangle it is
    // drawn in; none when empty. The picture itself stays untouched. Each
    // mode paints on a layer of its own, the layers in their order; the
    // разбор's is layer 0.
    using Overlay = std::function<void(QPainter&, const QRectF&)>;
    void setOverlay(Overlay overlay) { setOverlay(0, std::move(overlay)); }
    void setOverlay(int layer, Overlay overlay);
    bool hasOverlay(int layer = 0) const { return overlays_.count(layer) > 0; }

  signals:
    void pointerMoved(int x, int y);
    void painted(); // after every paint

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    double fitScale() const;
    void rescale();

    QImage image_; // as fetched
    std::function<QImage()> fetchSharp_;
    QImage sharp_; // the variant, once fetched
    bool usesSharp_ = false;
    std::map<int, Overlay> overlays_;
    QImage drawn_;         // what paintEvent draws, in device pixels
    qreal drawnRatio_ = 1; // the device pixel ratio drawn_ was made for
    qint64 drawnFrom_ = 0; // the cache key of the picture drawn_ was made from
};
