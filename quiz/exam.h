#pragma once

// A test under exam conditions: N questions drawn without repeats (for each,
// one draw of the random source below the count of questions not yet drawn,
// in number order), each answered once with no verdict shown, and a result
// at the end. The questions themselves are set up as any other; this class
// only chooses them and keeps the answers. Plain C++.

#include "quiz/quiz.h"

#include <cstdint>
#include <vector>

namespace quiz {

struct ExamItem {
    int question = 0;
    std::vector<std::int32_t> offered; // finding numbers in slot order, as shown
    int rightSlot = 0;
    int checkedSlot = 0; // 0: unanswered or nothing checked
    bool answered = false;
    bool right = false;
};

class Exam {
  public:
    // `count` questions out of 1..questions; `minutes` 0 for no time limit.
    Exam(int count, int minutes, int questions = kQuestionCount);

    // Draws the next question (one draw below the count not yet drawn) and
    // returns its number; `draw(n)` gives a value below n.
    template <typename Draw> int drawNext(Draw draw);

    // Records the answer to the question drawn last.
    void answer(const AnswerResult& result);

    int count() const { return count_; }
    int minutes() const { return minutes_; }
    int index() const { return static_cast<int>(items_.size()); } // questions drawn so far
    int answered() const;
    int right() const;
    bool finished() const { return index() == count_ && answered() == count_; }
    const std::vector<ExamItem>& items() const { return items_; }

  private:
    int count_;
    int minutes_;
    std::vector<int> left_; // not yet drawn, in number order
    std::vector<ExamItem> items_;
};

template <typename Draw> int Exam::drawNext(Draw draw) {
    const int k = draw(static_cast<int>(left_.size()));
    const int q = left_[static_cast<std::size_t>(k)];
    left_.erase(left_.begin() + k);
    items_.push_back({q, {}, 0, 0, false, false});
    return q;
}

} // namespace quiz
