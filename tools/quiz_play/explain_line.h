#pragma once

#include "content/fresh_chart.h"
#include "quiz/quiz.h"
#include "tools/quiz_play/text_window.h"

#include <string>

// The разбор of the question on the screen as one JSON line: readings,
// deviations, splits, derived values, the right finding, the text, and what
// a checked wrong option would need ("against", only when one is checked).
// `drawn` is the chart on the screen when it is a drawn one ("q" is then 0,
// no numbered question).
std::string explainLine(const quiz::Quiz& quiz, const TextWindow& window,
                        const content::FreshChart* drawn = nullptr);
