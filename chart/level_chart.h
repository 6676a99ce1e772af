#pragma once

// A chart drawn at run time, at a level of difficulty: never one of the
// shipped pictures, the same readings for the same seed on every machine.

#include "chart/level.h"
#include "chart/pattern.h"
#include "chart/readings.h"

#include <cstdint>
#include <vector>

namespace chart {

// The readings of a chart of `own` at `level`, drawn from `seed` until it
// keeps the level's house rules and fits its own finding strictly best of
// `all`. Throws std::runtime_error, naming the rule, when no draw passes.
Readings drawAtLevel(const FindingPattern& own, const std::vector<FindingPattern>& all, Level level,
                     std::uint64_t seed);

} // namespace chart
