#pragma once

// The content's house rules, held against one chart or a whole set: every
// generated chart must pass them, the build's check enforces them over the
// shipped set, and the tests apply them as a table.
//
//   1 strength follows the course (bands 28-35 mild, 42-60 strong)
//   2 inside the corridor means |v - 100| <= 22, spread over it
//   3 a left/right gap is a split (>= 25) or plain (< 17.5), and a one-sided
//     key row is a split on every chart
//   4 a split only where the finding names a side or region, and only on a
//     row its pattern lets split
//   5 the key on every chart; supporting rows only as the pattern allows;
//     runs of charts vary and hold no near-copies
//   6 at most one incidental deviation, mild, outside the pattern; on 25-40 %
//     of the charts
//   7 the chart's own finding is strictly nearest of all, a key cell that
//     deviates the other way counting twice
//   8 the key carries the strongest signal: no dot outside the key at В2/Н2
//     unless a key dot is there too
//   9 almost all dots (20 of 24) deviate one way only on the charts of a
//     general state, and on every one of them
//  10 one defensible answer: no other finding's whole key shows unless the
//     own key holds it (and so explains more)
//  11 strays stay strays: two incidental dots are never paired meridians on
//     one side in one direction, and no supporting or incidental dot lies
//     more than kBeyondKey farther from Ср. than the farthest key dot
//  12 a level that asks for it keeps many dots near their lines
//
// A level of difficulty narrows or widens some of them (chart/level.h); the
// shipped set keeps the rules of Обычный.

#include "chart/level.h"
#include "chart/pattern.h"
#include "chart/readings.h"

#include <QString>

#include <optional>
#include <vector>

namespace chart {

inline constexpr double kBeyondKey = 5;

struct RuleBreak {
    int rule;     // 1..12
    QString what; // what is wrong, naming the row
};

// The first rule one chart breaks, if any, under a level's rules. `all` is
// every finding (for rule 7).
std::optional<RuleBreak> checkChart(const Readings& readings, const FindingPattern& own,
                                    const std::vector<FindingPattern>& all,
                                    const LevelRules& rules = LevelRules{});

// The rules that span charts (5 and 6) over a whole set, charts in order.
// `chart` is set to the chart that shows the fault.
std::optional<RuleBreak> checkSet(const std::vector<Readings>& charts, const PatternSet& patterns,
                                  int* chart);

// Cells outside the finding's pattern that deviate: the incidental ones.
int incidentalCount(const Readings& readings, const FindingPattern& own);

// The deviating cells of a chart, as a bit set (bit c for cell c).
unsigned deviatingCells(const Readings& readings);

// Whether two charts are near-copies: every reading within 5 of the other's.
bool nearCopy(const Readings& a, const Readings& b);

// Whether a row's two readings lie a split apart.
bool isSplit(double left, double right);

// Whether the pattern lets row `row0` split: a one-sided key or supporting
// row, or the region row of a finding that may split.
bool maySplitAt(const FindingPattern& own, int row0);

// The dots that deviate one way (+1 excess, -1 deficiency).
int deviatingOneWay(const Readings& readings, int dir);

// Whether two rows (0-based) are paired meridians, yin with its yang partner.
bool pairedRows(int a, int b);

} // namespace chart
