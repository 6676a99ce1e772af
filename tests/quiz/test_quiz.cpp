/*
 * Drives a Quiz against FakeWindow, which supplies the question number, the checked slot and the
 * number of options, and records what the quiz does to it. start() loads the text and sets up
 * question 1; setUpQuestion() then takes the number from the window, draws the right slot and the
 * wrong options, and rebuilds the rows. judge() reads the checked slot without counting, and
 * countAnswer() shows and counts the verdict. Slots run from 1 but CtrlInfos() is indexed from 0.
 * The random source starts from a fixed state, so the draws repeat from run to run.
 */
#include "quiz/quiz.h"
#include "tests/support/fake_window.h"
#include "tests/support/question_check.h"

#include <QTest>

#include <set>

using quiz::Quiz;
using quiz::Verdict;

namespace {

// 176 lines: `texts` cycled over lines 0..174, then line 175.
std::string fixture(std::initializer_list<const char*> texts, const char* last) {
    std::string out;
    const std::vector<const char*> pool(texts);
    for (int k = 0; k < 175; ++k)
        out += std::string(pool[static_cast<std::size_t>(k) % pool.size()]) + "\r\n";
    return out + last + "\r\n";
}

} // namespace

class TestQuiz : public QObject {
    Q_OBJECT
  private slots:
    void startUpSetsUpQuestionOne() {
        FakeWindow w;
        Quiz q(w);
        q.start(runsFixture());
        QCOMPARE(q.findings().size(), std::size_t(176));
        QCOMPARE(w.maximum, 175);
        QCOMPARE(w.chart, 1);
        QCOMPARE(q.CorrectSlot(), 1); // the first draw below 4 is 0
        checkQuestion(q, w);
        QCOMPARE(q.QuestionOrdinal(), 1);
        QCOMPARE(w.status[0], 1);
        QCOMPARE(w.status[1], 0);
        QCOMPARE(w.status[2], 0);
        // The counters are written before the range is fixed and question 1 is set up.
        const std::vector<std::string> head(w.log.begin(), w.log.begin() + 7);
        QCOMPARE(head, (std::vector<std::string>{"status 0", "status 1", "status 2", "maximum 175",
                                                 "destroy", "build 4", "chart 1"}));
    }

    // Wrong options never show the question's own text, whichever line of its run they come from.
    void ownRunNeverAWrongOption_data() {
        QTest::addColumn<int>("question");
        QTest::addColumn<QList<int>>("excluded");
        QTest::newRow("question 4, run 3-5") << 4 << QList<int>{3, 4, 5};
        QTest::newRow("question 174, run 174-175 and line 0") << 174 << QList<int>{0, 174};
    }
    void ownRunNeverAWrongOption() {
        QFETCH(int, question);
        QFETCH(QList<int>, excluded);
        FakeWindow w;
        Quiz q(w);
        q.start(runsFixture());
        // Raised after start-up, so question 1 had four options and later set-ups ask for nine
        // wrong ones each, giving a forbidden line more chances to show.
        w.options = 10;
        checkNeverOffered(q, w, question, std::vector<int>(excluded.begin(), excluded.end()), 500);
    }

    // The judge step says what happened and changes nothing; counting follows it.
    void judgeHasNoSideEffects() {
        FakeWindow w;
        Quiz q(w);
        q.start(runsFixture());
        w.question = 7;
        q.setUpQuestion();
        // Taken after the set-up, so the comparison further down catches any logged window call
        // made by the three judge() calls.
        const auto logBefore = w.log;

        w.checked = 0;
        quiz::AnswerResult r = q.judge();
        QCOMPARE(r.question, 7);
        QCOMPARE(r.rightSlot, q.CorrectSlot());
        QCOMPARE(r.checkedSlot, 0);
        QVERIFY(!r.right);
        std::vector<std::int32_t> shown;
        for (const auto& row : q.CtrlInfos())
            shown.push_back(row.FindingNo);
        QCOMPARE(r.offered, shown);

        // Steps to the next slot and wraps: 1 gives 2, 4 gives 1. The result is a real slot but
        // not the right one.
        w.checked = q.CorrectSlot() % 4 + 1;
        r = q.judge();
        QCOMPARE(r.checkedSlot, w.checked);
        QVERIFY(!r.right);
        w.checked = q.CorrectSlot();
        r = q.judge();
        QCOMPARE(r.checkedSlot, q.CorrectSlot());
        QVERIFY(r.right);

        QCOMPARE(w.log, logBefore);
        QVERIFY(w.verdicts.empty());
        QCOMPARE(q.RightCount(), 0);
        QCOMPARE(q.WrongCount(), 0);

        // r is the last, right result. countAnswer() works from the record handed to it, and only
        // now do a verdict and a count appear.
        q.countAnswer(r);
        QCOMPARE(w.verdicts, std::vector<Verdict>{Verdict::Right});
        QCOMPARE(q.RightCount(), 1);
    }

    void randomSourceIsInjected() {
        FakeWindow w;
        Quiz q(w, quiz::RandomSource(12345));
        QCOMPARE(q.random().state(), 12345u);
        // Same seed, separate state: the mirror's first draw must equal the quiz's first, which
        // picks the right slot. below(4) gives 0 to 3, hence the added 1.
        quiz::RandomSource mirror(12345);
        q.start(runsFixture());
        QCOMPARE(q.CorrectSlot(), static_cast<int>(1 + mirror.below(4)));
    }

    void sameQuestionAgainDrawsAfresh() {
        FakeWindow w;
        Quiz q(w);
        q.start(runsFixture());
        const std::uint32_t before = q.random().state();
        // The window still holds question 1, yet this is a full set-up: new draws, rows rebuilt,
        // ordinal up to 2.
        q.setUpQuestion();
        QVERIFY(q.random().state() != before);
        QCOMPARE(q.QuestionOrdinal(), 2);
        QCOMPARE(w.status[0], 2);
        // The first set-up had no rows to destroy, so two set-ups of four rows give 4 destroyed
        // and 8 built.
        QCOMPARE(w.destroyed, 4);
        QCOMPARE(w.built, 8);
    }

    void randomQuestionTakesOneDrawInOneTo175() {
        FakeWindow w;
        Quiz q(w);
        q.start(runsFixture());
        std::set<int> seen;
        for (int i = 0; i < 5000; ++i) {
            // The copy looks one draw ahead without moving the quiz's own source. It is taken anew
            // each round because setting up the question draws further, for the slot and the wrong
            // options.
            quiz::RandomSource mirror = q.random();
            const int expected = 1 + static_cast<int>(mirror.below(175));
            q.randomQuestion();
            QCOMPARE(w.question, expected);
            QCOMPARE(w.chart, expected);
            QCOMPARE(q.CtrlInfos()[q.CorrectSlot() - 1].FindingNo, expected);
            seen.insert(expected);
        }
        QCOMPARE(*seen.begin(), 1);
        QCOMPARE(*seen.rbegin(), 175);
        // 5000 rounds are enough to reach all 175 numbers, and the fixed starting state makes the
        // outcome the same on each run.
        QCOMPARE(seen.size(), std::size_t(175));
    }

    // One question is answered five times over and each call counts, giving 2 wrong and 3 right;
    // answering does not move on to another question.
    void answers() {
        FakeWindow w;
        Quiz q(w);
        q.start(runsFixture());

        w.checked = 0;
        q.answer();
        QCOMPARE(w.verdicts.back(), Verdict::Wrong);
        QCOMPARE(q.WrongCount(), 1);
        QCOMPARE(w.status[2], 1);
        QCOMPARE(w.log.back(), std::string("status 2")); // after the message
        QCOMPARE(w.log[w.log.size() - 2], std::string("message"));

        w.checked = q.CorrectSlot() % 4 + 1; // another slot
        q.answer();
        QCOMPARE(w.verdicts.back(), Verdict::Wrong);
        QCOMPARE(w.status[2], 2);

        w.checked = q.CorrectSlot();
        for (int i = 0; i < 3; ++i)
            q.answer();
        QCOMPARE(w.verdicts, (std::vector<Verdict>{Verdict::Wrong, Verdict::Wrong, Verdict::Right,
                                                   Verdict::Right, Verdict::Right}));
        QCOMPARE(w.status[1], 3);
        QCOMPARE(q.RightCount(), 3);
        QCOMPARE(q.WrongCount(), 2);

        // A new question counts as neither and leaves the counts alone.
        w.question = 9;
        q.setUpQuestion();
        QCOMPARE(q.RightCount(), 3);
        QCOMPARE(q.WrongCount(), 2);
        QCOMPARE(w.status[1], 3);
    }

    // A reset puts panel 0 back to 1 and panels 1 and 2 to 0. The rows and the checked slot stay
    // as they are, and nothing is rebuilt.
    void reset() {
        FakeWindow w;
        Quiz q(w);
        q.start(runsFixture());
        q.reset(); // right after start-up: panel 0 stays at 1
        QCOMPARE(w.status[0], 1);

        w.checked = q.CorrectSlot();
        q.answer();
        q.setUpQuestion();
        q.setUpQuestion();
        w.checked = q.CorrectSlot();
        const auto rowsBefore = q.CtrlInfos();
        const int builtBefore = w.built;
        q.reset();
        QCOMPARE(w.status[0], 1);
        QCOMPARE(w.status[1], 0);
        QCOMPARE(w.status[2], 0);
        QCOMPARE(q.CtrlInfos().size(), rowsBefore.size());
        QCOMPARE(q.CtrlInfos()[0].FindingNo, rowsBefore[0].FindingNo);
        QCOMPARE(w.built, builtBefore);
        QCOMPARE(w.checked, q.CorrectSlot());

        // Counting resumes from the 1 that reset() left, not from the 3 reached before it.
        q.setUpQuestion();
        QCOMPARE(w.status[0], 2);
    }

    // Content that cannot fill the wrong options fails at once instead of drawing forever.
    void starvedContentFails_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<int>("options");
        QTest::addColumn<bool>("fails");
        QTest::newRow("two other texts, three needed")
            << QByteArray::fromStdString(fixture({"a", "b", "c"}, "z")) << 4 << true;
        QTest::newRow("three other texts, three needed")
            << QByteArray::fromStdString(fixture({"a", "b", "c", "d"}, "z")) << 4 << false;
        QTest::newRow("one text in all of 0..174")
            << QByteArray::fromStdString(fixture({"a"}, "z")) << 2 << true;
        QTest::newRow("a trailing space makes another text")
            << QByteArray::fromStdString(fixture({"a", "a "}, "z")) << 2 << false;
    }
    void starvedContentFails() {
        QFETCH(QByteArray, text);
        QFETCH(int, options);
        QFETCH(bool, fails);
        FakeWindow w;
        w.options = options;
        Quiz q(w);
        if (fails) {
            QVERIFY_THROWS_EXCEPTION(quiz::QuizError, q.start(text.toStdString()));
            QCOMPARE(w.built, 0); // nothing half-built
        } else {
            q.start(text.toStdString());
            checkQuestion(q, w);
        }
    }

    // A question on a generated chart: set up as any other, with the right
    // finding given, the question field untouched.
    void generatedChartQuestion_data() {
        QTest::addColumn<QList<int>>("pool");
        QTest::newRow("wrong options by the distinct-text rule") << QList<int>{};
        // 3 and 5 share run 3-5's text with 4: at most one of them is offered
        QTest::newRow("wrong options from look-alikes") << QList<int>{3, 5, 10, 20, 30, 33, 40};
    }
    void generatedChartQuestion() {
        QFETCH(QList<int>, pool);
        FakeWindow w;
        Quiz q(w, quiz::RandomSource(777));
        q.start(runsFixture());
        for (int round = 0; round < 50; ++round) {
            // Cleared each round so that the whole log can be compared, which also shows that the
            // counter is written last.
            w.log.clear();
            const int ordinal = q.QuestionOrdinal();
            q.setUpGenerated(41, std::vector<int>(pool.begin(), pool.end()));
            QCOMPARE(w.log, (std::vector<std::string>{"destroy", "build 4", "generated chart",
                                                      "status 0"}));
            QCOMPARE(w.question, 1); // the field keeps the number it had
            QCOMPARE(q.question(), 0);
            QCOMPARE(q.rightFinding(), 41);
            QCOMPARE(q.QuestionOrdinal(), ordinal + 1);
            std::set<std::string> texts;
            for (int s = 1; s <= 4; ++s) {
                const quiz::TCtrlInfo& row = q.CtrlInfos()[static_cast<std::size_t>(s - 1)];
                QCOMPARE(row.FindingNo == 41, s == q.CorrectSlot());
                // insert() reports false for a text already in the set, so two rows with the same
                // text fail here.
                QVERIFY(texts.insert(row.FindingText).second);
                if (s != q.CorrectSlot() && !pool.isEmpty())
                    QVERIFY(pool.contains(row.FindingNo));
            }
            w.checked = q.CorrectSlot();
            const quiz::AnswerResult r = q.judge();
            // A generated chart has no question number, so question is 0 and finding alone says
            // what was right.
            QCOMPARE(r.question, 0);
            QCOMPARE(r.finding, 41);
            QVERIFY(r.right);
        }
        // back to a numbered question: the right finding is the question again
        w.question = 9;
        q.setUpQuestion();
        QCOMPARE(q.question(), 9);
        QCOMPARE(q.judge().finding, 9);
    }

    void generatedChartWithTooFewLookAlikesFails() {
        FakeWindow w;
        Quiz q(w);
        q.start(runsFixture());
        const int built = w.built;
        // 3 and 5 carry the right finding's own text: one other text is left
        QVERIFY_THROWS_EXCEPTION(quiz::QuizError, q.setUpGenerated(4, {3, 5, 10}));
        QVERIFY_THROWS_EXCEPTION(quiz::QuizError, q.setUpGenerated(176, {}));
        // Both refusals come before any row is built, so the count stands as start-up left it.
        QCOMPARE(w.built, built);
    }

    void closeReleasesTheFindings() {
        FakeWindow w;
        Quiz q(w);
        q.start(runsFixture());
        // Closing empties the findings, and a set-up after it throws rather than working on an
        // empty list.
        q.close();
        QVERIFY(q.findings().empty());
        QVERIFY_THROWS_EXCEPTION(quiz::QuizError, q.setUpQuestion());
    }
};

QTEST_GUILESS_MAIN(TestQuiz)
#include "test_quiz.moc"
