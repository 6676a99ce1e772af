// The journal in the window: every answer recorded before its verdict is
// shown; kept on this computer only when the learner asks, continued,
// set aside or deleted as asked; cleared after a confirmation; and the
// statistics window over it.
#include "journal/journal.h"
#include "tests/support/window_fixture.h"
#include "ui/explanation_mode.h"
#include "ui/journal_keeper.h"
#include "ui/statistics_window.h"

#include <QAction>
#include <QChartView>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

class TestJournalKeeper : public QObject {
    Q_OBJECT

    static void removeJournal() {
        const QString path = JournalKeeper::defaultPath();
        for (const char* s : {"", "-wal", "-shm", ".off"})
            QFile::remove(path + QLatin1String(s));
        QDir(QFileInfo(path).dir().filePath(QStringLiteral("backups"))).removeRecursively();
    }

  private slots:
    void initTestCase() {
        QStandardPaths::setTestModeEnabled(true); // and ctest gives the suite a home of its own
    }
    void init() { removeJournal(); }
    void cleanup() { removeJournal(); }

    void answersAreRecordedBeforeTheVerdict() {
        WindowFixture f;
        TfMain* w = f.w.get();
        journal::Journal& j = w->session().journal();
        QList<int> countAtMessage;
        w->setMessageHandler([&](const QString& text) {
            f.messages << text;
            countAtMessage << j.count();
        });
        QVERIFY(!j.onDisk()); // in memory by default
        w->rows->check(w->quiz().CorrectSlot());
        w->bAnswerClick();
        w->bAnswerClick(); // a repeat
        QTest::mouseClick(w->bNumQR, Qt::LeftButton);
        w->bAnswerClick(); // nothing checked
        QCOMPARE(countAtMessage, (QList<int>{1, 2, 3}));
        const std::vector<journal::Answer> all = j.answers();
        QCOMPARE(all[0].question, 1);
        QVERIFY(all[0].right && all[0].first);
        QCOMPARE(all[0].offered, (std::vector<int>{1, 5, 150, 35}));
        QVERIFY(!all[1].first);
        QVERIFY(!all[2].right);
        QCOMPARE(all[2].chosen, -1);
        QCOMPARE(all[2].mode, QStringLiteral("free"));
        w->N5Click(); // "Обнулить" resets the counts only
        QCOMPARE(j.count(), 3);
        QVERIFY(!QFile::exists(JournalKeeper::defaultPath()));
    }

    void answersAfterAnExplanationAreMarked() {
        WindowFixture f;
        TfMain* w = f.w.get();
        w->bAnswerClick();
        w->explanation->open();
        w->bAnswerClick();
        const auto all = w->session().journal().answers();
        QVERIFY(!all[0].afterExplanation);
        QVERIFY(all[1].afterExplanation);
    }

    void keptOnThisComputerAsAsked() {
        const QString path = JournalKeeper::defaultPath();
        int choice = 1; // "Сохранить"
        {
            WindowFixture f;
            JournalKeeper* k = f.w->journalKeeper;
            k->setAsk([&](const QString&, const QStringList&) { return choice; });
            f.w->bAnswerClick();
            k->keepAction()->trigger(); // carried over to the file
            QVERIFY(f.w->session().journal().onDisk());
            QVERIFY(QFile::exists(path));
            f.w->bAnswerClick();
            QCOMPARE(f.w->session().journal().count(), 2);
        }
        {
            WindowFixture f; // the file's presence is the setting: the next start continues it
            JournalKeeper* k = f.w->journalKeeper;
            k->setAsk([&](const QString&, const QStringList&) { return choice; });
            k->openSaved();
            QVERIFY(k->keepAction()->isChecked());
            QCOMPARE(f.w->session().journal().count(), 2);
            // the daily copy, made off the window's thread while answers go on
            f.w->bAnswerClick();
            QCOMPARE(f.w->session().journal().count(), 3);
            QTRY_VERIFY(QFile::exists(QFileInfo(path).dir().filePath(
                QStringLiteral("backups/journal-%1.sqlite")
                    .arg(QDate::currentDate().toString(Qt::ISODate)))));
            k->keepAction()->trigger(); // off: kept aside as .off
            QVERIFY(!f.w->session().journal().onDisk());
            QVERIFY(!QFile::exists(path));
            QVERIFY(QFile::exists(path + QStringLiteral(".off")));
            QCOMPARE(f.w->session().journal().count(), 3); // this run still has them
            f.w->bAnswerClick();
            k->keepAction()->trigger(); // on again: continues from .off, nothing twice
            QVERIFY(f.w->session().journal().onDisk());
            QCOMPARE(f.w->session().journal().count(), 4);
            choice = 0; // "Удалить"
            k->keepAction()->trigger();
            QVERIFY(!QFile::exists(path));
            QVERIFY(!QFile::exists(path + QStringLiteral(".off")));
            QCOMPARE(f.w->session().journal().count(), 4);
        }
    }

    // The disk fails under an answer: counted once, said once, and the
    // journal is no longer kept on this computer.
    void aFailingDiskIsToldOnceAndTheAnswerCounted() {
        WindowFixture f;
        TfMain* w = f.w.get();
        JournalKeeper* k = w->journalKeeper;
        QStringList notices;
        k->setNotify([&](const QString& text) { notices << text; });
        k->keepAction()->trigger();
        QVERIFY(k->keepAction()->isChecked());
        {
            // another program holds the file's write lock past the busy timeout
            QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), "other");
            other.setDatabaseName(JournalKeeper::defaultPath());
            QVERIFY(other.open());
            QVERIFY(QSqlQuery(other).exec(QStringLiteral("BEGIN EXCLUSIVE")));
            w->rows->check(w->quiz().CorrectSlot());
            w->bAnswerClick();
            QSqlQuery(other).exec(QStringLiteral("ROLLBACK"));
            other.close();
        }
        QSqlDatabase::removeDatabase("other");
        QCOMPARE(notices.size(), 1);
        QVERIFY(!k->keepAction()->isChecked());
        QCOMPARE(w->quiz().RightCount(), 1);
        QCOMPARE(w->session().journal().count(), 1);
        w->bAnswerClick();
        QCOMPARE(notices.size(), 1);
        QCOMPARE(w->quiz().RightCount(), 2);
        QCOMPARE(f.messages.size(), 2); // the design's verdicts, nothing more
    }

    // A kept journal is exported off the window's thread, whole.
    void aKeptJournalIsExportedWhole() {
        WindowFixture f;
        JournalKeeper* k = f.w->journalKeeper;
        k->keepAction()->trigger();
        for (int i = 0; i < 3; ++i) {
            QTest::mouseClick(f.w->bNumQR, Qt::LeftButton);
            f.w->bAnswerClick();
        }
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("out.csv"));
        QVERIFY(k->exportWithProgress(path).ok());
        QFile csv(path);
        QVERIFY(csv.open(QIODevice::ReadOnly));
        QCOMPARE(csv.readAll().count("\r\n"), 4); // the header and three answers
    }

    void clearedOnlyAfterAConfirmation() {
        WindowFixture f;
        JournalKeeper* k = f.w->journalKeeper;
        f.w->bAnswerClick();
        k->setAsk([](const QString&, const QStringList&) { return -1; });
        k->clearAction()->trigger();
        QCOMPARE(f.w->session().journal().count(), 1);
        k->setAsk([](const QString&, const QStringList&) { return 0; });
        k->clearAction()->trigger();
        QCOMPARE(f.w->session().journal().count(), 0);
    }

    void statisticsWindow() {
        WindowFixture f;
        TfMain* w = f.w.get();
        for (int i = 0; i < 60; ++i) {
            QTest::mouseClick(w->bNumQR, Qt::LeftButton);
            w->rows->check(i % 3 ? w->quiz().CorrectSlot() : w->quiz().CorrectSlot() % 4 + 1);
            w->bAnswerClick();
        }
        StatisticsWindow s(w->session().journal(), w);
        s.show();
        QCOMPARE(s.findingsTable()->rowCount(), 59); // every finding, asked or not
        QVERIFY(s.findChild<QChartView*>(QStringLiteral("daysPlot")));
        // weakest first: right shares ascend down the table
        double last = -1;
        for (int r = 0; r < s.findingsTable()->rowCount(); ++r) {
            const double share = s.findingsTable()->item(r, 2)->data(Qt::UserRole).toDouble();
            QVERIFY(share >= last);
            last = share;
        }
        QVERIFY(s.confusionsTable()->rowCount() > 0);
        QCOMPARE(s.rowsTable()->rowCount(), 12);
        int missesInRows = 0;
        for (int r = 0; r < 12; ++r)
            missesInRows += s.rowsTable()->item(r, 1)->data(Qt::UserRole).toInt();
        QVERIFY(missesInRows >= 20); // 20 wrong answers, each counted on every key row
    }
};

QTEST_MAIN(TestJournalKeeper)
#include "test_journal_keeper.moc"
