/*
 * Keeps the question number, option texts and checked slot as plain values shared by the quiz's
 * calls and the driver's; rows are built before text is appended, as the text list's size is also
 * the row count.
 */
#include "tools/quiz_play/text_window.h"

#include <algorithm>

void TextWindow::setQuestionNumber(int n) {
    question_ = std::clamp(n, 1, maximum_);
}

void TextWindow::destroyOptionRows(std::vector<quiz::TCtrlInfo>& rows) {
    for (quiz::TCtrlInfo& row : rows)
        row.Radio = row.Memo = nullptr;
    texts_.clear();
    checked_ = 0;
}

void TextWindow::buildOptionRows(std::vector<quiz::TCtrlInfo>& rows) {
    texts_.assign(rows.size(), std::string());
    checked_ = 0;
}

void TextWindow::appendText(int slot, const std::string& text) {
    // Slots count from 1, so slot must lie in 1..rowCount().
    std::string& memo = texts_[static_cast<std::size_t>(slot - 1)];
    if (!memo.empty())
        memo += '\n';
    memo += text;
}

bool TextWindow::type(int n) {
    if (n < 1 || n > maximum_)
        return false;
    question_ = n;
    return true;
}

bool TextWindow::step(int delta) {
    // Clamped before comparing, so a step down from 1 reports no change.
    const int next = std::clamp(question_ + delta, 1, maximum_);
    if (next == question_)
        return false;
    question_ = next;
    return true;
}

bool TextWindow::check(int s) {
    if (s < 0 || s > rowCount())
        return false;
    checked_ = s;
    return true;
}
