#include "quiz/drill.h"

#include <algorithm>
#include <stdexcept>

namespace quiz {

Drill::Drill(std::vector<int> pool, int count) : pool_(std::move(pool)), count_(count) {
    if (pool_.empty())
        throw std::invalid_argument("a drill needs questions to draw from");
    if (count_ < 1)
        throw std::invalid_argument("a drill takes one question or more");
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
    for (const DrillItem& i : items_)
        if (i.answered && !i.right && std::find(out.begin(), out.end(), i.finding) == out.end())
            out.push_back(i.finding);
    return out;
}

} // namespace quiz
