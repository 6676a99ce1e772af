#include "chart/level_chart.h"

#include "chart/house_rules.h"
#include "chart/layout.h"
#include "chart/mix.h"
#include "chart/row_draw.h"

#include <cmath>
#include <stdexcept>

namespace chart {

namespace {

constexpr std::uint64_t kAttemptSalt = 0xD1B54A32D192ED03ull;

// What one attempt asks of each cell, and where its incidental deviations go.
struct Plan {
    Cells want{};
    std::array<int, kCells> stray{}; // sign of the incidental deviation, 0 for none
    RowBands bands;
};

Plan plan(const FindingPattern& own, Level level, const LevelRules& rules, Mix& mix) {
    Plan p;
    p.want = own.key;
    p.bands.corridor = rules.corridor;
    p.bands.mild = rules.mild;
    p.bands.strong = rules.strong;
    if (level != Level::Hard)
        return p; // Легкий: the key rows alone

    // supporting rows on about half the charts
    if (mix.unit() < 0.5) {
        for (int row0 = 0; row0 < kRows; ++row0)
            if (own.supporting[cellOf(row0, 0)] || own.supporting[cellOf(row0, 1)])
                wantSupportingRow(own, row0, mix, &p.want);
    }
    // up to two incidental deviations, each in a row of its own outside the pattern
    std::vector<int> free;
    for (int row0 = 0; row0 < kRows; ++row0)
        if (!own.key[cellOf(row0, 0)] && !own.key[cellOf(row0, 1)] &&
            !own.supporting[cellOf(row0, 0)] && !own.supporting[cellOf(row0, 1)])
            free.push_back(row0);
    const int strays = std::min(mix.below(rules.maxIncidental + 1), static_cast<int>(free.size()));
    for (int i = 0; i < strays; ++i) {
        const int k = i + mix.below(static_cast<int>(free.size()) - i);
        std::swap(free[static_cast<std::size_t>(i)], free[static_cast<std::size_t>(k)]);
        p.stray[static_cast<std::size_t>(cellOf(free[static_cast<std::size_t>(i)], mix.below(2)))] =
            mix.unit() < 0.5 ? -1 : 1;
    }
    // the corridor off-centre as a group, clearly but within the level's limit
    p.bands.offset = (mix.unit() < 0.5 ? -1 : 1) * mix.between(3, rules.corridorMean - 1.5);
    // the eye must measure: many corridor dots near a corridor line, the mild ones near theirs
    p.bands.nearLine = 0.55;
    p.bands.mildNear = 0.65;
    return p;
}

} // namespace

Readings drawAtLevel(const FindingPattern& own, const std::vector<FindingPattern>& all, Level level,
                     std::uint64_t seed) {
    if (level == Level::Normal) {
        // the shipped set's own drawing: a third of the charts carry an incidental deviation
        Mix pick(seed);
        return drawChart(own, all, seed, pick.unit() < 1.0 / 3);
    }
    const LevelRules rules = rulesOf(level);
    std::optional<RuleBreak> last;
    for (int attempt = 0; attempt < 1000; ++attempt) {
        Mix mix(seed ^ (kAttemptSalt * static_cast<std::uint64_t>(attempt + 1)));
        const Plan p = plan(own, level, rules, mix);
        Readings r{};
        bool drawn = true;
        for (int row0 = 0; row0 < kRows && drawn; ++row0) {
            const int lc = cellOf(row0, 0), rc = cellOf(row0, 1);
            double l = 0, rr = 0;
            if (p.stray[lc] || p.stray[rc]) {
                const bool left = p.stray[lc] != 0;
                drawStrayRow(p.stray[left ? lc : rc], mix, left ? &l : &rr, left ? &rr : &l);
            } else {
                drawn = drawRow(p.want[lc], p.want[rc], p.bands, mix, &l, &rr);
            }
            r[lc] = roundedReading(kNorm + l);
            r[rc] = roundedReading(kNorm + rr);
        }
        if (!drawn)
            continue;
        last = checkChart(r, own, all, rules);
        if (!last)
            return r;
    }
    throw std::runtime_error(QStringLiteral("no %1 chart of \"%2\" passes the house rules: rule "
                                            "%3, %4")
                                 .arg(QString::fromLatin1(levelKey(level)), own.text)
                                 .arg(last ? last->rule : 0)
                                 .arg(last ? last->what : QStringLiteral("no row could be drawn"))
                                 .toStdString());
}

} // namespace chart
