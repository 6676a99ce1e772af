// The window on a screen smaller than its design: 1600 x 1200 pixels at a
// scaling of 2, 800 x 600 logical. It opens inside the screen's free area with
// the chart whole, and the разбор docks inside it, covering no option.
#include "content/content.h"
#include "language/language.h"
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
        QTRY_VERIFY2(room.contains(w->frameGeometry()),
                     qPrintable(QStringLiteral("%1,%2 %3x%4")
                                    .arg(w->frameGeometry().x())
                                    .arg(w->frameGeometry().y())
                                    .arg(w->frameGeometry().width())
                                    .arg(w->frameGeometry().height())));
        checkLaidOut(w);
    }

    // At the window's default size and at its smallest, there is no room
    // beside the chart for lines of 8 words: the разбор docks along the
    // window's bottom, across its whole width, the window growing down where
    // the screen has room. The chart keeps the size it has at the smallest
    // window without it, and its own where the window could grow; the
    // options box keeps its width (it takes what the chart's picture leaves
    // unused), every finding fits its row, every status caption shows whole
    // under the panel, and a full line of the разбор holds 8 words or more:
    // over several questions' разбор, in Russian and in English.
    void theExplanationDocksInside_data() {
        QTest::addColumn<bool>("smallest");
        QTest::addColumn<bool>("english");
        QTest::newRow("default size") << false << false;
        QTest::newRow("smallest size") << true << false;
        QTest::newRow("default size, English") << false << true;
        QTest::newRow("smallest size, English") << true << true;
    }
    void theExplanationDocksInside() {
        QFETCH(bool, smallest);
        QFETCH(bool, english);
        WindowFixture f;
        TfMain* w = f.w.get();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        // placed once a window manager has told its frame
        QTRY_VERIFY(w->screen()->availableGeometry().contains(w->frameGeometry()));
        struct Russian { // back as the other tests expect it, however this one ends
            ~Russian() { language::apply(language::Language::Russian); }
        } russian;
        if (english) {
            QVERIFY(language::apply(language::Language::English));
            for (int i = 0; i < 3; ++i)
                QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
        }
        if (smallest) {
            w->resize(100, 100);
            QTRY_COMPARE(w->centralWidget()->size(), w->centralWidget()->minimumSize());
            QTest::qWait(200); // the window manager done with it
        }
        const double least = 0.63 * 492; // the chart's picture at the smallest window
        for (const int question : {1, 7, 14, 23, 31}) {
            w->udNumQ->setValue(question);
            w->bNumQClick();
            const QSize client = w->centralWidget()->size();
            const QRect frame = w->frameGeometry();
            const int box = w->gbAns->width();
            const double chart = w->iMain->pictureRect().width();
            w->rows->check(w->quiz().CorrectSlot() % 4 + 1);
            w->explanation->open();
            ExplanationPanel* panel = w->explanation->panel();
            const QString at = QStringLiteral("question %1").arg(question);
            QVERIFY2(panel->isVisible() && !panel->isWindow() && !panel->isFloating(),
                     qPrintable(at));
            QCOMPARE(w->dockWidgetArea(panel), Qt::BottomDockWidgetArea);
            QTRY_VERIFY2(w->screen()->availableGeometry().contains(w->frameGeometry()),
                         qPrintable(at + QStringLiteral(": %1,%2 %3x%4 from %5,%6 %7x%8")
                                             .arg(w->frameGeometry().x())
                                             .arg(w->frameGeometry().y())
                                             .arg(w->frameGeometry().width())
                                             .arg(w->frameGeometry().height())
                                             .arg(frame.x())
                                             .arg(frame.y())
                                             .arg(frame.width())
                                             .arg(frame.height())));
            // across the window's width, under the chart and the options
            QCOMPARE(panel->width(), w->width());
            const QRect options(w->gbAns->mapTo(w, QPoint(0, 0)), w->gbAns->size());
            const QRect answer(w->bAnswer->mapTo(w, QPoint(0, 0)), w->bAnswer->size());
            const QRect view(w->iMain->mapTo(w, QPoint(0, 0)), w->iMain->size());
            QVERIFY(panel->geometry().top() > std::max(options.bottom(), answer.bottom()));
            QVERIFY(panel->geometry().top() > view.bottom());
            checkLaidOut(w);
            // the chart no smaller than at the smallest window, its own size
            // where the window grew enough; the options box not narrower
            const double picture = w->iMain->pictureRect().width();
            QVERIFY2(picture >= least - 1,
                     qPrintable(at + QStringLiteral(": chart %1").arg(picture)));
            if (w->frameGeometry().height() > frame.height() && smallest)
                QVERIFY2(picture >= chart - 1, qPrintable(QString::number(picture)));
            QVERIFY2(w->gbAns->width() >= box, qPrintable(QString::number(w->gbAns->width())));
            // every finding still fits its row
            QLabel* memo = w->rows->memo(1);
            QFont bold = memo->font();
            bold.setBold(true);
            const QFontMetrics metrics(bold);
            for (const std::string& finding : w->quiz().findings().lines()) {
                const QString text = content::findingText(finding);
                QVERIFY2(
                    metrics.boundingRect(QRect(0, 0, memo->width(), 10000), Qt::TextWordWrap, text)
                            .height() <= memo->height(),
                    qPrintable(at + QStringLiteral(": ") + text));
            }
            // the status bar spans the window, under the panel
            QCOMPARE(w->sbMain->width(), w->width());
            QVERIFY(w->sbMain->geometry().top() > panel->geometry().bottom());
            w->setStatusCount(quiz::StatusPanel::Wrong, 123);
            for (StatusPanel* p : w->panels) {
                QCOMPARE(p->width(), (w->width() + 8) / 3 - 7);
                QCOMPARE(p->shownText(), p->text());
            }
            const double perLine = wordsPerLine(panel->browser());
            qInfo("%s: %.2f words a line, panel %dx%d; chart %.0f (%.0f before), options %d wide",
                  qPrintable(at), perLine, panel->width(), panel->height(), picture, chart,
                  w->gbAns->width());
            QVERIFY2(perLine >= 8, qPrintable(at + QStringLiteral(": %1").arg(perLine)));
            w->explanation->close();
            QCOMPARE(w->centralWidget()->size(), client);
            QTRY_COMPARE(w->frameGeometry(), frame);
            QCOMPARE(w->gbAns->width(), box);
        }
    }
};

QTEST_MAIN(TestWindowFit)
#include "test_window_fit.moc"
