// The learning curve's plot, in the plot module with the plot of days, so
// Qt Charts loads only when a plot is first shown.
#include "ui/curve_plot.h"

#include <QChart>
#include <QChartView>
#include <QCoreApplication>
#include <QLineSeries>
#include <QPalette>
#include <QScatterSeries>
#include <QValueAxis>

#include <algorithm>
#include <type_traits>

namespace {

QChartView* curvePlot(const memory::LearningCurve& c, const QPalette& palette) {
    auto* line = new QLineSeries;
    line->setName(QCoreApplication::translate("CurvePlot", "Верно из последних %1 новых карт, %")
                      .arg(memory::kCurveWindow));
    // a long curve thinned to what a plot can show: at most about 800 points
    const std::size_t step = std::max<std::size_t>(1, c.share.size() / 800);
    // A long curve is sampled at a fixed stride: 4000 shares give a step of 5, so the loop plots
    // cards 1, 6, 11 and on to 3996. Indexes count from 0, card numbers from 1.
    for (std::size_t i = 0; i < c.share.size(); i += step)
        line->append(double(i + 1), 100 * c.share[i]);
    // The last share is added when the stride missed it, so the line ends at the newest card: of
    // 4000, index 3999 leaves a remainder of 4 and is appended. The empty test comes first because
    // size() - 1 would wrap around on an unsigned zero.
    if (!c.share.empty() && (c.share.size() - 1) % step != 0)
        line->append(double(c.share.size()), 100 * c.share.back());
    auto* chart = new QChart;
    chart->setTheme(palette.color(QPalette::Window).lightness() < 128 ? QChart::ChartThemeDark
                                                                      : QChart::ChartThemeLight);
    chart->addSeries(line);
    auto* x = new QValueAxis;
    // At least one window wide, so a short or empty curve still gets a usable axis.
    x->setRange(0, std::max<double>(memory::kCurveWindow, double(c.share.size())));
    x->setLabelFormat(QStringLiteral("%d"));
    x->setTitleText(QCoreApplication::translate("CurvePlot", "новых карт отвечено"));
    auto* y = new QValueAxis;
    y->setRange(0, 100);
    y->setTickCount(6);
    y->setLabelFormat(QStringLiteral("%d %%"));
    chart->addAxis(x, Qt::AlignBottom);
    chart->addAxis(y, Qt::AlignLeft);
    // A series can be attached only to axes its chart already holds, hence after addSeries and
    // addAxis.
    line->attachAxis(x);
    line->attachAxis(y);
    if (c.reachedAt > 0) {
        auto* mark = new QScatterSeries;
        mark->setName(
            QCoreApplication::translate("CurvePlot", "90 % впервые: %1-я карта").arg(c.reachedAt));
        mark->setMarkerSize(11);
        // reachedAt counts cards from 1, so 40 reads share[39]. It must not exceed the size of
        // share. Reading the full curve places the mark rightly even where thinning dropped that
        // point.
        mark->append(c.reachedAt, 100 * c.share[static_cast<std::size_t>(c.reachedAt - 1)]);
        chart->addSeries(mark);
        mark->attachAxis(x);
        mark->attachAxis(y);
    }
    chart->setTitle(QCoreApplication::translate("CurvePlot", "Кривая обучения"));
    chart->legend()->setAlignment(Qt::AlignBottom);
    chart->setMargins(QMargins(2, 2, 2, 2));
    // The view takes over the chart, which owns its series and axes, so deleting the view frees
    // them all.
    auto* view = new QChartView(chart);
    view->setObjectName(QStringLiteral("learningPlot"));
    view->setRenderHint(QPainter::Antialiasing);
    view->setMinimumHeight(210);
    return view;
}

} // namespace

// C linkage keeps the exported name equal to kCurvePlotMaker, by which it is looked up. Both
// pointers must be non-null.
extern "C" Q_DECL_EXPORT QWidget* kvorinta_curve_plot(const memory::LearningCurve* curve,
                                                      const QPalette* palette) {
    return curvePlot(*curve, *palette);
}
static_assert(std::is_same_v<decltype(kvorinta_curve_plot), CurvePlotMaker>);
