#pragma once

// A timed test's result for a teacher: the result line, a table of the
// answers, as CSV and as a PDF with a small picture of every missed chart
// carrying the разбор's marks. Qt Gui only; the window and the driver use it.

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

// Write the table; throw std::runtime_error when the file cannot be written.
int writeCsv(const QString& path, const Result& result); // returns the rows written
void writePdf(const QString& path, const Result& result);

} // namespace exam
