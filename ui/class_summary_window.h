#pragma once

// "Сводка класса": the teacher's view of the whole class, from the class
// server's figures. Tabs Ученики (a double-click opens that learner's
// statistics, the learner's own window fed from the server), Заключения,
// Путаница, Ряды карты, Зачеты (a double-click shows that test's table) and
// По дням, the plot of the last 30 days. Every table sorts by any column.
// "Обновить" asks the server again; "Экспорт…" writes the summary as CSV or
// PDF.
//
// A window whose connection is no teacher's, or that cannot reach the class,
// shows only why (status() says so), so the caller may tell that instead.

#include "class/class_report.h"
#include "class/report_tables.h"

#include <QDialog>

#include <memory>

class ExamResultWindow;
class QLabel;
class QStandardItemModel;
class QTabWidget;
class QTableView;
class QThread;
class StatisticsWindow;

class ClassSummaryWindow : public QDialog {
    Q_OBJECT
  public:
    // On `db`, an open QPSQL connection that stays the caller's.
    explicit ClassSummaryWindow(const QSqlDatabase& db, QWidget* parent = nullptr);
    // On a connection of its own to the class that the libpq connection
    // string `conninfo` names; `password` may be empty (libpq finds one).
    ClassSummaryWindow(const QString& conninfo, const QString& password, QWidget* parent = nullptr);
    ~ClassSummaryWindow() override;

    const classroom::ReportStatus& status() const { return status_; }
    // "Освоено" is counted off the window's thread after the rest is shown:
    // summary() holds it once waitForMastered() returned.
    const classroom::ClassSummary& summary() const { return summary_; }
    // Waits for "Освоено" and shows it; false when the server could not give it.
    bool waitForMastered();

    QTabWidget* tabs() const { return tabs_; }
    QTableView* table(classroom::Tab tab) const; // none for the days, which are the plot
    QWidget* plot() const { return plot_; }      // a QChartView (days_plot.h)

    // Asks the server again and shows what it says; false when it could not.
    bool refresh();
    // The statistics of the learner on row `row` of Ученики as it is shown
    // (sorted), or the table of the test on row `row` of Зачеты; the caller
    // owns them. Null, after saying why, when the server cannot give them.
    StatisticsWindow* learnerStatistics(int row);
    ExamResultWindow* testTable(int row);
    // Writes the summary as CSV or PDF; says so, with the cause, when it cannot.
    bool exportTo(const QString& path, bool asPdf);

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void build();
    void fill();
    void showRefusal();
    int sourceRow(classroom::Tab tab, int row) const;
    void tell(const QString& text);
    void countMastered(qint64 nowMs);
    void showMastered();

    std::unique_ptr<classroom::ClassReport> report_;
    classroom::ReportStatus status_;
    classroom::ClassSummary summary_;
    qint64 madeMs_ = 0;
    QLabel* line_ = nullptr;
    QTabWidget* tabs_ = nullptr;
    std::vector<QTableView*> tables_;
    std::vector<QStandardItemModel*> models_;
    QWidget* plot_ = nullptr;
    QWidget* plotPage_ = nullptr;
    // the thread counting "Освоено" and what it found
    QThread* counting_ = nullptr;
    classroom::Reported<std::map<QString, int>> mastered_;
    bool masteredShown_ = true;
};
