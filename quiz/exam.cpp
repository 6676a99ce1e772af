/*
 * Lists the question numbers to draw from and tallies the answers; answer() writes to the item
 * that drawNext() added last, so a draw has to come first.
 */
#include "quiz/exam.h"

namespace quiz {

Exam::Exam(int count, int minutes, int questions) : count_(count), minutes_(minutes) {
    for (int q = 1; q <= questions; ++q)
        left_.push_back(q);
}

void Exam::answer(const AnswerResult& r) {
    if (items_.empty())
        return;
    // A repeated call for the same question overwrites the earlier answer.
    ExamItem& item = items_.back();
    item.offered = r.offered;
    item.rightSlot = r.rightSlot;
    item.checkedSlot = r.checkedSlot;
    item.answered = true;
    item.right = r.right;
}

int Exam::answered() const {
    int n = 0;
    for (const ExamItem& i : items_)
        n += i.answered;
    return n;
}

int Exam::right() const {
    int n = 0;
    for (const ExamItem& i : items_)
        n += i.right;
    return n;
}

} // namespace quiz
