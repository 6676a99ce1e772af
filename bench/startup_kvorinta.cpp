// Starts the real window, paints it once and quits: start-up time and peak
// memory, to compare with startup_bare. With "settle", the events the first
// paint leaves behind (opening a kept journal) run too before it quits, so
// the peak memory includes them.
#include "ui/f_main.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    TfMain w;
    w.show();
    QCoreApplication::processEvents();
    w.repaint();
    if (app.arguments().contains(QStringLiteral("settle")))
        QCoreApplication::processEvents();
    return 0;
}
