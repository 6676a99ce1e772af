/*
 * Models how well a finding is remembered, from a card's stability in days and its difficulty from
 * 1 to 10. review() takes a card and a grade and returns the next card, using the first* formulas
 * for a new card and the next* formulas afterwards. retrievability() gives the chance of recall on
 * a day, and intervals() inverts that curve to find when it falls to a wanted retention. Cards are
 * passed in and returned, so no state is kept here between calls.
 */
#include "memory/scheduler.h"

#include <algorithm>
#include <cmath>

namespace memory {

namespace {

const auto& w = kWeights;
const double kDecay = w[20];
// Chosen so that retrievability is exactly 0.9 when the elapsed time equals the stability.
const double kFactor = std::pow(0.9, -1.0 / kDecay) - 1.0;

double clampDifficulty(double d) {
    return std::clamp(d, 1.0, 10.0);
}

double clampStability(double s) {
    return std::clamp(s, kMinStability, double(kMaxInterval));
}

double firstStability(Grade g) {
    return std::max(w[static_cast<int>(g) - 1], 0.1);
}

// For grade value 1 the exponential is 1, which leaves w[4] itself before clamping.
double firstDifficulty(Grade g) {
    return clampDifficulty(w[4] - std::exp((static_cast<int>(g) - 1) * w[5]) + 1);
}

double nextDifficulty(double d, Grade g) {
    // The factor (10 - d) / 9 shrinks the change as d nears 10: it is whole at 1, half at 5.5 and
    // nothing at 10. Grade value 3 gives no change in this step.
    const double step = d - w[6] * (static_cast<int>(g) - 3) * (10 - d) / 9;
    // pulled a little towards the difficulty of a first Easy, so it never sticks at 10
    return clampDifficulty(w[7] * firstDifficulty(Grade::Easy) + (1 - w[7]) * step);
}

double nextStability(double s, double d, double r, Grade g) {
    // The minimum with s keeps a failed review from raising stability.
    if (g == Grade::Again)
        return std::min(s, w[11] * std::pow(d, -w[12]) * (std::pow(s + 1, w[13]) - 1) *
                               std::exp((1 - r) * w[14]));
    // With r = 1, as for a second review on the same day, the last factor is 0 and stability stays
    // as it was.
    double growth =
        std::exp(w[8]) * (11 - d) * std::pow(s, -w[9]) * (std::exp((1 - r) * w[10]) - 1);
    if (g == Grade::Hard)
        growth *= w[15];
    else if (g == Grade::Easy)
        growth *= w[16];
    return s * (1 + growth);
}

} // namespace

// Gives 1 at zero elapsed days and falls from there, more slowly the larger the stability.
double retrievability(double elapsedDays, double stability) {
    return std::pow(1 + kFactor * elapsedDays / stability, -kDecay);
}

double retrievability(const Card& card, int today) {
    if (card.reviews == 0)
        return 0;
    // A day before the last review counts as no time elapsed.
    return retrievability(std::max(0, today - card.lastDay), card.stability);
}

Card review(const Card& card, Grade grade, int day) {
    Card next = card;
    if (card.reviews == 0) {
        for (int g = 1; g <= 4; ++g)
            next.stabilities[static_cast<std::size_t>(g - 1)] =
                clampStability(firstStability(static_cast<Grade>(g)));
        next.difficulty = firstDifficulty(grade);
    } else {
        // Taken from the old card, before lastDay moves to this review.
        const double r = retrievability(card, day);
        // All four outcomes are kept, not just the given grade's, because dueDay() needs the whole
        // set to space the intervals.
        for (int g = 1; g <= 4; ++g)
            next.stabilities[static_cast<std::size_t>(g - 1)] = clampStability(
                nextStability(card.stability, card.difficulty, r, static_cast<Grade>(g)));
        next.difficulty = nextDifficulty(card.difficulty, grade);
        if (grade == Grade::Again)
            ++next.lapses;
    }
    next.stability = next.stabilities[static_cast<std::size_t>(static_cast<int>(grade) - 1)];
    ++next.reviews;
    next.lastDay = day;
    next.lastGrade = grade;
    return next;
}

std::array<int, 4> intervals(const std::array<double, 4>& stabilities, double retention) {
    // Days per unit of stability until recall falls to the retention; at 0.9 it is 1.
    const double scale = (std::pow(retention, -1.0 / kDecay) - 1) / kFactor;
    std::array<int, 4> out{};
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double days = std::round(stabilities[i] * scale);
        int v = static_cast<int>(std::clamp(days, 1.0, double(kMaxInterval)));
        // Keeps each interval at least a day longer than the one before. At retention 0.9,
        // stabilities 0.4, 1.2, 3.1, 8 round to 0, 1, 3, 8 and come out as 1, 2, 3, 8.
        if (i > 0)
            v = std::max(v, out[i - 1] + 1);
        out[i] = v;
    }
    return out;
}

// Goes through intervals() rather than the card's stability alone, so the spacing between grades
// counts: with those intervals, last day 100 and grade value 2 give 102.
int dueDay(const Card& card, double retention) {
    const std::array<int, 4> days = intervals(card.stabilities, retention);
    return card.lastDay + days[static_cast<std::size_t>(static_cast<int>(card.lastGrade) - 1)];
}

} // namespace memory
