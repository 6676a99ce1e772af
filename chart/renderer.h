#pragma once

#include "chart/readings.h"
#include "language/language.h"

#include <QFont>
#include <QImage>
#include <QStringList>

namespace chart {

// Draws the chart sheet with one chart's readings as black dots. Dots are the
// only pure-black marks inside the scale area; lines and shading are grey, so
// the readings can be read back from the picture.
class ChartRenderer {
  public:
    // Draws with the sheet's own typeface (needs a QGuiApplication), at
    // `scale` times the sheet's size: every line, letter and dot drawn anew
    // at that resolution, not resampled. The sheet's words are in `lang`
    // (the design's Russian by default); only the words differ, every line
    // and dot lies where it lies in Russian.
    explicit ChartRenderer(int scale = 1, language::Language lang = language::Language::Russian);

    QImage render(const Readings& readings) const;

    // The same chart in the content set's 16 greys (what grey16(render())
    // gives, pixel for pixel), held in the screen's format,
    // ARGB32_Premultiplied, so it is drawn without conversion. Only the dots'
    // surroundings are drawn and quantized; the rest is the quantized empty
    // sheet, copied.
    QImage renderGrey(const Readings& readings) const;

  private:
    int scale_;
    language::Language lang_;
    QFont font_;
    QImage sheet_;     // the empty sheet, drawn once
    QImage greySheet_; // the same in 16 greys, in the screen's format
    QImage drawSheet() const;
    static QPointF dotCentre(const Readings& readings, int dot); // in sheet pixels
    QRect dotSquare(const Readings& readings, int dot) const;    // in this scale's pixels
};

// The sheet's words (the heading, the sides, the scale, the rows with the
// point pictures they name, the caption fields) that the English
// translation leaves untranslated or in Cyrillic: none, for a sheet that can
// be drawn in English. The content generator stops the build on any.
QStringList wordsWithoutEnglish();

// The renderer at `scale` in the language shown now (language::current()),
// made at its first use and kept: its empty sheet is drawn once.
const ChartRenderer& sheetRenderer(int scale);

// A chart as the content set's pictures show it, in 16 greys, at `scale`
// times the sheet's size, in the language shown now.
QImage renderedChart(const Readings& readings, int scale = 1);

// The same in the screen's format (ChartRenderer::renderGrey).
QImage renderedGreyChart(const Readings& readings, int scale = 1);

} // namespace chart
