#pragma once

// For the start-up benchmark: the window shown is painted exactly once, then
// the caller quits. The platform usually asks for the first paint as the
// window is shown; only when it has not asked yet is the paint made here.

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QWidget>

namespace ui {

inline void paintOnce(QWidget& window) {
    struct Seen : QObject {
        bool painted = false;
        bool eventFilter(QObject*, QEvent* event) override {
            painted = painted || event->type() == QEvent::Paint;
            return false;
        }
    } seen;
    window.installEventFilter(&seen);
    QCoreApplication::processEvents();
    if (!seen.painted)
        window.repaint();
    window.removeEventFilter(&seen);
}

} // namespace ui
