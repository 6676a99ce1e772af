// A test's questions: drawn without repeats, one draw below the count not
// yet drawn, in number order; its answers and its score.
#include "quiz/exam.h"

#include <QTest>

// Lets a QTest data column carry a vector<int>: addColumn and QFETCH both go through the meta-type
// system.
Q_DECLARE_METATYPE(std::vector<int>)

class TestExam : public QObject {
    Q_OBJECT
  private slots:
    void drawsWithoutRepeats_data() {
        QTest::addColumn<std::vector<int>>("draws"); // what the random source gives
        QTest::addColumn<std::vector<int>>("questions");
        QTest::newRow("always the first left")
            << std::vector<int>{0, 0, 0, 0, 0} << std::vector<int>{1, 2, 3, 4, 5};
        QTest::newRow("always the last left")
            << std::vector<int>{4, 3, 2, 1, 0} << std::vector<int>{5, 4, 3, 2, 1};
        // From 1 to 5, draw 2 takes 3 and leaves 1, 2, 4, 5. Draw 2 again now takes 4, then 0
        // takes 1, draw 1 out of the pair 2, 5 takes 5, and 0 takes 2.
        QTest::newRow("a drawn question leaves its place to the next")
            << std::vector<int>{2, 2, 0, 1, 0} << std::vector<int>{3, 4, 1, 5, 2};
    }
    void drawsWithoutRepeats() {
        QFETCH(std::vector<int>, draws);
        QFETCH(std::vector<int>, questions);
        quiz::Exam exam(5, 0, 5);
        std::vector<int> below, got;
        for (int d : draws)
            got.push_back(exam.drawNext([&](int n) {
                // The bound is recorded because one that failed to shrink would let a real source
                // pick past the questions left.
                below.push_back(n);
                return d;
            }));
        QCOMPARE(got, questions);
        QCOMPARE(below, (std::vector<int>{5, 4, 3, 2, 1}));
        QCOMPARE(exam.index(), 5);
    }

    void scoresTheAnswers() {
        quiz::Exam exam(3, 10, 10);
        QCOMPARE(exam.minutes(), 10);
        exam.answer(quiz::AnswerResult{}); // nothing drawn yet: ignored
        QCOMPARE(exam.answered(), 0);
        // Always drawing 0 gives questions 1, 2, 3 in order, which the answers below rely on.
        const auto first = [](int) { return 0; };
        exam.drawNext(first);
        exam.answer({1, 1, {1, 5, 150, 35}, 1, 1, true});
        exam.drawNext(first);
        exam.answer({2, 2, {2, 7, 9, 11}, 1, 0, false}); // nothing checked: wrong
        exam.drawNext(first);
        QVERIFY(!exam.finished()); // the last one is still open
        QCOMPARE(exam.answered(), 2);
        QCOMPARE(exam.right(), 1);
        QCOMPARE(exam.items()[1].checkedSlot, 0);
        QVERIFY(exam.items()[1].answered && !exam.items()[1].right);
        // Drawing the third question does not finish the test, its answer does; right goes from 1
        // to 2 while the wrong second answer adds nothing.
        exam.answer({3, 3, {3, 4, 6, 8}, 2, 2, true});
        QVERIFY(exam.finished());
        QCOMPARE(exam.right(), 2);
    }
};

QTEST_GUILESS_MAIN(TestExam)
#include "test_exam.moc"
