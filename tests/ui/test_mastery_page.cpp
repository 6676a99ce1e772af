// "Освоение" in the learner's statistics: the count and its bar, every
// finding with its state, the learning curve with its mark, a double-click
// that starts a drill of that finding's charts; and "Вид → Цель повторения",
// which sets the goal and keeps it only when it is not the usual one.
#include "content/topics.h"
#include "journal/journal.h"
#include "tests/support/window_fixture.h"
#include "ui/journal_keeper.h"
#include "ui/mastery_page.h"
#include "ui/new_charts.h"
#include "ui/retention_menu.h"
#include "ui/statistics_window.h"
#include "ui/theme.h"

#include <QAction>
#include <QChart>
#include <QChartView>
#include <QDateTime>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QSettings>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

namespace {

constexpr qint64 kDay = 24 * 3600000LL;

journal::Answer drawnAnswer(int finding, qint64 timeMs, int seq, bool right, double seconds) {
    journal::Answer a;
    a.timeMs = timeMs;
    a.run = QStringLiteral("past");
    a.seq = seq;
    a.mode = QStringLiteral("new");
    a.finding = finding;
    a.offered = {finding, 5};
    a.rightSlot = 1;
    a.checkedSlot = right ? 1 : 2;
    a.chosen = right ? finding : 5;
    a.right = right;
    a.seconds = seconds;
    a.level = QStringLiteral("normal");
    a.seed = quint64(seq);
    return a;
}

} // namespace

class TestMasteryPage : public QObject {
    Q_OBJECT
  private slots:
    void init() { QFile::remove(ui::Themes::settingsPath()); }
    void cleanup() { QFile::remove(ui::Themes::settingsPath()); }

    void masteryInTheStatistics() {
        WindowFixture f;
        TfMain* w = f.w.get();
        const std::vector<int>& order = content::findingsInGroupOrder();
        const int mastered = order[4], missed = order[7];
        const qint64 now = QDateTime::currentMSecsSinceEpoch();
        std::vector<journal::Answer> past;
        // 25 drawn charts: three fluent Goods on two days for one finding,
        // then 22 more, the first three wrong: 18 of the last 20 first at the 24th
        past.push_back(drawnAnswer(mastered, now - 2 * kDay, 1, true, 8));
        past.push_back(drawnAnswer(mastered, now - 1 * kDay, 2, true, 11));
        past.push_back(drawnAnswer(mastered, now - 1 * kDay + 1000, 3, true, 6));
        for (int i = 0; i < 22; ++i)
            past.push_back(drawnAnswer(i < 3 ? missed : order[10 + i], now - kDay + 10'000 + i,
                                       4 + i, i >= 3, 30));
        QVERIFY(w->session().journal().record(past).ok());

        w->journalKeeper->showStatistics();
        auto* stats = w->findChild<StatisticsWindow*>();
        QVERIFY(stats);
        MasteryPage* page = stats->masteryPage();
        QVERIFY(page);
        QCOMPARE(stats->tabs()->tabText(stats->tabs()->indexOf(page)), QStringLiteral("Освоение"));
        QCOMPARE(page->summary()->text(), QStringLiteral("Освоено 1 из 59"));
        QCOMPARE(page->bar()->maximum(), 59);
        QCOMPARE(page->bar()->value(), 1);
        QTableWidget* t = page->table();
        QCOMPARE(t->rowCount(), 59);
        int seen = 0;
        for (int r = 0; r < t->rowCount(); ++r) {
            const int finding = t->item(r, 0)->data(Qt::UserRole + 1).toInt();
            const QString state = t->item(r, 1)->text();
            seen += t->item(r, 4)->text() != QLatin1String("0");
            if (finding == mastered) {
                QCOMPARE(state, QStringLiteral("освоено"));
                QCOMPARE(t->item(r, 4)->text(), QStringLiteral("3"));
                QCOMPARE(t->item(r, 5)->text(), QStringLiteral("8,0")); // the median of 6, 8, 11
            } else if (finding == missed) {
                QCOMPARE(state, QStringLiteral("забывается")); // a miss a day ago
                QCOMPARE(t->item(r, 5)->text(), QStringLiteral("—"));
            } else if (t->item(r, 4)->text() == QLatin1String("0")) {
                QCOMPARE(state, QStringLiteral("не начато"));
            } else {
                QCOMPARE(state, QStringLiteral("учится")); // right, but slow
            }
        }
        QCOMPARE(seen, 21);
        // sorted by what is remembered now, the unseen first
        t->sortItems(2, Qt::AscendingOrder);
        double last = -2;
        for (int r = 0; r < t->rowCount(); ++r) {
            const double rNow = t->item(r, 2)->data(Qt::UserRole).toDouble();
            QVERIFY(rNow >= last);
            last = rNow;
        }

        // the learning curve, 90 % first reached at the 24th drawn chart
        auto* curve = qobject_cast<QChartView*>(page->curve());
        QVERIFY(curve);
        QCOMPARE(curve->objectName(), QStringLiteral("learningPlot"));
        QCOMPARE(curve->chart()->series().size(), 2);
        QVERIFY(curve->chart()->series().back()->name().contains(QStringLiteral("24")));

        // a double-click starts a drill of that finding's charts at "Уровень"
        w->newCharts->setLevel(chart::Level::Hard);
        int row = -1;
        for (int r = 0; r < t->rowCount(); ++r)
            if (t->item(r, 0)->data(Qt::UserRole + 1).toInt() == missed)
                row = r;
        QVERIFY(row >= 0);
        emit t->cellDoubleClicked(row, 0);
        QVERIFY(w->session().drillRunning());
        QVERIFY(w->session().drawnChart());
        QCOMPARE(w->session().drawnChart()->finding, missed);
        QCOMPARE(w->session().drawnChart()->level, chart::Level::Hard);
    }

    void theGoalIsSetAndKeptOnlyWhenNotTheUsual() {
        {
            WindowFixture f;
            TfMain* w = f.w.get();
            QCOMPARE(w->session().retention(), 0.9);
            QMenu* menu = w->findChild<QMenu*>(QStringLiteral("menuRetention"));
            QVERIFY(menu);
            QCOMPARE(menu->title(), QStringLiteral("Цель повторения"));
            auto* at80 = w->findChild<QAction*>(QStringLiteral("actionRetention_80"));
            QCOMPARE(at80->text(), QStringLiteral("Помнить 80 %"));
            at80->trigger();
            QCOMPARE(w->session().retention(), 0.8);
            QCOMPARE(QSettings(ui::Themes::settingsPath(), QSettings::IniFormat)
                         .value(QStringLiteral("retention"))
                         .toInt(),
                     80);
        }
        {
            WindowFixture f; // the next start keeps the goal
            TfMain* w = f.w.get();
            QCOMPARE(w->session().retention(), 0.8);
            QVERIFY(w->findChild<QAction*>(QStringLiteral("actionRetention_80"))->isChecked());
            w->findChild<QAction*>(QStringLiteral("actionRetention_90"))->trigger();
            QCOMPARE(w->session().retention(), 0.9);
            QVERIFY(!QFile::exists(ui::Themes::settingsPath())); // nothing left to keep
        }
    }
};

QTEST_MAIN(TestMasteryPage)
#include "test_mastery_page.moc"
