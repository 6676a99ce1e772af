#pragma once

// The readings a student would see on a shipped chart, read back from its
// embedded picture: the centre of the one black dot in each row's band.

#include "chart/readings.h"

#include <QImage>
#include <QString>

// `scale` 1 reads the chart picture, 2 its double-resolution variant. A band
// without exactly one whole round dot is reported in `fault`.
chart::Readings readBack(int chartNo, int scale, QString* fault);

// The same for any chart picture drawn at `scale` times the sheet's size.
chart::Readings readBackImage(const QImage& image, int scale, QString* fault);
