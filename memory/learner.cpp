/*
 * Holds one FindingMemory per finding number and picks the next finding to review. Numbers are
 * checked with known() before they index the vector, so unknown ones in an order are skipped.
 * nextReview() gathers its candidates in a single pass and ranks them afterwards.
 */
#include "memory/learner.h"

#include <algorithm>
#include <limits>

namespace memory {

Learner::Learner(int findings) : findings_(static_cast<std::size_t>(std::max(findings, 0))) {}

void Learner::add(int finding, const Review& review) {
    if (known(finding))
        findings_[static_cast<std::size_t>(finding)].add(review);
}

void Learner::set(int finding, const FindingMemory& memory) {
    if (known(finding))
        findings_[static_cast<std::size_t>(finding)] = memory;
}

int Learner::mastered(const std::vector<int>& order, int today, double retention) const {
    int n = 0;
    for (int f : order)
        n += known(f) && at(f).mastered(today, retention);
    return n;
}

ReviewChoice Learner::nextReview(const std::vector<int>& order, int today, double retention) const {
    int due = -1, unseen = -1, weakest = -1;
    // Retrievability is at most 1, so 2 lets the first candidate win.
    double dueR = 2, weakestR = 2;
    int nextDue = std::numeric_limits<int>::max();
    for (int f : order) {
        if (!known(f))
            continue;
        const FindingMemory& m = at(f);
        if (m.card.reviews == 0) {
            if (unseen < 0)
                unseen = f;
            continue;
        }
        const double r = retrievability(m.card, today);
        // With retention 0.9 and values 0.85, 0.7, 0.7 in order, the second finding is chosen.
        if (r < retention && r < dueR) { // strictly lower: ties keep the earlier one
            due = f;
            dueR = r;
        }
        // A mastered finding has at least the desired retention, so it is not due today and only
        // its future day counts.
        if (!m.mastered(today, retention)) {
            if (r < weakestR) {
                weakest = f;
                weakestR = r;
            }
        } else {
            nextDue = std::min(nextDue, dueDay(m.card, retention));
        }
    }
    if (due >= 0)
        return {ReviewChoice::Why::Due, due, 0};
    if (unseen >= 0)
        return {ReviewChoice::Why::Unseen, unseen, 0};
    if (weakest >= 0)
        return {ReviewChoice::Why::Weakest, weakest, 0};
    // Reached when each known finding in the order is mastered. With no known finding at all,
    // nextDue is still the largest int.
    return {ReviewChoice::Why::AllMastered, -1, nextDue};
}

} // namespace memory
