#pragma once

// A drill: N questions on one topic in a steady rhythm, each set up once
// the last is answered, and a summary at the end. This class only chooses
// the candidates (question numbers, or the findings of charts drawn at run
// time) and keeps the first answer to each; the questions themselves are set
// up as any other. Plain C++.
//
// Candidates do not repeat while the topic has enough of them: a round draws
// each of them once (one draw below the count not yet drawn, in the pool's
// order); the next round starts over with all of them, the one drawn last
// held back for its first draw, so no candidate comes twice in a row.

#include "quiz/quiz.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace quiz {

struct DrillItem {
    int question = 0;  // the numbered question, 0 for a chart drawn at run time
    int finding = 0;   // the lowest line that carries its finding
    std::string level; // a drawn chart's level key and seed, which draw it again
    std::uint64_t seed = 0;
    bool answered = false; // the first answer has come
    bool right = false;
    int hints = 0;       // hint steps taken before it
    AnswerResult result; // the first answer as it went
};

class Drill {
  public:
    // `count` questions from `pool` (not empty), which holds question
    // numbers or, for drawn charts, finding lines.
    Drill(std::vector<int> pool, int count);

    // The next candidate; `draw(n)` gives a value below n.
    template <typename Draw> int drawNext(Draw draw);
    // The question set up for the candidate drawn last.
    void begin(DrillItem item);
    // The first answer to the question on the screen; later ones change nothing.
    void answer(const AnswerResult& result, int hints);

    int count() const { return count_; }
    int index() const { return static_cast<int>(items_.size()); } // questions set up so far
    int right() const;
    // The question on the screen has had its first answer.
    bool currentAnswered() const { return !items_.empty() && items_.back().answered; }
    bool finished() const { return index() == count_ && currentAnswered(); }
    // The findings of the questions not answered right, each once, in the
    // order they were first missed.
    std::vector<int> missed() const;
    const std::vector<DrillItem>& items() const { return items_; }
    int poolSize() const { return static_cast<int>(pool_.size()); }

  private:
    std::vector<int> pool_;
    int count_;
    std::vector<int> left_; // of this round, in the pool's order
    int last_ = -1;         // the candidate drawn last
    int held_ = -1;         // held back from a round's first draw
    std::vector<DrillItem> items_;
};

template <typename Draw> int Drill::drawNext(Draw draw) {
    if (left_.empty()) {
        for (int c : pool_)
            if (c != last_ || pool_.size() == 1)
                left_.push_back(c);
            else
                held_ = c;
    }
    const int k = draw(static_cast<int>(left_.size()));
    last_ = left_[static_cast<std::size_t>(k)];
    left_.erase(left_.begin() + k);
    if (held_ >= 0) { // back in the round, in its place in the pool's order
        std::size_t at = 0;
        for (int c : pool_) {
            if (c == held_)
                break;
            if (at < left_.size() && left_[at] == c)
                ++at;
        }
        left_.insert(left_.begin() + static_cast<std::ptrdiff_t>(at), held_);
        held_ = -1;
    }
    return last_;
}

} // namespace quiz
