#pragma once

#include "quiz/quiz_window.h"

#include <string>
#include <vector>

// A window without a screen for the quiz: it keeps the question-number field,
// the option rows and the status texts as plain values, and records the last
// message instead of showing a box.
class TextWindow : public quiz::QuizWindow {
  public:
    int questionNumber() const override { return question_; }
    int optionCount() const override { return 4; }
    void setQuestionNumber(int n) override;
    void setQuestionMaximum(int max) override { maximum_ = max; }
    void showChart(int n) override { chart_ = n; }
    void showGeneratedChart() override { chart_ = -1; }
    void setStatusText(quiz::StatusPanel panel, const std::string& text) override {
        status_[static_cast<int>(panel)] = text;
    }
    void showMessage(const std::string& text) override { message_ = text; }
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
    const std::string& status(int panel) const { return status_[panel]; }
    const std::string* message() const { return message_.empty() ? nullptr : &message_; }
    void clearMessage() { message_.clear(); }

  private:
    int question_ = 1;
    int maximum_ = 1000; // until start-up narrows it
    int chart_ = 0;      // -1: a generated chart
    int checked_ = 0;
    std::vector<std::string> texts_;
    std::string status_[3];
    std::string message_;
};
