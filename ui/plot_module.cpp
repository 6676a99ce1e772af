// Loads the plot module (days_plot.cpp) the first time a plot is shown, so
// Qt Charts and its OpenGL parts cost nothing until then.
#include "ui/days_plot.h"

#include <QLabel>
#include <QLoggingCategory>
#include <QString>

#include <dlfcn.h>

namespace {

Q_LOGGING_CATEGORY(lcPlot, "kvorinta.plot")

// The module's own folder under the library folder once installed; in a
// build folder the programs find it by their run path, so the bare name is
// tried first (no build path is ever compiled in).
DaysPlotMaker* loadMaker() {
    const QByteArray candidates[] = {QByteArray(kDaysPlotModule),
                                     QByteArray(KVORINTA_PLOT_MODULE_DIR "/") + kDaysPlotModule};
    QString errors;
    for (const QByteArray& name : candidates) {
        // never unloaded: its widgets live as long as the program may
        void* module = dlopen(name.constData(), RTLD_NOW | RTLD_LOCAL);
        if (!module) {
            errors += QString::fromLocal8Bit(dlerror()) + QLatin1Char(' ');
            continue;
        }
        if (void* maker = dlsym(module, kDaysPlotMaker))
            return reinterpret_cast<DaysPlotMaker*>(maker);
        errors += QStringLiteral("%1 has no %2 ").arg(QString::fromLocal8Bit(name), kDaysPlotMaker);
        dlclose(module);
    }
    qCWarning(lcPlot) << "the plot module cannot be loaded:" << errors.trimmed();
    return nullptr;
}

} // namespace

QWidget* daysPlot(const std::vector<journal::Day>& days, const QPalette& palette) {
    static DaysPlotMaker* const make = loadMaker();
    if (make)
        return make(&days, &palette);
    auto* missing = new QLabel(QStringLiteral("График не удалось показать: не найден модуль %1.")
                                   .arg(QString::fromLatin1(kDaysPlotModule)));
    missing->setObjectName(QStringLiteral("daysPlot"));
    missing->setAlignment(Qt::AlignCenter);
    missing->setMinimumHeight(300);
    return missing;
}
