// kvorinta-window-picture OUT.png [--dark] [--question N]
// Draws the main window as a learner sees it, without a screen, into a PNG:
// for the README's pictures and for looking at the window under a dark
// palette or at another pixel ratio (QT_SCALE_FACTOR). Not installed.
#include "ui/f_main.h"
#include "ui/question_spin_box.h"

#include <QApplication>
#include <QPalette>
#include <QStyleFactory>

#include <cstdio>

namespace {

QPalette darkPalette() {
    QPalette p;
    const QColor window(0x2b, 0x2b, 0x2b), text(0xe6, 0xe6, 0xe6);
    p.setColor(QPalette::Window, window);
    p.setColor(QPalette::WindowText, text);
    p.setColor(QPalette::Base, QColor(0x1e, 0x1e, 0x1e));
    p.setColor(QPalette::AlternateBase, window);
    p.setColor(QPalette::Text, text);
    p.setColor(QPalette::Button, QColor(0x3a, 0x3a, 0x3a));
    p.setColor(QPalette::ButtonText, text);
    p.setColor(QPalette::Highlight, QColor(0x3d, 0x7a, 0xc6));
    p.setColor(QPalette::HighlightedText, Qt::white);
    p.setColor(QPalette::Light, QColor(0x50, 0x50, 0x50));
    p.setColor(QPalette::Mid, QColor(0x40, 0x40, 0x40));
    p.setColor(QPalette::Dark, QColor(0x20, 0x20, 0x20));
    return p;
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    if (args.isEmpty() || args[0].startsWith(QLatin1String("--"))) {
        std::fputs("usage: kvorinta-window-picture OUT.png [--dark] [--question N]\n", stderr);
        return 2;
    }
    const QString out = args.takeFirst();
    if (args.removeAll(QStringLiteral("--dark"))) {
        QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
        QApplication::setPalette(darkPalette());
    }
    TfMain window;
    if (const qsizetype at = args.indexOf(QStringLiteral("--question")); at >= 0) {
        window.udNumQ->setValue(args.value(at + 1).toInt());
        window.bNumQClick();
    }
    window.show();
    QApplication::processEvents();
    if (!window.grab().save(out)) {
        std::fprintf(stderr, "kvorinta-window-picture: cannot write %s\n", qPrintable(out));
        return 1;
    }
    return 0;
}
