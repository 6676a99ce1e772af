// The engine over the shipped findings: the first question of every run, and
// every question's options at each option count in use.
#include "content/content.h"
#include "quiz/quiz.h"
#include "tests/support/fake_window.h"
#include "tests/support/question_check.h"

#include <QTest>

using quiz::Quiz;

namespace {

// The size is passed along so that the copy does not end at a zero byte.
std::string shippedText() {
    const QByteArray bytes = content::findingsText();
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

} // namespace

// Each test builds its own window and quiz, so no question carries over between tests or data
// rows. The window is declared first because the quiz is built on it and has to be destroyed
// before it.
class TestQuizContent : public QObject {
    Q_OBJECT
  private slots:
    // The first draws (0, 5, 150, 35) are all accepted with the shipped texts.
    void questionOneAtStartUp() {
        FakeWindow w;
        Quiz q(w);
        q.start(shippedText());
        QCOMPARE(q.findings().size(), std::size_t(176));
        QCOMPARE(w.chart, 1);
        QCOMPARE(q.CorrectSlot(), 1);
        std::vector<int> got;
        for (const auto& row : q.CtrlInfos())
            got.push_back(row.FindingNo);
        // The answer to chart 1 comes first, then the wrong options in the order drawn. The extra
        // brackets keep the commas inside the braces from being read as further macro arguments.
        QCOMPARE(got, (std::vector<int>{1, 5, 150, 35}));
    }

    // Every question, with the shipped content, at each option count in use.
    void everyQuestionHasDistinctOptions_data() {
        QTest::addColumn<int>("options");
        QTest::newRow("two options, one wrong") << 2;
        QTest::newRow("four options") << 4;
        QTest::newRow("ten options, nine wrong") << 10;
    }
    void everyQuestionHasDistinctOptions() {
        QFETCH(int, options);
        FakeWindow w;
        Quiz q(w);
        q.start(shippedText());
        w.options = options;
        // Wrong options are drawn anew for each question, so three passes try 525 questions per
        // option count.
        for (int round = 0; round < 3; ++round) {
            for (int n = 1; n <= 175; ++n) {
                w.question = n;
                q.setUpQuestion();
                checkQuestion(q, w);
                // A failed check inside checkQuestion() returns only from that helper; without
                // this test the loops would run on, and nothing here would say which question it
                // was.
                if (QTest::currentTestFailed())
                    QFAIL(qPrintable(QStringLiteral("question %1").arg(n)));
            }
        }
    }

    void ownRunNeverAWrongOption_data() {
        QTest::addColumn<int>("question");
        QTest::addColumn<QList<int>>("excluded");
        QTest::newRow("question 4, run 3-5") << 4 << QList<int>{3, 4, 5};
        QList<int> lamblia{0};
        for (int k = 165; k <= 174; ++k)
            lamblia << k;
        QTest::newRow("question 170, run 165-175 and line 0") << 170 << lamblia;
        QList<int> psoriasis;
        for (int k = 28; k <= 43; ++k)
            psoriasis << k;
        QTest::newRow("question 30, run 28-43") << 30 << psoriasis;
    }
    void ownRunNeverAWrongOption() {
        QFETCH(int, question);
        QFETCH(QList<int>, excluded);
        FakeWindow w;
        Quiz q(w);
        q.start(shippedText());
        checkNeverOffered(q, w, question, std::vector<int>(excluded.begin(), excluded.end()), 2000);
    }

    // Findings 29 and 30 share a text; both may be drawn for one question, but
    // never shown together.
    void sameRunNeverTwice() {
        FakeWindow w;
        Quiz q(w);
        q.start(shippedText());
        // Question 100 is in the run 96-101, so a line from 28-43 can turn up here only as a wrong
        // option.
        w.question = 100;
        w.options = 10;
        int fromPsoriasis = 0;
        for (int i = 0; i < 3000; ++i) {
            q.setUpQuestion();
            int inRun = 0;
            for (const auto& row : q.CtrlInfos())
                inRun += row.FindingNo >= 28 && row.FindingNo <= 43;
            QVERIFY(inRun <= 1);
            fromPsoriasis += inRun;
        }
        // Guards against an empty pass: a quiz that offered no line of this run at all would meet
        // the limit above too.
        QVERIFY(fromPsoriasis > 0);
    }
};

QTEST_GUILESS_MAIN(TestQuizContent)
#include "test_quiz_content.moc"
