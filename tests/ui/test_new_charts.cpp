// "Новая карта": a question on a chart drawn now, beside the numbered ones.
// The set-up, the answer, the counts and the status texts behave as for a
// numbered question; the number field shows a dash until a numbered
// question returns; the journal keeps the chart's level and seed and brings
// a missed one back.
#include "chart/look_alikes.h"
#include "content/chart_sources.h"
#include "content/content.h"
#include "content/fresh_chart.h"
#include "tests/support/window_fixture.h"
#include "ui/chart_view.h"
#include "ui/exam_mode.h"
#include "ui/explanation_mode.h"
#include "ui/explanation_panel.h"
#include "ui/journal_keeper.h"
#include "ui/new_charts.h"
#include "ui/practice_commands.h"
#include "ui/question_spin_box.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

class TestNewCharts : public QObject {
    Q_OBJECT

    static void answer(TfMain* w, bool right) {
        w->rows->check(right ? w->quiz().CorrectSlot() : w->quiz().CorrectSlot() % 4 + 1);
        w->bAnswerClick();
    }

  private slots:
    void newChartIsSetUpAsAnyQuestion() {
        WindowFixture f;
        TfMain* w = f.w.get();
        QApplication::setActiveWindow(w);
        w->udNumQ->setValue(33);
        w->bNumQClick();
        quiz::RandomSource mirror = w->quiz().random();
        quiz::RandomSource choices = w->session().choices();
        // an empty journal: one plain choice over the findings, then the designed slot draw
        const int finding = content::freshFindings()[choices.below(
            static_cast<std::uint32_t>(content::freshFindings().size()))];
        const int slot = static_cast<int>(1 + mirror.below(4));
        QTest::keyClick(w, Qt::Key_G, Qt::ControlModifier);

        QVERIFY(w->newCharts->active());
        QCOMPARE(w->quiz().question(), 0);
        QCOMPARE(w->quiz().rightFinding(), finding);
        QCOMPARE(w->quiz().CorrectSlot(), slot);
        QCOMPARE(f.status(0), QStringLiteral("Номер текущего вопроса: 3")); // start-up, 33, this
        QCOMPARE(w->windowTitle(), QString::fromUtf8(TfMain::kTitle));
        QCOMPARE(w->udNumQ->text(), QStringLiteral("—"));
        QVERIFY(!w->udNumQ->findChild<QLineEdit*>()->isEnabled());
        QCOMPARE(w->udNumQ->value(), 33);
        const content::FreshChart& c = *w->newCharts->current();
        QCOMPARE(c.finding, finding);
        QCOMPARE(c.level, chart::Level::Normal);
        QCOMPARE(w->iMain->image(), content::freshPicture(c));

        answer(w, true);
        QCOMPARE(f.messages, QStringList{QStringLiteral("Ответ правилен")});
        QCOMPARE(f.status(1), QStringLiteral("Количество правильных ответов: 1"));
        const journal::Answer a = w->session().journal().answers().back();
        QCOMPARE(a.mode, QStringLiteral("new"));
        QCOMPARE(a.question, 0);
        QCOMPARE(a.finding, finding);
        QCOMPARE(a.level, QStringLiteral("normal"));
        QCOMPARE(a.seed, c.seed);
        // a review of its finding, on a chart drawn at Обычный
        const memory::Learner learner = w->session().journal().memory();
        const memory::FindingMemory& m = learner.at(finding);
        QCOMPARE(m.card.reviews, 1);
        QVERIFY(m.recent[0].drawnFull);

        // the разбор reads the readings the chart was drawn from
        w->explanation->open();
        QCOMPARE(w->explanation->panel()->text(), content::explainFresh(c).text);
        QVERIFY(w->iMain->hasOverlay());
    }

    // Each way back to the numbered questions, and the field under the dash.
    void numberedCommandsReturn_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<int>("question"); // 0: a random one
        QTest::newRow("Выбрать вопрос: the last number") << "bNumQ" << 33;
        QTest::newRow("Enter") << "enter" << 33;
        QTest::newRow("arrow up: from the last number") << "up" << 34;
        QTest::newRow("Случайный вопрос") << "bNumQR" << 0;
    }
    void numberedCommandsReturn() {
        QFETCH(QString, command);
        QFETCH(int, question);
        WindowFixture f;
        TfMain* w = f.w.get();
        QApplication::setActiveWindow(w);
        w->udNumQ->setValue(33);
        w->bNumQClick();
        w->newCharts->newChart();
        QVERIFY(w->newCharts->active());
        // digits in the dashed field check options, as elsewhere in the window
        w->udNumQ->setFocus();
        QTest::keyClick(w->udNumQ, Qt::Key_2);
        QCOMPARE(w->rows->checkedSlot(), 2);
        QCOMPARE(w->udNumQ->value(), 33);

        if (command == "bNumQ")
            w->bNumQ->click();
        else if (command == "enter")
            QTest::keyClick(w->udNumQ, Qt::Key_Return);
        else if (command == "up")
            QTest::keyClick(w->udNumQ, Qt::Key_Up);
        else
            w->bNumQR->click();
        QVERIFY(!w->newCharts->active());
        QVERIFY(w->udNumQ->findChild<QLineEdit*>()->isEnabled());
        QVERIFY(w->quiz().question() >= 1);
        if (question)
            QCOMPARE(w->quiz().question(), question);
        QCOMPARE(w->udNumQ->text(), QString::number(w->quiz().question()));
        QCOMPARE(w->iMain->image(), content::chartPicture(w->quiz().question()));
    }

    void hardOffersLookAlikes() {
        WindowFixture f;
        TfMain* w = f.w.get();
        w->newCharts->setLevel(chart::Level::Hard);
        const auto& p = content::patterns();
        for (int round = 0; round < 30; ++round) {
            w->newCharts->newChart();
            QCOMPARE(w->newCharts->current()->level, chart::Level::Hard);
            // the look-alikes whose course and split this chart allows
            const content::FreshChart& chart = *w->newCharts->current();
            const std::vector<int> pool = content::wrongOptionPool(chart, w->optionCount());
            for (const quiz::TCtrlInfo& row : w->quiz().CtrlInfos()) {
                if (row.FindingNo == chart.finding)
                    continue;
                QVERIFY(std::find(pool.begin(), pool.end(), row.FindingNo) != pool.end());
                QVERIFY(!chart::courseRulesOut(p.forChart(row.FindingNo), chart.readings));
                QVERIFY(!chart::splitRulesOut(p.forChart(row.FindingNo), chart.readings));
            }
        }
    }

    void notDuringATest() {
        WindowFixture f;
        TfMain* w = f.w.get();
        w->exam->start(3, 0, QString());
        QVERIFY(!w->newCharts->newChartAction()->isEnabled());
        const int ordinal = w->quiz().QuestionOrdinal();
        w->newCharts->newChart();
        QVERIFY(!w->newCharts->active());
        QCOMPARE(w->quiz().QuestionOrdinal(), ordinal);
        w->exam->stop(true);
        QVERIFY(w->newCharts->newChartAction()->isEnabled());
    }

    // A missed drawn chart comes back, drawn again from its seed, after the numbered mistakes.
    void missedChartsComeBackAfterNumberedOnes() {
        WindowFixture f;
        TfMain* w = f.w.get();
        w->newCharts->setLevel(chart::Level::Easy);
        w->newCharts->newChart();
        const content::FreshChart missed = *w->newCharts->current();
        answer(w, false);
        w->udNumQ->setValue(50);
        w->bNumQClick();
        answer(w, false);

        w->practice->mistakes();
        QCOMPARE(w->quiz().question(), 50);
        answer(w, true);
        w->practice->mistakes();
        QVERIFY(w->newCharts->active());
        QCOMPARE(w->newCharts->current()->seed, missed.seed);
        QCOMPARE(w->newCharts->current()->level, chart::Level::Easy);
        QCOMPARE(w->newCharts->current()->readings, missed.readings);
        QCOMPARE(w->quiz().rightFinding(), missed.finding);
        answer(w, true);
        QCOMPARE(w->session().journal().answers().back().mode, QStringLiteral("mistakes"));
        f.messages.clear();
        w->practice->mistakes();
        QCOMPARE(f.messages.size(), 1); // nothing left
    }
};

QTEST_MAIN(TestNewCharts)
#include "test_new_charts.moc"
