// A bare Qt window of the program's size: starts, paints once and quits.
#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget w;
    w.resize(800, 600);
    w.show();
    QCoreApplication::processEvents();
    w.repaint();
    return 0;
}
