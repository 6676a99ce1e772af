// A bare Qt window of the program's size showing one line of text: the part
// of start-up that any window with text pays (font database, glyphs).
#include "ui/first_paint.h"

#include <QApplication>
#include <QLabel>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QLabel w(QStringLiteral("Кворинта"));
    w.resize(800, 600);
    w.show();
    ui::paintOnce(w);
    return 0;
}
