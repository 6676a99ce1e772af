#pragma once

#include <QImage>
#include <QWidget>

// The chart image: the picture scaled to fit with its proportions kept,
// drawn from the top-left corner. Reports pointer moves for the hover help.
// Devices with another pixel ratio (a window moved to another screen) get
// the picture scaled anew on the next resize.
class ChartView : public QWidget {
    Q_OBJECT
  public:
    explicit ChartView(QWidget* parent = nullptr);

    void setImage(const QImage& image);
    const QImage& image() const { return image_; }

    // The rectangle the picture covers now, in this widget's pixels.
    QRectF pictureRect() const;

  signals:
    void pointerMoved(int x, int y);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    double fitScale() const;
    bool natural() const; // drawn pixel for pixel
    void rescale();

    QImage image_;  // as fetched
    QImage source_; // image_ in the format fastest to scale, made when first needed
    QImage scaled_; // at the size drawn; null when drawn pixel for pixel
};
