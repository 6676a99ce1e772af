#pragma once

// The pattern model and the readings of every shipped chart, embedded with
// the content as the build made them and read once, on first use: what the
// разбор of a numbered question is made from.

#include "chart/explanation.h"
#include "chart/pattern.h"
#include "chart/readings.h"
#include "language/language.h"

namespace content {

const chart::PatternSet& patterns();
const chart::Readings& readings(int chart); // chart 0..175

// The lowest line of the findings text that carries finding n: the finding's
// identity, shared by every chart of its run.
int findingLine(int n);
// The text of the finding whose lowest line is `line`, in the language shown
// now (language::current()) or in `lang`: the Russian as the findings text
// has it (trailing space and all), or the English. Every list, report and
// export that names a finding takes its words from here.
QString findingTextOfLine(int line);
QString findingTextIn(int line, language::Language lang);

// The разбор of chart n; `chosen` is the finding number the learner checked,
// or -1. A chosen finding with the chart's own text counts as no wrong choice.
chart::Explanation explainChart(int n, int chosen = -1);

} // namespace content
