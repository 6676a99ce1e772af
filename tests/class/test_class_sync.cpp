// The sync engine against a real PostgreSQL: 10,000 answers sent once and
// once only, even when sent again; the server stopped and started in the
// middle of a run with answers still coming; each error reported as its
// kind with the journal left as it was; TLS with verify-full, trusted by
// the right CA file and refused with a wrong one; and a class of version 3
// taking answers without hints or figures until init upgrades it in place.
#include "class/class_sync.h"
#include "class/outbox.h"
#include "class/schema_version.h"
#include "class/sync_worker.h"
#include "journal/journal.h"
#include "tests/support/class_answers.h"
#include "tests/support/class_server.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

#include <unistd.h>

using classroom::ClassSync;
using classroom::SyncError;
using classroom::SyncState;
using classtest::ClassServer;

// Lets SyncError be a column of the table in errorsLeaveTheJournalAlone_data, since QTest keeps
// fetched values through Qt's meta-type system.
Q_DECLARE_METATYPE(SyncError)

namespace {

// Nearly every role is added with this password, so a row that expects a refused login has to pass
// some other string.
const QString kPassword = QStringLiteral("sync-pass");
// quotes, a backslash and what looks like a placeholder travel as they are
const QString kTestName = QStringLiteral("Анна 'О\"Ш' \\ %1 :rows");

// A journal file of answers 1..n of `run`, kept open for more; with a
// finished test started at `testStartedMs`, the first ten answers in it.
std::unique_ptr<journal::Journal> journalFile(const QString& path, const QString& run, int n,
                                              qint64 testStartedMs = 0) {
    // Returns null when the file cannot be used or the test lost its id on the way there, so each
    // caller checks the pointer before going on.
    auto j = std::make_unique<journal::Journal>(); // filled in memory, then moved to disk at once
    // The end ten minutes after the start, the 10 questions in 20 minutes and the 8 right and 2
    // wrong are fixed figures, not counted from the answers. sendsEveryAnswerOnce expects exactly
    // these on the server.
    auto test = [&] {
        const qint64 id = j->startTest(testStartedMs, kTestName, 10, 20).value;
        j->finishTest(id, testStartedMs + 600000, 8, 2, false);
        return id;
    };
    // A start of 0 means no test. The id is then 0 as well, and the loop below leaves every answer
    // outside a test.
    const qint64 id = testStartedMs ? test() : 0;
    for (int seq = 1; seq <= n; ++seq) {
        journal::Answer a = classtest::classAnswer(run, seq);
        if (id && seq <= 10)
            a.testId = id;
        j->record(a);
    }
    // Test ids may be given anew when the journal moves into a file, so the result maps old ids to
    // new. In an empty file the first test must keep its id.
    const journal::Opened opened = j->useFile(path);
    if (!opened.status)
        return nullptr;
    // the test comes along with its answers, the first one in the file too
    if (testStartedMs && opened.testIds.at(id) != id)
        return nullptr;
    // The journal stays open on the file, so a test can record more answers through it while the
    // engine reads the same file by its path.
    return j;
}

// An answer as the server shows it below, "|" between the fields, NULL as nothing.
QString asServerRow(const journal::Answer& a, qint64 testStartedMs) {
    // The fields and their order must match kServerRows one for one, because the two sides are
    // compared as whole strings.
    QStringList offered;
    for (int f : a.offered)
        offered << QString::number(f);
    auto flag = [](bool b) { return b ? QStringLiteral("t") : QStringLiteral("f"); };
    // Level and seed go together: an answer without a level shows both as empty, whatever its seed
    // holds.
    const bool drawn = !a.level.isEmpty();
    // Optional numbers have their own sign for "none": a checkedSlot of 0 becomes an empty field,
    // while a chosen of 0 is a real choice and stays "0"; only a negative chosen becomes empty.
    return QStringList{a.run,
                       QString::number(a.seq),
                       QString::number(a.timeMs),
                       a.mode,
                       QString::number(a.question),
                       offered.join(QLatin1Char(',')),
                       QString::number(a.rightSlot),
                       a.checkedSlot ? QString::number(a.checkedSlot) : QString(),
                       QString::number(a.finding),
                       a.chosen >= 0 ? QString::number(a.chosen) : QString(),
                       flag(a.right),
                       QString::number(a.seconds),
                       flag(a.first),
                       flag(a.afterExplanation),
                       testStartedMs ? QString::number(testStartedMs) : QString(),
                       a.level,
                       drawn ? QString::number(qint64(a.seed)) : QString()}
        .join(QLatin1Char('|'));
}

// concat_ws leaves out NULL arguments together with their separator, which would shift the later
// fields, so each nullable column is coalesced to ''. The booleans are passed without a cast to
// print as t and f; cast to text they would read true and false. Ordering by run and seq gives one
// run's answers in the order they were recorded.
const char* const kServerRows =
    "SELECT concat_ws('|', run, seq, time_ms, mode, question, array_to_string(offered, ','), "
    "right_slot, coalesce(checked_slot::text, ''), finding, coalesce(chosen::text, ''), verdict, "
    "seconds, first, after_explanation, coalesce(test_started_ms::text, ''), coalesce(level, ''), "
    "coalesce(seed::text, '')) FROM answers WHERE learner = '%1' ORDER BY run, seq";

// Forgets every mark in the journal file, as if they had been lost.
void forgetMarks(const QString& path) {
    {
        // The connection has a name of its own, and the inner block destroys both the handle and
        // the query before removeDatabase, which otherwise warns that the connection is still in
        // use.
        QSqlDatabase db =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("forget"));
        db.setDatabaseName(path);
        QVERIFY(db.open());
        QSqlQuery q(db);
        // Both tables have to be emptied: the first makes the answers count as unsent, the second
        // the finished tests.
        QVERIFY(q.exec(QStringLiteral("DELETE FROM class_outbox")));
        QVERIFY(q.exec(QStringLiteral("DELETE FROM class_outbox_sent_tests")));
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("forget"));
}

// Runs `sql` on the journal file at `path`, as another program might.
void journalSql(const QString& path, const QString& sql) {
    {
        // Same pattern as in forgetMarks: a separate named connection, with its handle and query
        // gone before the name is removed.
        QSqlDatabase db =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("by-hand"));
        db.setDatabaseName(path);
        QVERIFY(db.open());
        QSqlQuery q(db);
        // Shows SQLite's own error text on failure, since the statement comes from the caller.
        QVERIFY2(q.exec(sql), qPrintable(q.lastError().text()));
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("by-hand"));
}

// A finished test in `j` with `answers` answers of `run` from `seq` on.
void takeTest(journal::Journal& j, qint64 startedMs, const QString& name, const QString& run,
              int seq, int answers) {
    // The test is planned for exactly as many questions as it gets answers, and finishes a minute
    // after its start with all of them counted right.
    const qint64 id = j.startTest(startedMs, name, answers, 0).value;
    for (int k = 0; k < answers; ++k) {
        // Numbers run on from `seq`: seq 31 with 2 answers records 31 and 32, so the next test of
        // the same run has to begin at 33.
        journal::Answer a = classtest::classAnswer(run, seq + k);
        a.testId = id;
        a.mode = QStringLiteral("test");
        j.record(a);
    }
    j.finishTest(id, startedMs + 60000, answers, 0, false);
}

// Gives the exit code only after a normal exit. A program that did not start, crashed or ran
// longer than a minute gives -1, so comparing with 0 catches all of these.
int runProgram(const QString& program, const QStringList& args) {
    QProcess p;
    // The program's error output goes straight to the test's own, so the reason for a failure can
    // be read in the log.
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.start(program, args);
    if (!p.waitForFinished(60000))
        return -1;
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

} // namespace

// QTest runs the private slots in the order they are declared, against one server that keeps its
// rows between them. Most tests write to the same class "sync", so each takes its own journal file
// and run name and mostly its own login, and the checks filter by learner or run. A new test has
// to do the same, or it will change the counts of the others.
class TestClassSync : public QObject {
    Q_OBJECT

    ClassServer server_ = classtest::fixtureServer();
    // Holds the journals and certificates of all tests and is deleted with its contents when the
    // test object goes.
    QTemporaryDir dir_;

    // The host is a folder, which makes libpq connect through the Unix socket in it. The three
    // values are put in by one arg() call, so a "%" sequence inside one of them is not replaced by
    // the next.
    QString conninfo(const QString& db, const QString& user) const {
        return QStringLiteral("host='%1' dbname=%2 user=%3").arg(server_.dir(), db, user);
    }
    // Checks read the tables through psql rather than through the engine, so a wrong count in the
    // engine's state cannot hide a wrong table.
    QString count(const QString& db, const QString& sql) const {
        return server_.psql(db, sql).out.trimmed();
    }

  private slots:
    // QTest calls this once before the other slots, and runs none of them if it fails.
    void initTestCase() {
        // the engine finds nothing of the machine's own: no PG* variables, no password file
        for (const char* name : {"PGPASSWORD", "PGHOST", "PGUSER", "PGDATABASE", "PGSERVICE",
                                 "PGPASSFILE", "PGSSLMODE"})
            qunsetenv(name);
        QVERIFY(dir_.isValid());
        // One plain query first, so that a missing server is reported by this message and not as a
        // string of failures further on.
        QVERIFY2(server_.psql(QStringLiteral("postgres"), QStringLiteral("SELECT 1")).ok(),
                 "the fixture's server is not running");
        QVERIFY(server_.freshClass(QStringLiteral("sync")));
        // PostgreSQL roles belong to the whole server, not to one database. That is how sync_vera
        // can log in to sync_newer, sync_older and sync_plain below without being added there.
        for (const char* name : {"sync_anna", "sync_boris", "sync_vera", "sync_gone"})
            QVERIFY(server_.addRole(QStringLiteral("sync"), QString::fromLatin1(name), kPassword));
        // This login is added and then removed again, so that the "login taken away" row has one
        // the class once knew.
        QVERIFY(server_
                    .admin(QStringLiteral("sync"),
                           {QStringLiteral("remove"), QStringLiteral("sync_gone")})
                    .ok());
        // classes the program cannot write to, reached by the same learner
        QVERIFY(server_.freshClass(QStringLiteral("sync_newer")));
        // Both columns go one above the program's version; the single arg() call fills both places
        // of %1. This is the class expected to give SchemaNewer.
        QVERIFY(server_
                    .psql(QStringLiteral("sync_newer"),
                          QStringLiteral("UPDATE class_meta SET version = %1, compatible = %1")
                              .arg(classroom::kSchemaVersion + 1))
                    .ok());
        QVERIFY(server_.freshClass(QStringLiteral("sync_older")));
        // One below the oldest version the program accepts, which is the nearest value that must
        // still be refused.
        QVERIFY(server_
                    .psql(QStringLiteral("sync_older"),
                          QStringLiteral("UPDATE class_meta SET version = %1")
                              .arg(classroom::kSchemaCompatible - 1))
                    .ok());
        // A database with no class in it at all, which the engine is expected to report as
        // SchemaOlder too.
        QVERIFY(server_.freshDatabase(QStringLiteral("sync_plain")));
    }

    // A class made before hints and figures: the answers go, the figures
    // wait without counting as waiting; `init` upgrades it in place with its
    // rows, and then the figures follow and new answers carry their hints.
    void versionThreeClassUpgradedInPlace() {
        const QString db = QStringLiteral("sync_three");
        // The role itself exists already from initTestCase, so addRole also has to succeed for a
        // name the server knows.
        QVERIFY(server_.freshClass(db));
        QVERIFY(server_.addRole(db, QStringLiteral("sync_anna"), kPassword));
        // The old class is made by taking away from a new one: no figures table, no hints column,
        // and 3 as its version. It holds no answers yet, so nothing is lost by it.
        QVERIFY(server_
                    .psql(db, QStringLiteral("DROP TABLE figures; ALTER TABLE answers DROP COLUMN "
                                             "hints; UPDATE class_meta SET version = 3"))
                    .ok());
        const QString path = dir_.filePath(QStringLiteral("three.sqlite"));
        // Answers take seq 1 to 5 here, the figure below takes 6 and the hinted answer later 7,
        // all in one run.
        const auto j = journalFile(path, QStringLiteral("r-three"), 5);
        QVERIFY(j);
        journal::FigureCheck figure;
        figure.run = QStringLiteral("r-three");
        figure.seq = 6;
        figure.mode = QStringLiteral("free");
        figure.question = 4;
        figure.finding = 3;
        figure.field = QStringLiteral("yang");
        figure.typed = 101.5;
        figure.value = 101.5;
        figure.right = true;
        QVERIFY(j->record(figure).ok());
        ClassSync sync;
        sync.start(conninfo(db, QStringLiteral("sync_anna")), kPassword, path);
        QTRY_VERIFY_WITH_TIMEOUT(sync.state().sentAnswers == 5, 20000);
        QCOMPARE(sync.state().error, SyncError::None);
        // One figure is in the journal and unsent, yet the count has to be 0: this class has no
        // table to take it, and counting it would show the learner something waiting for good.
        QTRY_COMPARE_WITH_TIMEOUT(sync.state().pendingFigures, 0, 20000);
        QCOMPARE(sync.state().pending(), 0);

        // init runs on the class while the engine is still connected, and must keep the five
        // answers already there.
        QVERIFY(server_.admin(db, {QStringLiteral("init")}).ok());
        // class_meta has a single row, so joining it with the answers gives one group: the version
        // and the 5 rows kept by the upgrade.
        QCOMPARE(count(db, QStringLiteral("SELECT version || ' ' || count(*) FROM class_meta, "
                                          "answers GROUP BY version")),
                 QStringLiteral("%1 5").arg(classroom::kSchemaVersion));
        // the version is learnt at a login: the next start's
        sync.start(conninfo(db, QStringLiteral("sync_anna")), kPassword, path);
        journal::Answer hinted = classtest::classAnswer(QStringLiteral("r-three"), 7);
        hinted.hints = 2;
        QVERIFY(j->record(hinted).ok());
        // Tells the engine that the journal has grown, so that it looks for the new answer without
        // waiting for another occasion.
        sync.nudge();
        // The five from before the upgrade and the hinted one. The figure has a table and a place
        // in the sum of its own.
        QTRY_COMPARE_WITH_TIMEOUT(count(db, QStringLiteral("SELECT count(*) FROM answers")),
                                  QStringLiteral("6"), 20000);
        QTRY_COMPARE_WITH_TIMEOUT(count(db, QStringLiteral("SELECT count(*) FROM figures")),
                                  QStringLiteral("1"), 20000);
        // The five answers sent before the upgrade have NULL for hints, shown as "-"; only seq 7
        // carries its 2.
        QCOMPARE(count(db, QStringLiteral("SELECT string_agg(coalesce(hints::text, '-'), ' ' "
                                          "ORDER BY seq) FROM answers")),
                 QStringLiteral("- - - - - 2"));
        QCOMPARE(count(db, QStringLiteral("SELECT field || ' ' || typed FROM figures")),
                 QStringLiteral("yang 101.5"));
        QVERIFY(sync.finish());
    }

    void sendsEveryAnswerOnce() {
        const QString path = dir_.filePath(QStringLiteral("once.sqlite"));
        const qint64 testStart = 1765700000000 - 60000;
        // A start other than 0 makes journalFile add the finished test and put answers 1 to 10 in
        // it.
        const auto j = journalFile(path, QStringLiteral("r-once"), 10000, testStart);
        QVERIFY(j);
        // a test still running is not sent
        j->startTest(1765800000000, QStringLiteral("Анна"), 10, 0);
        QStringList expected;
        // Built from the journal before anything is sent. Only the first ten answers show a test
        // start; the rest have that field empty.
        for (const journal::Answer& a : j->answers())
            expected << asServerRow(a, a.seq <= 10 ? testStart : 0);
        const QString rows = QString::fromLatin1(kServerRows).arg(QStringLiteral("sync_anna"));

        // Each round makes a new engine, whose counters begin at zero. A sentAnswers of 10000 in
        // the second round therefore shows that everything really was sent again, while the table
        // must not grow.
        for (int round = 1; round <= 2; ++round) {
            ClassSync sync;
            sync.start(conninfo(QStringLiteral("sync"), QStringLiteral("sync_anna")), kPassword,
                       path);
            // Both conditions are needed: the answers may all be sent while the finished test is
            // still waiting.
            QTRY_VERIFY_WITH_TIMEOUT(
                sync.state().sentAnswers == 10000 && sync.state().pending() == 0, 120000);
            // The journal has two tests, but the one still running must not be counted as sent.
            QCOMPARE(sync.state().sentTests, 1);
            QCOMPARE(sync.state().error, SyncError::None);
            QVERIFY(sync.finish());
            // every answer once, field for field, however often it was sent
            const QStringList onServer = server_.psql(QStringLiteral("sync"), rows)
                                             .out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
            // The size is compared first, so that a missing or doubled row shows as a number
            // before the lists are compared.
            QCOMPARE(onServer.size(), 10000);
            QCOMPARE(onServer, expected);
            // For this start the row begins "1765699940000|1765700540000|". The name is appended
            // after the arg() calls, because it contains "%1" itself and an arg() run over it
            // would replace that.
            QCOMPARE(count(QStringLiteral("sync"),
                           QStringLiteral("SELECT concat_ws('|', started_ms, ended_ms, name, "
                                          "questions, minutes, right_answers, wrong_answers, "
                                          "interrupted) FROM tests WHERE learner = 'sync_anna'")),
                     QStringLiteral("%1|%2|").arg(testStart).arg(testStart + 600000) + kTestName +
                         QStringLiteral("|10|20|8|2|f"));
            // the marks lost: the second round sends it all again, to no effect
            forgetMarks(path);
        }
    }

    void survivesTheServerStoppedAndStarted() {
        const QString path = dir_.filePath(QStringLiteral("restart.sqlite"));
        const auto j = journalFile(path, QStringLiteral("r-restart"), 10000);
        QVERIFY(j);
        // The number of the last answer recorded. record() raises it first, so the next one is
        // 10001 and the run has no gaps.
        int seq = 10000;
        auto record = [&] {
            j->record(classtest::classAnswer(QStringLiteral("r-restart"), ++seq));
        };

        ClassSync sync;
        QSignalSpy states(&sync, &ClassSync::stateChanged);
        QTimer answering; // a learner answering all along
        // The timer fires only while an event loop runs, as it does inside the QTRY macros and
        // qWait, so the answers arrive during those waits.
        connect(&answering, &QTimer::timeout, this, [&] {
            record();
            sync.nudge();
        });
        sync.start(conninfo(QStringLiteral("sync"), QStringLiteral("sync_boris")), kPassword, path);
        answering.start(20);
        // Waits only for the first answers to arrive, not for all 10,000, so that the server goes
        // down with most of the run possibly still unsent.
        QTRY_VERIFY_WITH_TIMEOUT(sync.state().sentAnswers > 0, 60000);

        QVERIFY(server_.stop());
        struct StartAgain { // whatever fails below, the other tests find the server running
            const ClassServer& s;
            ~StartAgain() { s.start(); }
        } startAgain{server_};
        // The engine has to notice the lost server by itself; nothing but the ordinary nudges
        // tells it.
        QTRY_COMPARE_WITH_TIMEOUT(sync.state().error, SyncError::Unreachable, 20000);
        // answers go on being counted while nothing can be sent
        answering.stop();
        QTest::qWait(classroom::SyncWorker::kLookMs + 200); // the last nudge followed up
        // Can only be read once the timer has stopped and the last look is over, or answers still
        // being counted would upset the exact sum below.
        const int pendingBefore = sync.state().pendingAnswers;
        QVERIFY(pendingBefore > 0);
        for (int i = 0; i < 50; ++i)
            record();
        sync.nudge();
        // Must be exactly 50 more: 9,000 waiting before would have to become 9,050. This shows
        // that counting reads the journal and needs no server.
        QTRY_COMPARE_WITH_TIMEOUT(sync.state().pendingAnswers, pendingBefore + 50, 5000);
        // Answers start coming again before the server does, so the engine has to reconnect while
        // the journal is growing.
        answering.start(20);
        QVERIFY(server_.start());

        QTest::qWait(2000);
        answering.stop();
        // Covers answers recorded since the last nudge was followed up; after this the journal
        // stays as it is and pending() can reach 0.
        sync.nudge();
        QTRY_VERIFY_WITH_TIMEOUT(sync.state().pending() == 0, 120000);
        QCOMPARE(sync.state().error, SyncError::None);
        QVERIFY(sync.finish());

        // nothing lost, nothing twice: exactly the journal's answers
        QVERIFY(seq > 10050);
        // The four values are the rows, the distinct seqs, the lowest and the highest. With seq at
        // 10200 the result must be "10200 10200 1 10200": equal counts rule out doubles, and the
        // bounds from 1 to seq then rule out gaps.
        QCOMPARE(count(QStringLiteral("sync"),
                       QStringLiteral("SELECT count(*) || ' ' || count(DISTINCT seq) || ' ' || "
                                      "min(seq) || ' ' || max(seq) FROM answers WHERE learner = "
                                      "'sync_boris'")),
                 QStringLiteral("%1 %1 1 %1").arg(seq));
    }

    void lastAttemptOnQuit() {
        const QString path = dir_.filePath(QStringLiteral("quit.sqlite"));
        // No answers yet: the file only has to exist, so that the first attempt logs in and finds
        // nothing to send.
        const auto j = journalFile(path, QStringLiteral("r-quit"), 0);
        QVERIFY(j);
        ClassSync sync;
        QSignalSpy attempts(&sync, &ClassSync::attemptFinished);
        sync.start(conninfo(QStringLiteral("sync"), QStringLiteral("sync_vera")), kPassword, path);
        // The login is over before the answers are recorded, so the two seconds given to finish()
        // are spent on sending.
        QTRY_VERIFY_WITH_TIMEOUT(attempts.count() >= 1, 20000);
        QCOMPARE(sync.state().error, SyncError::None);
        // answered and quit at once, with no word to the engine in between
        for (int seq = 1; seq <= 100; ++seq)
            j->record(classtest::classAnswer(QStringLiteral("r-quit"), seq));
        // finish() has to look in the journal once more itself, as no nudge() told it about the
        // hundred answers.
        QVERIFY(sync.finish(2000));
        QCOMPARE(count(QStringLiteral("sync"), QStringLiteral("SELECT count(*) FROM answers WHERE "
                                                              "run = 'r-quit'")),
                 QStringLiteral("100"));
    }

    void passwordTakenAsGiven() {
        // Quotes, a backslash, spaces and a semicolon all have a meaning in connection strings or
        // in SQL. The password passes through addRole as well as the engine, and the login works
        // only if both keep it unchanged.
        const QString password = QStringLiteral("it's a \\ \"pass\"; word");
        QVERIFY(server_.addRole(QStringLiteral("sync"), QStringLiteral("sync_quote"), password));
        const QString path = dir_.filePath(QStringLiteral("quote.sqlite"));
        const auto j = journalFile(path, QStringLiteral("r-quote"), 5);
        QVERIFY(j);
        ClassSync sync;
        sync.start(conninfo(QStringLiteral("sync"), QStringLiteral("sync_quote")), password, path);
        QTRY_VERIFY_WITH_TIMEOUT(sync.state().sentAnswers == 5, 20000);
        QVERIFY(sync.finish());
    }

    // Each row names a database, a login and a password, and the one kind of error they must lead
    // to.
    void errorsLeaveTheJournalAlone_data() {
        QTest::addColumn<QString>("db");
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("password");
        QTest::addColumn<SyncError>("kind");
        QTest::newRow("wrong password") << "sync"
                                        << "sync_vera"
                                        << "wrong" << SyncError::WrongPassword;
        // An empty password must count as a wrong one, not as an error of some other kind.
        QTest::newRow("no password") << "sync"
                                     << "sync_vera"
                                     << "" << SyncError::WrongPassword;
        // The password is the one the role was added with, so the removal is the only reason left
        // for the refusal.
        QTest::newRow("login taken away") << "sync"
                                          << "sync_gone" << kPassword << SyncError::LoginRevoked;
        QTest::newRow("class newer than the program")
            << "sync_newer"
            << "sync_vera" << kPassword << SyncError::SchemaNewer;
        QTest::newRow("class older than the program")
            << "sync_older"
            << "sync_vera" << kPassword << SyncError::SchemaOlder;
        // The login succeeds here, and the error comes from finding no class.
        QTest::newRow("database without a class")
            << "sync_plain"
            << "sync_vera" << kPassword << SyncError::SchemaOlder;
    }
    void errorsLeaveTheJournalAlone() {
        QFETCH(QString, db);
        QFETCH(QString, user);
        QFETCH(QString, password);
        QFETCH(SyncError, kind);
        // The row's name is part of the file name, so every row starts with a new journal of its
        // own.
        const QString path =
            dir_.filePath(QStringLiteral("error-%1.sqlite").arg(QTest::currentDataTag()));
        const auto j = journalFile(path, QStringLiteral("r-error"), 50);
        QVERIFY(j);
        const std::vector<journal::Answer> before = j->answers();
        // sync_plain has no answers table, and counting its rows would be an SQL error. pg_class
        // is asked first, and an empty string then means that there is nothing to compare at the
        // end.
        const QString serverBefore =
            count(db, QStringLiteral("SELECT count(*) FROM pg_class WHERE relname = 'answers'")) ==
                    QLatin1String("1")
                ? count(db, QStringLiteral("SELECT count(*) FROM answers"))
                : QString();

        ClassSync sync;
        QSignalSpy attempts(&sync, &ClassSync::attemptFinished);
        sync.start(conninfo(db, user), password, path);
        QTRY_VERIFY_WITH_TIMEOUT(attempts.count() >= 1, 20000);
        QCOMPARE(sync.state().error, kind);
        QVERIFY(!sync.state().detail.isEmpty());
        QCOMPARE(sync.state().sent(), 0);
        // The count comes from the journal alone, so it must be right even when the login or the
        // class was refused.
        QCOMPARE(sync.state().pendingAnswers, 50);
        // Only kinds that wait for the learner are held to this. The 1500 ms are longer than the
        // one-second pause after which unreachableIsTriedAgain sees a new attempt, so a retry
        // would show here.
        if (classroom::needsTheLearner(kind)) {
            // no retries by itself: only new settings or syncNow() try again
            QTest::qWait(1500);
            QCOMPARE(attempts.count(), 1);
            // An explicit request must make one more attempt, and with nothing changed it has to
            // end in the same error.
            sync.syncNow();
            QTRY_COMPARE_WITH_TIMEOUT(attempts.count(), 2, 20000);
            QCOMPARE(sync.state().error, kind);
        }
        // finish() returns true although 50 answers are still unsent, so here its result does not
        // say that everything arrived.
        QVERIFY(sync.finish());
        const std::vector<journal::Answer> after = j->answers();
        QCOMPARE(after.size(), before.size());
        // This journal has no test, so 0 is passed as the start on both sides.
        for (size_t i = 0; i < after.size(); ++i)
            QCOMPARE(asServerRow(after[i], 0), asServerRow(before[i], 0));
        if (!serverBefore.isEmpty())
            QCOMPARE(count(db, QStringLiteral("SELECT count(*) FROM answers")), serverBefore);
    }

    void unreachableIsTriedAgain() {
        const QString path = dir_.filePath(QStringLiteral("nowhere.sqlite"));
        const auto j = journalFile(path, QStringLiteral("r-nowhere"), 5);
        QVERIFY(j);
        ClassSync sync;
        QSignalSpy attempts(&sync, &ClassSync::attemptFinished);
        // The folder does not exist, so libpq finds no socket in it and fails quickly, without a
        // network timeout.
        sync.start(QStringLiteral("host='%1' dbname=sync user=sync_vera")
                       .arg(dir_.filePath(QStringLiteral("no-server"))),
                   kPassword, path);
        QTRY_VERIFY_WITH_TIMEOUT(attempts.count() >= 1, 20000);
        QCOMPARE(sync.state().error, SyncError::Unreachable);
        // after a pause of a second, once more by itself
        QTRY_VERIFY_WITH_TIMEOUT(attempts.count() >= 2, 5000);
        // Two failed attempts must leave the count as it was: the same five answers, neither lost
        // nor counted twice.
        QCOMPARE(sync.state().pendingAnswers, 5);
        QVERIFY(sync.finish());
    }

    void tlsVerifiedByTheRightCa() {
        const QString tlsDir = QStringLiteral(TLS_SERVER_DIR);
        const ClassServer tls(tlsDir);
        // stop() may fail because nothing was running. That is accepted only if no postmaster.pid
        // is left, since the folder is deleted next and must not be taken from under a live
        // server.
        QVERIFY(tls.stop() || !QFileInfo::exists(tlsDir + QStringLiteral("/data/postmaster.pid")));
        // Starting from an empty folder keeps the settings appended below from piling up run after
        // run. start() then has to create the data folder again.
        QDir(tlsDir).removeRecursively();
        QVERIFY(tls.start());
        // Stops the server on every way out, including a check that fails halfway. Declared after
        // `tls`, it is destroyed before it, so the reference stays valid.
        struct Stop {
            const ClassServer& s;
            ~Stop() { s.stop(); }
        } stopAtTheEnd{tls};

        // a self-signed certificate for localhost, and another that is not the server's
        const QString certs = dir_.filePath(QStringLiteral("certs"));
        QVERIFY(QDir().mkpath(certs));
        // Both certificates carry the same name, localhost, which verify-full compares with the
        // host. The wrong one is therefore refused because it did not sign the server's
        // certificate, not because of a name. Being self-signed, each can serve as its own CA
        // file.
        for (const char* name : {"right", "wrong"})
            QCOMPARE(runProgram(
                         QStringLiteral("openssl"),
                         {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"),
                          QStringLiteral("ec"), QStringLiteral("-pkeyopt"),
                          QStringLiteral("ec_paramgen_curve:prime256v1"), QStringLiteral("-nodes"),
                          QStringLiteral("-days"), QStringLiteral("2"), QStringLiteral("-subj"),
                          QStringLiteral("/CN=localhost"), QStringLiteral("-addext"),
                          QStringLiteral("subjectAltName=DNS:localhost"), QStringLiteral("-keyout"),
                          QStringLiteral("%1/%2.key").arg(certs, QLatin1String(name)),
                          QStringLiteral("-out"),
                          QStringLiteral("%1/%2.crt").arg(certs, QLatin1String(name))}),
                     0);

        // the server's key and certificate in its data folder, its own, the key private
        const QString data = tlsDir + QStringLiteral("/data");
        // The server may run under another user than the test, so the copies are given the owner
        // of its data folder.
        const QFileInfo owner(data);
        for (const char* name : {"right.key", "right.crt"}) {
            // section() drops everything up to the first dot: "right.key" becomes "key", and the
            // copy is called server.key.
            const QString to = data + QStringLiteral("/server.") +
                               QString::fromLatin1(name).section(QLatin1Char('.'), 1);
            // QFile::copy does not overwrite, so an earlier copy has to go first.
            QFile::remove(to);
            QVERIFY(QFile::copy(certs + QLatin1Char('/') + QLatin1String(name), to));
            // PostgreSQL refuses to start with a private key that other users can read.
            QVERIFY(QFile::setPermissions(to, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
            QCOMPARE(::chown(QFile::encodeName(to).constData(), owner.ownerId(), owner.groupId()),
                     0);
        }
        // The process id spreads the port over 20000 to 39999, so that two runs at once seldom
        // meet: process 45123 gets 25123.
        const int port = 20000 + int(getpid() % 20000);
        QFile conf(data + QStringLiteral("/postgresql.conf"));
        // Appending is enough, because PostgreSQL takes the last value when a setting occurs more
        // than once. The certificate file names are relative to the data folder.
        QVERIFY(conf.open(QIODevice::Append));
        conf.write(QStringLiteral("listen_addresses = 'localhost'\nport = %1\nssl = on\n"
                                  "ssl_cert_file = 'server.crt'\nssl_key_file = 'server.key'\n")
                       .arg(port)
                       .toUtf8());
        conf.close();
        QFile hba(data + QStringLiteral("/pg_hba.conf"));
        QVERIFY(hba.open(QIODevice::Append));
        // localhost may resolve to the IPv4 or the IPv6 address, so both get a line. hostssl
        // matches only encrypted connections, and scram-sha-256 asks for the password.
        hba.write(
            "hostssl all all 127.0.0.1/32 scram-sha-256\nhostssl all all ::1/128 scram-sha-256\n");
        hba.close();
        // The port and listen_addresses are read only when the server starts, so a reload would
        // not do.
        QVERIFY(tls.stop());
        QVERIFY(tls.start());
        // its socket is named by the new port too
        const ClassServer at(tlsDir, port);
        QVERIFY(at.freshClass(QStringLiteral("tls")));
        QVERIFY(at.addRole(QStringLiteral("tls"), QStringLiteral("tls_anna"), kPassword));

        // Filled in two steps: arg(port) takes %1, then the call with two arguments takes %2 and
        // %3, the certificate folder and "right" or "wrong".
        const QString base = QStringLiteral("host=localhost port=%1 dbname=tls user=tls_anna "
                                            "sslmode=verify-full sslrootcert='%2/%3.crt'");
        {
            const QString path = dir_.filePath(QStringLiteral("tls-wrong.sqlite"));
            const auto j = journalFile(path, QStringLiteral("r-tls"), 20);
            QVERIFY(j);
            ClassSync sync;
            QSignalSpy attempts(&sync, &ClassSync::attemptFinished);
            sync.start(base.arg(port).arg(certs, QStringLiteral("wrong")), kPassword, path);
            QTRY_VERIFY_WITH_TIMEOUT(attempts.count() >= 1, 20000);
            // The refusal has to be told apart from an unreachable server, although in both cases
            // no session comes about.
            QCOMPARE(sync.state().error, SyncError::CertificateRefused);
            QCOMPARE(sync.state().pendingAnswers, 20);
            QVERIFY(sync.finish());
        }
        {
            const QString path = dir_.filePath(QStringLiteral("tls-right.sqlite"));
            const auto j = journalFile(path, QStringLiteral("r-tls"), 20);
            QVERIFY(j);
            ClassSync sync;
            sync.start(base.arg(port).arg(certs, QStringLiteral("right")), kPassword, path);
            QTRY_VERIFY_WITH_TIMEOUT(sync.state().sentAnswers == 20, 20000);
            QCOMPARE(sync.state().error, SyncError::None);
            // the engine's connection, still open, is encrypted
            QCOMPARE(at.psql(QStringLiteral("tls"),
                             QStringLiteral("SELECT count(*) FROM pg_stat_ssl s JOIN "
                                            "pg_stat_activity a USING (pid) WHERE a.usename = "
                                            "'tls_anna' AND s.ssl"))
                         .out.trimmed(),
                     QStringLiteral("1"));
            QVERIFY(sync.finish());
        }
        QCOMPARE(at.psql(QStringLiteral("tls"), QStringLiteral("SELECT count(*) FROM answers"))
                     .out.trimmed(),
                 QStringLiteral("20"));
    }

    // Rows the server refuses for what they hold (an answer another program
    // wrote out of range, a test of no questions) are set aside, once, and
    // everything else goes; a test's name with control characters in it is
    // sent cleaned instead of blocking every later test.
    void refusedRowsSetAsideOnce() {
        const QString db = QStringLiteral("sync");
        QVERIFY(server_.addRole(db, QStringLiteral("aside_anna"), kPassword));
        const QString path = dir_.filePath(QStringLiteral("aside.sqlite"));
        // Seqs 1 to 30 belong to no test; the two tests below add 31 to 34, so 34 answers are
        // recorded in all.
        const auto j = journalFile(path, QStringLiteral("r-aside"), 30);
        QVERIFY(j);
        // The name contains a control character, a line break and U+202E, which reverses the
        // direction of text. The server must end up with "АннаБ".
        takeTest(*j, 1765700100000, QStringLiteral("Анна\u0001\nБ\u202E"),
                 QStringLiteral("r-aside"), 31, 2);
        takeTest(*j, 1765700200000, QStringLiteral("пустой"), QStringLiteral("r-aside"), 33, 2);
        // Changed directly in the file after recording, so the engine meets a value that only the
        // server refuses.
        journalSql(path, QStringLiteral("UPDATE answers SET finding = 999 WHERE seq = 17"));
        journalSql(path, QStringLiteral("UPDATE tests SET questions = 0 WHERE name = 'пустой'"));
        {
            ClassSync sync;
            sync.start(conninfo(db, QStringLiteral("aside_anna")), kPassword, path);
            QTRY_VERIFY_WITH_TIMEOUT(sync.state().sentTests == 1 && sync.state().pending() == 0,
                                     30000);
            QCOMPARE(sync.state().error, SyncError::None);
            // One answer, seq 17, and one test, the one with 0 questions.
            QCOMPARE(sync.state().setAside, 2);
            // 34 recorded less the one refused. The answers 33 and 34 still go, although their
            // test is set aside.
            QCOMPARE(sync.state().sentAnswers, 33);
            QCOMPARE(sync.state().sentTests, 1);
            QVERIFY(sync.finish());
        }
        QCOMPARE(count(db, QStringLiteral("SELECT count(*) || ' ' || count(*) FILTER (WHERE seq = "
                                          "17) FROM answers WHERE learner = 'aside_anna'")),
                 QStringLiteral("33 0"));
        QCOMPARE(count(db, QStringLiteral("SELECT string_agg(name, ',') FROM tests WHERE learner "
                                          "= 'aside_anna'")),
                 QStringLiteral("АннаБ"));
        // what was set aside is not tried again, nor counted as waiting
        ClassSync again;
        QSignalSpy attempts(&again, &ClassSync::attemptFinished);
        again.start(conninfo(db, QStringLiteral("aside_anna")), kPassword, path);
        QTRY_VERIFY_WITH_TIMEOUT(attempts.count() >= 1, 20000);
        // A new engine on the same file counts nothing as set aside, so the earlier decision must
        // be kept in the journal file and not only in the first engine.
        QCOMPARE(again.state().setAside, 0);
        QCOMPARE(again.state().pending(), 0);
        QCOMPARE(again.state().sent(), 0);
        QVERIFY(again.finish());
    }

    // Two tests begun in the same millisecond are two tests on the server,
    // each with its own answers.
    void testsOfOneMillisecond() {
        const QString db = QStringLiteral("sync");
        QVERIFY(server_.addRole(db, QStringLiteral("ms_anna"), kPassword));
        const QString path = dir_.filePath(QStringLiteral("ms.sqlite"));
        const auto j = journalFile(path, QStringLiteral("r-ms"), 0);
        QVERIFY(j);
        takeTest(*j, 1765700300000, QStringLiteral("один"), QStringLiteral("r-ms"), 1, 2);
        // The same start to the millisecond as the test above, but answers 3 to 5 instead of 1 and
        // 2. A key made of learner and start time alone would merge the two.
        takeTest(*j, 1765700300000, QStringLiteral("два"), QStringLiteral("r-ms"), 3, 3);
        ClassSync sync;
        sync.start(conninfo(db, QStringLiteral("ms_anna")), kPassword, path);
        QTRY_VERIFY_WITH_TIMEOUT(sync.state().sentTests == 2 && sync.state().pending() == 0, 20000);
        QVERIFY(sync.finish());
        // Answers are joined to their test by learner, run and the test's seq, not by its start.
        // The names sort as "два" before "один", which puts the test with three answers first.
        QCOMPARE(
            count(db, QStringLiteral("SELECT string_agg(t.name || ':' || (SELECT count(*) FROM "
                                     "answers a WHERE a.learner = t.learner AND a.run = t.run "
                                     "AND a.test_seq = t.seq), ',' ORDER BY t.name) FROM tests "
                                     "t WHERE learner = 'ms_anna'")),
            QStringLiteral("два:3,один:2"));
    }

    // A journal sent under one login and then joined under another: what was
    // sent stays the first login's and is not sent again; the new answers go
    // under the new login. The journal says who has sent from it.
    void anotherLoginSendsNothingTwice() {
        const QString db = QStringLiteral("sync");
        QVERIFY(server_.addRole(db, QStringLiteral("login_anna"), kPassword));
        QVERIFY(server_.addRole(db, QStringLiteral("login_boris"), kPassword));
        const QString path = dir_.filePath(QStringLiteral("login.sqlite"));
        const auto j = journalFile(path, QStringLiteral("r-login"), 30);
        QVERIFY(j);
        // A journal nothing was sent from must name no login, so that the lists further down can
        // only come from the sending.
        QVERIFY(classroom::Outbox::loginsThatSent(path).isEmpty());
        {
            ClassSync sync;
            sync.start(conninfo(db, QStringLiteral("login_anna")), kPassword, path);
            QTRY_VERIFY_WITH_TIMEOUT(sync.state().sentAnswers == 30, 20000);
            QVERIFY(sync.finish());
        }
        QCOMPARE(classroom::Outbox::loginsThatSent(path),
                 QStringList{QStringLiteral("login_anna")});
        // Recorded while no engine is running, so the second login finds 30 answers marked as sent
        // and 5 new ones.
        for (int seq = 31; seq <= 35; ++seq)
            j->record(classtest::classAnswer(QStringLiteral("r-login"), seq));
        {
            ClassSync sync;
            sync.start(conninfo(db, QStringLiteral("login_boris")), kPassword, path);
            // 5 and not 35: the marks hold for the journal whichever login sent the answers.
            QTRY_VERIFY_WITH_TIMEOUT(sync.state().sentAnswers == 5 && sync.state().pending() == 0,
                                     20000);
            QTest::qWait(300); // nothing more comes
            QCOMPARE(sync.state().sentAnswers, 5);
            QVERIFY(sync.finish());
        }
        // One "login:count" for each learner of this run. A second sending under the new login
        // would show as login_boris:35.
        QCOMPARE(count(db, QStringLiteral("SELECT string_agg(learner || ':' || n, ',' ORDER BY "
                                          "learner) FROM (SELECT learner, count(*) AS n FROM "
                                          "answers WHERE run = 'r-login' GROUP BY learner) c")),
                 QStringLiteral("login_anna:30,login_boris:5"));
        QCOMPARE(classroom::Outbox::loginsThatSent(path),
                 (QStringList{QStringLiteral("login_anna"), QStringLiteral("login_boris")}));
    }

    // The table held by another session: the attempt waits for it, answers
    // recorded meanwhile are counted as waiting all the same, and quitting
    // takes no longer than its two seconds, the statement cancelled.
    void quitWithinItsTimeWhileALockIsHeld() {
        const QString db = QStringLiteral("sync");
        QVERIFY(server_.addRole(db, QStringLiteral("lock_anna"), kPassword));
        const QString path = dir_.filePath(QStringLiteral("lock.sqlite"));
        const auto j = journalFile(path, QStringLiteral("r-lock"), 0);
        QVERIFY(j);
        QProcess holder;
        // The transaction is left open during the sleep, so the lock lasts up to 15 seconds unless
        // release() ends it. The column name held_for_the_quit puts a mark in the statement's text
        // by which the session can be found.
        holder.start(QStringLiteral("psql"),
                     {QStringLiteral("-X"), QStringLiteral("-h"), server_.dir(),
                      QStringLiteral("-U"), ClassServer::superuser(), QStringLiteral("-d"), db,
                      QStringLiteral("-c"),
                      QStringLiteral("BEGIN; LOCK TABLE answers IN ACCESS EXCLUSIVE MODE; "
                                     "SELECT pg_sleep(15) AS held_for_the_quit")});
        QVERIFY(holder.waitForStarted());
        // The search itself contains the text it looks for, so its own session is left out by
        // pg_backend_pid().
        const auto release = [this] { // the next tests find the table free
            server_.psql(QStringLiteral("postgres"),
                         QStringLiteral("SELECT pg_terminate_backend(pid) FROM pg_stat_activity "
                                        "WHERE query LIKE '%held_for_the_quit%' AND pid <> "
                                        "pg_backend_pid()"));
        };
        // Also ends the lock when a check returns early. After the normal end it runs a second
        // time and finds no session left to end.
        struct Release {
            std::function<void()> now;
            ~Release() { now(); }
        } releaseAtTheEnd{release};
        // A started psql does not hold the lock yet. Without this wait the engine could send its
        // answers before the table is locked.
        QTRY_COMPARE_WITH_TIMEOUT(
            count(db, QStringLiteral("SELECT count(*) FROM pg_locks WHERE relation = "
                                     "'answers'::regclass AND mode = 'AccessExclusiveLock' AND "
                                     "granted")),
            QStringLiteral("1"), 10000);

        // On the heap, so that the engine can be destroyed inside the measured time: the
        // destructor must not wait for the lock either.
        auto sync = std::make_unique<ClassSync>();
        QSignalSpy attempts(sync.get(), &ClassSync::attemptFinished);
        sync->start(conninfo(db, QStringLiteral("lock_anna")), kPassword, path);
        // With an empty journal there is nothing to write, so the first attempt ends in spite of
        // the lock.
        QTRY_VERIFY_WITH_TIMEOUT(attempts.count() >= 1, 20000);
        for (int seq = 1; seq <= 5; ++seq) {
            j->record(classtest::classAnswer(QStringLiteral("r-lock"), seq));
            sync->nudge();
        }
        QTRY_COMPARE_WITH_TIMEOUT(sync->state().pendingAnswers, 5, 5000);
        // the attempt for them waits on the lock, and counts nothing recorded meanwhile
        QTest::qWait(300);
        for (int seq = 6; seq <= 8; ++seq) {
            j->record(classtest::classAnswer(QStringLiteral("r-lock"), seq));
            sync->nudge();
        }
        // Longer than one look, so the three new answers would have been counted by now if the
        // engine were free to do it.
        QTest::qWait(classroom::SyncWorker::kLookMs + 200);
        // The state still shows the 5 counted before the attempt got stuck, while pendingAtLeast()
        // takes in the 3 recorded since: 5 + 3 = 8.
        QCOMPARE(sync->state().pendingAnswers, 5);
        QCOMPARE(sync->pendingAtLeast(), 8);

        QElapsedTimer took;
        took.start();
        // The result is not checked, because these answers cannot be sent while the lock is held;
        // only the time matters.
        sync->finish(2000);
        sync.reset();
        // Two seconds for finish() and 600 ms to spare for cancelling the statement and ending the
        // engine.
        QVERIFY2(took.elapsed() < 2600, qPrintable(QString::number(took.elapsed())));
        // Ends the sleeping session now, or psql could outlast the five seconds given to it below.
        release();
        holder.waitForFinished(5000);
    }
};

// Runs on a QCoreApplication, which gives timers and signals their event loop without needing a
// display.
QTEST_GUILESS_MAIN(TestClassSync)
#include "test_class_sync.moc"
