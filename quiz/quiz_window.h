#pragma once

#include "quiz/ctrl_info.h"

#include <cstdint>
#include <string>
#include <vector>

namespace quiz {

// The three panels of the status bar, left to right.
enum class StatusPanel { Question = 0, Right = 1, Wrong = 2 };

// The verdict on an answer, as the message box says it.
enum class Verdict { Right, Wrong };

// What the engine needs of its window, and nothing more. The Qt window, the
// text-mode driver and the tests' fake each implement it. Slots count from 1.
// The engine holds no words: it gives counts and verdicts, and the window
// says them in the language it speaks.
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
    // Writes status panel `panel`: its caption, in the window's words,
    // followed by `value` in plain decimal.
    virtual void setStatusCount(StatusPanel panel, std::int32_t value) = 0;
    // Shows the verdict in the window's words ("Ответ правилен" or "Ответ
    // неверен"). Modal: returns once the user has dismissed it.
    virtual void showVerdict(Verdict verdict) = 0;

    // Destroys the Radio and Memo of every entry.
    virtual void destroyOptionRows(std::vector<TCtrlInfo>& rows) = 0;
    // Builds rows.size() new rows, top to bottom, and records their controls.
    virtual void buildOptionRows(std::vector<TCtrlInfo>& rows) = 0;
    // Appends a Windows-1251 text as a line to the text box of `slot`.
    virtual void appendText(int slot, const std::string& text) = 0;
    virtual bool isChecked(int slot) const = 0;
};

} // namespace quiz
