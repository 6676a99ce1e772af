// kvorinta-window-picture OUT.png [--lang en|ru] [--dark] [--question N]
//                         [--new LEVEL [--finding LINE --seed S]] [--check S]
//                         [--explain | --guide | --statistics ANSWERS [--tab T] |
//                          --exam ANSWERED | --exam-result | --drill-dialog | --drill-summary |
//                          --class-summary CONNINFO [--tab T] | --menu M |
//                          [--drill K] [--hint STEPS] [--figures] [--answer]]
// --statistics fills the journal with ANSWERS answers over the last 30 days,
// as a learner who gets about two in three right would give them, and draws
// tab T (0 the summary) of the statistics window. --new sets up a drawn
// chart at LEVEL (easy, normal, hard), for a given finding and seed when
// they are named, so the picture can be made again. --class-summary draws
// tab T of the class summary of the class that the libpq connection string
// CONNINFO names, as a teacher (the password from PGPASSWORD or the
// password file). --drill shows question K of a drill of 10, --hint takes 1
// or 2 hint steps, --figures turns the caption fields into inputs with a
// value right, one missed twice and one missed once, --answer answers the
// question after them; --drill-dialog draws the drill's dialog,
// --drill-summary the summary of a drill of 10 with misses; --menu draws
// menu M of the menu bar (0 the first) open, its first command highlighted.
// Draws the main window as a learner sees it, without a screen, into a PNG:
// for the README's pictures and for looking at the window under a dark
// palette or at another pixel ratio (QT_SCALE_FACTOR). Not installed.
#include "content/chart_sources.h"
#include "content/fresh_chart.h"
#include "journal/journal.h"
#include "language/language.h"
#include "session/session.h"
#include "ui/class_summary_window.h"
#include "ui/drill_dialog.h"
#include "ui/drill_mode.h"
#include "ui/exam_mode.h"
#include "ui/exam_result_window.h"
#include "ui/explanation_mode.h"
#include "ui/f_main.h"
#include "ui/figures_mode.h"
#include "ui/hint_mode.h"
#include "ui/journal_keeper.h"
#include "ui/new_charts.h"
#include "ui/option_rows.h"
#include "ui/question_spin_box.h"
#include "ui/statistics_window.h"
#include "ui/theme.h"

#include <QAction>
#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QPalette>
#include <QTabWidget>
#include <QTemporaryFile>

#include <algorithm>
#include <cstdio>

int main(int argc, char** argv) {
    // without a screen: an offscreen one, large enough for the window at its
    // design size at any scaling, as the window never opens larger than its screen
    QTemporaryFile screen(QDir::tempPath() + QStringLiteral("/kvorinta-screen-XXXXXX.json"));
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && screen.open()) {
        screen.write(R"({"screens": [{"name": "picture", "width": 4000, "height": 3000}]})");
        screen.flush();
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(screen.fileName()));
    }
    QApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    if (args.isEmpty() || args[0].startsWith(QLatin1String("--"))) {
        std::fputs(
            "usage: kvorinta-window-picture OUT.png [--lang en|ru] [--dark] [--question N] "
            "[--new LEVEL [--finding LINE --seed S]] [--check S] "
            "[--explain | --guide | --statistics ANSWERS [--tab T] | --exam ANSWERED | "
            "--exam-result | --class-summary CONNINFO [--tab T] | --drill-dialog | "
            "--drill-summary | --menu M | [--drill K] [--hint STEPS] [--figures] [--answer]]\n",
            stderr);
        return 2;
    }
    const QString out = args.takeFirst();
    if (args.removeAll(QStringLiteral("--dark"))) {
        QApplication::setStyle(ui::ownStyle());
        QApplication::setPalette(ui::darkPalette()); // the look of "Вид → Оформление → Темное"
    }
    // the program's own language is Russian; --lang en draws the English edition
    if (const qsizetype at = args.indexOf(QStringLiteral("--lang")); at >= 0) {
        const auto lang = language::fromCode(args.value(at + 1));
        if (!lang) {
            std::fputs("--lang takes en or ru\n", stderr);
            return 2;
        }
        args.remove(at, 2);
        language::apply(*lang);
        QApplication::setApplicationDisplayName(TfMain::title());
    }
    TfMain window;
    window.setMessageHandler([](const QString&) {}); // answers shown, no box to wait on
    if (const qsizetype at = args.indexOf(QStringLiteral("--question")); at >= 0) {
        window.udNumQ->setValue(args.value(at + 1).toInt());
        window.bNumQClick();
    }
    if (const qsizetype at = args.indexOf(QStringLiteral("--new")); at >= 0) {
        const auto level = chart::levelOfKey(args.value(at + 1).toStdString());
        if (!level) {
            std::fputs("--new takes a level: easy, normal or hard\n", stderr);
            return 2;
        }
        const qsizetype finding = args.indexOf(QStringLiteral("--finding"));
        const qsizetype seed = args.indexOf(QStringLiteral("--seed"));
        if (finding >= 0 && seed >= 0) {
            const content::FreshChart chart = content::drawFreshChart(
                args.value(finding + 1).toInt(), *level, args.value(seed + 1).toULongLong());
            window.settingUp([&] { window.session().setUpChart(chart, session::Mode::New); });
        } else {
            window.newCharts->setLevel(*level);
            window.newCharts->newChart();
        }
    }
    window.show();
    if (const qsizetype at = args.indexOf(QStringLiteral("--check")); at >= 0)
        window.rows->check(args.value(at + 1).toInt());
    QImage picture;
    const auto answerInTest = [&](int i) {
        window.rows->check(i % 3 ? window.quiz().CorrectSlot()
                                 : window.quiz().CorrectSlot() % 4 + 1);
        window.bAnswerClick();
    };
    // --drill, --hint and --figures go together: question K of a drill, its
    // hints, the figures worked out; false when none of them is asked for
    const auto drillAndHelp = [&] {
        bool any = false;
        if (const qsizetype at = args.indexOf(QStringLiteral("--drill")); at >= 0) {
            session::DrillSettings drill;
            drill.topic = QStringLiteral("digestion");
            const int shown = std::clamp(args.value(at + 1).toInt(), 1, 10);
            window.drill->start(drill);
            for (int k = 1; k < shown; ++k) {
                const int right = window.quiz().CorrectSlot();
                window.rows->check(k % 4 == 2 ? right % 4 + 1 : right);
                window.bAnswerClick();
                window.drill->next();
            }
            any = true;
        }
        if (const qsizetype at = args.indexOf(QStringLiteral("--hint")); at >= 0) {
            for (int step = 0; step < args.value(at + 1).toInt(); ++step)
                window.hints->hint();
            any = true;
        }
        if (args.contains(QStringLiteral("--figures"))) {
            window.figures->setOn(true);
            const chart::Derived d = window.session().figuresOnScreen();
            const QLocale ru(QLocale::Russian);
            const auto type = [&](quiz::Figure f, double value) {
                window.figures->input(f)->setText(ru.toString(value, 'f', quiz::decimals(f)));
                window.figures->check(f);
            };
            type(quiz::Figure::Mean, d.mean);
            type(quiz::Figure::Yin, d.yin + 4);
            type(quiz::Figure::Yin, d.yin - 3);
            type(quiz::Figure::Yang, d.yang + 2);
            type(quiz::Figure::LeftRight, d.leftRight);
            window.figures->input(quiz::Figure::Left)->setText(QStringLiteral("98"));
            any = true;
        }
        if (any && args.contains(QStringLiteral("--answer"))) { // answered: "Дальше" waits
            window.rows->check(window.quiz().CorrectSlot());
            window.bAnswerClick();
        }
        return any;
    };
    if (const qsizetype at = args.indexOf(QStringLiteral("--exam")); at >= 0) {
        // a test in progress, the given number of questions answered
        window.exam->start(20, 20, QStringLiteral("Ирина"));
        for (int i = 0; i < args.value(at + 1).toInt(); ++i)
            answerInTest(i);
        window.rows->check(2);
        QApplication::processEvents();
        picture = window.grab().toImage();
    } else if (args.contains(QStringLiteral("--exam-result"))) {
        window.exam->start(10, 0, QStringLiteral("Ирина"));
        for (int i = 0; i < 10; ++i)
            answerInTest(i);
        QApplication::processEvents();
        picture = window.exam->resultWindow()->grab().toImage();
    } else if (const qsizetype at = args.indexOf(QStringLiteral("--statistics")); at >= 0) {
        journal::Journal& j = window.session().journal();
        const int count = args.value(at + 1).toInt();
        const qint64 now = QDateTime::currentMSecsSinceEpoch();
        const auto& findings = content::patterns().findings;
        for (int i = 0; i < count; ++i) {
            journal::Answer a;
            a.run = QStringLiteral("picture");
            a.seq = i + 1;
            a.mode = QStringLiteral("free");
            a.timeMs = now - qint64(count - i) * 30LL * 24 * 3600 * 1000 / count;
            const auto& f = findings[static_cast<std::size_t>((i * 7) % findings.size())];
            a.question = a.finding = f.line;
            // weaker on a few findings, better with time
            a.right = (i * 13 % 10) < (f.line % 5 == 0 ? 4 : 6 + 3 * i / count);
            a.chosen = a.right
                           ? f.line
                           : findings[static_cast<std::size_t>((i * 3 + 1) % findings.size())].line;
            a.offered = {a.finding, a.chosen};
            a.rightSlot = 1;
            a.checkedSlot = a.right ? 1 : 2;
            a.seconds = 6 + i % 17;
            if (i % 3) { // two in three on charts drawn at Обычный
                a.question = 0;
                a.level = QStringLiteral("normal");
                a.seed = 1000 + quint64(i);
            }
            j.record(a);
        }
        const journal::Mastery mastery = window.session().mastery();
        StatisticsWindow stats(j, &window, &mastery);
        stats.tabs()->setCurrentIndex(
            args.value(args.indexOf(QStringLiteral("--tab")) + 1).toInt());
        stats.show();
        QApplication::processEvents();
        picture = stats.grab().toImage();
    } else if (const qsizetype at = args.indexOf(QStringLiteral("--class-summary")); at >= 0) {
        ClassSummaryWindow summary(args.value(at + 1), QString(), &window);
        if (summary.tabs())
            summary.tabs()->setCurrentIndex(
                args.value(args.indexOf(QStringLiteral("--tab")) + 1).toInt());
        summary.show();
        QApplication::processEvents();
        picture = summary.grab().toImage();
    } else if (args.contains(QStringLiteral("--guide"))) {
        // the guide to reading a chart, as F1 opens it
        window.findChild<QAction*>(QStringLiteral("actionGuide"))->trigger();
        QApplication::processEvents();
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top != &window && top->isVisible() && top->inherits("QDialog"))
                picture = top->grab().toImage();
    } else if (args.contains(QStringLiteral("--drill-dialog"))) {
        DrillDialog dialog(session::DrillSettings{}, &window);
        dialog.show();
        QApplication::processEvents();
        picture = dialog.grab().toImage();
    } else if (args.contains(QStringLiteral("--drill-summary"))) {
        // a drill of ten with two misses, at its end
        window.drill->start(session::DrillSettings{});
        for (int k = 1; k <= 10; ++k) {
            const int right = window.quiz().CorrectSlot();
            window.rows->check(k % 4 == 2 ? right % 4 + 1 : right);
            window.bAnswerClick();
            window.drill->next();
        }
        QApplication::processEvents();
        picture = window.drill->summary()->grab().toImage();
    } else if (const qsizetype at = args.indexOf(QStringLiteral("--menu")); at >= 0) {
        QAction* top = window.mmMain->actions().value(args.value(at + 1).toInt());
        QMenu* menu = top ? top->menu() : nullptr;
        if (!menu) {
            std::fputs("--menu takes the number of a menu of the menu bar\n", stderr);
            return 2;
        }
        menu->popup(window.mapToGlobal(QPoint(0, 0)));
        menu->setActiveAction(menu->actions().value(0));
        QApplication::processEvents();
        picture = menu->grab().toImage();
    } else if (drillAndHelp()) {
        QApplication::processEvents();
        picture = window.grab().toImage();
    } else if (args.contains(QStringLiteral("--explain"))) {
        // the window with the разбор in words docked on its right
        window.explanation->open();
        QApplication::processEvents();
        picture = window.grab().toImage();
    } else {
        QApplication::processEvents();
        picture = window.grab().toImage();
    }
    if (!picture.save(out)) {
        std::fprintf(stderr, "kvorinta-window-picture: cannot write %s\n", qPrintable(out));
        return 1;
    }
    return 0;
}
