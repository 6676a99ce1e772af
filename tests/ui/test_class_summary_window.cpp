// "Сводка класса" against a class on the real local server: the tabs and
// their rows, a column sorted by a click on its head, a double-click that
// opens a learner's statistics from the server, a test's table, the refusal
// a learner's connection meets, the export, and the menu item that shows
// only for a teacher.
#include "class/report_words.h"
#include "exam/report.h"
#include "tests/support/report_class.h"
#include "ui/class_summary_commands.h"
#include "ui/class_summary_window.h"
#include "ui/exam_result_window.h"
#include "ui/mastery_page.h"
#include "ui/statistics_window.h"

#include <QAbstractItemModel>
#include <QAction>
#include <QApplication>
#include <QBarSeries>
#include <QBarSet>
#include <QChartView>
#include <QDateTime>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <set>

using classroom::Tab;
using classtest::ClassServer;

namespace {

// Checks the class summary window and its menu item against one database filled once in
// initTestCase. The filling also records in sent_ what was sent, and the tests work out their
// expected figures from that record or from a second report connection. Each window test builds
// its own window from a connection string, so the tests share only the server's data. A test that
// adds rows must therefore take them out again.
const QString kDb = QStringLiteral("summary_window");
const QString kTeacher = QStringLiteral("window_tina");
// Kept in alphabetical order: the table is expected to open with the first name on top, and a
// descending sort by name must bring back() to row 0.
const QStringList kLearners{QStringLiteral("window_anna"), QStringLiteral("window_boris"),
                            QStringLiteral("window_gleb"), QStringLiteral("window_vera")};

// Reads the numbers in the order the view shows its rows. They come from Qt::UserRole, not from
// the displayed text, and a cell without a number counts as 0.
QList<double> column(const QTableView* view, int c) {
    QList<double> out;
    for (int r = 0; r < view->model()->rowCount(); ++r)
        out << view->model()->index(r, c).data(Qt::UserRole).toDouble();
    return out;
}

// Clicks the head of column `c`, as the teacher sorts by it.
void clickHead(QTableView* view, int c) {
    // The middle of the section is clicked because a press near its edge would grab the resize
    // handle instead of sorting. The position is in viewport coordinates, so the column must not
    // be scrolled out of sight.
    QHeaderView* head = view->horizontalHeader();
    const QPoint at(head->sectionViewportPosition(c) + head->sectionSize(c) / 2,
                    head->height() / 2);
    QTest::mouseClick(head->viewport(), Qt::LeftButton, {}, at);
}

// Finds a window that the code under test opened by itself. Hidden ones are skipped, null means
// none is open, and the caller gets no ownership.
template <class W> W* openedWindow() {
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* w = qobject_cast<W*>(top); w && w->isVisible())
            return w;
    return nullptr;
}

} // namespace

class TestClassSummaryWindow : public QObject {
    Q_OBJECT

    ClassServer server_ = classtest::fixtureServer();
    // What fillReportClass sent, answers by learner name: the source of the expected counts. It
    // holds only while the tests leave the class as it was filled.
    classtest::SentClass sent_;
    QTemporaryDir dir_;

    QString teacher() const { return classtest::conninfo(server_, kDb, kTeacher); }

  private slots:
    void initTestCase() {
        // libpq takes parameters missing from a connection string from these variables, so a
        // developer's own environment could change who logs in and where.
        for (const char* name : {"PGPASSWORD", "PGHOST", "PGUSER", "PGDATABASE", "PGSERVICE"})
            qunsetenv(name);
        // A failure here ends initTestCase, and Qt Test then runs none of the test functions.
        QVERIFY2(server_.psql(QStringLiteral("postgres"), QStringLiteral("SELECT 1")).ok(),
                 "the fixture's server is not running");
        QVERIFY(classtest::fillReportClass(server_, kDb, kTeacher, kLearners, 150,
                                           QDateTime::currentMSecsSinceEpoch(), &sent_));
    }

    void tabsHoldTheClass() {
        ClassSummaryWindow w(teacher(), classtest::kReportPassword);
        QVERIFY(w.status().ok());
        w.show();
        // The header clicks below need real geometry, which is there once the window is exposed.
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QStringList titles;
        for (int i = 0; i < w.tabs()->count(); ++i)
            titles << w.tabs()->tabText(i);
        QCOMPARE(titles, (QStringList{"Ученики", "Заключения", "Путаница", "Ряды карты", "Зачеты",
                                      "По дням"}));
        // the rows the class's answers make
        std::set<int> findings;
        // Pairs of the right finding and the wrong one chosen. The set counts a repeated pair
        // once: 7 taken for 3 twice is one row, while 3 taken for 7 is another. Only first answers
        // count, and a negative choice makes no pair.
        std::set<std::pair<int, int>> confusions;
        for (const auto& [name, answers] : sent_.answers)
            for (const journal::Answer& a : answers)
                if (a.first) {
                    findings.insert(a.finding);
                    if (!a.right && a.chosen >= 0)
                        confusions.insert({a.finding, a.chosen});
                }
        QCOMPARE(w.table(classroom::kLearnersTab)->model()->rowCount(), kLearners.size());
        QCOMPARE(w.table(classroom::kFindingsTab)->model()->rowCount(), int(findings.size()));
        // The tab stops at kConfusionCount rows, so the expected number is capped in the same way.
        QCOMPARE(w.table(classroom::kConfusionsTab)->model()->rowCount(),
                 int(std::min<std::size_t>(confusions.size(), classroom::kConfusionCount)));
        QCOMPARE(w.table(classroom::kChartRowsTab)->model()->rowCount(), 12);
        QCOMPARE(w.table(classroom::kTestsTab)->model()->rowCount(), kLearners.size());
        // The tab by days holds the plot, so it has no table to return.
        QVERIFY(!w.table(classroom::kDaysTab));
        // the plot: a bar for each of the 30 days, as many answers as the class gave in them
        auto* bars = qobject_cast<QBarSeries*>(
            qobject_cast<QChartView*>(w.plot())->chart()->series().value(0));
        // value(0) on an empty list gives null, so a chart without a series fails here instead of
        // crashing below.
        QVERIFY(bars);
        QCOMPARE(bars->barSets().value(0)->count(), 30);
        double plotted = 0;
        for (int i = 0; i < 30; ++i)
            plotted += bars->barSets()[0]->at(i);
        int given = 0;
        for (const journal::Day& d : w.summary().days)
            given += d.answers;
        QCOMPARE(plotted, double(given));
        // Without this an empty plot would agree with an empty summary, 0 with 0.
        QVERIFY(given > 0);

        // learners by name first, then by a click on "Ответов": fewest first, again: most first
        QTableView* learners = w.table(classroom::kLearnersTab);
        QCOMPARE(learners->model()->index(0, 0).data().toString(), kLearners[0]);
        clickHead(learners, 1);
        QList<double> answers = column(learners, 1);
        QVERIFY(std::is_sorted(answers.begin(), answers.end()));
        // Equal counts would pass as sorted in both directions, so the ends must differ for the
        // clicks to prove anything.
        QVERIFY(answers.front() < answers.back());
        clickHead(learners, 1);
        answers = column(learners, 1);
        // Sorted when read from the back means falling from the front: 9, 5, 2 reads backwards as
        // 2, 5, 9.
        QVERIFY(std::is_sorted(answers.rbegin(), answers.rend()));
        // "Освоено" follows from its own thread: the figure the report counts, learner by learner
        QVERIFY(w.waitForMastered());
        // A second connection counts the same report apart from the window, so the table is
        // compared with the report and not with itself.
        const auto counted = classroom::ClassReport::connect(teacher(), classtest::kReportPassword);
        QVERIFY(counted.status.ok());
        const auto want = counted.value->summary(QDateTime::currentMSecsSinceEpoch());
        QVERIFY(want.status.ok());
        QCOMPARE(int(want.value.learners.size()), learners->model()->rowCount());
        const int masteredColumn = learners->model()->columnCount() - 1;
        QCOMPARE(learners->model()->headerData(masteredColumn, Qt::Horizontal).toString(),
                 QStringLiteral("Освоено"));
        for (int row = 0; row < learners->model()->rowCount(); ++row) {
            const QString name = learners->model()->index(row, 0).data().toString();
            // Rows are matched by name, not by position: the table is still sorted by answers from
            // the clicks above. The report's name goes through plainName first, to be compared
            // with the name the table shows.
            const auto line = std::find_if(
                want.value.learners.begin(), want.value.learners.end(),
                [&](const classroom::LearnerLine& l) { return exam::plainName(l.name) == name; });
            QVERIFY(line != want.value.learners.end());
            QCOMPARE(learners->model()->index(row, masteredColumn).data().toString(),
                     QString::number(line->mastered));
        }
        // the findings weakest first
        const QList<double> shares = column(w.table(classroom::kFindingsTab), 2);
        // No head was clicked on this tab, so this is the order it opens with.
        QVERIFY(std::is_sorted(shares.begin(), shares.end()));
        QVERIFY(shares.front() < shares.back());
    }

    void doubleClickOpensTheLearnersStatistics() {
        ClassSummaryWindow w(teacher(), classtest::kReportPassword);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QTableView* learners = w.table(classroom::kLearnersTab);
        learners->sortByColumn(0, Qt::DescendingOrder); // the last name first
        // Taken after the sort, so that row 0 is the last name.
        const QRect cell = learners->visualRect(learners->model()->index(0, 0));
        // The view reports a double-click only on the cell that was pressed before it, so a plain
        // click comes first.
        QTest::mouseClick(learners->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseDClick(learners->viewport(), Qt::LeftButton, {}, cell.center());
        // Looked up without waiting: the statistics must be open by the time the double-click
        // returns.
        StatisticsWindow* stats = openedWindow<StatisticsWindow>();
        QVERIFY(stats);
        const QString name = kLearners.back();
        QCOMPARE(stats->windowTitle(), QStringLiteral("Статистика — %1").arg(name));
        // the same tabs as a learner's own, "Освоение" too, with this learner's first answers
        QCOMPARE(stats->tabs()->count(), 5);
        QVERIFY(stats->masteryPage());
        QCOMPARE(stats->masteryPage()->table()->rowCount(), 59);
        int asked = 0, first = 0;
        for (int r = 0; r < stats->findingsTable()->rowCount(); ++r)
            asked += stats->findingsTable()->item(r, 1)->text().toInt();
        for (const journal::Answer& a : sent_.answers.at(name))
            first += a.first;
        QCOMPARE(asked, first);
        stats->close();
    }

    void testTableForTheTeacher() {
        ClassSummaryWindow w(teacher(), classtest::kReportPassword);
        // The caller owns the window testTable makes, hence the unique_ptr.
        std::unique_ptr<ExamResultWindow> result(w.testTable(0));
        QVERIFY(result);
        QCOMPARE(result->table()->rowCount(), 10);
        const classroom::TestLine& t = w.summary().tests[0];
        QCOMPARE(result->resultText(), exam::resultLine(t.right, t.questions));
        QCOMPARE(result->table()->horizontalHeaderItem(1)->text(), QStringLiteral("Ответ"));
        // This window is never shown, so isVisible() would be false for every button. isHidden()
        // tells whether the button was hidden on purpose; having no such button passes too.
        for (QPushButton* b : result->findChildren<QPushButton*>())
            QVERIFY(b->text() != QStringLiteral("Повторить ошибки") || b->isHidden());
    }

    void learnerMeetsARefusal() {
        ClassSummaryWindow w(classtest::conninfo(server_, kDb, kLearners[0]),
                             classtest::kReportPassword);
        QCOMPARE(w.status().error, classroom::ReportError::NotTeacher);
        // A refused window has no tabs at all, only the label with the reason.
        QVERIFY(!w.tabs());
        auto* refusal = w.findChild<QLabel*>(QStringLiteral("refusal"));
        QVERIFY(refusal);
        QCOMPARE(refusal->text(), words::reportRefused(w.status()));
    }

    void exportsFromTheWindow() {
        ClassSummaryWindow w(teacher(), classtest::kReportPassword);
        const QString csv = dir_.filePath(QStringLiteral("класс.csv"));
        const QString pdf = dir_.filePath(QStringLiteral("класс.pdf"));
        // The flag picks the format: false writes CSV, true PDF.
        QVERIFY(w.exportTo(csv, false));
        QVERIFY(w.exportTo(pdf, true));
        QFile f(csv);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // A line must begin with the tab's title and then the learner, here
        // "Ученики;window_gleb;", with CRLF before it.
        QVERIFY(QString::fromUtf8(f.readAll())
                    .contains(QStringLiteral("\r\nУченики;%1;").arg(kLearners[2])));
        QFile p(pdf);
        QVERIFY(p.open(QIODevice::ReadOnly));
        QVERIFY(p.read(4) == "%PDF");
    }

    void menuItemOnlyForATeacher_data() {
        QTest::addColumn<QString>("role");
        QTest::addColumn<bool>("teacher");
        QTest::newRow("teacher") << kTeacher << true;
        QTest::newRow("learner") << kLearners[0] << false;
    }
    void menuItemOnlyForATeacher() {
        QFETCH(QString, role);
        QFETCH(bool, teacher);
        QWidget window;
        QMenu menu;
        QAction* last = menu.addAction(QStringLiteral("Экспорт в CSV…"));
        ClassSummaryCommands commands(&window, &menu, last);
        QCOMPARE(menu.actions().indexOf(commands.action()), 0);
        QCOMPARE(commands.action()->shortcut(), QKeySequence(QStringLiteral("Ctrl+Shift+I")));
        QVERIFY(!commands.action()->isVisible());
        // Watching starts before setClass, so that no answer is missed.
        QSignalSpy checked(&commands, &ClassSummaryCommands::teacherChecked);
        commands.setClass(classtest::conninfo(server_, kDb, role), classtest::kReportPassword);
        // wait() counts only a signal that arrives while it runs, so the check has to answer
        // through the event loop and not inside setClass.
        QVERIFY(checked.wait(15000));
        QCOMPARE(checked.first().first().toBool(), teacher);
        QCOMPARE(commands.action()->isVisible(), teacher);
        // no class any more: the item goes
        commands.setClass({}, {});
        // Clearing the class hides the item at once; there is no server to wait for.
        QVERIFY(!commands.action()->isVisible());
    }

    // A class with more tests than "Зачеты" reads says so in the window's
    // line and on the tab; one within the bound says nothing.
    void testsCutSaid() {
        const QString cut = words::reportTestsCut(classroom::kTestCount);
        {
            ClassSummaryWindow w(teacher(), classtest::kReportPassword);
            QVERIFY(!w.findChild<QLabel*>(QStringLiteral("madeLine"))->text().contains(cut));
            QVERIFY(w.tabs()->tabToolTip(classroom::kTestsTab).isEmpty());
        }
        // One test more than the bound, on top of those already in the class. The run 'cut' marks
        // these rows so that they alone can be deleted.
        QVERIFY(server_
                    .psql(kDb, QStringLiteral(
                                   "INSERT INTO tests (learner, run, seq, started_ms, ended_ms, "
                                   "name, questions, minutes, right_answers, wrong_answers, "
                                   "interrupted) SELECT 'window_anna', 'cut', g, 1000000 + g, "
                                   "1000060 + g, 'Зачет', 10, 0, 5, 5, false FROM "
                                   "generate_series(1, %1) AS g")
                                   .arg(classroom::kTestCount + 1))
                    .ok());
        // A failed check returns from the function early, so the rows are deleted by a destructor;
        // left behind, they would spoil the counts of other tests. Declared before the window, it
        // runs after the window is gone.
        struct Remove {
            const ClassServer& s;
            ~Remove() { s.psql(kDb, QStringLiteral("DELETE FROM tests WHERE run = 'cut'")); }
        } remove{server_};
        ClassSummaryWindow w(teacher(), classtest::kReportPassword);
        QVERIFY(w.status().ok());
        QVERIFY2(w.findChild<QLabel*>(QStringLiteral("madeLine"))->text().endsWith(cut),
                 qPrintable(w.findChild<QLabel*>(QStringLiteral("madeLine"))->text()));
        QCOMPARE(w.tabs()->tabToolTip(classroom::kTestsTab), cut);
        // The table holds exactly the bound, though the server has more tests than that.
        QCOMPARE(w.table(classroom::kTestsTab)->model()->rowCount(), classroom::kTestCount);
    }
};

QTEST_MAIN(TestClassSummaryWindow)
#include "test_class_summary_window.moc"
