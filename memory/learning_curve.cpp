/*
 * Computes the share right over a sliding window in one pass, keeping a running count instead of
 * summing each window again.
 */
#include "memory/learning_curve.h"

#include <algorithm>

namespace memory {

LearningCurve learningCurve(const std::vector<bool>& right) {
    LearningCurve out;
    out.share.reserve(right.size());
    int inWindow = 0;
    for (std::size_t i = 0; i < right.size(); ++i) {
        inWindow += right[i];
        // At i = 20 the verdict at 0 leaves, so 1 to 20 remain.
        if (i >= static_cast<std::size_t>(kCurveWindow))
            inWindow -= right[i - kCurveWindow];
        const int n = static_cast<int>(std::min<std::size_t>(i + 1, kCurveWindow));
        const double share = double(inWindow) / n;
        out.share.push_back(share);
        // The zero test keeps the first time only; 18 right of 20 is enough.
        if (out.reachedAt == 0 && n == kCurveWindow && share >= kCurveGoal)
            out.reachedAt = static_cast<int>(i + 1);
    }
    return out;
}

} // namespace memory
