// Full disks, made real: small tmpfs file systems mounted in a mount
// namespace of the suite's own and filled to the last byte. Every file the
// program writes (the journal's CSV, a test's CSV and PDF, a chart's bitmap,
// the daily copy, the journal itself) must fail with the disk named as the
// cause and leave what was there byte for byte; the driver says so on its
// error lines. Needs root (or CAP_SYS_ADMIN); skipped elsewhere, saying why.
#include "exam/report.h"
#include "journal/journal.h"
#include "journal/save_file.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

namespace {

QString whyNoMounts; // empty when the suite may mount

// First thing in main, while the process has one thread: a mount namespace
// whose mounts no one outside sees.
void enterMountNamespace() {
    if (::geteuid() != 0) {
        whyNoMounts = QStringLiteral("not running as root");
    } else if (::unshare(CLONE_NEWNS) != 0) {
        whyNoMounts =
            QStringLiteral("unshare(CLONE_NEWNS): %1").arg(QString::fromLocal8Bit(strerror(errno)));
    } else if (::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
        whyNoMounts =
            QStringLiteral("making / private: %1").arg(QString::fromLocal8Bit(strerror(errno)));
    }
}

// A tmpfs of `kib` KiB on a temporary folder, unmounted when it goes.
class SmallDisk {
  public:
    explicit SmallDisk(int kib) {
        const QByteArray options = "size=" + QByteArray::number(kib) + "k,mode=0700";
        mounted_ = ::mount("tmpfs", QFile::encodeName(dir_.path()).constData(), "tmpfs", 0,
                           options.constData()) == 0;
    }
    ~SmallDisk() {
        if (mounted_)
            ::umount2(QFile::encodeName(dir_.path()).constData(), MNT_DETACH);
    }
    bool mounted() const { return mounted_; }
    QString path(const QString& name) const { return dir_.filePath(name); }
    QStringList files() const {
        return QDir(dir_.path())
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                       QDir::Name);
    }
    // Takes every byte left, in ever smaller writes.
    bool fill() {
        const int fd = ::open(QFile::encodeName(path(QStringLiteral("filler"))).constData(),
                              O_WRONLY | O_CREAT | O_APPEND, 0600);
        if (fd < 0)
            return false;
        static const char zeros[65536] = {};
        for (std::size_t block = sizeof zeros; block > 0; block /= 2)
            while (::write(fd, zeros, block) == static_cast<ssize_t>(block)) {
            }
        ::close(fd);
        return true;
    }
    void release() { QFile::remove(path(QStringLiteral("filler"))); }

  private:
    QTemporaryDir dir_;
    bool mounted_ = false;
};

QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

journal::Answer answer(int i) {
    journal::Answer a;
    a.timeMs = 1'800'000'000'000 + qint64(i) * 61'000;
    a.run = QStringLiteral("full-disk");
    a.seq = i + 1;
    a.mode = QStringLiteral("free");
    a.question = i % 175 + 1;
    a.offered = {a.question, 5, 150, 35};
    a.rightSlot = 1;
    a.checkedSlot = i % 3 ? 1 : 2;
    a.finding = a.question;
    a.chosen = i % 3 ? a.question : 5;
    a.right = i % 3 != 0;
    a.seconds = 9.5;
    a.first = true;
    return a;
}

std::vector<journal::Answer> answers(int n) {
    std::vector<journal::Answer> out;
    for (int i = 0; i < n; ++i)
        out.push_back(answer(i));
    return out;
}

exam::Result finishedTest() {
    exam::Result r{QStringLiteral("Ирина"), QDateTime(QDate(2026, 12, 14), QTime(10, 0)), 60'000,
                   false, quiz::Exam(10, 0)};
    for (int i = 0; i < 10; ++i) {
        const int q = r.exam.drawNext([](int) { return 0; });
        r.exam.answer({q, q, {q, q % 175 + 1, (q + 1) % 175 + 1, (q + 2) % 175 + 1}, 1, 2, false});
    }
    return r;
}

} // namespace

class TestFullDisk : public QObject {
    Q_OBJECT
  private slots:
    void init() {
        if (!whyNoMounts.isEmpty())
            QSKIP(qPrintable(QStringLiteral("a full disk is made in a mount namespace of the "
                                            "suite's own (root, unshare -m): %1")
                                 .arg(whyNoMounts)));
    }

    void everyFileWrittenFailsWholeOnAFullDisk_data() {
        QTest::addColumn<QString>("kind");
        QTest::newRow("the journal's CSV") << "journal csv";
        QTest::newRow("a test's CSV") << "exam csv";
        QTest::newRow("a test's PDF") << "exam pdf";
        QTest::newRow("a chart's bitmap") << "bitmap";
    }
    void everyFileWrittenFailsWholeOnAFullDisk() {
        QFETCH(QString, kind);
        SmallDisk disk(1024);
        QVERIFY(disk.mounted());
        const QString path = disk.path(QStringLiteral("old.out"));
        const QByteArray before = QByteArray("what the learner saved before\r\n").repeated(100);
        QVERIFY(journal::saveFile(path, before).ok());
        journal::Journal j;
        QVERIFY(j.record(answers(3000)).ok()); // some 400 KB of CSV
        QVERIFY(disk.fill());

        journal::Status s;
        if (kind == QLatin1String("journal csv"))
            s = j.exportCsv(path, [](int line) {
                     return QStringLiteral("Заключение %1").arg(line);
                 }).status;
        else if (kind == QLatin1String("exam csv"))
            s = exam::writeCsv(path, finishedTest()).status;
        else if (kind == QLatin1String("exam pdf"))
            s = exam::writePdf(path, finishedTest());
        else
            s = journal::saveFile(path, QByteArray(142'456, '\x11'));
        QCOMPARE(s.failure, journal::Failure::DiskFull);
        QVERIFY(!s.detail.isEmpty());
        QCOMPARE(readAll(path), before);
        QCOMPARE(disk.files(), (QStringList{"filler", "old.out"})); // no partial file left
    }

    // A journal file is not begun on a full disk (no empty file is left
    // behind), and one that fills up refuses the answer rather than lose it
    // quietly, then takes answers again once there is room.
    void theJournalOnAFullDisk() {
        SmallDisk disk(2048);
        QVERIFY(disk.mounted());
        QVERIFY(disk.fill());
        journal::Journal j;
        QVERIFY(j.record(answer(0)).ok());
        const journal::Opened refused = j.useFile(disk.path(QStringLiteral("journal.sqlite")));
        QCOMPARE(refused.status.failure, journal::Failure::DiskFull);
        QVERIFY(!j.onDisk());
        QCOMPARE(disk.files(), QStringList{"filler"});
        disk.release();

        QVERIFY(j.useFile(disk.path(QStringLiteral("journal.sqlite"))).status.ok());
        QVERIFY(disk.fill());
        journal::Status s;
        for (int i = 1; i < 200 && s.ok(); ++i) // the log's last free page may take a few
            s = j.record(answer(i));
        QCOMPARE(s.failure, journal::Failure::DiskFull);
        const int kept = j.count();
        disk.release();
        QVERIFY(j.record(answer(500)).ok());
        QCOMPARE(j.count(), kept + 1);
    }

    // The daily copy fails without a trace of itself, keeps the older
    // copies as they were, and is made on the next try once there is room.
    void theDailyCopyOnAFullDisk() {
        SmallDisk disk(4096);
        QVERIFY(disk.mounted());
        const QString path = disk.path(QStringLiteral("journal.sqlite"));
        journal::Journal j;
        QVERIFY(j.useFile(path).status.ok());
        QVERIFY(j.record(answers(3000)).ok());
        const QDate today(2026, 12, 14);
        const auto yesterday = journal::Journal::backUp(path, today.addDays(-1));
        QVERIFY2(yesterday.status.ok(), qPrintable(yesterday.status.detail));
        const QByteArray before = readAll(yesterday.value);
        const QStringList copies =
            QDir(disk.path(QStringLiteral("backups"))).entryList(QDir::Files);
        QVERIFY(disk.fill());

        const auto failed = journal::Journal::backUp(path, today);
        QCOMPARE(failed.status.failure, journal::Failure::DiskFull);
        QVERIFY(!failed.status.detail.isEmpty());
        QCOMPARE(QDir(disk.path(QStringLiteral("backups"))).entryList(QDir::Files), copies);
        QCOMPARE(readAll(yesterday.value), before);

        disk.release();
        const auto made = journal::Journal::backUp(path, today);
        QVERIFY2(made.status.ok(), qPrintable(made.status.detail));
        journal::Journal copy;
        QVERIFY(copy.useFile(made.value).status.ok());
        QCOMPARE(copy.count(), 3000);
    }

    // The driver on a full disk: an error line that names the cause, and
    // every old file as it was.
    void theDriverSaysTheDiskIsFull() {
        SmallDisk disk(1024);
        QVERIFY(disk.mounted());
        const QStringList names{"j.csv", "t.csv", "t.pdf", "c.bmp"};
        for (const QString& name : names)
            QVERIFY(journal::saveFile(disk.path(name), name.toUtf8().repeated(500)).ok());
        QVERIFY(disk.fill());
        QByteArray script = "check 1\nanswer\nexam 3\n";
        for (int i = 0; i < 3; ++i)
            script += "check 2\nanswer\n";
        script += "export-csv " + disk.path("j.csv").toUtf8() + "\nexam-csv " +
                  disk.path("t.csv").toUtf8() + "\nexam-pdf " + disk.path("t.pdf").toUtf8() +
                  "\nsave-chart " + disk.path("c.bmp").toUtf8() + "\nquit\n";
        QProcess p;
        p.start(QStringLiteral(QUIZ_PLAY),
                {QStringLiteral("--journal"), disk.path(QStringLiteral("journal.sqlite"))});
        QVERIFY(p.waitForStarted());
        p.write(script);
        p.closeWriteChannel();
        QVERIFY(p.waitForFinished(60000));
        const QList<QByteArray> lines = p.readAllStandardOutput().trimmed().split('\n');
        const QJsonObject start = QJsonDocument::fromJson(lines.first()).object();
        QVERIFY2(start.value("notice").toString().contains(QStringLiteral("места")),
                 lines.first().constData());
        int errors = 0;
        for (const QByteArray& line : lines.mid(lines.size() - 5, 4)) { // then quit's line
            const QString error = QJsonDocument::fromJson(line).object().value("error").toString();
            QVERIFY2(error.contains(QStringLiteral("the disk is full")), line.constData());
            ++errors;
        }
        QCOMPARE(errors, 4);
        for (const QString& name : names)
            QCOMPARE(readAll(disk.path(name)), name.toUtf8().repeated(500));
        QCOMPARE(disk.files(), (QStringList{"c.bmp", "filler", "j.csv", "t.csv", "t.pdf"}));
    }
};

int main(int argc, char** argv) {
    enterMountNamespace();
    QGuiApplication app(argc, argv); // the PDF needs fonts
    TestFullDisk suite;
    return QTest::qExec(&suite, argc, argv);
}

#include "test_full_disk.moc"
