/*
 * Checks a generator that steps its 32-bit state to state * 134775813 + 1 and returns the upper
 * half of the new state times n, a number from 0 to n - 1. One call of below() is one step, so the
 * whole sequence follows from the starting state.
 */
#include "quiz/random_source.h"

#include <QTest>

class TestRandomSource : public QObject {
    Q_OBJECT
  private slots:
    void stepsFromZero() {
        quiz::RandomSource r;
        QCOMPARE(r.state(), 0u);
        // below(1) gives 0 whatever the state, so it serves here just to step.
        r.below(1);
        QCOMPARE(r.state(), 1u);
        r.below(1);
        QCOMPARE(r.state(), 134775814u);
        r.below(1);
        // (134775814 * 134775813 + 1) mod 2^32
        QCOMPARE(r.state(), static_cast<std::uint32_t>(134775814ull * 134775813ull + 1ull));
    }

    // The first draws of every run: the right slot of question 1, then its
    // three wrong options.
    void firstDrawsOfARun() {
        quiz::RandomSource r;
        QCOMPARE(r.below(4), 0u);
        // The second state, 134775814, times 175 is 23585767450; divided by 2^32 that is about
        // 5.49, so 5.
        QCOMPARE(r.below(175), 5u);
        QCOMPARE(r.below(175), 150u);
        QCOMPARE(r.below(175), 35u);
    }

    void drawIsUpperHalfOfProduct() {
        quiz::RandomSource r(0xFFFFFFFEu);
        const std::uint32_t next = 0xFFFFFFFEu * 134775813u + 1u;
        QCOMPARE(r.below(1000), static_cast<std::uint32_t>((std::uint64_t(next) * 1000u) >> 32));
        QVERIFY(r.below(1000) < 1000u);
    }

    void rangeAddsTheLowerBound() {
        quiz::RandomSource a, b;
        for (int i = 0; i < 1000; ++i) {
            // a and b start alike and stay in step, so range() takes one draw a call; its upper
            // bound, 176, is excluded.
            const int v = a.range(1, 176);
            QCOMPARE(v, 1 + static_cast<int>(b.below(175)));
            QVERIFY(v >= 1 && v <= 175);
        }
    }
};

QTEST_GUILESS_MAIN(TestRandomSource)
#include "test_random_source.moc"
