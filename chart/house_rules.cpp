/*
 * Checks charts of readings against the finding each should show and reports the first rule
 * broken, or nothing. checkChart looks at one chart: it sorts the readings by their distance from
 * 100, then tests gaps, pattern cells, rival findings and strays in turn, and returns at the first
 * failure, so the order of the blocks decides which rule is reported. checkSet covers what only
 * shows across charts: the share with incidental deviations, and variety within runs of one
 * finding. It does not call checkChart, so a full check needs both. The small predicates keep no
 * state.
 */
#include "chart/house_rules.h"

#include "chart/layout.h"

#include <algorithm>
#include <cmath>

namespace chart {

namespace {

QString rowName(int row0) {
    return QString::fromUtf8(kChartRows[static_cast<std::size_t>(row0)].label);
}

// Cells run row by row, left before right: cell 7 is row 3, right.
QString cellName(int c) {
    return QStringLiteral("%1 (%2)").arg(rowName(c / 2),
                                         c % 2 ? QStringLiteral("right") : QStringLiteral("left"));
}

// Both ends belong to the band.
bool within(double a, ReadingBand band) {
    return a >= band.low && a <= band.high;
}

// Each of the rows 0 to 11 stands in exactly one pair. The order within a pair does not matter to
// pairedRows, which tries both ways round.
constexpr std::pair<int, int> kPairs[] = {{0, 1}, {3, 2}, {4, 5}, {7, 6}, {8, 9}, {11, 10}};

// Works by row, not by cell: a key or supporting mark on one side puts both cells in the pattern.
// The unmarked side is therefore never incidental, and checkChart has to test it separately.
bool inPattern(const FindingPattern& f, int c) {
    const int row0 = c / 2;
    return f.key[cellOf(row0, 0)] || f.key[cellOf(row0, 1)] || f.supporting[cellOf(row0, 0)] ||
           f.supporting[cellOf(row0, 1)];
}

} // namespace

bool pairedRows(int a, int b) {
    for (const auto& [y, x] : kPairs)
        if ((a == y && b == x) || (a == x && b == y))
            return true;
    return false;
}

// A difference of exactly 5 still counts as near; one cell beyond that is enough to tell two
// charts apart.
bool nearCopy(const Readings& a, const Readings& b) {
    for (int c = 0; c < kCells; ++c)
        if (std::abs(a[c] - b[c]) > 5)
            return false;
    return true;
}

bool isSplit(double left, double right) {
    return std::abs(left - right) >= kSplitGap;
}

// SplitRule::Must opens no row by itself: without a one-sided key or supporting row, such a
// pattern has nowhere to split. The split row counts only under SplitRule::May.
bool maySplitAt(const FindingPattern& own, int row0) {
    const int lc = cellOf(row0, 0), rc = cellOf(row0, 1);
    return (own.key[lc] != 0) != (own.key[rc] != 0) ||
           (own.supporting[lc] != 0) != (own.supporting[rc] != 0) ||
           (own.split == SplitRule::May && row0 == own.splitRow);
}

int deviatingOneWay(const Readings& readings, int dir) {
    int n = 0;
    // The product is positive only when class and direction have the same sign, so mild and strong
    // deviations count alike and class 0 counts for neither direction.
    for (double v : readings)
        n += classOf(v) * dir > 0;
    return n;
}

// Keeps only which cells deviate: deviations at cells 0 and 3 give 1 + 8 = 9, whatever their
// direction or strength.
unsigned deviatingCells(const Readings& readings) {
    unsigned bits = 0;
    for (int c = 0; c < kCells; ++c)
        if (classOf(readings[c]) != 0)
            bits |= 1u << c;
    return bits;
}

int incidentalCount(const Readings& readings, const FindingPattern& own) {
    int n = 0;
    for (int c = 0; c < kCells; ++c)
        n += !inPattern(own, c) && classOf(readings[c]) != 0;
    return n;
}

std::optional<RuleBreak> checkChart(const Readings& r, const FindingPattern& own,
                                    const std::vector<FindingPattern>& all,
                                    const LevelRules& rules) {
    // 1 and 2: every reading in a band; strength as the course allows
    int strong = 0, inside = 0, spread = 0;
    double insideSum = 0;
    for (int c = 0; c < kCells; ++c) {
        const double a = std::abs(r[c] - 100);
        if (within(a, rules.corridor)) {
            ++inside;
            spread += a > kSpreadDeviation;
            insideSum += r[c] - 100;
        } else if (within(a, rules.strong)) {
            ++strong;
        } else if (!within(a, rules.mild)) {
            // The side of the mild band on which the reading falls picks the rule. With bands
            // 0-22, 28-35 and 42-60, a reading 25 off breaks rule 2, while one 38 or 65 off breaks
            // rule 1.
            return RuleBreak{
                a < rules.mild.low ? 2 : 1,
                QStringLiteral("%1 reads %2, between the bands").arg(cellName(c)).arg(r[c])};
        }
    }
    if (own.course == Course::Mild && strong > 0)
        return RuleBreak{1, QStringLiteral("a mild finding shows a strong deviation")};
    if (own.course == Course::Strong && strong == 0)
        return RuleBreak{1, QStringLiteral("a strong finding shows no strong deviation")};
    // The offsets are summed with their signs, so dots on opposite sides cancel: +10, -4 and +6
    // average 4.
    if (inside > 0 && std::abs(insideSum / inside) > rules.corridorMean)
        return RuleBreak{2, QStringLiteral("the corridor dots centre %1 from Ср., at most %2")
                                .arg(insideSum / inside)
                                .arg(rules.corridorMean)};
    if (rules.overallByDeviations) {
        double sum = 0;
        for (double v : r)
            sum += v - 100;
        const auto level = [](double off) {
            return off >= kOverallBorder ? 1 : off <= -kOverallBorder ? -1 : 0;
        };
        // Compares the overall level as it stands with the level if the corridor dots all sat at
        // exactly 100. With 24 cells, a sum of 120 of which 72 comes from the corridor gives means
        // of 5 and 2, which a border of 4 would set apart.
        if (level(sum / kCells) != level((sum - insideSum) / kCells))
            return RuleBreak{2, QStringLiteral("the corridor's offset moves the overall level "
                                               "(mean %1) across the разбор's border")
                                    .arg(100 + sum / kCells)};
    }
    // Multiplying avoids a rounded quarter: 2 of 8 dots pass, 2 of 9 do not.
    if (rules.spread && inside > 0 && spread * 4 < inside)
        return RuleBreak{2, QStringLiteral("%1 of %2 dots inside the corridor lie beyond half a "
                                           "step from Ср.; at least a quarter must")
                                .arg(spread)
                                .arg(inside)};

    // 3 and 4: gaps and splits
    int splits = 0;
    for (int row0 = 0; row0 < kRows; ++row0) {
        const double left = r[cellOf(row0, 0)], right = r[cellOf(row0, 1)];
        const double gap = std::abs(left - right);
        // Past this test a row is either plain or split, so the checks below need only isSplit.
        if (gap >= kPlainGapBelow && gap < kSplitGap)
            return RuleBreak{3, QStringLiteral("%1: a left/right gap of %2, neither plain nor a "
                                               "split")
                                    .arg(rowName(row0))
                                    .arg(gap)};
        const bool oneSidedKey = (own.key[cellOf(row0, 0)] != 0) != (own.key[cellOf(row0, 1)] != 0);
        if (oneSidedKey && !isSplit(left, right))
            return RuleBreak{
                3, QStringLiteral("%1: the one-sided key row shows no split").arg(rowName(row0))};
        if (isSplit(left, right) && !maySplitAt(own, row0))
            return RuleBreak{4, QStringLiteral("%1: a split on a row the pattern does not let "
                                               "split")
                                    .arg(rowName(row0))};
        splits += isSplit(left, right);
    }
    // This also forbids splits on rows that maySplitAt allows. As a one-sided key row has to
    // split, a pattern that has one together with SplitRule::None can pass on no chart.
    if (own.split == SplitRule::None && splits > 0)
        return RuleBreak{4, QStringLiteral("a split on a finding that names no side or region")};
    if (own.split == SplitRule::Must && splits == 0)
        return RuleBreak{4, QStringLiteral("no split on a finding that names a side")};

    // 5 and 6: the key, the supporting rows and the incidental deviations
    int incidental = 0;
    for (int c = 0; c < kCells; ++c) {
        const int cls = classOf(r[c]);
        // A key cell must match in strength as well as direction: a strong reading on a mild key
        // cell fails.
        if (own.key[c] != 0 && cls != own.key[c])
            return RuleBreak{5, QStringLiteral("key cell %1 shows class %2, not %3")
                                    .arg(cellName(c))
                                    .arg(cls)
                                    .arg(own.key[c])};
        // A supporting cell may stay quiet. If it deviates, the direction must match, and on a
        // mild course the strength too.
        if (own.supporting[c] != 0 && cls != 0) {
            const bool sameSign = (cls > 0) == (own.supporting[c] > 0);
            const bool strengthOk = cls == own.supporting[c] || own.course != Course::Mild;
            if (!sameSign || !strengthOk)
                return RuleBreak{
                    5,
                    QStringLiteral("supporting cell %1 shows class %2").arg(cellName(c)).arg(cls)};
        }
        if (!rules.supporting && own.key[c] == 0 && own.supporting[c] != 0 && cls != 0)
            return RuleBreak{
                5, QStringLiteral("supporting cell %1 deviates at a level of key rows only")
                       .arg(cellName(c))};
        if (!inPattern(own, c) && cls != 0) {
            if (std::abs(cls) != 1)
                return RuleBreak{
                    6, QStringLiteral("incidental deviation %1 is strong").arg(cellName(c))};
            ++incidental;
        }
        // Catches the unmarked side of a row marked on one side only, which the incidental count
        // leaves out. This holds for one-sided supporting rows as well as key rows.
        if (own.key[c] == 0 && inPattern(own, c) && own.supporting[c] == 0 && cls != 0)
            return RuleBreak{5, QStringLiteral("%1 deviates on the quiet side of a one-sided "
                                               "key row")
                                    .arg(cellName(c))};
    }
    if (incidental > rules.maxIncidental)
        return RuleBreak{6, QStringLiteral("%1 incidental deviations, at most %2")
                                .arg(incidental)
                                .arg(rules.maxIncidental)};

    // 7: strictly nearest to its own key
    const Signs shown = signsOf(r);
    const int mine = distance(shown, signsOf(own.key));
    // A tie is a failure: if the own key is 2 off, all others must be at least 3 off. Findings are
    // told apart by text, so the own entry in `all` is passed over.
    for (const FindingPattern& other : all)
        if (other.text != own.text && distance(shown, signsOf(other.key)) <= mine)
            return RuleBreak{7, QStringLiteral("fits \"%1\" as well as its own finding (%2 "
                                               "off)")
                                    .arg(other.text)
                                    .arg(mine)};

    // 8: the key carries the strongest signal
    bool keyStrong = false, otherStrong = false;
    int strongCell = -1;
    for (int c = 0; c < kCells; ++c) {
        if (std::abs(classOf(r[c])) != 2)
            continue;
        if (own.key[c] != 0) {
            keyStrong = true;
        } else {
            // One strong key dot permits any number of strong dots elsewhere. Without one, the
            // last strong cell found is named.
            otherStrong = true;
            strongCell = c;
        }
    }
    if (otherStrong && !keyStrong)
        return RuleBreak{
            8, QStringLiteral("%1 lies at В2/Н2 while no key dot does").arg(cellName(strongCell))};

    // 9: general states by the number of dots that deviate one way
    for (int dir : {1, -1}) {
        const int n = deviatingOneWay(r, dir);
        const bool general = generalDirection(own) == dir;
        // The test works both ways: a general state must reach kGeneralCount in its direction, and
        // a chart must stay below it in a direction that is not its own.
        if ((n >= kGeneralCount) != general)
            return RuleBreak{9,
                             QStringLiteral("%1 dots deviate %2 on a chart %3 general state")
                                 .arg(n)
                                 .arg(dir > 0 ? QStringLiteral("up") : QStringLiteral("down"))
                                 .arg(general ? QStringLiteral("of a") : QStringLiteral("of no"))};
    }

    // 10: one defensible answer
    for (const FindingPattern& other : all)
        if (other.text != own.text && keyShown(other, r) && !keyHolds(own, other))
            return RuleBreak{10, QStringLiteral("the whole key of \"%1\" shows, which the own key "
                                                "does not hold")
                                     .arg(other.text)};

    // 11: strays stay strays
    std::vector<int> strays;
    // The farthest key dot has to be known before any cell is measured against it, hence two
    // passes. If it is 33 off, another deviating dot may be 38 off but not 39. Without key cells
    // the limit is kBeyondKey alone.
    double keyFarthest = 0;
    for (int c = 0; c < kCells; ++c) {
        const double a = std::abs(r[c] - 100);
        if (own.key[c] != 0)
            keyFarthest = std::max(keyFarthest, a);
        else if (classOf(r[c]) != 0 && !inPattern(own, c))
            strays.push_back(c);
    }
    for (int c = 0; c < kCells; ++c)
        if (own.key[c] == 0 && classOf(r[c]) != 0 &&
            std::abs(r[c] - 100) > keyFarthest + kBeyondKey)
            return RuleBreak{
                11, QStringLiteral("%1 lies farther from Ср. than every key dot").arg(cellName(c))};
    for (int a : strays)
        for (int b : strays)
            if (a < b && a % 2 == b % 2 && classOf(r[a]) == classOf(r[b]) &&
                pairedRows(a / 2, b / 2))
                return RuleBreak{11, QStringLiteral("the strays %1 and %2 make a pair")
                                         .arg(cellName(a), cellName(b))};

    // 12: dots near their lines where the level asks for it
    int corridorDots = 0, nearCorridor = 0, mildDots = 0, nearMild = 0;
    // Near means close to the border between corridor and mild from either side: far out for a
    // corridor dot, close in for a mild one. Strong dots enter neither count.
    for (double v : r) {
        const double a = std::abs(v - 100);
        if (a < kMildBorder) {
            ++corridorDots;
            nearCorridor += a >= kNearCorridorLine;
        } else if (a < kStrongBorder) {
            ++mildDots;
            nearMild += a <= kNearMildLine;
        }
    }
    // Comparing with a product avoids a division, so a chart without such dots passes. A share of
    // 0.5 over 9 dots asks for 4.5, that is 5 dots.
    if (nearCorridor < rules.nearLineShare * corridorDots)
        return RuleBreak{12, QStringLiteral("%1 of %2 corridor dots near a corridor line")
                                 .arg(nearCorridor)
                                 .arg(corridorDots)};
    if (nearMild < rules.mildNearShare * mildDots)
        return RuleBreak{
            12, QStringLiteral("%1 of %2 mild dots near their line").arg(nearMild).arg(mildDots)};
    return std::nullopt;
}

// Expects `patterns` to cover each chart index. `chart` is written only when a break is returned,
// with -1 if the fault lies with the set as a whole.
std::optional<RuleBreak> checkSet(const std::vector<Readings>& charts, const PatternSet& patterns,
                                  int* chart) {
    const int n = static_cast<int>(charts.size());
    int withIncidental = 0;
    for (int i = 0; i < n; ++i)
        withIncidental += incidentalCount(charts[i], patterns.forChart(i)) > 0;
    // Whole-number arithmetic keeps both limits exact and inclusive: of 40 charts, 10 to 16 may
    // carry one. An empty set passes.
    if (withIncidental * 100 < 25 * n || withIncidental * 100 > 40 * n) {
        *chart = -1;
        return RuleBreak{6, QStringLiteral("%1 of %2 charts carry an incidental deviation; "
                                           "25-40 % should")
                                .arg(withIncidental)
                                .arg(n)};
    }
    // runs: neighbouring charts of one finding
    for (int first = 0; first < n;) {
        int last = first;
        while (last + 1 < n && patterns.ofChart[last + 1] == patterns.ofChart[first])
            ++last;
        bool varied = false;
        for (int i = first; i <= last; ++i) {
            // Comparing with the first chart is enough: if none differs from it, all are the same.
            varied = varied || deviatingCells(charts[i]) != deviatingCells(charts[first]);
            for (int j = first; j < i; ++j) {
                // Each chart is compared with all earlier ones of its run, not just its neighbour.
                // The later chart goes to `chart`, the earlier one into the message.
                if (nearCopy(charts[i], charts[j])) {
                    *chart = i;
                    return RuleBreak{5, QStringLiteral("a near-copy of chart %1").arg(j)};
                }
            }
        }
        // One or two charts may share their deviating cells. From three on at least one must
        // differ in which cells deviate; a change of direction or strength alone does not count.
        if (last - first + 1 >= 3 && !varied) {
            *chart = last;
            return RuleBreak{
                5,
                QStringLiteral("charts %1-%2 all deviate on the same cells").arg(first).arg(last)};
        }
        first = last + 1;
    }
    return std::nullopt;
}

} // namespace chart
