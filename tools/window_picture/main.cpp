// kvorinta-window-picture OUT.png [--dark] [--question N] [--check S] [--explain | --guide]
// Draws the main window as a learner sees it, without a screen, into a PNG:
// for the README's pictures and for looking at the window under a dark
// palette or at another pixel ratio (QT_SCALE_FACTOR). Not installed.
#include "ui/explanation_mode.h"
#include "ui/explanation_panel.h"
#include "ui/f_main.h"
#include "ui/option_rows.h"
#include "ui/question_spin_box.h"

#include <QAction>
#include <QApplication>
#include <QPainter>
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
        std::fputs("usage: kvorinta-window-picture OUT.png [--dark] [--question N] [--check S] "
                   "[--explain | --guide]\n",
                   stderr);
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
    if (const qsizetype at = args.indexOf(QStringLiteral("--check")); at >= 0)
        window.rows->check(args.value(at + 1).toInt());
    QImage picture;
    if (args.contains(QStringLiteral("--guide"))) {
        // the guide to reading a chart, as F1 opens it
        window.findChild<QAction*>(QStringLiteral("actionGuide"))->trigger();
        QApplication::processEvents();
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top != &window && top->isVisible() && top->inherits("QDialog"))
                picture = top->grab().toImage();
    } else if (args.contains(QStringLiteral("--explain"))) {
        // the window and, beside it, the panel with the разбор in words
        window.explanation->open();
        QApplication::processEvents();
        QImage main = window.grab().toImage();
        QImage panel = window.explanation->panel()->grab().toImage();
        const qreal dpr = main.devicePixelRatio();
        main.setDevicePixelRatio(1); // composed pixel for pixel
        panel.setDevicePixelRatio(1);
        const int gap = static_cast<int>(8 * dpr);
        picture = QImage(main.width() + gap + panel.width(),
                         std::max(main.height(), panel.height()), QImage::Format_RGB32);
        picture.fill(QApplication::palette().color(QPalette::Dark));
        QPainter p(&picture);
        p.drawImage(0, 0, main);
        p.drawImage(main.width() + gap, 0, panel);
    } else {
        QApplication::processEvents();
        picture = window.grab().toImage();
    }
    if (!picture.save(out)) {
        std::fprintf(stderr, "kvorinta-window-picture: cannot write %s\n", qPrintable(out));
        return 1;
    }
    return 0;
}
