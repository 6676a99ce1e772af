// The main window: its make-up at start, every command reaching its
// operation, the question-number field, answers, reset, status panels and
// resizing.
#include "language/language.h"
#include "tests/support/window_fixture.h"
#include "ui/chart_view.h"
#include "ui/explanation_mode.h"
#include "ui/explanation_panel.h"
#include "ui/option_rows.h"
#include "ui/question_spin_box.h"
#include "ui/status_panel.h"
#include "ui/translations.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QMap>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStatusBar>
#include <QStringDecoder>
#include <QStyleOptionSpinBox>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>

#include <functional>

namespace {

// Drives the real main window the way a user would, by mouse clicks, key presses and menu
// triggers, and reads the outcome back from its panels, fields and quiz object. The helpers here
// build the expected panel text, click a spin-box arrow and type into the number field. The cases
// lean on one fact: a set-up question raises the count in panel 0, and start-up has already
// counted one, so a case that sets up n more expects n + 1. The quiz's own findings and correct
// slot then show which question was really put up.
QString st(int panel, int n) {
    static const char* const captions[] = {
        "Номер текущего вопроса: ", "Количество правильных ответов: ",
        "Количество неправильных ответов: "};
    return QString::fromUtf8(captions[panel]) + QString::number(n);
}

// Clicks an arrow of the spin box with the mouse.
void clickArrow(QSpinBox* spin, bool up) {
    // The style alone knows where it draws the arrows, so the option is filled as the spin box
    // would fill it and the style is asked for the rectangle. Both steps are marked enabled even
    // at a limit: whether the click steps is left to the widget.
    QStyleOptionSpinBox opt;
    opt.initFrom(spin);
    opt.subControls = QStyle::SC_SpinBoxUp | QStyle::SC_SpinBoxDown;
    opt.stepEnabled = QAbstractSpinBox::StepUpEnabled | QAbstractSpinBox::StepDownEnabled;
    const QRect r = spin->style()->subControlRect(
        QStyle::CC_SpinBox, &opt, up ? QStyle::SC_SpinBoxUp : QStyle::SC_SpinBoxDown, spin);
    QTest::mouseClick(spin, Qt::LeftButton, {}, r.center());
}

// Types without Enter, so nothing is set up until the caller clicks or presses something. The old
// text is selected first and goes with the first accepted key; if every key is refused, or the
// text is empty, it stays there, still selected.
void typeQuestion(TfMain* w, const QString& text) {
    QLineEdit* edit = w->udNumQ->findChild<QLineEdit*>();
    edit->selectAll();
    QTest::keyClicks(edit, text);
}

} // namespace

// Nearly every case builds its own WindowFixture, so counts, the chosen question and the window
// size never carry over from one case to the next. A slot ending in _data supplies the rows for
// the slot of the same name, which runs once per row.
class TestMainWindow : public QObject {
    Q_OBJECT
  private slots:
    void opensOnQuestionOne() {
        WindowFixture f;
        TfMain* w = f.w.get();
        QCOMPARE(w->windowTitle(), QStringLiteral("Кворинта: обучающая программа"));
        // the design's client area: the window's own, the status bar along its bottom
        QCOMPARE(w->centralWidget()->size() + QSize(0, w->sbMain->height()), QSize(800, 600));
        // QRect::bottom() is y + height - 1, hence the + 1 for the first row below the central
        // widget. With the bar 19 high, the central widget takes 581 of the 600.
        QCOMPARE(w->sbMain->geometry(),
                 QRect(0, w->centralWidget()->geometry().bottom() + 1, w->width(), 19));
        QCOMPARE(w->windowIcon().availableSizes().size(), 5);
        // the embedded pixels are the drawing the desktop's theme gets as PNG
        for (int size : {16, 48, 64}) {
            const QImage png(QStringLiteral(ICONS_BUILD_DIR "/%1/kvorinta.png").arg(size));
            QVERIFY(!png.isNull());
            // A device pixel ratio of 1.0 asks for exactly size by size pixels on any screen. The
            // format is converted first because QImage's comparison also fails on differing
            // formats, even when the picture looks the same.
            QCOMPARE(w->windowIcon()
                         .pixmap(QSize(size, size), 1.0)
                         .toImage()
                         .convertToFormat(png.format()),
                     png);
        }
        // The outer width counts 8 pixels more than the client area: 800 + 8.
        QCOMPARE(w->outerWidth(), 808);
        QCOMPARE(w->udNumQ->value(), 1);
        QCOMPARE(w->udNumQ->minimum(), 1);
        QCOMPARE(w->udNumQ->maximum(), 175);
        QVERIFY(!w->udNumQ->wrapping());
        QCOMPARE(w->udNumA->value(), 4);
        QVERIFY(!w->udNumA->isVisible());
        QVERIFY(!w->lNumA->isVisible());
        // Question 1 asks for finding 1, which stands first among the four options here, so the
        // correct slot is 1. Later cases rely on this when they click radio 1 for a right answer.
        QCOMPARE(f.findings(), (QList<int>{1, 5, 150, 35}));
        QCOMPARE(w->quiz().CorrectSlot(), 1);
        QCOMPARE(f.status(0), st(0, 1));
        QCOMPARE(f.status(1), st(1, 0));
        QCOMPARE(f.status(2), st(2, 0));
        QVERIFY(!w->iMain->image().isNull());
        QCOMPARE(w->iMain->image().size(), QSize(492, 574));
        QVERIFY(w->bNumQ->isDefault());
        for (int s = 1; s <= 4; ++s)
            QVERIFY(!w->rows->radio(s)->isChecked());
    }

    void menuHasItsItems() {
        WindowFixture f;
        TfMain* w = f.w.get();
        QStringList top;
        for (QAction* a : w->mmMain->actions())
            top << a->text();
        // the added menus between the design's and "Выход", which ends the bar
        QCOMPARE(top, (QStringList{"Вопросы", "Результаты", "Дневник", "Вид", "Справка", "Выход"}));
        // Separators are actions with empty text, so each "" in the expected list stands for one
        // and the grouping is checked together with the order.
        QStringList questions;
        for (QAction* a : w->N1->actions())
            questions << a->text();
        QCOMPARE(questions, (QStringList{"Выбрать вопрос",
                                         "Случайный вопрос",
                                         "Ответить",
                                         "",
                                         "Разбор",
                                         "Разбор после ответа",
                                         "",
                                         "Работа над ошибками",
                                         "Повторение",
                                         "",
                                         "Новая карта",
                                         "Уровень",
                                         "",
                                         "Зачет…",
                                         "Прервать зачет",
                                         "",
                                         "Тренировка…",
                                         "Дальше",
                                         "Прервать тренировку",
                                         "",
                                         "Подсказка",
                                         "Вычислить показатели"}));
        QCOMPARE(w->N3->actions().size(), 1);
        QCOMPARE(w->N5->text(), QStringLiteral("Обнулить"));
    }

    // Each way of choosing a question sets one up: the count in panel 0 rises.
    void commandsSetUpQuestions_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<bool>("random");
        QTest::newRow("button Выбрать вопрос") << "bNumQ" << false;
        QTest::newRow("menu Выбрать вопрос") << "N6" << false;
        QTest::newRow("Enter in the number field") << "enter" << false;
        QTest::newRow("button Случайный вопрос") << "bNumQR" << true;
        QTest::newRow("menu Случайный вопрос") << "N4" << true;
        QTest::newRow("shortcut Случайный вопрос") << "ctrl+r" << true;
    }
    void commandsSetUpQuestions() {
        QFETCH(QString, command);
        QFETCH(bool, random);
        WindowFixture f;
        TfMain* w = f.w.get();
        // Qt delivers shortcuts only to the active window, so the Ctrl+R row needs the activation
        // confirmed before the key is sent.
        QApplication::setActiveWindow(w);
        QVERIFY(QTest::qWaitForWindowActive(w));
        // A copy of the quiz's random source, taken before the command runs. Drawing from the copy
        // leaves the quiz's own source where it was, so the copy foretells the number the window
        // will draw next; taken afterwards, it would be one question late.
        quiz::RandomSource mirror = w->quiz().random();
        const int expected = random ? 1 + static_cast<int>(mirror.below(175)) : 1;
        if (command == "bNumQ")
            QTest::mouseClick(w->bNumQ, Qt::LeftButton);
        else if (command == "N6")
            w->N6->trigger();
        else if (command == "enter")
            QTest::keyClick(w->udNumQ->findChild<QLineEdit*>(), Qt::Key_Return);
        else if (command == "bNumQR")
            QTest::mouseClick(w->bNumQR, Qt::LeftButton);
        else if (command == "N4")
            w->N4->trigger();
        else
            QTest::keyClick(w, Qt::Key_R, Qt::ControlModifier);
        QCOMPARE(f.status(0), st(0, 2));
        QCOMPARE(w->udNumQ->value(), expected);
        // Slots count from 1 and the CtrlInfos entries from 0, hence the - 1. This proves that the
        // question was really set up, not just that the field shows its number.
        QCOMPARE(w->quiz().CtrlInfos()[w->quiz().CorrectSlot() - 1].FindingNo, expected);
    }

    // Every effective step sets up a question at once, without "Выбрать вопрос". The field goes 1,
    // 2, 3, 2, 1 while the count goes 1, 2, 3, 4, 5, so going back to a question counts again.
    void arrowsStepAndSetUp() {
        WindowFixture f;
        TfMain* w = f.w.get();
        clickArrow(w->udNumQ, true);
        QCOMPARE(w->udNumQ->value(), 2);
        QCOMPARE(f.status(0), st(0, 2));
        QTest::keyClick(w->udNumQ, Qt::Key_Up);
        QCOMPARE(w->udNumQ->value(), 3);
        QCOMPARE(f.status(0), st(0, 3));
        QTest::keyClick(w->udNumQ, Qt::Key_Down);
        clickArrow(w->udNumQ, false);
        QCOMPARE(w->udNumQ->value(), 1);
        QCOMPARE(f.status(0), st(0, 5));
        QCOMPARE(w->quiz().CtrlInfos()[w->quiz().CorrectSlot() - 1].FindingNo, 1);
    }

    // An arrow that cannot change the value must not set the same question up again. An unchanged
    // count shows it at both ends, and at 175 the unchanged findings show that the options were
    // not drawn afresh.
    void arrowsAtTheLimitsSetUpNothing() {
        WindowFixture f;
        TfMain* w = f.w.get();
        QTest::keyClick(w->udNumQ, Qt::Key_Down); // at 1
        clickArrow(w->udNumQ, false);
        QCOMPARE(w->udNumQ->value(), 1);
        QCOMPARE(f.status(0), st(0, 1));

        // Typing alone sets nothing up; the button click raises the count to 2, which must then
        // survive both attempts to go past 175.
        typeQuestion(w, QStringLiteral("175"));
        QTest::mouseClick(w->bNumQ, Qt::LeftButton);
        QCOMPARE(f.status(0), st(0, 2));
        const QList<int> shown = f.findings();
        clickArrow(w->udNumQ, true); // at 175
        QTest::keyClick(w->udNumQ, Qt::Key_Up);
        QCOMPARE(w->udNumQ->value(), 175);
        QCOMPARE(f.status(0), st(0, 2));
        QCOMPARE(f.findings(), shown);
    }

    // Typed text that is no question number never reaches the set-up.
    void typedInput_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("question");
        QTest::newRow("a number in range") << "42" << 42;
        QTest::newRow("zero") << "0" << 7;
        // the field refuses a key that would leave 1..175, and keeps what it holds
        QTest::newRow("above the range") << "176" << 17;
        QTest::newRow("letters") << "abc" << 7;
        // The minus is refused while the old 7 is still selected, so the 3 that follows replaces
        // it and the field holds 3.
        QTest::newRow("negative") << "-3" << 3;
        QTest::newRow("empty") << "" << 7;
        // Keys are judged one at a time: 9 and 99 lie within 1..175, 999 does not, and each
        // further 9 is refused for the same reason, which leaves 99.
        QTest::newRow("huge") << "99999999999" << 99;
        QTest::newRow("spaces and sign") << " +5" << 5;
    }
    void typedInput() {
        QFETCH(QString, typed);
        QFETCH(int, question);
        WindowFixture f;
        TfMain* w = f.w.get();
        // Question 7 gives the field a known value to fall back on, different from the 1 it starts
        // with, so a row expecting 7 cannot pass through a return to the start value.
        typeQuestion(w, QStringLiteral("7"));
        QTest::mouseClick(w->bNumQ, Qt::LeftButton);
        typeQuestion(w, typed);
        // Typing an empty string sends no keys and leaves the old text selected; Backspace is what
        // really empties the field.
        if (typed.isEmpty())
            QTest::keyClick(w->udNumQ->findChild<QLineEdit*>(), Qt::Key_Backspace);
        QTest::mouseClick(w->bNumQ, Qt::LeftButton);
        QCOMPARE(w->udNumQ->value(), question);
        QCOMPARE(w->udNumQ->findChild<QLineEdit*>()->text(), QString::number(question));
        QCOMPARE(w->quiz().CtrlInfos()[w->quiz().CorrectSlot() - 1].FindingNo, question);
        // Three in every row: start-up, question 7, and the last click, which sets up whatever
        // number the field holds even when the typed text was refused.
        QCOMPARE(f.status(0), st(0, 3));
    }

    // An answer with nothing checked counts as wrong, and answering does not lock the question:
    // three clicks on a right choice count three times. The fixture collects the messages, and
    // with each one the texts of panels 1 and 2 at that moment.
    void answers() {
        WindowFixture f;
        TfMain* w = f.w.get();
        QTest::mouseClick(w->bAnswer, Qt::LeftButton); // nothing checked
        QCOMPARE(f.messages, QStringList{"Ответ неверен"});
        QCOMPARE(f.status(2), st(2, 1));

        f.clickRadio(2); // slot 1 is right
        w->N7->trigger();
        QCOMPARE(f.messages.last(), QStringLiteral("Ответ неверен"));
        QCOMPARE(f.status(2), st(2, 2));

        f.clickRadio(1);
        for (int i = 0; i < 3; ++i)
            QTest::mouseClick(w->bAnswer, Qt::LeftButton);
        // The first two messages are the wrong answers above, so the right ones start at index 2.
        QCOMPARE(f.messages.mid(2),
                 (QStringList{"Ответ правилен", "Ответ правилен", "Ответ правилен"}));
        QCOMPARE(f.status(1), st(1, 3));
        // each count changed only after its message
        QCOMPARE(f.statusAtMessage[0], st(1, 0) + "|" + st(2, 0));
        // Message 2 is the first right answer. While it shows, panel 1 still reads 0 and panel 2
        // already reads 2 from the earlier mistakes.
        QCOMPARE(f.statusAtMessage[2], st(1, 0) + "|" + st(2, 2));
        QVERIFY(w->rows->radio(1)->isChecked()); // the question and choice stay
    }

    void theMessageIsAModalBoxWithOneOk() {
        QApplication::setApplicationDisplayName(QString::fromUtf8(TfMain::kTitle));
        TfMain w; // the real message box
        w.show();
        // The values start as ones no proper box would give. The expected title is empty, so an
        // empty start value would pass even if no box had been read.
        QString title = QStringLiteral("unset"), text;
        int buttons = -1, width = 0;
        bool modal = false;
        // Queued before the click because the click does not return while the modal box is open.
        // The box's own event loop runs this function, which notes the box's properties and
        // presses Ok, and only then does the click below come back.
        QTimer::singleShot(0, &w, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box)
                return;
            title = box->windowTitle();
            text = box->text();
            buttons = static_cast<int>(box->buttons().size());
            modal = box->isModal();
            width = box->width();
            QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
        });
        QTest::mouseClick(w.bAnswer, Qt::LeftButton);
        QCOMPARE(title, QString());
        QCOMPARE(text, QStringLiteral("Ответ неверен"));
        QCOMPARE(buttons, 1);
        QVERIFY(modal);
        // the window manager titles it with the program's name: wide enough
        // for the whole name beside the frame's buttons
        QFont bold = QApplication::font();
        bold.setBold(true);
        const int name = QFontMetrics(bold).horizontalAdvance(QString::fromUtf8(TfMain::kTitle));
        QVERIFY2(width >= name + 100, qPrintable(QString::number(width)));
        QCOMPARE(w.panels[2]->text(), st(2, 1));
    }

    // Reset puts the count of questions back to 1, not 0, because the question on screen still
    // counts as asked. The answer counts go to 0, while the options and the checked radio stay, so
    // the next question makes it 2.
    void resetKeepsTheQuestion() {
        WindowFixture f;
        TfMain* w = f.w.get();
        w->N5->trigger(); // right after start-up
        QCOMPARE(f.status(0), st(0, 1));
        f.clickRadio(1);
        QTest::mouseClick(w->bAnswer, Qt::LeftButton);
        QTest::mouseClick(w->bNumQ, Qt::LeftButton);
        f.clickRadio(3);
        const QList<int> shown = f.findings();
        w->N5->trigger();
        QCOMPARE(f.status(0), st(0, 1));
        QCOMPARE(f.status(1), st(1, 0));
        QCOMPARE(f.status(2), st(2, 0));
        QCOMPARE(f.findings(), shown);
        QVERIFY(w->rows->radio(3)->isChecked());
        QTest::mouseClick(w->bNumQ, Qt::LeftButton);
        QCOMPARE(f.status(0), st(0, 2));
    }

    // The fixture still holds the window object after it closes, so its quiz can be asked whether
    // the findings were let go.
    void exitClosesAndReleases() {
        WindowFixture f;
        TfMain* w = f.w.get();
        w->N2->trigger();
        QVERIFY(!w->isVisible());
        QVERIFY(w->quiz().findings().empty());
    }

    // The three rows fit one rule, (outer width - 22) / 3: 808 gives 262, 1000 gives 326 and 628
    // gives 202.
    void statusPanelsFollowTheWidth_data() {
        QTest::addColumn<int>("asked"); // outer width asked for
        QTest::addColumn<int>("outer");
        QTest::addColumn<int>("panel");
        QTest::newRow("design 808") << 808 << 808 << 262;
        QTest::newRow("1000") << 1000 << 1000 << 326;
        QTest::newRow("narrow 400: held at the minimum") << 400 << 628 << 202;
    }
    void statusPanelsFollowTheWidth() {
        QFETCH(int, asked);
        QFETCH(int, outer);
        QFETCH(int, panel);
        WindowFixture f;
        // resize() takes the client width, 8 less than the outer one. Asking for 400 means 392,
        // which is below the minimum, so the window stays at 620 and the outer width is 628.
        f.w->resize(asked - 8, f.w->height());
        QCOMPARE(f.w->outerWidth(), outer);
        for (StatusPanel* p : f.w->panels)
            QCOMPARE(p->width(), panel);
    }

    // Below the smallest size the window stays at it, and there the chart is
    // whole, every finding fits its row and every count shows whole.
    void theSmallestSizeKeepsEverythingReadable() {
        WindowFixture f;
        TfMain* w = f.w.get();
        w->resize(300, 200);
        const QRect client = w->centralWidget()->rect();
        QVERIFY(client.width() >= 600 && client.height() >= 450);
        const QList<QWidget*> controls{w->iMain, w->iHelp,  w->lNumQ, w->udNumQ,
                                       w->bNumQ, w->bNumQR, w->gbAns, w->bAnswer};
        for (QWidget* c : controls)
            QVERIFY2(client.contains(c->geometry()), qPrintable(c->objectName()));
        QVERIFY(w->rect().contains(w->sbMain->geometry()));
        QVERIFY(w->iMain->geometry().right() < w->iHelp->geometry().left());
        // The chart may shrink with the window, but to no less than 0.6 of its 492 pixels, about
        // 295.
        QVERIFY(w->iMain->pictureRect().width() >= 0.6 * 492);
        QVERIFY(QRectF(w->iMain->rect()).contains(w->iMain->pictureRect()));
        // The size was changed after the first question had been set up, so another set-up is made
        // before the rows are measured.
        QTest::mouseClick(w->bNumQ, Qt::LeftButton); // rows built in the small box
        QLabel* memo = w->rows->memo(1);
        // The findings are kept as windows-1251 bytes and must be decoded before their width can
        // be measured.
        QStringDecoder decode("windows-1251");
        // Every finding in the list is tried against the label of row 1, not just the four on
        // show, since any of them may turn up as an option. The 10000-pixel height leaves the
        // wrapped text free to grow, so the result is the height it truly needs.
        for (const std::string& finding : w->quiz().findings().lines()) {
            const QString text = decode(QByteArray::fromStdString(finding));
            QVERIFY2(
                memo->fontMetrics()
                        .boundingRect(QRect(0, 0, memo->width(), 10000), Qt::TextWordWrap, text)
                        .height() <= memo->height(),
                qPrintable(text));
        }
        for (int p = 0; p < 3; ++p) {
            const QString count = QStringLiteral(" 123456");
            // The cast relies on the quiz's panel values running in the same order as the window's
            // panels, 0 to 2.
            w->setStatusCount(static_cast<quiz::StatusPanel>(p), 123456);
            StatusPanel* panel = w->panels[p];
            QCOMPARE(panel->text(), st(p, 123456)); // the text itself stays whole
            // The caption may be shortened to fit, but the number must not be: the drawn text has
            // to end with the space and all six digits.
            QVERIFY2(panel->shownText().endsWith(count), qPrintable(panel->shownText()));
            QVERIFY(panel->fontMetrics().horizontalAdvance(panel->shownText()) <=
                    panel->contentsRect().width());
        }
    }

    // The program's shortcuts reach their commands wherever the focus is:
    // the number field's own editing keys give way to them.
    void shortcutsWorkWhereverTheFocusIs_data() {
        QTest::addColumn<QKeySequence>("keys");
        QTest::addColumn<bool>("inPanel"); // the focus in the разбор, else in the number field
        const QKeySequence all[] = {
            QKeySequence(Qt::CTRL | Qt::Key_E), QKeySequence(Qt::Key_F1),
            QKeySequence(Qt::CTRL | Qt::Key_G), QKeySequence(Qt::CTRL | Qt::Key_M),
            QKeySequence(Qt::CTRL | Qt::Key_N), QKeySequence(Qt::CTRL | Qt::Key_I),
            QKeySequence(Qt::CTRL | Qt::Key_R), QKeySequence(Qt::CTRL | Qt::Key_Return),
            QKeySequence(Qt::CTRL | Qt::Key_H)};
        // Nine keys, each tried with two focus places, give 18 rows.
        for (const QKeySequence& k : all) {
            QTest::addRow("%s in the number field", qPrintable(k.toString())) << k << false;
            QTest::addRow("%s in the разбор", qPrintable(k.toString())) << k << true;
        }
    }
    void shortcutsWorkWhereverTheFocusIs() {
        QFETCH(QKeySequence, keys);
        QFETCH(bool, inPanel);
        WindowFixture f;
        TfMain* w = f.w.get();
        QApplication::setActiveWindow(w);
        QVERIFY(QTest::qWaitForWindowActive(w));
        QAction* command = nullptr;
        // The command is found by its key, not by name, among the actions attached to the window
        // itself.
        for (QAction* a : w->actions())
            if (a->shortcuts().contains(keys))
                command = a;
        QVERIFY(command);
        QSignalSpy triggered(command, &QAction::triggered);
        QWidget* focus = w->udNumQ;
        if (inPanel) {
            // The panel is opened first because a hidden widget cannot take the focus.
            w->explanation->open();
            focus = w->explanation->panel()->browser();
        }
        focus->setFocus();
        // Without this check a refused focus would go unnoticed, and the row would not test the
        // place it names.
        QCOMPARE(QApplication::focusWidget(), focus);
        QTest::keyClick(focus, keys[0].key(), keys[0].keyboardModifiers());
        // Exactly one: zero would mean the focused widget kept the key for itself, two that the
        // command ran twice.
        QCOMPARE(triggered.count(), 1);
    }

    // No two commands share a key, whichever menu or mode added them.
    void noTwoCommandsShareAShortcut() {
        WindowFixture f;
        QMap<QString, QString> taken;
        // The search goes through the window's whole object tree, so it also finds actions that
        // sit in no menu.
        const QList<QAction*> actions = f.w->findChildren<QAction*>();
        for (QAction* a : actions)
            for (const QKeySequence& k : a->shortcuts()) {
                const QString key = k.toString();
                // Two actions with the same text may share a key, as they count as one command;
                // only differing texts clash.
                QVERIFY2(!taken.contains(key) || taken[key] == a->text(),
                         qPrintable(key + QStringLiteral(": ") + taken[key] + QStringLiteral(", ") +
                                    a->text()));
                taken[key] = a->text();
            }
        // These keys must turn up, or the search missed commands and the absence of clashes would
        // prove little.
        for (const char* key : {"Ctrl+T", "Ctrl+H", "Space"})
            QVERIFY2(taken.contains(QString::fromLatin1(key)), key);
    }

    // Every command of the menu bar, in either language, shows one key at
    // most, in the menu's shortcut column and nowhere in its text.
    void everyMenuCommandShowsOneShortcut_data() {
        QTest::addColumn<bool>("english");
        QTest::newRow("Russian") << false;
        QTest::newRow("English") << true;
    }
    void everyMenuCommandShowsOneShortcut() {
        QFETCH(bool, english);
        // Applied before the fixture so that the window is built in the language under test.
        language::apply(english ? language::Language::English : language::Language::Russian);
        WindowFixture f;
        // the names a key's text is made of, as QKeySequence writes them
        static const QRegularExpression keyNames(
            QStringLiteral("\\t|\\b(Ctrl|Shift|Alt|Meta|Space|Return|Enter|Esc|Del|F\\d+)\\b|"
                           "\\+\\s*$"),
            QRegularExpression::CaseInsensitiveOption);
        int walked = 0;
        // A std::function because the walk calls itself for submenus, which a lambda held in auto
        // could not do by its own name.
        std::function<void(QMenu*)> walk = [&](QMenu* menu) {
            for (QAction* a : menu->actions()) {
                if (a->isSeparator())
                    continue;
                ++walked;
                QVERIFY2(a->shortcuts().size() <= 1, qPrintable(a->text()));
                QVERIFY2(!a->text().contains(keyNames), qPrintable(a->text()));
                if (!a->shortcut().isEmpty())
                    QCOMPARE(a->shortcut().count(), 1); // one chord, not a sequence of them
                if (a->menu())
                    walk(a->menu());
            }
        };
        // The bar's own entries get the text check here, whether or not they open a menu.
        for (QAction* top : f.w->mmMain->actions()) {
            QVERIFY2(!top->text().contains(keyNames), qPrintable(top->text()));
            if (top->menu())
                walk(top->menu());
        }
        QVERIFY(walked > 30); // the commands the modes added were walked too
        // The language outlives the window, and the cases that run next in this process compare
        // Russian texts.
        language::apply(language::Language::Russian);
    }

    // Qt's own texts (standard buttons, file dialogs) in Russian, as the program's.
    void qtsOwnTextsAreRussian() {
        // The translations go in before the button box is made, so that its standard buttons get
        // their texts from them.
        QVERIFY(ui::installQtTranslations(*qApp));
        QDialogButtonBox box(QDialogButtonBox::Yes | QDialogButtonBox::No |
                             QDialogButtonBox::Cancel);
        // The ampersand only marks the access key, and a translation may put it anywhere or leave
        // it out, so it is removed before comparing.
        QCOMPARE(box.button(QDialogButtonBox::Yes)->text().remove(QLatin1Char('&')),
                 QStringLiteral("Да"));
        QCOMPARE(box.button(QDialogButtonBox::No)->text().remove(QLatin1Char('&')),
                 QStringLiteral("Нет"));
        QCOMPARE(box.button(QDialogButtonBox::Cancel)->text().remove(QLatin1Char('&')),
                 QStringLiteral("Отмена"));
    }

    void resizingKeepsAnchors() {
        WindowFixture f;
        TfMain* w = f.w.get();
        const QRect chart = w->iMain->geometry(), help = w->iHelp->geometry(),
                    choose = w->bNumQ->geometry(), box = w->gbAns->geometry(),
                    answer = w->bAnswer->geometry(), bar = w->sbMain->geometry();
        // From here the chart grows both ways, the help picture and the choose button move right,
        // the answer box moves right and grows taller, the answer button moves right and down, and
        // the status bar moves down and widens.
        w->resize(w->width() + 120, w->height() + 70);
        QCOMPARE(w->iMain->geometry(), chart.adjusted(0, 0, 120, 70));
        QCOMPARE(w->iHelp->geometry(), help.translated(120, 0));
        QCOMPARE(w->bNumQ->geometry(), choose.translated(120, 0));
        QCOMPARE(w->gbAns->geometry(), box.translated(120, 0).adjusted(0, 0, 0, 70));
        QCOMPARE(w->bAnswer->geometry(), answer.translated(120, 70));
        QCOMPARE(w->sbMain->geometry(), bar.translated(0, 70).adjusted(0, 0, 120, 0));
        // rows follow the box by the set-up's own formulas
        const int h = w->gbAns->height() / 4;
        QCOMPARE(w->rows->memo(2)->geometry(),
                 QRect(22, h + 5, w->outerWidth() - w->gbAns->x() - 22 - 15, 2 * h / 3 - 3));

        w->resize(40, 30); // tiny: nothing breaks
        QVERIFY(w->iMain->width() >= 0 && w->iMain->height() >= 0);
        // A mouse move over the chart runs its pointer handling at this size too.
        QTest::mouseMove(w->iMain, QPoint(1, 1));
    }

    // The order a question is worked in: its number, "Выбрать вопрос",
    // "Случайный вопрос", the options, "Ответить".
    void keyboardOrder() {
        WindowFixture f;
        TfMain* w = f.w.get();
        QApplication::setActiveWindow(w);
        w->udNumQ->setFocus();
        QWidget* next = w->udNumQ;
        QList<QWidget*> order;
        for (int i = 0; i < 3; ++i) {
            // Walks Qt's focus chain as Tab would, passing over widgets that take no Tab focus,
            // hidden ones such as udNumA, and the spin box's own inner line edit.
            do
                next = next->nextInFocusChain();
            while (!(next->focusPolicy() & Qt::TabFocus) || !next->isVisible() ||
                   w->udNumQ->isAncestorOf(next));
            order << next;
        }
        QCOMPARE(order[0], static_cast<QWidget*>(w->bNumQ));
        QCOMPARE(order[1], static_cast<QWidget*>(w->bNumQR));
        // Any widget inside the answer box will do, since the case only fixes that the options
        // come third.
        QVERIFY(w->gbAns->isAncestorOf(order[2]));
        // Carries on from the option found above and skips the rest of the box, so the next stop
        // must be "Ответить".
        do
            next = next->nextInFocusChain();
        while (!(next->focusPolicy() & Qt::TabFocus) || !next->isVisible() ||
               w->gbAns->isAncestorOf(next));
        QCOMPARE(next, static_cast<QWidget*>(w->bAnswer));
    }
};

QTEST_MAIN(TestMainWindow)
#include "test_main_window.moc"
