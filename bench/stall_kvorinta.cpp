// The longest stall of the window's thread after the first paint, as a probe
// would see it: the real window starts and paints as startup_kvorinta does,
// then a 1 ms heartbeat runs for a few seconds (default 3) while whatever the
// first paint left behind runs too, such as opening a kept journal. Prints
// the longest gap between two beats in milliseconds, and the number of beats.
//   stall_kvorinta [SECONDS]
#include "ui/f_main.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <algorithm>
#include <cstdio>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    const int seconds = args.size() > 1 ? std::clamp(args[1].toInt(), 1, 60) : 3;
    TfMain w;
    w.show();
    QCoreApplication::processEvents();
    w.repaint();

    QElapsedTimer clock;
    qint64 last = 0, longest = 0, beats = 0;
    QTimer beat;
    beat.setTimerType(Qt::PreciseTimer);
    beat.setInterval(1);
    QObject::connect(&beat, &QTimer::timeout, &app, [&] {
        const qint64 now = clock.nsecsElapsed();
        longest = std::max(longest, now - last);
        last = now;
        ++beats;
    });
    QTimer::singleShot(seconds * 1000, &app, [&] {
        // a stall still running when the time is up counts too
        longest = std::max(longest, clock.nsecsElapsed() - last);
        QCoreApplication::quit();
    });
    clock.start();
    beat.start();
    app.exec();
    std::printf("%.1f %lld\n", longest / 1e6, static_cast<long long>(beats));
    return 0;
}
