#pragma once

// The pattern model: for each finding, the class of every reading on its
// charts. A reading's class is its scale zone: -2 strong deficiency (at Н2),
// -1 deficiency (past Н1), 0 inside the corridor, +1 excess (past В1),
// +2 strong excess (at В2).

#include <QString>
#include <QStringList>

#include <array>
#include <vector>

namespace chart {

inline constexpr int kCells = 24; // 12 rows x 2 sides

// The borders between classes, in zones from Ср., and the bands in which the
// generated readings of each class fall, defined together: every band keeps
// clear of the borders, so a reading decoded from the picture (to within a
// pixel) keeps its class.
inline constexpr double kMildBorder = 0.95;  // |reading| from here: class 1
inline constexpr double kStrongBorder = 1.8; // from here: class 2
struct ReadingBand {
    double low, high; // |reading|
};
inline constexpr ReadingBand kReadingBands[3] = {{0.0, 0.6}, {1.25, 1.6}, {1.95, 2.3}};
static_assert(kReadingBands[0].high < kMildBorder && kMildBorder < kReadingBands[1].low);
static_assert(kReadingBands[1].high < kStrongBorder && kStrongBorder < kReadingBands[2].low);

// Cell index: side 0 is the left side of the body (upper block), 1 the right.
constexpr int cellOf(int row0, int side) {
    return row0 * 2 + side;
}

using Pattern = std::array<int, kCells>;

// Reads the patterns source for the given findings lines and returns the
// pattern of every chart (one per line). Throws SourceError on a malformed
// line, a code or line it does not know, a finding without a pattern or with
// two, and two findings with the same pattern.
std::vector<Pattern> readPatterns(const QString& path, const QStringList& findings);

// The class of a reading in zones (Н2 = -2 ... В2 = +2).
int classOf(double reading);

// How many cells of `values` fall in the class the pattern asks for.
int fit(const Pattern& pattern, const std::array<double, kCells>& values);

} // namespace chart
