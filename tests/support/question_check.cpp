/*
 * Checks a set-up question against what the test's window was given, and builds a findings text
 * with repeats to try such set-ups on. checkNeverOffered puts the question number in the window
 * first, since checkQuestion reads it there, then sets up again and again, running checkQuestion
 * on each result before it looks for excluded lines among the wrong options.
 */
#include "tests/support/question_check.h"

#include <QTest>

#include <algorithm>
#include <set>

void checkQuestion(const quiz::Quiz& q, const FakeWindow& w) {
    const auto& rows = q.CtrlInfos();
    QCOMPARE(static_cast<int>(rows.size()), w.options);
    QVERIFY(q.CorrectSlot() >= 1 && q.CorrectSlot() <= w.options);
    const std::string& own = q.findings()[static_cast<std::size_t>(w.question)];
    std::set<std::string> texts;
    for (int s = 1; s <= w.options; ++s) {
        const quiz::TCtrlInfo& row = rows[static_cast<std::size_t>(s - 1)];
        QCOMPARE(row.FindingText, q.findings()[static_cast<std::size_t>(row.FindingNo)]);
        QCOMPARE(w.texts[static_cast<std::size_t>(s - 1)], row.FindingText);
        if (s == q.CorrectSlot()) {
            QCOMPARE(row.FindingNo, w.question);
        } else {
            QVERIFY(row.FindingNo >= 0 && row.FindingNo < quiz::kDistractorPool);
            QVERIFY(row.FindingText != own);
        }
        texts.insert(row.FindingText);
    }
    // Equal counts prove that the texts differ from each other, as the set keeps a repeated text
    // once.
    QCOMPARE(static_cast<int>(texts.size()), w.options);
}

void checkNeverOffered(quiz::Quiz& q, FakeWindow& w, int question, const std::vector<int>& excluded,
                       int rounds) {
    w.question = question;
    for (int i = 0; i < rounds; ++i) {
        q.setUpQuestion();
        checkQuestion(q, w);
        for (int s = 1; s <= w.options; ++s)
            if (s != q.CorrectSlot())
                QVERIFY(std::find(excluded.begin(), excluded.end(),
                                  q.CtrlInfos()[static_cast<std::size_t>(s - 1)].FindingNo) ==
                        excluded.end());
    }
}

std::string runsFixture() {
    const int lines = content::facts::kFindingCount;
    const int lastRun = (lines - 1) / 3;
    std::string out = "finding " + std::to_string(lastRun) + "\r\n";
    for (int k = 1; k < lines; ++k)
        out += "finding " + std::to_string(k / 3) + "\r\n";
    return out;
}
