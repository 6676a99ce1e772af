// Practice: the Leitner boxes and their due times, the next review, and the
// mistakes still standing.
#include "quiz/practice.h"

#include <QTest>

using quiz::FirstAnswer;
using quiz::Practice;

namespace {

constexpr std::int64_t kT = 1'000'000'000'000; // some moment
constexpr std::int64_t kMin = Practice::kMinute;
constexpr std::int64_t kDay = Practice::kDay;

struct Step {
    int question;
    std::int64_t at; // from kT
    bool right;
    bool afterExplanation = false;
    int hints = 0;
};

Practice replay(const std::vector<Step>& steps) {
    Practice p(175);
    for (const Step& s : steps)
        p.add({s.question, kT + s.at, s.right, s.afterExplanation, s.hints});
    return p;
}

} // namespace

Q_DECLARE_METATYPE(std::vector<Step>)

class TestPractice : public QObject {
    Q_OBJECT
  private slots:
    void boxesAndDueTimes_data() {
        QTest::addColumn<std::vector<Step>>("steps");
        QTest::addColumn<int>("box");          // of question 7 afterwards
        QTest::addColumn<std::int64_t>("due"); // from kT
        QTest::newRow("right first: box 2, a day") << std::vector<Step>{{7, 0, true}} << 2 << kDay;
        QTest::newRow("wrong first: box 1, 10 minutes")
            << std::vector<Step>{{7, 0, false}} << 1 << 10 * kMin;
        QTest::newRow("box 1: the third other answer comes first")
            << std::vector<Step>{{7, 0, false},
                                 {8, kMin, true},
                                 {9, 2 * kMin, true},
                                 {10, 3 * kMin, true}}
            << 1 << 3 * kMin;
        QTest::newRow("box 1: two others only, 10 minutes")
            << std::vector<Step>{{7, 0, false}, {8, kMin, true}, {9, 2 * kMin, true}} << 1
            << 10 * kMin;
        QTest::newRow("box 1: ten minutes before the third")
            << std::vector<Step>{{7, 0, false},
                                 {8, kMin, true},
                                 {9, 2 * kMin, true},
                                 {10, 11 * kMin, true}}
            << 1 << 10 * kMin;
        QTest::newRow("right twice: box 3, three days")
            << std::vector<Step>{{7, 0, true}, {7, kDay, true}} << 3 << kDay + 3 * kDay;
        QTest::newRow("right three times: box 4, a week")
            << std::vector<Step>{{7, 0, true}, {7, 1, true}, {7, 2, true}} << 4 << 2 + 7 * kDay;
        QTest::newRow("right six times: box 5 at most, three weeks")
            << std::vector<Step>{{7, 0, true}, {7, 1, true}, {7, 2, true},
                                 {7, 3, true}, {7, 4, true}, {7, 5, true}}
            << 5 << 5 + 21 * kDay;
        QTest::newRow("wrong after box 4: back to 1")
            << std::vector<Step>{{7, 0, true}, {7, 1, true}, {7, 2, true}, {7, 3, false}} << 1
            << 3 + 10 * kMin;
        QTest::newRow("right after a разбор moves it nowhere")
            << std::vector<Step>{{7, 0, false}, {7, kMin, true, true}} << 1 << kMin + 10 * kMin;
        QTest::newRow("right after a разбор, box 3 stays 3")
            << std::vector<Step>{{7, 0, true}, {7, 1, true}, {7, 2, true, true}} << 3
            << 2 + 3 * kDay;
        QTest::newRow("new, right only after a разбор: box 1")
            << std::vector<Step>{{7, 0, true, true}} << 1 << 10 * kMin;
        QTest::newRow("right after a hint, box 3 stays 3")
            << std::vector<Step>{{7, 0, true}, {7, 1, true}, {7, 2, true, false, 1}} << 3
            << 2 + 3 * kDay;
        QTest::newRow("new, right only after both hints: box 1")
            << std::vector<Step>{{7, 0, true, false, 2}} << 1 << 10 * kMin;
    }
    void boxesAndDueTimes() {
        QFETCH(std::vector<Step>, steps);
        QFETCH(int, box);
        QFETCH(std::int64_t, due);
        const Practice p = replay(steps);
        QCOMPARE(p.box(7), box);
        QCOMPARE(p.dueMs(7), kT + due);
    }

    void reviewTakesTheEarliestDueFirst() {
        // 9 falls due at +10 min, 4 at +12 min (box 1 each); 30 sits in box 2
        const Practice p = replay({{30, 0, true}, {9, 0, false}, {4, 2 * kMin, false}});
        auto noDraw = [](int) -> int {
            throw std::logic_error("no new question while one is due");
        };
        QCOMPARE(p.nextReview(kT + 11 * kMin, noDraw, nullptr), 9);
        QCOMPARE(p.nextReview(kT + 13 * kMin, noDraw, nullptr), 9); // both due: the earlier
        // not yet due: a new question, the drawn one in number order (4, 9 and 30 are not new)
        int drawnBelow = 0;
        const int fresh = p.nextReview(
            kT + kMin,
            [&](int n) {
                drawnBelow = n;
                return 3;
            },
            nullptr);
        QCOMPARE(drawnBelow, 172);
        QCOMPARE(fresh, 5); // new ones: 1, 2, 3, 5, ...
    }

    void reviewNeverOffersWhatIsNotDueWhileSomethingIs() {
        std::vector<Step> steps;
        for (int q = 1; q <= 175; ++q)
            steps.push_back({q, q, q % 4 != 0}); // every question answered; a quarter wrong
        const Practice p = replay(steps);
        for (std::int64_t now : {kT + 5 * kMin, kT + kDay + 100, kT + 30 * kDay}) {
            std::int64_t next = 0;
            const int q = p.nextReview(
                now, [](int) { return 0; }, &next);
            if (q) {
                QVERIFY(p.dueMs(q) <= now);
                for (int other = 1; other <= 175; ++other)
                    if (p.dueMs(other) <= now)
                        QVERIFY(p.dueMs(q) < p.dueMs(other) ||
                                (p.dueMs(q) == p.dueMs(other) && q <= other));
            } else {
                QVERIFY(next > now); // nothing due, nothing new: when the next one falls due
            }
        }
        std::int64_t next = 0;
        QCOMPARE(p.nextReview(
                     kT + 5, [](int) { return 0; }, &next),
                 0);
        QCOMPARE(next, kT + 4 + 3); // question 4, wrong at +4: the third answer after it, at +7
    }

    void mistakesRunOutWhenAnsweredRight() {
        Practice p(175);
        p.add({12, kT, false});
        p.add({3, kT + 1, false});
        p.add({40, kT + 2, true});
        QCOMPARE(p.mistakes(), (std::vector<int>{12, 3}));        // the longest-standing first
        QCOMPARE(p.mistakes({3, 40}), (std::vector<int>{3, 12})); // a test's misses first
        p.add({12, kT + 3, true});
        QCOMPARE(p.mistakes(), (std::vector<int>{3}));
        p.add({3, kT + 4, true});
        QVERIFY(p.mistakes().empty());
    }
};

QTEST_GUILESS_MAIN(TestPractice)
#include "test_practice.moc"
