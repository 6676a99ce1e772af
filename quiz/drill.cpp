/*
 * Groups the candidates by finding when a drill is built, then keeps the answers and works out the
 * results. begin() adds a question and answer() fills in the newest one, so begin() has to come
 * first. right() and missed() are computed from the stored items on each call.
 */
#include "quiz/drill.h"

#include <algorithm>
#include <stdexcept>

namespace quiz {

Drill::Drill(std::vector<int> pool, int count, const std::vector<int>& findingOf)
    : pool_(std::move(pool)), count_(count) {
    if (pool_.empty())
        throw std::invalid_argument("a drill needs questions to draw from");
    if (count_ < 1)
        throw std::invalid_argument("a drill takes one question or more");
    if (!findingOf.empty() && findingOf.size() != pool_.size())
        throw std::invalid_argument("a drill needs the finding of every candidate");
    // findings_.pool and within_ grow in step, so one index serves both, and drawNext() relies on
    // this. Pool {4, 7, 9} with findings {2, 5, 2} gives findings {2, 5} with candidates {4, 9}
    // and {7}.
    for (std::size_t i = 0; i < pool_.size(); ++i) {
        const int finding = findingOf.empty() ? pool_[i] : findingOf[i];
        const auto at = std::find(findings_.pool.begin(), findings_.pool.end(), finding);
        if (at == findings_.pool.end()) {
            findings_.pool.push_back(finding);
            within_.push_back(Round{});
            within_.back().pool.push_back(pool_[i]);
        } else {
            within_[static_cast<std::size_t>(at - findings_.pool.begin())].pool.push_back(pool_[i]);
        }
    }
}

void Drill::begin(DrillItem item) {
    items_.push_back(std::move(item));
}

void Drill::answer(const AnswerResult& result, int hints) {
    if (items_.empty() || items_.back().answered)
        return;
    DrillItem& item = items_.back();
    item.answered = true;
    item.right = result.right;
    item.hints = hints;
    item.result = result;
}

int Drill::right() const {
    return static_cast<int>(
        std::count_if(items_.begin(), items_.end(), [](const DrillItem& i) { return i.right; }));
}

std::vector<int> Drill::missed() const {
    std::vector<int> out;
    // A question still waiting for its answer is not counted as missed.
    for (const DrillItem& i : items_)
        if (i.answered && !i.right && std::find(out.begin(), out.end(), i.finding) == out.end())
            out.push_back(i.finding);
    return out;
}

} // namespace quiz
