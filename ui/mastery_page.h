#pragma once

// "Освоение" in the statistics: "Освоено k из 59" with a bar, a table of
// every finding with its state, how well it is remembered now, when it falls
// due, its reviews and its median seconds for right answers (sortable), and
// the learning curve: the share right of the last 20 drawn charts against
// the number of drawn charts answered, the point where it first reached
// 90 % marked. A double-click on a finding asks for a drill of its charts.

#include "journal/mastery.h"

#include <QWidget>

class QLabel;
class QProgressBar;
class QTableWidget;

class MasteryPage : public QWidget {
    Q_OBJECT
  public:
    explicit MasteryPage(const journal::Mastery& mastery, QWidget* parent = nullptr);

    QLabel* summary() const { return summary_; }
    QProgressBar* bar() const { return bar_; }
    QTableWidget* table() const { return table_; }
    // the learning curve's plot, a QChartView named "learningPlot"
    QWidget* curve() const { return curve_; }

    // The words of a finding's state.
    static QString stateName(memory::State state);

  signals:
    // A finding's row was double-clicked: its lowest line.
    void drillRequested(int finding);

  private:
    QLabel* summary_;
    QProgressBar* bar_;
    QTableWidget* table_;
    QWidget* curve_;
};
