// Starts the real window, paints it once and quits: start-up time and peak
// memory, to compare with startup_bare.
#include "ui/f_main.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    TfMain w;
    w.show();
    QCoreApplication::processEvents();
    w.repaint();
    return 0;
}
