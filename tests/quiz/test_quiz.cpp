#include "content/content.h"
#include "fake_window.h"
#include "quiz/quiz.h"

#include <QTest>

#include <set>

using quiz::Quiz;

namespace {

std::string shippedText() {
    const QByteArray bytes = content::findingsText();
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

std::string status(int panel, int value) {
    return Quiz::statusText(panel, value);
}

// 176 lines: `texts` cycled over lines 0..174, then line 175.
std::string fixture(std::initializer_list<const char*> texts, const char* last) {
    std::string out;
    const std::vector<const char*> pool(texts);
    for (int k = 0; k < 175; ++k)
        out += std::string(pool[static_cast<std::size_t>(k) % pool.size()]) + "\r\n";
    return out + last + "\r\n";
}

// Checks what every set-up must give: N rows, the question's own finding in
// the right slot only, wrong options from 0..174 with texts unlike each
// other's and unlike the question's.
void checkQuestion(const Quiz& q, const FakeWindow& w) {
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
            QVERIFY(row.FindingNo >= 0 && row.FindingNo <= 174);
            QVERIFY(row.FindingText != own);
        }
        texts.insert(row.FindingText);
    }
    QCOMPARE(static_cast<int>(texts.size()), w.options);
}

} // namespace

class TestQuiz : public QObject {
    Q_OBJECT
  private slots:
    void startUpSetsUpQuestionOne() {
        FakeWindow w;
        Quiz q(w);
        q.start(shippedText());
        QCOMPARE(q.findings().size(), std::size_t(176));
        QCOMPARE(w.maximum, 175);
        QCOMPARE(w.chart, 1);
        QCOMPARE(q.CorrectSlot(), 1);
        std::vector<int> got;
        for (const auto& row : q.CtrlInfos())
            got.push_back(row.FindingNo);
        QCOMPARE(got, (std::vector<int>{1, 5, 150, 35}));
        QCOMPARE(q.QuestionOrdinal(), 1);
        QCOMPARE(w.status[0], std::string("Номер текущего вопроса: 1"));
        QCOMPARE(w.status[1], std::string("Количество правильных ответов: 0"));
        QCOMPARE(w.status[2], std::string("Количество неправильных ответов: 0"));
        // The counters are written before the range is fixed and question 1 is set up.
        const std::vector<std::string> head(w.log.begin(), w.log.begin() + 7);
        QCOMPARE(head, (std::vector<std::string>{"status 0", "status 1", "status 2", "maximum 175",
                                                 "destroy", "build 4", "chart 1"}));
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
        for (int round = 0; round < 3; ++round) {
            for (int n = 1; n <= 175; ++n) {
                w.question = n;
                q.setUpQuestion();
                checkQuestion(q, w);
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
        w.question = question;
        for (int i = 0; i < 2000; ++i) {
            q.setUpQuestion();
            for (int s = 1; s <= 4; ++s)
                if (s != q.CorrectSlot())
                    QVERIFY(!excluded.contains(q.CtrlInfos()[s - 1].FindingNo));
        }
    }

    // Findings 29 and 30 share a text; both may be drawn for one question, but
    // never shown together.
    void sameRunNeverTwice() {
        FakeWindow w;
        Quiz q(w);
        q.start(shippedText());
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
        QVERIFY(fromPsoriasis > 0);
    }

    void sameQuestionAgainDrawsAfresh() {
        FakeWindow w;
        Quiz q(w);
        q.start(shippedText());
        const std::uint32_t before = q.random().state();
        q.setUpQuestion();
        QVERIFY(q.random().state() != before);
        QCOMPARE(q.QuestionOrdinal(), 2);
        QCOMPARE(w.status[0], status(0, 2));
        QCOMPARE(w.destroyed, 4);
        QCOMPARE(w.built, 8);
    }

    void randomQuestionTakesOneDrawInOneTo175() {
        FakeWindow w;
        Quiz q(w);
        q.start(shippedText());
        std::set<int> seen;
        for (int i = 0; i < 5000; ++i) {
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
        QCOMPARE(seen.size(), std::size_t(175));
    }

    void answers() {
        FakeWindow w;
        Quiz q(w);
        q.start(shippedText());

        w.checked = 0;
        q.answer();
        QCOMPARE(w.messages.back(), std::string("Ответ неверен"));
        QCOMPARE(q.WrongCount(), 1);
        QCOMPARE(w.status[2], status(2, 1));
        QCOMPARE(w.log.back(), std::string("status 2")); // after the message
        QCOMPARE(w.log[w.log.size() - 2], std::string("message"));

        w.checked = q.CorrectSlot() % 4 + 1; // another slot
        q.answer();
        QCOMPARE(w.messages.back(), std::string("Ответ неверен"));
        QCOMPARE(w.status[2], status(2, 2));

        w.checked = q.CorrectSlot();
        for (int i = 0; i < 3; ++i)
            q.answer();
        QCOMPARE(w.messages,
                 (std::vector<std::string>{"Ответ неверен", "Ответ неверен", "Ответ правилен",
                                           "Ответ правилен", "Ответ правилен"}));
        QCOMPARE(w.status[1], status(1, 3));
        QCOMPARE(q.RightCount(), 3);
        QCOMPARE(q.WrongCount(), 2);

        // A new question counts as neither and leaves the counts alone.
        w.question = 9;
        q.setUpQuestion();
        QCOMPARE(q.RightCount(), 3);
        QCOMPARE(q.WrongCount(), 2);
        QCOMPARE(w.status[1], status(1, 3));
    }

    void reset() {
        FakeWindow w;
        Quiz q(w);
        q.start(shippedText());
        q.reset(); // right after start-up: panel 0 stays at 1
        QCOMPARE(w.status[0], status(0, 1));

        w.checked = q.CorrectSlot();
        q.answer();
        q.setUpQuestion();
        q.setUpQuestion();
        w.checked = q.CorrectSlot();
        const auto rowsBefore = q.CtrlInfos();
        const int builtBefore = w.built;
        q.reset();
        QCOMPARE(w.status[0], status(0, 1));
        QCOMPARE(w.status[1], status(1, 0));
        QCOMPARE(w.status[2], status(2, 0));
        QCOMPARE(q.CtrlInfos().size(), rowsBefore.size());
        QCOMPARE(q.CtrlInfos()[0].FindingNo, rowsBefore[0].FindingNo);
        QCOMPARE(w.built, builtBefore);
        QCOMPARE(w.checked, q.CorrectSlot());

        q.setUpQuestion();
        QCOMPARE(w.status[0], status(0, 2));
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

    void closeReleasesTheFindings() {
        FakeWindow w;
        Quiz q(w);
        q.start(shippedText());
        q.close();
        QVERIFY(q.findings().empty());
        QVERIFY_THROWS_EXCEPTION(quiz::QuizError, q.setUpQuestion());
    }
};

QTEST_GUILESS_MAIN(TestQuiz)
#include "test_quiz.moc"
