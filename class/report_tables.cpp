/*
 * Turns a ClassSummary into the six tables a teacher sees, and one test's stored answers back into
 * an exam result. Each table builder fills rows of cells, and a cell carries its shown text, a
 * number to sort by and, where needed, the several values it becomes in a spreadsheet. The small
 * cell makers and header makers work in pairs: a cell that splits into two CSV values needs two
 * CSV headers, or the columns after it shift. The builders only read the summary and share no
 * changing state, so their sole order is that of the list reportTables returns.
 */
#include "class/report_tables.h"

#include "chart/explanation.h"
#include "chart/layout.h"
#include "content/chart_sources.h"
#include "content/facts.h"
#include "exam/report.h"
#include "journal/csv.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QLocale>

#include <algorithm>
#include <cmath>

namespace classroom {

namespace {

const QString kDateTime = QStringLiteral("dd.MM.yyyy HH:mm");

// The number is kept as the key because as text "10" would sort before "9". With no CSV values
// given, the text itself is the spreadsheet's one column.
ReportCell count(qint64 n) {
    return {QString::number(n), double(n), {}};
}

// A share right; none sorts after every real one.
ReportCell share(qint64 right, qint64 of) {
    // 7 of 10 gives "70 %", the key 0.7 and the bare CSV value 70. Real shares end at 1.0, so 2.0
    // puts a row without answers last in ascending order. Its CSV list holds one empty string
    // rather than nothing: an empty list would bring the dash into a column of figures.
    return {percent(right, of),
            of ? double(right) / double(of) : 2.0,
            {of ? QString::number(std::lround(100.0 * double(right) / double(of))) : QString()}};
}

// A zero means there is no moment. The dash still carries two empty CSV values, to fill both the
// local and the UTC column, and its key 0.0 sorts before later moments.
ReportCell when(qint64 ms) {
    if (!ms)
        return {QStringLiteral("—"), 0.0, {QString(), QString()}};
    return {QDateTime::fromMSecsSinceEpoch(ms).toString(kDateTime),
            double(ms),
            {journal::csvLocalTime(ms), journal::csvUtcTime(ms)}};
}

// A share's and a moment's columns in a spreadsheet.
QStringList shareHeader(const QString& header) {
    return {header + QStringLiteral(", %")};
}
// Local time first, then UTC, the order in which when() gives its values.
QStringList whenHeaders(const QString& header) {
    return {header + QCoreApplication::translate("ReportTables", " (местное)"),
            header + QStringLiteral(" (UTC)")};
}

// Every finding reaching here was range-checked as it was read; a dash all the same.
QString findingText(int line) {
    if (line < 0 || line >= content::facts::kFindingCount)
        return QStringLiteral("—");
    return content::findingTextOfLine(line).trimmed();
}

// The sort column is only declared here: the rows keep the order of summary.learners, which has to
// match it already. Columns 0 and 8 hold words, and 8 takes the spare width.
ReportTable learnersTable(const ClassSummary& s) {
    ReportTable t{QCoreApplication::translate("ReportTables", "Ученики"),
                  {QCoreApplication::translate("ReportTables", "Ученик"),
                   QCoreApplication::translate("ReportTables", "Ответов"),
                   QCoreApplication::translate("ReportTables", "Первых ответов"),
                   QCoreApplication::translate("ReportTables", "Верно"),
                   QCoreApplication::translate("ReportTables", "Ответов за 7 дней"),
                   QCoreApplication::translate("ReportTables", "Первых за 7 дней"),
                   QCoreApplication::translate("ReportTables", "Верно за 7 дней"),
                   QCoreApplication::translate("ReportTables", "Последний ответ"),
                   QCoreApplication::translate("ReportTables", "Слабее всего"),
                   QCoreApplication::translate("ReportTables", "Освоено")},
                  {},
                  0,
                  Qt::AscendingOrder,
                  8,
                  {0, 8}};
    for (const LearnerLine& l : s.learners) {
        QStringList weakest;
        for (int f : l.weakest)
            weakest << findingText(f);
        // The cells stand in the order of the headers above. Names and findings have no key and so
        // sort by their text; the weakest findings share one cell, a line each.
        t.rows.push_back({{exam::plainName(l.name), std::nullopt, {}},
                          count(l.answers),
                          count(l.first),
                          share(l.firstRight, l.first),
                          count(l.weekAnswers),
                          count(l.weekFirst),
                          share(l.weekFirstRight, l.weekFirst),
                          when(l.lastMs),
                          {weakest.join(QLatin1Char('\n')), std::nullopt, {}},
                          count(l.mastered)});
    }
    // Ten columns on screen become eleven in the spreadsheet: each share keeps one column under a
    // header with a percent sign, and the last answer splits in two. The slices must be moved
    // along whenever a header is added or removed.
    t.csvHeaders = QStringList{t.headers.mid(0, 3)} + shareHeader(t.headers[3]) +
                   t.headers.mid(4, 2) + shareHeader(t.headers[6]) + whenHeaders(t.headers[7]) +
                   t.headers.mid(8);
    return t;
}

ReportTable findingsTable(const ClassSummary& s) {
    ReportTable t{QCoreApplication::translate("ReportTables", "Заключения"),
                  {QCoreApplication::translate("ReportTables", "Заключение"),
                   QCoreApplication::translate("ReportTables", "Первых ответов"),
                   QCoreApplication::translate("ReportTables", "Верно"),
                   QCoreApplication::translate("ReportTables", "Ошиблись учеников")},
                  {},
                  2,
                  Qt::AscendingOrder,
                  0,
                  {0}};
    // A copy, since the summary is const and its own order stays as the server gave it.
    std::vector<FindingLine> weakestFirst = s.findings;
    // Stable, so findings with equal shares keep the order they came in.
    std::stable_sort(weakestFirst.begin(), weakestFirst.end(),
                     [](const FindingLine& a, const FindingLine& b) {
                         // Compares the shares by cross multiplication, with no division or
                         // rounding. For 3 of 4 against 7 of 10 it asks whether 3 * 10 < 7 * 4; 30
                         // is not below 28, so 7 of 10 counts as weaker and comes first.
                         return a.firstRight * b.first < b.firstRight * a.first;
                     });
    for (const FindingLine& f : weakestFirst)
        t.rows.push_back({{findingText(f.finding), std::nullopt, {}},
                          count(f.first),
                          share(f.firstRight, f.first),
                          count(f.learnersMissed)});
    t.csvHeaders = t.headers.mid(0, 2) + shareHeader(t.headers[2]) + t.headers.mid(3);
    return t;
}

// The rows are taken as they come, so the descending order declared here rests on the order of
// summary.confusions. No cell splits, and csvHeaders stays empty: the headers serve the
// spreadsheet too.
ReportTable confusionsTable(const ClassSummary& s) {
    ReportTable t{QCoreApplication::translate("ReportTables", "Путаница"),
                  {QCoreApplication::translate("ReportTables", "Верное заключение"),
                   QCoreApplication::translate("ReportTables", "Выбрано вместо него"),
                   QCoreApplication::translate("ReportTables", "Раз")},
                  {},
                  2,
                  Qt::DescendingOrder,
                  0,
                  {0, 1}};
    for (const ConfusionLine& c : s.confusions)
        t.rows.push_back({{findingText(c.finding), std::nullopt, {}},
                          {findingText(c.chosen), std::nullopt, {}},
                          count(c.count)});
    return t;
}

ReportTable chartRowsTable(const ClassSummary& s) {
    ReportTable t{
        QCoreApplication::translate("ReportTables", "Ряды карты"),
        {QCoreApplication::translate("ReportTables", "Ряд карты"),
         QCoreApplication::translate("ReportTables", "Ошибок в вопросах с этим рядом в ключе")},
        {},
        1,
        Qt::DescendingOrder,
        0,
        {0}};
    std::vector<ChartRowLine> most = s.chartRows;
    // Rows of the chart with equally many misses keep their incoming order.
    std::stable_sort(most.begin(), most.end(), [](const ChartRowLine& a, const ChartRowLine& b) {
        return a.misses > b.misses;
    });
    // r.row counts from 0 while rowName is given numbers from 1, hence the + 1. A row outside the
    // chart is dropped, not shown as a dash.
    for (const ChartRowLine& r : most)
        if (r.row >= 0 && r.row < chart::kRows)
            t.rows.push_back({{chart::rowName(r.row + 1), std::nullopt, {}}, count(r.misses)});
    return t;
}

ReportTable testsTable(const ClassSummary& s) {
    ReportTable t{QCoreApplication::translate("ReportTables", "Зачеты"),
                  {QCoreApplication::translate("ReportTables", "Ученик"),
                   QCoreApplication::translate("ReportTables", "Дата"),
                   QCoreApplication::translate("ReportTables", "Результат"),
                   QCoreApplication::translate("ReportTables", "Затрачено"),
                   QCoreApplication::translate("ReportTables", "Зачет")},
                  {},
                  1,
                  Qt::AscendingOrder,
                  4,
                  {0, 4}};
    for (const TestLine& test : s.tests) {
        // A test that ends before it starts, as after a clock was set back, counts as 0 ms, not as
        // a negative time.
        const qint64 used = std::max<qint64>(0, test.endedMs - test.startedMs);
        // Minutes of 0 mean no limit. With 20 minutes the limit is 1 200 000 ms, and reaching it
        // exactly already counts as time up.
        const bool timeUp = test.minutes > 0 && used >= test.minutes * 60000LL;
        // Time up wins over interrupted, here and in the CSV flags below, so a test never shows
        // both.
        const QString how = timeUp ? QCoreApplication::translate("ReportTables", " (время вышло)")
                            : test.interrupted
                                ? QCoreApplication::translate("ReportTables", " (прерван)")
                                : QString();
        // 7 of 10 goes to the CSV as 7, 10 and 70, and the time used as whole seconds, minutes
        // with seconds, and two yes/no flags. A test without questions gets the key 0.0 and sorts
        // with the worst, unlike in share().
        t.rows.push_back(
            {{exam::plainName(test.learner), std::nullopt, {}},
             when(test.startedMs),
             {shareLine(test.right, test.questions),
              test.questions ? double(test.right) / test.questions : 0.0,
              {QString::number(test.right), QString::number(test.questions),
               QString::number(test.questions ? std::lround(100.0 * test.right / test.questions)
                                              : 0)}},
             {exam::duration(used) + how,
              double(used),
              {QString::number(used / 1000), journal::csvMinutesSeconds(used),
               journal::csvYesNo(timeUp), journal::csvYesNo(test.interrupted && !timeUp)}},
             {exam::plainName(test.name), std::nullopt, {}}});
    }
    // Five cells give 1 + 2 + 3 + 4 + 1 = 11 values, and these eleven headers follow the same
    // order.
    t.csvHeaders = QStringList{t.headers[0]} + whenHeaders(t.headers[1]) +
                   QStringList{QCoreApplication::translate("ReportTables", "Верно"),
                               QCoreApplication::translate("ReportTables", "Вопросов"),
                               QCoreApplication::translate("ReportTables", "Верно, %"),
                               QCoreApplication::translate("ReportTables", "Затрачено, с"),
                               QCoreApplication::translate("ReportTables", "Затрачено, мм:сс"),
                               QCoreApplication::translate("ReportTables", "Время вышло"),
                               QCoreApplication::translate("ReportTables", "Зачет прерван"),
                               t.headers[4]};
    return t;
}

ReportTable daysTable(const ClassSummary& s) {
    ReportTable t{QCoreApplication::translate("ReportTables", "По дням"),
                  {QCoreApplication::translate("ReportTables", "День"),
                   QCoreApplication::translate("ReportTables", "Первых ответов"),
                   QCoreApplication::translate("ReportTables", "Верно")},
                  {},
                  0,
                  Qt::AscendingOrder,
                  0,
                  {}};
    // The key is the Julian day number: by text, 01.02 would come before 31.01.
    for (const journal::Day& d : s.days)
        t.rows.push_back(
            {{d.date.toString(QStringLiteral("dd.MM.yyyy")), double(d.date.toJulianDay()), {}},
             count(d.answers),
             share(d.right, d.answers)});
    t.csvHeaders = t.headers.mid(0, 2) + shareHeader(t.headers[2]);
    // Column 1 is the day's count of first answers, so its 0 marks a day with nothing in it.
    t.emptyColumn = 1;
    return t;
}

} // namespace

// Replays the stored answers through a new exam, drawing each question and answering it at once.
// The time used and the time limit are worked out as in testsTable, so both show the same test
// alike; a change to one belongs in the other.
exam::Result testResult(const TestLine& test, const std::vector<journal::Answer>& answers) {
    const qint64 used = std::max<qint64>(0, test.endedMs - test.startedMs);
    exam::Result r{test.learner,
                   QDateTime::fromMSecsSinceEpoch(test.startedMs),
                   used,
                   test.interrupted,
                   quiz::Exam(std::clamp(test.questions, 1, quiz::kQuestionCount), test.minutes),
                   test.minutes > 0 && used >= test.minutes * 60000LL};
    // Indexed by question number, which starts at 1; slot 0 stays unused.
    std::vector<bool> drawn(quiz::kQuestionCount + 1, false);
    for (const journal::Answer& a : answers) {
        // The range checks on the number stand before the look into drawn, which would otherwise
        // read outside the vector. The last condition ignores answers beyond the exam's number of
        // questions.
        if (!answerInRange(a) || a.question < 1 || a.question > quiz::kQuestionCount ||
            drawn[static_cast<std::size_t>(a.question)] || r.exam.index() == r.exam.count())
            continue;
        // the questions not yet drawn stand in number order: this one's place among them
        const int place =
            a.question - 1 -
            static_cast<int>(std::count(drawn.begin() + 1, drawn.begin() + a.question, true));
        drawn[static_cast<std::size_t>(a.question)] = true;
        // The picker ignores its argument and returns the place found above. If 3 is drawn and 5
        // follows, the place is 5 - 1 - 1 = 3, which is where 5 stands in 1, 2, 4, 5 counted from
        // 0.
        r.exam.drawNext([place](int) { return place; });
        r.exam.answer({a.question,
                       a.finding,
                       {a.offered.begin(), a.offered.end()},
                       a.rightSlot,
                       a.checkedSlot,
                       a.right});
    }
    return r;
}

// Halves round up: 1 of 8 is 12.5 and reads "13 %".
QString percent(qint64 right, qint64 of) {
    return of ? QStringLiteral("%1 %").arg(std::lround(100.0 * double(right) / double(of)))
              : QStringLiteral("—");
}

// With no questions the line ends in 0 %, where percent() gives a dash.
QString shareLine(int right, int of) {
    return QCoreApplication::translate("ReportTables", "%1 из %2 (%3 %)")
        .arg(right)
        .arg(of)
        .arg(of ? std::lround(100.0 * right / of) : 0);
}

// The order must be that of the Tab enum, whose values are the places in this list.
std::vector<ReportTable> reportTables(const ClassSummary& s) {
    return {learnersTable(s),  findingsTable(s), confusionsTable(s),
            chartRowsTable(s), testsTable(s),    daysTable(s)};
}

} // namespace classroom
