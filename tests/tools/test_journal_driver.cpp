// The journal under real use, through quiz-play and the program itself: a
// killed driver loses no committed answer, drivers writing one journal (50
// of them started at once) lose none, the start line tells what happened to
// a bad file and comes at once whatever stands at the path, what the driver
// writes is private under any umask, a daily copy killed half way is made
// by the next start, and a run without a journal file writes nothing.
#include "journal/journal.h"

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// A driver kept running, fed commands and read line by line.
class Driver {
  public:
    explicit Driver(const QStringList& args, const QProcessEnvironment& env = {}) {
        if (!env.isEmpty())
            p_.setProcessEnvironment(env);
        p_.start(QStringLiteral(QUIZ_PLAY), args);
        p_.waitForStarted();
    }
    ~Driver() {
        if (p_.state() != QProcess::NotRunning) {
            p_.kill();
            p_.waitForFinished();
        }
    }
    void send(const QByteArray& commands) { p_.write(commands); }
    QByteArray line() {
        while (!p_.canReadLine())
            if (!p_.waitForReadyRead(10000))
                return {};
        return p_.readLine().trimmed();
    }
    void kill() {
        p_.kill(); // SIGKILL: no chance to tidy up
        p_.waitForFinished();
    }
    void finish() {
        p_.write("quit\n");
        p_.closeWriteChannel();
        p_.waitForFinished(30000);
    }
    // Every line it printed, once it has ended on its own.
    QList<QByteArray> lines() {
        p_.closeWriteChannel();
        p_.waitForFinished(120000);
        return p_.readAllStandardOutput().trimmed().split('\n');
    }
    // 0 after quit, unless a sanitizer had something to report
    int exitCode() const { return p_.exitStatus() == QProcess::NormalExit ? p_.exitCode() : -1; }
    QByteArray errors() { return p_.readAllStandardError(); }

  private:
    QProcess p_;
};

QJsonObject parse(const QByteArray& line) {
    return QJsonDocument::fromJson(line).object();
}

int answersIn(const QString& path) {
    journal::Journal j;
    const journal::Opened o = j.useFile(path);
    if (!o.status || !o.setAside.isEmpty())
        return -1; // damaged, newer or unreadable
    return j.count();
}

int modeOf(const QString& path) {
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ? int(st.st_mode & 07777) : -1;
}

// A home of the test's own for the program and the driver.
QProcessEnvironment homeIn(const QTemporaryDir& home) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), home.path());
    env.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
    env.insert(QStringLiteral("XDG_CACHE_HOME"), home.filePath(QStringLiteral("cache")));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    return env;
}

// How long a driver takes to its start line, in milliseconds; -1 when it
// never comes. The line itself in `start`.
qint64 startTime(const QStringList& args, QByteArray* start = nullptr) {
    QElapsedTimer clock;
    clock.start();
    Driver d(args);
    const QByteArray line = d.line();
    const qint64 ms = clock.elapsed();
    if (start)
        *start = line;
    return line.isEmpty() ? -1 : ms;
}

QStringList filesUnder(const QString& dir) {
    QStringList out;
    QDirIterator it(dir, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        out << it.next();
    return out;
}

} // namespace

class TestJournalDriver : public QObject {
    Q_OBJECT
  private slots:
    // Killed at any moment, the journal holds every answer whose line was
    // printed and opens cleanly. (It may hold more: lines still in the pipe.)
    void killedAtAnyMomentLosesNoShownAnswer() {
        for (int stopAfter : {1, 17, 60}) {
            QTemporaryDir dir;
            const QString path = dir.filePath(QStringLiteral("journal.sqlite"));
            int printed = 0;
            {
                Driver d({QStringLiteral("--journal"), path});
                QVERIFY(parse(d.line()).contains("cmd"));
                d.send(QByteArray("check 1\nanswer\nrandom\n").repeated(100));
                while (printed < stopAfter) {
                    const QJsonObject o = parse(d.line());
                    QVERIFY(!o.isEmpty());
                    printed += o.value("cmd").toString() == QLatin1String("answer");
                }
                d.kill();
            }
            const int kept = answersIn(path);
            QVERIFY2(kept >= printed && kept <= 100,
                     qPrintable(QStringLiteral("%1 printed, %2 kept").arg(printed).arg(kept)));
        }
    }

    void twoDriversWritingOneJournalLoseNothing() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("journal.sqlite"));
        {
            Driver a({QStringLiteral("--journal"), path});
            Driver b({QStringLiteral("--journal"), path});
            QVERIFY(!a.line().isEmpty());
            QVERIFY(!b.line().isEmpty());
            const QByteArray script = QByteArray("random\ncheck 2\nanswer\n").repeated(150);
            a.send(script);
            b.send(script);
            a.finish();
            b.finish();
        }
        QCOMPARE(answersIn(path), 300);
    }

    // The disk fails under an answer: the journal goes on in memory, the
    // answer is counted, and its line says so once.
    void aFailingDiskIsToldOnTheAnswersLine() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("journal.sqlite"));
        Driver d({QStringLiteral("--journal"), path});
        QVERIFY(!parse(d.line()).contains("notice"));
        d.send("answer\n");
        QVERIFY(!parse(d.line()).contains("notice"));
        {
            // another program holds the file's write lock past the busy timeout
            QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), "other");
            other.setDatabaseName(path);
            QVERIFY(other.open());
            QVERIFY(QSqlQuery(other).exec(QStringLiteral("BEGIN EXCLUSIVE")));
            d.send("random\ncheck 1\nanswer\n");
            d.line();
            d.line();
            QByteArray answered; // after the journal's busy timeout
            for (int tries = 0; tries < 3 && answered.isEmpty(); ++tries)
                answered = d.line();
            const QJsonObject failed = parse(answered);
            QSqlQuery(other).exec(QStringLiteral("ROLLBACK"));
            other.close();
            QCOMPARE(failed.value("cmd").toString(), QStringLiteral("answer"));
            QVERIFY(failed.value("notice").toString().contains(QStringLiteral("в памяти")));
            QCOMPARE(failed.value("status").toArray().size(), 3);
        }
        QSqlDatabase::removeDatabase("other");
        d.send("random\nanswer\nstats\n");
        d.line();
        QVERIFY(!parse(d.line()).contains("notice"));          // once
        QCOMPARE(parse(d.line()).value("answers").toInt(), 3); // three first answers, none lost
        d.finish();
        QCOMPARE(answersIn(path), 1); // the file kept what it had
    }

    void theStartLineTellsOfABadFile_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("says");
        QTest::newRow("damaged") << "damaged" << QStringLiteral("сохранен под именем");
        QTest::newRow("unwritable folder") << "unwritable" << QStringLiteral("в памяти");
        QTest::newRow("a sound file tells nothing") << "sound" << QString();
    }
    void theStartLineTellsOfABadFile() {
        QFETCH(QString, kind);
        QFETCH(QString, says);
        QTemporaryDir dir;
        QString path = dir.filePath(QStringLiteral("journal.sqlite"));
        if (kind == QLatin1String("damaged")) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(QByteArray(4096, 'x'));
        } else if (kind == QLatin1String("unwritable")) {
            QFile f(dir.filePath(QStringLiteral("file")));
            QVERIFY(f.open(QIODevice::WriteOnly));
            path = dir.filePath(QStringLiteral("file/journal.sqlite"));
        }
        Driver d({QStringLiteral("--journal"), path});
        const QByteArray start = d.line();
        const QJsonObject o = parse(start);
        QCOMPARE(o.value("cmd").toString(), QStringLiteral("start"));
        if (says.isEmpty()) {
            QVERIFY2(!o.contains("notice"), start.constData());
        } else {
            QVERIFY2(o.value("notice").toString().contains(says), start.constData());
            QVERIFY(start.endsWith("}") &&
                    start.indexOf("\"notice\"") > start.indexOf("\"message\""));
        }
        d.send("check 1\nanswer\n"); // the run goes on either way
        d.line();
        QCOMPARE(parse(d.line()).value("message").toString(), QStringLiteral("Ответ правилен"));
    }

    // The design keeps no files: a run of the driver and of the program
    // itself, without a journal file, leaves an empty home empty.
    void aDefaultRunWritesNothing() {
        QTemporaryDir home;
        const QProcessEnvironment env = homeIn(home);
        {
            Driver d({}, env);
            QVERIFY(!d.line().isEmpty());
            d.send("check 1\nanswer\nstats\nexplain\n");
            d.finish();
        }
        QProcess program;
        program.setProcessEnvironment(env);
        program.start(QStringLiteral(KVORINTA), {});
        QVERIFY(program.waitForStarted());
        QTest::qWait(1500); // shown, the journal looked for after the first paint
        program.terminate();
        program.waitForFinished();
        QCOMPARE(filesUnder(home.path()), QStringList());
    }

    // Started at the same moment, each start waits for the others' writes
    // rather than failing over to memory: every answer printed is kept.
    // (KVORINTA_DRIVERS sets how many; make stress starts more.)
    void manyDriversStartedAtOnceLoseNothing() {
        const int count = qEnvironmentVariableIsSet("KVORINTA_DRIVERS")
                              ? qEnvironmentVariableIntValue("KVORINTA_DRIVERS")
                              : 50;
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("journal.sqlite"));
        const QByteArray script = QByteArray("random\ncheck 1\nanswer\n").repeated(10) + "quit\n";
        std::vector<std::unique_ptr<Driver>> drivers;
        for (int i = 0; i < count; ++i) {
            drivers.push_back(
                std::make_unique<Driver>(QStringList{QStringLiteral("--journal"), path}));
            drivers.back()->send(script);
        }
        int printed = 0;
        for (const auto& d : drivers) {
            const QList<QByteArray> lines = d->lines();
            const QJsonObject start = parse(lines.first());
            QCOMPARE(start.value("cmd").toString(), QStringLiteral("start"));
            const QByteArray errors = d->errors().right(2000);
            QVERIFY2(!start.contains("notice"), (lines.first() + '\n' + errors).constData());
            for (const QByteArray& line : lines) {
                QVERIFY2(!parse(line).contains("error"), line.constData());
                printed += parse(line).value("cmd").toString() == QLatin1String("answer");
            }
            QVERIFY2(d->exitCode() == 0, errors.constData());
        }
        QCOMPARE(printed, count * 10);
        QCOMPARE(answersIn(path), printed);
    }

    // A pipe, a folder or a link to nothing at the journal's path: the start
    // line comes as soon as without one (a pipe once held it for ever), with
    // a notice, and nothing is made or changed there.
    void aStrangeFileAtThePathHoldsNothingUp_data() {
        QTest::addColumn<QString>("kind");
        QTest::newRow("a pipe") << "pipe";
        QTest::newRow("a folder") << "folder";
        QTest::newRow("a link to nothing") << "dangling";
    }
    void aStrangeFileAtThePathHoldsNothingUp() {
        QFETCH(QString, kind);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("journal.sqlite"));
        const QByteArray name = QFile::encodeName(path);
        if (kind == QLatin1String("pipe"))
            QCOMPARE(::mkfifo(name.constData(), 0600), 0);
        else if (kind == QLatin1String("folder"))
            QVERIFY(QDir().mkdir(path));
        else
            QCOMPARE(::symlink("elsewhere.sqlite", name.constData()), 0);
        const QStringList before = filesUnder(dir.path());
        const qint64 plain = startTime({});
        QByteArray start;
        const qint64 strange = startTime({QStringLiteral("--journal"), path}, &start);
        QVERIFY2(plain >= 0 && strange >= 0, start.constData());
        QVERIFY2(strange < plain + 1000,
                 qPrintable(QStringLiteral("%1 ms against %2 ms").arg(strange).arg(plain)));
        QVERIFY2(parse(start).value("notice").toString().contains(QStringLiteral("особый файл")),
                 start.constData());
        QCOMPARE(filesUnder(dir.path()), before);
    }

    // A journal file the learner may not read, or may read but not write, in
    // a folder they may write: the start line says which, not that the
    // folder is closed to them, nor nothing until the first answer. (Root
    // reads and writes any file: as root the driver runs as nobody.)
    void aFileThatMayNotBeReadOrWrittenIsToldAtTheStart_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("says");
        QTest::newRow("not readable") << 0000 << QStringLiteral("нет прав на чтение файла");
        QTest::newRow("read-only") << 0444 << QStringLiteral("только для чтения");
    }
    void aFileThatMayNotBeReadOrWrittenIsToldAtTheStart() {
        QFETCH(int, mode);
        QFETCH(QString, says);
        QString program = QStringLiteral(QUIZ_PLAY);
        QStringList args;
        if (::geteuid() == 0) {
            program = QStringLiteral("setpriv");
            args = {QStringLiteral("--reuid=65534"), QStringLiteral("--regid=65534"),
                    QStringLiteral("--clear-groups"), QStringLiteral(QUIZ_PLAY)};
        }
        QTemporaryDir dir;
        QTemporaryDir home;
        QVERIFY(QFile::setPermissions(dir.path(), QFileDevice::Permissions(0x7777)));
        QVERIFY(QFile::setPermissions(home.path(), QFileDevice::Permissions(0x7777)));
        const QString path = dir.filePath(QStringLiteral("journal.sqlite"));
        {
            journal::Journal made;
            QVERIFY(made.useFile(path).status.ok());
        }
        QCOMPARE(::chmod(QFile::encodeName(path).constData(), mode_t(mode)), 0);
        QProcess p;
        p.setProcessEnvironment(homeIn(home));
        p.start(program, args + QStringList{QStringLiteral("--journal"), path});
        if (!p.waitForStarted())
            QSKIP("setpriv is not there to run the driver as another user");
        p.write("quit\n");
        p.closeWriteChannel();
        QVERIFY(p.waitForFinished(20000));
        const QByteArray start = p.readAllStandardOutput().split('\n').first();
        QCOMPARE(parse(start).value("cmd").toString(), QStringLiteral("start"));
        QVERIFY2(parse(start).value("notice").toString().contains(says), start.constData());
    }

    // What the driver writes is the learner's alone, under the loosest umask:
    // folders 0700, the journal, its companions and every export 0600.
    void whatTheDriverWritesIsPrivate() {
        QTemporaryDir dir;
        const QString folder = dir.filePath(QStringLiteral("data/kvorinta"));
        const QString path = folder + QStringLiteral("/journal.sqlite");
        const mode_t old = ::umask(0); // the driver inherits it
        Driver d({QStringLiteral("--journal"), path});
        ::umask(old);
        QVERIFY(!d.line().isEmpty());
        QStringList outputs;
        QByteArray script = "check 1\nanswer\nexam 1\ncheck 1\nanswer\n";
        for (const char* command : {"export-csv", "exam-csv", "exam-pdf", "save-chart"}) {
            outputs << dir.filePath(QString::fromLatin1(command));
            script += QByteArray(command) + ' ' + outputs.back().toUtf8() + '\n';
        }
        d.send(script);
        for (int i = 0; i < 9; ++i) // ... up to save-chart's line
            QVERIFY2(!parse(d.line()).contains("error"), "a write failed");
        for (const char* suffix : {"", "-wal", "-shm"}) // while the driver runs
            QCOMPARE(modeOf(path + QLatin1String(suffix)), 0600);
        d.finish();
        QCOMPARE(modeOf(dir.filePath(QStringLiteral("data"))), 0700);
        QCOMPARE(modeOf(folder), 0700);
        for (const QString& output : outputs)
            QCOMPARE(modeOf(output), 0600);
    }

    // A test taken while the journal was in memory keeps its row and its
    // answers when the journal moves to a file where a test of the driver's
    // has its id, and once more after a trip back to memory.
    void aTestTakenInMemoryStaysItsOwnInTheFile() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("journal.sqlite"));
        {
            Driver d({QStringLiteral("--journal"), path});
            QVERIFY(!d.line().isEmpty());
            d.send("exam 2 0 Драйвер\ncheck 1\nanswer\ncheck 2\nanswer\n");
            d.finish();
            QCOMPARE(d.exitCode(), 0);
        }
        journal::Journal j; // in memory, as the window starts
        const journal::Outcome<qint64> test = j.startTest(1'800'000'000'000, "В памяти", 3, 0);
        QVERIFY(test.status.ok());
        for (int i = 1; i <= 3; ++i) {
            journal::Answer a;
            a.timeMs = 1'800'000'000'000 + i;
            a.run = QStringLiteral("window");
            a.seq = i;
            a.mode = QStringLiteral("test");
            a.question = i;
            a.finding = i;
            a.offered = {i, 0, 5, 7};
            a.rightSlot = 1;
            a.testId = test.value;
            QVERIFY(j.record(a).ok());
        }
        QVERIFY(j.finishTest(test.value, 1'800'000'001'000, 0, 3, false).ok());
        const journal::Opened opened = j.useFile(path);
        QVERIFY(opened.status.ok());
        QVERIFY(opened.testIds.at(test.value) != test.value); // the driver's test has that id
        QVERIFY(j.useMemory().ok());
        QVERIFY(j.useFile(path).status.ok());
        QStringList tests;
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), "tests");
            db.setDatabaseName(path);
            QVERIFY(db.open());
            QSqlQuery q(db);
            QVERIFY(q.exec(QStringLiteral(
                "SELECT t.name, t.questions, t.ended_ms IS NOT NULL, COUNT(a.id) FROM tests t "
                "LEFT JOIN answers a ON a.test_id = t.id GROUP BY t.id ORDER BY t.id")));
            while (q.next())
                tests << QStringLiteral("%1 %2 %3 %4")
                             .arg(q.value(0).toString(), q.value(1).toString(),
                                  q.value(2).toString(), q.value(3).toString());
            QVERIFY(q.exec(QStringLiteral("SELECT COUNT(*) FROM answers WHERE test_id IS NOT NULL "
                                          "AND test_id NOT IN (SELECT id FROM tests)")) &&
                    q.next());
            QCOMPARE(q.value(0).toInt(), 0);
        }
        QSqlDatabase::removeDatabase("tests");
        QCOMPARE(tests, QStringList({"Драйвер 2 1 2", "В памяти 3 1 3"}));
    }

    // Whole numbers come as whole digits, however many trailing zeros:
    // 100000 answers, never 1e+05.
    void countsArePrintedInWholeDigits() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("journal.sqlite"));
        constexpr int kAnswers = 100'000;
        {
            journal::Journal j;
            QVERIFY(j.useFile(path).status.ok());
            std::vector<journal::Answer> many(kAnswers);
            for (int i = 0; i < kAnswers; ++i) {
                journal::Answer& a = many[std::size_t(i)];
                a.timeMs = 1'800'000'000'000 + i;
                a.run = QStringLiteral("before");
                a.seq = i + 1;
                a.mode = QStringLiteral("free");
                a.question = i % 175 + 1;
                a.finding = 1;
                a.offered = {1, 2, 3, 4};
                a.rightSlot = 1;
                a.checkedSlot = 1;
                a.chosen = 1;
                a.right = true;
            }
            QVERIFY(j.record(many).ok());
        }
        Driver d({QStringLiteral("--journal"), path});
        QVERIFY(!d.line().isEmpty());
        d.send("stats\n");
        const QByteArray stats = d.line();
        QVERIFY2(stats.contains("\"answers\":100000,") && stats.contains("\"right\":100000,"),
                 stats.left(200).constData());
        d.finish();
    }

    // The program killed while it makes the daily copy: the next start
    // clears what was left and makes a whole copy for today.
    void aCopyKilledHalfWayIsMadeByTheNextStart() {
        QTemporaryDir home;
        const QProcessEnvironment env = homeIn(home);
        const QString folder = home.filePath(QStringLiteral("data/kvorinta"));
        const QString path = folder + QStringLiteral("/journal.sqlite");
        constexpr int kAnswers = 50'000;
        {
            journal::Journal j;
            QVERIFY(j.useFile(path).status.ok());
            std::vector<journal::Answer> many(kAnswers);
            for (int i = 0; i < kAnswers; ++i) {
                many[std::size_t(i)].timeMs = 1'800'000'000'000 + i;
                many[std::size_t(i)].run = QStringLiteral("before");
                many[std::size_t(i)].seq = i + 1;
                many[std::size_t(i)].mode = QStringLiteral("free");
                many[std::size_t(i)].question = i % 175 + 1;
                many[std::size_t(i)].finding = i % 175 + 1;
                many[std::size_t(i)].offered = {1, 2, 3, 4};
            }
            QVERIFY(j.record(many).ok());
        }
        const QString copy = folder + QStringLiteral("/backups/journal-%1.sqlite")
                                          .arg(QDate::currentDate().toString(Qt::ISODate));
        const QString temporary = copy + QStringLiteral(".tmp");
        const int rounds = qEnvironmentVariableIsSet("KVORINTA_KILL_ROUNDS")
                               ? qEnvironmentVariableIntValue("KVORINTA_KILL_ROUNDS")
                               : 1;
        for (int round = 0; round < rounds; ++round) {
            // a temporary file of this start's own, not the one the last killed start left
            const QByteArray name = QFile::encodeName(temporary);
            struct stat left {};
            ::stat(name.constData(), &left);
            const auto making = [&] {
                struct stat st {};
                return ::stat(name.constData(), &st) == 0 &&
                       (st.st_ino != left.st_ino || st.st_ctim.tv_sec != left.st_ctim.tv_sec ||
                        st.st_ctim.tv_nsec != left.st_ctim.tv_nsec);
            };
            QProcess program;
            program.setProcessEnvironment(env);
            program.start(QStringLiteral(KVORINTA), {});
            QVERIFY(program.waitForStarted());
            QElapsedTimer waited;
            waited.start();
            while (!making() && !QFile::exists(copy) && waited.elapsed() < 30000)
                QThread::usleep(200);
            QVERIFY2(making(), "the copy was never seen in the making");
            program.kill(); // SIGKILL while the copy is being made
            program.waitForFinished();
            QVERIFY(!QFile::exists(copy));
        }
        QProcess next;
        next.setProcessEnvironment(env);
        next.start(QStringLiteral(KVORINTA), {});
        QVERIFY(next.waitForStarted());
        QElapsedTimer waited;
        waited.start();
        while (!QFile::exists(copy) && waited.elapsed() < 30000)
            QThread::msleep(10);
        next.terminate();
        next.waitForFinished();
        QVERIFY(QFile::exists(copy));
        QVERIFY(!QFile::exists(temporary));
        journal::Journal reopened;
        QVERIFY(reopened.useFile(copy).status.ok());
        QCOMPARE(reopened.count(), kAnswers);
    }
};

QTEST_GUILESS_MAIN(TestJournalDriver)
#include "test_journal_driver.moc"
