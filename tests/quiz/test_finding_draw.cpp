// Which finding a new chart shows: weights from the journal's records, and
// the one draw over them.
#include "quiz/finding_draw.h"

#include <QTest>

using quiz::FindingRecord;

Q_DECLARE_METATYPE(std::vector<FindingRecord>)
Q_DECLARE_METATYPE(std::vector<int>)

class TestFindingDraw : public QObject {
    Q_OBJECT
  private slots:
    void weights_data() {
        QTest::addColumn<std::vector<FindingRecord>>("records");
        QTest::addColumn<std::vector<int>>("weights");
        QTest::newRow("19 answers: all alike")
            << std::vector<FindingRecord>{{10, 0}, {9, 9}, {0, 0}} << std::vector<int>{1, 1, 1};
        QTest::newRow("20 answers: always wrong 5, always right 1, never asked 3")
            << std::vector<FindingRecord>{{10, 0}, {10, 10}, {0, 0}} << std::vector<int>{5, 1, 3};
        QTest::newRow("shares in between, rounded to quarters")
            << std::vector<FindingRecord>{{8, 4}, {8, 7}, {8, 1}} << std::vector<int>{3, 2, 5};
    }
    void weights() {
        QFETCH(std::vector<FindingRecord>, records);
        QFETCH(std::vector<int>, weights);
        QCOMPARE(quiz::findingWeights(records), weights);
    }

    // One draw below the total; each value lands on the finding whose share it falls in.
    void oneDrawOverTheWeights() {
        const std::vector<int> w{2, 3, 0, 1};
        const std::vector<int> expected{0, 0, 1, 1, 1, 3};
        for (int value = 0; value < 6; ++value) {
            int draws = 0;
            const int got = quiz::drawWeighted(w, [&](int total) {
                ++draws;
                [&] { QCOMPARE(total, 6); }();
                return value;
            });
            QCOMPARE(got, expected[static_cast<std::size_t>(value)]);
            QCOMPARE(draws, 1);
        }
    }
};

QTEST_GUILESS_MAIN(TestFindingDraw)
#include "test_finding_draw.moc"
