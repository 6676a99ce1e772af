// The timed test in the window: what it suspends while it runs, and only
// then; the design's counts untouched; its result window.
#include "journal/journal.h"
#include "session/journal_words.h"
#include "session/messages.h"
#include "tests/support/window_fixture.h"
#include "ui/exam_mode.h"
#include "ui/exam_result_window.h"
#include "ui/explanation_mode.h"
#include "ui/journal_keeper.h"
#include "ui/practice_commands.h"
#include "ui/question_spin_box.h"

#include <QAction>
#include <QCloseEvent>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <set>

namespace {

// Matches the exact visible text, including the one-character "…" in the save buttons' captions,
// and returns the first hit. Callers pass the result straight to a click, so a reworded caption
// has to be changed here in the tests too.
QPushButton* button(QWidget* in, const QString& text) {
    for (QPushButton* b : in->findChildren<QPushButton*>())
        if (b->text() == text)
            return b;
    return nullptr;
}

// Looks the label up by object name. A label that is absent gives an empty string, so the caller's
// comparison fails instead of a null pointer being read.
QString label(QWidget* in, const char* name) {
    const auto* l = in->findChild<QLabel*>(QString::fromLatin1(name));
    return l ? l->text() : QString();
}

} // namespace

// Each slot builds its own WindowFixture, so no answers, journal entries or running test pass from
// one slot to the next.
class TestExamMode : public QObject {
    Q_OBJECT
  private slots:
    void aTestSuspendsTheDesignWhileItRuns() {
        WindowFixture f;
        TfMain* w = f.w.get();
        // A right answer first makes the practice counts differ from a fresh window's, so a test
        // that reset them would show up in the comparison at the end.
        w->rows->check(w->quiz().CorrectSlot());
        w->bAnswerClick(); // one right answer before the test
        // The practice answer above has left its verdict here; without clearing it the later check
        // that the test gives no verdicts would fail.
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
        // Stands in for the question put to the learner when no option is checked. It has to be in
        // place before the first answer click, because question 0 is already left blank.
        w->exam->setAsk([&](const QString&) {
            askedOnce = true;
            return true; // leave it unanswered
        });
        for (int i = 0; i < 10; ++i) {
            QVERIFY(asked.insert(w->quiz().question()).second); // no repeats
            // Questions 0, 3, 6 and 9 stay blank. Of the rest, the odd ones 1, 5 and 7 are
            // answered right and 2, 4 and 8 wrong, so rights ends at 3. The expression slot % 4 +
            // 1 picks a neighbour of the right slot: 2 gives 3, and 4 wraps to 1.
            if (i % 3) {
                w->rows->check(i % 2 ? w->quiz().CorrectSlot() : w->quiz().CorrectSlot() % 4 + 1);
                rights += i % 2;
            }
            // The count includes questions passed without an option: at i = 1 it already reads 1,
            // though question 0 was left blank.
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
        // With ten questions the percentage is simply rights * 10, here 3 of 10 and 30 %.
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
        // The journal also holds the practice answer given before the test, hence the filter by
        // mode. The four blank questions are recorded as well, which is why the total is 10 and
        // not 6.
        for (const journal::Answer& a : w->session().journal().answers())
            tests += a.mode == QLatin1String("test") && a.testId > 0;
        QCOMPARE(tests, 10);
    }

    void closingDuringATestAsksFirst() {
        WindowFixture f;
        TfMain* w = f.w.get();
        w->exam->start(10, 20, QString());
        bool answer = false;
        // Captures answer by reference, so the same callback first refuses to end the test and
        // later, once the variable is changed, agrees.
        w->exam->setAsk([&](const QString&) { return answer; });
        // A QCloseEvent starts out accepted, so finding it not accepted proves that the window
        // refused it. The second attempt needs a fresh event, as this one stays ignored.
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
        // The share is taken of all 20 questions, not of the one answered: 1 / 20 is 5 %.
        QCOMPARE(w->exam->resultWindow()->resultText(), QStringLiteral("Результат: 1 из 20 (5 %)"));
        QVERIFY(
            label(w->exam->resultWindow(), "timeUsed").endsWith(QStringLiteral("(зачет прерван)")));
    }

    // The time runs out: the result says so, the option checked then answers
    // its question, and the window says whose test it was and when.
    void theTimeRunsOut() {
        WindowFixture f;
        TfMain* w = f.w.get();
        w->exam->start(3, 1, QStringLiteral("Ира Петрова"));
        w->rows->check(w->quiz().CorrectSlot());
        w->bAnswerClick();
        w->rows->check(w->quiz().CorrectSlot()); // checked, not yet answered
        // The cast is unchecked and relies on the session's clock being a SystemClock. Stopping it
        // 61 000 ms after the start puts it one second past the one-minute limit without waiting.
        auto& clock = static_cast<session::SystemClock&>(w->session().clock());
        clock.stopAt(w->session().runningTest()->started.toMSecsSinceEpoch() + 61'000);
        QVERIFY(w->session().expireTest()); // what the test's tick does each second
        ExamResultWindow* result = w->exam->resultWindow();
        QVERIFY(result && result->isVisible());
        // The first answer and the option merely checked on the second question both count; the
        // third was never reached. 2 of 3 rounds to 67 %.
        QCOMPARE(result->resultText(), QStringLiteral("Результат: 2 из 3 (67 %)"));
        // The time used stops at the limit: 1 min 00 s, although the clock stands at 61 s.
        QCOMPARE(label(result, "timeUsed"), QStringLiteral("Затрачено: 1 мин 00 с (время вышло)"));
        QCOMPARE(label(result, "learner"), QStringLiteral("Учащийся: Ира Петрова"));
        const QDateTime started = w->exam->lastResult()->started.toLocalTime();
        QCOMPARE(label(result, "date"),
                 QStringLiteral("Дата: ") + started.toString(QStringLiteral("dd.MM.yyyy HH:mm")));
        // and the PDF for the teacher says it too
        QTemporaryDir dir;
        QVERIFY(result->saveTo(dir.filePath(QStringLiteral("t.pdf")), true));
        // Needs the pdftotext program on the machine; the "-" sends the text to standard output.
        // If it can't start, waitForFinished returns false and the test fails.
        QProcess text;
        text.start(QStringLiteral("pdftotext"),
                   {dir.filePath(QStringLiteral("t.pdf")), QStringLiteral("-")});
        QVERIFY(text.waitForFinished());
        QVERIFY(QString::fromUtf8(text.readAllStandardOutput())
                    .contains(QStringLiteral("Затрачено: 1 мин 00 с (время вышло)")));
    }

    // "Повторить ошибки" goes through every miss of the test, in the test's
    // order, each set up with the focus on its options: a digit and
    // Ctrl+Enter answer it.
    void repeatingTheMisses() {
        WindowFixture f;
        TfMain* w = f.w.get();
        // Keys are sent to the focus widget further down, and there is one only while the window
        // is active.
        QApplication::setActiveWindow(w);
        QVERIFY(QTest::qWaitForWindowActive(w));
        w->rows->check(w->quiz().CorrectSlot() % 4 + 1);
        w->bAnswerClick(); // an older miss, which waits its turn
        const int older = w->quiz().question();
        w->exam->start(4, 0, QString());
        QList<int> misses, drawn;
        for (int i = 0; i < 4; ++i) {
            const bool right = i == 2;
            // Read before the answer click, because in a test that click moves on to the next
            // question.
            drawn << w->quiz().question();
            if (!right)
                misses << w->quiz().question();
            w->rows->check(right ? w->quiz().CorrectSlot() : w->quiz().CorrectSlot() % 4 + 1);
            w->bAnswerClick();
        }
        ExamResultWindow* result = w->exam->resultWindow();
        QVERIFY(result);
        f.messages.clear();
        QTest::mouseClick(button(result, QStringLiteral("Повторить ошибки")), Qt::LeftButton);
        QVERIFY(!result->isVisible());
        // the test draws at random: the older miss, when drawn, is the
        // test's own miss or answered right since
        const QList<int> expected = drawn.contains(older) ? misses : misses + QList<int>{older};
        QList<int> repeated;
        for (int i = 0; i < expected.size(); ++i) {
            // The button has already set up the first miss; Ctrl+M brings each later one.
            if (i > 0)
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_M, Qt::ControlModifier);
            repeated << w->quiz().question();
            QVERIFY(w->rows->focusedSlot() > 0);
            const int slot = w->quiz().CorrectSlot();
            // Qt's digit keys are consecutive, so slot 3 gives Key_3.
            QTest::keyClick(QApplication::focusWidget(), static_cast<Qt::Key>(Qt::Key_0 + slot));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return, Qt::ControlModifier);
            QCOMPARE(f.messages.last(), QStringLiteral("Ответ правилен"));
        }
        QCOMPARE(repeated, expected);
    }

    // The result is saved as PDF or CSV under the name typed, with its
    // extension added; a failure says why, in Russian.
    void savingTheResult() {
        QTemporaryDir dir;
        WindowFixture f;
        TfMain* w = f.w.get();
        w->exam->start(2, 0, QString());
        for (int i = 0; i < 2; ++i) {
            w->rows->check(1);
            w->bAnswerClick();
        }
        ExamResultWindow* result = w->exam->resultWindow();
        for (const QString& kind : {QStringLiteral("PDF"), QStringLiteral("CSV")}) {
            // Queued before the click, because the click does not return while the modal file
            // dialog is open. The timer fires inside the dialog's own event loop and fills it in.
            QTimer::singleShot(0, result, [&] {
                auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
                // fileNameEdit is the name field inside Qt's own file dialog, so this depends on
                // that dialog being shown and not the platform's native one.
                auto* edit = dialog ? dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))
                                    : nullptr;
                if (!edit) {
                    // Closing the dialog lets the blocked click return, so the test fails on the
                    // absent file instead of hanging.
                    if (dialog)
                        dialog->reject();
                    return;
                }
                edit->setText(dir.filePath(QStringLiteral("итог")));
                QTest::keyClick(edit, Qt::Key_Return);
            });
            QTest::mouseClick(button(result, QStringLiteral("Сохранить %1…").arg(kind)),
                              Qt::LeftButton);
            QVERIFY(QFile::exists(dir.filePath(QStringLiteral("итог.") + kind.toLower())));
        }
        const QString nowhere = dir.filePath(QStringLiteral("нет/итог.pdf"));
        QString text;
        // No message box icon has the value -1, so the comparison below fails if no box appeared.
        int icon = -1;
        // As above, the handler is queued first: saveTo returns only after its warning box has
        // been closed. The text and icon are read before accept.
        QTimer::singleShot(0, result, [&] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                text = box->text();
                icon = box->icon();
                box->accept();
            }
        });
        QVERIFY(!result->saveTo(nowhere, true));
        QCOMPARE(icon, int(QMessageBox::Warning));
        QCOMPARE(text, words::fileNotWritten({journal::Failure::NoSuchFolder, {}}, nowhere));
    }
};

// Creates the QApplication and runs the private slots. The moc include after it is needed because
// the Q_OBJECT class is declared in a .cpp.
QTEST_MAIN(TestExamMode)
#include "test_exam_mode.moc"
