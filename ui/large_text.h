#pragma once

// "Вид → Крупный шрифт": every text of the program half as large again,
// with the window's layout and the chart in it, on top of the desktop's own
// scaling. Kept, like the look, in the settings file for the next start;
// nothing is written while it is off.

#include <QObject>

class QAction;
class QMenu;
class TfMain;

class LargeText : public QObject {
    Q_OBJECT
  public:
    static constexpr double kFactor = 1.5;

    // Adds "Крупный шрифт" to `view` and applies the kept choice.
    LargeText(TfMain* window, QMenu* view);

    bool isOn() const;
    void setOn(bool on);
    QAction* action() const { return action_; }

  private:
    void keep(bool on);

    TfMain* window_;
    QAction* action_;
};
