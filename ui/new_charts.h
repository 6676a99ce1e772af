#pragma once

// "Новая карта" in the menu "Вопросы": a question on a chart drawn now, for
// a finding drawn by the quiz's random source (weighted towards the
// learner's weakest once the journal knows enough), at the level checked
// under "Уровень". The chart's seed comes from the system's generator, so
// the designed question sequence is untouched. Any numbered set-up returns
// the window to the numbered questions.

#include "content/fresh_chart.h"

#include <QObject>

#include <optional>

class QAction;
class QActionGroup;
class QMenu;
class TfMain;

class NewCharts : public QObject {
    Q_OBJECT
  public:
    explicit NewCharts(TfMain* window);

    // What "Новая карта" does.
    void newChart();
    // Sets up a question on `chart`, recorded with `mode` ("new", "mistakes").
    void setUp(const content::FreshChart& chart, const QString& mode);

    // The chart on the screen, when it is a drawn one.
    const std::optional<content::FreshChart>& current() const { return current_; }
    bool active() const { return current_.has_value(); }
    // The window shows the chart set up last: the drawn one being set up
    // (false when none is), or a numbered one.
    bool shown();
    void left();

    chart::Level level() const;
    void setLevel(chart::Level level);
    void setAvailable(bool available);

    QAction* newChartAction() const { return new_; }
    QMenu* levelMenu() const { return levels_; }

  private:
    int drawFinding();
    void setUpNow(const content::FreshChart& chart, const QString& mode); // may throw

    TfMain* window_;
    QAction* new_;
    QMenu* levels_;
    QActionGroup* levelGroup_;
    std::optional<content::FreshChart> pending_; // being set up
    std::optional<content::FreshChart> current_; // on the screen
};
