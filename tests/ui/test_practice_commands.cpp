// The practice commands in the window: they only choose a question number,
// which is then set up as designed, and they are recorded with their mode.
#include "journal/journal.h"
#include "session/messages.h"
#include "tests/support/window_fixture.h"
#include "ui/journal_keeper.h"
#include "ui/practice_commands.h"
#include "ui/question_spin_box.h"

#include <QAction>
#include <QPushButton>
#include <QTest>

class TestPracticeCommands : public QObject {
    Q_OBJECT

    static void answer(WindowFixture& f, bool right) {
        TfMain* w = f.w.get();
        w->rows->check(right ? w->quiz().CorrectSlot() : w->quiz().CorrectSlot() % 4 + 1);
        w->bAnswerClick();
    }
    static void setUp(TfMain* w, int q) {
        w->udNumQ->setValue(q);
        w->bNumQClick();
    }

  private slots:
    void mistakesComeBackUntilAnsweredRight() {
        WindowFixture f;
        TfMain* w = f.w.get();
        QApplication::setActiveWindow(w);
        setUp(w, 40);
        answer(f, false);
        setUp(w, 12);
        answer(f, false);
        setUp(w, 77);
        answer(f, true);
        const int ordinal = w->quiz().QuestionOrdinal();
        QTest::keyClick(w, Qt::Key_M, Qt::ControlModifier);
        QCOMPARE(w->udNumQ->value(), 40); // the longest-standing mistake, set up as designed
        QCOMPARE(w->quiz().question(), 40);
        QCOMPARE(w->quiz().QuestionOrdinal(), ordinal + 1);
        answer(f, true);
        w->practice->mistakes();
        QCOMPARE(w->quiz().question(), 12);
        answer(f, true);
        const int before = w->quiz().QuestionOrdinal();
        f.messages.clear();
        w->practice->mistakes(); // none left: a message, nothing set up
        QCOMPARE(f.messages.size(), 1);
        QCOMPARE(w->quiz().QuestionOrdinal(), before);
        const auto all = w->session().journal().answers();
        QCOMPARE(all[3].mode, QStringLiteral("mistakes"));
        QCOMPARE(all[2].mode, QStringLiteral("free"));
    }

    // With nothing answered yet, "Работа над ошибками" says so, rather than
    // that every answer was right.
    void mistakesOnAnEmptyJournal() {
        WindowFixture f;
        TfMain* w = f.w.get();
        QApplication::setActiveWindow(w);
        QTest::keyClick(w, Qt::Key_M, Qt::ControlModifier);
        QCOMPARE(f.messages, QStringList{session::messages::noAnswersYet()});
        answer(f, true);
        f.messages.clear();
        QTest::keyClick(w, Qt::Key_M, Qt::ControlModifier);
        QCOMPARE(f.messages, QStringList{session::messages::noMistakes()});
    }

    void reviewStartsWithNewQuestionsFromTheRandomSource() {
        WindowFixture f;
        TfMain* w = f.w.get();
        QApplication::setActiveWindow(w);
        quiz::RandomSource mirror = w->session().choices();
        const int drawn = static_cast<int>(mirror.below(175)); // nothing answered: 175 new ones
        QTest::keyClick(w, Qt::Key_N, Qt::ControlModifier);
        QCOMPARE(w->quiz().question(), drawn + 1);
        answer(f, false);
        // wrong: back after three other answers
        for (int q : {3, 4, 5}) {
            setUp(w, q);
            answer(f, true);
        }
        w->practice->review();
        QCOMPARE(w->quiz().question(), drawn + 1);
        QCOMPARE(journal::modeKey(w->session().mode()), QStringLiteral("review"));
    }
};

QTEST_MAIN(TestPracticeCommands)
#include "test_practice_commands.moc"
