#pragma once

#include "quiz/ctrl_info.h"

#include <string>
#include <vector>

namespace quiz {

// The three panels of the status bar, left to right.
enum class StatusPanel { Question = 0, Right = 1, Wrong = 2 };

// What the engine needs of its window, and nothing more. The Qt window, the
// text-mode driver and the tests' fake each implement it. Slots count from 1.
class QuizWindow {
  public:
    virtual ~QuizWindow() = default;

    virtual int questionNumber() const = 0;
    virtual int optionCount() const = 0;
    virtual void setQuestionNumber(int n) = 0;
    virtual void setQuestionMaximum(int max) = 0;

    virtual void showChart(int n) = 0;
    // Shows the chart drawn for a question that is not one of the numbered
    // ones; the window drew it and knows which.
    virtual void showGeneratedChart() = 0;
    // Text in UTF-8.
    virtual void setStatusText(StatusPanel panel, const std::string& text) = 0;
    // Modal: returns once the user has dismissed it. Text in UTF-8.
    virtual void showMessage(const std::string& text) = 0;

    // Destroys the Radio and Memo of every entry.
    virtual void destroyOptionRows(std::vector<TCtrlInfo>& rows) = 0;
    // Builds rows.size() new rows, top to bottom, and records their controls.
    virtual void buildOptionRows(std::vector<TCtrlInfo>& rows) = 0;
    // Appends a Windows-1251 text as a line to the text box of `slot`.
    virtual void appendText(int slot, const std::string& text) = 0;
    virtual bool isChecked(int slot) const = 0;
};

} // namespace quiz
