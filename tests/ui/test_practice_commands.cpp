// The practice commands in the window: they only choose what to set up,
// which is then set up as designed, and they are recorded with their mode.
#include "journal/journal.h"
#include "session/messages.h"
#include "tests/support/window_fixture.h"
#include "ui/journal_keeper.h"
#include "ui/new_charts.h"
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

    // "Повторение" by the memory: with nothing answered, the first finding of
    // the content's order of groups, then the next not yet seen (the first is
    // not due on the day of its review), each on a chart drawn at "Уровень";
    // a day on, the missed one is due.
    void reviewFollowsTheMemoryOnChartsAtTheLevel() {
        WindowFixture f;
        TfMain* w = f.w.get();
        QApplication::setActiveWindow(w);
        const std::vector<int>& order = session::Session::findingOrder();
        QTest::keyClick(w, Qt::Key_N, Qt::ControlModifier);
        QVERIFY(w->session().drawnChart());
        QCOMPARE(w->session().drawnChart()->finding, order[0]);
        QCOMPARE(w->session().drawnChart()->level, chart::Level::Normal);
        QCOMPARE(journal::modeKey(w->session().mode()), QStringLiteral("review"));
        answer(f, false);
        w->newCharts->setLevel(chart::Level::Hard);
        w->practice->review();
        QCOMPARE(w->session().drawnChart()->finding, order[1]);
        QCOMPARE(w->session().drawnChart()->level, chart::Level::Hard);
        answer(f, true);
        const auto all = w->session().journal().answers();
        QCOMPARE(all.size(), std::size_t(2));
        QCOMPARE(all[0].mode, QStringLiteral("review"));
        QCOMPARE(all[1].level, QStringLiteral("hard"));
    }
};

QTEST_MAIN(TestPracticeCommands)
#include "test_practice_commands.moc"
