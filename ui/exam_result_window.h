#pragma once

// A test's result: the result line, the learner's name, the date, the time
// used (and whether the time ran out) and a table of the answers. A double-click on a row shows
// that question read-only — its chart with the разбор's marks, the options as they were shown, the
// learner's choice and the разбор — without setting anything up in the main
// window. "Повторить ошибки" starts "Работа над ошибками" on this test's
// misses first; the result can be saved as PDF and CSV.

#include "exam/report.h"

#include <QDialog>

class QLabel;
class QTableWidget;

class ExamResultWindow : public QDialog {
    Q_OBJECT
  public:
    // Who reads it: the learner who took the test, or a teacher looking at a
    // learner's test, who has no mistakes of their own to repeat.
    enum class Reader { Learner, Teacher };
    ExamResultWindow(const exam::Result& result, QWidget* parent = nullptr,
                     Reader reader = Reader::Learner);

    QString resultText() const;
    QTableWidget* table() const { return table_; }
    // The read-only review of row `row` (0-based); the caller owns it.
    QDialog* review(int row);
    void repeatMistakes();
    // Writes the result as PDF or CSV; says so, with the cause, when it cannot.
    bool saveTo(const QString& path, bool asPdf);

  signals:
    // "Повторить ошибки": the test's misses, to be worked on first.
    void repeatMistakesRequested();

  protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    exam::Result result_;
    QLabel* line_;
    QLabel* learner_; // elided to the window's width, whole in its tooltip
    QString learnerText_;
    QTableWidget* table_;
};
