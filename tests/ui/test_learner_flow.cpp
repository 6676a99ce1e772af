// The learner's flow without needless stops: a wrong answer marked at once,
// the verdict in the window when asked, the mode always in view, a welcome
// that writes nothing unless asked, any time limit from 1 to 180 minutes, a
// number out of range said, the tab order a question is worked in, and a
// result window that keeps its size with a long name.
#include "session/messages.h"
#include "tests/support/window_fixture.h"
#include "ui/chart_view.h"
#include "ui/exam_dialog.h"
#include "ui/exam_result_window.h"
#include "ui/figures_mode.h"
#include "ui/hover_help.h"
#include "ui/mode_line.h"
#include "ui/practice_commands.h"
#include "ui/question_spin_box.h"
#include "ui/theme.h"
#include "ui/welcome.h"

#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QSpinBox>
#include <QToolTip>

namespace {

// A wrong slot for the question on the screen.
int wrongSlot(const TfMain& w) {
    return w.quiz().CorrectSlot() % static_cast<int>(w.quiz().CtrlInfos().size()) + 1;
}

QStringList marks(const TfMain& w) {
    QStringList out;
    for (int slot = 1; slot <= w.rows->count(); ++slot)
        out << w.rows->markOf(slot);
    return out;
}

} // namespace

class TestLearnerFlow : public QObject {
    Q_OBJECT
  private slots:
    // A wrong answer shows the right option (✓) and the checked one (✗)
    // with the designed message, until the next question; a right one marks
    // nothing; nothing checked marks the right one only.
    void aWrongAnswerIsMarkedUntilTheNextQuestion() {
        WindowFixture f;
        TfMain& w = *f.w;
        w.bNumQRClick();
        const int right = w.quiz().CorrectSlot();
        const int wrong = wrongSlot(w);
        w.rows->check(wrong);
        w.bAnswerClick();
        QCOMPARE(f.messages, QStringList{"Ответ неверен"});
        QStringList expected(w.rows->count(), QString());
        expected[right - 1] = QStringLiteral("✓");
        expected[wrong - 1] = QStringLiteral("✗");
        QCOMPARE(marks(w), expected);
        w.bNumQRClick();
        QCOMPARE(marks(w), QStringList(w.rows->count(), QString()));

        w.rows->check(w.quiz().CorrectSlot());
        w.bAnswerClick();
        QCOMPARE(f.messages.last(), QStringLiteral("Ответ правилен"));
        QCOMPARE(marks(w), QStringList(w.rows->count(), QString()));

        w.bNumQRClick();
        w.bAnswerClick(); // nothing checked: wrong, as designed
        QCOMPARE(f.messages.last(), QStringLiteral("Ответ неверен"));
        QCOMPARE(marks(w).count(QStringLiteral("✓")), 1);
        QCOMPARE(marks(w).count(QStringLiteral("✗")), 0);
    }

    // "Ответ без окна" is off at first; on, the same words stand in the
    // window instead of the box, the counts as with the box, gone with the
    // next question.
    void theVerdictInTheWindowWhenAsked() {
        WindowFixture f;
        TfMain& w = *f.w;
        QVERIFY(w.verdictInWindow);
        QVERIFY(w.verdictInWindow->isCheckable());
        QVERIFY(!w.verdictInWindow->isChecked());
        w.verdictInWindow->setChecked(true);
        w.bNumQRClick();
        w.rows->check(wrongSlot(w));
        w.bAnswerClick();
        QVERIFY(f.messages.isEmpty());
        QCOMPARE(w.verdictLine->text(), QStringLiteral("✗ Ответ неверен"));
        QVERIFY(w.verdictLine->isVisible());
        QCOMPARE(f.status(2), session::messages::statusText(quiz::StatusPanel::Wrong, 1));
        w.bAnswerClick(); // again: counts again, as designed
        QCOMPARE(f.status(2), session::messages::statusText(quiz::StatusPanel::Wrong, 2));
        w.bNumQRClick();
        QVERIFY(w.verdictLine->text().isEmpty());
        QVERIFY(!w.verdictLine->isVisible());
        w.rows->check(w.quiz().CorrectSlot());
        w.bAnswerClick();
        QCOMPARE(w.verdictLine->text(), QStringLiteral("✓ Ответ правилен"));
        QVERIFY(f.messages.isEmpty());
    }

    // The mode line names where the questions come from, with the questions
    // due in "Повторение".
    void theModeIsAlwaysInView() {
        WindowFixture f;
        TfMain& w = *f.w;
        QVERIFY(w.modeLine->isVisible());
        QCOMPARE(w.modeLine->modeText(), QStringLiteral("Свободная практика"));
        w.rows->check(wrongSlot(w));
        w.bAnswerClick();
        QVERIFY(w.session().mistakes().setUp);
        QCOMPARE(w.modeLine->modeText(), QStringLiteral("Работа над ошибками"));
        QVERIFY(w.session().review().setUp);
        // the one finding missed was reviewed today: nothing is due yet
        QCOMPARE(w.modeLine->modeText(), QStringLiteral("Повторение · ждут: 0"));
        w.session().startTest(10, 0, QString());
        QCOMPARE(w.modeLine->modeText(), QStringLiteral("Зачет"));
        w.session().stopTest();
        QVERIFY(w.modeLine->modeText() != QStringLiteral("Зачет"));
        w.bNumQRClick();
        QCOMPARE(w.modeLine->modeText(), QStringLiteral("Свободная практика"));
        session::DrillSettings drill;
        drill.topic = QStringLiteral("endocrine");
        drill.count = 3;
        w.session().startDrill(drill);
        QVERIFY2(w.modeLine->modeText().startsWith(QStringLiteral("Тренировка: ")),
                 qPrintable(w.modeLine->modeText()));
        // a narrow line elides, the tooltip keeps it whole
        w.modeLine->resize(40, w.modeLine->height());
        QVERIFY(w.modeLine->text().endsWith(QStringLiteral("…")));
        QCOMPARE(w.modeLine->toolTip(), w.modeLine->modeText());
    }

    // The welcome shows on a first start only, writes nothing when closed,
    // and writes the settings file only when "Больше не показывать" is ticked.
    void theWelcomeWritesNothingUnlessAsked() {
        const QString settings = ui::Themes::settingsPath();
        QFile::remove(settings);
        QVERIFY(Welcome::wanted());
        {
            Welcome welcome(nullptr);
            QVERIFY(!welcome.neverAgain()->isChecked());
            welcome.show();
            welcome.reject();
        }
        QVERIFY(!QFile::exists(settings));
        QVERIFY(!Welcome::wanted()); // once a run
        {
            Welcome welcome(nullptr);
            welcome.neverAgain()->setChecked(true);
            welcome.reject();
        }
        QVERIFY(QFile::exists(settings));
        QCOMPARE(QSettings(settings, QSettings::IniFormat).value("welcome/off").toBool(), true);
        QFile::remove(settings);
    }

    void aTestTakesAnyTimeLimitUpTo180Minutes() {
        ExamDialog d;
        QSpinBox* minutes = d.minutesBox();
        QCOMPARE(minutes->minimum(), 0);
        QCOMPARE(minutes->maximum(), 180);
        QCOMPARE(d.minutes(), 0);
        QCOMPARE(minutes->text(), QStringLiteral("без ограничения"));
        for (int m : {1, 7, 45, 180}) {
            minutes->setValue(m);
            QCOMPARE(d.minutes(), m);
        }
        minutes->setValue(500);
        QCOMPARE(d.minutes(), 180);
    }

    // 200 typed into the number field is refused with the range said, not
    // cut silently to 20.
    void aNumberOutOfRangeSaysTheRange() {
        WindowFixture f;
        TfMain& w = *f.w;
        QApplication::setActiveWindow(&w);
        w.udNumQ->setFocus();
        QVERIFY(QTest::qWaitFor([&] { return w.udNumQ->hasFocus(); }));
        w.udNumQ->selectAll();
        QTest::keyClicks(w.udNumQ, QStringLiteral("200"));
        QCOMPARE(w.udNumQ->text(), QStringLiteral("20"));
        QCOMPARE(w.udNumQ->rangeText(), QStringLiteral("Номер вопроса: от 1 до 175"));
        QCOMPARE(QToolTip::text(), w.udNumQ->rangeText());
    }

    // Tab runs number field → "Выбрать вопрос" → "Случайный вопрос" →
    // options → "Ответить".
    void tabRunsTheWayAQuestionIsWorked() {
        WindowFixture f;
        TfMain& w = *f.w;
        QApplication::setActiveWindow(&w);
        w.udNumQ->setFocus();
        QVERIFY(QTest::qWaitFor([&] { return w.udNumQ->hasFocus(); }));
        const auto tab = [] {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            return QApplication::focusWidget();
        };
        QCOMPARE(tab(), static_cast<QWidget*>(w.bNumQ));
        QCOMPARE(tab(), static_cast<QWidget*>(w.bNumQR));
        QWidget* at = tab();
        QVERIFY2(w.gbAns->isAncestorOf(at), at ? at->metaObject()->className() : "none");
        for (int i = 0; i < 12 && w.gbAns->isAncestorOf(at); ++i)
            at = tab();
        QCOMPARE(at, static_cast<QWidget*>(w.bAnswer));
    }

    // A click anywhere in a figure's field, its right half where the ✓ or ✗
    // stands included, types into that field.
    void aClickAnywhereInAFigureFieldTypesThere() {
        WindowFixture f;
        TfMain& w = *f.w;
        QApplication::setActiveWindow(&w);
        w.figures->action()->trigger();
        for (quiz::Figure figure : {quiz::Figure::Mean, quiz::Figure::Yin, quiz::Figure::Right}) {
            QWidget* field = w.figures->field(figure);
            QVERIFY(field->isVisible());
            QTest::mouseClick(field, Qt::LeftButton, {},
                              QPoint(field->width() * 7 / 8, field->height() / 2));
            QVERIFY2(w.figures->input(figure)->hasFocus(),
                     QApplication::focusWidget()
                         ? QApplication::focusWidget()->metaObject()->className()
                         : "none");
        }
    }

    // The hover picture names its meridian, hides when the pointer leaves
    // the chart, and comes back with the next row.
    void theHoverPictureNamesItsRowAndLeavesWithThePointer() {
        WindowFixture f;
        TfMain& w = *f.w;
        const double height = w.iMain->pictureRect().height();
        int y = 0;
        while (y < height && hoverRowAt(y, height).value_or(0) != 1)
            ++y;
        QVERIFY(y < height);
        w.iMainMouseMove(10, y);
        QVERIFY(w.iHelp->isVisible());
        QCOMPARE(w.iHelp->toolTip(), QStringLiteral("Легкие"));
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(w.iMain, &leave);
        QVERIFY(!w.iHelp->isVisible());
        w.iMainMouseMove(10, y);
        QVERIFY(w.iHelp->isVisible());
        QCOMPARE(w.hoverFetches(), 1); // the same row: not fetched again
    }

    // A 480-character name neither widens the result window nor hides
    // "Закрыть": it is elided, whole in the tooltip.
    void aLongNameKeepsTheResultWindowsSize() {
        const QString name = QStringLiteral("Длинноеимя").repeated(48);
        exam::Result r{name, QDateTime::currentDateTime(), 60'000, false, quiz::Exam(10, 0)};
        ExamResultWindow window(r);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY2(window.width() <= 800, qPrintable(QString::number(window.width())));
        auto* learner = window.findChild<QLabel*>(QStringLiteral("learner"));
        QVERIFY(learner);
        QVERIFY(learner->text().endsWith(QStringLiteral("…")));
        QCOMPARE(learner->toolTip(), QStringLiteral("Учащийся: ") + name);
        for (QPushButton* b : window.findChildren<QPushButton*>())
            QVERIFY2(window.rect().contains(QRect(b->mapTo(&window, QPoint()), b->size())),
                     qPrintable(b->text()));
    }
};

QTEST_MAIN(TestLearnerFlow)
#include "test_learner_flow.moc"
