#pragma once

// The learner's statistics, from the journal's first answers (or the same
// figures from the class server, for a teacher): a summary for today, the
// last 7 days and all time with a plot of the last 30 days and the figures
// under the chart worked out; what the learner has mastered ("Освоение");
// every finding, weakest first; the confusions; and the chart rows the
// learner misreads. Readable at 800 x 600.

#include <QDialog>

namespace journal {
class Journal;
struct Mastery;
struct Statistics;
} // namespace journal

class MasteryPage;
namespace ui {
class Texts;
}
class QTableWidget;
class QTabWidget;

class StatisticsWindow : public QDialog {
    Q_OBJECT
  public:
    // With `mastery`, a page "Освоение" shows it.
    StatisticsWindow(const journal::Journal& journal, QWidget* parent = nullptr,
                     const journal::Mastery* mastery = nullptr);
    // Statistics from elsewhere (a learner's, from the class server), titled `title`.
    StatisticsWindow(const journal::Statistics& statistics, const QString& title,
                     QWidget* parent = nullptr, const journal::Mastery* mastery = nullptr);

    QTabWidget* tabs() const { return tabs_; }
    QTableWidget* findingsTable() const { return findings_; }
    QTableWidget* confusionsTable() const { return confusions_; }
    QTableWidget* rowsTable() const { return rows_; }
    MasteryPage* masteryPage() const { return mastery_; } // null without one

  private:
    QWidget* summaryPage(const journal::Statistics& s);
    QWidget* findingsPage(const journal::Statistics& s);
    QWidget* confusionsPage(const journal::Statistics& s);
    QWidget* rowsPage(const journal::Statistics& s);

    QTabWidget* tabs_;
    QTableWidget* findings_ = nullptr;
    QTableWidget* confusions_ = nullptr;
    QTableWidget* rows_ = nullptr;
    MasteryPage* mastery_ = nullptr;
    ui::Texts* texts_;
};
