// Starts the real window, paints it once and quits: start-up time and peak
// memory, to compare with startup_bare. With "settle", the events the first
// paint leaves behind (opening a kept journal) run too before it quits, so
// the peak memory includes them.
#include "ui/f_main.h"

#include "ui/first_paint.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    TfMain w;
    w.show();
    ui::paintOnce(w);
    if (app.arguments().contains(QStringLiteral("settle")))
        QCoreApplication::processEvents();
    return 0;
}
