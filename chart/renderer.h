#pragma once

#include "chart/readings.h"

#include <QFont>
#include <QImage>

namespace chart {

// Draws the chart sheet with one chart's readings as black dots. Dots are the
// only pure-black marks inside the scale area; lines and shading are grey, so
// the readings can be read back from the picture.
class ChartRenderer {
  public:
    // Draws with the sheet's own typeface (needs a QGuiApplication), at
    // `scale` times the sheet's size: every line, letter and dot drawn anew
    // at that resolution, not resampled.
    explicit ChartRenderer(int scale = 1);

    QImage render(const Readings& readings) const;

    // The same chart in the content set's 16 greys (what grey16(render())
    // gives, pixel for pixel), held in the screen's format,
    // ARGB32_Premultiplied, so it is drawn without conversion. Only the dots'
    // surroundings are drawn and quantized; the rest is the quantized empty
    // sheet, copied.
    QImage renderGrey(const Readings& readings) const;

  private:
    int scale_;
    QFont font_;
    QImage sheet_;     // the empty sheet, drawn once
    QImage greySheet_; // the same in 16 greys, in the screen's format
    QImage drawSheet() const;
    static QPointF dotCentre(const Readings& readings, int dot); // in sheet pixels
    QRect dotSquare(const Readings& readings, int dot) const;    // in this scale's pixels
};

// A chart as the content set's pictures show it, in 16 greys, at `scale`
// (1 or 2) times the sheet's size; the empty sheet is drawn once per scale.
QImage renderedChart(const Readings& readings, int scale = 1);

// The same in the screen's format (ChartRenderer::renderGrey).
QImage renderedGreyChart(const Readings& readings, int scale = 1);

} // namespace chart
