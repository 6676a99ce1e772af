// Loads the plot module (days_plot.cpp) the first time a plot is shown, so
// Qt Charts and its OpenGL parts cost nothing until then.
#include "ui/curve_plot.h"
#include "ui/days_plot.h"

#include <QLabel>
#include <QLoggingCategory>
#include <QString>

#include <dlfcn.h>

namespace {

Q_LOGGING_CATEGORY(lcPlot, "kvorinta.plot")

// The module's own folder under the library folder once installed; in a
// build folder the programs find it by their run path, so the bare name is
// tried first (no build path is ever compiled in). Loaded once, never
// unloaded: its widgets live as long as the program may.
void* plotModule() {
    static void* const module = []() -> void* {
        const QByteArray candidates[] = {QByteArray(kDaysPlotModule),
                                         QByteArray(KVORINTA_PLOT_MODULE_DIR "/") +
                                             kDaysPlotModule};
        QString errors;
        for (const QByteArray& name : candidates) {
            if (void* m = dlopen(name.constData(), RTLD_NOW | RTLD_LOCAL))
                return m;
            errors += QString::fromLocal8Bit(dlerror()) + QLatin1Char(' ');
        }
        qCWarning(lcPlot) << "the plot module cannot be loaded:" << errors.trimmed();
        return nullptr;
    }();
    return module;
}

template <class Maker> Maker* maker(const char* name) {
    void* module = plotModule();
    if (!module)
        return nullptr;
    void* found = dlsym(module, name);
    if (!found)
        qCWarning(lcPlot) << "the plot module has no" << name;
    return reinterpret_cast<Maker*>(found);
}

QWidget* missing(const char* objectName) {
    auto* line = new QLabel(QStringLiteral("График не удалось показать: не найден модуль %1.")
                                .arg(QString::fromLatin1(kDaysPlotModule)));
    line->setObjectName(QString::fromLatin1(objectName));
    line->setAlignment(Qt::AlignCenter);
    line->setMinimumHeight(300);
    return line;
}

} // namespace

QWidget* daysPlot(const std::vector<journal::Day>& days, const QPalette& palette) {
    static DaysPlotMaker* const make = maker<DaysPlotMaker>(kDaysPlotMaker);
    return make ? make(&days, &palette) : missing("daysPlot");
}

QWidget* learningPlot(const memory::LearningCurve& curve, const QPalette& palette) {
    static CurvePlotMaker* const make = maker<CurvePlotMaker>(kCurvePlotMaker);
    return make ? make(&curve, &palette) : missing("learningPlot");
}
