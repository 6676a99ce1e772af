#pragma once

// The learning curve of "Освоение": the share right of the last drawn charts
// against the number answered, with the point where it first reached the goal.

#include "memory/learning_curve.h"

class QPalette;
class QWidget;

// A new view of `curve`, a QChartView named "learningPlot"; the caller owns
// it. Drawn by the plot module (see days_plot.h); where the module cannot be
// loaded, the view is a line that says so.
QWidget* learningPlot(const memory::LearningCurve& curve, const QPalette& palette);

// The module's entry point, a C function of this type named kCurvePlotMaker.
using CurvePlotMaker = QWidget*(const memory::LearningCurve* curve, const QPalette* palette);
inline constexpr char kCurvePlotMaker[] = "kvorinta_curve_plot";
