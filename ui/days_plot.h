#pragma once

// The plot of the last 30 days: first answers per day as bars, the share
// right as a line, in the window's own light or dark. The learner's
// statistics and the class summary show the same plot.

#include "journal/statistics.h"

#include <vector>

class QChartView;
class QPalette;

// A new view of `days` (oldest first); the caller owns it.
QChartView* daysPlot(const std::vector<journal::Day>& days, const QPalette& palette);
