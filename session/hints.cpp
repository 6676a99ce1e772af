#include "session/hints.h"

#include "chart/explanation.h"

namespace session {

std::vector<HintCell> cellsBeyondCorridor(const chart::Readings& readings) {
    std::vector<HintCell> out;
    for (const chart::Deviation& d : chart::deviationsOf(readings))
        out.push_back({d.row, d.side});
    return out;
}

std::vector<int> farthestWrongSlots(const chart::Readings& readings,
                                    const std::vector<const chart::FindingPattern*>& offered,
                                    int rightSlot) {
    const chart::Signs shown = chart::signsOf(readings);
    std::vector<int> farthest;
    int most = -1;
    for (std::size_t i = 0; i < offered.size(); ++i) {
        const int slot = static_cast<int>(i) + 1;
        if (slot == rightSlot || !offered[i])
            continue;
        const int d = chart::distance(shown, chart::signsOf(offered[i]->key));
        if (d > most) {
            most = d;
            farthest.clear();
        }
        if (d == most)
            farthest.push_back(slot);
    }
    return farthest;
}

} // namespace session
