// The option rows: their geometry, their texts, and toggling by the text.
#include "tests/support/window_fixture.h"
#include "ui/exam_mode.h"
#include "ui/option_rows.h"
#include "ui/question_spin_box.h"

#include <QApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStringDecoder>
#include <QTest>

#include <cmath>

namespace {

// A double-click as a window system delivers it: press, release, press and
// double-click, release. (QTest's own sends the double-click event alone.)
void doubleClick(QWidget* w, QPoint pos) {
    // QMouseEvent needs both the local and the global position; the pointer does not move during a
    // double-click, so one mapped point serves all five events.
    const QPointF global = w->mapToGlobal(QPointF(pos));
    // The second value is the set of buttons still held after the event, so a release carries
    // NoButton although the button that changed, passed separately below, is the left one.
    const std::pair<QEvent::Type, Qt::MouseButtons> steps[] = {
        {QEvent::MouseButtonPress, Qt::LeftButton},
        {QEvent::MouseButtonRelease, Qt::NoButton},
        {QEvent::MouseButtonPress, Qt::LeftButton},
        {QEvent::MouseButtonDblClick, Qt::LeftButton},
        {QEvent::MouseButtonRelease, Qt::NoButton}};
    for (const auto& [type, buttons] : steps) {
        QMouseEvent e(type, QPointF(pos), global, Qt::LeftButton, buttons, Qt::NoModifier);
        // sendEvent delivers before it returns, so each step is fully handled before the next, and
        // the event can live on the stack.
        QApplication::sendEvent(w, &e);
    }
}

} // namespace

class TestOptionRows : public QObject {
    Q_OBJECT
  private slots:
    // With h = boxHeight / options in whole numbers, the first top is 20 and row s starts at (s -
    // 1) * h + 5. For 3 rows in 400, h is 133, giving 138 and 271. The text heights all fit h * 2
    // / 3 - 3, again in whole numbers: 133 gives 88 - 3 = 85.
    void geometry_data() {
        QTest::addColumn<int>("options");
        QTest::addColumn<int>("boxHeight");
        QTest::addColumn<QList<int>>("tops");
        QTest::addColumn<int>("memoHeight");
        QTest::newRow("4 rows in 400") << 4 << 400 << QList<int>{20, 105, 205, 305} << 63;
        QTest::newRow("3 rows in 400") << 3 << 400 << QList<int>{20, 138, 271} << 85;
        QTest::newRow("4 rows at design size") << 4 << 417 << QList<int>{20, 109, 213, 317} << 66;
        QTest::newRow("2 rows in 400") << 2 << 400 << QList<int>{20, 205} << 130;
        // The tightest case: h is 40, so row 10 starts at 9 * 40 + 5 = 365 and its text, 23 high,
        // ends at 388, still inside the box.
        QTest::newRow("10 rows in 400")
            << 10 << 400 << QList<int>{20, 45, 85, 125, 165, 205, 245, 285, 325, 365} << 23;
    }
    void geometry() {
        QFETCH(int, options);
        QFETCH(int, boxHeight);
        QFETCH(QList<int>, tops);
        QFETCH(int, memoHeight);
        WindowFixture f;
        TfMain* w = f.w.get();
        // The height and the option count are both in place before the handler runs, because the
        // rows it builds are measured from them. The width is left alone.
        w->gbAns->resize(w->gbAns->width(), boxHeight);
        w->udNumA->setValue(options);
        w->udNumQClick(); // what an arrow click of the option count runs
        QCOMPARE(w->rows->count(), options);
        // findChildren also returns hidden widgets and those still waiting for deleteLater, so
        // rows of the previous set-up must really have left the box, not just the screen.
        QCOMPARE(w->gbAns->findChildren<QRadioButton*>().size(), options); // old rows are gone
        QCOMPARE(w->gbAns->findChildren<QLabel*>().size(), options);
        // Slots count from 1, while the list of tops and the tag property count from 0; hence the
        // s - 1 in both.
        for (int s = 1; s <= options; ++s) {
            const QRect radio = w->rows->radio(s)->geometry();
            const QRect memo = w->rows->memo(s)->geometry();
            QCOMPARE(radio.top(), tops[s - 1]);
            QCOMPARE(radio.left(), 2);
            QCOMPARE(radio.width(), w->gbAns->width() - 5);
            QCOMPARE(memo.top(), tops[s - 1]);
            QCOMPARE(memo.left(), 22);
            QCOMPARE(memo.height(), memoHeight);
            QCOMPARE(memo.width(), 808 - 499 - 22 - 15); // 272 at the design size
            QCOMPARE(w->rows->memo(s)->property("tag").toInt(), s - 1);
        }
    }

    void rowsShowTheFindingsInUnicode() {
        WindowFixture f;
        TfMain* w = f.w.get();
        // Windows-1251 uses one byte per character, so a single decoder can serve every row
        // without carrying a partial character from one to the next.
        QStringDecoder decode("windows-1251");
        for (int s = 1; s <= 4; ++s) {
            const auto& info = w->quiz().CtrlInfos()[s - 1];
            QCOMPARE(w->rows->memo(s)->text(), decode(QByteArray::fromStdString(info.FindingText)));
            // The quiz's own record of a row must point at the very widgets on screen; stale
            // pointers from an earlier set-up would fail here.
            QCOMPARE(info.Radio, static_cast<void*>(w->rows->radio(s)));
            QCOMPARE(info.Memo, static_cast<void*>(w->rows->memo(s)));
            // With text interaction on, a QLabel handles mouse presses itself to select text,
            // which would compete with the click that toggles the row.
            QCOMPARE(w->rows->memo(s)->textInteractionFlags(), Qt::NoTextInteraction);
        }
        // The trailing space is part of the expected text, so the label must not trim it. A fixed
        // text can be expected only because a fresh fixture starts on a repeatable question and
        // order of options.
        QCOMPARE(w->rows->memo(4)->text(), QStringLiteral("Склонность к проявлению псориаза "));
    }

    void clickingTheTextToggles() {
        WindowFixture f;
        TfMain* w = f.w.get();
        auto clickText = [&](int s) {
            QTest::mouseClick(w->rows->memo(s), Qt::LeftButton, {}, QPoint(5, 5));
        };
        // Collects every checked slot instead of asking for one, so two checked rows at once would
        // show up as well as none.
        auto checked = [&] {
            QList<int> out;
            for (int s = 1; s <= 4; ++s)
                if (w->rows->radio(s)->isChecked())
                    out << s;
            return out;
        };
        clickText(1);
        QCOMPARE(checked(), QList<int>{1});
        clickText(2); // moves the check
        QCOMPARE(checked(), QList<int>{2});
        // Qt ignores setChecked(false) on the checked button of an exclusive group, so clearing a
        // row by its text takes more than that plain call.
        clickText(2); // clears it
        QCOMPARE(checked(), QList<int>{});
        clickText(2); // and checks it again
        QCOMPARE(checked(), QList<int>{2});
        // The radio button itself keeps the usual behaviour: a second click on it does not clear
        // it, unlike a second click on the text.
        f.clickRadio(3);
        QCOMPARE(checked(), QList<int>{3});
        f.clickRadio(3); // stays checked
        QCOMPARE(checked(), QList<int>{3});

        QTest::mouseClick(w->bNumQ, Qt::LeftButton); // a new question: nothing checked
        QCOMPARE(checked(), QList<int>{});
    }

    // A resize lays the rows out again by the set-up's formulas; checks,
    // texts and slots stay. (Rows that kept their set-up geometry were lost
    // below a shrunken box.)
    void rowsFollowTheBoxWhenTheWindowResizes() {
        WindowFixture f;
        TfMain* w = f.w.get();
        w->resize(992, 800);
        QTest::mouseClick(w->bNumQ, Qt::LeftButton); // built in the large box
        // The last row is the one checked and followed, since it is the first to fall outside when
        // the box shrinks.
        f.clickRadio(4);
        const QString text = w->rows->memo(4)->text();
        w->resize(800, 600 + w->mmMain->height());
        // Read after the second resize, so the expected positions come from the shrunken box and
        // not from the one the rows were built in.
        const int h = w->gbAns->height() / 4;
        for (int s = 1; s <= 4; ++s) {
            const QRect memo = w->rows->memo(s)->geometry();
            const QRect radio = w->rows->radio(s)->geometry();
            QCOMPARE(memo.top(), s == 1 ? 20 : (s - 1) * h + 5);
            QCOMPARE(radio.top(), memo.top());
            QCOMPARE(memo.width(), 808 - 499 - 22 - 15);
            // QRect::bottom() is top + height - 1, the last row of pixels, so a strict comparison
            // with the box height means the whole text is inside.
            QVERIFY(memo.bottom() < w->gbAns->height());
        }
        QVERIFY(w->rows->radio(4)->isChecked());
        QCOMPARE(w->rows->memo(4)->text(), text);
        QCOMPARE(w->rows->count(), 4);
    }

    // A double-click is one click: an unchecked row ends checked.
    void doubleClickOnTheTextChecksOnce() {
        WindowFixture f;
        TfMain* w = f.w.get();
        // Toggling on both releases would leave the row as it was. Starting once from unchecked
        // and once from checked shows that exactly one toggle happens either way.
        doubleClick(w->rows->memo(2), QPoint(5, 5));
        QVERIFY(w->rows->radio(2)->isChecked());
        doubleClick(w->rows->memo(2), QPoint(5, 5));
        QVERIFY(!w->rows->radio(2)->isChecked());
    }

    // A click is a press and a release on the same text.
    void pressOnTheTextAndReleaseElsewhereDoesNothing() {
        WindowFixture f;
        TfMain* w = f.w.get();
        QLabel* memo = w->rows->memo(1);
        QTest::mousePress(memo, Qt::LeftButton, {}, QPoint(5, 5));
        // The release still goes to the pressed label, as it does when a widget holds the mouse,
        // but 40 pixels below its edge. Only the position tells that it is no click.
        QTest::mouseRelease(memo, Qt::LeftButton, {}, QPoint(5, memo->height() + 40));
        QVERIFY(!w->rows->radio(1)->isChecked());
        // Here the release lands inside a label, but one that saw no press. Row 2 keeps a press
        // without a release, so neither row may toggle.
        QTest::mousePress(w->rows->memo(2), Qt::LeftButton, {}, QPoint(5, 5));
        QTest::mouseRelease(w->rows->memo(3), Qt::LeftButton, {}, QPoint(5, 5));
        QVERIFY(!w->rows->radio(2)->isChecked() && !w->rows->radio(3)->isChecked());
        QTest::mouseClick(memo, Qt::LeftButton, {}, QPoint(5, 5)); // and a real click still works
        QVERIFY(w->rows->radio(1)->isChecked());
    }

    // After a set-up the learner did not start from the number field the
    // options have the focus, so a digit checks one at once; a set-up by
    // number leaves the focus where it was, and a digit there types.
    void focusAfterASetUp_data() {
        // A command without a branch of its own in the test is taken as the object name of the
        // button to click, so such an entry must match that name exactly.
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("focus"); // "options", "number field" or "button"
        QTest::newRow("Случайный вопрос, Ctrl+R") << "ctrl+r"
                                                  << "options";
        QTest::newRow("Случайный вопрос, the button") << "bNumQR"
                                                      << "options";
        QTest::newRow("Новая карта, Ctrl+G") << "ctrl+g"
                                             << "options";
        QTest::newRow("Работа над ошибками, Ctrl+M") << "ctrl+m"
                                                     << "options";
        QTest::newRow("Повторение, Ctrl+N") << "ctrl+n"
                                            << "options";
        QTest::newRow("a test's next question") << "test"
                                                << "options";
        QTest::newRow("an arrow of the number field") << "up"
                                                      << "number field";
        QTest::newRow("Enter in the number field") << "enter"
                                                   << "number field";
        QTest::newRow("Выбрать вопрос, the button") << "bNumQ"
                                                    << "button";
    }
    void focusAfterASetUp() {
        QFETCH(QString, command);
        QFETCH(QString, focus);
        WindowFixture f;
        TfMain* w = f.w.get();
        QApplication::setActiveWindow(w);
        // QApplication::focusWidget() is null while no window of the application is active, so the
        // focus checks below depend on this wait.
        QVERIFY(QTest::qWaitForWindowActive(w));
        // Picks the slot after the correct one, wrapping round: 2 gives 3, and 4 gives 1. With
        // four options it is never the correct slot.
        w->rows->check(w->quiz().CorrectSlot() % 4 + 1);
        w->bAnswerClick(); // a miss, for "Работа над ошибками"
        // The focus starts in the number field for each command, so finding it on the options
        // later proves that the set-up moved it.
        w->udNumQ->setFocus();
        const int ordinal = w->quiz().QuestionOrdinal();
        if (command == "ctrl+r")
            QTest::keyClick(w, Qt::Key_R, Qt::ControlModifier);
        else if (command == "ctrl+g")
            QTest::keyClick(w, Qt::Key_G, Qt::ControlModifier);
        else if (command == "ctrl+m")
            QTest::keyClick(w, Qt::Key_M, Qt::ControlModifier);
        else if (command == "ctrl+n")
            QTest::keyClick(w, Qt::Key_N, Qt::ControlModifier);
        else if (command == "test") {
            w->exam->start(3, 0, QString());
            w->udNumQ->setFocus(); // disabled: the focus goes on elsewhere
            // Answering inside the test brings up its next question, and that set-up is the one
            // whose focus is checked.
            w->rows->check(1);
            w->bAnswerClick();
        } else if (command == "up")
            QTest::keyClick(w->udNumQ, Qt::Key_Up);
        else if (command == "enter")
            QTest::keyClick(w->udNumQ->findChild<QLineEdit*>(), Qt::Key_Return);
        else
            QTest::mouseClick(w->findChild<QPushButton*>(command), Qt::LeftButton);
        QVERIFY(w->quiz().QuestionOrdinal() > ordinal); // something was set up
        // Taken before any digit is sent, so the keys below go where a learner's typing would go,
        // not to a widget chosen by the test.
        QWidget* now = QApplication::focusWidget();
        if (focus == "options") {
            QCOMPARE(w->rows->focusedSlot(), 1);
            QVERIFY(w->rows->focusFrame()->isVisible());
            QVERIFY(w->rows->focusFrame()->geometry().contains(w->rows->memo(1)->geometry()));
            QTest::keyClick(now, Qt::Key_3);
            QCOMPARE(w->rows->checkedSlot(), 3);
        } else if (focus == "number field") {
            // A spin box is the focus proxy of its inner line edit, so the focus is reported on
            // the spin box even when Enter was sent to the edit.
            QCOMPARE(now, static_cast<QWidget*>(w->udNumQ));
            QTest::keyClick(now, Qt::Key_3); // typed, not checked
            // Slot 0 means nothing is checked: the set-up cleared the row checked earlier, and the
            // digit did not check another.
            QCOMPARE(w->rows->checkedSlot(), 0);
            QVERIFY(!w->rows->focusFrame()->isVisible());
        } else {
            // The mouse click takes the focus from the number field to the button, and the set-up
            // has to leave it there.
            QCOMPARE(now, static_cast<QWidget*>(w->bNumQ));
        }
    }

    // On a dark theme the finding texts take the palette's text colour.
    void textsAreReadableOnADarkPalette() {
        QPalette dark;
        dark.setColor(QPalette::Window, QColor(0x2b, 0x2b, 0x2b));
        dark.setColor(QPalette::WindowText, QColor(0xe6, 0xe6, 0xe6));
        dark.setColor(QPalette::Base, QColor(0x1e, 0x1e, 0x1e));
        dark.setColor(QPalette::Text, QColor(0xe6, 0xe6, 0xe6));
        dark.setColor(QPalette::Button, QColor(0x35, 0x35, 0x35));
        dark.setColor(QPalette::ButtonText, QColor(0xe6, 0xe6, 0xe6));
        // The palette belongs to the whole application, so it is put back right after the grab,
        // before any check can return early and leave later tests dark. The image is already drawn
        // and keeps the dark colours.
        const QPalette before = QApplication::palette();
        QApplication::setPalette(dark);
        WindowFixture f;
        const QImage window = f.w->grab().toImage();
        QApplication::setPalette(before);

        // Relative luminance as WCAG defines it, from 0 for black to 1 for white; each channel is
        // made linear before weighting because stored colour values are not proportional to light.
        auto luminance = [](QRgb c) {
            auto channel = [](int v) {
                const double s = v / 255.0;
                return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
            };
            return 0.2126 * channel(qRed(c)) + 0.7152 * channel(qGreen(c)) +
                   0.0722 * channel(qBlue(c));
        };
        const double dpr = f.w->devicePixelRatioF();
        for (int s = 1; s <= 4; ++s) {
            QLabel* memo = f.w->rows->memo(s);
            // The grabbed image is in device pixels while widget geometry is logical, so both
            // position and size are scaled: at a ratio of 2, a label at (22, 20) is read from (44,
            // 40).
            const QRect r(memo->mapTo(f.w.get(), QPoint(0, 0)) * dpr, memo->size() * dpr);
            // the background is the colour at the text box's corner; the text, its brightest pixel
            const double back = luminance(window.pixel(r.bottomRight() - QPoint(1, 1)));
            // Starting from the background means darker pixels never count, so dark text on the
            // dark window gives 1 : 1 and fails. Text of 0xe6 on 0x2b gives about 11 : 1.
            double text = back;
            for (int y = r.top(); y <= r.bottom(); ++y)
                for (int x = r.left(); x <= r.right(); ++x)
                    text = std::max(text, luminance(window.pixel(x, y)));
            const double contrast = (text + 0.05) / (back + 0.05);
            QVERIFY2(contrast >= 4.5,
                     qPrintable(QStringLiteral("option %1: %2 : 1").arg(s).arg(contrast)));
        }
    }
};

// Creates the QApplication the widgets need and runs the slots. The moc file is included below
// because the Q_OBJECT class is declared in this source and not in a header.
QTEST_MAIN(TestOptionRows)
#include "test_option_rows.moc"
