#pragma once

// The findings that look most like another: where learners' errors cluster,
// so the hardest wrong options to tell from the right one.

#include "chart/pattern.h"

#include <functional>
#include <vector>

namespace chart {

// Indexes into `all` of the findings most like `all[own]`, among those
// `allowed` lets through (all when it is empty). Those that share a key cell
// with it (the same cell, deviating the same way) come first, nearest by key
// distance; when fewer than `wanted` share one, the nearest others fill up to
// `wanted` exactly. Otherwise up to twice `wanted` sharing ones are kept,
// with every finding tied with the last one kept.
std::vector<int> lookAlikes(const std::vector<FindingPattern>& all, int own, int wanted,
                            const std::function<bool(const FindingPattern&)>& allowed = {});

// Whether two findings' keys share a cell deviating the same way.
bool shareKeyCell(const FindingPattern& a, const FindingPattern& b);

} // namespace chart
