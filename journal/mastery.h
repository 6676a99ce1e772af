#pragma once

// What the learner has mastered, finding by finding, as "Освоение" shows it:
// from the memory kept with a journal, or from a learner's answers as the
// class server holds them — the same code either way.

#include "journal/answer.h"
#include "memory/learner.h"
#include "memory/learning_curve.h"

#include <QDate>

#include <map>
#include <vector>

namespace journal {

class Journal;

struct MasteryLine {
    int finding = 0; // its lowest line
    memory::State state = memory::State::New;
    double retrievability = 0; // now; 0 for a new finding
    QDate due;                 // invalid for a new finding
    int reviews = 0;
    int lapses = 0;
    double stability = 0;
    double difficulty = 0;
    qint64 lastMs = 0;
    double medianSeconds = -1; // of right first answers; -1 with none
};

struct Mastery {
    double retention = 0;
    int mastered = 0;
    std::vector<MasteryLine> findings; // every finding of the order given, in it
    memory::LearningCurve curve;
};

// At `nowMs` and the desired `retention`, over the findings in `order`.
Mastery masteryOf(const memory::Learner& learner, const std::map<int, double>& medianSeconds,
                  const std::vector<bool>& drawnVerdicts, const std::vector<int>& order,
                  qint64 nowMs, double retention);
Mastery masteryOf(const Journal& journal, const std::vector<int>& order, qint64 nowMs,
                  double retention);
// From answers in time order, as a replay gives it.
Mastery masteryOf(const std::vector<Answer>& answers, const std::vector<int>& order, qint64 nowMs,
                  double retention);

} // namespace journal
