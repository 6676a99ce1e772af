#pragma once

// The class summary as the teacher reads it: one table per tab of the
// window, with the words, the columns and the order of rows that the
// window, the CSV and the PDF all show. The figures are the server's; only
// their words (finding texts, percents, dates) are made here.

#include "class/class_report.h"
#include "exam/report.h"

#include <QStringList>

#include <optional>
#include <vector>

namespace classroom {

struct ReportCell {
    QString text;
    std::optional<double> key; // sorts by this where there is one, else by the text
    // The cell in a spreadsheet, where that differs from the text: figures
    // bare (46, not "46 %"), a moment as local time and UTC, a time used as
    // мм:сс and whether it ran out. Empty: the text, one column.
    QStringList csv;
};

struct ReportTable {
    QString title; // the tab's name
    QStringList headers;
    std::vector<std::vector<ReportCell>> rows; // in the order shown first
    int sortColumn = -1;                       // the column that order follows, -1 for none
    Qt::SortOrder order = Qt::AscendingOrder;
    int wideColumn = 0;     // the column that takes the room left (a finding's text, a name)
    QList<int> textColumns; // the columns of words; the others hold figures and dates
    QStringList csvHeaders; // the columns in a spreadsheet, where cells split; empty: headers
    int emptyColumn = -1;   // a count that is 0 on a row with nothing in it: print joins runs
};

// The tabs in order: Ученики (rows as summary.learners), Заключения (weakest
// first), Путаница (most frequent first), Ряды карты (most misses first),
// Зачеты (rows as summary.tests), По дням (oldest first).
enum Tab { kLearnersTab, kFindingsTab, kConfusionsTab, kChartRowsTab, kTestsTab, kDaysTab };
std::vector<ReportTable> reportTables(const ClassSummary& summary);

// A test of the class as its learner's result window shows it, from its
// answers in the order given. Answers to questions outside 1..kQuestionCount
// or given twice are left out; a time limit used up counts as time up.
exam::Result testResult(const TestLine& test, const std::vector<journal::Answer>& answers);

// "7 из 10 (70 %)"
QString shareLine(int right, int of);
// "70 %", or "—" when there is nothing to share
QString percent(qint64 right, qint64 of);

} // namespace classroom
