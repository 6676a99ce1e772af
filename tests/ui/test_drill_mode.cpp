// Drills, hints and the figures in the window: a drill of ten questions
// answered from the keyboard with Space between them, its summary, the two
// hint steps and the caption fields as inputs.
#include "chart/explanation.h"
#include "content/chart_sources.h"
#include "tests/support/window_fixture.h"
#include "ui/chart_view.h"
#include "ui/drill_dialog.h"
#include "ui/drill_mode.h"
#include "ui/drill_summary.h"
#include "ui/exam_mode.h"
#include "ui/explanation_mode.h"
#include "ui/figures_mode.h"
#include "ui/hint_mode.h"
#include "ui/question_spin_box.h"
#include "ui/statistics_window.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTextBrowser>

#include <set>

namespace {

session::DrillSettings settings(const char* topic, int count, bool hints = true) {
    session::DrillSettings s;
    s.topic = QString::fromLatin1(topic);
    s.count = count;
    s.hints = hints;
    return s;
}

// A key pressed where the focus is, as a learner presses it.
void press(TfMain* w, Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
    QWidget* focus = QApplication::focusWidget();
    QTest::keyClick(focus ? focus : w, key, modifiers);
}

QString title(int k, int n) {
    return QStringLiteral("Тренировка %1 из %2 — %3")
        .arg(k)
        .arg(n)
        .arg(QString::fromUtf8(TfMain::kTitle));
}

} // namespace

class TestDrillMode : public QObject {
    Q_OBJECT
  private slots:
    void tenQuestionsWithSpaceBetweenAnswers() {
        WindowFixture f;
        TfMain* w = f.w.get();
        QApplication::setActiveWindow(w);
        QVERIFY(QTest::qWaitForWindowActive(w));
        QVERIFY(!w->drill->nextButton()->isVisible()); // only while a drill runs
        w->drill->setAsk([] { return std::optional(settings("digestion", 10)); });
        press(w, Qt::Key_T, Qt::ControlModifier);
        QVERIFY(w->session().drillRunning());
        std::set<int> asked;
        for (int k = 1; k <= 10; ++k) {
            QCOMPARE(w->windowTitle(), title(k, 10));
            QVERIFY(w->drill->nextButton()->isVisible());
            QVERIFY(!w->drill->nextButton()->isEnabled()); // not before the answer
            const int q = w->quiz().question();
            QVERIFY(asked.insert(q).second);
            // Space before the answer sets nothing up
            press(w, Qt::Key_Space);
            QCOMPARE(w->quiz().question(), q);
            QCOMPARE(w->session().runningDrill()->drill.index(), k);
            const int right = w->quiz().CorrectSlot();
            const int slot = k == 4 ? right % 4 + 1 : right; // one miss
            press(w, Qt::Key(Qt::Key_0 + slot));
            press(w, Qt::Key_Return, Qt::ControlModifier);
            QCOMPARE(f.messages.size(), k);
            QCOMPARE(f.messages.back(),
                     k == 4 ? QStringLiteral("Ответ неверен") : QStringLiteral("Ответ правилен"));
            QVERIFY(w->drill->nextButton()->isEnabled());
            press(w, Qt::Key_Space);
        }
        QVERIFY(!w->session().drillRunning());
        QCOMPARE(w->windowTitle(), QString::fromUtf8(TfMain::kTitle));
        QVERIFY(!w->drill->nextButton()->isVisible());
        QCOMPARE(f.status(1), QStringLiteral("Количество правильных ответов: 9"));
        QCOMPARE(f.status(2), QStringLiteral("Количество неправильных ответов: 1"));

        DrillSummary* summary = w->drill->summary();
        QVERIFY(summary && summary->isVisible());
        QCOMPARE(summary->resultText(), QStringLiteral("Верно: 9 из 10"));
        const quiz::DrillItem& missed = w->session().lastDrill()->drill.items()[3];
        QVERIFY(summary->missedLabel()->text().contains(
            QStringLiteral("href=\"%1\"").arg(missed.finding)));
        std::unique_ptr<QDialog> review(summary->review(missed.finding));
        QVERIFY(review);
        QCOMPARE(review->windowTitle(), QStringLiteral("Вопрос %1").arg(missed.question));
        for (const quiz::DrillItem& item : w->session().lastDrill()->drill.items())
            if (item.finding != missed.finding) // a finding not missed opens nothing
                QVERIFY(!summary->review(item.finding));

        const auto answers = w->session().journal().answers();
        QCOMPARE(answers.size(), std::size_t(10));
        for (const journal::Answer& a : answers) {
            QCOMPARE(a.mode, QStringLiteral("drill"));
            QCOMPARE(a.topic, QStringLiteral("digestion"));
        }

        // "Еще раз": the same topic again
        summary->findChild<QPushButton*>(QStringLiteral("drillAgain"))->click();
        QVERIFY(w->session().drillRunning());
        QCOMPARE(w->session().runningDrill()->settings.topic, QStringLiteral("digestion"));
        QCOMPARE(w->windowTitle(), title(1, 10));
        // "Прервать тренировку": left at once, the window as it was
        w->drill->leaveAction()->trigger();
        QVERIFY(!w->session().drillRunning());
        QCOMPARE(w->windowTitle(), QString::fromUtf8(TfMain::kTitle));
    }

    // Outside a drill Space is the option's own key again, as designed.
    void spaceChecksTheFocusedOptionOutsideADrill() {
        WindowFixture f;
        TfMain* w = f.w.get();
        QApplication::setActiveWindow(w);
        QVERIFY(QTest::qWaitForWindowActive(w));
        w->rows->radio(3)->setFocus();
        press(w, Qt::Key_Space);
        QVERIFY(w->rows->isChecked(3));
    }

    // "Работа над ошибками" from the summary begins with the drill's misses;
    // a test leaves no room for a drill.
    void mistakesAfterADrillAndNoDrillDuringATest() {
        WindowFixture f;
        TfMain* w = f.w.get();
        w->drill->start(settings("kidneys", 2));
        for (int k = 0; k < 2; ++k) {
            w->rows->check(w->quiz().CorrectSlot() % 4 + 1);
            w->bAnswerClick();
            w->drill->next();
        }
        const int missedFirst = w->session().lastDrill()->drill.items()[0].question;
        w->drill->summary()->findChild<QPushButton*>(QStringLiteral("drillMistakes"))->click();
        QCOMPARE(w->quiz().question(), missedFirst);
        QCOMPARE(w->session().mode(), journal::Mode::Mistakes);

        // a drawn chart missed opens again from its level and seed
        session::DrillSettings drawn = settings("strong", 1);
        drawn.level = chart::Level::Easy;
        w->drill->start(drawn);
        const content::FreshChart chart = *w->session().drawnChart();
        w->rows->check(w->quiz().CorrectSlot() % 4 + 1);
        w->bAnswerClick();
        w->drill->next();
        std::unique_ptr<QDialog> review(w->drill->summary()->review(chart.finding));
        QVERIFY(review);
        QCOMPARE(review->windowTitle(), QStringLiteral("Новая карта"));
        QVERIFY(review->findChild<QTextBrowser*>()->toPlainText().contains(
            content::findingTextOfLine(chart.finding).trimmed()));

        w->exam->start(3, 0, QString());
        QVERIFY(!w->drill->startAction()->isEnabled());
        QVERIFY(!w->hints->action()->isEnabled());
        QVERIFY(!w->figures->action()->isEnabled());
        w->drill->start(settings("all", 10));
        QVERIFY(!w->session().drillRunning());
    }

    // The dialog offers every topic, the source, the length and the hints,
    // and opens as the learner left it.
    void theDialogSetsUpWhatItShows() {
        session::DrillSettings last = settings("splits", 20, false);
        last.level = chart::Level::Hard;
        DrillDialog d(last);
        QCOMPARE(d.topicBox()->currentData().toString(), QStringLiteral("splits"));
        QCOMPARE(d.sourceBox()->currentText(), QStringLiteral("новые карты, уровень «Трудный»"));
        QCOMPARE(d.lengthBox()->currentData().toInt(), 20);
        QVERIFY(!d.hintsBox()->isChecked());
        QCOMPARE(d.topicBox()->count() - 2, 15); // two separators between the kinds
        const session::DrillSettings got = d.settings();
        QCOMPARE(got.topic, QStringLiteral("splits"));
        QCOMPARE(got.count, 20);
        QCOMPARE(got.level, std::optional(chart::Level::Hard));
        QVERIFY(!got.hints);
        d.sourceBox()->setCurrentIndex(0);
        QCOMPARE(d.settings().level, std::nullopt); // the numbered questions
        QCOMPARE(DrillDialog(session::DrillSettings{}).settings().count, 10);
    }

    // "Подсказка": rings, then a struck option; a new question clears both;
    // a drill without hints offers none.
    void hintsInTheWindow() {
        WindowFixture f;
        TfMain* w = f.w.get();
        QApplication::setActiveWindow(w);
        QVERIFY(QTest::qWaitForWindowActive(w));
        QVERIFY(w->hints->action()->isEnabled());
        press(w, Qt::Key_H, Qt::ControlModifier);
        QVERIFY(w->iMain->hasOverlay(HintMode::kLayer));
        QVERIFY(!w->iMain->hasOverlay()); // no разбор
        press(w, Qt::Key_H, Qt::ControlModifier);
        const int struck = w->session().struckSlot();
        QVERIFY(struck != w->quiz().CorrectSlot());
        QVERIFY(w->rows->struck(struck));
        QVERIFY(w->rows->memo(struck)->font().strikeOut());
        QVERIFY(!w->hints->action()->isEnabled()); // both steps taken
        w->rows->check(w->quiz().CorrectSlot());
        w->bAnswerClick();
        QCOMPARE(w->session().journal().answers().back().hints, 2);
        w->bNumQRClick();
        QVERIFY(!w->iMain->hasOverlay(HintMode::kLayer));
        for (int s = 1; s <= w->rows->count(); ++s)
            QVERIFY(!w->rows->struck(s));
        QVERIFY(w->hints->action()->isEnabled());
        w->drill->start(settings("heart", 10, false));
        QVERIFY(!w->hints->action()->isEnabled());
    }

    // "Вычислить показатели": the seven caption fields take values; Enter
    // judges, with ✓ or ✗ beside the colour, the right value after a second
    // miss; the разбор's own figures show while it is open.
    void theFiguresAsInputs() {
        WindowFixture f;
        TfMain* w = f.w.get();
        QApplication::setActiveWindow(w);
        QVERIFY(QTest::qWaitForWindowActive(w));
        w->udNumQ->setValue(22);
        w->bNumQClick();
        const chart::Derived d = chart::derivedValues(content::readings(22));
        QVERIFY(!w->figures->field(quiz::Figure::Mean)->isVisible());
        w->figures->action()->trigger();
        for (quiz::Figure fig : quiz::kFigures)
            QVERIFY(w->figures->field(fig)->isVisible());
        // over the caption box of Среднее, at the picture's scale
        const QRectF picture = w->iMain->pictureRect();
        const QRect mean = w->figures->field(quiz::Figure::Mean)->geometry();
        QVERIFY(std::abs(mean.x() - picture.x() - 118 * picture.width() / 492) <= 1);
        QVERIFY(std::abs(mean.y() - picture.y() - 436 * picture.height() / 574) <= 1);

        QLineEdit* in = w->figures->input(quiz::Figure::Mean);
        QTest::keyClicks(in, QLocale(QLocale::Russian).toString(d.mean, 'f', 1));
        QTest::keyClick(in, Qt::Key_Return);
        QCOMPARE(w->figures->mark(quiz::Figure::Mean)->text(), QStringLiteral("✓"));
        QCOMPARE(w->quiz().question(), 22); // Enter stayed in the field
        QLineEdit* yin = w->figures->input(quiz::Figure::Yin);
        QVERIFY(yin->hasFocus()); // on to the next field
        for (const char* typed : {"1", "2"}) {
            yin->setText(QString::fromLatin1(typed));
            QTest::keyClick(yin, Qt::Key_Enter);
        }
        QCOMPARE(w->figures->mark(quiz::Figure::Yin)->text(),
                 QStringLiteral("✗ %1").arg(QLocale(QLocale::Russian).toString(d.yin, 'f', 1)));
        QCOMPARE(w->session().journal().figureChecks().size(), std::size_t(3));
        // each field's first check counts: Среднее right, Инь wrong
        StatisticsWindow stats(w->session().journal(), w);
        QCOMPARE(stats.findChild<QLabel*>(QStringLiteral("figuresLine"))->text(),
                 QStringLiteral("Показатели: 1 из 2 верно"));

        w->explanation->open();
        QVERIFY(!w->figures->field(quiz::Figure::Mean)->isVisible());
        w->explanation->close();
        QVERIFY(w->figures->field(quiz::Figure::Mean)->isVisible());
        w->bNumQRClick(); // a new question: the fields empty again
        QVERIFY(w->figures->input(quiz::Figure::Mean)->text().isEmpty());
        QVERIFY(w->figures->mark(quiz::Figure::Yin)->text().isEmpty());
        w->figures->action()->trigger();
        QVERIFY(!w->figures->field(quiz::Figure::Mean)->isVisible());
    }
};

QTEST_MAIN(TestDrillMode)
#include "test_drill_mode.moc"
