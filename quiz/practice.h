#pragma once

// "Работа над ошибками" from the journal's first answers to numbered
// questions: the questions whose latest first answer was wrong, the
// longest-standing first. It only chooses a question number; the question is
// then set up as any other. Plain C++, kept up to date one answer at a time.
// ("Повторение" chooses by the memory of each finding: memory/learner.h.)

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
    explicit Practice(int questions);

    // Adds the next first answer, in time order.
    void add(const FirstAnswer& answer);

    // The questions whose latest first answer was wrong, the longest-standing
    // first; `first` (e.g. a test's misses) go before the rest when still standing.
    std::vector<int> mistakes(const std::vector<int>& first = {}) const;

  private:
    struct State {
        std::int64_t lastMs = 0; // its last first answer
        bool wrong = false;      // its latest first answer was wrong
    };

    std::vector<State> state_; // by question number; [0] unused
};

} // namespace quiz
