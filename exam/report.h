#pragma once

// A timed test's result for a teacher: the result line, a table of the
// answers, as CSV and as a PDF with a small picture of every missed chart
// carrying the разбор's marks. Qt Gui only; the window and the driver use it.

#include "journal/status.h"
#include "quiz/exam.h"

#include <QDateTime>
#include <QString>

namespace exam {

struct Result {
    QString name; // the learner's name, may be empty
    QDateTime started;
    qint64 usedMs = 0;        // the time the test took
    bool interrupted = false; // ended before every question was answered
    quiz::Exam exam;          // the questions and the answers
    bool timeUp = false;      // ended so by its time limit
};

// "Результат: k из N (p %)", p rounded to a whole number.
QString resultLine(int right, int count);
// "12 мин 05 с"
QString duration(qint64 ms);

// The finding a table row shows: the learner's choice (empty when none) and the right one.
QString chosenText(const quiz::ExamItem& item);
QString rightText(const quiz::ExamItem& item);

// The learner's name as the reports print it: bidirectional controls
// (embeddings, overrides, isolates, marks) dropped, so a name cannot turn
// the text around it.
QString plainName(const QString& name);
// The same, or "не указан" when no name was given, as the window says.
QString learnerName(const QString& name);

// `text` with a zero-width space after every kWrapRun characters of a run
// without spaces, so that a page lays a long word (a pasted name) out by
// word boundaries: Qt breaks a word "anywhere" in time that grows with the
// square of its length.
QString wrappable(const QString& text);
inline constexpr int kWrapRun = 32;

// The head (name, start in local time and UTC, right, questions, share,
// time used in seconds and as мм:сс, whether time ran out or the test was
// stopped), a name and a value a row, then a row for every question of the
// test, those never reached marked "нет ответа". Written whole or not at
// all, readable by the owner only; the value is the table's rows.
journal::Outcome<int> writeCsv(const QString& path, const Result& result);
// The same on A4 inside 18 mm margins, every question listed, and every
// missed chart at print resolution with the разбор's marks as vectors.
journal::Status writePdf(const QString& path, const Result& result);

} // namespace exam
