#pragma once

// The scheduler: how well a finding is remembered and when it should come
// back. It is FSRS-6 in its long-term form (no learning steps, no fuzz) with
// its published default parameters, written from the published formulas.
// Time is counted in whole calendar days: a review's day and today's are day
// numbers (any consecutive numbering), so several reviews on one day see a
// retrievability of 1.
//
// A card is a value; review() returns the next one, in constant time.

#include <array>

namespace memory {

enum class Grade { Again = 1, Hard = 2, Good = 3, Easy = 4 };

inline constexpr std::array<double, 21> kWeights = {
    0.212,  1.2931, 2.3065, 8.2956, 6.4133, 0.8334, 3.0194, 0.001,  1.8722, 0.1666, 0.796,
    1.4835, 0.0614, 0.2629, 1.6483, 0.6014, 1.8729, 0.5425, 0.0912, 0.0658, 0.1542};

inline constexpr double kDefaultRetention = 0.90;
inline constexpr double kMinRetention = 0.80;
inline constexpr double kMaxRetention = 0.97;
inline constexpr int kMaxInterval = 36500; // days
inline constexpr double kMinStability = 0.001;

struct Card {
    int reviews = 0;       // 0: never reviewed, the rest is unset
    int lapses = 0;        // Again after the first review
    double stability = 0;  // days until retrievability falls to 90 %
    double difficulty = 0; // 1..10
    int lastDay = 0;       // the day of the last review
    Grade lastGrade = Grade::Good;
    // The stability each grade would have given at the last review: the
    // intervals, and so the due day, follow from these at any retention.
    std::array<double, 4> stabilities{};
};

// The probability of recall `elapsedDays` after a review that left `stability`.
double retrievability(double elapsedDays, double stability);
// Of `card` on `today`; 1 on the day of its last review, 0 for a card never reviewed.
double retrievability(const Card& card, int today);

// The card after a review graded `grade` on `day` (not before its last review).
Card review(const Card& card, Grade grade, int day);

// Days from a review to the next, for each grade (Again, Hard, Good, Easy),
// given the stability each would leave, at the desired `retention`: each
// within 1..kMaxInterval and at least one day more than the one before.
std::array<int, 4> intervals(const std::array<double, 4>& stabilities, double retention);
// The day the card falls due at `retention`.
int dueDay(const Card& card, double retention);

} // namespace memory
