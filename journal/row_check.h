#pragma once

// Whether a row read back from a journal is one this program could have
// written. Another program or person may have written the file, so every
// number that something indexes with — a finding, a question, a slot, the
// options offered — lies within the content's ranges, the seconds within
// their cap, and the mode and level are keys the program knows. A row that
// does not check is left out wherever the journal is read, and logged.

#include "journal/answer.h"
#include "journal/statistics.h"
#include "quiz/practice.h"

#include <QByteArrayView>
#include <QString>

#include <vector>

namespace journal {

// The most options a question shows: keys 1…9 and 0 check them.
inline constexpr int kMaxOptions = 10;

// The steps a question's hint has.
inline constexpr int kMaxHints = 2;
// The times a row may carry: UTC from the year 1 to the year 9999, whose
// dates read in four digits.
inline constexpr qint64 kMinTimeMs = -62'135'596'800'000;
inline constexpr qint64 kMaxTimeMs = 253'402'300'799'999;

bool isFinding(qint64 line); // a line of the findings text
bool isQuestion(qint64 n);   // 1..kQuestionCount
bool isModeKey(const QString& key);
bool isLevelKey(const QString& key); // a drawn chart's level; empty is none
bool isFigureField(const QString& key);

bool isTime(qint64 ms);
bool isFlag(qint64 v); // a yes or no as the journal keeps it: 0 or 1

// An answers row's cells as SQLite gives them, before any is trusted: every
// reader of the journal's answers judges a row by this one check, the
// export from its cursor, the others from their queries. Texts in UTF-8.
struct AnswerCells {
    qint64 timeMs = 0;
    qint64 seq = 0;
    QByteArrayView mode;
    qint64 question = 0;
    QByteArrayView offered; // finding numbers, comma separated
    qint64 rightSlot = 0;
    qint64 checkedSlot = 0; // 0 for none (NULL)
    qint64 finding = 0;
    qint64 chosen = -1; // -1 for none (NULL)
    qint64 verdict = 0;
    double seconds = 0;
    qint64 first = 0;
    qint64 afterExplanation = 0;
    qint64 testId = 0;    // 0 for none (NULL)
    QByteArrayView level; // empty for none
    qint64 hints = 0;
};

// Whether every cell lies in its range; the offered findings, when they
// do, in `offered`.
bool plausible(const AnswerCells& row, std::vector<int>* offered = nullptr);
bool plausible(const Answer& a);
// The same check in SQL, over the columns of an answers row named with
// `prefix` ("NEW." in a trigger): what the totals count, so that the
// statistics leave out the rows every other reader leaves out.
QString answerCheckSql(const QString& prefix = {});
bool plausible(const FigureCheck& c);
bool plausible(const quiz::FirstAnswer& a);
bool plausible(const MissedChart& m);
bool plausible(const FindingStat& f);
bool plausible(const Confusion& c);

// Counts read back as totals: none below zero, never more right than asked,
// seconds finite and not negative.
Summary bounded(Summary s);
Figures bounded(Figures f);

} // namespace journal
