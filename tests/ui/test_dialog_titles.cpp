// Every dialog and message box of the program is wide enough for its title
// as a window manager shows it: the title, " — " and the program's name, in
// a bold face, beside the title bar's icon and buttons. Run at a scaling of
// 1 and of 2.
#include "tests/support/window_fixture.h"
#include "ui/class_dialog.h"
#include "ui/class_settings.h"
#include "ui/drill_dialog.h"
#include "ui/drill_mode.h"
#include "ui/exam_dialog.h"
#include "ui/exam_mode.h"
#include "ui/exam_result_window.h"
#include "ui/journal_keeper.h"
#include "ui/statistics_window.h"
#include "ui/title_room.h"
#include "ui/welcome.h"

#include <QAction>
#include <QDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPointer>
#include <QTest>

namespace {

// What a title bar needs beside its text, at the least: an icon and three
// buttons of a common window manager's theme.
constexpr int kTitleBarLeast = 100;

// The width the title needs in the bold face of the application's font.
int titleNeeds(const QWidget* window) {
    QFont bold = QApplication::font();
    bold.setBold(true);
    return QFontMetrics(bold).horizontalAdvance(ui::shownTitle(window)) + kTitleBarLeast;
}

} // namespace

class TestDialogTitles : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase() {
        // as the program names itself, so the window manager's titles carry the name
        QApplication::setApplicationDisplayName(QString::fromUtf8(TfMain::kTitle));
    }

    void theTitleAsAWindowManagerShowsIt() {
        QDialog d;
        d.setWindowTitle(QStringLiteral("Зачет"));
        QCOMPARE(ui::shownTitle(&d), QStringLiteral("Зачет — %1").arg(TfMain::kTitle));
        d.setWindowTitle(QString());
        QCOMPARE(ui::shownTitle(&d), QString::fromUtf8(TfMain::kTitle));
        d.setWindowTitle(QStringLiteral("Тренировка 1 из 10 — %1").arg(TfMain::kTitle));
        QCOMPARE(ui::shownTitle(&d), d.windowTitle());
    }

    void everyDialogShowsItsTitleWhole() {
        WindowFixture f;
        TfMain* w = f.w.get();
        QList<QPointer<QWidget>> shown;
        const auto open = [&](QWidget* d) {
            d->show();
            QVERIFY(QTest::qWaitForWindowExposed(d));
            shown << d;
        };
        open(new Welcome(w));
        open(new ExamDialog(w));
        open(new DrillDialog(session::DrillSettings{}, w));
        open(new ClassDialog(ClassSettings{}, false, w));
        const journal::Mastery mastery = w->session().mastery();
        open(new StatisticsWindow(w->session().journal(), w, &mastery));
        w->findChild<QAction*>(QStringLiteral("actionGuide"))->trigger();
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->isVisible() && qobject_cast<QDialog*>(top) && !shown.contains(top))
                shown << top; // the guide
        // a test of ten to its end: its result window
        w->exam->start(10, 0, QStringLiteral("Ирина"));
        for (int i = 0; i < 10; ++i) {
            w->rows->check(1);
            w->bAnswerClick();
        }
        QVERIFY(w->exam->resultWindow());
        shown << w->exam->resultWindow();
        // a drill of ten to its end: its summary
        w->drill->start(session::DrillSettings{});
        for (int k = 0; k < 10; ++k) {
            w->rows->check(1);
            w->bAnswerClick();
            w->drill->next();
        }
        QVERIFY(w->drill->summary());
        shown << w->drill->summary();
        // boxes: the answer's, without a title of its own, and short titles
        auto* answer = new QMessageBox(QMessageBox::NoIcon, QString(),
                                       QStringLiteral("Ответ неверен"), QMessageBox::Ok, w);
        open(answer);
        for (const char* title : {"Класс", "Дневник", "Зачет", "Сводка класса"})
            open(new QMessageBox(QMessageBox::Warning, QString::fromUtf8(title),
                                 QStringLiteral("Нет связи."), QMessageBox::Ok, w));
        auto* ask = new QInputDialog(w);
        ask->setWindowTitle(QStringLiteral("Класс"));
        ask->setLabelText(QStringLiteral("Пароль:"));
        open(ask);

        QCOMPARE(shown.size(), 14);
        for (const QPointer<QWidget>& d : shown) {
            QVERIFY(d && d->isVisible());
            QVERIFY2(d->width() >= titleNeeds(d), qPrintable(QStringLiteral("%1: %2 < %3")
                                                                 .arg(ui::shownTitle(d))
                                                                 .arg(d->width())
                                                                 .arg(titleNeeds(d))));
            d->close();
        }
    }
};

QTEST_MAIN(TestDialogTitles)
#include "test_dialog_titles.moc"
