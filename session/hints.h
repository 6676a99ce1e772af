#pragma once

// Graded help before the разбор, read from the chart's own readings:
//   step 1 rings every dot beyond the corridor, naming no kind and no finding;
//   step 2 strikes out the wrong option a teacher strikes first: the one the
//          chart excludes most clearly.

#include "chart/pattern.h"
#include "chart/readings.h"

#include <vector>

namespace session {

inline constexpr int kHintSteps = 2;

struct HintCell {
    int row = 0;  // 1..12 in the sheet's order
    int side = 0; // 0 left (upper block), 1 right (lower block)
    friend bool operator==(const HintCell&, const HintCell&) = default;
};

struct Hint {
    int step = 0;                // 1 or 2
    std::vector<HintCell> cells; // step 1
    int struck = 0;              // step 2: the slot struck out
};

// Step 1: every cell beyond the corridor, upper block first.
std::vector<HintCell> cellsBeyondCorridor(const chart::Readings& readings);

// How clearly a chart excludes a finding, in the order a teacher weighs it;
// a larger value compares as more clearly excluded.
struct Exclusion {
    bool categorical = false; // ruled out by course, split or a general state's count
    int opposite = 0;         // key cells that deviate the other way
    int absent = 0;           // key cells inside the corridor, or at the other strength
    friend auto operator<=>(const Exclusion&, const Exclusion&) = default;
};
Exclusion exclusionOf(const chart::FindingPattern& f, const chart::Readings& readings);

// Step 2's candidates: the wrong slots (1-based, `rightSlot` never among
// them) whose finding in `offered` (slot order) the chart excludes most
// clearly; more than one only when they tie.
std::vector<int> clearestWrongSlots(const chart::Readings& readings,
                                    const std::vector<const chart::FindingPattern*>& offered,
                                    int rightSlot);

} // namespace session
