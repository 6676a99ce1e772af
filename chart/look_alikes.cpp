/*
 * Ranks findings by how easily their keys are mistaken for one given key. Candidates are split by
 * whether they share a deviation with it, and each group is sorted by distance; the second group
 * is used only to fill a shortage in the first.
 */
#include "chart/look_alikes.h"

#include <algorithm>

namespace chart {

bool shareKeyCell(const FindingPattern& a, const FindingPattern& b) {
    for (int c = 0; c < kCells; ++c)
        if (a.key[c] != 0 && b.key[c] != 0 && (a.key[c] > 0) == (b.key[c] > 0))
            return true;
    return false;
}

std::vector<int> lookAlikes(const std::vector<FindingPattern>& all, int own, int wanted,
                            const std::function<bool(const FindingPattern&)>& allowed) {
    const FindingPattern& me = all[static_cast<std::size_t>(own)];
    const Signs mine = signsOf(me.key);
    struct Candidate {
        int index, distance;
    };
    std::vector<Candidate> sharing, others;
    for (int i = 0; i < static_cast<int>(all.size()); ++i) {
        const FindingPattern& f = all[static_cast<std::size_t>(i)];
        // Equal text counts as the finding itself, whatever its index.
        if (i == own || f.text == me.text || (allowed && !allowed(f)))
            continue;
        const Candidate c{i, distance(mine, signsOf(f.key))};
        (shareKeyCell(me, f) ? sharing : others).push_back(c);
    }
    const auto nearer = [](const Candidate& a, const Candidate& b) {
        // The index breaks ties, so the order does not depend on std::sort, which is not stable.
        return a.distance != b.distance ? a.distance < b.distance : a.index < b.index;
    };
    std::sort(sharing.begin(), sharing.end(), nearer);
    std::sort(others.begin(), others.end(), nearer);

    std::vector<int> out;
    if (static_cast<int>(sharing.size()) < wanted) {
        for (const Candidate& c : sharing)
            out.push_back(c.index);
        for (std::size_t i = 0; static_cast<int>(out.size()) < wanted && i < others.size(); ++i)
            out.push_back(others[i].index);
        return out;
    }
    const std::size_t keep = std::min(sharing.size(), static_cast<std::size_t>(2 * wanted));
    for (std::size_t i = 0; i < sharing.size(); ++i) {
        // With wanted 3 and distances 1 2 2 3 4 4 4 5, keep is 6; the seventh ties with the sixth
        // at 4 and stays, the eighth ends the loop.
        if (i >= keep && sharing[i].distance != sharing[keep - 1].distance)
            break;
        out.push_back(sharing[i].index);
    }
    return out;
}

} // namespace chart
