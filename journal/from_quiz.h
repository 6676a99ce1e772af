#pragma once

// An answer of the engine as the journal records it.

#include "journal/answer.h"
#include "quiz/quiz.h"

#include <algorithm>
#include <functional>

namespace journal {

// `lineOf` gives a finding number's lowest line (the finding's identity).
inline Answer fromResult(const quiz::AnswerResult& r, const std::function<int(int)>& lineOf) {
    Answer a;
    a.question = r.question;
    a.offered.assign(r.offered.begin(), r.offered.end());
    a.rightSlot = r.rightSlot;
    a.checkedSlot = r.checkedSlot;
    a.finding = lineOf(r.finding);
    a.chosen =
        r.checkedSlot > 0 ? lineOf(r.offered[static_cast<std::size_t>(r.checkedSlot - 1)]) : -1;
    a.right = r.right;
    return a;
}

} // namespace journal
