#pragma once

// Charts drawn at run time for the content's findings: never one of the
// numbered pictures. A finding, a level and a seed name one chart for good,
// so the journal can bring a missed one back.

#include "chart/explanation.h"
#include "chart/level.h"
#include "chart/readings.h"

#include <QImage>

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace content {

struct FreshChart {
    int finding = 0; // the lowest line of the findings text that carries it
    chart::Level level = chart::Level::Normal;
    std::uint64_t seed = 0;
    chart::Readings readings{};
};

// The findings a new chart may show, by lowest line: each finding once.
const std::vector<int>& freshFindings();

// The chart of `finding` (a lowest line) at `level` from `seed`.
FreshChart drawFreshChart(int finding, chart::Level level, std::uint64_t seed);

// The chart a journal names by finding, level key ("easy" ...) and seed,
// drawn again; none when this version knows no such level or finding.
std::optional<FreshChart> redrawFreshChart(int finding, std::string_view level, std::uint64_t seed);

// Its picture at 1 or 2 times the sheet's size, in the content set's 16 greys:
// at 1 an indexed picture as the numbered charts are, at 2 in the screen's
// format, as sharpChartPicture gives the numbered ones.
QImage freshPicture(const FreshChart& chart, int scale = 1);

// Its разбор; `chosen` is the finding number the learner checked, or -1.
chart::Explanation explainFresh(const FreshChart& chart, int chosen = -1);

// What the wrong options of a question with `options` options on `chart`
// are drawn from, as finding numbers (lowest lines): at Трудный the findings
// most like its own whose course and split this chart allows, and no general
// state unless the chart is one, so that only key cells settle them (the
// nearest others fill up only where the content has too few such findings
// for the options asked); at Легкий the findings that share no key cell with
// its own; at Обычный none (the usual rule).
std::vector<int> wrongOptionPool(const FreshChart& chart, int options);

} // namespace content
