// Loads the plot module (days_plot.cpp) the first time a plot is shown, so
// Qt Charts and its OpenGL parts cost nothing until then.
#include "ui/curve_plot.h"
#include "ui/days_plot.h"
#include "ui/texts.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLoggingCategory>
#include <QString>

#include <dlfcn.h>

#include <vector>

namespace {

Q_LOGGING_CATEGORY(lcPlot, "kvorinta.plot")

// The installed module, in the program's own prefix (no build path is ever
// compiled in).
QByteArray installedModule() {
    const QString dir = QStringLiteral(KVORINTA_PLOT_MODULE_DIR);
    if (QDir::isAbsolutePath(dir))
        return QFile::encodeName(dir + QLatin1Char('/') + QLatin1String(kDaysPlotModule));
    // the prefix is the executable's folder less the relative bin folder
    QDir prefix(QCoreApplication::applicationDirPath());
    for (int up = QStringLiteral(KVORINTA_BIN_DIR).count(QLatin1Char('/')) + 1; up > 0; --up)
        prefix.cdUp();
    return QFile::encodeName(
        prefix.filePath(dir + QLatin1Char('/') + QLatin1String(kDaysPlotModule)));
}

// The folders the loader searches for the program itself, its run path
// among them. A dlopen that a sanitizer intercepts searches as if called
// from the sanitizer's library, without the program's run path, so a build
// folder's module is also looked for in these by its whole path.
std::vector<QByteArray> programSearchFolders() {
    void* self = dlopen(nullptr, RTLD_NOW);
    Dl_serinfo size;
    std::vector<QByteArray> folders;
    if (self && dlinfo(self, RTLD_DI_SERINFOSIZE, &size) == 0) {
        std::vector<char> buffer(size.dls_size);
        auto* info = reinterpret_cast<Dl_serinfo*>(buffer.data());
        info->dls_size = size.dls_size;
        info->dls_cnt = size.dls_cnt;
        if (dlinfo(self, RTLD_DI_SERINFO, info) == 0)
            for (unsigned i = 0; i < info->dls_cnt; ++i)
                folders.emplace_back(info->dls_serpath[i].dls_name);
    }
    if (self)
        dlclose(self);
    return folders;
}

// In a build folder the programs find the module by their run path, so the
// bare name is tried first. Loaded once, never unloaded: its widgets live as
// long as the program may.
void* plotModule() {
    static void* const module = []() -> void* {
        std::vector<QByteArray> candidates{QByteArray(kDaysPlotModule)};
        for (const QByteArray& folder : programSearchFolders())
            candidates.push_back(folder + '/' + kDaysPlotModule);
        candidates.push_back(installedModule());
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
    auto* line = new QLabel;
    (new ui::Texts(line))->add([line] {
        line->setText(QCoreApplication::translate(
                          "PlotModule", "График не удалось показать: не найден модуль %1.")
                          .arg(QString::fromLatin1(kDaysPlotModule)));
    });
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
