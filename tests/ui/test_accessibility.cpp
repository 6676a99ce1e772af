// The window for a learner who works with a screen reader or the keyboard
// alone: the chart read as a table of 24 cells, the option rows named by
// their key and text, the marks that only show on the screen said on the
// focused object, every dialog closed by Esc, the menus and the statistics
// reached by keys, the focus never on a hidden widget, and "Крупный шрифт".
#include "content/chart_sources.h"
#include "session/session.h"
#include "tests/support/window_fixture.h"
#include "ui/announcer.h"
#include "ui/chart_reading.h"
#include "ui/chart_view.h"
#include "ui/class_menu.h"
#include "ui/drill_mode.h"
#include "ui/exam_mode.h"
#include "ui/exam_result_window.h"
#include "ui/explanation_mode.h"
#include "ui/hint_mode.h"
#include "ui/journal_keeper.h"
#include "ui/large_text.h"
#include "ui/question_spin_box.h"
#include "ui/theme.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QGroupBox>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

QAccessibleInterface* chartTable(TfMain* w) {
    return QAccessible::queryAccessibleInterface(w->iMain);
}

// Processes the events queued, so an announcement made after a set-up lands.
QString saidOnFocus(TfMain* w) {
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    QWidget* focus = QApplication::focusWidget();
    return (focus ? focus : static_cast<QWidget*>(w))->accessibleDescription();
}

void activate(TfMain* w) {
    QApplication::setActiveWindow(w);
    QVERIFY(QTest::qWaitForWindowActive(w));
}

session::DrillSettings drillOf(int count) {
    session::DrillSettings s;
    s.topic = QStringLiteral("kidneys");
    s.count = count;
    s.hints = true;
    return s;
}

// Runs `open` (which may block in a dialog's own loop) and, once a dialog
// titled `title` shows, presses Esc in it; true when it closed.
bool escapeCloses(const std::function<void()>& open, const QString& title) {
    bool found = false, closed = false;
    QTimer look;
    look.setInterval(20);
    QPointer<QWidget> dialog;
    QObject::connect(&look, &QTimer::timeout, &look, [&] {
        if (found) {
            // closed: hidden, or gone with the call that made it
            if (!dialog || !dialog->isVisible()) {
                closed = true;
                look.stop();
            }
            return;
        }
        if (!dialog) {
            for (QWidget* top : QApplication::topLevelWidgets())
                if (top->isVisible() && top->windowTitle() == title && qobject_cast<QDialog*>(top))
                    dialog = top;
            if (!dialog)
                return;
            found = true;
            QWidget* focus = QApplication::focusWidget();
            QTest::keyClick(focus && focus->window() == dialog ? focus : dialog.data(),
                            Qt::Key_Escape);
        }
    });
    look.start();
    open();
    // the caller reports a dialog that never closed
    return QTest::qWaitFor([&] { return closed; }, 5000) && found;
}

} // namespace

class TestAccessibility : public QObject {
    Q_OBJECT
  private slots:
    void cleanup() {
        WindowFixture f;
        f.w->largeText->setOn(false);
        f.w->themes->setTheme(ui::Theme::System);
        QVERIFY(!QFile::exists(ui::Themes::settingsPath()));
    }

    // 24 cells named by row and side, valued by reading and class, as the
    // разбор reads the chart; with the разбор open, with their role too.
    void theChartReadsAsATable() {
        WindowFixture f;
        TfMain* w = f.w.get();
        QAccessibleInterface* chart = chartTable(w);
        QVERIFY(chart);
        QCOMPARE(chart->role(), QAccessible::Table);
        QCOMPARE(chart->text(QAccessible::Name), QStringLiteral("Диагностическая карта"));
        QAccessibleTableInterface* table = chart->tableInterface();
        QVERIFY(table);
        QCOMPARE(table->rowCount(), 12);
        QCOMPARE(table->columnCount(), 2);
        QCOMPARE(table->rowDescription(3), QStringLiteral("Селезенка"));

        const chart::Explanation e = content::explainChart(w->quiz().question());
        int outside = 0;
        for (int row = 0; row < 12; ++row)
            for (int side = 0; side < 2; ++side) {
                QAccessibleInterface* cell = table->cellAt(row, side);
                QVERIFY(cell);
                QCOMPARE(cell->role(), QAccessible::Cell);
                const double reading = e.readings[static_cast<std::size_t>(row * 2 + side)];
                QCOMPARE(cell->valueInterface()->currentValue().toDouble(), reading);
                const QString name = cell->text(QAccessible::Name);
                QVERIFY2(name.startsWith(
                             chart::cellLabel(row + 1, side) +
                             (side ? QStringLiteral(", справа: ") : QStringLiteral(", слева: "))),
                         qPrintable(name));
                const bool deviates = std::any_of(
                    e.deviations.begin(), e.deviations.end(),
                    [&](const chart::Deviation& d) { return d.row == row + 1 && d.side == side; });
                outside += deviates;
                QCOMPARE(name.endsWith(QStringLiteral("в коридоре")), !deviates);
                QCOMPARE(chart->indexOfChild(cell), row * 2 + side);
            }
        QVERIFY(outside > 0);
        QCOMPARE(outside, static_cast<int>(e.deviations.size()));

        // "Легкие, слева: 72, недостаток чуть за Н1" and, with the разбор, its role
        w->explanation->open();
        for (const chart::Deviation& d : e.deviations) {
            const QString name = table->cellAt(d.row - 1, d.side)->text(QAccessible::Name);
            const QString role = d.kind == chart::CellKind::Key ? QStringLiteral("ключ")
                                 : d.kind == chart::CellKind::Supporting
                                     ? QStringLiteral("поддерживающее")
                                     : QStringLiteral("случайное");
            QVERIFY2(name.endsWith(QStringLiteral(", ") + role), qPrintable(name));
            QVERIFY2(
                name.contains(d.dir > 0 ? QStringLiteral("избыток") : QStringLiteral("недостаток")),
                qPrintable(name));
        }
        // the caption fields, as the разбор fills them
        QVERIFY(chart->text(QAccessible::Description).contains(QStringLiteral("Среднее: ")));
        w->explanation->close();
        QVERIFY(!table->cellAt(e.deviations.front().row - 1, e.deviations.front().side)
                     ->text(QAccessible::Name)
                     .endsWith(QStringLiteral("ключ")));

        // a new question: the cells read the new chart
        w->setQuestionNumber(2);
        w->udNumQClick();
        const chart::Explanation second = content::explainChart(2);
        QCOMPARE(table->cellAt(0, 0)->valueInterface()->currentValue().toDouble(),
                 second.readings[0]);
    }

    void optionRowsSayTheirKeyAndText() {
        WindowFixture f;
        TfMain* w = f.w.get();
        for (int s = 1; s <= w->rows->count(); ++s) {
            QRadioButton* r = w->rows->radio(s);
            QCOMPARE(
                r->accessibleName(),
                QStringLiteral("Вариант %1, клавиша %1: %2").arg(s).arg(w->rows->memo(s)->text()));
            QAccessibleInterface* a = QAccessible::queryAccessibleInterface(r);
            QCOMPARE(a->state().checkable, true);
        }
        w->rows->check(2);
        QVERIFY(QAccessible::queryAccessibleInterface(w->rows->radio(2))->state().checked);
    }

    // What shows only as a mark on the screen is said on the focused object.
    void marksAreSaidWhereTheFocusIs() {
        WindowFixture f;
        TfMain* w = f.w.get();
        activate(w);
        w->bNumQRClick(); // the focus on the options
        QVERIFY(w->rows->focusedSlot() > 0);

        w->hints->action()->trigger();
        const int rings = static_cast<int>(w->session().hintCells().size());
        QCOMPARE(saidOnFocus(w),
                 QStringLiteral("Подсказка: на карте обведены точки за коридором: %1").arg(rings));
        QVERIFY(
            chartTable(w)
                ->text(QAccessible::Description)
                .contains(QStringLiteral("подсказка обвела точек за коридором: %1").arg(rings)));
        w->hints->action()->trigger();
        const int struck = w->session().struckSlot();
        QCOMPARE(saidOnFocus(w), QStringLiteral("Подсказка: вычеркнут вариант %1").arg(struck));
        // moving on gives the focused object its own description back
        QRadioButton* before = qobject_cast<QRadioButton*>(QApplication::focusWidget());
        QVERIFY(before);
        w->udNumQ->setFocus();
        QVERIFY(!before->accessibleDescription().startsWith(QStringLiteral("Подсказка")));
        QVERIFY(w->rows->radio(struck)->accessibleDescription().startsWith(
            QStringLiteral("Вычеркнут подсказкой")));

        // a drill: its question, then "Дальше" once answered
        w->drill->start(drillOf(2));
        QCOMPARE(saidOnFocus(w), QStringLiteral("Тренировка: вопрос 1 из 2"));
        w->rows->check(1);
        w->bAnswerClick();
        QCOMPARE(saidOnFocus(w), QStringLiteral("«Дальше» (пробел) — следующий вопрос"));
        w->drill->leave();

        // a test's start, and its end by the time limit
        w->exam->start(3, 1, QString());
        QCOMPARE(saidOnFocus(w), QStringLiteral("Зачет начат: вопросов 3, время 1 мин"));
        auto& clock = static_cast<session::SystemClock&>(w->session().clock());
        clock.stopAt(w->session().runningTest()->started.toMSecsSinceEpoch() + 61'000);
        QVERIFY(w->session().expireTest());
        QVERIFY(w->announcer->lastSaid().startsWith(
            QStringLiteral("Время вышло. Зачет окончен. Результат: 0 из 3")));
    }

    void escapeClosesEveryDialog() {
        WindowFixture f;
        TfMain* w = f.w.get();
        activate(w);
        QVERIFY(escapeCloses([w] { w->drill->startAction()->trigger(); },
                             QStringLiteral("Тренировка")));
        QVERIFY(escapeCloses([w] { w->exam->startAction()->trigger(); }, QStringLiteral("Зачет")));
        QVERIFY(
            escapeCloses([w] { w->classMenu->classAction()->trigger(); }, QStringLiteral("Класс")));
        QVERIFY(escapeCloses([w] { w->journalKeeper->statisticsAction()->trigger(); },
                             QStringLiteral("Статистика")));
        QVERIFY(escapeCloses(
            [w] {
                for (QAction* a : w->mmMain->actions())
                    if (a->menu())
                        for (QAction* b : a->menu()->actions())
                            if (b->text() == QStringLiteral("Как читать карту"))
                                b->trigger();
            },
            QStringLiteral("Как читать карту")));
        QVERIFY(escapeCloses(
            [w] {
                w->exam->start(10, 0, QString());
                w->exam->stop(true);
            },
            QStringLiteral("Результат зачета")));
        QVERIFY(escapeCloses(
            [w] {
                w->drill->start(drillOf(1));
                w->rows->check(1);
                w->bAnswerClick();
                w->drill->nextAction()->trigger();
            },
            QStringLiteral("Итог тренировки")));
    }

    // F10 opens the menus, so every command is reached by keys; the
    // statistics' tabs turn with Ctrl+Tab and their tables take the focus.
    void theMenusAndTheStatisticsByKeys() {
        WindowFixture f;
        TfMain* w = f.w.get();
        activate(w);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F10);
        QTRY_VERIFY(w->mmMain->activeAction() == w->mmMain->actions().value(0));
        QTRY_VERIFY(w->N1->isVisible());
        QTest::keyClick(w->N1, Qt::Key_Escape);
        QTRY_VERIFY(!w->N1->isVisible());

        w->journalKeeper->statisticsAction()->trigger();
        QDialog* stats = nullptr;
        QTRY_VERIFY((stats = qobject_cast<QDialog*>(QApplication::activeWindow())) &&
                    stats->windowTitle() == QStringLiteral("Статистика"));
        auto* tabs = stats->findChild<QTabWidget*>();
        QVERIFY(tabs);
        for (int i = 1; i < tabs->count(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
            QTRY_COMPARE(tabs->currentIndex(), i);
            if (auto* table = tabs->currentWidget()->findChild<QTableWidget*>()) {
                QVERIFY(table->focusPolicy() & Qt::TabFocus);
                QVERIFY2(!table->accessibleName().isEmpty(),
                         qPrintable(tabs->tabText(i) + QStringLiteral(": a table without a name")));
            }
        }
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QTRY_VERIFY(!stats->isVisible());
    }

    // Tab and Shift+Tab visit only what shows; a drill's "Дальше" gone with
    // its drill takes no focus with it.
    void theFocusStaysOnWhatShows() {
        WindowFixture f;
        TfMain* w = f.w.get();
        activate(w);
        w->bNumQRClick();
        for (Qt::KeyboardModifiers m :
             {Qt::KeyboardModifiers{}, Qt::KeyboardModifiers{Qt::ShiftModifier}})
            for (int i = 0; i < 20; ++i) {
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, m);
                QWidget* focus = QApplication::focusWidget();
                QVERIFY(focus);
                QVERIFY2(focus->isVisible(), focus->metaObject()->className());
            }
        w->drill->start(drillOf(1));
        w->rows->check(1);
        w->bAnswerClick();
        QPushButton* next = w->gbAns->findChild<QPushButton*>(QStringLiteral("bNext"));
        QVERIFY(next);
        next->setFocus();
        w->drill->nextAction()->trigger(); // the last: the summary, the drill gone
        QTRY_VERIFY(!next->isVisible());
        w->activateWindow();
        QApplication::setActiveWindow(w);
        QWidget* focus = QApplication::focusWidget();
        QVERIFY(!focus || focus->isVisible());
    }

    // Every text and the chart together, half as large again, and back.
    void largeTextEnlargesTextAndChart() {
        WindowFixture f;
        TfMain* w = f.w.get();
        const int font = w->font().pixelSize();
        const int app = QApplication::font().pointSize();
        const double chart = w->iMain->pictureRect().height();
        const int button = w->bAnswer->height();
        w->largeText->action()->trigger();
        QVERIFY(w->largeText->isOn());
        QCOMPARE(w->font().pixelSize(), qRound(font * LargeText::kFactor));
        QCOMPARE(w->rows->memo(1)->font().pixelSize(), w->font().pixelSize());
        QCOMPARE(QApplication::font().pointSize(), qRound(app * LargeText::kFactor));
        QTRY_VERIFY2(w->iMain->pictureRect().height() >= chart * 1.4,
                     qPrintable(QString::number(w->iMain->pictureRect().height())));
        QVERIFY(w->bAnswer->height() >= button * 1.4);
        // every option's text still fits its row
        for (int s = 1; s <= w->rows->count(); ++s) {
            QLabel* m = w->rows->memo(s);
            QVERIFY(m->heightForWidth(m->width()) <= m->height());
        }
        w->largeText->setOn(false);
        QCOMPARE(w->font().pixelSize(), font);
        QCOMPARE(QApplication::font().pointSize(), app);
        QTRY_COMPARE(w->iMain->pictureRect().height(), chart);
    }
};

QTEST_MAIN(TestAccessibility)
#include "test_accessibility.moc"
