// Practice: the mistakes still standing.
#include "quiz/practice.h"

#include <QTest>

using quiz::Practice;

namespace {

constexpr std::int64_t kT = 1'000'000'000'000; // some moment

} // namespace

class TestPractice : public QObject {
    Q_OBJECT
  private slots:
    void mistakesRunOutWhenAnsweredRight() {
        Practice p(175);
        // Each record holds a number, a moment and whether the answer was right; kT + n keeps the
        // records in time order.
        p.add({12, kT, false});
        p.add({3, kT + 1, false});
        p.add({40, kT + 2, true});
        QCOMPARE(p.mistakes(), (std::vector<int>{12, 3}));        // the longest-standing first
        // 40 is in the list passed but was answered right, so it stays out; 12 is not in the list
        // and follows.
        QCOMPARE(p.mistakes({3, 40}), (std::vector<int>{3, 12})); // a test's misses first
        p.add({12, kT + 3, true});
        QCOMPARE(p.mistakes(), (std::vector<int>{3}));
        p.add({3, kT + 4, true});
        QVERIFY(p.mistakes().empty());
    }
};

QTEST_GUILESS_MAIN(TestPractice)
#include "test_practice.moc"
