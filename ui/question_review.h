#pragma once

// A question shown again read-only, as it was answered: its chart with the
// разбор's marks, the options as they were offered with the learner's
// choice, and the разбор's text. Nothing is set up in the main window.

#include "content/fresh_chart.h"

#include <optional>
#include <vector>

class QDialog;
class QWidget;

struct ShownQuestion {
    int question = 0;                         // a numbered question, or 0
    std::optional<content::FreshChart> drawn; // a chart drawn at run time
    std::vector<int> offered;                 // finding numbers in slot order
    int rightSlot = 0;
    int checkedSlot = 0; // 0: nothing checked
};

// The review of `shown`; the caller owns it.
QDialog* questionReview(const ShownQuestion& shown, QWidget* parent);
