#pragma once

// Practice that adapts, from the journal's first answers to numbered
// questions: the mistakes still standing, and Leitner boxes that space the
// reviews. It only chooses a question number; the question is then set up
// as any other. Plain C++, kept up to date one answer at a time.
//
// Boxes: never answered is new (0); a first answer right puts a question in
// box 2, wrong in box 1; afterwards right moves it one box up (at most 5),
// wrong back to box 1; a right answer given after a разбор or a hint moves
// it nowhere (a new question answered so goes to box 1).
// Due: box 1 once 3 other first answers have come since its last answer (at
// the time of the third) or 10 minutes after it, whichever is first; box 2
// a day after its last answer, box 3 three days, box 4 a week, box 5 three weeks.

#include <cstdint>
#include <vector>

namespace quiz {

struct FirstAnswer {
    int question = 0; // 1..kQuestionCount
    std::int64_t timeMs = 0;
    bool right = false;
    bool afterExplanation = false;
    int hints = 0; // hint steps taken before it
};

class Practice {
  public:
    static constexpr std::int64_t kMinute = 60'000;
    static constexpr std::int64_t kDay = 24 * 60 * kMinute;

    explicit Practice(int questions);

    // Adds the next first answer, in time order.
    void add(const FirstAnswer& answer);

    int box(int question) const { return state_[static_cast<std::size_t>(question)].box; }
    // When a question in a box falls due (undefined for new ones).
    std::int64_t dueMs(int question) const;
    int boxCount(int box) const; // questions in a box, 0 for new ones

    // The next question for "Повторение" at `nowMs`: the due one with the
    // earliest due time (ties: the lower number); else a new one, the
    // `newIndex(count)`-th new question in number order, where `newIndex`
    // draws below `count`; else 0, with `nextDueMs` set to when the next one
    // falls due.
    template <typename Draw>
    int nextReview(std::int64_t nowMs, Draw newIndex, std::int64_t* nextDueMs) const;

    // The questions whose latest first answer was wrong, the longest-standing
    // first; `first` (e.g. a test's misses) go before the rest when still standing.
    std::vector<int> mistakes(const std::vector<int>& first = {}) const;

  private:
    struct State {
        int box = 0;               // 0: new
        std::int64_t lastMs = 0;   // its last first answer
        std::size_t lastIndex = 0; // that answer's place among all first answers
        bool wrong = false;        // its latest first answer was wrong
    };
    int dueCandidate(std::int64_t nowMs, std::int64_t* earliestMs) const;

    std::vector<State> state_;        // by question number; [0] unused
    std::vector<std::int64_t> times_; // of every first answer, in order
};

template <typename Draw>
int Practice::nextReview(std::int64_t nowMs, Draw newIndex, std::int64_t* nextDueMs) const {
    std::int64_t earliest = 0;
    if (const int due = dueCandidate(nowMs, &earliest))
        return due;
    std::vector<int> fresh;
    for (std::size_t q = 1; q < state_.size(); ++q)
        if (state_[q].box == 0)
            fresh.push_back(static_cast<int>(q));
    if (!fresh.empty())
        return fresh[static_cast<std::size_t>(newIndex(static_cast<int>(fresh.size())))];
    if (nextDueMs)
        *nextDueMs = earliest;
    return 0;
}

} // namespace quiz
