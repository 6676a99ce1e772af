#pragma once

// The learning curve: the share right of the last kCurveWindow first answers
// on drawn charts, against the number of drawn charts answered.

#include <vector>

namespace memory {

inline constexpr int kCurveWindow = 20;
inline constexpr double kCurveGoal = 0.9;

struct LearningCurve {
    // share[i]: after i + 1 drawn charts, of the last min(i + 1, kCurveWindow)
    std::vector<double> share;
    // the number of drawn charts answered when a full window first reached
    // kCurveGoal; 0 while it has not
    int reachedAt = 0;
};

// From the verdicts of the first answers on drawn charts, in time order.
LearningCurve learningCurve(const std::vector<bool>& right);

} // namespace memory
