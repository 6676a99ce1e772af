#pragma once

// A class for the report's tests: learners who send known answers and tests
// through the sync's own link, as themselves, and a teacher. What was sent is
// kept, so a test can work out every figure from the rows and compare.

#include "class/outbox.h"
#include "journal/answer.h"
#include "tests/support/class_server.h"

#include <QStringList>

#include <map>
#include <vector>

namespace classtest {

struct SentTest {
    QString learner;
    classroom::FinishedTest test;
};

struct SentClass {
    std::map<QString, std::vector<journal::Answer>> answers; // by learner
    std::vector<SentTest> tests;
};

// Answer `j` of learner number `i`: a numbered question, its time in the 40
// days before `nowMs`, right more often for a higher `i`, now and then
// repeated or with nothing checked. The same arguments give the same answer.
journal::Answer reportAnswer(int i, int j, qint64 nowMs);

// In the class `db` (made anew, with the teacher `teacher`): learner number
// i of `learners` sends perLearner + 10 i answers and one finished test of ten
// questions (ten more answers) started in the week before `nowMs`. False
// when anything failed; `sent` then holds what got there.
bool fillReportClass(const ClassServer& server, const QString& db, const QString& teacher,
                     const QStringList& learners, int perLearner, qint64 nowMs, SentClass* sent);

// The connection string for `role` in `db` on `server`.
QString conninfo(const ClassServer& server, const QString& db, const QString& role);

// How many totals rows of the class `db` differ from the same sums made from
// its answers (any of the four tables, a row missing on either side too);
// -1 when the server could not say.
int totalsMismatches(const ClassServer& server, const QString& db);

// Every role's password in such a class.
inline const QString kReportPassword = QStringLiteral("report-pass");

} // namespace classtest
