// The window on a screen smaller than its design: 1600 x 1200 pixels at a
// scaling of 2, 800 x 600 logical. It opens inside the screen's free area with
// the chart whole, and the разбор docks inside it, covering no option.
#include "tests/support/window_fixture.h"
#include "ui/chart_view.h"
#include "ui/explanation_mode.h"
#include "ui/explanation_panel.h"
#include "ui/question_spin_box.h"
#include "ui/status_panel.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QStringDecoder>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTextLayout>

#include <algorithm>

namespace {

// Every control of the design inside the client area, the chart's picture
// whole inside its view and clear of the controls on the right.
void checkLaidOut(TfMain* w) {
    const QRect client = w->centralWidget()->rect();
    const QList<QWidget*> controls{w->iMain, w->iHelp,  w->lNumQ, w->udNumQ,
                                   w->bNumQ, w->bNumQR, w->gbAns, w->bAnswer};
    for (QWidget* c : controls)
        QVERIFY2(client.contains(c->geometry()) && !c->geometry().isEmpty(),
                 qPrintable(c->objectName()));
    QVERIFY(w->rect().contains(w->sbMain->geometry()));
    const QRectF picture = w->iMain->pictureRect();
    QVERIFY(QRectF(w->iMain->rect()).contains(picture));
    QVERIFY(picture.width() >= 0.6 * 492); // readable, if smaller
    QVERIFY(w->iMain->geometry().right() < w->iHelp->geometry().left());
    QVERIFY(w->iMain->geometry().right() < w->gbAns->geometry().left());
}

// The words of a full line of `browser`'s text as laid out now, on average:
// the lines that a paragraph's end does not cut short. A word holds a letter
// or a digit ("—" is none).
double wordsPerLine(QTextBrowser* browser) {
    int lines = 0, words = 0;
    for (QTextBlock b = browser->document()->begin(); b.isValid(); b = b.next()) {
        const QTextLayout* layout = b.layout();
        for (int i = 0; i + 1 < layout->lineCount(); ++i) {
            const QTextLine line = layout->lineAt(i);
            ++lines;
            for (const QString& token :
                 b.text().mid(line.textStart(), line.textLength()).split(QLatin1Char(' ')))
                words += std::any_of(token.begin(), token.end(),
                                     [](QChar c) { return c.isLetterOrNumber(); });
        }
    }
    return lines ? double(words) / lines : 0;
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

    // At the window's default size and at its smallest, the разбор docks
    // inside the screen: the chart keeps the size it has at the smallest
    // window without it, the options box gives up its width first as far as
    // every finding still fits its row (at the default height; at the least
    // height it has none to give), every status caption shows whole under
    // the panel, and the разбор's lines are as long as that leaves room for.
    void theExplanationDocksInside_data() {
        QTest::addColumn<bool>("smallest");
        QTest::addColumn<double>("words"); // a full line of the разбор, at the least
        QTest::newRow("default size") << false << 5.0;
        QTest::newRow("smallest size") << true << 3.0;
    }
    void theExplanationDocksInside() {
        QFETCH(bool, smallest);
        QFETCH(double, words);
        WindowFixture f;
        TfMain* w = f.w.get();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        if (smallest)
            w->resize(100, 100);
        const QSize client = w->centralWidget()->size();
        const int box = w->gbAns->width();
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
        // the options box narrower, the chart as at the smallest window without the panel
        if (!smallest)
            QVERIFY2(w->gbAns->width() < box, qPrintable(QString::number(w->gbAns->width())));
        QVERIFY2(w->iMain->pictureRect().width() >= 0.63 * 492,
                 qPrintable(QString::number(w->iMain->pictureRect().width())));
        // every finding still fits its row in the narrower box
        QLabel* memo = w->rows->memo(1);
        QStringDecoder decode("windows-1251");
        for (const std::string& finding : w->quiz().findings().lines()) {
            const QString text = decode(QByteArray::fromStdString(finding));
            QVERIFY2(
                memo->fontMetrics()
                        .boundingRect(QRect(0, 0, memo->width(), 10000), Qt::TextWordWrap, text)
                        .height() <= memo->height(),
                qPrintable(text));
        }
        // the status bar spans the window, the panel's width included
        QCOMPARE(w->sbMain->width(), w->width());
        for (StatusPanel* p : w->panels) {
            QCOMPARE(p->width(), (w->width() + 8) / 3 - 7);
            w->setStatusCount(quiz::StatusPanel::Wrong, 123);
            QCOMPARE(p->shownText(), p->text());
        }
        const double perLine = wordsPerLine(panel->browser());
        qInfo("разбор: %.2f words a line, %d pixels wide", perLine, panel->width());
        QVERIFY2(perLine >= words, qPrintable(QString::number(perLine)));
        w->explanation->close();
        QCOMPARE(w->centralWidget()->size(), client);
    }
};

QTEST_MAIN(TestWindowFit)
#include "test_window_fit.moc"
