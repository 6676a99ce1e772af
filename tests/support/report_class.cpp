/*
 * Fills a class with computed answers, sends them as the learners themselves, and checks the
 * server's running totals against the rows. reportAnswer() works from its arguments alone, without
 * random numbers. fillReportClass() makes the class and the teacher first, then takes the learners
 * one by one: role, free answers, ten test answers, sending, and finally the record in `sent`.
 * totalsMismatches() can then be asked whether the totals tables still agree with the answers
 * table.
 */
#include "tests/support/report_class.h"

#include "class/conninfo.h"
#include "class/server_link.h"
#include "content/chart_sources.h"
#include "quiz/quiz.h"

namespace classtest {

namespace {

constexpr qint64 kMinuteMs = 60000;
// 57600 minutes, the range over which reportAnswer() scatters its times.
constexpr qint64 kSpanMinutes = 40 * 24 * 60;

// Sums of doubles may differ in their last bits with the order of adding.
const char* const kMismatches =
    "SELECT (SELECT count(*) FROM (SELECT learner, count(*) AS answers, count(*) FILTER (WHERE "
    "first) AS asked, count(*) FILTER (WHERE first AND verdict) AS correct, coalesce(sum(seconds) "
    "FILTER (WHERE first), 0) AS seconds, max(time_ms) AS last_ms FROM answers GROUP BY learner) a "
    "FULL JOIN learner_totals t USING (learner) WHERE (a.answers, a.asked, a.correct, a.last_ms) "
    "IS DISTINCT FROM (t.answers, t.asked, t.correct, t.last_ms) OR abs(a.seconds - t.seconds) > "
    "1e-6) + (SELECT count(*) FROM (SELECT learner, finding, count(*) AS asked, count(*) FILTER "
    "(WHERE verdict) AS correct, sum(seconds) AS seconds, max(time_ms) AS last_ms FROM answers "
    "WHERE first GROUP BY learner, finding) a FULL JOIN finding_totals t USING (learner, finding) "
    "WHERE (a.asked, a.correct, a.last_ms) IS DISTINCT FROM (t.asked, t.correct, t.last_ms) OR "
    "abs(a.seconds - t.seconds) > 1e-6) + (SELECT count(*) FROM (SELECT learner, finding, chosen, "
    "count(*) AS count FROM answers WHERE first AND NOT verdict AND chosen IS NOT NULL GROUP BY "
    "learner, finding, chosen) a FULL JOIN confusion_totals t USING (learner, finding, chosen) "
    "WHERE a.count IS DISTINCT FROM t.count) + (SELECT count(*) FROM (SELECT learner, "
    "floor(time_ms / 900000.0)::bigint AS quarter, count(*) AS answers, count(*) FILTER (WHERE "
    "first) AS asked, count(*) FILTER (WHERE first AND verdict) AS correct, coalesce(sum(seconds) "
    "FILTER (WHERE first), 0) AS seconds, max(time_ms) AS last_ms FROM answers GROUP BY learner, "
    "quarter) a FULL JOIN quarter_totals t USING (learner, quarter) WHERE (a.answers, a.asked, "
    "a.correct, a.last_ms) IS DISTINCT FROM (t.answers, t.asked, t.correct, t.last_ms) OR "
    "abs(a.seconds - t.seconds) > 1e-6)";

} // namespace

// The times do not follow seq: successive answers jump about within the 40 days. For i = 1 and j =
// 2 the minute offset is (15838 + 104729) % 57600 = 5367, so the answer lies 5367 minutes and 3
// seconds before nowMs. The constant last second keeps even i = 0, j = 0 in the past.
journal::Answer reportAnswer(int i, int j, qint64 nowMs) {
    journal::Answer a;
    // spread over the 40 days, whole seconds, never two at one moment for a learner
    a.timeMs = nowMs - ((j * 7919LL + i * 104729LL) % kSpanMinutes) * kMinuteMs - j * 1000LL - 1000;
    a.run = QStringLiteral("report-%1").arg(i);
    a.seq = j + 1;
    a.mode = QStringLiteral("free");
    a.question = 1 + (j * 31 + i * 17) % quiz::kQuestionCount;
    const int other = 1 + (a.question * 7 + j) % quiz::kQuestionCount;
    a.offered = {a.question, other, 1 + (a.question + 50) % quiz::kQuestionCount,
                 1 + (a.question + 90) % quiz::kQuestionCount};
    // The question's own chart is put first in `offered`, and slots count from 1.
    a.rightSlot = 1;
    a.finding = content::findingLine(a.question);
    // 37 has no common factor with 100, so any 100 successive j give each roll from 0 to 99 once.
    // Five of them check nothing; learner 0 is then right on 40 (5 to 44), learner 1 on 50, and
    // from i = 6 on the limit passes 99 and no checked answer is wrong. For i = 0 and j = 2 the
    // roll is 74: wrong, slot 2.
    const int roll = (j * 37 + i * 11) % 100;
    if (roll < 5) { // nothing checked
        a.checkedSlot = 0;
        a.chosen = -1;
        a.right = false;
    } else {
        a.right = roll < 45 + 10 * i;
        a.checkedSlot = a.right ? 1 : 2;
        a.chosen = content::findingLine(a.offered[static_cast<std::size_t>(a.checkedSlot - 1)]);
        // two charts of one finding offered: the quiz offers one, the right slot
        if (a.chosen == a.finding) {
            a.right = true;
            a.checkedSlot = 1;
        }
    }
    // From 1 to 25.5 in half seconds, which a double holds exactly.
    a.seconds = 1 + (j % 50) * 0.5;
    // One answer in any five successive ones is a repeat, for learner 0 at j = 0, 5, 10. Repeats
    // count in the totals' answers but not in asked, correct or seconds.
    a.first = (j * 13 + i) % 5 != 0;
    a.afterExplanation = j % 9 == 0;
    return a;
}

// The query adds up the differing rows of the four totals tables, so 0 means full agreement. Its
// FULL JOINs keep a row that only one side has, with nulls opposite, and IS DISTINCT FROM counts
// those as different where a plain comparison would give null. Output that is not a number gives
// -1, like a failed psql.
int totalsMismatches(const ClassServer& server, const QString& db) {
    const Run r = server.psql(db, QString::fromLatin1(kMismatches));
    bool ok = false;
    const int n = r.out.trimmed().toInt(&ok);
    return r.ok() && ok ? n : -1;
}

// Holds no password; fillReportClass() hands that to the ServerLink separately.
QString conninfo(const ClassServer& server, const QString& db, const QString& role) {
    classroom::ConnInfo info;
    info.set(QStringLiteral("host"), server.dir());
    info.set(QStringLiteral("dbname"), db);
    info.set(QStringLiteral("user"), role);
    return info.toString();
}

bool fillReportClass(const ClassServer& server, const QString& db, const QString& teacher,
                     const QStringList& learners, int perLearner, qint64 nowMs, SentClass* sent) {
    if (!server.freshClass(db) || !server.addRole(db, teacher, kReportPassword, true))
        return false;
    for (int i = 0; i < learners.size(); ++i) {
        const QString& name = learners[i];
        if (!server.addRole(db, name, kReportPassword))
            return false;
        // With perLearner 50, learner 2 has 70 free answers numbered 1 to 70, then test answers
        // numbered 71 to 80. The last member is 0 for a free answer and the test's start for one
        // given in the test.
        std::vector<classroom::OutgoingAnswer> out;
        const int count = perLearner + 10 * i;
        for (int j = 0; j < count; ++j)
            out.push_back({j + 1, reportAnswer(i, j, nowMs), 0});
        // a test of ten different questions in the last week
        classroom::FinishedTest test{QStringLiteral("report-%1").arg(i),
                                     1,
                                     nowMs - (2 * 24 + i) * 3600000LL,
                                     0,
                                     QStringLiteral("Зачет %1").arg(i + 1),
                                     10,
                                     15,
                                     0,
                                     0,
                                     false};
        for (int k = 0; k < 10; ++k) {
            journal::Answer a = reportAnswer(i, count + k, nowMs);
            // Replacing the question makes the finding, the first offered chart, the choice and
            // the verdict out of date, so they are worked out again in that order: `chosen` reads
            // offered[0] when slot 1 is checked. Learner 1 gets question 17 at k = 2.
            a.question = 1 + (i * 10 + k * 3) % quiz::kQuestionCount;
            a.finding = content::findingLine(a.question);
            a.offered[0] = a.question;
            a.chosen =
                a.checkedSlot > 0
                    ? content::findingLine(a.offered[static_cast<std::size_t>(a.checkedSlot - 1)])
                    : -1;
            a.right = a.checkedSlot > 0 && a.chosen == a.finding;
            if (a.right)
                a.checkedSlot = 1; // as above
            a.first = true;
            a.mode = QStringLiteral("test");
            a.testId = test.id;
            // Thirty seconds apart, the tenth answer falls five minutes after the start, inside
            // the eight minutes the test lasts.
            a.timeMs = test.startedMs + (k + 1) * 30000LL;
            (a.right ? test.right : test.wrong) += 1;
            out.push_back({count + k + 1, a, test.startedMs});
        }
        test.endedMs = test.startedMs + 8 * kMinuteMs;
        classroom::ServerLink link(conninfo(server, db, name), kReportPassword);
        if (link.open() != classroom::SyncError::None ||
            link.send(out) != classroom::SyncError::None ||
            link.send(std::vector<classroom::FinishedTest>{test}) != classroom::SyncError::None)
            return false;
        // Reached only when the link opened and both sends succeeded, so a learner whose sending
        // failed adds nothing to `sent`.
        for (const classroom::OutgoingAnswer& o : out)
            sent->answers[name].push_back(o.answer);
        sent->tests.push_back({name, test});
    }
    return true;
}

} // namespace classtest
