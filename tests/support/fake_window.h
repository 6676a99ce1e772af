#pragma once

#include "quiz/quiz_window.h"

#include <cstdint>
#include <string>
#include <vector>

// A window for engine tests: plain fields the test sets and reads, and a log
// of the calls in order.
class FakeWindow : public quiz::QuizWindow {
  public:
    int question = 1;
    int options = 4;
    int maximum = 1000;
    int chart = -1; // -1 also for a generated chart
    int checked = 0;
    int built = 0;     // rows built in total
    int destroyed = 0; // rows destroyed in total
    std::vector<std::string> texts;
    std::int32_t status[3] = {-1, -1, -1}; // -1 until written
    std::vector<quiz::Verdict> verdicts;
    std::vector<std::string> log;

    int questionNumber() const override { return question; }
    int optionCount() const override { return options; }
    void setQuestionNumber(int n) override;
    void setQuestionMaximum(int max) override;
    void showChart(int n) override;
    void showGeneratedChart() override;
    void setStatusCount(quiz::StatusPanel panel, std::int32_t value) override;
    void showVerdict(quiz::Verdict verdict) override;
    void destroyOptionRows(std::vector<quiz::TCtrlInfo>& rows) override;
    void buildOptionRows(std::vector<quiz::TCtrlInfo>& rows) override;
    void appendText(int slot, const std::string& text) override;
    bool isChecked(int slot) const override { return checked == slot; }
};
