#pragma once

// Errors never leave a slot: whatever a handler throws is shown in an error
// box titled with the program's name, and the event loop goes on.

#include <QApplication>

#include <functional>

class QWidget;

namespace ui {

// Runs `handler`; a failure is shown over `parent`. True when it went through.
bool guarded(QWidget* parent, const std::function<void()>& handler);

// How a mode asks the window to run a question set-up: guarded, and with
// the keyboard focus put back afterwards.
using SetUpRunner = std::function<void(const std::function<void()>&)>;

// The application whose event delivery is guarded the same way, so that no
// exception escapes the event loop, whichever slot it came from.
class GuardedApplication : public QApplication {
  public:
    using QApplication::QApplication;
    bool notify(QObject* receiver, QEvent* event) override;
};

} // namespace ui
