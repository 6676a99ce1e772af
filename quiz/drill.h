#pragma once

// A drill: N questions on one topic in a steady rhythm, each set up once
// the last is answered, and a summary at the end. This class only chooses
// the candidates (question numbers, or the findings of charts drawn at run
// time) and keeps the first answer to each; the questions themselves are set
// up as any other. Plain C++.
//
// Candidates come finding by finding: a round takes each finding of the pool
// once (one draw below the count not yet taken, in the pool's order), then
// one of that finding's candidates, which go round the same way, so a topic
// with many charts of one finding still gives every finding its turn. The
// next round starts over, the finding taken last held back for its first
// draw, so no finding comes twice in a row (nor any candidate). A draw over
// a single choice is never made.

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
    // numbers or, for drawn charts, finding lines; `findingOf` gives each
    // candidate's finding (the candidate itself when it is left out).
    Drill(std::vector<int> pool, int count, const std::vector<int>& findingOf = {});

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
    // Values drawn round after round without repeats, none twice in a row.
    struct Round {
        std::vector<int> pool;
        std::vector<int> left; // of this round, in the pool's order
        int last = -1;         // drawn last
        int held = -1;         // held back from a round's first draw
        template <typename Draw> int next(Draw draw);
    };
    std::vector<int> pool_;
    int count_;
    Round findings_;            // the findings of the pool, in the pool's order
    std::vector<Round> within_; // each finding's candidates, as findings_.pool
    std::vector<DrillItem> items_;
};

template <typename Draw> int Drill::Round::next(Draw draw) {
    if (left.empty()) {
        for (int c : pool)
            if (c != last || pool.size() == 1)
                left.push_back(c);
            else
                held = c;
    }
    const int k = left.size() == 1 ? 0 : draw(static_cast<int>(left.size()));
    last = left[static_cast<std::size_t>(k)];
    left.erase(left.begin() + k);
    if (held >= 0) { // back in the round, in its place in the pool's order
        std::size_t at = 0;
        for (int c : pool) {
            if (c == held)
                break;
            if (at < left.size() && left[at] == c)
                ++at;
        }
        left.insert(left.begin() + static_cast<std::ptrdiff_t>(at), held);
        held = -1;
    }
    return last;
}

template <typename Draw> int Drill::drawNext(Draw draw) {
    const int finding = findings_.next(draw);
    for (std::size_t i = 0; i < findings_.pool.size(); ++i)
        if (findings_.pool[i] == finding)
            return within_[i].next(draw);
    return finding; // not reached: every finding has its round
}

} // namespace quiz
