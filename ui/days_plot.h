#pragma once

// The plot of the last 30 days: first answers per day as bars, the share
// right as a line, in the window's own light or dark. The learner's
// statistics and the class summary show the same plot.

#include "journal/statistics.h"

#include <vector>

class QPalette;
class QWidget;

// A new view of `days` (oldest first), a QChartView named "daysPlot"; the
// caller owns it. Qt Charts, with its OpenGL parts, is loaded with the plot
// module the first time, not at start-up; where the module cannot be
// loaded, the view is a line that says so.
QWidget* daysPlot(const std::vector<journal::Day>& days, const QPalette& palette);

// The module's entry point, a C function of this type named kDaysPlotMaker
// (days_plot.cpp, built as a module of its own).
using DaysPlotMaker = QWidget*(const std::vector<journal::Day>* days, const QPalette* palette);
inline constexpr char kDaysPlotMaker[] = "kvorinta_days_plot";
inline constexpr char kDaysPlotModule[] = "libkvorinta_plot.so";
