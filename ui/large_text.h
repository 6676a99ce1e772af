#pragma once

// "Вид → Крупный шрифт": every text of the program half as large again,
// with the window's layout and the chart in it, on top of the desktop's own
// scaling. Kept, like the look, in the settings file for the next start;
// nothing is written while it is off.

#include <QObject>

#include <functional>

class QAction;
class QMenu;
class QWidget;

class LargeText : public QObject {
    Q_OBJECT
  public:
    static constexpr double kFactor = 1.5;

    // Adds "Крупный шрифт" to `view`, its shortcut to `window`, and applies
    // the kept choice through `setTextScale`, which scales the window's texts.
    LargeText(QWidget* window, QMenu* view, std::function<void(double)> setTextScale);

    bool isOn() const;
    void setOn(bool on);
    QAction* action() const { return action_; }

  private:
    void keep(bool on);

    std::function<void(double)> setTextScale_;
    QAction* action_;
};
