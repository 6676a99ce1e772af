#pragma once

// Which finding a new chart shows: one draw of the program's random source
// over the findings, weighted towards the ones the learner gets wrong most
// once the journal knows enough.

#include <cstdint>
#include <vector>

namespace quiz {

// A finding's first answers of the last 30 days.
struct FindingRecord {
    int asked = 0;
    int right = 0;
};

// The records cover the first answers of this last stretch of time.
inline constexpr std::int64_t kWeakestWindowMs = 30LL * 24 * 60 * 60 * 1000;

// Below this many first answers in all, every finding weighs the same.
inline constexpr int kWeightedFrom = 20;

// A weight per finding: 1 each while the records hold fewer than
// kWeightedFrom answers; after that 1 + 4 x the finding's wrong share, so
// one always missed comes five times as often as one always right, and one
// never asked weighs as one right half the time (3).
std::vector<int> findingWeights(const std::vector<FindingRecord>& records);

// The index chosen by one draw `below(total)` over the weights.
template <typename Below> int drawWeighted(const std::vector<int>& weights, Below below) {
    int total = 0;
    for (int w : weights)
        total += w;
    int at = below(total);
    for (std::size_t i = 0; i < weights.size(); ++i) {
        if (at < weights[i])
            return static_cast<int>(i);
        at -= weights[i];
    }
    return static_cast<int>(weights.size()) - 1;
}

} // namespace quiz
