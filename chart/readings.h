#pragma once

#include "chart/pattern.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <cstdint>
#include <vector>

namespace chart {

using Readings = std::array<double, kCells>;

// The readings of every chart, made from its pattern with variation seeded by
// the chart's number, so the same sources always give the same charts.
// Readings are in zones, rounded to hundredths.
std::vector<Readings> makeReadings(const std::vector<Pattern>& patterns, std::uint64_t seed);

// As CSV: a header, then one line per chart: chart,LU_L,LU_R,...
QByteArray readingsCsv(const std::vector<Readings>& readings);
std::vector<Readings> parseReadingsCsv(const QString& path);

} // namespace chart
