// The journal under real use, through quiz-play and the program itself: a
// killed driver loses no committed answer, two drivers writing one journal
// lose none, the start line tells what happened to a bad file, and a run
// without a journal file writes nothing anywhere.
#include "journal/journal.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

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

    void theStartLineTellsOfABadFile_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("says");
        QTest::newRow("damaged") << "damaged" << QStringLiteral("сохранён под именем");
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
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), home.path());
        env.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
        env.insert(QStringLiteral("XDG_CACHE_HOME"), home.filePath(QStringLiteral("cache")));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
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
};

QTEST_GUILESS_MAIN(TestJournalDriver)
#include "test_journal_driver.moc"
