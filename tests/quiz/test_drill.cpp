// A drill's choice of candidates and its record of first answers.
#include "quiz/drill.h"

#include <QTest>

#include <algorithm>
#include <map>
#include <random>
#include <set>

using quiz::Drill;

class TestDrill : public QObject {
    Q_OBJECT
  private slots:
    // Whatever the draws, each round draws every candidate once, and no
    // candidate comes twice in a row, across rounds too.
    void roundsDrawEveryCandidateOnceAndNeverTheSameTwice_data() {
        QTest::addColumn<int>("pool");
        QTest::addColumn<int>("count");
        QTest::newRow("two candidates, many rounds") << 2 << 30;
        QTest::newRow("three candidates") << 3 << 30;
        QTest::newRow("more candidates than questions") << 40 << 30;
        QTest::newRow("a pool just short of the length") << 29 << 30;
    }
    void roundsDrawEveryCandidateOnceAndNeverTheSameTwice() {
        QFETCH(int, pool);
        QFETCH(int, count);
        std::vector<int> candidates;
        for (int c = 0; c < pool; ++c)
            candidates.push_back(100 + c * 3);
        for (unsigned seed : {1u, 2u, 3u, 99u}) {
            std::mt19937 random(seed);
            Drill d(candidates, count);
            std::vector<int> drawn;
            for (int i = 0; i < count; ++i)
                drawn.push_back(d.drawNext([&](int n) {
                    return static_cast<int>(std::uniform_int_distribution<>(0, n - 1)(random));
                }));
            for (std::size_t i = 1; i < drawn.size(); ++i)
                QVERIFY2(drawn[i] != drawn[i - 1], qPrintable(QString::number(i)));
            for (std::size_t round = 0; round + pool <= drawn.size(); round += pool) {
                std::vector<int> one(drawn.begin() + round, drawn.begin() + round + pool);
                std::sort(one.begin(), one.end());
                QCOMPARE(one, candidates);
            }
        }
    }

    // Finding by finding, not candidate by candidate: a finding with sixteen
    // charts among five findings gets a fifth of the drill, as each other
    // one does, and no finding comes twice in a row.
    void candidatesComeFindingByFinding() {
        std::vector<int> pool, findingOf;
        for (int c = 0; c < 16; ++c) {
            pool.push_back(28 + c);
            findingOf.push_back(28);
        }
        for (int f : {63, 150, 44, 45}) {
            pool.push_back(f + 1000);
            findingOf.push_back(f);
        }
        for (unsigned seed : {1u, 5u, 77u}) {
            std::mt19937 random(seed);
            Drill d(pool, 20, findingOf);
            std::map<int, int> times;
            int previous = -1;
            for (int i = 0; i < 20; ++i) {
                const int q = d.drawNext([&](int n) {
                    return static_cast<int>(std::uniform_int_distribution<>(0, n - 1)(random));
                });
                const int finding = findingOf[static_cast<std::size_t>(
                    std::find(pool.begin(), pool.end(), q) - pool.begin())];
                QVERIFY2(finding != previous, qPrintable(QString::number(i)));
                previous = finding;
                ++times[finding];
            }
            for (const auto& [finding, n] : times)
                QCOMPARE(n, 4);
        }
    }

    void aSingleCandidateComesEveryTime() {
        Drill d({7}, 3);
        for (int i = 0; i < 3; ++i)
            QCOMPARE(d.drawNext([](int n) { return n - 1; }), 7);
    }

    // Only the first answer to a question counts; the misses are findings,
    // each once, in the order they were first missed.
    void firstAnswersMakeTheResult() {
        Drill d({1, 2, 3, 4}, 4);
        const auto item = [](int q, int finding) {
            quiz::DrillItem i;
            i.question = q;
            i.finding = finding;
            return i;
        };
        quiz::AnswerResult right, wrong;
        right.right = true;
        QVERIFY(!d.currentAnswered());
        d.begin(item(1, 10));
        d.answer(wrong, 0);
        d.answer(right, 0); // a second answer changes nothing
        QVERIFY(d.currentAnswered());
        d.begin(item(2, 20));
        d.answer(right, 2);
        d.begin(item(3, 10));
        d.answer(wrong, 1);
        QVERIFY(!d.finished());
        d.begin(item(4, 30));
        QVERIFY(!d.finished()); // the last one still waits for its answer
        d.answer(wrong, 0);
        QVERIFY(d.finished());
        QCOMPARE(d.right(), 1);
        QCOMPARE(d.missed(), (std::vector<int>{10, 30}));
        QCOMPARE(d.items()[1].hints, 2);
    }

    void anEmptyPoolOrNoQuestionsIsRefused() {
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, Drill({}, 10));
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, Drill({1}, 0));
    }
};

QTEST_GUILESS_MAIN(TestDrill)
#include "test_drill.moc"
