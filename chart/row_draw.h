#pragma once

// Drawing the two readings of one row for the classes asked of its sides,
// within given bands: shared by the shipped set's charts and the charts
// drawn at run time.

#include "chart/level.h"
#include "chart/mix.h"
#include "chart/pattern.h"

namespace chart {

struct RowBands {
    ReadingBand corridor = kCorridorBand;
    ReadingBand mild = kMildBand;
    ReadingBand strong = kStrongBand;
    // Where the corridor dots centre, from Ср.: they stay inside the
    // corridor band, spread evenly around it.
    double offset = 0;
    // How often a corridor dot is drawn near a corridor line (|d| from
    // kNearCorridorLine on, on the offset's side more often), and a mild dot
    // near its line (|d| up to kNearMildLine); 0 draws over the whole band.
    double nearLine = 0;
    double mildNear = 0;

    const ReadingBand& of(int cls) const;
};

// The readings of a row as deviations from Ср.: sides of one class lie a
// plain gap apart, sides of different classes a split apart (false when no
// such pair came up).
bool drawRow(int left, int right, const RowBands& bands, Mix& mix, double* l, double* r);

// A row with one incidental deviation of direction `sign`: that side just
// past a line, the other inside the corridor near it, a plain gap apart.
void drawStrayRow(int sign, Mix& mix, double* stray, double* quiet);

// Asks `want` for one supporting row of `own` on a chart where it shows: its
// class on the sides the pattern names, now and then a class stronger or
// weaker where the course allows and the key stays the strongest signal
// (one draw then); a finding's region row on one side only, a split, on
// about half of the charts where it shows (a draw or two more).
void wantSupportingRow(const FindingPattern& own, int row0, Mix& mix, Cells* want);

// A reading rounded to tenths, as the charts keep them.
double roundedReading(double v);

} // namespace chart
