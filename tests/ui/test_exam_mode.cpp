// The timed test in the window: what it suspends while it runs, and only
// then; the design's counts untouched; its result window.
#include "journal/journal.h"
#include "tests/support/window_fixture.h"
#include "ui/exam_mode.h"
#include "ui/exam_result_window.h"
#include "ui/explanation_mode.h"
#include "ui/journal_keeper.h"
#include "ui/practice_commands.h"
#include "ui/question_spin_box.h"

#include <QAction>
#include <QCloseEvent>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include <set>

class TestExamMode : public QObject {
    Q_OBJECT
  private slots:
    void aTestSuspendsTheDesignWhileItRuns() {
        WindowFixture f;
        TfMain* w = f.w.get();
        w->rows->check(w->quiz().CorrectSlot());
        w->bAnswerClick(); // one right answer before the test
        f.messages.clear();
        const QString right = f.status(1), wrong = f.status(2);

        w->exam->start(10, 0, QStringLiteral("Ира"));
        QVERIFY(w->exam->running());
        for (QWidget* c : {static_cast<QWidget*>(w->udNumQ), static_cast<QWidget*>(w->bNumQ),
                           static_cast<QWidget*>(w->bNumQR)})
            QVERIFY(!c->isEnabled());
        QVERIFY(!w->N6->isEnabled() && !w->N4->isEnabled());
        QVERIFY(!w->N5->isEnabled()); // "Обнулить": the counts stay as they were
        QVERIFY(!w->practice->reviewAction()->isEnabled());
        QVERIFY(!w->explanation->toggleAction()->isEnabled());
        QCOMPARE(f.status(0), QStringLiteral("Вопрос 1 из 10"));

        std::set<int> asked;
        int rights = 0;
        bool askedOnce = false;
        w->exam->setAsk([&](const QString&) {
            askedOnce = true;
            return true; // leave it unanswered
        });
        for (int i = 0; i < 10; ++i) {
            QVERIFY(asked.insert(w->quiz().question()).second); // no repeats
            if (i % 3) {
                w->rows->check(i % 2 ? w->quiz().CorrectSlot() : w->quiz().CorrectSlot() % 4 + 1);
                rights += i % 2;
            }
            if (i < 9)
                QCOMPARE(f.status(2), QStringLiteral("Отвечено: %1").arg(i));
            w->bAnswerClick();
        }
        QVERIFY(askedOnce);
        QVERIFY(f.messages.isEmpty()); // no verdicts
        QVERIFY(!w->exam->running());
        QCOMPARE(f.status(1), right); // the design's counts, as before the test
        QCOMPARE(f.status(2), wrong);
        QCOMPARE(f.status(0),
                 QStringLiteral("Номер текущего вопроса: %1").arg(w->quiz().QuestionOrdinal()));
        QVERIFY(w->udNumQ->isEnabled() && w->explanation->toggleAction()->isEnabled());

        ExamResultWindow* result = w->exam->resultWindow();
        QVERIFY(result && result->isVisible());
        QCOMPARE(result->resultText(),
                 QStringLiteral("Результат: %1 из 10 (%2 %)").arg(rights).arg(rights * 10));
        QCOMPARE(result->table()->rowCount(), 10);
        int marks = 0;
        for (int r = 0; r < 10; ++r)
            marks += result->table()->item(r, 3)->text() == QStringLiteral("✓");
        QCOMPARE(marks, rights);
        const int ordinal = w->quiz().QuestionOrdinal();
        std::unique_ptr<QDialog> review(result->review(0)); // read-only: nothing set up
        QCOMPARE(w->quiz().QuestionOrdinal(), ordinal);

        int tests = 0;
        for (const journal::Answer& a : w->session().journal().answers())
            tests += a.mode == QLatin1String("test") && a.testId > 0;
        QCOMPARE(tests, 10);
    }

    void closingDuringATestAsksFirst() {
        WindowFixture f;
        TfMain* w = f.w.get();
        w->exam->start(10, 20, QString());
        bool answer = false;
        w->exam->setAsk([&](const QString&) { return answer; });
        QCloseEvent keep;
        QApplication::sendEvent(w, &keep);
        QVERIFY(!keep.isAccepted());
        QVERIFY(w->exam->running());
        answer = true;
        QCloseEvent end;
        QApplication::sendEvent(w, &end);
        QVERIFY(end.isAccepted());
        QVERIFY(!w->exam->running());
        QVERIFY(w->exam->lastResult()->interrupted);
    }

    void stoppedEarlyCountsTheRestAsWrong() {
        WindowFixture f;
        TfMain* w = f.w.get();
        w->exam->start(20, 0, QString());
        w->rows->check(w->quiz().CorrectSlot());
        w->bAnswerClick();
        w->exam->stopAction()->trigger();
        QVERIFY(!w->exam->running());
        QCOMPARE(w->exam->resultWindow()->resultText(), QStringLiteral("Результат: 1 из 20 (5 %)"));
    }
};

QTEST_MAIN(TestExamMode)
#include "test_exam_mode.moc"
