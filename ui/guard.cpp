/*
 * Turns an exception thrown by a handler into an error box and a false result, and passes the
 * application's event delivery through the same function.
 */
#include "ui/guard.h"

#include <QApplication>
#include <QCoreApplication>
#include <QMessageBox>
#include <QWidget>

#include <exception>

namespace ui {

bool GuardedApplication::notify(QObject* receiver, QEvent* event) {
    // Stays false when delivery throws, so Qt takes the event as not handled.
    bool handled = false;
    guarded(activeWindow(), [&] { handled = QApplication::notify(receiver, event); });
    return handled;
}

bool guarded(QWidget* parent, const std::function<void()>& handler) {
    QString what;
    try {
        handler();
        return true;
    } catch (const std::exception& e) {
        what = QString::fromUtf8(e.what());
    } catch (...) {
        what = QCoreApplication::translate("Guard", "Непредвиденная ошибка.");
    }
    QMessageBox::critical(parent, QApplication::applicationDisplayName(), what);
    return false;
}

} // namespace ui
