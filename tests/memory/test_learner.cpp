// Mastery, condition by condition; the choice of "Повторение"; the learning curve.
#include "memory/learner.h"
#include "memory/learning_curve.h"

#include <QTest>

#include <vector>

using memory::Grade;
using memory::Review;
using memory::State;

namespace {

Review good(int day, double seconds = 10, bool drawnFull = true) {
    return {std::int64_t(day) * 86'400'000, day, Grade::Good, seconds, drawnFull};
}

Review graded(Grade grade, int day) {
    Review r = good(day);
    r.grade = grade;
    return r;
}

memory::FindingMemory of(const std::vector<Review>& reviews) {
    memory::FindingMemory m;
    for (const Review& r : reviews)
        m.add(r);
    return m;
}

} // namespace

Q_DECLARE_METATYPE(std::vector<Review>)
Q_DECLARE_METATYPE(State)

class TestLearner : public QObject {
    Q_OBJECT
  private slots:
    void grades();
    void mastery_data();
    void mastery();
    void reviewOrder();
    void learningCurve();
};

void TestLearner::grades() {
    using memory::gradeOf;
    QCOMPARE(gradeOf({true, true, false, false}), Grade::Again);
    QCOMPARE(gradeOf({true, true, false, true}), Grade::Again); // wrong even with help
    QCOMPARE(gradeOf({true, true, true, true}), Grade::Hard);
    QCOMPARE(gradeOf({true, true, true, false}), Grade::Good);
    QVERIFY(!gradeOf({true, false, false, false})); // nothing checked
    QVERIFY(!gradeOf({false, true, true, false}));  // a second answer on one set-up
}

void TestLearner::mastery_data() {
    QTest::addColumn<std::vector<Review>>("reviews");
    QTest::addColumn<int>("today");
    QTest::addColumn<double>("retention");
    QTest::addColumn<State>("state");

    QTest::newRow("three fluent Goods on two days, drawn")
        << std::vector{good(0), good(1), good(1)} << 1 << 0.9 << State::Mastered;
    QTest::newRow("20 s is still fluent")
        << std::vector{good(0, 20), good(1, 20), good(1, 20)} << 1 << 0.9 << State::Mastered;
    QTest::newRow("a slow answer")
        << std::vector{good(0), good(1, 20.1), good(1)} << 1 << 0.9 << State::Learning;
    QTest::newRow("a hint or the разбор")
        << std::vector{good(0), graded(Grade::Hard, 1), good(1)} << 1 << 0.9 << State::Learning;
    QTest::newRow("a miss") << std::vector{good(0), graded(Grade::Again, 1), good(1)} << 1 << 0.9
                            << State::Learning;
    QTest::newRow("an older miss is behind the last three")
        << std::vector{graded(Grade::Again, 0), good(0), good(1), good(1)} << 1 << 0.9
        << State::Mastered;
    QTest::newRow("one day only") << std::vector{good(1), good(1), good(1)} << 1 << 0.9
                                  << State::Learning;
    QTest::newRow("numbered charts only")
        << std::vector{good(0, 10, false), good(1, 10, false), good(1, 10, false)} << 1 << 0.9
        << State::Learning;
    QTest::newRow("one drawn chart of three")
        << std::vector{good(0, 10, false), good(1, 10, true), good(1, 10, false)} << 1 << 0.9
        << State::Learning;
    QTest::newRow("two drawn charts of three")
        << std::vector{good(0, 10, false), good(1, 10, true), good(1, 10, true)} << 1 << 0.9
        << State::Mastered;
    QTest::newRow("two reviews only")
        << std::vector{good(0), good(1)} << 1 << 0.9 << State::Learning;
    // S after Good day 0, Good day 1, Good day 1 is below 10 days: a month on,
    // retrievability is far below either goal
    QTest::newRow("retrievability below the goal")
        << std::vector{good(0), good(1), good(1)} << 31 << 0.9 << State::Forgetting;
    QTest::newRow("forgetting, not mastered")
        << std::vector{graded(Grade::Again, 0)} << 5 << 0.8 << State::Forgetting;
    QTest::newRow("new") << std::vector<Review>{} << 1 << 0.9 << State::New;
}

void TestLearner::mastery() {
    QFETCH(std::vector<Review>, reviews);
    QFETCH(int, today);
    QFETCH(double, retention);
    QFETCH(State, state);
    const memory::FindingMemory m = of(reviews);
    QCOMPARE(m.state(today, retention), state);
    QCOMPARE(m.mastered(today, retention), state == State::Mastered);
}

void TestLearner::reviewOrder() {
    using Why = memory::ReviewChoice::Why;
    const std::vector<int> order{5, 3, 9, 1}; // the content's order of groups
    memory::Learner learner(10);
    memory::ReviewChoice c = learner.nextReview(order, 0, 0.9);
    QCOMPARE(c.why, Why::Unseen);
    QCOMPARE(c.finding, 5); // the first in the order, not the lowest number

    learner.add(5, good(0));
    c = learner.nextReview(order, 0, 0.9);
    QCOMPARE(c.why, Why::Unseen);
    QCOMPARE(c.finding, 3);

    learner.add(3, graded(Grade::Again, 0)); // S 0.212
    learner.add(9, good(0));                 // S 2.3065
    learner.add(1, graded(Grade::Hard, 0));  // S 1.2931
    // all seen on day 0, none due: the weakest not mastered, a tie at R = 1 kept in order
    c = learner.nextReview(order, 0, 0.9);
    QCOMPARE(c.why, Why::Weakest);
    QCOMPARE(c.finding, 5);

    // a day on: R = 0.7662 for S 0.212, 0.9167 for 1.2931, 0.9468 for 2.3065
    c = learner.nextReview(order, 1, 0.9);
    QCOMPARE(c.why, Why::Due);
    QCOMPARE(c.finding, 3);
    // three days on, 3 just reviewed: 1 (S 1.2931) at 0.8328 is below 5 and 9 (0.8809)
    learner.add(3, good(3));
    c = learner.nextReview(order, 3, 0.9);
    QCOMPARE(c.why, Why::Due);
    QCOMPARE(c.finding, 1);
    learner.add(1, good(3));
    c = learner.nextReview(order, 3, 0.9);
    QCOMPARE(c.why, Why::Due);
    QCOMPARE(c.finding, 5); // R equal to 9's, earlier in the order
    // at 0.80 none is due: the weakest not mastered, 5 again (3 and 1 are at R = 1)
    c = learner.nextReview(order, 3, 0.80);
    QCOMPARE(c.why, Why::Weakest);
    QCOMPARE(c.finding, 5);

    // every one mastered: nothing set up, and the day the next falls due
    memory::Learner done(10);
    for (int f : order)
        for (const Review& r : {good(10), good(11), good(11)})
            done.add(f, r);
    done.add(9, good(12)); // its interval runs from day 12
    QCOMPARE(done.mastered(order, 12, 0.9), 4);
    c = done.nextReview(order, 12, 0.9);
    QCOMPARE(c.why, Why::AllMastered);
    QCOMPARE(c.finding, -1);
    QCOMPARE(c.nextDueDay, memory::dueDay(done.at(5).card, 0.9));
    QVERIFY(c.nextDueDay > 12);
    QVERIFY(c.nextDueDay < memory::dueDay(done.at(9).card, 0.9));
}

void TestLearner::learningCurve() {
    // three misses, then 22 right: 17 of the first 20, 18 of answers 2..21
    std::vector<bool> right(25, true);
    right[0] = right[1] = right[2] = false;
    const memory::LearningCurve c = memory::learningCurve(right);
    QCOMPARE(c.share.size(), std::size_t(25));
    QCOMPARE(c.share[0], 0.0);
    QCOMPARE(c.share[3], 0.25);
    QCOMPARE(c.share[19], 0.85);
    QCOMPARE(c.share[20], 0.9);
    QCOMPARE(c.reachedAt, 21);
    // ten right from the start is no full window yet
    const memory::LearningCurve early = memory::learningCurve(std::vector<bool>(10, true));
    QCOMPARE(early.share.back(), 1.0);
    QCOMPARE(early.reachedAt, 0);
}

QTEST_GUILESS_MAIN(TestLearner)
#include "test_learner.moc"
