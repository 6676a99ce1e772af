#include "quiz/practice.h"

#include <algorithm>
#include <limits>

namespace quiz {

Practice::Practice(int questions) : state_(static_cast<std::size_t>(questions) + 1) {}

void Practice::add(const FirstAnswer& a) {
    if (a.question < 1 || a.question >= static_cast<int>(state_.size()))
        return;
    State& s = state_[static_cast<std::size_t>(a.question)];
    if (!a.right)
        s.box = 1;
    else if (a.afterExplanation || a.hints > 0)
        s.box = std::max(s.box, 1); // right only with help: up no further than the first box
    else if (s.box == 0)
        s.box = 2;
    else
        s.box = std::min(s.box + 1, 5);
    s.lastMs = a.timeMs;
    s.lastIndex = times_.size();
    s.wrong = !a.right;
    times_.push_back(a.timeMs);
}

std::int64_t Practice::dueMs(int question) const {
    const State& s = state_[static_cast<std::size_t>(question)];
    switch (s.box) {
    case 1: {
        const std::int64_t byTime = s.lastMs + 10 * kMinute;
        const std::size_t third = s.lastIndex + 3; // the third first answer after its own
        return third < times_.size() ? std::min(byTime, times_[third]) : byTime;
    }
    case 2:
        return s.lastMs + kDay;
    case 3:
        return s.lastMs + 3 * kDay;
    case 4:
        return s.lastMs + 7 * kDay;
    case 5:
        return s.lastMs + 21 * kDay;
    default:
        return std::numeric_limits<std::int64_t>::max();
    }
}

int Practice::boxCount(int box) const {
    int n = 0;
    for (std::size_t q = 1; q < state_.size(); ++q)
        n += state_[q].box == box;
    return n;
}

int Practice::dueCandidate(std::int64_t nowMs, std::int64_t* earliestMs) const {
    int best = 0;
    std::int64_t bestDue = 0;
    std::int64_t earliest = std::numeric_limits<std::int64_t>::max();
    for (std::size_t q = 1; q < state_.size(); ++q) {
        if (state_[q].box == 0)
            continue;
        const std::int64_t due = dueMs(static_cast<int>(q));
        earliest = std::min(earliest, due);
        if (due <= nowMs && (best == 0 || due < bestDue)) { // ties keep the lower number
            best = static_cast<int>(q);
            bestDue = due;
        }
    }
    *earliestMs = earliest;
    return best;
}

std::vector<int> Practice::mistakes(const std::vector<int>& first) const {
    std::vector<int> standing;
    for (std::size_t q = 1; q < state_.size(); ++q)
        if (state_[q].wrong)
            standing.push_back(static_cast<int>(q));
    std::stable_sort(standing.begin(), standing.end(), [this](int a, int b) {
        return state_[static_cast<std::size_t>(a)].lastMs <
               state_[static_cast<std::size_t>(b)].lastMs;
    });
    std::vector<int> out;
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
