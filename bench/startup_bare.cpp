// A bare Qt window of the program's size: starts, paints once and quits.
#include "ui/first_paint.h"

#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget w;
    w.resize(800, 600);
    w.show();
    ui::paintOnce(w);
    return 0;
}
