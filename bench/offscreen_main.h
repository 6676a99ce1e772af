#pragma once

// The main of a benchmark program that needs a GUI application: offscreen,
// so no display is needed.

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryFile>

#include <benchmark/benchmark.h>

// Offscreen on a screen as large as a desk's, unless the caller chose a
// platform: the default offscreen screen is 800 x 600, where the window,
// which never opens larger than its screen, would shrink below its design
// size and every chart would be resampled.
inline void useOffscreenDesk() {
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        return;
    static QTemporaryFile screen(QDir::tempPath() + QStringLiteral("/kvorinta-bench-XXXXXX.json"));
    if (screen.open()) {
        screen.write(R"({"screens": [{"name": "desk", "width": 4000, "height": 3000}]})");
        screen.flush();
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(screen.fileName()));
    } else {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
}

inline int runOffscreenBenchmarks(int argc, char** argv) {
    useOffscreenDesk();
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
