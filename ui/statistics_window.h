#pragma once

// The learner's statistics, from the journal's first answers (or the same
// figures from the class server, for a teacher): a summary for today, the
// last 7 days and all time with a plot of the last 30 days and the figures
// under the chart worked out; every finding, weakest first; the confusions;
// and the chart rows the learner misreads. Readable at 800 x 600.

#include <QDialog>

namespace quiz {
class Practice;
}
namespace journal {
class Journal;
struct Statistics;
} // namespace journal

class QTableWidget;
class QTabWidget;

class StatisticsWindow : public QDialog {
    Q_OBJECT
  public:
    // With `practice`, the summary also shows the Leitner boxes and how many
    // questions fall due today.
    StatisticsWindow(const journal::Journal& journal, QWidget* parent = nullptr,
                     const quiz::Practice* practice = nullptr);
    // Statistics from elsewhere (a learner's, from the class server), titled `title`.
    StatisticsWindow(const journal::Statistics& statistics, const QString& title,
                     QWidget* parent = nullptr, const quiz::Practice* practice = nullptr);

    QTabWidget* tabs() const { return tabs_; }
    QTableWidget* findingsTable() const { return findings_; }
    QTableWidget* confusionsTable() const { return confusions_; }
    QTableWidget* rowsTable() const { return rows_; }

  private:
    QWidget* summaryPage(const journal::Statistics& s, const quiz::Practice* practice);
    QWidget* findingsPage(const journal::Statistics& s);
    QWidget* confusionsPage(const journal::Statistics& s);
    QWidget* rowsPage(const journal::Statistics& s);

    QTabWidget* tabs_;
    QTableWidget* findings_ = nullptr;
    QTableWidget* confusions_ = nullptr;
    QTableWidget* rows_ = nullptr;
};
