// The window on a screen smaller than its design: 1600 x 1200 pixels at a
// scaling of 2, 800 x 600 logical. It opens inside the screen's free area with
// the chart whole, and the разбор docks inside it, covering no option.
#include "tests/support/window_fixture.h"
#include "ui/chart_view.h"
#include "ui/explanation_mode.h"
#include "ui/explanation_panel.h"
#include "ui/question_spin_box.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QTest>

namespace {

// Every control of the design inside the client area, the chart's picture
// whole inside its view and clear of the controls on the right.
void checkLaidOut(TfMain* w) {
    const QRect client = w->centralWidget()->rect();
    const QList<QWidget*> controls{w->iMain,  w->iHelp, w->lNumQ,   w->udNumQ, w->bNumQ,
                                   w->bNumQR, w->gbAns, w->bAnswer, w->sbMain};
    for (QWidget* c : controls)
        QVERIFY2(client.contains(c->geometry()) && !c->geometry().isEmpty(),
                 qPrintable(c->objectName()));
    const QRectF picture = w->iMain->pictureRect();
    QVERIFY(QRectF(w->iMain->rect()).contains(picture));
    QVERIFY(picture.width() >= 0.6 * 492); // readable, if smaller
    QVERIFY(w->iMain->geometry().right() < w->iHelp->geometry().left());
    QVERIFY(w->iMain->geometry().right() < w->gbAns->geometry().left());
}

} // namespace

class TestWindowFit : public QObject {
    Q_OBJECT
  private slots:
    void opensInsideTheScreen() {
        WindowFixture f;
        TfMain* w = f.w.get();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        const QRect room = w->screen()->availableGeometry();
        QCOMPARE(room.size(), QSize(800, 600)); // the screen this test is about
        QVERIFY2(room.contains(w->frameGeometry()),
                 qPrintable(QStringLiteral("%1,%2 %3x%4")
                                .arg(w->frameGeometry().x())
                                .arg(w->frameGeometry().y())
                                .arg(w->frameGeometry().width())
                                .arg(w->frameGeometry().height())));
        checkLaidOut(w);
    }

    void theExplanationDocksInside() {
        WindowFixture f;
        TfMain* w = f.w.get();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        const QSize client = w->centralWidget()->size();
        w->rows->check(w->quiz().CorrectSlot() % 4 + 1);
        w->explanation->open();
        ExplanationPanel* panel = w->explanation->panel();
        QVERIFY(panel->isVisible());
        QVERIFY(!panel->isWindow() && !panel->isFloating());
        QCOMPARE(w->dockWidgetArea(panel), Qt::RightDockWidgetArea);
        QVERIFY(w->screen()->availableGeometry().contains(w->frameGeometry()));
        const QRect options(w->gbAns->mapTo(w, QPoint(0, 0)), w->gbAns->size());
        QVERIFY(!panel->geometry().intersects(options));
        QVERIFY(!panel->geometry().intersects(
            QRect(w->iMain->mapTo(w, QPoint(0, 0)), w->iMain->size())));
        checkLaidOut(w);
        for (StatusPanel* p : w->panels) // the client's width, not the window's
            QCOMPARE(p->width(), (w->centralWidget()->width() + 8) / 3 - 7);
        w->explanation->close();
        QCOMPARE(w->centralWidget()->size(), client);
    }
};

QTEST_MAIN(TestWindowFit)
#include "test_window_fit.moc"
