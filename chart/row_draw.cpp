/*
 * Draws random deviations for the two sides of a chart row. drawRow goes through deviationIn,
 * which takes a signed class: its magnitude picks a band through RowBands::of, its sign the side
 * of zero. The gap between two sides is kept either by narrowing the second range or by drawing
 * again. All chance comes from the Mix passed in, and the number of draws depends on the path
 * taken.
 */
#include "chart/row_draw.h"

#include <algorithm>
#include <cmath>

namespace chart {

namespace {

// The corridor range around the offset, kept inside the band.
void corridorRange(const RowBands& bands, double* lo, double* hi) {
    // With a corridor high of 20 and an offset of 5 the width is 15 and the range -10 to 20: the
    // end on the offset's side touches the band's edge.
    const double width = bands.corridor.high - std::abs(bands.offset);
    *lo = bands.offset - width;
    *hi = bands.offset + width;
}

// A reading of class `cls` as a deviation from Ср.
double deviationIn(int cls, const RowBands& bands, Mix& mix) {
    // The rate is tested before the draw, so a rate of 0 takes no number from mix.
    if (cls == 0 && bands.nearLine > 0 && mix.unit() < bands.nearLine) {
        const double toward = bands.offset < 0 ? -1 : 1;
        return (mix.unit() < 0.7 ? toward : -toward) *
               mix.between(kNearCorridorLine, bands.corridor.high);
    }
    if (std::abs(cls) == 1 && bands.mildNear > 0 && mix.unit() < bands.mildNear)
        return (cls < 0 ? -1 : 1) * mix.between(bands.mild.low, kNearMildLine);
    if (cls == 0) {
        double lo = 0, hi = 0;
        corridorRange(bands, &lo, &hi);
        return mix.between(lo, hi);
    }
    const ReadingBand& b = bands.of(cls);
    return (cls < 0 ? -1 : 1) * mix.between(b.low, b.high);
}

} // namespace

const ReadingBand& RowBands::of(int cls) const {
    const int a = cls < 0 ? -cls : cls;
    return a == 0 ? corridor : a == 1 ? mild : strong;
}

// Halves round away from zero: 0.25 becomes 0.3 and -0.25 becomes -0.3.
double roundedReading(double v) {
    return std::round(v * 10) / 10;
}

void wantSupportingRow(const FindingPattern& own, int row0, Mix& mix, Cells* want) {
    const int lc = cellOf(row0, 0), rc = cellOf(row0, 1);
    const int s = own.supporting[lc] ? own.supporting[lc] : own.supporting[rc];
    const bool keyStrong =
        std::any_of(own.key.begin(), own.key.end(), [](int k) { return std::abs(k) == 2; });
    // The class may swap between 1 and 2, keeping its sign. A 2 can drop under any key, but a 1
    // rises only when the key itself holds a 2.
    int cls = s;
    if (own.course != Course::Mild && mix.unit() < 0.3 && (std::abs(s) == 2 || keyStrong))
        cls = (s < 0 ? -1 : 1) * (std::abs(s) == 1 ? 2 : 1);
    bool left = own.supporting[lc] != 0, right = own.supporting[rc] != 0;
    if (row0 == own.splitRow && mix.unit() < 0.5)
        (mix.below(2) == 0 ? right : left) = false;
    (*want)[lc] = left ? cls : 0;
    (*want)[rc] = right ? cls : 0;
}

void drawStrayRow(int sign, Mix& mix, double* stray, double* quiet) {
    const double d = mix.between(kMildBand.low, kMildBand.high);
    const double e = mix.between(d - kPlainGapBelow + 1, kCorridorBand.high);
    *stray = sign * d;
    *quiet = sign * e;
}

bool drawRow(int left, int right, const RowBands& bands, Mix& mix, double* l, double* r) {
    if (left == right && (bands.nearLine > 0 || bands.mildNear > 0)) {
        // each side drawn alike, near the lines as often as asked; a plain gap
        for (int tries = 0; tries < 50; ++tries) {
            *l = deviationIn(left, bands, mix);
            *r = deviationIn(right, bands, mix);
            if (std::abs(*l - *r) <= 15)
                return true;
        }
        return false;
    }
    if (left == right) {
        *l = deviationIn(left, bands, mix);
        // the other side within 15 of it: a plain gap
        if (left == 0) {
            // With *l at 12 and a range of -10 to 20, the other side is drawn from -3 to 20.
            double lo = 0, hi = 0;
            corridorRange(bands, &lo, &hi);
            *r = mix.between(std::max(lo, *l - 15), std::min(hi, *l + 15));
        } else {
            const ReadingBand& b = bands.of(left);
            const double a = std::abs(*l);
            *r = (left < 0 ? -1 : 1) *
                 mix.between(std::max(b.low, a - 15), std::min(b.high, a + 15));
        }
        return true;
    }
    for (int tries = 0; tries < 50; ++tries) {
        *l = deviationIn(left, bands, mix);
        *r = deviationIn(right, bands, mix);
        // sides asked to differ make a split, with a margin for rounding
        if (std::abs(*l - *r) >= kSplitGap + 1)
            return true;
    }
    // After 50 misses *l and *r still hold the last rejected pair, so the caller must heed the
    // result.
    return false;
}

} // namespace chart
