#pragma once

#include "quiz/quiz_window.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// A window without a screen for the quiz: it keeps the question-number field,
// the option rows and the status counts as plain values, and records the
// last verdict instead of showing a box; the driver words them as it prints.
class TextWindow : public quiz::QuizWindow {
  public:
    int questionNumber() const override { return question_; }
    int optionCount() const override { return 4; }
    void setQuestionNumber(int n) override;
    void setQuestionMaximum(int max) override { maximum_ = max; }
    void showChart(int n) override { chart_ = n; }
    void showGeneratedChart() override { chart_ = -1; }
    void setStatusCount(quiz::StatusPanel panel, std::int32_t value) override {
        status_[static_cast<int>(panel)] = value;
    }
    void showVerdict(quiz::Verdict verdict) override { verdict_ = verdict; }
    void destroyOptionRows(std::vector<quiz::TCtrlInfo>& rows) override;
    void buildOptionRows(std::vector<quiz::TCtrlInfo>& rows) override;
    void appendText(int slot, const std::string& text) override;
    bool isChecked(int slot) const override { return checked_ == slot; }

    // The question-number field as a person uses it: false when `n` is out of range.
    bool type(int n);
    // An arrow click: true when the value changed.
    bool step(int delta);
    // Checks slot s (1..rows), or clears every slot with 0; false when out of range.
    bool check(int s);

    int maximum() const { return maximum_; }
    int chart() const { return chart_; } // the numbered chart on the screen, -1 a drawn one
    int checked() const { return checked_; }
    int rowCount() const { return static_cast<int>(texts_.size()); }
    const std::vector<std::string>& texts() const { return texts_; }
    std::int32_t status(int panel) const { return status_[panel]; }
    // The verdict shown since the last clearMessage(), if any.
    const std::optional<quiz::Verdict>& verdict() const { return verdict_; }
    void clearMessage() { verdict_.reset(); }

  private:
    int question_ = 1;
    int maximum_ = 1000; // until start-up narrows it
    int chart_ = 0;      // -1: a generated chart
    int checked_ = 0;
    std::vector<std::string> texts_;
    std::int32_t status_[3] = {};
    std::optional<quiz::Verdict> verdict_;
};
