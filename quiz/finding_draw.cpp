/*
 * Turns each finding's answer record into a whole-number weight that drawWeighted() can use.
 */
#include "quiz/finding_draw.h"

namespace quiz {

std::vector<int> findingWeights(const std::vector<FindingRecord>& records) {
    int answers = 0;
    for (const FindingRecord& r : records)
        answers += r.asked;
    std::vector<int> weights(records.size(), 1);
    if (answers < kWeightedFrom)
        return weights;
    for (std::size_t i = 0; i < records.size(); ++i) {
        // Asked 4 and right 1 gives 1 + (24 + 4) / 8 = 4; adding r.asked, half the divisor, does
        // the rounding.
        const FindingRecord& r = records[i];
        // in quarters of the wrong share, rounded: 1..5
        weights[i] = r.asked == 0 ? 3 : 1 + (4 * (r.asked - r.right) * 2 + r.asked) / (2 * r.asked);
    }
    return weights;
}

} // namespace quiz
