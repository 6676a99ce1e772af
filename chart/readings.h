#pragma once

// The reading model: the 24 readings of a chart, in percent of each row's
// norm, drawn from its finding's pattern under the house rules.

#include "chart/pattern.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <cstdint>
#include <vector>

namespace chart {

using Readings = std::array<double, kCells>;

// The readings of one chart of finding `own`, drawn from `seed` so that the
// chart passes every house rule (`all` is every finding, for the rule that
// the chart identifies its own). With `incidental`, one row outside the
// pattern strays just past a line on one side. The chart is no near-copy of
// any of `siblings` (the charts of its run drawn so far), and with `vary` it
// deviates on other cells than they all do. Readings are rounded to tenths.
// Throws std::runtime_error, naming the rule, when no draw passes.
Readings drawChart(const FindingPattern& own, const std::vector<FindingPattern>& all,
                   std::uint64_t seed, bool incidental, const std::vector<Readings>& siblings = {},
                   bool vary = false);

// The readings of every chart of the set, seeded by the chart's number, so
// the same sources always give the same charts.
std::vector<Readings> makeReadings(const PatternSet& patterns, std::uint64_t seed);

// As CSV: a header, then one line per chart: chart,LU_L,LU_R,...
QByteArray readingsCsv(const std::vector<Readings>& readings);
std::vector<Readings> parseReadingsCsv(const QString& path);

} // namespace chart
