#pragma once

// What the program knows of the learner's memory of one finding: its card
// in the scheduler, and its last three reviews, which decide mastery.
//
// Every first answer to a chart is a review of that chart's finding, in any
// mode: wrong is Again, right after a hint or the разбор is Hard, any other
// right answer is Good. An answer with nothing checked, and any answer after
// the first on one set-up, is no review.
//
// A finding is mastered when its last three reviews were Good, each within
// kFluentSeconds, on at least two calendar days, at least two of them on
// charts drawn at Обычный or Трудный, and its retrievability today is at
// least the desired retention. With reviews but not mastered it is learning,
// or forgetting once its retrievability has fallen below that retention.

#include "memory/scheduler.h"

#include <array>
#include <cstdint>
#include <optional>

namespace memory {

inline constexpr double kFluentSeconds = 20;

// One answer as far as the memory cares.
struct AnswerFacts {
    bool first = true;   // the first answer since its set-up
    bool checked = true; // something was checked
    bool right = false;
    bool helped = false; // after a hint or the разбор
};

// The grade an answer gives, none when it is no review.
std::optional<Grade> gradeOf(const AnswerFacts& answer);

struct Review {
    std::int64_t timeMs = 0;
    int day = 0; // its local calendar day
    Grade grade = Grade::Good;
    double seconds = 0;
    bool drawnFull = false; // on a chart drawn at Обычный or Трудный
};

enum class State { New, Learning, Mastered, Forgetting };

struct FindingMemory {
    Card card;
    std::int64_t lastMs = 0;        // the time of the last review
    std::array<Review, 3> recent{}; // the last three reviews, latest first
    int recentCount = 0;            // how many of them there are

    // Adds the next review, in time order.
    void add(const Review& review);
    bool mastered(int today, double retention) const;
    State state(int today, double retention) const;
};

} // namespace memory
