// quiz-play in a class, against a real PostgreSQL: twenty drivers, one per
// learner, answering at the same time, every printed answer on the server
// once, also when the server is stopped and started in the middle of the
// run while the answers keep coming; class-sync's line for each kind of
// outcome, with the journal going on after an error; --class refused
// without --journal, and under a login other than the one that sent from
// the journal unless --class-new-login says so; the hint steps and the
// figures worked out reach the class with the answers; a journal whose rows
// another program renumbered where the marks cannot follow is set aside
// rather than left unsent and uncounted.
#include "class/sync_state.h"
#include "session/class_words.h"
#include "tests/support/class_server.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <vector>

using classroom::SyncError;
using classtest::ClassServer;

// Runs quiz-play as child processes, feeds them commands on standard input and compares the JSON
// lines they print with the rows psql reads back from the server. A Player gathers its lines only
// while the event loop turns, so every wait goes through waitFor or a QtTest wait. The tests share
// one server and one main class database, which initTestCase fills with logins before anything
// else runs. Rows stay there from test to test, so a test either counts under a login of its own
// or empties the answers first. Journals live in a temporary directory under names that keep the
// runs apart.
Q_DECLARE_METATYPE(SyncError)

namespace {

const QString kDb = QStringLiteral("drivers");
const QString kPassword = QStringLiteral("driver-pass");
// The logins run from drv_01 to drv_20; learner() pads to two digits, so the sort by name on the
// server holds only up to 99.
constexpr int kLearners = 20;
// The restart run works in fifths of this: with 200 the stop comes at round 40 and the server
// stays away for 40 rounds. A much smaller number leaves no rounds for the server's return.
constexpr int kRounds = 200;

// Waits, in small steps, until `done` holds; false when `msecs` pass first.
template <typename Done> bool waitFor(Done done, int msecs) {
    QElapsedTimer t;
    t.start();
    // qWait runs the event loop, which lets the players' output slots fire; a plain sleep here
    // would wait for lines that could never arrive.
    while (!done() && t.elapsed() < msecs)
        QTest::qWait(1);
    // Asked once more after the loop, so a condition that came true in the last step counts even
    // though the time is up.
    return done();
}

// One quiz-play process, its lines gathered as they come.
class Player : public QObject {
  public:
    Player(const QStringList& args, const QString& password) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // PG variables such as PGHOST or PGUSER in the tester's own environment would be picked up
        // by libpq and change the outcome. keys() returns a copy, so removing while looping does
        // no harm.
        for (const QString& key : env.keys())
            if (key.startsWith(QLatin1String("PG")))
                env.remove(key);
        // With an empty password PGPASSWORD stays unset, as the loop above has removed any
        // inherited one.
        if (!password.isEmpty())
            env.insert(QStringLiteral("PGPASSWORD"), password);
        process_.setProcessEnvironment(env);
        // Errors go straight to the test's own error output, so they never mix with the lines
        // counted below.
        process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        connect(&process_, &QProcess::readyReadStandardOutput, this, [this] {
            buffer_ += process_.readAllStandardOutput();
            // A read may end in the middle of a line or bring several. From "a\nb\nc" the loop
            // takes a and b and leaves c in the buffer until its line end comes.
            for (qsizetype end; (end = buffer_.indexOf('\n')) >= 0; buffer_.remove(0, end + 1))
                lines_ << buffer_.left(end);
        });
        // Returns before the process is up; one that fails to start shows only later, as an ask()
        // that runs out of time.
        process_.start(QStringLiteral(QUIZ_PLAY), args);
    }
    // A failed check leaves a test early without quit(), so the process is ended here; otherwise
    // it could go on writing to its journal and the server.
    ~Player() override {
        if (process_.state() != QProcess::NotRunning) {
            process_.kill();
            process_.waitForFinished(5000);
        }
    }

    void send(const QByteArray& commands) { process_.write(commands); }
    const QList<QByteArray>& lines() const { return lines_; }
    // The index must be of a line already gathered. A line that isn't a JSON object gives an empty
    // object, whose values then read as 0 or empty text.
    QJsonObject line(qsizetype i) const { return QJsonDocument::fromJson(lines_[i]).object(); }
    QJsonObject last() const { return line(lines_.size() - 1); }
    // Sends `commands` and waits for `count` more lines.
    bool ask(const QByteArray& commands, int count = 1, int msecs = 20000) {
        // Counted before sending, so only new lines satisfy the wait. Right after construction no
        // line has been gathered yet, so ask({}, 1) waits for the start line.
        const qsizetype want = lines_.size() + count;
        send(commands);
        return waitFor([&] { return lines_.size() >= want; }, msecs);
    }
    bool quit() {
        // Closing the channel after the command also gives the process an end of input. True needs
        // both an end within 20 seconds and exit code 0.
        send("quit\n");
        process_.closeWriteChannel();
        return process_.waitForFinished(20000) && process_.exitCode() == 0;
    }

  private:
    QProcess process_;
    // The start of a line whose end has not been read yet.
    QByteArray buffer_;
    QList<QByteArray> lines_;
};

// What the server must hold of a printed answer line: question, offered
// findings, right slot and checked slot.
QString asRow(const QJsonObject& answer) {
    QStringList offered;
    for (const QJsonValue& f : answer.value(QLatin1String("findings")).toArray())
        offered << QString::number(f.toInt());
    // For question 4 offering 7,2,9,1 with slot 3 right and slot 1 checked this gives
    // "4/7,2,9,1/3/1". The query in twentyLearnersAtOnce builds the same text, so the two must
    // change together. A missing "checked" reads as 0, which the query matches with coalesce.
    return QStringLiteral("%1/%2/%3/%4")
        .arg(answer.value(QLatin1String("q")).toInt())
        .arg(offered.join(QLatin1Char(',')))
        .arg(answer.value(QLatin1String("correct")).toInt())
        .arg(answer.value(QLatin1String("checked")).toInt());
}

} // namespace

class TestClassDriver : public QObject {
    Q_OBJECT

    ClassServer server_ = classtest::fixtureServer();
    QTemporaryDir dir_;

    QString conninfo(const QString& user, const QString& db = kDb) const {
        // The host is a directory, where libpq looks for the server's Unix socket. The password is
        // left out, as it travels in PGPASSWORD.
        return QStringLiteral("host='%1' dbname=%2 user=%3").arg(server_.dir(), db, user);
    }
    // The connection string must stay last: classSyncLines replaces the last argument to point at
    // a server that isn't there.
    QStringList args(const QString& journal, const QString& user, const QString& db = kDb) const {
        return {QStringLiteral("--journal"), dir_.filePath(journal), QStringLiteral("--class"),
                conninfo(user, db)};
    }
    static QString learner(int i) {
        // Padded with a zero, 2 becomes drv_02, so the order by name on the server is also the
        // order by number.
        return QStringLiteral("drv_%1").arg(i, 2, 10, QLatin1Char('0'));
    }

  private slots:
    void initTestCase() {
        QVERIFY(dir_.isValid());
        QVERIFY2(server_.psql(QStringLiteral("postgres"), QStringLiteral("SELECT 1")).ok(),
                 "the fixture's server is not running");
        QVERIFY(server_.freshClass(kDb));
        QStringList learners{QStringLiteral("drv_single"), QStringLiteral("drv_ids")};
        for (int i = 1; i <= kLearners; ++i)
            learners << learner(i);
        QVERIFY(server_.addLearners(kDb, learners, kPassword));
        QVERIFY(server_.addRole(kDb, QStringLiteral("drv_teacher"), kPassword, true));
        for (const char* name : {"drv_first", "drv_second", "drv_figures"})
            QVERIFY(server_.addRole(kDb, QString::fromLatin1(name), kPassword));
        QVERIFY(server_.freshClass(QStringLiteral("drivers_newer")));
        QVERIFY(server_
                    .psql(QStringLiteral("drivers_newer"),
                          QStringLiteral("UPDATE class_meta SET version = version + 1, "
                                         "compatible = version + 1"))
                    .ok());
    }

    void classNeedsAJournal() {
        // A bare QProcess, because Player forwards the error output and this test has to read it.
        QProcess p;
        p.start(QStringLiteral(QUIZ_PLAY), {QStringLiteral("--class"), conninfo(learner(1))});
        QVERIFY(p.waitForFinished(20000));
        QCOMPARE(p.exitCode(), 2);
        QVERIFY(p.readAllStandardOutput().isEmpty()); // refused before the quiz starts
        QVERIFY(QString::fromUtf8(p.readAllStandardError()).contains(QLatin1String("--journal")));
    }

    void classSyncWithoutAClass() {
        Player p({}, {});
        // Two lines: the start line, then the reply to class-sync.
        QVERIFY(p.ask("class-sync\n", 2));
        QVERIFY(
            p.last().value(QLatin1String("error")).toString().contains(QLatin1String("--class")));
        QVERIFY(p.quit());
    }

    void classSyncLines_data() {
        QTest::addColumn<QString>("db");
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("password");
        QTest::addColumn<int>("answers");
        // QFETCH can carry this type only because it is declared as a metatype at the top.
        QTest::addColumn<SyncError>("error");
        QTest::newRow("nothing to send")
            << kDb << "drv_single" << kPassword << 0 << SyncError::None;
        QTest::newRow("answers sent") << kDb << "drv_single" << kPassword << 5 << SyncError::None;
        QTest::newRow("wrong password") << kDb << "drv_single"
                                        << "not-it" << 5 << SyncError::WrongPassword;
        QTest::newRow("class newer than the program")
            << "drivers_newer"
            << "drv_single" << kPassword << 5 << SyncError::SchemaNewer;
        QTest::newRow("a teacher's login")
            << kDb << "drv_teacher" << kPassword << 5 << SyncError::NotALearner;
        QTest::newRow("no server there")
            << kDb << "drv_single" << kPassword << 5 << SyncError::Unreachable;
    }
    void classSyncLines() {
        QFETCH(QString, db);
        QFETCH(QString, user);
        QFETCH(QString, password);
        QFETCH(int, answers);
        QFETCH(SyncError, error);
        // Every data row has its own journal; a shared one would bring along the answers a failed
        // row left waiting.
        const QString journal = QStringLiteral("sync-%1.sqlite").arg(QTest::currentDataTag());
        QStringList arguments = args(journal, user, db);
        // The directory named here is never created, so the connection fails while the real server
        // keeps running for the other rows.
        if (error == SyncError::Unreachable)
            arguments.last() = QStringLiteral("host='%1' dbname=%2 user=%3")
                                   .arg(dir_.filePath(QStringLiteral("no-server")), db, user);
        Player p(arguments, password);
        QVERIFY(p.ask({}, 1)); // the start line
        for (int i = 0; i < answers; ++i)
            QVERIFY(p.ask("random\ncheck 1\nanswer\n", 3));

        QVERIFY(p.ask("class-sync\n"));
        const QJsonObject line = p.last();
        QCOMPARE(line.value(QLatin1String("cmd")).toString(), QStringLiteral("class-sync"));
        if (error == SyncError::None) {
            // Counts what went out since the last class-sync line, hence all 5 here and only 3 the
            // second time below.
            QCOMPARE(line.value(QLatin1String("sent")).toInt(), answers);
            QCOMPARE(line.value(QLatin1String("pending")).toInt(), 0);
            QVERIFY(!line.contains(QLatin1String("error")));
        } else {
            // A failure must lose nothing: all the answers still wait in the journal.
            QCOMPARE(line.value(QLatin1String("sent")).toInt(), 0);
            QCOMPARE(line.value(QLatin1String("pending")).toInt(), answers);
            QCOMPARE(line.value(QLatin1String("error")).toString(), words::classError(error));
        }
        // Exactly cmd, sent and pending, plus error after a failure; any further field makes this
        // fail.
        QCOMPARE(line.keys().size(), error == SyncError::None ? 3 : 4);

        // the class summary is a teacher's: a learner is told so, a teacher gets it
        if (error == SyncError::None || error == SyncError::NotALearner) {
            QVERIFY(p.ask("class-report\n"));
            const QJsonObject report = p.last();
            if (error == SyncError::None) {
                QCOMPARE(report.value(QLatin1String("error")).toString(),
                         QStringLiteral("not a teacher"));
            } else {
                QCOMPARE(report.value(QLatin1String("cmd")).toString(),
                         QStringLiteral("class-report"));
                QVERIFY(report.value(QLatin1String("learners")).isArray());
                QVERIFY(report.value(QLatin1String("tests")).isArray());
            }
        }

        // answers go on into the journal; the next line counts from this one
        for (int i = 0; i < 3; ++i)
            QVERIFY(p.ask("random\ncheck 2\nanswer\n", 3));
        QVERIFY(p.ask("stats\n"));
        // The journal counts its answers whether or not they were sent: 5 before and 3 now give 8
        // in the failing rows too.
        QCOMPARE(p.last().value(QLatin1String("answers")).toInt(), answers + 3);
        QVERIFY(p.ask("class-sync\n"));
        QCOMPARE(p.last().value(QLatin1String("sent")).toInt(), error == SyncError::None ? 3 : 0);
        // After an error the new answers join the old ones, so 5 and 3 leave 8 waiting.
        QCOMPARE(p.last().value(QLatin1String("pending")).toInt(),
                 error == SyncError::None ? 0 : answers + 3);
        QVERIFY(p.quit());
    }

    // Rows renumbered below one, or up to SQLite's last number (after which
    // it numbers new rows at random below the marks): the file is set
    // aside with the notice, and every answer of the journal then in use is
    // sent or counted as waiting, none dropped unseen.
    void renumberedRowsAreNeverLeftUnsent_data() {
        QTest::addColumn<QString>("renumber");
        QTest::newRow("below one") << "UPDATE answers SET id = id - 10";
        QTest::newRow("at the last number")
            << "UPDATE answers SET id = 9223372036854775807 WHERE id = 3";
    }
    void renumberedRowsAreNeverLeftUnsent() {
        QFETCH(QString, renumber);
        const QString journal = QStringLiteral("ids-%1.sqlite")
                                    .arg(QString::fromLatin1(QTest::currentDataTag())
                                             .replace(QLatin1Char(' '), QLatin1Char('-')));
        {
            Player p({QStringLiteral("--journal"), dir_.filePath(journal)}, {});
            QVERIFY(p.ask({}, 1));
            for (int i = 0; i < 3; ++i)
                QVERIFY(p.ask("random\ncheck 1\nanswer\n", 3));
            QVERIFY(p.quit());
        }
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), "other");
            db.setDatabaseName(dir_.filePath(journal));
            QVERIFY(db.open());
            QVERIFY(QSqlQuery(db).exec(renumber));
            db.close();
        }
        QSqlDatabase::removeDatabase("other");

        Player p(args(journal, QStringLiteral("drv_ids")), kPassword);
        QVERIFY(p.ask({}, 1));
        const QJsonObject start = p.last();
        QVERIFY(p.ask("set 4\ncheck 1\nanswer\n", 3));
        QVERIFY(p.ask("stats\n"));
        const int answers = p.last().value(QLatin1String("answers")).toInt();
        QVERIFY(p.ask("class-sync\n"));
        const QJsonObject sync = p.last();
        QVERIFY2(sync.value(QLatin1String("sent")).toInt() >= 1, p.lines().last().constData());
        QCOMPARE(sync.value(QLatin1String("sent")).toInt() +
                     sync.value(QLatin1String("pending")).toInt(),
                 answers);
        QVERIFY2(start.value(QLatin1String("notice"))
                     .toString()
                     .contains(QStringLiteral("сохранен под именем")),
                 p.lines().first().constData());
        QVERIFY(p.quit());
    }

    // A journal sent from as one login is not sent as another unless the
    // command line says so; then only what waited goes, under the new name.
    void anotherLoginNeedsConsent() {
        const QString journal = QStringLiteral("two-logins.sqlite");
        auto count = [&](const char* user) {
            return server_
                .psql(kDb, QStringLiteral("SELECT count(*) FROM answers WHERE learner = '%1'")
                               .arg(QString::fromLatin1(user)))
                .out.trimmed();
        };
        {
            // Each player has a block of its own, so one process has ended before the next opens
            // the same journal.
            Player p(args(journal, QStringLiteral("drv_first")), kPassword);
            QVERIFY(p.ask({}, 1));
            QVERIFY(p.ask("random\ncheck 1\nanswer\nclass-sync\n", 4));
            QCOMPARE(p.last().value(QLatin1String("sent")).toInt(), 1);
            QVERIFY(p.quit());
        }
        {
            // Started without --class, so this answer has nowhere to go yet.
            Player p(QStringList{QStringLiteral("--journal"), dir_.filePath(journal)}, QString());
            QVERIFY(p.ask({}, 1));
            QVERIFY(p.ask("random\ncheck 1\nanswer\n", 3)); // waits, unsent, in the journal
            QVERIFY(p.quit());
        }
        QProcess refused;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("PGPASSWORD"), kPassword);
        refused.setProcessEnvironment(env);
        refused.start(QStringLiteral(QUIZ_PLAY), args(journal, QStringLiteral("drv_second")));
        QVERIFY(refused.waitForFinished(20000));
        QCOMPARE(refused.exitCode(), 2);
        QVERIFY(refused.readAllStandardOutput().isEmpty()); // refused before the quiz starts
        const QString why = QString::fromUtf8(refused.readAllStandardError());
        // The message has to name both the login that sent before and the option that lets the new
        // one through.
        QVERIFY2(why.contains(QLatin1String("drv_first")) &&
                     why.contains(QLatin1String("--class-new-login")),
                 qPrintable(why));
        QCOMPARE(count("drv_second"), QStringLiteral("0"));
        {
            // the login that sent goes on without being asked
            Player p(args(journal, QStringLiteral("drv_first")), kPassword);
            // No class-sync is asked for here, yet the count of 2 below needs the waiting answer
            // to reach the server before this process ends.
            QVERIFY(p.ask({}, 1));
            QVERIFY(p.quit());
        }
        {
            Player p(args(journal, QStringLiteral("drv_second"))
                         << QStringLiteral("--class-new-login"),
                     kPassword);
            QVERIFY(p.ask({}, 1));
            QVERIFY(p.ask("random\ncheck 1\nanswer\nclass-sync\n", 4));
            QCOMPARE(p.last().value(QLatin1String("pending")).toInt(), 0);
            QVERIFY(p.quit());
        }
        // the first start of drv_first above sent what waited as its own
        QCOMPARE(count("drv_first"), QStringLiteral("2"));
        // Only the answer given in the last block; the earlier two stay under drv_first and are
        // not sent again.
        QCOMPARE(count("drv_second"), QStringLiteral("1"));
    }

    // A right answer after a hint goes with its hint steps, and every check
    // of a figure under the chart as a row of its own.
    void hintsAndFiguresReachTheClass() {
        Player p(args(QStringLiteral("figures.sqlite"), QStringLiteral("drv_figures")), kPassword);
        QVERIFY(p.ask({}, 1));
        QVERIFY(p.ask("set 4\n"));
        const int right = p.last().value(QLatin1String("correct")).toInt();
        // A missing field would read as 0 and turn the check below into no answer at all.
        QVERIFY(right > 0);
        QVERIFY(p.ask("hint\n"));
        QVERIFY(p.ask(QStringLiteral("check %1\nanswer\n").arg(right).toUtf8(), 2));
        // The same figure twice, then another: attempts are numbered for each figure apart, so
        // mean gets 1 and 2 and yin starts again at 1.
        QVERIFY(p.ask("derive mean 1\nderive mean 1\nderive yin 1\n", 3));
        QVERIFY(p.ask("class-sync\n"));
        QCOMPARE(p.last().value(QLatin1String("pending")).toInt(), 0);
        QVERIFY(!p.last().contains(QLatin1String("error")));
        QCOMPARE(server_
                     .psql(kDb, QStringLiteral("SELECT hints || ' ' || verdict FROM answers "
                                               "WHERE learner = 'drv_figures'"))
                     .out.trimmed(),
                 QStringLiteral("1 true"));
        QCOMPARE(server_
                     .psql(kDb, QStringLiteral("SELECT string_agg(field || ' ' || attempt || ' ' "
                                               "|| verdict, ',' ORDER BY seq) FROM figures WHERE "
                                               "learner = 'drv_figures'"))
                     .out.trimmed(),
                 QStringLiteral("mean 1 false,mean 2 false,yin 1 false"));
        QVERIFY(p.quit());
    }

    void twentyLearnersAtOnce_data() {
        QTest::addColumn<bool>("restart");
        QTest::newRow("server up all along") << false;
        QTest::newRow("server stopped and started in the middle") << true;
    }
    void twentyLearnersAtOnce() {
        QFETCH(bool, restart);
        // The tests before this one and its own first data row leave answers in the same database,
        // and the total below counts every row.
        QVERIFY(server_.psql(kDb, QStringLiteral("DELETE FROM answers")).ok());
        std::vector<std::unique_ptr<Player>> players;
        for (int i = 1; i <= kLearners; ++i) {
            // The two data rows need different journals, or the second would go on from the first
            // one's answers and its numbers would not start at 1.
            const QString journal =
                QStringLiteral("learner-%1-%2.sqlite").arg(i).arg(restart ? "restart" : "up");
            QStringList a = args(journal, learner(i));
            a << QStringLiteral("--seed") << QString::number(i);
            // Held by pointer because a QObject can be neither copied nor moved.
            players.push_back(std::make_unique<Player>(a, kPassword));
        }
        auto allHave = [&](qsizetype n) {
            for (const auto& p : players)
                if (p->lines().size() < n)
                    return false;
            return true;
        };
        QTRY_VERIFY_WITH_TIMEOUT(allHave(1), 60000); // every start line

        // the server is stopped a fifth of the way in and started again after
        // as many rounds answered while it was away
        struct StartAgain {
            // A failed check returns from the test at once; the destructor then brings the server
            // back, so a failure in mid-run doesn't leave the fixture stopped.
            const ClassServer& s;
            bool needed = false;
            ~StartAgain() {
                if (needed)
                    s.start();
            }
        } startAgain{server_};
        QProcess serverScript;
        // Moves one way only and at most one step a round. If stopping is slow, the wait at round
        // 80 puts the away time at rounds 80 to 119 and still leaves 80 rounds for the start.
        enum { Up, Stopping, Down, Starting, UpAgain } phase = Up;
        int downSince = 0;
        int roundsDown = 0;
        qint64 slowestDown = 0;
        std::vector<QStringList> printed(kLearners);
        for (int round = 0; round < kRounds; ++round) {
            if (restart && phase == Up && round == kRounds / 5) {
                startAgain.needed = true;
                // Not waited for here, so answers keep coming while the server is shutting down,
                // which is when a batch can be cut off.
                serverScript.start(QStringLiteral(CLASS_SERVER_SCRIPT),
                                   {QStringLiteral("stop"), server_.dir()});
                phase = Stopping;
            } else if (phase == Stopping &&
                       (serverScript.state() == QProcess::NotRunning || round >= 2 * kRounds / 5)) {
                // a slow machine may still be stopping; waiting here keeps room for
                // the rounds answered while the server is away and for its start
                if (serverScript.state() != QProcess::NotRunning)
                    QVERIFY(serverScript.waitForFinished(60000));
                QCOMPARE(serverScript.exitCode(), 0);
                phase = Down;
                downSince = round;
            } else if (phase == Down && round - downSince == kRounds / 5) {
                serverScript.start(QStringLiteral(CLASS_SERVER_SCRIPT),
                                   {QStringLiteral("start"), server_.dir()});
                phase = Starting;
            } else if (phase == Starting && serverScript.state() == QProcess::NotRunning) {
                QCOMPARE(serverScript.exitCode(), 0);
                startAgain.needed = false;
                phase = UpAgain;
            }
            QElapsedTimer took;
            took.start();
            // All players get the same commands and have been waited for, so the first one's line
            // count stands for all.
            const qsizetype before = players.front()->lines().size();
            for (int i = 0; i < kLearners; ++i)
                players[i]->send(
                    QStringLiteral("random\ncheck %1\nanswer\n").arg(1 + (round + i) % 4).toUtf8());
            // every driver answers, whatever the server does
            QVERIFY2(waitFor([&] { return allHave(before + 3); }, 10000),
                     qPrintable(QStringLiteral("round %1 unanswered").arg(round)));
            // The phase changes at the top of the round, so this counts from the round that found
            // the server stopped up to the one before the start: 40 in all.
            if (phase == Down) {
                ++roundsDown;
                // Only reported at the end; the limit that can fail the test is the 10 seconds a
                // round has.
                slowestDown = std::max(slowestDown, took.elapsed());
            }
            for (int i = 0; i < kLearners; ++i) {
                // Three commands give three lines, and the answer is the third.
                const QJsonObject answer = players[i]->line(before + 2);
                QCOMPARE(answer.value(QLatin1String("cmd")).toString(), QStringLiteral("answer"));
                printed[i] << asRow(answer);
            }
        }
        if (restart) {
            if (phase == Starting) { // the answers went quicker than the server's start
                QVERIFY(serverScript.waitForFinished(60000));
                QCOMPARE(serverScript.exitCode(), 0);
                startAgain.needed = false;
                phase = UpAgain;
            }
            // Without this a run that never got through the whole stop and start could pass as if
            // it had.
            QCOMPARE(phase, UpAgain);
            QCOMPARE(roundsDown, kRounds / 5);
            qInfo("%d rounds of %d answers while the server was down, the slowest in %lld ms",
                  roundsDown, kLearners, slowestDown);
        }

        // each driver's class-sync until nothing waits; what they say was sent adds up
        for (int i = 0; i < kLearners; ++i) {
            int sent = 0;
            for (int attempt = 0; attempt < 5; ++attempt) {
                QVERIFY(players[i]->ask("class-sync\n"));
                const QJsonObject line = players[i]->last();
                // Each line counts only what went since the one before, so the parts add up: 120
                // and then 80 make 200. An attempt that ends in an error still adds what it sent.
                sent += line.value(QLatin1String("sent")).toInt();
                if (line.value(QLatin1String("pending")).toInt() == 0 &&
                    !line.contains(QLatin1String("error")))
                    break;
            }
            QCOMPARE(players[i]->last().value(QLatin1String("pending")).toInt(), 0);
            if (restart) // a batch whose commit was never confirmed is sent again, to no effect
                QVERIFY(sent >= kRounds);
            else
                QCOMPARE(sent, kRounds);
        }
        for (const auto& p : players)
            QVERIFY(p->quit());

        // every printed answer on the server once, in the order printed
        QCOMPARE(server_.psql(kDb, QStringLiteral("SELECT count(*) FROM answers")).out.trimmed(),
                 QString::number(kLearners * kRounds));
        // One line for each learner: name, count, lowest and highest number, then the answers in
        // order. A count of 200 running from 1 to 200, with the texts matching in order, leaves no
        // room for a lost, doubled or swapped answer.
        const QStringList onServer =
            server_
                .psql(kDb, QStringLiteral(
                               "SELECT learner || ' ' || count(*) || ' ' || min(seq) || ' ' || "
                               "max(seq) || ' ' || string_agg(concat_ws('/', question, "
                               "array_to_string(offered, ','), right_slot, "
                               "coalesce(checked_slot, 0)), ' ' ORDER BY seq) FROM answers "
                               "GROUP BY learner ORDER BY learner"))
                .out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QCOMPARE(onServer.size(), kLearners);
        // The %2 stands twice and arg() fills both, giving "drv_01 200 1 200 " before the answers.
        // Those are joined on with +, so arg() never searches their text.
        for (int i = 0; i < kLearners; ++i)
            QCOMPARE(onServer[i], QStringLiteral("%1 %2 1 %2 ").arg(learner(i + 1)).arg(kRounds) +
                                      printed[i].join(QLatin1Char(' ')));
    }
};

// Needs no display, but still creates the application object whose event loop the processes'
// signals depend on.
QTEST_GUILESS_MAIN(TestClassDriver)
#include "test_class_driver.moc"
