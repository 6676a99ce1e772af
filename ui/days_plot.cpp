// The plot drawn with Qt Charts: built as a module of its own, which
// plot_module.cpp loads the first time a plot is shown.
#include "ui/days_plot.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QCoreApplication>
#include <QLineSeries>
#include <QPalette>
#include <QValueAxis>

#include <algorithm>
#include <iterator>
#include <type_traits>

namespace {

// Whole-number ticks for an axis of counts up to `most`: a step of 1, 2 or
// 5 times a power of ten giving at most six intervals, the top a whole
// number of steps.
struct CountTicks {
    int top;
    int count; // ticks, 0 and the top included
};
CountTicks countTicks(int most) {
    most = std::max(most, 1);
    int step = 1;
    for (int power = 1;; power *= 10) {
        const int steps[] = {power, 2 * power, 5 * power};
        const auto fits = std::find_if(std::begin(steps), std::end(steps),
                                       [most](int s) { return (most + s - 1) / s <= 6; });
        if (fits != std::end(steps)) {
            step = *fits;
            break;
        }
    }
    const int intervals = (most + step - 1) / step;
    return {intervals * step, intervals + 1};
}

} // namespace

namespace {

QChartView* makePlot(const std::vector<journal::Day>& days, const QPalette& palette) {
    auto* answers = new QBarSet(QCoreApplication::translate("DaysPlot", "Ответов за день"));
    auto* share = new QLineSeries;
    share->setName(QCoreApplication::translate("DaysPlot", "Верно, %"));
    QStringList labels;
    int most = 0;
    for (std::size_t i = 0; i < days.size(); ++i) {
        const journal::Day& d = days[i];
        *answers << d.answers;
        most = std::max(most, d.answers);
        if (d.answers)
            share->append(static_cast<double>(i), 100.0 * d.right / d.answers);
        // the day of the month: unique within 30 days, and short enough to read
        labels << QString::number(d.date.day());
    }
    auto* bars = new QBarSeries;
    bars->append(answers);
    auto* chart = new QChart;
    // the plot in the window's own light or dark
    chart->setTheme(palette.color(QPalette::Window).lightness() < 128 ? QChart::ChartThemeDark
                                                                      : QChart::ChartThemeLight);
    chart->addSeries(bars);
    chart->addSeries(share);
    auto* x = new QBarCategoryAxis;
    x->append(labels);
    QFont small = x->labelsFont();
    small.setPixelSize(9);
    x->setLabelsFont(small);
    x->setTitleText(QCoreApplication::translate("DaysPlot", "число, до %1")
                        .arg(days.empty()
                                 ? QString()
                                 : days.back().date.toString(QStringLiteral("dd.MM.yyyy"))));
    auto* count = new QValueAxis;
    const CountTicks ticks = countTicks(most);
    count->setRange(0, ticks.top);
    count->setTickCount(ticks.count);
    count->setMinorTickCount(0);
    count->setLabelFormat(QStringLiteral("%d"));
    count->setTitleText(QCoreApplication::translate("DaysPlot", "ответов"));
    auto* rightAxis = new QValueAxis;
    rightAxis->setRange(0, 100);
    rightAxis->setTickCount(6); // every 20 %, its grid left to the counts' axis
    rightAxis->setGridLineVisible(false);
    rightAxis->setLabelFormat(QStringLiteral("%d %%"));
    rightAxis->setTitleText(QCoreApplication::translate("DaysPlot", "верно"));
    chart->addAxis(x, Qt::AlignBottom);
    chart->addAxis(count, Qt::AlignLeft);
    chart->addAxis(rightAxis, Qt::AlignRight);
    bars->attachAxis(x);
    bars->attachAxis(count);
    share->attachAxis(x);
    share->attachAxis(rightAxis);
    chart->setTitle(QCoreApplication::translate("DaysPlot", "Последние 30 дней"));
    chart->legend()->setAlignment(Qt::AlignBottom);
    chart->setMargins(QMargins(2, 2, 2, 2));
    auto* view = new QChartView(chart);
    view->setObjectName(QStringLiteral("daysPlot"));
    view->setRenderHint(QPainter::Antialiasing);
    view->setMinimumHeight(300);

    return view;
}

} // namespace

extern "C" Q_DECL_EXPORT QWidget* kvorinta_days_plot(const std::vector<journal::Day>* days,
                                                     const QPalette* palette) {
    return makePlot(*days, *palette);
}
static_assert(std::is_same_v<decltype(kvorinta_days_plot), DaysPlotMaker>);
