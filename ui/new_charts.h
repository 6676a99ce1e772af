#pragma once

// "Новая карта" in the menu "Вопросы": a question on a chart drawn now (the
// session chooses the finding and the seed) at the level checked under
// "Уровень". Any numbered set-up returns the window to the numbered
// questions.

#include "content/fresh_chart.h"
#include "ui/guard.h"

#include <QObject>

class QAction;
class QActionGroup;
class QMenu;
class QWidget;

namespace session {
class Session;
}

class NewCharts : public QObject {
    Q_OBJECT
  public:
    NewCharts(session::Session& session, QWidget* window, QMenu* menu, ui::SetUpRunner setUp);

    // What "Новая карта" does.
    void newChart();

    // The chart on the screen, when it is a drawn one.
    const content::FreshChart* current() const;
    bool active() const { return current() != nullptr; }

    chart::Level level() const;
    void setLevel(chart::Level level);
    void setAvailable(bool available);

    QAction* newChartAction() const { return new_; }
    QMenu* levelMenu() const { return levels_; }

  private:
    session::Session& session_;
    ui::SetUpRunner setUp_;
    QAction* new_;
    QMenu* levels_;
    QActionGroup* levelGroup_;
};
