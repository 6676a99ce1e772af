/*
 * Judges typed figures against their true values and counts the tries per field. check() asks
 * withinTolerance(), which itself turns down inverted ratios, and then asks inverted() again to
 * report the reason.
 */
#include "quiz/figures.h"

#include <cmath>

namespace quiz {

namespace {

// In the order of the Figure enum, because figureKey() uses the enum value as the index.
constexpr std::string_view kKeys[] = {"mean",  "yin",        "yang",       "left",
                                      "right", "left_right", "upper_lower"};

// Typed decimals and the true value's binary fractions: an exact border is in.
constexpr double kSlack = 1e-9;

} // namespace

std::string_view figureKey(Figure f) {
    return kKeys[static_cast<std::size_t>(f)];
}

std::optional<Figure> figureOfKey(std::string_view key) {
    for (Figure f : kFigures)
        if (figureKey(f) == key)
            return f;
    return std::nullopt;
}

bool isRatio(Figure f) {
    return f == Figure::LeftRight || f == Figure::UpperLower;
}

double tolerance(Figure f) {
    return isRatio(f) ? kRatioTolerance : kTolerance;
}

int decimals(Figure f) {
    return isRatio(f) ? 2 : 1;
}

double shown(Figure f, double value) {
    // from the exact decimal: 92.05 (92.0499... in binary) shows as 92.1
    const double scale = isRatio(f) ? 100 : 10;
    // Rounding the absolute value and restoring the sign sends halves away from zero: -0.25 shows
    // as -0.3.
    return std::copysign(std::floor(std::abs(value) * scale + 0.5 + 1e-7), value) / scale;
}

bool withinTolerance(Figure f, double typed, double truth) {
    // A typed 0.99 for a true 1.01 lies within 0.02 but still fails, being on the other side of 1.
    return std::isfinite(typed) && std::abs(typed - truth) <= tolerance(f) + kSlack &&
           !inverted(f, typed, truth);
}

bool inverted(Figure f, double typed, double truth) {
    // A true 1.004 shows as 1.00, so 0.99 is not called inverted there.
    if (!isRatio(f) || !std::isfinite(typed) || shown(f, truth) == 1.0)
        return false;
    return (typed - 1) * (truth - 1) < 0;
}

FigureVerdict FigureChecks::check(Figure f, double typed, double truth) {
    Field& field = at(f);
    FigureVerdict v;
    v.ok = withinTolerance(f, typed, truth);
    v.inverted = inverted(f, typed, truth);
    v.attempt = ++field.attempts;
    if (v.ok)
        field.solved = true;
    else
        ++field.misses;
    // Misses never go down, so after the second one every later check reveals too, even a right
    // one.
    v.reveal = field.misses >= kRevealAfterMisses;
    return v;
}

} // namespace quiz
