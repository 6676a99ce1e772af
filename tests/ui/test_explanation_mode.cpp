// The разбор in the window: marks over exactly the cells outside the
// corridor, the ✓ and ✗ on the options, no count or option changed, closed
// by a new question, Esc or the command again; and answering by keys.
#include "chart/explanation_overlay.h"
#include "chart/layout.h"
#include "content/chart_sources.h"
#include "tests/support/window_fixture.h"
#include "ui/chart_view.h"
#include "ui/explanation_mode.h"
#include "ui/explanation_panel.h"
#include "ui/question_spin_box.h"

#include <QAction>
#include <QGroupBox>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QTest>

namespace {

bool near(QRgb a, const QColor& b) {
    return std::abs(qRed(a) - b.red()) + std::abs(qGreen(a) - b.green()) +
               std::abs(qBlue(a) - b.blue()) <
           90;
}

// Whether a ring of the разбор's colours surrounds the cell's dot in the grab.
bool ringAround(const QImage& grab, int chartNo, int c) {
    const chart::Row& row = chart::kChartRows[static_cast<std::size_t>(c / 2)];
    const chart::Band band = c % 2 ? row.lower : row.upper;
    const double x = chart::xOf(content::readings(chartNo)[c]) + 0.5;
    const double y = band.middle2() / 2.0 + 0.5;
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx : {-9, -8, -7, -6, -5, 5, 6, 7, 8, 9}) {
            const QRgb p = grab.pixel(static_cast<int>(x + dx), static_cast<int>(y + dy));
            if (near(p, overlay::kExcess) || near(p, overlay::kDeficiency) ||
                near(p, overlay::kExcess.darker(130)) || near(p, overlay::kDeficiency.darker(130)))
                return true;
        }
    return false;
}

void setUp(TfMain* w, int q) {
    w->udNumQ->setValue(q);
    w->bNumQClick();
}

} // namespace

class TestExplanationMode : public QObject {
    Q_OBJECT
  private slots:
    void marksExactlyTheCellsOutsideTheCorridor_data() {
        QTest::addColumn<int>("question");
        for (int q : {1, 13, 53, 57, 93, 109, 144, 170})
            QTest::addRow("chart %d", q) << q;
    }
    void marksExactlyTheCellsOutsideTheCorridor() {
        QFETCH(int, question);
        WindowFixture f;
        setUp(f.w.get(), question);
        const QImage before = f.w->iMain->grab().toImage();
        f.w->explanation->open();
        const QImage marked = f.w->iMain->grab().toImage();
        const chart::Readings& r = content::readings(question);
        for (int c = 0; c < chart::kCells; ++c) {
            const bool outside = std::abs(r[c] - 100) >= 25;
            QVERIFY2(ringAround(marked, question, c) == outside,
                     qPrintable(QStringLiteral("cell %1 (%2): %3").arg(c).arg(r[c]).arg(outside)));
            QVERIFY(!ringAround(before, question, c));
        }
        f.w->explanation->close();
        QCOMPARE(f.w->iMain->grab().toImage(), before); // the picture itself is untouched
    }

    void optionsShowTheVerdictMarks() {
        WindowFixture f;
        TfMain* w = f.w.get();
        const int right = w->quiz().CorrectSlot();
        const int wrong = right % 4 + 1;
        w->rows->check(wrong);
        w->explanation->open();
        QCOMPARE(w->rows->markOf(right), QStringLiteral("✓"));
        QVERIFY(w->rows->memo(right)->font().bold());
        QCOMPARE(w->rows->markOf(wrong), QStringLiteral("✗"));
        QVERIFY(w->explanation->panel()->text().contains(QStringLiteral("Вы выбрали")));
        w->rows->check(right); // another choice: the разбор follows it
        QCOMPARE(w->rows->markOf(wrong), QString());
        QVERIFY(!w->explanation->panel()->text().contains(QStringLiteral("Вы выбрали")));
        w->explanation->close();
        QCOMPARE(w->rows->markOf(right), QString());
        QVERIFY(!w->rows->memo(right)->font().bold());
    }

    // Opening it changes no count and no option; a new question closes it.
    void changesNothingAndClosesOnANewQuestion() {
        WindowFixture f;
        TfMain* w = f.w.get();
        w->rows->check(2);
        const QString status[3] = {f.status(0), f.status(1), f.status(2)};
        const auto findings = f.findings();
        w->explanation->toggleAction()->trigger();
        QVERIFY(w->explanation->isOpen());
        QVERIFY(w->explanation->panel()->isVisible());
        QVERIFY(w->iMain->hasOverlay());
        for (int p = 0; p < 3; ++p)
            QCOMPARE(f.status(p), status[p]);
        QCOMPARE(f.findings(), findings);
        QVERIFY(w->rows->radio(2)->isChecked());
        QVERIFY(f.messages.isEmpty());

        QTest::mouseClick(w->bNumQ, Qt::LeftButton);
        QVERIFY(!w->explanation->isOpen());
        QVERIFY(!w->explanation->panel()->isVisible());
        QVERIFY(!w->iMain->hasOverlay());
        QVERIFY(!w->explanation->toggleAction()->isChecked());
    }

    // The panel is docked on the window's right: it covers no option and no
    // part of the chart; the window widens for it, moving left when the
    // screen's edge is near, and narrows again, back where it stood, so its
    // own area stays the design's.
    void dockedOnTheRight_data() {
        QTest::addColumn<bool>("atTheEdge");
        QTest::newRow("in the middle of the screen") << false;
        QTest::newRow("at the screen's right edge") << true;
    }
    void dockedOnTheRight() {
        QFETCH(bool, atTheEdge);
        WindowFixture f;
        TfMain* w = f.w.get();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        const QRect room = w->screen()->availableGeometry();
        if (atTheEdge) {
            w->move(room.right() + 1 - w->frameGeometry().width(), w->y());
            QTRY_COMPARE(w->frameGeometry().right(), room.right());
        }
        const QRect before = w->frameGeometry();
        w->rows->check(w->quiz().CorrectSlot() % 4 + 1);
        w->explanation->open();
        ExplanationPanel* panel = w->explanation->panel();
        QVERIFY(panel->isVisible() && !panel->isWindow());
        QCOMPARE(w->dockWidgetArea(panel), Qt::RightDockWidgetArea);
        QCOMPARE(w->centralWidget()->size(), QSize(800, 581)); // the status bar below it
        QVERIFY(w->width() >= before.width() + panel->width());
        QVERIFY(panel->geometry().left() >= w->centralWidget()->geometry().right());
        QTRY_VERIFY(room.contains(w->frameGeometry()));
        w->explanation->close();
        QTRY_COMPARE(w->frameGeometry(), before);
        QCOMPARE(w->centralWidget()->size(), QSize(800, 581)); // the status bar below it
    }

    // A side the learner drags the panel to is kept for the next разбор;
    // under the client it takes no width from the options, and Esc still
    // closes it, giving the window back as it was.
    void keepsTheLearnersPlace() {
        WindowFixture f;
        TfMain* w = f.w.get();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        QApplication::setActiveWindow(w);
        const QRect before = w->frameGeometry();
        w->explanation->open();
        ExplanationPanel* panel = w->explanation->panel();
        QCOMPARE(w->dockWidgetArea(panel), Qt::RightDockWidgetArea);
        QCOMPARE(panel->learnersArea(), Qt::NoDockWidgetArea);
        w->addDockWidget(Qt::BottomDockWidgetArea, panel); // where the learner's drag leaves it
        QCOMPARE(panel->learnersArea(), Qt::BottomDockWidgetArea);
        QVERIFY(panel->isVisible());
        QTRY_VERIFY(panel->geometry().top() > w->centralWidget()->geometry().bottom());
        QVERIFY(w->gbAns->width() >= 297);
        QTest::keyClick(w, Qt::Key_Escape);
        QVERIFY(!w->explanation->isOpen() && !panel->isVisible());
        QTRY_COMPARE(w->frameGeometry(), before);

        QTest::mouseClick(w->bNumQR, Qt::LeftButton); // another question
        w->explanation->open();
        QCOMPARE(w->dockWidgetArea(panel), Qt::BottomDockWidgetArea);
        QVERIFY(panel->geometry().top() > w->centralWidget()->geometry().bottom());
        QCOMPARE(w->centralWidget()->size(), QSize(800, 581)); // the window grew down for it
        QTest::keyClick(w, Qt::Key_Escape);
        QVERIFY(!panel->isVisible());
        QTRY_COMPARE(w->frameGeometry(), before);
        QCOMPARE(w->centralWidget()->size(), QSize(800, 581));
    }

    void closedByTheCommandAgainAndByEsc() {
        WindowFixture f;
        TfMain* w = f.w.get();
        QApplication::setActiveWindow(w);
        QTest::keyClick(w, Qt::Key_E, Qt::ControlModifier);
        QVERIFY(w->explanation->isOpen());
        QTest::keyClick(w, Qt::Key_E, Qt::ControlModifier);
        QVERIFY(!w->explanation->isOpen());
        QTest::keyClick(w, Qt::Key_E, Qt::ControlModifier);
        QTest::keyClick(w, Qt::Key_Escape);
        QVERIFY(!w->explanation->isOpen());
    }

    void opensAfterTheAnswerWhenAsked() {
        WindowFixture f;
        TfMain* w = f.w.get();
        f.w->setMessageHandler([&](const QString& text) {
            f.messages << text;
            QVERIFY(!w->explanation->isOpen()); // the message first
        });
        w->bAnswerClick();
        QVERIFY(!w->explanation->isOpen()); // off at start
        w->explanation->afterAnswerAction()->setChecked(true);
        w->bAnswerClick();
        QVERIFY(w->explanation->isOpen());
        QCOMPARE(f.messages.size(), 2);
        QCOMPARE(f.status(2), QStringLiteral("Количество неправильных ответов: 2"));
    }

    // Keys 1..9 and 0 check options 1..10; in the number field digits type a number.
    void keysCheckTheirOptions_data() {
        QTest::addColumn<int>("options");
        QTest::newRow("2 options") << 2;
        QTest::newRow("4 options") << 4;
        QTest::newRow("10 options") << 10;
    }
    void keysCheckTheirOptions() {
        QFETCH(int, options);
        WindowFixture f;
        TfMain* w = f.w.get();
        QApplication::setActiveWindow(w);
        w->udNumA->setValue(options); // sets up a question with that many rows
        w->bNumQ->setFocus();
        for (int s = 1; s <= 10; ++s) {
            const Qt::Key key = static_cast<Qt::Key>(Qt::Key_0 + s % 10);
            QTest::keyClick(QApplication::focusWidget(), key);
            QCOMPARE(w->rows->checkedSlot(),
                     s <= options ? s : options); // past the rows: no change
        }
        w->udNumQ->setFocus();
        w->udNumQ->selectAll();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_1);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_2);
        QCOMPARE(w->udNumQ->text(), QStringLiteral("12"));
        QCOMPARE(w->rows->checkedSlot(), options);
    }
};

QTEST_MAIN(TestExplanationMode)
#include "test_explanation_mode.moc"
