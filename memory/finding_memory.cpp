/*
 * Grades answers and folds the resulting reviews into a finding's card and short history. add()
 * updates both; state() judges from them through mastered() and retrievability().
 */
#include "memory/finding_memory.h"

#include <algorithm>

namespace memory {

std::optional<Grade> gradeOf(const AnswerFacts& a) {
    if (!a.first || !a.checked)
        return std::nullopt;
    if (!a.right)
        return Grade::Again;
    return a.helped ? Grade::Hard : Grade::Good;
}

void FindingMemory::add(const Review& review) {
    // A review dated before the card's last day counts as on that day, so lastDay does not go
    // back.
    card = memory::review(card, review.grade, std::max(review.day, card.lastDay));
    lastMs = review.timeMs;
    // Shifts the two newer reviews back one place, over the oldest, to free recent[0].
    std::move_backward(recent.begin(), recent.end() - 1, recent.end());
    recent[0] = review;
    recentCount = std::min(recentCount + 1, static_cast<int>(recent.size()));
}

bool FindingMemory::mastered(int today, double retention) const {
    if (recentCount < static_cast<int>(recent.size()))
        return false;
    int drawnFull = 0;
    for (const Review& r : recent) {
        if (r.grade != Grade::Good || r.seconds > kFluentSeconds)
            return false;
        drawnFull += r.drawnFull;
    }
    // Days 6, 5, 5 pass; 5, 5, 5 do not.
    const bool twoDays = recent[0].day != recent[1].day || recent[1].day != recent[2].day;
    return twoDays && drawnFull >= 2 && retrievability(card, today) >= retention;
}

State FindingMemory::state(int today, double retention) const {
    // Tested first, as retrievability() is 0 for an unreviewed card and would read as Forgetting.
    if (card.reviews == 0)
        return State::New;
    if (mastered(today, retention))
        return State::Mastered;
    return retrievability(card, today) < retention ? State::Forgetting : State::Learning;
}

} // namespace memory
