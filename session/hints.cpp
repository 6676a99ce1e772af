/*
 * Measures how plainly the readings contradict each offered finding, so that a hint can point to
 * the wrong options easiest to rule out. clearestWrongSlots() ranks the options by the Exclusion
 * that exclusionOf() builds for each.
 */
#include "session/hints.h"

#include "chart/explanation.h"
#include "chart/house_rules.h"

namespace session {

std::vector<HintCell> cellsBeyondCorridor(const chart::Readings& readings) {
    std::vector<HintCell> out;
    for (const chart::Deviation& d : chart::deviationsOf(readings))
        out.push_back({d.row, d.side});
    return out;
}

Exclusion exclusionOf(const chart::FindingPattern& f, const chart::Readings& readings) {
    Exclusion e;
    const int general = chart::generalDirection(f);
    // A finding with general direction 0 skips the count of cells deviating one way.
    e.categorical =
        chart::courseRulesOut(f, readings) || chart::splitRulesOut(f, readings) ||
        (general != 0 && chart::deviatingOneWay(readings, general) < chart::kGeneralCount);
    for (int c = 0; c < chart::kCells; ++c) {
        const int need = f.key[static_cast<std::size_t>(c)];
        const int shown = chart::classOf(readings[static_cast<std::size_t>(c)]);
        if (need == 0 || need == shown)
            continue;
        // Need 1 with shown -1 is opposite; need 1 with shown 0, or with another class of the same
        // sign, is absent.
        if (shown != 0 && (shown > 0) != (need > 0))
            ++e.opposite;
        else
            ++e.absent;
    }
    return e;
}

std::vector<int> clearestWrongSlots(const chart::Readings& readings,
                                    const std::vector<const chart::FindingPattern*>& offered,
                                    int rightSlot) {
    std::vector<int> clearest;
    Exclusion most;
    for (std::size_t i = 0; i < offered.size(); ++i) {
        const int slot = static_cast<int>(i) + 1;
        if (slot == rightSlot || !offered[i])
            continue;
        const Exclusion e = exclusionOf(*offered[i], readings);
        // A clearer option restarts the list and ties join it; the empty() test admits the first
        // candidate whatever its Exclusion.
        if (clearest.empty() || e > most) {
            most = e;
            clearest.clear();
        }
        if (e == most)
            clearest.push_back(slot);
    }
    return clearest;
}

} // namespace session
