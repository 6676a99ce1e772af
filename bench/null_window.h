/*
 * Meets the quiz's window interface with drawing calls that do nothing, so a benchmark pays for no
 * widgets or painting; the question number is the one thing it remembers.
 */
#pragma once

#include "quiz/quiz_window.h"

// A window that shows nothing, to time the engine alone.
class NullWindow : public quiz::QuizWindow {
  public:
    // Public, so a benchmark can pick the next question without a setter.
    int question = 1;
    int questionNumber() const override { return question; }
    int optionCount() const override { return 4; }
    void setQuestionNumber(int n) override { question = n; }
    void setQuestionMaximum(int) override {}
    void showChart(int) override {}
    void showGeneratedChart() override {}
    void setStatusCount(quiz::StatusPanel, std::int32_t) override {}
    void showVerdict(quiz::Verdict) override {}
    void destroyOptionRows(std::vector<quiz::TCtrlInfo>&) override {}
    void buildOptionRows(std::vector<quiz::TCtrlInfo>&) override {}
    void appendText(int, const std::string&) override {}
    bool isChecked(int) const override { return false; }
};
