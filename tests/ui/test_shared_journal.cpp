// One journal file shared by the window and quiz-play drivers: on the first
// start of a day the window makes its daily copy while everyone writes, and
// every answer a driver printed and every answer the window recorded is in
// the file at the end. The copy reads the live file only through SQLite, so
// the window keeps SQLite's locks on it and nobody deletes its write-ahead
// log under it. `make stress` runs more rounds under the sanitizers
// (KVORINTA_BACKUP_ROUNDS).
#include "journal/journal.h"
#include "session/journal_words.h"
#include "tests/support/window_fixture.h"
#include "ui/exam_mode.h"
#include "ui/journal_keeper.h"

#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>

#include <algorithm>

#include <memory>
#include <vector>

namespace {

// A driver kept running on the journal, fed commands and read line by line.
class Driver {
  public:
    explicit Driver(const QString& journal) {
        p_.start(QStringLiteral(QUIZ_PLAY), {QStringLiteral("--journal"), journal});
        p_.waitForStarted();
    }
    ~Driver() {
        if (p_.state() != QProcess::NotRunning) {
            p_.kill();
            p_.waitForFinished();
        }
    }
    bool started() { return parse(line()).value("cmd").toString() == QLatin1String("start"); }
    // Answers `n` questions; the number of answer lines it printed.
    int answer(int n) {
        p_.write(QByteArray("random\ncheck 1\nanswer\n").repeated(n));
        int printed = 0;
        for (int i = 0; i < 3 * n; ++i) { // random, check and answer lines
            const QJsonObject o = parse(line());
            if (o.isEmpty() || o.contains("error") || o.contains("notice"))
                return printed; // a lost or refused answer, or the journal gone to memory
            printed += o.value("cmd").toString() == QLatin1String("answer");
        }
        return printed;
    }
    // Ends it with quit, as a learner would; its exit code, -1 when it crashed.
    int quit() {
        p_.write("quit\n");
        p_.closeWriteChannel();
        p_.waitForFinished(30000);
        return p_.exitStatus() == QProcess::NormalExit ? p_.exitCode() : -1;
    }
    QByteArray errors() { return p_.readAllStandardError(); }

  private:
    static QJsonObject parse(const QByteArray& line) {
        return QJsonDocument::fromJson(line).object();
    }
    QByteArray line() {
        while (!p_.canReadLine())
            if (!p_.waitForReadyRead(30000))
                return {};
        return p_.readLine().trimmed();
    }

    QProcess p_;
};

// The rows in the file, read by a connection of the test's own after
// everyone has let go; -1 when it does not check.
int rowsIn(const QString& path) {
    int rows = -1;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), "count");
        db.setDatabaseName(path);
        if (db.open()) {
            QSqlQuery q(db);
            if (q.exec(QStringLiteral("PRAGMA integrity_check")) && q.next() &&
                q.value(0).toString() == QLatin1String("ok") &&
                q.exec(QStringLiteral("SELECT COUNT(*) FROM answers")) && q.next())
                rows = q.value(0).toInt();
        }
    }
    QSqlDatabase::removeDatabase("count");
    return rows;
}

// The rows a query gives in the file, each its columns joined by "|", read
// by a connection of the test's own.
QStringList rowsOf(const QString& path, const QString& sql) {
    QStringList rows;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), "rows");
        db.setDatabaseName(path);
        if (db.open()) {
            QSqlQuery q(db);
            if (!q.exec(sql))
                rows << QStringLiteral("error: ") + sql;
            while (q.next()) {
                QStringList columns;
                for (int i = 0; i < q.record().count(); ++i)
                    columns << q.value(i).toString();
                rows << columns.join(QLatin1Char('|'));
            }
        }
    }
    QSqlDatabase::removeDatabase("rows");
    return rows;
}

// The longest gap between the ticks of a 5 ms timer on this thread: how long
// the window's thread stood still.
class Heartbeat {
  public:
    Heartbeat() {
        beat_.setInterval(5);
        QObject::connect(&beat_, &QTimer::timeout, [this] {
            longest_ = std::max(longest_, clock_.elapsed() - last_);
            last_ = clock_.elapsed();
        });
        clock_.start();
        beat_.start();
    }
    qint64 longestMs() const { return std::max(longest_, clock_.elapsed() - last_); }

  private:
    QElapsedTimer clock_;
    qint64 last_ = 0, longest_ = 0;
    QTimer beat_;
};

// Whether another program holds the file's write lock now.
bool writeLockHeld(const QString& path) {
    bool held = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), "probe");
        db.setDatabaseName(path);
        if (db.open()) {
            QSqlQuery q(db);
            q.exec(QStringLiteral("PRAGMA busy_timeout = 0"));
            held = !q.exec(QStringLiteral("BEGIN IMMEDIATE"));
            q.exec(QStringLiteral("ROLLBACK"));
        }
    }
    QSqlDatabase::removeDatabase("probe");
    return held;
}

// sqlite3 holding the journal's write lock until release().
class Holder {
  public:
    explicit Holder(const QString& path) {
        p_.start(QStringLiteral("sqlite3"), {path});
        p_.waitForStarted();
        p_.write("BEGIN EXCLUSIVE;\n");
    }
    ~Holder() { release(); }
    bool release() {
        if (p_.state() == QProcess::NotRunning)
            return true;
        p_.write("COMMIT;\n.quit\n");
        p_.closeWriteChannel();
        return p_.waitForFinished();
    }

  private:
    QProcess p_;
};

} // namespace

class TestSharedJournal : public QObject {
    Q_OBJECT

    static QString path() { return JournalKeeper::defaultPath(); }
    // The journal file as the window finds it: a driver made it and
    // answered once in it.
    static void makeJournalWithOneAnswer() {
        Driver first(path());
        QVERIFY(first.started());
        QCOMPARE(first.answer(1), 1);
        QCOMPARE(first.quit(), 0);
    }
    static void removeJournal() {
        for (const char* s : {"", "-wal", "-shm", ".off", ".off-wal", ".off-shm"})
            QFile::remove(path() + QLatin1String(s));
        QDir(QFileInfo(path()).dir().filePath(QStringLiteral("backups"))).removeRecursively();
    }

  private slots:
    void initTestCase() {
        QStandardPaths::setTestModeEnabled(true); // and ctest gives the suite a home of its own
        QVERIFY(QDir().mkpath(QFileInfo(path()).absolutePath()));
    }
    void init() { removeJournal(); }
    void cleanup() { removeJournal(); }

    void aWindowAndThreeDriversLoseNothingThroughTheDailyCopy() {
        const int rounds = qEnvironmentVariableIsSet("KVORINTA_BACKUP_ROUNDS")
                               ? qEnvironmentVariableIntValue("KVORINTA_BACKUP_ROUNDS")
                               : 1;
        for (int round = 0; round < rounds; ++round) {
            removeJournal(); // no copy yet: the day's first start
            int printed = 0, recorded = 0;
            {
                Driver first(path()); // makes the file the window continues
                QVERIFY(first.started());
                printed += first.answer(1);
                QCOMPARE(first.quit(), 0);
            }
            std::vector<std::unique_ptr<Driver>> drivers;
            for (int i = 0; i < 3; ++i) {
                drivers.push_back(std::make_unique<Driver>(path()));
                QVERIFY(drivers.back()->started());
                printed += drivers.back()->answer(2);
            }
            {
                WindowFixture f;
                TfMain* w = f.w.get();
                QStringList notices; // what the journal would tell the learner
                w->journalKeeper->setNotify([&](const QString& text) { notices << text; });
                // once the chart is painted it continues the file and starts the daily copy
                QTRY_VERIFY(w->session().journal().onDisk());
                const QString copy = QFileInfo(path()).dir().filePath(
                    QStringLiteral("backups/journal-%1.sqlite")
                        .arg(QDate::currentDate().toString(Qt::ISODate)));
                // the window and the drivers write while the copy is made
                for (const auto& d : drivers) {
                    w->bAnswerClick();
                    ++recorded;
                    printed += d->answer(3);
                }
                QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(copy), 60000);
                for (const auto& d : drivers) {
                    printed += d->answer(5);
                    QVERIFY2(d->quit() == 0, d->errors().right(2000).constData());
                }
                drivers.clear(); // the last to let go tidies the log away if it may
                for (int i = 0; i < 4; ++i) {
                    w->bAnswerClick();
                    ++recorded;
                }
                Driver late(path());
                QVERIFY(late.started());
                printed += late.answer(5);
                QVERIFY2(late.quit() == 0, late.errors().right(2000).constData());
                w->bAnswerClick();
                ++recorded;
                QCOMPARE(notices, QStringList()); // never to memory
                QVERIFY(w->session().journal().onDisk());
            }
            QCOMPARE(printed, 1 + 3 * (2 + 3 + 5) + 5);
            QCOMPARE(rowsIn(path()), printed + recorded);
        }
    }

    // The journal kept aside takes its log along while a driver still writes
    // it: the driver's answers, before and after, are in the file kept
    // aside, even once it is killed, and a driver started at the old name
    // begins a journal of its own, with no log of the old one beside it.
    void aJournalKeptAsideTakesItsLogAlong() {
        WindowFixture f;
        TfMain* w = f.w.get();
        JournalKeeper* k = w->journalKeeper;
        QStringList notices;
        k->setNotify([&](const QString& text) { notices << text; });
        k->setAsk([](const QString&, const QStringList&, int) { return 1; }); // "Сохранить файл"
        k->keepAction()->trigger();
        QTRY_VERIFY(w->session().journal().onDisk());
        w->bAnswerClick();
        int printed = 0;
        {
            Driver writing(path());
            QVERIFY(writing.started());
            printed += writing.answer(5);
            k->keepAction()->trigger(); // off: kept aside
            QVERIFY(!w->session().journal().onDisk());
            QVERIFY(QFile::exists(path() + QStringLiteral(".off")));
            printed += writing.answer(5);
        } // killed, its last answers in the log kept aside
        QCOMPARE(printed, 10);
        {
            Driver fresh(path());
            QVERIFY(fresh.started());
            QCOMPARE(fresh.answer(2), 2);
            QCOMPARE(fresh.quit(), 0);
        }
        QCOMPARE(rowsIn(path()), 2);
        QCOMPARE(rowsIn(path() + QStringLiteral(".off")), 1 + printed);
        QCOMPARE(notices, QStringList());
    }

    // sqlite3 holds the journal's write lock from before the window starts:
    // the window opens the file off its thread, so its event loop keeps
    // turning (a timer's ticks keep coming) and the answers given meanwhile
    // are counted at once and land in the file once the lock goes. (It used
    // to wait 10 s on the window's thread, then keep the journal in memory.)
    void aJournalHeldAtTheStartHoldsUpNothing() {
        makeJournalWithOneAnswer();
        if (QTest::currentTestFailed())
            return;
        QProcess holder;
        holder.start(QStringLiteral("sqlite3"), {path()});
        QVERIFY(holder.waitForStarted());
        holder.write("BEGIN EXCLUSIVE;\n");
        QTRY_VERIFY(writeLockHeld(path()));

        QElapsedTimer clock;
        qint64 last = 0, longest = 0;
        QTimer beat;
        beat.setInterval(5);
        connect(&beat, &QTimer::timeout, this, [&] {
            longest = std::max(longest, clock.elapsed() - last);
            last = clock.elapsed();
        });
        WindowFixture f; // shown; painted, and the journal opened, from the event loop
        clock.start();
        beat.start();
        TfMain* w = f.w.get();
        QStringList notices;
        w->journalKeeper->setNotify([&](const QString& text) { notices << text; });
        QTRY_VERIFY(w->session().openingJournal()); // once the chart is painted
        for (int i = 0; i < 3; ++i) {
            w->bNumQRClick();
            w->rows->check(w->quiz().CorrectSlot());
            w->bAnswerClick();
            QCOMPARE(w->quiz().RightCount(), i + 1); // counted at once
            QTest::qWait(300);
        }
        QVERIFY(w->session().openingJournal()); // still waiting, off the window's thread
        QVERIFY(!w->session().journal().onDisk());
        // the first paint included, on a busy machine: far from the 10 s of old
        QVERIFY2(longest < 2000, qPrintable(QStringLiteral("a stall of %1 ms").arg(longest)));

        holder.write("COMMIT;\n.quit\n");
        holder.closeWriteChannel();
        QVERIFY(holder.waitForFinished());
        QTRY_VERIFY(w->session().journal().onDisk());
        QVERIFY(w->journalKeeper->keepAction()->isChecked());
        QCOMPARE(rowsIn(path()), 1 + 3);
        QCOMPARE(w->session().journal().count(), 1 + 3);
        QCOMPARE(f.messages.size(), 3); // the verdicts, nothing more
        QCOMPARE(notices, QStringList());
    }

    // sqlite3 holds the journal's write lock: the window's answer is shown
    // and counted at once, and written once the lock goes, the journal still
    // kept on this computer. (It used to wait 10 s, then go to memory.)
    void aHeldJournalHoldsUpNoAnswer() {
        makeJournalWithOneAnswer();
        if (QTest::currentTestFailed())
            return;
        WindowFixture f;
        TfMain* w = f.w.get();
        QStringList notices;
        w->journalKeeper->setNotify([&](const QString& text) { notices << text; });
        QTRY_VERIFY(w->session().journal().onDisk()); // once the chart is painted
        QProcess holder;
        holder.start(QStringLiteral("sqlite3"), {path()});
        QVERIFY(holder.waitForStarted());
        holder.write("BEGIN EXCLUSIVE;\n");
        QTRY_VERIFY(writeLockHeld(path()));
        QElapsedTimer clock;
        clock.start();
        w->rows->check(w->quiz().CorrectSlot());
        w->bAnswerClick();
        const qint64 tookMs = clock.elapsed();
        QCOMPARE(w->quiz().RightCount(), 1);
        QCOMPARE(f.messages.size(), 1); // the verdict, nothing more
        QVERIFY2(tookMs < 5000, qPrintable(QStringLiteral("%1 ms").arg(tookMs)));
        QTest::qWait(1000); // retried meanwhile, the lock still held
        holder.write("COMMIT;\n.quit\n");
        holder.closeWriteChannel();
        QVERIFY(holder.waitForFinished());
        QTRY_COMPARE(rowsIn(path()), 2);
        QVERIFY(w->session().journal().onDisk());
        QCOMPARE(notices, QStringList());
    }

    // sqlite3 holds the journal's write lock while tests start and end: the
    // window's thread does not wait for it (a timer's ticks keep coming), the
    // test starts and its result shows at once, and once the lock goes every
    // row lands in the file once, each answer under its own test's row. (A
    // test's row and its result used to wait 10 s, then go to memory.)
    void aHeldJournalHoldsUpNoTest() {
        makeJournalWithOneAnswer();
        if (QTest::currentTestFailed())
            return;
        WindowFixture f;
        TfMain* w = f.w.get();
        QStringList notices;
        w->journalKeeper->setNotify([&](const QString& text) { notices << text; });
        QTRY_VERIFY(w->session().journal().onDisk()); // once the chart is painted
        Holder holder(path());
        QTRY_VERIFY(writeLockHeld(path()));
        const Heartbeat beat;
        // the event loop runs between the learner's steps, as between key
        // presses, so the heartbeat measures each step's own stall
        const auto turn = [] { QTest::qWait(10); };

        w->exam->start(3, 0, QStringLiteral("Анна"));
        turn();
        QVERIFY(w->exam->running());
        for (int i = 0; i < 3; ++i) {
            w->rows->check(w->quiz().CorrectSlot());
            w->bAnswerClick();
            turn();
        }
        QVERIFY(!w->exam->running());
        QVERIFY(w->exam->resultWindow() && w->exam->resultWindow()->isVisible());
        w->exam->start(2, 0, QStringLiteral("Борис"));
        turn();
        w->rows->check(w->quiz().CorrectSlot());
        w->bAnswerClick();
        turn();
        w->exam->stop(true);
        turn();
        QVERIFY(w->exam->lastResult()->interrupted);
        w->bNumQRClick(); // and one answer outside a test
        turn();
        w->rows->check(w->quiz().CorrectSlot());
        w->bAnswerClick();
        QTest::qWait(600); // retried meanwhile, the lock still held
        QVERIFY2(beat.longestMs() < 1000,
                 qPrintable(QStringLiteral("a stall of %1 ms").arg(beat.longestMs())));
        QVERIFY(w->session().unwritten() > 0);

        QVERIFY(holder.release());
        QTRY_COMPARE(w->session().unwritten(), 0);
        QCOMPARE(
            rowsOf(path(), QStringLiteral("SELECT name, questions, right, wrong, "
                                          "interrupted, ended_ms IS NOT NULL FROM tests "
                                          "ORDER BY id")),
            QStringList({QStringLiteral("Анна|3|3|0|0|1"), QStringLiteral("Борис|2|1|1|1|1")}));
        QCOMPARE(rowsOf(path(), QStringLiteral("SELECT a.mode, COALESCE(t.name, '-'), COUNT(*) "
                                               "FROM answers a LEFT JOIN tests t ON t.id = "
                                               "a.test_id GROUP BY a.mode, t.id ORDER BY "
                                               "a.mode, t.id")),
                 QStringList({QStringLiteral("free|-|2"), QStringLiteral("test|Анна|3"),
                              QStringLiteral("test|Борис|1")}));
        QCOMPARE(rowsIn(path()), 1 + 3 + 1 + 1);
        QVERIFY(w->session().journal().onDisk());
        QCOMPARE(notices, QStringList());
    }

    // sqlite3 holds the lock when the learner clears the journal: the window
    // does not wait for it, says plainly that nothing was cleared, and the
    // answer given next lands once the lock goes; then a clear clears, and an
    // answer given after it, while the lock is held again, is kept.
    void aHeldJournalIsNotClearedAndSaysSo() {
        makeJournalWithOneAnswer();
        if (QTest::currentTestFailed())
            return;
        WindowFixture f;
        TfMain* w = f.w.get();
        JournalKeeper* k = w->journalKeeper;
        QStringList notices;
        k->setNotify([&](const QString& text) { notices << text; });
        k->setAsk([](const QString&, const QStringList&, int) { return 0; }); // "Очистить"
        QTRY_VERIFY(w->session().journal().onDisk());
        w->bAnswerClick();
        {
            Holder holder(path());
            QTRY_VERIFY(writeLockHeld(path()));
            const Heartbeat beat;
            k->clearAction()->trigger();
            w->bAnswerClick(); // kept, and written once the lock goes
            QTest::qWait(300);
            QVERIFY2(beat.longestMs() < 1000,
                     qPrintable(QStringLiteral("a stall of %1 ms").arg(beat.longestMs())));
            QCOMPARE(notices,
                     QStringList(words::notCleared({journal::Failure::Locked, {}}, path())));
            QCOMPARE(rowsIn(path()), 2); // nothing cleared
        }
        QTRY_COMPARE(rowsIn(path()), 3);
        k->clearAction()->trigger();
        QCOMPARE(rowsIn(path()), 0);
        QCOMPARE(w->session().journal().count(), 0);
        {
            Holder holder(path());
            QTRY_VERIFY(writeLockHeld(path()));
            w->bAnswerClick(); // after the clear: kept
            QCOMPARE(w->session().unwritten(), 1);
        }
        QTRY_COMPARE(rowsIn(path()), 1);
        QCOMPARE(notices.size(), 1);
        QVERIFY(w->session().journal().onDisk());
    }

    // The same while the journal file, held from before the start, is still
    // being opened: nothing is cleared, in the file or in memory, and it says
    // so; the file opens once the lock goes, with everything in it.
    void aJournalStillOpeningIsNotCleared() {
        makeJournalWithOneAnswer();
        if (QTest::currentTestFailed())
            return;
        Holder holder(path());
        QTRY_VERIFY(writeLockHeld(path()));
        WindowFixture f;
        TfMain* w = f.w.get();
        JournalKeeper* k = w->journalKeeper;
        QStringList notices;
        k->setNotify([&](const QString& text) { notices << text; });
        k->setAsk([](const QString&, const QStringList&, int) { return 0; });
        QTRY_VERIFY(w->session().openingJournal());
        w->bAnswerClick();
        const Heartbeat beat;
        k->clearAction()->trigger();
        QTest::qWait(100);
        QVERIFY2(beat.longestMs() < 1000,
                 qPrintable(QStringLiteral("a stall of %1 ms").arg(beat.longestMs())));
        QCOMPARE(notices, QStringList(words::notClearedWhileOpening()));
        QCOMPARE(w->session().journal().count(), 1);
        QVERIFY(holder.release());
        QTRY_VERIFY(w->session().journal().onDisk());
        QCOMPARE(rowsIn(path()), 2);
    }
};

QTEST_MAIN(TestSharedJournal)
#include "test_shared_journal.moc"
