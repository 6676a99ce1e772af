#pragma once

// "Подсказка" (Ctrl+H), help in two steps before the разбор, in free
// practice or in a drill that allows it: the first rings every dot beyond
// the corridor, naming no kind and no finding; the second strikes out the
// wrong option the chart excludes most clearly. A new question
// clears both.

#include <QObject>

class ChartView;
class OptionRows;
class QAction;
class QMenu;
class QWidget;

namespace session {
class Session;
}

class HintMode : public QObject {
    Q_OBJECT
  public:
    // The layer of the chart's marks the rings are painted on: over the разбор's.
    static constexpr int kLayer = 1;

    HintMode(session::Session& session, QWidget* window, QMenu* menu, ChartView* chart,
             OptionRows* rows);

    void hint();
    void setAvailable(bool available); // not during a test

    QAction* action() const { return action_; }

  private:
    void updateAvailability(); // whether another step may be taken now
    void clear();

    session::Session& session_;
    QWidget* window_;
    ChartView* chart_;
    OptionRows* rows_;
    QAction* action_;
    bool available_ = true;
};
