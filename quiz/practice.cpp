/*
 * Keeps the latest first answer per question and lists those that were wrong, oldest answer first.
 */
#include "quiz/practice.h"

#include <algorithm>

namespace quiz {

// One extra entry lets a question number serve directly as the index.
Practice::Practice(int questions) : state_(static_cast<std::size_t>(questions) + 1) {}

void Practice::add(const FirstAnswer& a) {
    if (a.question < 1 || a.question >= static_cast<int>(state_.size()))
        return;
    State& s = state_[static_cast<std::size_t>(a.question)];
    // Each answer replaces the one before, so a right answer clears a mistake and a new miss moves
    // the question to the back.
    s.lastMs = a.timeMs;
    s.wrong = !a.right;
}

std::vector<int> Practice::mistakes(const std::vector<int>& first) const {
    std::vector<int> standing;
    for (std::size_t q = 1; q < state_.size(); ++q)
        if (state_[q].wrong)
            standing.push_back(static_cast<int>(q));
    // Questions with equal times stay in number order.
    std::stable_sort(standing.begin(), standing.end(), [this](int a, int b) {
        return state_[static_cast<std::size_t>(a)].lastMs <
               state_[static_cast<std::size_t>(b)].lastMs;
    });
    std::vector<int> out;
    // Entries of `first` that are out of range, since answered right or repeated are dropped; the
    // others keep the order given.
    for (int q : first)
        if (q >= 1 && q < static_cast<int>(state_.size()) &&
            state_[static_cast<std::size_t>(q)].wrong &&
            std::find(out.begin(), out.end(), q) == out.end())
            out.push_back(q);
    for (int q : standing)
        if (std::find(out.begin(), out.end(), q) == out.end())
            out.push_back(q);
    return out;
}

} // namespace quiz
